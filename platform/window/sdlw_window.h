// The game's Win32 window, message, cursor, timer and message-box calls on SDL3
// (sdlw_ + the Win32 name, with Win32's signatures, constants and results), and the
// services the other platform modules use. Main thread only.
#pragma once

#include "platform/win32.h"
#include "platform/window/sdl3_api.h"

// 64-bit Windows headers name only the pointer-sized indexes; the game uses these.
#ifndef GWL_WNDPROC
#define GWL_WNDPROC (-4)
#endif
#ifndef GWL_HINSTANCE
#define GWL_HINSTANCE (-6)
#endif
#ifndef GWL_USERDATA
#define GWL_USERDATA (-21)
#endif
#ifndef GCL_WNDPROC
#define GCL_WNDPROC (-24)
#endif
#ifndef GCL_HICON
#define GCL_HICON (-14)
#endif
#ifndef GCL_HCURSOR
#define GCL_HCURSOR (-12)
#endif

// The SDL3 entry points in use: loaded from "SDL3.dll" or handed in by sdlw_set_api.
extern sdl3::Api sdlw_sdl;
// Called with 1 when a window gains keyboard focus and 0 when it loses it; null
// until the music window installs it.
extern void (*sdlw_focus_hook)(int focused);

// --- sdlw_window.cpp: classes and windows (8 classes, 4 windows) ---
// 0xC000 + the class's index; 0 for a null class or name, a name already registered
// (letters compared ignoring case) or a ninth class.
ATOM sdlw_RegisterClassA(const WNDCLASSA* lpWndClass);
// A window of a registered class (by name or atom), never a child. Its procedure
// sees WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, then WM_SIZE, WM_MOVE and, when
// visible, WM_SHOWWINDOW. Null when the class is unknown, four windows exist, SDL
// video does not start (a message box says why, the first time), SDL cannot make the
// window, or the procedure refuses creation.
HWND sdlw_CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                          int X, int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                          HINSTANCE hInstance, LPVOID lpParam);
// Sends WM_DESTROY and WM_NCDESTROY, drops the window's queued messages, releases
// input devices bound to it and destroys the SDL window. 1 for a window of the table
// (also while it is being destroyed), else 0.
BOOL sdlw_DestroyWindow(HWND hWnd);
// Fields that hold procedures and handles are pointer-sized (32 bits on the 32-bit
// build, as Win32's calls; wide enough for a pointer on 64-bit builds).
// GWL_WNDPROC, GWL_HINSTANCE, GWL_STYLE, GWL_EXSTYLE, GWL_USERDATA of a window of
// the table; 0 otherwise.
LONG_PTR sdlw_GetWindowLongA(HWND hWnd, int nIndex);
// GWL_WNDPROC, GWL_STYLE (which also changes the SDL window's border and sizing),
// GWL_EXSTYLE, GWL_USERDATA: stores and returns the old value; 0 otherwise.
LONG_PTR sdlw_SetWindowLongA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
// GCL_WNDPROC, GCL_STYLE, GCL_HICON, GCL_HCURSOR of the window's class; else 0.
ULONG_PTR sdlw_GetClassLongA(HWND hWnd, int nIndex);
// Outer rectangle in screen pixels (SDL position and size widened by the borders).
BOOL sdlw_GetWindowRect(HWND hWnd, LPRECT lpRect);
// 0, 0, client width, client height.
BOOL sdlw_GetClientRect(HWND hWnd, LPRECT lpRect);
// Size (outer, less the borders) and position (outer corner) unless SWP_NOSIZE or
// SWP_NOMOVE; SWP_SHOWWINDOW and SWP_HIDEWINDOW show and hide. z-order ignored.
BOOL sdlw_SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
// Fills the rectangle; 0 for a null one.
BOOL sdlw_SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);

// --- sdlw_message.cpp: the message ring (4096 messages) and the event pump ---
// Honours the window filter, the message range (0, 0 = all) and PM_REMOVE. After
// every qualifying queued message, a posted quit answers WM_QUIT.
BOOL sdlw_PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// Waits for a message: 1, or 0 for WM_QUIT; -1 at once when SDL video is not up and
// nothing is queued.
BOOL sdlw_GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
// Nothing: keys reach the game through DirectInput. 0.
BOOL sdlw_TranslateMessage(const MSG* lpMsg);
// The procedure's result for a message of a live window; else 0.
LRESULT sdlw_DispatchMessageA(const MSG* lpMsg);
// A live window: its procedure, directly. A window this module is destroying or has
// destroyed: nothing, 0. Any other handle: the system's SendMessageA.
LRESULT sdlw_SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// WM_QUIT with the exit code becomes due after the queued messages.
void sdlw_PostQuitMessage(int nExitCode);
// WM_CLOSE destroys the window; WM_NCCREATE and WM_NCHITTEST answer 1; WM_SETCURSOR
// over the client area sets the class's cursor; WM_SYSCOMMAND closes, minimises,
// maximises or restores. Everything else: 0.
LRESULT sdlw_DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Stores the handle and returns the previous one; shows SDL's cursor for a non-null
// handle and hides it for null, once video is up.
HCURSOR sdlw_SetCursor(HCURSOR hCursor);

// --- sdlw_msgbox.cpp ---
// An SDL message box with the type's buttons, default button and icon; the pressed
// button's id, 0 when the box fails or closes without one. Without SDL3: the
// system's MessageBoxA.
int sdlw_MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);

// --- sdlw_sdl.cpp: SDL3 and the clock ---
// Milliseconds, 1,000,000 at the first call, then counting with SDL's clock
// (GetTickCount without SDL3; restarts from 1,000,000 when SDL3 arrives later).
DWORD sdlw_timeGetTime();
// Starts SDL video and events once it succeeds (tried again after a failure);
// 1 when up.
int sdlw_video();
// Loads SDL3 if not tried yet (a failure is final); 1 when loaded.
int sdlw_load();
// Test seam: uses the caller's table in place of loading "SDL3.dll" (marks SDL
// loaded, video not started, and restarts the clock on the table's ticks). A null
// table stands for an SDL3 that cannot be loaded.
void sdlw_set_api(const sdl3::Api* api);

// --- sdlw_misc.cpp: calls the game makes that do nothing here ---
HACCEL sdlw_LoadAcceleratorsA(HINSTANCE hInstance, LPCSTR lpTableName);   // null
int sdlw_TranslateAcceleratorA(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);  // 0
// Shows no dialog: IDCANCEL.
INT_PTR sdlw_DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                             DLGPROC lpDialogFunc, LPARAM dwInitParam);
BOOL sdlw_EndDialog(HWND hDlg, INT_PTR nResult);  // 1
HWND sdlw_GetDlgItem(HWND hDlg, int nIDDlgItem);  // null
BOOL sdlw_EnableWindow(HWND hWnd, BOOL bEnable);  // 0
// Formats like vsnprintf into a buffer of at most 1024 bytes, as Win32 does; the
// count of characters stored (at most 1023). 0 for a null buffer or format.
#if defined(__MINGW32__)
#define SDLW_FORMAT_PRINTF __attribute__((format(gnu_printf, 2, 3)))
#else
#define SDLW_FORMAT_PRINTF __attribute__((format(printf, 2, 3)))
#endif
int sdlw_wsprintfA(LPSTR lpOut, LPCSTR lpFmt, ...) SDLW_FORMAT_PRINTF;

// --- services for the other platform modules ---
// Translates every pending SDL event (input state first, then messages) once video
// is up; else nothing.
void sdlw_pump();
// The SDL window of a window of the table; null otherwise.
sdl3::Window* sdlw_window_of(HWND hWnd);
// Test seam: gives each known window's handle back the procedure it had before this
// layer's, empties the class, window and message tables, clears the quit, sets the
// cursor handle to 1 and the mouse position to 0.
void sdlw_reset();
