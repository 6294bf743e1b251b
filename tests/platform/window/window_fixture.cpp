// The recording window procedure and fixture of the window layer's tests.
#include "platform/window/window_fixture.h"

// Each test runs against its own fake SDL and one registered class, whose procedure records
// messages in the running fixture. The procedure is static and has no object, so s_current leads
// it there. SetUp sets it before any window can exist, and TearDown clears it only after the
// reset, because Proc uses it unchecked.
WindowTest* WindowTest::s_current = nullptr;

void WindowTest::SetUp() {
    s_current = this;
    FakeSdl_Install(fake);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &WindowTest::Proc;
    wc.hCursor = reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x77));
    wc.lpszClassName = "D3D Window";
    atom = sdlw_RegisterClassA(&wc);
    ASSERT_EQ(atom, 0xC000);
}

void WindowTest::TearDown() {
    sdlw_focus_hook = nullptr;
    sdlw_reset();
    s_current = nullptr;
}

LRESULT CALLBACK WindowTest::Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowTest* t = s_current;
    t->seen.push_back(SeenMessage{hWnd, msg, wParam, lParam});
    LRESULT result = 0;
    // The result counts only when the answer function returns true.
    if (t->answer && t->answer(hWnd, msg, wParam, lParam, &result))
        return result;
    return sdlw_DefWindowProcA(hWnd, msg, wParam, lParam);
}

HWND WindowTest::Create(DWORD style, int x, int y, int w, int h) {
    return sdlw_CreateWindowExA(0, "D3D Window", "Korvellan", style, x, y, w, h, nullptr, nullptr, nullptr,
                                nullptr);
}

sdl3::WindowID WindowTest::IdOf(HWND hWnd) {
    // The fake's handles are 0x5000 plus the id, so 0x5001 gives id 1.
    return static_cast<sdl3::WindowID>(reinterpret_cast<uintptr_t>(hWnd) - 0x5000);
}

std::vector<SeenMessage> WindowTest::Seen(UINT message) const {
    std::vector<SeenMessage> out;
    for (const SeenMessage& m : seen)
        if (m.message == message)
            out.push_back(m);
    return out;
}

std::vector<MSG> WindowTest::Drain(HWND filter) {
    std::vector<MSG> out;
    MSG m;
    // WM_QUIT ends the loop and is removed, but is not returned.
    while (sdlw_PeekMessageA(&m, filter, 0, 0, PM_REMOVE) && m.message != WM_QUIT)
        out.push_back(m);
    return out;
}
