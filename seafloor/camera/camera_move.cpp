// Moving the camera: panning, the two zooms, rising and sinking, turning.
#include <cmath>

#include "app/input/kor_controls.h"
#include "colony/tools/tool_state.h"
#include "seafloor/camera/camera_local.h"

using namespace kor_cam;

namespace {

// Turns the held and speed factors of a camera channel into a change of the shared eye, look-at
// and heading. Panning and both zooms shift eye and look-at together, which keeps the viewing
// angle. Turning, rising and sinking first march the look-at to the ground, move the eye relative
// to that point, then bring the look-at back close to the eye. Moves that break a limit are taken
// back, so the order of saving, moving and testing matters.
bool can_move(CMyD3DApplication* app) { return app && !g_bInteriorView && HaveMap(); }

// A product, so a channel with either factor at 0 does not move.
float channel_step(const CMyD3DApplication* app, int channel) {
    return app->afCameraHeld[channel] * app->afCameraSpeed[channel] * app->fCameraStep;
}

void move_both(float dx, float dy, float dz) {
    g_fCamera0 += dx;
    g_fCamera1 += dy;
    g_fCamera2 += dz;
    g_fCamera3 += dx;
    g_fCamera4 += dy;
    g_fCamera5 += dz;
}

// Eye and look-at move by d along (fx, fz); each axis that would carry the look-at
// out of bounds is taken back.
void cam_pan(CMyD3DApplication* app, int channel, float fx, float fz) {
    if (!can_move(app)) return;
    float d = channel_step(app, channel);
    float dx = d * fx, dz = d * fz;
    move_both(dx, 0.0f, dz);
    // Each axis is tested by itself, so the camera slides along an edge. With 61 tiles the limit
    // is 191: a look-at at x = 190.5 moved by 1 goes back to 190.5, while its z movement stands.
    const float hi = KOR_TILE_SIZE * (float)g_nMapSize + 8.0f;
    if (g_fCamera3 < -8.0f || g_fCamera3 >= hi) {
        g_fCamera0 -= dx;
        g_fCamera3 -= dx;
    }
    if (g_fCamera5 < -8.0f || g_fCamera5 >= hi) {
        g_fCamera2 -= dz;
        g_fCamera5 -= dz;
    }
    App_CameraKeepClear(app);
}

// The zoom of this frame for a channel, by the zoom speed setting.
float zoom_amount(const CMyD3DApplication* app, int channel) {
    // An nZoomAmount of 150 with both factors at 1 gives 1 unit; a speed setting of 200 doubles
    // it.
    float a = (float)app->nZoomAmount * app->afCameraSpeed[channel] * app->afCameraHeld[channel] / 150.0f;
    if (g_nKorZoomSpeed != 100) a = a * (float)g_nKorZoomSpeed * 0.01f;
    return a;
}

// Eye and look-at only: the heading and fCameraDistance are not saved, so a caller that changes
// them has to put them right itself.
struct Saved {
    float v[6];
};

Saved save_camera() {
    return {{g_fCamera0, g_fCamera1, g_fCamera2, g_fCamera3, g_fCamera4, g_fCamera5}};
}

void restore_camera(const Saved& s) {
    g_fCamera0 = s.v[0];
    g_fCamera1 = s.v[1];
    g_fCamera2 = s.v[2];
    g_fCamera3 = s.v[3];
    g_fCamera4 = s.v[4];
    g_fCamera5 = s.v[5];
}

// The eye on the circle of radius d around the look-at, behind it along the heading.
void place_eye(float d) {
    // At heading 0 the eye lands d units toward -z from the look-at. Its height is not touched.
    g_fCamera0 = g_fCamera3 + d * sinf(g_fCamera6);
    g_fCamera2 = g_fCamera5 - d * cosf(g_fCamera6);
}

void cam_turn(CMyD3DApplication* app, int channel, float sign) {
    if (!can_move(app)) return;
    // Puts the look-at on the ground ahead, so the orbit is around what the view is aimed at and
    // not a point one unit away.
    App_SetLookAt(app, 1);
    // A channel step of 1 turns by 5.625 degrees.
    const float turn = sign * channel_step(app, channel) * 0.09817477f;  // pi / 32
    g_fCamera6 += turn;
    const float d = EyeDistance();
    app->fCameraDistance = d;
    place_eye(d);
    App_CameraKeepClear(app);
    if (g_fCamera1 <= cam_ground(app, false, 0.0f, 3.0f)) {
        // Turned into a hill: back, and rise out of it instead.
        g_fCamera6 -= turn;
        // Placed from the heading, so the heading has to be restored first.
        place_eye(d);
        Stop(app, channel);
        if (app->afCameraSpeed[KOR_CAM_RISE] < 1.0f) app->afCameraSpeed[KOR_CAM_RISE] += app->fCameraSpeedStep;
        app->afCameraHeld[KOR_CAM_RISE] = 1.0f;
        app->fCameraAnyHeld = 1.0f;
        App_CameraRise(app);
    }
    App_SetLookAt(app, 0);
}

}  // namespace

// The heading's unit vector on the ground, (0, 1) at heading 0; the other pans use its opposite
// and its two perpendiculars.
void App_CameraPanForward(CMyD3DApplication* app) {
    cam_pan(app, KOR_CAM_FORWARD, -sinf(g_fCamera6), cosf(g_fCamera6));
}

void App_CameraPanBack(CMyD3DApplication* app) { cam_pan(app, KOR_CAM_BACK, sinf(g_fCamera6), -cosf(g_fCamera6)); }

void App_CameraPanLeft(CMyD3DApplication* app) {
    cam_pan(app, KOR_CAM_PAN_LEFT, -cosf(g_fCamera6), -sinf(g_fCamera6));
}

void App_CameraPanRight(CMyD3DApplication* app) {
    cam_pan(app, KOR_CAM_PAN_RIGHT, cosf(g_fCamera6), sinf(g_fCamera6));
}

void App_CameraZoomIn(CMyD3DApplication* app) {
    if (!can_move(app) || !InBounds(g_fCamera3, g_fCamera5)) return;
    if (g_fCamera1 >= g_fKorSeaLevel - 10.0f) {
        Stop(app, KOR_CAM_ZOOM_IN);
        return;
    }
    const float a = zoom_amount(app, KOR_CAM_ZOOM_IN);
    const float d = EyeDistance();
    app->fCameraDistance = d;
    // The divisor is held off zero: a view straight down has no horizontal distance.
    const float rise = (g_fCamera1 - g_fCamera4) / EyeDivisor();
    const Saved before = save_camera();
    // The rise per horizontal unit keeps both points on the line of sight: an eye 10 above the
    // look-at and 20 away climbs 1 for an amount of 2.
    move_both(a * sinf(g_fCamera6), a * rise, -a * cosf(g_fCamera6));
    // The height limit is tested after the move, and a failure takes back the whole step. A level
    // or upward view fails at once, since moving both points leaves their height difference as it
    // was.
    if (g_fCamera1 <= g_fCamera4 || g_fCamera1 > g_fKorSeaLevel + 10.0f || d > 60.0f) {
        restore_camera(before);
        Stop(app, KOR_CAM_ZOOM_IN);
    }
    app->fCameraDistance = EyeDistance();
    App_CameraKeepClear(app);
}

void App_CameraZoomOut(CMyD3DApplication* app) {
    if (!can_move(app) || !InBounds(g_fCamera3, g_fCamera5)) return;
    if (g_fCamera1 <= g_fCamera4 + 0.1f || app->fCameraDistance < 0.1f) {
        Stop(app, KOR_CAM_ZOOM_OUT);
        return;
    }
    app->fCameraDistance = EyeDistance();
    const float d = EyeDivisor();
    const float total = zoom_amount(app, KOR_CAM_ZOOM_OUT);
    // Keeps the horizontal part of a sub-step below half a unit, so the move cannot jump over a
    // narrow obstacle unchecked: 1.7 becomes 4 steps of 0.425. A total of 0 still gives one step,
    // so the division below is sound.
    const int steps = (int)floorf(2.0f * fabsf(total)) + 1;
    const float a = total / (float)steps;
    for (int i = 0; i < steps; ++i) {
        const Saved before = save_camera();
        const float sink = (g_fCamera1 - g_fCamera4) / d;
        move_both(-a * sinf(g_fCamera6), -a * sink, a * cosf(g_fCamera6));
        // On the map the eye stays at least 3.4 above its own tile or at the clearance height,
        // whichever is higher; off the map the floor is 13.4.
        float floor = fmaxf(cam_clear(app), 1.4f + cam_ground(app, true, 2.0f, 12.0f));
        if (g_fCamera1 <= floor || g_fCamera1 <= g_fCamera4 + 0.1f) {
            // Takes back only the failing sub-step; the earlier ones stand.
            restore_camera(before);
            Stop(app, KOR_CAM_ZOOM_OUT);
            break;
        }
    }
    app->fCameraDistance = EyeDistance();
}

void App_CameraRise(CMyD3DApplication* app) {
    if (!app || g_bInteriorView) return;
    if (g_fCamera1 >= g_fKorSeaLevel - 5.0f) {
        Stop(app, KOR_CAM_RISE);
        return;
    }
    // With the look-at fixed on the ground, raising the eye alone tips the view down toward the
    // same point. The second call then brings the look-at back to one unit along the new line.
    App_SetLookAt(app, 1);
    g_fCamera1 += channel_step(app, KOR_CAM_RISE) * 0.5f;
    App_SetLookAt(app, 0);
}

void App_CameraSink(CMyD3DApplication* app) {
    if (!can_move(app)) return;
    App_SetLookAt(app, 1);
    // Off the map the clearance is -1e30, so the floor there is 15; on it, at least 2.4 above the
    // eye's own tile.
    float floor = fmaxf(cam_clear(app), cam_ground(app, true, 2.4f, 15.0f));
    if (g_fCamera1 > floor) {
        g_fCamera1 -= channel_step(app, KOR_CAM_SINK) * 0.5f;
        App_SetLookAt(app, 0);
    } else {
        Stop(app, KOR_CAM_SINK);
    }
}

// A growing heading swings the view from +z toward -x, which is left; the right turn passes the
// opposite sign.
void App_CameraTurnLeft(CMyD3DApplication* app) { cam_turn(app, KOR_CAM_TURN_LEFT, 1.0f); }

void App_CameraTurnRight(CMyD3DApplication* app) { cam_turn(app, KOR_CAM_TURN_RIGHT, -1.0f); }
