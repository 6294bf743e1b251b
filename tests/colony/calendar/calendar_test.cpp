// The calendar: whole days from g_tNow, the month's end of each rule set, the game
// speed, the real-time timers and the events posted.
#include <cmath>

#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/calendar/calendar.h"
#include "colony/harness/colony_world.h"
#include "colony/missions/mission.h"
#include "ui/menu/menu.h"

namespace {

using Events = std::vector<std::string>;

// A running game at day 725 whose last month's end was on that day, with the
// real-time timers started at 0.
class Calendar : public ColonyRules {
protected:
    // The base set-up runs first, then both day values are set before the one tick that starts the
    // timers. Whatever that tick posts is taken and dropped, so a test sees only its own events.
    void SetUp() override {
        ColonyRules::SetUp();
        g_fToday = g_fLastMonthDay = 725.0f;
        Calendar_Tick(&app);
        KorTestColony_TakeEvents();
    }
    // Ticks at the time; the events the tick posted.
    Events TickAt(DWORD t) {
        // The clock is set before the tick because Calendar_Tick reads the time from g_tNow.
        // Taking the events empties the store, so two calls in a row never report the same event
        // twice.
        g_tNow = t;
        Calendar_Tick(&app);
        return KorTestColony_TakeEvents();
    }
    // The tick's day and month events (29 and 20), without the timers'.
    Events DaysAt(DWORD t) {
        // The time still passes for the real-time timers here; only their events are left out of
        // the result.
        Events days;
        for (const std::string& e : TickAt(t))
            if (e.rfind("29|", 0) == 0 || e.rfind("20|", 0) == 0)
                days.push_back(e);
        return days;
    }
    // One application serves the whole suite, so a test that sets a member of it has to put it
    // back.
    static CMyD3DApplication app;
};

CMyD3DApplication Calendar::app;

TEST_P(Calendar, whole_days_only_the_rest_of_a_day_is_lost) {
    // A day lasts 1500 ms here, so 3100 ms hold two whole days. The last day tick becomes 3100 and
    // not 3000: the odd 100 ms are dropped, and the third day needs more than 1500 ms counted from
    // 3100.
    EXPECT_EQ(DaysAt(3100), (Events{"29|2||"}));
    EXPECT_EQ(g_fToday, 727.0f);
    EXPECT_EQ(g_fColonyTimeData, 2.0f);
    EXPECT_EQ(g_tLastDayTick, 3100u);
    EXPECT_EQ(DaysAt(4600), (Events{}));  // exactly one day length: not yet
    EXPECT_EQ(DaysAt(4601), (Events{"29|3||"}));
    EXPECT_EQ(g_fToday, 728.0f);
}

TEST_P(Calendar, speed_change_adds_no_day_and_starts_a_fresh_interval) {
    // Setting the speed at 1400 moves the last day tick there. The first tick after it only
    // notices that the day length differs from the previous one and restarts the interval, so the
    // 2100 ms up to 3500 add nothing, although they would be 21 days of 100 ms. From 3500 to 3701
    // there are 201 ms, which make two days.
    g_tNow = 1400;
    EXPECT_EQ(Calendar_SetGameSpeed(4), 1);
    EXPECT_EQ(g_fDayLength, 100.0f);
    EXPECT_EQ(g_tLastDayTick, 1400u);
    EXPECT_EQ(DaysAt(3500), (Events{}));
    EXPECT_EQ(g_fToday, 725.0f);
    EXPECT_EQ(g_fPrevDayLength, 100.0f);
    EXPECT_EQ(g_tLastDayTick, 3500u);
    EXPECT_EQ(DaysAt(3701), (Events{"29|2||"}));
    // A speed outside 0 to 4 is refused with 0 and leaves the day length as it was.
    EXPECT_EQ(Calendar_SetGameSpeed(5), 0);
    EXPECT_EQ(Calendar_SetGameSpeed(-1), 0);
    EXPECT_EQ(g_fDayLength, 100.0f);
    const float speeds[] = {100000000.0f, 6000.0f, 1500.0f, 500.0f, 100.0f};
    for (int i = 0; i < KOR_GAME_SPEEDS; ++i)
        EXPECT_EQ(Calendar_SpeedDayLength(i), speeds[i]);
    EXPECT_EQ(Calendar_SpeedDayLength(5), 0.0f);
}

TEST_P(Calendar, month_ends_after_31_days_original_30_fixed) {
    // One day a tick, from the last month's end on.
    int monthDay = 0;
    // Each step is 1501 ms, just over one day, and its odd millisecond is lost, so every tick adds
    // exactly one day. The limit of 40 ends the loop when no month's end comes; monthDay then
    // stays 0 and the check below fails.
    for (int day = 1; day <= 40 && !monthDay; ++day) {
        for (const std::string& e : DaysAt(1501u * day))
            if (e.rfind("20|", 0) == 0)
                monthDay = day;
    }
    EXPECT_EQ(monthDay, GetParam() ? 30 : 31);
    EXPECT_EQ(g_fLastMonthDay, g_fToday);
    EXPECT_EQ(g_Colony.lSummaryElapsed, 1);
}

TEST_P(Calendar, long_frame_at_high_speed_ends_one_month) {
    Calendar_SetGameSpeed(4);
    // This tick takes up the new day length at time 0, so the next one counts its days from there.
    TickAt(0);
    KorFakes_Reset();
    // 7000 ms at 100 ms a day are 70 days, from 725 to 795. That spans more than two months, yet a
    // single month's end is posted, after the day event.
    const Events events = TickAt(7000);
    EXPECT_EQ(g_fToday, 795.0f);
    EXPECT_EQ(events[0], "29|70||");
    EXPECT_EQ(events[1], "20|2|3|");  // day 795: month 3 of year 2
    EXPECT_EQ(g_Colony.lSummaryElapsed, 1);
    ASSERT_FALSE(g_KorFakes.variantCalls.empty());
    EXPECT_EQ(g_KorFakes.variantCalls[0], 0);  // the month's variants
    // The last month's end moved to day 795 itself, so the days beyond the first month are not
    // made up for on later ticks.
    EXPECT_EQ(TickAt(7001), (Events{}));
    EXPECT_EQ(g_Colony.lSummaryElapsed, 1);
}

TEST_P(Calendar, first_frame_of_a_game_dated_today_ends_a_month) {
    // A new game on some month of some year, the last month's end from another game.
    g_fLastMonthDay = 725.0f;
    // This is day 728760, which is month 5 of year 2024. It lies far past day 725, so the month
    // ends at once, although 10 ms are too short for a day and no day event comes.
    g_fToday = 4 * 30 + 2024 * 360;
    g_fColonyTimeData = 0.0f;
    const Events events = TickAt(10);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "20|2024|5|");
    EXPECT_EQ(g_Colony.lSummaryElapsed, 1);
}

TEST_P(Calendar, decided_mission_counts_no_elapsed_month) {
    static Mission won;
    // A result other than 0 means the mission is decided. The month still ends and moves the last
    // month day, but the summary does not count it.
    won.nResult = 1;
    g_MissionList.pCurrent = &won;
    g_fToday += 40.0f;
    TickAt(10);
    EXPECT_EQ(g_Colony.lSummaryElapsed, 0);
    EXPECT_EQ(g_fLastMonthDay, g_fToday);
}

TEST_P(Calendar, a_day_length_of_zero_stands_still) {
    // Both lengths are set alike, or the tick would take this for a speed change and add no day
    // for that reason instead.
    g_fDayLength = g_fPrevDayLength = 0.0f;
    TickAt(5000);
    EXPECT_EQ(g_fToday, 725.0f);
    g_fDayLength = g_fPrevDayLength = -5.0f;
    TickAt(9000);
    EXPECT_EQ(g_fToday, 725.0f);
}

TEST_P(Calendar, days_count_across_the_clock_wrapping) {
    // The unsigned difference 0x00000B00 - 0xFFFFFF00 wraps to 0xC00, or 3072 ms, which is two
    // days of 1500 ms.
    g_tLastDayTick = 0xFFFFFF00u;
    TickAt(0x00000B00u);  // 3072 ms later
    EXPECT_EQ(g_fToday, 727.0f);
}

// Seeds whose 999 ms draw falls below and above 10 of 100.
int SeedWithDraw(bool below) {
    // The search uses up a draw, so the caller must seed again with the result to make the tick's
    // first draw the wanted one.
    for (int seed = 1;; ++seed) {
        zr_srand(seed);
        if ((zr_rand() % 100 < 10) == below)
            return seed;
    }
}

TEST_P(Calendar, second_timer_counts_seconds_and_draws_the_random_event) {
    for (bool below : {false, true}) {
        KorFakes_Reset();
        // The result of 1 checked below shows that the second timer also has the current mission
        // checked.
        Mission running;  // without objectives: won at its first check
        Mission_Mission(&running);
        g_MissionList.pCurrent = &running;
        // With a day this long no day event can mix with those of the timers.
        g_fDayLength = g_fPrevDayLength = 100000000.0f;
        zr_srand(SeedWithDraw(below));
        const DWORD t = g_tCalendarSecondTick + 1000;
        const Events events = TickAt(t);
        const std::string second = "1|" + std::to_string(g_lColonyTimeData) + "||";
        // A draw below 10 adds event 3 after the second's own event and asks for variant 1; any
        // other draw leaves both out.
        EXPECT_EQ(events, below ? (Events{second, "3|||"}) : (Events{second}));
        EXPECT_EQ(g_KorFakes.variantCalls, below ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(running.nResult, 1);
        EXPECT_EQ(g_tCalendarSecondTick, t);
        EXPECT_EQ(TickAt(t + 999), (Events{}));  // not more than 999 ms yet
        // The mission is local to this pass, so the global pointer has to be cleared before it
        // goes out of scope.
        g_MissionList.pCurrent = nullptr;
    }
    EXPECT_EQ(g_lColonyTimeData, 2);
}

TEST_P(Calendar, report_timer_posts_water_oxygen_electricity_and_announces) {
    g_fDayLength = g_fPrevDayLength = 100000000.0f;
    g_ColonyStats.lWater = 5;
    g_ColonyStats.lOxygen = -6;
    g_ColonyStats.lPower = 44;
    KorTestColony_AddType("dome", 1, 10.0f);
    g_fMoney = 10.0f;  // the dome may be built
    // The 999 ms timer fires at 120000; the report one once past 120000 ms.
    TickAt(120000);
    // At 120001 the second timer is only 1 ms old and stays silent, which leaves the three stocks
    // and the announcement of the dome, closed by the ALL event.
    EXPECT_EQ(TickAt(120001), (Events{"5|5||", "6|-6||", "4|44||", "9|dome||", "9|ALL||"}));
    EXPECT_EQ(g_KorFakes.variantCalls.back(), 0);
}

TEST_P(Calendar, slow_timer_releases_hidden_menu_textures) {
    g_fDayLength = g_fPrevDayLength = 100000000.0f;
    static CMenu menus;
    app.pMenus = &menus;
    // The slow timer also needs more than its interval: nothing at exactly 200000 ms, one release
    // a millisecond later.
    TickAt(200000);
    EXPECT_TRUE(g_KorFakes.menuReleases.empty());
    TickAt(200001);
    ASSERT_EQ(g_KorFakes.menuReleases.size(), 1u);
    EXPECT_EQ(g_KorFakes.menuReleases[0], std::make_pair(static_cast<CMenu*>(&menus), 1));
    app.pMenus = nullptr;
}

TEST_P(Calendar, timers_start_on_their_first_tick) {
    EXPECT_EQ(g_bCalendarTimersSet, KOR_TIMER_SECOND | KOR_TIMER_REPORT | KOR_TIMER_SLOW);
    EXPECT_EQ(g_lColonyTimeData, 0);
    // With the bits cleared each timer counts as not started. The next tick only stores its time
    // as their start, so 500000 ms fire nothing.
    g_bCalendarTimersSet = 0;
    g_fDayLength = g_fPrevDayLength = 100000000.0f;
    EXPECT_EQ(TickAt(500000), (Events{}));
    EXPECT_EQ(g_tCalendarSlowTick, 500000u);
}

TEST_P(Calendar, ticks_without_an_application) {
    g_fToday += 40.0f;
    g_KorFakes.variantResults = {5};
    // This time is past the intervals of all three timers and the day is 40 past the last month's
    // end, so everything is due. The month is counted, while reloads and menu releases are left
    // out without an application.
    g_tNow = 300000;
    Calendar_Tick(nullptr);
    EXPECT_EQ(g_Colony.lSummaryElapsed, 1);
    EXPECT_TRUE(g_KorFakes.reloads.empty());
    EXPECT_TRUE(g_KorFakes.menuReleases.empty());
}

TEST_P(Calendar, new_buildings_announced_once) {
    KorTestColony_AddType("m0", 1, 1.0f);
    KorTestColony_AddType("m1", 1, 1.0f);
    KorTestColony_AddType("m2", 1, 1.0f);
    // The type m2 is already available and m1 is not buildable, so m0 alone is announced and
    // marked. The second call finds nothing new and leaves out the closing ALL event too.
    KorTestColony_Type(2)->bAvailable = 1;
    KorTestColony_Type(1)->bPlayerBuildable = 0;  // m0 and m2 may be built, m1 not
    g_fMoney = 1.0f;
    AnnounceNewBuildings(&app);
    EXPECT_EQ(KorTestColony_TakeEvents(), (Events{"9|m0||", "9|ALL||"}));
    EXPECT_EQ(KorTestColony_Type(0)->bAvailable, 1);
    EXPECT_EQ(KorTestColony_Type(1)->bAvailable, 0);
    AnnounceNewBuildings(&app);
    EXPECT_EQ(KorTestColony_TakeEvents(), (Events{}));
}

INSTANTIATE_TEST_SUITE_P(Rules, Calendar, ::testing::Values(0, 1), RulesName);

struct DateCase {
    float day;
    int month;
    int32_t year;
};

class CalendarDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(CalendarDate, month_and_year_of_the_day) {
    EXPECT_EQ(Calendar_Month(GetParam().day), GetParam().month);
    EXPECT_EQ(Calendar_Year(GetParam().day), GetParam().year);
}

// The cases sit on the edges of 30-day months and 360-day years: 29.9 is still month 1, and 360
// opens year 1. A day of 1e30 gives the largest 32-bit year, with a month still in 1 to 12.
INSTANTIATE_TEST_SUITE_P(Days, CalendarDate,
                         ::testing::Values(DateCase{0.0f, 1, 0}, DateCase{29.9f, 1, 0}, DateCase{30.0f, 2, 0},
                                           DateCase{359.0f, 12, 0}, DateCase{360.0f, 1, 1},
                                           DateCase{725.0f, 1, 2}, DateCase{1e30f, 8, 2147483647}));

}  // namespace
