// The user32 calls the window layer makes of the system, for a system without windows
// of its own: procedures set on handles, border metrics, and message boxes on the
// console.
#include "compat/win32/win32_user.h"

#include <cstdio>

namespace {

// Procedures the window layer set on handles made by SDL; few windows ever exist.
struct HandleProc {
    // A null hWnd marks a free slot, and a slot in use holds a non-null proc. SetWindowLongPtrA
    // keeps both halves of this rule, and SendMessageA depends on it.
    HWND hWnd;
    WNDPROC proc;
};
constexpr int kMaxHandles = 16;
HandleProc g_HandleProcs[kMaxHandles];
HWND g_pFocus;  // the handle SetFocus last took

// Asked for null, this returns the first free slot, which is how a new handle gets one. Callers
// looking for a real handle must therefore turn null away first.
HandleProc* FindHandle(HWND hWnd) {
    for (HandleProc& e : g_HandleProcs)
        if (e.hWnd == hWnd)
            return &e;
    return nullptr;
}

// Standard metrics at 96 dots per inch.
constexpr LONG kCaption = 23;
constexpr LONG kSizingFrame = 8;
constexpr LONG kDialogFrame = 3;
constexpr LONG kThinBorder = 1;
constexpr LONG kMenuBar = 20;
constexpr LONG kClientEdge = 2;

}  // namespace

BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle) {
    if (!lpRect)
        return FALSE;
    // The widest frame is tested first because WS_CAPTION contains the WS_DLGFRAME and WS_BORDER
    // bits. For WS_OVERLAPPEDWINDOW with no menu, frame is 8 and top is 8 + 23 = 31, so (0, 0,
    // 800, 600) becomes (-8, -31, 808, 608).
    LONG frame = 0;
    if (dwStyle & WS_THICKFRAME)
        frame = kSizingFrame;
    else if (dwStyle & WS_DLGFRAME)
        frame = kDialogFrame;
    else if (dwStyle & WS_BORDER)
        frame = kThinBorder;
    if (dwExStyle & WS_EX_CLIENTEDGE)
        frame += kClientEdge;
    LONG top = frame;
    // WS_CAPTION is two bits, so the whole mask is compared; a plain test would give a caption to
    // a window with only WS_BORDER.
    if ((dwStyle & WS_CAPTION) == WS_CAPTION)
        top += kCaption;
    if (bMenu)
        top += kMenuBar;
    lpRect->left -= frame;
    lpRect->right += frame;
    lpRect->top -= top;
    lpRect->bottom += frame;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu) {
    return AdjustWindowRectEx(lpRect, dwStyle, bMenu, 0);
}

void DisableProcessWindowsGhosting() {}

BOOL GetMonitorInfoA(HMONITOR, LPMONITORINFO) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

LONG_PTR GetWindowLongPtrA(HWND hWnd, int nIndex) {
    if (!hWnd || nIndex != GWLP_WNDPROC)
        return 0;
    HandleProc* e = FindHandle(hWnd);
    return e ? reinterpret_cast<LONG_PTR>(e->proc) : 0;
}

LONG_PTR SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    if (!hWnd || nIndex != GWLP_WNDPROC) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WNDPROC proc = reinterpret_cast<WNDPROC>(dwNewLong);
    HandleProc* e = FindHandle(hWnd);
    if (!e) {
        // Clearing an unknown handle stops here, before it could take up a slot.
        if (!proc)
            return 0;
        e = FindHandle(nullptr);
        if (!e) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        e->hWnd = hWnd;
    }
    // A free slot has a null proc, so the first set on a handle returns 0, as the failures above
    // do; those also set the last error.
    LONG_PTR old = reinterpret_cast<LONG_PTR>(e->proc);
    e->proc = proc;
    if (!proc)
        e->hWnd = nullptr;
    return old;
}

LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return lpPrevWndFunc ? lpPrevWndFunc(hWnd, Msg, wParam, lParam) : 0;
}

LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    HandleProc* e = hWnd ? FindHandle(hWnd) : nullptr;
    return e ? e->proc(hWnd, Msg, wParam, lParam) : 0;
}

LRESULT DefWindowProcA(HWND, UINT Msg, WPARAM, LPARAM) {
    if (Msg == WM_NCCREATE)
        return TRUE;
    if (Msg == WM_NCHITTEST)
        return HTCLIENT;
    return 0;
}

int MessageBoxA(HWND, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    std::fprintf(stderr, "%s: %s\n", lpCaption ? lpCaption : "Error", lpText ? lpText : "");
    // The buttons of each set, in order; the default button is picked from them.
    static const int kSets[6][3] = {
        {IDOK, 0, 0},         {IDOK, IDCANCEL, 0},  {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, 0}, {IDRETRY, IDCANCEL, 0},
    };
    // The low four bits pick the set and bits 8 to 11 the default button. MB_YESNO | MB_DEFBUTTON2
    // is 0x104: set 4, button 1, IDNO.
    UINT set = uType & 0xF;
    if (set > 5)
        set = 0;
    UINT def = (uType >> 8) & 0xF;
    // The range test comes first, since MB_DEFBUTTON4 gives 3, past the end of a row. A 0 entry is
    // a button the set lacks, so MB_OK with MB_DEFBUTTON2 still answers IDOK.
    if (def > 2 || kSets[set][def] == 0)
        def = 0;
    return kSets[set][def];
}

HICON LoadIconA(HINSTANCE, LPCSTR lpIconName) {
    // Its address is the one non-null handle shared by all named icons and a null name; integer
    // resources come back as their own value.
    static int s_namedIcon;
    if (IS_INTRESOURCE(lpIconName) && lpIconName)
        return reinterpret_cast<HICON>(const_cast<char*>(lpIconName));
    return reinterpret_cast<HICON>(&s_namedIcon);
}

HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
    return LoadIconA(hInstance, lpCursorName);
}

HWND SetFocus(HWND hWnd) {
    HWND previous = g_pFocus;
    g_pFocus = hWnd;
    return previous;
}
