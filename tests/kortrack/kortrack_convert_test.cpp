// The conversion driven by a scripted source reader: accepted and refused formats,
// every reader failure, partial frames, the stream's layout and the quality rule.
#include "fake_source_reader.h"
#include "kortrack_test_util.h"

#include "fixtures/temp_dir.h"

#include <gtest/gtest.h>

#include <ogg/ogg.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace {

// Runs Kortrack_ConvertReader on scripted readers and judges it by its exit code, the line it
// prints and what is left in a scratch folder. ConvertWith first puts old text at out.ogg, so a
// refused or failed conversion that touched the output shows up at once. Finished files are read
// back through Kt_ReadOgg, and one test also walks the raw pages with libogg. The remaining tests
// cover the output path's length in Kortrack_Convert and the reading and range of the quality
// text.
const char kOld[] = "the old music";

// The line holds everything printed during the conversion, its newline included, so expected texts
// must end in "\n" and a second message would fail the comparison.
struct ConvertRun {
    int code;
    std::string line;
};

// Converts through a fake reader into dir's "out.ogg" (which holds kOld before).
ConvertRun ConvertWith(const KorTestDir& dir, FakeReaderScript script, float quality = 0.5f) {
    dir.WriteFile("out.ogg", kOld);
    FakeSourceReader* reader = new FakeSourceReader(std::move(script));
    testing::internal::CaptureStdout();
    int code = Kortrack_ConvertReader(reader, Kt_Wide(dir.Join("out.ogg")), quality);
    std::string line = testing::internal::GetCapturedStdout();
    // The reader is reference counted, so the test gives up its own reference with Release and
    // does not delete it.
    reader->Release();
    return {code, line};
}

// The tone comes as a single read, and its length in seconds is frames / rate: 44100 frames at
// 44100 Hz make 1 s, 4410 make 0.1 s.
FakeReaderScript ToneScript(UINT32 channels, UINT32 rate, uint32_t frames) {
    FakeReaderScript script;
    script.nChannels = channels;
    script.nRate = rate;
    script.reads.push_back(FakeRead_Tone(channels, rate, frames));
    return script;
}

// The name becomes part of the test's name, where GoogleTest takes letters, digits and
// underscores.
struct FormatCase {
    const char* name;
    UINT32 channels;
    UINT32 rate;
    UINT32 bits;
    bool bAccepted;
};

class KortrackFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(KortrackFormat, accepts_only_the_supported_range) {
    const FormatCase& c = GetParam();
    KorTestDir dir;
    // A tone cannot be laid out for zero channels, so that case gets a mono tone and the zero is
    // put back into the announced format below. rate / 2 frames last half a second, hence the "0.5
    // s" in the expected line; the odd 192001 rounds down to 96000 frames.
    FakeReaderScript script = ToneScript(c.channels == 0 ? 1 : c.channels, c.rate, c.rate / 2);
    script.nChannels = c.channels;
    script.nBits = c.bits;
    ConvertRun run = ConvertWith(dir, script);
    if (c.bAccepted) {
        char expected[80];
        snprintf(expected, sizeof(expected), "OK 0.5 s, %u Hz, %u ch\n", c.rate, c.channels);
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(run.line, expected);
        KtOggInfo ogg = Kt_ReadOgg(dir.Join("out.ogg"));
        // When the file does not open, the other fields keep their zero defaults, so the test
        // stops here and spares the reader three misleading mismatches.
        ASSERT_TRUE(ogg.bOpened);
        EXPECT_EQ(ogg.nChannels, static_cast<int>(c.channels));
        EXPECT_EQ(ogg.nRate, static_cast<long>(c.rate));
        EXPECT_EQ(ogg.nFrames, static_cast<int64_t>(c.rate / 2));
    } else {
        EXPECT_EQ(run.code, 3);
        EXPECT_EQ(run.line, "ERROR 3: unexpected audio format\n");
        EXPECT_EQ(dir.ReadFile("out.ogg"), kOld);
    }
    // Holds for both outcomes: an accepted run has to leave no temporary file behind, and a
    // refused one must not have left one either.
    EXPECT_FALSE(dir.Exists("out.ogg.tmp"));
}

// The accepted cases sit on the limits themselves, 1 and 8 channels, 8000 and 192000 Hz. The
// refused ones step just past them with 0 and 9 channels and 192001 Hz; the lower rate is tried at
// 4000, so the exact limit between that and 8000 is not pinned.
INSTANTIATE_TEST_SUITE_P(Formats, KortrackFormat,
                         testing::Values(FormatCase{"mono_8000", 1, 8000, 16, true},
                                         FormatCase{"eight_channels_192000", 8, 192000, 16, true},
                                         FormatCase{"nine_channels", 9, 44100, 16, false},
                                         FormatCase{"no_channels", 0, 44100, 16, false},
                                         FormatCase{"rate_4000", 2, 4000, 16, false},
                                         FormatCase{"rate_above_192000", 2, 192001, 16, false},
                                         FormatCase{"eight_bits", 2, 44100, 8, false}),
                         [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

struct FailureCase {
    const char* name;
    FakeReaderScript script;
    int code;
    const char* line;
};

// Mono at 8000 Hz is a format the table above accepts, so a failure comes from the reads given
// here and not from the format.
FakeReaderScript FailingScript(std::vector<FakeRead> reads) {
    FakeReaderScript script;
    script.nChannels = 1;
    script.nRate = 8000;
    script.reads = std::move(reads);
    return script;
}

// The member pointer picks which set-up call of the reader fails: hrSelect, hrSetType or
// hrGetType. The 800 good frames stay in the script, so that call's result is the one thing that
// keeps the conversion from working.
FakeReaderScript SetUpFailure(HRESULT FakeReaderScript::*which) {
    FakeReaderScript script = FailingScript({FakeRead_Tone(1, 8000, 800)});
    script.*which = MF_E_INVALIDSTREAMNUMBER;
    return script;
}

class KortrackFailure : public testing::TestWithParam<FailureCase> {};

// Every failure prints its one line, leaves the old output as it was and no temporary file.
TEST_P(KortrackFailure, reports_and_keeps_the_old_output) {
    const FailureCase& c = GetParam();
    KorTestDir dir;
    ConvertRun run = ConvertWith(dir, c.script);
    EXPECT_EQ(run.code, c.code);
    EXPECT_EQ(run.line, c.line);
    EXPECT_EQ(dir.ReadFile("out.ogg"), kOld);
    EXPECT_FALSE(dir.Exists("out.ogg.tmp"));
}

// The number at the end is the value of MF_E_INVALIDSTREAMNUMBER, which SetUpFailure plants, so
// the text also shows that the reader's own result reaches the message unchanged.
const char kNoDecoderLine[] =
    "ERROR 3: no decoder for the music (Windows N needs the Media Feature Pack) (0xC00D36B3)\n";

// The cases that fail during reading put a good block of 800 frames first, so the failure arrives
// when audio has already been taken in. 0x80004005 is E_FAIL. The last case delivers no whole
// frame and one odd byte, less than the two bytes of a 16-bit mono frame, and must count as
// nothing decoded, just like an empty script.
INSTANTIATE_TEST_SUITE_P(
    Failures, KortrackFailure,
    testing::Values(
        FailureCase{"stream_cannot_be_selected", SetUpFailure(&FakeReaderScript::hrSelect), 3, kNoDecoderLine},
        FailureCase{"pcm_type_refused", SetUpFailure(&FakeReaderScript::hrSetType), 3, kNoDecoderLine},
        FailureCase{"type_cannot_be_read", SetUpFailure(&FakeReaderScript::hrGetType), 3, kNoDecoderLine},
        FailureCase{"read_fails_after_a_block",
                    FailingScript({FakeRead_Tone(1, 8000, 800), FakeRead_Flags(0, E_FAIL)}), 4,
                    "ERROR 4: decoding failed (0x80004005)\n"},
        FailureCase{"format_changes",
                    FailingScript({FakeRead_Tone(1, 8000, 800),
                                   FakeRead_Flags(MF_SOURCE_READERF_CURRENTMEDIATYPECHANGED)}),
                    4, "ERROR 4: the audio format changed part way\n"},
        FailureCase{"decoder_error_flag",
                    FailingScript({FakeRead_Tone(1, 8000, 800), FakeRead_Flags(MF_SOURCE_READERF_ERROR)}), 4,
                    "ERROR 4: decoder reported an error\n"},
        FailureCase{"nothing_decoded", FailingScript({}), 4, "ERROR 4: the music file decoded to nothing\n"},
        FailureCase{"only_a_partial_frame", FailingScript({FakeRead_Tone(1, 8000, 0, 1)}), 4,
                    "ERROR 4: the music file decoded to nothing\n"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(KortrackConvert, drops_the_partial_frame_at_the_end_of_each_block) {
    KorTestDir dir;
    FakeReaderScript script;
    script.nChannels = 3;
    script.nRate = 22050;
    // A frame of three 16-bit channels is 6 bytes, so the 5, 4 and 1 extra bytes are each less
    // than a frame. Dropped block by block they leave 1000 + 0 + 1205 = 2205 frames, or 0.1 s at
    // 22050 Hz. Carried over to the next block, the 10 bytes would add a frame and shift the
    // channels of what follows.
    script.reads = {FakeRead_Tone(3, 22050, 1000, 5), FakeRead_Tone(3, 22050, 0, 4), FakeRead_Tone(3, 22050, 1205, 1)};
    ConvertRun run = ConvertWith(dir, script);
    ASSERT_EQ(run.code, 0) << run.line;
    KtOggInfo ogg = Kt_ReadOgg(dir.Join("out.ogg"));
    ASSERT_TRUE(ogg.bOpened);
    EXPECT_EQ(ogg.nFrames, 2205);
    EXPECT_EQ(run.line, "OK 0.1 s, 22050 Hz, 3 ch\n");
}

// The temporary name leads to a device that is always full: the write that fails part
// way stops the reading too, and is reported once.
TEST(KortrackConvert, stops_reading_at_a_failed_write_and_keeps_the_old_output) {
    // The set-up is written out here because ConvertWith keeps its reader to itself, and this test
    // needs the reader's count of reads.
    KorTestDir dir;
    dir.WriteFile("out.ogg", kOld);
    ASSERT_EQ(symlink("/dev/full", dir.Join("out.ogg.tmp").c_str()), 0);
    // The script has to be long enough for encoded data to reach the device well before the reads
    // run out; with a short one the failure might show only at the end and the count below would
    // prove nothing.
    const int kReads = 1500;
    FakeSourceReader* reader = new FakeSourceReader(FakeScript_Music(2, 44100, kReads, false));
    testing::internal::CaptureStdout();
    int code = Kortrack_ConvertReader(reader, Kt_Wide(dir.Join("out.ogg")), 0.5f);
    std::string line = testing::internal::GetCapturedStdout();
    // The count is taken before Release, which may destroy the reader.
    size_t reads = reader->ReadsMade();
    reader->Release();
    EXPECT_EQ(code, 5);
    EXPECT_EQ(line, "ERROR 5: write failed\n");
    EXPECT_LT(reads, static_cast<size_t>(kReads));
    EXPECT_EQ(dir.ReadFile("out.ogg"), kOld);
    EXPECT_FALSE(dir.Exists("out.ogg.tmp"));
}

TEST(KortrackConvert, writes_one_tagged_stream_with_headers_on_their_own_pages) {
    KorTestDir dir;
    ConvertRun run = ConvertWith(dir, ToneScript(2, 44100, 44100));
    ASSERT_EQ(run.code, 0) << run.line;
    KtOggInfo ogg = Kt_ReadOgg(dir.Join("out.ogg"));
    ASSERT_TRUE(ogg.bOpened);
    // The serial number is fixed, not random, so equal input can give equal files. It is checked
    // here through libvorbisfile and again on the header pages below.
    EXPECT_EQ(ogg.nSerial, 0x4B4F5231);
    EXPECT_NE(ogg.vendor.find("Xiph"), std::string::npos) << ogg.vendor;
    EXPECT_EQ(ogg.comments, std::vector<std::string>{"ENCODER=kortrack (libvorbis)"});

    // The three header packets end a page, so the first audio page starts a new packet.
    std::ifstream in(dir.Join("out.ogg"), std::ios::binary);
    // The extra parentheses keep this from being parsed as the declaration of a function.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // libogg owns this buffer and reads nothing from it until ogg_sync_wrote says how many bytes
    // were filled. The whole file goes in at once, so a result other than 1 from ogg_sync_pageout
    // means that no further page was found, not that more input is due.
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    memcpy(buffer, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
    ogg_page page;
    int packetsEnded = 0;
    int pages = 0;
    // Vorbis starts with three header packets, and ogg_page_packets counts those that end on a
    // page. Had an audio packet shared the last header page, the sum would pass 3 and the check
    // after the loop would fail.
    while (packetsEnded < 3 && ogg_sync_pageout(&sync, &page) == 1) {
        ++pages;
        EXPECT_EQ(ogg_page_granulepos(&page), 0) << "header page " << pages;
        EXPECT_EQ(ogg_page_serialno(&page), 0x4B4F5231);
        packetsEnded += ogg_page_packets(&page);
    }
    EXPECT_EQ(packetsEnded, 3);
    ASSERT_EQ(ogg_sync_pageout(&sync, &page), 1);
    // A continued page would begin with the rest of a packet from the page before. The granule
    // position counts frames in Vorbis, so a value above 0 marks this page as audio.
    EXPECT_FALSE(ogg_page_continued(&page));
    EXPECT_GT(ogg_page_granulepos(&page), 0);
    ogg_sync_clear(&sync);
}

TEST(KortrackConvert, refuses_an_output_path_with_no_room_for_the_temporary_name) {
    KorTestDir dir;
    // Makes a path of exactly 255 characters: a folder path of 20 takes one slash and 234 letters.
    // The "x" added below brings it to 256, before the temporary ending is counted.
    std::string longName = dir.Path() + "/" + std::string(255 - dir.Path().size() - 1, 'a');
    testing::internal::CaptureStdout();
    int code = Kortrack_Convert(Kt_Wide("in.wma"), Kt_Wide(longName + "x"), 0.5f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR 5: output path too long\n");
    EXPECT_EQ(code, 5);
    // Cuts the folder and its slash off again, since Exists takes a name relative to the folder.
    EXPECT_FALSE(dir.Exists(longName.substr(dir.Path().size() + 1) + "x.tmp"));
}

struct QualityCase {
    const char* text;
    bool bAccepted;
    double value;  // what the text reads as, when accepted
};

class KortrackQuality : public testing::TestWithParam<QualityCase> {};

TEST_P(KortrackQuality, reads_like_wtof_and_keeps_the_range) {
    const QualityCase& c = GetParam();
    double q = Kortrack_ParseNumber(Kt_Wide(c.text));
    // Checked for refused texts too, whose value is only printed; what they read as is left open.
    EXPECT_EQ(Kortrack_QualityInRange(q), c.bAccepted) << c.text << " read as " << q;
    if (c.bAccepted) {
        EXPECT_DOUBLE_EQ(q, c.value);
    }
}

// Both ends of the range belong to it. Leading blanks are skipped and reading stops at the first
// character that fits no number, so "  0.25dB" gives 0.25, while "loud" and the empty text give
// 0.0, which is a valid quality. The nan cases matter because comparisons with a NaN are false: a
// test for "below or above" would let it through.
INSTANTIATE_TEST_SUITE_P(Qualities, KortrackQuality,
                         testing::Values(QualityCase{"0.5", true, 0.5}, QualityCase{"-0.1", true, -0.1},
                                         QualityCase{"1.0", true, 1.0}, QualityCase{"  0.25dB", true, 0.25},
                                         QualityCase{"loud", true, 0.0}, QualityCase{"", true, 0.0},
                                         QualityCase{"1.01", false, 0}, QualityCase{"-0.2", false, 0},
                                         QualityCase{"nan", false, 0}, QualityCase{"-nan", false, 0},
                                         QualityCase{"inf", false, 0}));

TEST(KortrackConvert, encodes_at_both_ends_of_the_quality_range) {
    // As a float, -0.1f lies slightly below the double -0.1, so a range check made on the widened
    // value would refuse this end.
    for (float q : {-0.1f, 1.0f}) {
        KorTestDir dir;
        ConvertRun run = ConvertWith(dir, ToneScript(2, 44100, 4410), q);
        EXPECT_EQ(run.code, 0) << "quality " << q << ": " << run.line;
    }
}

}  // namespace
