// Raise levels and slope codes of ground tubes, the place level, the heights they
// give and the terrain tests for ramps and nearly flat tiles.
#include <cmath>

#include "colony/layers/layers_world.h"

namespace {

using RaiseGrid = LayersWorld;

TEST_F(RaiseGrid, levels_are_clamped_stored_whole_and_count_only_on_tubes) {
    Put(tube, 3, 3);
    Put(hut, 3, 4);
    KorRaise_Set(3, 3, 0);
    EXPECT_EQ(g_pKorRaise, nullptr);  // level 0 makes no grid
    // Levels are held to 0 to 10 here: 12 is stored as 10 and -3 below as 0. The save reader
    // differs, passing over a level of 11 instead of clamping it.
    KorRaise_Set(3, 3, 12);
    EXPECT_EQ(KorRaise_Level(3, 3), 10);
    KorRaise_Set(3, 3, -3);
    EXPECT_EQ(KorRaise_Level(3, 3), 0);
    KorRaise_Set(3, 4, 4);
    EXPECT_EQ(KorRaise_Level(3, 4), 0);  // a hut is never raised
    KorRaise_Set(3, 3, 2);
    KorRaise_SetSlope(3, 3, 9);
    EXPECT_EQ(KorRaise_Slope(3, 3), 9);
    // Level and slope share one byte per tile, so setting even the same level again wipes the
    // slope. A caller that wants both must set the level first and the slope after it.
    KorRaise_Set(3, 3, 2);  // the whole byte: the slope goes
    EXPECT_EQ(KorRaise_Slope(3, 3), 0);
    EXPECT_EQ(KorRaise_Level(3, 3), 2);
    KorRaise_Clear(3, 3);
    EXPECT_EQ(KorRaise_Level(3, 3), 0);
    KorRaise_Set(-1, 3, 2);
    KorRaise_Set(3, KOR_TEST_MAP_SIZE, 2);  // outside the map: nothing, no crash
}

struct SlopeCase {
    const char* name;
    int code;
    int stored;
};

class SlopeCodes : public LayersWorld, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeCodes, only_valid_codes_are_kept_and_the_level_stays) {
    Put(tube, 3, 3, 2);
    // A valid code goes in first, so a refused one shows as 0. The tile must lose its old slope,
    // not keep it.
    KorRaise_SetSlope(3, 3, 12);
    KorRaise_SetSlope(3, 3, GetParam().code);
    EXPECT_EQ(KorRaise_Slope(3, 3), GetParam().stored);
    EXPECT_EQ(KorRaise_Level(3, 3), 2);
}

// A code is a direction from 1 to 4, with 8 added for the upper half. So 9 is 8 + 1 and 12 is 8 +
// 4, while 13 would be 8 + 5 and clears the slope, as does 8 with no direction.
INSTANTIATE_TEST_SUITE_P(Codes, SlopeCodes,
                         ::testing::Values(SlopeCase{"plus_column", 1, 1}, SlopeCase{"minus_row", 4, 4},
                                           SlopeCase{"upper_half_plus_column", 9, 9},
                                           SlopeCase{"upper_half_minus_row", 12, 12}, SlopeCase{"zero_clears", 0, 0},
                                           SlopeCase{"direction_5_clears", 5, 0}, SlopeCase{"code_13_clears", 13, 0},
                                           SlopeCase{"flag_alone_clears", 8, 0}, SlopeCase{"code_16_clears", 16, 0},
                                           SlopeCase{"negative_clears", -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaiseGrid, a_slope_counts_only_on_a_straight_tube) {
    // A junction can be raised but not sloped: the slope reads 0 while level 2 stays.
    Put(cross, 3, 3, 2);
    KorRaise_SetSlope(3, 3, 1);
    EXPECT_EQ(KorRaise_Slope(3, 3), 0);
    EXPECT_EQ(KorRaise_Level(3, 3), 2);
}

TEST_F(RaiseGrid, a_new_map_size_drops_the_old_grid) {
    Put(tube, 2, 2, 3);
    ASSERT_NE(g_pKorRaise, nullptr);
    // The map grows from 21 to 25 tiles a side. Level 3 at (2, 2) belongs to the old grid and must
    // not show on the new tube at the same place.
    ASSERT_EQ(KorTestColony_MakeMap(25), 1);
    Put(tube, 2, 2);
    EXPECT_EQ(KorRaise_Level(2, 2), 0);
    EXPECT_EQ(g_pKorRaise, nullptr);
    // Index 24 is the last on the new map and lies outside a grid of 21. There is no tube on the
    // tile yet, so the level is only checked once one has been put there.
    KorRaise_Set(24, 24, 1);  // a grid of the new size takes the far corner
    EXPECT_EQ(KorRaise_Slope(24, 24), 0);
    Put(tube, 24, 24, 1);
    EXPECT_EQ(KorRaise_Level(24, 24), 1);
}

TEST_F(RaiseGrid, the_place_level_steps_within_0_to_10_and_only_tubes_use_it) {
    KorRaise_Step(3);
    EXPECT_EQ(KorRaise_PlaceLevel(tube), 3);
    EXPECT_EQ(KorRaise_PlaceLevel(hut), 0);
    // 3 + 20 stops at 10, and 10 - 50 below stops at 0. The place level is clamped at each step,
    // so no overshoot is carried over to the next one.
    KorRaise_Step(20);
    EXPECT_EQ(g_nKorRaisePlace, 10);
    KorRaise_Step(-50);
    EXPECT_EQ(g_nKorRaisePlace, 0);
    EXPECT_EQ(KorRaise_PlaceLevel(tube), 0);
    KorRaise_Step(4);
    KorRaise_StartNewGame();
    EXPECT_EQ(g_nKorRaisePlace, 0);
    EXPECT_EQ(g_pKorRaise, nullptr);
}

TEST_F(RaiseGrid, heights_of_raised_and_sloped_tubes) {
    At(3, 3).nHeight = 5;
    Put(tube, 3, 3, 2);
    // KorRaise_YAt gives only the height above the ground, 2 * 1.6. KorRaise_RampLowY includes the
    // ground: 5 * 1.6 + 3.2 = 11.2.
    EXPECT_FLOAT_EQ(KorRaise_YAt(3, 3), 3.2f);
    EXPECT_FLOAT_EQ(KorRaise_RampLowY(3, 3), 11.2f);
    KorRaise_SetSlope(3, 3, 1);
    EXPECT_FLOAT_EQ(KorRaise_YAt(3, 3), 3.2f);
    EXPECT_FLOAT_EQ(KorRaise_RampLowY(3, 3), 9.6f);  // the low end one level lower
    // With the upper half the top is 8.0 + 4.8 = 12.8 and the low end lies 1.6 below it, at 11.2,
    // the same height as the flat tube at level 2.
    KorRaise_SetSlope(3, 3, 9);
    EXPECT_FLOAT_EQ(KorRaise_YAt(3, 3), 4.8f);  // the upper half rises one level more
    EXPECT_FLOAT_EQ(KorRaise_RampLowY(3, 3), 11.2f);
    EXPECT_FLOAT_EQ(KorRaise_YAt(9, 9), 0.0f);
}

// The point is given within the tile, from 0 to 3 on both axes, and dy is the offset from the high
// end of the slope.
struct DockCase {
    int code;
    float x, z, dy;
};

class DockHeights : public LayersWorld, public ::testing::WithParamInterface<DockCase> {};

TEST_P(DockHeights, follow_the_slope_across_the_tile) {
    // Raised to level 1 first, because the lower half codes need a level to descend from.
    Put(tube, 3, 3, 1);
    KorRaise_SetSlope(3, 3, GetParam().code);
    EXPECT_FLOAT_EQ(KorRaise_DockDY(3, 3, GetParam().x, GetParam().z), GetParam().dy);
}

// Code 1 rises along x: 0 gives -1.6, the middle at 1.5 gives -0.8 and 3 gives 0. Points past the
// edges are held to them, so -1 counts as 0 and 4 as 3. Code 2 falls along x, code 3 rises along z
// and code 12 falls along z. The upper half flag changes nothing here, since dy is measured from
// the top.
INSTANTIATE_TEST_SUITE_P(Points, DockHeights,
                         ::testing::Values(DockCase{1, 1.5f, 0.0f, -0.8f}, DockCase{1, -1.0f, 0.0f, -1.6f},
                                           DockCase{1, 4.0f, 0.0f, 0.0f}, DockCase{2, 0.0f, 0.0f, 0.0f},
                                           DockCase{2, 3.0f, 0.0f, -1.6f}, DockCase{3, 0.0f, 0.0f, -1.6f},
                                           DockCase{3, 0.0f, 1.5f, -0.8f}, DockCase{12, 0.0f, 3.0f, -1.6f},
                                           DockCase{0, 1.5f, 1.5f, 0.0f}));

TEST_F(RaiseGrid, ramps_within_0_05_and_nearly_flat_tiles_take_ground_tubes) {
    At(5, 5).nHeight = 2;  // d = 3.2, the top of the ramp
    // The corners go in as (5, 5), (5, 6), (6, 5), (6, 6), so b and d lie on the far column and c
    // and d on the far row.
    const auto corners = [&](float a, float b, float c, float d) {
        SetCorner(5, 5, a);
        SetCorner(5, 6, b);
        SetCorner(6, 5, c);
        SetCorner(6, 6, d);
    };
    // The far column is high, which gives 1, the same number as the slope code that rises with the
    // column. The three cases after it give 2, 3 and 4 in the same way.
    corners(1.6f, 3.2f, 1.6f, 3.2f);
    EXPECT_EQ(KorRaise_RampTile(5, 5), 1);
    EXPECT_EQ(KorRaise_GroundTile(5, 5), 1);
    corners(3.2f, 1.6f, 3.2f, 1.6f);
    EXPECT_EQ(KorRaise_RampTile(5, 5), 2);
    corners(1.6f, 1.6f, 3.2f, 3.2f);
    EXPECT_EQ(KorRaise_RampTile(5, 5), 3);
    // Corners 0.04 and 0.02 away from the exact heights still count as a ramp.
    corners(3.24f, 3.2f, 1.6f, 1.62f);
    EXPECT_EQ(KorRaise_RampTile(5, 5), 4);
    corners(3.3f, 3.3f, 1.6f, 1.6f);  // 0.1 off: no ramp, and above the level
    EXPECT_EQ(KorRaise_RampTile(5, 5), 0);
    EXPECT_EQ(KorRaise_GroundTile(5, 5), 0);
    corners(3.2f, 2.9f, 3.0f, 3.2f);  // uneven, top at the level
    EXPECT_EQ(KorRaise_GroundTile(5, 5), 1);
    corners(3.2f, 3.2f, 3.2f, 3.2f);  // flat needs no exception
    EXPECT_EQ(KorRaise_GroundTile(5, 5), 0);
    // These corners made ramp 1 above. With too few vertices the answer must be 0 and not a height
    // read past the end.
    g_App.nTerrainVertices = 10;  // vertices that do not cover the map
    corners(1.6f, 3.2f, 1.6f, 3.2f);
    EXPECT_EQ(KorRaise_RampTile(5, 5), 0);
}

}  // namespace
