// The main loop and one frame: messages, the intro's clicks, the device checks, the
// update and the drawing, the frame rate, the cap, Present and the frame's timing.
#include <cstdio>

#include "app/bench/kor_bench.h"
#include "app/devices/d3d_devices.h"
#include "app/fonts/d3d_font.h"
#include "app/framework/framework.h"
#include "app/input/kor_controls.h"
#include "app/object/app_globals.h"
#include "platform/d3d/kor_display.h"
#include "platform/runtime/kor_settings.h"
#include "platform/runtime/kor_timing.h"
#include "platform/sound/mci_al.h"
#include "platform/window/sdlw_window.h"
#include "ui/options/kor_options.h"

namespace {

// Reads the mouse for the intro and title, whose clicks are polled here; the cursor
// stays in the corner meanwhile.
void ReadIntroMouse(CMyD3DApplication* app) {
    // The read comes first because it moves the cursor by the mouse motion; the corner position
    // must overwrite that.
    CMyD3DApplication_ReadMouse(app);
    app->nMouseX = app->nMouseY = 1;
}

// Averages over the time since the last update, which must exceed one second: 61 frames in 1016 ms
// give 60.04 fps. Until then only the frame count grows and the old text stays.
void UpdateFrameStats(CMyD3DApplication* app) {
    ++g_dwFpsFrames;
    const float now = (float)sdlw_timeGetTime();
    const float elapsed = now - g_fFpsLastTime;
    if (elapsed <= 1000.0f) return;
    app->fFPS = (float)g_dwFpsFrames * 1000.0f / elapsed;
    g_fFpsLastTime = now;
    g_dwFpsFrames = 0;
    const AdapterRecord* adapter = CD3DApplication_CurrentAdapter(app);
    const int bits = adapter && adapter->desktopMode.Format == D3DFMT_X8R8G8B8 ? 32 : 16;
    snprintf(app->szFrameStats, sizeof app->szFrameStats, "%.02f fps (%dx%dx%d)", app->fFPS,
             (int)app->d3dsdBackBuffer.Width, (int)app->d3dsdBackBuffer.Height, bits);
}

}  // namespace

// A failure returned from here makes CD3DApplication_Run close the window, so conditions that can
// pass have to return S_OK.
HRESULT CD3DApplication_Render3DEnvironment(CMyD3DApplication* app) {
    if (!app || !app->pd3dDevice) return E_FAIL;
    HRESULT hr = app->pd3dDevice->TestCooperativeLevel();
    if (FAILED(hr)) {
        // A lost device cannot be reset yet. The frame is skipped and the next pass of the loop
        // asks again.
        if (hr == D3DERR_DEVICELOST) return S_OK;
        if (hr != D3DERR_DEVICENOTRESET) return hr;
        // In a window the back buffer format follows the desktop's, which may have changed while
        // the device was lost, so it is derived again before the reset.
        if (app->bWindowed) {
            if (AdapterRecord* adapter = CD3DApplication_CurrentAdapter(app)) {
                app->pD3D->GetAdapterDisplayMode(app->nCurrentAdapter, &adapter->desktopMode);
                app->d3dpp.BackBufferFormat = KorDisplay_BackBufferFormat(adapter->desktopMode.Format);
            }
        }
        return CD3DApplication_Resize3DEnvironment(app);
    }

    // Display changes and font rebuilds happen before the first time stamp, so they count towards
    // no part of this frame's timing. Applying options rebuilds both fonts anyway, which is why
    // staleness is tested only otherwise.
    if (KorOptions_TakeApply()) {
        KorDisplay_Apply(app);
        KorFont_Rebuild(app->pFont);
        KorFont_Rebuild(app->pFontNarrow);
        KorSettings_Save();
    } else if (KorFont_Stale()) {
        KorFont_Rebuild(app->pFont);
        KorFont_Rebuild(app->pFontNarrow);
    }

    KorFrameTimes times = {};
    times.t[0] = kor_time_ms();
    KorBench_BeforeFrame(app->pMenus);
    kor_tick_frame();
    // A single step lets one update through while movement is stopped; the flag is cleared only
    // after that update succeeds. Drawing goes on either way.
    if (app->bFrameMoving || app->bSingleStep) {
        hr = app->pVtbl->FrameMove(app);
        if (FAILED(hr)) return hr;
        app->bSingleStep = 0;
    }
    times.t[1] = kor_time_ms();
    hr = app->pVtbl->Render(app);
    if (FAILED(hr)) return hr;
    UpdateFrameStats(app);

    // The stamps split the frame into update (0 to 1), drawing (1 to 2), cap wait (2 to 3) and
    // Present (3 to 4). Waiting before Present keeps the cap's delay out of the slow-present test,
    // which looks at the last part alone.
    times.t[2] = kor_time_ms();
    kor_fps_cap_wait();
    times.t[3] = kor_time_ms();
    app->pd3dDevice->Present(nullptr, nullptr, nullptr, nullptr);
    times.t[4] = kor_time_ms();
    if (times.t[4] - times.t[3] > 20.0) kor_timing_note("slow present", nullptr, 0, times.t[3]);
    kor_timing_parts(times.t[0], times.t[1], times.t[2], times.t[3], times.t[4]);
    KorBench_AfterFrame(times.t, (int)app->d3dsdBackBuffer.Width, (int)app->d3dsdBackBuffer.Height);
    return S_OK;
}

// Handles one message per pass and draws only when the queue is empty, so input and window changes
// come before the next frame. WM_QUIT stays in msg after it is fetched, and the test at the top of
// the next pass returns its exit code.
INT CD3DApplication_Run(CMyD3DApplication* app) {
    HACCEL accelerators = sdlw_LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(113));
    MSG msg = {};
    sdlw_PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    for (;;) {
        if (msg.message == WM_QUIT) return (INT)msg.wParam;
        MciAl_Pump();
        // An active game must not block, so it peeks; an inactive one sleeps in GetMessage until
        // something arrives.
        BOOL got = app->bActive ? sdlw_PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)
                                : sdlw_GetMessageA(&msg, nullptr, 0, 0);
        // GetMessage answers 0 for WM_QUIT and -1 on failure; the quit is seen above.
        if (!app->bActive && got == -1) got = 0;
        if (got || msg.message == WM_QUIT) {
            if (msg.message != WM_QUIT && !sdlw_TranslateAcceleratorA(app->hWnd, accelerators, &msg)) {
                sdlw_TranslateMessage(&msg);
                sdlw_DispatchMessageA(&msg);
            }
            continue;
        }
        if (app->bActive && app->bReady && g_nIntroState > KOR_INTRO_PLAYING) {
            if (FAILED(CD3DApplication_Render3DEnvironment(app))) sdlw_SendMessageA(app->hWnd, WM_CLOSE, 0, 0);
            if (g_bQuit) sdlw_SendMessageA(app->hWnd, WM_CLOSE, 0, 0);
            continue;
        }
        if (g_nIntroState == KOR_INTRO_TITLE) {
            ReadIntroMouse(app);
            // The title also accepts a left button that is merely held, while the playing intro
            // waits for its release.
            if (app->bLeftClick || app->bLeftDown || app->bMiddleClick || app->bRightDown) {
                g_nIntroState = KOR_INTRO_GAME;
                PlayMusicTrack(app);
            }
        }
        if (g_nIntroState == KOR_INTRO_PLAYING) {
            ReadIntroMouse(app);
            if (app->bLeftClick || app->bMiddleClick || app->bRightDown) {
                // This only stops playback. The state remains at playing until the stop notice
                // reaches Framework_MusicStopped, which moves on to the title.
                MciAl_SendMessageA(g_hMCIWnd, MCI_STOP, 0, 0);
                SetFocus(app->hWnd);
            }
        }
    }
}

// Pauses nest: after two pauses, one resume leaves the count at 1 and bReady at 0, and the second
// resume lets frames run again.
void CD3DApplication_Pause(CMyD3DApplication* app, BOOL pause) {
    if (pause) {
        ++g_dwAppPausedCount;
    } else if (g_dwAppPausedCount > 0) {
        // A resume without its pause would wrap the count and stop every frame.
        --g_dwAppPausedCount;
    }
    if (app) app->bReady = g_dwAppPausedCount == 0;
}
