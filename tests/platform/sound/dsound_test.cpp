// DirectSound 8 on the fake OpenAL: device creation and counting, buffer formats and
// refusals, volume, play and stop, locks shared by duplicates, 3-D values and the
// distance and background mutes.
#include "platform/sound/dsound8.h"

#include "fakes/fake_openal.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The block size and byte rate are derived, so even a row with an odd channel count stays
// consistent and is refused for the field under test. Stereo at 16 bits gives 2 * 16 / 8 = 4 bytes
// a block, and 88200 bytes a second at 22050 Hz.
WAVEFORMATEX Format(WORD channels, WORD bits, DWORD rate, WORD tag = WAVE_FORMAT_PCM) {
    WAVEFORMATEX f{};
    f.wFormatTag = tag;
    f.nChannels = channels;
    f.nSamplesPerSec = rate;
    f.wBitsPerSample = bits;
    f.nBlockAlign = (WORD)(channels * bits / 8);
    f.nAvgBytesPerSec = rate * f.nBlockAlign;
    return f;
}

// Keeps the caller's format pointer, so the format has to live until the creation call has
// returned. A primary buffer is described with 0 bytes and a null format.
DSBUFFERDESC Desc(DWORD flags, DWORD bytes, WAVEFORMATEX* format) {
    DSBUFFERDESC d{};
    d.dwSize = sizeof(DSBUFFERDESC);
    d.dwFlags = flags;
    d.dwBufferBytes = bytes;
    d.lpwfxFormat = format;
    return d;
}

// Each test runs against its own fake OpenAL. The fake is a member, so it exists before SetUp
// creates the device and is still there when TearDown releases it.
class DirectSound : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(DirectSoundCreate8(nullptr, &ds, nullptr), DS_OK); }
    // The focus is global and would leave later tests muted, so it is given back first. The loop
    // then drops however many references the test left on the device; the last one also frees the
    // buffers that were never released. A null ds means that there is nothing to release.
    void TearDown() override {
        dsal_set_focus(1);
        while (ds && ds->Release() > 0) {
        }
    }

    // A buffer and its OpenAL source.
    IDirectSoundBuffer* Make(DWORD flags, DWORD bytes = 8000, WORD channels = 1, WORD bits = 16,
                             ALuint* source = nullptr) {
        WAVEFORMATEX f = Format(channels, bits, 22050);
        DSBUFFERDESC d = Desc(flags, bytes, &f);
        IDirectSoundBuffer* b = nullptr;
        EXPECT_EQ(ds->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
        // The fake remembers only the newest source, so it has to be read before anything else is
        // created.
        if (source)
            *source = al.lastSource;
        return b;
    }
    IDirectSoundBuffer* Duplicate(IDirectSoundBuffer* b, ALuint* source) {
        IDirectSoundBuffer* dup = nullptr;
        EXPECT_EQ(ds->DuplicateSoundBuffer(b, &dup), DS_OK);
        *source = al.lastSource;
        return dup;
    }
    // The listener can only be reached through a primary buffer made with DSBCAPS_CTRL3D. It is
    // part of the device object, so the pointer stays good after the primary is released here.
    IDirectSound3DListener* Listener() {
        DSBUFFERDESC d = Desc(DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D, 0, nullptr);
        IDirectSoundBuffer* primary = nullptr;
        EXPECT_EQ(ds->CreateSoundBuffer(&d, &primary, nullptr), DS_OK);
        void* l = nullptr;
        EXPECT_EQ(primary->QueryInterface(IID_IDirectSound3DListener, &l), DS_OK);
        primary->Release();
        return static_cast<IDirectSound3DListener*>(l);
    }
    // The query adds a reference to the count that b itself uses, so releasing b once afterwards
    // does not free it.
    IDirectSound3DBuffer* Buffer3D(IDirectSoundBuffer* b) {
        void* p = nullptr;
        EXPECT_EQ(b->QueryInterface(IID_IDirectSound3DBuffer, &p), DS_OK);
        return static_cast<IDirectSound3DBuffer*>(p);
    }
    DWORD Status(IDirectSoundBuffer* b) {
        // No expected status has this value, so a GetStatus that succeeds without writing its
        // result is noticed.
        DWORD s = 0xFFFF;
        EXPECT_EQ(b->GetStatus(&s), DS_OK);
        return s;
    }

    FakeOpenAL al;
    IDirectSound8* ds = nullptr;
};

// A second creation returns the same object and only raises its count, so the first release leaves
// the context and the sources alone and the second one ends everything.
TEST_F(DirectSound, TheDeviceIsOneCountedObjectHoldingOneContextReference) {
    IDirectSound8* second = nullptr;
    ASSERT_EQ(DirectSoundCreate8(nullptr, &second, nullptr), DS_OK);
    EXPECT_EQ(second, ds);
    EXPECT_EQ(al.opens, 1);
    ALuint s = 0;
    // The buffer is deliberately not released: its source and data must go when the device goes.
    Make(0, 8000, 1, 16, &s);
    EXPECT_EQ(ds->Release(), 1u);
    EXPECT_EQ(al.closes, 0);
    EXPECT_EQ(al.sources.count(s), 1u);
    EXPECT_EQ(ds->Release(), 0u);
    // The object is gone, so the pointer is cleared. The creation below gives TearDown a device to
    // release again.
    ds = nullptr;
    EXPECT_EQ(al.closes, 1);
    EXPECT_TRUE(al.sources.empty());
    EXPECT_TRUE(al.buffers.empty());
    EXPECT_EQ(al.misuses, 0);
    ASSERT_EQ(DirectSoundCreate8(nullptr, &ds, nullptr), DS_OK);
    EXPECT_EQ(al.opens, 2);
}

// This does not use the fixture, whose SetUp insists on a working device. The outer pointer only
// has to be non-null to be refused.
TEST(DirectSoundCreate, RefusalsAndMissingDriver) {
    IDirectSound8* ds = nullptr;
    IUnknown* outer = reinterpret_cast<IUnknown*>(&ds);
    EXPECT_EQ(DirectSoundCreate8(nullptr, &ds, outer), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(DirectSoundCreate8(nullptr, nullptr, nullptr), E_INVALIDARG);
    {
        // The scope ends the fake before the loader is reset, so the last part can meet a missing
        // library. A failed context and a missing library both give DSERR_NODRIVER.
        FakeOpenAL al;
        al.failContext = true;
        EXPECT_EQ(DirectSoundCreate8(nullptr, &ds, nullptr), DSERR_NODRIVER);
        EXPECT_EQ(ds, nullptr);
        al.failContext = false;
        ASSERT_EQ(DirectSoundCreate8(nullptr, &ds, nullptr), DS_OK);
        EXPECT_EQ(ds->Release(), 0u);
    }
    dsal_test_reset();
    dsal_test_library_names("kor_missing_first.dll", "kor_missing_second.dll");
    EXPECT_EQ(DirectSoundCreate8(nullptr, &ds, nullptr), DSERR_NODRIVER);
    dsal_test_reset();
}

// The gain is 10 to the power of volume / 2000, as the volume counts hundredths of a decibel: -200
// is -2 dB and gives 0.7943, -2000 gives 0.1 and -10000 gives 0.00001.
struct VolumeCase {
    LONG volume;
    float gain;
};

// DirectSound already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DirectSoundVolume : public DirectSound, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(DirectSoundVolume, HundredthsOfADecibelBecomeGain) {
    ALuint s = 0;
    IDirectSoundBuffer* b = Make(DSBCAPS_CTRLVOLUME, 8000, 1, 16, &s);
    EXPECT_EQ(b->SetVolume(GetParam().volume), DS_OK);
    // The tolerance is a thousandth of the expected gain. A fixed 0.001 would accept 0 for the
    // quietest row, whose gain has to stay above zero.
    EXPECT_NEAR(al.Source(s).gain, GetParam().gain, GetParam().gain * 1e-3);
    EXPECT_GT(al.Source(s).gain, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, DirectSoundVolume,
                         ::testing::Values(VolumeCase{0, 1.0f}, VolumeCase{-200, 0.7943f}, VolumeCase{-2000, 0.1f},
                                           VolumeCase{-10000, 0.00001f}));

// The accepted range is -10000 to 0, so 1 and -10001 are the nearest values outside it. The send
// counter shows that neither a refused value nor a repeated one reaches OpenAL, and the gain of
// -2000 stays.
TEST_F(DirectSound, VolumeOutsideTheRangeIsRefusedAndUnchangedGainIsNotResent) {
    ALuint s = 0;
    IDirectSoundBuffer* b = Make(0, 8000, 1, 16, &s);
    ASSERT_EQ(b->SetVolume(-2000), DS_OK);
    int sends = al.Source(s).gainSends;
    EXPECT_EQ(b->SetVolume(1), E_INVALIDARG);
    EXPECT_EQ(b->SetVolume(-10001), E_INVALIDARG);
    EXPECT_EQ(b->SetVolume(-2000), DS_OK);
    EXPECT_EQ(al.Source(s).gainSends, sends);
    EXPECT_NEAR(al.Source(s).gain, 0.1f, 1e-6);
}

struct FormatCase {
    const char* name;
    WORD tag, channels, bits;
    DWORD rate, flags, bytes;
    HRESULT expected;
};

class DirectSoundFormat : public DirectSound, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(DirectSoundFormat, BufferCreation) {
    const FormatCase& c = GetParam();
    WAVEFORMATEX f = Format(c.channels, c.bits, c.rate, c.tag);
    DSBUFFERDESC d = Desc(c.flags, c.bytes, &f);
    // Starts as a non-null pointer, so the null expected after a refusal must have been written by
    // CreateSoundBuffer.
    IDirectSoundBuffer* b = reinterpret_cast<IDirectSoundBuffer*>(&d);
    EXPECT_EQ(ds->CreateSoundBuffer(&d, &b, nullptr), c.expected);
    if (c.expected == DS_OK) {
        EXPECT_NE(b, nullptr);
    } else {
        EXPECT_EQ(b, nullptr);
    }
}

const DWORD k3D = DSBCAPS_CTRL3D;
// The refusals come in two kinds. A fault in the format itself gives DSERR_BADFORMAT: tag, bits,
// channels, or a rate outside 100 to 200000. A bad size or a forbidden combination gives
// E_INVALIDARG: fewer than 4 bytes, 0x10000000 bytes, a 3-D buffer in stereo, or panning together
// with 3-D. The limits are tested from both sides with neighbouring values, such as 99 and 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectSoundFormat,
    ::testing::Values(FormatCase{"mono16", 1, 1, 16, 22050, 0, 8000, DS_OK},
                      FormatCase{"stereo8", 1, 2, 8, 44100, 0, 8000, DS_OK},
                      FormatCase{"mono_3d", 1, 1, 16, 22050, k3D, 8000, DS_OK},
                      FormatCase{"stereo_3d", 1, 2, 16, 22050, k3D, 8000, E_INVALIDARG},
                      FormatCase{"pan_with_3d", 1, 1, 16, 22050, k3D | DSBCAPS_CTRLPAN, 8000, E_INVALIDARG},
                      FormatCase{"bits24", 1, 1, 24, 22050, 0, 8000, DSERR_BADFORMAT},
                      FormatCase{"not_pcm", 2, 1, 16, 22050, 0, 8000, DSERR_BADFORMAT},
                      FormatCase{"three_channels", 1, 3, 16, 22050, 0, 8000, DSERR_BADFORMAT},
                      FormatCase{"rate_99", 1, 1, 16, 99, 0, 8000, DSERR_BADFORMAT},
                      FormatCase{"rate_100", 1, 1, 16, 100, 0, 8000, DS_OK},
                      FormatCase{"rate_200000", 1, 1, 16, 200000, 0, 8000, DS_OK},
                      FormatCase{"rate_200001", 1, 1, 16, 200001, 0, 8000, DSERR_BADFORMAT},
                      FormatCase{"size_3", 1, 1, 16, 22050, 0, 3, E_INVALIDARG},
                      FormatCase{"size_4", 1, 1, 16, 22050, 0, 4, DS_OK},
                      FormatCase{"size_too_large", 1, 1, 16, 22050, 0, 0x10000000, E_INVALIDARG}),
    [](const auto& info) { return std::string(info.param.name); });

// The first description is a valid one, so the first three calls can fail only because of the
// argument that was changed.
TEST_F(DirectSound, DescriptionRefusals) {
    WAVEFORMATEX f = Format(1, 16, 22050);
    IDirectSoundBuffer* b = nullptr;
    DSBUFFERDESC d = Desc(0, 8000, &f);
    EXPECT_EQ(ds->CreateSoundBuffer(&d, &b, reinterpret_cast<IUnknown*>(&d)), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(ds->CreateSoundBuffer(nullptr, &b, nullptr), E_INVALIDARG);
    EXPECT_EQ(ds->CreateSoundBuffer(&d, nullptr, nullptr), E_INVALIDARG);
    d.dwSize = sizeof(DSBUFFERDESC) + 4;
    EXPECT_EQ(ds->CreateSoundBuffer(&d, &b, nullptr), E_INVALIDARG);
    // From here on the two kinds of buffer are held to opposite rules: a secondary one needs a
    // format, while a primary one must have neither a size nor a format.
    d = Desc(0, 8000, nullptr);
    EXPECT_EQ(ds->CreateSoundBuffer(&d, &b, nullptr), E_INVALIDARG);
    d = Desc(DSBCAPS_PRIMARYBUFFER, 8000, nullptr);
    EXPECT_EQ(ds->CreateSoundBuffer(&d, &b, nullptr), E_INVALIDARG);
    d = Desc(DSBCAPS_PRIMARYBUFFER, 0, &f);
    EXPECT_EQ(ds->CreateSoundBuffer(&d, &b, nullptr), E_INVALIDARG);
}

// Failing sources and buffers in turn means that whichever kind had already been made must be
// deleted again, and both maps have to end up empty.
TEST_F(DirectSound, OpenAlFailuresAtCreationLeaveNothingBehind) {
    WAVEFORMATEX f = Format(1, 16, 22050);
    DSBUFFERDESC d = Desc(0, 8000, &f);
    IDirectSoundBuffer* b = nullptr;
    al.failGenSources = true;
    EXPECT_EQ(ds->CreateSoundBuffer(&d, &b, nullptr), E_OUTOFMEMORY);
    al.failGenSources = false;
    al.failGenBuffers = true;
    EXPECT_EQ(ds->CreateSoundBuffer(&d, &b, nullptr), E_OUTOFMEMORY);
    EXPECT_TRUE(al.buffers.empty());
    EXPECT_TRUE(al.sources.empty());
    EXPECT_EQ(al.misuses, 0);
}

// Silence depends on the sample size: 8-bit samples are unsigned with their middle at 0x80, while
// 16-bit ones are signed and rest at 0. A stereo 16-bit frame takes 4 bytes, so 4002 bytes hold
// 1000 frames, which is 4000 bytes of data.
TEST_F(DirectSound, NewBuffersHoldSilenceInWholeBlocks) {
    ALuint s8 = 0, s16 = 0;
    Make(0, 101, 1, 8, &s8);
    Make(0, 4002, 2, 16, &s16);
    const FakeAlBuffer& b8 = al.Buffer((ALuint)al.Source(s8).buffer);
    const FakeAlBuffer& b16 = al.Buffer((ALuint)al.Source(s16).buffer);
    EXPECT_EQ(b8.format, AL_FORMAT_MONO8);
    EXPECT_EQ(b8.data, std::vector<uint8_t>(101, 0x80));
    EXPECT_EQ(b16.format, AL_FORMAT_STEREO16);
    EXPECT_EQ(b16.data, std::vector<uint8_t>(4000, 0));  // two bytes short of a frame are left out
    EXPECT_EQ(b16.frequency, 22050);
    // A voice without 3-D control sits relative to the listener with no rolloff, so moving the
    // listener changes neither its direction nor its level.
    EXPECT_EQ(al.Source(s16).relative, AL_TRUE);
    EXPECT_EQ(al.Source(s16).rolloff, 0.0f);
}

// DirectSound keeps the play position across Stop, but an OpenAL stop would lose it, so a stopped
// voice is paused instead and goes on at byte 1000. Setting position 0 while it is stopped returns
// the source to AL_INITIAL.
TEST_F(DirectSound, StopThenPlayContinuesAndARewindStartsOver) {
    ALuint s = 0;
    IDirectSoundBuffer* b = Make(0, 8000, 1, 16, &s);
    ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(Status(b), (DWORD)DSBSTATUS_PLAYING);
    al.Advance(s, 1000);
    ASSERT_EQ(b->Stop(), DS_OK);
    EXPECT_EQ(al.Source(s).state, AL_PAUSED);
    EXPECT_EQ(Status(b), 0u);
    ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(al.Source(s).state, AL_PLAYING);
    EXPECT_EQ(al.Source(s).offset, 1000);
    ASSERT_EQ(b->Stop(), DS_OK);
    ASSERT_EQ(b->SetCurrentPosition(0), DS_OK);
    EXPECT_EQ(al.Source(s).state, AL_INITIAL);
    ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(al.Source(s).offset, 0);
    EXPECT_EQ(Status(b), (DWORD)(DSBSTATUS_PLAYING | DSBSTATUS_LOOPING));
    int plays = al.Source(s).plays;
    ASSERT_EQ(b->Play(0, 0, 0), DS_OK);  // already playing: only the loop flag changes
    EXPECT_EQ(al.Source(s).plays, plays);
    EXPECT_EQ(al.Source(s).looping, AL_FALSE);
    // With looping now off, the whole 8000 bytes bring the voice to its end, and the status must
    // then drop the playing flag without a Stop.
    al.Advance(s, 8000);
    EXPECT_EQ(Status(b), 0u);
}

struct PositionCase {
    DWORD asked;
    HRESULT hr;
    ALint offset;
};

class DirectSoundPosition : public DirectSound, public ::testing::WithParamInterface<PositionCase> {};

// An offset is rounded down to its 4-byte frame: 6 becomes 4 and 3999 becomes 3996. Offsets 4000
// and 4001 still lie within the 4002 bytes asked for but beyond the last whole frame, so they land
// on that frame at 3996. Only 4002, the size itself, is refused.
TEST_P(DirectSoundPosition, WholeBlocksWithinTheBuffer) {
    ALuint s = 0;
    IDirectSoundBuffer* b = Make(0, 4002, 2, 16, &s);  // 1000 whole frames and 2 bytes
    // A seek must not change whether the voice plays, so each offset is tried on a stopped voice
    // and then on a playing one.
    for (bool playing : {false, true}) {
        if (playing) {
            ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
        }
        EXPECT_EQ(b->SetCurrentPosition(GetParam().asked), GetParam().hr);
        // The offset column means nothing in a refused row; there only the state is checked.
        if (GetParam().hr == DS_OK) {
            EXPECT_EQ(al.Source(s).offset, GetParam().offset);
        }
        EXPECT_EQ(al.Source(s).state, playing ? AL_PLAYING : AL_INITIAL);
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, DirectSoundPosition,
                         ::testing::Values(PositionCase{0, DS_OK, 0}, PositionCase{6, DS_OK, 4},
                                           PositionCase{3999, DS_OK, 3996}, PositionCase{4000, DS_OK, 3996},
                                           PositionCase{4001, DS_OK, 3996}, PositionCase{4002, E_INVALIDARG, 0}));

// A priority or a terminate flag is accepted only for a buffer made with DSBCAPS_LOCDEFER. The
// first argument must be 0 in either case, as the last call shows.
TEST_F(DirectSound, PlayRefusesPriorityAndFlagsUnlessLocationIsDeferred) {
    IDirectSoundBuffer* plain = Make(0);
    EXPECT_EQ(plain->Play(1, 0, 0), E_INVALIDARG);
    EXPECT_EQ(plain->Play(0, 5, 0), E_INVALIDARG);
    EXPECT_EQ(plain->Play(0, 0, DSBPLAY_TERMINATEBY_DISTANCE), E_INVALIDARG);
    ALuint s = 0;
    IDirectSoundBuffer* deferred = Make(DSBCAPS_LOCDEFER | DSBCAPS_CTRL3D, 8000, 1, 16, &s);
    EXPECT_EQ(deferred->Play(0, 29999, DSBPLAY_TERMINATEBY_DISTANCE | DSBPLAY_TERMINATEBY_PRIORITY | DSBPLAY_LOOPING),
              DS_OK);
    EXPECT_EQ(al.Source(s).looping, AL_TRUE);
    EXPECT_EQ(deferred->Play(1, 0, 0), E_INVALIDARG);
}

struct LockCase {
    const char* name;
    DWORD offset, bytes, flags;
    bool secondPair;
    HRESULT hr;
    DWORD first, second;
};

class DirectSoundLock : public DirectSound, public ::testing::WithParamInterface<LockCase> {};

TEST_P(DirectSoundLock, Regions) {
    const LockCase& c = GetParam();
    IDirectSoundBuffer* b = Make(0, 100, 1, 8);
    // The second pointer starts non-null and both sizes at 7, so a result that Lock leaves
    // unwritten does not pass for a correct one.
    void *p1 = nullptr, *p2 = &p1;
    DWORD n1 = 7, n2 = 7;
    HRESULT hr = c.secondPair ? b->Lock(c.offset, c.bytes, &p1, &n1, &p2, &n2, c.flags)
                              : b->Lock(c.offset, c.bytes, &p1, &n1, nullptr, nullptr, c.flags);
    EXPECT_EQ(hr, c.hr);
    if (hr != DS_OK)
        return;
    EXPECT_EQ(n1, c.first);
    if (c.secondPair) {
        EXPECT_EQ(n2, c.second);
        if (c.second) {
            // A wrapped lock continues at the start of the buffer. The first part begins offset
            // bytes after that start, so adding the offset to the second pointer must give the
            // first.
            EXPECT_EQ(static_cast<uint8_t*>(p2) + c.offset, static_cast<uint8_t*>(p1));
        } else {
            EXPECT_EQ(p2, nullptr);
        }
    }
    EXPECT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
}

// In the 100-byte buffer a lock of 20 bytes at 90 gives 10 bytes up to the end and 10 from the
// start. Without a second pair the latter 10 could not be handed over, so the lock is refused.
// DSBLOCK_ENTIREBUFFER overrides the byte count of 0 but keeps the offset, hence 50 and 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectSoundLock,
    ::testing::Values(LockCase{"whole", 0, 100, 0, true, DS_OK, 100, 0},
                      LockCase{"wraps", 90, 20, 0, true, DS_OK, 10, 10},
                      LockCase{"wraps_without_second_pair", 90, 20, 0, false, E_INVALIDARG, 0, 0},
                      LockCase{"entire_buffer_from_the_middle", 50, 0, DSBLOCK_ENTIREBUFFER, true, DS_OK, 50, 50},
                      LockCase{"offset_at_the_end", 100, 1, 0, true, E_INVALIDARG, 0, 0},
                      LockCase{"no_bytes", 0, 0, 0, true, E_INVALIDARG, 0, 0},
                      LockCase{"more_than_the_buffer", 0, 101, 0, true, E_INVALIDARG, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// OpenAL does not let a buffer be refilled while a source holds it, so Unlock puts the data into a
// new one and moves each voice that shares it. Every voice has its own state and offset to get
// back: two are playing, at 1000 and 3000, and one is paused at 500.
TEST_F(DirectSound, UnlockMovesEveryDuplicateToTheNewDataAtItsOwnOffset) {
    ALuint sa = 0, sb = 0, sc = 0;
    IDirectSoundBuffer* a = Make(0, 8000, 1, 16, &sa);
    ASSERT_EQ(a->SetVolume(-2000), DS_OK);
    IDirectSoundBuffer* b = Duplicate(a, &sb);
    IDirectSoundBuffer* c = Duplicate(a, &sc);
    EXPECT_NEAR(al.Source(sb).gain, 0.1f, 1e-6) << "a duplicate takes the volume";
    ALuint oldBuffer = al.Source(sa).buffer;
    EXPECT_EQ(al.Source(sb).buffer, oldBuffer);
    ASSERT_EQ(a->Play(0, 0, 0), DS_OK);
    ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
    ASSERT_EQ(c->Play(0, 0, 0), DS_OK);
    al.Advance(sa, 1000);
    al.Advance(sb, 3000);
    al.Advance(sc, 500);
    ASSERT_EQ(c->Stop(), DS_OK);

    void *p1 = nullptr, *p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    ASSERT_EQ(a->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER), DS_OK);
    // Byte i holds i modulo 256, so finding 255 at index 255 later shows that the locked bytes
    // reached OpenAL.
    for (DWORD i = 0; i < n1; ++i)
        static_cast<uint8_t*>(p1)[i] = (uint8_t)i;
    // A pointer just past the locked bytes is refused, and the refusal leaves the lock in place:
    // the correct Unlock that follows still succeeds.
    EXPECT_EQ(a->Unlock(static_cast<uint8_t*>(p1) + n1, 0, nullptr, 0), E_INVALIDARG);
    ASSERT_EQ(a->Unlock(p1, n1, p2, n2), DS_OK);

    ALuint newBuffer = al.Source(sa).buffer;
    EXPECT_NE(newBuffer, oldBuffer);
    // OpenAL refuses to delete a buffer that a source still uses, so the old one can go only after
    // all three voices have left it.
    EXPECT_EQ(al.buffers.count(oldBuffer), 0u);
    EXPECT_EQ(al.Buffer(newBuffer).data[255], 255);
    EXPECT_EQ(al.Source(sb).buffer, newBuffer);
    EXPECT_EQ(al.Source(sc).buffer, newBuffer);
    EXPECT_EQ(al.Source(sa).state, AL_PLAYING);
    EXPECT_EQ(al.Source(sa).offset, 1000);
    EXPECT_EQ(al.Source(sb).state, AL_PLAYING);
    EXPECT_EQ(al.Source(sb).offset, 3000);
    ASSERT_EQ(c->Play(0, 0, 0), DS_OK);  // the paused one goes on from where it was
    EXPECT_EQ(al.Source(sc).offset, 500);
    EXPECT_EQ(al.misuses, 0);
}

// A voice and its sample data are counted separately. Releasing the first buffer returns 0 and
// removes its source, but the data stays for the duplicate, which keeps playing, and goes with the
// last voice.
TEST_F(DirectSound, DuplicatesOutliveTheFirstBufferAndTheDataGoesWithTheLast) {
    ALuint sa = 0, sb = 0;
    IDirectSoundBuffer* a = Make(0, 8000, 1, 16, &sa);
    IDirectSoundBuffer* b = Duplicate(a, &sb);
    ALuint data = al.Source(sa).buffer;
    ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(a->Release(), 0u);
    EXPECT_EQ(al.sources.count(sa), 0u);
    EXPECT_EQ(al.Source(sb).state, AL_PLAYING);
    EXPECT_EQ(al.buffers.count(data), 1u);
    EXPECT_EQ(b->Release(), 0u);
    EXPECT_TRUE(al.buffers.empty());
    EXPECT_EQ(al.misuses, 0);
}

// The primary buffer has no OpenAL source. SetFormat, SetVolume and Play answer DS_OK without
// effect, even for -20000, which a normal voice refuses, and the status stays 0. Calls that need
// sample data give DSERR_INVALIDCALL: a lock, a seek or a duplicate.
TEST_F(DirectSound, PrimaryBufferIsSharedAndSilent) {
    DSBUFFERDESC d = Desc(DSBCAPS_PRIMARYBUFFER, 0, nullptr);
    IDirectSoundBuffer *p1 = nullptr, *p2 = nullptr;
    ASSERT_EQ(ds->CreateSoundBuffer(&d, &p1, nullptr), DS_OK);
    // Other flags still return the same object with one more reference, so the releases below
    // return 1 and then 0.
    d.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D;
    ASSERT_EQ(ds->CreateSoundBuffer(&d, &p2, nullptr), DS_OK);
    EXPECT_EQ(p1, p2);
    WAVEFORMATEX f = Format(2, 16, 22050);
    EXPECT_EQ(p1->SetFormat(&f), DS_OK);
    EXPECT_EQ(p1->SetVolume(-20000), DS_OK);
    EXPECT_EQ(p1->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(Status(p1), 0u);
    void* p = nullptr;
    DWORD n = 0;
    EXPECT_EQ(p1->Lock(0, 4, &p, &n, nullptr, nullptr, 0), DSERR_INVALIDCALL);
    EXPECT_EQ(p1->SetCurrentPosition(0), DSERR_INVALIDCALL);
    IDirectSoundBuffer* dup = nullptr;
    EXPECT_EQ(ds->DuplicateSoundBuffer(p1, &dup), DSERR_INVALIDCALL);
    EXPECT_TRUE(al.sources.empty());
    EXPECT_EQ(p1->Release(), 1u);
    EXPECT_EQ(p2->Release(), 0u);

    // The rule is reversed for a secondary buffer: its format is fixed at creation and SetFormat
    // is refused.
    IDirectSoundBuffer* voice = Make(0);
    EXPECT_EQ(voice->SetFormat(&f), DSERR_INVALIDCALL);
}

TEST_F(DirectSound, InterfacesAnsweredByQueryInterface) {
    IDirectSoundBuffer* plain = Make(0);
    // Starts non-null, so a refused query is seen to clear it.
    void* out = &out;
    EXPECT_EQ(plain->QueryInterface(IID_IDirectSound3DBuffer, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(plain->QueryInterface(IID_IDirectSound3DBuffer, nullptr), E_INVALIDARG);

    IDirectSoundBuffer* voice = Make(DSBCAPS_CTRL3D);
    EXPECT_EQ(voice->QueryInterface(IID_IDirectSound3DListener, &out), E_NOINTERFACE);
    IDirectSound3DBuffer* b3 = Buffer3D(voice);
    // The 3-D interface is a second table pointer inside the same object, one pointer further on.
    // That is why both share a count: 1 from the creation, 2 after the query and 3 after AddRef.
    EXPECT_EQ(reinterpret_cast<char*>(b3) - reinterpret_cast<char*>(voice), (ptrdiff_t)sizeof(void*));
    EXPECT_EQ(b3->AddRef(), 3u);      // one count for both interfaces
    EXPECT_EQ(voice->Release(), 2u);
    EXPECT_EQ(b3->Release(), 1u);

    DSBUFFERDESC d = Desc(DSBCAPS_PRIMARYBUFFER, 0, nullptr);
    IDirectSoundBuffer* primary = nullptr;
    ASSERT_EQ(ds->CreateSoundBuffer(&d, &primary, nullptr), DS_OK);
    EXPECT_EQ(primary->QueryInterface(IID_IDirectSound3DListener, &out), E_NOINTERFACE);
    // Listener() asks for the primary again, this time with DSBCAPS_CTRL3D, and gets the interface
    // although the first request, still held, lacked the flag.
    IDirectSound3DListener* l = Listener();
    EXPECT_EQ(reinterpret_cast<char*>(l) - reinterpret_cast<char*>(ds), (ptrdiff_t)sizeof(void*));
    EXPECT_EQ(l->Release(), 0u);
    EXPECT_EQ(l->Release(), 0u);  // the listener's count never goes below 0 nor frees

    DS3DLISTENER params{};
    // Any size other than that of the structure is refused, so the caller has to fill in dwSize
    // before the call. The defaults read afterwards face along +z with +y up, in DirectSound's own
    // axes and not in OpenAL's.
    params.dwSize = 36;
    EXPECT_EQ(l->GetAllParameters(&params), E_INVALIDARG);
    EXPECT_EQ(l->GetAllParameters(nullptr), E_INVALIDARG);
    params.dwSize = sizeof(DS3DLISTENER);
    ASSERT_EQ(l->GetAllParameters(&params), DS_OK);
    EXPECT_EQ(params.vOrientFront.z, 1.0f);
    EXPECT_EQ(params.vOrientTop.y, 1.0f);
    EXPECT_EQ(params.flRolloffFactor, 1.0f);
}

// These slots must answer E_NOTIMPL, so that a caller can tell a missing feature from a failed
// call. Queries go one way only: a buffer hands out its 3-D interface, but that interface does not
// lead back. Restore and SetCooperativeLevel answer DS_OK.
TEST_F(DirectSound, UnimplementedSlotsAnswerNotImplemented) {
    IDirectSoundBuffer* b = Make(DSBCAPS_CTRL3D);
    IDirectSound3DBuffer* b3 = Buffer3D(b);
    IDirectSound3DListener* l = Listener();
    LONG v = 0;
    void* out = nullptr;
    EXPECT_EQ(ds->QueryInterface(IID_IDirectSound3DListener, &out), E_NOTIMPL);
    EXPECT_EQ(ds->GetCaps(nullptr), E_NOTIMPL);
    EXPECT_EQ(b->GetPan(&v), E_NOTIMPL);
    EXPECT_EQ(b->SetFrequency(22050), E_NOTIMPL);
    EXPECT_EQ(b3->QueryInterface(IID_IDirectSound3DBuffer, &out), E_NOTIMPL);
    EXPECT_EQ(b3->SetMode(0, 0), E_NOTIMPL);
    EXPECT_EQ(b3->SetVelocity(1, 2, 3, 0), E_NOTIMPL);
    EXPECT_EQ(l->SetRolloffFactor(2.0f, 0), E_NOTIMPL);
    EXPECT_EQ(l->QueryInterface(IID_IDirectSound3DListener, &out), E_NOTIMPL);
    EXPECT_EQ(b->Restore(), DS_OK);
    EXPECT_EQ(ds->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
}

// Deferred values are held back until the listener commits them, and the checks before the commit
// still find the defaults. DirectSound's axes are left-handed and OpenAL's right-handed, so z
// changes sign on the way: position (1, 2, 3) arrives as (1, 2, -3).
TEST_F(DirectSound, DeferredValuesWaitForTheCommit) {
    ALuint s = 0;
    IDirectSoundBuffer* voice = Make(DSBCAPS_CTRL3D | DSBCAPS_LOCDEFER, 8000, 1, 16, &s);
    IDirectSound3DBuffer* b3 = Buffer3D(voice);
    IDirectSound3DListener* l = Listener();
    EXPECT_EQ(al.Source(s).relative, AL_FALSE);
    EXPECT_EQ(al.Source(s).referenceDistance, 1.0f);

    ASSERT_EQ(b3->SetPosition(1, 2, 3, DS3D_DEFERRED), DS_OK);
    ASSERT_EQ(b3->SetMinDistance(6, DS3D_DEFERRED), DS_OK);
    ASSERT_EQ(b3->SetMaxDistance(75, DS3D_DEFERRED), DS_OK);
    ASSERT_EQ(l->SetPosition(4, 5, 6, DS3D_DEFERRED), DS_OK);
    ASSERT_EQ(l->SetOrientation(0, 0, 1, 0, 1, 0, DS3D_DEFERRED), DS_OK);
    EXPECT_EQ(al.Source(s).pos[2], 0.0f);
    EXPECT_EQ(al.Source(s).referenceDistance, 1.0f);
    EXPECT_EQ(al.listenerPos[0], 0.0f);

    ASSERT_EQ(l->CommitDeferredSettings(), DS_OK);
    const float* p = al.Source(s).pos;
    EXPECT_EQ(std::vector<float>(p, p + 3), (std::vector<float>{1, 2, -3}));
    EXPECT_EQ(al.Source(s).referenceDistance, 6.0f);
    EXPECT_EQ(al.Source(s).maxDistance, 75.0f);
    EXPECT_EQ(std::vector<float>(al.listenerPos, al.listenerPos + 3), (std::vector<float>{4, 5, -6}));
    EXPECT_EQ(std::vector<float>(al.listenerOrientation, al.listenerOrientation + 6),
              (std::vector<float>{0, 0, -1, 0, 1, -0.0f}));

    // If the commit had not dropped the pending position, the next one would apply it again and
    // put z back to -3 over the immediate value.
    ASSERT_EQ(b3->SetPosition(7, 8, 9, DS3D_IMMEDIATE), DS_OK);
    EXPECT_EQ(al.Source(s).pos[2], -9.0f);
    ASSERT_EQ(l->CommitDeferredSettings(), DS_OK);  // nothing deferred is left to apply
    EXPECT_EQ(al.Source(s).pos[2], -9.0f);
}

struct MuteCase {
    DWORD flags;
    float listenerZ;
    float gain;
};

class DirectSoundDistanceMute : public DirectSound, public ::testing::WithParamInterface<MuteCase> {};

// The voice stays at the origin with a maximum distance of 10. A listener at exactly 10 still
// hears it and one at 11 does not; -11 shows that the distance counts and not the sign of the
// coordinate. Without DSBCAPS_MUTE3DATMAXDISTANCE the gain stays 1 at 11 too.
TEST_P(DirectSoundDistanceMute, BeyondTheMaxDistance) {
    ALuint s = 0;
    IDirectSoundBuffer* voice = Make(GetParam().flags, 8000, 1, 16, &s);
    IDirectSound3DBuffer* b3 = Buffer3D(voice);
    IDirectSound3DListener* l = Listener();
    ASSERT_EQ(b3->SetMaxDistance(10, DS3D_IMMEDIATE), DS_OK);
    ASSERT_EQ(l->SetPosition(0, 0, GetParam().listenerZ, DS3D_IMMEDIATE), DS_OK);
    EXPECT_EQ(al.Source(s).gain, GetParam().gain);
    // Moving back in restores the gain; moving out again silences it again.
    ASSERT_EQ(l->SetPosition(0, 0, 5, DS3D_DEFERRED), DS_OK);
    // The listener was moved by a deferred call this time, so the commit too has to work out the
    // mute anew.
    ASSERT_EQ(l->CommitDeferredSettings(), DS_OK);
    EXPECT_EQ(al.Source(s).gain, 1.0f);
}

const DWORD kMute = DSBCAPS_CTRL3D | DSBCAPS_MUTE3DATMAXDISTANCE;
INSTANTIATE_TEST_SUITE_P(Cases, DirectSoundDistanceMute,
                         ::testing::Values(MuteCase{kMute, 10.0f, 1.0f}, MuteCase{kMute, 11.0f, 0.0f},
                                           MuteCase{kMute, -11.0f, 0.0f}, MuteCase{DSBCAPS_CTRL3D, 11.0f, 1.0f}));

// Losing the focus sets the gain to 0 but keeps the volume. A voice created in the background
// starts silent, and a volume set meanwhile is only stored, so when the focus returns each voice
// gets the gain of its latest volume: 0.1 for -2000 and 0.7943 for -200.
TEST_F(DirectSound, BackgroundMuteSilencesOldAndNewVoicesUntilFocusReturns) {
    ALuint sa = 0, sb = 0;
    IDirectSoundBuffer* a = Make(0, 8000, 1, 16, &sa);
    ASSERT_EQ(a->SetVolume(-2000), DS_OK);
    dsal_set_focus(0);
    EXPECT_EQ(al.Source(sa).gain, 0.0f);
    IDirectSoundBuffer* b = Make(DSBCAPS_CTRL3D, 8000, 1, 16, &sb);
    EXPECT_EQ(al.Source(sb).gain, 0.0f);
    ASSERT_EQ(b->SetVolume(-200), DS_OK);
    EXPECT_EQ(al.Source(sb).gain, 0.0f);
    dsal_set_focus(1);
    EXPECT_NEAR(al.Source(sa).gain, 0.1f, 1e-6);
    EXPECT_NEAR(al.Source(sb).gain, 0.7943f, 1e-3);
}

}  // namespace
