// A fixture for the window layer's tests: the fake SDL installed, the class
// "D3D Window" registered with a procedure that records what it is sent.
#pragma once

#include "fakes/fake_sdl3.h"
#include "platform/window/sdlw_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

struct SeenMessage {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window of the test class (style WS_VISIBLE | WS_CAPTION unless given).
    HWND Create(DWORD style = WS_VISIBLE | WS_CAPTION, int x = 10, int y = 20, int w = 300, int h = 200);
    // The SDL id of a window the fake made.
    static sdl3::WindowID IdOf(HWND hWnd);
    // The messages the procedure saw with this number.
    std::vector<SeenMessage> Seen(UINT message) const;
    // Every queued message, removed in order.
    std::vector<MSG> Drain(HWND filter = nullptr);

    FakeSdl fake;
    ATOM atom = 0;
    static WindowTest* s_current;
    std::vector<SeenMessage> seen;
    // Answers of the procedure by message (unset: sdlw_DefWindowProcA's answer).
    std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> answer;
    static LRESULT CALLBACK Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
};
