// Games played through the window layer's events on the demo data set, every step a
// click on the demo menus or a key: the title is left, the main menu starts a sandbox
// colony (or the first mission), the build menus and the map place the demo colony's
// four buildings joined by tubes, a game month passes at the highest speed, the colony
// is saved under a typed name, the game is left for the main menu, the save is loaded
// from there and the exit button ends the program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "app/demostarts/demo_starts.h"
#include "app/framework/framework.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/services/install_services.h"
#include "app/sound/sound_manager.h"
#include "colony/buildings/building.h"
#include "colony/calendar/calendar.h"
#include "colony/economy/colony.h"
#include "colony/missions/mission.h"
#include "colony/messages/text_list.h"
#include "colony/placing/placing.h"
#include "colony/services/app_state.h"
#include "colony/tools/tool_state.h"
#include "fixtures/d3d_app_env.h"
#include "platform/d3d/kor_d3d.h"
#include "platform/runtime/kor_settings.h"
#include "platform/sound/mci_al.h"
#include "platform/window/sdlw_window.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"
#include "tools/demodata/demodata.h"
#include "ui/menu/menu.h"

namespace {

IDirect3D8* s_created = nullptr;
int s_tag = 0;
std::string s_module;

IDirect3D8* WINAPI Create8(UINT) { return s_created; }
DWORD ModuleName(char* buf, DWORD size) {
    snprintf(buf, size, "%s", s_module.c_str());
    return (DWORD)strlen(buf);
}
HMODULE Load(const char*) { return (HMODULE)&s_tag; }
FARPROC Proc(HMODULE, const char* name) {
    if (strcmp(name, "Direct3DCreate8") != 0) return nullptr;
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)(void)>(Create8));
}
BOOL Free(HMODULE) { return TRUE; }
const KorD3DSystem kSystem = {ModuleName, Load, Proc, Free};

class ScriptedGame : public KorD3DAppTest {
protected:
    void SetUp() override {
#if defined(_WIN32)
        GTEST_SKIP() << "start-up opens the sound device through OpenAL, which the Windows tests under Wine lack";
#endif
        KorD3DAppTest::SetUp();
        App_InstallServices();  // as the program starts, whatever tests ran before
        const DemoFolders folders{m_dir.Join("game"), m_dir.Join("user")};
        for (auto write : {Demo_WriteLayout, Demo_WriteSounds, Demo_WriteParticles, Demo_WriteTables,
                           Demo_WriteBuildings, Demo_WriteModels, Demo_WriteObjects, Demo_WriteSurroundings,
                           Demo_WriteMessages, Demo_WriteMenus, Demo_WritePictures, Demo_WriteArt})
            ASSERT_TRUE(write(folders));
        KorSet_SetStr("display.mode", "windowed");
        d3d.adapters.push_back(KorFakeDirect3D::Adapter("Test Adapter", Modes({{800, 600}, {1024, 768}})));
        s_created = &d3d;
        s_module = m_dir.Join("game/Korvellan.exe");
        KorD3D_SetSystem(&kSystem);
        CMyD3DApplication_Construct(&g_App);
        ASSERT_EQ(KorDemoStarts_WriteAll(&g_App), 1);  // the missions' start files
        g_bAtMainMenu = 1;  // as the program starts
        ASSERT_EQ(CD3DApplication_Create(&g_App, nullptr), S_OK);
        // The window has the focus and its first size message has come.
        sdl.windows.back().flags |= sdl3::WINDOW_INPUT_FOCUS;
        sdl.PushWindow(sdl3::EVENT_WINDOW_FOCUS_GAINED, Id());
        g_App.bActive = 1;
        created = true;
    }
    void TearDown() override {
        if (created) CD3DApplication_MsgProc(&g_App, g_App.hWnd, WM_CLOSE, 0, 0);
        if (g_pSoundManager) {
            CSoundManager_dtor(g_pSoundManager);
            free(g_pSoundManager);
            g_pSoundManager = nullptr;
        }
        g_hMCIWnd = nullptr;
        g_bQuit = 0;
        g_nIntroState = 0;
        KorD3DAppTest::TearDown();
    }

    sdl3::WindowID Id() const { return sdl.windows.back().id; }
    // One pass of the main loop: the messages, then a frame once the intro is over.
    void Frame(uint32_t ms = 16) {
        m_clock.AdvanceMs(ms);
        MSG msg;
        while (sdlw_PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            sdlw_TranslateMessage(&msg);
            sdlw_DispatchMessageA(&msg);
        }
        if (g_App.bActive && g_App.bReady && g_nIntroState > KOR_INTRO_PLAYING) {
            ASSERT_EQ(CD3DApplication_Render3DEnvironment(&g_App), S_OK);
        }
    }
    // The cursor to a point given as fractions of the screen: into the top-left corner
    // first, then there (the cursor moves twice the mouse's motion).
    void MoveTo(float fx, float fy) {
        sdl.PushMotion(Id(), 0, 0, -10000, -10000);
        Frame();
        sdl.PushMotion(Id(), 0, 0, fx * (float)g_App.nScreenWidth / 2.0f, fy * (float)g_App.nScreenHeight / 2.0f);
        Frame();
    }
    // A left click: pressed in one frame, released in the next.
    void Click(float fx, float fy) {
        MoveTo(fx, fy);
        sdl.PushButton(Id(), 1, true, 0, 0);
        Frame();
        sdl.PushButton(Id(), 1, false, 0, 0);
        Frame();
        Frame();
    }
    // A click on the middle of a button of a shown menu, where the layout put it.
    void ClickButton(const char* menuName, const char* buttonName) {
        const CMenu* m = Menu_Find(g_App.pMenus, menuName);
        ASSERT_NE(m, nullptr) << menuName;
        ASSERT_EQ(m->nState, 1) << menuName << " is shown";
        const CMenuItem* b = m->pButtons;
        while (b && strcmp(b->szName, buttonName) != 0) b = b->pNext;
        ASSERT_NE(b, nullptr) << buttonName;
        ASSERT_GE(b->nState, 0) << buttonName << " is enabled";
        Click(m->fX + b->fX + b->fWidth / 2.0f, m->fY + b->fY + b->fHeight / 2.0f);
    }
    // A key pressed in one frame and let go in the next, then a pause as between two
    // key strokes (the same key again so soon would count as held).
    void Key(int scancode) {
        sdl.PushKey(scancode, true);
        Frame();
        sdl.PushKey(scancode, false);
        Frame();
        Frame(250);
    }
    // Where on the screen (fractions) the cursor points at the middle of the tile: the
    // centre of the points of a grid over the screen whose pick gives it; (-1, -1)
    // when none does.
    std::pair<float, float> ScreenOf(int row, int col) {
        const int mx = g_App.nMouseX, my = g_App.nMouseY;
        // Left of the build menus' right edge and on the bar the menus take the mouse.
        const int left = g_App.nScreenWidth * 3 / 10, bottom = g_App.nScreenHeight * 9 / 10;
        double sx = 0.0, sy = 0.0;
        int hits = 0;
        for (int y = 0; y < bottom; y += 4)
            for (int x = left; x < g_App.nScreenWidth; x += 4) {
                g_App.nMouseX = x;
                g_App.nMouseY = y;
                g_fCursorTileRow = g_fCursorTileCol = -1.0f;
                App_PickTile(&g_App);
                if ((int)g_fCursorTileRow != row || (int)g_fCursorTileCol != col) continue;
                sx += x;
                sy += y;
                ++hits;
            }
        g_App.nMouseX = mx;
        g_App.nMouseY = my;
        if (hits == 0) return {-1.0f, -1.0f};
        return {(float)(sx / hits) / (float)g_App.nScreenWidth, (float)(sy / hits) / (float)g_App.nScreenHeight};
    }
    // The building chosen in its build menu and put down on the tile with the map tool.
    void Build(const char* menu, const char* category, const char* button, int type, int row, int col) {
        ClickButton("bar", menu);
        ASSERT_TRUE(Shown(menu));
        ClickButton(menu, category);
        ClickButton(menu, button);
        ASSERT_EQ(g_nSelectedBuilding, type) << button;
        ClickButton(menu, "desc_build");
        ASSERT_EQ(g_nCursorMode, 1) << "the placing tool";
        const std::pair<float, float> at = ScreenOf(row, col);
        ASSERT_GE(at.first, 0.0f) << "tile " << row << "," << col << " is in view";
        Click(at.first, at.second);
        ASSERT_GE(g_ppMapRows[row][col].nBuilding, 0)
            << button << " placed at " << row << "," << col << "; site " << App_CheckBuildSite(&g_App, type, row, col, 0)
            << " cursor " << g_fCursorTileRow << "," << g_fCursorTileCol;
    }
    void StartSandbox() {
        ClickButton("_mainmenu", "mainmenu_start");
        ASSERT_TRUE(Shown("_player"));
        ClickButton("_player", "ID_sandbox1");
        ASSERT_NE(g_SandboxList.pCurrent, nullptr) << "the sea floor is chosen";
        ClickButton("_player", "start_sandbox");
    }
    void LeaveTitle() {
        PlayIntroVideo(&g_App);
        if (g_nIntroState == KOR_INTRO_PLAYING) Framework_MusicStopped(&g_App);  // the intro's sound ends
        ASSERT_EQ(g_nIntroState, KOR_INTRO_TITLE);
        Frame();
        EXPECT_TRUE(Shown("_title"));
        Click(0.1f, 0.9f);  // away from the main menu that comes next
        ASSERT_EQ(g_nIntroState, KOR_INTRO_GAME) << "a click leaves the title";
        EXPECT_EQ(g_bAtMainMenu, 1);
        EXPECT_TRUE(Shown("_mainmenu"));
    }
    static bool Shown(const char* name) {
        const CMenu* m = Menu_Find(g_App.pMenus, name);
        return m && m->nState == 1;
    }
    static int ById(int32_t id) {
        for (int i = 0; i < g_nBuildings; ++i)
            if (g_ppBuildings[i]->lId == id) return i;
        return -1;
    }

    bool created = false;
};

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
