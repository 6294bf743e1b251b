// Pacing on the fake clock: the millisecond conversion, the logic tick, the frame cap,
// "timing.log" and the fixed seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_clock.h"
#include "fixtures/settings_start.h"
#include "fixtures/scoped_env.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "platform/runtime/kor_timing.h"
#include "settings_fixture.h"

namespace {

class KorTimingTest : public KorRuntimeTest {
protected:
    void SetUp() override {
        KorRuntimeTest::SetUp();
        ASSERT_EQ(KorTest_StartSettings(), 1);
    }
    KorFakeClock m_clock{1000000};  // one count a microsecond
};

TEST_F(KorTimingTest, ClockCountsMicrosecondsFromTheFirstRead) {
    KorFakeClock clock(3);  // a coarse counter: three counts a second
    clock.AdvanceCounts(100);
    kor_time_ms();  // starts the clock (and costs the read)
    clock.AdvanceCounts(3);
    EXPECT_DOUBLE_EQ(kor_time_ms(), 1333.333);  // 4 counts: 1 s and 1/3 s to the microsecond
}

struct TickCase {
    const char* label;
    const char* hz;
    std::vector<unsigned> frameMs;  // gaps after the first frame
    std::vector<int> ticks;         // g_nKorTicks after each gap
    const char* logLine;
};

class KorTick : public KorTimingTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(KorTick, TicksPerFrame) {
    const TickCase& c = GetParam();
    KorSet_SetStr("debug.tick_hz", c.hz);
    kor_tick_frame();
    EXPECT_EQ(g_nKorTicks, 1);  // the first frame always gets one
    for (size_t i = 0; i < c.frameMs.size(); ++i) {
        m_clock.AdvanceMs(c.frameMs[i]);
        kor_tick_frame();
        EXPECT_EQ(g_nKorTicks, c.ticks[i]) << "frame " << i + 1;
    }
    EXPECT_NE(LaunchLog().find(c.logLine), std::string::npos) << LaunchLog();
}

INSTANTIATE_TEST_SUITE_P(
    Timing, KorTick,
    ::testing::Values(TickCase{"carry_remainder", "60", {16, 17, 17}, {0, 1, 2}, "Logic tick: 60 Hz\n"},
                      TickCase{"long_pause_limited", "60", {5000, 16}, {6, 0}, "Logic tick: 60 Hz\n"},
                      TickCase{"at_most_six", "1000", {7, 6}, {6, 6}, "Logic tick: 1000 Hz\n"},
                      TickCase{"too_slow_runs_at_60", "5", {1000}, {6}, "Logic tick: 60 Hz\n"},
                      TickCase{"too_fast_held_at_1000", "5000", {3}, {3}, "Logic tick: 1000 Hz\n"},
                      TickCase{"rate_10", "10", {100, 50, 50}, {1, 0, 1}, "Logic tick: 10 Hz\n"},
                      TickCase{"off_one_per_frame", "0", {0, 300, 5000}, {1, 1, 1},
                               "Logic tick: off (one per frame)\n"}),
    [](const ::testing::TestParamInfo<TickCase>& info) { return std::string(info.param.label); });

TEST_F(KorTimingTest, TickSurvivesTheClockWrapping) {
    m_clock.SetMs(0xFFFFFFF0u);
    kor_tick_frame();
    m_clock.AdvanceMs(50);  // wraps past 2^32
    kor_tick_frame();
    EXPECT_EQ(g_nKorTicks, 3);
}

// The frame cap on the fake counter (1 MHz): the deadline of a frame and the sleeps
// taken to reach it.
class KorFrameCap : public KorTimingTest {
protected:
    void Cap(const char* value) { KorSet_SetStr("display.fps_cap", value); }
};

TEST_F(KorFrameCap, WaitsForTheDeadlineAndKeepsTheCadence) {
    Cap("60");  // 16666 counts a frame
    kor_fps_cap_wait();  // the first capped frame only sets its deadline
    EXPECT_TRUE(m_clock.Sleeps().empty());
    int64_t deadline = m_clock.Counter() - 1 + 16666;
    m_clock.AdvanceMs(5);
    m_clock.ClearSleeps();
    kor_fps_cap_wait();
    ASSERT_FALSE(m_clock.Sleeps().empty());
    EXPECT_EQ(m_clock.Sleeps()[0], 9u);  // 11 ms to go: all but the last 2 slept
    for (size_t i = 1; i < m_clock.Sleeps().size(); ++i) EXPECT_EQ(m_clock.Sleeps()[i], 0u);
    EXPECT_GE(m_clock.Counter(), deadline);
    EXPECT_LE(m_clock.Counter(), deadline + 200);  // spun out the last part

    // A frame a little late keeps the cadence: the next deadline is one period on.
    m_clock.AdvanceCounts(deadline + 3000 - m_clock.Counter());
    m_clock.ClearSleeps();
    kor_fps_cap_wait();
    EXPECT_GE(m_clock.Counter(), deadline + 16666);
    EXPECT_LE(m_clock.Counter(), deadline + 16666 + 200);
    EXPECT_EQ(m_clock.Sleeps()[0], 11u);
    EXPECT_NE(LaunchLog().find("Frame cap: 60 fps\n"), std::string::npos);
}

TEST_F(KorFrameCap, VeryLateFrameDropsTheCadence) {
    Cap("60");
    kor_fps_cap_wait();
    m_clock.AdvanceMs(16 + 30);  // 30 ms past the deadline: more than a period late
    m_clock.ClearSleeps();
    kor_fps_cap_wait();
    EXPECT_TRUE(m_clock.Sleeps().empty());  // no catch-up burst
    int64_t newDeadline = m_clock.Counter() - 1 + 16666;
    m_clock.ClearSleeps();
    kor_fps_cap_wait();
    EXPECT_GE(m_clock.Counter(), newDeadline);
    EXPECT_EQ(m_clock.Sleeps()[0], 14u);
}

TEST_F(KorFrameCap, LowCapIsTenAndOffNeverWaits) {
    Cap("5");
    kor_fps_cap_wait();
    m_clock.ClearSleeps();
    kor_fps_cap_wait();
    EXPECT_EQ(m_clock.Sleeps()[0], 97u);  // a 100 ms period
    EXPECT_NE(LaunchLog().find("Frame cap: 10 fps\n"), std::string::npos);

    Cap("off");  // the change resets the period
    m_clock.ClearSleeps();
    kor_fps_cap_wait();
    kor_fps_cap_wait();
    EXPECT_TRUE(m_clock.Sleeps().empty());
    EXPECT_NE(LaunchLog().find("Frame cap: off\n"), std::string::npos);
}

TEST_F(KorFrameCap, RefreshUsesTheMonitorRate) {
    Cap("refresh");
    kor_fps_cap_wait();
    EXPECT_NE(LaunchLog().find("Frame cap: 60 fps\n"), std::string::npos);
}

TEST_F(KorTimingTest, TimingLogLines) {
    KorSet_SetStr("debug.timing_log", "on");
    kor_time_ms();  // time 0
    m_clock.AdvanceCounts(1499);
    EXPECT_EQ(kor_timing_note("texture load", "rock.bmp", 0, 0.0), 1);  // read at 1.5 ms
    EXPECT_EQ(kor_timing_note("sound", nullptr, 7, 1.0), 1);
    kor_timing_frame();
    m_clock.AdvanceMs(41);
    kor_timing_frame();  // a slow frame
    EXPECT_EQ(kor_timing_parts(0, 1, 2, 3, 4), 0);
    EXPECT_EQ(kor_timing_parts(4, 10, 30, 40, 5000), 1);  // the window is full
    KorTiming_Reset();  // closes the log
    EXPECT_EQ(ReadText("user/logs/timing.log"),
              "# ms since start | event | name | duration ms\n"
              "       0.0  texture load           rock.bmp  1.50\n"
              "       1.0  sound                  7  0.50\n"
              "       1.5  slow frame             -  41.00\n"
              "    5000.0  frame parts ms         move 3.50  render 10.50  cap 5.50  present 2480.50  (avg of 2)  "
              "slowest 4996.0: move 6.0  render 20.0  cap 10.0  present 4960.0\n");
}

TEST_F(KorTimingTest, TimingLogOffWritesNothing) {
    EXPECT_EQ(kor_timing_note("x", "y", 0, 0.0), 0);
    EXPECT_EQ(kor_timing_parts(0, 1, 2, 3, 6000), 0);
    EXPECT_FALSE(m_game.Exists("user/logs/timing.log"));
}

struct SeedCase {
    const char* label;
    const char* value;  // null: unset
    bool fixed;
    unsigned seed;
};

class KorSeed : public KorTimingTest, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(KorSeed, FromTheEnvironment) {
    const SeedCase& c = GetParam();
    KorScopedEnv env("KOR_SEED", c.value);
    EXPECT_EQ(kor_seed_map(1234u), c.fixed ? c.seed : 1234u);
    zr_srand(99);
    kor_seed_game_start();
    EXPECT_EQ((unsigned)g_nRandSeed, c.fixed ? c.seed : 99u);
    std::string line = c.fixed ? "Fixed random seed: " + std::to_string(c.seed) + "\n"
                               : std::string("Random seed: from the clock\n");
    EXPECT_NE(LaunchLog().find(line), std::string::npos) << LaunchLog();
}

INSTANTIATE_TEST_SUITE_P(Timing, KorSeed,
                         ::testing::Values(SeedCase{"decimal", "42", true, 42}, SeedCase{"hex", "0x10", true, 16},
                                           SeedCase{"octal", "010", true, 8}, SeedCase{"zero", "0", true, 0},
                                           SeedCase{"largest", "4294967295", true, 4294967295u},
                                           SeedCase{"minus_one_wraps", "-1", true, 4294967295u},
                                           SeedCase{"too_large_for_32_bits", "4294967296", false, 0},
                                           SeedCase{"letters_after_digits", "12abc", false, 0},
                                           SeedCase{"bad_octal", "09", false, 0},
                                           SeedCase{"empty", "", false, 0}, SeedCase{"unset", nullptr, false, 0}),
                         [](const ::testing::TestParamInfo<SeedCase>& info) { return std::string(info.param.label); });

TEST_F(KorTimingTest, SeedIsReadOncePerRun) {
    {
        KorScopedEnv env("KOR_SEED", "5");
        EXPECT_EQ(kor_seed_map(1), 5u);
    }
    KorScopedEnv env("KOR_SEED", "6");
    EXPECT_EQ(kor_seed_map(1), 5u);
}

}  // namespace
