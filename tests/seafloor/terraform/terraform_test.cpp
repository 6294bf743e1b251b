// Terraforming on a small flat map: whole tiles and single corners, the free digging
// mode, money, the border, buildings that block a change under both rule sets and
// removable buildings that go, and the treasure dig.
#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "platform/runtime/kor_runtime.h"
#include "seafloor/seafloor_world.h"
#include "seafloor/terraform/terraform.h"

namespace {

// Changes tiles of an 11 x 11 map through App_RaiseTerrain, App_LowerTerrain and
// App_FlattenTileDown, then compares corner heights, tile fields and g_fMoney. Corners are shared
// vertices, so moving one tile also reshapes its neighbours, and that is what brings nearby
// buildings into play. g_bFixedRules selects between the two rule sets. App_CanTerraform and
// App_TerraformClear are also called directly to test blocking and removal apart from the height
// change.
class TerraformTest : public SeafloorTest {
protected:
    void SetUp() override {
        // The base creates app and resets the globals, so it has to run before the map is built.
        // Level 3 puts each corner at 3 x 1.6 = 4.8, the height many checks below rely on.
        SeafloorTest::SetUp();
        FlatMap(11, 3);
        App_UpdateTerrainNormals(app.get());
        g_fMoney = 1000.0f;
        g_bFixedRules = 0;
    }
    void TearDown() override {
        g_bFixedRules = 0;
        g_fMoney = 0.0f;
        SeafloorTest::TearDown();
    }
    // Height of corner k (1..4) of tile (row, col).
    float& CornerOf(int row, int col, int k) {
        // Entry 0 is a filler because corners count from 1. They run around the tile: 1 is (row,
        // col), 2 is one row on, 3 is one row and one column on, 4 is one column on.
        static const int dr[5] = {0, 0, 1, 1, 0}, dc[5] = {0, 0, 0, 1, 1};
        return Corner(row + dr[k], col + dc[k]).vPos[1];
    }
    void CornerLevels(int row, int col, float a, float b, float c, float d) {
        // Levels become heights at 1.6 each. Only the vertices change here; the tile's nHeight
        // keeps its old value, and neighbouring tiles see the moved corners too.
        CornerOf(row, col, 1) = a * 1.6f;
        CornerOf(row, col, 2) = b * 1.6f;
        CornerOf(row, col, 3) = c * 1.6f;
        CornerOf(row, col, 4) = d * 1.6f;
    }
    // A building of type 0 on the tile, at the tile's own level.
    void Building(int row, int col, bool removable) {
        // This replaces the whole building table, so bTerraform must be set after it, and a second
        // call changes the type for buildings placed earlier.
        SetBuildingType(1.6f);
        g_ppBuildings[0]->bTerraform = removable ? 1 : 0;
        PlaceBuilding(row, col);
    }
};

TEST_F(TerraformTest, WholeTileRaisedAndLoweredByOneLevelForAHundredEach) {
    ASSERT_EQ(App_RaiseTerrain(app.get(), 5, 5, 0), 1);
    for (int k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(CornerOf(5, 5, k), 6.4f) << "corner " << k;
    EXPECT_EQ(Tile(5, 5).nHeight, 4);
    // Tile (4, 4) has vertex (5, 5) as its corner 3, so the raise lifts that one corner to level
    // 4.
    EXPECT_EQ(Tile(4, 4).nHeight, 4) << "the neighbour counts at its highest corner";
    EXPECT_FLOAT_EQ(g_fMoney, 900.0f);

    ASSERT_EQ(App_LowerTerrain(app.get(), 5, 5, 0), 1);
    ASSERT_EQ(App_LowerTerrain(app.get(), 5, 5, 0), 1);
    for (int k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(CornerOf(5, 5, k), 3.2f) << "corner " << k;
    EXPECT_EQ(Tile(5, 5).nHeight, 2);
    EXPECT_FLOAT_EQ(g_fMoney, 700.0f);
}

TEST_F(TerraformTest, WholeTileRaiseLiftsOnlyTheCornersNearTheLowest) {
    // The lowest level is 3.0 and the target is one level above it, 4 x 1.6 = 6.4. The corner at
    // 3.1 ends at that same height, not at 4.1 x 1.6 = 6.56.
    CornerLevels(5, 5, 3.0f, 4.0f, 3.0f, 3.1f);
    ASSERT_EQ(App_RaiseTerrain(app.get(), 5, 5, 0), 1);
    EXPECT_FLOAT_EQ(CornerOf(5, 5, 1), 6.4f);
    EXPECT_FLOAT_EQ(CornerOf(5, 5, 2), 6.4f) << "left where it was";
    EXPECT_FLOAT_EQ(CornerOf(5, 5, 3), 6.4f);
    EXPECT_FLOAT_EQ(CornerOf(5, 5, 4), 6.4f) << "3.1 lies within 0.2 of the lowest";
}

TEST_F(TerraformTest, SingleCornersMoveByOneLevel) {
    ASSERT_EQ(App_RaiseTerrain(app.get(), 5, 5, 3), 1);
    EXPECT_FLOAT_EQ(CornerOf(5, 5, 3), 6.4f);
    EXPECT_FLOAT_EQ(CornerOf(5, 5, 1), 4.8f);
    // Corner 3 now stands above corner 1, so the tile is no longer level.
    EXPECT_EQ(Tile(5, 5).bSloped, 1);
    ASSERT_EQ(App_LowerTerrain(app.get(), 5, 5, 2), 1);
    EXPECT_FLOAT_EQ(CornerOf(5, 5, 2), 3.2f);
    EXPECT_FLOAT_EQ(g_fMoney, 800.0f);
}

TEST_F(TerraformTest, ModeFiveLowersTheFirstHighestCornerForNothing) {
    CornerLevels(5, 5, 3.0f, 4.0f, 4.0f, 4.0f);
    ASSERT_EQ(App_LowerTerrain(app.get(), 5, 5, 5), 1);
    // Order 1, 4, 2, 3: corner 4 is the first at the highest level.
    EXPECT_FLOAT_EQ(CornerOf(5, 5, 4), 4.8f);
    EXPECT_FLOAT_EQ(CornerOf(5, 5, 2), 6.4f);
    EXPECT_FLOAT_EQ(CornerOf(5, 5, 3), 6.4f);
    EXPECT_FLOAT_EQ(g_fMoney, 1000.0f);
    // With no money left, the same call must still succeed, which shows that mode 5 skips the
    // price check as well as the charge.
    g_fMoney = 0.0f;
    EXPECT_EQ(App_LowerTerrain(app.get(), 5, 5, 5), 1) << "needs no money";
}

TEST_F(TerraformTest, CornerNumbersOutsideTheRangeChangeNoHeights) {
    // A raise accepts the number 7, takes its 100 and returns 1 although no corner matches.
    ASSERT_EQ(App_RaiseTerrain(app.get(), 5, 5, 7), 1);
    EXPECT_FLOAT_EQ(g_fMoney, 900.0f) << "paid all the same";
    ASSERT_EQ(App_LowerTerrain(app.get(), 5, 5, 9), 1);
    EXPECT_FLOAT_EQ(g_fMoney, 900.0f) << "modes above 5 cost nothing";
    for (int k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(CornerOf(5, 5, k), 4.8f);
}

struct RefusalCase {
    const char* name;
    int row, col;
    float money;
};

class TerraformRefused : public TerraformTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TerraformRefused, ChangesNothingAndCostsNothing) {
    const RefusalCase& k = GetParam();
    g_fMoney = k.money;
    EXPECT_EQ(App_RaiseTerrain(app.get(), k.row, k.col, 0), 0);
    EXPECT_EQ(App_LowerTerrain(app.get(), k.row, k.col, 0), 0);
    EXPECT_EQ(App_LowerTerrain(app.get(), k.row, k.col, 2), 0);
    // The dig is tried for the rows that differ by position; the row with 99 money makes no
    // statement about it.
    if (k.money >= 100.0f) {
        EXPECT_EQ(App_FlattenTileDown(app.get(), k.row, k.col), 0);
    }
    EXPECT_FLOAT_EQ(g_fMoney, k.money);
    // 11 tiles a side have corners 0 to 11, so the loop covers the far edge as well.
    for (int r = 0; r <= 11; ++r) {
        for (int c = 0; c <= 11; ++c) ASSERT_FLOAT_EQ(Corner(r, c).vPos[1], 4.8f) << r << "," << c;
    }
}

// The border itself is refused, not just places beyond it: row 0 and column 10 are still tiles of
// the map. 99 is one short of the price of 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, TerraformRefused,
    ::testing::Values(RefusalCase{"ninety_nine_money", 5, 5, 99.0f}, RefusalCase{"first_row", 0, 5, 1000.0f},
                      RefusalCase{"last_column", 5, 10, 1000.0f}, RefusalCase{"outside_below", -1, 5, 1000.0f},
                      RefusalCase{"outside_beyond", 5, 11, 1000.0f}, RefusalCase{"far_outside", 900, -900, 1000.0f}),
    [](const ::testing::TestParamInfo<RefusalCase>& i) { return std::string(i.param.name); });

TEST_F(TerraformTest, NothingWithoutAMap) {
    FreeMap();
    EXPECT_EQ(App_RaiseTerrain(app.get(), 5, 5, 0), 0);
    EXPECT_EQ(App_LowerTerrain(app.get(), 5, 5, 5), 0);
    EXPECT_EQ(App_FlattenTileDown(app.get(), 5, 5), 0);
    EXPECT_EQ(App_RaiseTerrain(nullptr, 5, 5, 0), 0);
    // The answer 2 is also what a tile with no building near gets, so a missing application object
    // reads as nothing in the way.
    EXPECT_EQ(App_CanTerraform(nullptr, 5, 5, 1), 2);
    App_TerraformClear(nullptr, 5, 5, 1, 1);
}

TEST_F(TerraformTest, OriginalRulesBlockAnyCornerNearABlockingBuilding) {
    Building(3, 3, false);  // shares no corner with tile (5, 5), but lies in the 3 x 3 block of (4, 4)
    // The answers seen in this test are 0 for blocked, 1 for allowed with a building near and 2
    // for no building near. The last argument is the direction, 1 for up and -1 for down.
    EXPECT_EQ(App_CanTerraform(app.get(), 4, 4, 1), 0);
    EXPECT_EQ(App_CanTerraform(app.get(), 5, 5, 1), 2);
    EXPECT_EQ(App_RaiseTerrain(app.get(), 4, 4, 3), 0) << "corner 3 is not shared, yet refused";
    EXPECT_EQ(App_RaiseTerrain(app.get(), 4, 4, 0), 0);
    EXPECT_EQ(App_LowerTerrain(app.get(), 4, 4, 0), 0);
    EXPECT_FLOAT_EQ(g_fMoney, 1000.0f);
    // Towards the building's level a change is allowed, with a building near.
    CornerLevels(4, 4, 4.0f, 4.0f, 4.0f, 4.0f);
    // The building stands at level 3 and the tile now at 4, so one level down makes them meet.
    EXPECT_EQ(App_CanTerraform(app.get(), 4, 4, -1), 1);
    EXPECT_EQ(App_LowerTerrain(app.get(), 4, 4, 0), 1);
}

TEST_F(TerraformTest, FixedRulesTestOnlyTheCornersTheBuildingShares) {
    g_bFixedRules = 1;
    Building(3, 3, false);
    // Corner 3 of tile (4, 4) is vertex (5, 5), while the building on (3, 3) reaches no further
    // than vertex (4, 4), which is corner 1 of this tile. The first raise is the only one paid
    // for, leaving 900.
    EXPECT_EQ(App_RaiseTerrain(app.get(), 4, 4, 3), 1) << "corner (5, 5) is not the building's";
    EXPECT_EQ(App_RaiseTerrain(app.get(), 4, 4, 1), 0) << "corner (4, 4) is";
    EXPECT_EQ(App_LowerTerrain(app.get(), 4, 4, 1), 0);
    EXPECT_FLOAT_EQ(Corner(4, 4).vPos[1], 4.8f);
    EXPECT_FLOAT_EQ(g_fMoney, 900.0f);
}

TEST_F(TerraformTest, RemovableBuildingGoesWithItsGroupWhenTheChangeLeavesItsLevel) {
    // Tile (4, 5) touches (5, 5) along a whole edge, vertices (5, 5) and (5, 6), so raising the
    // tile pulls two of the building's corners off its level.
    Building(4, 5, true);
    Tile(4, 5).lGroupId = 7;
    Tile(4, 5).bWorking = 1;
    ASSERT_EQ(App_RaiseTerrain(app.get(), 5, 5, 0), 1);
    EXPECT_EQ(Tile(4, 5).lGroupId, -1);
    EXPECT_EQ(Tile(4, 5).bWorking, 0);
}

TEST_F(TerraformTest, RemovableBuildingStaysWhenTheChangeBringsItsLevelBack) {
    Building(4, 5, true);
    Tile(4, 5).lGroupId = 7;
    Tile(4, 5).bWorking = 1;
    // The shared corners start at level 4 and the lowering returns them to 3, where the building
    // stands, so nothing is cleared.
    CornerLevels(5, 5, 4.0f, 4.0f, 4.0f, 4.0f);
    ASSERT_EQ(App_LowerTerrain(app.get(), 5, 5, 0), 1);
    EXPECT_EQ(Tile(4, 5).lGroupId, 7);
    EXPECT_EQ(Tile(4, 5).bWorking, 1);
}

TEST_F(TerraformTest, FixedRulesRemoveOnlyBuildingsOnTheMovedCorner) {
    g_bFixedRules = 1;
    Building(6, 6, true);  // shares corner 3 of tile (5, 5)
    Tile(6, 6).lGroupId = 3;
    Tile(6, 6).bWorking = 1;
    // Corner 1 is vertex (5, 5), which the building on (6, 6) does not touch. Corner 3 is vertex
    // (6, 6), so the second raise removes it.
    ASSERT_EQ(App_RaiseTerrain(app.get(), 5, 5, 1), 1);
    EXPECT_EQ(Tile(6, 6).lGroupId, 3);
    ASSERT_EQ(App_RaiseTerrain(app.get(), 5, 5, 3), 1);
    EXPECT_EQ(Tile(6, 6).lGroupId, -1);
}

TEST_F(TerraformTest, ForcedClearingRemovesBlockingBuildingsToo) {
    Building(4, 4, false);
    Tile(4, 4).lGroupId = 2;
    Tile(4, 4).bWorking = 1;
    // Without the last argument, a building that is not removable stays.
    App_TerraformClear(app.get(), 5, 5, 1, 0);
    EXPECT_EQ(Tile(4, 4).lGroupId, 2);
    App_TerraformClear(app.get(), 5, 5, 0, 1);
    EXPECT_EQ(Tile(4, 4).lGroupId, 2) << "only a direction of one level counts";
    App_TerraformClear(app.get(), 5, 5, 1, 1);
    EXPECT_EQ(Tile(4, 4).lGroupId, -1);
}

TEST_F(TerraformTest, TreasureDigSinksTwoBelowTheLowestCornerEvenBelowZero) {
    // The lowest corner is at level 0, so the first dig brings all four to -2. The second pass
    // starts from that flat floor and ends at -4. Each dig costs 250, leaving 50 of 300.
    CornerLevels(5, 5, 1.0f, 0.0f, 2.0f, 1.0f);
    Tile(5, 5).bOrigin = 1;
    for (int rules = 0; rules <= 1; ++rules) {
        g_bFixedRules = rules;
        g_fMoney = 300.0f;
        ASSERT_EQ(App_FlattenTileDown(app.get(), 5, 5), 1);
        EXPECT_FLOAT_EQ(g_fMoney, 50.0f);
        EXPECT_EQ(Tile(5, 5).bOrigin, 0);
        float want = (rules == 0 ? -2.0f : -4.0f) * 1.6f;
        for (int k = 1; k <= 4; ++k) EXPECT_NEAR(CornerOf(5, 5, k), want, 1e-4) << "rules " << rules << " corner " << k;
        EXPECT_EQ(Tile(5, 5).nHeight, rules == 0 ? -2 : -4);
    }
}

TEST_F(TerraformTest, TreasureDigNextToABlockingBuildingIsRefused) {
    // Tile (5, 6) shares vertices (5, 6) and (6, 6) with the dug tile, so both rule sets find the
    // building in the way.
    Building(5, 6, false);
    EXPECT_EQ(App_FlattenTileDown(app.get(), 5, 5), 0);
    g_bFixedRules = 1;
    EXPECT_EQ(App_FlattenTileDown(app.get(), 5, 5), 0);
    EXPECT_FLOAT_EQ(Corner(5, 5).vPos[1], 4.8f);
    EXPECT_FLOAT_EQ(g_fMoney, 1000.0f);
}

TEST_F(TerraformTest, ChangesReachTheDeviceBuffers) {
    FreeMap();
    // The check needs pTerrainHWVB, so a fully created map replaces the flat one.
    NewMap(21);
    ASSERT_NE(app->pTerrainHWVB, nullptr);
    float before = Corner(10, 10).vPos[1];
    ASSERT_EQ(App_RaiseTerrain(app.get(), 10, 10, 1), 1);
    struct StreamVertex { float f[8]; };
    auto held = VB(app->pTerrainHWVB)->As<StreamVertex>();
    // A row of 21 tiles has 22 vertices, which puts corner (10, 10) at 10 x 22 + 10 = 230. f[1] is
    // the height within the eight floats of a vertex.
    EXPECT_FLOAT_EQ(held[10 * 22 + 10].f[1], before + 1.6f);
}

}  // namespace
