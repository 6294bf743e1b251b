// Moving the camera in the normal view: the frame's camera step, the speed ramp
// of each channel while its input is active, and the coasting after it is
// released.
#include <algorithm>
#include <cstdint>

#include "app/camera/camera_frame.h"
#include "app/input/kor_controls.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/tools/tool_state.h"
#include "platform/runtime/kor_timing.h"
#include "seafloor/camera/camera.h"

float g_fFrameSpeed = 1.0f;

namespace {

// Indices of the camera keys in g_anKorKey.
enum {
    kKeyPanLeft = 0,
    kKeyPanRight = 1,
    kKeyPanForward = 2,
    kKeyPanBack = 3,
    kKeyZoomIn = 4,
    kKeyZoomOut = 5,
    kKeyRise = 6,
    kKeySink = 7,
    kKeyTurnLeft = 8,
    kKeyTurnRight = 9,
};

typedef void (*CameraMove)(CMyD3DApplication* app);

// The move of each channel, in channel order.
const CameraMove kMoves[KOR_CAMERA_CHANNELS] = {
    App_CameraPanLeft, App_CameraPanRight, App_CameraPanForward, App_CameraPanBack, App_CameraRise,
    App_CameraSink,    App_CameraTurnLeft, App_CameraTurnRight,  App_CameraZoomOut, App_CameraZoomIn,
};

bool key_held(const CMyD3DApplication* app, int index) {
    const int code = g_anKorKey[index];
    // Code 0 binds nothing; a code outside the state table is never held.
    return code > 0 && code < 256 && (app->abKeyState[code] & 0x80) != 0;
}

// The channel's input is active: its speed grows by growth per turn while below
// 1, and it counts as held.
void ramp(CMyD3DApplication* app, int channel, float growth, int turns) {
    for (int i = 0; i < turns; ++i) {
        if (app->afCameraSpeed[channel] < 1.0f) app->afCameraSpeed[channel] += growth;
    }
    app->afCameraHeld[channel] = 1.0f;
    app->fCameraAnyHeld = 1.0f;
}

void move(CMyD3DApplication* app, int channel) {
    ramp(app, channel, app->fCameraSpeedStep, g_nKorTicks);
    kMoves[channel](app);
}

void zoom_key(CMyD3DApplication* app, int channel) {
    app->nZoomAmount = 90;
    ramp(app, channel, 2.0f * app->fCameraSpeedStep, g_nKorTicks);
    for (int i = 0; i < g_nKorTicks; ++i) kMoves[channel](app);
}

float camera_step(void) {
    const DWORD elapsed = g_tNow >= g_tPrevNow ? g_tNow - g_tPrevNow : g_tPrevNow - g_tNow;
    float step = (float)elapsed * g_fFrameSpeed * 0.016666668f;
    if (g_nKorCameraSpeed != 100) step = step * (float)g_nKorCameraSpeed * 0.01f;
    return step;
}

// The four pan inputs: the keys and, with edge scrolling, the cursor at a
// screen edge (or near a corner along the top or bottom, left or right edge).
void pan(CMyD3DApplication* app) {
    const int x = app->nMouseX, y = app->nMouseY;
    const int w = app->nScreenWidth, h = app->nScreenHeight;
    const bool edges = g_bKorEdgeScroll != 0;
    const bool atTopOrBottom = y <= 1 || y >= h - 1;
    const bool atLeftOrRight = x <= 1 || x >= w - 1;
    if (key_held(app, kKeyPanLeft) || (edges && (x <= 1 || ((float)x <= 0.1f * (float)w && atTopOrBottom)))) {
        move(app, KOR_CAM_PAN_LEFT);
        app->nPanDirX = 1;
    }
    if (key_held(app, kKeyPanRight) || (edges && (x >= w - 1 || ((float)x >= 0.9f * (float)w && atTopOrBottom)))) {
        move(app, KOR_CAM_PAN_RIGHT);
        app->nPanDirX = 2;
    }
    if (key_held(app, kKeyPanForward) || (edges && (y <= 1 || ((float)y <= 0.1f * (float)h && atLeftOrRight)))) {
        move(app, KOR_CAM_FORWARD);
        app->nPanDirZ = 3;
    }
    if (key_held(app, kKeyPanBack) || (edges && (y >= h - 1 || ((float)y >= 0.9f * (float)h && atLeftOrRight)))) {
        move(app, KOR_CAM_BACK);
        app->nPanDirZ = 4;
    }
}

void zoom(CMyD3DApplication* app) {
    bool keyed = false;
    if (key_held(app, kKeyZoomOut) || g_nGameCommand == 6) {
        zoom_key(app, KOR_CAM_ZOOM_OUT);
        keyed = true;
    }
    if (key_held(app, kKeyZoomIn) || g_nGameCommand == 7) {
        zoom_key(app, KOR_CAM_ZOOM_IN);
        keyed = true;
    }
    if (!keyed && (app->nWheelDir == 1 || app->nWheelDir == -1)) {
        const int channel = app->nWheelDir == 1 ? KOR_CAM_ZOOM_OUT : KOR_CAM_ZOOM_IN;
        ramp(app, channel, 4.0f * app->fCameraSpeedStep, 1);
        // Doubled without overflowing, whatever the wheel reported.
        app->nZoomAmount = (int32_t)std::min<int64_t>(2 * (int64_t)app->nZoomAmount, INT32_MAX);
        kMoves[channel](app);
    }
    app->nWheelDir = 0;
}

// Orbiting circles the look-at the way the input says, which moves the view the
// other way: the turn-left input turns the camera right. "look" turns the view
// itself.
void turn(CMyD3DApplication* app) {
    const bool orbit = g_nKorTurnStyle == 0;
    if (key_held(app, kKeyTurnLeft) || g_nGameCommand == 2) move(app, orbit ? KOR_CAM_TURN_RIGHT : KOR_CAM_TURN_LEFT);
    if (key_held(app, kKeyTurnRight) || g_nGameCommand == 1) move(app, orbit ? KOR_CAM_TURN_LEFT : KOR_CAM_TURN_RIGHT);
}

}  // namespace

void FrameMove_CameraKeys(CMyD3DApplication* app) {
    if (!app) return;
    app->fCameraStep = camera_step();
    pan(app);
    if (app->bRightDown || g_bInteriorView) {
        App_RotateCamera(app);
        app->nMouseDX = app->nMouseDY = 0;
        app->nMouseDirX = app->nMouseDirY = 0;
    }
    zoom(app);
    if (key_held(app, kKeyRise) || g_nGameCommand == 3) move(app, KOR_CAM_RISE);
    if (key_held(app, kKeySink) || g_nGameCommand == 4) move(app, KOR_CAM_SINK);
    turn(app);
    App_CameraKeepClear(app);
    if (g_nGameCommand == 5) g_nRenderMode = 1;
}

void FrameMove_CameraInertia(CMyD3DApplication* app) {
    if (!app) return;
    for (int channel = 0; channel < KOR_CAMERA_CHANNELS; ++channel) {
        const float held = app->afCameraHeld[channel];
        if (!(held > 0.0f && held < 1.0f)) continue;
        for (int i = 0; i < g_nKorTicks; ++i) {
            if (app->afCameraSpeed[channel] > 0.0f) app->afCameraSpeed[channel] -= app->fCameraSpeedStep;
        }
        if (channel == KOR_CAM_ZOOM_OUT || channel == KOR_CAM_ZOOM_IN) {
            app->nZoomAmount = 60;
            for (int i = 0; i < g_nKorTicks; ++i) kMoves[channel](app);
        } else {
            kMoves[channel](app);
        }
    }
    App_CameraKeepClear(app);
}
