// The camera's set views: a new map's camera, the top view and the click that leaves
// it, leaving the interior view, the spot light by day and night, and the view.
#include <cmath>
#include <cstdio>

#include "app/camera/camera_frame.h"
#include "app/camera/kor_view.h"
#include "app/object/app_globals.h"
#include "camera_world.h"
#include "colony/buildings/building.h"
#include "colony/layers/layers.h"
#include "colony/tools/tool_state.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"

namespace {

using CameraViews = CameraWorld;

// The near plane of a left-handed perspective: -_43 / _33.
float near_plane(const D3DMATRIX& m) { return -m._43 / m._33; }

TEST_F(CameraViews, ANewMapStartsTheCameraOverItsMiddleWithItsMatrices) {
    FlatMap(40, 0);
    FrameMove_NewGameCamera(app.get());
    EXPECT_FLOAT_EQ(g_fCamera0, 60.0f);
    EXPECT_FLOAT_EQ(g_fCamera1, 25.0f);
    EXPECT_FLOAT_EQ(g_fCamera2, 36.0f);
    EXPECT_FLOAT_EQ(g_fCamera3, 60.0f);
    EXPECT_FLOAT_EQ(g_fCamera4, 24.5f);
    EXPECT_FLOAT_EQ(g_fCamera5, 36.866f);
    EXPECT_EQ(g_fCamera6, 0.0f);
    EXPECT_FLOAT_EQ(app->vStartEye[2], 36.0f);
    EXPECT_FLOAT_EQ(app->vStartAt[2], 36.866f);
    EXPECT_FLOAT_EQ(app->fCameraDistance, 0.866f);
    EXPECT_EQ(app->matWorld._11, 1.0f);
    EXPECT_EQ(app->matWorld._41, 0.0f);
    D3DXMATRIX view;
    const D3DXVECTOR3 eye(60.0f, 25.0f, 36.0f), at(60.0f, 24.5f, 36.866f), up(0.0f, 1.0f, 0.0f);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    // The view is compared with a matrix built here from literal positions, so a wrong eye,
    // look-at or up vector shows in some element.
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ((&app->matView._11)[i], (&view._11)[i]) << i;
    EXPECT_NEAR(near_plane(app->matProj), 1.0f, 1e-3);
    // The element _22 of a perspective matrix is the cotangent of half the vertical view angle, so
    // 0.375 means an angle of 0.75 radians.
    EXPECT_FLOAT_EQ(app->matProj._22, 1.0f / std::tan(0.375f));
    EXPECT_EQ(device.transforms.count(D3DTS_PROJECTION), 0u) << "the device's projection is set elsewhere";
}

// For 21 tiles the look-at is the middle, 31.5, and the eye stands 3.9 x 21 = 81.9 high. It sits
// one unit back in z because a straight downward view would be parallel to the up vector (0, 1, 0)
// and give no usable view matrix.
TEST_F(CameraViews, TheTopViewShowsTheWholeMapWithItsOwnProjection) {
    g_nCursorMode = 1;
    g_nRenderMode = 1;
    Frame();
    EXPECT_EQ(g_nRenderMode, 1) << "no click, the top view stays";
    EXPECT_EQ(g_nCursorMode, 0);
    EXPECT_FLOAT_EQ(g_fCamera0, 31.5f);
    EXPECT_FLOAT_EQ(g_fCamera1, 3.9f * 21);
    EXPECT_FLOAT_EQ(g_fCamera2, 30.5f);
    EXPECT_FLOAT_EQ(g_fCamera4, 7.0f);
    EXPECT_FLOAT_EQ(g_fCamera5, 31.5f);
    EXPECT_FLOAT_EQ(app->fCameraDistance, 1.0f);
    ASSERT_EQ(device.transforms.count(D3DTS_PROJECTION), 1u);
    EXPECT_NEAR(near_plane(device.transforms[D3DTS_PROJECTION]), 10.0f, 1e-2);
    // While g_nRenderMode is set, Frame runs FrameMove_TopView in place of FrameMove_CameraKeys,
    // so the held pan key is not read.
    Hold(0);
    Frame();
    EXPECT_FLOAT_EQ(g_fCamera0, 31.5f) << "the keys do not move the top view";
}

struct ClickCase {
    const char* name;
    int mouseX, mouseY;  // on the 800 by 600 screen
    int level;           // of every tile
    float building;      // height of a building on the clicked tile, 0 none
    bool raised;         // the raise grid exists, the tile raised by one step
    float eyeY, lookY;
};

class TopViewClick : public CameraWorld, public ::testing::WithParamInterface<ClickCase> {};

// The click is turned into a map point, and the camera is set down over it at a height that
// depends on the tile, its building and its raise.
TEST_P(TopViewClick, LeavesForThePointClickedAboveWhatStandsThere) {
    const ClickCase& k = GetParam();
    FlatMap(21, k.level);
    // (400, 300) lands on x = 31.5, z = 31.5: tile row 10, column 10.
    if (k.building > 0.0f) PlaceBuilding(10, 10, k.building);
    if (k.raised) {
        // Only a tube stands raised.
        snprintf(g_ppBuildings[0]->szFunction, sizeof g_ppBuildings[0]->szFunction, "Connection_2");
        KorRaise_Set(10, 10, 1);
        ASSERT_NE(g_pKorRaise, nullptr);
    }
    g_nRenderMode = 1;
    app->nMouseX = k.mouseX;
    app->nMouseY = k.mouseY;
    app->bLeftClick = 1;
    Frame();
    // The screen spans 63 units each way. Screen y grows downwards while z grows upwards, hence
    // the flip: y = 300 gives 31.5, and y = 599 gives 0.105, still in row 0.
    const float x = 63.0f * k.mouseX / 800.0f, z = 63.0f * (1.0f - k.mouseY / 600.0f);
    EXPECT_EQ(g_nRenderMode, 0);
    EXPECT_FLOAT_EQ(g_fCamera3, x);
    EXPECT_FLOAT_EQ(g_fCamera5, z);
    EXPECT_FLOAT_EQ(g_fCamera0, x);
    // The eye is straight behind the look-at in z, so the camera leaves the top view at heading 0.
    EXPECT_FLOAT_EQ(g_fCamera2, z - 0.866f);
    EXPECT_FLOAT_EQ(g_fCamera1, k.eyeY);
    EXPECT_FLOAT_EQ(g_fCamera4, k.lookY);
    EXPECT_FLOAT_EQ(app->fCameraDistance, 0.866f);
    EXPECT_NEAR(near_plane(device.transforms[D3DTS_PROJECTION]), 1.0f, 1e-3) << "the normal projection is back";
    // The raise grid is global and would otherwise carry its raised tile into the next case.
    if (k.raised) KorRaise_Free();
}

// The eye height is 1.6 x level + 10, plus the building's height, plus 1.6 for one raise step: a
// building of 4 on level 1 gives 15.6. A click at y = 0 gives z = 63 and so row 21, while the rows
// end at 20. No tile can be read there, and the fixed heights 8.5 and 8.0 apply.
INSTANTIATE_TEST_SUITE_P(
    Clicks, TopViewClick,
    ::testing::Values(ClickCase{"on_flat_ground", 400, 300, 0, 0.0f, false, 10.0f, 9.5f},
                      ClickCase{"on_a_hill", 400, 300, 3, 0.0f, false, 3 * 1.6f + 10.0f, 3 * 1.6f + 9.5f},
                      ClickCase{"on_a_building", 400, 300, 1, 4.0f, false, 1.6f + 10.0f + 4.0f, 1.6f + 9.5f + 4.0f},
                      ClickCase{"on_a_raised_building", 400, 300, 0, 4.0f, true, 10.0f + 4.0f + 1.6f,
                                9.5f + 4.0f + 1.6f},
                      ClickCase{"on_the_map_corner", 0, 599, 2, 0.0f, false, 2 * 1.6f + 10.0f, 2 * 1.6f + 9.5f},
                      // The top edge of the screen is z = 63, one row past the map.
                      ClickCase{"past_the_far_edge", 400, 0, 2, 0.0f, false, 8.5f, 8.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A zero size would put a division by zero into both the click's map position and the aspect
// ratio. Leaving the view must still work, with a finite camera and projection.
TEST_F(CameraViews, ATopViewClickOnAScreenWithoutASizeStaysFinite) {
    app->nScreenWidth = app->nScreenHeight = 0;
    app->d3dsdBackBuffer.Height = 0;
    g_nRenderMode = 1;
    app->bLeftClick = 1;
    FrameMove_TopView(app.get());
    EXPECT_EQ(g_nRenderMode, 0);
    EXPECT_TRUE(Finite());
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite((&app->matProj._11)[i])) << i;
}

// For left, the eye heights cover three outcomes: above a building, ten units up, or unchanged.
struct InteriorCase {
    const char* name;
    bool interior, rightDown;
    float row, col;   // the cursor tile
    float building;   // on tile (5, 6), 0 none
    bool left;
    float eyeY, lookY;
};

class LeaveInterior : public CameraWorld, public ::testing::WithParamInterface<InteriorCase> {};

// With a building the eye goes to floor + height + 6 = 3.2 + 3 + 6 = 12.2 and the look-at one unit
// below it. With none, the eye alone rises from 4 to 14.
TEST_P(LeaveInterior, TheRightButtonLeavesAboveTheBuilding) {
    const InteriorCase& k = GetParam();
    FlatMap(21, 2);
    if (k.building > 0.0f) PlaceBuilding(5, 6, k.building);
    Place(20.0f, 4.0f, 16.0f);
    g_bInteriorView = k.interior;
    app->bRightDown = k.rightDown;
    // The cursor tile decides which building is cleared, not the eye's own position. Row 21 is the
    // first one past the map, and NAN fails ordinary range comparisons, yet in both cases the view
    // is left with the heights unchanged.
    g_fCursorTileRow = k.row;
    g_fCursorTileCol = k.col;
    FrameMove_LeaveInterior(app.get());
    EXPECT_EQ(g_bInteriorView, k.interior && !k.left);
    EXPECT_FLOAT_EQ(g_fCamera1, k.eyeY);
    EXPECT_FLOAT_EQ(g_fCamera4, k.lookY);
    EXPECT_FLOAT_EQ(g_fCamera0, 20.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeaveInterior,
    ::testing::Values(InteriorCase{"above_the_building", true, true, 5, 6, 3.0f, true, 3.2f + 3.0f + 6.0f, 11.2f},
                      InteriorCase{"no_building_rises_by_ten", true, true, 5, 6, 0.0f, true, 14.0f, 3.5f},
                      InteriorCase{"cursor_off_the_map", true, true, 21, 6, 3.0f, true, 4.0f, 3.5f},
                      InteriorCase{"cursor_not_a_number", true, true, NAN, 6, 3.0f, true, 4.0f, 3.5f},
                      InteriorCase{"button_up_stays_inside", true, false, 5, 6, 3.0f, false, 4.0f, 3.5f},
                      InteriorCase{"not_inside", false, true, 5, 6, 3.0f, false, 4.0f, 3.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// PlaceBuilding makes a table of one entry, so index 7 lies past its end. It must be checked
// against g_nBuildings before use, and the eye then takes the rise of ten for a tile with no
// building.
TEST_F(CameraViews, ABuildingIndexTheTableLacksCountsAsNoBuilding) {
    PlaceBuilding(5, 6, 3.0f);
    g_ppMapRows[5][6].nBuilding = 7;  // as a damaged save could leave it
    g_bInteriorView = 1;
    app->bRightDown = 1;
    g_fCursorTileRow = 5;
    g_fCursorTileCol = 6;
    const float y = g_fCamera1;
    FrameMove_LeaveInterior(app.get());
    EXPECT_FLOAT_EQ(g_fCamera1, y + 10.0f);
}

struct SunCase {
    const char* name;
    float angle;
    bool night;
};

class SpotLight : public CameraWorld, public ::testing::WithParamInterface<SunCase> {};

// Place has to come before the two look-at lines, since it writes those globals too. The view
// vector (0, -3, 4) has length 5, so the unit direction is (0, -0.6, 0.8).
TEST_P(SpotLight, ShinesFromTheEyeAlongTheViewAtNightOnly) {
    const SunCase& k = GetParam();
    g_fGeneralData1 = k.angle;
    Place(10.0f, 20.0f, 30.0f);
    g_fCamera5 = 34.0f;
    g_fCamera4 = 17.0f;  // looking along (0, -3, 4)
    FrameMove_SpotLight(app.get());
    // The enable state is set in both cases. By day the light is switched off and its data is not
    // sent at all.
    ASSERT_EQ(device.lightEnabled.count(1), 1u);
    EXPECT_EQ(device.lightEnabled[1], k.night ? TRUE : FALSE);
    EXPECT_EQ(device.lights.count(1), k.night ? 1u : 0u);
    if (!k.night) return;
    const D3DLIGHT8& l = device.lights[1];
    EXPECT_FLOAT_EQ(l.Position.x, 10.0f);
    EXPECT_FLOAT_EQ(l.Position.y, 20.0f);
    EXPECT_FLOAT_EQ(l.Position.z, 30.0f);
    EXPECT_NEAR(l.Direction.x, 0.0f, 1e-6);
    EXPECT_NEAR(l.Direction.y, -0.6f, 1e-6);
    EXPECT_NEAR(l.Direction.z, 0.8f, 1e-6);
}

// Both ends of the day count as day: 0.5 and 2.65 leave the light off, 0.49 and 2.66 turn it on.
INSTANTIATE_TEST_SUITE_P(Sun, SpotLight,
                         ::testing::Values(SunCase{"dawn", 0.5f, false}, SunCase{"noon", 1.6f, false},
                                           SunCase{"dusk", 2.65f, false}, SunCase{"before_dawn", 0.49f, true},
                                           SunCase{"after_dusk", 2.66f, true}, SunCase{"midnight", 4.7f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The angle 4.0 is night, so the direction is really computed. Its length is zero here, and a
// plain normalisation would divide by it.
TEST_F(CameraViews, TheSpotLightWithTheEyeOnTheLookAtStaysFinite) {
    g_fGeneralData1 = 4.0f;
    Place(10.0f, 20.0f, 30.0f);
    g_fCamera3 = 10.0f, g_fCamera4 = 20.0f, g_fCamera5 = 30.0f;
    FrameMove_SpotLight(app.get());
    const D3DLIGHT8& l = device.lights[1];
    EXPECT_TRUE(std::isfinite(l.Direction.x) && std::isfinite(l.Direction.y) && std::isfinite(l.Direction.z));
}

TEST_F(CameraViews, TheViewFollowsTheCameraOnTheDevice) {
    Place(12.0f, 9.0f, 7.0f);
    FrameMove_SetView(app.get());
    ASSERT_EQ(device.transforms.count(D3DTS_VIEW), 1u);
    // The eye maps to the origin of the view.
    D3DXVECTOR3 eye(12.0f, 9.0f, 7.0f), out;
    D3DXVec3TransformCoord(&out, &eye, static_cast<const D3DXMATRIX*>(&device.transforms[D3DTS_VIEW]));
    EXPECT_NEAR(out.x, 0.0f, 1e-4);
    EXPECT_NEAR(out.y, 0.0f, 1e-4);
    EXPECT_NEAR(out.z, 0.0f, 1e-4);
    // The distance is the hypotenuse of the two offsets, here the 3-4-5 triangle.
    EXPECT_FLOAT_EQ(FrameMove_CamDist(3.0f, 4.0f), 5.0f);
}

// Just the application's pointer is cleared. The recording device lives on in the fixture, so its
// empty log shows that no call reached it, and the top view must still be left on the click.
TEST_F(CameraViews, WithoutADeviceNothingIsSetAndNothingFails) {
    app->pd3dDevice = nullptr;
    g_fGeneralData1 = 4.0f;
    FrameMove_SpotLight(app.get());
    FrameMove_SetView(app.get());
    g_nRenderMode = 1;
    app->bLeftClick = 1;
    FrameMove_TopView(app.get());
    EXPECT_EQ(g_nRenderMode, 0);
    EXPECT_TRUE(device.Log().empty());
}

}  // namespace
