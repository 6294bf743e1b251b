// The tool keys: each chooses its tool once its delay has passed, the road-or-turn key
// turns the piece (selecting the straight tube with no tool, doing nothing without
// one in the table), the tube keys step the place level, and unbound keys never act.
#include "app/tools/tools_world.h"

namespace {

using ToolKeys = ToolsWorld;

// Presses bound keys through Frame, which sets the key byte, runs Tools_FrameMove once and then
// moves the clock on by 1000 ms. The tests then read the globals the tools share: the cursor mode,
// the selected building, the rotation and the place level. These globals carry over from one Frame
// to the next, so the presses inside a test build on each other and their order matters.
TEST_F(ToolKeys, EachToolKeyChoosesItsToolAndUsesThePress) {
    struct Case {
        int key, mode;
    } cases[] = {{kRaise, 2}, {kLower, -2}, {kTreasure, -3}, {kDemolish, -1}};
    for (const Case& c : cases) {
        g_nCursorMode = 0;
        Frame(c.key);
        EXPECT_EQ(g_nCursorMode, c.mode) << "key " << c.key;
        EXPECT_EQ(g_App.abKeyState[c.key], 0) << "key " << c.key;
        // The stamp is the time of the press itself; Frame has added 1000 to g_tNow since.
        EXPECT_EQ(g_App.adwKeyTime[c.key], g_tNow - 1000) << "key " << c.key;
    }
}

TEST_F(ToolKeys, AKeyWithinItsDelayDoesNothing) {
    Frame(kRaise);
    g_nCursorMode = 0;
    // The first Frame left the clock 1000 ms past the stamp, so it is set back to 300 ms after it.
    g_tNow = g_App.adwKeyTime[kRaise] + 300;
    Frame(kRaise);
    EXPECT_EQ(g_nCursorMode, 0) << "300 ms is not more than the delay";
}

TEST_F(ToolKeys, RoadOrTurnSelectsTheStraightTubeAndTurnsIt) {
    Type("house", 300.0f);
    // The house takes index 0, so a tube found at index 1 shows a search by function, not a pick
    // of the first type.
    const int tube = Type("tube", 10.0f, "Connection_2");
    Frame(kRoad);
    EXPECT_EQ(g_nCursorMode, 1);
    EXPECT_EQ(g_nSelectedBuilding, tube);
    EXPECT_EQ(g_nPlaceRotation, 1) << "turned once from 0";
    EXPECT_TRUE(Heard("rotate.wav"));
}

TEST_F(ToolKeys, RoadOrTurnTurnsThePieceBeingPlacedRoundAndNothingElse) {
    const int house = Type("house", 300.0f);
    Type("tube", 10.0f, "Connection_2");
    g_nCursorMode = 1;
    g_nSelectedBuilding = house;
    // Rotation has four values: 3 is followed by 0.
    const int expected[] = {1, 2, 3, 0, 1};
    for (int turn : expected) {
        Frame(kRoad);
        EXPECT_EQ(g_nPlaceRotation, turn);
    }
    EXPECT_EQ(g_nSelectedBuilding, house);
    // The five turns above ended at 1, and the key must leave that value alone in these modes.
    for (int mode : {-1, 2, -2, -3}) {
        g_nCursorMode = mode;
        Frame(kRoad);
        EXPECT_EQ(g_nCursorMode, mode);
        EXPECT_EQ(g_nPlaceRotation, 1);
    }
}

TEST_F(ToolKeys, MissingConnectionTypesLeaveTheTubeToolOff) {
    Type("house", 300.0f);
    // A junction is no substitute: the key looks for "Connection_2" alone.
    Type("junction", 10.0f, "Connection_4");
    Frame(kRoad);
    EXPECT_EQ(g_nCursorMode, 0);
    EXPECT_EQ(g_nSelectedBuilding, -1);
    EXPECT_EQ(g_nPlaceRotation, 0);
    EXPECT_FALSE(Heard("rotate.wav"));
    EXPECT_EQ(Tools_FirstOfFunction("Connection_2"), -1);
}

TEST_F(ToolKeys, TubeKeysStepThePlaceLevelWithinItsRange) {
    const int house = Type("house", 300.0f);
    const int tube = Type("tube", 10.0f, "Connection_2");
    g_nCursorMode = 1;
    g_nSelectedBuilding = tube;
    // The level starts at 0, which is its lower end, so this press has nothing to change.
    Frame(kDown);
    EXPECT_EQ(g_nKorRaisePlace, 0);
    EXPECT_FALSE(Heard("rotate.wav")) << "no change, no sound";
    Frame(kUp);
    Frame(kUp);
    EXPECT_EQ(g_nKorRaisePlace, 2);
    EXPECT_TRUE(Heard("rotate.wav"));
    Frame(kDown);
    EXPECT_EQ(g_nKorRaisePlace, 1);

    g_nSelectedBuilding = house;
    Frame(kUp);
    EXPECT_EQ(g_nKorRaisePlace, 1) << "only while a tube is placed";
    g_nSelectedBuilding = tube;
    g_nCursorMode = -1;
    Frame(kUp);
    EXPECT_EQ(g_nKorRaisePlace, 1) << "only while placing";
}

TEST_F(ToolKeys, UnboundSlotsNeverAct) {
    const int tube = Type("tube", 10.0f, "Connection_2");
    for (int slot = 10; slot < KOR_KEY_BINDINGS; ++slot) g_anKorKey[slot] = 0;
    g_nCursorMode = 1;
    g_nSelectedBuilding = tube;
    // Code 0 is marked as held, so a slot with code 0 would look pressed if it were not passed
    // over. Frame() without a key leaves this byte as it is.
    g_App.abKeyState[0] = 0x80;
    Frame();
    EXPECT_EQ(g_nCursorMode, 1);
    EXPECT_EQ(g_nKorRaisePlace, 0);
    EXPECT_EQ(g_nPlaceRotation, 0);
}

TEST_F(ToolKeys, CancelLeavesNoTool) {
    g_nCursorMode = 1;
    g_nSelectedBuilding = 3;
    g_nPlaceRotation = 2;
    Tools_Cancel();
    EXPECT_EQ(g_nCursorMode, 0);
    EXPECT_EQ(g_nSelectedBuilding, -1);
    EXPECT_EQ(g_nPlaceRotation, 0);
}

}  // namespace
