// The queue of shown messages: order by priority, the keep-head flag, answers,
// expiry, the comments' scroll line and the reset of a new game.
#include <cstdlib>
#include <string>

#include "app/object/app_globals.h"
#include "colony/economy/colony.h"
#include "colony/messages/script_fixture.h"

namespace {

// Drives the message queue of one TextList, using messages loaded from script text with chosen
// priorities and durations. The tests queue messages by id through Show, set the global clock
// g_tNow by hand or answer the head, then read the queue back as ids with Queue and the counters
// with Find. Answers also reach g_MessageList and g_fMoney, which the tests set up and drain
// themselves.
class TextListQueue : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        ASSERT_EQ(Load(&list, "a.txt",
                       "[MESSAGE] p0 [PRIORITY] 0 [DURATION] 2 [TXT] one [NL] two [TXT_END]\n"
                       "[MESSAGE] p1 [PRIORITY] 1 [DURATION] 5\n"
                       "[MESSAGE] p1b [PRIORITY] 1\n"
                       "[MESSAGE] p2 [PRIORITY] 2\n"
                       "[MESSAGE] ask [ACTION_YES] [TRIGGER_ACTION_LAUNCH_DISASTER] d2\n"
                       "[ACTION_YES] [TRIGGER_ACTION_DESTROY_BUILDING] 10\n"
                       "[MODIFIER] Funds 250 0 -1\n"
                       "[ACTION_NO] [TRIGGER_ACTION_END_OF_SCRIPT] [ACTION_NO] [MODIFIER] Funds -100 0 -1\n"),
                  0);
    }
    // Gives -1 for an unknown id, and TextList_Show queues nothing for that, so a misspelt id
    // shows up as a missing entry and not as a crash.
    int Index(const char* id) {
        for (int i = 0; i < list.nMessages; ++i)
            if (std::string(list.ppMessages[i]->pszId) == id)
                return i;
        return -1;
    }
    void Show(const char* id, int keepHead) { TextList_Show(&list, Index(id), keepHead); }
};

TEST_F(TextListQueue, smaller_priorities_first_equal_ones_in_arrival_order) {
    Show("p1", 0);
    Show("p2", 0);
    Show("p1b", 0);
    Show("p0", 0);  // displaces the head
    Show("p1", 0);
    EXPECT_EQ(Queue(&list), (std::vector<std::string>{"p0", "p1", "p1b", "p1", "p2"}));
    EXPECT_EQ(Find(&list, "p1")->nShown, 2);
    EXPECT_EQ(Find(&list, "p1")->nQueued, 2);
    EXPECT_EQ(TextList_HasEntries(&list), 1);
}

TEST_F(TextListQueue, keep_head_never_displaces_the_message_on_screen) {
    Show("p2", 0);
    Show("p0", 1);
    Show("p1", 1);
    EXPECT_EQ(Queue(&list), (std::vector<std::string>{"p2", "p0", "p1"}));
    // Without the flag p0 (priority 0) beats the head p2 (priority 2) and goes in front, although
    // another p0 already waits behind it.
    Show("p0", 0);
    EXPECT_EQ(Queue(&list).front(), "p0");
}

TEST_F(TextListQueue, index_outside_the_list_queues_nothing) {
    TextList_Show(&list, -1, 0);
    TextList_Show(&list, list.nMessages, 0);
    TextList_Show(nullptr, 0, 0);
    EXPECT_EQ(TextList_HasEntries(&list), 0);
}

TEST_F(TextListQueue, yes_posts_its_actions_and_applies_its_modifiers) {
    g_fMoney = 1000.0f;
    Show("ask", 0);
    Show("p2", 0);
    // The answer goes to the head, ask, which p2 did not displace; the funds go from 1000 to 1250
    // and p2 moves up.
    TextList_Answer(&list, &g_MessageList, 1);
    EXPECT_EQ(TakeActions(), (std::vector<std::string>{"28|d2||", "27|10||"}));
    EXPECT_EQ(g_fMoney, 1250.0f);
    EXPECT_EQ(Queue(&list), (std::vector<std::string>{"p2"}));
    // The answered message keeps its queued count.
    EXPECT_EQ(Find(&list, "ask")->nQueued, 1);
}

TEST_F(TextListQueue, any_other_answer_is_no) {
    g_fMoney = 1000.0f;
    for (int answer : {-1, 0, 2}) {
        // Each answer takes the message off the queue, so it is shown anew; three refusals at 100
        // each leave 700 of the 1000.
        Show("ask", 0);
        TextList_Answer(&list, &g_MessageList, answer);
        EXPECT_EQ(TakeActions(), (std::vector<std::string>{"34|||"})) << answer;
    }
    EXPECT_EQ(g_fMoney, 700.0f);
    TextList_Answer(&list, &g_MessageList, 1);  // an empty queue: nothing
    EXPECT_TRUE(TakeActions().empty());
    EXPECT_EQ(g_fMoney, 700.0f);
}

TEST_F(TextListQueue, expiry_removes_what_was_queued_longer_than_its_duration) {
    g_tNow = 10000;
    Show("p0", 0);  // 2 s
    Show("p1", 0);  // 5 s
    Show("p2", 0);  // 15 s
    Show("p1", 0);
    g_tNow = 12000;
    TextList_Expire(&list);
    EXPECT_EQ(Queue(&list).size(), 4u);  // not more than 2000 ms yet
    g_tNow = 12001;
    TextList_Expire(&list);
    EXPECT_EQ(Queue(&list), (std::vector<std::string>{"p1", "p1", "p2"}));
    EXPECT_EQ(Find(&list, "p0")->nQueued, 0);
    EXPECT_EQ(Find(&list, "p0")->nShown, 1);
    // The clock reads 4999, which is 5001 ms from the queueing at 10000: over the 5 s of both p1
    // entries, under the 15 s of p2.
    g_tNow = 10000 - 5001;  // the clock went back: the distance counts
    TextList_Expire(&list);
    EXPECT_EQ(Queue(&list), (std::vector<std::string>{"p2"}));
    EXPECT_EQ(Find(&list, "p1")->nQueued, 0);
}

TEST_F(TextListQueue, expiry_across_the_clock_wrapping) {
    g_tNow = 0xFFFFFF00u;
    Show("p0", 0);
    // The difference has to be taken modulo 2^32: 0x100 - 0xFFFFFF00 gives 0x200, whereas
    // subtracting the smaller value from the larger would give over four billion and drop p0 at
    // once.
    g_tNow = 0x00000100u;  // 512 ms later
    TextList_Expire(&list);
    EXPECT_EQ(Queue(&list).size(), 1u);
    // Now 0x900, or 2304 ms, after the queueing, which is over the 2000 of p0.
    g_tNow = 0x00000800u;
    TextList_Expire(&list);
    EXPECT_TRUE(Queue(&list).empty());
}

TEST_F(TextListQueue, scroll_stops_at_the_content_height_and_zero) {
    TextBox box;
    TextBox_TextBox(&box);
    static_cast<TextList&>(box) = list;  // borrow the messages for the box
    TextList_Scroll(&box, 1);
    EXPECT_EQ(box.nScroll, 0);  // an empty queue has a height of -4
    for (int i = 0; i < 2; ++i)
        TextList_Show(&box, Index("p0"), 0);  // one line break each: 3 + 3 - 4 = 2
    TextList_Scroll(&box, 1);
    TextList_Scroll(&box, 1);
    TextList_Scroll(&box, 1);
    EXPECT_EQ(box.nScroll, 2);
    TextList_Scroll(&box, -5);
    EXPECT_EQ(box.nScroll, 0);
    TextList_Scroll(&box, 2);
    // A step of 0 returns to the top; it does not mean stay.
    TextList_Scroll(&box, 0);
    EXPECT_EQ(box.nScroll, 0);
    // The nodes queued through the box are freed before the assignment below overwrites the box's
    // pointer to them.
    TextList_FreeQueue(&box);
    static_cast<TextList&>(box) = TextList{};
    TextList_Scroll(nullptr, 1);
}

TEST_F(TextListQueue, reset_forgets_the_counts_and_restarts_the_speaker) {
    Show("p1", 0);
    Show("p2", 0);
    // These start from values other than the expected ones, so a reset that left them alone would
    // fail.
    g_nSpeakerAlpha = 200;
    g_nSpeakerFade = -1;
    g_bSpeakerNewMessage = 0;
    g_tNow = 4321;
    TextList_Reset(&list);
    EXPECT_TRUE(Queue(&list).empty());
    EXPECT_EQ(Find(&list, "p1")->nShown, 0);
    EXPECT_EQ(Find(&list, "p2")->nQueued, 0);
    EXPECT_EQ(g_nSpeakerAlpha, 0);
    EXPECT_EQ(g_nSpeakerFade, 1);
    EXPECT_EQ(g_bSpeakerNewMessage, 1);
    EXPECT_EQ(g_tMessagesResetTime, 4321u);
}

TEST_F(TextListQueue, cleared_lists_are_empty_and_accept_another_clear) {
    Show("p1", 0);
    TextList_Destroy2(&list);
    EXPECT_EQ(list.nMessages, 0);
    EXPECT_EQ(list.pQueue, nullptr);
    TextList_Destroy(&list);
    TextList_Clear(&list);
    TextList_Clear(nullptr);
    EXPECT_EQ(list.nScreenW, 800);
}

}  // namespace
