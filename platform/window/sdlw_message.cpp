// The message ring, the SDL event pump that fills it, and reading, dispatching and
// sending messages, with the default window procedure.
#include "platform/window/sdlw_local.h"

#include "platform/window/sdlw_dinput.h"

#include <algorithm>

namespace {

// The window a mouse event belongs to: its own window, any window for id 0, else the
// first live one.
SdlwWindow* MouseTarget(sdl3::WindowID id) {
    // With id 0 the first live record matches at once, so the fallback below serves ids that no
    // live window has. The result is null only when no window is live.
    for (SdlwWindow& w : g_SdlwWindows)
        if (w.bInUse && !w.bDestroying && (id == 0 || w.id == id))
            return &w;
    return Sdlw_FirstLiveWindow();
}

// The two extra buttons share one pair of messages, so the high word of wParam tells them apart:
// 0x10000 for the first, 0x20000 for the second.
struct ButtonMessages {
    UINT down;
    UINT up;
    WPARAM wParam;
};

// SDL buttons 1 to 5: left, middle, right and the two extra buttons.
const ButtonMessages* ButtonFor(uint8_t button) {
    static const ButtonMessages kButtons[5] = {
        {WM_LBUTTONDOWN, WM_LBUTTONUP, 0},       {WM_MBUTTONDOWN, WM_MBUTTONUP, 0},
        {WM_RBUTTONDOWN, WM_RBUTTONUP, 0},       {WM_XBUTTONDOWN, WM_XBUTTONUP, 0x10000},
        {WM_XBUTTONDOWN, WM_XBUTTONUP, 0x20000},
    };
    // SDL counts buttons from 1, so button 3 reads entry 2, the right button. For 0 or anything
    // above 5 the result is null and the caller drops the event.
    return (button >= 1 && button <= 5) ? &kButtons[button - 1] : nullptr;
}

// Asks SDL for the size, for the maximized and restored messages, whose size is not taken from the
// event. The zeros stand if SDL writes nothing.
LPARAM CurrentSize(sdl3::Window* sdl) {
    int w = 0, h = 0;
    sdlw_sdl.SDL_GetWindowSize(sdl, &w, &h);
    return Sdlw_PackLowHigh(w, h);
}

// Unlike mouse events, these have no fallback window: an event for an unknown window or one being
// destroyed is dropped.
void TranslateWindowEvent(const sdl3::WindowEvent& e) {
    SdlwWindow* w = Sdlw_LiveWindowById(e.windowID);
    if (!w)
        return;
    HWND h = w->hWnd;
    switch (e.type) {
    case sdl3::EVENT_WINDOW_SHOWN: Sdlw_Post(h, WM_SHOWWINDOW, 1, 0); break;
    case sdl3::EVENT_WINDOW_HIDDEN: Sdlw_Post(h, WM_SHOWWINDOW, 0, 0); break;
    case sdl3::EVENT_WINDOW_MOVED: Sdlw_Post(h, WM_MOVE, 0, Sdlw_PackLowHigh(e.data1, e.data2)); break;
    case sdl3::EVENT_WINDOW_RESIZED: {
        // The event brings only the new size, so the window's flags decide whether it is reported
        // as maximized or restored.
        bool maximized = (sdlw_sdl.SDL_GetWindowFlags(w->pSdl) & sdl3::WINDOW_MAXIMIZED) != 0;
        Sdlw_Post(h, WM_SIZE, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, Sdlw_PackLowHigh(e.data1, e.data2));
        break;
    }
    case sdl3::EVENT_WINDOW_MINIMIZED: Sdlw_Post(h, WM_SIZE, SIZE_MINIMIZED, 0); break;
    case sdl3::EVENT_WINDOW_MAXIMIZED: Sdlw_Post(h, WM_SIZE, SIZE_MAXIMIZED, CurrentSize(w->pSdl)); break;
    case sdl3::EVENT_WINDOW_RESTORED: Sdlw_Post(h, WM_SIZE, SIZE_RESTORED, CurrentSize(w->pSdl)); break;
    case sdl3::EVENT_WINDOW_FOCUS_GAINED:
    case sdl3::EVENT_WINDOW_FOCUS_LOST: {
        int focused = e.type == sdl3::EVENT_WINDOW_FOCUS_GAINED;
        // The hook runs at once, during the pump, while WM_ACTIVATE waits in the ring until the
        // game reads it.
        if (sdlw_focus_hook)
            sdlw_focus_hook(focused);
        Sdlw_Post(h, WM_ACTIVATE, focused ? WA_ACTIVE : WA_INACTIVE, 0);
        break;
    }
    // Closing starts as a system command. If the game passes it on, the default procedure sends
    // WM_CLOSE, and that in turn destroys the window, so the game can step in at either stage.
    case sdl3::EVENT_WINDOW_CLOSE_REQUESTED: Sdlw_Post(h, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    default: break;
    }
}

void TranslateEvent(const sdl3::Event& e) {
    // Relies on SDL numbering its window events in one unbroken range.
    if (e.type >= sdl3::EVENT_WINDOW_SHOWN && e.type <= sdl3::EVENT_WINDOW_DISPLAY_CHANGED) {
        TranslateWindowEvent(e.window);
        return;
    }
    switch (e.type) {
    case sdl3::EVENT_QUIT:
        // A quit event becomes a close request to the first live window, not a WM_QUIT. With no
        // live window it is dropped.
        if (SdlwWindow* w = Sdlw_FirstLiveWindow())
            Sdlw_Post(w->hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case sdl3::EVENT_MOUSE_MOTION:
        if (SdlwWindow* w = MouseTarget(e.motion.windowID)) {
            // Stored before posting, because Sdlw_Post stamps each message with this position and
            // wheel messages reuse it.
            g_nMouseX = Sdlw_TruncToInt32(e.motion.x);
            g_nMouseY = Sdlw_TruncToInt32(e.motion.y);
            // The cursor message goes ahead of the move, so the cursor is settled before the game
            // handles the movement.
            Sdlw_Post(w->hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(w->hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            Sdlw_Post(w->hWnd, WM_MOUSEMOVE, 0, Sdlw_PackLowHigh(g_nMouseX, g_nMouseY));
        }
        break;
    case sdl3::EVENT_MOUSE_BUTTON_DOWN:
    case sdl3::EVENT_MOUSE_BUTTON_UP: {
        const ButtonMessages* b = ButtonFor(e.button.button);
        SdlwWindow* w = b ? MouseTarget(e.button.windowID) : nullptr;
        if (!w)
            break;
        LPARAM at = Sdlw_PackLowHigh(Sdlw_TruncToInt32(e.button.x), Sdlw_TruncToInt32(e.button.y));
        if (e.type == sdl3::EVENT_MOUSE_BUTTON_DOWN) {
            Sdlw_Post(w->hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(w->hWnd), MAKELPARAM(HTCLIENT, b->down));
            Sdlw_Post(w->hWnd, b->down, b->wParam, at);
        } else {
            Sdlw_Post(w->hWnd, b->up, b->wParam, at);
        }
        break;
    }
    case sdl3::EVENT_MOUSE_WHEEL:
        if (SdlwWindow* w = MouseTarget(e.wheel.windowID)) {
            // Win32 counts 120 per wheel notch: y = 1.5 gives 180, and a flipped direction turns
            // that into -180.
            double amount = double(e.wheel.y) * 120.0;
            if (e.wheel.direction == sdl3::MOUSEWHEEL_FLIPPED)
                amount = -amount;
            // Held to the 16 bits of the message rather than wrapped into the other sign.
            int32_t delta = std::clamp<int32_t>(Sdlw_TruncToInt32(amount), -32768, 32767);
            // The signed amount travels in the high word: -120 is 0xFF88 in 16 bits, giving
            // 0xFF880000. Shifting it as a DWORD avoids overflow of a signed value.
            Sdlw_Post(w->hWnd, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<DWORD>(delta & 0xFFFF) << 16),
                      Sdlw_PackLowHigh(g_nMouseX, g_nMouseY));
        }
        break;
    default:
        break;
    }
}

bool Qualifies(const MSG& m, HWND filter, UINT minMsg, UINT maxMsg) {
    // A null filter accepts messages of every window. Limits of 0 and 0 mean no range at all;
    // otherwise both ends are included.
    if (filter && m.hwnd != filter)
        return false;
    return (minMsg == 0 && maxMsg == 0) || (m.message >= minMsg && m.message <= maxMsg);
}

}  // namespace

void Sdlw_Post(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // When the ring is full the newest message is the one lost, and the caller isn't told.
    if (g_nQueueCount >= kSdlwQueueSize)
        return;
    // The free slot lies just past the newest message and wraps: head 4095 with 3 queued gives
    // 4098 % 4096 = 2.
    MSG& m = g_SdlwQueue[(g_nQueueHead + g_nQueueCount) % kSdlwQueueSize];
    m = MSG{hWnd, msg, wParam, lParam, sdlw_timeGetTime(), POINT{g_nMouseX, g_nMouseY}};
    ++g_nQueueCount;
}

void Sdlw_DropMessagesFor(HWND hWnd) {
    // Compacts in place. The write position never passes the read position, so no unread message
    // is overwritten. Dropping A from A B A C leaves B C and a count of 2.
    int kept = 0;
    for (int i = 0; i < g_nQueueCount; ++i) {
        const MSG& m = g_SdlwQueue[(g_nQueueHead + i) % kSdlwQueueSize];
        if (m.hwnd != hWnd)
            g_SdlwQueue[(g_nQueueHead + kept++) % kSdlwQueueSize] = m;
    }
    g_nQueueCount = kept;
}

void sdlw_pump() {
    if (!g_bVideoUp)
        return;
    sdlw_sdl.SDL_PumpEvents();
    sdl3::Event e = {};
    while (sdlw_sdl.SDL_PollEvent(&e)) {
        // The input side is given each event first, including those that TranslateEvent ignores.
        sdlw_di_event(&e);
        TranslateEvent(e);
        e = sdl3::Event{};
    }
}

BOOL sdlw_PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
    if (!lpMsg)
        return FALSE;
    if (g_bVideoUp)
        sdlw_pump();
    bool remove = (wRemoveMsg & PM_REMOVE) != 0;
    // Searches from the oldest message, so the first match is the one that has waited longest.
    for (int i = 0; i < g_nQueueCount; ++i) {
        const MSG& m = g_SdlwQueue[(g_nQueueHead + i) % kSdlwQueueSize];
        if (!Qualifies(m, hWnd, wMsgFilterMin, wMsgFilterMax))
            continue;
        *lpMsg = m;
        // The message has to be copied out before this point, since m refers to a slot that the
        // shift overwrites.
        if (remove) {
            // The older messages ahead of it move up one place, keeping their order.
            for (int j = i; j > 0; --j)
                g_SdlwQueue[(g_nQueueHead + j) % kSdlwQueueSize] = g_SdlwQueue[(g_nQueueHead + j - 1) % kSdlwQueueSize];
            // The shift leaves a spare slot at the head. Taking C from A B C moves B and then A up
            // one place, and the head steps past A's old slot, leaving A B.
            g_nQueueHead = (g_nQueueHead + 1) % kSdlwQueueSize;
            --g_nQueueCount;
        }
        return TRUE;
    }
    // WM_QUIT is a flag, not a ring entry. It is reported only when no queued message qualifies
    // and no window filter is given, so the game gets its remaining messages first.
    bool quitInRange = (wMsgFilterMin == 0 && wMsgFilterMax == 0) ||
                       (WM_QUIT >= wMsgFilterMin && WM_QUIT <= wMsgFilterMax);
    if (g_bQuitPosted && !hWnd && quitInRange) {
        *lpMsg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(g_nQuitCode), 0, sdlw_timeGetTime(),
                     POINT{g_nMouseX, g_nMouseY}};
        // A peek without PM_REMOVE leaves the flag set, so the next call reports the quit again.
        if (remove)
            g_bQuitPosted = false;
        return TRUE;
    }
    return FALSE;
}

BOOL sdlw_GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
    if (!lpMsg)
        return -1;
    // The wait is given null, which leaves the event in SDL's queue for the next peek to pump. An
    // event that yields no qualifying message only leads to another wait.
    for (;;) {
        if (sdlw_PeekMessageA(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, PM_REMOVE))
            return lpMsg->message == WM_QUIT ? 0 : 1;
        // Without video nothing can arrive; a failed wait would never end either.
        if (!g_bVideoUp || !sdlw_sdl.SDL_WaitEvent(nullptr))
            return -1;
    }
}

// Returns FALSE because no character message is made from the one given.
BOOL sdlw_TranslateMessage(const MSG*) { return FALSE; }

LRESULT sdlw_DispatchMessageA(const MSG* lpMsg) {
    if (!lpMsg)
        return 0;
    // Messages without a window, or for one being destroyed, reach no procedure and give 0.
    SdlwWindow* w = Sdlw_LiveWindow(lpMsg->hwnd);
    return (w && w->proc) ? w->proc(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam) : 0;
}

LRESULT sdlw_SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (SdlwWindow* w = Sdlw_FindWindow(hWnd)) {
        // A window on its way out takes no more messages: a second WM_CLOSE would
        // run the game's clean-up again.
        if (w->bDestroying || !w->proc)
            return 0;
        return w->proc(hWnd, Msg, wParam, lParam);
    }
    // Checked after the table, so a handle in use again goes to its new window. A handle that is
    // in neither place belongs to a window outside this layer and goes to Win32.
    if (Sdlw_WasDestroyed(hWnd))
        return 0;
    return SendMessageA(hWnd, Msg, wParam, lParam);
}

void sdlw_PostQuitMessage(int nExitCode) {
    // A second call before the quit is read replaces the exit code; the game still gets a single
    // WM_QUIT.
    g_bQuitPosted = true;
    g_nQuitCode = nExitCode;
}

LRESULT sdlw_DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    switch (Msg) {
    case WM_CLOSE: sdlw_DestroyWindow(hWnd); return 0;
    // For WM_NCCREATE, 1 lets creation go on, where 0 would refuse the window. For WM_NCHITTEST, 1
    // is HTCLIENT.
    case WM_NCCREATE:
    case WM_NCHITTEST: return 1;
    default: break;
    }
    SdlwWindow* w = Sdlw_FindWindow(hWnd);
    if (!w)
        return 0;
    if (Msg == WM_SETCURSOR) {
        if (LOWORD(lParam) != HTCLIENT)
            return 0;
        sdlw_SetCursor(g_SdlwClasses[w->nClass].hCursor);
        return 1;
    }
    if (Msg == WM_SYSCOMMAND) {
        // Windows uses the low four bits of the command itself, so they are masked off: 0xF063
        // becomes 0xF060, SC_CLOSE.
        switch (wParam & 0xFFF0) {
        // Sent, not posted, so the window may be gone on return. Nothing after this switch may use
        // w.
        case SC_CLOSE: sdlw_SendMessageA(hWnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: sdlw_sdl.SDL_MinimizeWindow(w->pSdl); break;
        case SC_MAXIMIZE: sdlw_sdl.SDL_MaximizeWindow(w->pSdl); break;
        case SC_RESTORE: sdlw_sdl.SDL_RestoreWindow(w->pSdl); break;
        default: break;
        }
    }
    return 0;
}

// Only null or non-null matters to SDL here: the pointer is hidden or shown, and its shape isn't
// changed. The handle is recorded even before video is up, so the returned previous value stays
// right.
HCURSOR sdlw_SetCursor(HCURSOR hCursor) {
    HCURSOR previous = g_pCursor;
    g_pCursor = hCursor;
    if (g_nSdlState == 1 && g_bVideoUp) {
        if (hCursor)
            sdlw_sdl.SDL_ShowCursor();
        else
            sdlw_sdl.SDL_HideCursor();
    }
    return previous;
}
