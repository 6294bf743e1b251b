// The benchmark mode's run: the save's name, the load from the main menu and its
// failures, the frozen camera, warm-up and measuring, and the results files.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/bench/kor_bench.h"
#include "app/bench/kor_bench_local.h"
#include "app/framework/framework.h"
#include "colony/economy/colony.h"
#include "colony/services/app_state.h"
#include "fixtures/settings_start.h"
#include "fixtures/temp_dir.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"

namespace {

// Empty parts between two delimiters are kept, so columns keep their index, but a delimiter at the
// very end adds no part: a file of two newline-ended lines gives 2.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, by);) out.push_back(part);
    return out;
}

// The tests run on made-up time: clock holds the end of the last frame in milliseconds, and Frame
// feeds it to the benchmark as stamps. The run's state lives in the global s_kBench, so it is
// reset before and after each test.
class Bench : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.MakeDir("game"));
        ASSERT_TRUE(dir.MakeDir("user/logs"));
        ASSERT_TRUE(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()));
        KorSettings_Reset();
        ASSERT_EQ(KorTest_StartSettings(), 1);
        KorBench_Reset();
        g_nIntroState = KOR_INTRO_GAME;
        g_bAtMainMenu = 1;
        g_nGameCommand = 0;
        g_bQuit = 0;
        g_ppMapRows = nullptr;
        g_fToday = 40.0f;
    }
    // OnTheMap points g_ppMapRows at a member of this fixture, so the pointer has to be cleared
    // before the fixture goes.
    void TearDown() override {
        KorBench_Reset();
        g_ppMapRows = nullptr;
        KorSettings_Reset();
    }

    // One frame of ms milliseconds: 10 % update, 60 % drawing, 20 % cap, 10 % present.
    void Frame(double ms) {
        KorBench_BeforeFrame(nullptr);
        // A 10 ms frame starting at 5000 gives the stamps 5000, 5001, 5007, 5009 and 5010. The
        // next frame starts at 5010, so no time is lost between frames.
        const double t[5] = {clock, clock + ms * 0.1, clock + ms * 0.7, clock + ms * 0.9, clock + ms};
        clock += ms;
        KorBench_AfterFrame(t, 800, 600);
    }
    // Starts a run on the map as if the load had finished.
    void OnTheMap() {
        KorSet_SetStr("debug.bench_save", "deep");
        KorBench_BeforeFrame(nullptr);  // reads the settings
        // The state is forced only after the settings are read, because that first call leaves the
        // run waiting at the menu. Setting now and tLoad to the same time starts the load's time
        // limit here.
        s_kBench.state = KOR_BENCH_LOADING;
        s_kBench.now = s_kBench.tLoad = clock;
        g_bAtMainMenu = 0;
        // The single row is null: the map counts as present through this pointer alone, so there
        // are no tiles to read.
        g_ppMapRows = &row;
    }
    std::vector<std::string> FrameFiles() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.Join("user/logs"))) {
            const std::string name = e.path().filename().string();
            if (name.rfind("bench_frames_", 0) == 0) names.push_back(name);
        }
        return names;
    }

    KorTestDir dir;
    double clock = 5000;
    MapTile* row = nullptr;
};

// The ending is recognised in any mix of cases and needs its dot: "sav" gets one added, while
// ".sav" alone already counts as having it. An empty name leaves the benchmark off.
TEST_F(Bench, TheSavesNameGetsItsEndingOnlyWhenItHasNone) {
    const struct {
        const char* setting;
        const char* save;
    } cases[] = {{"reef", "reef.sav"}, {"REEF.SAV", "REEF.SAV"}, {"a.Sav", "a.Sav"},
                 {"sav", "sav.sav"},   {".sav", ".sav"},         {"reef.sa", "reef.sa.sav"}};
    for (const auto& c : cases) {
        KorBench_Reset();
        KorSet_SetStr("debug.bench_save", c.setting);
        KorBench_BeforeFrame(nullptr);
        EXPECT_EQ(s_kBench.state, KOR_BENCH_AT_MENU) << c.setting;
        EXPECT_STREQ(s_kBench.save, c.save);
    }
    KorBench_Reset();
    KorSet_SetStr("debug.bench_save", "");
    KorBench_BeforeFrame(nullptr);
    EXPECT_EQ(s_kBench.state, KOR_BENCH_OFF);
    EXPECT_FALSE(KorBench_Active());
}

TEST_F(Bench, WithoutALoadMenuTheRunEndsAfterTheMenuSettles) {
    KorSet_SetStr("debug.bench_save", "reef");
    Frame(16);
    EXPECT_EQ(s_kBench.state, KOR_BENCH_AT_MENU);
    g_nGameCommand = 4;  // the menu busy: the wait starts again
    Frame(1000);
    g_nGameCommand = 0;
    // Eight frames of 250 ms bound the wait: the menu has to settle within 2 seconds after the
    // command clears.
    for (int i = 0; i < 8 && !g_bQuit; ++i) Frame(250);
    EXPECT_EQ(s_kBench.state, KOR_BENCH_DONE);
    EXPECT_TRUE(g_bQuit);
    EXPECT_FALSE(dir.Exists("user/logs/bench_results.csv"));
}

TEST_F(Bench, ALoadThatNeverFinishesEndsTheRunAfterThreeMinutes) {
    OnTheMap();
    // OnTheMap has already set a map pointer; being at the main menu is what keeps this load
    // unfinished.
    g_bAtMainMenu = 1;
    EXPECT_TRUE(KorBench_Active());
    // Each frame checks the time of the last present before it.
    Frame(179000);
    // This frame ends 181000 ms after the start, but its check saw only 179000, so the run is
    // still loading. The next frame's check sees 181000, past the limit of 180000.
    Frame(2000);
    EXPECT_EQ(s_kBench.state, KOR_BENCH_LOADING);
    Frame(16);
    EXPECT_EQ(s_kBench.state, KOR_BENCH_DONE);
    EXPECT_TRUE(g_bQuit);
}

TEST_F(Bench, TheFarViewMovesTheCameraBackAndHoldsItFrozen) {
    // The view has to be set before OnTheMap, which reads the settings.
    KorSet_SetStr("debug.bench_view", "far");
    g_fCamera0 = 10, g_fCamera1 = 30, g_fCamera2 = 10;  // 20 above the look-at point
    g_fCamera3 = 10, g_fCamera4 = 10, g_fCamera5 = 10;
    g_fCamera6 = 0.5f;
    OnTheMap();
    Frame(16);
    EXPECT_EQ(s_kBench.state, KOR_BENCH_WARMUP);
    // Eye and look-at point rise by the same 60, so the direction of view is kept. The eye is
    // straight above the point, which makes moving back a pure rise.
    EXPECT_FLOAT_EQ(g_fCamera1, 30 + 60);
    EXPECT_FLOAT_EQ(g_fCamera4, 10 + 60);
    g_fCamera0 = 99, g_fCamera6 = 2;  // the frame update moves it
    Frame(16);
    EXPECT_FLOAT_EQ(g_fCamera0, 10);
    EXPECT_FLOAT_EQ(g_fCamera6, 0.5f);
    g_bAtMainMenu = 1;  // left to the main menu: no results
    Frame(16);
    EXPECT_EQ(s_kBench.state, KOR_BENCH_DONE);
    EXPECT_FALSE(dir.Exists("user/logs/bench_results.csv"));
}

TEST_F(Bench, AMeasuredRunWritesItsLineAndItsFrames) {
    KorSet_SetInt("debug.bench_warmup", 1);
    KorSet_SetInt("debug.bench_seconds", 5);
    KorSet_SetStr("debug.bench_label", "fast, wide");
    OnTheMap();
    // Fifty frames take 49 * 10 + 20 = 510 ms, about 98 per second, so 5 measured seconds hold
    // about 490 frames. The 1000 frames offered last 10.2 seconds, enough for warm-up and
    // measuring.
    for (int i = 0; i < 1000 && !g_bQuit; ++i) Frame(i % 50 == 49 ? 20.0 : 10.0);  // 100 fps, two slow frames a second
    ASSERT_EQ(s_kBench.state, KOR_BENCH_DONE);
    const std::vector<std::string> lines = Split(dir.ReadFile("user/logs/bench_results.csv"), '\n');
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::string> names = Split(lines[0], ',');
    const std::vector<std::string> cols = Split(lines[1], ',');
    ASSERT_EQ(names.size(), 30u);
    ASSERT_EQ(cols.size(), 30u) << lines[1];
    auto col = [&](const char* name) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return cols[i];
        return std::string("?");
    };
    // The comma in the label would split the column, so it becomes an underscore; the space stays
    // here but not in the file's name below.
    EXPECT_EQ(col("label"), "fast_ wide");
    EXPECT_EQ(col("exe"), std::to_string(sizeof(void*) * 8) + "-bit");
    EXPECT_EQ(col("renderer"), "d3d8");
    EXPECT_EQ(col("width") + "x" + col("height"), "800x600");
    EXPECT_EQ(col("save"), "deep.sav");
    EXPECT_EQ(col("view"), "saved");
    EXPECT_EQ(col("warmup_s"), "1");
    const int frames = std::stoi(col("frames"));
    EXPECT_GE(frames, 485);
    EXPECT_LE(frames, 500);
    EXPECT_NEAR(std::stod(col("fps")), 98.0, 1.5);
    EXPECT_EQ(col("p50_ms"), "10.000");
    EXPECT_EQ(col("max_ms"), "20.000");
    // One percent of 490 frames is about 5, and nearly 10 frames took 20 ms, so the slowest share
    // holds no 10 ms frame.
    EXPECT_EQ(col("low1pct_fps"), "50.00");  // the slowest 1 % are the 20 ms frames
    EXPECT_NEAR(std::stod(col("fps_third2")), 98.0, 3.0);
    EXPECT_EQ(col("move_ms"), col("present_ms"));
    // Drawing is 60 % of the mean frame of 10.2 ms, which is 6.12.
    EXPECT_NEAR(std::stod(col("render_ms")), 6.1, 0.2);
    EXPECT_EQ(col("day_start"), "40.0");
    EXPECT_EQ(col("settings").rfind("debug.dynamic_quads=", 0), 0u) << col("settings");
    EXPECT_NE(col("settings").find(" display.fps_cap="), std::string::npos);

    const std::vector<std::string> files = FrameFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].substr(files[0].size() - 15), "_fast__wide.txt");
    const std::vector<std::string> times = Split(dir.ReadFile("user/logs/" + files[0]), '\n');
    ASSERT_EQ(static_cast<int>(times.size()), frames + 1);
    EXPECT_EQ(times[0], "# frame times in ms, Present to Present, " + std::to_string(frames) + " frames");
    EXPECT_TRUE(times[1] == "10.000" || times[1] == "20.000") << times[1];

    // A second run appends its line only.
    KorBench_Reset();
    // The first run left the quit flag set, and the loop below would not run a single frame with
    // it.
    g_bQuit = 0;
    OnTheMap();
    for (int i = 0; i < 1000 && !g_bQuit; ++i) Frame(10.0);
    EXPECT_EQ(Split(dir.ReadFile("user/logs/bench_results.csv"), '\n').size(), 3u);
}

}  // namespace
