// Releasing a docked vehicle frees the docking place of its building's origin tile,
// the tile its docking took.
#include "creatures/objects_fixture.h"

#include "colony/buildings/building.h"
#include "creatures/services/object_services.h"

namespace {

class ObjectReleaseTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        Types("[OBJECT_BEGIN] [MODEL_NAME] sub [OBJECT_TYPE] 1\n");
        dome.lId = 20;
        dome.fSizeX = 6.0f;
        dome.fSizeZ = 6.0f;
        g_ppBuildings = types;
        g_nBuildings = 1;
    }
    void TearDown() override {
        g_ppBuildings = nullptr;
        g_nBuildings = 0;
        ObjectsTest::TearDown();
    }
    Building dome{};
    Building* types[1] = {&dome};
};

TEST_F(ObjectReleaseTest, docked_vehicle_frees_the_origin_tile_of_its_building) {
    // A 2 by 2 tile dome with its origin at (4, 6); the vehicle's home is its centre,
    // over tile (5, 7).
    const struct { int state; int32_t dock; int origin; } cases[] = {{15, 20, 0}, {2, 20, 1}, {15, -1, 1}};
    for (const auto& c : cases) {
        TerrainObject* o = Make("sub", 0, 0, 0);
        o->vHome[0] = 21.0f, o->vHome[2] = 15.0f;
        o->nState = c.state;
        o->lDockBuildingId = c.dock;
        Tile(4, 6).bDockTaken = 1;
        Tile(5, 7).bDockTaken = 1;
        TerrainObjects_Delete(&store, o);
        EXPECT_EQ(Tile(4, 6).bDockTaken, c.origin) << c.state << " " << c.dock;
        EXPECT_EQ(Tile(5, 7).bDockTaken, 1);
    }
    int row = 0, col = 0;
    TerrainObject away = {};
    away.lDockBuildingId = 99;  // no such building: the tile under the home point
    away.vHome[0] = -1.0f, away.vHome[2] = 7.0f;
    EXPECT_EQ(DockTile(&away, &row, &col), 0);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, -1);
}

}  // namespace
