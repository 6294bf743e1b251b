/*
 * Plays the program from a test by filling its input queue and running main loop passes that
 * consume it. SetUp writes the demo folder, puts a scripted Direct3D object behind the loader
 * functions and creates the application. The helpers rest on Frame: MoveTo, Click and Key push
 * events and call it, ClickButton turns a menu's layout into a Click, and Build joins ClickButton,
 * ScreenOf and Click. What passes between them lives in the program's own globals, so TearDown
 * puts some of those back by hand. An ASSERT_ inside a helper ends that helper alone, so a caller
 * that must stop too has to check HasFatalFailure.
 */
#include "app/game/scripted_game.h"

#include <cstring>
#include <string>

#include "app/demostarts/demo_starts.h"
#include "app/framework/framework.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/services/install_services.h"
#include "app/sound/sound_manager.h"
#include "colony/buildings/building.h"
#include "colony/calendar/calendar.h"
#include "colony/missions/mission.h"
#include "colony/placing/placing.h"
#include "colony/services/app_state.h"
#include "colony/tools/tool_state.h"
#include "creatures/store/terrain_objects.h"
#include "platform/d3d/kor_d3d.h"
#include "platform/runtime/kor_settings.h"
#include "platform/sound/mci_al.h"
#include "platform/window/sdlw_window.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"
#include "tools/demodata/demodata.h"
#include "ui/menu/menu.h"

namespace {

// The loader functions take no context argument, so what they hand out goes through these
// variables, which SetUp fills before it installs kSystem.
IDirect3D8* s_created = nullptr;
// Its address alone is used, as a module handle that is not null.
int s_tag = 0;
std::string s_module;

IDirect3D8* WINAPI Create8(UINT) { return s_created; }
// The length is read back from the buffer, so a path cut to fit counts as cut: a long path with
// size 8 gives 7.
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

}  // namespace

void ScriptedGame::SetUp() {
#if defined(_WIN32)
    GTEST_SKIP() << "start-up opens the sound device through OpenAL, which the Windows tests under Wine lack";
#endif
    KorD3DAppTest::SetUp();
    App_InstallServices();  // as the program starts, whatever tests ran before
    const DemoFolders folders{m_dir.Join("game"), m_dir.Join("user")};
    // The first writer that fails ends SetUp before the program is created, and the test body is
    // then not run.
    for (auto write : {Demo_WriteLayout, Demo_WriteSounds, Demo_WriteParticles, Demo_WriteTables,
                       Demo_WriteBuildings, Demo_WriteModels, Demo_WriteObjects, Demo_WriteSurroundings,
                       Demo_WriteMessages, Demo_WriteMenus, Demo_WritePictures, Demo_WriteArt})
        ASSERT_TRUE(write(folders));
    KorSet_SetStr("display.mode", "windowed");
    d3d.adapters.push_back(KorFakeDirect3D::Adapter("Test Adapter", Modes({{800, 600}, {1024, 768}})));
    s_created = &d3d;
    s_module = m_dir.Join("game/Korvellan.exe");
    KorD3D_SetSystem(&kSystem);
    // The program's global construction makes the object store's lists before WinMain.
    if (!g_TerrainObjects.apLists) TerrainObjects_Construct(&g_TerrainObjects);
    g_bCalendarTimersSet = 0;  // the calendar's timers start with the first game frame
    g_App = CMyD3DApplication{};  // a global, zero before its construction
    CMyD3DApplication_Construct(&g_App);
    ASSERT_EQ(KorDemoStarts_WriteAll(&g_App), 1);  // the missions' start files
    g_bAtMainMenu = 1;  // as the program starts
    ASSERT_EQ(CD3DApplication_Create(&g_App, nullptr), S_OK);
    // The window has the focus and its first size message has come.
    sdl.windows.back().flags |= sdl3::WINDOW_INPUT_FOCUS;
    sdl.PushWindow(sdl3::EVENT_WINDOW_FOCUS_GAINED, Id());
    // Set by hand because Frame draws nothing while bActive is 0.
    g_App.bActive = 1;
    // Reached only when every assertion above held, since ASSERT_ returns from SetUp.
    created = true;
}

void ScriptedGame::TearDown() {
    // GoogleTest runs TearDown even after a failed or skipped SetUp, so the close message needs a
    // program that was really created. A test that closes the program itself clears the flag
    // first.
    if (created) CD3DApplication_MsgProc(&g_App, g_App.hWnd, WM_CLOSE, 0, 0);
    if (g_pSoundManager) {
        CSoundManager_dtor(g_pSoundManager);
        free(g_pSoundManager);
        g_pSoundManager = nullptr;
    }
    // These globals outlive the test. A leftover g_nIntroState, for one, would let Frame draw
    // before the next game has left its intro.
    g_hMCIWnd = nullptr;
    g_bQuit = 0;
    g_nIntroState = 0;
    KorD3DAppTest::TearDown();
}

// The clock moves first and the queue is emptied before drawing, so an event pushed before the
// call is handled ahead of this pass's picture.
void ScriptedGame::Frame(uint32_t ms) {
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

void ScriptedGame::MoveTo(float fx, float fy) {
    // This motion needs a frame of its own: read together with the next one, the two could add up
    // to a large negative motion and leave the cursor in the corner.
    sdl.PushMotion(Id(), 0, 0, -10000, -10000);
    Frame();
    // Halved because the program doubles motion: on a screen 800 wide, fx 0.5 sends 200 and the
    // cursor lands on 400.
    sdl.PushMotion(Id(), 0, 0, fx * (float)g_App.nScreenWidth / 2.0f, fy * (float)g_App.nScreenHeight / 2.0f);
    Frame();
}

void ScriptedGame::Click(float fx, float fy) {
    MoveTo(fx, fy);
    sdl.PushButton(Id(), 1, true, 0, 0);
    Frame();
    sdl.PushButton(Id(), 1, false, 0, 0);
    Frame();
    Frame();
}

void ScriptedGame::ClickButton(const char* menuName, const char* buttonName) {
    const CMenu* m = Menu_Find(g_App.pMenus, menuName);
    ASSERT_NE(m, nullptr) << menuName;
    ASSERT_EQ(m->nState, 1) << menuName << " is shown";
    const CMenuItem* b = m->pButtons;
    while (b && strcmp(b->szName, buttonName) != 0) b = b->pNext;
    ASSERT_NE(b, nullptr) << buttonName;
    ASSERT_GE(b->nState, 0) << buttonName << " is enabled";
    // Button positions count from the menu's corner, in screen fractions: a menu at 0.1 with a
    // button at 0.2 that is 0.1 wide is clicked at 0.35.
    Click(m->fX + b->fX + b->fWidth / 2.0f, m->fY + b->fY + b->fHeight / 2.0f);
}

void ScriptedGame::Key(int scancode) {
    sdl.PushKey(scancode, true);
    Frame();
    sdl.PushKey(scancode, false);
    Frame();
    // From the read of one press to the read of the next the clock moves 16 + 250 + 16 = 282 ms.
    Frame(250);
}

std::pair<float, float> ScriptedGame::ScreenOf(int row, int col) {
    // The pick works from the program's mouse position, so the search borrows it and puts it back
    // before returning.
    const int mx = g_App.nMouseX, my = g_App.nMouseY;
    // Left of the build menus' right edge and on the bar the menus take the mouse.
    const int left = g_App.nScreenWidth * 3 / 10, bottom = g_App.nScreenHeight * 9 / 10;
    double sx = 0.0, sy = 0.0;
    int hits = 0;
    for (int y = 0; y < bottom; y += 4)
        for (int x = left; x < g_App.nScreenWidth; x += 4) {
            g_App.nMouseX = x;
            g_App.nMouseY = y;
            // Reset for each point, so that a pick which writes nothing cannot count the tile
            // found at the point before.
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

void ScriptedGame::Build(const char* menu, const char* category, const char* button, int type, int row, int col) {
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
    // A negative nBuilding marks a tile without a building. The streamed values, the site check
    // among them, are evaluated only when the assertion fails.
    ASSERT_GE(g_ppMapRows[row][col].nBuilding, 0)
        << button << " placed at " << row << "," << col << "; site " << App_CheckBuildSite(&g_App, type, row, col, 0)
        << " cursor " << g_fCursorTileRow << "," << g_fCursorTileCol;
}

void ScriptedGame::StartSandbox() {
    ClickButton("_mainmenu", "mainmenu_start");
    ASSERT_TRUE(Shown("_player"));
    ClickButton("_player", "ID_sandbox1");
    ASSERT_NE(g_SandboxList.pCurrent, nullptr) << "the sea floor is chosen";
    ClickButton("_player", "start_sandbox");
}

void ScriptedGame::LeaveTitle() {
    PlayIntroVideo(&g_App);
    // Playback is ended by hand instead of waiting for the sound; when PlayIntroVideo has not left
    // the state at playing, there is nothing to stop.
    if (g_nIntroState == KOR_INTRO_PLAYING) Framework_MusicStopped(&g_App);  // the intro's sound ends
    ASSERT_EQ(g_nIntroState, KOR_INTRO_TITLE);
    Frame();
    EXPECT_TRUE(Shown("_title"));
    Click(0.1f, 0.9f);  // away from the main menu that comes next
    ASSERT_EQ(g_nIntroState, KOR_INTRO_GAME) << "a click leaves the title";
    EXPECT_EQ(g_bAtMainMenu, 1);
    EXPECT_TRUE(Shown("_mainmenu"));
}

// An unknown name gives false just as a hidden menu does.
bool ScriptedGame::Shown(const char* name) {
    const CMenu* m = Menu_Find(g_App.pMenus, name);
    return m && m->nState == 1;
}

int ScriptedGame::ById(int32_t id) {
    for (int i = 0; i < g_nBuildings; ++i)
        if (g_ppBuildings[i]->lId == id) return i;
    return -1;
}
