// Where raised and sloped tubes meet, the slope a straight tube wants between its
// neighbours and the tilted world matrix of a slope.
#include <cmath>

#include "colony/layers/layers_world.h"

namespace {

using Joins = LayersWorld;

TEST_F(Joins, plain_buildings_without_a_raise_grid_always_meet) {
    Put(hut, 5, 5);
    Put(hut, 5, 6);
    At(5, 6).nHeight = 9;
    EXPECT_EQ(KorRaise_Joins(0, 5, 5, 0, 5, 6), 1);
    EXPECT_EQ(KorRaise_Joins(0, 5, 5, 0, 5, KOR_TEST_MAP_SIZE), 1);
}

struct EndCase {
    const char* name;
    int neighbourHeight;  // terrain level of the flat neighbour at level 0
    int joins;
};

class RaisedEnds : public LayersWorld, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RaisedEnds, a_raised_tube_meets_only_what_reaches_its_height) {
    At(5, 5).nHeight = 5;
    Put(tube, 5, 5, 2);  // its end at 11.2
    At(5, 6).nHeight = GetParam().neighbourHeight;
    Put(tube, 5, 6);
    EXPECT_EQ(KorRaise_Joins(0, 5, 5, 0, 5, 6), GetParam().joins);
    EXPECT_EQ(KorRaise_Joins(0, 5, 6, 0, 5, 5), GetParam().joins);
    EXPECT_EQ(KorRaise_JoinsPlace(2, 5, 5, 0, 5, 6), GetParam().joins);
}

INSTANTIATE_TEST_SUITE_P(Neighbours, RaisedEnds,
                         ::testing::Values(EndCase{"level_7_meets", 7, 1}, EndCase{"level_6_does_not", 6, 0},
                                           EndCase{"level_5_does_not", 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Joins, heights_meet_within_0_05) {
    KorRaise_Touch();
    Put(hut, 5, 5);
    Put(tube, 5, 6, 2);  // its end at 3.2
    KorTestColony_Type(hut)->fHeight = 3.24f;
    PutUpper(tube, 5, 5, 0);  // over the hut: its end at the hut's top
    EXPECT_EQ(KorRaise_Joins(1, 5, 5, 0, 5, 6), 1);
    KorTestColony_Type(hut)->fHeight = 3.26f;
    EXPECT_EQ(KorRaise_Joins(1, 5, 5, 0, 5, 6), 0);
}

TEST_F(Joins, a_slope_meets_at_its_high_and_low_ends_and_not_sideways) {
    Put(tube, 5, 5, 1, 1);
    KorRaise_SetSlope(5, 5, 1);  // low end 0 toward -column, high end 1.6 toward +column
    Put(tube, 5, 6, 1);
    Put(tube, 5, 4);
    Put(tube, 4, 5);
    EXPECT_EQ(KorRaise_Joins(0, 5, 5, 0, 5, 6), 1);
    EXPECT_EQ(KorRaise_Joins(0, 5, 5, 0, 5, 4), 1);
    EXPECT_EQ(KorRaise_Joins(0, 5, 5, 0, 4, 5), 0);
    KorRaise_Set(5, 4, 1);  // the low side raised: no longer meets
    EXPECT_EQ(KorRaise_Joins(0, 5, 5, 0, 5, 4), 0);
}

TEST_F(Joins, a_slope_finds_its_direction_toward_a_tile_of_a_larger_building) {
    Put(tube, 5, 5, 1, 1);
    KorRaise_SetSlope(5, 5, 1);  // high end 1.6 toward +column
    const int hall = Type("hall", 10.0f, "NONE", 2, 1);
    At(5, 6).nHeight = 1;
    At(5, 7).nHeight = 1;
    Put(hall, 5, 6);
    EXPECT_EQ(KorRaise_Joins(0, 5, 5, 0, 5, 7), 1);
    At(5, 7).nHeight = 0;  // the hall's far tile answers at its own height
    EXPECT_EQ(KorRaise_Joins(0, 5, 5, 0, 5, 7), 0);
    EXPECT_EQ(KorRaise_Joins(0, 5, 5, 0, 9, 9), 0);  // no tile of it beside the slope
}

TEST_F(Joins, placing_at_ground_level_meets_anything_without_a_raised_end) {
    Put(hut, 5, 6);
    EXPECT_EQ(KorRaise_JoinsPlace(0, 5, 5, 0, 5, 6), 1);
    Put(tube, 4, 5, 1);
    EXPECT_EQ(KorRaise_JoinsPlace(0, 5, 5, 0, 4, 5), 0);
    EXPECT_EQ(KorRaise_JoinsPlace(1, 5, 5, 0, 4, 5), 1);
    At(5, 5).nHeight = 1;
    EXPECT_EQ(KorRaise_JoinsPlace(0, 5, 5, 0, 4, 5), 1);  // its end at this tile's level
}

struct WantCase {
    const char* name;
    int rotation, level;
    int minusEnd, plusEnd;  // terrain levels of the flat neighbours on the tube's axis (-1 none)
    int sideEnd;            // terrain level of flat neighbours on the other axis (-1 none)
    int want;
};

class WantSlope : public LayersWorld, public ::testing::WithParamInterface<WantCase> {};

TEST_P(WantSlope, between_ends_one_level_apart) {
    const WantCase& c = GetParam();
    const bool alongColumns = c.rotation % 2 != 0;
    At(5, 5).nHeight = 5;
    Put(tube, 5, 5, c.level, c.rotation);
    const auto neighbour = [&](int dr, int dc, int height) {
        if (height < 0)
            return;
        At(5 + dr, 5 + dc).nHeight = height;
        Put(tube, 5 + dr, 5 + dc);
    };
    neighbour(alongColumns ? 0 : -1, alongColumns ? -1 : 0, c.minusEnd);
    neighbour(alongColumns ? 0 : 1, alongColumns ? 1 : 0, c.plusEnd);
    neighbour(alongColumns ? -1 : 0, alongColumns ? 0 : -1, c.sideEnd);
    neighbour(alongColumns ? 1 : 0, alongColumns ? 0 : 1, c.sideEnd >= 0 ? c.sideEnd + 1 : -1);
    KorRaise_Touch();
    EXPECT_EQ(KorRaise_WantSlope(5, 5), c.want);
}

// Levels 5 and 6 are ends at 8.0 and 9.6; the tube's own end is 8.0 at level 0 and
// 9.6 at level 1.
INSTANTIATE_TEST_SUITE_P(
    Ends, WantSlope,
    ::testing::Values(WantCase{"upper_half_toward_plus_column", 1, 0, 5, 6, -1, 9},
                      WantCase{"upper_half_toward_minus_column", 3, 0, 6, 5, -1, 10},
                      WantCase{"upper_half_toward_plus_row", 0, 0, 5, 6, -1, 11},
                      WantCase{"upper_half_toward_minus_row", 2, 0, 6, 5, -1, 12},
                      WantCase{"lower_half_of_a_raised_tube", 1, 1, 5, 6, -1, 1},
                      WantCase{"ends_two_levels_apart", 1, 0, 5, 7, -1, 0},
                      WantCase{"one_end_only", 1, 0, -1, 6, -1, 0},
                      WantCase{"the_other_axis_when_its_own_is_free", 1, 0, -1, -1, 5, 11},
                      WantCase{"not_the_other_axis_when_its_own_is_joined", 1, 0, 5, -1, 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WantSlope, a_tube_on_a_ramp_wants_the_ramp_and_a_hut_wants_nothing) {
    At(5, 5).nHeight = 2;
    SetCorner(5, 5, 1.6f);
    SetCorner(5, 6, 1.6f);
    SetCorner(6, 5, 3.2f);
    SetCorner(6, 6, 3.2f);
    Put(tube, 5, 5);
    KorRaise_Touch();
    EXPECT_EQ(KorRaise_WantSlope(5, 5), 3);
    Put(hut, 7, 7);
    EXPECT_EQ(KorRaise_WantSlope(7, 7), 0);
}

struct ShearCase {
    int code, rotation;
    float m01, m21;
};

class Shear : public LayersWorld, public ::testing::WithParamInterface<ShearCase> {};

TEST_P(Shear, tilts_the_tube_toward_its_high_end_and_straightens_it_again) {
    const ShearCase& c = GetParam();
    At(5, 5).nHeight = 2;
    Put(tube, 5, 5, 1, c.rotation);
    KorRaise_SetSlope(5, 5, c.code);
    App_SetInstanceWorld(5, 5, c.rotation, 16.5f, 16.5f);
    const float* m = At(5, 5).mWorld;
    EXPECT_NEAR(m[1], c.m01, 1e-5f);
    EXPECT_NEAR(m[9], c.m21, 1e-5f);
    EXPECT_FLOAT_EQ(m[13], 3.2f + 0.84f);  // the low end (level 3 less one) + 0.8 + 0.04
    KorRaise_SetSlope(5, 5, 0);
    KorRaise_FixWorld(5, 5);
    EXPECT_EQ(m[1], 0.0f);
    EXPECT_EQ(m[9], 0.0f);
    EXPECT_FLOAT_EQ(m[13], 3 * 1.6f + 0.04f);
}

INSTANTIATE_TEST_SUITE_P(Directions, Shear,
                         ::testing::Values(ShearCase{1, 1, 0.0f, 0.53333336f}, ShearCase{2, 1, 0.0f, -0.53333336f},
                                           ShearCase{3, 0, 0.0f, 0.53333336f}, ShearCase{4, 0, 0.0f, -0.53333336f},
                                           ShearCase{3, 1, -0.53333336f, 0.0f}));

}  // namespace
