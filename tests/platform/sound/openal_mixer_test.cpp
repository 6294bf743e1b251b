// DirectSound on the real OpenAL Soft: the default device opens (the null backend in
// the tests' environment), and a buffer played through the layer comes out of the
// mixer at its volume. The mixer runs on OpenAL Soft's loopback device, rendered on
// demand, so nothing waits for real time to pass.
#include "platform/sound/dsal.h"
#include "platform/sound/dsound8.h"

#include "tools/writers/wav_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// OpenAL Soft's loopback extension.
const ALCint kAlcFrequency = 0x1007;
const ALCint kAlcFormatChannels = 0x1990;
const ALCint kAlcFormatType = 0x1991;
const ALCint kAlcStereo = 0x1501;
const ALCint kAlcShort = 0x1402;
typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar* deviceName);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice* device, ALCvoid* buffer, ALCsizei samples);

const int kRate = 22050;
LPALCLOOPBACKOPENDEVICESOFT s_openLoopback;
LPALCCREATECONTEXT s_createContext;
ALCdevice* s_device;

ALCdevice* OpenLoopback(const ALCchar*) {
    s_device = s_openLoopback(nullptr);
    return s_device;
}

ALCcontext* CreateLoopbackContext(ALCdevice* device, const ALCint*) {
    const ALCint attributes[] = {kAlcFormatChannels, kAlcStereo, kAlcFormatType, kAlcShort,
                                 kAlcFrequency, kRate, 0};
    return s_createContext(device, attributes);
}

TEST(OpenAlDevice, TheDefaultDeviceOpensAndPlays) {
    dsal_test_reset();
    IDirectSound8* ds = nullptr;
    HRESULT hr = DirectSoundCreate8(nullptr, &ds, nullptr);
    if (hr == DSERR_NODRIVER)
        GTEST_SKIP() << "no OpenAL device on this machine";
    ASSERT_EQ(hr, DS_OK);
    WAVEFORMATEX f{WAVE_FORMAT_PCM, 1, kRate, kRate * 2, 2, 16, 0};
    DSBUFFERDESC d{sizeof(DSBUFFERDESC), DSBCAPS_CTRLVOLUME, 44100, 0, &f, {}};
    IDirectSoundBuffer* b = nullptr;
    ASSERT_EQ(ds->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
    ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    DWORD status = 0;
    ASSERT_EQ(b->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, (DWORD)(DSBSTATUS_PLAYING | DSBSTATUS_LOOPING));
    EXPECT_EQ(ds->Release(), 0u);
    dsal_test_reset();
}

class OpenAlMixer : public ::testing::Test {
protected:
    void SetUp() override {
        dsal_test_reset();
        if (!dsal_load())
            GTEST_SKIP() << "no OpenAL library on this machine";
        auto getProc = reinterpret_cast<LPALCGETPROCADDRESS>(dsal_get_proc("alcGetProcAddress"));
        ASSERT_NE(getProc, nullptr);
        s_openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(getProc(nullptr, "alcLoopbackOpenDeviceSOFT"));
        m_render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(getProc(nullptr, "alcRenderSamplesSOFT"));
        if (!s_openLoopback || !m_render)
            GTEST_SKIP() << "this OpenAL has no loopback device";
        DsalApi table = *dsal_get_api();
        s_createContext = table.alcCreateContext;
        table.alcOpenDevice = OpenLoopback;
        table.alcCreateContext = CreateLoopbackContext;
        dsal_set_api(&table);
        ASSERT_EQ(DirectSoundCreate8(nullptr, &m_ds, nullptr), DS_OK);
    }
    void TearDown() override {
        if (m_ds)
            m_ds->Release();
        dsal_test_reset();
    }

    // Mixes frames of stereo output; the peak and the zero crossings of the second half
    // of each channel, once the mixer has settled on a change.
    void Render(int frames, int peaks[2], int crossings[2]) {
        std::vector<int16_t> out((size_t)frames * 2);
        m_render(s_device, out.data(), frames);
        for (int c = 0; c < 2; ++c) {
            peaks[c] = 0;
            crossings[c] = 0;
            for (int i = frames / 2; i < frames; ++i) {
                int v = out[(size_t)i * 2 + (size_t)c];
                int before = out[(size_t)(i - 1) * 2 + (size_t)c];
                if ((before < 0) != (v < 0))
                    ++crossings[c];
                if (abs(v) > peaks[c])
                    peaks[c] = abs(v);
            }
        }
    }

    IDirectSound8* m_ds = nullptr;
    LPALCRENDERSAMPLESSOFT m_render = nullptr;
};

TEST_F(OpenAlMixer, ABufferComesOutOfTheMixerAtItsVolume) {
    // Two seconds of a 441 Hz tone at half of full scale, looping.
    std::string tone = KorSound_Bytes(KorSound_Tone(1, kRate, 2.0, 441.0, 0.5));
    WAVEFORMATEX f{WAVE_FORMAT_PCM, 1, kRate, kRate * 2, 2, 16, 0};
    DSBUFFERDESC d{sizeof(DSBUFFERDESC), DSBCAPS_CTRLVOLUME, (DWORD)tone.size(), 0, &f, {}};
    IDirectSoundBuffer* b = nullptr;
    ASSERT_EQ(m_ds->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
    void *p1 = nullptr, *p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    ASSERT_EQ(b->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER), DS_OK);
    ASSERT_EQ(n1, tone.size());
    memcpy(p1, tone.data(), n1);
    ASSERT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);

    int peaks[2], crossings[2];
    Render(2205, peaks, crossings);
    EXPECT_LE(peaks[0], 2) << "nothing but the output's dither before Play";

    ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    Render(4410, peaks, crossings);  // measured over the second tenth of a second
    for (int c = 0; c < 2; ++c) {
        EXPECT_NEAR(crossings[c], 88, 2) << "441 Hz crosses zero twice a period";
        EXPECT_GT(peaks[c], 32767 * 0.5 * 0.45);  // panned to the centre, not louder than the source
        EXPECT_LT(peaks[c], 32767 * 0.5 * 1.05);
    }
    const int full = peaks[0];

    ASSERT_EQ(b->SetVolume(-2000), DS_OK);  // -20 dB: a tenth of the amplitude
    Render(4410, peaks, crossings);
    EXPECT_NEAR(peaks[0], full * 0.1, full * 0.02);

    ASSERT_EQ(b->Stop(), DS_OK);
    Render(2205, peaks, crossings);
    EXPECT_LE(peaks[0], 2) << "only the output's dither is left";
    EXPECT_LE(peaks[1], 2);
}

}  // namespace
