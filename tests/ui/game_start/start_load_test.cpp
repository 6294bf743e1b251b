// Starting a game from the main menu (the command it queues, the mission or scenario
// it applies, the character's start skills) and requesting the load of a listed save.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "colony/economy/colony.h"
#include "colony/missions/mission.h"
#include "colony/profiles/profile.h"
#include "colony/services/app_state.h"
#include "colony/tables/type_tables.h"
#include "colony/tools/tool_state.h"
#include "fixtures/temp_dir.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/map/map_tile.h"
#include "ui/actions/actions.h"
#include "ui/menu/menu.h"

namespace {

// Runs the main menu's start and the load menu's request against a small made-up game, then reads
// what they left in the globals. SetUp makes one mission and one scenario, each the sole and
// current entry of its list, and swaps in a character table of one entry and an empty profile;
// TearDown puts the earlier table and profile back. Neither action plays anything here: the
// outcome is a number in g_nGameCommand, the menu's state and the money. StartSkills varies the
// character, and LoadRequest turns the same menu into a list of two saves.
class GameStart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.MakeDir("game/missions"));
        ASSERT_TRUE(dir.MakeDir("game/save_game"));
        ASSERT_TRUE(dir.MakeDir("user/missions"));
        ASSERT_TRUE(dir.MakeDir("user/save_game"));
        ASSERT_TRUE(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()));
        KorSettings_Reset();
        Mission_Mission(&mission);
        snprintf(mission.szId, sizeof mission.szId, "m1");
        mission.fFunds = 5000.0f;
        g_MissionList = {&mission, &mission};
        Mission_Mission(&scenario);
        snprintf(scenario.szId, sizeof scenario.szId, "s1");
        scenario.fFunds = 7000.0f;
        g_SandboxList = {&scenario, &scenario};

        // The one start skill adds a flat 100 to the funds for each time it is applied, so the
        // money tells how often that was.
        snprintf(funds.szName, sizeof funds.szName, "Funds");
        funds.fValue = 100.0f;
        funds.lTarget = -1;
        funds.nMode = 0;
        memset(&character, 0, sizeof character);
        // Level 0 already applies a skill once, so a skill without effect has to stand at -1 and
        // not at the zero memset leaves.
        for (int& level : character.anLevel) level = -1;
        character.anLevel[0] = 2;  // charm
        character.apModifiers[0] = &funds;
        character.anModifiers[0] = 1;
        // Kept before the globals are pointed at members of this fixture, which are gone once the
        // test ends.
        savedCharacters = g_pCharacters;
        savedCount = g_nCharacters;
        g_pCharacters = &character;
        g_nCharacters = 1;
        savedProfile = g_pPlayerProfile;
        profile = PlayerProfile{};
        g_pPlayerProfile = &profile;

        CMenu_CMenu(&menu);
        CMenuItem_SetName(&menu, "_main");
        menu.nState = 1;
        g_bAtMainMenu = 1;
        // From zero, the money after a start is the mission's or scenario's funds plus the skills
        // and nothing else.
        g_fMoney = 0.0f;
    }
    void TearDown() override {
        CMenu_Destroy(&menu);
        // The lists are emptied before the missions they point to are destroyed, so neither holds
        // a dangling entry.
        g_MissionList = {};
        g_SandboxList = {};
        Mission_Destroy(&mission);
        Mission_Destroy(&scenario);
        g_pCharacters = savedCharacters;
        g_nCharacters = savedCount;
        g_pPlayerProfile = savedProfile;
        g_nGameCommand = 0;
        g_bAtMainMenu = 1;
        g_szSaveName[0] = '\0';
        g_nMapSize = KOR_MAP_SIZE_DEFAULT;
        KorSettings_Reset();
    }

    KorTestDir dir;
    Mission mission, scenario;
    Modifier funds = {};
    CharacterType character;
    CharacterType* savedCharacters = nullptr;
    int savedCount = 0;
    PlayerProfile profile;
    PlayerProfile* savedProfile = nullptr;
    CMenu menu;
};

// Command 16 starts on a new map. A file named after the mission's id in the user's missions
// folder, here m1.msf, turns the same click into command 21.
TEST_F(GameStart, AMissionWithoutAStartFileBeginsOnANewMapAndWithOneFromIt) {
    // Values a start has to change, so the zeros expected below can't be left over from SetUp.
    g_nCursorMode = -1;
    g_bTextInput = 1;
    EXPECT_EQ(MainMenu_StartGame(&menu, 0), 2);
    EXPECT_EQ(g_nGameCommand, 16);
    EXPECT_EQ(g_MissionList.pCurrent, &mission);
    EXPECT_EQ(menu.nState, 0) << "the clicked menu is hidden";
    EXPECT_EQ(g_bAtMainMenu, 0);
    EXPECT_EQ(g_nSelectedBuilding, 0);
    EXPECT_EQ(g_nCursorMode, 0);
    EXPECT_EQ(g_bTextInput, 0);

    ASSERT_TRUE(dir.WriteFile("user/missions/m1.msf", "[MAP_SIZE]\n21\n[END_SAVE_MISSION]\n"));
    EXPECT_EQ(MainMenu_StartGame(&menu, 0), 2);
    EXPECT_EQ(g_nGameCommand, 21);
}

// SetUp made the mission current, so the null pointer expected here is the work of the sandbox
// start.
TEST_F(GameStart, ASandboxGameLeavesNoMissionCurrentAndAppliesTheScenario) {
    EXPECT_EQ(MainMenu_StartGame(&menu, 1), 2);
    EXPECT_EQ(g_nGameCommand, 16);
    EXPECT_EQ(g_MissionList.pCurrent, nullptr);
    EXPECT_FLOAT_EQ(g_fMoney, 7000.0f + 300.0f) << "the scenario's funds, then charm 2 three times";
}

struct SkillCase {
    const char* name;
    int level;
    int character;  // the profile's index into the character table of one entry
    float money;    // after the mission's 5000 funds and the skills
};

class StartSkills : public GameStart, public ::testing::WithParamInterface<SkillCase> {};

// A level counts from zero, so level n applies the modifier n + 1 times. The level is bounded
// first and the character index checked against the table; a bad index leaves the mission's funds
// as they are.
TEST_P(StartSkills, ApplyTheCharactersModifiersLevelPlusOneTimes) {
    const SkillCase& k = GetParam();
    character.anLevel[0] = k.level;
    profile.nCharacter = k.character;
    MainMenu_StartGame(&menu, 0);
    EXPECT_FLOAT_EQ(g_fMoney, k.money);
}

// Level 2 gives 5000 + 3 * 100 = 5300. The huge level ends at 6000, which is ten times 100, so the
// highest level that counts is 9. Indexes 1 and -1 both lie outside the table of one entry and add
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Levels, StartSkills,
    ::testing::Values(SkillCase{"level_0_once", 0, 0, 5100.0f}, SkillCase{"level_2_three_times", 2, 0, 5300.0f},
                      SkillCase{"negative_none", -1, 0, 5000.0f},
                      SkillCase{"huge_level_bounded_at_the_highest", 2000000000, 0, 6000.0f},
                      SkillCase{"character_past_the_table", 2, 1, 5000.0f},
                      SkillCase{"negative_character", 2, -1, 5000.0f}),
    [](const auto& info) { return std::string(info.param.name); });

class LoadRequest : public GameStart {
protected:
    // The base SetUp runs first, because the folders and the menu filled in here come from it.
    void SetUp() override {
        GameStart::SetUp();
        CMenuItem_SetName(&menu, "load_save");
        menu.nListRows = 10;
        menu.ppszListItems = static_cast<char**>(calloc(2, sizeof(char*)));
        menu.ppszListItems[0] = strdup("good.sav");
        menu.ppszListItems[1] = strdup("torn.sav");
        menu.nListItems = 2;
        ASSERT_TRUE(dir.WriteFile("user/save_game/good.sav", "[MAP_SIZE]\n21\n[END_SAVE_MISSION]\n"));
        // Listed like the other save, but without the closing [END_SAVE_MISSION] line that makes a
        // file complete.
        ASSERT_TRUE(dir.WriteFile("user/save_game/torn.sav", "[MAP_SIZE]\n21\n"));
    }
    static void Typed(const char* name) { snprintf(g_szSaveName, sizeof g_szSaveName, "%s", name); }
};

// Names are typed without their extension, so "good.sav" is not found although it is listed. An
// empty name and a torn file answer 1, an unlisted or overlong one 0; in all five cases no command
// is queued and the menu stays up.
TEST_F(LoadRequest, NothingIsRequestedForANameThatIsMissingUnlistedOrTorn) {
    const std::string tooLong(200, 'g');
    struct {
        const char* typed;
        int result;
    } cases[] = {{"", 1}, {"other", 0}, {"good.sav", 0}, {"torn", 1}, {tooLong.c_str(), 0}};
    for (const auto& c : cases) {
        Typed(c.typed);
        EXPECT_EQ(LoadSave_OnLoad(&menu, 1), c.result) << c.typed;
        EXPECT_EQ(g_nGameCommand, 0) << c.typed;
        EXPECT_EQ(menu.nState, 1) << c.typed;
    }
}

TEST_F(LoadRequest, FromTheMainMenuTheLoadIsQueuedWithAFreshMapSize) {
    Typed("good");
    // A size left from an earlier map. From the main menu it goes back to the default, while the
    // load from a running game in the next test keeps it.
    g_nMapSize = 21;
    g_nCursorMode = 2;
    EXPECT_EQ(LoadSave_OnLoad(&menu, 1), 2);
    EXPECT_EQ(g_nGameCommand, 19);
    EXPECT_EQ(g_bLoadFromMainMenu, 1);
    EXPECT_STREQ(g_szSaveName, "good.sav");
    EXPECT_EQ(g_bAtMainMenu, 0);
    EXPECT_EQ(g_nMapSize, KOR_MAP_SIZE_DEFAULT);
    EXPECT_EQ(g_nCursorMode, 0);
    EXPECT_EQ(menu.nState, 0);
}

// The same command 19 is queued as from the main menu, but g_bLoadFromMainMenu stays 0, and a menu
// that is on by default is not hidden.
TEST_F(LoadRequest, InAGameTheTextFieldLetsGoAndAMenuOnByDefaultStays) {
    g_bAtMainMenu = 0;
    g_bTextInput = 1;
    g_nMapSize = 21;
    menu.bOnByDefault = 1;
    Typed("good");
    EXPECT_EQ(LoadSave_OnLoad(&menu, 0), 1);
    EXPECT_EQ(g_nGameCommand, 19);
    EXPECT_EQ(g_bLoadFromMainMenu, 0);
    EXPECT_EQ(g_bTextInput, 0);
    EXPECT_EQ(g_nMapSize, 21);
    EXPECT_EQ(menu.nState, 1);
}

// The number must be written plainly and lie below nListRows, so with ten rows 9 is the last. A
// leading zero, a sign, no digits or capitals give -1. Row 9 is accepted although the list holds
// two items: the row is checked against the rows, not the items.
TEST_F(LoadRequest, ARowBelongsOnlyToAnItemButtonOfTheList) {
    struct {
        const char* name;
        int row;
    } cases[] = {{"ls_item_0", 0},  {"ls_item_9", 9},  {"ls_item_10", -1}, {"ls_item_01", -1},
                 {"ls_item_-1", -1}, {"ls_item_", -1}, {"LS_ITEM_1", -1},  {"ls_items_1", -1}};
    for (const auto& c : cases) EXPECT_EQ(LoadSave_RowOfButton(&menu, c.name), c.row) << c.name;
    EXPECT_EQ(LoadSave_RowOfButton(nullptr, "ls_item_0"), -1);
}

}  // namespace
