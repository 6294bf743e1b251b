// Player profiles: names with blanks and of any length, unique names, saving with and
// without force, the completed missions, and names that may not become files.
#include "colony/saves/save_world.h"

#include "colony/missions/mission.h"
#include "colony/tables/type_tables.h"

#include <gtest/gtest.h>

namespace {

// Saves and loads player profiles as text files in the save_game folder and checks both the file
// text and the profile in memory. SetUp builds a list of three missions, because a profile also
// stores which of them are completed, while the flags themselves live in the global mission list.
// PutProfile writes a file directly to test reading, and ProfileFile returns what a save has
// written. The last test goes through a saved game, which names its player and brings that profile
// back.
class Profiles : public SaveWorld {
protected:
    void SetUp() override {
        SaveWorld::SetUp();
        // Each mission is put in front of the list, so creating them backwards leaves the order
        // m1, m2, m3. Completed returns its flags in that order.
        for (const char* id : {"m3", "m2", "m1"}) {
            Mission* m = static_cast<Mission*>(calloc(1, sizeof(Mission)));
            snprintf(m->szId, sizeof m->szId, "%s", id);
            m->pNext = g_MissionList.pHead;
            g_MissionList.pHead = m;
        }
    }
    void TearDown() override {
        // The head moves on before its mission is freed, so the list never points at released
        // memory.
        while (Mission* m = g_MissionList.pHead) {
            g_MissionList.pHead = m->pNext;
            free(m);
        }
        g_MissionList.pCurrent = nullptr;
        SaveWorld::TearDown();
    }
    void Name(const std::string& name) {
        snprintf(g_pPlayerProfile->szName, sizeof g_pPlayerProfile->szName, "%s", name.c_str());
    }
    std::string ProfileFile(const std::string& name) const { return Saved(name); }
    void PutProfile(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(dir.WriteFile("user/save_game/" + name, text));
    }
    static std::vector<int> Completed() {
        std::vector<int> flags;
        for (const Mission* m = g_MissionList.pHead; m; m = m->pNext) flags.push_back(m->bCompleted);
        return flags;
    }
};

TEST_F(Profiles, new_profile_defaults) {
    PlayerProfile* p = Profile_New();
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->szName, "Player");
    EXPECT_EQ(p->nCharacter, 0);
    EXPECT_EQ(p->lSkillPoints, 0);
    EXPECT_EQ(p->nCharm + p->nSmarts + p->nCompassion + p->nStrength + p->nLeadership, 0);
    // Profile_New hands its result to the caller, who has to free it.
    free(p);
}

TEST_F(Profiles, a_two_word_name_is_written_in_parentheses_and_read_back_whole) {
    Name("Ann Lee");
    g_pPlayerProfile->lSkillPoints = 35;
    g_pPlayerProfile->nCharm = 2;
    g_pPlayerProfile->nStrength = 5;
    // The second in the list, which is m2.
    g_MissionList.pHead->pNext->bCompleted = 1;
    // Saving without force is enough here, because no file of this name exists yet.
    Profile_Save(0);
    EXPECT_EQ(ProfileFile("Ann Lee.apf"),
              "[PLAYER_NAME] (Ann Lee)\n[CHARACTER_INDEX] 0\n[SKILL_POINTS] 35\n[CHARM_LEVEL] 2\n"
              "[COMPASSION_LEVEL] 0\n[LEADERSHIP_LEVEL] 0\n[SMARTS_LEVEL] 0\n[STRENGTH_LEVEL] 5\n"
              "\n[COMPLETED_MISSIONS] m2 [END_COMPLETED_MISSIONS]\n[END]");
    // The profile and the completed flags are both dropped, so what is checked after loading can
    // come from the file alone.
    free(g_pPlayerProfile);
    g_pPlayerProfile = nullptr;
    MissionList_ClearCompleted(&g_MissionList);
    Profile_Load("Ann Lee.apf");
    ASSERT_NE(g_pPlayerProfile, nullptr);
    EXPECT_STREQ(g_pPlayerProfile->szName, "Ann Lee");
    EXPECT_EQ(g_pPlayerProfile->lSkillPoints, 35);
    EXPECT_EQ(g_pPlayerProfile->nStrength, 5);
    EXPECT_EQ(Completed(), (std::vector<int>{0, 1, 0}));
}

TEST_F(Profiles, a_long_name_keeps_its_first_127_characters) {
    // The file gives 200 characters, of which 127 are kept. The charm level after it shows that
    // the rest of the name is skipped and reading goes on at the next tag, here with Windows line
    // ends.
    PutProfile("long.apf", "[PLAYER_NAME] (" + std::string(200, 'x') + ")\r\n[CHARM_LEVEL] 4\r\n[END]");
    Profile_Load("long.apf");
    EXPECT_EQ(std::string(g_pPlayerProfile->szName), std::string(127, 'x'));
    EXPECT_EQ(g_pPlayerProfile->nCharm, 4);
}

TEST_F(Profiles, unique_names_count_from_2_to_999) {
    EXPECT_EQ(Profile_MakeNameUnique(), 0);  // no Player.apf yet
    PutProfile("Player.apf", "[END]");
    PutProfile("Player 2.apf", "[END]");
    // The plain name and number 2 are taken, so 3 is the first free one; the result 1 reports that
    // the name was changed.
    EXPECT_EQ(Profile_MakeNameUnique(), 1);
    EXPECT_STREQ(g_pPlayerProfile->szName, "Player 3");
    Name("Full");
    PutProfile("Full.apf", "[END]");
    // Takes all 998 numbered names. With none left, the call returns 0 and the name stays as it
    // was, so 0 does not by itself mean that the name is free.
    for (int n = 2; n <= 999; ++n) PutProfile("Full " + std::to_string(n) + ".apf", "[END]");
    EXPECT_EQ(Profile_MakeNameUnique(), 0);
    EXPECT_STREQ(g_pPlayerProfile->szName, "Full");
}

TEST_F(Profiles, saving_without_force_leaves_an_existing_file) {
    PutProfile("Player.apf", "mine");
    Profile_Save(0);
    EXPECT_EQ(ProfileFile("Player.apf"), "mine");
    Profile_Save(1);
    // Position 0 means the file now begins with the name line, so the old text was replaced and
    // not added to.
    EXPECT_EQ(ProfileFile("Player.apf").find("[PLAYER_NAME] (Player)\n"), 0u);
}

TEST_F(Profiles, completed_missions_are_set_once_and_replace_the_previous_profiles) {
    g_MissionList.pHead->bCompleted = 1;  // m1, of the profile before
    // The id listed twice sets its flag once, and the unknown one is passed over without stopping
    // the list. The flag on m1 must be gone after loading.
    PutProfile("p.apf", "[COMPLETED_MISSIONS] m3 nowhere m3 [END_COMPLETED_MISSIONS]\n[END]");
    Profile_Load("p.apf");
    EXPECT_EQ(Completed(), (std::vector<int>{0, 0, 1}));
}

TEST_F(Profiles, names_and_characters_that_do_not_fit_are_not_taken) {
    // Character indexes run from 0, so the count itself is the first one out of range.
    const int characters = g_nCharacters;
    PutProfile("p.apf",
               "[PLAYER_NAME] (../../evil)\n[CHARACTER_INDEX] " + std::to_string(characters) +
                   "\n[SKILL_POINTS] 9\n[END]");
    Profile_Load("p.apf");
    EXPECT_STREQ(g_pPlayerProfile->szName, "Player");
    EXPECT_EQ(g_pPlayerProfile->nCharacter, 0);
    // A refused name or character keeps its default, but the lines after it are still read.
    EXPECT_EQ(g_pPlayerProfile->lSkillPoints, 9);
    // Joined to the save folder unchecked, this name would end up one folder higher, which is
    // where the test looks for it.
    Name("../escape");
    Profile_Save(1);
    EXPECT_FALSE(dir.Exists("user/escape.apf"));
    // A file name with a path leaves the loaded profile in place, so its 9 points remain.
    Profile_Load("../p.apf");
    EXPECT_EQ(g_pPlayerProfile->lSkillPoints, 9);
}

TEST_F(Profiles, a_saved_game_brings_its_player_back) {
    ASSERT_TRUE(MakeMap(21));
    Name("Ann Lee");
    g_pPlayerProfile->nSmarts = 3;
    Profile_Save(1);
    ASSERT_EQ(SaveFile_Write(&app, "g.sav", 0), 1);
    // The saved game writes the name without the parentheses used in the profile file.
    EXPECT_NE(Saved("g.sav").find("[PLAYER_NAME] Ann Lee\n"), std::string::npos);
    // The name and level in memory are overwritten after saving, so the old values can return only
    // from the files.
    Name("Someone");
    g_pPlayerProfile->nSmarts = 0;
    TearDownGame();
    ASSERT_EQ(SaveFile_Read(&app, "g.sav", 0), 1);
    EXPECT_STREQ(g_pPlayerProfile->szName, "Ann Lee");
    EXPECT_EQ(g_pPlayerProfile->nSmarts, 3);  // its profile file was loaded after the map
}

}  // namespace
