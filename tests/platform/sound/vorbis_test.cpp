// Ogg Vorbis decoding: valid streams give the samples of the decoder used before
// within one step, from memory and from a file alike; damaged headers are refused
// with nothing decoded; a later link of another layout ends the stream.
#include "platform/sound/vorbis.h"

#include "fixtures/temp_dir.h"
#include "ogg_damage.h"
#include "platform/sound/wave_ogg.h"
#include "tools/writers/ogg_writer.h"
#include "tools/writers/wav_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace {

// Encodes tones, decodes them through the project's decoder and through stb_vorbis, and compares
// the samples. Memory goes through WaveOgg_Decode and files through KorVorbis_OpenFile and
// KorVorbis_Read, and the two paths must agree exactly. The other tests change the encoder's
// output with the helpers of ogg_damage.h to get refused headers and chained streams. Decoded
// samples are handed over as malloc blocks, so each test frees what it was given.
struct Layout {
    int channels, rate;
    double seconds;
    friend std::ostream& operator<<(std::ostream& os, const Layout& l) {
        return os << l.channels << "ch_" << l.rate << "Hz";
    }
};

std::string Tone(const Layout& l) {
    return KorOgg_Encode(KorSound_Tone(l.channels, l.rate, l.seconds, 300.0), l.channels, l.rate);
}

// The pointer is good only as long as the string lives and is not changed.
const unsigned char* Bytes(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

class VorbisDecode : public ::testing::Test {
protected:
    void SetUp() override {
        if (!KorOgg_Available())
            GTEST_SKIP() << "no Vorbis encoder in this build";
    }
    // The file's decoder reading in odd steps: every sample it gives, interleaved.
    std::vector<short> FromFile(const std::string& ogg, int* channels, int* rate) {
        EXPECT_TRUE(dir.WriteFile("t.ogg", ogg));
        FILE* f = fopen(dir.Join("t.ogg").c_str(), "rb");
        EXPECT_NE(f, nullptr);
        KorVorbis* v = KorVorbis_OpenFile(f);
        EXPECT_NE(v, nullptr);
        std::vector<short> all;
        // After a refused open the file is still the caller's and is closed here. After a good
        // open only the decoder is closed, which takes the file with it.
        if (!v) {
            fclose(f);
            return all;
        }
        KorVorbis_Info(v, channels, rate);
        // Room for 777 frames of two channels, the widest layout used here. Read is asked for
        // frames and answers in frames, so the count is multiplied by the channels before samples
        // are copied.
        std::vector<short> step(777 * 2);
        for (int got; (got = KorVorbis_Read(v, step.data(), 777)) > 0;)
            all.insert(all.end(), step.begin(), step.begin() + got * *channels);
        KorVorbis_Close(v);
        return all;
    }
    KorTestDir dir;
};

class VorbisSamples : public VorbisDecode, public ::testing::WithParamInterface<Layout> {};

// The reference gives a count of frames, so the expected size is frames * channels * 2 bytes; 8000
// mono frames would be 16000.
TEST_P(VorbisSamples, match_the_decoder_before_within_one_step) {
    const Layout& l = GetParam();
    const std::string ogg = Tone(l);
    ASSERT_FALSE(ogg.empty());
    int refChannels = 0, refRate = 0;
    short* ref = nullptr;
    const int refFrames = stb_vorbis_decode_memory(Bytes(ogg), (int)ogg.size(), &refChannels, &refRate, &ref);
    ASSERT_GT(refFrames, 0);

    WaveOggPcm pcm{};
    ASSERT_EQ(WaveOgg_Decode(Bytes(ogg), (int)ogg.size(), WAVE_OGG_MAX_DECODED, &pcm), 1);
    EXPECT_EQ(pcm.nChannels, refChannels);
    EXPECT_EQ(pcm.nRate, refRate);
    // Must stop the test on a mismatch, because the loop below indexes both sample arrays by the
    // reference's length.
    ASSERT_EQ(pcm.nBytes, (uint32_t)refFrames * refChannels * 2);
    int worst = 0;
    for (int i = 0; i < refFrames * refChannels; ++i)
        worst = std::max(worst, std::abs(pcm.pSamples[i] - ref[i]));
    // Two correct decoders may round a sample differently, so one step of the 16-bit range is
    // allowed.
    EXPECT_LE(worst, 1);

    int channels = 0, rate = 0;
    const std::vector<short> streamed = FromFile(ogg, &channels, &rate);
    EXPECT_EQ(channels, l.channels);
    EXPECT_EQ(rate, l.rate);
    // No tolerance here: it is the same decoder, so reading in steps of 777 frames must neither
    // lose nor change a sample.
    EXPECT_EQ(streamed, std::vector<short>(pcm.pSamples, pcm.pSamples + pcm.nBytes / 2));
    free(pcm.pSamples);
    free(ref);
}

// Covers mono and stereo, and the lowest and highest rates that the wave reader's tests accept,
// 4000 and 192000.
INSTANTIATE_TEST_SUITE_P(Layouts, VorbisSamples,
                         ::testing::Values(Layout{1, 8000, 1.0}, Layout{2, 44100, 0.5}, Layout{1, 192000, 0.1},
                                           Layout{2, 4000, 0.3}));

// Counts that made the decoder before write past or read beyond its allocations.
TEST_F(VorbisDecode, huge_comment_counts_are_refused_cleanly) {
    const std::string ogg = Tone({2, 8000, 0.25});
    // The large counts overflow 32-bit size arithmetic: at eight bytes an entry, 0x20000001
    // entries need 0x100000008 bytes, which is 8 once cut to 32 bits. 1000 overflows nothing but
    // claims more comments than the header holds.
    for (uint32_t count : {0x20000001u, 0x20000000u, 0x40000000u, 0x7FFFFFFFu, 0xFFFFFFFFu, 1000u}) {
        const std::string bad = KorOgg_WithCommentCount(ogg, count);
        // The helper returns an empty string when it finds no comment header, and the refusals
        // below would then prove nothing about the count.
        ASSERT_FALSE(bad.empty());
        EXPECT_EQ(KorVorbis_OpenMemory(Bytes(bad), bad.size()), nullptr) << count;
        WaveOggPcm pcm{};
        EXPECT_EQ(WaveOgg_Decode(Bytes(bad), (int)bad.size(), WAVE_OGG_MAX_DECODED, &pcm), 0) << count;
        EXPECT_EQ(pcm.pSamples, nullptr);
        ASSERT_TRUE(dir.WriteFile("bad.ogg", bad));
        FILE* f = fopen(dir.Join("bad.ogg").c_str(), "rb");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(KorVorbis_OpenFile(f), nullptr) << count;
        EXPECT_EQ(fclose(f), 0);  // a refused file is still the caller's
    }
    // The same stream with its own count of comments still decodes.
    const std::string kept = KorOgg_WithCommentCount(ogg, 0);
    // A count of 0 goes through the same rewriting and checksum, so its success shows that the
    // streams above were refused for their counts and not for having been changed.
    WaveOggPcm pcm{};
    EXPECT_EQ(WaveOgg_Decode(Bytes(kept), (int)kept.size(), WAVE_OGG_MAX_DECODED, &pcm), 1);
    free(pcm.pSamples);
}

TEST_F(VorbisDecode, a_later_link_of_another_layout_ends_the_stream) {
    const std::string first = Tone({1, 8000, 20.0});  // links of several pages
    // alone holds the first link's size as the measure for every chain; chained is filled anew and
    // freed in each round.
    WaveOggPcm alone{}, chained{};
    ASSERT_EQ(WaveOgg_Decode(Bytes(first), (int)first.size(), WAVE_OGG_MAX_DECODED, &alone), 1);
    // One case changes only the channels and the other only the rate, so each difference must end
    // the stream by itself.
    for (const Layout& next : {Layout{2, 8000, 20.0}, Layout{1, 11025, 20.0}}) {
        // Links of a chain need different serial numbers, so the second link is given its own.
        const std::string ogg = first + KorOgg_WithSerial(Tone(next), 2);
        ASSERT_EQ(WaveOgg_Decode(Bytes(ogg), (int)ogg.size(), WAVE_OGG_MAX_DECODED, &chained), 1) << next;
        // The same size as the first link alone: the chain still decodes successfully, but not one
        // sample of the second link is added.
        EXPECT_EQ(chained.nBytes, alone.nBytes) << next;
        EXPECT_EQ(chained.nChannels, 1);
        EXPECT_EQ(chained.nRate, 8000);
        free(chained.pSamples);
    }
    // A next link of the same layout plays on.
    const std::string same = first + KorOgg_WithSerial(first, 2);
    ASSERT_EQ(WaveOgg_Decode(Bytes(same), (int)same.size(), WAVE_OGG_MAX_DECODED, &chained), 1);
    // Both links are heard in full, so the serial number alone does not end the stream.
    EXPECT_EQ(chained.nBytes, 2 * alone.nBytes);
    free(chained.pSamples);
    free(alone.pSamples);
}

}  // namespace
