// The sound-effect manager on DirectSound over the fake OpenAL: refusals, lengths,
// owner ids, the fallback names, reuse of idle sounds, the 30-ms upkeep (listener,
// looping sounds, freeing), stopping by owner, distances, volume, damaged files and
// the logs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/object/app_globals.h"
#include "app/sound/sound_manager.h"
#include "creatures/store/terrain_objects.h"
#include "fakes/fake_openal.h"
#include "fixtures/temp_dir.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "platform/runtime/kor_timing.h"
#include "seafloor/camera/camera.h"
#include "tools/demodata/demodata.h"
#include "tools/writers/wav_writer.h"

namespace {

// Each test asks for sounds through Play2D or Play3D, moves time by hand with g_tNow and
// FinishAll, runs CSoundManager_Update, and then compares the manager's linked list with the
// sources of the fake OpenAL. The play calls take no manager, so they reach the fixture's own one
// through g_pSoundManager. The clock, camera, volume, effects switch and id generator are globals,
// which is why SetUp gives each a known value. A request returns the length in whole seconds, or
// -1 when it is refused, so 0.0 is a success.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.MakeDir("game/music_tracks"));
        ASSERT_TRUE(dir.MakeDir("user"));
        ASSERT_TRUE(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()));
        KorSettings_Reset();
        KorTiming_Reset();
        ASSERT_EQ(KorSettings_Startup(), 1);
        g_bSfxEnabled = 1;
        // Hundredths of a decibel, as DirectSound counts volume: -200 becomes a gain of
        // 10^(-200/2000), about 0.794.
        g_lEffectsVolume = -200;
        g_tNow = 1000000;
        g_lIdGenerator = 100;
        g_nSoundPriority = 0;
        // The eye sits at the origin and the target one unit along +z, so the listener has a view
        // direction of non-zero length from the first update.
        g_fCamera0 = g_fCamera1 = g_fCamera2 = 0.0f;
        g_fCamera3 = g_fCamera4 = 0.0f;
        g_fCamera5 = 1.0f;
        g_fCamera6 = 0.0f;
        CSoundManager_Construct(&mgr);
        g_pSoundManager = &mgr;
        ASSERT_EQ(CSoundManager_Initialize(&mgr, nullptr, DSSCL_PRIORITY, 2, 22050, 16), S_OK);
        // Must follow Initialize: without a device this call returns CO_E_NOTINITIALIZED.
        ASSERT_EQ(CSoundManager_Get3DListenerInterface(&mgr), S_OK);
    }
    // The manager goes while the fake OpenAL still exists. One test destroys the manager itself,
    // so the destructor also has to cope with a second call on the same object.
    void TearDown() override {
        CSoundManager_dtor(&mgr);
        g_pSoundManager = nullptr;
        KorDir_Set(g_szGameDir);
        KorTiming_Reset();
        KorSettings_Reset();
    }

    // A mono 16-bit tone of that many samples at 22050 Hz in "music_tracks".
    void Tone(const std::string& name, int samples, int channels = 1) {
        // The duration passes through floating point, so the data is then cut or padded to the
        // exact size: 22049 mono samples must give 44098 bytes, or the length checks just under a
        // full second would mean nothing.
        std::string data = KorSound_Bytes(KorSound_Tone(channels, 22050, samples / 22050.0, 440.0));
        data.resize((size_t)samples * 2 * channels);
        ASSERT_TRUE(dir.WriteFile("game/music_tracks/" + name, KorWav_File((uint16_t)channels, 22050, 16, data)));
    }
    // Rounds to the nearest sample, so a product that falls a hair short in floating point doesn't
    // lose one: 0.2 s gives 4410 samples.
    void Seconds(const std::string& name, double seconds) { Tone(name, (int)std::lround(seconds * 22050)); }
    // Follows the forward links alone; the backward links are checked in the test that frees
    // sounds during the walk.
    int Sounds() const {
        int n = 0;
        for (const CSound* s = mgr.pSounds; s; s = s->pNext) ++n;
        return n;
    }
    // The source of the sound loaded last.
    FakeAlSource& Last() { return al.Source(al.lastSource); }
    // Drops carriage returns so that expected text can be written with plain \n whatever line ends
    // the log uses.
    std::string Log(const char* name) const {
        std::string raw = dir.ReadFile(std::string("user/logs/") + name), out;
        for (char c : raw)
            if (c != '\r') out += c;
        return out;
    }
    // Lets tests check that a request, played or refused, leaves the current directory at
    // g_szGameDir.
    std::string CurrentDir() const {
        char buf[KOR_PATH_SIZE];
        KorDir_Get(sizeof(buf), buf);
        return buf;
    }
    // Owner -1 asks for a fresh id instead of the default 7. The last argument is the number of
    // buffers the sound gets, here one.
    float Play2D(const char* name, int loop = 0, int32_t owner = 7) {
        return PlaySoundEffect(name, loop, owner, 0, g_ZeroSoundArgs, 1);
    }
    // The class chooses the hearing distances. The position comes last here but before the class
    // in the real call, so take care with the order when adding arguments.
    float Play3D(const char* name, int loop = 0, int32_t owner = 7, int cls = 1, float x = 0, float y = 0,
                 float z = 0) {
        return PlaySoundEffect3D(name, x, y, z, cls, owner, loop, 16, g_ZeroSoundArgs, 1);
    }
    // The playing sources end: each plays to its end once (looping ones wrap).
    void FinishAll() {
        // The step is far longer than the longest tone made here, 3 s or 66150 samples, so one
        // call is enough for any of them.
        for (auto& entry : al.sources)
            if (entry.second.state == AL_PLAYING) al.Advance(entry.first, 1 << 26);
    }

    FakeOpenAL al;
    KorTestDir dir;
    CSoundManager mgr;
};

// The click file really exists, so the refusals with effects off or without a manager can't be put
// down to a missing file.
TEST_F(SoundManagerTest, RequestsThatPlayNothingLoadNothing) {
    Seconds("click.wav", 0.2);
    EXPECT_EQ(Play2D("sound.wav"), -1.0f);
    EXPECT_EQ(Play2D(""), -1.0f);
    EXPECT_EQ(Play2D(nullptr), -1.0f);
    EXPECT_EQ(Play3D("sound.wav"), -1.0f);
    EXPECT_EQ(Play2D(std::string(128, 'a').c_str()), -1.0f);
    EXPECT_EQ(Play2D("missing.wav"), -1.0f);
    // Checked straight after a failed load, which must not leave the directory changed.
    EXPECT_EQ(CurrentDir(), std::string(g_szGameDir));
    g_bSfxEnabled = 0;
    EXPECT_EQ(Play2D("click.wav"), -1.0f);
    // A 2-D loop is refused while effects are off, but a 3-D loop is still made, as a later test
    // shows; that is why the 3-D request below doesn't loop.
    EXPECT_EQ(Play2D("click.wav", 1), -1.0f);
    EXPECT_EQ(Play3D("click.wav"), -1.0f);
    EXPECT_EQ(Sounds(), 0);
    g_pSoundManager = nullptr;
    g_bSfxEnabled = 1;
    EXPECT_EQ(Play2D("click.wav"), -1.0f);
    EXPECT_EQ(Play3D("click.wav"), -1.0f);
    // Stopping an owner must also be harmless when there is no manager.
    Sound_Stop(7);
    g_pSoundManager = &mgr;
    EXPECT_EQ(Sounds(), 0);
    EXPECT_TRUE(al.sources.empty());
}

// The fraction is dropped, not rounded: 2.9 s reports 2, and one sample short of a second reports
// 0. The 2-D and 3-D requests must agree on it.
TEST_F(SoundManagerTest, LengthIsWholeSecondsOfData) {
    const struct {
        int samples;
        float length;
    } cases[] = {{(int)(2.9 * 22050), 2.0f}, {11025, 0.0f}, {3 * 22050, 3.0f}, {22050 - 1, 0.0f}};
    int i = 0;
    for (const auto& c : cases) {
        std::string name = "len" + std::to_string(i++) + ".wav";
        Tone(name, c.samples);
        EXPECT_EQ(Play2D(name.c_str()), c.length) << name;
        EXPECT_EQ(mgr.pSounds->fLength, c.length);
        EXPECT_EQ(Play3D(name.c_str()), c.length) << name;
    }
    EXPECT_EQ(CurrentDir(), std::string(g_szGameDir));
}

// Owner -1 steps the generator and takes the new value: it starts at 100, so the first sound gets
// 101 and the second 102.
TEST_F(SoundManagerTest, NewSoundIsHeadWithItsRequestAndPlays) {
    Seconds("click.wav", 0.5);
    g_tNow = 1234567;
    EXPECT_EQ(Play2D("click.wav", 0, -1), 0.0f);
    ASSERT_EQ(Sounds(), 1);
    const CSound* s = mgr.pSounds;
    EXPECT_EQ(s->lOwnerId, 101);  // a new id from the shared generator
    EXPECT_EQ(g_lIdGenerator, 101);
    EXPECT_STREQ(s->szFile, "click.wav");
    EXPECT_EQ(s->b3D, 0);
    EXPECT_EQ(s->bLoop, 0);
    EXPECT_EQ(s->tLastUse, 1234567u);
    // Half a second is 11025 samples of two bytes, 22050 bytes in all.
    EXPECT_EQ(s->dwBufferSize, 11025u * 2);
    EXPECT_EQ(s->pBuffer3D, nullptr);
    EXPECT_EQ(Last().state, AL_PLAYING);
    EXPECT_NEAR(Last().gain, std::pow(10.0, -200 / 2000.0), 1e-5);
    // The first sound is still playing, so this makes another one, which becomes the new head.
    Play2D("click.wav", 0, -1);
    EXPECT_EQ(mgr.pSounds->lOwnerId, 102);
}

TEST_F(SoundManagerTest, MissingListedNameFallsBackOnceForTheRun) {
    Seconds("b28.wav", 0.5);
    Seconds("b29.wav", 0.5);
    Seconds("b72.wav", 1.5);
    ASSERT_EQ(Play2D("b65.wav"), 0.0f);
    EXPECT_STREQ(mgr.pSounds->szFile, "b28.wav");
    Seconds("b65.wav", 1.5);  // appears later: the first look-up stands
    // Makes the b28.wav sound idle, so the next request reuses it and the count stays at one.
    FinishAll();
    EXPECT_EQ(Play2D("b65.wav"), 0.0f);
    EXPECT_STREQ(mgr.pSounds->szFile, "b28.wav");
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(Play2D("b72.wav"), 1.0f);
    EXPECT_STREQ(mgr.pSounds->szFile, "b72.wav");
    // A name outside the table is used as it is, even when it begins with 'b'.
    EXPECT_EQ(Play2D("b28.wav"), 0.0f);
    EXPECT_EQ(Play2D("b99.wav"), -1.0f);
    // An Ogg Vorbis file of the name counts as present (only a mod plays it).
    ASSERT_TRUE(dir.WriteFile("game/music_tracks/b92.ogg", "OggS"));
    // Were b92 replaced by this file, the request would return 0.0; the -1 shows that the name was
    // kept and its .wav not found.
    Seconds("b75.wav", 0.5);
    EXPECT_EQ(Play2D("b92.wav"), -1.0f);
}

// The search starts at the head, which is the newest sound, and takes the first idle one with the
// same file and kind. With owners 8 and 7 both idle, owner 8's sound is taken over by 9, and its
// source counts a second play.
TEST_F(SoundManagerTest, IdleSoundIsReusedAndPlayingOneIsCopied) {
    Seconds("click.wav", 0.5);
    Play2D("click.wav");
    Play2D("click.wav", 0, 8);  // still playing: a second copy
    ALuint second = al.lastSource;
    EXPECT_EQ(Sounds(), 2);
    FinishAll();
    g_tNow += 500;
    Play2D("click.wav", 0, 9);
    EXPECT_EQ(Sounds(), 2);
    EXPECT_EQ(mgr.pSounds->lOwnerId, 9);  // the newest idle one
    EXPECT_EQ(mgr.pSounds->tLastUse, g_tNow);
    EXPECT_EQ(mgr.pSounds->pNext->lOwnerId, 7);
    EXPECT_EQ(al.Source(second).state, AL_PLAYING);
    EXPECT_EQ(al.Source(second).plays, 2);
    // The two kinds never share a sound.
    Play3D("click.wav");
    // Owner 7's 2-D sound is idle with the same file name, yet the 3-D request makes a sound of
    // its own.
    EXPECT_EQ(Sounds(), 3);
    EXPECT_EQ(mgr.pSounds->b3D, 1);
    FinishAll();
    EXPECT_EQ(CSoundManager_FindFreeSound(&mgr, "click.wav", 1), mgr.pSounds);
    // A sound marked as looping is never offered for reuse, even when its source has stopped,
    // because it still belongs to whoever asked for the loop.
    mgr.pSounds->bLoop = 1;
    EXPECT_EQ(CSoundManager_FindFreeSound(&mgr, "click.wav", 1), nullptr);
    EXPECT_EQ(CSoundManager_FindFreeSound(&mgr, "other.wav", 0), nullptr);
    EXPECT_EQ(CSoundManager_FindFreeSound(nullptr, "click.wav", 0), nullptr);
}

// No update runs between the two requests, so the second must see the first as busy; otherwise it
// would take that sound over and one of the two places would fall silent.
TEST_F(SoundManagerTest, TwoThreeDRequestsInOneFrameMakeTwoSounds) {
    Seconds("zap.wav", 0.4);
    Play3D("zap.wav", 0, 1, 2, 5, 1, 5);
    Play3D("zap.wav", 0, 2, 2, 9, 1, 9);
    EXPECT_EQ(Sounds(), 2);
    // SetUp puts this at 0, so the two requests account for the whole value.
    EXPECT_EQ(g_nSoundPriority, 2);
    int playing = 0;
    for (auto& e : al.sources) playing += e.second.state == AL_PLAYING;
    EXPECT_EQ(playing, 2);
}

// Classes 1 to 3 have distances of their own; any other class tried here, 0 and 7, gets 120 and
// 10. Position and distances are held back until CSoundManager_Update, so the source stays at the
// origin before it.
TEST_F(SoundManagerTest, ThreeDSoundWaitsForTheUpdateToTakeItsPlaceAndDistances) {
    Seconds("hum.wav", 0.5);
    const struct {
        int cls;
        float max, min;
    } classes[] = {{1, 120.0f, 11.0f}, {2, 75.0f, 6.0f}, {3, 20.0f, 2.5f}, {0, 120.0f, 10.0f}, {7, 120.0f, 10.0f}};
    std::vector<ALuint> made;
    for (const auto& c : classes) {
        // Owners are 40 plus the class, so each row can be addressed alone: class 3 is owner 43
        // and lands in made[2].
        Play3D("hum.wav", 1, 40 + c.cls, c.cls, 4, 5, 6);
        made.push_back(al.lastSource);
        FakeAlSource& src = Last();
        EXPECT_EQ(src.pos[0], 0.0f);
        CSoundManager_Update(&mgr);
        EXPECT_EQ(src.pos[0], 4.0f);
        EXPECT_EQ(src.pos[1], 5.0f);
        EXPECT_EQ(src.pos[2], -6.0f);  // OpenAL's z points the other way
        EXPECT_EQ(src.maxDistance, c.max) << c.cls;
        EXPECT_EQ(src.referenceDistance, c.min) << c.cls;
    }
    // Moving by owner is deferred too, and touches only that owner's sounds.
    CSoundManager_SetSoundPosition(&mgr, 43, 1, 2, 3);
    EXPECT_EQ(al.Source(made[2]).pos[0], 4.0f);
    CSoundManager_Update(&mgr);
    EXPECT_EQ(al.Source(made[2]).pos[0], 1.0f);
    EXPECT_EQ(al.Source(made[2]).pos[2], -3.0f);
    // This one belongs to owner 42 and must stay where it was.
    EXPECT_EQ(al.Source(made[1]).pos[0], 4.0f);
}

// The eye is (10, 20, 30) and the target (10, 20, 40). Their difference (0, 0, 10) becomes (0, 0,
// -10) once z is flipped for OpenAL.
TEST_F(SoundManagerTest, UpdatePutsTheListenerAtTheEyeLookingAtTheTarget) {
    g_fCamera0 = 10, g_fCamera1 = 20, g_fCamera2 = 30;
    g_fCamera3 = 10, g_fCamera4 = 20, g_fCamera5 = 40;
    g_fCamera6 = 0;
    CSoundManager_Update(&mgr);
    EXPECT_EQ(al.listenerPos[0], 10.0f);
    EXPECT_EQ(al.listenerPos[1], 20.0f);
    EXPECT_EQ(al.listenerPos[2], -30.0f);
    // OpenAL's orientation is six numbers, the forward vector and then the up vector. Neither is
    // normalised: both have the length of the eye-to-target distance, 10.
    const float want[6] = {0, 0, -10, 0, 10, 0};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(al.listenerOrientation[i], want[i], 1e-5) << i;
    // Turned to heading pi / 2, looking along -x: the top still points up.
    g_fCamera3 = 0, g_fCamera5 = 30, g_fCamera6 = 1.5707964f;
    CSoundManager_Update(&mgr);
    const float turned[6] = {-10, 0, 0, 0, 10, 0};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(al.listenerOrientation[i], turned[i], 1e-4) << i;
}

// A 2-D loop is only prepared by the request; the update starts it, pauses it while effects are
// off and resumes it afterwards.
TEST_F(SoundManagerTest, LoopingSoundsRestartPauseWithEffectsOffAndAreCounted) {
    Seconds("alarm.wav", 0.5);
    Seconds("click.wav", 0.5);
    EXPECT_EQ(Play2D("alarm.wav", 1, 5), 0.0f);
    ALuint loop2d = al.lastSource;
    EXPECT_EQ(al.Source(loop2d).state, AL_INITIAL);  // prepared, not started
    Play2D("click.wav");
    CSoundManager_Update(&mgr);
    EXPECT_EQ(al.Source(loop2d).state, AL_PLAYING);
    EXPECT_EQ(al.Source(loop2d).looping, AL_TRUE);
    EXPECT_EQ(mgr.nTotal, 2);
    EXPECT_EQ(mgr.nLooping, 1);
    EXPECT_EQ(mgr.nOneShot, 1);
    // Moves the loop off its start, so that resuming can be told from starting again at 0.
    al.Advance(loop2d, 5000);
    ALint at = al.Source(loop2d).offset;
    g_bSfxEnabled = 0;
    CSoundManager_Update(&mgr);
    EXPECT_EQ(al.Source(loop2d).state, AL_PAUSED);
    // A further update with effects still off must not wake the paused loop.
    CSoundManager_Update(&mgr);
    EXPECT_EQ(al.Source(loop2d).state, AL_PAUSED);
    g_bSfxEnabled = 1;
    CSoundManager_Update(&mgr);
    EXPECT_EQ(al.Source(loop2d).state, AL_PLAYING);
    EXPECT_EQ(al.Source(loop2d).offset, at);  // resumed where it was
}

// Unlike a 2-D loop, a 3-D one is accepted with effects off, so an object made meanwhile has its
// sound waiting and the first update after the switch starts it.
TEST_F(SoundManagerTest, LoopingThreeDSoundIsMadeWhileEffectsAreOffAndStartsWhenOn) {
    Seconds("engine.wav", 1.2);
    g_bSfxEnabled = 0;
    EXPECT_EQ(Play3D("engine.wav", 1, 12, 2, 1, 1, 1), 1.0f);
    ASSERT_EQ(Sounds(), 1);
    FakeAlSource& src = Last();
    CSoundManager_Update(&mgr);
    EXPECT_NE(src.state, AL_PLAYING);
    g_bSfxEnabled = 1;
    CSoundManager_Update(&mgr);
    EXPECT_EQ(src.state, AL_PLAYING);
    EXPECT_EQ(src.looping, AL_TRUE);
}

// Stopping clears the loop flag and rewinds but keeps this 3-D sound in the list, ready for reuse.
// It is freed when its last use is 20000 ms old, not at 19999.
TEST_F(SoundManagerTest, StoppedLoopIsReusedAndFreedTwentySecondsAfterItsLastUse) {
    Seconds("engine.wav", 1.2);
    Play3D("engine.wav", 1, 12);
    CSoundManager_Update(&mgr);
    FakeAlSource& src = Last();
    ASSERT_EQ(src.state, AL_PLAYING);
    al.Advance(al.lastSource, 4000);
    Sound_Stop(12);
    EXPECT_NE(src.state, AL_PLAYING);
    EXPECT_EQ(src.offset, 0);
    EXPECT_EQ(mgr.pSounds->bLoop, 0);
    CSoundManager_Update(&mgr);
    EXPECT_NE(src.state, AL_PLAYING);  // no longer restarted
    // The reuse renews the time of last use. Counted from the first request, the sound would be
    // 24999 ms old at the next check and already gone.
    g_tNow += 5000;
    Play3D("engine.wav", 0, 13);
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(mgr.pSounds->lOwnerId, 13);
    FinishAll();
    g_tNow += 19999;
    CSoundManager_Update(&mgr);
    EXPECT_EQ(Sounds(), 1);
    g_tNow += 1;
    CSoundManager_Update(&mgr);
    EXPECT_EQ(Sounds(), 0);
    EXPECT_TRUE(al.sources.empty());
}

// Idle 2-D sounds of 3 s are freed at the next update, while one of 2.5 s, whose stored length is
// 2, stays. The clock stands still throughout, so the 20-second rule plays no part.
TEST_F(SoundManagerTest, LongTwoDSoundsAreFreedWhenIdle) {
    Seconds("speech.wav", 3.0);
    Seconds("short.wav", 2.5);
    Play2D("speech.wav", 0, 3);
    Play2D("short.wav", 0, 4);
    CSoundManager_Update(&mgr);
    EXPECT_EQ(Sounds(), 2);  // still playing
    FinishAll();
    CSoundManager_Update(&mgr);
    ASSERT_EQ(Sounds(), 1);
    EXPECT_STREQ(mgr.pSounds->szFile, "short.wav");
    // Stopping an owner frees its long 2-D sound at once, keeps the short one.
    Play2D("speech.wav", 1, 4);
    Sound_Stop(4);
    ASSERT_EQ(Sounds(), 1);
    EXPECT_STREQ(mgr.pSounds->szFile, "short.wav");
    Sound_Stop(999);
    EXPECT_EQ(Sounds(), 1);
}

// New sounds go in at the head, so the list reads s4, s3, s2, s1, s0. The even ones are 30 s old
// at the update, which removes the head, a middle entry and the tail in one walk.
TEST_F(SoundManagerTest, FreeingInsideTheWalkKeepsTheListWhole) {
    for (int i = 0; i < 5; ++i) Seconds("s" + std::to_string(i) + ".wav", 0.2);
    for (int i = 0; i < 5; ++i) {
        g_tNow = 1000000 + (uint32_t)(i % 2) * 30000;  // odd ones used later
        Play2D(("s" + std::to_string(i) + ".wav").c_str());
    }
    FinishAll();
    g_tNow = 1000000 + 30000;
    CSoundManager_Update(&mgr);
    ASSERT_EQ(Sounds(), 2);
    EXPECT_STREQ(mgr.pSounds->szFile, "s3.wav");
    // Both link directions are checked, since a removal that mends only one of them would still
    // count correctly.
    EXPECT_EQ(mgr.pSounds->pPrev, nullptr);
    EXPECT_STREQ(mgr.pSounds->pNext->szFile, "s1.wav");
    EXPECT_EQ(mgr.pSounds->pNext->pPrev, mgr.pSounds);
    EXPECT_EQ(mgr.pSounds->pNext->pNext, nullptr);
}

// -2000 is 20 dB down, a gain of 0.1. The 2-D source is read at once, the 3-D one after an update.
TEST_F(SoundManagerTest, VolumeGoesToTheFirstBufferOfEverySound) {
    Seconds("a.wav", 0.2);
    Seconds("b.wav", 0.2);
    Play2D("a.wav");
    ALuint a = al.lastSource;
    Play3D("b.wav");
    ALuint b = al.lastSource;
    CSoundManager_SetVolume(&mgr, -2000);
    EXPECT_NEAR(al.Source(a).gain, 0.1f, 1e-6);
    CSoundManager_Update(&mgr);
    EXPECT_NEAR(al.Source(b).gain, 0.1f, 1e-6);
}

TEST_F(SoundManagerTest, DuplicatesShareTheSoundAndBusyOnesAreDrawnAtRandom) {
    Seconds("ping.wav", 0.5);
    EXPECT_EQ(PlaySoundEffect("ping.wav", 0, 1, 0, g_ZeroSoundArgs, 3), 0.0f);
    CSound* s = mgr.pSounds;
    ASSERT_EQ(s->dwNumBuffers, 3u);
    // Buffer 0 is already playing from the request, so the first free one is buffer 1.
    EXPECT_EQ(CSound_GetFreeBuffer(s), s->apBuffers[1]);
    s->apBuffers[1]->Play(0, 0, 0);
    s->apBuffers[2]->Play(0, 0, 0);
    EXPECT_EQ(CSound_IsSoundPlaying(s), 1);
    // With all three buffers busy one is drawn with zr_rand() % 3. Seeding again with the same
    // value makes the manager draw the number the test has just seen.
    zr_srand(5);
    int expected = zr_rand() % 3;
    zr_srand(5);
    EXPECT_EQ(CSound_GetFreeBuffer(s), s->apBuffers[expected]);
    EXPECT_EQ(CSound_Play(s, 0, 0), S_OK);
    // A request for no buffers at all is refused.
    EXPECT_EQ(PlaySoundEffect("ping.wav", 0, 1, 0, g_ZeroSoundArgs, 0), -1.0f);
}

// Each row gives the expected 2-D and 3-D results separately, because stereo data is accepted for
// 2-D but refused for 3-D, where DirectSound needs mono.
TEST_F(SoundManagerTest, DamagedFilesNeverCrash) {
    const std::string pcm = KorSound_Bytes(KorSound_Tone(1, 22050, 0.5, 440.0));
    const std::string fmtZeroRate = [] {
        std::string f = KorWav_Format(1, 1, 22050, 16);
        // The length is data size over byte rate, so a zero here must give a length of 0.0 and not
        // a division by zero.
        f[8] = f[9] = f[10] = f[11] = 0;  // no average byte rate
        return f;
    }();
    // In the short_data row the header claims four times the half second present, and the result
    // follows the claim: 2.0. The float row uses format tag 3, which is refused both ways.
    const struct {
        const char* name;
        std::string file;
        float length2D, length3D;
    } cases[] = {
        {"no_data.wav", KorWav_File(1, 22050, 16, ""), -1.0f, -1.0f},
        {"not_riff.wav", "RIFX0000WAVEfmt ", -1.0f, -1.0f},
        {"stereo.wav", KorWav_File(2, 22050, 16, pcm), 0.0f, -1.0f},
        {"zero_rate.wav", KorRiff_Build("WAVE", {{"fmt ", fmtZeroRate}, {"data", pcm}}), 0.0f, 0.0f},
        {"short_data.wav", KorRiff_Build("WAVE", {{"fmt ", KorWav_Format(1, 1, 22050, 16)},
                                                  {"data", pcm, (int64_t)pcm.size() * 4}}),
         2.0f, 2.0f},
        {"float.wav", KorRiff_Build("WAVE", {{"fmt ", KorWav_Format(3, 1, 22050, 32)}, {"data", pcm}}), -1.0f,
         -1.0f},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(dir.WriteFile(std::string("game/music_tracks/") + c.name, c.file));
        EXPECT_EQ(Play2D(c.name), c.length2D) << c.name;
        EXPECT_EQ(Play3D(c.name), c.length3D) << c.name;
        EXPECT_EQ(CurrentDir(), std::string(g_szGameDir)) << c.name;
    }
    CSoundManager_Update(&mgr);
    // The log holds the error name and then the file name on its own line. The DS3D form comes
    // from the refused 3-D request, the DS form from the 2-D one.
    EXPECT_NE(Log("launch.log").find("DS3D_BUFFERTOOSMALL\nstereo.wav\n"), std::string::npos);
    EXPECT_NE(Log("launch.log").find("DS_BUFFERTOOSMALL\nfloat.wav\n"), std::string::npos);
}

// The two steps differ in what survives: after deleting all sounds a new request still plays,
// after the destructor it returns -1.
TEST_F(SoundManagerTest, DeletingAllSoundsKeepsTheDeviceAndTheDestructorReleasesIt) {
    Seconds("a.wav", 0.2);
    Play2D("a.wav");
    Play3D("a.wav", 1);
    CSoundManager_DeleteAllSounds(&mgr);
    EXPECT_EQ(Sounds(), 0);
    EXPECT_TRUE(al.sources.empty());
    EXPECT_NE(mgr.pDS, nullptr);
    EXPECT_EQ(Play2D("a.wav"), 0.0f);
    CSoundManager_dtor(&mgr);
    EXPECT_EQ(mgr.pDS, nullptr);
    EXPECT_EQ(mgr.pListener, nullptr);
    EXPECT_EQ(al.closes, 1);
    // The first count is the two sounds deleted together, the second is the one made afterwards
    // and left to the destructor.
    EXPECT_NE(Log("exit.log").find("Del.al. snd: 2\nDel. snd: 1\n"), std::string::npos);
    CSoundManager_Update(&mgr);  // nothing left to touch
    EXPECT_EQ(Play2D("a.wav"), -1.0f);
}

// Short sounds report 0.0, so anything not negative counts as played. The 3-D list would also
// expose a demo file that isn't mono.
TEST_F(SoundManagerTest, EveryDemoSoundPlays) {
    ASSERT_TRUE(Demo_WriteSounds(DemoFolders{dir.Join("game"), std::string()}));
    const char* twoD[] = {"open.wav", "close.wav", "build.wav", "rotate.wav", "found.wav", "construction.wav",
                          "terrain_up.wav", "terrain_down.wav", "hunting.wav", "min.wav", "power_plant.wav"};
    for (const char* name : twoD) EXPECT_GE(Play2D(name), 0.0f) << name;
    const char* threeD[] = {"engine_hum.wav", "raider_hum.wav", "zap.wav", "launch.wav", "destroy_0.wav",
                            "destroy_4.wav", "construction.wav", "kelp_garden.wav"};
    for (const char* name : threeD) EXPECT_GE(Play3D(name), 0.0f) << name;
    EXPECT_EQ(Log("launch.log").find("BUFFERTOOSMALL"), std::string::npos);
}

// Works without the fixture because it needs a manager that has never had a device. A failed start
// must leave pDS null, so that a later Initialize on the same manager can succeed.
TEST(SoundManagerDevice, StepsWithoutADeviceAndWithoutADriver) {
    CSoundManager m;
    CSoundManager_Construct(&m);
    EXPECT_EQ(m.pDS, nullptr);
    EXPECT_EQ(m.pSounds, nullptr);
    EXPECT_EQ(m.pListener, nullptr);
    EXPECT_EQ(CSoundManager_SetPrimaryBufferFormat(&m, 2, 22050, 16), CO_E_NOTINITIALIZED);
    EXPECT_EQ(CSoundManager_Get3DListenerInterface(&m), CO_E_NOTINITIALIZED);
    CSoundManager_Update(&m);
    {
        // The fake has its own scope, and the manager is destroyed inside it, while there is still
        // an OpenAL to close.
        FakeOpenAL al;
        al.failContext = true;
        EXPECT_EQ(CSoundManager_Initialize(&m, nullptr, DSSCL_PRIORITY, 2, 22050, 16), DSERR_NODRIVER);
        EXPECT_EQ(m.pDS, nullptr);
        al.failContext = false;
        ASSERT_EQ(CSoundManager_Initialize(&m, nullptr, DSSCL_PRIORITY, 2, 22050, 16), S_OK);
        ASSERT_EQ(CSoundManager_Get3DListenerInterface(&m), S_OK);
        EXPECT_EQ(m.listenerParams.dwSize, sizeof(DS3DLISTENER));
        // A second start releases the first device and its listener.
        const int opens = al.opens, closes = al.closes;
        ASSERT_EQ(CSoundManager_Initialize(&m, nullptr, DSSCL_PRIORITY, 2, 22050, 16), S_OK);
        // The listener belonged to the first device, so it has to be fetched again after another
        // start.
        EXPECT_EQ(m.pListener, nullptr);
        EXPECT_EQ(al.opens, opens + 1);
        EXPECT_EQ(al.closes, closes + 1);
        CSoundManager_dtor(&m);
        EXPECT_EQ(al.closes, closes + 2);
    }
}

TEST(SoundManagerMedia, NoSdkMediaFolderGivesAnEmptyPath) {
    EXPECT_STREQ(DXUtil_GetDXSDKMediaPath(), "");
}

}  // namespace
