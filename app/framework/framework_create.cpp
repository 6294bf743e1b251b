// Start-up: the window, Direct3D, the device list and display settings, the sound
// manager, the game data, the device, DirectInput and the music window, with the
// loading lines drawn on the window and the steps noted in "launch.log".
#include <cstdlib>
#include <cstring>

#include "app/devices/d3d_devices.h"
#include "app/framework/framework.h"
#include "app/input/kor_controls.h"
#include "app/object/app_globals.h"
#include "app/sound/sound_manager.h"
#include "platform/d3d/kor_d3d.h"
#include "platform/d3d/kor_display.h"
#include "platform/runtime/kor_path.h"
#include "platform/sound/mci_al.h"
#include "platform/window/sdlw_window.h"

// Brings the program from nothing to a window with a working device, sound, input and music.
// Create runs the stages in order, and each relies on the earlier ones: the loading lines need the
// window, the device list needs Direct3D, and the game data is loaded before the device exists. A
// failed stage ends start-up with an error code. Window messages reach the application object
// through g_pD3DApp and its table of operations.
CMyD3DApplication* g_pD3DApp = nullptr;
int g_bDebugInfo = 0;
int g_nIntroState = 0;
uint32_t g_dwAppPausedCount = 0;
uint32_t g_dwFpsFrames = 0;
float g_fFpsLastTime = 0.0f;

namespace {

const char kClassName[] = "D3D Window";
const DWORD kWindowStyle = 0x11C40000;  // visible, maximised, caption, sizing frame
const DWORD kMusicStyle = 0x50004102;
// A COLORREF holds blue in the high byte and red in the low one, so this is a light blue: red 100,
// green 100, blue 255.
const COLORREF kLoadingColour = 0xFF6464;

// MakeWindow overwrites this; the 800 by 600 default serves when the application already had a
// window.
RECT s_rcLoading = {0, 0, 800, 600};  // the enlarged creation rectangle


void Line(CMyD3DApplication* app, const char* text, int line) {
    DrawLoadingText(app, &s_rcLoading, text, (int)strlen(text), line);
}

HRESULT Fail(CMyD3DApplication* app, HRESULT hr) {
    if (app->pD3D) app->pD3D->Release();
    // Cleared after the release so that a later cleanup does not release Direct3D a second time.
    app->pD3D = nullptr;
    return CD3DApplication_DisplayErrorMsg(app, hr, KOR_MSG_EXIT);
}

bool MakeWindow(CMyD3DApplication* app, HINSTANCE instance) {
    WNDCLASSA wc = {};
    wc.style = 0;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(101));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = kClassName;
    sdlw_RegisterClassA(&wc);
    App_Log("Register the windows class - OK", 1);
    app->dwWindowStyle = kWindowStyle;
    RECT rc = {0, 0, (LONG)app->dwCreationWidth, (LONG)app->dwCreationHeight};
    // Grows the rectangle by the frame and caption so that the client area keeps the creation
    // size. Left and top usually turn negative, which is why the window's size is taken as a
    // difference of edges.
    AdjustWindowRect(&rc, app->dwWindowStyle, FALSE);
    s_rcLoading = rc;
    app->hWnd = sdlw_CreateWindowExA(0, kClassName, "Korvellan", app->dwWindowStyle, 0, 0, rc.right - rc.left,
                                     rc.bottom - rc.top, nullptr, nullptr, instance, nullptr);
    if (!app->hWnd) return false;
    App_Log("Render window created", 1);
    return true;
}

}  // namespace

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Until the object and its table are both set, messages get the default handling.
    if (g_pD3DApp && g_pD3DApp->pVtbl) return g_pD3DApp->pVtbl->MsgProc(g_pD3DApp, window, message, wParam, lParam);
    return sdlw_DefWindowProcA(window, message, wParam, lParam);
}

void DrawLoadingText(CMyD3DApplication* app, const RECT* rect, const char* text, int length, int line) {
    if (!app || !rect || !text) return;
    // This context covers the whole window with its frame, so positions count from the window's
    // corner and not from the client area's.
    HDC dc = GetWindowDC(app->hWnd);
    if (!dc) return;
    SetTextColor(dc, kLoadingColour);
    SetBkMode(dc, TRANSPARENT);
    const int offset = line == 0 ? 0 : line == 1 ? 30 : line == 2 ? 60 : 90;
    const int x = (int)((double)(rect->right - rect->left) * 0.1);
    const int y = (int)((double)(rect->bottom - rect->top) * 0.1 + offset);
    TextOutA(dc, x, y, text, length);
    ReleaseDC(app->hWnd, dc);
}

HRESULT CD3DApplication_AdjustWindowForChange(CMyD3DApplication* app) {
    if (!app) return S_OK;
    sdlw_SetWindowLongA(app->hWnd, GWL_STYLE, (LONG_PTR)app->dwWindowStyle);
    if (HDC dc = GetWindowDC(app->hWnd)) {
        SetTextColor(dc, kLoadingColour);
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, 80, 200, "Loading...", 10);
        ReleaseDC(app->hWnd, dc);
    }
    return S_OK;
}

HRESULT CD3DApplication_Create(CMyD3DApplication* app, HINSTANCE instance) {
    if (!app) return E_INVALIDARG;
    // Without a window there is nothing to draw into; the window layer has told why.
    if (!app->hWnd && !MakeWindow(app, instance)) return KOR_APPERR_NOWINDOW;
    App_Log("Entering creation of Direct3D Object ...", 1);
    Line(app, "Initializing Direct3D", 0);

    app->pD3D = KorD3D_Create8(120, app->pszWindowTitle);
    if (!app->pD3D) return KOR_APPERR_NODIRECT3D;
    App_Log("Direct3D object created - OK", 1);

    HRESULT hr = CD3DApplication_BuildDeviceList(app);
    if (FAILED(hr)) return Fail(app, hr);
    App_Log("List od Direct3D adapters created.", 1);
    KorDisplay_Resolve(app, 1);

    if (!app->hWndFocus) app->hWndFocus = app->hWnd;
    // Style and rectangles are read back from the real window, which may differ from what was
    // asked for. AdjustWindowForChange later restores the style kept here.
    app->dwWindowStyle = (uint32_t)sdlw_GetWindowLongA(app->hWnd, GWL_STYLE);
    sdlw_GetWindowRect(app->hWnd, &app->rcWindowBounds);
    sdlw_GetClientRect(app->hWnd, &app->rcWindowClient);

    Line(app, "Initializing DirectSound", 1);
    g_pSoundManager = static_cast<CSoundManager*>(malloc(sizeof(CSoundManager)));
    if (!g_pSoundManager) return CD3DApplication_DisplayErrorMsg(app, E_OUTOFMEMORY, KOR_MSG_EXIT);
    // malloc returns raw memory, so the manager has to be constructed before Initialize or any
    // other call uses it.
    CSoundManager_Construct(g_pSoundManager);
    App_Log("SoundManager created.", 1);
    hr = CSoundManager_Initialize(g_pSoundManager, app->hWnd, 2, 2, 22050, 16);
    if (FAILED(hr)) return CD3DApplication_DisplayErrorMsg(app, hr, KOR_MSG_EXIT);
    App_Log("Sound initialized", 1);
    App_Log("Notify thread created", 1);
    CSoundManager_Get3DListenerInterface(g_pSoundManager);

    Line(app, "Loading game data", 2);
    // No device has been made at this point, so this step can only load what does not need one.
    hr = app->pVtbl->OneTimeSceneInit(app);
    if (FAILED(hr)) return Fail(app, hr);
    App_Log("OneTimeSceneInit OK", 1);

    Line(app, "Loading game graphics", 3);
    KorDisplay_PrepareWindow(app);
    hr = CD3DApplication_Initialize3DEnvironment(app);
    if (FAILED(hr)) return Fail(app, hr);
    App_Log("3DEnvironment Initialized", 1);

    // Raised only once the device is set up. Mode 0 asks for full screen, reached by switching the
    // finished windowed set-up over.
    app->bReady = 1;
    if (KorDisplay_Mode() == 0) CD3DApplication_ToggleFullscreen(app);
    KorDisplay_MarkApplied();

    if (app->pMouseDevice) {
        CMyD3DApplication_FreeDirectInput(app);
    } else if (FAILED(CMyD3DApplication_InitDirectInput(app))) {
        // Drops whatever a failed attempt left behind. The failure does not stop start-up, which
        // still ends with S_OK.
        CMyD3DApplication_FreeDirectInput(app);
    }
    App_Log("Direct Input ok", 1);

    App_SetGameSubdir("music_tracks");
    KorDir_Set(g_szGameDir);
    g_hMCIWnd = MciAl_CreateA(app->hWnd, instance, kMusicStyle, nullptr);
    KorDir_Set(g_szGameDir);
    // Done after the music window is created, so that the keyboard belongs to the game window.
    SetFocus(app->hWnd);
    return S_OK;
}
