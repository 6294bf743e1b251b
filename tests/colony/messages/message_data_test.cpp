// The message data block of saved games: written, read back, and read from damaged
// blocks.
#include <cstdio>
#include <string>

#include "colony/messages/script_fixture.h"

namespace {

// A list of three messages is shown, saved as a text block, reset and read back, and the tests
// compare the text, the counts and the queue. SetUp loads a with priority 1 and b and c with
// priority 0, so a waits behind the others in the queue. Write and Read pass the block through
// temporary files, and Counts and Queue show what the reading left in the list.
class MessageData : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        ASSERT_EQ(Load(&list, "a.txt", "[MESSAGE] a [PRIORITY] 1 [MESSAGE] b [MESSAGE] c [PRIORITY] 0\n"), 0);
    }
    std::string Write(const TextList* l) {
        FILE* f = TempFile();
        TextList_WriteMessageData(l, f);
        // The same stream is written and then read, which C permits only with a reposition or
        // flush between the two.
        rewind(f);
        std::string text;
        // The character stays an int until it has been compared, because EOF lies outside the
        // range of the character values fgetc returns.
        for (int c; (c = fgetc(f)) != EOF;)
            text += (char)c;
        fclose(f);
        return text;
    }
    // Resets the list and reads the block from text.
    void Read(const std::string& text) {
        // Without the reset, counts and queue nodes from an earlier read or show would mix with
        // those of the block.
        TextList_Reset(&list);
        FILE* f = TempFile();
        fputs(text.c_str(), f);
        rewind(f);
        TextList_ReadMessageData(&list, f);
        fclose(f);
    }
    // One "id:shown/queued " group per message in list order, so a:0/0 is a message never shown
    // and not waiting.
    std::string Counts() {
        std::string out;
        for (int i = 0; i < list.nMessages; ++i)
            out += std::string(list.ppMessages[i]->pszId) + ":" + std::to_string(list.ppMessages[i]->nShown) + "/" +
                   std::to_string(list.ppMessages[i]->nQueued) + " ";
        return out;
    }
};

TEST_F(MessageData, block_lists_every_message_in_file_order) {
    TextList_Show(&list, 0, 0);
    TextList_Show(&list, 2, 0);
    TextList_Show(&list, 2, 0);
    EXPECT_EQ(Write(&list), "[MISSION_MESSAGE_DATA] a 1 1 b 0 0 c 2 2 [MISSION_MESSAGE_DATA_END] \n");
    EXPECT_EQ(Write(nullptr), "");
}

TEST_F(MessageData, round_trip_restores_counts_and_queue) {
    for (int i : {0, 2, 2, 1})
        TextList_Show(&list, i, 0);
    TextList_Expire(&list);  // nothing yet
    list.ppMessages[1]->nShown = 7;
    const std::string block = Write(&list);
    // Before saving, equal priorities stand in the order they were shown, so c, c comes before b.
    // The block keeps only counts per message, which is why that order is lost on reading and b
    // moves ahead of c.
    EXPECT_EQ(Queue(&list), (std::vector<std::string>{"c", "c", "b", "a"}));
    Read(block);
    EXPECT_EQ(Write(&list), block);
    // The queue comes back by priority, equal priorities in file order.
    EXPECT_EQ(Queue(&list), (std::vector<std::string>{"b", "c", "c", "a"}));
}

TEST_F(MessageData, counts_3_and_1_give_one_node) {
    Read("[MISSION_MESSAGE_DATA] b 3 1 [MISSION_MESSAGE_DATA_END]\r\n");
    EXPECT_EQ(Counts(), "a:0/0 b:3/1 c:0/0 ");
    EXPECT_EQ(Queue(&list), (std::vector<std::string>{"b"}));
}

// The opening key is not needed, since blocks that start with an id are read as well. A message
// takes effect once both its counts are read: "b 2 x" changes nothing and ends the reading before
// c, while "c 4 2" counts although the file stops there.
TEST_F(MessageData, damaged_blocks_end_without_harm) {
    struct Case {
        const char* name;
        const char* block;
        const char* counts;
    };
    const Case cases[] = {
        {"unknown_id_skipped", "[MISSION_MESSAGE_DATA] zz 5 5 b 2 0 [MISSION_MESSAGE_DATA_END]", "a:0/0 b:2/0 c:0/0 "},
        {"missing_count_ends", "[MISSION_MESSAGE_DATA] b 2 x c 1 1", "a:0/0 b:0/0 c:0/0 "},
        {"end_of_file_ends", "[MISSION_MESSAGE_DATA] c 4 2", "a:0/0 b:0/0 c:4/2 "},
        {"shown_below_queued_not_negative", "b 0 2 [MISSION_MESSAGE_DATA_END]", "a:0/0 b:0/2 c:0/0 "},
        {"negative_queued_queues_nothing", "b 1 -3 [MISSION_MESSAGE_DATA_END]", "a:0/0 b:1/0 c:0/0 "},
        {"stops_at_the_end_key", "[MISSION_MESSAGE_DATA_END] a 1 1", "a:0/0 b:0/0 c:0/0 "},
    };
    for (const Case& c : cases) {
        Read(c.block);
        EXPECT_EQ(Counts(), c.counts) << c.name;
    }
}

// The limit applies to the whole queue, so the nodes of a leave no room for b. The shown counts
// are not limited by it and come back as written.
TEST_F(MessageData, huge_queued_count_is_capped) {
    Read("[MISSION_MESSAGE_DATA] a 2000000000 2000000000 b 5 5 [MISSION_MESSAGE_DATA_END]");
    EXPECT_EQ(Queue(&list).size(), (size_t)KOR_MESSAGE_QUEUE_MAX);
    EXPECT_EQ(list.ppMessages[0]->nQueued, KOR_MESSAGE_QUEUE_MAX);
    EXPECT_EQ(list.ppMessages[0]->nShown, 2000000000);
    EXPECT_EQ(list.ppMessages[1]->nQueued, 0);  // the queue is full
    EXPECT_EQ(list.ppMessages[1]->nShown, 5);
}

}  // namespace
