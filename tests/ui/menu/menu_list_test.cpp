// The menu list: hit tests, bringing to the front, minimizing, list titles, the file
// lists and the tooltip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/fonts/d3d_font.h"
#include "platform/runtime/kor_path.h"
#include "ui/menu/menu_fixture.h"

namespace {

using MenuList = MenuTest;

// The hit test does not stop at the first button it finds. It sets the state of each enabled
// button under the mouse and returns the last of them in list order, so two buttons can hover
// while one gets the click.
TEST_F(MenuList, overlapping_buttons_both_hover_and_only_the_later_one_is_returned) {
    CMenu* m = AddMenu("m", 0.0f, 0.0f, 1.0f, 1.0f);
    CButton* a = AddButton(m, "a", 0.1f, 0.1f, 0.2f, 0.2f);  // pixels 80..240, 60..180
    // Pixels 120 to 280 across and 90 to 210 down, so the point (150, 120) lies in both a and b.
    CButton* b = AddButton(m, "b", 0.15f, 0.15f, 0.2f, 0.2f);
    CButton* off = AddButton(m, "off", 0.1f, 0.1f, 0.2f, 0.2f);
    // This button covers a and comes last in the list. It would be the one returned if disabled
    // buttons were not passed over.
    off->nState = KOR_BUTTON_DISABLED;
    BOOL click = FALSE;
    EXPECT_EQ(CMenu_HitTestButtons(m, 150, 120, &click, FALSE), b);
    EXPECT_EQ(a->nState, KOR_BUTTON_HOVER);
    EXPECT_EQ(b->nState, KOR_BUTTON_HOVER);
    EXPECT_EQ(off->nState, KOR_BUTTON_DISABLED);
    // With the last argument set, the mouse button is down and the state is held instead of hover.
    EXPECT_EQ(CMenu_HitTestButtons(m, 150, 120, &click, TRUE), b);
    EXPECT_EQ(a->nState, KOR_BUTTON_HELD);
    click = TRUE;
    EXPECT_EQ(CMenu_HitTestButtons(m, 150, 120, &click, FALSE), b);
    EXPECT_EQ(b->nState, KOR_BUTTON_CLICKED);
    click = FALSE;
    // A point outside them sets the buttons back to idle, so no state is left over from an earlier
    // frame.
    EXPECT_EQ(CMenu_HitTestButtons(m, 500, 500, &click, FALSE), nullptr);
    EXPECT_EQ(a->nState, KOR_BUTTON_IDLE);
}

// With the right and bottom edges left out, two menus placed side by side never share a pixel.
TEST_F(MenuList, a_rectangle_holds_its_left_and_top_edges_but_not_its_right_and_bottom) {
    CMenu* m = AddMenu("m", 0.25f, 0.5f, 0.25f, 0.25f);  // 200..400, 300..450
    EXPECT_TRUE(CMenu_ContainsPoint(m, 200, 300));
    EXPECT_TRUE(CMenu_ContainsPoint(m, 399, 449));
    EXPECT_FALSE(CMenu_ContainsPoint(m, 400, 300));
    EXPECT_FALSE(CMenu_ContainsPoint(m, 200, 450));
    EXPECT_FALSE(CMenu_ContainsPoint(m, 199, 300));
}

TEST_F(MenuList, minimizing_keeps_the_first_saved_size_and_restoring_gives_it_back) {
    CMenu* tall = AddMenu("tall", 0, 0, 0.3f, 0.5f);
    CMenu_Minimize(tall, TRUE);
    EXPECT_FLOAT_EQ(tall->fWidth, 0.3f);
    EXPECT_EQ(tall->fHeight, 0.033333335f);
    // A second minimize must not save the strip's height over the 0.5, or restoring would give
    // back the strip.
    CMenu_Minimize(tall, TRUE);
    EXPECT_FLOAT_EQ(tall->fSavedHeight, 0.5f);
    CMenu_Minimize(tall, FALSE);
    EXPECT_FLOAT_EQ(tall->fWidth, 0.3f);
    EXPECT_FLOAT_EQ(tall->fHeight, 0.5f);
    EXPECT_EQ(tall->bMinimized, 0);
    CMenu_Minimize(tall, FALSE);  // restoring a normal menu changes nothing
    EXPECT_FLOAT_EQ(tall->fHeight, 0.5f);

    CMenu* wide = AddMenu("wide", 0, 0, 0.6f, 0.2f);
    CMenu_Minimize(wide, TRUE);
    EXPECT_EQ(wide->fWidth, 0.025f);
    EXPECT_FLOAT_EQ(wide->fHeight, 0.2f);
    EXPECT_EQ(wide->bMinimized, 1);
}

TEST_F(MenuList, bringing_to_the_front_moves_a_menu_to_the_tail_and_leaves_the_tail_in_place) {
    CMenu* a = AddMenu("a");
    AddMenu("b");
    CMenu* c = AddMenu("c");
    // Already at the tail, so the order stays as it is.
    BringMenuToFront(c, &head);
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b", "c"}));
    BringMenuToFront(a, &head);
    EXPECT_EQ(Order(), (std::vector<std::string>{"b", "c", "a"}));
    // The tail's link has to be null. A link left from its old place would turn the list into a
    // ring.
    EXPECT_EQ(a->pNext, nullptr);
    // A null menu is ignored and the list keeps its three entries.
    BringMenuToFront(nullptr, &head);
    EXPECT_EQ(Order().size(), 3u);
}

// One menu at a time holds the focus. Taking it from another menu hides that one and sets the
// buttons back: those on by default become idle, the others disabled, and their open order returns
// to 0.
TEST_F(MenuList, a_menu_brought_to_the_front_takes_the_focus_and_the_old_focus_closes) {
    CMenu* first = AddMenu("first");
    CMenu* other = AddMenu("other");
    CButton* otherButton = AddButton(other, "x");
    CButton* otherDefault = AddButton(other, "y");
    otherDefault->bOnByDefault = 1;
    CMenu* second = AddMenu("second");
    CButton* own = AddButton(second, "own");
    // A value other than 0, so that the reset further down can be seen.
    otherButton->nOpenOrder = 3;
    BringMenuToFront(first, &head);
    EXPECT_EQ(g_pFocusMenu, first);
    EXPECT_EQ(g_nActiveMenuId, first->nId);
    EXPECT_EQ(otherButton->nState, KOR_BUTTON_IDLE);  // no focus menu before: others untouched
    // Now "first" holds the focus, so this call does the closing that the one before had no reason
    // for.
    BringMenuToFront(second, &head);
    EXPECT_EQ(g_pFocusMenu, second);
    EXPECT_EQ(first->nState, 0);
    EXPECT_EQ(otherButton->nState, KOR_BUTTON_DISABLED);
    EXPECT_EQ(otherButton->nOpenOrder, 0);
    EXPECT_EQ(otherDefault->nState, KOR_BUTTON_IDLE);
    EXPECT_EQ(own->nState, KOR_BUTTON_DISABLED);  // its own buttons start over too
    EXPECT_EQ(second->nState, 1);

    CMenu* panel = AddMenu("panel");
    panel->bOnByDefault = 1;
    // Hidden by hand, to show that a menu on by default is still shown when brought to the front,
    // though it takes no focus.
    panel->nState = 0;
    BringMenuToFront(panel, &head);
    EXPECT_EQ(g_pFocusMenu, second);  // menus on by default never take the focus
    EXPECT_EQ(panel->nState, 1);
}

// Typed text is taken while "load_save" is in front and a game is running. Another menu in front
// switches it off again, and at the main menu it stays off.
TEST_F(MenuList, in_a_game_the_load_and_save_menu_takes_typed_text) {
    CMenu* ls = AddMenu("load_save");
    CMenu* other = AddMenu("other");
    BringMenuToFront(ls, &head);
    EXPECT_EQ(g_bTextInput, 1);
    BringMenuToFront(other, &head);
    EXPECT_EQ(g_bTextInput, 0);
    g_bAtMainMenu = 1;
    BringMenuToFront(ls, &head);
    EXPECT_EQ(g_bTextInput, 0);
}

TEST_F(MenuList, list_titles_drop_the_extension_and_rows_outside_the_list_are_empty) {
    CMenu* m = AddMenu("load_save");
    // Asked before there is a list: the answer is an empty text and not a null pointer.
    EXPECT_STREQ(CMenu_GetListItemTitle(m, 0), "");
    // "abcd" is as long as an extension but has no dot. Cutting four characters blindly would
    // leave nothing of it.
    const char* items[] = {"game1.sav", "abcd", "x.sav"};
    m->ppszListItems = (char**)calloc(3, sizeof(char*));
    for (int i = 0; i < 3; ++i) m->ppszListItems[i] = strdup(items[i]);
    m->nListItems = 3;
    EXPECT_STREQ(CMenu_GetListItemTitle(m, 0), "game1");
    EXPECT_STREQ(CMenu_GetListItemTitle(m, 1), "abcd");
    EXPECT_STREQ(CMenu_GetListItemTitle(m, 2), "x");
    EXPECT_STREQ(CMenu_GetListItemTitle(m, 3), "");
    EXPECT_STREQ(CMenu_GetListItemTitle(m, -1), "");
    // The row is counted from the scroll position: row 0 is now item 1, and row 2 would be item 3,
    // past the end.
    m->nListScroll = 1;
    EXPECT_STREQ(CMenu_GetListItemTitle(m, 0), "abcd");
    EXPECT_STREQ(CMenu_GetListItemTitle(m, 2), "");
}

// "b.sav" lies in both folders and is listed once, and "c.apf" does not fit the pattern, so five
// files give three entries, in order of name.
TEST_F(MenuList, file_lists_merge_both_folders_and_an_empty_search_keeps_the_old_list) {
    ASSERT_TRUE(dir.WriteFile("user/save_game/b.sav", "x"));
    ASSERT_TRUE(dir.WriteFile("user/save_game/A.sav", "x"));
    ASSERT_TRUE(dir.WriteFile("game/save_game/b.sav", "x"));
    ASSERT_TRUE(dir.WriteFile("game/save_game/c.sav", "x"));
    ASSERT_TRUE(dir.WriteFile("game/save_game/c.apf", "x"));
    CMenu* m = AddMenu("load_save");
    std::string user = dir.Join("user/save_game"), game = dir.Join("game/save_game");
    EXPECT_EQ(CMenu_FillFileListDirs(m, user.c_str(), game.c_str(), "*.sav"), 3);
    ASSERT_EQ(m->nListItems, 3);
    EXPECT_STREQ(m->ppszListItems[0], "A.sav");
    EXPECT_STREQ(m->ppszListItems[1], "b.sav");
    EXPECT_STREQ(m->ppszListItems[2], "c.sav");
    // Nothing fits this pattern. Zero and a negative answer are both accepted; what counts is that
    // the three old entries stay.
    EXPECT_LE(CMenu_FillFileListDirs(m, user.c_str(), game.c_str(), "*.none"), 0);
    EXPECT_EQ(m->nListItems, 3);
}

TEST_F(MenuList, the_tooltip_is_drawn_at_the_menus_place_in_its_colour_and_then_cleared) {
    CD3DFont font{};  // only handed on to the font's drawing
    CD3DFont* pFont = &font;
    CMenu* m = AddMenu("m", 0.25f, 0.5f);
    // The tooltip's place is an offset from the menu: (0.25 + 0.25) * 800 = 400 and (0.5 + 0.1) *
    // 600 = 360.
    m->fTooltipX = 0.25f;
    m->fTooltipY = 0.1f;
    // The three parts go into the colour as red, green and blue under a full alpha: 1, 2, 3 give
    // 0xFF010203.
    m->anTooltipColor[0] = 1, m->anTooltipColor[1] = 2, m->anTooltipColor[2] = 3;
    strcpy(g_szTooltip, "I");
    CMenu_DrawTooltip(m, &pFont);
    EXPECT_EQ(g_szTooltip[0], '\0');
    ASSERT_EQ(g_KorDrawnTexts.size(), 1u);
    const KorDrawnText& t = g_KorDrawnTexts[0];
    EXPECT_EQ(t.font, pFont);
    EXPECT_FLOAT_EQ(t.x, 400.0f);
    EXPECT_FLOAT_EQ(t.y, 360.0f);
    EXPECT_EQ(t.colour, 0xFF010203u);
    EXPECT_EQ(t.text, "I");
    EXPECT_EQ(t.flags, 0u);
}

TEST_F(MenuList, without_a_font_no_tooltip_is_drawn_and_it_is_still_cleared) {
    CD3DFont* pFont = nullptr;
    CMenu* m = AddMenu("m");
    strcpy(g_szTooltip, "I");
    // A pointer to a null font and a null pointer must both be accepted. The text is dropped
    // either way, so it cannot turn up in a later frame.
    CMenu_DrawTooltip(m, &pFont);
    CMenu_DrawTooltip(m, nullptr);
    EXPECT_EQ(g_szTooltip[0], '\0');
    EXPECT_TRUE(g_KorDrawnTexts.empty());
}

}  // namespace
