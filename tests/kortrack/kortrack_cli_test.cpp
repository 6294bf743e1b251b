// The kortrack program as a user runs it on WMA files made by FFmpeg's encoder: the
// round trip, and the exit code and line of each kind of bad command line.
#include "kortrack_test_util.h"

#include "fixtures/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Runs the kortrack program as a separate process and judges it by its exit code, its output line
// and the files it leaves behind. FFmpeg makes the input files during suite set-up, and each test
// writes its own output to a fresh folder. The round trip decodes both input and output and
// compares them as signals, while the command cases check the exact line and the fate of an
// existing output file.
struct CliRun {
    int code;
    std::string line;
};

// WMA fixtures shared by every test of the file, made once.
class KortrackCli : public testing::Test {
protected:
    // GoogleTest calls this once per test suite. The two parameterised fixtures inherit it, so
    // each suite builds its own set and TearDownTestSuite removes it before the next suite starts.
    static void SetUpTestSuite() {
        s_pFixtures = new KorTestDir();
        ASSERT_TRUE(Kt_MakeToneWma(s_pFixtures->Join("mono22050.wma"), 1, 22050, 3.0)) << "ffmpeg is needed";
        ASSERT_TRUE(Kt_MakeToneWma(s_pFixtures->Join("stereo44100.wma"), 2, 44100, 3.0));
        ASSERT_TRUE(Kt_MakeToneWma(s_pFixtures->Join("short.wma"), 1, 8000, 0.5));
        // Zero seconds of sound gives a file for the case that decodes to nothing.
        ASSERT_TRUE(Kt_MakeToneWma(s_pFixtures->Join("empty.wma"), 1, 8000, 0.0));
        ASSERT_TRUE(s_pFixtures->WriteFile("notes.txt", "not music at all\n"));
        // A clip with a picture stream and no sound, for the case of an input without audio.
        ASSERT_EQ(Kt_Run({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                          "testsrc=duration=0.2:size=32x32:rate=5", "-c:v", "mpeg4", Fixture("video.avi")},
                         "/dev/null"),
                  0);
    }
    static void TearDownTestSuite() {
        delete s_pFixtures;
        s_pFixtures = nullptr;
    }
    static std::string Fixture(const std::string& name) { return s_pFixtures->Join(name); }

    CliRun Run(std::vector<std::string> args) {
        // The program's path goes first, as the command to run. The list is a copy, so the
        // caller's stays unchanged.
        args.insert(args.begin(), KORTRACK_PROGRAM);
        // Standard output goes to this file in the test's own folder and is read back from there,
        // so a test must not use the name for anything else.
        std::string out = m_dir.Join("stdout.txt");
        int code = Kt_Run(args, out);
        return {code, m_dir.ReadFile("stdout.txt")};
    }

    // GoogleTest makes a new fixture object for each test, so this folder is not shared between
    // tests, unlike s_pFixtures.
    KorTestDir m_dir;
    static KorTestDir* s_pFixtures;
};

KorTestDir* KortrackCli::s_pFixtures = nullptr;

struct RoundTripCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    const char* fixture;
    int channels;
    long rate;
};

class KortrackRoundTrip : public KortrackCli, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(KortrackRoundTrip, keeps_duration_format_and_signal) {
    const RoundTripCase& c = GetParam();
    std::string out = m_dir.Join("music.ogg");
    CliRun run = Run({Fixture(c.fixture), out});
    ASSERT_EQ(run.code, 0) << run.line;
    char expected[80];
    // For the mono case this gives "OK 3.0 s, 22050 Hz, 1 ch" and a line end.
    snprintf(expected, sizeof(expected), "OK 3.0 s, %ld Hz, %d ch\n", c.rate, c.channels);
    EXPECT_EQ(run.line, expected);
    // The program is expected to write to the output name plus ".tmp" first, and nothing of that
    // may remain.
    EXPECT_FALSE(m_dir.Exists("music.ogg.tmp"));

    std::vector<int16_t> ref = Kt_DecodeWithFfmpeg(Fixture(c.fixture));
    ASSERT_FALSE(ref.empty());
    KtOggInfo ogg = Kt_ReadOgg(out);
    ASSERT_TRUE(ogg.bOpened);
    EXPECT_EQ(ogg.nChannels, c.channels);
    EXPECT_EQ(ogg.nRate, c.rate);
    // The decoded values are interleaved, so 264600 of them in stereo are 132300 frames, or 3 s at
    // 44100 Hz.
    int64_t refFrames = static_cast<int64_t>(ref.size()) / c.channels;
    // The lengths need not match exactly; a difference in either direction of up to one long block
    // of the output is accepted.
    EXPECT_LE(std::llabs(ogg.nFrames - refFrames), ogg.nLongBlock)
        << "frames " << ogg.nFrames << " against " << refFrames;
    double snr = Kt_SnrDb(ref, ogg.pcm);
    RecordProperty("snr_db", std::to_string(snr));
    // Both codecs are lossy, so samples cannot be compared for equality. More than 20 dB means
    // that the error has less than a hundredth of the signal's power.
    EXPECT_GT(snr, 20.0);
}

INSTANTIATE_TEST_SUITE_P(Tones, KortrackRoundTrip,
                         testing::Values(RoundTripCase{"mono_22050", "mono22050.wma", 1, 22050},
                                         RoundTripCase{"stereo_44100", "stereo44100.wma", 2, 44100}),
                         [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

const char kUsage[] = "usage: kortrack IN.wma OUT.ogg [QUALITY -0.1..1.0]\n";
const char kQuality[] = "ERROR 1: quality must be -0.1 to 1.0\n";

struct CommandCase {
    const char* name;
    std::vector<std::string> args;  // "@name" is a fixture, "%name" a file in the test's folder
    int code;
    const char* line;               // null: an OK line
};

class KortrackCommand : public KortrackCli, public testing::WithParamInterface<CommandCase> {};

TEST_P(KortrackCommand, answers_with_its_exit_code_and_line) {
    const CommandCase& c = GetParam();
    // An output file exists before each case, so a failure can be shown to leave it alone and a
    // success to replace it.
    m_dir.WriteFile("out.ogg", "the old music");
    std::vector<std::string> args;
    for (const std::string& a : c.args) {
        // Reading a[0] is valid even for an empty string, which then passes through unchanged.
        // "%out.ogg" becomes a path in this test's folder, and "0.5" stays as it is.
        args.push_back(a[0] == '@' ? Fixture(a.substr(1)) : a[0] == '%' ? m_dir.Join(a.substr(1)) : a);
    }
    CliRun run = Run(args);
    EXPECT_EQ(run.code, c.code);
    if (c.line != nullptr) {
        EXPECT_EQ(run.line, c.line);
        // Cases with a fixed line are the failing ones, and none of them may touch the old output.
        EXPECT_EQ(m_dir.ReadFile("out.ogg"), "the old music");
    } else {
        // The encoder keeps whole WMA frames only, so the duration is a little under 0.5 s.
        EXPECT_EQ(run.line, "OK 0.4 s, 8000 Hz, 1 ch\n");
        // The old text is not an Ogg file, so opening the output shows that it was really
        // replaced.
        EXPECT_TRUE(Kt_ReadOgg(m_dir.Join("out.ogg")).bOpened);
    }
    EXPECT_FALSE(m_dir.Exists("out.ogg.tmp"));
}

// The quality cases cover both ends of the range and values just outside. "nan" must be refused,
// while the word "loud" is expected to run through to a normal OK line.
INSTANTIATE_TEST_SUITE_P(
    Commands, KortrackCommand,
    testing::Values(
        CommandCase{"no_arguments", {}, 1, kUsage},
        CommandCase{"one_argument", {"@short.wma"}, 1, kUsage},
        CommandCase{"four_arguments", {"@short.wma", "%out.ogg", "0.5", "extra"}, 1, kUsage},
        CommandCase{"quality_above_range", {"@short.wma", "%out.ogg", "1.01"}, 1, kQuality},
        CommandCase{"quality_below_range", {"@short.wma", "%out.ogg", "-0.2"}, 1, kQuality},
        CommandCase{"quality_nan", {"@short.wma", "%out.ogg", "nan"}, 1, kQuality},
        CommandCase{"quality_lowest", {"@short.wma", "%out.ogg", "-0.1"}, 0, nullptr},
        CommandCase{"quality_highest", {"@short.wma", "%out.ogg", "1.0"}, 0, nullptr},
        CommandCase{"quality_not_a_number", {"@short.wma", "%out.ogg", "loud"}, 0, nullptr},
        CommandCase{"default_quality", {"@short.wma", "%out.ogg"}, 0, nullptr},
        CommandCase{"missing_input", {"%absent.wma", "%out.ogg"}, 3,
                    "ERROR 3: cannot open the music file (0x80070002)\n"},
        CommandCase{"input_is_not_audio", {"@notes.txt", "%out.ogg"}, 3,
                    "ERROR 3: cannot open the music file (0xC00D36C4)\n"},
        CommandCase{"input_has_no_audio", {"@video.avi", "%out.ogg"}, 3,
                    "ERROR 3: no decoder for the music (Windows N needs the Media Feature Pack) (0xC00D36B3)\n"},
        CommandCase{"input_is_a_url", {"http://127.0.0.1:9/music.wma", "%out.ogg"}, 3,
                    "ERROR 3: cannot open the music file (0x80070002)\n"},
        CommandCase{"input_decodes_to_nothing", {"@empty.wma", "%out.ogg"}, 4,
                    "ERROR 4: the music file decoded to nothing\n"},
        CommandCase{"output_folder_missing", {"@short.wma", "%absent/out.ogg"}, 5,
                    "ERROR 5: cannot create the output file\n"}),
    [](const testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

TEST_F(KortrackCli, keeps_the_old_output_when_the_temporary_file_cannot_be_made) {
    m_dir.WriteFile("out.ogg", "the old music");
    // A folder holding the temporary name makes its creation fail, which must happen before the
    // old output is touched.
    m_dir.MakeDir("out.ogg.tmp");
    CliRun run = Run({Fixture("short.wma"), m_dir.Join("out.ogg")});
    EXPECT_EQ(run.code, 5);
    EXPECT_EQ(run.line, "ERROR 5: cannot create the output file\n");
    EXPECT_EQ(m_dir.ReadFile("out.ogg"), "the old music");
}

TEST_F(KortrackCli, reports_an_output_that_cannot_be_replaced_and_cleans_up) {
    // Here out.ogg is itself a folder with a file in it, so the conversion gets as far as the
    // final rename and fails there. The finished temporary file must then be removed and the
    // folder left intact.
    m_dir.WriteFile("out.ogg/keep.txt", "a folder in the way");
    CliRun run = Run({Fixture("short.wma"), m_dir.Join("out.ogg")});
    EXPECT_EQ(run.code, 5);
    EXPECT_EQ(run.line, "ERROR 5: cannot rename the output file (0x80070005)\n");
    EXPECT_EQ(m_dir.ReadFile("out.ogg/keep.txt"), "a folder in the way");
    EXPECT_FALSE(m_dir.Exists("out.ogg.tmp"));
}

}  // namespace
