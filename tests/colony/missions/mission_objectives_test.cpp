// Deciding missions by their objectives, and what a win fills in and pays.
#include <cmath>
#include <string>

#include "app/object/app_globals.h"
#include "colony/calendar/calendar.h"
#include "colony/economy/colony.h"
#include "colony/harness/colony_harness.h"
#include "colony/messages/script_fixture.h"
#include "creatures/store/terrain_objects.h"

namespace {

// Decides missions from objectives and game state set by hand, without loading a mission file.
// Tests add objectives by code, put values into the game's global counters and call Check, which
// gives 1 for won, 0 for still running and -1 for lost. The later tests call Mission_Win directly
// and read the summary it leaves in g_Colony and the points it pays into the player's profile. As
// the inputs are globals, a test that changes one value at a time has to put it back before the
// next check.
class MissionObjectives : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        Mission_Mission(&mission);
        // Dates count days in years of 360 and months of 30. Here 730800 + 120 + 5 = 730925, and
        // the 125 days into the year divided by 30 give month index 4.
        g_fToday = 2030 * 360 + 4 * 30 + 5;  // May 2030: month index 4
    }
    void TearDown() override {
        Mission_Destroy(&mission);
        ScriptTest::TearDown();
    }
    // The entry is zeroed first, so arguments a test leaves out are empty strings. Longer texts
    // are cut to KOR_TRIGGER_ARG.
    void Objective(int code, const char* a1 = "", const char* a2 = "") {
        TriggerEntry e = {};
        e.nCode = code;
        snprintf(e.aszArgs[0], KOR_TRIGGER_ARG, "%s", a1);
        snprintf(e.aszArgs[1], KOR_TRIGGER_ARG, "%s", a2);
        Mission_AddObjective(&mission, &e);
    }
    // The result is cleared first because a mission that is already decided isn't judged again;
    // without that, a second Check would return the first answer.
    int Check() {
        mission.nResult = 0;
        Mission_CheckObjectives(&mission);
        return mission.nResult;
    }
    Mission mission;
};

// An empty objective list has nothing left to meet, so it counts as won.
TEST_F(MissionObjectives, without_objectives_won_at_once_and_decided_stays) {
    EXPECT_EQ(Check(), 1);
    mission.nResult = -1;
    Mission_CheckObjectives(&mission);
    EXPECT_EQ(mission.nResult, -1);
    Mission_CheckObjectives(nullptr);
    MissionList_CheckObjectives(nullptr);
    MissionList_CheckObjectives(&g_MissionList);  // none current
}

TEST_F(MissionObjectives, only_deadlines_win_until_one_has_passed) {
    Objective(1, "5", "2030");  // June 2030 (month index 5)
    Objective(2, "30");
    // The time limit is inclusive: 30 of 30 still wins, 31 loses.
    g_fColonyTimeData = 30.0f;
    EXPECT_EQ(Check(), 1);
    g_fColonyTimeData = 31.0f;
    EXPECT_EQ(Check(), -1);
    g_fColonyTimeData = 0.0f;
    // The date limit is exclusive: 730955 is month index 5, equal to the objective's, and that
    // already loses.
    g_fToday += 30.0f;  // June: the given month index is reached
    EXPECT_EQ(Check(), -1);
    g_fToday = 2029 * 360;
    EXPECT_EQ(Check(), 1);
    // Changes the last digit of the first objective's year from "2030" to "2031". December 2030,
    // index 11, then still wins against index 5, because the month only matters once the year is
    // reached.
    mission.pObjectives->aszArgs[1][3] = '1';  // 2031: a later year
    g_fToday = 2030 * 360 + 11 * 30;
    EXPECT_EQ(Check(), 1);
}

TEST_F(MissionObjectives, counted_objectives_must_all_be_met) {
    const int dome = KorTestColony_AddType("dome", 1, 10.0f);  // id 1
    const int gold = KorTestColony_AddGoods("Gold", 10.0f, 1);
    Objective(3, "1", "2");
    // Nothing in this test is set up for code 4, yet the check below wins, so this code doesn't
    // hold a mission back.
    Objective(4, "7", "8");
    Objective(5, "1000");
    // "+" asks for at least the value and "-" for at most the value.
    Objective(6, "50", "+");
    Objective(7, "5", "-");
    Objective(8, "0", "+");
    Objective(9, "40");
    Objective(10, "3");
    Objective(11, "2");
    Objective(12, "4");
    Objective(13, "Gold", "2.5");
    // The values are set exactly on their limits, so the win below shows that each limit counts as
    // met.
    KorTestColony_Type(dome)->nActive = 2;
    g_fMoney = 1000.0f;
    g_ColonyStats.fMorale = 50.0f;
    g_ColonyStats.fAttraction = 5.0f;
    g_ColonyStats.fEnvironment = 0.0f;
    g_ColonyStats.lPopulation = 40;
    g_Colony.lTourists = 3;
    g_Colony.lPrisoners = 2;
    g_Colony.lMaxPrisoners = 4;
    g_Colony.pGoods[gold].fStock = 2.5f;
    EXPECT_EQ(Check(), 1);
    // Any one not met keeps the mission running.
    const struct {
        const char* what;
        float* field;
        float value;
    } floats[] = {{"money", &g_fMoney, 999.0f},
                  {"morale", &g_ColonyStats.fMorale, 49.9f},
                  {"attraction", &g_ColonyStats.fAttraction, 5.1f},
                  {"environment", &g_ColonyStats.fEnvironment, -0.1f},
                  {"gold", &g_Colony.pGoods[gold].fStock, 2.4f}};
    // One value is pushed just past its limit while the others stay met, so a 0 can come from that
    // value alone. It is restored before the next round.
    for (const auto& f : floats) {
        const float keep = *f.field;
        *f.field = f.value;
        EXPECT_EQ(Check(), 0) << f.what;
        *f.field = keep;
    }
    const struct {
        const char* what;
        int32_t* field;
    } ints[] = {{"population", &g_ColonyStats.lPopulation},
                {"tourists", &g_Colony.lTourists},
                {"prisoners", &g_Colony.lPrisoners},
                {"places", &g_Colony.lMaxPrisoners}};
    // The whole-number counters get the same treatment, one below their limit and back.
    for (const auto& f : ints) {
        --*f.field;
        EXPECT_EQ(Check(), 0) << f.what;
        ++*f.field;
    }
    KorTestColony_Type(dome)->nActive = 1;
    EXPECT_EQ(Check(), 0);
    // Enough typed warnings win it anyway.
    g_nMissionWarnings = 13;
    EXPECT_EQ(Check(), 0);
    // The dome is still one building short, so the warnings alone must bring the win: 13 aren't
    // enough, 14 are. The win then clears the warnings and both cheat counters, which is why they
    // are filled beforehand.
    g_nMissionWarnings = 14;
    g_nCheatCodeMoney = g_nCheatCodeDisasters = 3;
    EXPECT_EQ(Check(), 1);
    EXPECT_EQ(g_nMissionWarnings + g_nCheatCodeMoney + g_nCheatCodeDisasters, 0);
}

TEST_F(MissionObjectives, an_equals_sign_is_never_met) {
    g_ColonyStats.fMorale = 50.0f;
    // Morale is exactly 50, so a real comparison for equality would succeed here.
    Objective(6, "50", "=");
    EXPECT_EQ(Check(), 0);
    Objective(14);  // and an unknown resource or building never is either
    // Amounts of 0 would be met by an empty count; a name or id that isn't found must fail before
    // any comparison.
    Objective(13, "Nothing", "0");
    Objective(3, "99", "0");
    // Having no target for the enemies loses the mission outright, and this outweighs the
    // objectives that are merely unmet.
    EXPECT_EQ(Check(), -1);  // no target building for the enemies
}

TEST_F(MissionObjectives, killing_every_enemy_needs_a_target_and_the_end_of_the_script) {
    const int tower = KorTestColony_AddType("tower", 4, 10.0f);
    KorTestColony_Type(tower)->bEnemyTarget = 1;
    Objective(14);
    // The type is marked as a target, but no such building stands on the map yet, and only placed
    // ones count.
    EXPECT_EQ(Check(), -1);
    ASSERT_EQ(KorTestColony_MakeMap(KOR_TEST_MAP_SIZE), 1);
    KorTestColony_Place(tower, 2, 2, 0, 0);
    EXPECT_EQ(Check(), 0);
    // Until the script has ended more enemies could still come, so the check above stays at 0.
    mission.bEndOfScript = 1;
    g_nEnemyObjects = 2;
    EXPECT_EQ(Check(), 0);
    g_nEnemyObjects = 0;
    EXPECT_EQ(Check(), 1);
}

TEST_F(MissionObjectives, win_fills_the_summary_and_the_score) {
    const int a = KorTestColony_AddType("a", 1, 1.0f), b = KorTestColony_AddType("b", 1, 1.0f);
    KorTestColony_Type(a)->nActive = 3;
    KorTestColony_Type(b)->nActive = 4;
    g_ColonyStats.fMorale = 60.0f;
    g_ColonyStats.lPopulation = 120;
    g_ColonyStats.fAttraction = 7.0f;
    g_ColonyStats.fEnvironment = -2.0f;
    g_fMoney = 50000.0f;
    // 600 seconds are the 10 minutes of the default target.
    g_lColonyTimeData = 600;  // exactly the target: skill = points
    Mission_Win(&mission);
    EXPECT_EQ(mission.nResult, 1);
    EXPECT_EQ(g_Colony.lSummaryBuildings, 7);
    EXPECT_EQ(g_Colony.fSummaryMorale, 60.0f);
    EXPECT_EQ(g_Colony.lSummaryPopulation, 120);
    EXPECT_EQ(g_Colony.fSummaryAttraction, 7.0f);
    EXPECT_EQ(g_Colony.fSummaryEnvironment, -2.0f);
    EXPECT_EQ(g_Colony.fSummaryRemaining, 50000.0f);
    EXPECT_EQ(g_Colony.nSummaryRating, 1);
    EXPECT_NEAR(g_Colony.fSummarySkill, 50.0f, 0.001f);
    // The first term is money left over starting funds, times 20, which is 10. The sum is 10 +
    // 5000 + 120 - 2 + 7 + 60 = 5195.
    EXPECT_NEAR(g_Colony.fSummaryScore, 50000.0f * 20 / 100000 + 5000 + 120 - 2 + 7 + 60, 0.01f);
}

// Seconds are cut to whole minutes first: 659 is 10 minutes and rates 1, 660 is 11 and rates 2,
// 1259 is 20 and still 2, 1260 is 21 and rates 3.
TEST_F(MissionObjectives, rating_by_whole_minutes_played) {
    const struct {
        int32_t seconds;
        int rating;
    } cases[] = {{0, 1}, {659, 1}, {660, 2}, {1259, 2}, {1260, 3}, {100000, 3}};
    for (const auto& c : cases) {
        g_lColonyTimeData = c.seconds;
        Mission_Win(&mission);
        EXPECT_EQ(g_Colony.nSummaryRating, c.rating) << c.seconds;
    }
}

TEST_F(MissionObjectives, skill_points_are_paid_once) {
    profile.lSkillPoints = 5;
    // Skill falls with the square root of the time: 50 * sqrt(10 / 40) = 25.
    g_lColonyTimeData = 2400;  // four times the target: half the points
    Mission_Win(&mission);
    EXPECT_NEAR(g_Colony.fSummarySkill, 25.0f, 0.001f);
    // The whole points: the game's minute factor 0.016666668 leaves it just under 25.
    EXPECT_EQ(profile.lSkillPoints, 29);
    EXPECT_EQ(mission.bCompleted & 0xFF, 1);
    g_lColonyTimeData = 60;
    // One minute gives 50 * sqrt(10), about 158. The summary is worked out anew on each win, but
    // the completed flag blocks a second payment.
    Mission_Win(&mission);
    EXPECT_GT(g_Colony.fSummarySkill, 150.0f);
    EXPECT_EQ(profile.lSkillPoints, 29);
    g_pPlayerProfile = nullptr;  // no profile: nothing to pay
    // Clearing the flag makes this win try to pay again, now without a profile; the mission must
    // still be marked completed.
    mission.bCompleted = 0;
    Mission_Win(&mission);
    EXPECT_EQ(mission.bCompleted, 1);
}

TEST_F(MissionObjectives, odd_tables_give_finite_summaries) {
    const struct {
        const char* what;
        float funds;
        float minutes;
        float points;
        int32_t seconds;
        float skill;
    } cases[] = {
        {"no_start_funds", 0.0f, 10.0f, 50.0f, 600, 50.0f},
        {"negative_minutes", 100.0f, -10.0f, 50.0f, 600, 0.0f},
        {"no_time_played", 100.0f, 10.0f, 50.0f, 0, 0.0f},
        {"huge_points", 100.0f, 3.0e38f, 3.0e38f, 1, 3.4028235e38f},
    };
    // The rows try a division by zero funds, a root of a negative ratio, a division by zero time
    // and a product beyond the float range. The middle two give skill 0, the last is held at the
    // largest finite float.
    for (const auto& c : cases) {
        mission.fFunds = c.funds;
        mission.fSkillMinutes = c.minutes;
        mission.fSkillPoints = c.points;
        // Cleared in each round, otherwise only the first row would pay points.
        mission.bCompleted = 0;
        profile.lSkillPoints = 0;
        g_lColonyTimeData = c.seconds;
        g_fMoney = 500.0f;
        Mission_Win(&mission);
        EXPECT_TRUE(std::isfinite(g_Colony.fSummarySkill)) << c.what;
        EXPECT_TRUE(std::isfinite(g_Colony.fSummaryScore)) << c.what;
        // The tolerance grows with the expected value and keeps a small fixed part for the rows
        // that expect 0.
        EXPECT_NEAR(g_Colony.fSummarySkill, c.skill, c.skill * 1e-5f + 1e-3f) << c.what;
        EXPECT_GE(profile.lSkillPoints, 0) << c.what;
    }
    // Checks the last row, whose skill is far beyond an int32_t: the payment is held at the
    // maximum instead of overflowing.
    EXPECT_EQ(profile.lSkillPoints, INT32_MAX);
}

}  // namespace
