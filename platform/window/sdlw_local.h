// State and helpers the window layer's files share (not for other modules).
#pragma once

#include "platform/window/sdlw_window.h"

#include <cmath>
#include <cstdint>

constexpr int kSdlwClasses = 8;
constexpr int kSdlwWindows = 4;
constexpr int kSdlwQueueSize = 4096;
constexpr ATOM kSdlwAtomBase = 0xC000;

// A registered class; szName is always terminated (at most 63 characters).
struct SdlwClass {
    char szName[64];
    WNDPROC proc;
    UINT style;
    HICON hIcon;
    HCURSOR hCursor;
    bool bInUse;
};

// A created window. It is "known" while bInUse, "live" while also not bDestroying.
struct SdlwWindow {
    HWND hWnd;
    sdl3::Window* pSdl;
    sdl3::WindowID id;
    WNDPROC proc;     // the game's procedure, initially the class's
    int nClass;
    DWORD style;
    DWORD exStyle;
    LONG_PTR userData;
    HINSTANCE hInstance;
    bool bInUse;
    bool bDestroying;
    WNDPROC sdlProc;  // the Win32 procedure SDL had on the handle before ours
};

// --- sdlw_sdl.cpp ---
extern int g_nSdlState;         // 0 not tried, 1 loaded, -1 failed (never retried)
extern bool g_bVideoUp;         // SDL video and events started
extern bool g_bVideoFailShown;  // the window failure box was shown once

// --- sdlw_window.cpp ---
extern SdlwClass g_SdlwClasses[kSdlwClasses];
extern SdlwWindow g_SdlwWindows[kSdlwWindows];
extern MSG g_SdlwQueue[kSdlwQueueSize];  // the message ring
extern int g_nQueueHead;                 // index of the oldest message, 0..4095
extern int g_nQueueCount;                // messages queued, 0..4096
extern int g_nMouseX;                    // last mouse position in client pixels
extern int g_nMouseY;
extern bool g_bQuitPosted;
extern int g_nQuitCode;
extern HCURSOR g_pCursor;                // last handle given to sdlw_SetCursor

// The record of a known window, or null.
SdlwWindow* Sdlw_FindWindow(HWND hWnd);
// The record of a live window, or null.
SdlwWindow* Sdlw_LiveWindow(HWND hWnd);
// The first live window with this SDL id, or null (id 0 matches none).
SdlwWindow* Sdlw_LiveWindowById(sdl3::WindowID id);
// The first live window, or null.
SdlwWindow* Sdlw_FirstLiveWindow();
// The SDL id of a known window; 0 otherwise.
sdl3::WindowID Sdlw_WindowId(HWND hWnd);
// True for a handle this module destroyed (the most recent ones are remembered).
bool Sdlw_WasDestroyed(HWND hWnd);
// Border sizes of the window (left, top, right, bottom as positive numbers).
RECT Sdlw_Borders(const SdlwWindow& w);

// --- sdlw_message.cpp ---
// Appends a message to the ring (dropped when it is full).
void Sdlw_Post(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Removes every queued message of the handle; the others keep their order.
void Sdlw_DropMessagesFor(HWND hWnd);

// Two 16-bit halves of a message parameter (x or width low, y or height high).
inline LPARAM Sdlw_PackLowHigh(int low, int high) { return MAKELPARAM(low & 0xFFFF, high & 0xFFFF); }

// A float or double in the range of a 32-bit integer, truncated toward zero;
// NaN counts as 0. SDL's coordinates and motion pass through here before any cast.
inline int32_t Sdlw_TruncToInt32(double v) {
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}
