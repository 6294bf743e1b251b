// Window classes and windows on SDL3: creation with its messages, destruction, window
// and class fields, style changes, geometry, and the procedure on SDL's handle.
#include "platform/window/sdlw_local.h"

#include "platform/window/sdlw_dinput.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

// Maps Win32 window classes and windows onto SDL windows, using two small fixed tables.
// Registration fills a class slot and returns an atom made from its index. Creation opens the SDL
// window, puts a subclass procedure on its handle and calls the game's procedure directly with the
// creation messages; destruction undoes this and remembers the handle. Calls that take a window
// handle look up its record first. Win32 sizes here cover the whole frame and SDL's only the
// client area, so conversions add or subtract the borders.
SdlwClass g_SdlwClasses[kSdlwClasses];
SdlwWindow g_SdlwWindows[kSdlwWindows];
MSG g_SdlwQueue[kSdlwQueueSize];
int g_nQueueHead = 0;
int g_nQueueCount = 0;
int g_nMouseX = 0;
int g_nMouseY = 0;
bool g_bQuitPosted = false;
int g_nQuitCode = 0;
// Not a real cursor. Being non-null, it makes the first sdlw_SetCursor report a previous cursor
// that counts as shown.
HCURSOR g_pCursor = reinterpret_cast<HCURSOR>(1);
void (*sdlw_focus_hook)(int focused) = nullptr;

namespace {

// Handles of destroyed windows, so that late messages to them go nowhere.
constexpr int kRememberedHandles = 16;
// Used as a ring: the 17th destroyed handle overwrites the oldest one.
HWND g_DestroyedHandles[kRememberedHandles];
int g_nDestroyedNext = 0;

// Names of classes match ignoring the case of the letters A to Z only.
bool ClassNameEquals(const char* a, const char* b) {
    // Letters are raised to capitals by subtracting 32, so 'a' (97) meets 'A' (65). All other
    // bytes must be equal. Both names have to end at the same place for a match.
    for (;; ++a, ++b) {
        char ca = (*a >= 'a' && *a <= 'z') ? static_cast<char>(*a - 32) : *a;
        char cb = (*b >= 'a' && *b <= 'z') ? static_cast<char>(*b - 32) : *b;
        if (ca != cb)
            return false;
        if (!ca)
            return true;
    }
}

// Values up to 0xFFFF in a name's place are atoms.
bool IsAtom(LPCSTR name) { return reinterpret_cast<ULONG_PTR>(name) <= 0xFFFF; }

int FindClass(LPCSTR name) {
    if (IsAtom(name)) {
        ULONG_PTR atom = reinterpret_cast<ULONG_PTR>(name);
        // Atoms run from 0xC000 to 0xC007, so 0xC002 means slot 2. A null name counts as atom 0
        // and is turned away here too.
        if (atom < kSdlwAtomBase || atom >= kSdlwAtomBase + kSdlwClasses)
            return -1;
        int index = static_cast<int>(atom - kSdlwAtomBase);
        return g_SdlwClasses[index].bInUse ? index : -1;
    }
    for (int i = 0; i < kSdlwClasses; ++i)
        if (g_SdlwClasses[i].bInUse && ClassNameEquals(g_SdlwClasses[i].szName, name))
            return i;
    return -1;
}

// Growing an empty rectangle leaves just the borders, with left and top negative: {-8, -31, 8, 8}
// becomes 8, 31, 8, 8. If the call fails, the borders are 0.
RECT StyleBorders(DWORD style, DWORD exStyle) {
    RECT r = {0, 0, 0, 0};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return RECT{-r.left, -r.top, r.right, r.bottom};
}

bool HasFrame(DWORD style) { return (style & (WS_CAPTION | WS_THICKFRAME)) != 0; }
// SDL draws a border for the whole caption or a sizing frame.
bool WantsBorder(DWORD style) {
    // WS_CAPTION consists of two bits. HasFrame is content with either of them, but a border from
    // SDL needs both, so WS_BORDER alone gives a borderless window.
    return (style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME) != 0;
}

// Callers add and subtract in 64 bits and narrow the result here, so extreme coordinates stop at
// the limits rather than wrap.
int ClampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
// A window needs some client area: a width of 100 less borders of 120 gives 1, not -20.
int AtLeastOne(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 1, INT32_MAX)); }

// Sends to the window's current procedure; 0 when it has none or is gone.
LRESULT CallProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Looked up again for each message, because the procedure may have destroyed the window during
    // the one before. Windows being destroyed are still found, which WM_DESTROY and WM_NCDESTROY
    // depend on.
    SdlwWindow* w = Sdlw_FindWindow(hWnd);
    return (w && w->proc) ? w->proc(hWnd, msg, wParam, lParam) : 0;
}

// The system may hand out an old handle again. Without this, Sdlw_WasDestroyed would go on
// reporting the new window as gone.
void ForgetDestroyed(HWND hWnd) {
    for (HWND& h : g_DestroyedHandles)
        if (h == hWnd)
            h = nullptr;
}

void ShowVideoFailure() {
    if (g_bVideoFailShown)
        return;
    g_bVideoFailShown = true;
    char text[512];
    // SDL_GetError can be called only when the library is loaded, so the load failure has a fixed
    // text. The other text limits SDL's message to 340 characters, which keeps the whole within
    // the buffer.
    if (g_nSdlState != 1) {
        std::snprintf(text, sizeof(text), "%s",
                      "The game window could not be opened: SDL 3 (SDL3.dll, 32-bit, beside zr.exe) "
                      "could not be loaded.");
    } else {
        const char* err = sdlw_sdl.SDL_GetError();
        std::snprintf(text, sizeof(text), "The game window could not be opened: SDL 3 did not start.\n\n%.340s",
                      err ? err : "");
    }
    sdlw_MessageBoxA(nullptr, text, "Game", MB_ICONERROR);
}

// Stands in front of SDL's own procedure on the real handle. Apart from the few messages meant for
// the game, everything is passed on to SDL, which needs it to produce its events.
LRESULT CALLBACK sdlw_subclass_proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    SdlwWindow* w = Sdlw_FindWindow(hWnd);
    // The music window's notifications (and its error notification) are the game's.
    bool musicNotify = (msg >= 0x4C8 && msg <= 0x4CD) || msg == 0x1000;
    if (w && musicNotify && w->proc)
        return w->proc(hWnd, msg, wParam, lParam);
    // CallWindowProcA is required because the stored value may be a special handle rather than a
    // callable address.
    if (w && w->sdlProc)
        return CallWindowProcA(w->sdlProc, hWnd, msg, wParam, lParam);
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

}  // namespace

SdlwWindow* Sdlw_FindWindow(HWND hWnd) {
    if (!hWnd)
        return nullptr;
    for (SdlwWindow& w : g_SdlwWindows)
        if (w.bInUse && w.hWnd == hWnd)
            return &w;
    return nullptr;
}

SdlwWindow* Sdlw_LiveWindow(HWND hWnd) {
    SdlwWindow* w = Sdlw_FindWindow(hWnd);
    return (w && !w->bDestroying) ? w : nullptr;
}

SdlwWindow* Sdlw_LiveWindowById(sdl3::WindowID id) {
    if (id == 0)
        return nullptr;
    for (SdlwWindow& w : g_SdlwWindows)
        if (w.bInUse && !w.bDestroying && w.id == id)
            return &w;
    return nullptr;
}

SdlwWindow* Sdlw_FirstLiveWindow() {
    for (SdlwWindow& w : g_SdlwWindows)
        if (w.bInUse && !w.bDestroying)
            return &w;
    return nullptr;
}

sdl3::WindowID Sdlw_WindowId(HWND hWnd) {
    SdlwWindow* w = Sdlw_FindWindow(hWnd);
    return w ? w->id : 0;
}

bool Sdlw_WasDestroyed(HWND hWnd) {
    // Empty slots hold null, so a null handle would otherwise count as destroyed.
    if (!hWnd)
        return false;
    return std::find(std::begin(g_DestroyedHandles), std::end(g_DestroyedHandles), hWnd) !=
           std::end(g_DestroyedHandles);
}

RECT Sdlw_Borders(const SdlwWindow& w) {
    if (!HasFrame(w.style))
        return RECT{0, 0, 0, 0};
    int top = 0, left = 0, bottom = 0, right = 0;
    // SDL fills top, left, bottom, right, while RECT takes left, top, right, bottom. If SDL can't
    // tell the sizes, they are worked out from the styles.
    if (sdlw_sdl.SDL_GetWindowBordersSize(w.pSdl, &top, &left, &bottom, &right))
        return RECT{left, top, right, bottom};
    return StyleBorders(w.style, w.exStyle);
}

sdl3::Window* sdlw_window_of(HWND hWnd) {
    SdlwWindow* w = Sdlw_FindWindow(hWnd);
    return w ? w->pSdl : nullptr;
}

void sdlw_reset() {
    // The handles get their own procedures back: a later window that SDL gives the
    // same handle must not find this layer's subclass on it and chain to itself.
    for (SdlwWindow& w : g_SdlwWindows)
        if (w.bInUse)
            SetWindowLongPtrA(w.hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(w.sdlProc));
    // Only the records are cleared; SDL's windows aren't destroyed here. The procedures must be
    // restored before this, while hWnd and sdlProc are still known.
    std::memset(g_SdlwClasses, 0, sizeof(g_SdlwClasses));
    std::memset(g_SdlwWindows, 0, sizeof(g_SdlwWindows));
    std::memset(g_DestroyedHandles, 0, sizeof(g_DestroyedHandles));
    g_nDestroyedNext = 0;
    g_nQueueHead = 0;
    g_nQueueCount = 0;
    g_bQuitPosted = false;
    g_nQuitCode = 0;
    g_pCursor = reinterpret_cast<HCURSOR>(1);
    g_nMouseX = 0;
    g_nMouseY = 0;
}

ATOM sdlw_RegisterClassA(const WNDCLASSA* lpWndClass) {
    if (!lpWndClass || !lpWndClass->lpszClassName || IsAtom(lpWndClass->lpszClassName))
        return 0;
    // A name that is already registered is refused, even when it differs only in case.
    if (FindClass(lpWndClass->lpszClassName) >= 0)
        return 0;
    for (int i = 0; i < kSdlwClasses; ++i) {
        SdlwClass& c = g_SdlwClasses[i];
        if (c.bInUse)
            continue;
        std::snprintf(c.szName, sizeof(c.szName), "%s", lpWndClass->lpszClassName);
        c.proc = lpWndClass->lpfnWndProc;
        c.style = lpWndClass->style;
        c.hIcon = lpWndClass->hIcon;
        c.hCursor = lpWndClass->hCursor;
        c.bInUse = true;
        // The slot number is the atom's offset, which FindClass turns back into an index. With all
        // eight slots taken the result is 0.
        return static_cast<ATOM>(kSdlwAtomBase + i);
    }
    return 0;
}

HWND sdlw_CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                          int X, int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                          HINSTANCE hInstance, LPVOID lpParam) {
    // The class, the style and a free record are checked before video starts, so these refusals
    // leave nothing to undo.
    int nClass = lpClassName ? FindClass(lpClassName) : -1;
    if (nClass < 0 || (dwStyle & WS_CHILD))
        return nullptr;
    SdlwWindow* rec = nullptr;
    for (SdlwWindow& w : g_SdlwWindows)
        if (!w.bInUse) {
            rec = &w;
            break;
        }
    if (!rec)
        return nullptr;
    if (!sdlw_video()) {
        ShowVideoFailure();
        return nullptr;
    }

    // The requested size includes the frame: a width of 656 with borders of 8 on both sides gives
    // a client width of 640.
    RECT b = StyleBorders(dwStyle, dwExStyle);
    int clientW = AtLeastOne(int64_t(nWidth) - b.left - b.right);
    int clientH = AtLeastOne(int64_t(nHeight) - b.top - b.bottom);
    sdl3::WindowFlags flags = 0;
    if (!WantsBorder(dwStyle))
        flags |= sdl3::WINDOW_BORDERLESS;
    if (dwStyle & WS_THICKFRAME)
        flags |= sdl3::WINDOW_RESIZABLE;
    // SDL shows a new window unless told otherwise, so a missing WS_VISIBLE has to become a flag.
    if (!(dwStyle & WS_VISIBLE))
        flags |= sdl3::WINDOW_HIDDEN;
    if (dwStyle & WS_MAXIMIZE)
        flags |= sdl3::WINDOW_MAXIMIZED;
    if (dwStyle & WS_MINIMIZE)
        flags |= sdl3::WINDOW_MINIMIZED;
#ifndef _WIN32
    // Direct3D is drawn with OpenGL on this window here.
    flags |= sdl3::WINDOW_OPENGL;
#endif
    sdl3::Window* sdl = sdlw_sdl.SDL_CreateWindow(lpWindowName ? lpWindowName : "", clientW, clientH, flags);
    if (!sdl)
        return nullptr;
    // SDL positions the client area, so the left and top borders are added to the frame's corner.
    // With CW_USEDEFAULT, Y is ignored as well and SDL chooses the place.
    if (X != CW_USEDEFAULT)
        sdlw_sdl.SDL_SetWindowPosition(sdl, ClampToInt(int64_t(X) + b.left), ClampToInt(int64_t(Y) + b.top));

    sdl3::WindowID id = sdlw_sdl.SDL_GetWindowID(sdl);
    void* handle = sdlw_sdl.SDL_GetPointerProperty(sdlw_sdl.SDL_GetWindowProperties(sdl),
                                                   sdl3::PROP_WINDOW_WIN32_HWND_POINTER, nullptr);
#ifndef _WIN32
    // Without Win32 windows the handle is made from the window id, as the SDL3
    // stand-in does, so that a system SDL3 serves as well.
    if (!handle && id != 0)
        handle = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
#endif
    // Records are found by handle, so a window without one is of no use and is closed again.
    if (!handle) {
        sdlw_sdl.SDL_DestroyWindow(sdl);
        return nullptr;
    }
    HWND hWnd = static_cast<HWND>(handle);
    ForgetDestroyed(hWnd);

    *rec = SdlwWindow{};
    rec->hWnd = hWnd;
    rec->pSdl = sdl;
    rec->id = id;
    // SDL's procedure must be read before it is replaced; the subclass chains to it, and
    // destruction puts it back.
    rec->sdlProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&sdlw_subclass_proc));
    rec->nClass = nClass;
    rec->proc = g_SdlwClasses[nClass].proc;
    rec->style = dwStyle;
    rec->exStyle = dwExStyle;
    rec->hInstance = hInstance;
    // Set once the record is filled, since lookups skip it until then. It must come before the
    // creation messages, because CallProc and any call the procedure makes about its window need
    // the record.
    rec->bInUse = true;

    // Creation messages go straight to the procedure. It may refuse, or destroy the
    // window itself; either way the result is null.
    MINMAXINFO mmi = {};
    mmi.ptMaxSize = POINT{nWidth, nHeight};
    mmi.ptMaxTrackSize = POINT{32767, 32767};
    // The structure lists height before width and y before x.
    CREATESTRUCTA cs = {lpParam, hInstance, hMenu, hWndParent, nHeight, nWidth, Y, X,
                        static_cast<LONG>(dwStyle), lpWindowName, lpClassName, dwExStyle};
    // Each stage runs only if the one before left the window live. WM_NCCREATE refuses with 0 and
    // WM_CREATE with -1. A window destroyed during WM_GETMINMAXINFO gets neither message.
    bool refused = !rec->proc;
    if (!refused) {
        CallProc(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        refused = !Sdlw_LiveWindow(hWnd) ||
                  CallProc(hWnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0;
    }
    if (!refused)
        refused = !Sdlw_LiveWindow(hWnd) ||
                  CallProc(hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1;
    if (refused || !Sdlw_LiveWindow(hWnd)) {
        // After a refusal this sends the destroy messages and frees the record. If the procedure
        // already destroyed the window, no record is found and nothing happens.
        sdlw_DestroyWindow(hWnd);
        return nullptr;
    }

    int w = 0, h = 0, x = 0, y = 0;
    // Asked from SDL, since the real size can differ from the requested one, for instance when
    // maximized.
    sdlw_sdl.SDL_GetWindowSize(sdl, &w, &h);
    WPARAM sizeKind = (dwStyle & WS_MAXIMIZE) ? SIZE_MAXIMIZED : (dwStyle & WS_MINIMIZE) ? SIZE_MINIMIZED
                                                                                           : SIZE_RESTORED;
    CallProc(hWnd, WM_SIZE, sizeKind, Sdlw_PackLowHigh(w, h));
    sdlw_sdl.SDL_GetWindowPosition(sdl, &x, &y);
    CallProc(hWnd, WM_MOVE, 0, Sdlw_PackLowHigh(x, y));
    if (dwStyle & WS_VISIBLE)
        CallProc(hWnd, WM_SHOWWINDOW, 1, 0);
    // The procedure may also have destroyed the window during the last messages.
    return Sdlw_LiveWindow(hWnd) ? hWnd : nullptr;
}

BOOL sdlw_DestroyWindow(HWND hWnd) {
    SdlwWindow* w = Sdlw_FindWindow(hWnd);
    if (!w)
        return FALSE;
    // Reached when the procedure destroys its window again from within WM_DESTROY; the outer call
    // finishes the work.
    if (w->bDestroying)
        return TRUE;
    // Set first, so dispatching and sending stop reaching the window, while CallProc still
    // delivers the two messages below.
    w->bDestroying = true;
    sdlw_di_window_gone(hWnd);
    CallProc(hWnd, WM_DESTROY, 0, 0);
    CallProc(hWnd, WM_NCDESTROY, 0, 0);
    // Comes after the procedure has run, so messages posted during the destroy messages are
    // removed too.
    Sdlw_DropMessagesFor(hWnd);
    // Done while the handle still exists, so that SDL's own procedure handles the messages of its
    // closing.
    SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(w->sdlProc));
    sdlw_sdl.SDL_DestroyWindow(w->pSdl);
    *w = SdlwWindow{};
    g_DestroyedHandles[g_nDestroyedNext] = hWnd;
    g_nDestroyedNext = (g_nDestroyedNext + 1) % kRememberedHandles;
    return TRUE;
}

LONG_PTR sdlw_GetWindowLongA(HWND hWnd, int nIndex) {
    SdlwWindow* w = Sdlw_FindWindow(hWnd);
    if (!w)
        return 0;
    switch (nIndex) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->hInstance);
    // Going through LONG keeps Win32's sign: a style with the top bit set, such as WS_POPUP, comes
    // back negative where LONG_PTR is wider.
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWL_USERDATA: return w->userData;
    default: return 0;
    }
}

// Returns the value being replaced. An unknown window or index gives 0 and changes nothing.
LONG_PTR sdlw_SetWindowLongA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    SdlwWindow* w = Sdlw_FindWindow(hWnd);
    if (!w)
        return 0;
    LONG_PTR old = 0;
    switch (nIndex) {
    case GWL_WNDPROC:
        old = reinterpret_cast<LONG_PTR>(w->proc);
        // Only the record changes. The subclass procedure stays on SDL's handle, and the next
        // message goes to the new procedure.
        w->proc = reinterpret_cast<WNDPROC>(dwNewLong);
        return old;
    case GWL_STYLE: {
        DWORD before = w->style;
        DWORD after = static_cast<DWORD>(dwNewLong);
        // Clearing WS_MAXIMIZE restores the window, whereas setting it only records the bit.
        if ((before & WS_MAXIMIZE) && !(after & WS_MAXIMIZE))
            sdlw_sdl.SDL_RestoreWindow(w->pSdl);
        // The exclusive-or leaves the bits that differ, so SDL is asked to change the frame only
        // when a frame bit has changed.
        if ((before ^ after) & (WS_CAPTION | WS_THICKFRAME)) {
            sdlw_sdl.SDL_SetWindowBordered(w->pSdl, WantsBorder(after));
            sdlw_sdl.SDL_SetWindowResizable(w->pSdl, (after & WS_THICKFRAME) != 0);
        }
        w->style = after;
        return static_cast<LONG>(before);
    }
    case GWL_EXSTYLE:
        // Only recorded, but Sdlw_Borders uses it when it works the borders out from the styles.
        old = static_cast<LONG>(w->exStyle);
        w->exStyle = static_cast<DWORD>(dwNewLong);
        return old;
    case GWL_USERDATA:
        old = w->userData;
        w->userData = dwNewLong;
        return old;
    default:
        return 0;
    }
}

ULONG_PTR sdlw_GetClassLongA(HWND hWnd, int nIndex) {
    SdlwWindow* w = Sdlw_FindWindow(hWnd);
    if (!w)
        return 0;
    // The index stays valid because classes are cleared only in sdlw_reset, together with the
    // windows.
    const SdlwClass& c = g_SdlwClasses[w->nClass];
    switch (nIndex) {
    case GCL_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.proc);
    case GCL_STYLE: return c.style;
    case GCL_HICON: return reinterpret_cast<ULONG_PTR>(c.hIcon);
    case GCL_HCURSOR: return reinterpret_cast<ULONG_PTR>(c.hCursor);
    default: return 0;
    }
}

BOOL sdlw_GetWindowRect(HWND hWnd, LPRECT lpRect) {
    SdlwWindow* w = Sdlw_FindWindow(hWnd);
    if (!w || !lpRect)
        return FALSE;
    int x = 0, y = 0, cx = 0, cy = 0;
    sdlw_sdl.SDL_GetWindowPosition(w->pSdl, &x, &y);
    sdlw_sdl.SDL_GetWindowSize(w->pSdl, &cx, &cy);
    RECT b = Sdlw_Borders(*w);
    // Widens the client area to the whole frame. A client area at x = 100, 640 wide, with borders
    // of 8 spans 92 to 748.
    lpRect->left = ClampToInt(int64_t(x) - b.left);
    lpRect->top = ClampToInt(int64_t(y) - b.top);
    lpRect->right = ClampToInt(int64_t(x) + cx + b.right);
    lpRect->bottom = ClampToInt(int64_t(y) + cy + b.bottom);
    return TRUE;
}

BOOL sdlw_GetClientRect(HWND hWnd, LPRECT lpRect) {
    SdlwWindow* w = Sdlw_FindWindow(hWnd);
    if (!w || !lpRect)
        return FALSE;
    int cx = 0, cy = 0;
    sdlw_sdl.SDL_GetWindowSize(w->pSdl, &cx, &cy);
    *lpRect = RECT{0, 0, cx, cy};
    return TRUE;
}

BOOL sdlw_SetWindowPos(HWND hWnd, HWND, int X, int Y, int cx, int cy, UINT uFlags) {
    SdlwWindow* w = Sdlw_FindWindow(hWnd);
    if (!w)
        return FALSE;
    // The reverse of sdlw_GetWindowRect: a rectangle read there can be passed back here as
    // position and size. The handle for the stacking order is ignored.
    RECT b = Sdlw_Borders(*w);
    if (!(uFlags & SWP_NOSIZE))
        sdlw_sdl.SDL_SetWindowSize(w->pSdl, AtLeastOne(int64_t(cx) - b.left - b.right),
                                   AtLeastOne(int64_t(cy) - b.top - b.bottom));
    if (!(uFlags & SWP_NOMOVE))
        sdlw_sdl.SDL_SetWindowPosition(w->pSdl, ClampToInt(int64_t(X) + b.left), ClampToInt(int64_t(Y) + b.top));
    if (uFlags & SWP_SHOWWINDOW) {
        sdlw_sdl.SDL_ShowWindow(w->pSdl);
        // Keeps the stored style in step, so sdlw_GetWindowLongA reports the visibility.
        w->style |= WS_VISIBLE;
    }
    // Tested after showing, so with both flags given the window ends up hidden.
    if (uFlags & SWP_HIDEWINDOW) {
        sdlw_sdl.SDL_HideWindow(w->pSdl);
        w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    }
    return TRUE;
}

BOOL sdlw_SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom) {
    if (!lprc)
        return FALSE;
    *lprc = RECT{xLeft, yTop, xRight, yBottom};
    return TRUE;
}
