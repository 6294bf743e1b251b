// The options screen driven through the menu engine's mouse: opening it, its
// sections and pages, stepping, key capture, number entry, resetting, the help of the
// hovered row, applying display changes, and the pages and notes of other modules.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/input/kor_controls.h"
#include "colony/buildings/building.h"
#include "colony/buildings/kor_mod_buildings.h"
#include "colony/economy/colony.h"
#include "colony/saves/kor_modsave.h"
#include "colony/tools/tool_state.h"
#include "platform/runtime/kor_settings.h"
#include "platform/window/sdlw_dinput.h"
#include "seafloor/map/map_tile.h"
#include "seafloor/sandbox/kor_sandbox.h"
#include "ui/options/kor_options_local.h"
#include "app/options/options_fixture.h"

namespace {

// Plays a user at the options screen: a click on an entry button opens it, GoTo finds a setting's
// section and page, and a click on the row's step or box changes it. RowOf gives the row's place
// on the page shown, and button names such as kor_row3_plus are built from it, so a name is good
// only until the page changes. Button states and texts follow with the next drawn frame, which
// Click and Keys already include. Results are read from the settings, settings.ini, the game's
// globals or the drawn texts.
class OptionsScreen : public OptionsTest {
protected:
    // The main menu shown and the options opened from it.
    void OpenAtMainMenu() {
        g_bAtMainMenu = 1;
        mainMenu->nState = 1;
        // The entry button gets its state when drawn, so a frame comes before the click.
        Frame();
        Click(mainMenu, "kor_open");
        ASSERT_EQ(Opt()->nState, 1);
    }
    std::string Value(const char* setting) { return KorSet_Str(setting); }
    // The main menu's sandbox screen shown and the "Sandbox" page opened from it.
    void OpenSandboxPage() {
        sandbox->nState = 1;
        Frame();
        Click(sandbox, "kor_sandbox_open");
        ASSERT_EQ(Opt()->nState, 1);
    }
};

TEST_F(OptionsScreen, installs_the_entry_buttons_and_the_screen) {
    ASSERT_NE(Opt(), nullptr);
    EXPECT_EQ((CMenu*)Opt()->pNext, nullptr);  // drawn on top of the others
    EXPECT_NE(Button(mainMenu, "kor_open"), nullptr);
    CButton* tab = Button(gameOptions, "kor_tab");
    ASSERT_NE(tab, nullptr);
    // kor_tab sits 0.0427 below the top of colony_help, which the fixture put at 0.167187.
    EXPECT_FLOAT_EQ(tab->fY, 0.167187f + 0.0427f);
    EXPECT_NE(Button(build, "kor_buildings_open"), nullptr);
    EXPECT_NE(Button(sandbox, "kor_sandbox_open"), nullptr);
    EXPECT_NE(Button(loadSave, "kor_mnote0"), nullptr);
    EXPECT_FLOAT_EQ(Button(sandbox, "level-desc1")->fX, 0.177734f);  // the page's install hook ran
    for (const char* target : {"kor_tab", "kor_open", "options_videomode", "kor_buildings_open", "kor_sandbox_open"})
        EXPECT_TRUE(CMenuItem_HasEnableTarget(Opt(), target)) << target;
    KorOptions_Install(&head);  // a second install finds the menu again
    int menus = 0;
    for (CMenu* m = head; m; m = (CMenu*)m->pNext) menus += strcmp(m->szName, "kor_options") == 0;
    EXPECT_EQ(menus, 1);
}

TEST_F(OptionsScreen, every_shown_setting_is_on_one_page_with_its_text_and_its_steps) {
    OpenAtMainMenu();
    EXPECT_EQ(Sections(), (std::vector<std::string>{"Display", "View", "Game", "Camera", "Keys"}));
    // Shared by both walks, so a setting that appears in the main options and again on the sandbox
    // page also fails the insert.
    std::set<std::string> seen;
    auto walk = [&]() {
        char name[32];
        for (int i = 0; i < g_KorOpt.nSec; ++i) {
            snprintf(name, sizeof name, "kor_sec%d", i);
            if (g_KorOpt.nSec > 1) Click(name);
            for (int page = 0; page < g_KorOpt.nChunks; ++page) {
                for (int k = 0; k < g_KorOpt.nRows; ++k) {
                    const KorSettingDef* d = g_KorOpt.rows[k];
                    EXPECT_TRUE(seen.insert(d->pszName).second) << d->pszName << " shown twice";
                    // The drawn text may differ in case from KorSet_Text, hence the search without
                    // regard to case.
                    char text[KOR_SETTING_TEXT];
                    KorSet_Text(d, text, sizeof text);
                    EXPECT_TRUE(DrewAnyCase(text)) << d->pszName << ": " << text;
                    snprintf(name, sizeof name, "kor_row%d_plus", k);
                    // Step buttons are expected unless the section is all keys or the setting is a
                    // plain string; those are changed through the box.
                    const bool steps = !g_KorOpt.keys && !KorOpt_IsPlainString(d);
                    EXPECT_EQ(Button(Opt(), name)->nState != KOR_BUTTON_DISABLED, steps) << d->pszName;
                }
                // The click after the last page wraps to the first, leaving the section as it was
                // found.
                if (g_KorOpt.nChunks > 1) Click("kor_page");
            }
        }
    };
    walk();
    OpenSandboxPage();
    EXPECT_EQ(g_KorOpt.scope, KorPages_At(0));
    EXPECT_EQ(Sections(), (std::vector<std::string>{"Map", "Terrain", "Animals", "Decor", "Water", "Light"}));
    walk();
    // The other direction: a setting with a page and a label must have been met. One that lacks
    // either is not expected on the screen and is passed over.
    for (int i = 0; i < KorSet_Count(); ++i) {
        const KorSettingDef* d = KorSet_At(i);
        if (d->pszPage && d->pszLabel) {
            EXPECT_EQ(seen.count(d->pszName), 1u) << d->pszName << " not shown";
        }
    }
}

TEST_F(OptionsScreen, a_changed_number_choice_key_and_text_reach_settings_ini) {
    OpenAtMainMenu();
    ASSERT_TRUE(GoTo("game.autosave_minutes"));
    char name[32];
    snprintf(name, sizeof name, "kor_row%d_plus", RowOf("game.autosave_minutes"));
    Click(name);
    EXPECT_EQ(KorSet_Int("game.autosave_minutes"), 15);
    ASSERT_TRUE(GoTo("game.rules"));
    snprintf(name, sizeof name, "kor_row%d_plus", RowOf("game.rules"));
    Click(name);
    // The next choice is read back instead of being written here, then looked for in the file
    // below.
    const std::string rules = Value("game.rules");
    EXPECT_NE(rules, "original");
    ASSERT_TRUE(GoTo("controls.key_pan_left"));
    snprintf(name, sizeof name, "kor_row%d_box", RowOf("controls.key_pan_left"));
    Click(name);
    EXPECT_TRUE(Drew("press a key..."));
    EXPECT_TRUE(Drew("Press the new key for Pan left. Esc cancels."));
    Keys({DIK_J});
    EXPECT_EQ(Value("controls.key_pan_left"), "J");
    // The live binding changes too, not just the stored name.
    EXPECT_EQ(g_anKorKey[0], DIK_J);
    OpenSandboxPage();
    ASSERT_TRUE(GoTo("sandbox.seed"));
    snprintf(name, sizeof name, "kor_row%d_box", RowOf("sandbox.seed"));
    Click(name);
    EXPECT_TRUE(Drew("Type a number for"));
    Keys({DIK_1});
    Keys({DIK_2});
    // The underscore marks the end of what has been typed so far.
    EXPECT_TRUE(Drew("12_"));
    Keys({DIK_RETURN});
    EXPECT_EQ(Value("sandbox.seed"), "12");
    // Nothing here asks for a save, so the changes must have been written as they were made.
    const std::string file = SettingsFile();
    EXPECT_NE(file.find("autosave_minutes = 15"), std::string::npos) << file;
    EXPECT_NE(file.find("rules = " + rules), std::string::npos);
    EXPECT_NE(file.find("key_pan_left = J"), std::string::npos);
    EXPECT_NE(file.find("seed = 12"), std::string::npos);
}

TEST_F(OptionsScreen, escape_cancels_a_key_capture_and_keeps_the_key) {
    OpenAtMainMenu();
    ASSERT_TRUE(GoTo("controls.key_zoom_in"));
    EXPECT_EQ(g_KorOpt.keys, 1);  // every row of the section binds a key: two columns
    EXPECT_EQ(g_KorOpt.nRows, 17);
    char name[32];
    snprintf(name, sizeof name, "kor_row%d_box", RowOf("controls.key_zoom_in"));
    Click(name);
    EXPECT_NE(g_KorOpt.capture, nullptr);
    Keys({DIK_ESCAPE});
    EXPECT_EQ(g_KorOpt.capture, nullptr);
    EXPECT_EQ(Value("controls.key_zoom_in"), "End");
    EXPECT_FALSE(Drew("press a key..."));
}

TEST_F(OptionsScreen, leaving_the_screen_abandons_capture_and_number_entry) {
    OpenAtMainMenu();
    OpenSandboxPage();
    ASSERT_TRUE(GoTo("sandbox.seed"));
    char name[32];
    snprintf(name, sizeof name, "kor_row%d_box", RowOf("sandbox.seed"));
    Click(name);
    Keys({DIK_7});
    Opt()->nState = 0;
    // This frame does not draw the hidden screen. The Return polled next therefore finds the entry
    // left behind, and the 7 is dropped instead of stored.
    Frame();
    memset(keys, 0, sizeof keys);
    keys[DIK_RETURN] = 0x80;
    KorControls_Poll(keys);
    EXPECT_EQ(g_KorOpt.edit, nullptr);
    EXPECT_EQ(Value("sandbox.seed"), "random");  // not committed
}

TEST_F(OptionsScreen, reset_page_sets_every_row_of_the_section_back) {
    OpenAtMainMenu();
    ASSERT_TRUE(GoTo("game.autosave_minutes"));
    // Two settings of the same section are changed without the screen's buttons, to show that one
    // reset covers both.
    KorSet_SetInt("game.autosave_minutes", 30);
    KorSet_SetInt("game.autosave_slots", 5);
    Click("kor_action");
    EXPECT_EQ(KorSet_Int("game.autosave_minutes"), 10);
    EXPECT_TRUE(KorOptions_IsDefault(KorSet_Find("game.autosave_slots")));
    EXPECT_NE(SettingsFile().find("autosave_minutes = 10"), std::string::npos);
    ASSERT_TRUE(GoTo("controls.key_pan_left"));
    KorSet_SetStr("controls.key_pan_left", "J");
    EXPECT_TRUE(Drew("Default keys") || g_KorOpt.keys);
    Click("kor_action");
    EXPECT_EQ(Value("controls.key_pan_left"), "Left");
}

TEST_F(OptionsScreen, the_note_shows_the_help_of_the_row_under_the_mouse) {
    OpenAtMainMenu();
    ASSERT_TRUE(GoTo("game.autosave_minutes"));
    const int k = RowOf("game.autosave_minutes");
    char name[32];
    snprintf(name, sizeof name, "kor_row%d_label", k);
    CButton* label = Button(Opt(), name);
    // Frame takes pixels, so the label's middle is worked out as in KorTest_Click, with the 800 by
    // 600 screen written out.
    const int x = (int)((Opt()->fX + label->fX + label->fWidth / 2) * 800);
    const int y = (int)((Opt()->fY + label->fY + label->fHeight / 2) * 600);
    Frame();
    EXPECT_TRUE(Drew("Point at a setting to see what it does."));
    // The mouse is offered before drawing, so the help text is right in this frame, while hover
    // keeps its old -1 until the next.
    Frame(Opt(), x, y);
    EXPECT_TRUE(Drew(std::string(KorSet_Find("game.autosave_minutes")->pszHelp).substr(0, 20)));
    EXPECT_EQ(g_KorOpt.hover, -1);  // the bar follows one frame later
    Frame(Opt(), x, y);
    EXPECT_EQ(g_KorOpt.hover, k);
}

TEST_F(OptionsScreen, a_restart_setting_says_when_it_takes_effect) {
    OpenAtMainMenu();
    const KorSettingDef* restart = nullptr;
    for (int i = 0; i < KorSet_Count() && !restart; ++i) {
        const KorSettingDef* d = KorSet_At(i);
        // Any setting that waits for a restart will do. Pages with a slash in the name are passed
        // over, since GoTo starts from the main options and has to reach the row.
        if ((d->nFlags & KOR_SETF_APPLY_MASK) == KOR_SETF_RESTART && d->pszPage && d->pszLabel &&
            !strchr(d->pszPage, '/'))
            restart = d;
    }
    ASSERT_NE(restart, nullptr);
    ASSERT_TRUE(GoTo(restart->pszName));
    char name[32];
    snprintf(name, sizeof name, "kor_row%d_box", RowOf(restart->pszName));
    CButton* box = Button(Opt(), name);
    const int x = (int)((Opt()->fX + box->fX + box->fWidth / 2) * 800);
    const int y = (int)((Opt()->fY + box->fY + box->fHeight / 2) * 600);
    Frame(Opt(), x, y);
    EXPECT_TRUE(Drew("Takes effect the next time the game starts."));
}

TEST_F(OptionsScreen, apply_shows_once_a_display_change_is_pending_and_hands_the_request_on) {
    OpenAtMainMenu();
    ASSERT_TRUE(GoTo("display.mode"));
    // Drops whatever was pending before, so that Apply starts out disabled.
    KorSettings_ClearPending(KOR_PENDING_DISPLAY);
    Frame();
    EXPECT_EQ(Button(Opt(), "kor_apply")->nState, KOR_BUTTON_DISABLED);
    char name[32];
    snprintf(name, sizeof name, "kor_row%d_plus", RowOf("display.mode"));
    Click(name);
    ASSERT_NE(KorSettings_Pending() & KOR_PENDING_DISPLAY, 0u);
    // Changing the setting only makes it pending; the request comes from the Apply click and is
    // gone once taken.
    EXPECT_EQ(KorOptions_TakeApply(), 0);
    Click("kor_apply");
    EXPECT_EQ(KorOptions_TakeApply(), 1);
    EXPECT_EQ(KorOptions_TakeApply(), 0);
}

TEST_F(OptionsScreen, the_game_tabs_of_the_screen_are_off_at_the_main_menu) {
    OpenAtMainMenu();
    EXPECT_EQ(Button(Opt(), "options_audio")->nState, KOR_BUTTON_DISABLED);
    EXPECT_EQ(Button(Opt(), "kor_tab")->nState, KOR_BUTTON_DISABLED);
    g_bAtMainMenu = 0;
    // The tabs change with the next frame, not when the flag is set.
    Frame();
    EXPECT_NE(Button(Opt(), "options_audio")->nState, KOR_BUTTON_DISABLED);
    EXPECT_NE(Button(Opt(), "kor_tab")->nState, KOR_BUTTON_DISABLED);
}

// A type a mod added, at the end of the table.
class ModBuildingsPage : public OptionsScreen {
protected:
    void SetUp() override {
        OptionsScreen::SetUp();
        KorBuildings_ResetPage();
        KorBuildings_Begin();
        // A table of two types: index 0 is the game's own, index 1 the mod's. TearDown calls
        // BuildingTypes_Free before the base fixture goes down.
        g_ppBuildings = (Building**)calloc(2, sizeof(Building*));
        for (int i = 0; i < 2; ++i) {
            g_ppBuildings[i] = (Building*)calloc(1, sizeof(Building));
            Building_Init(g_ppBuildings[i]);
        }
        g_nBuildings = 2;
        snprintf(g_ppBuildings[1]->szName, 128, "Kelp farm");
        snprintf(g_ppBuildings[1]->szModel, 128, "kelp_farm");
        g_ppBuildings[0]->lId = 1;
        snprintf(g_ppBuildings[0]->szModel, 128, "b1");
        g_ppBuildings[1]->lId = 500;
        g_ppBuildings[1]->fCost = 1500.0f;
        g_ppBuildings[1]->lBaseBuildDays = 12;
        // The file is empty because the type is filled in by hand above; KorBuildings_Added gets
        // 1, the index of the added type, and one building is counted.
        ASSERT_TRUE(dir.WriteFile("game/mods/kelp/buildings.add.txt", ""));
        KorBuildings_Added(1, dir.Join("game/mods/kelp/buildings.add.txt").c_str());
        ASSERT_EQ(KorBuildings_Count(), 1);
        g_bAtMainMenu = 0;
        build->nState = 1;
        Frame();
    }
    void TearDown() override {
        BuildingTypes_Free();
        OptionsScreen::TearDown();
    }
};

TEST_F(ModBuildingsPage, a_mod_building_is_listed_and_picked_for_placing) {
    Click(build, "kor_buildings_open");
    ASSERT_EQ(Opt()->nState, 1);
    EXPECT_TRUE(Drew("Kelp farm"));
    EXPECT_TRUE(Drew("Click a building,"));
    // This box picks the building and shows its data; kor_row15_box places it.
    Click("kor_row1_box");
    EXPECT_TRUE(Drew("Cost $1,500,"));
    // 100 is less than the cost of 1500, so placing is refused and the cursor mode stays 0; with
    // 5000 it goes ahead.
    g_fMoney = 100.0f;
    Click("kor_row15_box");
    EXPECT_TRUE(Drew("Not enough money:"));
    EXPECT_EQ(g_nCursorMode, 0);
    g_fMoney = 5000.0f;
    Click("kor_row15_box");
    // The index in g_ppBuildings, not the type's lId of 500.
    EXPECT_EQ(g_nSelectedBuilding, 1);
    EXPECT_EQ(g_nCursorMode, 1);
    EXPECT_EQ(Opt()->nState, 0);
    EXPECT_EQ(g_KorOpt.scope, nullptr);
}

TEST_F(ModBuildingsPage, hide_mod_menus_hides_the_open_button) {
    g_bKorHideModMenus = 1;
    Frame();
    EXPECT_EQ(Button(build, "kor_buildings_open")->nState, KOR_BUTTON_DISABLED);
    // The handler reports the click as taken, yet no page opens.
    EXPECT_EQ(KorOptions_Click(build, Button(build, "kor_buildings_open")), 1);
    EXPECT_EQ(g_KorOpt.scope, nullptr);
    // A global that later tests would inherit.
    g_bKorHideModMenus = 0;
}

TEST_F(ModBuildingsPage, going_to_the_main_menu_closes_the_page) {
    Click(build, "kor_buildings_open");
    ASSERT_NE(g_KorOpt.scope, nullptr);
    g_bAtMainMenu = 1;
    // The flag is noticed when the menus are drawn; that frame closes the page.
    Frame();
    EXPECT_EQ(g_KorOpt.scope, nullptr);
}

TEST_F(OptionsScreen, the_sandbox_pages_values_reach_a_new_sandbox_game) {
    OpenAtMainMenu();
    OpenSandboxPage();
    ASSERT_TRUE(GoTo("sandbox.map_size"));
    EXPECT_FALSE(Drew("Custom: "));
    char name[32];
    snprintf(name, sizeof name, "kor_row%d_plus", RowOf("sandbox.map_size"));
    Click(name);
    sandbox->nState = 1;
    Frame();
    EXPECT_TRUE(Drew("Custom: map size"));
    // The seed is on the same page as map_size, so no GoTo is needed. For an absent row RowOf
    // gives -1 and the name would match no button.
    snprintf(name, sizeof name, "kor_row%d_box", RowOf("sandbox.seed"));
    Click(name);
    Keys({DIK_4});
    Keys({DIK_2});
    Keys({DIK_RETURN});
    KorSandboxChoice choice;
    // Read before the game starts, as the map size it must then have.
    KorSandbox_Choice(&choice);
    KorSandbox_StartNewGame(1);
    uint32_t seed = 0;
    EXPECT_EQ(KorSandbox_GameSeed(&seed), 1);
    EXPECT_EQ(seed, 42u);
    EXPECT_EQ(g_nMapSize, choice.nMapSize);
    Click("kor_action2");  // "Reset all to preset"
    EXPECT_EQ(Value("sandbox.map_size"), "preset");
    EXPECT_EQ(Value("sandbox.seed"), "random");
    // The new game set this global; it is put to 61 for the tests after this one.
    g_nMapSize = 61;
}

TEST_F(OptionsScreen, the_load_menu_notes_a_save_made_with_other_mods) {
    ASSERT_TRUE(dir.MakeDir("user/save_game"));
    // The save names the mod kelp 1.0 in its EXT line, which this test has not loaded.
    ASSERT_TRUE(dir.WriteFile("user/save_game/old.sav", "[SAVE_FORMAT] 2\n[EXT] mods 1 1 kelp 1.0\n[EXT_END]\n[MAP_SIZE] 61\n"));
    g_bAtMainMenu = 1;
    loadSave->nState = 1;
    snprintf(g_szSaveName, sizeof g_szSaveName, "old");
    Frame();
    EXPECT_FALSE(Drew("Click Load again"));
    // 0 holds the load back and raises the warning; until then selecting the save shows nothing.
    EXPECT_EQ(KorModSave_ConfirmLoad("old.sav"), 0);
    Frame();
    EXPECT_TRUE(Drew("Click Load again to load it anyway."));
    // The warning belongs to the save it was raised for, so another name hides it.
    snprintf(g_szSaveName, sizeof g_szSaveName, "other");
    Frame();
    EXPECT_FALSE(Drew("Click Load again"));
    EXPECT_EQ(KorModSave_ConfirmLoad("none.sav"), 1);  // forgets the warning
}

}  // namespace
