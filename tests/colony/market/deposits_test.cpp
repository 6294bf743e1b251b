// The deposits under a placed building's footprint.
#include <cmath>

#include "colony/harness/colony_world.h"
#include "colony/market/market.h"

namespace {

// Ore (mined) and Kelp (made) on a 21 by 21 map, and a mine two tiles wide (x) and
// one deep (z).
class Deposits : public ColonyWorld {
protected:
    void SetUp() override {
        ColonyWorld::SetUp();
        KorTestColony_AddGoods("Ore", 10.0f, 1);
        KorTestColony_AddGoods("Kelp", 10.0f, 0);
        ASSERT_TRUE(KorTestColony_MakeMap(KOR_TEST_MAP_SIZE));
        mine = KorTestColony_AddType("mine", 8, 100.0f);
        // A tile is 3 units wide, so 6 makes the mine cover two columns.
        KorTestColony_Type(mine)->fSizeX = 6.0f;
    }
    float At(int row, int col) const { return KorTestColony_Tile(row, col)->pfDeposits[0]; }
    int mine = 0;
};

struct AverageCase {
    const char* name;
    int rotation, row, col, goods;
    float expected;
    // GoogleTest prints a parameter through this operator, so a failing case is reported by its
    // name.
    friend std::ostream& operator<<(std::ostream& os, const AverageCase& c) { return os << c.name; }
};

class AverageDeposit : public Deposits, public ::testing::WithParamInterface<AverageCase> {};

// Deposits 10 at (5, 5), 30 at (5, 6), 50 at (6, 5) and 70 at (5, 20).
TEST_P(AverageDeposit, means_the_footprint_inside_the_map) {
    const AverageCase& c = GetParam();
    KorTestColony_SetDeposit(5, 5, 0, 10.0f);
    KorTestColony_SetDeposit(5, 6, 0, 30.0f);
    KorTestColony_SetDeposit(6, 5, 0, 50.0f);
    KorTestColony_SetDeposit(5, 20, 0, 70.0f);
    KorTestColony_Place(mine, 5, 5, c.rotation, 1);
    // This second mine starts on the last column, 20, so its other tile falls off the map.
    KorTestColony_Place(mine, 5, 20, 0, 1);
    EXPECT_FLOAT_EQ(Map_AverageDeposit(c.row, c.col, c.goods), c.expected);
}

// Unturned, the mine covers (5, 5) and (5, 6): (10 + 30) / 2 = 20. One turn makes it (5, 5) and
// (6, 5): (10 + 50) / 2 = 30. At the edge only the tile inside counts in both sum and divisor, so
// the mean is 70 and not 35. A bad index or a tile without a building gives 0.0001, while valid
// goods that are absent from the ground give a true 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AverageDeposit,
    ::testing::Values(AverageCase{"two_tiles_wide", 0, 5, 5, 0, 20.0f},
                      AverageCase{"turned_two_tiles_deep", 1, 5, 5, 0, 30.0f},
                      AverageCase{"turned_twice_as_unturned", 2, 5, 5, 0, 20.0f},
                      AverageCase{"footprint_past_the_edge_counts_the_inside", 0, 5, 20, 0, 70.0f},
                      AverageCase{"other_goods_none_in_the_ground", 0, 5, 5, 1, 0.0f},
                      AverageCase{"no_building_on_the_tile", 0, 9, 9, 0, 0.0001f},
                      AverageCase{"negative_goods", 0, 5, 5, -1, 0.0001f},
                      AverageCase{"goods_past_the_table", 0, 5, 5, 2, 0.0001f},
                      AverageCase{"origin_off_the_map", 0, -1, 5, 0, 0.0001f},
                      AverageCase{"origin_past_the_map", 0, 5, 21, 0, 0.0001f}),
    [](const ::testing::TestParamInfo<AverageCase>& i) { return std::string(i.param.name); });

TEST_F(Deposits, footprint_without_rows_averages_zero) {
    KorTestColony_SetDeposit(5, 5, 0, 10.0f);
    KorTestColony_Place(mine, 5, 5, 0, 1);
    // The depth is taken away after placing, so the building is found but covers no tile. The mean
    // must then be 0, not the NaN of 0 / 0 and not the 0.0001 of a missing building.
    KorTestColony_Type(mine)->fSizeZ = 0.0f;
    EXPECT_EQ(Map_AverageDeposit(5, 5, 0), 0.0f);
}

TEST_F(Deposits, depletion_lowers_the_footprint_never_below_zero) {
    KorTestColony_SetDeposit(5, 5, 0, 10.0f);
    KorTestColony_SetDeposit(5, 6, 0, 0.5f);
    KorTestColony_SetDeposit(5, 7, 0, 10.0f);
    KorTestColony_Place(mine, 5, 5, 0, 1);
    // The amount is taken from each tile of the footprint and not shared out: 10 falls to 8, and
    // 0.5 stops at 0. Column 7 lies just outside and keeps its 10.
    Map_DepleteDeposit(5, 5, 0, 2.0f);
    EXPECT_FLOAT_EQ(At(5, 5), 8.0f);
    EXPECT_EQ(At(5, 6), 0.0f);
    EXPECT_FLOAT_EQ(At(5, 7), 10.0f);
    // None of these calls may change the deposit: a NaN amount, goods below and past the table, a
    // tile without a building and a column off the map.
    Map_DepleteDeposit(5, 5, 0, NAN);
    Map_DepleteDeposit(5, 5, -1, 1.0f);
    Map_DepleteDeposit(5, 5, 2, 1.0f);
    Map_DepleteDeposit(9, 9, 0, 1.0f);
    Map_DepleteDeposit(5, 21, 0, 1.0f);
    EXPECT_FLOAT_EQ(At(5, 5), 8.0f);
}

TEST_F(Deposits, no_map_no_deposits) {
    KorTestColony_Place(mine, 5, 5, 0, 1);
    // The mine is placed before the colony is ended, so both calls meet a map that has gone and
    // not merely an empty tile.
    KorTestColony_End();
    EXPECT_EQ(Map_AverageDeposit(5, 5, 0), 0.0001f);
    Map_DepleteDeposit(5, 5, 0, 1.0f);
}

}  // namespace
