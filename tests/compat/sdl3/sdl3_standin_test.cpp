// The SDL3 stand-in itself on SDL2's offscreen driver, driven through the window
// layer: a window opened with the game's style, SDL2 events pushed and read back as
// Win32 messages and DirectInput state.
#include "platform/window/sdlw_dinput.h"
#include "platform/window/sdlw_window.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Tests an SDL3-shaped library that runs on SDL2, by way of the window layer above it. The fixture
// loads the library, hands its entry points to the layer and registers a window class whose
// procedure records each message in g_Seen. A test then opens the window, pushes raw SDL2 events
// and reads the outcome as queued messages, as calls to the procedure or as device state. The
// window has to be opened before events are built, since they carry its id, and opening it drains
// the messages of its creation so that later counts start from nothing.
std::vector<MSG> g_Seen;  // what the test procedure was sent

LRESULT CALLBACK GameProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Recorded before it is handled, so messages sent from inside a handler come after the one
    // that caused them.
    g_Seen.push_back(MSG{hWnd, msg, wParam, lParam, 0, {0, 0}});
    // As the game does: its close handler destroys the window and posts the quit.
    if (msg == WM_CLOSE) {
        sdlw_DestroyWindow(hWnd);
        sdlw_PostQuitMessage(0);
        return 0;
    }
    // The default handling matters to the close test: it is what turns the system command into
    // WM_CLOSE.
    return sdlw_DefWindowProcA(hWnd, msg, wParam, lParam);
}

// Resolves symbolic links so that two spellings of one file compare equal. A path that cannot be
// resolved is returned as given.
std::string RealPath(const char* path) {
    char buf[PATH_MAX];
    return realpath(path, buf) ? std::string(buf) : std::string(path);
}

class StandIn : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_LOCAL keeps the library's symbols apart from SDL2's, which share names such as
        // SDL_GetWindowFromID. The tests' direct SDL calls go to SDL2.
        lib = dlopen(KOR_SDL3_STANDIN, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        sdl3::Api api = {};
// Run over the entry list, this fills each member from the symbol of the same name. A symbol that
// is not found leaves a null pointer.
#define BIND(name) api.name = reinterpret_cast<decltype(api.name)>(dlsym(lib, #name));
        SDL3_API_ENTRIES(BIND)
#undef BIND
        sdlw_set_api(&api);
        sdlw_reset();
        g_Seen.clear();
        WNDCLASSA wc = {};
        wc.lpfnWndProc = GameProc;
        wc.lpszClassName = "D3D Window";
        ASSERT_NE(sdlw_RegisterClassA(&wc), 0);
    }
    void TearDown() override {
        // Null when no window was opened, or when a test has seen it destroyed and cleared the
        // handle itself.
        if (hWnd)
            sdlw_DestroyWindow(hWnd);
        sdlw_reset();
    }

    // The framework's window: 800 by 600 inside the borders of its style.
    void OpenGameWindow() {
        RECT r = {0, 0, 800, 600};
        // Grows the rectangle outwards, so left and top may become negative. The outer size is
        // therefore a difference: borders of 8 on each side would give 808 - (-8) = 816 across.
        AdjustWindowRect(&r, 0x11C40000, FALSE);
        hWnd = sdlw_CreateWindowExA(0, "D3D Window", "Korvellan", 0x11C40000, 0, 0, r.right - r.left,
                                    r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hWnd, nullptr);
        window = reinterpret_cast<SDL_Window*>(sdlw_window_of(hWnd));
        ASSERT_NE(window, nullptr);
        id = SDL_GetWindowID(window);
        std::vector<MSG> ignored = Drain();
    }
    std::vector<MSG> Drain() {
        std::vector<MSG> out;
        MSG m;
        // A WM_QUIT is taken off the queue and ends the loop, but is not part of the result.
        while (sdlw_PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE) && m.message != WM_QUIT)
            out.push_back(m);
        return out;
    }
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error, so only 1 will do.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    SDL_Event WindowEvent(Uint8 kind) {
        SDL_Event e = {};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        e.window.windowID = id;
        return e;
    }

    void* lib = nullptr;
    HWND hWnd = nullptr;
    SDL_Window* window = nullptr;
    Uint32 id = 0;
};

TEST(StandInLibrary, loads_by_its_dll_name_with_every_entry_point) {
    HMODULE h = LoadLibraryA("SDL3.dll");
    ASSERT_NE(h, nullptr);
#define CHECK_ENTRY(name) EXPECT_NE(GetProcAddress(h, #name), nullptr) << #name;
    SDL3_API_ENTRIES(CHECK_ENTRY)
#undef CHECK_ENTRY
    EXPECT_NE(GetProcAddress(h, "SDL_GetWindowFromID"), nullptr);
    Dl_info info = {};
    // Asks which file the loaded function came from. The name may lead to a system SDL3 instead,
    // and the test is then skipped, not failed.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(GetProcAddress(h, "SDL_Init")), &info), 0);
    if (RealPath(info.dli_fname) != RealPath(KOR_SDL3_STANDIN))
        GTEST_SKIP() << "a system SDL3 is installed: " << info.dli_fname;
}

TEST_F(StandIn, the_game_window_has_an_800_by_600_client_area_and_a_handle_from_its_id) {
    OpenGameWindow();
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    RECT client;
    ASSERT_TRUE(sdlw_GetClientRect(hWnd, &client));
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);
    // The handle is the SDL window id widened to a pointer, not the address of anything.
    EXPECT_EQ(hWnd, reinterpret_cast<HWND>(uintptr_t{id}));
    // The Direct3D stand-in finds the window again from the handle.
    EXPECT_EQ(SDL_GetWindowFromID(static_cast<Uint32>(reinterpret_cast<uintptr_t>(hWnd))), window);
    Uint32 flags = SDL_GetWindowFlags(window);
    EXPECT_NE(flags & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_NE(flags & SDL_WINDOW_OPENGL, 0u);
    EXPECT_EQ(flags & SDL_WINDOW_BORDERLESS, 0u);
    EXPECT_GE(sdlw_timeGetTime(), 1000000u);
}

TEST_F(StandIn, the_close_button_ends_the_message_loop) {
    OpenGameWindow();
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    // Drops what the procedure was sent while the window opened, so the order checked below starts
    // with the close.
    g_Seen.clear();
    MSG m;
    int rounds = 0;
    BOOL got;
    // The result is 0 for WM_QUIT and may be -1 on error, hence the test for more than 0. If no
    // quit comes, the loop stops after 100 rounds with got still positive, and the check below
    // fails.
    while ((got = sdlw_GetMessageA(&m, nullptr, 0, 0)) > 0 && ++rounds < 100)
        sdlw_DispatchMessageA(&m);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(m.message, UINT{WM_QUIT});
    std::vector<UINT> order;
    for (const MSG& s : g_Seen)
        order.push_back(s.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_EQ(SDL_GetWindowFromID(id), nullptr);
    // The close handler has already destroyed the window, so TearDown must not do it again.
    hWnd = nullptr;
}

TEST_F(StandIn, window_and_quit_events_arrive_as_messages) {
    OpenGameWindow();
    SDL_Event moved = WindowEvent(SDL_WINDOWEVENT_MOVED);
    moved.window.data1 = 12;
    moved.window.data2 = 34;
    Push(moved);
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    // An SDL quit is expected as a close command, not as WM_QUIT, so Drain keeps it as the third
    // message.
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    Push(quit);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].message, UINT{WM_MOVE});
    // x goes in the low word and y in the high word: 34 * 65536 + 12 = 2228236.
    EXPECT_EQ(got[0].lParam, MAKELPARAM(12, 34));
    EXPECT_EQ(got[1].message, UINT{WM_ACTIVATE});
    EXPECT_EQ(got[1].wParam, WPARAM{WA_ACTIVE});
    EXPECT_EQ(got[2].message, UINT{WM_SYSCOMMAND});
    EXPECT_EQ(got[2].wParam, WPARAM{SC_CLOSE});
}

TEST_F(StandIn, mouse_events_arrive_with_their_parameters) {
    OpenGameWindow();
    SDL_Event e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = 10;
    e.motion.y = 20;
    e.motion.xrel = 3;
    Push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.state = SDL_PRESSED;
    e.button.x = 11;
    e.button.y = 21;
    Push(e);
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = id;
    e.wheel.y = 1;
    e.wheel.preciseY = 1.0f;
    Push(e);
    std::vector<MSG> got = Drain();
    // Three events make five messages. The motion is preceded by a WM_SETCURSOR, which moves the
    // later messages along.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].message, UINT{WM_SETCURSOR});
    // The high word is the mouse message that caused it, 0x0200 for WM_MOUSEMOVE, and the low word
    // is the hit test, 1 for the client area.
    EXPECT_EQ(got[0].lParam, 0x02000001);
    EXPECT_EQ(got[1].message, UINT{WM_MOUSEMOVE});
    EXPECT_EQ(got[1].lParam, (20 << 16) | 10);
    EXPECT_EQ(got[3].message, UINT{WM_RBUTTONDOWN});
    EXPECT_EQ(got[3].lParam, (21 << 16) | 11);
    EXPECT_EQ(got[4].message, UINT{WM_MOUSEWHEEL});
    // One notch is 120, held in the high word.
    EXPECT_EQ(got[4].wParam, WPARAM{120} << 16);
    // The wheel event was pushed without a position. The message carries that of the last motion,
    // 10 and 20, not the button's 11 and 21.
    EXPECT_EQ(got[4].lParam, (20 << 16) | 10);
}

TEST_F(StandIn, keys_buttons_and_motion_reach_directinput) {
    OpenGameWindow();
    IDirectInput8A* di = nullptr;
    ASSERT_EQ(sdlw_DirectInput8Create(nullptr, 0x0800, IID_IDirectInput8A, reinterpret_cast<void**>(&di), nullptr),
              DI_OK);
    IDirectInputDevice8A* keyboard = nullptr;
    IDirectInputDevice8A* mouse = nullptr;
    ASSERT_EQ(di->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr), DI_OK);
    ASSERT_EQ(di->CreateDevice(GUID_SysMouse, &mouse, nullptr), DI_OK);
    // Released early: the devices must go on working without the object that created them.
    di->Release();
    // The offscreen driver gives no window keyboard focus: background devices read.
    ASSERT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    ASSERT_EQ(keyboard->SetCooperativeLevel(hWnd, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DI_OK);
    ASSERT_EQ(mouse->SetDataFormat(&c_dfDIMouse2), DI_OK);
    ASSERT_EQ(mouse->SetCooperativeLevel(hWnd, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DI_OK);
    // The data format has to be set before a device can be acquired, and the events are pushed
    // only after both are.
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    ASSERT_EQ(mouse->Acquire(), DI_OK);

    // A has the same number in both versions and the other two do not. Left untranslated, SDL2's
    // 258 for the next-track key would be read as SDL3's sleep key.
    for (SDL_Scancode sc : {SDL_SCANCODE_A, SDL_SCANCODE_AUDIONEXT, SDL_SCANCODE_SLEEP}) {
        SDL_Event e = {};
        e.type = SDL_KEYDOWN;
        e.key.windowID = id;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = sc;
        Push(e);
    }
    SDL_Event e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.xrel = 5;
    e.motion.yrel = -2;
    Push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_MIDDLE;
    e.button.state = SDL_PRESSED;
    Push(e);

    BYTE keys[256];
    // Nothing drains the queue in this test, so reading the state has to take in the pushed events
    // itself.
    ASSERT_EQ(keyboard->GetDeviceState(sizeof(keys), keys), DI_OK);
    EXPECT_EQ(keys[DIK_A], 0x80);
    EXPECT_EQ(keys[DIK_NEXTTRACK], 0x80);  // SDL2's 258, SDL3's 267
    EXPECT_EQ(keys[DIK_SLEEP], 0x80);      // SDL2's 282, SDL3's 258
    EXPECT_EQ(keys[DIK_B], 0);
    DIMOUSESTATE2 state;
    ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
    EXPECT_EQ(state.lX, 5);
    EXPECT_EQ(state.lY, -2);
    // DirectInput orders the buttons left, right, middle, so the middle one is at index 2.
    EXPECT_EQ(state.rgbButtons[2], 0x80);
    keyboard->Release();
    mouse->Release();
}

}  // namespace
