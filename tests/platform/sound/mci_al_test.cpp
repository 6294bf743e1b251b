// The MCI music window on the fake OpenAL: the Ogg Vorbis file a name stands for,
// the answers to volume and to messages without a file, streaming to the end of a
// track and its one notification, stop and pause, and muting in the background.
#include "platform/sound/mci_al.h"

#include "fakes/fake_openal.h"
#include "fixtures/temp_dir.h"
#include "ogg_damage.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "platform/sound/dsound8.h"
#include "platform/window/sdlw_window.h"
#include "tools/writers/ogg_writer.h"
#include "tools/writers/wav_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives the music window with messages against a fake OpenAL, then checks what the fake source
// holds and what the parent window is told. The fixture installs the fake queue and the recording
// sender before it creates the window. A test then writes a track, opens it by name and moves time
// by hand: al.Finish marks queued chunks as played and MciAl_Pump lets the player react to that.
// Messages land in the global s_sent, which SetUp empties so that tests do not see each other's,
// and Modes reads them back in order.
struct Sent {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Sent> s_sent;

// The answer 77 is an arbitrary mark: the test for other windows looks for it to prove that the
// sender's own result is handed back.
LRESULT Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    s_sent.push_back({window, message, wParam, lParam});
    return 77;
}

// Has static storage because the setting's definition below keeps its address.
int s_muteInBackground = 1;
const KorSettingDef kMuteSetting =
    KorDef_Bool("audio.mute_in_background", true, &s_muteInBackground, 0, nullptr, "Mute in background", nullptr);

// Not a real window. The handle is only stored and compared, so any value that is not null will
// do.
HWND const kParent = reinterpret_cast<HWND>(0x1234);

class MciMusic : public ::testing::Test {
protected:
    // When this skips, mci is still null and TearDown runs all the same, which is why TearDown
    // tests the handle before it sends anything.
    void SetUp() override {
        if (!KorOgg_Available())
            GTEST_SKIP() << "no Vorbis encoder in this build";
        KorSettings_Register(&kMuteSetting, 1);
        KorSet_SetInt("audio.mute_in_background", 1);
        ASSERT_EQ(KorPath_InitWith(dir.Path().c_str(), nullptr), 1);
        KorDir_Set(dir.Path().c_str());
        MciAl_TestSetQueueApi(FakeOpenAL::QueueInstall);
        MciAl_TestSetSend(Record);
        s_sent.clear();
        mci = MciAl_CreateA(kParent, nullptr, MCIWNDF_NOTIFYMODE, nullptr);
    }
    // The file is closed while the fake queue and the recording sender are still installed, so the
    // close does not reach the real ones.
    void TearDown() override {
        if (mci)
            Send(MCI_CLOSE);
        // Gives focus back, so that a test which ended early while muted does not leave the next
        // one silent.
        if (sdlw_focus_hook)
            sdlw_focus_hook(1);
        MciAl_TestSetSend(nullptr);
        MciAl_TestSetQueueApi(nullptr);
    }
    // A tone of the given length written as name.
    void Track(const std::string& name, double seconds, int channels = 1, int rate = 8000) {
        std::string ogg = KorOgg_Encode(KorSound_Tone(channels, rate, seconds, 220.0), channels, rate);
        ASSERT_FALSE(ogg.empty());
        ASSERT_TRUE(dir.WriteFile(name, ogg));
    }
    LRESULT Send(UINT message, LPARAM lParam = 0) { return MciAl_SendMessageA(mci, message, 0, lParam); }
    LRESULT OpenName(const char* name) { return Send(MCIWNDM_OPENA, reinterpret_cast<LPARAM>(name)); }
    // Each recorded message must come from the music window to its parent: wParam carries the
    // music window's handle and lParam the new mode. A stray message fails here, even in a test
    // that only looks at the modes.
    std::vector<LPARAM> Modes() const {
        std::vector<LPARAM> modes;
        for (const Sent& s : s_sent) {
            EXPECT_EQ(s.window, kParent);
            EXPECT_EQ(s.message, (UINT)MCIWNDM_NOTIFYMODE);
            EXPECT_EQ(s.wParam, reinterpret_cast<WPARAM>(mci));
            modes.push_back(s.lParam);
        }
        return modes;
    }
    // The source made last is the music's only while nothing else makes one after the track is
    // opened. A test that also plays effects must note their source before that.
    FakeAlSource& Music() { return al.Source(al.lastSource); }

    FakeOpenAL al;
    KorTestDir dir;
    HWND mci = nullptr;
};

struct StemCase {
    const char* opened;
    const char* file;
    LRESULT result;
};

class MciMusicStem : public MciMusic, public ::testing::WithParamInterface<StemCase> {};

TEST_P(MciMusicStem, TheOggFileOfTheSameStemIsOpened) {
    ASSERT_TRUE(dir.MakeDir("dir.v2"));
    Track(GetParam().file, 0.5);
    EXPECT_EQ(OpenName(GetParam().opened), GetParam().result);
}

// In dir.v2/song the only dot belongs to the directory, so cutting at the last dot of the whole
// name would look for dir.ogg. The backslash case must find the same file as the slash. In the
// last case only track_2.ogg exists, and a similar name is not enough.
INSTANTIATE_TEST_SUITE_P(Names, MciMusicStem,
                         ::testing::Values(StemCase{"Intro.avi", "Intro.ogg", 0},
                                           StemCase{"track_1.wma", "track_1.ogg", 0},
                                           StemCase{"noext", "noext.ogg", 0},
                                           StemCase{"dir.v2/song", "dir.v2/song.ogg", 0},
                                           StemCase{"dir.v2\\song.wma", "dir.v2/song.ogg", 0},
                                           StemCase{"track_1.wma", "track_2.ogg", MCIERR_FILE_NOT_FOUND}));

// The range is checked before the file: with nothing open, 1001 is out of range while 500 gets as
// far as the missing device. The gain is the volume divided by 1000, so 500 gives 0.5.
TEST_F(MciMusic, VolumeAnswers) {
    EXPECT_EQ(Send(MCIWNDM_SETVOLUME, 1001), MCIERR_OUTOFRANGE);
    EXPECT_EQ(Send(MCIWNDM_SETVOLUME, -1), MCIERR_OUTOFRANGE);
    EXPECT_EQ(Send(MCIWNDM_SETVOLUME, 500), MCIERR_INVALID_DEVICE_ID);
    Track("a.ogg", 0.5);
    ASSERT_EQ(OpenName("a.wma"), 0);
    EXPECT_EQ(Music().gain, 1.0f) << "the volume starts at 1000";
    EXPECT_EQ(Send(MCIWNDM_SETVOLUME, 500), 0);
    EXPECT_EQ(Music().gain, 0.5f);
    // A refused volume leaves the gain of the last good one in place.
    EXPECT_EQ(Send(MCIWNDM_SETVOLUME, 1001), MCIERR_OUTOFRANGE);
    EXPECT_EQ(Music().gain, 0.5f);
}

TEST_F(MciMusic, MessagesThatNeedAFile) {
    for (UINT m : {MCI_PLAY, MCI_STOP, MCI_PAUSE, MCI_RESUME})
        EXPECT_EQ(Send(m), MCIERR_INVALID_DEVICE_ID) << m;
    // Closing and zooming succeed with nothing open, unlike the four transport messages above.
    EXPECT_EQ(Send(MCI_CLOSE), 0);
    EXPECT_EQ(Send(MCIWNDM_SETZOOM, 100), 0);
    EXPECT_EQ(OpenName(nullptr), MCIERR_FILE_NOT_FOUND);
    EXPECT_TRUE(s_sent.empty());
    EXPECT_EQ(al.opens, 0) << "nothing is opened without a file";
}

// Three channels and 2000 Hz are each refused, as in the wave reader's tests. The refusal comes at
// open, before a source exists, so nothing has to be undone.
TEST_F(MciMusic, StreamsWithTheBoundsOfTheWaveReader) {
    Track("three.ogg", 0.5, 3, 8000);
    Track("slow.ogg", 0.5, 1, 2000);
    EXPECT_EQ(OpenName("three.wma"), MCIERR_FILE_NOT_FOUND);
    EXPECT_EQ(OpenName("slow.wma"), MCIERR_FILE_NOT_FOUND);
    EXPECT_TRUE(al.sources.empty());
}

TEST_F(MciMusic, ADamagedStreamIsNotOpened) {
    std::string ogg = KorOgg_Encode(KorSound_Tone(2, 8000, 0.5, 220.0), 2, 8000);
    ASSERT_TRUE(dir.WriteFile("bad.ogg", KorOgg_WithCommentCount(ogg, 0x20000001u)));
    EXPECT_EQ(OpenName("bad.wma"), MCIERR_FILE_NOT_FOUND);
    EXPECT_TRUE(al.sources.empty());
}

// At 8000 Hz, mono and 16 bits, the first chunk of two seconds is 8000 * 2 * 2 = 32000 bytes and
// the last second is 16000.
TEST_F(MciMusic, TheEndOfATrackIsNotifiedOnceAndPlayStartsOver) {
    Track("a.ogg", 3.0);  // two chunks: two seconds and one
    ASSERT_EQ(OpenName("a.wma"), 0);
    ASSERT_EQ(Send(MCI_PLAY), 0);
    FakeAlSource& s = Music();
    ASSERT_EQ(s.queue.size(), 2u);
    EXPECT_EQ(s.state, AL_PLAYING);
    EXPECT_EQ(al.Buffer(s.queue[0]).data.size(), 8000u * 2 * 2);
    EXPECT_EQ(al.Buffer(s.queue[1]).data.size(), 8000u * 2);
    EXPECT_EQ(al.Buffer(s.queue[0]).format, AL_FORMAT_MONO16);
    EXPECT_EQ(al.Buffer(s.queue[0]).frequency, 8000);
    // A copy, because the buffer leaves the queue before the track is started again and compared
    // with it.
    const std::vector<uint8_t> start = al.Buffer(s.queue[0]).data;
    EXPECT_EQ(Modes(), (std::vector<LPARAM>{MCI_MODE_PLAY}));

    // Nothing has finished yet, so this pump must leave the queue and the modes alone.
    MciAl_Pump();
    al.Finish(al.lastSource, 1);
    MciAl_Pump();
    // The finished chunk is taken off, and since the track has no more to decode nothing replaces
    // it.
    EXPECT_EQ(s.queue.size(), 1u);
    al.Finish(al.lastSource, 1);
    MciAl_Pump();
    // The second pump after the end shows that the stop is told once and not on every pump.
    MciAl_Pump();
    EXPECT_EQ(Modes(), (std::vector<LPARAM>{MCI_MODE_PLAY, MCI_MODE_STOP}));

    ASSERT_EQ(Send(MCI_PLAY), 0);
    EXPECT_EQ(s.state, AL_PLAYING);
    ASSERT_EQ(s.queue.size(), 2u);
    EXPECT_EQ(al.Buffer(s.queue[0]).data, start) << "the track starts from its beginning";
    EXPECT_EQ(Modes().back(), MCI_MODE_PLAY);
    EXPECT_EQ(al.misuses, 0);
}

// OpenAL starts a stopped source again from the front of its queue. If the pump took this stop for
// a starved source and called play before removing the finished chunks, the listener would hear
// the whole track again. The count of plays must therefore stay the same.
TEST_F(MciMusic, AStallAtTheEndDoesNotReplayFinishedChunks) {
    Track("a.ogg", 5.0);  // three chunks
    ASSERT_EQ(OpenName("a.wma"), 0);
    ASSERT_EQ(Send(MCI_PLAY), 0);
    FakeAlSource& s = Music();
    ASSERT_EQ(s.queue.size(), 3u);
    int plays = s.plays;
    al.Finish(al.lastSource, 3);  // every chunk played before the next pump
    MciAl_Pump();
    EXPECT_EQ(s.plays, plays);
    EXPECT_EQ(Modes().back(), MCI_MODE_STOP);
    EXPECT_TRUE(s.queue.empty());
}

// Forty seconds make 20 chunks of two seconds. The first 16 fill the queue, and once they have all
// finished the pump must remove them, queue the remaining 4 and start the source again by itself.
TEST_F(MciMusic, AStarvedSourceIsRefilledAndResumes) {
    Track("a.ogg", 40.0);  // more than the 16-chunk queue holds
    ASSERT_EQ(OpenName("a.wma"), 0);
    ASSERT_EQ(Send(MCI_PLAY), 0);
    FakeAlSource& s = Music();
    ASSERT_EQ(s.queue.size(), 16u);
    al.Finish(al.lastSource, 16);  // a long stall: the source ran dry
    MciAl_Pump();
    EXPECT_EQ(s.state, AL_PLAYING);
    EXPECT_EQ(s.queue.size(), 4u) << "the four chunks left of 20";
    // The restart is internal: the parent is not told of a second play.
    EXPECT_EQ(Modes(), (std::vector<LPARAM>{MCI_MODE_PLAY}));
}

// Five seconds make three chunks, and one has finished when the stop arrives. MCI_STOP only pauses
// the source, since an OpenAL stop would mark the whole queue as played and lose the place.
TEST_F(MciMusic, StopAndPauseKeepThePlaceAndPlayOrResumeContinue) {
    Track("a.ogg", 5.0);
    ASSERT_EQ(OpenName("a.wma"), 0);
    ASSERT_EQ(Send(MCI_PLAY), 0);
    FakeAlSource& s = Music();
    al.Finish(al.lastSource, 1);
    ASSERT_EQ(Send(MCI_STOP), 0);
    EXPECT_EQ(s.state, AL_PAUSED);
    MciAl_Pump();  // a stopped track is not fed
    // The finished chunk is still on the queue, which shows that the pump passed over the stopped
    // track.
    EXPECT_EQ(s.processed, 1);
    ASSERT_EQ(Send(MCI_PLAY), 0);
    EXPECT_EQ(s.state, AL_PLAYING);
    // Three chunks less the finished one leave two; a start from the beginning would have queued
    // three again.
    EXPECT_EQ(s.queue.size(), 2u) << "not started over: the third chunk is the last";
    ASSERT_EQ(Send(MCI_PAUSE), 0);
    EXPECT_EQ(s.state, AL_PAUSED);
    ASSERT_EQ(Send(MCI_RESUME), 0);
    EXPECT_EQ(s.state, AL_PLAYING);
    ASSERT_EQ(Send(MCI_RESUME), 0);  // not paused: nothing changes and nothing is told
    EXPECT_EQ(Modes(), (std::vector<LPARAM>{MCI_MODE_PLAY, MCI_MODE_STOP, MCI_MODE_PLAY, MCI_MODE_PAUSE,
                                            MCI_MODE_PLAY}));
}

// Creating again without the style replaces the window that SetUp made with it, so the style has
// to be taken from the latest create.
TEST_F(MciMusic, WithoutTheNotifyStyleNothingIsTold) {
    mci = MciAl_CreateA(kParent, nullptr, 0, nullptr);
    Track("a.ogg", 0.5);
    ASSERT_EQ(OpenName("a.wma"), 0);
    ASSERT_EQ(Send(MCI_PLAY), 0);
    EXPECT_TRUE(s_sent.empty());
}

// A handle that is not the music window's goes to the sender with all four arguments unchanged,
// and the sender's answer comes back.
TEST_F(MciMusic, OtherWindowsGetTheirMessagesThroughTheWindowLayer) {
    HWND other = reinterpret_cast<HWND>(0x4321);
    EXPECT_EQ(MciAl_SendMessageA(other, 0x0010, 5, 6), 77);
    ASSERT_EQ(s_sent.size(), 1u);
    EXPECT_EQ(s_sent[0].window, other);
    EXPECT_EQ(s_sent[0].message, 0x0010u);
    EXPECT_EQ(s_sent[0].wParam, 5u);
    EXPECT_EQ(s_sent[0].lParam, 6);
}

// Here the create call itself opens the track, from a full path. Send uses the handle from SetUp,
// so the play succeeds only if this create returned that same handle too.
TEST_F(MciMusic, ASecondCreateClosesTheFileAndReturnsTheSameHandle) {
    Track("a.ogg", 0.5);
    HWND first = MciAl_CreateA(kParent, nullptr, MCIWNDF_NOTIFYMODE, (dir.Path() + "/a.wma").c_str());
    ASSERT_EQ(Send(MCI_PLAY), 0);
    EXPECT_EQ(al.sources.size(), 1u);
    HWND second = MciAl_CreateA(kParent, nullptr, MCIWNDF_NOTIFYMODE, nullptr);
    EXPECT_EQ(second, first);
    // The second create has no name, so it only closes: the source and its buffers must go, and a
    // later play finds no file.
    EXPECT_TRUE(al.sources.empty());
    EXPECT_TRUE(al.buffers.empty());
    EXPECT_EQ(al.closes, 1) << "the music's hold on the device is given back";
    EXPECT_EQ(Send(MCI_PLAY), MCIERR_INVALID_DEVICE_ID);
}

TEST_F(MciMusic, LosingFocusMutesMusicAndEffectsWhenTheSettingIsOn) {
    IDirectSound8* ds = nullptr;
    ASSERT_EQ(DirectSoundCreate8(nullptr, &ds, nullptr), DS_OK);
    WAVEFORMATEX f{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
    DSBUFFERDESC d{sizeof(DSBUFFERDESC), 0, 4000, 0, &f, {}};
    IDirectSoundBuffer* effect = nullptr;
    ASSERT_EQ(ds->CreateSoundBuffer(&d, &effect, nullptr), DS_OK);
    // Noted before the track is opened, because opening it makes a new last source and Music would
    // no longer mean this one.
    ALuint effectSource = al.lastSource;
    Track("a.ogg", 0.5);
    ASSERT_EQ(OpenName("a.wma"), 0);
    ASSERT_EQ(Send(MCIWNDM_SETVOLUME, 300), 0);
    MciAl_Pump();
    ASSERT_NE(sdlw_focus_hook, nullptr);

    // With the setting off, losing focus must leave both gains alone. The setting is read when
    // focus changes, so it can be switched between the two halves of the test.
    KorSet_SetInt("audio.mute_in_background", 0);
    sdlw_focus_hook(0);
    EXPECT_EQ(Music().gain, 0.3f);
    EXPECT_EQ(al.Source(effectSource).gain, 1.0f);
    // Focus returns before the setting is changed, so the second half starts from a window in
    // front.
    sdlw_focus_hook(1);

    KorSet_SetInt("audio.mute_in_background", 1);
    sdlw_focus_hook(0);
    EXPECT_EQ(Music().gain, 0.0f);
    EXPECT_EQ(al.Source(effectSource).gain, 0.0f);
    // A volume set while muted is accepted and kept but not heard. When focus returns the gain is
    // 0.4, the new value, and not the 0.3 from before the mute.
    ASSERT_EQ(Send(MCIWNDM_SETVOLUME, 400), 0);
    EXPECT_EQ(Music().gain, 0.0f) << "still muted";
    sdlw_focus_hook(1);
    EXPECT_EQ(Music().gain, 0.4f);
    EXPECT_EQ(al.Source(effectSource).gain, 1.0f);
    EXPECT_EQ(ds->Release(), 0u);
}

}  // namespace
