// Starting at the main menu with the player list: the first listed profile is taken,
// and an empty list takes none (no profile file named only by its extension).
#include <gtest/gtest.h>

#include "colony/profiles/profile.h"
#include "ui/actions/game_fixture.h"

namespace {

const char kStray[] =
    "[PLAYER_NAME] (Stray)\n[CHARACTER_INDEX] 1\n[SKILL_POINTS] 99\n[CHARM_LEVEL] 0\n[COMPASSION_LEVEL] 0\n"
    "[LEADERSHIP_LEVEL] 0\n[SMARTS_LEVEL] 0\n[STRENGTH_LEVEL] 0\n[END]";

TEST_F(GameTest, an_empty_player_list_loads_no_profile) {
    ASSERT_TRUE(dir.WriteFile("user/save_game/.apf", kStray));
    CMenu* main = AddMenu("main");
    CButton* start = AddButton(main, "mainmenu_start");
    AddMenu("_player");
    BOOL click = TRUE;
    MainMenu_OnClick(main, start, &click, &head);
    ASSERT_NE(g_pPlayerProfile, nullptr);
    EXPECT_STREQ(g_pPlayerProfile->szName, "Player");
    EXPECT_EQ(g_pPlayerProfile->lSkillPoints, 0);
}

TEST_F(GameTest, the_first_listed_profile_is_taken) {
    ASSERT_TRUE(dir.WriteFile("user/save_game/Stray.apf", kStray));
    CMenu* main = AddMenu("main");
    CButton* start = AddButton(main, "mainmenu_start");
    AddMenu("_player");
    BOOL click = TRUE;
    MainMenu_OnClick(main, start, &click, &head);
    ASSERT_NE(g_pPlayerProfile, nullptr);
    EXPECT_STREQ(g_pPlayerProfile->szName, "Stray");
    EXPECT_EQ(g_pPlayerProfile->lSkillPoints, 99);
}

}  // namespace
