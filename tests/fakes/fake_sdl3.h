// A scripted SDL3 for the window layer's tests (installed with sdlw_set_api): windows
// kept in memory, events the test queues, a tick counter the test advances, message
// boxes answered by script, and a log of the calls that change something.
#pragma once

#include "platform/sdl3.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

struct FakeSdlWindow {
    sdl3::WindowID id = 0;
    std::string title;
    int x = 0, y = 0, w = 0, h = 0;
    sdl3::WindowFlags flags = 0;  // as created, then changed by the calls
    bool relativeMouse = false;
    bool destroyed = false;
};

struct FakeSdlBox {
    uint32_t flags = 0;
    sdl3::Window* window = nullptr;
    std::string title;
    std::string message;
    std::vector<sdl3::MessageBoxButtonData> buttons;  // labels copied into labels
    std::vector<std::string> labels;
};

enum class FakeBoxAnswer { Return, Escape, Fail };

struct FakeSdl {
    // Behaviour the test sets.
    bool initSucceeds = true;
    std::string error = "no video device";
    bool createSucceeds = true;
    bool handleProperty = true;  // the window properties hold a Win32 handle
    bool bordersKnown = false;   // SDL_GetWindowBordersSize answers
    int borderTop = 30, borderLeft = 4, borderBottom = 4, borderRight = 4;
    FakeBoxAnswer boxAnswer = FakeBoxAnswer::Return;
    uint64_t ticks = 0;  // what SDL_GetTicks answers

    // What happened.
    std::deque<sdl3::Event> events;
    std::deque<FakeSdlWindow> windows;  // window id n is windows[n - 1]
    std::vector<std::string> calls;     // "SDL_Init 16416", "SDL_MinimizeWindow 1", ...
    std::vector<FakeSdlBox> boxes;

    // The window an SDL window pointer or id stands for (null when unknown).
    FakeSdlWindow* Find(sdl3::Window* window);
    FakeSdlWindow* Find(sdl3::WindowID id);
    // The Win32 handle the fake gives the window with this id.
    static void* HandleFor(sdl3::WindowID id);
    bool Called(const std::string& call) const;

    // Events in SDL3's layout.
    void PushQuit();
    void PushWindow(uint32_t type, sdl3::WindowID id, int32_t data1 = 0, int32_t data2 = 0);
    void PushMotion(sdl3::WindowID id, float x, float y, float xrel, float yrel);
    void PushButton(sdl3::WindowID id, uint8_t button, bool down, float x, float y);
    void PushWheel(sdl3::WindowID id, float y, bool flipped = false);
    void PushKey(int scancode, bool down);
};

// Makes the fake the window layer's SDL (sdlw_set_api) and empties the layer's
// tables (sdlw_reset).
void FakeSdl_Install(FakeSdl& fake);
