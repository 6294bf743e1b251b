// Start-up on fakes: the window made when there is none, the steps in "launch.log",
// the sound manager and the device, and the failures that end the program (Direct3D
// that cannot be loaded, game data that cannot be loaded).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/devices/d3d_devices.h"
#include "app/framework/framework.h"
#include "app/object/app_globals.h"
#include "app/sound/sound_manager.h"
#include "fixtures/d3d_app_env.h"
#include "platform/d3d/kor_d3d.h"
#include "platform/runtime/kor_settings.h"
#include "platform/window/sdlw_window.h"

namespace {

// The Direct3D start-up's system: d3d8.dll loads (or not) and its Direct3DCreate8
// answers the fixture's fake Direct3D object.
IDirect3D8* s_created = nullptr;
bool s_loads = true;
std::string s_module;
// Only its address matters: Load hands it out as the module handle and Proc compares against it,
// so no real library is needed.
int s_tag = 0;

IDirect3D8* WINAPI Create8(UINT) { return s_created; }
// Returns the length of what landed in buf, so a path longer than the buffer counts as cut, at
// most size - 1.
DWORD ModuleName(char* buf, DWORD size) {
    snprintf(buf, size, "%s", s_module.c_str());
    return (DWORD)strlen(buf);
}
// Compares just the last eight characters, so the library may be asked for with any folder in
// front. The size test has to come first: on a shorter name n.size() - 8 would wrap to a huge
// position and compare would throw.
HMODULE Load(const char* name) {
    const std::string n = name;
    return s_loads && n.size() >= 8 && n.compare(n.size() - 8, 8, "d3d8.dll") == 0 ? (HMODULE)&s_tag : nullptr;
}
// Answers for the handle from Load and the exact export name, otherwise null. The cast passes
// through void (*)(void) because GCC exempts that type from its warning about casts between unlike
// function types.
FARPROC Proc(HMODULE module, const char* name) {
    if (module != (HMODULE)&s_tag || strcmp(name, "Direct3DCreate8") != 0) return nullptr;
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)(void)>(Create8));
}
BOOL Free(HMODULE) { return TRUE; }
const KorD3DSystem kSystem = {ModuleName, Load, Proc, Free};

HRESULT s_sceneResult = S_OK;
RECT s_clientAtLoad;  // the client area while the game data loads, before the display settings place the window
// Stands in for loading the game data. The client area is noted before the result is returned, so
// it is filled in on the failing path too.
HRESULT OneTimeSceneInit(CMyD3DApplication* app) {
    sdlw_GetClientRect(app->hWnd, &s_clientAtLoad);
    return s_sceneResult;
}

class KorFrameworkCreate : public KorD3DAppTest {
protected:
    void SetUp() override {
        KorD3DAppTest::SetUp();
        app.confirm = CMyD3DApplication_ConfirmDevice;
        app.Table().OneTimeSceneInit = OneTimeSceneInit;
        app.Table().AdjustWindowForChange = CD3DApplication_AdjustWindowForChange;
        d3d.adapters.push_back(KorFakeDirect3D::Adapter("Test Adapter", Modes({{800, 600}, {1024, 768}})));
        KorSet_SetStr("display.mode", "windowed");
        s_created = &d3d;
        s_loads = true;
        s_sceneResult = S_OK;
        s_module = m_dir.Join("game/Korvellan.exe");
        KorD3D_SetSystem(&kSystem);
        // Start-up has to fill this in itself; a pointer left here would let the later checks on
        // pD3D pass without it.
        app->pD3D = nullptr;
    }
    void TearDown() override {
        // The manager lives in malloc memory, so its destructor function runs first and free
        // follows. The pointer must end null, as another test expects no manager after a start-up
        // that failed early.
        if (g_pSoundManager) {
            CSoundManager_dtor(g_pSoundManager);
            free(g_pSoundManager);
            g_pSoundManager = nullptr;
        }
        g_hMCIWnd = nullptr;
        KorD3DAppTest::TearDown();
    }
};

TEST_F(KorFrameworkCreate, WithoutAWindowItMakesOneOf800By600AndNotesEveryStep) {
#if defined(_WIN32)
    GTEST_SKIP() << "start-up opens the sound device through OpenAL, which the Windows tests under Wine lack";
#endif
    app->hWnd = app->hWndFocus = nullptr;
    ASSERT_EQ(CD3DApplication_Create(&app.App(), nullptr), S_OK);
    ASSERT_NE(app->hWnd, nullptr);
    EXPECT_EQ(app->hWndFocus, app->hWnd);
    EXPECT_EQ(s_clientAtLoad.right - s_clientAtLoad.left, 800);
    EXPECT_EQ(s_clientAtLoad.bottom - s_clientAtLoad.top, 600);
    EXPECT_EQ(sdl.windows.back().title, "Korvellan");
    EXPECT_EQ(app->pD3D, &d3d);
    EXPECT_NE(app->pd3dDevice, nullptr);
    EXPECT_EQ(app->bReady, 1);
    EXPECT_NE(g_pSoundManager, nullptr);
    EXPECT_NE(g_hMCIWnd, nullptr);
    const std::string log = LaunchLog();
    const char* steps[] = {"Register the windows class - OK\nRender window created\n"
                           "Entering creation of Direct3D Object ...\n",
                           "Direct3D object created - OK\nList od Direct3D adapters created.\n",
                           "SoundManager created.\nSound initialized\nNotify thread created\n"
                           "OneTimeSceneInit OK\n",
                           "3DEnvironment Initialized\nDirect Input ok\n"};
    // Each search begins where the last match began, which ties the entries to this order. Other
    // lines may stand between two entries but not inside one.
    size_t at = 0;
    for (const char* step : steps) {
        size_t found = log.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << "\nin:\n" << log;
        at = found;
    }
    EXPECT_TRUE(sdl.boxes.empty());
}

TEST_F(KorFrameworkCreate, Direct3DThatCannotBeLoadedEndsTheStartUp) {
    s_loads = false;
    EXPECT_EQ(CD3DApplication_Create(&app.App(), nullptr), KOR_APPERR_NODIRECT3D);
    EXPECT_EQ(app->pD3D, nullptr);
    // The failure comes back before the sound manager is made, so nothing of it is left to undo.
    EXPECT_EQ(g_pSoundManager, nullptr);
    EXPECT_EQ(LaunchLog().find("Direct3D object created - OK"), std::string::npos);
}

TEST_F(KorFrameworkCreate, GameDataThatFailsShowsTheExitBoxAndReleasesDirect3D) {
#if defined(_WIN32)
    GTEST_SKIP() << "start-up opens the sound device through OpenAL, which the Windows tests under Wine lack";
#endif
    s_sceneResult = E_OUTOFMEMORY;
    // Create8 hands the object out without adding a reference, so start-up's release of it on
    // failure takes the count one below this value.
    const int refs = d3d.nRefs;
    EXPECT_EQ(CD3DApplication_Create(&app.App(), nullptr), E_OUTOFMEMORY);
    EXPECT_EQ(app->pD3D, nullptr);
    EXPECT_EQ(d3d.nRefs, refs - 1);
    // Has to be an ASSERT, since the next lines index boxes[0].
    ASSERT_EQ(sdl.boxes.size(), 1u);
    EXPECT_NE(sdl.boxes[0].message.find("Not enough memory."), std::string::npos) << sdl.boxes[0].message;
    EXPECT_NE(sdl.boxes[0].message.find("This sample will now exit."), std::string::npos);
    EXPECT_EQ(app->pd3dDevice, nullptr);
}

}  // namespace
