// The menu layout files: reading "menu.txt" and "button.txt", the keys a button
// inherits, the buttons that start disabled, long tooltips, the links, portable mode,
// and writing the layout back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/object/app_object.h"
#include "platform/runtime/kor_path.h"
#include "tools/demodata/demodata.h"
#include "ui/actions/actions.h"
#include "ui/layout/menu_layout.h"
#include "ui/menu/menu_fixture.h"

namespace {

// Runs each test on a new application object. A test writes layout files into the temporary
// folders, calls Load to fill app->pMenus, and looks up the results by name. The loaded menus
// belong to that list and not to the fixture's head until they are handed over, either in TearDown
// or by a test that loads twice.
class MenuLayout : public MenuTest {
protected:
    void SetUp() override {
        // The fixture comes first, so the temporary folders and the reset globals are in place
        // before the application object is built.
        MenuTest::SetUp();
        app.reset(new CMyD3DApplication());
    }
    void TearDown() override {
        // This overwrites head, so a menu made with AddMenu has to be linked into app->pMenus by
        // the test or it would be lost. Clearing pMenus next matters because app outlives TearDown
        // and would otherwise hold pointers to freed menus.
        head = app->pMenus;  // freed with the fixture's menus
        app->pMenus = nullptr;
        MenuTest::TearDown();
    }
    void Load() { CMyD3DApplication_LoadMenus(app.get()); }
    CMenu* Menu(const char* name) { return Menu_Find(app->pMenus, name); }
    static CButton* Button(CMenu* m, const char* name) {
        // A null menu gives a null button, so Button(Menu("x"), "y") can be written without
        // checking the menu first. Names are compared with their case, and the first match wins.
        for (CMenuItem* b = m ? m->pButtons : nullptr; b; b = b->pNext) {
            if (strcmp(b->szName, name) == 0) return (CButton*)b;
        }
        return nullptr;
    }
    // A written file with Windows line ends read as "\n".
    std::string Written(const std::string& name) const {
        std::string out;
        for (char c : dir.ReadFile(name)) {
            if (c != '\r') out += c;
        }
        return out;
    }
    int MenuCount() const {
        int n = 0;
        for (CMenuItem* m = app->pMenus; m; m = m->pNext) ++n;
        return n;
    }
    std::unique_ptr<CMyD3DApplication> app;
};

// Three menus with gaps left on purpose: "quiet" has no DIMENSION or CLICKABLE, "load" has no
// POSITION or DIMENSION, and "mc01" and "t12" ask to be on by default although their names keep
// them disabled. Filling a gap here changes what the inheritance checks prove.
const char kLayout[] =
    "[MENU]\r\n"
    "NAME _mainmenu\r\n"
    "TEXTURE main.bmp\r\n"
    "POSITION 0.1 0.2\r\n"
    "DIMENSION 0.5 0.6\r\n"
    "CLICKABLE 1\r\n"
    "ON_BY_DEFAULT 1\r\n"
    "ENABLE_TOOLTIP_TEXT 1\r\n"
    "TOOLTIP_TEXT_POSITION 0.01 0.02\r\n"
    "TOOLTIP_TEXT_COLOR 10 20 30\r\n"
    "[BUTTON]\r\n"
    "NAME start\r\n"
    "POSITION 0.05 0.06\r\n"
    "DIMENSION 0.2 0.1\r\n"
    "CLICKABLE 1\r\n"
    "ON_BY_DEFAULT 1\r\n"
    "ENABLE_DATA 0\r\n"
    "TOOLTIP_TEXT_START Start a new colony TOOLTIP_TEXT_END\r\n"
    "[BUTTON_END]\r\n"
    "[BUTTON]\r\n"
    "NAME quiet\r\n"
    "POSITION 0.3 0.3\r\n"
    "ON_BY_DEFAULT 0\r\n"
    "[BUTTON_END]\r\n"
    "[BUTTON]\r\n"
    "NAME mc01\r\n"
    "ON_BY_DEFAULT 1\r\n"
    "[BUTTON_END]\r\n"
    "[MENU]\r\n"
    "NAME load_save\r\n"
    "POSITION 0.3 0.3\r\n"
    "ON_BY_DEFAULT 0\r\n"
    "[BUTTON]\r\n"
    "NAME load\r\n"
    "ON_BY_DEFAULT 1\r\n"
    "[BUTTON_END]\r\n"
    "[MENU]\r\n"
    "NAME r\r\n"
    "[BUTTON]\r\n"
    "NAME t12\r\n"
    "ON_BY_DEFAULT 1\r\n"
    "[BUTTON_END]\r\n"
    "[END]\r\n";

// The reader keeps the last value read for a key and gives it to the next item that leaves the key
// out. What is inherited therefore follows the order of the file, across the borders between
// buttons and menus, and not the menu a button belongs to.
TEST_F(MenuLayout, menus_and_buttons_take_their_keys_and_a_button_inherits_what_it_leaves_out) {
    ASSERT_TRUE(dir.WriteFile("game/menu.txt", kLayout));
    Load();
    ASSERT_EQ(MenuCount(), 3);
    CMenu* main = Menu("_mainmenu");
    ASSERT_NE(main, nullptr);
    // The first menu of the file becomes the head of the list.
    EXPECT_EQ(app->pMenus, main);
    EXPECT_STREQ(main->szTexture, "main.bmp");
    EXPECT_FLOAT_EQ(main->fX, 0.1f);
    EXPECT_FLOAT_EQ(main->fHeight, 0.6f);
    EXPECT_EQ(main->bClickable, 1);
    EXPECT_EQ(main->nState, 1);
    EXPECT_EQ(main->bOnByDefault, 1);
    EXPECT_EQ(main->bTooltip, 1);
    EXPECT_FLOAT_EQ(main->fTooltipY, 0.02f);
    EXPECT_EQ(main->anTooltipColor[2], 30);
    EXPECT_EQ(main->nListRows, 5);
    // No key of the layout sets the rows: the menu named "load_save" gets 10 where the others keep
    // the default of 5.
    EXPECT_EQ(Menu("load_save")->nListRows, 10);
    EXPECT_EQ(Menu("load_save")->nState, 0);

    CButton* start = Button(main, "start");
    ASSERT_NE(start, nullptr);
    EXPECT_FLOAT_EQ(start->fX, 0.05f);
    EXPECT_EQ(start->nState, KOR_BUTTON_IDLE);
    EXPECT_EQ(start->bEnableData, 0);
    // The blank at the end belongs to the text: the tooltip is gathered word by word, with a blank
    // after each one.
    EXPECT_STREQ(start->szTooltip, "Start a new colony ");
    CButton* quiet = Button(main, "quiet");
    EXPECT_FLOAT_EQ(quiet->fWidth, 0.2f);  // the last DIMENSION read, the button's before it
    // CLICKABLE is carried over from "start" in the same way as the size.
    EXPECT_EQ(quiet->bClickable, 1);
    EXPECT_EQ(quiet->nState, KOR_BUTTON_DISABLED);  // not on by default
    // Tooltips are the exception to the inheritance: the text of "start" does not pass to the next
    // button.
    EXPECT_STREQ(quiet->szTooltip, "");
    EXPECT_EQ(Button(main, "mc01")->nState, KOR_BUTTON_DISABLED);  // category buttons start disabled
    CButton* load = Button(Menu("load_save"), "load");
    EXPECT_FLOAT_EQ(load->fX, 0.3f);  // the menu's POSITION was the last read
    // "load_save" gives no DIMENSION either, so the 0.2 still comes from "start", a button of the
    // menu before.
    EXPECT_FLOAT_EQ(load->fWidth, 0.2f);
    // As with "mc01", the name outweighs the ON_BY_DEFAULT 1 in the file.
    EXPECT_EQ(Button(Menu("r"), "t12")->nState, KOR_BUTTON_DISABLED);
}

// One hundred words of five letters and a blank make 600 characters. The field keeps 511 and the
// closing null, and the words beyond that are still read up to TOOLTIP_TEXT_END.
TEST_F(MenuLayout, a_tooltip_of_600_characters_is_cut_at_511) {
    std::string words;
    for (int i = 0; i < 100; ++i) words += "abcde ";  // 600 characters with the blanks
    // The whole layout stands on one line: the reader goes by words parted by blanks, not by
    // lines.
    ASSERT_TRUE(dir.WriteFile("game/menu.txt", "[MENU] NAME m [BUTTON] NAME b TOOLTIP_TEXT_START " + words +
                                                   "TOOLTIP_TEXT_END [BUTTON_END] [END]"));
    Load();
    CButton* b = Button(Menu("m"), "b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(strlen(b->szTooltip), 511u);
}

// Each text breaks the format in one way and the count says how many menus must come out of it. A
// menu exists from its [MENU] word on, so "[MENU] NAME" with nothing after it still counts as one,
// while buttons and keys ahead of the first [MENU] make none.
TEST_F(MenuLayout, damaged_layouts_load_what_they_can) {
    struct Case {
        const char* name;
        const char* text;
        int menus;
    } cases[] = {
        {"buttons_before_any_menu", "[BUTTON] NAME b [BUTTON_END] ENABLE_TOOLTIP_TEXT 1 [MENU] NAME m [END]", 1},
        {"a_cut_off_file", "[MENU] NAME m POSITION 0.5", 1},
        {"numbers_that_are_words", "[MENU] NAME m POSITION x y DIMENSION 0.1 0.1 [END]", 1},
        {"an_empty_file", "", 0},
        {"a_name_at_the_end", "[MENU] NAME", 1},
        {"a_tooltip_never_closed", "[MENU] NAME m [BUTTON] NAME b TOOLTIP_TEXT_START a b c", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The menus of the case before are handed to the fixture and freed, and pMenus is cleared,
        // so that MenuCount sees this case's menus alone.
        head = app->pMenus;
        FreeMenus();
        app->pMenus = nullptr;
        ASSERT_TRUE(dir.WriteFile("game/menu.txt", c.text));
        Load();
        EXPECT_EQ(MenuCount(), c.menus);
    }
    // The menus of the last case are still loaded here. Its "m" has no POSITION, so fX is 0, and
    // the -1 would show that the menu is missing.
    EXPECT_FLOAT_EQ(Menu("m") ? Menu("m")->fX : -1.0f, 0.0f);
}

// No file is written, so Load finds nothing to read and has to leave the list empty, which
// TearDown then hands on as a null head.
TEST_F(MenuLayout, without_a_layout_no_menu_is_loaded_and_the_links_are_not_read) {
    Load();
    EXPECT_EQ(app->pMenus, nullptr);
}

// An action button serves the one block that follows it. The first "start" is used up by the
// ENABLE_BUTTON block, so the ENABLE_MENU block after it has none and links nothing. Names that
// match no item, such as "nosuch", are passed over and do not stop the reading.
TEST_F(MenuLayout, the_links_open_buttons_of_the_action_buttons_menu_and_menus) {
    ASSERT_TRUE(dir.WriteFile("game/menu.txt", kLayout));
    ASSERT_TRUE(dir.WriteFile("game/button.txt",
                              "[ACTION_BUTTON] start\n"
                              "[ENABLE_BUTTON] quiet load nosuch [ENABLE_BUTTON_END]\n"
                              "[ENABLE_MENU] load_save [ENABLE_MENU_END]\n"  // needs its own action button
                              "[ACTION_BUTTON] start\n"
                              "[ENABLE_MENU] load_save nosuch [ENABLE_MENU_END]\n"
                              "[ACTION_BUTTON] nosuch\n"
                              "[ENABLE_MENU] r [ENABLE_MENU_END]\n"
                              "[END]\n"));
    Load();
    // "quiet" can be linked because it stands in "_mainmenu", the menu that holds the action
    // button "start".
    EXPECT_TRUE(CMenuItem_HasEnableTarget(Button(Menu("_mainmenu"), "quiet"), "start"));
    EXPECT_FALSE(CMenuItem_HasEnableTarget(Button(Menu("load_save"), "load"), "start"));  // another menu's
    // ENABLE_MENU is not tied to the action button's own menu: "start" is in "_mainmenu" and opens
    // "load_save".
    EXPECT_TRUE(CMenuItem_HasEnableTarget(Menu("load_save"), "start"));
    EXPECT_EQ(Menu("load_save")->aszEnable[1][0], '\0');  // the block without an action button linked nothing
    // The block for "r" has an action button that is in no menu, so its first slot stays empty.
    EXPECT_EQ(Menu("r")->aszEnable[0][0], '\0');
}

// Twelve blocks name the menu "m", each with its own action button. The names fill the ten slots
// in file order, "a0" in slot 0 to "a9" in slot 9, and the last two find no room.
TEST_F(MenuLayout, an_item_named_in_more_than_ten_blocks_keeps_the_first_ten_action_buttons) {
    std::string layout = "[MENU] NAME m ", links;
    for (int i = 0; i < 12; ++i) {
        // The buttons have to exist in the layout, since a block whose action button is not found
        // links nothing.
        layout += "[BUTTON] NAME a" + std::to_string(i) + " [BUTTON_END] ";
        links += "[ACTION_BUTTON] a" + std::to_string(i) + " [ENABLE_MENU] m [ENABLE_MENU_END] ";
    }
    ASSERT_TRUE(dir.WriteFile("game/menu.txt", layout + "[END]"));
    ASSERT_TRUE(dir.WriteFile("game/button.txt", links + "[END]"));
    Load();
    CMenu* m = Menu("m");
    EXPECT_STREQ(m->aszEnable[0], "a0");
    EXPECT_STREQ(m->aszEnable[9], "a9");
    EXPECT_FALSE(CMenuItem_HasEnableTarget(m, "a10"));
}

// The user's file replaces the game's file as a whole. The two are not merged, so the menu "game"
// is absent.
TEST_F(MenuLayout, the_users_copy_takes_the_place_of_the_games_file) {
    ASSERT_TRUE(dir.WriteFile("game/menu.txt", "[MENU] NAME game [END]"));
    ASSERT_TRUE(dir.WriteFile("user/menu.txt", "[MENU] NAME user [END]"));
    Load();
    EXPECT_NE(Menu("user"), nullptr);
    EXPECT_EQ(Menu("game"), nullptr);
}

TEST_F(MenuLayout, saving_writes_the_current_values_without_the_programs_own_menus) {
    ASSERT_TRUE(dir.WriteFile("game/menu.txt", kLayout));
    Load();
    CMenu* main = Menu("_mainmenu");
    // Changed in memory to show that saving takes the current value and not the one read from the
    // file.
    main->fX = 0.25f;
    // The menu is 0.5 wide and 0.6 high, so minimizing shrinks its height. The saved text must
    // still say 0.600000, which means that saving brings back the full size first; bMinimized is 0
    // afterwards.
    CMenu_Minimize(main, TRUE);
    CMenu* own = AddMenu("kor_options");
    // AddMenu put the new menu into the fixture's list, so it is moved to the tail of the
    // application's list. The walk goes by the address of the link, which also works when the list
    // is empty.
    CMenuItem** link = (CMenuItem**)&app->pMenus;
    while (*link) link = &(*link)->pNext;
    *link = own;
    // The menu now hangs in the application's list, and keeping it in head as well would give it
    // two owners.
    head = nullptr;
    // One of the program's own buttons inside an ordinary menu has to be left out too, not just
    // whole menus.
    AddButton(main, "kor_open");
    CMyD3DApplication_SaveMenus(app.get());
    std::string text = Written("user/menu.txt");
    EXPECT_EQ(text.find("kor_"), std::string::npos);
    // One unbroken piece of text pins the order of the keys, the six decimals and the blank line
    // before the first button.
    EXPECT_NE(text.find("NAME _mainmenu\nTEXTURE main.bmp\nPOSITION 0.250000 0.200000\nDIMENSION 0.500000 0.600000\n"
                        "CLICKABLE 1\nON_BY_DEFAULT 1\nENABLE_TOOLTIP_TEXT 1\nTOOLTIP_TEXT_POSITION 0.010000 "
                        "0.020000\nTOOLTIP_TEXT_COLOR 10 20 30\n\n[BUTTON]\nNAME start\n"),
              std::string::npos)
        << text;
    // Two blanks stand before TOOLTIP_TEXT_END: one is the blank stored at the end of the text,
    // the other is written ahead of the closing word.
    EXPECT_NE(text.find("TOOLTIP_TEXT_START Start a new colony  TOOLTIP_TEXT_END\n[BUTTON_END]\n\n"), std::string::npos);
    // "[END]" and its line end are six characters. On a text shorter than that the subtraction
    // wraps round and substr throws, which also fails the test.
    EXPECT_EQ(text.substr(text.size() - 6), "[END]\n");
    // The layout is written under a temporary name first, and nothing may stay under that name
    // after a good save.
    EXPECT_FALSE(dir.Exists("user/menu.txt.tmp"));
    EXPECT_EQ(main->bMinimized, 0);

    // Read back, the written layout gives the same menus.
    head = app->pMenus;
    // The old menus are handed over and freed before the second Load, so what is counted next
    // comes from the written file alone.
    app->pMenus = nullptr;
    FreeMenus();
    Load();
    // Three and not four, because "kor_options" was never written.
    EXPECT_EQ(MenuCount(), 3);
    EXPECT_FLOAT_EQ(Menu("_mainmenu")->fX, 0.25f);
    EXPECT_FLOAT_EQ(Menu("_mainmenu")->fWidth, 0.5f);
    // The button's ON_BY_DEFAULT 0 has survived the way out and back.
    EXPECT_EQ(Button(Menu("_mainmenu"), "quiet")->nState, KOR_BUTTON_DISABLED);
    EXPECT_STREQ(Menu("load_save")->szTexture, "");  // a menu without a picture keeps none
    EXPECT_FLOAT_EQ(Menu("load_save")->fX, 0.3f);
}

TEST_F(MenuLayout, in_portable_mode_the_games_menu_file_is_read_and_menu_user_is_written) {
    // A null user folder puts the paths into portable mode, with the game folder as the one place
    // to read and write.
    ASSERT_TRUE(KorPath_InitWith(dir.Join("game").c_str(), nullptr));
    ASSERT_TRUE(KorPath_IsPortable());
    ASSERT_TRUE(dir.WriteFile("game/menu.txt", "[MENU] NAME m [END]"));
    // There is no "menu_user.txt" yet, so the game's own "menu.txt" is read.
    Load();
    ASSERT_NE(Menu("m"), nullptr);
    CMyD3DApplication_SaveMenus(app.get());
    EXPECT_NE(Written("game/menu_user.txt").find("NAME m\n"), std::string::npos);
    // The game's file must stay unchanged to the letter, since the save goes to "menu_user.txt"
    // beside it.
    EXPECT_EQ(dir.ReadFile("game/menu.txt"), "[MENU] NAME m [END]");
    head = app->pMenus;
    app->pMenus = nullptr;
    FreeMenus();
    // Once it exists, "menu_user.txt" is read in place of "menu.txt". The name "mine" tells the
    // two apart.
    ASSERT_TRUE(dir.WriteFile("game/menu_user.txt", "[MENU] NAME mine [END]"));
    Load();
    EXPECT_NE(Menu("mine"), nullptr);
}

TEST_F(MenuLayout, a_failed_save_keeps_the_previous_layout) {
    ASSERT_TRUE(dir.WriteFile("user/menu.txt", "[MENU] NAME old [END]"));
    // A folder that already has the temporary's name makes opening it for writing fail. The save
    // then has to give up before it touches "menu.txt".
    ASSERT_TRUE(dir.MakeDir("user/menu.txt.tmp"));  // the temporary cannot be made
    Load();
    CMyD3DApplication_SaveMenus(app.get());
    EXPECT_EQ(dir.ReadFile("user/menu.txt"), "[MENU] NAME old [END]");
}

}  // namespace

namespace {

// The demo data set's main menu: its menus load, its buttons open the menus they name
// and go back, and every button has both pictures. The game's menus are hidden at the
// start but for the bar.
TEST_F(MenuLayout, the_demo_main_menu_loads_and_its_buttons_open_their_menus) {
    ASSERT_TRUE(Demo_WriteMenus(DemoFolders{dir.Join("game"), ""}));
    Load();
    CMenu* main = Menu("_mainmenu");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->nState, 1);
    ASSERT_NE(Menu("bar"), nullptr);
    EXPECT_EQ(Menu("bar")->nState, 1);
    for (const char* name : {"_title", "_player", "load_save", "options", "b1", "b2", "b3", "b4", "special_requests",
                             "mission_complete", "mission_failed"}) {
        ASSERT_NE(Menu(name), nullptr) << name;
        EXPECT_EQ(Menu(name)->nState, 0) << name;
    }
    for (CMenu* m = app->pMenus; m; m = (CMenu*)m->pNext) {
        // Tied to the files on disk, this catches a menu of the demo data that names a picture
        // nobody wrote.
        EXPECT_TRUE(dir.Exists(std::string("game/menu_graphics/") + m->szTexture)) << m->szName;
        for (CMenuItem* b = m->pButtons; b; b = b->pNext) {
            // The build menus' buttons wait for their menu to open and their category.
            const bool waits = b->szName[0] == 't' || strncmp(b->szName, "mc", 2) == 0;
            EXPECT_EQ(b->nState, waits ? KOR_BUTTON_DISABLED : KOR_BUTTON_IDLE) << b->szName;
            EXPECT_TRUE(dir.Exists(std::string("game/menu_graphics/") + b->szName + "_on.bmp")) << b->szName;
            EXPECT_TRUE(dir.Exists(std::string("game/menu_graphics/") + b->szName + "_off.bmp")) << b->szName;
        }
    }
    // The clicks below are main menu clicks, so the flag is set before the first of them.
    g_bAtMainMenu = 1;
    BOOL click = TRUE;
    // The answer 2 means that the click changed which menu is shown: "_player" opens and the main
    // menu hides.
    EXPECT_EQ(MainMenu_OnClick(main, Button(main, "mainmenu_start"), &click, &app->pMenus), 2);
    EXPECT_EQ(Menu("_player")->nState, 1);
    EXPECT_EQ(main->nState, 0);
    CMenu* player = Menu("_player");
    // "button_x" closes its menu and brings the main menu back, which the next click starts from.
    EXPECT_EQ(MainMenu_OnClick(player, Button(player, "button_x"), &click, &app->pMenus), 2);
    EXPECT_EQ(main->nState, 1);
    EXPECT_EQ(MainMenu_OnClick(main, Button(main, "loadgame"), &click, &app->pMenus), 2);
    EXPECT_EQ(Menu("load_save")->nState, 1);
    // The click before has hidden the main menu, but the handler is called directly here, so that
    // does not hold the click back.
    EXPECT_EQ(MainMenu_OnClick(main, Button(main, "mainmenu_options"), &click, &app->pMenus), 2);
    EXPECT_EQ(Menu("options")->nState, 1);

    // Drawn, the main menu's pictures load.
    ASSERT_EQ(Menu_CreateQuadVB(&pDevice), 0);
    // Shown again by hand, because opening the other menus hid it.
    main->nState = 1;
    CMenu_Draw(main, &pDevice, nullptr, nullptr);
    EXPECT_EQ(Menu_CountLoadedTextures(), 9);  // the panel and four buttons' two pictures
}

// The demo's links: each bar button opens its build menu, which shows its category's
// list button; the bar's save button opens the save list.
TEST_F(MenuLayout, the_demo_bar_opens_the_build_menus_and_the_save_list) {
    ASSERT_TRUE(Demo_WriteMenus(DemoFolders{dir.Join("game"), ""}));
    Load();
    // Each pair is a button of the bar and the category button it must enable. The first name is
    // also the name of the build menu that opens.
    const char* const kBuild[][2] = {{"b1", "mc01"}, {"b2", "mc02"}, {"b3", "mc03"}, {"b4", "mc04"}};
    for (const auto& b : kBuild) {
        CMenu* menu = Menu(b[0]);
        ASSERT_NE(menu, nullptr) << b[0];
        EXPECT_TRUE(CMenuItem_HasEnableTarget(menu, b[0])) << b[0];
        ASSERT_NE(Button(menu, b[1]), nullptr) << b[1];
        ASSERT_NE(Button(Menu("bar"), b[0]), nullptr) << b[0];
        BOOL click = TRUE;
        g_bAtMainMenu = 0;
        EXPECT_EQ(InGame_OnClick(Menu("bar"), Button(Menu("bar"), b[0]), &click, &app->pMenus), -1);
        EXPECT_EQ(menu->nState, 1) << b[0];
        // The category button was loaded as disabled because of its "mc" name, so idle here shows
        // that the click enabled it.
        EXPECT_EQ(Button(menu, b[1])->nState, KOR_BUTTON_IDLE) << b[1];
    }
    // The save list has two ways in: the bar's "loadsave" in a game and "loadgame" at the main
    // menu.
    EXPECT_TRUE(CMenuItem_HasEnableTarget(Menu("load_save"), "loadsave"));
    EXPECT_TRUE(CMenuItem_HasEnableTarget(Menu("load_save"), "loadgame"));
    for (const char* name : {"save", "load", "ls_enter", "ls_item_0", "ls_item_9", "button_x"})
        EXPECT_NE(Button(Menu("load_save"), name), nullptr) << name;
    for (const char* name : {"ID_mission1", "ID_mission2", "ID_sandbox1", "ID_sandbox2", "start_mission", "start_sandbox"})
        EXPECT_NE(Button(Menu("_player"), name), nullptr) << name;
    // Ten rows go with the row buttons "ls_item_0" to "ls_item_9".
    EXPECT_EQ(Menu("load_save")->nListRows, 10);
}

}  // namespace
