// The framework on fakes: one frame with its device checks, pauses, the window's
// messages, the shutdown order in "exit.log", the main loop ending on the quit
// flag, and the intro, title and music states.
#include <gtest/gtest.h>

#include <string>

#include "app/devices/d3d_devices.h"
#include "app/framework/framework.h"
#include "app/object/app_globals.h"
#include "fixtures/d3d_app_env.h"
#include "platform/d3d/kor_display.h"
#include "platform/runtime/kor_settings.h"
#include "platform/sound/mci_al.h"
#include "platform/window/sdlw_window.h"

namespace {

// Brings the application to the state after a good start-up without calling
// CD3DApplication_Create: window, device list, display settings and device are set up by hand, so
// each test can begin with a frame or a message.
class KorFramework : public KorD3DAppTest {
protected:
    void SetUp() override {
        KorD3DAppTest::SetUp();
        app.confirm = CMyD3DApplication_ConfirmDevice;
        app.Table().MsgProc = CD3DApplication_MsgProc;
        d3d.adapters.push_back(KorFakeDirect3D::Adapter("Test Adapter", Modes({{800, 600}, {1024, 768}})));
        // The game window with the framework's procedure.
        WNDCLASSA wc = {};
        wc.lpfnWndProc = WndProc;
        wc.lpszClassName = "Kor Framework";
        ASSERT_NE(sdlw_RegisterClassA(&wc), 0);
        window = sdlw_CreateWindowExA(0, "Kor Framework", "Korvellan", 0x11C40000, 0, 0, 816, 639, nullptr,
                                      nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        app->hWnd = app->hWndFocus = window;
        g_pD3DApp = &app.App();
        // These globals outlive a test, so each starts from a known value; a quit flag left at 1,
        // for instance, would carry over into the next main loop.
        g_bQuit = 0;
        g_dwAppPausedCount = 0;
        g_nIntroState = KOR_INTRO_GAME;
        g_hMCIWnd = nullptr;
        g_dwFpsFrames = 0;
        g_fFpsLastTime = (float)sdlw_timeGetTime();
        KorSet_SetStr("display.mode", "windowed");
        // The steps depend on this order: the fake adapter must already be in d3d to be listed,
        // and the display settings are resolved and the window prepared before the device is made.
        ASSERT_EQ(CD3DApplication_BuildDeviceList(&app.App()), S_OK);
        KorDisplay_Resolve(&app.App(), 1);
        KorDisplay_PrepareWindow(&app.App());
        ASSERT_EQ(CD3DApplication_Initialize3DEnvironment(&app.App()), S_OK);
        app->bReady = 1;
        // Drops the calls recorded while the device was set up, so the tests count only what their
        // own frames cause.
        app.calls.clear();
    }
    void TearDown() override {
        g_pD3DApp = nullptr;
        g_bQuit = 0;
        g_nIntroState = 0;
        g_dwAppPausedCount = 0;
        KorD3DAppTest::TearDown();
    }
    // The newest device made by the fake. Valid once SetUp has succeeded, as back() needs a list
    // that is not empty.
    KorFakeDevice& Device() { return *d3d.devices.back(); }
    HWND window = nullptr;
};

TEST_F(KorFramework, AFrameUpdatesDrawsAndPresentsInThatOrder) {
    EXPECT_EQ(CD3DApplication_Render3DEnvironment(&app.App()), S_OK);
    ASSERT_EQ(app.calls.size(), 2u);
    EXPECT_EQ(app.calls[0], "FrameMove");
    EXPECT_EQ(app.calls[1], "Render");
    EXPECT_EQ(Device().Count("Present"), 1);
}

TEST_F(KorFramework, ALostDeviceSkipsTheFrameAndOneThatNeedsAResetIsReset) {
    // A lost device is no error to the caller: the frame returns S_OK without updating or drawing,
    // so the main loop can try again.
    Device().hrCooperative = D3DERR_DEVICELOST;
    EXPECT_EQ(CD3DApplication_Render3DEnvironment(&app.App()), S_OK);
    EXPECT_TRUE(app.calls.empty());
    EXPECT_EQ(Device().Count("Present"), 0);

    // The frame that resets the device does nothing else: objects are invalidated and restored
    // around the reset, and the update waits for the next frame.
    Device().hrCooperative = D3DERR_DEVICENOTRESET;
    EXPECT_EQ(CD3DApplication_Render3DEnvironment(&app.App()), S_OK);
    EXPECT_EQ(Device().Count("Reset"), 1);
    EXPECT_EQ(app.Count("InvalidateDeviceObjects"), 1);
    EXPECT_EQ(app.Count("RestoreDeviceObjects"), 1);
    EXPECT_EQ(app.Count("FrameMove"), 0);

    // Any other failure is handed back unchanged.
    Device().hrCooperative = E_FAIL;
    EXPECT_EQ(CD3DApplication_Render3DEnvironment(&app.App()), E_FAIL);
}

TEST_F(KorFramework, AFailedUpdateEndsTheFrameAndSingleStepRunsItOnce) {
    app.hrFrameMove = E_FAIL;
    EXPECT_EQ(CD3DApplication_Render3DEnvironment(&app.App()), E_FAIL);
    EXPECT_EQ(app.Count("Render"), 0);
    EXPECT_EQ(Device().Count("Present"), 0);

    app.hrFrameMove = S_OK;
    // With movement stopped, the single step lets one update through and clears itself. The second
    // frame draws without updating, so the totals are 1 + 1 updates and 0 + 2 draws.
    app->bFrameMoving = 0;
    app->bSingleStep = 1;
    EXPECT_EQ(CD3DApplication_Render3DEnvironment(&app.App()), S_OK);
    EXPECT_EQ(CD3DApplication_Render3DEnvironment(&app.App()), S_OK);
    EXPECT_EQ(app.Count("FrameMove"), 2);  // the failed one and the single step
    EXPECT_EQ(app->bSingleStep, 0);
    EXPECT_EQ(app.Count("Render"), 2);
}

// Traced as a count of open pauses: 1, 2, 1 leaves the frames stopped, and 0 starts them again.
TEST_F(KorFramework, NestedPausesNeedAsManyResumes) {
    CD3DApplication_Pause(&app.App(), 1);
    CD3DApplication_Pause(&app.App(), 1);
    CD3DApplication_Pause(&app.App(), 0);
    EXPECT_EQ(app->bReady, 0);
    CD3DApplication_Pause(&app.App(), 0);
    EXPECT_EQ(app->bReady, 1);
    CD3DApplication_Pause(&app.App(), 0);  // one resume too many does not stop the frames
    EXPECT_EQ(app->bReady, 1);
    // Shows that the surplus resume was not saved up: had the count gone to -1, this pause would
    // only bring it back to 0.
    CD3DApplication_Pause(&app.App(), 1);
    EXPECT_EQ(app->bReady, 0);
}

TEST_F(KorFramework, MinimisingStopsTheActiveLoopAndRestoringResumesIt) {
    sdlw_SendMessageA(window, WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_EQ(app->bActive, 0);
    // A wParam of 0 is SIZE_RESTORED.
    sdlw_SendMessageA(window, WM_SIZE, 0, 0);
    EXPECT_EQ(app->bActive, 1);
    sdlw_SendMessageA(window, WM_SIZE, SIZE_MAXHIDE, 0);
    EXPECT_EQ(app->bActive, 0);
    MINMAXINFO info = {};
    CD3DApplication_MsgProc(&app.App(), window, WM_GETMINMAXINFO, 0, (LPARAM)&info);
    EXPECT_EQ(info.ptMinTrackSize.x, 100);
    EXPECT_EQ(info.ptMinTrackSize.y, 100);
}

TEST_F(KorFramework, TheQuitFlagClosesAfterItsFramePresentedAndTheLoopEnds) {
    // Set from inside the update, so the flag goes up while a frame is under way; that frame must
    // still draw and present before the loop closes the window.
    app.onFrameMove = [](CMyD3DApplication*) { g_bQuit = 1; };
    EXPECT_EQ(CD3DApplication_Run(&app.App()), 0);
    EXPECT_EQ(app.Count("FrameMove"), 1);
    // Read through the fake's own list, because the application's device pointer is null after
    // shutdown.
    EXPECT_EQ(d3d.devices.back()->Count("Present"), 1);
    EXPECT_EQ(app.Count("FinalCleanup"), 1);
    EXPECT_EQ(app->pd3dDevice, nullptr);
    EXPECT_EQ(app->pD3D, nullptr);
    const std::string log = ExitLog();
    // One unbroken text, so it fixes the order and also that nothing is logged in between. Spaces
    // and blank lines count.
    const std::string shutdown =
        "WM_CLOSE \n\nEntering Cleanup3DEnvironment\n->Entering InvalidateDeviceObjects\n"
        "->Entering DeleteDeviceObjects\nD3D deleted\nClean up 3D Env \nStop and reset Str. Sound \n"
        "Free Direct Input \nWM_DESTROY: \nPostThreadMessage WM_QUIT \nWaitFSO \n\nClose Notify Thread \n\n"
        "Close Notification Event\n\nStreaming sound deleted\nSound manager deleted \nDestroy Window \n"
        "PostQuitMessage\n";
    ASSERT_NE(log.find(shutdown), std::string::npos) << log;
    // The shutdown text itself starts with WM_CLOSE, so the search starts one character later to
    // find only a second close.
    EXPECT_EQ(log.find("WM_CLOSE", log.find(shutdown) + 1), std::string::npos);  // closed once
}

TEST_F(KorFramework, TheIntroEndsInTheTitleAndTheGameStartsWithoutMusicWhenItIsOff) {
    g_nIntroState = KOR_INTRO_PLAYING;
    // A stop notice moves the state on only while the intro plays; the same notice in the title
    // changes nothing.
    CD3DApplication_MsgProc(&app.App(), window, MCIWNDM_NOTIFYMODE, 0, MCI_MODE_STOP);
    EXPECT_EQ(g_nIntroState, KOR_INTRO_TITLE);
    CD3DApplication_MsgProc(&app.App(), window, MCIWNDM_NOTIFYMODE, 0, MCI_MODE_STOP);
    EXPECT_EQ(g_nIntroState, KOR_INTRO_TITLE);  // nothing plays in the title

    // Saved and put back on the last line. The checks in between are EXPECTs, which carry on after
    // a failure, so the restore is still reached.
    const int video = g_bDisableVideo, music = g_bDisableMusic, enabled = g_bMusicEnabled;
    g_bDisableVideo = 1;
    g_bDisableMusic = 1;
    PlayIntroVideo(&app.App());
    EXPECT_EQ(g_nIntroState, KOR_INTRO_GAME);
    EXPECT_EQ(g_bMusicEnabled, 0);
    EXPECT_EQ(LaunchLog().find("Music track loaded ok"), std::string::npos);
    g_bDisableVideo = video, g_bDisableMusic = music, g_bMusicEnabled = enabled;
}

}  // namespace
