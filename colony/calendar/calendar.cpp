// The calendar's step per frame: days at the game speed, the month's end and the
// real-time timers, with the events they post.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/calendar/calendar.h"
#include "colony/economy/colony.h"
#include "colony/economy/colony_numbers.h"
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/services/app_services.h"
#include "platform/runtime/kor_runtime.h"

// Measures real time against stored tick stamps and turns it into game days, month ends and timed
// events. Calendar_Tick runs days first, since the month's end compares the g_fToday they have
// just moved, and the real-time timers last. The steps share g_tNow and the globals below; results
// leave through MessageList_Add. Game speed acts only through g_fDayLength, so the timers keep
// their pace at any speed.
DWORD g_tLastDayTick = 0;
float g_fPrevDayLength = 0.0f;
float g_fLastMonthDay = 0.0f;
float g_fColonyTimeData = 0.0f;
int32_t g_lColonyTimeData = 0;
uint8_t g_bCalendarTimersSet = 0;
DWORD g_tCalendarSecondTick = 0;
DWORD g_tCalendarReportTick = 0;
DWORD g_tCalendarSlowTick = 0;

namespace {

// Milliseconds per game day, indexed by speed. Speed 0 still has a finite day of about 27.8 hours,
// so time nearly stops without a special case.
const float kSpeeds[KOR_GAME_SPEEDS] = {100000000.0f, 6000.0f, KOR_DAY_LENGTH_NEW_GAME, 500.0f, 100.0f};

// Milliseconds between g_tNow and t either way; the clock may wrap.
long long Since(DWORD t) { return std::llabs((long long)(int32_t)(g_tNow - t)); }

void Post(int code, const char* a1, const char* a2, const char* a3) {
    MessageList_Add(&g_MessageList, code, a1, a2, a3, 0);
}

void PostNumber(int code, long value) {
    char text[32];
    snprintf(text, sizeof text, "%ld", value);
    Post(code, text, "", "");
}

// A timer's first tick only starts it; later ticks fire it once more than period
// milliseconds have passed since it last fired.
bool Due(uint8_t bit, DWORD* last, long long period) {
    if (!(g_bCalendarTimersSet & bit)) {
        g_bCalendarTimersSet |= bit;
        *last = g_tNow;
        return false;
    }
    // Missed periods are not made up: after a 5,000 ms stall the 999 ms timer fires once, then
    // counts from now.
    if (Since(*last) <= period)
        return false;
    *last = g_tNow;
    return true;
}

void AdvanceDays(void) {
    // Time already elapsed under the old length is discarded, so it is never divided by the new
    // one.
    if (std::fabs(g_fDayLength - g_fPrevDayLength) > 0.5f) {
        g_fPrevDayLength = g_fDayLength;
        g_tLastDayTick = g_tNow;
        return;
    }
    // A day length of 0 or less (a damaged save) would make the days infinite:
    // time stands still instead.
    const long long elapsed = Since(g_tLastDayTick);
    if (!(g_fDayLength > 0.0f) || !((double)elapsed > g_fDayLength))
        return;
    // At 1,500 ms a day, 3,200 ms gives 2 days; the other 200 ms are lost when the interval
    // restarts at g_tNow below.
    double days = std::trunc((double)elapsed / g_fDayLength);
    if (days < 1.0)
        days = 1.0;
    Colony_StoreFloat(&g_fToday, g_fToday + days);
    Colony_StoreFloat(&g_fColonyTimeData, g_fColonyTimeData + days);
    g_tLastDayTick = g_tNow;
    char text[64];
    snprintf(text, sizeof text, "%.0f", g_fColonyTimeData);
    Post(29, text, "", "");
}

void EndMonth(CMyD3DApplication* app) {
    const float gap = g_bFixedRules ? 29.5f : 30.0f;
    // With whole-day steps, a gap of exactly 30 days passes 29.5 but not 30, so the original rules
    // need 31.
    if (!(std::fabs(g_fToday - g_fLastMonthDay) > gap))
        return;
    if (MissionList_GetResult(&g_MissionList) == 0 && g_Colony.lSummaryElapsed < INT32_MAX)
        ++g_Colony.lSummaryElapsed;
    char year[32], month[16];
    snprintf(year, sizeof year, "%ld", (long)Calendar_Year(g_fToday));
    snprintf(month, sizeof month, "%d", Calendar_Month(g_fToday));
    Post(20, year, month, "");
    // Set to today rather than moved on by one month, so a jump of 70 days ends a single month.
    g_fLastMonthDay = g_fToday;
    Colony_MonthlyUpdate(app);
    AnnounceNewBuildings(app);
}

void RunTimers(CMyD3DApplication* app) {
    if (Due(KOR_TIMER_SECOND, &g_tCalendarSecondTick, 999)) {
        if (g_lColonyTimeData < INT32_MAX)
            ++g_lColonyTimeData;
        PostNumber(1, g_lColonyTimeData);
        if (zr_rand() % 100 < 10) {
            Post(3, "", "", "");
            Colony_UpdateCreatureVariants(app, 1);
        }
        MissionList_CheckObjectives(&g_MissionList);
    }
    if (Due(KOR_TIMER_REPORT, &g_tCalendarReportTick, 120000)) {
        Colony_UpdateCreatureVariants(app, 0);
        PostNumber(5, g_ColonyStats.lWater);
        PostNumber(6, g_ColonyStats.lOxygen);
        PostNumber(4, g_ColonyStats.lPower);
        AnnounceNewBuildings(app);
    }
    // Due is tested before app, so the timer also restarts when app is null.
    if (Due(KOR_TIMER_SLOW, &g_tCalendarSlowTick, 200000) && app)
        KorApp_ReleaseMenuTextures(app->pMenus, 1);
}

}  // namespace

void Calendar_Tick(CMyD3DApplication* app) {
    AdvanceDays();
    EndMonth(app);
    RunTimers(app);
}

// Months have 30 days and years 360: day 95 gives 3 whole months, so month 4, and day 800 falls in
// year 2, counted from 0.
int Calendar_Month(float day) { return Colony_ToInt32((double)day * 0.033333335f) % 12 + 1; }

int32_t Calendar_Year(float day) { return Colony_ToInt32((double)day * 0.0027777778f); }

float Calendar_SpeedDayLength(int speed) {
    return speed >= 0 && speed < KOR_GAME_SPEEDS ? kSpeeds[speed] : 0.0f;
}

int Calendar_SetGameSpeed(int speed) {
    if (speed < 0 || speed >= KOR_GAME_SPEEDS)
        return 0;
    g_fDayLength = kSpeeds[speed];
    g_tLastDayTick = g_tNow;
    return 1;
}
