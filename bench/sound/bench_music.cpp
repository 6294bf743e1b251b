// The music window's costs on the main thread: starting a track (open and play, which
// decodes the 16 two-second chunks of the queue) and one pump while it plays, idle
// or refilling one finished chunk. A minute of 44.1 kHz stereo; the fake OpenAL
// keeps the device out of the figures.
#include <benchmark/benchmark.h>

#include "fakes/fake_openal.h"
#include "fixtures/temp_dir.h"
#include "platform/runtime/kor_path.h"
#include "platform/sound/mci_al.h"
#include "tools/writers/ogg_writer.h"
#include "tools/writers/wav_writer.h"

#include <string>

namespace {

LRESULT Ignore(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

// One temporary folder with the track for the whole run.
const KorTestDir& TrackFolder() {
    static KorTestDir dir;
    static bool written = [] {
        std::string ogg = KorOgg_Encode(KorSound_Tone(2, 44100, 60.0, 330.0, 0.4), 2, 44100, 0.4f);
        return !ogg.empty() && dir.WriteFile("track_1.ogg", ogg);
    }();
    (void)written;
    return dir;
}

class Music {
public:
    Music() {
        KorPath_InitWith(TrackFolder().Path().c_str(), nullptr);
        KorDir_Set(TrackFolder().Path().c_str());
        MciAl_TestSetQueueApi(FakeOpenAL::QueueInstall);
        MciAl_TestSetSend(Ignore);
        dsal_ctx_acquire();  // the effects hold the device, as in the game
        m_mci = MciAl_CreateA(nullptr, nullptr, MCIWNDF_NOTIFYMODE, nullptr);
    }
    ~Music() {
        Send(MCI_CLOSE, 0);
        MciAl_TestSetSend(nullptr);
        MciAl_TestSetQueueApi(nullptr);
    }
    bool Start() {
        return Send(MCIWNDM_OPENA, reinterpret_cast<LPARAM>("track_1.wma")) == 0 && Send(MCI_PLAY, 0) == 0;
    }
    LRESULT Send(UINT message, LPARAM lParam) { return MciAl_SendMessageA(m_mci, message, 0, lParam); }
    FakeOpenAL al;

private:
    HWND m_mci;
};

void BM_MusicStart(benchmark::State& state) {
    Music music;
    for (auto _ : state) {
        if (!music.Start()) {
            state.SkipWithError("the track does not open");
            break;
        }
        state.PauseTiming();
        music.Send(MCI_CLOSE, 0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MusicStart)->Unit(benchmark::kMillisecond);

void BM_MusicPumpIdle(benchmark::State& state) {
    Music music;
    if (!music.Start()) {
        state.SkipWithError("the track does not open");
        return;
    }
    for (auto _ : state)
        MciAl_Pump();
}
BENCHMARK(BM_MusicPumpIdle);

void BM_MusicPumpRefill(benchmark::State& state) {
    Music music;
    if (!music.Start()) {
        state.SkipWithError("the track does not open");
        return;
    }
    ALuint source = music.al.lastSource;
    for (auto _ : state) {
        state.PauseTiming();
        if (music.al.Source(source).queue.size() < 16) {  // the track is near its end: again
            music.Send(MCI_CLOSE, 0);
            music.Start();
            source = music.al.lastSource;
        }
        music.al.Finish(source, 1);
        state.ResumeTiming();
        MciAl_Pump();
    }
}
BENCHMARK(BM_MusicPumpRefill)->Unit(benchmark::kMicrosecond);

}  // namespace
