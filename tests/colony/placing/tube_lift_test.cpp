// Raised tubes in a new building's way: each is lifted to the upper layer, and a lift
// that fails puts back the ones lifted before it, so the refusal leaves the map as it
// was.
#include "colony/harness/fake_services.h"
#include "colony/layers/layers.h"
#include "colony/placing/placing_world.h"

namespace {

class TubeLift : public PlacingWorld {
protected:
    // A straight tube at (row, col) raised to level.
    void Raised(int tube, int row, int col, int level) {
        ASSERT_EQ(KorTestColony_Place(tube, row, col, 1, 0), 1);
        KorRaise_Set(row, col, level);
    }
    static bool Up(int row, int col) { return KorLayer_Tile(1, row, col) && KorLayer_Tile(1, row, col)->nBuilding >= 0; }
};

TEST_F(TubeLift, every_raised_tube_in_the_way_is_lifted) {
    const int tube = Type("tube", 1.0f, "Connection_2");
    const int hall = Type("hall", 100.0f, "NONE", 3, 1);
    Raised(tube, 5, 5, 2);
    Raised(tube, 5, 7, 2);
    EXPECT_EQ(Place(hall, 5, 5), KOR_SITE_OK);
    EXPECT_TRUE(Up(5, 5));
    EXPECT_TRUE(Up(5, 7));
    EXPECT_EQ(KorLayer_StackLevel(5, 7), 2);
    EXPECT_EQ(At(5, 7).nBuilding, hall);
}

TEST_F(TubeLift, a_failed_lift_drops_the_tubes_lifted_before_it_and_changes_nothing) {
    const int tube = Type("tube", 1.0f, "Connection_2");
    const int other = Type("tube2", 1.0f, "Connection_2");
    const int hall = Type("hall", 100.0f, "NONE", 3, 1);
    Raised(tube, 5, 5, 2);
    Raised(other, 5, 7, 2);
    // Both lists are full (four entries): the first lift grows the first tube's list,
    // the second tube's list cannot grow.
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(KorTestColony_Place(tube, 12, 2 + k, 1, 0), 1);
        ASSERT_EQ(KorTestColony_Place(other, 14, 2 + k, 1, 0), 1);
    }
    ASSERT_EQ(KorLayer_Ensure(), 1);
    KorLayer_SetStack(0, 0, 1);  // the stack grid made beforehand
    KorLayer_SetStack(0, 0, 0);
    g_KorFakes.allocsLeft = 1;
    const float money = g_fMoney;
    EXPECT_EQ(Place(hall, 5, 5), KOR_SITE_OCCUPIED);
    g_KorFakes.allocsLeft = -1;
    EXPECT_FALSE(Up(5, 5));
    EXPECT_FALSE(Up(5, 7));
    EXPECT_EQ(At(5, 5).nBuilding, tube);
    EXPECT_EQ(KorRaise_Level(5, 5), 2);
    EXPECT_EQ(At(5, 7).nBuilding, other);
    EXPECT_EQ(g_fMoney, money);
    EXPECT_EQ(g_lColonyIdPostavljenih, 0);
    EXPECT_EQ(KorTestColony_Type(hall)->nPlaced, 0);
    EXPECT_GE(KorPos_Find(tube, 5, 5, 0), 0);
    EXPECT_EQ(KorPos_Find(tube, 5, 5, 1), -1);
    EXPECT_TRUE(KorTestColony_TakeEvents().empty());
}

}  // namespace
