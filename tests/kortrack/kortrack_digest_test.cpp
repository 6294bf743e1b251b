// The converter's output pinned byte for byte: fixed PCM through a scripted reader
// must give the same Ogg file as it always has (with this system's libvorbis), however
// the conversion is arranged inside.
#include "fake_source_reader.h"
#include "kortrack_test_util.h"

#include "fixtures/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

// FNV-1a, 64 bits, of a file's bytes.
uint64_t Digest_Fnv(const std::string& bytes) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : bytes) {
        h = (h ^ c) * 0x100000001B3ull;
    }
    return h;
}

// Music-like PCM in reads of varied lengths: a tone per channel whose phase runs on
// across reads, noise from a fixed generator, and now and then a loud burst, so the
// encoder makes short blocks too. Some reads end in a partial frame.
FakeReaderScript MusicScript(UINT32 channels, UINT32 rate, int reads, bool bEndWithLast) {
    const uint32_t kLengths[] = {2048, 2048, 1000, 4096, 333, 2048, 7};
    const uint32_t kExtra[] = {0, 0, 1, 0, 0, 0, 3};
    FakeReaderScript script;
    script.nChannels = channels;
    script.nRate = rate;
    uint32_t seed = 12345;
    uint64_t t = 0;
    for (int r = 0; r < reads; ++r) {
        FakeRead read;
        read.bSample = true;
        uint32_t frames = kLengths[r % 7];
        bool bBurst = r % 11 == 5;
        for (uint32_t f = 0; f < frames; ++f, ++t) {
            for (UINT32 c = 0; c < channels; ++c) {
                seed = seed * 1103515245u + 12345u;
                double noise = static_cast<double>(static_cast<int32_t>(seed) >> 16) / 32768.0;
                double tone = std::sin(2.0 * M_PI * (330.0 + 110.0 * c) * static_cast<double>(t) / rate);
                double v = 6000.0 * tone + (bBurst ? 20000.0 : 1500.0) * noise;
                int16_t s = static_cast<int16_t>(std::lrint(std::fmax(-32768.0, std::fmin(32767.0, v))));
                read.data.push_back(static_cast<BYTE>(s & 0xFF));
                read.data.push_back(static_cast<BYTE>((s >> 8) & 0xFF));
            }
        }
        read.data.insert(read.data.end(), kExtra[r % 7], 0x55);
        if (bEndWithLast && r == reads - 1) {
            read.flags = MF_SOURCE_READERF_ENDOFSTREAM;
        }
        script.reads.push_back(std::move(read));
    }
    return script;
}

struct DigestCase {
    const char* name;
    UINT32 channels;
    UINT32 rate;
    float quality;
    int reads;
    bool bEndWithLast;  // the last read carries the end of the stream with its sample
    size_t bytes;
    uint64_t digest;
};

class KortrackDigest : public testing::TestWithParam<DigestCase> {};

TEST_P(KortrackDigest, writes_the_same_bytes_as_ever) {
    const DigestCase& c = GetParam();
    KorTestDir dir;
    FakeSourceReader* reader = new FakeSourceReader(MusicScript(c.channels, c.rate, c.reads, c.bEndWithLast));
    testing::internal::CaptureStdout();
    int code = Kortrack_ConvertReader(reader, Kt_Wide(dir.Join("out.ogg")), c.quality);
    std::string line = testing::internal::GetCapturedStdout();
    reader->Release();
    ASSERT_EQ(code, 0) << line;
    std::string bytes = dir.ReadFile("out.ogg");
    char digest[32];
    snprintf(digest, sizeof(digest), "0x%016llX", static_cast<unsigned long long>(Digest_Fnv(bytes)));
    char expected[32];
    snprintf(expected, sizeof(expected), "0x%016llX", static_cast<unsigned long long>(c.digest));
    EXPECT_EQ(bytes.size(), c.bytes);
    EXPECT_STREQ(digest, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Music, KortrackDigest,
    testing::Values(DigestCase{"stereo_44100", 2, 44100, 0.5f, 300, false, 252309, 0xEAF6B8AF049C8F44ull},
                    DigestCase{"mono_22050_low", 1, 22050, 0.0f, 120, true, 42056, 0x0C72081BCFA317E9ull},
                    DigestCase{"six_channels_48000_high", 6, 48000, 0.9f, 40, false, 181935, 0x300BB6F5BC1FBDD3ull}),
    [](const testing::TestParamInfo<DigestCase>& info) { return info.param.name; });

}  // namespace
