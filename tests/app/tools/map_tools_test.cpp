// The tools on the map through the cursor mode: placing with the money it costs,
// demolishing (the upper tube first), raising and lowering while the button is held,
// the treasure hunt's dig and find, and the tiles nothing is done for.
#include "app/tools/tools_world.h"
#include "colony/demolition/demolition.h"
#include "colony/placing/placing.h"
#include "seafloor/map/map_tile.h"

namespace {

using MapTools = ToolsWorld;

// The tests work the tools as a player would: choose a cursor mode by key or directly, point with
// At, pass a click through Frame, then read the tile, the money and the sounds heard. Modes seen
// here are 1 for placing, -1 for demolishing, 2 and -2 for raising and lowering, and -3 for the
// treasure hunt. Money starts at 10000. Corner heights come from a vertex grid one wider than the
// map, since a row of n tiles has n + 1 corners.
float Corner(int row, int col) { return g_App.pTerrainVertices[row * (g_nMapSize + 1) + col].vPos[1]; }

TEST_F(MapTools, PlacingChargesTheTypeAndTakesTheTileTurnedAsChosen) {
    const int house = Type("house", 300.0f);
    g_nCursorMode = 1;
    g_nSelectedBuilding = house;
    g_nPlaceRotation = 2;
    At(6, 7);
    // A frame with the pointer on the tile but no click comes first, to show that pointing alone
    // builds nothing.
    Frame();
    EXPECT_EQ(Tile(6, 7).nBuilding, -1) << "no click, no building";
    Frame(0, true);
    EXPECT_EQ(Tile(6, 7).nBuilding, house);
    EXPECT_EQ(Tile(6, 7).nRotation, 2);
    EXPECT_FLOAT_EQ(g_fMoney, 9700.0f);
}

// Each row spoils one condition of an otherwise valid click; the last one is valid except that the
// menus took the mouse.
TEST_F(MapTools, NothingIsPlacedOffTheMapWithoutATypeOrUnderTheMenus) {
    const int house = Type("house", 300.0f);
    struct Case {
        const char* what;
        int selected, row, col, menus;
    } cases[] = {
        {"no type selected", -1, 6, 7, 0},
        {"a type past the table", house + 1, 6, 7, 0},
        {"row below the map", house, -1, 7, 0},
        {"column past the map", house, 6, KOR_TEST_MAP_SIZE, 0},
        {"the menus took the mouse", house, 6, 7, 1},
    };
    for (const Case& c : cases) {
        g_nCursorMode = 1;
        g_nSelectedBuilding = c.selected;
        At(c.row, c.col);
        Frame(0, true, false, c.menus);
        EXPECT_FLOAT_EQ(g_fMoney, 10000.0f) << c.what;
        EXPECT_EQ(Tile(6, 7).nBuilding, -1) << c.what;
    }
}

// One house is demolished by a direct call and its twin through the tool, from the same starting
// money. Comparing the two totals keeps the refund rule out of this test.
TEST_F(MapTools, DemolishingGivesWhatTheColonyRulesGive) {
    const int house = Type("house", 300.0f);
    KorTestColony_Place(house, 5, 5, 0, 1);
    KorTestColony_Place(house, 5, 9, 0, 1);
    Tile(5, 5).bVisible = Tile(5, 9).bVisible = 1;
    App_DemolishTopAt(&g_App, 5, 9);
    const float direct = g_fMoney;

    g_fMoney = 10000.0f;
    Frame(kDemolish);
    ASSERT_EQ(g_nCursorMode, -1);
    At(5, 5);
    Frame(0, true);
    EXPECT_EQ(Tile(5, 5).nBuilding, -1);
    EXPECT_FLOAT_EQ(g_fMoney, direct);
}

TEST_F(MapTools, DemolishingTakesTheUpperTubeBeforeTheBuildingUnderIt) {
    const int house = Type("house", 300.0f);
    const int tube = Type("tube", 10.0f, "Connection_2");
    KorTestColony_Place(house, 5, 5, 0, 1);
    Tile(5, 5).bVisible = 1;
    ASSERT_EQ(KorLayer_Ensure(), 1);
    // The upper tube is set up by hand: the tile's fields, its entry in the position list and the
    // stack height at (5, 5) must all agree.
    MapTile* upper = KorLayer_Tile(1, 5, 5);
    upper->nBuilding = tube;
    upper->lBuildingId = KorTestColony_Type(tube)->lId;
    upper->bOrigin = upper->bVisible = 1;
    upper->nBuildPhase = 3;
    ASSERT_EQ(KorPos_Append(tube, 5, 5, 1), 1);
    KorLayer_SetStack(5, 5, 1);

    g_nCursorMode = -1;
    At(5, 5);
    Frame(0, true);
    EXPECT_EQ(KorLayer_Tile(1, 5, 5)->nBuilding, -1) << "the upper tube goes first";
    EXPECT_EQ(Tile(5, 5).nBuilding, house);
    Frame(0, true);
    EXPECT_EQ(Tile(5, 5).nBuilding, -1);
}

// A held button acts again only after more than 250 ms: at 0, not at 250, at 251, not at 400 (149
// ms later), and at 502. Three steps of 1.6 move the corner by 4.8 and cost 100 each.
TEST_F(MapTools, TerrainToolsActEveryQuarterSecondWhileTheButtonIsHeld) {
    struct Case {
        int key, mode;
        float oneStep;
    } cases[] = {{kRaise, 2, 1.6f}, {kLower, -2, -1.6f}};
    for (const Case& c : cases) {
        const float start = Corner(8, 8);
        const float money = g_fMoney;
        Frame(c.key);
        ASSERT_EQ(g_nCursorMode, c.mode);
        At(8, 8);
        g_App.bLeftDown = 1;
        for (DWORD t : {0u, 100u, 250u, 251u, 400u, 502u}) {
            g_tNow = 2000000 + t;
            Tools_FrameMove(&g_App, 0);
        }
        // Let go before the next row, whose key press must not meet a button still held.
        g_App.bLeftDown = 0;
        EXPECT_NEAR(Corner(8, 8), start + 3 * c.oneStep, 1e-4) << "at 0, 251 and 502 ms";
        EXPECT_FLOAT_EQ(g_fMoney, money - 300.0f);
        g_tNow = 3000000;
    }
}

TEST_F(MapTools, AClickWithATerrainToolChangesOneStepAndTheCornerIsPassedOn) {
    g_App.nTileCorner = 3;
    g_nCursorMode = 2;
    At(8, 8);
    Frame(0, true);
    // The ground starts at 4.8, so one step takes the chosen corner to 6.4 while corner (8, 8)
    // stays at 4.8.
    EXPECT_NEAR(Corner(9, 9), 3 * 1.6f + 1.6f, 1e-4) << "corner 3 is (row + 1, col + 1)";
    EXPECT_NEAR(Corner(8, 8), 3 * 1.6f, 1e-4);
    EXPECT_FLOAT_EQ(g_fMoney, 9900.0f);
}

// A hidden tile costs one dig whether or not it holds anything, and a treasure in it is collected
// by the same click. A shown treasure is collected free, and a shown empty tile does nothing.
TEST_F(MapTools, TreasureHuntDigsHiddenTilesAndFindsShownOnes) {
    const int gold = 0;
    struct Case {
        const char* what;
        const char* treasure;
        int shown;
        bool dug, found, hunting;
    } cases[] = {
        {"hidden treasure", "gold", 0, true, true, true},
        {"hidden empty tile", "-1", 0, true, false, true},
        {"shown treasure", "gold", 1, false, true, false},
        {"shown empty tile", "-1", 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the world for each row, so that money, stock, selection and sounds heard don't
        // carry over.
        TearDown();
        SetUp();
        ASSERT_EQ(KorTestColony_AddTreasure("gold", 500.0f), gold);
        // The tile names its treasure by this key, so the two texts must match for the find to
        // work.
        snprintf(g_Colony.pTreasures[gold].szKey, sizeof g_Colony.pTreasures[gold].szKey, "gold");
        MapTile& t = Tile(7, 7);
        snprintf(t.szTreasure, sizeof t.szTreasure, "%s", c.treasure);
        t.bTreasureVisible = c.shown;
        Frame(kTreasure);
        ASSERT_EQ(g_nCursorMode, -3);
        At(7, 7);
        Frame(0, true);
        EXPECT_FLOAT_EQ(g_fMoney, c.dug ? 10000.0f - g_fTerrainLowerCost : 10000.0f);
        EXPECT_EQ(Heard("found.wav"), c.found);
        EXPECT_EQ(Heard("hunting.wav"), c.hunting);
        EXPECT_EQ(g_nSelectedTreasure, c.found ? gold : -1);
        EXPECT_FLOAT_EQ(g_Colony.pTreasures[gold].fStock, c.found ? 1.0f : 0.0f);
        EXPECT_STREQ(t.szTreasure, "-1");
        // A find clears the mark; otherwise it keeps its value, so digging an empty tile doesn't
        // set it.
        EXPECT_EQ(t.bTreasureVisible, c.found ? 0 : c.shown);
    }
}

TEST_F(MapTools, TreasureHuntWaitsForTheMoneyOfADig) {
    snprintf(Tile(7, 7).szTreasure, sizeof Tile(7, 7).szTreasure, "gold");
    // One unit short of the price, so the click must leave the money, the treasure and the silence
    // as they were.
    g_fMoney = g_fTerrainLowerCost - 1.0f;
    g_nCursorMode = -3;
    At(7, 7);
    Frame(0, true);
    EXPECT_FLOAT_EQ(g_fMoney, g_fTerrainLowerCost - 1.0f);
    EXPECT_FALSE(Heard("hunting.wav"));
    EXPECT_STREQ(Tile(7, 7).szTreasure, "gold");
}

}  // namespace
