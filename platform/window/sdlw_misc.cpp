// Calls the framework makes that have nothing to do here: accelerators, dialogs and
// window enabling; and the bounded wsprintfA.
#include "platform/window/sdlw_window.h"

#include <cstdarg>
#include <cstdio>

namespace {
// Win32's wsprintfA writes at most this many bytes, terminator included.
constexpr int kWsprintfLimit = 1024;
}  // namespace

HACCEL sdlw_LoadAcceleratorsA(HINSTANCE, LPCSTR) { return nullptr; }

int sdlw_TranslateAcceleratorA(HWND, HACCEL, LPMSG) { return 0; }

INT_PTR sdlw_DialogBoxParamA(HINSTANCE, LPCSTR, HWND, DLGPROC, LPARAM) { return IDCANCEL; }

BOOL sdlw_EndDialog(HWND, INT_PTR) { return TRUE; }

HWND sdlw_GetDlgItem(HWND, int) { return nullptr; }

BOOL sdlw_EnableWindow(HWND, BOOL) { return FALSE; }

int sdlw_wsprintfA(LPSTR lpOut, LPCSTR lpFmt, ...) {
    if (!lpOut || !lpFmt)
        return 0;
    va_list args;
    va_start(args, lpFmt);
    int n = std::vsnprintf(lpOut, kWsprintfLimit, lpFmt, args);
    va_end(args);
    if (n < 0) {
        lpOut[0] = '\0';
        return 0;
    }
    return n < kWsprintfLimit ? n : kWsprintfLimit - 1;
}
