// Reading the sandbox settings: which texts each option takes (and with which letter
// case), the colour and number rules they share with the other modules, and the text
// the options page shows for a value, an invalid text and "preset".
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "seafloor/sandbox/option_fixture.h"
#include "seafloor/sandbox/kor_words.h"

namespace {

// Stores a text with the fixture's Set, then checks it along two paths. KorSandbox_GetValue has to
// fill one field of a SandboxValues record and its bit in nMask, and Text has to give the exact
// display string. Table rows drive both paths, one fresh fixture per row, while the tests with a
// scenario change the Mission record first and read the text afterwards. KorWords_U32 is checked
// on its own, without the fixture.
struct ValueCase {
    const char* setting;
    const char* text;
    bool taken;
    int64_t value;  // the field of the setting's row
};

// Picks the record field that belongs to a setting index. The int64_t result holds 4294967295 as
// well as the -1 for a setting without a case here. No accepted row expects -1, so a new setting
// added to the table without a case fails instead of passing unnoticed.
int64_t FieldOf(int i, const SandboxValues& v) {
    switch (i) {
    case KOR_SB_SIZE: return v.nMapSize;
    case KOR_SB_FUNDS: return v.nFunds;
    case KOR_SB_DEPOSITS: return v.nDeposits;
    case KOR_SB_SEED: return v.nSeed;
    // The wildlife option is kept as a depth number: the text "124" must arrive as nDepth 124.
    case KOR_SB_WILDLIFE: return v.nDepth;
    case KOR_SB_FOG: return v.dwFog;
    case KOR_SB_TERRAIN: return v.nTerrain;
    case KOR_SB_RELIEF: return v.nRelief;
    case KOR_SB_LAYOUT: return v.nLayout;
    case KOR_SB_EDGE: return v.nEdge;
    default: return -1;
    }
}

class SandboxValue : public SeafloorOptions, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SandboxValue, takes_only_whole_valid_texts) {
    const ValueCase& c = GetParam();
    Set(c.setting, c.text);
    int i = KorSandbox_SettingIndex(c.setting);
    // A negative index has to stop the test here, because the shift 1u << i below would be
    // undefined for it.
    ASSERT_GE(i, 0);
    SandboxValues rec = {};
    EXPECT_EQ(KorSandbox_GetValue(i, &rec), c.taken ? 1 : 0);
    // Comparing the whole mask, not just bit i, also shows that no other setting was marked. The
    // record starts zeroed, so a refused text must leave the mask at 0.
    EXPECT_EQ(rec.nMask, c.taken ? 1u << i : 0u);
    if (c.taken) {
        EXPECT_EQ(FieldOf(i, rec), c.value);
    }
}

// The rows sit on both sides of each limit, such as 254 and 255 for the map size. "preset" and
// "random" count as not taken, since they carry no value of their own. Deposits accept a word or
// its number ("rich" and "2" both give 2) but refuse "Rich", while terrain, relief, layout and
// edge accept other letter cases. Seeds follow the C prefixes: 0x1F is 16 + 15 = 31 and 017 is 8 +
// 7 = 15. Fog 0,96,160 becomes the bytes 00 60 A0 below a top byte of FF.
INSTANTIATE_TEST_SUITE_P(
    Texts, SandboxValue,
    ::testing::Values(
        ValueCase{"sandbox.map_size", "24", false, 0}, ValueCase{"sandbox.map_size", "255", false, 0},
        ValueCase{"sandbox.map_size", "254", true, 254}, ValueCase{"sandbox.map_size", "100x", false, 0},
        ValueCase{"sandbox.map_size", "preset", false, 0}, ValueCase{"sandbox.map_size", "Preset", false, 0},
        ValueCase{"sandbox.map_size", "", false, 0},
        ValueCase{"sandbox.funds", "100000000", true, 100000000},
        ValueCase{"sandbox.funds", "100000001", false, 0}, ValueCase{"sandbox.funds", "-1", false, 0},
        ValueCase{"sandbox.deposits", "rich", true, 2}, ValueCase{"sandbox.deposits", "2", true, 2},
        ValueCase{"sandbox.deposits", "Rich", false, 0}, ValueCase{"sandbox.deposits", "very rich", true, 3},
        ValueCase{"sandbox.deposits", "5", false, 0},
        ValueCase{"sandbox.seed", "random", false, 0}, ValueCase{"sandbox.seed", "12345", true, 12345},
        ValueCase{"sandbox.seed", "0x1F", true, 31}, ValueCase{"sandbox.seed", "017", true, 15},
        ValueCase{"sandbox.seed", "4294967295", true, 4294967295},
        ValueCase{"sandbox.seed", "4294967296", false, 0}, ValueCase{"sandbox.seed", "-1", false, 0},
        ValueCase{"sandbox.seed", "12a", false, 0},
        ValueCase{"sandbox.wildlife", "124", true, 124}, ValueCase{"sandbox.wildlife", "125", false, 0},
        ValueCase{"sandbox.fog", "0,96,160", true, 0xFF0060A0}, ValueCase{"sandbox.fog", "0 96 160", true, 0xFF0060A0},
        ValueCase{"sandbox.fog", "0 96", false, 0}, ValueCase{"sandbox.fog", "0 96 160 x", false, 0},
        ValueCase{"sandbox.fog", "0 96 256", false, 0}, ValueCase{"sandbox.fog", "0 96 160 7", false, 0},
        // Only the first 31 characters count: what lies past them is not looked at.
        ValueCase{"sandbox.fog", "0 96 160                       junk", true, 0xFF0060A0},
        ValueCase{"sandbox.terrain", "RIDGES", true, 2}, ValueCase{"sandbox.terrain", "12", true, 12},
        ValueCase{"sandbox.terrain", "13", false, 0}, ValueCase{"sandbox.relief", "High", true, 3},
        ValueCase{"sandbox.relief", "5", false, 0}, ValueCase{"sandbox.deposit_layout", "Terrain", true, 1},
        ValueCase{"sandbox.deposit_layout", "2", false, 0}, ValueCase{"sandbox.terrain_edge", "FULL", true, 1},
        ValueCase{"sandbox.terrain_edge", "border", true, 0}));

TEST_F(SeafloorOptions, prefixes_are_one_to_39_letters_digits_or_underscores) {
    // The longest accepted prefix; adding "b" makes 40 characters, the first refused length.
    const std::string p39(39, 'a');
    struct {
        std::string text;
        bool taken;
    } cases[] = {{"Tx_zz_", true}, {p39, true}, {p39 + "b", false}, {"a-b", false}, {"a b", false}};
    for (const auto& c : cases) {
        Set("sandbox.land", c.text.c_str());
        SandboxValues rec = {};
        EXPECT_EQ(KorSandbox_GetValue(KOR_SB_LAND, &rec), c.taken ? 1 : 0) << c.text;
        if (c.taken) {
            // Comparing the complete string shows that 39 characters arrive uncut and that the
            // capital in "Tx_zz_" is kept.
            EXPECT_EQ(std::string(rec.szLand), c.text);
        }
    }
}

// A minus sign wraps modulo 2^32 without counting as overflow, so "-5" gives 4294967296 - 5 =
// 0xFFFFFFFB. A number that is too large gives 0xFFFFFFFF, the same value as "-1" and
// "4294967295", so the overflow flag is what tells them apart.
TEST(KorWords, unsigned_numbers_read_alike_on_every_build) {
    struct {
        const char* text;
        // Base 0 lets the prefix choose: "0x1f" is read as hexadecimal and "017" as octal. Base 16
        // takes digits with or without 0x.
        int base;
        uint32_t value;
        int over;
        // Characters read, measured from the end pointer. An overflowing number is still read to
        // its last digit (11), "0x" without digits ends after the 0 (1), and "abc" in base 10
        // reads nothing (0).
        size_t used;
    } cases[] = {
        {"4294967295", 10, 0xFFFFFFFFu, 0, 10}, {"99999999999", 10, 0xFFFFFFFFu, 1, 11},
        {"-1", 10, 0xFFFFFFFFu, 0, 2},          {"-5", 10, 0xFFFFFFFBu, 0, 2},
        {"0x1f", 0, 31, 0, 4},                  {"0x1f", 16, 31, 0, 4},
        {"0x", 0, 0, 0, 1},                     {"017", 0, 15, 0, 3},
        {"ff0060a0", 16, 0xFF0060A0u, 0, 8},    {"abc", 10, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Both outputs start unset, so the call has to write them on each row, even when it reads
        // no digits.
        const char* end;
        int over;
        EXPECT_EQ(KorWords_U32(c.text, c.base, &end, &over), c.value) << c.text;
        EXPECT_EQ(over, c.over) << c.text;
        EXPECT_EQ((size_t)(end - c.text), c.used) << c.text;
    }
}

struct FmtCase {
    const char* setting;
    const char* text;
    const char* shown;
};

class SandboxFmt : public SeafloorOptions, public ::testing::WithParamInterface<FmtCase> {};

TEST_P(SandboxFmt, shows_the_value_or_what_preset_stands_for_without_a_scenario) {
    Set(GetParam().setting, GetParam().text);
    EXPECT_EQ(Text(GetParam().setting), GetParam().shown);
}

// An invalid text shows the same as "preset": 24 is below the map size limit and gives "Preset".
// Numbers are shown in decimal whatever their notation, so 0x10 becomes 16. Values without a name
// fall back to a plain form, as in "Depth 3" or the prefix "Tx_zz_" itself.
INSTANTIATE_TEST_SUITE_P(
    NoScenario, SandboxFmt,
    ::testing::Values(
        FmtCase{"sandbox.map_size", "preset", "Preset"}, FmtCase{"sandbox.map_size", "24", "Preset"},
        FmtCase{"sandbox.map_size", "100", "100 x 100"}, FmtCase{"sandbox.funds", "preset", "Preset"},
        FmtCase{"sandbox.funds", "1000000", "1,000,000"}, FmtCase{"sandbox.funds", "25000", "25,000"},
        FmtCase{"sandbox.funds", "0", "0"}, FmtCase{"sandbox.deposits", "preset", "Preset (normal)"},
        FmtCase{"sandbox.deposits", "4", "plentiful"}, FmtCase{"sandbox.seed", "random", "Random"},
        FmtCase{"sandbox.seed", "0x10", "16"}, FmtCase{"sandbox.wildlife", "37", "Coral reef"},
        FmtCase{"sandbox.wildlife", "3", "Depth 3"}, FmtCase{"sandbox.wildlife", "preset", "Preset"},
        FmtCase{"sandbox.land", "tx_C_", "Caribbean"}, FmtCase{"sandbox.land", "Tx_zz_", "Tx_zz_"},
        FmtCase{"sandbox.land", "preset", "Preset"}, FmtCase{"sandbox.caustics", "caus12_", "Pattern 12"},
        FmtCase{"sandbox.surface", "cost2_", "Second set"}, FmtCase{"sandbox.fog", "0 96 160", "RGB 0 96 160"},
        FmtCase{"sandbox.fog", "preset", "Preset"}, FmtCase{"sandbox.terrain", "preset", "Preset (Original)"},
        FmtCase{"sandbox.terrain", "rift", "Rift valley"}, FmtCase{"sandbox.relief", "preset", "Preset (normal)"},
        FmtCase{"sandbox.deposit_layout", "terrain", "Follow the terrain"},
        FmtCase{"sandbox.deposit_layout", "preset", "Preset (Original)"},
        FmtCase{"sandbox.terrain_edge", "preset", "Preset (Level border)"}));

TEST_F(SeafloorOptions, preset_shows_the_current_scenarios_values) {
    // The colour is RGB 0 96 160 in hexadecimal (0x60 = 96, 0xA0 = 160). The row "0,96,160"
    // therefore meets this scenario's fog and shows its title instead of an RGB text. The map size
    // and funds expected below are not set here, so they depend on what AddScenario fills in.
    Mission* m = AddScenario("deep", "  Deep Blue  ", 0x000060A0, true);
    snprintf(m->szLand, sizeof m->szLand, "Tx_p1_");
    const FmtCase cases[] = {
        {"sandbox.map_size", "preset", "Preset (61 x 61)"},
        {"sandbox.funds", "preset", "Preset (150,000)"},
        {"sandbox.wildlife", "preset", "Preset (Coral reef)"},
        {"sandbox.land", "preset", "Preset (Atlantic)"},
        {"sandbox.caustics", "preset", "Preset (Pattern 2)"},  // the scenario names none: the game's
        {"sandbox.fog", "preset", "Preset (Deep Blue)"},      // the title, without its blanks
        {"sandbox.fog", "0,96,160", "Deep Blue"},
        {"sandbox.seed", "preset", "Random"},
    };
    for (const FmtCase& c : cases) {
        Set(c.setting, c.text);
        EXPECT_EQ(Text(c.setting), c.shown) << c.setting << " " << c.text;
    }
}

TEST_F(SeafloorOptions, scenario_funds_that_are_no_number_have_no_preset_value) {
    Mission* m = AddScenario("odd", "Odd", 0, true);
    // NaN has no integer counterpart, so the text must fall back to the bare word instead of
    // converting it.
    m->fFunds = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Text("sandbox.funds"), "Preset");
    // 1e20 does not fit a 32-bit int, so the amount is held at the largest one, 2^31 - 1.
    m->fFunds = 1e20f;
    EXPECT_EQ(Text("sandbox.funds"), "Preset (2,147,483,647)");
}

TEST_F(SeafloorOptions, fmt_of_another_setting_is_empty) {
    // Starting with "x" makes the empty result meaningful: the call must write the terminator
    // itself even when it returns 0.
    char buf[16] = "x";
    EXPECT_EQ(KorSandbox_Fmt(KorSet_Find("sandbox.sea_height"), buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(KorSandbox_Fmt(nullptr, buf, sizeof buf), 0);
}

}  // namespace
