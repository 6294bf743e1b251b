// The converter's output pinned byte for byte: fixed PCM through a scripted reader
// must give the same Ogg file as it always has (with this system's libvorbis), however
// the conversion is arranged inside.
#include "fake_source_reader.h"
#include "kortrack_test_util.h"

#include "fixtures/temp_dir.h"

#include <gtest/gtest.h>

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
    FakeSourceReader* reader = new FakeSourceReader(FakeScript_Music(c.channels, c.rate, c.reads, c.bEndWithLast));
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
