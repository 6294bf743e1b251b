// The hand-over queue between the converter's reading and encoding threads: blocks
// arrive in order across threads, a block longer than the whole queue still passes,
// and stopping frees a reader that waits for room.
#include "kortrack.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

KortrackBlock Block(uint32_t frames, float first) {
    KortrackBlock block;
    block.nFrames = frames;
    block.pcm.assign(frames, first);
    return block;
}

TEST(KortrackQueue, hands_blocks_over_in_order_up_to_the_end) {
    KortrackQueue queue;
    const int kBlocks = 500;
    std::thread reader([&queue] {
        for (int i = 0; i < kBlocks; ++i) {
            ASSERT_TRUE(KortrackQueue_Push(&queue, Block(2048 + i % 5, static_cast<float>(i))));
        }
        KortrackBlock end;
        end.bEnd = true;
        ASSERT_TRUE(KortrackQueue_Push(&queue, std::move(end)));
    });
    for (int i = 0; i < kBlocks; ++i) {
        KortrackBlock block = KortrackQueue_Pop(&queue);
        ASSERT_FALSE(block.bEnd);
        ASSERT_EQ(block.nFrames, 2048u + i % 5);
        ASSERT_EQ(block.pcm.front(), static_cast<float>(i));
        KortrackQueue_Recycle(&queue, std::move(block.pcm));
    }
    EXPECT_TRUE(KortrackQueue_Pop(&queue).bEnd);
    reader.join();
}

TEST(KortrackQueue, takes_a_block_longer_than_itself_and_stopping_frees_the_reader) {
    KortrackQueue queue;
    ASSERT_TRUE(KortrackQueue_Push(&queue, Block(4 * 1024 * 1024, 1.0f)));
    bool bPushed = true;
    std::thread reader([&queue, &bPushed] { bPushed = KortrackQueue_Push(&queue, Block(16, 2.0f)); });
    KortrackQueue_Stop(&queue);
    reader.join();
    EXPECT_FALSE(bPushed);
    EXPECT_EQ(KortrackQueue_Pop(&queue).nFrames, 4u * 1024 * 1024);
}

}  // namespace
