// The "raised" and "sloped" save blocks: written and read back, and the lines a
// damaged block holds passed over.
#include "colony/layers/layers_world.h"

namespace {

using RaiseSave = LayersWorld;

// The block is a count line, then row, column and level for each raised tube. The hut and the tube
// at level 0 add neither a line nor to the count.
TEST_F(RaiseSave, raised_levels_round_trip_with_their_world_height) {
    At(2, 3).nHeight = 4;
    Put(tube, 2, 3, 3);
    Put(tube, 7, 1, 10);
    Put(hut, 9, 9);
    Put(tube, 4, 4);  // level 0: not written
    const std::string block = Written(KorRaise_SaveExtRaised());
    EXPECT_EQ(block, "2\n2 3 3\n7 1 10");
    EXPECT_EQ(KorRaise_SaveExtRaised()->pfnWanted(KOR_SAVE_KIND_GAME), 1);

    // Moves the place level off 0, so the 0 expected after the read can only come from the load
    // putting it back.
    KorRaise_Step(5);
    EXPECT_EQ(Read(KorRaise_SaveExtRaised(), block), "\n[EXT_END]\n");
    EXPECT_EQ(g_nKorRaisePlace, 0);
    EXPECT_EQ(KorRaise_Level(2, 3), 3);
    EXPECT_EQ(KorRaise_Level(7, 1), 10);
    // Ground height 4 gives 6.4 and raise level 3 gives 4.8; with the 0.04 added the tube stands
    // at 11.24.
    EXPECT_FLOAT_EQ(At(2, 3).mWorld[13], 4 * 1.6f + 0.04f + 3 * 1.6f);
}

TEST_F(RaiseSave, nothing_is_wanted_without_a_raised_tube) {
    EXPECT_EQ(KorRaise_SaveExtRaised()->pfnWanted(KOR_SAVE_KIND_GAME), 0);
    Put(tube, 4, 4, 2);
    KorRaise_Set(4, 4, 0);
    EXPECT_EQ(KorRaise_SaveExtRaised()->pfnWanted(KOR_SAVE_KIND_GAME), 0);
    EXPECT_EQ(KorRaise_SaveExtSloped()->pfnWanted(KOR_SAVE_KIND_GAME), 0);
}

TEST_F(RaiseSave, raised_lines_outside_the_map_out_of_range_or_on_other_tiles_are_passed_over) {
    Put(tube, 2, 3);
    Put(hut, 5, 5);
    Put(tube, 6, 6);
    // The first six lines fail in turn for level 11, row -1, column 21 on a map of 21, a number
    // too long for an int, a hut and level 0. The seventh is good and must still be applied: a bad
    // value does not end the read.
    Read(KorRaise_SaveExtRaised(),
         "7\n2 3 11\n-1 3 2\n2 21 2\n99999999999999999999 0 1\n5 5 2\n2 3 0\n6 6 4");
    EXPECT_EQ(KorRaise_Level(2, 3), 0);
    EXPECT_EQ(KorRaise_Level(5, 5), 0);
    EXPECT_EQ(KorRaise_Level(6, 6), 4);
}

TEST_F(RaiseSave, a_short_or_broken_block_keeps_the_lines_before_the_break) {
    Put(tube, 2, 3);
    Put(tube, 6, 6);
    // The count promises five lines, but the second breaks at x. Its 6 is already consumed, and x
    // stays in the stream for whatever reads next.
    EXPECT_EQ(Read(KorRaise_SaveExtRaised(), "5\n2 3 2\n6 x 4"), "x 4\n[EXT_END]\n");
    EXPECT_EQ(KorRaise_Level(2, 3), 2);
    EXPECT_EQ(KorRaise_Level(6, 6), 0);
    EXPECT_EQ(Read(KorRaise_SaveExtRaised(), "nothing"), "nothing\n[EXT_END]\n");
    EXPECT_EQ(KorRaise_Level(2, 3), 0);  // the reset before a load
}

TEST_F(RaiseSave, sloped_codes_round_trip) {
    Put(tube, 2, 3, 1, 1);
    KorRaise_SetSlope(2, 3, 1);
    Put(tube, 8, 8, 0, 0);
    App_SetInstanceWorld(8, 8, 0, 25.5f, 25.5f);
    KorRaise_SetSlope(8, 8, 12);
    const std::string block = Written(KorRaise_SaveExtSloped());
    EXPECT_EQ(block, "2\n2 3 1\n8 8 12");
    KorRaise_SetSlope(2, 3, 0);
    KorRaise_SetSlope(8, 8, 0);
    Read(KorRaise_SaveExtSloped(), block);
    EXPECT_EQ(KorRaise_Slope(2, 3), 1);
    EXPECT_EQ(KorRaise_Slope(8, 8), 12);
    // This is -1.6 / 3: one level of height over the 3 units of a tile.
    EXPECT_NEAR(At(8, 8).mWorld[9], -0.53333336f, 1e-5f);  // tilted
}

struct SlopedLine {
    const char* name;
    const char* line;
    int level;  // the tube's raise level
    int code;   // what the tile holds after the read
};

class SlopedLines : public LayersWorld, public ::testing::WithParamInterface<SlopedLine> {};

TEST_P(SlopedLines, apply_only_to_a_straight_tube_that_has_room_for_them) {
    Put(tube, 4, 4, GetParam().level, 1);
    Put(cross, 6, 6, 1);
    Read(KorRaise_SaveExtSloped(), std::string("1\n") + GetParam().line);
    // The row is taken from the first character, so each line needs a one-digit row and a column
    // equal to it.
    const int row = GetParam().line[0] - '0';
    EXPECT_EQ(KorRaise_Slope(row, row), GetParam().code);
}

// Code 1 puts one end a level lower, so it needs a tube raised to at least 1. Code 9 lifts the
// other end instead and so fits level 0.
INSTANTIATE_TEST_SUITE_P(Lines, SlopedLines,
                         ::testing::Values(SlopedLine{"upper_half_on_a_flat_tile", "4 4 9", 0, 9},
                                           SlopedLine{"lower_half_of_a_raised_tube", "4 4 1", 1, 1},
                                           SlopedLine{"lower_half_on_a_flat_tile_at_level_0", "4 4 1", 0, 0},
                                           SlopedLine{"code_5", "4 4 5", 1, 0}, SlopedLine{"code_13", "4 4 13", 1, 0},
                                           SlopedLine{"code_16", "4 4 16", 1, 0},
                                           SlopedLine{"on_a_junction", "6 6 9", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
