// The menu test world.
#include "ui/menu/menu_fixture.h"

#include <cstdlib>

#include "app/object/app_globals.h"
#include "colony/economy/colony.h"
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/profiles/profile.h"
#include "colony/services/app_services.h"
#include "colony/tools/tool_state.h"
#include "platform/runtime/kor_path.h"
#include "fixtures/settings_start.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"

// Gives every menu test the same starting world and takes it down again. SetUp makes the folders,
// points the emulated paths at them, puts the shared globals to known values and installs the
// fakes for textures, clicks and text. The menus a test adds form a list from head, in the order
// they were added, and belong to the fixture. TearDown frees them and the device objects, then
// checks that the device has nothing left alive.
void MenuTest::SetUp() {
    ASSERT_TRUE(dir.MakeDir("game/menu_graphics"));
    ASSERT_TRUE(dir.MakeDir("user"));
    ASSERT_TRUE(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()));
    KorDir_Set(g_szGameDir);
    KorSettings_Reset();
    ASSERT_EQ(KorTest_StartSettings(), 1);
    g_nScreenWidth = 800;
    g_nScreenHeight = 600;
    g_tNow = 1000000;
    g_nGameCommand = 0;
    g_nMenuItems = 0;
    g_pFocusMenu = nullptr;
    g_nActiveMenuId = -1;
    g_pHotButton = nullptr;
    g_szTooltip[0] = '\0';
    g_bSummaryShown = 0;
    g_tLastRepeat = 0;
    g_bAtMainMenu = 0;
    g_bTextInput = 0;
    g_szSaveName[0] = '\0';
    g_nCursorMode = 0;
    // Minus one means nothing is selected; zero would be the first entry of a table.
    g_nSelectedBuilding = -1;
    g_nSelectedResearch = -1;
    g_nSelectedPersonnel = -1;
    g_nSelectedTreasure = -1;
    g_bInteriorView = 0;
    g_bMenuEditMode = 0;
    g_bAllButtonsClickable = 0;
    g_bQuit = 0;
    g_fCursorTileRow = g_fCursorTileCol = -1.0f;
    g_MissionList = MissionList{};
    g_SandboxList = MissionList{};
    g_SpecialRequests.pQueue = nullptr;
    g_ColonyStats = ColonyStats{};
    g_fDayLength = 1500.0f;
    MenuTex_ResetMissing();
    g_KorTextureLoads.clear();
    g_KorInGameClicks.clear();
    g_nKorInGameResult = -1;
    g_KorDrawnTexts.clear();
    KorAppServices services = {};
    services.CreateTextureColorKey = KorFake_CreateTextureColorKey;
    services.InGameClick = KorFake_InGameClick;
    services.DrawText = KorFake_DrawText;
    KorAppServices_Install(&services);
}

void MenuTest::TearDown() {
    FreeMenus();
    Menu_InvalidateDeviceObjects();
    free(g_pPlayerProfile);
    g_pPlayerProfile = nullptr;
    g_MissionList = MissionList{};
    g_SandboxList = MissionList{};
    KorSettings_Reset();
    KorAppServices_Reset();
    // Counted last, since the menus' textures and the quad buffer have to be released first.
    EXPECT_EQ(device.LiveResources(), 0);
}

void MenuTest::FreeMenus() {
    while (head) {
        // The link is read before its menu is freed. The head ends up null, so a second call does
        // nothing.
        CMenu* next = (CMenu*)head->pNext;
        CMenu_Destroy(head);
        free(head);
        head = next;
    }
}

CMenu* MenuTest::AddMenu(const char* name, float x, float y, float w, float h) {
    CMenu* m = (CMenu*)calloc(1, sizeof(CMenu));
    CMenu_CMenu(m);
    CMenuItem_SetName(m, name);
    m->fX = x, m->fY = y, m->fWidth = w, m->fHeight = h;
    m->nState = 1;
    // Walks the links themselves, not the menus, so an empty list needs no case of its own: the
    // new menu is written to whichever link is null, at first the head.
    CMenuItem** link = (CMenuItem**)&head;
    while (*link) link = &(*link)->pNext;
    *link = m;
    return m;
}

CButton* MenuTest::AddButton(CMenu* menu, const char* name, float x, float y, float w, float h) {
    CButton* b = CMenu_AddButton(menu, name, x, y, w, h);
    b->nState = KOR_BUTTON_IDLE;
    return b;
}

std::vector<std::string> MenuTest::Order() const {
    std::vector<std::string> out;
    for (CMenuItem* m = head; m; m = m->pNext) out.push_back(m->szName);
    return out;
}

// Two bytes are enough, because the fake loader merely opens the file and then makes its own 4 by
// 4 texture.
void MenuTest::WritePicture(const std::string& name) { ASSERT_TRUE(dir.WriteFile("game/menu_graphics/" + name, "BM")); }
