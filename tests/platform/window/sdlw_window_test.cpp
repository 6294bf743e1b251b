// Classes, window creation and its messages, fields, styles, geometry, destruction.
#include "platform/window/window_fixture.h"

#include <string>

namespace {

using ClassTest = WindowTest;

// The fixture has already registered "D3D Window", so the same name in other letters counts as
// taken. A null structure and a null name are refused with 0 as well.
TEST_F(ClassTest, names_ignore_case_and_atoms_name_classes) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &WindowTest::Proc;
    wc.lpszClassName = "d3d window";
    EXPECT_EQ(sdlw_RegisterClassA(&wc), 0);
    EXPECT_EQ(sdlw_RegisterClassA(nullptr), 0);
    wc.lpszClassName = nullptr;
    EXPECT_EQ(sdlw_RegisterClassA(&wc), 0);

    // An atom is passed in place of the name pointer: its number is cast to a pointer, and the
    // window layer must tell it from a real string.
    HWND byAtom = sdlw_CreateWindowExA(0, reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(atom)), "t", WS_VISIBLE,
                                       0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(byAtom, nullptr);
    HWND byOtherCase = sdlw_CreateWindowExA(0, "D3D WINDOW", "t", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                            nullptr, nullptr);
    EXPECT_NE(byOtherCase, nullptr);
    // 0xC001 would be the second class's atom, but the three refused registrations above took no
    // place, so it names no class and creation fails.
    EXPECT_EQ(sdlw_CreateWindowExA(0, reinterpret_cast<LPCSTR>(uintptr_t{0xC001}), "t", 0, 0, 0, 9, 9, nullptr,
                                   nullptr, nullptr, nullptr),
              nullptr);
}

// The fixture's class holds atom 0xC000 and the long name gets 0xC001. The loop then fills 0xC002
// to 0xC007, which makes eight, and the next registration is answered with 0.
TEST_F(ClassTest, eight_classes_at_most_and_long_names_are_cut) {
    std::string longName(100, 'x');
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &WindowTest::Proc;
    wc.lpszClassName = longName.c_str();
    EXPECT_EQ(sdlw_RegisterClassA(&wc), 0xC001);
    // The 63 characters kept are the class's name.
    EXPECT_NE(sdlw_CreateWindowExA(0, std::string(63, 'X').c_str(), "", 0, 0, 0, 9, 9, nullptr, nullptr, nullptr,
                                   nullptr),
              nullptr);
    for (int i = 2; i < 8; ++i) {
        // wc points into this string, which lives for one turn only, so the registration has to
        // happen before the turn ends.
        std::string name = "class" + std::to_string(i);
        wc.lpszClassName = name.c_str();
        EXPECT_EQ(sdlw_RegisterClassA(&wc), 0xC000 + i);
    }
    wc.lpszClassName = "ninth";
    EXPECT_EQ(sdlw_RegisterClassA(&wc), 0);
}

TEST_F(WindowTest, creation_sends_its_messages_in_order_and_sizes_the_client_area) {
    // The framework's window: 800 by 600 inside the borders of its style.
    const DWORD style = 0x11C40000;
    // AdjustWindowRect grows the rectangle outward, so left and top become zero or negative. The
    // window is created with the outer size at 0, 0, and its SDL counterpart must come out as the
    // 800 by 600 client area, placed at -left, -top.
    RECT outer = {0, 0, 800, 600};
    AdjustWindowRect(&outer, style, FALSE);
    HWND h = Create(style, 0, 0, outer.right - outer.left, outer.bottom - outer.top);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h, FakeSdl::HandleFor(1));

    const FakeSdlWindow& w = fake.windows.at(0);
    EXPECT_EQ(w.title, "Korvellan");
    EXPECT_EQ(w.w, 800);
    EXPECT_EQ(w.h, 600);
    EXPECT_EQ(w.x, -outer.left);
    EXPECT_EQ(w.y, -outer.top);
    // The style makes the window visible, bordered, resizable and maximized, so the flags for the
    // opposite states must be clear. SDL's flags are set from the style at creation, not by later
    // calls.
    EXPECT_EQ(w.flags & (sdl3::WINDOW_BORDERLESS | sdl3::WINDOW_HIDDEN | sdl3::WINDOW_MINIMIZED), 0u);
    EXPECT_NE(w.flags & sdl3::WINDOW_RESIZABLE, 0u);
    EXPECT_NE(w.flags & sdl3::WINDOW_MAXIMIZED, 0u);

    std::vector<UINT> order;
    for (const SeenMessage& m : seen)
        order.push_back(m.message);
    // The order is part of the contract: WM_GETMINMAXINFO comes even before WM_NCCREATE, and
    // WM_SHOWWINDOW comes only once the size and position have been told.
    EXPECT_EQ(order, (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
    EXPECT_EQ(Seen(WM_SIZE).at(0).wParam, WPARAM{SIZE_MAXIMIZED});
    // WM_SIZE packs the client width into the low word and the height into the high word. WM_MOVE
    // below packs the client area's corner the same way, not the corner of the outer frame.
    EXPECT_EQ(Seen(WM_SIZE).at(0).lParam, MAKELPARAM(800, 600));
    EXPECT_EQ(Seen(WM_MOVE).at(0).lParam, MAKELPARAM(w.x, w.y));
    EXPECT_EQ(Seen(WM_SHOWWINDOW).at(0).wParam, WPARAM{1});
    EXPECT_EQ(fake.Called("SDL_SetHint SDL_QUIT_ON_LAST_WINDOW_CLOSE=0"), true);
    EXPECT_EQ(fake.Called("SDL_SetHint SDL_WINDOWS_INTRESOURCE_ICON=148"), true);
    EXPECT_EQ(fake.Called("SDL_Init 16416"), true);
}

TEST_F(WindowTest, creation_structures_carry_the_arguments) {
    int param = 0;
    // The structures are checked while the message is being handled, because seen keeps only the
    // pointer in lParam and not what it points to. Returning false leaves the answer to
    // sdlw_DefWindowProcA, so creation goes on.
    answer = [&](HWND, UINT msg, WPARAM, LPARAM l, LRESULT*) {
        if (msg == WM_GETMINMAXINFO) {
            const MINMAXINFO* mmi = reinterpret_cast<const MINMAXINFO*>(l);
            EXPECT_EQ(mmi->ptMaxSize.x, 300);
            EXPECT_EQ(mmi->ptMaxSize.y, 200);
            EXPECT_EQ(mmi->ptMaxTrackSize.x, 32767);
        }
        if (msg == WM_CREATE) {
            const CREATESTRUCTA* cs = reinterpret_cast<const CREATESTRUCTA*>(l);
            EXPECT_EQ(cs->lpCreateParams, &param);
            EXPECT_EQ(cs->cx, 300);
            EXPECT_EQ(cs->cy, 200);
            EXPECT_EQ(cs->x, 10);
            EXPECT_STREQ(cs->lpszName, "Korvellan");
        }
        return false;
    };
    // WS_POPUP without WS_VISIBLE gives a borderless, hidden window, and since it is not shown,
    // WM_SHOWWINDOW must not be sent.
    EXPECT_NE(sdlw_CreateWindowExA(0, "D3D Window", "Korvellan", WS_POPUP, 10, 20, 300, 200, nullptr, nullptr,
                                   nullptr, &param),
              nullptr);
    EXPECT_EQ(fake.windows.at(0).flags & (sdl3::WINDOW_BORDERLESS | sdl3::WINDOW_HIDDEN),
              sdl3::WINDOW_BORDERLESS | sdl3::WINDOW_HIDDEN);
    EXPECT_TRUE(Seen(WM_SHOWWINDOW).empty());
}

// One way for creation to be turned down: either the class has no procedure at all, or its
// procedure answers one creation message with a value that means refusal.
struct Refusal {
    const char* name;
    UINT message;   // the message the procedure refuses, 0 for a class without one
    LRESULT result;
};

class RefusedCreation : public WindowTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedCreation, destroys_the_window_and_answers_null) {
    const Refusal& r = GetParam();
    const char* cls = "D3D Window";
    if (r.message == 0) {
        WNDCLASSA wc = {};
        wc.lpszClassName = cls = "no procedure";
        ASSERT_NE(sdlw_RegisterClassA(&wc), 0);
    }
    // The result is written for every message but counts only when the function returns true, so
    // the messages other than r.message still get the default answer.
    answer = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT* out) {
        *out = r.result;
        return msg == r.message;
    };
    EXPECT_EQ(sdlw_CreateWindowExA(0, cls, "", WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    // The SDL window already exists when the refusal comes, so it must be found here as destroyed
    // and not as never made.
    ASSERT_EQ(fake.windows.size(), 1u);
    EXPECT_TRUE(fake.windows[0].destroyed);
    // A refusing procedure is still told of the end by WM_DESTROY and WM_NCDESTROY, once each. A
    // class without a procedure has nobody to tell.
    EXPECT_EQ(Seen(WM_DESTROY).size(), r.message ? 1u : 0u);
    EXPECT_EQ(Seen(WM_NCDESTROY).size(), r.message ? 1u : 0u);
    // The place is free again.
    answer = nullptr;
    EXPECT_NE(Create(), nullptr);
}

// The two messages refuse by different values: WM_NCCREATE by 0, WM_CREATE by -1. An answer of 0
// to WM_CREATE lets creation continue.
INSTANTIATE_TEST_SUITE_P(Window, RefusedCreation,
                         ::testing::Values(Refusal{"class_without_procedure", 0, 0},
                                           Refusal{"nccreate_answers_zero", WM_NCCREATE, 0},
                                           Refusal{"create_answers_minus_one", WM_CREATE, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Four windows fill the table, and destroying the second one frees a place. The child window is
// refused while that place is free, so it is the style that counts, and the creation after it
// shows that the refusal did not use the place up.
TEST_F(WindowTest, the_fifth_window_and_child_windows_fail) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(Create(), nullptr);
    EXPECT_EQ(Create(), nullptr);
    sdlw_DestroyWindow(static_cast<HWND>(FakeSdl::HandleFor(2)));
    EXPECT_EQ(Create(WS_CHILD | WS_VISIBLE), nullptr);
    EXPECT_NE(Create(), nullptr);
    EXPECT_EQ(sdlw_CreateWindowExA(0, "unknown", "", 0, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr), nullptr);
}

// Two creations fail but only one box is shown, so a game that tries again does not bury the
// player in messages.
TEST_F(WindowTest, video_that_does_not_start_is_reported_once) {
    fake.initSucceeds = false;
    fake.error = std::string(400, 'e');
    EXPECT_EQ(Create(), nullptr);
    EXPECT_EQ(Create(), nullptr);
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].title, "Game");
    EXPECT_EQ(fake.boxes[0].flags & sdl3::MESSAGEBOX_ERROR, sdl3::MESSAGEBOX_ERROR);
    // The fixed text takes 59 characters and 340 of SDL's 400 follow, 399 in all: a long error is
    // cut at the end and the explanation in front of it stays whole.
    EXPECT_EQ(fake.boxes[0].message,
              "The game window could not be opened: SDL 3 did not start.\n\n" + std::string(340, 'e'));
    // Started later, the window opens.
    fake.initSucceeds = true;
    EXPECT_NE(Create(), nullptr);
}

TEST_F(WindowTest, a_window_without_a_handle_property) {
    fake.handleProperty = false;
    HWND h = Create();
#ifdef _WIN32
    // On Windows the handle must come from SDL's property. Without it the SDL window is destroyed
    // again, so nothing is left open behind the null answer.
    EXPECT_EQ(h, nullptr);
    EXPECT_TRUE(fake.windows.at(0).destroyed);
#else
    // Here the handle is made from the window id, as the SDL3 stand-in does.
    EXPECT_EQ(h, reinterpret_cast<HWND>(uintptr_t{1}));
#endif
}

TEST_F(WindowTest, window_and_class_fields) {
    HWND h = Create(WS_VISIBLE | WS_CAPTION);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(sdlw_GetWindowLongA(h, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&WindowTest::Proc));
    EXPECT_EQ(static_cast<DWORD>(sdlw_GetWindowLongA(h, GWL_STYLE)), DWORD(WS_VISIBLE | WS_CAPTION));
    int data = 0;
    // Setting a field answers the value it held before, which is 0 for user data that was never
    // set.
    EXPECT_EQ(sdlw_SetWindowLongA(h, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&data)), 0);
    EXPECT_EQ(sdlw_GetWindowLongA(h, GWL_USERDATA), reinterpret_cast<LONG_PTR>(&data));
    EXPECT_EQ(sdlw_SetWindowLongA(h, GWL_EXSTYLE, 8), 0);
    EXPECT_EQ(sdlw_GetWindowLongA(h, GWL_EXSTYLE), 8);
    EXPECT_EQ(sdlw_SetWindowLongA(h, GWL_HINSTANCE, 5), 0);  // not settable
    // An unknown index reads as 0, and so does any field of a null window, so 0 alone does not
    // tell a failure from an empty field.
    EXPECT_EQ(sdlw_GetWindowLongA(h, -99), 0);
    EXPECT_EQ(sdlw_GetWindowLongA(nullptr, GWL_STYLE), 0);
    EXPECT_EQ(sdlw_GetClassLongA(h, GCL_WNDPROC), reinterpret_cast<ULONG_PTR>(&WindowTest::Proc));
    // 0x77 is the cursor value that the fixture put into the class, so this is the class's own
    // field and not one of the window's.
    EXPECT_EQ(sdlw_GetClassLongA(h, GCL_HCURSOR), ULONG_PTR{0x77});
    EXPECT_EQ(sdlw_GetClassLongA(nullptr, GCL_HCURSOR), 0u);

    // A new procedure takes the window's messages.
    sdlw_SetWindowLongA(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&sdlw_DefWindowProcA));
    // Creation has already filled the record. It is emptied so that the check below shows whether
    // the old procedure still gets the new message.
    seen.clear();
    EXPECT_EQ(sdlw_SendMessageA(h, WM_NCHITTEST, 0, 0), 1);
    EXPECT_TRUE(seen.empty());
}

// A new style is turned into SDL calls by comparing it with the old one. Leaving the maximized
// state needs a restore first, then the border and the resizable flag are set.
TEST_F(WindowTest, style_changes_reach_the_sdl_window) {
    HWND h = Create(0x11C40000);
    fake.calls.clear();
    EXPECT_EQ(static_cast<DWORD>(sdlw_SetWindowLongA(h, GWL_STYLE, LONG_PTR(WS_POPUP | WS_VISIBLE))), 0x11C40000u);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"SDL_RestoreWindow 1", "SDL_SetWindowBordered(false) 1",
                                                     "SDL_SetWindowResizable(false) 1"}));
    fake.calls.clear();
    // Dropping WS_VISIBLE changes the stored style alone; SDL's window is not touched.
    sdlw_SetWindowLongA(h, GWL_STYLE, LONG_PTR(WS_POPUP));  // visibility only
    EXPECT_TRUE(fake.calls.empty());
    // The style before this one was not maximized, so no restore is expected. The caption brings
    // the border back, but without a sizing frame the window stays fixed in size.
    sdlw_SetWindowLongA(h, GWL_STYLE, LONG_PTR(WS_CAPTION));
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"SDL_SetWindowBordered(true) 1", "SDL_SetWindowResizable(false) 1"}));
}

TEST_F(WindowTest, geometry_with_sdl_borders_and_without) {
    HWND h = Create(WS_VISIBLE | WS_CAPTION, 10, 20, 300, 200);
    // Switched on only after creation, so Create has already placed the window with the style's
    // own borders. The fields set below replace that geometry.
    fake.bordersKnown = true;  // top 30, left/right/bottom 4
    FakeSdlWindow& w = fake.windows.at(0);
    w.x = 100;
    w.y = 50;
    w.w = 640;
    w.h = 480;
    RECT r;
    // SDL's position and size describe the client area, and the borders are added around it: left
    // 100 - 4 = 96, top 50 - 30 = 20, right 100 + 640 + 4 = 744, bottom 50 + 480 + 4 = 534.
    ASSERT_TRUE(sdlw_GetWindowRect(h, &r));
    EXPECT_EQ(r.left, 96);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 744);
    EXPECT_EQ(r.bottom, 534);
    ASSERT_TRUE(sdlw_GetClientRect(h, &r));
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 480);

    // The arguments describe the outer window, so the borders come off again: 808 - 8 = 800 wide,
    // 634 - 34 = 600 high, and the client corner lands at 4, 30. SWP_HIDEWINDOW also clears
    // WS_VISIBLE in the stored style.
    EXPECT_TRUE(sdlw_SetWindowPos(h, HWND_NOTOPMOST, 0, 0, 808, 634, SWP_HIDEWINDOW));
    EXPECT_EQ(w.w, 800);
    EXPECT_EQ(w.h, 600);
    EXPECT_EQ(w.x, 4);
    EXPECT_EQ(w.y, 30);
    EXPECT_EQ(sdlw_GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE, 0);
    // SWP_NOMOVE makes the 7, 7 count for nothing, so x stays 4. An outer width of 1 less 8 of
    // borders would be negative and is raised to 1.
    EXPECT_TRUE(sdlw_SetWindowPos(h, nullptr, 7, 7, 1, 1, SWP_NOMOVE | SWP_SHOWWINDOW));
    EXPECT_EQ(w.w, 1);  // never below one pixel
    EXPECT_EQ(w.x, 4);
    EXPECT_NE(sdlw_GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE, 0);

    // Without SDL's answer the style's own borders count; a frameless style has none.
    fake.bordersKnown = false;
    // Growing an empty rectangle yields the border widths themselves, with left and top negative,
    // so adding them to the client position gives the outer corner.
    RECT style = {0, 0, 0, 0};
    AdjustWindowRectEx(&style, WS_VISIBLE | WS_CAPTION, FALSE, 0);
    ASSERT_TRUE(sdlw_GetWindowRect(h, &r));
    EXPECT_EQ(r.left, w.x + style.left);
    EXPECT_EQ(r.top, w.y + style.top);
    // With WS_POPUP the outer rectangle equals the client area, even though SDL still gives no
    // borders.
    sdlw_SetWindowLongA(h, GWL_STYLE, LONG_PTR(WS_POPUP));
    ASSERT_TRUE(sdlw_GetWindowRect(h, &r));
    EXPECT_EQ(r.left, w.x);
    EXPECT_EQ(r.right, w.x + w.w);

    EXPECT_FALSE(sdlw_GetWindowRect(h, nullptr));
    EXPECT_FALSE(sdlw_GetClientRect(nullptr, &r));
    EXPECT_FALSE(sdlw_SetWindowPos(nullptr, nullptr, 0, 0, 1, 1, 0));
    EXPECT_TRUE(sdlw_SetRect(&r, 1, 2, 3, 4));
    EXPECT_EQ(r.bottom, 4);
    EXPECT_FALSE(sdlw_SetRect(nullptr, 1, 2, 3, 4));
}

// Three events are pushed, two for the first window and one for the second, to show that
// destroying a window takes only its own messages out of the queue.
TEST_F(WindowTest, destroying_sends_its_messages_and_drops_the_queue) {
    HWND a = Create();
    HWND b = Create();
    fake.PushWindow(sdl3::EVENT_WINDOW_SHOWN, IdOf(a));
    fake.PushWindow(sdl3::EVENT_WINDOW_SHOWN, IdOf(b));
    fake.PushWindow(sdl3::EVENT_WINDOW_HIDDEN, IdOf(a));
    MSG m;
    // Peeking without removal brings the pushed events into the queue while both windows are still
    // alive; otherwise there would be nothing to drop.
    sdlw_PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
    seen.clear();
    EXPECT_TRUE(sdlw_DestroyWindow(a));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, UINT{WM_DESTROY});
    EXPECT_EQ(seen[1].message, UINT{WM_NCDESTROY});
    EXPECT_TRUE(fake.windows[0].destroyed);
    std::vector<MSG> left = Drain();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].hwnd, b);
    // A handle that was destroyed is no longer known: a second destroy fails and the lookup
    // answers null, while the other window is unaffected.
    EXPECT_FALSE(sdlw_DestroyWindow(a));
    EXPECT_EQ(sdlw_window_of(a), nullptr);
    EXPECT_NE(sdlw_window_of(b), nullptr);
}

// The game's subclass of a window: counts what it is sent.
int s_nSubclassCalls = 0;
// It hands each message on to sdlw_DefWindowProcA and not to WindowTest::Proc, so while it is
// installed, nothing is added to seen.
LRESULT CALLBACK CountingSubclass(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ++s_nSubclassCalls;
    return sdlw_DefWindowProcA(hWnd, msg, wParam, lParam);
}

// Window cases run one after another in one process: the next one installs a new
// SDL, which hands out the handles of the one before again. Whether the old window
// was destroyed or only forgotten by the reset, the handle made again has the class's
// procedure, and a message reaches it once.
struct HandleAgainCase {
    const char* name;
    bool bDestroy;
};
const HandleAgainCase kHandleAgain[] = {{"destroyed_then_reset", true}, {"reset_while_open", false}};

TEST_F(WindowTest, a_handle_made_again_after_a_destroy_or_reset_has_the_class_procedure) {
    // What the fixture does between two tests.
    auto nextTest = [this] {
        // The order matters: the old state is reset first, then the fake is replaced so its ids
        // start over, and SetUp registers the class again. SetUp expects atom 0xC000, which holds
        // only if the reset emptied the class table.
        TearDown();
        fake = FakeSdl{};
        SetUp();
    };
    for (const HandleAgainCase& c : kHandleAgain) {
        SCOPED_TRACE(c.name);
        nextTest();
        HWND before = Create();
        ASSERT_NE(before, nullptr);
        // From here on the window has a procedure other than its class's. This is what must not
        // survive into the window that gets the same handle.
        sdlw_SetWindowLongA(before, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingSubclass));
        if (c.bDestroy) {
            ASSERT_TRUE(sdlw_DestroyWindow(before));
        }
        nextTest();
#ifndef _WIN32
        // The handle keeps nothing of the window before (here the stand-in holds what
        // was set on it; a subclass left there would call itself for SDL's messages).
        ASSERT_EQ(GetWindowLongPtrA(before, GWLP_WNDPROC), 0);
#endif
        s_nSubclassCalls = 0;

        HWND again = Create();
        // Without the same handle the case would prove nothing, so the test stops here if the fake
        // hands out another one.
        ASSERT_EQ(again, before);
        EXPECT_EQ(sdlw_GetWindowLongA(again, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&WindowTest::Proc));
        // Creation sent its own messages to the procedure, so the record is emptied before the one
        // under test.
        seen.clear();
        sdlw_SendMessageA(again, WM_USER, 0, 0);
        EXPECT_EQ(Seen(WM_USER).size(), 1u);
#ifndef _WIN32
        // Through the handle too: the music window's notifications reach the game
        // once, the others go to SDL's procedure (none here).
        SendMessageA(again, 0x4C8, 1, 525);
        SendMessageA(again, WM_USER + 1, 0, 0);
        EXPECT_EQ(Seen(0x4C8).size(), 1u);
        EXPECT_TRUE(Seen(WM_USER + 1).empty());
#endif
        EXPECT_EQ(s_nSubclassCalls, 0);
        sdlw_DestroyWindow(again);
    }
}

#ifndef _WIN32
// Here the handle's system procedure is the stand-in's record of what was set on it.
TEST_F(WindowTest, the_handle_forwards_music_notifications_to_the_game_until_destroyed) {
    HWND h = Create();
    seen.clear();
    SendMessageA(h, 0x4C8, 1, 525);
    SendMessageA(h, 0x1000, 0, 0);
    SendMessageA(h, WM_USER, 0, 0);  // not the game's: SDL's procedure (none here)
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, 0x4C8u);
    EXPECT_EQ(seen[0].lParam, 525);
    EXPECT_EQ(seen[1].message, 0x1000u);
    sdlw_DestroyWindow(h);
    // Destroying sent WM_DESTROY and WM_NCDESTROY to the procedure. They are cleared away so that
    // an empty record means the notification was not forwarded.
    seen.clear();
    SendMessageA(h, 0x4C8, 1, 525);
    EXPECT_TRUE(seen.empty());
}
#endif

}  // namespace
