// The conditions of messages, the research unlocks and the building look-up.
#include <string>

#include "colony/economy/colony.h"
#include "colony/calendar/calendar.h"
#include "colony/harness/colony_harness.h"
#include "colony/messages/script_fixture.h"
#include "colony/tables/type_tables.h"
#include "platform/runtime/kor_runtime.h"

namespace {

// Each case writes a condition line into a small script, loads it and asks
// TextList_CheckConditions about message 0. Holds does this in one step and leaves the list
// loaded, so a test can go on to change the messages and check again without a reload. The figures
// that the conditions read are globals, set by the test before it calls Holds. The last test
// leaves scripts aside and applies research modifiers straight to the money.
class Conditions : public ScriptTest {
protected:
    // Loads one message with the condition line; whether its conditions hold.
    int Holds(const std::string& conditions) {
        // Holds runs many times within one test, so the messages of the previous call go first.
        // The two further messages share the id "shown" and sit at indexes 1 and 2, for the
        // condition that looks at other messages.
        TextList_Clear(&list);
        EXPECT_EQ(Load(&list, "c.txt", "[MESSAGE] m " + conditions + "\n[MESSAGE] shown\n[MESSAGE] shown\n"), 0);
        return TextList_CheckConditions(&list, 0);
    }
};

// Both bounds belong to the range: water 5 holds for "5 5" and power -20 holds for "-30 -20",
// while oxygen 100 fails "0 99". In the line with "nan" the upper bound becomes 0, so -3 lies
// within -5 to 0.
TEST_F(Conditions, colony_figures_between_two_bounds) {
    g_ColonyStats.lWater = 5;
    g_ColonyStats.lPower = -20;
    g_ColonyStats.lOxygen = 100;
    g_ColonyStats.lPopulation = 40;
    g_ColonyStats.fMorale = 55.5f;
    g_ColonyStats.fAttraction = 0.25f;
    g_ColonyStats.fEnvironment = -3.0f;
    const struct {
        const char* line;
        int holds;
    } cases[] = {
        {"[TRIGGER_CONDITION_H2O] 5 5", 1},
        {"[TRIGGER_CONDITION_H2O] 6 9", 0},
        {"[TRIGGER_CONDITION_POW] -30 -20", 1},
        {"[TRIGGER_CONDITION_POW] -19 0", 0},
        {"[TRIGGER_CONDITION_O2] 0 99", 0},
        {"[TRIGGER_CONDITION_POPULATION] 40 41", 1},
        {"[TRIGGER_CONDITION_MORALE] 55.5 60", 1},
        {"[TRIGGER_CONDITION_MORALE] 55.6 60", 0},
        {"[TRIGGER_CONDITION_ATTRACTION] 0.2 0.3", 1},
        {"[TRIGGER_CONDITION_ENVIRONMENT] -3 -3", 1},
        {"[TRIGGER_CONDITION_ENVIRONMENT] -5 nan", 1},  // no number reads as 0
        {"[TRIGGER_CONDITION_H2O] 0 10 [TRIGGER_CONDITION_O2] 0 10", 0},  // every one must hold
        {"", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Holds(c.line), c.holds) << c.line;
    // The list still holds the three messages of the last Holds call, so 3 is one past the end. An
    // index outside the list counts as not holding.
    EXPECT_EQ(TextList_CheckConditions(&list, 3), 0);
    EXPECT_EQ(TextList_CheckConditions(&list, -1), 0);
}

// The draw runs from 0 to 100 and holds when it is not above the argument, so 100 covers every
// draw and -1 none. Seeding again before each call gives both checks the same draw.
TEST_F(Conditions, probability_100_always_holds_and_minus_1_never) {
    for (int seed = 1; seed <= 50; ++seed) {
        zr_srand(seed);
        EXPECT_EQ(Holds("[TRIGGER_CONDITION_PROBABILITY] 100"), 1);
        zr_srand(seed);
        EXPECT_EQ(Holds("[TRIGGER_CONDITION_PROBABILITY] -1"), 0);
    }
}

TEST_F(Conditions, probability_uses_the_second_draw) {
    for (int seed = 1; seed <= 20; ++seed) {
        zr_srand(seed);
        zr_rand();  // discarded by the check
        // The remainder by 101 makes 100 a possible draw. With a draw of 37, the argument 37 holds
        // and 36 does not, which pins the comparison as "at most". Holds loads the script after
        // the seeding, so loading must not take numbers from zr_rand or the draws would shift.
        const int draw = zr_rand() % 101;
        zr_srand(seed);
        EXPECT_EQ(Holds("[TRIGGER_CONDITION_PROBABILITY] " + std::to_string(draw)), 1) << seed;
        zr_srand(seed);
        EXPECT_EQ(Holds("[TRIGGER_CONDITION_PROBABILITY] " + std::to_string(draw - 1)), 0) << seed;
    }
}

TEST_F(Conditions, every_message_of_the_id_must_have_been_shown) {
    EXPECT_EQ(Holds("[TRIGGER_CONDITION_MESSAGE] shown"), 0);
    // Marking one of the two messages with the id "shown" is not enough; the condition holds once
    // both have a count above zero. An id that no message has leaves nothing to fail, so it holds.
    list.ppMessages[1]->nShown = 1;
    EXPECT_EQ(TextList_CheckConditions(&list, 0), 0);
    list.ppMessages[2]->nShown = 2;
    EXPECT_EQ(TextList_CheckConditions(&list, 0), 1);
    EXPECT_EQ(Holds("[TRIGGER_CONDITION_MESSAGE] nobody"), 1);
}

// A "-" holds while the current figure is at most the given one, a "+" while it is at least that,
// and the other signs tried here hold whatever the number. With 3 active domes, "3 -" and "3 +"
// both hold, but "2 -" and "4 +" fail. An unknown building id holds too. Dates compare the year
// before the month, so December 2029 lies before May 2030.
TEST_F(Conditions, building_count_time_days_and_date_by_sign) {
    const int dome = KorTestColony_AddType("dome", 1, 10.0f);  // id 1
    KorTestColony_Type(dome)->nActive = 3;
    g_lColonyTimeData = 120;
    g_fColonyTimeData = 12.0f;
    // A year counts 360 days and a month 30, so four full months and five days land in the fifth
    // month. The assertion below guards this sum, on which the date lines depend.
    g_fToday = 2030 * 360 + 4 * 30 + 5;  // May 2030
    ASSERT_EQ(Calendar_Month(g_fToday), 5);
    const struct {
        const char* line;
        int holds;
    } cases[] = {
        {"[TRIGGER_CONDITION_BUILDING] 1 3 -", 1},
        {"[TRIGGER_CONDITION_BUILDING] 1 2 -", 0},
        {"[TRIGGER_CONDITION_BUILDING] 1 4 +", 0},
        {"[TRIGGER_CONDITION_BUILDING] 1 3 +", 1},
        {"[TRIGGER_CONDITION_BUILDING] 1 9 =", 1},
        {"[TRIGGER_CONDITION_BUILDING] 77 9 +", 1},
        {"[TRIGGER_CONDITION_TIME_FROM_START] 120 -", 1},
        {"[TRIGGER_CONDITION_TIME_FROM_START] 121 +", 0},
        {"[TRIGGER_CONDITION_TIME_FROM_START] 500 x", 1},
        {"[TRIGGER_CONDITION_DAYS_FROM_START] 11 -", 0},
        {"[TRIGGER_CONDITION_DAYS_FROM_START] 12 +", 1},
        {"[TRIGGER_CONDITION_DATE] 5 2030 -", 1},
        {"[TRIGGER_CONDITION_DATE] 4 2030 -", 0},
        {"[TRIGGER_CONDITION_DATE] 1 2031 -", 1},
        {"[TRIGGER_CONDITION_DATE] 6 2030 +", 0},
        {"[TRIGGER_CONDITION_DATE] 12 2029 +", 1},
        {"[TRIGGER_CONDITION_DATE] 12 2099 ?", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Holds(c.line), c.holds) << c.line;
    EXPECT_EQ(FindBuildingIndexById(1), dome);
    EXPECT_EQ(FindBuildingIndexById(2), -1);
}

TEST_F(Conditions, research_unlocks_apply_each_modifier_once) {
    const int r = KorTestColony_AddResearch("Kelp_farming", 10.0f, 0);
    const int none = KorTestColony_AddResearch("Nothing", 10.0f, 0);
    ResearchType& kelp = g_pResearch[r];
    kelp.pModifiers = static_cast<Modifier*>(calloc(2, sizeof(Modifier)));
    kelp.nModifiers = 2;
    for (int i = 0; i < 2; ++i) {
        Modifier_Init(&kelp.pModifiers[i]);
        snprintf(kelp.pModifiers[i].szName, sizeof kelp.pModifiers[i].szName, "Funds");
        // The two values are 100 and 200, so starting from 50 the money must reach 350. A skipped
        // or repeated modifier would give another total.
        kelp.pModifiers[i].fValue = 100.0f * (i + 1);
    }
    g_fMoney = 50.0f;
    Research_ApplyUnlocks(r);
    EXPECT_EQ(g_fMoney, 350.0f);
    // A research without modifiers, a negative index and the index one past the last all leave the
    // money alone.
    Research_ApplyUnlocks(none);
    Research_ApplyUnlocks(-1);
    Research_ApplyUnlocks(g_nResearch);
    EXPECT_EQ(g_fMoney, 350.0f);
}

}  // namespace
