// The camera over a small flat map: pan bounds, the two zooms, rising, turning into a
// hill, the clearance window, picking, and a view that never becomes NaN.
#include <cmath>

#include "app/input/kor_controls.h"
#include "colony/layers/layers.h"
#include "colony/tools/tool_state.h"
#include "seafloor/camera/camera.h"
#include "seafloor/seafloor_world.h"
#include "ui/menu/menu.h"

namespace {

// Shared ground for the camera checks. A check sets the eye, look-at and heading with Place, marks
// a channel as held with Hold, makes one App_Camera call and then compares the camera globals or
// asks Stopped whether the channel was shut off.
class CameraTest : public SeafloorTest {
protected:
    // The base SetUp must run first, as FlatMap and app are used straight after it. A step of 1
    // keeps the arithmetic plain: a rise at speed 1 is then 1 * 1 * 0.5 = 0.5 units. The turning
    // check raises the step to 10.
    void SetUp() override {
        SeafloorTest::SetUp();
        FlatMap(21, 0);  // the map spans 0..63; look-at bounds -8..71
        app->fCameraStep = 1.0f;
    }
    // Writes the eye to globals 0..2, the look-at to 3..5 and the heading to 6. The heading is not
    // worked out from the two points, so a caller that passes one has to make the points agree
    // with it.
    void Place(float ex, float ey, float ez, float lx, float ly, float lz, float heading = 0.0f) {
        g_fCamera0 = ex;
        g_fCamera1 = ey;
        g_fCamera2 = ez;
        g_fCamera3 = lx;
        g_fCamera4 = ly;
        g_fCamera5 = lz;
        g_fCamera6 = heading;
        // The stored distance is horizontal and leaves the height out. The frequent offset of
        // 0.866 ahead and 0.5 down stores 0.866, although the points are 1 apart.
        app->fCameraDistance = std::hypot(ex - lx, ez - lz);
    }
    // A channel moves by its speed and is marked as held by a separate flag, so both are set.
    // Stopped wants both back at zero; a channel with one of them left over does not count as
    // stopped.
    void Hold(int channel, float speed = 1.0f) {
        app->afCameraSpeed[channel] = speed;
        app->afCameraHeld[channel] = 1.0f;
    }
    bool Stopped(int channel) const {
        return app->afCameraSpeed[channel] == 0.0f && app->afCameraHeld[channel] == 0.0f;
    }
    // Looks at the seven camera globals and the stored distance, since a NaN in one of them would
    // spread to the others through later moves.
    bool Finite() const {
        for (float v : {g_fCamera0, g_fCamera1, g_fCamera2, g_fCamera3, g_fCamera4, g_fCamera5, g_fCamera6,
                        app->fCameraDistance}) {
            if (!std::isfinite(v)) return false;
        }
        return true;
    }
};

// One pan from a given look-at. xMoves and zMoves say which axes of the look-at must change; the
// eye has to follow by the same amounts.
struct PanCase {
    const char* name;
    float heading;
    float lookX, lookZ;
    int channel;
    bool xMoves, zMoves;
};

class PanBounds : public CameraTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(PanBounds, AnAxisThatWouldLeaveTheBoundsStaysWhileTheOtherMoves) {
    const PanCase& k = GetParam();
    Place(k.lookX, 20.0f, k.lookZ - 0.866f, k.lookX, 19.5f, k.lookZ, k.heading);
    // The eye is put behind the look-at along the heading.
    g_fCamera0 = k.lookX + 0.866f * std::sin(k.heading);
    // With heading 0.5 the eye lies 0.415 to the +x side and 0.760 behind in z, so a positive
    // heading looks towards -x. The distance Place stored, 0.866, still holds because the eye
    // moved on a circle around the look-at.
    g_fCamera2 = k.lookZ - 0.866f * std::cos(k.heading);
    // Taken after the eye was moved round, so that the differences below measure the pan alone.
    const float ex = g_fCamera0, ez = g_fCamera2;
    Hold(k.channel);
    // The channel chooses the call. KOR_CAM_BACK is served by the default branch, so a new channel
    // in the table needs its own case here.
    switch (k.channel) {
        case KOR_CAM_PAN_LEFT: App_CameraPanLeft(app.get()); break;
        case KOR_CAM_PAN_RIGHT: App_CameraPanRight(app.get()); break;
        case KOR_CAM_FORWARD: App_CameraPanForward(app.get()); break;
        default: App_CameraPanBack(app.get()); break;
    }
    // Exact comparison is meant: a refused axis must keep its value to the last bit, not be moved
    // and clamped to the bound.
    EXPECT_EQ(g_fCamera3 != k.lookX, k.xMoves);
    EXPECT_EQ(g_fCamera5 != k.lookZ, k.zMoves);
    EXPECT_NEAR(g_fCamera0 - ex, g_fCamera3 - k.lookX, 1e-4) << "eye and look-at move together";
    EXPECT_NEAR(g_fCamera2 - ez, g_fCamera5 - k.lookZ, 1e-4);
    // The range is half open: a look-at of exactly -8 is allowed, one of exactly 71 is not.
    EXPECT_GE(g_fCamera3, -8.0f);
    EXPECT_LT(g_fCamera3, 71.0f);
    EXPECT_GE(g_fCamera5, -8.0f);
    EXPECT_LT(g_fCamera5, 71.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, PanBounds,
    ::testing::Values(PanCase{"inside", 0.5f, 30.0f, 30.0f, KOR_CAM_PAN_LEFT, true, true},
                      PanCase{"left_past_near_x", 0.5f, -7.5f, 30.0f, KOR_CAM_PAN_LEFT, false, true},
                      PanCase{"right_to_far_x", 0.5f, 70.5f, 30.0f, KOR_CAM_PAN_RIGHT, false, true},
                      PanCase{"forward_to_far_z", 0.3f, 30.0f, 70.5f, KOR_CAM_FORWARD, true, false},
                      PanCase{"back_past_near_z", 0.3f, 30.0f, -7.5f, KOR_CAM_BACK, true, false}),
    [](const ::testing::TestParamInfo<PanCase>& info) { return std::string(info.param.name); });

// Zooming in draws the eye back from the look-at and up along the line of sight. At height 40 the
// move is refused and the channel shut off; at height 20 it goes through and the channel stays on.
TEST_F(CameraTest, ZoomInStopsAtOnceNearTheSeaSurface) {
    Place(30.0f, 40.0f, 30.0f, 30.0f, 39.5f, 30.866f);
    // 150 is worth one unit of travel, in line with the 480 that gives 3.2 units further down.
    app->nZoomAmount = 150;
    Hold(KOR_CAM_ZOOM_IN);
    App_CameraZoomIn(app.get());
    EXPECT_TRUE(Stopped(KOR_CAM_ZOOM_IN));
    EXPECT_EQ(g_fCamera1, 40.0f);

    Place(30.0f, 20.0f, 30.0f, 30.0f, 19.5f, 30.866f);
    Hold(KOR_CAM_ZOOM_IN);
    App_CameraZoomIn(app.get());
    EXPECT_FALSE(Stopped(KOR_CAM_ZOOM_IN));
    EXPECT_FLOAT_EQ(g_fCamera2, 29.0f) << "one unit back";
    // The unit is measured along the ground, and the height follows the slope of the view: 0.5 /
    // 0.866 = 0.577 up for one unit back.
    EXPECT_NEAR(g_fCamera1, 20.0f + 0.5f / 0.866f, 1e-4);
}

struct ZoomCase {
    const char* name;
    float eyeY;
    int speedPercent;
    int subSteps;  // sub-steps taken of 7
    bool stopped;
};

class ZoomOutSteps : public CameraTest, public ::testing::WithParamInterface<ZoomCase> {};

// Zooming out carries the eye forward and down towards the look-at. The move is cut into seven
// parts so that the eye can halt just above the floor instead of losing the whole move.
TEST_P(ZoomOutSteps, MovesInSubStepsAndStopsAtTheLastOneAboveTheFloor) {
    const ZoomCase& k = GetParam();
    g_nKorZoomSpeed = k.speedPercent;
    // Looking one unit ahead and one down: each unit forward sinks the eye one unit.
    Place(30.0f, k.eyeY, 30.0f, 30.0f, k.eyeY - 1.0f, 31.0f);
    app->nZoomAmount = 480;  // 3.2 at full speed: seven sub-steps of 0.457
    Hold(KOR_CAM_ZOOM_OUT);
    App_CameraZoomOut(app.get());
    // The speed setting changes the length of a part, not their number: at 50 percent the move is
    // 1.6, still in seven parts, of 0.229 each.
    const float step = 3.2f * k.speedPercent / 100.0f / 7.0f;
    EXPECT_NEAR(g_fCamera1, k.eyeY - k.subSteps * step, 1e-4);
    EXPECT_NEAR(g_fCamera2, 30.0f + k.subSteps * step, 1e-4);
    EXPECT_EQ(Stopped(KOR_CAM_ZOOM_OUT), k.stopped);
}

// The floor is thus 3.4. From height 5 the third part ends at 5 - 3 * 0.457 = 3.63, still above
// it; a fourth would end at 3.17, so it is not taken and the channel stops. From 20 the full move
// ends at 16.8.
INSTANTIATE_TEST_SUITE_P(
    Floor, ZoomOutSteps,
    // The floor of a flat map at level 0 is 1.4 + ground 0 + margin 2.0.
    ::testing::Values(ZoomCase{"all_seven", 20.0f, 100, 7, false}, ZoomCase{"three_above_the_floor", 5.0f, 100, 3, true},
                      ZoomCase{"half_speed_setting", 20.0f, 50, 7, false}),
    [](const ::testing::TestParamInfo<ZoomCase>& info) { return std::string(info.param.name); });

// A drop of 0.05 over one unit ahead already counts as level. The height of 10 is well above the
// floor of 3.4, so the floor is not what stops this zoom.
TEST_F(CameraTest, ZoomOutStopsAtOnceWhenTheEyeIsLevelWithTheLookAt) {
    Place(30.0f, 10.0f, 30.0f, 30.0f, 9.95f, 31.0f);
    app->nZoomAmount = 150;
    Hold(KOR_CAM_ZOOM_OUT);
    App_CameraZoomOut(app.get());
    EXPECT_TRUE(Stopped(KOR_CAM_ZOOM_OUT));
    EXPECT_EQ(g_fCamera2, 30.0f);
}

// Height 45.5 is refused and left exactly as it was, while 44 rises by half of speed times step to
// 44.5.
TEST_F(CameraTest, TheEyeCannotRiseWithinFiveOfTheSurface) {
    Place(30.0f, 45.5f, 30.0f, 30.0f, 45.0f, 30.866f);
    Hold(KOR_CAM_RISE);
    App_CameraRise(app.get());
    EXPECT_TRUE(Stopped(KOR_CAM_RISE));
    EXPECT_EQ(g_fCamera1, 45.5f);
    Place(30.0f, 44.0f, 30.0f, 30.0f, 43.5f, 30.866f);
    Hold(KOR_CAM_RISE);
    App_CameraRise(app.get());
    EXPECT_FLOAT_EQ(g_fCamera1, 44.5f);
}

TEST_F(CameraTest, TurningIntoAHillIsUndoneAndTheCameraRises) {
    // Low over the map's west edge: a turn to the right would carry the eye off the
    // map, where the ground counts as 3 units high.
    Place(1.0f, 2.0f, 28.0f, 1.0f, 1.5f, 30.0f, 0.0f);
    // The large step makes one call swing the eye far enough. At the rate seen for the left turn
    // below it is 0.98 radians, which would put the eye, 2 units from the look-at, near x = -0.66.
    // With a step of 1 it would stay on the map at about x = 0.8.
    app->fCameraStep = 10.0f;
    Hold(KOR_CAM_TURN_RIGHT);
    App_CameraTurnRight(app.get());
    // The heading goes back to exactly 0, and the eye's x below returns with it: the turn is
    // undone as a whole, not shortened.
    EXPECT_EQ(g_fCamera6, 0.0f);
    EXPECT_TRUE(Stopped(KOR_CAM_TURN_RIGHT));
    // The refused turn switches on the rise channel at a slow speed, with its held flag and the
    // common one, as if the rise had been asked for.
    EXPECT_FLOAT_EQ(app->afCameraSpeed[KOR_CAM_RISE], 0.02f);
    EXPECT_EQ(app->afCameraHeld[KOR_CAM_RISE], 1.0f);
    EXPECT_EQ(app->fCameraAnyHeld, 1.0f);
    EXPECT_NEAR(g_fCamera0, 1.0f, 1e-4);
    // The first rise happens in the same call: 0.02 * 10 * 0.5 lifts the eye from 2.0 to 2.1.
    EXPECT_NEAR(g_fCamera1, 2.0f + 0.02f * 10.0f * 0.5f, 1e-4);

    // In the middle of the map and high up, nothing blocks the turn. The step is still 10, so half
    // speed gives a heading of 0.491; a left turn makes the heading grow.
    Place(30.0f, 10.0f, 28.0f, 30.0f, 9.5f, 30.0f, 0.0f);
    Hold(KOR_CAM_TURN_LEFT, 0.5f);
    App_CameraTurnLeft(app.get());
    EXPECT_FLOAT_EQ(g_fCamera6, 0.5f * 10.0f * 0.09817477f);
    EXPECT_FALSE(Stopped(KOR_CAM_TURN_LEFT));
}

struct ClearCase {
    const char* name;
    int row, col;
    float clearance;
};

class ClearanceWindow : public CameraTest, public ::testing::WithParamInterface<ClearCase> {};

// Tiles are 3 units wide (63 / 21), so the eye at 30 stands on the line between tiles 9 and 10.
// The window takes one tile on the near side of that line and two, 10 and 11, on the far side.
TEST_P(ClearanceWindow, CountsOneMoreRowAndColumnOnTheFarSide) {
    const ClearCase& k = GetParam();
    SetBuildingType(10.0f);
    PlaceBuilding(k.row, k.col);
    // The eye at (30, 30) counts rows and columns 9..11.
    Place(30.0f, 0.5f, 30.0f, 30.0f, 0.0f, 30.866f);
    // The eye starts at 0.5, below each expected clearance, so the call has to lift it: to 1.4
    // over bare ground, or to 1.4 + 10 = 11.4 with the building in the window.
    App_CameraKeepClear(app.get());
    EXPECT_FLOAT_EQ(g_fCamera1, k.clearance);
    EXPECT_FLOAT_EQ(g_fCamera4, k.clearance - 0.5f) << "the look-at rises with the eye";
}

// Rows 9 and 11 are the outermost that count; rows 8 and 12 lie one tile outside and leave the
// bare 1.4.
INSTANTIATE_TEST_SUITE_P(
    Tiles, ClearanceWindow,
    ::testing::Values(ClearCase{"under_the_eye", 10, 10, 11.4f}, ClearCase{"near_side", 9, 9, 11.4f},
                      ClearCase{"far_side_row", 11, 10, 11.4f}, ClearCase{"far_side_corner", 11, 11, 11.4f},
                      ClearCase{"beyond_near_side", 8, 10, 1.4f}, ClearCase{"beyond_far_side", 12, 10, 1.4f}),
    [](const ::testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

// At x = 1 the eye is over column 0, so its window reaches past the west edge of the map. The lift
// is the usual 1.4 + 10.
TEST_F(CameraTest, TilesBeyondTheEdgeCountAsTheEdgeTile) {
    SetBuildingType(10.0f);
    PlaceBuilding(10, 0);
    Place(1.0f, 0.5f, 30.0f, 1.0f, 0.0f, 30.866f);
    App_CameraKeepClear(app.get());
    EXPECT_FLOAT_EQ(g_fCamera1, 11.4f);
}

struct PickCase {
    const char* name;
    int cursorMode;
    float row;
    float pickZ;  // the hit point along the ray (one unit a step)
};

class PickOverBuilding : public CameraTest, public ::testing::WithParamInterface<PickCase> {};

// The ray enters row 4 at step 3, at height 7.88, which is already below the whole building. At 60
// percent, step 4 at 7.17 is still too high and step 5 at 6.46 hits. In the other modes the ray
// goes through to the ground in row 6, where step 14 is at height 0.10.
TEST_P(PickOverBuilding, TheBuildingCountsWholeToSelectSixtyPercentToDemolishElseNot) {
    const PickCase& k = GetParam();
    SetBuildingType(10.0f);
    PlaceBuilding(4, 10);
    g_nCursorMode = k.cursorMode;
    // Looking down at 45 degrees from the screen's centre.
    Place(31.5f, 10.0f, 10.0f, 31.5f, 9.0f, 11.0f);
    App_PickTile(app.get());
    // Column 10 spans x 30..33 and the ray stays at 31.5, its middle, so rounding cannot push the
    // pick into a neighbouring column.
    EXPECT_EQ(g_fCursorTileCol, 10.0f);
    EXPECT_EQ(g_fCursorTileRow, k.row);
    EXPECT_NEAR(app->fPickZ, k.pickZ, 1e-3);
    EXPECT_NEAR(app->fPickX, 31.5f, 1e-3);
}

// The part of a unit step that goes ahead when looking down at 45 degrees; the drop is the same.
const float kStep = 0.70710677f;
INSTANTIATE_TEST_SUITE_P(
    Modes, PickOverBuilding,
    ::testing::Values(PickCase{"select", 0, 4.0f, 10.0f + 3 * kStep}, PickCase{"demolish", -1, 4.0f, 10.0f + 5 * kStep},
                      PickCase{"place", 1, 6.0f, 10.0f + 14 * kStep}, PickCase{"raise", 2, 6.0f, 10.0f + 14 * kStep},
                      PickCase{"treasure", -3, 6.0f, 10.0f + 14 * kStep}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

// Every tile sloped, at level 8 (13.3 high to the pick, 10.64 with a slope's 0.8), and
// the ground itself rising 0.5 a row and 1 a column. A shallow ray (one unit a step,
// 0.3 down for 1 ahead) at x 29.4 crosses a raised tube's pick height, the ground
// (z / 6 + 9.8) and 0.5, at step 16; the lowered level's height at step 30. The step
// of the hit tells which height counted and that the ground was followed exactly.
struct SlopeCase {
    const char* name;
    int cursorMode;
    const char* function;  // of the selected building type; null for none selected
    int raise;             // the raise level for placing tubes
    float row;
    int steps;
};

class PickOnSlope : public CameraTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(PickOnSlope, TheSlopeLowersThePickUnlessARaisedTubeFollowsTheGround) {
    const SlopeCase& k = GetParam();
    // Replaces the level 0 map from SetUp, so the slopes and corner heights have to be written
    // after it.
    FlatMap(21, 8);
    for (int r = 0; r < g_nMapSize; ++r)
        for (int c = 0; c < g_nMapSize; ++c) Tile(r, c).bSloped = 1;
    // Corners run one further than tiles on both axes, hence <= here. At z = 3 * row and x = 29.4
    // these heights give the z / 6 + 9.8 named above.
    for (int r = 0; r <= g_nMapSize; ++r)
        for (int c = 0; c <= g_nMapSize; ++c) Corner(r, c).vPos[1] = 0.5f * (float)r + (float)c;
    // Without a function no type is set up or selected, which is the plain select case.
    if (k.function) {
        SetBuildingType(1.0f, k.function);
        g_nSelectedBuilding = 0;
    }
    g_nCursorMode = k.cursorMode;
    g_nKorRaisePlace = k.raise;
    Place(29.4f, 19.0f, 10.0f, 29.4f, 18.7f, 11.0f);
    App_PickTile(app.get());
    // Put back to 0 straight after the pick, so that a later check does not start with a raised
    // tube.
    g_nKorRaisePlace = 0;
    const float ahead = 0.95782629f;  // of each unit step: cos(atan(0.3))
    EXPECT_EQ(g_fCursorTileCol, 9.0f);
    EXPECT_EQ(g_fCursorTileRow, k.row);
    // Step 29 is at height 10.67, just over 10.64, and step 30 at 10.38 is under it. Had the slope
    // not lowered the tile, the ray would have met 13.3 at step 20 already. For the raised tube,
    // step 16 is at 14.40 against 14.52.
    EXPECT_NEAR(app->fPickZ, 10.0f + k.steps * ahead, 1e-3);
    EXPECT_NEAR(app->fPickX, 29.4f, 1e-3);
}

// The two tube cases differ in the raise level alone: at 0 the tube is picked like a building, at
// 1 it follows the ground.
INSTANTIATE_TEST_SUITE_P(
    Modes, PickOnSlope,
    ::testing::Values(SlopeCase{"select", 0, nullptr, 0, 12.0f, 30}, SlopeCase{"place_a_building", 1, "NONE", 0, 12.0f, 30},
                      SlopeCase{"place_a_tube_not_raised", 1, "Connection_2", 0, 12.0f, 30},
                      SlopeCase{"place_a_raised_tube", 1, "Connection_2", 1, 8.0f, 16}),
    [](const ::testing::TestParamInfo<SlopeCase>& info) { return std::string(info.param.name); });

// A ray that meets nothing must not write the cursor tile, so the values 3 and 4 set beforehand
// have to survive the first pick.
TEST_F(CameraTest, ARayIntoTheSkyLeavesTheCursorTile) {
    g_fCursorTileCol = 3.0f;
    g_fCursorTileRow = 4.0f;
    Place(31.5f, 10.0f, 10.0f, 31.5f, 10.0f, 11.0f);
    app->nMouseY = 0;  // the top of the screen: the ray climbs
    App_PickTile(app.get());
    EXPECT_EQ(g_fCursorTileCol, 3.0f);
    EXPECT_EQ(g_fCursorTileRow, 4.0f);
    app->nMouseX = 0;  // the left edge looking down hits west of the centre line
    app->nMouseY = 600;
    App_PickTile(app.get());
    EXPECT_LT(g_fCursorTileCol, 10.0f);
}

// With the eye right above the look-at the horizontal distance is 0, so the slope of the view,
// height over distance, would be a division by zero.
TEST_F(CameraTest, ZoomingStraightDownStaysFinite) {
    Place(30.0f, 20.0f, 30.0f, 30.0f, 19.0f, 30.0f);
    app->nZoomAmount = 150;
    Hold(KOR_CAM_ZOOM_IN);
    App_CameraZoomIn(app.get());
    EXPECT_TRUE(Finite());
    Hold(KOR_CAM_ZOOM_OUT);
    // Place stored a distance of 0; 1 is put in by hand, so the zoom out is not tried with that
    // same zero.
    app->fCameraDistance = 1.0f;
    App_CameraZoomOut(app.get());
    EXPECT_TRUE(Finite());
    App_PickTile(app.get());
    EXPECT_TRUE(std::isfinite(app->fPickX));
}

struct LookCase {
    const char* name;
    int mouseDY;
};

class MouseLook : public CameraTest, public ::testing::WithParamInterface<LookCase> {};

// The view starts almost level, 0.1 down over 1 ahead, so there is room to tilt either way before
// a limit is reached.
TEST_P(MouseLook, ALargeMovementNeverTipsTheViewOverOrMakesItNaN) {
    Place(30.0f, 20.0f, 30.0f, 30.0f, 19.9f, 31.0f, 0.0f);
    app->nMouseDY = GetParam().mouseDY;
    App_RotateCamera(app.get());
    // Ends the check here on failure, as comparisons with a NaN below would tell nothing.
    ASSERT_TRUE(Finite());
    // At heading 0 ahead is +z. A tilt past the vertical would put the look-at behind the eye and
    // make this difference negative.
    EXPECT_GT(g_fCamera5 - g_fCamera2, 0.0f) << "still looking ahead along the heading";
    EXPECT_EQ(g_fCamera6, 0.0f);
    // The tilted view is handed on to a zoom and a pick, which would carry a bad value further.
    App_CameraZoomIn(app.get());
    App_PickTile(app.get());
    EXPECT_TRUE(Finite());
}

INSTANTIATE_TEST_SUITE_P(Tilts, MouseLook,
                         ::testing::Values(LookCase{"far_down", 1000}, LookCase{"far_up", -1000},
                                           LookCase{"small_down", 20}),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

// A mouse movement of 50 turns the heading by -0.5, that is 0.01 radians a unit, and movement to
// positive x turns the same way as a right turn.
TEST_F(CameraTest, MouseLookTurnsTheHeadingAndRefusesTiltingPastTheLimits) {
    Place(30.0f, 20.0f, 30.0f, 30.0f, 20.0f, 31.0f, 0.0f);
    app->nMouseDX = 50;
    App_RotateCamera(app.get());
    EXPECT_FLOAT_EQ(g_fCamera6, -0.5f);
    // Cleared so that the second call tilts without turning as well.
    app->nMouseDX = 0;
    // Nearly straight down already: tilting further down is refused.
    Place(30.0f, 20.0f, 30.0f, 30.0f, 20.0f - 0.96f, 30.28f, 0.0f);
    const float lookY = g_fCamera4;
    app->nMouseDY = 5;
    App_RotateCamera(app.get());
    // Compares the look-at's height relative to the eye, which is what the tilt changes. It has to
    // keep the drop of 0.96 over 0.28 ahead, about 74 degrees down.
    EXPECT_NEAR(g_fCamera4 - g_fCamera1, lookY - 20.0f, 1e-3);
}

}  // namespace
