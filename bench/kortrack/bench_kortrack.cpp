// kortrack against the FFmpeg command line, both turning the same three-minute stereo
// WMA (tones over pink noise) into Ogg Vorbis at quality 0.5 (FFmpeg's -q:a 5), each
// as a whole process.
// The "audio_x" counter is seconds of music converted per second of wall time.
#include "kortrack_test_util.h"

#include "fixtures/temp_dir.h"

#include <benchmark/benchmark.h>

#include <cstdio>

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
    Bench_Run(state, {KORTRACK_PROGRAM, dir.Join("music.wma"), dir.Join("kortrack.ogg"), "0.5"});
}

void BM_FfmpegVorbis(benchmark::State& state) {
    const KorTestDir& dir = Bench_Folder();
    Bench_Run(state, {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", dir.Join("music.wma"), "-c:a",
                      "libvorbis", "-q:a", "5", dir.Join("ffmpeg.ogg")});
}

BENCHMARK(BM_Kortrack)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_FfmpegVorbis)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
