// Reading mission lists: the keys and their defaults, the objectives, refused ids
// and texture names, and the scripts beside them.
#include <cstring>
#include <filesystem>
#include <string>

#include "colony/messages/script_fixture.h"
#include "colony/text/text_data.h"
#include "platform/runtime/kor_path.h"

namespace {

// Loads small mission lists through MissionList_Load and compares the resulting chain of missions
// with the text that produced it. A test first writes its input with Game, then loads it into the
// fixture's own list, then walks that list from pHead along pNext. Files that a mission needs,
// such as its script, have to be written before the load, because loading a list also reads the
// scripts. The list is freed before the base fixture is torn down.
class MissionLoad : public ScriptTest {
protected:
    // Collects the ids in list order, so one comparison checks the count and the order together.
    // Tests put it in an ASSERT because they dereference pHead, and sometimes pNext, right
    // afterwards.
    std::vector<std::string> Ids(const MissionList* l) {
        std::vector<std::string> ids;
        for (const Mission* m = l->pHead; m; m = m->pNext)
            ids.push_back(m->szId);
        return ids;
    }
    // Starts zeroed because loading appends to whatever the list already holds; a null pHead is
    // the empty list.
    MissionList missions = {};
    void TearDown() override {
        MissionList_Free(&missions);
        ScriptTest::TearDown();
    }
};

TEST_F(MissionLoad, a_mission_without_keys_has_the_defaults) {
    // The [FUNDS] 5 comes before any [MISSION], so it has no mission to belong to and fFunds must
    // still read 100000 below.
    Game("missions.txt", "[FUNDS] 5 [MISSION] ID_plain [END]\n");
    MissionList_Load(&missions, "missions.txt");
    ASSERT_EQ(Ids(&missions), std::vector<std::string>{"ID_plain"});
    const Mission& m = *missions.pHead;
    EXPECT_STREQ(m.szTitle, "Mission name");
    EXPECT_EQ(m.pszDesc, nullptr);
    EXPECT_STREQ(m.szLand, "");
    EXPECT_EQ(m.nMapDepth, 20);
    // A negative light position means that none was given; starting such a mission leaves the
    // game's light value alone.
    EXPECT_EQ(m.fLightPos, -100.0f);
    EXPECT_EQ(m.nMapSize, 61);
    EXPECT_EQ(m.dwFogColor, 0x005555FFu);
    EXPECT_EQ(m.nStartMonth, 0);
    // Year 0 likewise means no start date, and the month is then ignored when the mission starts.
    EXPECT_EQ(m.lStartYear, 0);
    EXPECT_EQ(m.fFunds, 100000.0f);
    EXPECT_EQ(m.fSkillPoints, 50.0f);
    EXPECT_EQ(m.fSkillMinutes, 10.0f);
    EXPECT_EQ(m.bSpecialRequests, 1);
    EXPECT_EQ(m.pObjectives, nullptr);
    EXPECT_STREQ(m.szCompleteBefore, "");
    EXPECT_EQ(m.nResult, 0);
    EXPECT_EQ(m.nMessages, 0);
    EXPECT_EQ(m.nScreenW, 800);
    EXPECT_EQ(missions.pCurrent, nullptr);
}

TEST_F(MissionLoad, keys_fill_the_mission) {
    Game("missions.txt",
         "[MISSION] ID_deep\r\n"
         "[TITLE] The Police Staion [TITLE_END]\r\n"
         "[DESC] Reach the vents. [NL] Build a mnay domes. [DESC_END]\r\n"
         "[FUNDS] 25000.5 [ENABLE_SPECIAL_REQUESTS] 0 [MISSION_TO_COMPLETE_BEFORE] ID_first\r\n"
         "[LAND_TEXTURE] Tx_d_ [CAUSTIC_TEXTURES] caus3_ [SURFACE_TEXTURES] SURF\r\n"
         "[MAP_DEPTH] 35 [LIGHT_POSITION] 1.25 [FOG_COLOR] 300 20 [MAP_SIZE] 41\r\n"
         "[START_DATE] 3 2031 [SKILL_POINTS] 80 25\r\n"
         "[MISSION_OBJECTIVE_BUILDING] 20 2 [MISSION_OBJECTIVE_DATE] 6 2032\r\n"
         "[MISSION_OBJECTIVE_KILL_ALL_ENEMIES] [MISSION_OBJECTIVE_RESOURCE] Gold\r\n");
    MissionList_Load(&missions, "missions.txt");
    ASSERT_EQ(Ids(&missions), std::vector<std::string>{"ID_deep"});
    const Mission& m = *missions.pHead;
    // The title keeps the space that follows its tag, while the description below loses it. Both
    // texts have known misspellings corrected: "Staion" becomes "Station" and "mnay" becomes
    // "many".
    EXPECT_STREQ(m.szTitle, " The Police Station");
    EXPECT_STREQ(m.pszDesc, "Reach the vents.\nBuild a many domes.");
    EXPECT_EQ(m.fFunds, 25000.5f);
    EXPECT_EQ(m.bSpecialRequests, 0);
    EXPECT_STREQ(m.szCompleteBefore, "ID_first");
    EXPECT_STREQ(m.szLand, "Tx_d_");
    EXPECT_STREQ(m.szCaustic, "caus3_");
    EXPECT_STREQ(m.szSurface, "SURF");
    EXPECT_EQ(m.nMapDepth, 35);
    EXPECT_EQ(m.fLightPos, 1.25f);
    // Two of three numbers: red 300 mod 256, green 20, blue stays 255; alpha full.
    EXPECT_EQ(m.dwFogColor, 0xFF2C14FFu);
    EXPECT_EQ(m.nMapSize, 41);
    EXPECT_EQ(m.nStartMonth, 3);
    EXPECT_EQ(m.lStartYear, 2031);
    EXPECT_EQ(m.fSkillPoints, 80.0f);
    EXPECT_EQ(m.fSkillMinutes, 25.0f);
    // Each entry prints as its code and three arguments, in file order. Arguments stay text, and
    // those the file doesn't give are empty: killing all enemies takes none, and the resource has
    // a name but no amount.
    EXPECT_EQ(Entries(m.pObjectives), "3|20|2|,1|6|2032|,14|||,13|Gold||");
}

// Each number keeps its low byte: -1 gives FF, 256 gives 00 and 513 gives 01. When no number can
// be read, as with "x", the key falls back to 10, 10 and 255, not to the 55 55 FF of a mission
// without the key, and alpha still becomes full.
TEST_F(MissionLoad, fog_colour_values_wrap_into_a_byte) {
    Game("missions.txt", "[MISSION] a [FOG_COLOR] -1 256 513 [MISSION] b [FOG_COLOR] x\n");
    MissionList_Load(&missions, "missions.txt");
    EXPECT_EQ(missions.pHead->dwFogColor, 0xFFFF0001u);
    EXPECT_EQ(missions.pHead->pNext->dwFogColor, 0xFF0A0AFFu);
}

TEST_F(MissionLoad, long_descriptions_are_kept_whole_and_titles_cut) {
    std::string words, expected;
    for (int i = 0; i < 400; ++i) {
        words += "seafloor ";
        // Words are joined by single spaces with none at the end, so the space before [DESC_END]
        // must be dropped. That makes 400 * 9 - 1 = 3599 characters.
        expected += (i ? " " : "") + std::string("seafloor");
    }
    std::string title;
    for (int i = 0; i < 30; ++i)
        title += "abcde ";
    Game("missions.txt", "[MISSION] a [DESC] " + words + "[DESC_END] [TITLE] " + title + "[TITLE_END] [FUNDS] 7\n");
    MissionList_Load(&missions, "missions.txt");
    ASSERT_NE(missions.pHead->pszDesc, nullptr);
    EXPECT_EQ(missions.pHead->pszDesc, expected);
    // The title text is 30 * 6 = 180 characters long and is cut to 127. The funds check after it
    // shows that reading goes on behind [TITLE_END] and not in the middle of the cut text.
    EXPECT_EQ(strlen(missions.pHead->szTitle), 127u);
    EXPECT_EQ(missions.pHead->fFunds, 7.0f);
}

// An id becomes part of a script's file name, so one with a path separator or a drive colon
// creates no mission. A texture name with a separator is milder: its field stays empty and the
// mission is kept.
TEST_F(MissionLoad, ids_that_would_leave_the_missions_folder_are_refused) {
    Game("missions.txt",
         "[MISSION] ID_good [FUNDS] 1\n"
         "[MISSION] ..\\..\\evil [FUNDS] 2\n"
         "[MISSION] sub/dir [FUNDS] 3\n"
         "[MISSION] C:name [FUNDS] 4\n"
         "[MISSION] ID_also [FUNDS] 5 [LAND_TEXTURE] ..\\secret [CAUSTIC_TEXTURES] a/b [SURFACE_TEXTURES] ok_\n");
    MissionList_Load(&missions, "missions.txt");
    ASSERT_EQ(Ids(&missions), (std::vector<std::string>{"ID_good", "ID_also"}));
    EXPECT_EQ(missions.pHead->fFunds, 1.0f);  // the refused ones' keys went nowhere
    const Mission& also = *missions.pHead->pNext;
    EXPECT_EQ(also.fFunds, 5.0f);
    EXPECT_STREQ(also.szLand, "");
    EXPECT_STREQ(also.szCaustic, "");
    EXPECT_STREQ(also.szSurface, "ok_");
}

// An id that is too long is shortened, not refused, so the keys after it still reach the mission.
TEST_F(MissionLoad, long_ids_are_cut_to_31_characters) {
    const std::string id(40, 'm');
    Game("missions.txt", "[MISSION] " + id + " [FUNDS] 9\n");
    MissionList_Load(&missions, "missions.txt");
    ASSERT_EQ(Ids(&missions), std::vector<std::string>{std::string(31, 'm')});
    EXPECT_EQ(missions.pHead->fFunds, 9.0f);
}

TEST_F(MissionLoad, scripts_load_from_the_missions_folder) {
    Game("missions.txt", "[MISSION] ID_one [MISSION] ID_two\n");
    Game("missions/ID_one.txt", "[MESSAGE] hello [TRIGGER_TIME_FROM_START] 2\n");
    // Same name, wrong place: ID_two has no script in the missions folder, and this one must not
    // be taken instead. The mission is still listed, with no messages.
    Game("ID_two.txt", "[MESSAGE] wrong_folder\n");
    MissionList_Load(&missions, "missions.txt");
    ASSERT_EQ(Ids(&missions), (std::vector<std::string>{"ID_one", "ID_two"}));
    ASSERT_EQ(missions.pHead->nMessages, 1);
    EXPECT_STREQ(missions.pHead->ppMessages[0]->pszId, "hello");
    EXPECT_EQ(missions.pHead->pNext->nMessages, 0);
    // The game folder is current again.
    char dir[KOR_PATH_SIZE];
    // The local array hides the fixture's own dir, which the next test uses to build paths.
    KorDir_Get(sizeof dir, dir);
    EXPECT_STREQ(dir, g_szGameDir);
}

TEST_F(MissionLoad, current_script_reloads_and_a_missing_folder_empties_it) {
    Game("missions.txt", "[MISSION] ID_one\n");
    Game("missions/ID_one.txt", "[MESSAGE] a\n");
    MissionList_Load(&missions, "missions.txt");
    MissionList_LoadCurrentText(&missions);  // none current: nothing
    ASSERT_EQ(MissionList_Select(&missions, "ID_one"), 0);
    Game("missions/ID_one.txt", "[MESSAGE] a [MESSAGE] b\n");
    // A reload replaces the script: the result is 2 messages, not the old one plus two.
    MissionList_LoadCurrentText(&missions);
    EXPECT_EQ(missions.pHead->nMessages, 2);
    std::filesystem::remove_all(dir.Join("game/missions"));
    // With the folder gone, a lookup in the game folder would find this file. The count of 0 shows
    // that it isn't read and that the old messages aren't kept either.
    Game("ID_one.txt", "[MESSAGE] outside\n");
    MissionList_LoadCurrentText(&missions);
    EXPECT_EQ(missions.pHead->nMessages, 0);
}

TEST_F(MissionLoad, a_missing_file_leaves_the_list_and_a_second_file_appends) {
    Game("missions.txt", "[MISSION] ID_a [MISSION] ID_b\n");
    MissionList_Load(&missions, "missions.txt");
    MissionList_Load(&missions, "missing.txt");
    MissionList_Load(&missions, nullptr);
    MissionList_Load(nullptr, "missions.txt");
    EXPECT_EQ(Ids(&missions), (std::vector<std::string>{"ID_a", "ID_b"}));
    // [END] stops the reading, so ID_after_end never becomes a mission. The missions read before
    // it are appended behind those already in the list.
    Game("mod/missions.add.txt", "[MISSION] ID_c [END] [MISSION] ID_after_end\n");
    MissionList_Load(&missions, "mod/missions.add.txt");
    EXPECT_EQ(Ids(&missions), (std::vector<std::string>{"ID_a", "ID_b", "ID_c"}));
    MissionList_Free(&missions);
    EXPECT_EQ(missions.pHead, nullptr);
    // Freeing an emptied list again must do nothing; TearDown relies on this too.
    MissionList_Free(&missions);
}

}  // namespace
