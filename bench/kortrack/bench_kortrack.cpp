// kortrack beside the FFmpeg command line's libvorbis encoder, both turning the same
// three-minute stereo WMA (tones over pink noise) into Ogg Vorbis at quality 0.5
// (FFmpeg's -q:a 5), each as a whole process (goal: kortrack in at most 0.9 of
// FFmpeg's wall time). Each iteration runs both, in turns that swap their order, so
// the machine's load falls on both alike; run with --benchmark_repetitions for the
// median and range of the "ratio" counter (kortrack's wall time over FFmpeg's).
#include "kortrack_test_util.h"

#include "fixtures/temp_dir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

typedef std::chrono::steady_clock Clock;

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

// Runs one conversion; its wall time is added to total. False when it failed.
bool Bench_Timed(const std::vector<std::string>& argv, Clock::duration* total) {
    Clock::time_point t0 = Clock::now();
    int code = Kt_Run(argv, "/dev/null");
    *total += Clock::now() - t0;
    return code == 0;
}

// Lowest and highest of the repetitions, beside Google Benchmark's mean and median.
double Lowest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Highest(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

void BM_KortrackBesideFfmpeg(benchmark::State& state) {
    const KorTestDir& dir = Bench_Folder();
    std::vector<std::string> ours = {KORTRACK_PROGRAM, dir.Join("music.wma"), dir.Join("kortrack.ogg"), "0.5"};
    std::vector<std::string> theirs = {"/usr/bin/ffmpeg", "-nostdin", "-loglevel", "error", "-y",
                                       "-i", dir.Join("music.wma"), "-c:a", "libvorbis", "-q:a", "5",
                                       dir.Join("ffmpeg.ogg")};
    Clock::duration oursT{}, theirsT{};
    bool bOursFirst = true;
    for (auto _ : state) {
        bool ok = bOursFirst ? Bench_Timed(ours, &oursT) && Bench_Timed(theirs, &theirsT)
                             : Bench_Timed(theirs, &theirsT) && Bench_Timed(ours, &oursT);
        if (!ok) {
            state.SkipWithError("a conversion failed");
            break;
        }
        bOursFirst = !bOursFirst;
    }
    double n = static_cast<double>(state.iterations());
    double oursS = std::chrono::duration<double>(oursT).count();
    double theirsS = std::chrono::duration<double>(theirsT).count();
    state.counters["kortrack_s"] = oursS / n;
    state.counters["ffmpeg_s"] = theirsS / n;
    state.counters["ratio"] = oursS / theirsS;
    // Seconds of music converted per second of kortrack's wall time.
    state.counters["audio_x"] = kSeconds * n / oursS;
}
BENCHMARK(BM_KortrackBesideFfmpeg)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2)
    ->ComputeStatistics("min", Lowest)
    ->ComputeStatistics("max", Highest);

}  // namespace

BENCHMARK_MAIN();
