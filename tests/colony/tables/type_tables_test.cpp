// The type tables: what each file gives, the defaults of values it lacks, missing
// files, and readers that stop at the number of records they counted.
#include "colony/disasters/disaster.h"
#include "colony/economy/colony.h"
#include "colony/tables/type_tables.h"
#include "colony/colony_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Writes small table files with the fixture's Game and Mod, runs LoadTypeTables and inspects the
// global tables it fills. Files have to be written, and mods enabled, before that call. The texts
// are deliberately untidy, with stray words ahead of the first record, missing values and records
// cut short, to pin down what the readers skip and which defaults they leave.
class TypeTablesTest : public ColonyDataTest {};

TEST_F(TypeTablesTest, effect_titles_cut_at_64) {
    // The words ahead of the first [EFFECT], a [TITLE] among them, belong to no record. The last
    // [EFFECT] has no name and still counts, which makes four.
    Game("effects.inf", "stray [TITLE] words\n"
                        "[EFFECT] Morale [TITLE] Colony morale [TITLE_END]\n"
                        "[EFFECT] Long [TITLE] " + std::string(60, 'a') + " bbbbbbbb c [TITLE_END]\n"
                        "[EFFECT] Plain other [TITLE] skipped [TITLE_END]\n"
                        "[EFFECT]\n");
    LoadTypeTables();
    ASSERT_EQ(g_nEffects, 4);
    EXPECT_STREQ(g_pEffects[0].szName, "Morale");
    // A gathered title puts a blank after each word, so the trailing one is part of the expected
    // text.
    EXPECT_STREQ(g_pEffects[0].szTitle, "Colony morale ");
    // 60 letters, a blank and three of the eight b's make 64 characters; the rest of the title is
    // dropped.
    EXPECT_STREQ(g_pEffects[1].szTitle, (std::string(60, 'a') + " bbb").c_str());
    // Only the word right after the name may open a title.
    EXPECT_STREQ(g_pEffects[2].szName, "Plain");
    EXPECT_STREQ(g_pEffects[2].szTitle, "");
    // A record without a word after its keyword keeps an empty name and the default value and
    // target.
    EXPECT_STREQ(g_pEffects[3].szName, "");
    EXPECT_EQ(g_pEffects[3].fValue, 0.0f);
    EXPECT_EQ(g_pEffects[3].lTarget, -1);
}

TEST_F(TypeTablesTest, personnel_name_is_the_last_plain_word) {
    // The first word stands before any keyword and is ignored. In the first record "Divers"
    // replaces "first", and bracketed words are passed over. [END] closes the table, so the third
    // keyword makes no record.
    Game("personel_type.inf", "Divers [PERSONEL_TYPE] [BEGIN] first Divers\n[PERSONEL_TYPE] Cooks [END] [PERSONEL_TYPE]\n");
    // The description file is found by the personnel name. Cooks has no such file, which leaves a
    // null pointer and not an empty string.
    Game("building_desc/Divers.txt", "They dive.");
    LoadTypeTables();
    ASSERT_EQ(g_nPersonnelTypes, 2);
    EXPECT_STREQ(g_pPersonnel[0].szName, "Divers");
    EXPECT_STREQ(g_pPersonnel[0].pszDescription, "They dive.");
    EXPECT_STREQ(g_pPersonnel[1].szName, "Cooks");
    EXPECT_EQ(g_pPersonnel[1].pszDescription, nullptr);
    EXPECT_EQ(g_pPersonnel[1].lCount, 0);
}

TEST_F(TypeTablesTest, disaster_code_and_name) {
    // The 40 letters are split by the 31 character limit of a code: 31 go to the code and the
    // remaining 9 are read as the name.
    Game("disasters.inf", "[DISASTER] d2 Seaquake [BEGIN]\n[DISASTER] " + std::string(40, 'c') + "\n");
    LoadTypeTables();
    ASSERT_EQ(g_DisasterTypes.nTypes, 2);
    EXPECT_STREQ(g_DisasterTypes.ppTypes[0]->szCode, "d2");
    EXPECT_STREQ(g_DisasterTypes.ppTypes[0]->szName, "Seaquake");
    // The file gives no duration, so this is the default.
    EXPECT_EQ(g_DisasterTypes.ppTypes[0]->fDuration, 16000.0f);
    // A code is one word of at most 31 characters; the rest of a longer one is the name.
    EXPECT_STREQ(g_DisasterTypes.ppTypes[1]->szCode, std::string(31, 'c').c_str());
    EXPECT_STREQ(g_DisasterTypes.ppTypes[1]->szName, "ccccccccc");
}

TEST_F(TypeTablesTest, research_prerequisites_modifiers_and_description) {
    // The numbers 0 to 129 make a list of 130, longer than the limit of 100. Each value equals its
    // position, so a shifted or skipped entry would be visible.
    std::string many = "[RESEARCH_TYPE] Many [REQUIRED_BUILDINGS]";
    for (int i = 0; i < 130; ++i)
        many += " " + std::to_string(i);
    // The modifier of Hulls gets its title from this table, so the effects must be known by the
    // time its title is looked up.
    Game("effects.inf", "[EFFECT] Cost [TITLE] Building cost [TITLE_END]");
    // The cost of 9 ahead of the first [RESEARCH_TYPE] belongs to no record and must not leak into
    // Hulls.
    Game("research_type.inf", "[BASIC_COST] 9 [RESEARCH_TYPE] Hulls [BEGIN] [RESEARCH_ID] 4 [BASIC_COST] 250.5\n"
                              "[REQUIRED_BUILDINGS] 12 14 -1 [MODIFIER] Cost -10 1 -1\n"
                              "[RESEARCH_TYPE] None [REQUIRED_BUILDINGS] -1 [BASIC_COST] 7\n" +
                                  many + " -5 [RESEARCH_ID] 9\n");
    // The 4 in the file name is the research id, not the position in the table, which is 0 for
    // Hulls.
    Game("other_graphics/x_r4_p.txt", "Stronger hulls.");
    LoadTypeTables();
    ASSERT_EQ(g_nResearch, 3);
    const ResearchType& hulls = g_pResearch[0];
    EXPECT_STREQ(hulls.szName, "Hulls");
    EXPECT_EQ(hulls.nId, 4);
    EXPECT_EQ(hulls.fCost, 250.5f);
    EXPECT_EQ(hulls.nState, -1);
    // The closing -1 is not stored or counted.
    ASSERT_EQ(hulls.nReqBuildings, 2);
    EXPECT_EQ(hulls.plReqBuildings[0], 12);
    EXPECT_EQ(hulls.plReqBuildings[1], 14);
    ASSERT_EQ(hulls.nModifiers, 1);
    EXPECT_STREQ(hulls.pModifiers[0].szTitle, "Building cost ");
    EXPECT_STREQ(hulls.pszDescription, "Stronger hulls.");
    const ResearchType& none = g_pResearch[1];
    // A list that begins with its end mark is empty and gets no array. The [BASIC_COST] behind it
    // is still read.
    EXPECT_EQ(none.nReqBuildings, 0);
    EXPECT_EQ(none.plReqBuildings, nullptr);
    EXPECT_EQ(none.fCost, 7.0f);
    EXPECT_EQ(none.pszDescription, nullptr);
    // A list keeps its first 100 values and is read to its end.
    const ResearchType& capped = g_pResearch[2];
    ASSERT_EQ(capped.nReqBuildings, 100);
    EXPECT_EQ(capped.plReqBuildings[99], 99);
    // The id stands behind the overlong list, which is ended by -5: a negative number other than
    // -1 closes a list too.
    EXPECT_EQ(capped.nId, 9);
}

TEST_F(TypeTablesTest, goods_and_treasures_take_their_base_price_everywhere) {
    // Kelp has no price, so the next [RESOURCE] stands where a number is expected; it must stay
    // unread or Oil would be lost. Oil has the word x in place of its flag, which leaves the flag
    // at 0.
    Game("resource_type.txt", "[RESOURCE] Gold 1 120.5 [RESOURCE] Kelp 0 [RESOURCE] Oil x 3");
    Game("treasure_type.inf", "[TREASURE] chest Sunken_chest 2500");
    LoadTypeTables();
    ASSERT_EQ(g_Colony.nGoods, 3);
    const ColonyGoods& gold = g_Colony.pGoods[0];
    EXPECT_STREQ(gold.szName, "Gold");
    EXPECT_EQ(gold.bFromDeposits, 1);
    // The one price of the file is copied to six fields, so a new good starts with the same price
    // in each of them.
    for (float price : {gold.fBasePrice, gold.fBasePrice1, gold.fBasePrice2, gold.afPrice[0], gold.afPrice[1],
                        gold.afPrice[2]})
        EXPECT_EQ(price, 120.5f);
    EXPECT_EQ(gold.fStock, 0.0f);
    // Goods have a name but no key. A treasure line starts with the key and gives the name as its
    // second word.
    EXPECT_STREQ(gold.szKey, "");
    EXPECT_EQ(g_Colony.pGoods[1].fBasePrice, 1.0f);
    EXPECT_EQ(g_Colony.pGoods[1].afPrice[2], 1.0f);
    EXPECT_EQ(g_Colony.pGoods[2].bFromDeposits, 0);
    ASSERT_EQ(g_Colony.nTreasures, 1);
    const ColonyGoods& chest = g_Colony.pTreasures[0];
    EXPECT_STREQ(chest.szKey, "chest");
    EXPECT_STREQ(chest.szName, "Sunken_chest");
    EXPECT_EQ(chest.fBasePrice, 2500.0f);
    EXPECT_EQ(chest.afPrice[1], 2500.0f);
    EXPECT_EQ(chest.fBasePrice2, 2500.0f);
}

TEST_F(TypeTablesTest, weapons_keep_their_defaults_for_missing_values) {
    // Cannon has no [WEAPON] in front and is no record. Dud ends the file without numbers, so its
    // three values are the defaults.
    Game("weapons.inf", "Cannon 1 1 1 [WEAPON] Torpedo 2 40 15 [WEAPON] Dud");
    LoadTypeTables();
    ASSERT_EQ(g_nWeapons, 2);
    EXPECT_STREQ(g_pWeapons[0].szName, "Torpedo");
    EXPECT_EQ(g_pWeapons[0].fShotCost, 15.0f);
    EXPECT_STREQ(g_pWeapons[1].szName, "Dud");
    EXPECT_EQ(g_pWeapons[1].fRate, 10.0f);
    EXPECT_EQ(g_pWeapons[1].fDamage, 12.0f);
    EXPECT_EQ(g_pWeapons[1].fShotCost, 0.0f);
}

TEST_F(TypeTablesTest, characters_skills_and_defaults) {
    // The charm level of 9 comes before the first title and is dropped. The final
    // [CHARACTER_TITLE] has no word after it but still makes a second record.
    Game("characters.inf", "[CHARM_LEVEL] 9 [CHARACTER_TITLE] The_Engineer [CHARACTER_ID] 3 [SKILL_POINTS] 5\n"
                           "[SMARTS_LEVEL] 2 [LEADERSHIP_COST] 4 [STRENGTH_MODIFIER] Morale 1 0 -1\n"
                           "[STRENGTH_MODIFIER] Funds 5 [CHARACTER_TITLE]\n");
    Game("other_graphics/chr_3.txt", "Builds fast.");
    LoadTypeTables();
    ASSERT_EQ(g_nCharacters, 2);
    const CharacterType& c = g_pCharacters[0];
    EXPECT_STREQ(c.szTitle, "The_Engineer");
    EXPECT_EQ(c.nId, 3);
    EXPECT_EQ(c.lSkillPoints, 5);
    EXPECT_EQ(c.anLevel[0], 0);
    // The arrays are indexed by skill: the checks here find smarts at 1, strength at 3 and
    // leadership at 4.
    EXPECT_EQ(c.anLevel[1], 2);
    // A skill whose cost is not given costs 1, while a missing level is 0.
    EXPECT_EQ(c.anCost[0], 1);
    EXPECT_EQ(c.anCost[4], 4);
    // "Funds 5" breaks off after its first number and still counts as a modifier; the keyword
    // after it is left for the next record.
    ASSERT_EQ(c.anModifiers[3], 2);
    EXPECT_STREQ(c.apModifiers[3][1].szName, "Funds");
    EXPECT_EQ(c.anModifiers[0], 0);
    EXPECT_STREQ(c.pszDescription, "Builds fast.");
    EXPECT_EQ(g_pCharacters[1].nId, -1);
    EXPECT_STREQ(g_pCharacters[1].szTitle, "");
}

TEST_F(TypeTablesTest, missing_files_leave_empty_tables) {
    LoadTypeTables();
    EXPECT_EQ(g_nEffects, 0);
    // An empty table has a null pointer as well as a zero count, so its users must go by the
    // count.
    EXPECT_EQ(g_pEffects, nullptr);
    EXPECT_EQ(g_nPersonnelTypes, 0);
    EXPECT_EQ(g_DisasterTypes.nTypes, 0);
    EXPECT_EQ(g_nResearch, 0);
    EXPECT_EQ(g_Colony.nGoods, 0);
    EXPECT_EQ(g_Colony.nTreasures, 0);
    EXPECT_EQ(g_nWeapons, 0);
    EXPECT_EQ(g_pWeapons, nullptr);
    EXPECT_EQ(g_nCharacters, 0);
    EXPECT_EQ(g_pCharacters, nullptr);
}

TEST_F(TypeTablesTest, a_mod_may_replace_a_table) {
    Game("weapons.inf", "[WEAPON] Torpedo 2 40 15");
    Mod("arsenal", "weapons.inf", "[WEAPON] Railgun 1 90 50 [WEAPON] Net 1 0 0");
    ASSERT_EQ(EnableMods(), 1);
    LoadTypeTables();
    // Two and not three: the mod's file takes the place of the game's file, and the records of
    // both are not merged.
    ASSERT_EQ(g_nWeapons, 2);
    EXPECT_STREQ(g_pWeapons[0].szName, "Railgun");
}

// Each table counts its records first and reads at most that many: "[END]" taken as
// a value, or a record keyword glued to a word long enough that only the reading
// pass splits it off, must not add a record.
struct BoundCase {
    const char* name;
    const char* file;
    std::string text;
    // A function rather than a number, because the count exists only after the load, long after
    // the cases are built.
    std::function<int()> count;
    int expected;
    // Lets the test framework print the name of a failing case instead of its raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const BoundCase& c) { return os << c.name; }
};

class TypeTablesBoundTest : public TypeTablesTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(TypeTablesBoundTest, reads_no_more_records_than_it_counted) {
    const BoundCase& c = GetParam();
    Game(c.file, c.text);
    LoadTypeTables();
    EXPECT_EQ(c.count(), c.expected);
}

// 511 letters fill a 512 byte buffer together with its terminator. The next read then starts
// exactly at the keyword glued on behind them.
const std::string kGlue(511, 'x');

// In the cases with [END] as a value, the counting pass stops there, after one record. The reading
// pass takes the same word as a name, key or code and would run on to the second keyword. In the
// glued cases the counting pass sees one long word and the reading pass two. Without the bound,
// either would write a second record into a table made for one.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeTablesBoundTest,
    ::testing::Values(
        BoundCase{"effects_glued", "effects.inf", "[EFFECT] A [TITLE] t [TITLE_END] " + kGlue + "[EFFECT] B",
                  [] { return g_nEffects; }, 1},
        BoundCase{"effects_end_as_title_place", "effects.inf", "[EFFECT] A [END] [EFFECT] B [EFFECT] C",
                  [] { return g_nEffects; }, 1},
        BoundCase{"personnel_glued", "personel_type.inf", "[PERSONEL_TYPE] A " + kGlue + "[PERSONEL_TYPE] B",
                  [] { return g_nPersonnelTypes; }, 1},
        // Both passes over "disasters.inf" read words of 255 bytes: a glued keyword
        // stays part of its word in each.
        BoundCase{"disasters_glued_within_their_width", "disasters.inf",
                  "[DISASTER] d2 A " + std::string(99, 'x') + "[DISASTER] d9 B", [] { return g_DisasterTypes.nTypes; }, 1},
        BoundCase{"disasters_end_as_code", "disasters.inf", "[DISASTER] [END] X [DISASTER] d2 Y",
                  [] { return g_DisasterTypes.nTypes; }, 1},
        BoundCase{"research_end_as_name", "research_type.inf", "[RESEARCH_TYPE] [END] [RESEARCH_TYPE] B",
                  [] { return g_nResearch; }, 1},
        BoundCase{"research_glued", "research_type.inf", "[RESEARCH_TYPE] A " + kGlue + "[RESEARCH_TYPE] B",
                  [] { return g_nResearch; }, 1},
        BoundCase{"goods_end_as_name", "resource_type.txt", "[RESOURCE] [END] 1 2 [RESOURCE] B 1 2",
                  [] { return g_Colony.nGoods; }, 1},
        BoundCase{"treasures_end_as_key", "treasure_type.inf", "[TREASURE] [END] a 1 [TREASURE] k B 2",
                  [] { return g_Colony.nTreasures; }, 1},
        BoundCase{"weapons_end_as_name", "weapons.inf", "[WEAPON] [END] 1 2 3 [WEAPON] B 1 2 3",
                  [] { return g_nWeapons; }, 1},
        BoundCase{"characters_end_as_title", "characters.inf", "[CHARACTER_TITLE] [END] [CHARACTER_TITLE] B",
                  [] { return g_nCharacters; }, 1},
        BoundCase{"characters_glued", "characters.inf", "[CHARACTER_TITLE] A " + kGlue + "[CHARACTER_TITLE] B",
                  [] { return g_nCharacters; }, 1}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

}  // namespace
