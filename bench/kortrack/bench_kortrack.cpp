// kortrack against the FFmpeg command line, both turning the same three-minute stereo
// WMA (tones over pink noise) into Ogg Vorbis at quality 0.5 (FFmpeg's -q:a 5), each
// as a whole process.
// The "audio_x" counter is seconds of music converted per second of wall time. The
// side-by-side benchmark runs both in turn in every iteration, so the machine's load
// falls on both alike; its "ratio" is kortrack's wall time over FFmpeg's (run with
// --benchmark_repetitions for the median and range).
#include "kortrack_test_util.h"

#include "fixtures/temp_dir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const double kSeconds = 180.0;

const KorTestDir& Bench_Folder() {
    static KorTestDir* s_pDir = [] {
        KorTestDir* dir = new KorTestDir();
        if (!Kt_MakeToneWma(dir->Join("music.wma"), 2, 44100, kSeconds, true)) {
            fprintf(stderr, "bench_kortrack: the FFmpeg command line could not make the WMA file\n");
        }
        return dir;
    }();
    return *s_pDir;
}

std::vector<std::string> KortrackArgs(const KorTestDir& dir) {
    return {KORTRACK_PROGRAM, dir.Join("music.wma"), dir.Join("kortrack.ogg"), "0.5"};
}
std::vector<std::string> FfmpegArgs(const KorTestDir& dir) {
    return {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", dir.Join("music.wma"), "-c:a",
            "libvorbis", "-q:a", "5", dir.Join("ffmpeg.ogg")};
}

void Bench_Run(benchmark::State& state, const std::vector<std::string>& argv) {
    for (auto _ : state) {
        if (Kt_Run(argv, "/dev/null") != 0) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    state.counters["audio_x"] =
        benchmark::Counter(kSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Kortrack(benchmark::State& state) {
    const KorTestDir& dir = Bench_Folder();
    Bench_Run(state, KortrackArgs(dir));
}

void BM_FfmpegVorbis(benchmark::State& state) {
    const KorTestDir& dir = Bench_Folder();
    Bench_Run(state, FfmpegArgs(dir));
}

void BM_KortrackBesideFfmpeg(benchmark::State& state) {
    const KorTestDir& dir = Bench_Folder();
    std::chrono::steady_clock::duration ours{}, theirs{};
    bool kortrackFirst = true;  // the order turns every iteration, so neither gains by it
    for (auto _ : state) {
        bool ok = true;
        for (int turn = 0; turn < 2; ++turn) {
            const bool kortrack = (turn == 0) == kortrackFirst;
            auto t0 = std::chrono::steady_clock::now();
            ok = Kt_Run(kortrack ? KortrackArgs(dir) : FfmpegArgs(dir), "/dev/null") == 0 && ok;
            (kortrack ? ours : theirs) += std::chrono::steady_clock::now() - t0;
        }
        kortrackFirst = !kortrackFirst;
        if (!ok) {
            state.SkipWithError("a conversion failed");
            break;
        }
    }
    state.counters["kortrack_s"] = std::chrono::duration<double>(ours).count() / (double)state.iterations();
    state.counters["ffmpeg_s"] = std::chrono::duration<double>(theirs).count() / (double)state.iterations();
    state.counters["ratio"] = std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(theirs).count();
}

double Lowest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Highest(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

BENCHMARK(BM_Kortrack)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_FfmpegVorbis)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_KortrackBesideFfmpeg)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2)
    ->ComputeStatistics("min", Lowest)
    ->ComputeStatistics("max", Highest);

}  // namespace

BENCHMARK_MAIN();
