// The options screen's model: item names, sections and pages, number entry, the
// registrations of other modules, and the menu services.
#include <gtest/gtest.h>

#include <string>

#include "app/settings/kor_settings_startup.h"
#include "fixtures/scoped_env.h"
#include "platform/runtime/kor_settings.h"
#include "platform/window/sdlw_dinput.h"
#include "ui/options/kor_options_local.h"
#include "app/options/options_fixture.h"

namespace {

// Tests the options screen's model, often below the mouse: many cases write g_KorOpt or call the
// KorOpt_ functions directly and then read the same state back. The usual path is KorOpt_Open to
// choose a scope, KorOpt_BuildPage after a change of section, and a drawn frame before keys or
// clicks, because a key capture lasts only while the screen is drawn. Later cases register pages,
// notes, screens and settings of their own and check how the screen takes them in.
struct KindCase {
    const char* name;
    int kind, index;
};

// An index of -1 means the kind carries none and it is not compared. Neighbouring names mark the
// limits: kor_sec5 and kor_row17_box are the last of their kind, kor_sec6 and kor_row18_box are
// nothing, and so are a name with trailing text (kor_sec1x) and an unknown part (kor_row2_knob).
const KindCase kKinds[] = {
    {"kor_tab", KOPT_TAB, -1},           {"kor_open", KOPT_OPEN, -1},         {"kor_title", KOPT_TITLE, -1},
    {"kor_sec0", KOPT_SECTION, 0},       {"kor_sec5", KOPT_SECTION, 5},       {"kor_sec6", KOPT_NONE, -1},
    {"kor_sec1x", KOPT_NONE, -1},        {"kor_page", KOPT_PAGE, -1},         {"kor_apply", KOPT_APPLY, -1},
    {"kor_note", KOPT_NOTE, -1},         {"kor_row0_label", KOPT_LABEL, 0},   {"kor_row17_box", KOPT_BOX, 17},
    {"kor_row3_minus", KOPT_MINUS, 3},   {"kor_row9_plus", KOPT_PLUS, 9},     {"kor_row18_box", KOPT_NONE, -1},
    {"kor_row2_knob", KOPT_NONE, -1},    {"kor_action", KOPT_ACTION, -1},     {"kor_action2", KOPT_ACTION2, -1},
    {"kor_action3", KOPT_ACTION3, -1},   {"kor_panel", KOPT_PANEL, -1},       {"kor_mnote0", KOPT_MNOTE, 0},
    {"kor_mnote3", KOPT_NONE, -1},       {"kor_buildings_open", KOPT_OWNOPEN, -1},
    {"kor_sandbox_open", KOPT_OWNOPEN, -1}, {"options_video", KOPT_NONE, -1}, {"kor_", KOPT_NONE, -1},
};

class OptionsModel : public OptionsTest {
protected:
    // Number entry on the seed row of the sandbox page, then the digits typed.
    void TypeSeed(const char* digits) {
        g_bAtMainMenu = 1;
        KorOpt_Open(KorPages_At(0));
        Opt()->nState = 1;
        Frame();
        char box[32];
        for (int k = 0; k < g_KorOpt.nRows; ++k) {
            if (strcmp(g_KorOpt.rows[k]->pszName, "sandbox.seed") == 0) snprintf(box, sizeof box, "kor_row%d_box", k);
        }
        ASSERT_EQ(KorOptions_Click(Opt(), Button(Opt(), box)), 1);
        ASSERT_NE(g_KorOpt.edit, nullptr);
        // DIK_1 to DIK_9 have consecutive codes and DIK_0 follows DIK_9, so '3' becomes DIK_1 + 2
        // while '0' needs its own case.
        for (const char* p = digits; *p; ++p) Keys({*p == '0' ? DIK_0 : DIK_1 + (*p - '1')});
    }
};

TEST_F(OptionsModel, item_names_give_their_kinds) {
    for (const KindCase& c : kKinds) {
        int index = -2;
        EXPECT_EQ(KorOpt_KindOf(c.name, &index), c.kind) << c.name;
        if (c.index >= 0) {
            EXPECT_EQ(index, c.index) << c.name;
        }
    }
}

TEST_F(OptionsModel, view_rows_follow_the_row_order_then_registration) {
    KorOpt_Open(nullptr);
    for (int i = 0; i < g_KorOpt.nSec; ++i) {
        if (strcmp(g_KorOpt.secName[i], "View") != 0) continue;
        g_KorOpt.cur = i;
        KorOpt_BuildPage();
    }
    ASSERT_STREQ(KorOpt_SectionName(), "View");
    const char* const first[] = {"display.text_scale", "display.text_follows_resolution", "display.aspect",
                                 "display.fov"};
    for (int i = 0; i < 4 && i < g_KorOpt.nAll; ++i) EXPECT_STREQ(g_KorOpt.all[i]->pszName, first[i]);
}

TEST_F(OptionsModel, more_cycles_through_the_pages) {
    g_bAtMainMenu = 1;
    KorOpt_Open(nullptr);
    Opt()->nState = 1;
    for (int i = 0; i < g_KorOpt.nSec && g_KorOpt.nChunks < 2; ++i) {
        g_KorOpt.cur = i;
        KorOpt_BuildPage();
    }
    ASSERT_GT(g_KorOpt.nChunks, 1);  // a section of more than eight rows
    const int pages = g_KorOpt.nChunks;
    Frame();
    for (int i = 1; i <= pages; ++i) {
        Click("kor_page");
        // With two pages the clicks give chunk 1 and then 0: the last click wraps to the first
        // page.
        EXPECT_EQ(g_KorOpt.chunk, i % pages);
    }
}

TEST_F(OptionsModel, number_entry_takes_at_most_4294967295) {
    TypeSeed("4294967295");
    EXPECT_STREQ(g_KorOpt.editBuf, "4294967295");
    Keys({DIK_1});  // an eleventh digit
    EXPECT_STREQ(g_KorOpt.editBuf, "4294967295");
    // Backspace leaves 429496729, which a 6 would turn into 4294967296, one more than 32 bits
    // hold; the 6 is dropped and Return stores the rest.
    Keys({DIK_BACK});
    Keys({DIK_6});  // 4294967296 is too big
    EXPECT_STREQ(g_KorOpt.editBuf, "429496729");
    Keys({DIK_RETURN});
    EXPECT_STREQ(KorSet_Str("sandbox.seed"), "429496729");
}

TEST_F(OptionsModel, number_entry_ignores_a_leading_zero_and_escape_keeps_the_value) {
    // The 0 is refused while the entry is empty, so just the 5 gets in.
    TypeSeed("05");
    EXPECT_STREQ(g_KorOpt.editBuf, "5");
    Keys({DIK_ESCAPE});
    EXPECT_EQ(g_KorOpt.edit, nullptr);
    EXPECT_STREQ(KorSet_Str("sandbox.seed"), "random");
}

TEST_F(OptionsModel, a_digit_and_return_in_one_frame_store_the_digit) {
    TypeSeed("7");
    // Both keys arrive in one poll: the digit has to be handled before Return ends the entry, or 7
    // would be stored.
    Keys({DIK_8, DIK_RETURN});
    EXPECT_STREQ(KorSet_Str("sandbox.seed"), "78");
}

TEST_F(OptionsModel, a_typed_key_name_the_bindings_do_not_know_keeps_the_old_key) {
    KorOpt_Open(nullptr);
    const KorSettingDef* key = KorSet_Find("controls.key_pan_left");
    g_KorOpt.edit = key;
    // 12 names no key, so ending the entry with 1 (store) leaves Left; 5 does name one and is
    // taken.
    snprintf(g_KorOpt.editBuf, sizeof g_KorOpt.editBuf, "12");
    KorOpt_EditEnd(1);
    EXPECT_STREQ(KorSet_Str("controls.key_pan_left"), "Left");
    g_KorOpt.edit = key;
    snprintf(g_KorOpt.editBuf, sizeof g_KorOpt.editBuf, "5");
    KorOpt_EditEnd(1);
    EXPECT_STREQ(KorSet_Str("controls.key_pan_left"), "5");
}

TEST_F(OptionsModel, pages_and_notes_register_once_and_within_their_limits) {
    const int before = KorPages_Count();
    KorOwnPage extra[10] = {};
    KorOptions_AddOwnPage(&extra[0]);
    KorOptions_AddOwnPage(&extra[0]);
    EXPECT_EQ(KorPages_Count(), before + 1);
    for (KorOwnPage& p : extra) KorOptions_AddOwnPage(&p);
    EXPECT_EQ(KorPages_Count(), KOR_OPTIONS_MAX_PAGES);
    KorOptions_AddOwnPage(nullptr);
    const int notes = KorPages_NoteCount();
    auto text = [](char* buf, int size) { snprintf(buf, (size_t)size, "x"); };
    // Five calls add two notes: the repeated name, the null name and the null callback are turned
    // down.
    KorOptions_AddNote("a", 0, 0, 1, 1, text);
    KorOptions_AddNote("a", 0, 0, 1, 1, text);
    KorOptions_AddNote("b", 0, 0, 1, 1, text);
    KorOptions_AddNote(nullptr, 0, 0, 1, 1, text);
    KorOptions_AddNote("c", 0, 0, 1, 1, nullptr);
    EXPECT_EQ(KorPages_NoteCount(), notes + 2);
}

TEST_F(OptionsModel, a_screen_takes_the_items_of_its_prefix) {
    // Static because a lambda without captures, as used for pfnClick, reaches no ordinary locals,
    // and the screen can still be registered after the body ends.
    static int clicks = 0;
    static KorOptionsScreen screen = {};
    screen.pszPrefix = "kor_test_";
    screen.pfnClick = [](CMenu*, CButton*) {
        ++clicks;
        // An unusual result, to show that KorOptions_Click passes on what the callback returned.
        return 5;
    };
    KorOptions_AddScreen(&screen);
    CMenu* m = AddMenu("kor_test_list");
    CButton* b = AddButton(m, "kor_test_row1");
    EXPECT_EQ(KorOptions_Click(m, b), 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(KorOptions_DrawButton(b, &pDevice, 0, 0), 0);  // no draw callback: the game draws it
}

TEST_F(OptionsModel, cloning_copies_the_kept_buttons_and_reuses_an_existing_menu) {
    CMenu* src = AddMenu("src", 0.2f, 0.3f, 0.4f, 0.5f);
    snprintf(src->szTexture, sizeof src->szTexture, "back.bmp");
    AddButton(src, "keep_a");
    AddButton(src, "drop_b");
    CMenuItem_AddEnableTarget(Button(src, "keep_a"), "x");
    CMenu* copy = KorOptions_CloneMenu(&head, "src", "kor_copy", [](const char* n) { return n[0] == 'k' ? 1 : 0; });
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->szTexture, "back.bmp");
    EXPECT_EQ(copy->nState, 0);
    EXPECT_FLOAT_EQ(copy->fWidth, 0.4f);
    ASSERT_NE(Button(copy, "keep_a"), nullptr);
    EXPECT_EQ(Button(copy, "drop_b"), nullptr);
    EXPECT_FALSE(CMenuItem_HasEnableTarget(Button(copy, "keep_a"), "x"));
    EXPECT_EQ(KorOptions_CloneMenu(&head, "src", "kor_copy", nullptr), copy);
    // Null although kor_copy exists by now: the source has to be found even when the clone is
    // already there.
    EXPECT_EQ(KorOptions_CloneMenu(&head, "missing", "kor_copy", nullptr), nullptr);
    EXPECT_EQ(KorOptions_CloneMenu(nullptr, "src", "kor_copy2", nullptr), nullptr);
}

TEST_F(OptionsModel, close_hides_the_screen_and_returns_to_the_main_options) {
    g_bAtMainMenu = 0;
    KorOpt_Open(KorPages_At(1));  // a mod buildings page
    Opt()->nState = 1;
    g_pFocusMenu = Opt();
    KorPages_Close();
    EXPECT_EQ(Opt()->nState, 0);
    EXPECT_EQ(g_pFocusMenu, nullptr);
    EXPECT_EQ(g_nActiveMenuId, -1);
    EXPECT_EQ(g_KorOpt.scope, nullptr);
    EXPECT_EQ(KorOptions_CloseTo(), nullptr);
}

}  // namespace

namespace {

// Holds the index of the last clicked cell, not a count; -1 sets no click apart from cell 0.
int s_nCellClicks = -1;

// Fills the caller's array and returns how many cells it used, 0 when there is no room for both.
// The first text has 35 characters for a cell 0.1 wide and so has to be shrunk.
int TwoCells(KorCell* cells, int max) {
    if (max < 2) return 0;
    cells[0] = KorCell{KOR_CELL_LETTERS, 0.05f, 0.02f, 0.1f, 0.0286f, {}, 0};
    snprintf(cells[0].szText, sizeof cells[0].szText, "A title far longer than its cell 12");
    cells[1] = KorCell{KOR_CELL_PILL, 0.05f, 0.1f, 0.1f, 0.0286f, {}, 0};
    snprintf(cells[1].szText, sizeof cells[1].szText, "Go");
    return 2;
}

void CellClick(int index) { s_nCellClicks = index; }

// Fields not set here stay zero. The open button needs a width and height, since KorTest_Click
// aims at its middle.
KorOwnPage MakeCellPage(void) {
    KorOwnPage p = {};
    p.pszTitle = "Cells";
    p.pszMenu = "_mainmenu";
    p.pszOpenButton = "kor_cells_open";
    p.pszCaption = "Cells";
    p.afButtonRect[2] = p.afButtonRect[3] = 0.05f;
    p.pfnCells = TwoCells;
    p.pfnCellClick = CellClick;
    return p;
}

}  // namespace

TEST_F(OptionsModel, cells_replace_the_rows_and_a_text_stays_inside_its_cell) {
    static KorOwnPage page = MakeCellPage();
    KorOptions_AddOwnPage(&page);
    // Installed again because the page was added after SetUp's install, and its open button has
    // yet to be put on _mainmenu.
    KorOptions_Install(&head);
    g_bAtMainMenu = 1;
    mainMenu->nState = 1;
    Frame();
    Click(mainMenu, "kor_cells_open");
    ASSERT_EQ(g_KorOpt.scope, &page);
    EXPECT_EQ(g_KorOpt.nCells, 2);
    // Cells borrow the row buttons, cell 1 answering to kor_row1_box; the label of row 0 and the
    // box of row 2, beyond the two cells, are off.
    EXPECT_EQ(Button(Opt(), "kor_row0_label")->nState, KOR_BUTTON_DISABLED);
    EXPECT_EQ(Button(Opt(), "kor_row2_box")->nState, KOR_BUTTON_DISABLED);
    bool bounded = false;
    for (const KorDrawnText& t : g_KorDrawnTexts)
        bounded = bounded || (t.text.find("A title far longer") == 0 && (t.flags & 4u));  // drawn shrunk
    EXPECT_TRUE(bounded);
    Click("kor_row1_box");
    EXPECT_EQ(s_nCellClicks, 1);
}

TEST_F(OptionsModel, a_row_set_by_the_environment_is_grey_and_cannot_be_changed) {
    KorScopedEnv env("KOR_GAME_AUTOSAVE_MINUTES", "20");
    // SetUp has already started the settings without the variable, so they are reset and started
    // again for it to be read, and the screen is installed anew.
    KorOptions_Reset();
    KorSettings_Reset();
    ASSERT_EQ(KorSettings_Startup(), 1);
    KorOptions_Install(&head);
    g_bAtMainMenu = 1;
    Opt()->nState = 1;
    ASSERT_TRUE(GoTo("game.autosave_minutes"));
    const int k = RowOf("game.autosave_minutes");
    char name[32];
    snprintf(name, sizeof name, "kor_row%d_plus", k);
    EXPECT_EQ(Button(Opt(), name)->nState, KOR_BUTTON_DISABLED);
    // Called directly because KorTest_Click fails on a disabled button. The click is taken (1) but
    // the value stays.
    EXPECT_EQ(KorOptions_Click(Opt(), Button(Opt(), name)), 1);
    EXPECT_EQ(KorSet_Int("game.autosave_minutes"), 20);
    bool grey = false;
    for (const KorDrawnText& t : g_KorDrawnTexts)
        grey = grey || (t.text.find("20") == 0 && t.text.find("  (set by environment)") != std::string::npos &&
                        t.colour == 0xffa0a8b0u);
    EXPECT_TRUE(grey);
    Click("kor_action");  // "Reset page" leaves it alone
    EXPECT_EQ(KorSet_Int("game.autosave_minutes"), 20);
}

TEST_F(OptionsModel, a_key_among_other_rows_keeps_single_column_pages_and_a_seventh_page_is_left_out) {
    static char text[KOR_SETTING_TEXT];
    static int flag = 0;
    static const KorSettingDef extra[] = {
        KorDef_String("test.key", "J", text, KOR_SETF_KEY, "Mixed", "A key", "A key."),
        KorDef_Bool("test.flag", false, &flag, 0, "Mixed", "A flag", "A flag."),
        KorDef_Bool("test.other", false, &flag, 0, "Seventh", "Other", "Other."),
    };
    // Five sections exist already, so Mixed becomes the sixth at index 5 and Seventh finds no tab.
    KorSettings_Register(extra, 3);
    KorOpt_Open(nullptr);
    EXPECT_EQ(g_KorOpt.nSec, 6);
    bool seventh = false;
    for (int i = 0; i < g_KorOpt.nSec; ++i) seventh = seventh || strcmp(g_KorOpt.secName[i], "Seventh") == 0;
    EXPECT_FALSE(seventh);
    g_KorOpt.cur = 5;
    KorOpt_BuildPage();
    ASSERT_STREQ(KorOpt_SectionName(), "Mixed");
    // One row that binds no key is enough to lose the two-column key layout.
    EXPECT_EQ(g_KorOpt.keys, 0);
    EXPECT_EQ(g_KorOpt.nRows, 2);
    EXPECT_GT(Button(Opt(), "kor_row0_minus")->fWidth, 0.0f);  // single-column rows with steps
}

TEST_F(OptionsModel, a_capture_lasts_while_the_menu_engine_draws_the_screen) {
    g_bAtMainMenu = 1;
    Opt()->nState = 1;
    KorOpt_Open(nullptr);
    // Set by hand; the single CMenu_Draw that follows is the sign that the screen is still shown,
    // and the first KorOptions_Capturing uses it up.
    g_KorOpt.capture = KorSet_Find("controls.key_pan_left");
    CMenu_Draw(Opt(), &pDevice, &pFont, &pFont);
    EXPECT_EQ(KorOptions_Capturing(), KorSet_Find("controls.key_pan_left"));
    EXPECT_EQ(KorOptions_Capturing(), nullptr);  // not drawn since: left behind
}
