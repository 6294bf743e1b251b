// The FFmpeg-based source reader: start-up rule, media types, the decoded PCM against
// FFmpeg's own decoding, and inputs that would open further files.
#include "kortrack_test_util.h"

#include "fixtures/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// Opens WMA files through the Media Foundation calls and compares what comes out with FFmpeg's own
// decoding. The suite makes one stereo file at 32000 Hz that its tests share and read without
// changing. Around each test the platform is started and shut down, and a test that shuts it down
// itself must start it again. The usual path is to open a reader, set a PCM type, then read
// samples until the end flag. Readers and types are reference counted, and the test that gets one
// releases it.
class MfReader : public testing::Test {
protected:
    // Runs once for a suite, not once for a test, because encoding needs an ffmpeg process.
    // MfReaderNested inherits it and so makes and deletes a file of its own.
    static void SetUpTestSuite() {
        s_pFixtures = new KorTestDir();
        ASSERT_TRUE(Kt_MakeToneWma(s_pFixtures->Join("stereo.wma"), 2, 32000, 1.0)) << "ffmpeg is needed";
    }
    static void TearDownTestSuite() {
        delete s_pFixtures;
        s_pFixtures = nullptr;
    }
    void SetUp() override { ASSERT_EQ(MFStartup(MF_VERSION, MFSTARTUP_LITE), S_OK); }
    void TearDown() override { MFShutdown(); }

    static HRESULT Open(const std::string& path, IMFSourceReader** ppReader) {
        return MFCreateSourceReaderFromURL(Kt_Wide(path).c_str(), nullptr, ppReader);
    }
    // Channels and rate are left out, which leaves them to the stream; a caller may add them
    // before use. The caller has to release the type.
    static IMFMediaType* PcmType(UINT32 bits) {
        IMFMediaType* type = nullptr;
        MFCreateMediaType(&type);
        type->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio);
        type->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_PCM);
        type->SetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, bits);
        return type;
    }
    // Gives 0 when the type or the attribute cannot be read, which matches none of the values the
    // tests expect.
    static UINT32 Value(IMFSourceReader* reader, REFGUID key) {
        IMFMediaType* type = nullptr;
        UINT32 value = 0;
        if (SUCCEEDED(reader->GetCurrentMediaType(MF_SOURCE_READER_FIRST_AUDIO_STREAM, &type))) {
            type->GetUINT32(key, &value);
            type->Release();
        }
        return value;
    }

    static KorTestDir* s_pFixtures;
};

KorTestDir* MfReader::s_pFixtures = nullptr;

TEST_F(MfReader, needs_the_platform_started) {
    // Undoes the start made in SetUp, so the open below meets a platform that is not running.
    MFShutdown();
    IMFSourceReader* reader = nullptr;
    EXPECT_EQ(Open(s_pFixtures->Join("stereo.wma"), &reader), MF_E_PLATFORM_NOT_INITIALIZED);
    EXPECT_EQ(reader, nullptr);
    // Puts that start back, so that the shutdown in TearDown has its partner. The refused version
    // afterwards must not count as a start.
    ASSERT_EQ(MFStartup(MF_VERSION, MFSTARTUP_LITE), S_OK);
    EXPECT_EQ(MFStartup(0x10070, MFSTARTUP_LITE), MF_E_BAD_STARTUP_VERSION);
}

TEST_F(MfReader, decodes_the_first_audio_stream_as_ffmpeg_does) {
    IMFSourceReader* reader = nullptr;
    ASSERT_EQ(Open(s_pFixtures->Join("stereo.wma"), &reader), S_OK);
    DWORD flags = 0;
    IMFSample* sample = nullptr;
    // Nothing is decoded before a PCM type is set.
    EXPECT_EQ(reader->ReadSample(MF_SOURCE_READER_FIRST_AUDIO_STREAM, 0, nullptr, &flags, nullptr, &sample),
              MF_E_INVALIDREQUEST);
    // The decoder keeps the stream's channels and rate and gives 16-bit samples only.
    IMFMediaType* eightBits = PcmType(8);
    EXPECT_EQ(reader->SetCurrentMediaType(MF_SOURCE_READER_FIRST_AUDIO_STREAM, nullptr, eightBits),
              MF_E_INVALIDMEDIATYPE);
    eightBits->Release();
    // The file has 32000 Hz, so asking for 44100 would need resampling, and the reader must refuse
    // it.
    IMFMediaType* otherRate = PcmType(16);
    otherRate->SetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, 44100);
    EXPECT_EQ(reader->SetCurrentMediaType(MF_SOURCE_READER_FIRST_AUDIO_STREAM, nullptr, otherRate),
              MF_E_INVALIDMEDIATYPE);
    otherRate->Release();
    IMFMediaType* pcm = PcmType(16);
    // The two refused types must not have spoiled the reader: a plain 16-bit PCM type is still
    // taken, and the values read next are the file's own.
    ASSERT_EQ(reader->SetCurrentMediaType(MF_SOURCE_READER_FIRST_AUDIO_STREAM, nullptr, pcm), S_OK);
    pcm->Release();
    EXPECT_EQ(Value(reader, MF_MT_AUDIO_NUM_CHANNELS), 2u);
    EXPECT_EQ(Value(reader, MF_MT_AUDIO_SAMPLES_PER_SECOND), 32000u);
    EXPECT_EQ(Value(reader, MF_MT_AUDIO_BITS_PER_SAMPLE), 16u);

    std::vector<int16_t> decoded;
    int blocks = 0;
    for (;;) {
        ASSERT_EQ(reader->ReadSample(MF_SOURCE_READER_FIRST_AUDIO_STREAM, 0, nullptr, &flags, nullptr, &sample),
                  S_OK);
        // A successful read may bring no sample, and the end flag may come together with the last
        // one. That is why the sample is used before the flag is looked at; the other order could
        // lose the last block.
        if (sample != nullptr) {
            IMFMediaBuffer* buffer = nullptr;
            ASSERT_EQ(sample->ConvertToContiguousBuffer(&buffer), S_OK);
            BYTE* data = nullptr;
            DWORD length = 0;
            ASSERT_EQ(buffer->Lock(&data, nullptr, &length), S_OK);
            // Samples are little-endian pairs of bytes, and i + 1 < length keeps the second byte
            // inside the buffer if the length is odd.
            for (DWORD i = 0; i + 1 < length; i += 2) {
                decoded.push_back(static_cast<int16_t>(data[i] | (data[i + 1] << 8)));
            }
            // The memory behind data is valid between Lock and Unlock, so the samples are copied
            // out before this. The buffer has a reference of its own, apart from the sample's.
            buffer->Unlock();
            buffer->Release();
            sample->Release();
            ++blocks;
        }
        // Flags for a decoder error or a changed format would stop the test here, even though the
        // call itself returned S_OK.
        ASSERT_EQ(flags & ~static_cast<DWORD>(MF_SOURCE_READERF_ENDOFSTREAM), 0u);
        if (flags & MF_SOURCE_READERF_ENDOFSTREAM) {
            break;
        }
    }
    // With a single block the comparison below would say nothing about how blocks join. It asks
    // for equality, sample by sample, with no tolerance.
    EXPECT_GT(blocks, 1);
    EXPECT_EQ(decoded, Kt_DecodeWithFfmpeg(s_pFixtures->Join("stereo.wma")));
    // The end stays the end.
    EXPECT_EQ(reader->ReadSample(MF_SOURCE_READER_FIRST_AUDIO_STREAM, 0, nullptr, &flags, nullptr, &sample), S_OK);
    EXPECT_EQ(flags, static_cast<DWORD>(MF_SOURCE_READERF_ENDOFSTREAM));
    EXPECT_EQ(sample, nullptr);
    reader->Release();
}

struct NestedCase {
    const char* name;
    const char* file;
    const char* text;
};

// Takes the parameter as an interface because MfReader is already a test class, and a second one
// as base would be ambiguous.
class MfReaderNested : public MfReader, public testing::WithParamInterface<NestedCase> {};

// Lists that name other files or URLs are not followed: only the named file is read.
TEST_P(MfReaderNested, opens_nothing_the_input_names) {
    const NestedCase& c = GetParam();
    KorTestDir dir;
    std::string text = c.text;
    size_t at = text.find("@");
    if (at != std::string::npos) {
        // The lists point to a playable file, so a refusal cannot be put down to a missing or
        // broken target. The remote list has no "@" and is written as it stands.
        text.replace(at, 1, s_pFixtures->Join("stereo.wma"));
    }
    ASSERT_TRUE(dir.WriteFile(c.file, text));
    IMFSourceReader* reader = nullptr;
    EXPECT_EQ(Open(dir.Join(c.file), &reader), MF_E_UNSUPPORTED_BYTESTREAM_TYPE);
    EXPECT_EQ(reader, nullptr);
}

// The remote list aims at this machine itself, so the test depends on no outside server.
INSTANTIATE_TEST_SUITE_P(
    Lists, MfReaderNested,
    testing::Values(NestedCase{"concat_list", "list.ffconcat", "ffconcat version 1.0\nfile '@'\n"},
                    NestedCase{"local_playlist", "list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n@\n"},
                    NestedCase{"remote_playlist", "remote.m3u8",
                               "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nhttp://127.0.0.1:9/a.wma\n"}),
    [](const testing::TestParamInfo<NestedCase>& info) { return info.param.name; });

}  // namespace
