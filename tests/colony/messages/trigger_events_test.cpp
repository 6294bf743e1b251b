// Matching queued events against the triggers of a list's messages.
#include <string>

#include "colony/economy/colony.h"
#include "colony/harness/colony_harness.h"
#include "colony/messages/script_fixture.h"
#include "platform/runtime/kor_runtime.h"

namespace {

// Checks how queued events are matched against the triggers of a list's messages and which
// messages end up in the queue. Events are posted to g_MessageList with a code and text arguments;
// TextList_ProcessEvents compares them with the triggers, queues the messages that match and, when
// its last argument is 1, removes the events it has gone through. The MatchCase rows cover one
// event against one trigger; the tests after them cover repeats, conditions, several lists, queue
// order and the limit per step.
struct MatchCase {
    const char* name;
    const char* trigger;  // key and arguments
    int code;
    const char* e1;
    const char* e2;
    int matches;
};

class TriggerMatch : public ScriptTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(TriggerMatch, event_against_trigger) {
    const MatchCase& c = GetParam();
    // The resource rows are decided by these figures, as their events carry no arguments. A
    // trigger matches at or below its number: power 50 matches 50 but not 49, and oxygen 7 does
    // not match 6.
    g_ColonyStats.lPower = 50;
    g_ColonyStats.lWater = -5;
    g_ColonyStats.lOxygen = 7;
    g_ColonyStats.lPopulation = 30;
    ASSERT_EQ(Load(&list, "t.txt", std::string("[MESSAGE] m ") + c.trigger + "\n"), 0);
    MessageList_Add(&g_MessageList, c.code, c.e1, c.e2, "", 0);
    TextList_ProcessEvents(&list, &g_MessageList, 1);
    EXPECT_EQ(Queue(&list).size(), (size_t)c.matches);
    EXPECT_EQ(g_MessageList.pEvents, nullptr);
}

// Elapsed times must be exceeded: 10 seconds do not match a trigger of 10, 11 do. Names match
// whole and by case, so Dome is not dome and hello2 is not hello. Tiles compare as numbers, 04
// being 4, and a clicked building is matched by the first argument alone, whatever the 99 says.
INSTANTIATE_TEST_SUITE_P(
    Rules, TriggerMatch,
    ::testing::Values(
        MatchCase{"seconds_past", "[TRIGGER_TIME_FROM_START] 10", 1, "11", "", 1},
        MatchCase{"seconds_not_yet", "[TRIGGER_TIME_FROM_START] 10", 1, "10", "", 0},
        MatchCase{"days_past", "[TRIGGER_DAYS_FROM_START] 3", 29, "4", "", 1},
        MatchCase{"other_code_never", "[TRIGGER_DAYS_FROM_START] 3", 1, "4", "", 0},
        MatchCase{"construction_first", "[TRIGGER_AFTER_CONSTRUCTION] dome", 2, "dome", "x", 1},
        MatchCase{"construction_second", "[TRIGGER_AFTER_CONSTRUCTION] dome", 2, "x", "dome", 1},
        MatchCase{"construction_other", "[TRIGGER_AFTER_CONSTRUCTION] dome", 2, "Dome", "", 0},
        MatchCase{"power_low", "[TRIGGER_RESOURCE_POW] 50", 4, "", "", 1},
        MatchCase{"power_high", "[TRIGGER_RESOURCE_POW] 49", 4, "", "", 0},
        MatchCase{"water", "[TRIGGER_RESOURCE_H2O] -5", 5, "", "", 1},
        MatchCase{"oxygen", "[TRIGGER_RESOURCE_O2] 6", 6, "", "", 0},
        MatchCase{"people", "[TRIGGER_RESOURCE_PEOPLE] 30", 10, "", "", 1},
        MatchCase{"disaster", "[TRIGGER_AFTER_DISASTER] d9", 7, "d9", "", 1},
        MatchCase{"message", "[TRIGGER_AFTER_MESSAGE] hello", 8, "hello2", "", 0},
        MatchCase{"new_building", "[TRIGGER_NEW_BUILDING_AVAILABLE] ALL", 9, "ALL", "", 1},
        MatchCase{"date", "[TRIGGER_DATE] 2031 5", 20, "2031", "5", 1},
        MatchCase{"date_other_month", "[TRIGGER_DATE] 2031 5", 20, "2031", "6", 0},
        MatchCase{"tile_as_numbers", "[TRIGGER_TILE_CLICKED] 3 04", 21, "3", "4", 1},
        MatchCase{"clicked", "[TRIGGER_BUILDING_CLICKED] 20", 22, "20", "99", 1},
        MatchCase{"demolished", "[TRIGGER_BUILDING_DEMOLISHED] 10 2", 23, "10", "3", 0},
        MatchCase{"switched", "[TRIGGER_POWER_ON_OFF_BUILDING] 10 1", 24, "10", "1", 1},
        MatchCase{"placed", "[TRIGGER_BUILD_AT_LOCATION] 5 6", 25, "5", "6", 1}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

class TriggerEvents : public ScriptTest {};

TEST_F(TriggerEvents, random_trigger_draws_per_comparison) {
    // Chances of 100 and 0 give the same result whatever is drawn, and this trigger lets m be
    // queued once for each of the three events.
    ASSERT_EQ(Load(&list, "t.txt", "[MESSAGE] m [TRIGGER_RANDOM] 100 [MESSAGE] never [TRIGGER_RANDOM] 0\n"), 0);
    for (int i = 0; i < 3; ++i)
        MessageList_Add(&g_MessageList, 3, "", "", "", 0);
    TextList_ProcessEvents(&list, &g_MessageList, 1);
    EXPECT_EQ(Queue(&list), (std::vector<std::string>{"m", "m", "m"}));
}

TEST_F(TriggerEvents, show_once_triggers_and_occurrence_limit_the_queueing) {
    ASSERT_EQ(Load(&list, "t.txt",
                   "[MESSAGE] once [TRIGGER_TIME_FROM_START] 0\n"
                   "[MESSAGE] twice [TRIGGER_TIME_FROM_START] 0 [OCCURRENCE] 2\n"
                   "[MESSAGE] always [TRIGGER_RANDOM] 100 [TRIGGER_TIME_FROM_START] 0\n"),
              0);
    // Seconds 1 to 4 all exceed 0, so the four events would queue a message four times but for the
    // limits: one showing by default for this trigger, two with [OCCURRENCE] 2.
    for (int s = 1; s <= 4; ++s)
        MessageList_Add(&g_MessageList, 1, std::to_string(s).c_str(), "", "", 0);
    TextList_ProcessEvents(&list, &g_MessageList, 1);
    EXPECT_EQ(Find(&list, "once")->nShown, 1);
    EXPECT_EQ(Find(&list, "twice")->nShown, 2);
    // A later trigger of the message is not looked at once one matched.
    EXPECT_EQ(Find(&list, "always")->nShown, 1);
}

TEST_F(TriggerEvents, conditions_gate_the_message) {
    g_ColonyStats.lPopulation = 10;
    ASSERT_EQ(Load(&list, "t.txt",
                   "[MESSAGE] big [TRIGGER_TIME_FROM_START] 0 [TRIGGER_CONDITION_POPULATION] 50 100\n"
                   "[MESSAGE] small [TRIGGER_TIME_FROM_START] 0 [TRIGGER_CONDITION_POPULATION] 0 20\n"),
              0);
    // Both triggers match this event; a population of 10 lies in 0 to 20 but not in 50 to 100.
    MessageList_Add(&g_MessageList, 1, "1", "", "", 0);
    TextList_ProcessEvents(&list, &g_MessageList, 1);
    EXPECT_EQ(Queue(&list), (std::vector<std::string>{"small"}));
}

TEST_F(TriggerEvents, events_stay_for_the_next_list_unless_consumed) {
    TextList other;
    TextList_TextList(&other);
    ASSERT_EQ(Load(&list, "a.txt", "[MESSAGE] a [TRIGGER_AFTER_DISASTER] d2\n"), 0);
    ASSERT_EQ(Load(&other, "b.txt", "[MESSAGE] b [TRIGGER_AFTER_DISASTER] d2\n"), 0);
    MessageList_Add(&g_MessageList, 7, "d2", "", "", 0);
    // With 0 the event survives for the next list, so the last list processed has to pass 1, or
    // the same event would be matched again in the next step.
    TextList_ProcessEvents(&list, &g_MessageList, 0);
    ASSERT_NE(g_MessageList.pEvents, nullptr);
    TextList_ProcessEvents(&other, &g_MessageList, 1);
    EXPECT_EQ(g_MessageList.pEvents, nullptr);
    EXPECT_EQ(Queue(&list), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Queue(&other), (std::vector<std::string>{"b"}));
    TextList_Clear(&other);
}

TEST_F(TriggerEvents, keep_head_when_the_queue_had_a_message_before_the_step) {
    ASSERT_EQ(Load(&list, "t.txt",
                   "[MESSAGE] low [PRIORITY] 5 [TRIGGER_AFTER_MESSAGE] x\n"
                   "[MESSAGE] high [PRIORITY] 0 [TRIGGER_AFTER_DISASTER] d2\n"),
              0);
    // From an empty queue the step may put a new head in front.
    MessageList_Add(&g_MessageList, 8, "x", "", "", 0);
    MessageList_Add(&g_MessageList, 7, "d2", "", "", 0);
    // Whether the head is kept depends on the queue as it was before the step: low is queued
    // first, yet high still goes in front of it in the same call.
    TextList_ProcessEvents(&list, &g_MessageList, 1);
    EXPECT_EQ(Queue(&list), (std::vector<std::string>{"high", "low"}));
    // Once something is shown, the head stays.
    TextList_Answer(&list, &g_MessageList, 1);
    // The answer took high off, so low is the head when this step begins, and high lines up behind
    // it despite its priority 0.
    MessageList_Add(&g_MessageList, 7, "d2", "", "", 0);
    TextList_ProcessEvents(&list, &g_MessageList, 1);
    EXPECT_EQ(Queue(&list), (std::vector<std::string>{"low", "high"}));
}

TEST_F(TriggerEvents, one_step_matches_at_most_10000_events) {
    ASSERT_EQ(Load(&list, "t.txt", "[MESSAGE] m [TRIGGER_AFTER_DISASTER] none\n"), 0);
    for (int i = 0; i < KOR_EVENTS_PER_STEP + 5; ++i)
        MessageList_Add(&g_MessageList, 7, "d2", "", "", 0);
    // Events that match nothing count towards the limit and are consumed too: 10005 go in, and the
    // last 5 wait for the next step.
    TextList_ProcessEvents(&list, &g_MessageList, 1);
    EXPECT_EQ(KorTestColony_TakeEvents().size(), 5u);
}

TEST_F(TriggerEvents, remove_takes_an_entry_from_either_list) {
    MessageList_Add(&g_MessageList, 7, "a", "", "", 0);
    MessageList_Add(&g_MessageList, 7, "b", "", "", 0);
    MessageList_Add(&g_MessageList, 27, "c", "", "", 1);
    TriggerEntry stranger = {};
    // An entry in neither list must be left alone; this one lives on the stack and could not be
    // freed.
    TriggerQueue_Remove(&g_MessageList, &stranger);
    TriggerQueue_Remove(&g_MessageList, g_MessageList.pEvents->pNext);
    TriggerQueue_Remove(&g_MessageList, g_MessageList.pActions);
    TriggerQueue_Remove(nullptr, g_MessageList.pEvents);
    EXPECT_EQ(TakeActions(), (std::vector<std::string>{}));
    EXPECT_EQ(KorTestColony_TakeEvents(), (std::vector<std::string>{"7|a||"}));
}

}  // namespace
