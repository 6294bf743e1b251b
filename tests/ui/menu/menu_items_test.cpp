// Menu and button records: construction, ids, buttons in order, enable targets.
#include <gtest/gtest.h>

#include <string>

#include "ui/menu/menu_fixture.h"

namespace {

using MenuItems = MenuTest;

// The buttons are made with CMenu_AddButton itself, not the fixture's AddButton, so the values
// checked are the ones the call gives.
TEST_F(MenuItems, a_new_menu_and_its_buttons_start_with_their_defaults_and_take_ids_in_turn) {
    // Filled beforehand to show that making a menu empties the pending tooltip.
    strcpy(g_szTooltip, "pending");
    CMenu* m = AddMenu("main");
    EXPECT_EQ(g_szTooltip[0], '\0');
    // Menus and buttons draw their ids from one counter: the menu takes 0 and its buttons 1 and 2.
    // This holds because the fixture sets the counter back before the test.
    EXPECT_EQ(m->nId, 0);
    EXPECT_EQ(m->nTexture, -1);
    EXPECT_EQ(m->nListRows, 5);
    EXPECT_EQ(m->anTooltipColor[0], 255);
    EXPECT_EQ(m->anTooltipColor[1], 20);
    EXPECT_EQ(m->anTooltipColor[2], 20);
    CButton* a = CMenu_AddButton(m, "a", 0.1f, 0.2f, 0.3f, 0.4f);
    CButton* b = CMenu_AddButton(m, "b", 0, 0, 0, 0);
    EXPECT_EQ(a->nId, 1);
    EXPECT_EQ(b->nId, 2);
    EXPECT_EQ(m->nButtons, 2);
    EXPECT_EQ(m->pButtons, a);
    EXPECT_EQ(a->pNext, b);
    EXPECT_EQ(b->pNext, nullptr);
    EXPECT_FLOAT_EQ(a->fHeight, 0.4f);
    EXPECT_EQ(a->nOffTexture, -1);
    EXPECT_EQ(a->bEnableData, 1);
    EXPECT_EQ(a->nValue, 0);
    EXPECT_EQ(a->nState, 0);
    EXPECT_EQ(CMenu_AddButton(nullptr, "x", 0, 0, 0, 0), nullptr);
}

TEST_F(MenuItems, long_names_and_tooltips_are_cut_to_their_fields) {
    CMenu* m = AddMenu(std::string(300, 'n').c_str());
    // 300 characters go in and 255 stay, which leaves room for the closing null.
    EXPECT_EQ(strlen(m->szName), 255u);
    CButton* b = AddButton(m, "b");
    CButton_SetTooltip(b, std::string(600, 't').c_str());
    EXPECT_EQ(strlen(b->szTooltip), 511u);
    CMenuItem_SetName(b, nullptr);
    EXPECT_STREQ(b->szName, "");
}

TEST_F(MenuItems, a_full_enable_list_ignores_further_names) {
    CMenu* m = AddMenu("m");
    // Twelve names are offered to ten slots: "open0" to "open9" are kept, the last two are
    // dropped.
    for (int i = 0; i < 12; ++i) CMenuItem_AddEnableTarget(m, ("open" + std::to_string(i)).c_str());
    EXPECT_TRUE(CMenuItem_HasEnableTarget(m, "open0"));
    EXPECT_TRUE(CMenuItem_HasEnableTarget(m, "open9"));
    EXPECT_FALSE(CMenuItem_HasEnableTarget(m, "open10"));
    EXPECT_FALSE(CMenuItem_HasEnableTarget(m, "OPEN0"));  // case counts
    EXPECT_FALSE(CMenuItem_HasEnableTarget(m, ""));       // an empty name matches no free slot
    CMenuItem_AddEnableTarget(m, std::string(80, 'x').c_str());
    CMenu* n = AddMenu("n");
    // The list of m is full, so a second menu with free slots shows the cut: 80 characters are
    // stored as 63, and a search for exactly 63 finds them.
    CMenuItem_AddEnableTarget(n, std::string(80, 'x').c_str());
    EXPECT_TRUE(CMenuItem_HasEnableTarget(n, std::string(63, 'x').c_str()));
}

TEST_F(MenuItems, destroying_a_menu_frees_its_buttons_and_list) {
    CMenu* m = AddMenu("m");
    for (int i = 0; i < 3; ++i) AddButton(m, "b");
    m->ppszListItems = (char**)calloc(2, sizeof(char*));
    m->ppszListItems[0] = strdup("a.sav");
    m->ppszListItems[1] = strdup("b.sav");
    m->nListItems = 2;
    // CMenu_Destroy empties the record but does not free it, so m can still be read here and stays
    // in the fixture's list.
    CMenu_Destroy(m);
    EXPECT_EQ(m->pButtons, nullptr);
    EXPECT_EQ(m->nButtons, 0);
    EXPECT_EQ(m->ppszListItems, nullptr);
    EXPECT_EQ(m->nListItems, 0);
}

}  // namespace
