// The fixture of the frame update's tests: the tools' colony map on g_App in a running
// game, a fake clock the frame reads, one menu over the whole screen that may be shown,
// and the frame's clocks stamped at the start.
#pragma once

#include <cstring>
#include <string>

#include "app/frame/frame_move.h"
#include "app/framework/framework.h"
#include "app/tools/tools_world.h"
#include "colony/services/app_state.h"
#include "fakes/fake_clock.h"
#include "platform/runtime/kor_timing.h"
#include "ui/menu/menu.h"

class FrameWorld : public ToolsWorld {
protected:
    void SetUp() override {
        ToolsWorld::SetUp();
        clock.SetMs(1000000);
        g_tNow = g_tPrevNow = 1000000;
        g_bAtMainMenu = 0;
        g_nIntroState = KOR_INTRO_GAME;
        g_nRenderMode = 0;
        g_bTextInput = 0;
        g_bDebugInfo = 0;
        g_nGameCommand = 0;
        g_nKorTicks = 1;
        g_tBucketTick = (int)g_tNow;
        g_tMessageTick = g_tSunTick = g_tLastShot = g_tNow;
        CMenu_CMenu(&panel);
        CMenuItem_SetName(&panel, "panel");
        panel.fX = panel.fY = 0.0f;
        panel.fWidth = panel.fHeight = 1.0f;
        panel.nState = 0;
        g_App.pMenus = &panel;
        g_nScreenWidth = g_App.nScreenWidth;
        g_nScreenHeight = g_App.nScreenHeight;
    }
    void TearDown() override {
        g_App.pMenus = nullptr;
        CMenu_Destroy(&panel);
        g_nGameCommand = 0;
        g_bAtMainMenu = 1;
        ToolsWorld::TearDown();
    }

    // One frame ms after the last, with a left click or not.
    void Frame(uint32_t ms = 16, bool click = false) {
        clock.AdvanceMs(ms);
        g_App.bLeftClick = click;
        g_App.bLeftDown = 0;
        CMyD3DApplication_FrameMove(&g_App);
        g_App.bLeftClick = 0;
    }
    // "launch.log" so far.
    std::string LaunchLog() const { return dir.ReadText("user/logs/launch.log"); }

    KorFakeClock clock;
    CMenu panel;
};
