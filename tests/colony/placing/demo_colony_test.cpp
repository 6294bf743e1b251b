// The demo data set starts a colony: after a new game its power plant, water filter,
// oxygen plant and habitat dome, joined by straight tubes, are placed, finish, and
// all of them work.
#include "colony/buildings/building.h"
#include "colony/colony_fixture.h"
#include "colony/harness/colony_harness.h"
#include "colony/network/network.h"
#include "colony/placing/placing.h"
#include "colony/tables/type_tables.h"
#include "fakes/fake_clock.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"
#include "tools/demodata/demodata.h"

#include <gtest/gtest.h>

namespace {

// Writes the demo tables and building files into the test's game and user folders, loads them as
// type tables and lays a row of starter buildings on an empty map. Writing must come before
// loading, because the loaders read what the demo writers produced. The test places the row with
// App_PlaceBuilding, and FinishedFrame then skips construction time and switches on what the
// network supplies. Placing and switching on both change the global money, tiles and colony
// figures, which the test compares with sums worked out from the demo data.
class DemoColony : public ColonyDataTest {
protected:
    void SetUp() override {
        ColonyDataTest::SetUp();
        KorTestColony_Begin();
        DemoFolders folders{dir.Join("game"), dir.Join("user")};
        ASSERT_TRUE(Demo_WriteTables(folders));
        ASSERT_TRUE(Demo_WriteBuildings(folders));
        LoadTypeTables();
        CMyD3DApplication_LoadBuildingTypes();
        ASSERT_EQ(KorTestColony_MakeMap(KOR_TEST_MAP_SIZE), 1);
        // The middle of the map in world units: 21 tiles of 3 units make 63, and half of that is
        // 31.5.
        g_fCamera0 = g_fCamera2 = 31.5f;
        g_fCamera1 = 20.0f;
        g_fEffectsViewDistance = 180.0f;
    }
    void TearDown() override {
        KorTestColony_End();
        ColonyDataTest::TearDown();
    }

    static int ById(int32_t id) {
        // Turns a type id from the tables into its index in g_ppBuildings. The test uses the
        // result as an index unchecked, so the ids it asks for must be in the demo tables.
        for (int i = 0; i < g_nBuildings; ++i)
            if (g_ppBuildings[i]->lId == id)
                return i;
        return -1;
    }

    // What the renderer does for every finished instance each frame: connect the
    // ungrouped, switch on what its group supplies. Returns the buildings switched on.
    int FinishedFrame() {
        int switched = 0;
        for (int i = 0; i < g_nBuildings; ++i) {
            const Building* b = g_ppBuildings[i];
            for (int n = 0; n < b->nPlaced; ++n) {
                const int row = b->pPositions[n].nRow, col = b->pPositions[n].nCol;
                MapTile& t = *KorTestColony_Tile(row, col);
                // Forces the finished phase, so no building days have to pass.
                t.nBuildPhase = 3;
                if (t.lGroupId < 0)
                    App_ConnectBuilding(i, row, col);
                // A working building is passed over, which is why a second frame over an unchanged
                // colony returns 0.
                if (t.bWorkingEnabled && !t.bWorking && App_IsTileSupplied(row, col)) {
                    int rows = 0, cols = 0;
                    Building_Footprint(b, t.nRotation, &rows, &cols);
                    // The flag goes on all tiles of the turned footprint, while activation below
                    // runs once per instance, from its origin.
                    for (int r = row; r < row + rows; ++r)
                        for (int c = col; c < col + cols; ++c)
                            KorTestColony_Tile(r, c)->bWorking = 1;
                    App_ActivateBuilding(nullptr, i, row, col);
                    // Demand is brought up to date before the next building asks whether it is
                    // supplied.
                    App_UpdateUtilityDemand();
                    ++switched;
                }
            }
        }
        return switched;
    }

    KorFakeClock clock;
};

TEST_F(DemoColony, starter_buildings_joined_by_tubes_all_work) {
    App_NewGame(nullptr);
    const int tube = ById(1), plant = ById(10), water = ById(11), oxygen = ById(12), dome = ById(20), mine = ById(30);
    for (int type : {tube, plant, water, oxygen, dome})
        EXPECT_EQ(g_ppBuildings[type]->bAvailable, 1) << g_ppBuildings[type]->szModel;
    EXPECT_EQ(g_ppBuildings[mine]->bAvailable, 0);  // it needs a working plant, dome and people

    const int row = 10;
    const int line[] = {plant, tube, water, tube, oxygen, tube, dome};
    // The row fills columns 4 to 10. The tubes land on columns 5, 7 and 9 and are turned once to
    // run along it.
    for (int i = 0; i < 7; ++i)
        ASSERT_EQ(App_PlaceBuilding(nullptr, line[i], row, 4 + i, line[i] == tube ? 1 : 0), KOR_SITE_OK) << i;
    // The four buildings cost 7000 and the three tubes 150, which leaves 992850.
    EXPECT_EQ(g_fMoney, 1000000.0f - 2500.0f - 1200.0f - 1500.0f - 1800.0f - 3 * 50.0f);
    for (int c = 4; c < 11; ++c)
        EXPECT_EQ(KorTestColony_Tile(row, c)->lGroupId, KorTestColony_Tile(row, 4)->lGroupId) << c;

    EXPECT_EQ(FinishedFrame(), 7);
    EXPECT_EQ(FinishedFrame(), 0);
    for (int c = 4; c < 11; ++c)
        EXPECT_EQ(KorTestColony_Tile(row, c)->bWorking, 1) << c;
    const ColonyStats& s = g_ColonyStats;
    EXPECT_EQ(s.lPopulation, 40);
    EXPECT_EQ(s.lPower, 100 - 10 - 10 - 8);
    EXPECT_EQ(s.lWater, 80 - 6);
    EXPECT_EQ(s.lOxygen, 80 - 6);
    EXPECT_EQ(s.lPowerLeft, s.lPower);  // nothing idle
    // Column 7 is the tube between water filter and oxygen plant. With a single group on the map,
    // its group figures equal those of the whole colony.
    const MapTile& t = *KorTestColony_Tile(row, 7);
    EXPECT_EQ(t.lGroupPower, s.lPower);
    EXPECT_EQ(t.lGroupPeople, 40);
    EXPECT_EQ(g_pPersonnel[0].lCount, 2);  // the plant's engineers
    // The mine was unavailable right after the new game; the working row now meets its conditions.
    EXPECT_EQ(App_CanBuild(mine), 1);
}

}  // namespace
