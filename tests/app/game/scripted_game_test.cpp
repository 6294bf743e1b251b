// Games played through the window layer's events on the demo data set, every step a
// click on the demo menus or a key: the title is left, the main menu starts a sandbox
// colony (or the first mission), the build menus and the map place the demo colony's
// four buildings joined by tubes, a game month passes at the highest speed, the colony
// is saved under a typed name, the game is left for the main menu, the save is loaded
// from there and the exit button ends the program.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/game/scripted_game.h"
#include "app/framework/framework.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/buildings/building.h"
#include "colony/calendar/calendar.h"
#include "colony/economy/colony.h"
#include "colony/missions/mission.h"
#include "colony/messages/text_list.h"
#include "colony/services/app_state.h"
#include "colony/tools/tool_state.h"
#include "platform/window/sdlw_window.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"
#include "ui/menu/menu.h"

namespace {

TEST_F(ScriptedGame, FromTheTitleThroughAMonthOfAColonyToTheExit) {
    LeaveTitle();
    StartSandbox();
    EXPECT_EQ(g_bAtMainMenu, 0);
    ASSERT_NE(g_ppMapRows, nullptr) << "the new map is made";
    EXPECT_NE(LaunchLog().find("RS9\n"), std::string::npos);
    EXPECT_TRUE(Shown("bar"));
    EXPECT_FALSE(Shown("_mainmenu"));

    // The demo colony in a row on flattened ground: power plant, water filter, oxygen
    // plant and habitat dome, each joined to the next by a tube.
    // The ground under the row is made level (as the terrain tools would) and the
    // camera looks at it.
    const int n = g_nMapSize, row = n / 2, col = n / 2 - 3, level = g_ppMapRows[row][col].nHeight;
    for (int r = row - 2; r <= row + 3; ++r)
        for (int c = col - 2; c <= col + 10; ++c) {
            g_App.pTerrainVertices[r * (n + 1) + c].vPos[1] = 1.6f * (float)level;
            g_ppMapRows[r][c].nHeight = level;
            g_ppMapRows[r][c].bSloped = 0;
        }
    App_UpdateTerrainNormals(&g_App);
    App_FillTerrainBuffers(&g_App);
    // The eye stands back and to the left, so that the row lies right of the build menus.
    g_fCamera0 = g_fCamera3 = 3.0f * (float)(col + 1);
    g_fCamera1 = 1.6f * (float)level + 16.0f;
    g_fCamera2 = 3.0f * (float)row - 22.0f;
    g_fCamera4 = 1.6f * (float)level;
    g_fCamera5 = 3.0f * (float)row + 3.0f;
    g_fMoney = 1000000.0f;
    ClickButton("bar", "gamespeed_0");  // nothing is built or paid while the colony is laid out
    const int tube = ById(1), plant = ById(10), water = ById(11), oxygen = ById(12), dome = ById(20);
    struct Step {
        const char *menu, *category, *button;
        int type;
    };
    const Step line[] = {{"b2", "mc02", "t10", plant}, {"b2", "mc02", "t1", tube},  {"b2", "mc02", "t11", water},
                         {"b2", "mc02", "t1", tube},   {"b2", "mc02", "t12", oxygen}, {"b2", "mc02", "t1", tube},
                         {"b1", "mc01", "t20", dome}};
    for (int i = 0; i < 7; ++i) {
        ASSERT_GE(line[i].type, 0);
        Build(line[i].menu, line[i].category, line[i].button, line[i].type, row, col + i);
        if (HasFatalFailure()) return;
    }
    const float placed = g_fMoney;
    EXPECT_LT(placed, 1000000.0f) << "the buildings cost";

    ClickButton("bar", "gamespeed_4");
    EXPECT_EQ(g_fDayLength, 100.0f) << "the highest speed";
    const float today = g_fToday;
    const int32_t months = g_Colony.lSummaryElapsed;
    bool answered = false;
    for (int f = 0; f < 250 && g_Colony.lSummaryElapsed == months; ++f) {
        Frame();
        // A request of the colonists waits for its answer and holds the other menus.
        if (Shown("special_requests")) {
            ClickButton("special_requests", "special_yes");
            EXPECT_FALSE(Shown("special_requests")) << "the answer closes the request";
            answered = true;
        }
    }
    EXPECT_TRUE(answered) << "the trader's request of the month came and was answered";
    EXPECT_EQ(g_Colony.lSummaryElapsed, months + 1) << "a month ended";
    EXPECT_GT(g_fToday, today + 30.0f);
    EXPECT_TRUE(std::isfinite(g_fMoney));
    EXPECT_NE(g_fMoney, placed) << "the month's budget was paid";
    EXPECT_GT(g_Colony.fTotalExpenses, 0.0f);
    for (int t : {plant, water, oxygen, dome}) EXPECT_EQ(g_ppBuildings[t]->nPlaced, 1);
    EXPECT_EQ(g_ppBuildings[tube]->nPlaced, 3);

    // Saved under a typed name from the bar's save button.
    ClickButton("bar", "gamespeed_0");
    ClickButton("bar", "loadsave");
    ASSERT_TRUE(Shown("load_save"));
    EXPECT_EQ(g_bTextInput, 1) << "the save name is typed";
    for (int key : {6, 18, 15, 18, 17, 28}) Key(key);  // "colony"
    EXPECT_STREQ(g_szSaveName, "colony");
    ClickButton("load_save", "save");
    Frame();
    EXPECT_FALSE(Shown("load_save"));
    EXPECT_TRUE(m_dir.Exists("user/save_game/colony.sav") || m_dir.Exists("game/save_game/colony.sav"))
        << "the save is written";

    ClickButton("bar", "back_main");
    Frame();
    ASSERT_EQ(g_bAtMainMenu, 1);
    EXPECT_EQ(g_ppMapRows, nullptr) << "the map is freed";
    EXPECT_TRUE(Shown("_mainmenu")) << "the main menu is back";

    // The save loads from the main menu's load list.
    ClickButton("_mainmenu", "loadgame");
    ASSERT_TRUE(Shown("load_save"));
    ClickButton("load_save", "ls_item_0");
    EXPECT_STREQ(g_szSaveName, "colony");
    ClickButton("load_save", "load");
    Frame();
    EXPECT_EQ(g_bAtMainMenu, 0);
    ASSERT_NE(g_ppMapRows, nullptr) << "the saved map is back";
    for (int t : {plant, water, oxygen, dome}) EXPECT_EQ(g_ppBuildings[t]->nPlaced, 1);
    EXPECT_GE(g_ppMapRows[row][col].nBuilding, 0);

    ClickButton("bar", "back_main");
    Frame();
    ASSERT_EQ(g_bAtMainMenu, 1);
    ClickButton("_mainmenu", "mainmenu_exit");
    EXPECT_EQ(g_bQuit, 1) << "the exit button asks the window to close";

    // The close message the main loop sends then (the fixture's window class answers
    // for the game's procedure, so the message goes to it directly): the program shuts
    // down in order and the loop ends.
    CD3DApplication_MsgProc(&g_App, g_App.hWnd, WM_CLOSE, 0, 0);
    bool quit = false;
    MSG msg;
    while (!quit && sdlw_PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        quit = msg.message == WM_QUIT;
        if (!quit) {
            sdlw_TranslateMessage(&msg);
            sdlw_DispatchMessageA(&msg);
        }
    }
    EXPECT_TRUE(quit);
    created = false;
    EXPECT_NE(ExitLog().find("PostQuitMessage\n"), std::string::npos);
}

// The first mission starts from the main menu's mission list on its prepared map, and
// its won box leaves for the main menu.
TEST_F(ScriptedGame, TheMainMenuStartsTheFirstMission) {
    LeaveTitle();
    ClickButton("_mainmenu", "mainmenu_start");
    ClickButton("_player", "ID_mission1");
    ASSERT_NE(g_MissionList.pCurrent, nullptr);
    EXPECT_STREQ(MissionList_GetCurrentId(&g_MissionList), "ID_mission1");
    ClickButton("_player", "start_mission");
    Frame();
    EXPECT_EQ(g_bAtMainMenu, 0);
    ASSERT_NE(g_ppMapRows, nullptr);
    EXPECT_EQ(g_nMapSize, 21) << "the mission's start file";
    EXPECT_TRUE(Shown("bar"));
    ClickButton("bar", "b2");
    EXPECT_TRUE(Shown("b2"));
    ClickButton("b2", "mc02");
    ClickButton("b2", "t1");
    EXPECT_EQ(g_nSelectedBuilding, ById(1)) << "a tube, which the mission's funds cover";
    ClickButton("b2", "desc_build");
    EXPECT_EQ(g_nCursorMode, 1);
    ClickButton("b2", "button_x");
    EXPECT_FALSE(Shown("b2"));
    EXPECT_EQ(g_nCursorMode, 0) << "closing the menu puts the tool away";

    // Once the mission is won its box holds the game until it is left.
    MissionList_SetResult(&g_MissionList, 1);
    Frame();
    ASSERT_TRUE(Shown("mission_complete"));
    ClickButton("bar", "gamespeed_4");
    EXPECT_NE(g_fDayLength, 100.0f) << "the bar waits behind the box";
    ClickButton("mission_complete", "back_main");
    Frame();
    EXPECT_EQ(g_bAtMainMenu, 1);
    EXPECT_TRUE(Shown("_mainmenu"));
}

}  // namespace
