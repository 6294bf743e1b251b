// The "sandbox" block of saved games: the pairs it writes, what a save may hold that
// the settings refuse, words and pairs it drops, and when the values read are adopted.
#include <gtest/gtest.h>

#include <string>

#include "seafloor/sandbox/option_fixture.h"

namespace {

const SaveExtension* Ext() { return KorSandbox_SaveExt(); }

TEST_F(SeafloorOptions, sandbox_record_is_a_head_block_of_version_1) {
    EXPECT_STREQ(Ext()->pszName, "sandbox");
    EXPECT_EQ(Ext()->nVersion, 1);
    EXPECT_EQ(Ext()->nPlacement, KOR_SAVE_HEAD);
}

// The block is written in normal form, whatever was typed: words in lower case, "very rich" as the
// number 3, and the decimal fog 0,96,160 as hex FF0060A0. Such a fixed form lets the text be read
// back and written again unchanged.
TEST_F(SeafloorOptions, sandbox_block_writes_the_set_values_in_bit_order) {
    Set("sandbox.map_size", "100");
    Set("sandbox.deposits", "very rich");
    Set("sandbox.seed", "12345");
    Set("sandbox.fog", "0,96,160");
    Set("sandbox.terrain", "Ridges");
    Set("sandbox.relief", "HIGH");
    Set("sandbox.terrain_edge", "full");
    KorSandbox_StartNewGame(1);
    EXPECT_EQ(Ext()->pfnWanted(KOR_SAVE_KIND_MISSION), 1);
    const std::string block = "size 100 deposits 3 seed 12345 fog FF0060A0 terrain ridges relief high edge full";
    EXPECT_EQ(Written(Ext()), block);

    // Read back into a fresh game, adopted for a sandbox save: the same block.
    KorSandbox_StartNewGame(0);
    EXPECT_EQ(Read(Ext(), block), "[EXT_END]\n");  // the end key is left for the save reader
    // Reading only holds the values back; this call, made once it is known that the save is a
    // sandbox one, turns them into the game's own.
    KorSandbox_AfterSelect(1);
    EXPECT_EQ(Written(Ext()), block);
    EXPECT_EQ(KorSandbox_MapModel(), 102);
    EXPECT_EQ(KorSandbox_TerrainEdge(), 1);
}

// Size and funds stay in the record and are written out again, but the globals keep 61 and 5.
// Wildlife, textures and fog are put on the globals. Unlike the setting, fog in a block is hex:
// 102030 means the bytes 10, 20 and 30.
TEST_F(SeafloorOptions, adopting_applies_the_look_but_not_size_and_funds) {
    g_fMoney = 5.0f;
    Read(Ext(), "size 1 funds 900 wildlife 90 land Tx_d1_ caustics caus7_ surface arctic1_ fog 102030");
    EXPECT_EQ(g_nMapDepth, 50);  // nothing before the scenario is known
    KorSandbox_AfterSelect(1);
    EXPECT_EQ(g_nMapSize, 61);
    EXPECT_EQ(g_fMoney, 5.0f);
    EXPECT_EQ(g_nMapDepth, 90);
    EXPECT_STREQ(g_szLandTextures, "Tx_d1_");
    EXPECT_STREQ(g_szCausticTextures, "caus7_");
    EXPECT_STREQ(g_szSurfaceTextures, "arctic1_");
    EXPECT_EQ(g_dwFogColor, 0xFF102030u);
    EXPECT_EQ(Written(Ext()), "size 1 funds 900 wildlife 90 land Tx_d1_ caustics caus7_ surface arctic1_ fog FF102030");
}

// One block body and what survives of it. A dropped pair is simply absent from the rewritten
// block, so an empty adopted text means that nothing was accepted.
struct ReadCase {
    const char* name;
    std::string body;
    const char* adopted;  // the block the adopted values write
};

class SandboxRead : public SeafloorOptions, public ::testing::WithParamInterface<ReadCase> {};

// The body passes through all three stages, read, adoption and write, so the comparison also shows
// how accepted values are normalised.
TEST_P(SandboxRead, keeps_the_accepted_pairs) {
    Read(Ext(), GetParam().body);
    KorSandbox_AfterSelect(1);
    EXPECT_EQ(Written(Ext()), GetParam().adopted);
}

// 70 characters are more than the reader takes as one word. It must still consume them as a single
// word: split in pieces, they would shift the pairing of keys and values after them.
const std::string kLong(70, 'w');

// Pairs are judged one by one, so a bad one does not spoil its neighbours. For deposits, "rich" is
// dropped and the later 4 is kept. A seed too large for 32 bits is held at 4294967295, and one
// without digits becomes 0. Unknown pairs count towards the limit of 64: after 63 of them size is
// the 64th and is read, after 64 it is ignored.
INSTANTIATE_TEST_SUITE_P(
    Bodies, SandboxRead,
    ::testing::Values(
        ReadCase{"size_1_is_taken_in_a_save", "size 1", "size 1"},
        ReadCase{"size_255_is_dropped", "size 255", ""},
        ReadCase{"deposits_take_no_words", "deposits rich deposits 4", "deposits 4"},
        ReadCase{"seed_is_read_without_a_check", "seed abc", "seed 0"},
        ReadCase{"a_seed_past_32_bits_is_held", "seed 99999999999", "seed 4294967295"},
        ReadCase{"fog_is_hex_made_opaque", "fog 0060a0", "fog FF0060A0"},
        ReadCase{"words_in_any_case", "terrain RIDGES relief High layout Terrain edge FULL",
                 "terrain ridges relief high layout terrain edge full"},
        ReadCase{"numbers_for_the_words", "terrain 12 relief 0 layout 1 edge 0",
                 "terrain escarpment relief flat layout terrain edge border"},
        ReadCase{"a_bad_prefix_is_dropped", "land Tx_c_ caustics bad-prefix surface COST", "land Tx_c_ surface COST"},
        ReadCase{"an_unknown_word_skips_its_pair", "bogus 5 size 100", "size 100"},
        ReadCase{"a_key_without_a_value_ends_the_block", "funds 100 size", "funds 100"},
        ReadCase{"a_longer_word_is_skipped_whole", kLong + " 77 size 100 wildlife 5", "size 100 wildlife 5"},
        ReadCase{"a_longer_value_is_skipped_whole", "land " + kLong + " size 100", "size 100"},
        ReadCase{"the_64th_pair_is_read", RepeatText("bogus 1 ", 63) + "size 100", "size 100"},
        ReadCase{"the_65th_pair_is_not", RepeatText("bogus 1 ", 64) + "size 100", ""}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST_F(SeafloorOptions, sandbox_read_stops_before_the_blocks_end) {
    // Carriage return, newline and tab all separate words. The reader consumes the white space
    // after the last value but must stop before the bracket.
    EXPECT_EQ(Read(Ext(), "size 100\r\n\tfunds 5"), "[EXT_END]\n");  // the end key is left for the save reader
}

TEST_F(SeafloorOptions, a_sandbox_save_without_the_block_has_no_sandbox_values) {
    Set("sandbox.terrain", "ridges");
    Set("sandbox.deposits", "rich");
    KorSandbox_StartNewGame(1);
    ASSERT_EQ(KorSandbox_MapModel(), 102);
    // The reset clears the values of the game that was running; without it, the ridges and rich
    // deposits would leak into the loaded game. The settings still hold both words, yet the
    // queries answer with their defaults, because a load does not consult the settings.
    Ext()->pfnReset(KOR_SAVE_KIND_GAME);  // a load without a "sandbox" block
    KorSandbox_AfterSelect(1);
    EXPECT_EQ(Ext()->pfnWanted(KOR_SAVE_KIND_GAME), 0);
    EXPECT_EQ(KorSandbox_MapModel(), 1);
    EXPECT_EQ(KorSandbox_MapRichness(), 1);
    EXPECT_EQ(KorSandbox_TerrainRelief(), 2);
}

// A mission's selection discards the values that were read instead of adopting them, so the shape
// and g_nMapDepth stay as they were.
TEST_F(SeafloorOptions, a_mission_save_drops_the_block_it_carries) {
    Read(Ext(), "terrain ridges wildlife 90");
    KorSandbox_AfterSelect(0);
    EXPECT_EQ(KorSandbox_MapModel(), 1);
    EXPECT_EQ(g_nMapDepth, 50);
    // Nothing pending is left for a later selection either.
    KorSandbox_AfterSelect(1);
    EXPECT_EQ(Written(Ext()), "");
}

}  // namespace
