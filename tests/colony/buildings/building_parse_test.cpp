// Reading building files: the keys of a record, the blocks, the defaults, and the
// description and info texts of each type.
#include "colony/buildings/building.h"
#include "colony/disasters/disaster.h"
#include "colony/tables/type_tables.h"
#include "colony/text/text_data.h"
#include "colony/colony_fixture.h"
#include "fakes/fake_sdl3.h"
#include "platform/window/sdlw_window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds building records to the parser and checks the table they leave in g_ppBuildings. Most
// tests hand text straight to LoadBuildingTypes_Parse through Parse; the last two write files and
// run the whole load, which also reads the description and info texts. Names in a record are
// looked up in the type tables, so a test that uses them calls LoadTypeTables before Parse.
class BuildingParseTest : public ColonyDataTest {
protected:
    // Parses text as "buildings.inf" into an empty table.
    void Parse(const std::string& text) {
        KorTok t;
        ASSERT_EQ(KorTok_FromText(&t, text.data(), text.size()), 1);
        EXPECT_EQ(LoadBuildingTypes_Parse(&t, 0, 0), 0);
        KorTok_Close(&t);
    }
};

TEST_F(BuildingParseTest, defaults_of_a_new_record) {
    Parse("[OBJECT_START]");
    ASSERT_EQ(g_nBuildings, 1);
    const Building& b = *g_ppBuildings[0];
    EXPECT_EQ(b.fSizeX, 3.0f);
    EXPECT_EQ(b.fHeight, 1.6f);
    EXPECT_EQ(b.fSizeZ, 3.0f);
    // Buildable is the one flag here that starts set; a record has to turn it off.
    EXPECT_EQ(b.bPlayerBuildable, 1);
    EXPECT_EQ(b.lId, -1);
    EXPECT_EQ(b.nPriority, 1);
    EXPECT_STREQ(b.szReqResearch, "NONE");
    EXPECT_STREQ(b.szFunction, "NONE");
    EXPECT_STREQ(b.szChildObject, "NONE");
    EXPECT_STREQ(b.szName, "");
    EXPECT_EQ(b.fCost, 0.0f);
    EXPECT_EQ(b.plReqBuildings, nullptr);
    EXPECT_EQ(b.nWeapon, 0);
}

TEST_F(BuildingParseTest, value_keys) {
    // The [ID] 99 before the first record and the [ID] 8 after [END] must both be ignored, which
    // leaves 7. The unknown key and its value are passed over without harm to what surrounds them.
    Parse("[ID] 99 [OBJECT_START]\n"
          "[ID] 7 [MODEL_NAME] pump [GROUP] 3 [COST] 1250.5 [BUILD_TIME] 12 [SERVICE_LIFE] 30\r\n"
          "[COST_DEMOLISH_BEFORE] 100 [COST_DEMOLISH_AFTER] 50 [DEMOLISH_PENALTY_COST] 5\n"
          "[DEMOLISH_PENALTY_MORALE] -2 [DEMOLISH_PENALTY_ATTRACTION] -3 [DEMOLISH_PENALTY_ENVIRONMENT] -4\n"
          "[PRE_REQ_ELASPED_MONTHS] 6 [PRE_REQ_POPULATION] 200 [PRE_REQ_RESEARCH_TYPE] Hulls\n"
          "[RESOURCE_REQ_PEOPLE] 10 [RESOURCE_REQ_ELECTRICITY] -100 [RESOURCE_REQ_WATER] 4\n"
          "[RESOURCE_REQ_OXYGEN] 5 [RESOURCE_REQ_PRIORITY] 0 [FUNCTION_CODE] Connection_4\n"
          "[EFFECT_MORALE] 2 [EFFECT_ATTRACTION] 3 [EFFECT_ENVIRONMENT] -1 [ENEMY] 1\n"
          "[TARGET_FOR_ENEMIES] 1 [WALK_THROUGH] 1 [CHILD_OBJECT] sub\n"
          "[CHILD_START] 1.5 0 -2 [CHILD_END] 3 x [UNKNOWN_KEY] 4 [END] [ID] 8");
    ASSERT_EQ(g_nBuildings, 1);
    const Building& b = *g_ppBuildings[0];
    EXPECT_EQ(b.lId, 7);
    EXPECT_STREQ(b.szModel, "pump");
    EXPECT_EQ(b.nGroup, 3);
    EXPECT_EQ(b.fCost, 1250.5f);
    // Cost, build days and service life are each stored twice, and both copies start from the same
    // key.
    EXPECT_EQ(b.fBaseCost, 1250.5f);
    EXPECT_EQ(b.lBuildDays, 12);
    EXPECT_EQ(b.lBaseBuildDays, 12);
    EXPECT_EQ(b.lServiceLife, 30);
    EXPECT_EQ(b.lBaseServiceLife, 30);
    EXPECT_EQ(b.fDemolishBefore, 100.0f);
    EXPECT_EQ(b.fDemolishAfter, 50.0f);
    EXPECT_EQ(b.fDemolishPenaltyCost, 5.0f);
    EXPECT_EQ(b.lDemolishPenaltyMorale, -2);
    EXPECT_EQ(b.lDemolishPenaltyAttraction, -3);
    EXPECT_EQ(b.lDemolishPenaltyEnvironment, -4);
    EXPECT_EQ(b.lReqMonths, 6);
    EXPECT_EQ(b.lReqPopulation, 200);
    EXPECT_STREQ(b.szReqResearch, "Hulls");
    EXPECT_EQ(b.lNeedPeople, 10);
    EXPECT_EQ(b.lNeedPower, -100);
    EXPECT_EQ(b.lNeedWater, 4);
    EXPECT_EQ(b.lNeedOxygen, 5);
    EXPECT_EQ(b.nPriority, 0);
    EXPECT_STREQ(b.szFunction, "Connection_4");
    EXPECT_EQ(b.lEffectMorale, 2);
    EXPECT_EQ(b.lEffectAttraction, 3);
    EXPECT_EQ(b.lEffectEnvironment, -1);
    EXPECT_EQ(b.bEnemy, 1);
    EXPECT_EQ(b.bEnemyTarget, 1);
    EXPECT_EQ(b.bWalkThrough, 1);
    EXPECT_STREQ(b.szChildObject, "sub");
    EXPECT_EQ(b.vChildStart[0], 1.5f);
    EXPECT_EQ(b.vChildStart[2], -2.0f);
    EXPECT_EQ(b.vChildEnd[0], 3.0f);
    // The word "x" is no number, so the vector keeps the 3 already read and the rest stays 0.
    EXPECT_EQ(b.vChildEnd[1], 0.0f);
}

struct FlagCase {
    const char* name;
    std::string keys;
    uint8_t automap, buildable, buildOver, terraform;
    // Without this, a failing case would be printed as raw bytes instead of by its name.
    friend std::ostream& operator<<(std::ostream& os, const FlagCase& c) { return os << c.name; }
};

class BuildingFlagTest : public BuildingParseTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(BuildingFlagTest, each_key_sets_its_own_flag) {
    const FlagCase& c = GetParam();
    // The keys follow a bare record, so a flag that a case does not name shows its default.
    Parse("[OBJECT_START] " + c.keys);
    const Building& b = *g_ppBuildings[0];
    EXPECT_EQ(b.bAutomap, c.automap);
    EXPECT_EQ(b.bPlayerBuildable, c.buildable);
    EXPECT_EQ(b.bBuildOver, c.buildOver);
    EXPECT_EQ(b.bTerraform, c.terraform);
}

// The two orders show that no flag depends on another key coming first. In "one_alone" buildable
// stays at its default of 1. The flags are single bytes: 257 is 256 + 1, so 1 is what remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildingFlagTest,
    ::testing::Values(
        FlagCase{"file_order", "[ENABLE_FOR_AUTOMAP] 1 [PLAYER_BUILDABLE] 0 [ABILITY_TO_BUILD_OVER] 1 [ABILITY_TO_TERRAFORM] 1",
                 1, 0, 1, 1},
        FlagCase{"reversed", "[ABILITY_TO_TERRAFORM] 1 [ABILITY_TO_BUILD_OVER] 0 [PLAYER_BUILDABLE] 0 [ENABLE_FOR_AUTOMAP] 1",
                 1, 0, 0, 1},
        FlagCase{"one_alone", "[ABILITY_TO_BUILD_OVER] 1", 0, 1, 1, 0},
        FlagCase{"stored_in_one_byte", "[ENABLE_FOR_AUTOMAP] 257", 1, 1, 0, 0}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

TEST_F(BuildingParseTest, prerequisites_end_at_minus_one_or_an_unreadable_word) {
    // Only -1 ends a list by value, so -2 in the third record counts as an entry and gives two. In
    // the second record [GROUP] ends the list and is then still read as a key, which sets the
    // group to 2.
    Parse("[OBJECT_START] [PRE_REQ_BUILDINGS] 3 7 -1 [OBJECT_START] [PRE_REQ_BUILDINGS] 3 [GROUP] 2"
          " [OBJECT_START] [PRE_REQ_BUILDINGS] -2 5 -1");
    ASSERT_EQ(g_nBuildings, 3);
    ASSERT_EQ(g_ppBuildings[0]->nReqBuildings, 2);
    EXPECT_EQ(g_ppBuildings[0]->plReqBuildings[1], 7);
    ASSERT_EQ(g_ppBuildings[1]->nReqBuildings, 1);
    EXPECT_EQ(g_ppBuildings[1]->plReqBuildings[0], 3);
    EXPECT_EQ(g_ppBuildings[1]->nGroup, 2);
    EXPECT_EQ(g_ppBuildings[2]->nReqBuildings, 2);
}

TEST_F(BuildingParseTest, object_name_words_joined_by_single_blanks) {
    Parse("[OBJECT_START] [OBJECT_NAME] Deep\n  sea\tlab [OBJECT_NAME_END]"
          " [OBJECT_START] [OBJECT_NAME] " + std::string(120, 'a') + " bbbbbbbbbb cc [OBJECT_NAME_END] [ID] 4");
    EXPECT_STREQ(g_ppBuildings[0]->szName, "Deep sea lab");
    // The name is cut at 127 characters: 120 letters, a blank and 6 of the 10 b's. The words after
    // the cut are still consumed up to [OBJECT_NAME_END], so the [ID] behind it is read.
    EXPECT_STREQ(g_ppBuildings[1]->szName, (std::string(120, 'a') + " bbbbbb").c_str());
    EXPECT_EQ(g_ppBuildings[1]->lId, 4);
}

TEST_F(BuildingParseTest, blocks_per_type_table_weapon_and_modifiers) {
    Game("personel_type.inf", "[PERSONEL_TYPE] Engineers [PERSONEL_TYPE] Guards");
    Game("disasters.inf", "[DISASTER] d2 Seaquake [DISASTER] d9 Flood");
    Game("weapons.inf", "[WEAPON] Torpedo 1 1 1 [WEAPON] Laser 1 1 1");
    Game("effects.inf", "[EFFECT] Morale [TITLE] Colony morale [TITLE_END]");
    // The blocks below store their values by table index, so the tables must be filled first.
    LoadTypeTables();
    Parse("[OBJECT_START] [PERSONEL_PRODUCED] Guards 3 engineers 9 Cooks [PERSONEL_PRODUCED_END]\n"
          "[DISASTERS_MODIFIER] Flood 4 [DISASTERS_MODIFIER_END] [WEAPON] Laser\n"
          "[MODIFIERS] stray [MODIFIER_BEGIN] Morale 5 0 -1 [MODIFIER_BEGIN] Cost -10 1 7 [MODIFIERS_END]\n"
          "[OBJECT_START] [WEAPON] Laser [WEAPON] laser");
    const Building& b = *g_ppBuildings[0];
    // The array has one entry for each personnel type, not one for each line of the block.
    // "engineers" differs in case and "Cooks" is unknown, so both are dropped and entry 0 stays 0.
    ASSERT_EQ(b.nPersonnel, 2);
    EXPECT_EQ(b.plPersonnel[0], 0);
    EXPECT_EQ(b.plPersonnel[1], 3);
    ASSERT_EQ(b.nDisasterMods, 2);
    EXPECT_EQ(b.pnDisasterMods[0], 0);
    // The block names the disaster by its name, Flood, not by its code d9; Flood is second in the
    // table, so its value goes to entry 1.
    EXPECT_EQ(b.pnDisasterMods[1], 4);
    EXPECT_EQ(b.nWeapon, 1);
    // The word "stray" before the first [MODIFIER_BEGIN] starts no modifier.
    ASSERT_EQ(b.nModifiers, 2);
    // The title is taken from the effect called Morale. Title texts keep a blank after each word,
    // the last one included, unlike object names.
    EXPECT_STREQ(b.pModifiers[0].szTitle, "Colony morale ");
    EXPECT_STREQ(b.pModifiers[1].szName, "Cost");
    // The three numbers after the name end with the target, here 7.
    EXPECT_EQ(b.pModifiers[1].lTarget, 7);
    // A weapon name that matches none, also in another case, leaves the index.
    EXPECT_EQ(g_ppBuildings[1]->nWeapon, 1);
}

TEST_F(BuildingParseTest, same_records_without_end) {
    const std::string body = "[OBJECT_START] [ID] 1 [OBJECT_START] [ID] 2 [MODEL_NAME] b";
    Parse(body + " [END]");
    ASSERT_EQ(g_nBuildings, 2);
    // The table is emptied so that the second count of 2 comes from the second text alone.
    BuildingTypes_Free();
    // Here the text stops right after "b", so the end of the input has to finish both the last
    // word and the last record.
    Parse(body);
    ASSERT_EQ(g_nBuildings, 2);
    EXPECT_EQ(g_ppBuildings[1]->lId, 2);
    EXPECT_STREQ(g_ppBuildings[1]->szModel, "b");
}

TEST_F(BuildingParseTest, long_word_is_two_words_neither_a_keyword) {
    // No blank stands between the 255 letters and the keyword; only the length limit of a word
    // parts them.
    Parse("[OBJECT_START] [ID] 1 " + std::string(255, 'w') + "[OBJECT_START] [ID] 2 " + std::string(300, 'v') +
          " [GROUP] 5");
    // The tail of the first long word is a keyword of its own; the 300-character
    // word gives 255 and 45 characters, and the group after it is still read.
    ASSERT_EQ(g_nBuildings, 2);
    EXPECT_EQ(g_ppBuildings[1]->lId, 2);
    EXPECT_EQ(g_ppBuildings[1]->nGroup, 5);
}

TEST_F(BuildingParseTest, load_reads_descriptions_and_info_texts) {
    // The third record has no model name, and so no text files to look for.
    Game("buildings.inf", "[OBJECT_START] [MODEL_NAME] lab [OBJECT_START] [MODEL_NAME] dome [OBJECT_START]");
    // Three changes are expected at once: the long dash becomes a hyphen, the misspelt word is
    // corrected, and the line end loses its carriage return.
    Game("building_desc/lab.txt", "A lab \xE2\x80\x94 wierd.\r\n");
    // [NL] becomes a line break, words between two texts are dropped, the accented letter becomes
    // a plain one, and nothing after [END] is read.
    Game("building_desc/lab_inf.txt", "[TXT] First [NL] line [TXT_END] junk [TXT] Caf\xC3\xA9 [TXT_END] [END] [TXT] x [TXT_END]");
    // "[END]" inside a text ends the counting pass early; no more texts are read
    // than were counted.
    Game("building_desc/dome_inf.txt", "[TXT] one [END] [TXT_END] [TXT] two [TXT_END]");
    CMyD3DApplication_LoadBuildingTypes();
    ASSERT_EQ(g_nBuildings, 3);
    const Building& lab = *g_ppBuildings[0];
    EXPECT_STREQ(lab.pszDescription, "A lab - weird.\n");
    ASSERT_EQ(lab.nInfoTexts, 2);
    EXPECT_STREQ(lab.ppszInfoTexts[0], "First \nline ");
    EXPECT_STREQ(lab.ppszInfoTexts[1], "Cafe ");
    const Building& dome = *g_ppBuildings[1];
    // A type without a description file gets an empty string rather than null, so it can be
    // printed as it is.
    EXPECT_STREQ(dome.pszDescription, "");
    // The counting pass sees one [TXT] before it meets [END], so the second text is left out
    // although it is complete.
    ASSERT_EQ(dome.nInfoTexts, 1);
    EXPECT_STREQ(dome.ppszInfoTexts[0], "one [END] ");
    EXPECT_STREQ(g_ppBuildings[2]->pszDescription, "");
    EXPECT_EQ(g_ppBuildings[2]->nInfoTexts, 0);
    // With no info texts there is no array at all, so nInfoTexts must be checked before it is
    // indexed.
    EXPECT_EQ(g_ppBuildings[2]->ppszInfoTexts, nullptr);
}

TEST_F(BuildingParseTest, missing_buildings_file_is_told_in_a_message_box) {
    FakeSdl fake;
    FakeSdl_Install(fake);
    // The mod has a valid record, yet the table must stay empty: additions are not loaded without
    // the base file.
    Mod("extra", "buildings.add.txt", "[OBJECT_START] [ID] 5 [MODEL_NAME] m");
    ASSERT_EQ(EnableMods(), 1);
    CMyD3DApplication_LoadBuildingTypes();
    // The fake is a local variable, so it is taken out before the checks, where a failing ASSERT
    // would leave the test at once.
    sdlw_set_api(nullptr);
    EXPECT_EQ(g_nBuildings, 0);
    EXPECT_EQ(g_ppBuildings, nullptr);
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].title, "Korvellan");
    EXPECT_EQ(fake.boxes[0].message, "Error loading objects data!\nCan't find buildings.inf");
    EXPECT_EQ(fake.boxes[0].window, nullptr);
    EXPECT_EQ(fake.boxes[0].labels, std::vector<std::string>{"OK"});
}

}  // namespace
