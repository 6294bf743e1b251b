// The objects inside finished buildings: one of each admitted type on its first row
// for the building, placed and turned with the building; the debug move of a row's
// point; type changes to variants.
#include "creatures/objects_fixture.h"

#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "creatures/spawn/object_spawn.h"
#include "creatures/types/object_types.h"

#include <cmath>

namespace {

class DockObjectsTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        Types("[OBJECT_BEGIN] [MODEL_NAME] keeper [INSIDE_BUILDING] 1 [DOCK_WITH] 7 0 1 0 2 3 0 2 7 1 0 0 0 1 1 1 -1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] keeper_1 [INSIDE_BUILDING] 1 [DOCK_WITH] 9 1 0 0 0 1 0 0 7 2 1 0 1 3 0 1 -1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] pacer [INSIDE_BUILDING] 1 [DOCK_WITH] 7 1 0 0 0 2 0 0 -1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] sulker [INSIDE_BUILDING] 1 [PREREQUISIT_MORALE] 50 100 "
              "[DOCK_WITH] 7 1 0 0 0 2 0 0 -1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] fish [OBJECT_TYPE] 1\n");
        TerrainObjects_LinkVariants(&store);
        building.lId = 7;
        building.fSizeX = 6.0f;
        building.fSizeZ = 3.0f;
        building.fHeight = 1.6f;
        g_ppBuildings = apBuildings;
        g_nBuildings = 1;
        for (int r = 0; r < g_nMapSize; ++r)
            for (int c = 0; c < g_nMapSize; ++c) Tile(r, c).nBuilding = -1;
        Tile(4, 5).nBuilding = 0;
        Tile(4, 5).nHeight = 2;
    }
    void TearDown() override {
        g_ppBuildings = nullptr;
        g_nBuildings = 0;
        ObjectsTest::TearDown();
    }

    Building building = {};
    Building* apBuildings[1] = {&building};
};

TEST_F(DockObjectsTest, a_finished_building_gets_one_object_of_each_admitted_type) {
    TerrainObjects_AddDockObjects(&store, 4, 5, 7);
    std::vector<TerrainObject*> inside = List(KOR_BUCKET_INSIDE);
    ASSERT_EQ(inside.size(), 3u) << "keeper, its variant on its second row, the pacer; the sulker is not admitted";
    EXPECT_EQ(inside[0], g_apDockObjects[0]);
    EXPECT_EQ(inside[2], g_apDockObjects[2]);
    EXPECT_EQ(g_apDockObjects[3], nullptr);
    const TerrainObject* keeper = inside[0];
    EXPECT_EQ(keeper->nState, 0) << "its first row for the building";
    // Mode 0 stands at A, facing the building's rotation, on the tile's ground.
    EXPECT_FLOAT_EQ(keeper->vPos[0], 16.0f);
    EXPECT_FLOAT_EQ(keeper->vPos[1], 3.2f);
    EXPECT_FLOAT_EQ(keeper->vPos[2], 14.0f);
    EXPECT_FLOAT_EQ(keeper->fYaw, 0.0f);
    EXPECT_FLOAT_EQ(keeper->vHome[0], 15.0f);
    EXPECT_FLOAT_EQ(keeper->vHome[2], 12.0f);
    EXPECT_EQ(inside[1]->nState, 1);
    // A straight row starts in the middle of A and B, heading from A to B.
    const TerrainObject* pacer = inside[2];
    EXPECT_FLOAT_EQ(pacer->vPos[0], 16.0f);
    EXPECT_NEAR(pacer->fYaw, 1.5707964f, 1e-4f);
    EXPECT_NEAR(pacer->vStep[0], 0.02f, 1e-5f);
}

TEST_F(DockObjectsTest, a_turned_building_turns_the_points) {
    Tile(4, 5).nRotation = 1;
    TerrainObjects_AddDockObjects(&store, 4, 5, 7);
    const TerrainObject* pacer = List(KOR_BUCKET_INSIDE)[2];
    // A quarter turn puts the row's (0..2, 0, 0) along z, from the turned box's corner.
    EXPECT_NEAR(pacer->vDockA[0], 0.0f, 1e-4f);
    EXPECT_NEAR(pacer->vDockA[2], 6.0f, 1e-4f);
    EXPECT_NEAR(pacer->vDockB[2], 4.0f, 1e-4f);
}

TEST_F(DockObjectsTest, no_building_or_a_wrong_tile_places_nothing) {
    TerrainObjects_AddDockObjects(&store, 9, 9, 7);
    TerrainObjects_AddDockObjectsOn(&store, 1, 4, 5, 7);  // no upper layer
    TerrainObjects_AddDockObjects(&store, 4, 5, 8);       // no row for that building
    EXPECT_TRUE(List(KOR_BUCKET_INSIDE).empty());
    TerrainObjects_AddDockObjects(&store, -50, 4000, 7);  // held to the map: nothing stands there
    EXPECT_TRUE(List(KOR_BUCKET_INSIDE).empty());
}

TEST_F(DockObjectsTest, the_debug_move_shifts_the_rows_point_for_the_type) {
    TerrainObjects_AddDockObjects(&store, 4, 5, 7);
    TerrainObject* pacer = List(KOR_BUCKET_INSIDE)[2];
    TerrainObjects_MoveDockPoint(&store, pacer, 0.0f, 0.0f, 1.0f, 1);
    EXPECT_FLOAT_EQ(Type("pacer")->pDockRows[0].vB[2], 1.0f);
    EXPECT_FLOAT_EQ(pacer->vDockB[2], 1.0f);
    pacer->vHome[0] = -300.0f, pacer->vHome[2] = 9000.0f;
    TerrainObjects_MoveDockPoint(&store, pacer, 0.0f, 0.0f, 1.0f, 1);  // home off the map: moved, not placed
    EXPECT_FLOAT_EQ(Type("pacer")->pDockRows[0].vB[2], 2.0f);
    EXPECT_FLOAT_EQ(pacer->vDockB[2], 1.0f);
}

TEST_F(DockObjectsTest, variants_replace_types_the_colony_no_longer_suits) {
    TerrainObjects_AddDockObjects(&store, 4, 5, 7);
    TerrainObject* keeper = List(KOR_BUCKET_INSIDE)[0];
    EXPECT_EQ(TerrainObjects_UpdateVariants(&store, 0), 0) << "every type is admitted";
    Type("keeper")->anMorale[0] = 10;
    EXPECT_EQ(TerrainObjects_UpdateVariants(&store, 0), 1);
    EXPECT_EQ(keeper->nType, TypeIndex("keeper_1"));
    EXPECT_EQ(keeper->nState, 1) << "placed on the variant's row for the same building";
    EXPECT_NEAR(keeper->fYaw, 1.5707964f, 1e-4f);
    EXPECT_EQ(TerrainObjects_UpdateVariants(&store, 1), 0) << "no type changes at random";
    TerrainObjects_ChangeType(&store, keeper, -1);
    TerrainObjects_ChangeType(&store, keeper, 99);
    EXPECT_EQ(keeper->nType, TypeIndex("keeper_1"));
}

}  // namespace
