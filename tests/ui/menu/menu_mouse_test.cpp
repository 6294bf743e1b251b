// Offering the mouse to menus: held buttons and their pacing, Escape, the cancel
// buttons, modal screens, minimized menus, dragging, edit mode and the main menu's
// clicks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/object/app_globals.h"
#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/tables/type_tables.h"
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/profiles/profile.h"
#include "colony/tools/tool_state.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"
#include "ui/menu/menu_fixture.h"

namespace {

// Offers the mouse to one menu at a time and keeps the two key tables that CMenu_HandleMouse reads
// and changes. Tests set the globals and the keys, call Offer for one frame, and read the answer
// together with the states left behind. Time stands still unless a test moves g_tNow.
class MenuMouse : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        memset(keys, 0, sizeof keys);
        memset(times, 0, sizeof times);
    }
    void TearDown() override {
        // The map goes first, while g_nMapSize still holds the number of rows that MakeMap
        // allocated.
        FreeMap();
        MenuTest::TearDown();
    }
    // One frame of the mouse at pixel (x, y), not moving, offered to one menu.
    int Offer(CMenu* m, int x, int y, bool held = false, bool click = false, bool right = false, bool middle = false,
              int dx = 0, int dy = 0) {
        // The handler gets a copy of the click. If it takes the click away, that ends with this
        // call, so menus offered in turn do not affect each other through it.
        BOOL left = click;
        return CMenu_HandleMouse(m, x, y, dx, dy, &left, held, right, middle, &head, keys, times);
    }
    void MakeMap(int n) {
        g_nMapSize = n;
        g_ppMapRows = (MapTile**)calloc((size_t)n, sizeof(MapTile*));
        for (int r = 0; r < n; ++r) {
            g_ppMapRows[r] = (MapTile*)calloc((size_t)n, sizeof(MapTile));
            // -1 marks a tile without a building. The 0 left by calloc would mean the first
            // building of the table.
            for (int c = 0; c < n; ++c) g_ppMapRows[r][c].nBuilding = -1;
        }
    }
    void FreeMap() {
        // Without a map the loop ends at once and free gets a null pointer, so this may run after
        // any test.
        for (int r = 0; g_ppMapRows && r < g_nMapSize; ++r) free(g_ppMapRows[r]);
        free(g_ppMapRows);
        g_ppMapRows = nullptr;
        g_nMapSize = 61;
    }
    // An entry of 0x80 is a key that is down; entry 1 is Escape.
    uint8_t keys[256];
    // The tick at which a key press was last accepted, which the 200 ms pause is measured from.
    uint32_t times[256];
};

// One step is 500: -1200 goes to -700 and then -200, and the next step would reach 300 but stops
// at 0.
TEST_F(MenuMouse, a_held_music_button_steps_every_200_ms_and_stops_at_zero) {
    CMenu* m = AddMenu("options", 0, 0, 1, 1);
    AddButton(m, "options_music_plus", 0, 0, 0.1f, 0.1f);
    g_lMusicVolume = -1200;
    g_bDisableMusic = 1;  // the music window is not told, but the value changes
    // The last repeat is set to the present, so the first frame falls inside the pause.
    g_tLastRepeat = g_tNow;
    Offer(m, 10, 10, true);
    EXPECT_EQ(g_lMusicVolume, -1200);  // not yet 200 ms since the last repeat
    g_tNow += 201;
    Offer(m, 10, 10, true);
    EXPECT_EQ(g_lMusicVolume, -700);
    // 100 ms after a step is too early, and the value has to stand still.
    g_tNow += 100;
    Offer(m, 10, 10, true);
    EXPECT_EQ(g_lMusicVolume, -700);
    // Three steps where two are enough, so the last one shows that 0 is held.
    for (int i = 0; i < 3; ++i) {
        g_tNow += 201;
        Offer(m, 10, 10, true);
    }
    EXPECT_EQ(g_lMusicVolume, 0);
    g_bDisableMusic = 0;
}

TEST_F(MenuMouse, held_camera_buttons_set_their_command_every_frame) {
    CMenu* m = AddMenu("nav", 0, 0, 1, 1);
    CButton* b = AddButton(m, "orbit_l", 0, 0, 0.1f, 0.1f);
    const struct {
        const char* name;
        int command;
    } cases[] = {{"orbit_l", 1}, {"orbit_r", 2}, {"move_up", 3}, {"move_down", 4}, {"zoomin", 6}, {"zoomout", 7}};
    // The clock does not move in this test, so a paced button would do nothing. The commands
    // arrive all the same, which shows that camera buttons are not paced.
    g_tLastRepeat = g_tNow;
    for (const auto& c : cases) {
        // One button is renamed for each case, since the handler goes by the name alone.
        CMenuItem_SetName(b, c.name);
        g_nGameCommand = 0;
        EXPECT_EQ(Offer(m, 10, 10, true), 1);
        EXPECT_EQ(g_nGameCommand, c.command) << c.name;
    }
}

TEST_F(MenuMouse, held_spending_and_distance_buttons_stay_within_their_ranges) {
    CMenu* m = AddMenu("budget", 0, 0, 1, 1);
    CButton* b = AddButton(m, "colony_ads_up", 0, 0, 0.1f, 0.1f);
    g_Colony.fAdsLevel = 0.98f;
    // A full second lies well beyond the pause, so each of these frames counts as a step.
    g_tNow += 1000;
    Offer(m, 10, 10, true);
    EXPECT_FLOAT_EQ(g_Colony.fAdsLevel, 1.0f);
    CMenuItem_SetName(b, "security_military_expense_down");
    g_Colony.fMilitaryLevel = 0.03f;
    g_tNow += 1000;
    Offer(m, 10, 10, true);
    EXPECT_FLOAT_EQ(g_Colony.fMilitaryLevel, 0.0f);
    CMenuItem_SetName(b, "options_distance_down");
    g_fEffectsViewDistance = 36.0f;
    g_tNow += 1000;
    Offer(m, 10, 10, true);
    EXPECT_FLOAT_EQ(g_fEffectsViewDistance, 35.0f);
    EXPECT_EQ(g_nGameCommand, 17);
    CMenuItem_SetName(b, "options_effects_minus");
    g_lEffectsVolume = -4750;
    g_tNow += 1000;
    Offer(m, 10, 10, true);
    EXPECT_EQ(g_lEffectsVolume, -4800);
}

// Three items in two rows leave one position to scroll to. Three steps down therefore end at 1,
// and three steps up end at 0.
TEST_F(MenuMouse, held_list_scrolls_stop_at_the_ends) {
    CMenu* m = AddMenu("load_save", 0, 0, 1, 1);
    CButton* b = AddButton(m, "ls_scroll_down", 0, 0, 0.1f, 0.1f);
    m->nListRows = 2;
    m->nListItems = 3;
    for (int i = 0; i < 3; ++i) {
        g_tNow += 201;
        Offer(m, 10, 10, true);
    }
    EXPECT_EQ(m->nListScroll, 1);
    CMenuItem_SetName(b, "ls_scroll_up");
    for (int i = 0; i < 3; ++i) {
        g_tNow += 201;
        Offer(m, 10, 10, true);
    }
    EXPECT_EQ(m->nListScroll, 0);
}

// The first press hides the menu it is offered to and opens "load_save" in front. The mouse is
// kept outside both menus, so the key alone has an effect.
TEST_F(MenuMouse, escape_twice_within_200_ms_counts_once_and_the_second_press_stays) {
    CMenu* game = AddMenu("game", 0, 0, 0.2f, 0.2f);
    CMenu* ls = AddMenu("load_save", 0.5f, 0.5f, 0.2f, 0.2f);
    ls->nState = 0;
    keys[1] = 0x80;
    EXPECT_EQ(Offer(game, 700, 500), 1);
    EXPECT_EQ(ls->nState, 1);
    EXPECT_EQ(keys[1], 0);  // swallowed by the load menu
    // The time of the accepted press is noted here, and the second press is measured against it.
    EXPECT_EQ(times[1], g_tNow);
    EXPECT_EQ(g_bTextInput, 1);
    EXPECT_EQ(game->nState, 0);
    EXPECT_EQ(Order().back(), "load_save");
    // Shown again, so that a second press, if it counted, would have something to close.
    game->nState = 1;
    keys[1] = 0x80;
    g_tNow += 150;
    Offer(game, 700, 500);
    // A press within the pause is left in the table as it was, neither acted on nor cleared.
    EXPECT_EQ(keys[1], 0x80);
    EXPECT_EQ(game->nState, 1);
}

// With a tool in hand, Escape puts the tool away instead of opening the load menu. It resets the
// menus as well: one that is not on by default is hidden, and in those that are, the buttons
// opened by clicks are disabled.
TEST_F(MenuMouse, escape_with_a_tool_ends_the_tool_and_resets_the_menus) {
    CMenu* game = AddMenu("game");
    CMenu* panel = AddMenu("panel");
    panel->bOnByDefault = 1;
    CButton* extra = AddButton(panel, "extra");
    g_nCursorMode = 1;
    g_nSelectedBuilding = 4;
    keys[1] = 0x80;
    EXPECT_EQ(Offer(game, 700, 590), 1);
    EXPECT_EQ(g_nCursorMode, 0);
    // Escape leaves 0 here, while a cancel by the middle button leaves -1.
    EXPECT_EQ(g_nSelectedBuilding, 0);
    EXPECT_EQ(game->nState, 0);
    EXPECT_EQ(extra->nState, KOR_BUTTON_DISABLED);
    EXPECT_EQ(keys[1], 0x80);  // not swallowed
}

TEST_F(MenuMouse, escape_in_the_interior_view_ends_it_and_puts_the_camera_above_the_building) {
    CMenu* game = AddMenu("game");
    AddMenu("load_save")->nState = 0;
    MakeMap(10);
    Building* type = (Building*)calloc(1, sizeof(Building));
    type->fHeight = 2.0f;
    // The table is an array on the stack, so the global has to be cleared before the test returns.
    Building* types[] = {type};
    g_ppBuildings = types;
    g_nBuildings = 1;
    g_ppMapRows[3][4].nBuilding = 0;
    g_ppMapRows[3][4].nHeight = 2;
    // The building is looked up under the cursor tile, row 3 and column 4, and not under the
    // mouse.
    g_fCursorTileRow = 3, g_fCursorTileCol = 4;
    g_bInteriorView = 1;
    g_nSelectedTreasure = 2;
    keys[1] = 0x80;
    Offer(game, 700, 590);
    EXPECT_EQ(g_bInteriorView, 0);
    EXPECT_EQ(g_nSelectedTreasure, -1);
    EXPECT_EQ(keys[1], 0);
    // Two height steps of 1.6, the building's height of 2 and 6 more give 11.2.
    EXPECT_FLOAT_EQ(g_fCamera1, 2 * 1.6f + 2.0f + 6.0f);
    // g_fCamera4 has to move along and ends 1 lower, at 10.2.
    EXPECT_FLOAT_EQ(g_fCamera4, g_fCamera1 - 1.0f);
    EXPECT_EQ(Menu_Find(head, "load_save")->nState, 0);  // not opened

    g_ppMapRows[3][4].nBuilding = -1;  // over an empty tile the eye rises by 10
    g_bInteriorView = 1;
    keys[1] = 0x80;
    // 300 ms later, because a press inside the 200 ms pause would be ignored.
    g_tNow += 300;
    float eye = g_fCamera1;
    Offer(game, 700, 590);
    EXPECT_FLOAT_EQ(g_fCamera1, eye + 10.0f);
    g_ppBuildings = nullptr;
    g_nBuildings = 0;
    free(type);
}

// While a request is waiting in the queue, other menus answer 1 without passing the click on. The
// request's own menu shows itself and works as usual.
TEST_F(MenuMouse, a_shown_special_request_swallows_every_other_menu) {
    CMenu* game = AddMenu("game", 0, 0, 1, 1);
    AddButton(game, "b", 0, 0, 0.5f, 0.5f);
    CMenu* request = AddMenu("special_requests", 0.5f, 0.5f, 0.2f, 0.2f);
    // Hidden at first, to show that offering the mouse to it is enough to open it.
    request->nState = 0;
    CButton* yes = AddButton(request, "yes", 0, 0, 0.1f, 0.1f);
    yes->bOnByDefault = 1;  // brought to the front every frame, its buttons start over
    MessageQueueNode node = {};
    g_SpecialRequests.pQueue = &node;
    // The click lies on the button "b", so it is the waiting request that keeps it from the
    // handler.
    EXPECT_EQ(Offer(game, 10, 10, false, true), 1);
    EXPECT_TRUE(g_KorInGameClicks.empty());
    // The menu starts at pixel (400, 300), so this point is 10 pixels inside "yes".
    EXPECT_EQ(Offer(request, 410, 310, false, true), 1);
    EXPECT_EQ(request->nState, 1);
    EXPECT_EQ(g_KorInGameClicks, std::vector<std::string>{"yes"});
    EXPECT_EQ(yes->nState, KOR_BUTTON_CLICKED);
    // The node lives on the stack, so the queue must let go of it before the teardown.
    g_SpecialRequests.pQueue = nullptr;
}

// Minimized, the menu is a strip 20 pixels high. Both buttons lie inside it, "other" at 0 to 12
// and "maximize" at 15 to 18, so the difference comes from the name and not from the place.
TEST_F(MenuMouse, a_minimized_menu_takes_clicks_only_on_its_minimize_buttons) {
    CMenu* m = AddMenu("m", 0, 0, 0.3f, 0.5f);
    CButton* other = AddButton(m, "other", 0, 0, 0.02f, 0.02f);
    CButton* max = AddButton(m, "maximize", 0.0f, 0.025f, 0.02f, 0.005f);
    strcpy(other->szTooltip, "other tip");
    strcpy(max->szTooltip, "max tip");
    CMenu_Minimize(m, TRUE);
    Offer(m, 5, 5, false, true);
    EXPECT_TRUE(g_KorInGameClicks.empty());
    // The tooltip of a button that cannot be clicked is held back as well.
    EXPECT_STREQ(g_szTooltip, "");
    EXPECT_EQ(m->bMinimized, 1);
    Offer(m, 5, 16, false, true);  // 600 * 0.025 = 15
    EXPECT_EQ(m->bMinimized, 0);
    EXPECT_FLOAT_EQ(m->fHeight, 0.5f);
    // Restored, a click on another button reaches the handlers and shows its tooltip.
    Offer(m, 5, 5, false, true);
    EXPECT_EQ(g_KorInGameClicks, std::vector<std::string>{"other"});
    EXPECT_STREQ(g_szTooltip, "other tip");
}

// With a tool in hand the right button leaves menu and tool alone, and the middle button ends
// both. The mouse is outside the menu throughout.
TEST_F(MenuMouse, a_middle_click_cancels_the_tool_and_the_right_button_only_without_one) {
    CMenu* m = AddMenu("build", 0, 0, 0.2f, 0.2f);
    g_nCursorMode = 1;
    g_nSelectedBuilding = 3;
    Offer(m, 700, 500, false, false, true);
    EXPECT_EQ(m->nState, 1);
    EXPECT_EQ(g_nCursorMode, 1);
    Offer(m, 700, 500, false, false, false, true);
    EXPECT_EQ(m->nState, 0);
    EXPECT_EQ(g_nCursorMode, 0);
    EXPECT_EQ(g_nSelectedBuilding, -1);
    m->nState = 1;
    // The same right click as before now closes the menu, because the tool is gone.
    Offer(m, 700, 500, false, false, true);
    EXPECT_EQ(m->nState, 0);
    CMenu* panel = AddMenu("panel");
    panel->bOnByDefault = 1;
    // A menu on by default is not closed by the right button.
    Offer(panel, 700, 500, false, false, true);
    EXPECT_EQ(panel->nState, 1);
}

// The focus menu covers pixels 0 to 160 across and 0 to 120 down. At (50, 50) the menu below it
// answers 1 and neither hovers nor clicks. At (300, 250), outside the focus menu, the same button
// gets its click.
TEST_F(MenuMouse, the_focus_menu_hides_the_buttons_of_the_menus_below_it) {
    CMenu* below = AddMenu("below", 0, 0, 1, 1);
    CButton* b = AddButton(below, "b", 0, 0, 0.5f, 0.5f);
    CMenu* focus = AddMenu("focus", 0, 0, 0.2f, 0.2f);
    g_pFocusMenu = focus;
    EXPECT_EQ(Offer(below, 50, 50, false, true), 1);
    EXPECT_TRUE(g_KorInGameClicks.empty());
    EXPECT_EQ(b->nState, KOR_BUTTON_IDLE);
    Offer(below, 300, 250, false, true);
    EXPECT_EQ(g_KorInGameClicks, std::vector<std::string>{"b"});
}

// The mouse's move in pixels is turned into parts of the screen: 8 of 800 and 6 of 600 both add
// 0.01.
TEST_F(MenuMouse, a_clickable_menu_is_dragged_with_the_held_button) {
    CMenu* m = AddMenu("m", 0.25f, 0.25f, 0.25f, 0.25f);
    m->bClickable = 1;
    Offer(m, 250, 200, true, false, false, false, 8, 6);
    EXPECT_FLOAT_EQ(m->fX, 0.25f + 8.0f / 800);
    EXPECT_FLOAT_EQ(m->fY, 0.25f + 6.0f / 600);
    Offer(m, 799, 200, true, false, false, false, 8, 6);  // at the screen's edge: no drag
    EXPECT_FLOAT_EQ(m->fX, 0.25f + 8.0f / 800);
    m->bClickable = 0;
    Offer(m, 250, 200, true, false, false, false, 8, 6);
    EXPECT_FLOAT_EQ(m->fX, 0.25f + 8.0f / 800);
}

TEST_F(MenuMouse, in_edit_mode_the_hovered_button_is_dragged) {
    CMenu* m = AddMenu("m", 0, 0, 1, 1);
    CButton* b = AddButton(m, "b", 0.1f, 0.1f, 0.1f, 0.1f);
    g_bMenuEditMode = 1;
    // The first frame makes the button under the mouse the hot one. The second, with the button
    // held, moves it.
    EXPECT_EQ(Offer(m, 100, 80), 1);
    EXPECT_EQ(g_pHotButton, b);
    EXPECT_EQ(g_nActiveMenuId, m->nId);
    Offer(m, 108, 86, true, false, false, false, 8, 6);
    EXPECT_FLOAT_EQ(b->fX, 0.1f + 8.0f / 800);
    m->nState = 0;
    // Edit mode does not bring hidden menus to life: the answer is 0.
    EXPECT_EQ(Offer(m, 100, 80), 0);
    g_bMenuEditMode = 0;
}

// The mouse stays far away from this menu the whole time. Whether it shows depends on the tile
// under the cursor having a building and on no tool being in hand.
TEST_F(MenuMouse, the_tile_information_menu_follows_the_tile_under_the_cursor) {
    CMenu* inf = AddMenu("inf", 0.8f, 0.8f, 0.1f, 0.1f);
    inf->nState = 0;
    MakeMap(10);
    g_fCursorTileRow = 2, g_fCursorTileCol = 2;
    g_ppMapRows[2][2].nBuilding = 0;
    Offer(inf, 10, 10);
    EXPECT_EQ(inf->nState, 1);
    g_ppMapRows[2][2].nBuilding = -1;
    EXPECT_EQ(Offer(inf, 10, 10), 0);
    EXPECT_EQ(inf->nState, 0);
    g_ppMapRows[2][2].nBuilding = 0;
    // The building is back, so it is the cursor mode that hides the menu now.
    g_nCursorMode = 2;
    EXPECT_EQ(Offer(inf, 10, 10), 0);
    EXPECT_EQ(inf->nState, 0);
}

// A result of 1 puts "mission_complete" in charge: other menus are hidden and answer 1, so the
// click goes nowhere. Once the summary has been offered the mouse, it takes over that part and the
// result screen itself is hidden.
TEST_F(MenuMouse, a_mission_result_keeps_its_screen_in_charge) {
    Mission mission = {};
    mission.nResult = 1;
    g_MissionList.pHead = g_MissionList.pCurrent = &mission;
    CMenu* game = AddMenu("game", 0, 0, 1, 1);
    CMenu* complete = AddMenu("mission_complete");
    complete->nState = 0;
    EXPECT_EQ(Offer(game, 10, 10, false, true), 1);
    EXPECT_EQ(game->nState, 0);
    Offer(complete, 10, 10);
    EXPECT_EQ(complete->nState, 1);
    CMenu* summary = AddMenu("summary");
    Offer(summary, 10, 10);
    EXPECT_EQ(g_bSummaryShown, 1);
    complete->nState = 1;
    EXPECT_EQ(Offer(complete, 10, 10), 1);
    EXPECT_EQ(complete->nState, 0);  // the summary now gates every other menu
    // The mission is on the stack, so the list is emptied before the teardown can follow its
    // pointers.
    g_MissionList = MissionList{};
}

// The main menu's handler answers -1 to a name it has no use for, and the click is then passed on
// to the game's handler.
TEST_F(MenuMouse, at_the_main_menu_a_name_the_main_handler_leaves_reaches_the_game_handler) {
    g_bAtMainMenu = 1;
    CMenu* m = AddMenu("_missions", 0, 0, 1, 1);
    AddButton(m, "ID_mis01", 0, 0, 0.5f, 0.5f);
    EXPECT_EQ(Offer(m, 10, 10, false, true), 1);
    EXPECT_EQ(g_KorInGameClicks, std::vector<std::string>{"ID_mis01"});
    // The answer of the game's handler comes back through CMenu_HandleMouse unchanged.
    g_nKorInGameResult = 2;
    EXPECT_EQ(Offer(m, 10, 10, false, true), 2);
}

TEST_F(MenuMouse, main_menu_clicks_quit_open_menus_and_close_back_to_the_main_menu) {
    g_bAtMainMenu = 1;
    CMenu* main = AddMenu("_mainmenu", 0, 0, 1, 1);
    CButton* b = AddButton(main, "MainMenu_Exit", 0, 0, 0.5f, 0.5f);
    CMenu* options = AddMenu("options", 0.6f, 0.6f, 0.1f, 0.1f);
    options->nState = 0;
    // The link makes "options" open for a button named "open_options", which is what the renamed
    // button is for.
    CMenuItem_AddEnableTarget(options, "open_options");
    BOOL click = TRUE;
    // The answer 1 goes with quitting, 2 with a change of menus and -1 with a name that has no
    // meaning here.
    EXPECT_EQ(MainMenu_OnClick(main, b, &click, &head), 1);
    EXPECT_EQ(g_bQuit, 1);
    CMenuItem_SetName(b, "open_options");
    EXPECT_EQ(MainMenu_OnClick(main, b, &click, &head), 2);
    EXPECT_EQ(options->nState, 1);
    EXPECT_EQ(main->nState, 0);
    EXPECT_EQ(click, TRUE);  // at the main menu the click stays for the later menus
    EXPECT_EQ(Order().back(), "options");
    CButton* close = AddButton(options, "button_x");
    // Closing hides the menu and shows "_mainmenu" again, which opening it had hidden.
    EXPECT_EQ(MainMenu_OnClick(options, close, &click, &head), 2);
    EXPECT_EQ(options->nState, 0);
    EXPECT_EQ(main->nState, 1);
    CMenuItem_SetName(b, "nothing_of_its_own");
    EXPECT_EQ(MainMenu_OnClick(main, b, &click, &head), -1);
}

TEST_F(MenuMouse, a_mission_starts_only_when_it_is_unlocked) {
    Mission first = {}, second = {};
    strcpy(first.szId, "m1");
    strcpy(second.szId, "m2");
    // The second mission names "m1" as the one to complete first. While that one is open the click
    // does nothing and answers -1.
    strcpy(second.szCompleteBefore, "m1");
    first.pNext = &second;
    g_MissionList.pHead = &first;
    g_MissionList.pCurrent = &second;
    CMenu* m = AddMenu("_missions");
    CButton* start = AddButton(m, "Start_Mission");
    BOOL click = TRUE;
    EXPECT_EQ(MainMenu_OnClick(m, start, &click, &head), -1);
    first.bCompleted = 1;
    EXPECT_EQ(MainMenu_OnClick(m, start, &click, &head), 2);
    g_MissionList = MissionList{};
}

TEST_F(MenuMouse, a_new_player_takes_the_first_characters_points_and_levels) {
    CharacterType character = {};
    character.lSkillPoints = 40;
    // Levels 1 to 5, all different, so that a mix-up shows: the first goes to nCharm and the last
    // to nLeadership.
    for (int i = 0; i < 5; ++i) character.anLevel[i] = i + 1;
    g_pCharacters = &character;
    g_nCharacters = 1;
    g_pPlayerProfile = Profile_New();
    // An old name in the profile, to show that the new player replaces it with "Player".
    strcpy(g_pPlayerProfile->szName, "Someone");
    CMenu* m = AddMenu("_player");
    CButton* b = AddButton(m, "new_player");
    BOOL click = TRUE;
    MainMenu_OnClick(m, b, &click, &head);
    EXPECT_STREQ(g_pPlayerProfile->szName, "Player");
    EXPECT_EQ(g_pPlayerProfile->lSkillPoints, 40);
    EXPECT_EQ(g_pPlayerProfile->nCharm, 1);
    EXPECT_EQ(g_pPlayerProfile->nLeadership, 5);
    // The character is on the stack, so pointer and count are cleared together before it goes.
    g_pCharacters = nullptr;
    g_nCharacters = 0;
}

// Menus_ResetAll hides the menus that are not on by default and resets the buttons of those that
// are. Menus_ResetForMainMenu goes further: it also resets the buttons of hidden menus, puts lists
// back to their start and shows the menus on by default.
TEST_F(MenuMouse, the_resets_close_what_clicks_opened) {
    CMenu* a = AddMenu("a");
    CMenu* fixed = AddMenu("fixed");
    fixed->bOnByDefault = 1;
    CButton* opened = AddButton(fixed, "opened");
    CButton* always = AddButton(fixed, "always");
    always->bOnByDefault = 1;
    CButton* inA = AddButton(a, "inA");
    a->nListScroll = 3;
    Menus_ResetAll(head);
    EXPECT_EQ(a->nState, 0);
    EXPECT_EQ(inA->nState, KOR_BUTTON_IDLE);  // only the menus on by default have theirs reset
    EXPECT_EQ(opened->nState, KOR_BUTTON_DISABLED);
    EXPECT_EQ(always->nState, KOR_BUTTON_IDLE);
    fixed->nState = 0;  // hidden when another screen opened over it
    Menus_ResetForMainMenu(head);
    // Idle after the first reset and disabled after the second, which is where the two differ.
    EXPECT_EQ(inA->nState, KOR_BUTTON_DISABLED);
    EXPECT_EQ(a->nListScroll, 0);
    EXPECT_EQ(a->nState, 0);
    EXPECT_EQ(fixed->nState, 1) << "a menu on by default shows again";
}

}  // namespace
