// The wave reader: RIFF chunk walking, format chunks, data that is shorter than it
// says, reading and rewinding, and an Ogg Vorbis file from a mod in a WAV file's place.
#include "platform/sound/wave_file.h"

#include "fixtures/temp_dir.h"
#include "platform/runtime/kor_mods.h"
#include "platform/runtime/kor_path.h"
#include "platform/sound/wave_ogg.h"
#include "ogg_damage.h"
#include "tools/writers/ogg_writer.h"
#include "tools/writers/wav_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// Opens sound files through CWaveFile_Open and checks the format, size and bytes that come back.
// The fixture sets up a game and a user directory; Game writes a sound into the first, and Mod
// writes one into a mod under the second and starts the mods again. One record, w, is reused: a
// plain WAV is read from its open file, while an Ogg is decoded whole at open and read from
// memory, which bFromMemory tells apart. The tests cover chunk layouts and read errors first, then
// when a mod's Ogg replaces the WAV and when it does not.
class WaveFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.MakeDir("game/music_tracks"));
        ASSERT_TRUE(dir.MakeDir("user"));
        ASSERT_EQ(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()), 1);
        // Drops any mods an earlier test left loaded, so that only a test which calls Mod has one.
        KorMods_Free();
    }
    // Closing decoded data also frees its format, but the format of a WAV file outlives the close
    // and is freed here.
    void TearDown() override {
        if (w.pFile || w.pbData)
            CWaveFile_Close(&w);
        if (!w.bFromMemory)
            free(w.pwfx);
        KorMods_Free();
    }
    // Writes a game file and returns its full name.
    std::string Game(const std::string& name, const std::string& contents) {
        EXPECT_TRUE(dir.WriteFile("game/music_tracks/" + name, contents));
        return dir.Join("game/music_tracks/" + name);
    }
    // One enabled mod holding the file under music_tracks.
    void Mod(const std::string& name, const std::string& contents) {
        // The file is written before KorMods_Init, so that the mod is on disk when mods are looked
        // for. Loops call this again to replace the file.
        ASSERT_TRUE(dir.WriteFile("user/mods/sounds/music_tracks/" + name, contents));
        ASSERT_EQ(KorMods_Init(), 1);
    }
    HRESULT Open(const std::string& name) { return CWaveFile_Open(&w, name.c_str(), nullptr, WAVEFILE_READ); }
    // Cuts the result to the bytes really read, so a short read shows as a shorter string. Reading
    // at the end must still succeed, with nothing read.
    std::string ReadAll(DWORD bytes) {
        std::string out(bytes, '\0');
        DWORD got = 0;
        EXPECT_EQ(CWaveFile_Read(&w, reinterpret_cast<BYTE*>(&out[0]), bytes, &got), S_OK);
        out.resize(got);
        return out;
    }

    KorTestDir dir;
    CWaveFile w{};
};

// A hundredth of a second is 220.5 frames, rounded up; at two bytes each that makes 442 bytes.
const std::string kSamples = KorSound_Bytes(KorSound_Tone(1, 22050, 0.01, 440.0));  // 221 frames

// tag and extra are the expected wFormatTag and cbSize, and they count only when hr is S_OK.
struct ChunkCase {
    const char* name;
    std::string file;
    HRESULT hr;
    WORD tag;
    WORD extra;
};

std::vector<ChunkCase> ChunkCases() {
    const std::string fmt = KorWav_Format(1, 1, 22050, 16);
    // The length 9 is given because the text contains zero bytes that would otherwise end it. The
    // whole list is 4 + 4 + 9 = 17 bytes, an odd size, so the reader must also step over a pad
    // byte to find the data.
    const std::string list = std::string("INFO") + "INAM" + std::string("\x05\0\0\0Tone\0", 9);
    const std::string extra(32, '\x7F');
    auto riff = [](const std::vector<KorRiffChunk>& chunks) { return KorRiff_Build("WAVE", chunks); };
    std::string pastEnd = riff({{"fmt ", fmt}, {"data", kSamples}});
    // The size counts the 4 bytes of the form type, the 8 of the chunk header and the format
    // itself. It fits in the lowest byte, so the other three are cleared. The data is still in the
    // file, but the reader must not look beyond the size.
    pastEnd[4] = (char)(4 + 8 + fmt.size());  // the RIFF chunk ends before "data"
    pastEnd[5] = pastEnd[6] = pastEnd[7] = 0;
    // The good cases show that unknown chunks are skipped and that the format may follow the data.
    // The refused ones show that both chunks are required and that a format of 14 bytes is too
    // short.
    return {
        {"plain", KorWav_File(1, 22050, 16, kSamples), S_OK, 1, 0},
        {"list_between_fmt_and_data", riff({{"fmt ", fmt}, {"LIST", list}, {"data", kSamples}}), S_OK, 1, 0},
        {"odd_chunk_with_pad_byte", riff({{"fmt ", fmt}, {"junk", "abc"}, {"data", kSamples}}), S_OK, 1, 0},
        {"data_before_fmt", riff({{"data", kSamples}, {"fmt ", fmt}}), S_OK, 1, 0},
        {"non_pcm_with_extra_bytes", riff({{"fmt ", KorWav_Format(2, 1, 22050, 4, extra)}, {"data", kSamples}}),
         S_OK, 2, 32},
        {"fmt_of_14_bytes", riff({{"fmt ", fmt.substr(0, 14)}, {"data", kSamples}}), E_FAIL, 0, 0},
        {"extra_bytes_cut_short", riff({{"fmt ", KorWav_Format(2, 1, 22050, 4).substr(0, 16) + "\x32"}}), E_FAIL,
         0, 0},
        {"no_data_chunk", riff({{"fmt ", fmt}}), E_FAIL, 0, 0},
        {"no_fmt_chunk", riff({{"data", kSamples}}), E_FAIL, 0, 0},
        {"data_past_the_riff_end", pastEnd, E_FAIL, 0, 0},
        {"not_wave", KorRiff_Build("AVI ", {{"fmt ", fmt}, {"data", kSamples}}), E_FAIL, 0, 0},
        {"not_riff", "RIFX" + KorWav_File(1, 22050, 16, kSamples).substr(4), E_FAIL, 0, 0},
        {"header_cut_short", "RIFF\x10\0", E_FAIL, 0, 0},
        {"empty", "", E_FAIL, 0, 0},
    };
}

class WaveFileChunks : public WaveFile, public ::testing::WithParamInterface<ChunkCase> {};

TEST_P(WaveFileChunks, Open) {
    const ChunkCase& c = GetParam();
    EXPECT_EQ(Open(Game("a.wav", c.file)), c.hr);
    if (c.hr != S_OK) {
        // A refused open must leave a record that reports no data, since a caller may still ask
        // for the size.
        EXPECT_EQ(CWaveFile_GetSize(&w), 0u);
        return;
    }
    ASSERT_NE(w.pwfx, nullptr);
    EXPECT_EQ(w.pwfx->wFormatTag, c.tag);
    EXPECT_EQ(w.pwfx->nSamplesPerSec, 22050u);
    EXPECT_EQ(w.pwfx->cbSize, c.extra);
    if (c.extra) {
        // The extra format bytes lie directly behind the structure, cbSize of them.
        const char* bytes = reinterpret_cast<const char*>(w.pwfx + 1);
        EXPECT_EQ(std::string(bytes, c.extra), std::string(c.extra, '\x7F'));
    }
    EXPECT_EQ(CWaveFile_GetSize(&w), kSamples.size());
    EXPECT_EQ(ReadAll((DWORD)kSamples.size()), kSamples);
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores and must differ from each other.
INSTANTIATE_TEST_SUITE_P(Layouts, WaveFileChunks, ::testing::ValuesIn(ChunkCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The 442 bytes come as 100 and then 342, although 1000 were asked for: a read is cut at the end
// of the data chunk and is not an error.
TEST_F(WaveFile, ReadsInPiecesAndRewinds) {
    ASSERT_EQ(Open(Game("a.wav", KorWav_File(1, 22050, 16, kSamples))), S_OK);
    std::string first = ReadAll(100);
    std::string rest = ReadAll(1000);
    EXPECT_EQ(first + rest, kSamples);
    EXPECT_EQ(ReadAll(10), "") << "nothing left after the data chunk";
    ASSERT_EQ(CWaveFile_ResetFile(&w), S_OK);
    EXPECT_EQ(ReadAll((DWORD)kSamples.size()), kSamples);
    DWORD got = 7;
    // A null buffer and a null count are each refused while the file is open, so this is a check
    // of the arguments and not of the state.
    EXPECT_EQ(CWaveFile_Read(&w, nullptr, 10, &got), E_INVALIDARG);
    BYTE b[4];
    EXPECT_EQ(CWaveFile_Read(&w, b, 4, nullptr), E_INVALIDARG);
    EXPECT_EQ(CWaveFile_Close(&w), S_OK);
    EXPECT_EQ(w.pFile, nullptr);
    // After the close the arguments are good again, and the answer now tells that nothing is open.
    EXPECT_EQ(CWaveFile_Read(&w, b, 4, &got), CO_E_NOTINITIALIZED);
    EXPECT_EQ(CWaveFile_ResetFile(&w), CO_E_NOTINITIALIZED);
}

// The chunk claims 1442 bytes where 442 exist. Open does not compare the claim with the file, so
// the size reported is the claimed one and the error only appears when the read runs out.
TEST_F(WaveFile, DataThatClaimsMoreThanTheFileFailsTheFullRead) {
    std::string file = KorRiff_Build("WAVE", {{"fmt ", KorWav_Format(1, 1, 22050, 16)},
                                              {"data", kSamples, (int64_t)kSamples.size() + 1000}});
    ASSERT_EQ(Open(Game("a.wav", file)), S_OK);
    EXPECT_EQ(CWaveFile_GetSize(&w), kSamples.size() + 1000);
    std::string out(kSamples.size() + 1000, '\0');
    DWORD got = 7;
    EXPECT_EQ(CWaveFile_Read(&w, reinterpret_cast<BYTE*>(&out[0]), (DWORD)out.size(), &got), E_FAIL);
    // The 7 is overwritten with 0: a failed read reports no partial count.
    EXPECT_EQ(got, 0u);
}

TEST_F(WaveFile, OpenRefusals) {
    std::string name = Game("a.wav", KorWav_File(1, 22050, 16, kSamples));
    // The file itself is good, so the mode is the only reason for this refusal.
    EXPECT_EQ(CWaveFile_Open(&w, name.c_str(), nullptr, 2), E_FAIL);
    EXPECT_EQ(CWaveFile_Open(&w, nullptr, nullptr, WAVEFILE_READ), E_INVALIDARG);
    EXPECT_EQ(Open(dir.Join("game/music_tracks/missing.wav")), E_FAIL);
    EXPECT_EQ(CWaveFile_WriteMMIO(&w, nullptr), E_FAIL);
    // A second open of the record frees the format of the first.
    ASSERT_EQ(Open(name), S_OK);
    CWaveFile_Close(&w);
    ASSERT_EQ(Open(name), S_OK);
}

// --- Ogg Vorbis in the place of a WAV file ---

class WaveFileOgg : public WaveFile {
protected:
    // The directories are set up before the encoder is asked for, so TearDown finds the same state
    // whether the test runs or skips.
    void SetUp() override {
        WaveFile::SetUp();
        if (!KorOgg_Available())
            GTEST_SKIP() << "no Vorbis encoder in this build";
    }
    static std::string Ogg(int channels, int rate, double seconds) {
        return KorOgg_Encode(KorSound_Tone(channels, rate, seconds, 300.0), channels, rate);
    }
};

// The Ogg lies beside the WAV in the game's own directory, where it does not count. It is stereo
// and the WAV mono, so the channel count also tells which one was read.
TEST_F(WaveFileOgg, WithoutAModTheWavFileIsRead) {
    std::string name = Game("a.wav", KorWav_File(1, 22050, 16, kSamples));
    Game("a.ogg", Ogg(2, 8000, 0.5));
    ASSERT_EQ(Open(name), S_OK);
    EXPECT_FALSE(w.bFromMemory);
    EXPECT_EQ(w.pwfx->nChannels, 1);
}

// Half a second at 8000 Hz is 4000 frames. Two channels of 16 bits make 4 bytes a frame, so the
// size is 16000 bytes and the average rate 32000 bytes a second.
TEST_F(WaveFileOgg, AModsOggTakesThePlaceOfTheWavAndDecodesWhole) {
    std::string name = Game("a.wav", KorWav_File(1, 22050, 16, kSamples));
    Mod("a.ogg", Ogg(2, 8000, 0.5));
    ASSERT_EQ(Open(name), S_OK);
    ASSERT_TRUE(w.bFromMemory);
    EXPECT_EQ(w.pFile, nullptr);
    const WAVEFORMATEX& f = *w.pwfx;
    EXPECT_EQ(f.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(f.nChannels, 2);
    EXPECT_EQ(f.nSamplesPerSec, 8000u);
    EXPECT_EQ(f.nAvgBytesPerSec, 32000u);
    EXPECT_EQ(f.nBlockAlign, 4);
    EXPECT_EQ(f.wBitsPerSample, 16);
    EXPECT_EQ(CWaveFile_GetSize(&w), 4000u * 4);  // every frame of half a second
    // More is asked for than the 16000 bytes there are, so the read from memory must be cut at the
    // end just as a read from a file is.
    std::string all = ReadAll(20000);
    EXPECT_EQ(all.size(), 16000u);
    EXPECT_EQ(ReadAll(10), "");
    ASSERT_EQ(CWaveFile_ResetFile(&w), S_OK);
    EXPECT_EQ(ReadAll(20000), all);
    EXPECT_EQ(CWaveFile_Close(&w), S_OK);
    EXPECT_EQ(w.pwfx, nullptr) << "closing decoded data frees its format";
    EXPECT_EQ(w.pbData, nullptr);
}

struct SubstituteCase {
    const char* name;
    const char* wavName;
    int channels, rate;
    bool usesOgg;
};

class WaveFileSubstitute : public WaveFileOgg, public ::testing::WithParamInterface<SubstituteCase> {};

TEST_P(WaveFileSubstitute, WhichFileIsRead) {
    const SubstituteCase& c = GetParam();
    std::string wavName = c.wavName;
    // Takes off the four characters of the extension, whatever their case, so the mod's file
    // always ends in a lower-case .ogg.
    std::string oggName = wavName.substr(0, wavName.size() - 4) + ".ogg";
    std::string name = Game(wavName, KorWav_File(1, 22050, 16, kSamples));
    Mod(oggName, Ogg(c.channels, c.rate, 0.25));
    ASSERT_EQ(Open(name), S_OK);
    // This flag decides the cases at 22050 Hz, where the Ogg and the WAV have the same rate.
    EXPECT_EQ((bool)w.bFromMemory, c.usesOgg);
    EXPECT_EQ(w.pwfx->nSamplesPerSec, c.usesOgg ? (DWORD)c.rate : 22050u);
}

// The extension is recognised all in lower or all in upper case, but not mixed. Three channels are
// too many, and the rates 4000 and 192000 are both still accepted while 2000 and 200000 are not.
INSTANTIATE_TEST_SUITE_P(Rules, WaveFileSubstitute,
                         ::testing::Values(SubstituteCase{"lower_case", "a.wav", 1, 22050, true},
                                           SubstituteCase{"upper_case", "b.WAV", 1, 22050, true},
                                           SubstituteCase{"mixed_case", "c.Wav", 1, 22050, false},
                                           SubstituteCase{"three_channels", "d.wav", 3, 22050, false},
                                           SubstituteCase{"rate_2000", "e.wav", 1, 2000, false},
                                           SubstituteCase{"rate_4000", "f.wav", 1, 4000, true},
                                           SubstituteCase{"rate_192000", "g.wav", 1, 192000, true},
                                           SubstituteCase{"rate_200000", "h.wav", 1, 200000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaveFileOgg, UnusableOggFilesFallBackToTheWav) {
    std::string ogg = Ogg(1, 8000, 0.25);
    std::string name = Game("a.wav", KorWav_File(1, 22050, 16, kSamples));
    // An empty file, a text that only starts like an Ogg page, a stream cut inside its first page,
    // and a whole stream with an impossible comment count. Each must end in a successful open of
    // the WAV and not in an error.
    for (const std::string& bad : {std::string(), std::string("OggS not really"), ogg.substr(0, 40),
                                   KorOgg_WithCommentCount(ogg, 0x20000001u)}) {
        Mod("a.ogg", bad);
        ASSERT_EQ(Open(name), S_OK);
        EXPECT_FALSE(w.bFromMemory);
        CWaveFile_Close(&w);
    }
}

TEST_F(WaveFileOgg, FilesOf64MiBOrMoreAreNotRead) {
    std::string ogg = Ogg(1, 8000, 0.25);
    std::string name = Game("a.wav", KorWav_File(1, 22050, 16, kSamples));
    const long limit = 64L * 1024 * 1024;
    // The limit is exact: 67108863 bytes are still read and 67108864 are not.
    for (long size : {limit - 1, limit}) {
        // Written anew in each round, so that both sizes grow from the same short stream.
        Mod("a.ogg", ogg);
        // Opening for input as well keeps the contents; output alone would empty the file.
        std::ofstream grow(dir.Join("user/mods/sounds/music_tracks/a.ogg"), std::ios::binary | std::ios::in);
        // One byte written at size - 1 makes the file exactly that long, without writing all the
        // zeros.
        grow.seekp(size - 1);
        grow.put('\0');  // a valid stream followed by zeros up to the size
        grow.close();
        ASSERT_EQ(Open(name), S_OK);
        EXPECT_EQ((bool)w.bFromMemory, size < limit) << size;
        CWaveFile_Close(&w);
    }
}

// One second of mono at 8000 Hz decodes to 16000 bytes. A cap of exactly that passes, while 15998,
// one frame less, refuses the whole stream and does not shorten it.
TEST(WaveOggDecode, TheDecodedSizeIsCapped) {
    if (!KorOgg_Available())
        GTEST_SKIP() << "no Vorbis encoder in this build";
    std::string ogg = KorOgg_Encode(KorSound_Tone(1, 8000, 1.0, 300.0), 1, 8000);
    auto bytes = reinterpret_cast<const unsigned char*>(ogg.data());
    WaveOggPcm pcm{};
    ASSERT_EQ(WaveOgg_Decode(bytes, (int)ogg.size(), 16000, &pcm), 1);
    EXPECT_EQ(pcm.nBytes, 16000u);
    free(pcm.pSamples);
    WaveOggPcm none{};
    EXPECT_EQ(WaveOgg_Decode(bytes, (int)ogg.size(), 15998, &none), 0);
    // After a refusal there is nothing to free.
    EXPECT_EQ(none.pSamples, nullptr);
    EXPECT_EQ(WaveOgg_Decode(bytes, 0, 16000, &none), 0);
}

}  // namespace
