// Posting events and actions to the trigger queue under both rule sets.
#include <cstdlib>
#include <string>
#include <vector>

#include "colony/harness/colony_world.h"
#include "colony/messages/text_list.h"

namespace {

// Events and actions are posted with MessageList_Add and then taken off the queue as
// "code|arg1|arg2|arg3" strings for comparison. A last argument of 0 posts to the event list and 1
// to the action list. Actions empties the action list, unlinking each entry before freeing it, and
// KorTestColony_TakeEvents serves the events. The suite runs each test with the rule parameter 0
// and 1.
std::vector<std::string> Actions() {
    std::vector<std::string> out;
    while (TriggerEntry* e = g_MessageList.pActions) {
        out.push_back(std::to_string(e->nCode) + "|" + e->aszArgs[0] + "|" + e->aszArgs[1] + "|" + e->aszArgs[2]);
        g_MessageList.pActions = e->pNext;
        free(e);
    }
    return out;
}

class MessageQueue : public ColonyRules {};

TEST_P(MessageQueue, events_keep_their_arguments_in_order) {
    MessageList_Add(&g_MessageList, 9, "a", "b", "c", 0);
    MessageList_Add(&g_MessageList, 20, "d", nullptr, "f", 0);
    MessageList_Add(nullptr, 1, "x", "y", "z", 0);
    // A null argument is stored as an empty string, and a post to a null queue is ignored.
    EXPECT_EQ(KorTestColony_TakeEvents(), (std::vector<std::string>{"9|a|b|c", "20|d||f"}));
}

TEST_P(MessageQueue, queued_action_gets_the_third_argument_second_under_the_original_rules) {
    MessageList_Add(&g_MessageList, 27, "a", "b", "c", 1);
    MessageList_Add(&g_MessageList, 28, "d", "e", "f", 1);
    // The two rule sets differ in the second action only. With parameter 0 its third argument
    // moves to second place and "e" is lost, giving "28|d|f|".
    const std::string second = GetParam() ? "28|d|e|f" : "28|d|f|";
    EXPECT_EQ(Actions(), (std::vector<std::string>{"27|a|b|c", second}));
    EXPECT_TRUE(KorTestColony_TakeEvents().empty());
}

TEST_P(MessageQueue, arguments_cut_to_31_characters) {
    const std::string longText(40, 'x');
    MessageList_Add(&g_MessageList, 9, longText.c_str(), "", "", 0);
    EXPECT_EQ(KorTestColony_TakeEvents()[0], "9|" + std::string(31, 'x') + "||");
}

INSTANTIATE_TEST_SUITE_P(Rules, MessageQueue, ::testing::Values(0, 1), RulesName);

}  // namespace
