// The music stream: an Ogg Vorbis file opened, streamed, played to its end and
// started over through the music window on a fake OpenAL, as the game plays a track.
// The number of passes is bounded so a long valid stream does not take the run's time.
#include <cstdlib>

#include "fakes/fake_openal.h"
#include "fuzz/fuzz_files.h"
#include "platform/sound/dsound8.h"
#include "platform/sound/mci_al.h"

namespace {

LRESULT g_nMode;  // the last mode notified

LRESULT NoteMode(HWND, UINT, WPARAM, LPARAM mode) {
    g_nMode = mode;
    return 0;
}

HWND const kParent = reinterpret_cast<HWND>(0x1234);

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz_Start();
    MciAl_TestSetQueueApi(FakeOpenAL::QueueInstall);
    MciAl_TestSetSend(NoteMode);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!Fuzz_WriteFile("music_tracks/track.ogg", data, size)) {
        return 0;
    }
    FakeOpenAL al;
    g_nMode = 0;
    HWND mci = MciAl_CreateA(kParent, nullptr, MCIWNDF_NOTIFYMODE, nullptr);
    auto send = [&](UINT message, LPARAM lParam = 0) { return MciAl_SendMessageA(mci, message, 0, lParam); };
    if (send(MCIWNDM_OPENA, reinterpret_cast<LPARAM>("music_tracks\\track.wma")) == 0) {
        send(MCIWNDM_SETVOLUME, 700);
        send(MCI_PLAY);
        for (int pass = 0; pass < 3 && g_nMode == MCI_MODE_PLAY; ++pass) {
            al.Finish(al.lastSource, 16);
            MciAl_Pump();
        }
        // Played again from the start, paused and resumed.
        send(MCI_PLAY);
        send(MCI_PAUSE);
        send(MCI_RESUME);
        al.Finish(al.lastSource, 1);
        MciAl_Pump();
        send(MCI_STOP);
    }
    send(MCI_CLOSE);
    return 0;
}
