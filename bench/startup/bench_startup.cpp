// The game's start-up, intro skipped: from the start of its process to its first
// presented frame, on the demo data and SDL's offscreen driver. A library loaded
// before the game ends the process when that frame is presented, so each iteration
// is one whole process. Run with --benchmark_repetitions for the median and range.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"

extern char** environ;

namespace {

const int kFirstFrameExit = 77;  // as first_frame_exit.cpp ends the process

// Runs a program to its end; its exit status, or -1 when it could not start.
int Run(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::vector<char*> args, vars;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : env) vars.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    vars.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int started = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), vars.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The demo data with the game beside it, as scripts/run lays it out (the game folder
// is the program's own folder).
struct GameFolder {
    KorTestDir dir;
    bool ok = false;
    GameFolder() {
        namespace fs = std::filesystem;
        const fs::path bin = fs::path(KOR_GAME_PROGRAM).parent_path();
        ok = Run({KOR_DEMODATA_PROGRAM, dir.Path(), dir.Join("user/Korvellan")}, {}) == 0 &&
             Run({KOR_DEMOSTARTS_PROGRAM, dir.Path()}, {}) == 0;
        std::error_code error;
        fs::copy_file(KOR_GAME_PROGRAM, dir.Join("Korvellan"), error);
        for (const fs::directory_entry& e : fs::directory_iterator(bin, error))
            if (e.path().filename().string().rfind("lib", 0) == 0 && e.path().string().find(".so") != std::string::npos)
                fs::copy(e.path(), dir.Join(e.path().filename().string()), fs::copy_options::copy_symlinks, error);
        ok = ok && !error;
    }
};

double Lowest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Highest(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

void BM_StartupToFirstFrame(benchmark::State& state) {
    static GameFolder* s_pGame = new GameFolder();
    if (!s_pGame->ok) {
        state.SkipWithError("the demo data or the game could not be laid out");
        return;
    }
    const KorTestDir& dir = s_pGame->dir;
    const std::vector<std::string> env = {
        "PATH=" + std::string(getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin"),
        "HOME=" + dir.Path(),
        "XDG_DATA_HOME=" + dir.Join("user"),
        "SDL_VIDEODRIVER=offscreen",
        "ALSOFT_DRIVERS=null",
        "KOR_CRASHDUMP=0",
        "KOR_AUDIO_DISABLE_VIDEO=1",
        "KOR_DISPLAY_MODE=windowed",
        "KOR_DISPLAY_RESOLUTION=800x600",
        std::string("LD_PRELOAD=") + KOR_FIRST_FRAME_LIBRARY,
    };
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        int code = Run({dir.Join("Korvellan")}, env);
        auto t1 = std::chrono::steady_clock::now();
        if (code != kFirstFrameExit) {
            state.SkipWithError("the game ended before presenting a frame");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}
BENCHMARK(BM_StartupToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Lowest)
    ->ComputeStatistics("max", Highest);

}  // namespace
