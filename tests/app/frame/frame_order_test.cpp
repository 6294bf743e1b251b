// The frame update's order on the tools' colony map: menus that took the mouse keep
// the click from the tools but not the keys from the camera, command 21 ends the frame
// before the tools, the periodic steps hold across the clock's wrap, and a long frame
// ends one month.
#include <initializer_list>

#include "colony/calendar/calendar.h"
#include "colony/economy/colony.h"
#include "frame_world.h"

namespace {

using FrameOrder = FrameWorld;

TEST_F(FrameOrder, MenusThatTookTheMouseKeepTheClickFromTheToolsButNotTheCamera) {
    const int house = Type("house", 300.0f);
    KorTestColony_Place(house, 10, 10, 0, 1);
    Tile(10, 10).bVisible = 1;
    g_nCursorMode = -1;
    g_App.abKeyState[g_anKorKey[1]] = 0x80;  // pan right held
    panel.nState = 1;
    const float x = g_fCamera0;
    Frame(16, true);
    EXPECT_EQ(Tile(10, 10).nBuilding, house) << "the click went to the menu";
    EXPECT_NE(g_fCamera0, x) << "the camera moves under a menu";

    panel.nState = 0;
    Frame(16, true);
    EXPECT_EQ(Tile(10, 10).nBuilding, -1) << "without the menu the click demolishes";
}

TEST_F(FrameOrder, CommandTwentyOneEndsTheFrameBeforeTheToolsAndTheClearing) {
    const int house = Type("house", 300.0f);
    KorTestColony_Place(house, 10, 10, 0, 1);
    Tile(10, 10).bVisible = 1;
    g_nCursorMode = -1;
    g_App.nZoomAmount = 3;
    g_nGameCommand = 21;
    Frame(16, true);
    EXPECT_EQ(g_nGameCommand, 0);
    EXPECT_EQ(Tile(10, 10).nBuilding, house) << "the tools did not run";
    EXPECT_EQ(g_App.nZoomAmount, 3) << "the input was not cleared";
    Frame(16, true);
    EXPECT_EQ(Tile(10, 10).nBuilding, -1) << "the next frame runs the tools";
    EXPECT_EQ(g_App.nZoomAmount, 0);
}

// Which of the three periodic steps fired in the last frame.
struct Fired {
    bool objects, messages, sun;
};

TEST_F(FrameOrder, ThePeriodsHoldAcrossTheClocksWrap) {
    for (uint32_t start : {1000000u, 0xFFFFFFFFu - 20u}) {
        SCOPED_TRACE(start);
        clock.SetMs(start);
        g_tNow = start;
        g_tBucketTick = (int)start;
        g_tMessageTick = g_tSunTick = start;
        DWORD objects = start, messages = start, sun = start;
        auto frame = [&](uint32_t ms) {
            g_bRefreshEffects = 0;
            Frame(ms);
            Fired f{g_bRefreshEffects != 0, g_tMessageTick != messages, g_tSunTick != sun};
            EXPECT_EQ(f.objects, (DWORD)g_tBucketTick != objects);
            objects = (DWORD)g_tBucketTick;
            messages = g_tMessageTick;
            sun = g_tSunTick;
            return f;
        };
        const Fired a = frame(30);  // 30 ms: nothing is more than its period away
        EXPECT_FALSE(a.objects || a.messages || a.sun);
        const Fired b = frame(1);  // 31: the objects
        EXPECT_TRUE(b.objects);
        EXPECT_FALSE(b.messages || b.sun);
        const Fired c = frame(30);  // 61: 30 since the objects
        EXPECT_FALSE(c.objects || c.messages || c.sun);
        const Fired d = frame(140);  // 201: the sun and the objects
        EXPECT_TRUE(d.objects && d.sun);
        EXPECT_FALSE(d.messages);
        const Fired e = frame(50);  // 251: the messages and the objects
        EXPECT_TRUE(e.objects && e.messages);
        EXPECT_FALSE(e.sun);
        const Fired f = frame(1000);  // a slow frame fires each once, without catching up
        EXPECT_TRUE(f.objects && f.messages && f.sun);
        EXPECT_EQ(g_tSunTick, g_tNow);
    }
}

TEST_F(FrameOrder, ALongFrameEndsOneMonth) {
    g_fPrevDayLength = g_fDayLength = KOR_DAY_LENGTH_NEW_GAME;
    g_tLastDayTick = g_tNow;
    g_fToday = g_fLastMonthDay = 0.0f;
    g_Colony.lSummaryElapsed = 0;
    Frame((uint32_t)(100 * KOR_DAY_LENGTH_NEW_GAME) + 10);  // a hundred days at once
    EXPECT_FLOAT_EQ(g_fToday, 100.0f);
    EXPECT_EQ(g_Colony.lSummaryElapsed, 1);
    EXPECT_FLOAT_EQ(g_fLastMonthDay, 100.0f);
    Frame(16);
    EXPECT_EQ(g_Colony.lSummaryElapsed, 1) << "the months skipped are not caught up";
}

}  // namespace
