// The game's clock, and the calls that do nothing here (with the bounded wsprintfA).
#include "platform/window/window_fixture.h"

#include <cstring>
#include <string>

namespace {

// The first reading fixes the clock's origin: whatever tick count SDL reports at that moment,
// 123456 here, reads as 1000000. Later readings add the SDL ticks gone by since, so 16 more ticks
// give 1000016.
TEST_F(WindowTest, the_clock_starts_at_one_million_and_follows_sdl) {
    fake.ticks = 123456;
    EXPECT_EQ(sdlw_timeGetTime(), 1000000u);
    fake.ticks += 16;
    EXPECT_EQ(sdlw_timeGetTime(), 1000016u);
    fake.ticks += 4000000000u;  // past the 32 bits: wraps like Win32's clock
    EXPECT_EQ(sdlw_timeGetTime(), static_cast<DWORD>(1000016u + 4000000000u));
}

// The clock works with no API set, again starting at 1000000. Once SDL is installed it takes a
// fresh origin, so tick 77 reads as 1000000 and tick 80 as 1000003. A caller can therefore see
// time step back across the switch.
TEST_F(WindowTest, without_sdl_the_clock_runs_on_the_tick_count_then_restarts_on_sdl) {
    sdlw_set_api(nullptr);
    DWORD first = sdlw_timeGetTime();
    EXPECT_EQ(first, 1000000u);
    EXPECT_GE(sdlw_timeGetTime(), first);
    EXPECT_EQ(sdlw_load(), 0);
    FakeSdl_Install(fake);
    fake.ticks = 77;
    EXPECT_EQ(sdlw_timeGetTime(), 1000000u);
    fake.ticks = 80;
    EXPECT_EQ(sdlw_timeGetTime(), 1000003u);
    EXPECT_EQ(sdlw_load(), 1);
}

TEST_F(WindowTest, without_sdl_nothing_opens) {
    sdlw_set_api(nullptr);
    EXPECT_EQ(sdlw_video(), 0);
#ifndef _WIN32
    // (On Windows this would show the system's message box.)
    EXPECT_EQ(Create(), nullptr);
#endif
    MSG m;
    EXPECT_FALSE(sdlw_PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST(WindowStubs, accelerators_and_dialogs_do_nothing) {
    EXPECT_EQ(sdlw_LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(113)), nullptr);
    EXPECT_EQ(sdlw_TranslateAcceleratorA(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(sdlw_DialogBoxParamA(nullptr, MAKEINTRESOURCEA(144), nullptr, nullptr, 0), IDCANCEL);
    EXPECT_EQ(sdlw_EndDialog(nullptr, 1), TRUE);
    EXPECT_EQ(sdlw_GetDlgItem(nullptr, 1), nullptr);
    EXPECT_EQ(sdlw_EnableWindow(nullptr, TRUE), FALSE);
}

TEST(WindowStubs, wsprintf_formats_and_stops_at_1024_bytes) {
    char buf[2048];
    EXPECT_EQ(sdlw_wsprintfA(buf, "%s %d", "level", 7), 7);
    EXPECT_STREQ(buf, "level 7");
    // 2000 characters exceed the limit yet fit in buf, so a write past 1024 bytes would land on
    // the 'Z' filling and show up there. The limit counts the terminator: 1023 characters, then
    // the zero at buf[1023].
    std::string longText(2000, 'a');
    std::memset(buf, 'Z', sizeof(buf));
    EXPECT_EQ(sdlw_wsprintfA(buf, "%s", longText.c_str()), 1023);
    EXPECT_EQ(std::strlen(buf), 1023u);
    EXPECT_EQ(buf[1024], 'Z');  // nothing written past the limit
    EXPECT_EQ(sdlw_wsprintfA(nullptr, "%s", "x"), 0);
}

}  // namespace
