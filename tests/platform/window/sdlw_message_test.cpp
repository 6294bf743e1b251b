// The message ring, event translation, reading, sending and the default procedure.
#include "platform/window/window_fixture.h"

#include <string>

namespace {

// The parts of a MSG that a case compares. The window is checked separately, and time and position
// have a test of their own.
struct Expected {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// One case: push queues SDL events for the given window id, and messages is the complete list
// expected, in order. An empty list states that the events post nothing.
struct TranslationCase {
    const char* name;
    std::function<void(FakeSdl&, sdl3::WindowID)> push;
    std::vector<Expected> messages;  // wParam ~0 stands for the window's handle
};

// The handle is known only once the test has created its window, so the table carries this
// all-ones marker and the comparison swaps the real handle in.
constexpr WPARAM kHandle = ~WPARAM{0};

class Translation : public WindowTest, public ::testing::WithParamInterface<TranslationCase> {};

TEST_P(Translation, posts_the_messages_of_the_event) {
    HWND h = Create();
    // The minimized, maximized and restored events are pushed without a size, so the expected 640
    // by 480 can only come from the window itself.
    fake.windows.at(0).w = 640;
    fake.windows.at(0).h = 480;
    GetParam().push(fake, IdOf(h));
    std::vector<MSG> got = Drain();
    // Must be an ASSERT: the loop below indexes the expected list by the number of messages
    // received.
    ASSERT_EQ(got.size(), GetParam().messages.size());
    for (size_t i = 0; i < got.size(); ++i) {
        const Expected& e = GetParam().messages[i];
        EXPECT_EQ(got[i].hwnd, h);
        EXPECT_EQ(got[i].message, e.message) << i;
        EXPECT_EQ(got[i].wParam, e.wParam == kHandle ? reinterpret_cast<WPARAM>(h) : e.wParam) << i;
        EXPECT_EQ(got[i].lParam, e.lParam) << i;
    }
}

using F = FakeSdl;
// Wheel turns are given in notches of 120 in the high word of wParam, as a signed 16-bit number:
// -120 is 0xFF88, and 1000 notches, 120000, is held to 0x7FFF. In the cursor messages, 0x02000001
// is HTCLIENT in the low word and WM_MOUSEMOVE, 0x0200, in the high word.
INSTANTIATE_TEST_SUITE_P(
    Events, Translation,
    ::testing::Values(
        TranslationCase{"quit", [](F& f, sdl3::WindowID) { f.PushQuit(); }, {{WM_SYSCOMMAND, SC_CLOSE, 0}}},
        TranslationCase{"close_requested",
                        [](F& f, sdl3::WindowID id) { f.PushWindow(sdl3::EVENT_WINDOW_CLOSE_REQUESTED, id); },
                        {{WM_SYSCOMMAND, SC_CLOSE, 0}}},
        TranslationCase{"shown_and_hidden",
                        [](F& f, sdl3::WindowID id) {
                            f.PushWindow(sdl3::EVENT_WINDOW_SHOWN, id);
                            f.PushWindow(sdl3::EVENT_WINDOW_HIDDEN, id);
                        },
                        {{WM_SHOWWINDOW, 1, 0}, {WM_SHOWWINDOW, 0, 0}}},
        TranslationCase{"moved",
                        [](F& f, sdl3::WindowID id) { f.PushWindow(sdl3::EVENT_WINDOW_MOVED, id, -5, 70); },
                        {{WM_MOVE, 0, MAKELPARAM(-5, 70)}}},
        TranslationCase{"resized_while_maximized",
                        [](F& f, sdl3::WindowID id) {
                            // The resize event says nothing about maximizing; the window's flag
                            // makes the message SIZE_MAXIMIZED.
                            f.Find(id)->flags |= sdl3::WINDOW_MAXIMIZED;
                            f.PushWindow(sdl3::EVENT_WINDOW_RESIZED, id, 1024, 768);
                        },
                        {{WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(1024, 768)}}},
        TranslationCase{"minimized_maximized_restored",
                        [](F& f, sdl3::WindowID id) {
                            f.PushWindow(sdl3::EVENT_WINDOW_MINIMIZED, id);
                            f.PushWindow(sdl3::EVENT_WINDOW_MAXIMIZED, id);
                            f.PushWindow(sdl3::EVENT_WINDOW_RESTORED, id);
                        },
                        {{WM_SIZE, SIZE_MINIMIZED, 0},
                         {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(640, 480)},
                         {WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480)}}},
        TranslationCase{"focus",
                        [](F& f, sdl3::WindowID id) {
                            f.PushWindow(sdl3::EVENT_WINDOW_FOCUS_GAINED, id);
                            f.PushWindow(sdl3::EVENT_WINDOW_FOCUS_LOST, id);
                        },
                        {{WM_ACTIVATE, WA_ACTIVE, 0}, {WM_ACTIVATE, WA_INACTIVE, 0}}},
        TranslationCase{"window_event_of_an_unknown_window",
                        [](F& f, sdl3::WindowID id) {
                            // Neither id belongs to a window, and both events are dropped. Mouse
                            // events differ: a later case sends those of an unknown window to the
                            // first one.
                            f.PushWindow(sdl3::EVENT_WINDOW_SHOWN, id + 7);
                            f.PushWindow(sdl3::EVENT_WINDOW_SHOWN, 0);
                        },
                        {}},
        TranslationCase{"motion_truncates_toward_zero",
                        [](F& f, sdl3::WindowID id) { f.PushMotion(id, 10.7f, 20.2f, 1, 1); },
                        {{WM_SETCURSOR, kHandle, 0x02000001}, {WM_MOUSEMOVE, 0, (20 << 16) | 10}}},
        TranslationCase{"wheel_up_one_notch_at_the_mouse",
                        [](F& f, sdl3::WindowID id) {
                            // A wheel event here brings no position of its own, so its message
                            // uses the last motion's, cut to 10 and 20.
                            f.PushMotion(id, 10.7f, 20.2f, 0, 0);
                            f.PushWheel(id, 1.0f);
                        },
                        {{WM_SETCURSOR, kHandle, 0x02000001},
                         {WM_MOUSEMOVE, 0, (20 << 16) | 10},
                         {WM_MOUSEWHEEL, WPARAM{120} << 16, (20 << 16) | 10}}},
        TranslationCase{"flipped_wheel_is_negated",
                        [](F& f, sdl3::WindowID id) { f.PushWheel(id, 1.0f, true); },
                        {{WM_MOUSEWHEEL, WPARAM{0xFF88} << 16, 0}}},
        TranslationCase{"huge_wheel_is_held_to_16_bits",
                        [](F& f, sdl3::WindowID id) { f.PushWheel(id, 1000.0f); },
                        {{WM_MOUSEWHEEL, WPARAM{0x7FFF} << 16, 0}}},
        TranslationCase{"buttons_do_not_move_the_mouse",
                        [](F& f, sdl3::WindowID id) {
                            // Button messages use the event's own position, 3 and 4, but do not
                            // store it: the wheel message after them still reports 0 and 0. Only
                            // the press is preceded by WM_SETCURSOR, not the release.
                            f.PushButton(id, 1, true, 3.9f, 4.1f);
                            f.PushButton(id, 1, false, 3.9f, 4.1f);
                            f.PushWheel(id, -1.0f);
                        },
                        {{WM_SETCURSOR, kHandle, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
                         {WM_LBUTTONDOWN, 0, MAKELPARAM(3, 4)},
                         {WM_LBUTTONUP, 0, MAKELPARAM(3, 4)},
                         {WM_MOUSEWHEEL, WPARAM{0xFF88} << 16, 0}}},
        TranslationCase{"middle_right_and_extra_buttons",
                        [](F& f, sdl3::WindowID id) {
                            // Five buttons are released but four messages are expected, as button
                            // 6 has no Win32 counterpart. Buttons 4 and 5 share WM_XBUTTONUP and
                            // are told apart by 1 or 2 in the high word of wParam.
                            for (uint8_t b = 2; b <= 6; ++b)
                                f.PushButton(id, b, false, 1, 2);
                        },
                        {{WM_MBUTTONUP, 0, MAKELPARAM(1, 2)},
                         {WM_RBUTTONUP, 0, MAKELPARAM(1, 2)},
                         {WM_XBUTTONUP, 0x10000, MAKELPARAM(1, 2)},
                         {WM_XBUTTONUP, 0x20000, MAKELPARAM(1, 2)}}},
        TranslationCase{"mouse_of_an_unknown_window_goes_to_the_first",
                        [](F& f, sdl3::WindowID id) { f.PushButton(id + 9, 3, true, 0, 0); },
                        {{WM_SETCURSOR, kHandle, MAKELPARAM(HTCLIENT, WM_RBUTTONDOWN)}, {WM_RBUTTONDOWN, 0, 0}}},
        TranslationCase{"keys_post_nothing",
                        [](F& f, sdl3::WindowID) {
                            // Keys post no window messages; the keyboard is read through the
                            // DirectInput device state.
                            f.PushKey(4, true);
                            f.PushKey(4, false);
                        },
                        {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, messages_carry_the_time_and_mouse_position) {
    HWND h = Create();
    fake.ticks = 500;
    // This reading fixes the clock's origin at tick 500, so a message posted at tick 525 is
    // stamped 1000025. Without it the origin would be set later and the expected time would not
    // hold.
    EXPECT_EQ(sdlw_timeGetTime(), 1000000u);
    fake.ticks = 525;
    fake.PushMotion(IdOf(h), 33, 44, 0, 0);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 2u);
    // Index 1 is WM_MOUSEMOVE; the motion posts WM_SETCURSOR ahead of it.
    EXPECT_EQ(got[1].time, 1000025u);
    EXPECT_EQ(got[1].pt.x, 33);
    EXPECT_EQ(got[1].pt.y, 44);
}

TEST_F(WindowTest, the_focus_hook_hears_of_focus_of_known_windows_only) {
    // The hook's lambda captures nothing, so its calls go into a static vector, which outlives a
    // single run and has to be cleared first.
    static std::vector<int> s_calls;
    s_calls.clear();
    sdlw_focus_hook = [](int focused) { s_calls.push_back(focused); };
    HWND h = Create();
    fake.PushWindow(sdl3::EVENT_WINDOW_FOCUS_GAINED, IdOf(h));
    // No window has this id, so the event must neither post a message nor reach the hook: two
    // messages and the calls 1, 0 remain.
    fake.PushWindow(sdl3::EVENT_WINDOW_FOCUS_LOST, IdOf(h) + 1);
    fake.PushWindow(sdl3::EVENT_WINDOW_FOCUS_LOST, IdOf(h));
    EXPECT_EQ(Drain().size(), 2u);
    EXPECT_EQ(s_calls, (std::vector<int>{1, 0}));
}

TEST_F(WindowTest, a_full_ring_drops_new_messages_until_one_is_read) {
    HWND h = Create();
    // The ring holds 4096 messages, so the ten events numbered 4096 to 4105 are lost, not kept for
    // later. Each number travels as the x position and comes back as lParam, which shows which
    // ones got in.
    for (int i = 0; i < 4096 + 10; ++i)
        fake.PushWindow(sdl3::EVENT_WINDOW_MOVED, IdOf(h), i, 0);
    MSG m;
    ASSERT_TRUE(sdlw_PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.lParam, 0);
    // One place is free: of two more events only the first gets in.
    fake.PushWindow(sdl3::EVENT_WINDOW_MOVED, IdOf(h), 9000, 0);
    fake.PushWindow(sdl3::EVENT_WINDOW_MOVED, IdOf(h), 9001, 0);
    std::vector<MSG> rest = Drain();
    // After one read, messages 1 to 4095 are left, and 9000 takes the free place at index 4095.
    // 9001 finds the ring full again.
    ASSERT_EQ(rest.size(), 4096u);
    EXPECT_EQ(rest[0].lParam, 1);
    EXPECT_EQ(rest[4094].lParam, 4095);
    EXPECT_EQ(rest[4095].lParam, 9000);
}

TEST_F(WindowTest, a_filtered_peek_takes_a_message_from_the_middle) {
    HWND a = Create();
    HWND b = Create();
    fake.PushWindow(sdl3::EVENT_WINDOW_MOVED, IdOf(a), 1, 0);
    fake.PushWindow(sdl3::EVENT_WINDOW_MOVED, IdOf(a), 2, 0);
    fake.PushWindow(sdl3::EVENT_WINDOW_MOVED, IdOf(b), 3, 0);
    // Another message for the first window follows the one for b, so removing 3 leaves a gap
    // inside the ring. The others must close up and keep their order: 1, 2, 4.
    fake.PushWindow(sdl3::EVENT_WINDOW_MOVED, IdOf(a), 4, 0);
    MSG m;
    // With PM_NOREMOVE the message stays where it is, so the next call finds the same one.
    ASSERT_TRUE(sdlw_PeekMessageA(&m, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.lParam, 3);
    ASSERT_TRUE(sdlw_PeekMessageA(&m, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.lParam, 3);
    EXPECT_FALSE(sdlw_PeekMessageA(&m, b, 0, 0, PM_REMOVE));
    // A range filter, then the rest in their order.
    EXPECT_FALSE(sdlw_PeekMessageA(&m, nullptr, WM_SIZE, WM_SIZE, PM_REMOVE));
    std::vector<MSG> rest = Drain();
    ASSERT_EQ(rest.size(), 3u);
    EXPECT_EQ(rest[0].lParam, 1);
    EXPECT_EQ(rest[1].lParam, 2);
    EXPECT_EQ(rest[2].lParam, 4);
    EXPECT_FALSE(sdlw_PeekMessageA(nullptr, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, quit_comes_after_every_queued_message_and_once) {
    HWND h = Create();
    fake.PushWindow(sdl3::EVENT_WINDOW_SHOWN, IdOf(h));
    fake.PushWindow(sdl3::EVENT_WINDOW_HIDDEN, IdOf(h));
    // The quit is held apart from the ring and handed out only once the ring is empty, though it
    // is posted here before any message has been read. The filtered peek below must not use it up.
    sdlw_PostQuitMessage(3);
    MSG m;
    // A window filter or a range without WM_QUIT never sees it.
    EXPECT_FALSE(sdlw_PeekMessageA(&m, h, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    // The results are 1 for a message, 0 for WM_QUIT and -1 for a failure. A loop that only tests
    // for nonzero would go on running at -1.
    EXPECT_EQ(sdlw_GetMessageA(&m, nullptr, 0, 0), 1);
    EXPECT_EQ(m.message, UINT{WM_SHOWWINDOW});
    EXPECT_EQ(sdlw_GetMessageA(&m, nullptr, 0, 0), 1);
    EXPECT_EQ(sdlw_GetMessageA(&m, nullptr, 0, 0), 0);
    EXPECT_EQ(m.message, UINT{WM_QUIT});
    EXPECT_EQ(m.hwnd, nullptr);
    EXPECT_EQ(m.wParam, WPARAM{3});
    // Nothing more can come from the fake: the wait fails instead of blocking.
    EXPECT_EQ(sdlw_GetMessageA(&m, nullptr, 0, 0), -1);
}

// No window has been created, so video is not up and no event could end a wait; the call has to
// return -1 instead of blocking. A posted quit needs no video and is still delivered.
TEST_F(WindowTest, get_message_without_video_fails_at_once) {
    MSG m;
    EXPECT_EQ(sdlw_GetMessageA(&m, nullptr, 0, 0), -1);
    sdlw_PostQuitMessage(0);
    EXPECT_EQ(sdlw_GetMessageA(&m, nullptr, 0, 0), 0);
}

TEST_F(WindowTest, dispatch_calls_the_procedure_of_live_windows) {
    HWND h = Create();
    // Returning true for WM_USER makes 42 the window procedure's result, which DispatchMessage
    // must pass back unchanged.
    answer = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* out) {
        *out = 42;
        return msg == WM_USER;
    };
    MSG m = {h, WM_USER, 1, 2, 0, {0, 0}};
    EXPECT_EQ(sdlw_DispatchMessageA(&m), 42);
    EXPECT_EQ(sdlw_TranslateMessage(&m), 0);
    // Without a window there is no procedure to call, so the answer is 0; a null message is
    // handled the same way.
    m.hwnd = nullptr;
    EXPECT_EQ(sdlw_DispatchMessageA(&m), 0);
    EXPECT_EQ(sdlw_DispatchMessageA(nullptr), 0);
}

TEST_F(WindowTest, close_through_the_default_procedure_destroys_the_window) {
    HWND h = Create();
    fake.PushWindow(sdl3::EVENT_WINDOW_CLOSE_REQUESTED, IdOf(h));
    // Queued behind the close for the same window. Destroying the window has to throw it away,
    // which the empty Drain at the end checks.
    fake.PushWindow(sdl3::EVENT_WINDOW_SHOWN, IdOf(h));
    MSG m;
    ASSERT_TRUE(sdlw_PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    ASSERT_EQ(m.message, UINT{WM_SYSCOMMAND});
    // Forgets the messages seen during creation, so that the list below holds only what the one
    // dispatch sets off. That whole chain, down to WM_NCDESTROY, runs inside the call.
    seen.clear();
    sdlw_DispatchMessageA(&m);  // SC_CLOSE sends WM_CLOSE; WM_CLOSE destroys
    std::vector<UINT> order;
    for (const SeenMessage& s : seen)
        order.push_back(s.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(sdlw_window_of(h), nullptr);
}

TEST_F(WindowTest, messages_to_a_destroyed_window_go_nowhere) {
    HWND h = Create();
    int closes = 0;
    // Counts the closes that reach the procedure, then returns false so that the default handling
    // goes on and destroys the window.
    answer = [&](HWND hWnd, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_CLOSE)
            ++closes;
        // A close arriving while the window is destroyed must not clean up again.
        if (msg == WM_DESTROY) {
            // The window must already count as gone when WM_DESTROY is sent: this nested close
            // returns 0 without reaching the procedure, so closes stays at 1. Otherwise the game
            // would run its clean-up twice.
            EXPECT_EQ(sdlw_SendMessageA(hWnd, WM_CLOSE, 0, 0), 0);
        }
        return false;
    };
    EXPECT_EQ(sdlw_SendMessageA(h, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(closes, 1);
    seen.clear();
    // After destruction the old handle is refused both when sent to and when dispatched to, so a
    // stale handle held by the game reaches no procedure.
    EXPECT_EQ(sdlw_SendMessageA(h, WM_CLOSE, 0, 0), 0);
    MSG m = {h, WM_CLOSE, 0, 0, 0, {0, 0}};
    EXPECT_EQ(sdlw_DispatchMessageA(&m), 0);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(closes, 1);
}

TEST_F(WindowTest, default_procedure_answers) {
    HWND h = Create();
    EXPECT_EQ(sdlw_DefWindowProcA(nullptr, WM_NCCREATE, 0, 0), 1);
    EXPECT_EQ(sdlw_DefWindowProcA(nullptr, WM_NCHITTEST, 0, 0), 1);
    // The low word of lParam says which part of the window was hit. Only the client area is
    // answered with 1, and it leaves 0x77 as the current cursor, which the SetCursor below returns
    // as the previous one.
    EXPECT_EQ(sdlw_DefWindowProcA(h, WM_SETCURSOR, 0, MAKELPARAM(HTCAPTION, 0)), 0);
    EXPECT_EQ(sdlw_DefWindowProcA(h, WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), 1);
    EXPECT_EQ(sdlw_SetCursor(nullptr), reinterpret_cast<HCURSOR>(uintptr_t{0x77}));
    fake.calls.clear();
    // Win32 keeps the low four bits of this wParam for its own use, so SC_MINIMIZE with 3 added
    // must still minimise. WM_PAINT at the end makes no SDL call.
    sdlw_DefWindowProcA(h, WM_SYSCOMMAND, SC_MINIMIZE | 3, 0);
    sdlw_DefWindowProcA(h, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    sdlw_DefWindowProcA(h, WM_SYSCOMMAND, SC_RESTORE, 0);
    sdlw_DefWindowProcA(h, WM_PAINT, 0, 0);
    EXPECT_EQ(fake.calls,
              (std::vector<std::string>{"SDL_MinimizeWindow 1", "SDL_MaximizeWindow 1", "SDL_RestoreWindow 1"}));
}

TEST_F(WindowTest, set_cursor_keeps_the_handle_and_shows_or_hides) {
    // The result is the previous handle, which starts out as 1. The new one is remembered even
    // while video is down, so the first call after Create returns null.
    EXPECT_EQ(sdlw_SetCursor(nullptr), reinterpret_cast<HCURSOR>(uintptr_t{1}));
    EXPECT_TRUE(fake.calls.empty());  // video not up yet
    Create();
    fake.calls.clear();
    EXPECT_EQ(sdlw_SetCursor(reinterpret_cast<HCURSOR>(uintptr_t{9})), nullptr);
    EXPECT_EQ(sdlw_SetCursor(nullptr), reinterpret_cast<HCURSOR>(uintptr_t{9}));
    // Only whether the handle is null matters to SDL: 9 shows the cursor and null hides it.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"SDL_ShowCursor", "SDL_HideCursor"}));
}

}  // namespace
