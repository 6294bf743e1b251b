// A game played through the window layer's events on the demo data set: the title is
// left with a click, the main menu starts a sandbox colony, the demo colony's four
// buildings are placed joined by tubes, a game month passes at the highest speed, the
// game is left for the main menu and the close message ends the program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "app/framework/framework.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/sound/sound_manager.h"
#include "colony/buildings/building.h"
#include "colony/calendar/calendar.h"
#include "colony/economy/colony.h"
#include "colony/missions/mission.h"
#include "colony/placing/placing.h"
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
        const DemoFolders folders{m_dir.Join("game"), m_dir.Join("user")};
        for (auto write : {Demo_WriteLayout, Demo_WriteSounds, Demo_WriteParticles, Demo_WriteTables,
                           Demo_WriteBuildings, Demo_WriteModels, Demo_WriteObjects, Demo_WriteMissionStarts,
                           Demo_WriteSurroundings, Demo_WriteMessages, Demo_WriteMenus, Demo_WritePictures,
                           Demo_WriteArt})
            ASSERT_TRUE(write(folders));
        KorSet_SetStr("display.mode", "windowed");
        d3d.adapters.push_back(KorFakeDirect3D::Adapter("Test Adapter", Modes({{800, 600}, {1024, 768}})));
        s_created = &d3d;
        s_module = m_dir.Join("game/Korvellan.exe");
        KorD3D_SetSystem(&kSystem);
        CMyD3DApplication_Construct(&g_App);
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
        if (g_App.bActive && g_App.bReady && g_nIntroState > KOR_INTRO_PLAYING)
            ASSERT_EQ(CD3DApplication_Render3DEnvironment(&g_App), S_OK);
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
    PlayIntroVideo(&g_App);
    if (g_nIntroState == KOR_INTRO_PLAYING) Framework_MusicStopped(&g_App);  // the intro's sound ends
    ASSERT_EQ(g_nIntroState, KOR_INTRO_TITLE);
    Frame();
    EXPECT_TRUE(Shown("_title"));

    Click(0.1f, 0.9f);  // away from the main menu that comes next
    ASSERT_EQ(g_nIntroState, KOR_INTRO_GAME) << "a click leaves the title";
    EXPECT_EQ(g_bAtMainMenu, 1);
    EXPECT_TRUE(Shown("_mainmenu"));

    Click(0.5f, 0.32f);  // "mainmenu_start": the player screen
    ASSERT_TRUE(Shown("_player"));
    // The demo's menus have no scenario list yet: its first scenario is chosen.
    ASSERT_NE(g_SandboxList.pHead, nullptr);
    g_SandboxList.pCurrent = g_SandboxList.pHead;
    Click(0.5f, 0.32f);  // "start_sandbox"
    EXPECT_EQ(g_bAtMainMenu, 0);
    ASSERT_NE(g_ppMapRows, nullptr) << "the new map is made";
    EXPECT_NE(LaunchLog().find("RS9\n"), std::string::npos);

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
    g_fCamera0 = g_fCamera3 = 3.0f * (float)(col + 4);
    g_fCamera1 = 1.6f * (float)level + 18.0f;
    g_fCamera2 = 3.0f * (float)row - 24.0f;
    g_fCamera4 = 1.6f * (float)level;
    g_fCamera5 = 3.0f * (float)row + 3.0f;
    g_fMoney = 1000000.0f;
    const int tube = ById(1), plant = ById(10), water = ById(11), oxygen = ById(12), dome = ById(20);
    const int line[] = {plant, tube, water, tube, oxygen, tube, dome};
    for (int i = 0; i < 7; ++i) {
        ASSERT_GE(line[i], 0);
        ASSERT_EQ(App_PlaceBuilding(&g_App, line[i], row, col + i, line[i] == tube ? 1 : 0), KOR_SITE_OK) << i;
    }
    const float placed = g_fMoney;
    EXPECT_LT(placed, 1000000.0f) << "the buildings cost";

    ASSERT_EQ(Calendar_SetGameSpeed(KOR_GAME_SPEEDS - 1), 1);
    const float today = g_fToday;
    const int32_t months = g_Colony.lSummaryElapsed;
    for (int f = 0; f < 250 && g_Colony.lSummaryElapsed == months; ++f) Frame();
    EXPECT_EQ(g_Colony.lSummaryElapsed, months + 1) << "a month ended";
    EXPECT_GT(g_fToday, today + 30.0f);
    EXPECT_TRUE(std::isfinite(g_fMoney));
    EXPECT_NE(g_fMoney, placed) << "the month's budget was paid";
    EXPECT_GT(g_Colony.fTotalExpenses, 0.0f);
    for (int t : {plant, water, oxygen, dome}) EXPECT_EQ(g_ppBuildings[t]->nPlaced, 1);
    EXPECT_EQ(g_ppBuildings[tube]->nPlaced, 3);

    g_nGameCommand = 15;  // the in-game menu's way back
    Frame();
    ASSERT_EQ(g_bAtMainMenu, 1);
    EXPECT_EQ(g_ppMapRows, nullptr) << "the map is freed";

    // The close message the main loop sends (the fixture's window class answers for the
    // game's procedure, so the message goes to it directly): the program shuts down in
    // order and the loop ends.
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

}  // namespace
