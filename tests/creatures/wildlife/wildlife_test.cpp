// The wildlife rules: model groups, percentages, the scaling of counts, the settings'
// text and stepping, the "wildlife" save block and the rules of new and loaded games.
#include "creatures/wildlife/kor_wildlife.h"

#include "colony/missions/mission.h"
#include "colony/saves/save_ext.h"
#include "fixtures/temp_dir.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/map/map_tile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct GroupCase {
    const char* model;
    int group;
};

class Groups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(Groups, of_the_first_prefix_ignoring_case) {
    EXPECT_EQ(ToRules_GroupOfModel(GetParam().model), GetParam().group) << GetParam().model;
}

// A leading theme- is skipped in either case, and b with digits counts as group 0 only if pf
// follows at once: b12pf is 0, b12x is -1. disaster5 is in group 2 but disaster_5 is in none, so
// the character after the word matters.
INSTANTIATE_TEST_SUITE_P(
    Models, Groups,
    ::testing::Values(GroupCase{nullptr, -1}, GroupCase{"", -1}, GroupCase{"pf_small", 0},
                      GroupCase{"Theme-PF_blue", 0}, GroupCase{"b12pf", 0}, GroupCase{"B7PFx", 0},
                      GroupCase{"b12x", -1}, GroupCase{"SHARk", 2}, GroupCase{"disaster5", 2},
                      GroupCase{"disaster_5", -1}, GroupCase{"whitetip", 2}, GroupCase{"orca2", 1},
                      GroupCase{"2orca", 1}, GroupCase{"sawfish", 3}, GroupCase{"merman", 3},
                      GroupCase{"scuba_red", 4}, GroupCase{"weed3", 5}, GroupCase{"rays_sun", 6},
                      GroupCase{"volcano", 6}, GroupCase{"pirate_ship", 7}, GroupCase{"theme-anchor", 7},
                      GroupCase{"rock", -1}));

TEST(GroupKeys, go_both_ways_and_refuse_anything_else) {
    // Keys are matched exactly, unlike models: Fish with a capital is refused. The groups are 0 to
    // 7, so 8 is the first index past the end.
    for (int g = 0; g < KOR_WILD_GROUPS; ++g) EXPECT_EQ(ToRules_GroupOfKey(ToRules_GroupKey(g)), g);
    EXPECT_EQ(ToRules_GroupKey(-1), nullptr);
    EXPECT_EQ(ToRules_GroupKey(8), nullptr);
    EXPECT_EQ(ToRules_GroupOfKey("Fish"), -1);
    EXPECT_EQ(ToRules_GroupOfKey(nullptr), -1);
    EXPECT_STREQ(ToRules_GroupKey(3), "sealife");
}

struct PctCase {
    const char* text;
    int pct;
};

class Percentages : public ::testing::TestWithParam<PctCase> {};

TEST_P(Percentages, read_preset_off_or_a_number_up_to_1000) {
    EXPECT_EQ(KorWildlife_PctOf(GetParam().text), GetParam().pct) << (GetParam().text ? GetParam().text : "null");
}

// -1 stands for the preset and for unreadable text alike, so a mistyped value leaves the numbers
// alone. Blanks may come before the number and one % may follow it directly; 1000 is the last
// value taken.
INSTANTIATE_TEST_SUITE_P(
    Texts, Percentages,
    ::testing::Values(PctCase{nullptr, -1}, PctCase{"", -1}, PctCase{"preset", -1}, PctCase{"off", 0},
                      PctCase{"none", 0}, PctCase{"50", 50}, PctCase{"50%", 50}, PctCase{"  75", 75},
                      PctCase{"50 %", -1}, PctCase{"50%%", -1}, PctCase{"50x", -1}, PctCase{"1000", 1000},
                      PctCase{"1001", -1}, PctCase{"-5", -1}, PctCase{"%", -1}, PctCase{"0", 0}));

TEST(Scaling, carries_the_remainders_from_type_to_type_of_a_group) {
    // The first eight entries are the groups' percentages, -1 for preset. The last two are the
    // area of the map and the area of the preset, 0 when density plays no part.
    int rules[KOR_WILD_RULES] = {50, -1, -1, -1, -1, -1, -1, -1, 0, 0};
    int64_t carry[KOR_WILD_GROUPS];
    ToRules_StartCarry(rules, carry);
    // The carry starts at half a unit, so the first result is rounded and the rest handed on. In
    // hundredths: 250 + 50 = 300 gives 3 and leaves 0, then 250 gives 2 and leaves 50, then 300
    // gives 3 again.
    EXPECT_EQ(ToRules_Count(rules, 0, 5, carry), 3);
    EXPECT_EQ(ToRules_Count(rules, 0, 5, carry), 2);
    EXPECT_EQ(ToRules_Count(rules, 0, 5, carry), 3);
    EXPECT_EQ(ToRules_Count(rules, 1, 5, carry), 5);  // a preset group is left alone
    EXPECT_EQ(ToRules_Count(rules, -1, 5, carry), 5);
    EXPECT_EQ(ToRules_Count(rules, 0, 0, carry), 0);
    EXPECT_EQ(ToRules_Count(nullptr, 0, 5, carry), 5);
    EXPECT_EQ(ToRules_Count(rules, 0, 5, nullptr), 2);  // 2.5 without a carry
}

TEST(Scaling, grows_a_preset_group_with_the_area) {
    int rules[KOR_WILD_RULES] = {-1, -1, -1, -1, -1, -1, -1, -1, 10000, 3721};
    int64_t carry[KOR_WILD_GROUPS];
    ToRules_StartCarry(rules, carry);
    // Half of the divisor 100 x 3721 = 372100. A preset group counts as 100 %: 5 x 100 x 10000 +
    // 186050 = 5186050 gives 13 and leaves 348750, so the second type gets 5348750 / 372100 = 14.
    EXPECT_EQ(carry[0], 186050);
    // 5 x 10000 / 3721 = 13.44 each, the remainders carried.
    EXPECT_EQ(ToRules_Count(rules, 0, 5, carry), 13);
    EXPECT_EQ(ToRules_Count(rules, 0, 5, carry), 14);
    EXPECT_EQ(ToRules_Count(rules, 0, 5, carry), 13);
}

TEST(Scaling, caps_at_the_larger_of_the_count_and_1000_and_stays_in_64_bits) {
    int rules[KOR_WILD_RULES] = {1000, -1, -1, -1, -1, -1, -1, -1, 0, 0};
    EXPECT_EQ(ToRules_Count(rules, 0, 2, nullptr), 20);
    // 1000 % of 1500 would be 15000, but the cap is the larger of the count itself and 1000, so a
    // count already above 1000 is kept as it is and not cut.
    EXPECT_EQ(ToRules_Count(rules, 0, 1500, nullptr), 1500);
    // 1000 % of 1000 objects on the largest map over the smallest: far past 32 bits.
    int big[KOR_WILD_RULES] = {1000, -1, -1, -1, -1, -1, -1, -1, 64516, 1};
    EXPECT_EQ(ToRules_Count(big, 0, 1000, nullptr), 1000);
    // A percentage below -1 does not mean the preset; it counts as 0 and empties the group.
    int below[KOR_WILD_RULES] = {-7, -1, -1, -1, -1, -1, -1, -1, 0, 0};
    EXPECT_EQ(ToRules_Count(below, 0, 9, nullptr), 0);
}

TEST(Scaling, rules_that_change_nothing_are_default) {
    int none[KOR_WILD_RULES] = {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0};
    EXPECT_TRUE(ToRules_IsDefault(nullptr));
    EXPECT_TRUE(ToRules_IsDefault(none));
    // Each step changes the array left by the one before. Equal areas give a factor of one, and a
    // preset area of 0 switches the scaling off, since nothing can be divided by it.
    none[8] = none[9] = 3721;
    EXPECT_TRUE(ToRules_IsDefault(none));
    none[8] = 10000;
    EXPECT_FALSE(ToRules_IsDefault(none));
    none[9] = 0;
    EXPECT_TRUE(ToRules_IsDefault(none));
    none[3] = 0;
    EXPECT_FALSE(ToRules_IsDefault(none));
}

// A fresh settings registry with the nine settings and the "wildlife" block, a
// sandbox scenario of 61 tiles, and the block written to and read from files.
class Wildlife : public ::testing::Test {
protected:
    void SetUp() override {
        KorSettings_Reset();
        SaveExt_ResetRegistry();
        KorWildlife_RegisterSettings();
        snprintf(scenario.szId, sizeof scenario.szId, "ID_sb");
        scenario.nMapSize = 61;
        g_SandboxList = MissionList{};
        g_SandboxList.pHead = g_SandboxList.pCurrent = &scenario;
        g_nMapSize = 61;
    }
    void TearDown() override {
        // Drops the rules in effect, which would otherwise outlive the test. The list has to let
        // go of the scenario too, since that is a member of this fixture.
        KorWildlife_StartNewGame(0);
        g_SandboxList = MissionList{};
        SaveExt_ResetRegistry();
        KorSettings_Reset();
        g_nMapSize = KOR_MAP_SIZE_DEFAULT;
    }
    static void Set(const char* name, const char* text) {
        // A failed ASSERT ends only this helper, not the test. The last one shows that the
        // registry keeps even unreadable text as it is; the text is judged when the value is used.
        ASSERT_TRUE(KorSet_Find(name)) << name;
        KorSet_SetStr(name, text);
        ASSERT_STREQ(KorSet_Str(name), text);
    }
    static const SaveExtension* Ext() { return SaveExt_Find("wildlife"); }
    std::string Written() {
        FILE* f = fopen(dir.Join("out.txt").c_str(), "wb");
        if (!f) return "";
        Ext()->pfnWrite(f, KOR_SAVE_KIND_GAME);
        fclose(f);
        return dir.ReadFile("out.txt");
    }
    // Reads a block after the reset a load makes; returns what was left unread.
    std::string Read(const std::string& body) {
        EXPECT_TRUE(dir.WriteFile("in.txt", body + "\n[EXT_END]\n"));
        FILE* f = fopen(dir.Join("in.txt").c_str(), "rb");
        if (!f) return "";
        Ext()->pfnReset(KOR_SAVE_KIND_GAME);
        Ext()->pfnRead(f, 1, KOR_SAVE_KIND_GAME);
        std::string rest;
        for (int c; (c = fgetc(f)) != EOF;) rest += (char)c;
        fclose(f);
        return rest;
    }
    static std::vector<int> Rules() {
        const int* r = KorWildlife_Rules();
        return r ? std::vector<int>(r, r + KOR_WILD_RULES) : std::vector<int>{};
    }

    Mission scenario = {};
    KorTestDir dir;
};

TEST_F(Wildlife, a_sandbox_game_takes_the_settings_and_a_mission_none) {
    ASSERT_NE(Ext(), nullptr);
    EXPECT_EQ(Ext()->nVersion, 1);
    EXPECT_EQ(Ext()->nPlacement, KOR_SAVE_HEAD);
    Set("sandbox.fish", "50");
    Set("sandbox.sharks", "off");
    Set("sandbox.wrecks", "bogus");
    Set("sandbox.density", "area");
    g_nMapSize = 100;
    KorWildlife_StartNewGame(1);
    // bogus reads as -1 like an untouched group, so wrecks is missing from the written block,
    // while off is a real 0 and is saved. The two areas are 100 x 100 for the map played and 61 x
    // 61 for the scenario.
    EXPECT_EQ(Rules(), (std::vector<int>{50, -1, 0, -1, -1, -1, -1, -1, 10000, 3721}));
    EXPECT_EQ(Ext()->pfnWanted(KOR_SAVE_KIND_GAME), 1);
    EXPECT_EQ(Written(), "fish 50 sharks 0 density area 10000 3721");
    KorWildlife_StartNewGame(0);
    EXPECT_TRUE(Rules().empty());
    EXPECT_EQ(Ext()->pfnWanted(KOR_SAVE_KIND_GAME), 0);
}

TEST_F(Wildlife, area_density_on_the_presets_size_is_active_but_changes_nothing) {
    Set("sandbox.density", "area");
    // On 61 tiles the factor is 3721 over 3721, so no rules are in effect and no block is wanted.
    // The map of 21 x 21 = 441 below shrinks the numbers instead.
    KorWildlife_StartNewGame(1);
    EXPECT_TRUE(Rules().empty());
    EXPECT_EQ(Ext()->pfnWanted(KOR_SAVE_KIND_GAME), 0);
    g_nMapSize = 21;
    KorWildlife_StartNewGame(1);
    EXPECT_EQ(Rules(), (std::vector<int>{-1, -1, -1, -1, -1, -1, -1, -1, 441, 3721}));
}

TEST_F(Wildlife, a_loaded_sandbox_save_adopts_its_block_and_a_mission_save_drops_it) {
    const std::string body = "fish 50 plants 0 wrecks 300 density area 10000 3721";
    EXPECT_EQ(Read(body), "[EXT_END]\n");  // the end key is left for the save reader
    // Reading only sets the block aside; this call decides whether it takes effect. The areas then
    // come from the block, although the fixture's map has 61 tiles a side.
    KorWildlife_AfterSelect(1);
    EXPECT_EQ(Rules(), (std::vector<int>{50, -1, -1, -1, -1, 0, -1, 300, 10000, 3721}));
    EXPECT_EQ(Written(), body);
    Read(body);
    KorWildlife_AfterSelect(0);
    EXPECT_TRUE(Rules().empty());
    KorWildlife_AfterSelect(1);  // nothing pending is left
    EXPECT_TRUE(Rules().empty());
}

// adopted is the block as it is written back, so it shows the normalised text: 10% comes back as
// 10.
struct BlockCase {
    const char* name;
    std::string body;
    const char* adopted;
};

class Blocks : public Wildlife, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(Blocks, keep_the_pairs_that_parse) {
    Read(GetParam().body);
    KorWildlife_AfterSelect(1);
    EXPECT_EQ(Written(), GetParam().adopted);
}

std::string Repeat(const std::string& text, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += text;
    return s;
}

// A pair that cannot be used is stepped over and reading goes on with the next one, but it still
// counts towards the limit of 64: 63 unknown pairs and fish 5 make 64. A key with no value before
// the end key ends the reading and keeps the pairs before it.
INSTANTIATE_TEST_SUITE_P(
    Bodies, Blocks,
    ::testing::Values(BlockCase{"unknown_group", "birds 50 fish 20", "fish 20"},
                      BlockCase{"bad_percentage", "fish 2000 sharks x whales 10%", "whales 10"},
                      BlockCase{"area_out_of_range_keeps_no_areas", "density area 70000 3721", ""},
                      BlockCase{"density_other_word_is_ignored", "density preset fish 5", "fish 5"},
                      BlockCase{"key_without_value_ends", "fish 5 sharks", "fish 5"},
                      BlockCase{"the_64th_pair_is_read", Repeat("bogus 1 ", 63) + "fish 5", "fish 5"},
                      BlockCase{"the_65th_pair_is_not", Repeat("bogus 1 ", 64) + "fish 5", ""}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

struct FmtCase {
    const char* setting;
    const char* value;
    const char* shown;
    int dir;
    const char* stepped;
};

class Rows : public Wildlife, public ::testing::WithParamInterface<FmtCase> {};

TEST_P(Rows, show_their_value_and_step_through_their_ring) {
    const FmtCase& c = GetParam();
    Set(c.setting, c.value);
    const KorSettingDef* def = KorSet_Find(c.setting);
    char buf[64];
    KorWildlife_Fmt(def, buf, sizeof buf);
    EXPECT_STREQ(buf, c.shown);
    EXPECT_EQ(KorWildlife_Step(def, c.dir), 1);
    EXPECT_STREQ(KorSet_Str(c.setting), c.stepped);
}

// The ring runs from preset to off and up to 400, then back to preset; a dir of -1 goes the other
// way. A text outside it starts from preset, so 100 and junk both step to off, although 100 is
// still shown as 100 %. The text 50% counts as the 50 in the ring.
INSTANTIATE_TEST_SUITE_P(
    Settings, Rows,
    ::testing::Values(FmtCase{"sandbox.fish", "preset", "Preset (100 %)", 1, "off"},
                      FmtCase{"sandbox.fish", "off", "OFF", -1, "preset"},
                      FmtCase{"sandbox.plants", "50%", "50 %", 1, "75"},
                      FmtCase{"sandbox.wrecks", "100", "100 %", 1, "off"},  // not in the ring: from preset
                      FmtCase{"sandbox.seabed", "400", "400 %", 1, "preset"},
                      FmtCase{"sandbox.divers", "preset", "Preset (100 %)", -1, "400"},
                      FmtCase{"sandbox.sharks", "junk", "Preset (100 %)", 1, "off"},
                      FmtCase{"sandbox.density", "area", "More with area", 1, "preset"},
                      FmtCase{"sandbox.density", "preset", "Preset (same numbers)", -1, "area"}));

TEST_F(Wildlife, other_settings_have_no_text_and_no_step) {
    char buf[16] = "x";
    // The buffer is emptied even when the setting is refused, so a caller that ignores the result
    // shows no stale text.
    EXPECT_EQ(KorWildlife_Fmt(nullptr, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(KorWildlife_Step(nullptr, 1), 0);
    EXPECT_EQ(KorWildlife_Step(KorSet_Find("sandbox.fish"), 0), 0);
}

}  // namespace
