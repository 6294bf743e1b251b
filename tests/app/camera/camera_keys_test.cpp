// Moving the camera in the normal view: the frame's step and the camera speed, the
// bound keys, the screen edges, the commands, the wheel and the right button, the
// speed ramps, coasting after a release, the turn styles and the zoom limits.
#include <cmath>

#include "app/camera/camera_frame.h"
#include "app/input/kor_controls.h"
#include "app/object/app_globals.h"
#include "camera_world.h"
#include "colony/tools/tool_state.h"
#include "platform/runtime/kor_settings.h"
#include "platform/runtime/kor_timing.h"
#include "platform/window/sdlw_dinput.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"

namespace {

// Drives the camera code a frame at a time and checks where the camera ends up. A test puts input
// into the application object or g_nGameCommand, runs Frame or calls a FrameMove function
// directly, then reads afCameraHeld, afCameraSpeed and the camera globals. Of those, g_fCamera0 to
// 2 are the eye, 3 to 5 the look-at and 6 the heading. These enumerators index g_anKorKey and are
// what Hold takes, while the KOR_CAM_ values index the channel arrays, so the two sets must not be
// mixed.
enum { kPanLeft = 0, kPanRight, kPanForward, kPanBack, kZoomIn, kZoomOut, kRise, kSink, kTurnLeft, kTurnRight };

using CameraKeys = CameraWorld;

// The expected step is the frame time in ms times 0.016666668, about 1/60, times the camera speed
// as a fraction of 100. For example, 30 ms at 200 percent gives 0.5 x 2 = 1.0.
struct StepCase {
    const char* name;
    int cameraSpeed;  // controls.camera_speed
    uint32_t ms;
    bool clockBack;   // the previous frame's time lies after this one's
    float step;
};

class CameraStep : public CameraWorld, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CameraStep, FollowsTheFrameTimeAndTheCameraSpeed) {
    const StepCase& k = GetParam();
    // The setter's result tells whether the value changed: 100 is already in force after SetUp, so
    // setting 100 again is expected to return 0.
    ASSERT_EQ(KorSet_SetInt("controls.camera_speed", k.cameraSpeed), k.cameraSpeed != 100);
    // With clockBack the previous time is put 2 x ms ahead before the current one moves on by ms,
    // so it ends up ms later than now. For 30 ms that is start + 60 against start + 30, and the
    // step must still be that of a 30 ms frame.
    g_tPrevNow = g_tNow + (k.clockBack ? 2 * k.ms : 0);
    g_tNow += k.ms;
    // Called directly, because Frame would overwrite both times from the fake clock.
    FrameMove_CameraKeys(app.get());
    EXPECT_FLOAT_EQ(app->fCameraStep, k.step);
}

// The 100 ms row shows that a long frame is not cut short: its step is the full 1.67.
INSTANTIATE_TEST_SUITE_P(Frames, CameraStep,
                         ::testing::Values(StepCase{"sixty_a_second", 100, 16, false, 16 * 0.016666668f},
                                           StepCase{"a_slow_frame", 100, 100, false, 100 * 0.016666668f},
                                           StepCase{"no_time", 100, 0, false, 0.0f},
                                           StepCase{"clock_went_back", 100, 30, true, 30 * 0.016666668f},
                                           StepCase{"double_speed", 200, 30, false, 30 * 0.016666668f * 2.0f},
                                           StepCase{"quarter_speed", 25, 60, false, 60 * 0.016666668f * 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Speed and held are separate factors. Holding keeps held at 1 while the speed climbs by 0.02 a
// tick, so ten frames of one tick reach 0.2.
TEST_F(CameraKeys, AHeldPanKeyRampsUpAndAReleasedOneCoastsToAStop) {
    Hold(kPanLeft);
    float last = g_fCamera0, lastMove = 0.0f;
    for (int frame = 1; frame <= 10; ++frame) {
        Frame();
        EXPECT_NEAR(app->afCameraSpeed[KOR_CAM_PAN_LEFT], 0.02f * frame, 1e-5) << frame;
        // Frame lowers the held values before the keys are read, so exactly 1 here means the key
        // set it again in this frame.
        EXPECT_EQ(app->afCameraHeld[KOR_CAM_PAN_LEFT], 1.0f);
        const float moved = last - g_fCamera0;  // left is -x at heading 0
        EXPECT_GT(moved, lastMove) << "faster each frame while held, frame " << frame;
        last = g_fCamera0;
        lastMove = moved;
    }
    EXPECT_EQ(app->nPanDirX, 1);
    EXPECT_EQ(app->fCameraAnyHeld, 1.0f);

    // With the key up nothing puts held back to 1. It falls by fCameraSpeedStep each tick while
    // FrameMove_CameraInertia goes on moving the eye.
    Hold(kPanLeft, false);
    int coasting = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        const float moved = last - g_fCamera0;
        // Movement below 1e-6 counts as standing still. Without this guard the frames after the
        // stop would fail the strictly slower check.
        if (moved > 1e-6f) {
            ++coasting;
            EXPECT_LT(moved, lastMove) << "slower each frame after the release, frame " << frame;
            lastMove = moved;
        }
        last = g_fCamera0;
    }
    // A speed of 0.2 that loses 0.02 a tick lasts about ten frames; asking for nine leaves room
    // for rounding in the last one.
    EXPECT_GE(coasting, 9) << "the camera kept moving for a while";
    const float stopped = g_fCamera0;
    Frame();
    EXPECT_EQ(g_fCamera0, stopped) << "and then it stopped";
    // The decay in Frame subtracts a whole step from a small positive value, so held can end
    // slightly below zero rather than at it.
    EXPECT_LE(app->afCameraHeld[KOR_CAM_PAN_LEFT], 0.0f);
}

// Growth counts ticks, not frames or milliseconds: one frame with three ticks adds 3 x 0.02 =
// 0.06.
TEST_F(CameraKeys, TheSpeedRampsOncePerLogicTickAndStopsGrowingAtOne) {
    Hold(kPanForward);
    Frame(50, 3);
    EXPECT_NEAR(app->afCameraSpeed[KOR_CAM_FORWARD], 0.06f, 1e-5);
    for (int i = 0; i < 40; ++i) Frame(50, 3);
    // After 123 ticks an unlimited ramp would stand at 2.46. The speed may pass 1 by less than one
    // step of 0.02, because it stops growing once it has reached 1.
    EXPECT_GE(app->afCameraSpeed[KOR_CAM_FORWARD], 1.0f);
    EXPECT_LT(app->afCameraSpeed[KOR_CAM_FORWARD], 1.0f + 0.02f);
    Frame(0, 0);
    EXPECT_EQ(app->afCameraHeld[KOR_CAM_FORWARD], 1.0f) << "held even in a frame without a tick";
}

// The key table is read in each frame, so writing a new key code into it works at once. A code of
// 0 stands for no key.
TEST_F(CameraKeys, AKeyRebindingTakesEffectAndNoneBindsNothing) {
    const int old = g_anKorKey[kPanRight];
    g_anKorKey[kPanRight] = DIK_L;
    app->abKeyState[DIK_L] = 0x80;
    Frame();
    EXPECT_EQ(app->afCameraHeld[KOR_CAM_PAN_RIGHT], 1.0f);
    EXPECT_EQ(app->nPanDirX, 2);
    app->abKeyState[DIK_L] = 0;
    // Held and speed fade over many ticks, so both are cleared by hand. Otherwise the remains of
    // the first half would spoil the exact zero expected below.
    app->afCameraHeld[KOR_CAM_PAN_RIGHT] = app->afCameraSpeed[KOR_CAM_PAN_RIGHT] = 0.0f;
    g_anKorKey[kPanRight] = 0;
    // Slot 0 is marked as pressed on purpose: a plain lookup of the unbound key would find it down
    // and pan.
    app->abKeyState[0] = 0x80;
    Frame();
    EXPECT_EQ(app->afCameraHeld[KOR_CAM_PAN_RIGHT], 0.0f);
    g_anKorKey[kPanRight] = old;
}

struct EdgeCase {
    const char* name;
    int x, y;
    bool edgeScroll;
    bool left, right, forward, back;
};

class EdgeScroll : public CameraWorld, public ::testing::WithParamInterface<EdgeCase> {};

// All four directions are compared both ways, so an extra pan fails just as a missing one does. On
// this screen the left tenth ends at x = 80: there the top edge pans left and forward, at 81
// forward alone.
TEST_P(EdgeScroll, TheCursorAtAnEdgePansThatWay) {
    const EdgeCase& k = GetParam();
    // Edge scrolling is on after SetUp, so the setter reports a change just for the rows that turn
    // it off.
    ASSERT_EQ(KorSet_SetInt("controls.edge_scroll", k.edgeScroll), !k.edgeScroll);
    app->nMouseX = k.x;
    app->nMouseY = k.y;
    Frame();
    EXPECT_EQ(app->afCameraHeld[KOR_CAM_PAN_LEFT] == 1.0f, k.left);
    EXPECT_EQ(app->afCameraHeld[KOR_CAM_PAN_RIGHT] == 1.0f, k.right);
    EXPECT_EQ(app->afCameraHeld[KOR_CAM_FORWARD] == 1.0f, k.forward);
    EXPECT_EQ(app->afCameraHeld[KOR_CAM_BACK] == 1.0f, k.back);
}

// An 800 by 600 screen: the edges are x <= 1, x >= 799, y <= 1, y >= 599; along the
// top and bottom the left and right tenths pan sideways too, and likewise up the sides.
INSTANTIATE_TEST_SUITE_P(
    Cursor, EdgeScroll,
    ::testing::Values(EdgeCase{"centre", 400, 300, true, false, false, false, false},
                      EdgeCase{"top_left_corner", 0, 0, true, true, false, true, false},
                      EdgeCase{"left_edge", 1, 300, true, true, false, false, false},
                      EdgeCase{"just_off_the_left_edge", 2, 300, true, false, false, false, false},
                      EdgeCase{"right_edge", 799, 300, true, false, true, false, false},
                      EdgeCase{"top_edge", 400, 1, true, false, false, true, false},
                      EdgeCase{"top_edge_left_tenth", 80, 0, true, true, false, true, false},
                      EdgeCase{"top_edge_past_the_tenth", 81, 0, true, false, false, true, false},
                      EdgeCase{"bottom_edge_right_tenth", 720, 599, true, false, true, false, true},
                      EdgeCase{"left_edge_bottom_tenth", 0, 540, true, true, false, false, true},
                      EdgeCase{"off_top_left_corner", 0, 0, false, false, false, false, false},
                      EdgeCase{"off_right_edge", 799, 300, false, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The channel is the one expected to move, which in orbit style is the opposite of the key's name.
struct TurnCase {
    const char* name;
    int style;    // controls.turn_style: 0 orbit, 1 look
    int key;      // key index held, or -1
    int command;  // g_nGameCommand
    int channel;  // the channel that moves
};

class TurnStyle : public CameraWorld, public ::testing::WithParamInterface<TurnCase> {};

// Keys and commands go through the same swap. Command 2 behaves like the turn left key and command
// 1 like the turn right key, so in orbit style command 2 drives KOR_CAM_TURN_RIGHT and in look
// style KOR_CAM_TURN_LEFT.
TEST_P(TurnStyle, OrbitSwapsTheTurnsAndLookKeepsThem) {
    const TurnCase& k = GetParam();
    ASSERT_EQ(KorSet_SetInt("controls.turn_style", k.style), k.style != 0);
    if (k.key >= 0) Hold(k.key);
    g_nGameCommand = k.command;
    const float heading = g_fCamera6;
    Frame();
    // The opposite channel is checked as well, since driving both would cancel the turn or hide a
    // wrong swap.
    const int other = k.channel == KOR_CAM_TURN_LEFT ? KOR_CAM_TURN_RIGHT : KOR_CAM_TURN_LEFT;
    EXPECT_EQ(app->afCameraHeld[k.channel], 1.0f);
    EXPECT_EQ(app->afCameraHeld[other], 0.0f);
    // Turning left adds to the heading.
    if (k.channel == KOR_CAM_TURN_LEFT)
        EXPECT_GT(g_fCamera6, heading);
    else
        EXPECT_LT(g_fCamera6, heading);
}

INSTANTIATE_TEST_SUITE_P(Inputs, TurnStyle,
                         ::testing::Values(TurnCase{"orbit_turn_left_key", 0, kTurnLeft, 0, KOR_CAM_TURN_RIGHT},
                                           TurnCase{"orbit_turn_right_key", 0, kTurnRight, 0, KOR_CAM_TURN_LEFT},
                                           TurnCase{"orbit_command_2", 0, -1, 2, KOR_CAM_TURN_RIGHT},
                                           TurnCase{"orbit_command_1", 0, -1, 1, KOR_CAM_TURN_LEFT},
                                           TurnCase{"look_turn_left_key", 1, kTurnLeft, 0, KOR_CAM_TURN_LEFT},
                                           TurnCase{"look_turn_right_key", 1, kTurnRight, 0, KOR_CAM_TURN_RIGHT},
                                           TurnCase{"look_command_2", 1, -1, 2, KOR_CAM_TURN_LEFT},
                                           TurnCase{"look_command_1", 1, -1, 1, KOR_CAM_TURN_RIGHT}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CommandCase {
    const char* name;
    int command;
    int channel;  // -1: none
};

class CameraCommand : public CameraWorld, public ::testing::WithParamInterface<CommandCase> {};

// The turn commands 1 and 2 depend on the turn style and are covered by TurnStyle.
TEST_P(CameraCommand, MovesItsChannelForOneFrame) {
    const CommandCase& k = GetParam();
    g_nGameCommand = k.command;
    Frame();
    for (int ch = 0; ch < KOR_CAMERA_CHANNELS; ++ch) {
        // A stopped channel (at a limit) has both factors 0; a moved one was held.
        const bool moved = app->afCameraHeld[ch] == 1.0f || app->afCameraSpeed[ch] != 0.0f;
        // With channel -1 no index matches, so the row demands that every channel stays still.
        EXPECT_EQ(moved, ch == k.channel) << ch;
    }
    // Command 5 moves no channel and switches g_nRenderMode instead. Frame picks its branch before
    // the command is handled, so the top view itself would first run in the next frame.
    EXPECT_EQ(g_nRenderMode, k.command == 5 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, CameraCommand,
                         ::testing::Values(CommandCase{"rise", 3, KOR_CAM_RISE}, CommandCase{"sink", 4, KOR_CAM_SINK},
                                           CommandCase{"top_view", 5, -1}, CommandCase{"zoom_out", 6, KOR_CAM_ZOOM_OUT},
                                           CommandCase{"zoom_in", 7, KOR_CAM_ZOOM_IN},
                                           CommandCase{"not_a_camera_command", 17, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three ticks take the zoom speed to 0.12, and each of the three zooms then uses that final speed:
// 90 x 0.12 / 150 = 0.072, or 0.216 together. Zooming in lowers the eye's z here.
TEST_F(CameraKeys, ZoomKeysRampTwiceAsFastAndZoomOncePerTick) {
    Place(31.5f, 20.0f, 30.0f);
    Hold(kZoomIn);
    Frame(48, 3);
    EXPECT_NEAR(app->afCameraSpeed[KOR_CAM_ZOOM_IN], 3 * 0.04f, 1e-5);
    // Each of the three zooms moved by 90 x speed / 150 back along the line of sight,
    // the speed having grown by all three ticks first.
    EXPECT_NEAR(30.0f - g_fCamera2, 3 * 90.0f * 0.12f / 150.0f, 1e-4);
}

// The wheel zooms without any tick and doubles its amount, 30 to 60. FrameMove_CameraKeys is
// called directly so that the coasting pass does not change the speed before it is read.
TEST_F(CameraKeys, TheWheelZoomsOnceUnlessAZoomKeyIsHeld) {
    app->nWheelDir = 1;
    app->nZoomAmount = 30;
    FrameMove_CameraKeys(app.get());
    EXPECT_NEAR(app->afCameraSpeed[KOR_CAM_ZOOM_OUT], 0.08f, 1e-6);
    EXPECT_EQ(app->nZoomAmount, 60);
    EXPECT_EQ(app->nWheelDir, 0);

    app->nWheelDir = -1;
    app->nZoomAmount = 30;
    // The key and the wheel ask for opposite zooms. The key wins with its fixed amount of 90, and
    // the wheel direction is still used up, so it cannot zoom in a later frame.
    Hold(kZoomOut);
    g_nKorTicks = 1;
    FrameMove_CameraKeys(app.get());
    EXPECT_EQ(app->afCameraSpeed[KOR_CAM_ZOOM_IN], 0.0f) << "the key took the frame";
    EXPECT_EQ(app->nZoomAmount, 90);
    EXPECT_EQ(app->nWheelDir, 0);
}

// Twice 0x7FFFFFFF does not fit in a 32-bit int, so the doubling has to stop at the largest value
// instead of wrapping to a negative amount.
TEST_F(CameraKeys, AWheelReportOfAnyHeightDoublesWithoutOverflow) {
    app->nWheelDir = -1;
    app->nZoomAmount = 0x7FFFFFFF;
    FrameMove_CameraKeys(app.get());
    EXPECT_EQ(app->nZoomAmount, 0x7FFFFFFF);
    EXPECT_TRUE(Finite());
}

// Ten counts to the right lower the heading by 0.1, or 0.01 a count. The movement must be zeroed,
// or the camera would go on turning in frames where the mouse rests.
TEST_F(CameraKeys, TheRightButtonLooksAroundAndUsesUpTheMouseMovement) {
    app->bRightDown = 1;
    app->nMouseDX = 10;
    app->nMouseDirX = -1;
    app->nMouseDirY = 1;
    FrameMove_CameraKeys(app.get());
    EXPECT_NEAR(g_fCamera6, -0.1f, 1e-5);
    EXPECT_EQ(app->nMouseDX, 0);
    EXPECT_EQ(app->nMouseDirX, 0);
    EXPECT_EQ(app->nMouseDirY, 0);
}

// The helper measures one frame of each movement from the same place and with empty ramps, so the
// two percentages can be compared directly.
TEST_F(CameraKeys, TheCameraSpeedSettingScalesPansButNotZooms) {
    auto pan_and_zoom = [&](int percent, float* pan, float* zoom) {
        KorSet_SetInt("controls.camera_speed", percent);
        Place(31.5f, 20.0f, 30.0f);
        for (float& v : app->afCameraSpeed) v = 0.0f;
        for (float& v : app->afCameraHeld) v = 0.0f;
        Hold(kPanRight);
        Frame();
        Hold(kPanRight, false);
        *pan = g_fCamera0 - 31.5f;
        // The pan just released may still coast during the zoom frame, but at heading 0 it shifts
        // x, and the zoom is read from z.
        Place(31.5f, 20.0f, 30.0f);
        Hold(kZoomIn);
        Frame();
        Hold(kZoomIn, false);
        *zoom = 30.0f - g_fCamera2;
        for (float& v : app->afCameraHeld) v = 0.0f;
    };
    float pan100, zoom100, pan300, zoom300;
    pan_and_zoom(100, &pan100, &zoom100);
    pan_and_zoom(300, &pan300, &zoom300);
    EXPECT_GT(pan100, 0.0f);
    // The ramp is the same after one tick in both runs, so the ratio comes from the frame's step
    // alone.
    EXPECT_NEAR(pan300, 3.0f * pan100, 1e-5);
    EXPECT_NEAR(zoom300, zoom100, 1e-6);
}

TEST_F(CameraKeys, TheZoomSpeedSettingScalesZooms) {
    ASSERT_EQ(KorSet_SetInt("controls.zoom_speed", 200), 1);
    Hold(kZoomIn);
    Frame();
    EXPECT_NEAR(30.0f - g_fCamera2, 2.0f * 90.0f * 0.04f / 150.0f, 1e-5);
}

// Speed drops first, by 0.02 a tick: 0.5 - 2 x 0.02 = 0.46. Two zooms of 60 x 0.46 x 0.5 / 150
// then give 0.184, the 0.5 being the held factor, which stays put because Frame's decay is not
// run.
TEST_F(CameraKeys, AReleasedZoomCoastsOncePerTickAtTheCoastingAmount) {
    app->afCameraSpeed[KOR_CAM_ZOOM_IN] = 0.5f;
    app->afCameraHeld[KOR_CAM_ZOOM_IN] = 0.5f;
    g_nKorTicks = 2;
    FrameMove_CameraInertia(app.get());
    EXPECT_EQ(app->nZoomAmount, 60);
    EXPECT_NEAR(app->afCameraSpeed[KOR_CAM_ZOOM_IN], 0.46f, 1e-6);
    EXPECT_NEAR(30.0f - g_fCamera2, 2 * 60.0f * 0.46f * 0.5f / 150.0f, 1e-5);
}

// Zooming in raises the eye. The sea level is 50 in this world, so the eye climbs from 20 and must
// come to rest between 40 and 41.
TEST_F(CameraKeys, HoldingZoomInNeverGoesPastItsLimits) {
    Hold(kZoomIn);
    for (int i = 0; i < 2000; ++i) Frame();
    EXPECT_TRUE(Finite());
    // It stops once the eye reaches 10 below the sea surface, one step past at most.
    EXPECT_GE(g_fCamera1, g_fKorSeaLevel - 10.0f);
    EXPECT_LT(g_fCamera1, g_fKorSeaLevel - 9.0f);
    EXPECT_LE(app->fCameraDistance, 60.0f);
    EXPECT_GT(g_fCamera1, g_fCamera4);
    EXPECT_EQ(app->afCameraSpeed[KOR_CAM_ZOOM_IN], 0.0f) << "the channel stopped at the limit";
}

TEST_F(CameraKeys, HoldingZoomOutStopsAboveTheGroundAndABuilding) {
    // The order matters: FlatMap replaces the tile rows, so a building placed earlier would no
    // longer be on the map.
    FlatMap(21, 2);
    PlaceBuilding(10, 10, 4.0f);
    Place(31.5f, 30.0f, 25.0f);
    Hold(kZoomOut);
    for (int i = 0; i < 2000; ++i) Frame();
    EXPECT_TRUE(Finite());
    // Level 2 at 1.6 a level puts the floor at 3.2, and the eye must stay more than 1.4 above it,
    // over 4.6.
    EXPECT_GT(g_fCamera1, 2 * 1.6f + 1.4f) << "above the floor";
    EXPECT_GT(g_fCamera1, g_fCamera4 + 0.1f) << "still looking down";
    EXPECT_EQ(app->afCameraSpeed[KOR_CAM_ZOOM_OUT], 0.0f) << "the channel stopped at the limit";
}

// The look-at is what gets checked, and it may leave the map by up to 8 units. The map itself runs
// from 0 to 63.
TEST_F(CameraKeys, PansStayInsideTheMapBounds) {
    Hold(kPanLeft);
    Hold(kPanBack);
    for (int i = 0; i < 3000; ++i) Frame();
    EXPECT_TRUE(Finite());
    EXPECT_GE(g_fCamera3, -8.0f);
    EXPECT_GE(g_fCamera5, -8.0f);
    EXPECT_EQ(app->nPanDirZ, 4);
}

// The mouse turns the view by the same 0.01 a count as with the right button, while the held pan
// key must leave the eye where it was.
TEST_F(CameraKeys, TheInteriorViewLooksAroundWithoutTheRightButtonAndDoesNotMove) {
    g_bInteriorView = 1;
    Hold(kPanLeft);
    app->nMouseDX = 5;
    g_nKorTicks = 1;
    FrameMove_CameraKeys(app.get());
    EXPECT_NEAR(g_fCamera6, -0.05f, 1e-5);
    EXPECT_EQ(app->nMouseDX, 0);
    EXPECT_EQ(g_fCamera0, 31.5f) << "the eye stays inside";
    EXPECT_EQ(g_fCamera2, 30.0f);
    g_bInteriorView = 0;
}

}  // namespace
