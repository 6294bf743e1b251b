// Reading the keyboard and the mouse once a frame, the key repeat test and the
// clearing at the end of a frame.
#include <cstdint>
#include <cstring>

#include "app/input/kor_controls.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/tools/tool_state.h"
#include "platform/runtime/kor_clock.h"
#include "platform/window/sdlw_dinput.h"

DWORD g_tPrevNow = 0;

namespace {

// A lost device is taken back at once; one that cannot be (no focus) is tried again
// at the next read.
void Reacquire(IDirectInputDevice8A* device) {
    HRESULT hr = device->Acquire();
    while (hr == DIERR_INPUTLOST) hr = device->Acquire();
}

int32_t Clamp(int64_t v, int32_t lo, int32_t hi) {
    if (v > hi) v = hi;
    if (v < lo) v = lo;  // last, so an empty screen (hi below 0) gives 0
    return (int32_t)v;
}

int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }

}  // namespace

HRESULT CMyD3DApplication_ReadKeyboard(CMyD3DApplication* app) {
    if (!app || !app->pKeyboardDevice) return S_OK;
    memset(app->abKeyState, 0, sizeof app->abKeyState);
    if (FAILED(app->pKeyboardDevice->GetDeviceState(sizeof app->abKeyState, app->abKeyState))) {
        memset(app->abKeyState, 0, sizeof app->abKeyState);
        Reacquire(app->pKeyboardDevice);
    }
    return S_OK;
}

void CMyD3DApplication_ReadMouse(CMyD3DApplication* app) {
    if (!app || !app->pMouseDevice) return;
    DIMOUSESTATE2 s = {};
    if (FAILED(app->pMouseDevice->GetDeviceState(sizeof s, &s))) {
        Reacquire(app->pMouseDevice);
        return;
    }
    const bool left = s.rgbButtons[0] & 0x80, right = s.rgbButtons[1] & 0x80, middle = s.rgbButtons[2] & 0x80;
    app->bLeftClick = app->bLeftDown && !left;
    app->bMiddleClick = app->bMiddleDown && !middle;
    app->bMiddleDown = middle;
    app->bLeftDown = left;
    app->bRightDown = right;
    const int32_t dx = s.lX, dy = s.lY, dz = s.lZ;
    // Wide arithmetic: a wild delta must not overflow before it is clamped.
    int64_t x = app->nMouseX, y = app->nMouseY;
    if (!right) {
        app->nWheelSum = (int32_t)((uint32_t)app->nWheelSum + (uint32_t)dz);
        x += 2 * (int64_t)dx;
        y += 2 * (int64_t)dy;
    }
    if (g_bInteriorView) {
        x = (int64_t)app->nScreenWidth - 10;
        y = 10;
    }
    app->nMouseX = Clamp(x, 0, app->nScreenWidth - 1);
    app->nMouseY = Clamp(y, 0, app->nScreenHeight - 1);
    app->nMouseDX = dx;
    app->nMouseDY = dy;
    app->nZoomAmount = Clamp(dz < 0 ? -(int64_t)dz : dz, 0, INT32_MAX);
    app->nMouseDirX = -Sign(dx);
    app->nMouseDirY = Sign(dy);
    // A delta of exactly one either way keeps the direction of the last turn.
    if (dz == 0)
        app->nWheelDir = 0;
    else if (dz > 1)
        app->nWheelDir = 1;
    else if (dz < -1)
        app->nWheelDir = -1;
}

void FrameMove_ReadInput(CMyD3DApplication* app) {
    if (!app) return;
    g_tPrevNow = g_tNow;
    g_tNow = KorClock_Ms();
    CMyD3DApplication_ReadKeyboard(app);
    KorControls_Poll(app->abKeyState);
    CMyD3DApplication_ReadMouse(app);
}

BOOL FrameMove_KeyReady(CMyD3DApplication* app, int key, DWORD delay) {
    if (!app || key < 0 || key > 255 || !(app->abKeyState[key] & 0x80)) return 0;
    return FrameMove_Elapsed(g_tNow, app->adwKeyTime[key], delay);
}

bool FrameMove_Elapsed(DWORD now, DWORD last, DWORD period) {
    // The shorter way round the 32-bit clock: a period holds across its wrap.
    const uint32_t ahead = (uint32_t)now - (uint32_t)last, behind = (uint32_t)last - (uint32_t)now;
    return (ahead < behind ? ahead : behind) > period;
}

void FrameMove_ClearInput(CMyD3DApplication* app) {
    if (!app) return;
    g_nGameCommand = 0;
    app->bRightDown = 0;
    app->nMouseDirX = app->nMouseDirY = app->nWheelDir = 0;
    app->nMouseDX = app->nMouseDY = 0;
    app->nZoomAmount = 0;
}
