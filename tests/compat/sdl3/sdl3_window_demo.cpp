// Opens the game's window (class "D3D Window", 800 by 600 client area) through the
// window layer on the SDL3 stand-in and runs its message loop until the window is
// closed, for looking at under Xvfb. With a time in milliseconds it closes the window
// itself after that long, the way the close button does (WM_SYSCOMMAND, SC_CLOSE).
#include "platform/window/sdlw_window.h"

#include <cstdio>
#include <cstdlib>

namespace {

LRESULT CALLBACK DemoProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOSE) {
        std::printf("window: WM_CLOSE\n");
        sdlw_DestroyWindow(hWnd);
        sdlw_PostQuitMessage(0);
        return 0;
    }
    if (msg == WM_DESTROY)
        std::printf("window: WM_DESTROY\n");
    return sdlw_DefWindowProcA(hWnd, msg, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    long closeAfter = argc > 1 ? std::strtol(argv[1], nullptr, 10) : -1;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DemoProc;
    wc.lpszClassName = "D3D Window";
    if (!sdlw_RegisterClassA(&wc))
        return 2;
    const DWORD style = WS_VISIBLE | WS_MAXIMIZE | WS_CAPTION | WS_THICKFRAME;
    RECT r = {0, 0, 800, 600};
    AdjustWindowRect(&r, style, FALSE);
    HWND hWnd = sdlw_CreateWindowExA(0, "D3D Window", "Korvellan", style, 0, 0, r.right - r.left, r.bottom - r.top,
                                     nullptr, nullptr, nullptr, nullptr);
    if (!hWnd)
        return 3;
    RECT client;
    sdlw_GetClientRect(hWnd, &client);
    std::printf("window: client area %ldx%ld\n", long(client.right), long(client.bottom));
    std::fflush(stdout);

    DWORD start = sdlw_timeGetTime();
    bool closeSent = false;
    MSG msg = {};
    for (;;) {
        if (sdlw_PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                break;
            sdlw_DispatchMessageA(&msg);
            continue;
        }
        if (closeAfter >= 0 && !closeSent && sdlw_timeGetTime() - start >= DWORD(closeAfter)) {
            closeSent = true;
            sdlw_SendMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        Sleep(10);
    }
    std::printf("window: closed, exit code %d\n", int(msg.wParam));
    return int(msg.wParam);
}
