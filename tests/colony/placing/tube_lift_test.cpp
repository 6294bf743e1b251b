// Raised tubes in a new building's way: each is lifted, and a lift that fails puts
// back the ones lifted before it, so the refusal leaves the map as it was.
#include "colony/placing/fake_tube_lift.h"
#include "colony/placing/placing_world.h"

namespace {

class TubeLift : public PlacingWorld {
protected:
    void TearDown() override {
        g_KorFakeTubeLift = KorFakeTubeLift{};
        PlacingWorld::TearDown();
    }
};

using Calls = std::vector<std::string>;

TEST_F(TubeLift, every_raised_tube_in_the_way_is_lifted) {
    const int hall = Type("hall", 100.0f, "NONE", 3, 1);
    g_KorFakeTubeLift.raised = {{5, 5}, {5, 7}};
    g_KorFakeTubeLift.liftsThatSucceed = 2;
    EXPECT_EQ(Place(hall, 5, 5), KOR_SITE_OK);
    EXPECT_EQ(g_KorFakeTubeLift.calls, (Calls{"lift 5 5", "lift 5 7"}));
    EXPECT_EQ(At(5, 7).nBuilding, hall);
}

TEST_F(TubeLift, a_failed_lift_drops_the_tubes_lifted_before_it_and_changes_nothing) {
    const int hall = Type("hall", 100.0f, "NONE", 3, 2);
    g_KorFakeTubeLift.raised = {{5, 5}, {5, 7}, {6, 6}};
    g_KorFakeTubeLift.liftsThatSucceed = 2;
    const float money = g_fMoney;
    EXPECT_EQ(Place(hall, 5, 5), KOR_SITE_OCCUPIED);
    EXPECT_EQ(g_KorFakeTubeLift.calls, (Calls{"lift 5 5", "lift 5 7", "lift 6 6", "drop 5 7", "drop 5 5"}));
    EXPECT_EQ(g_fMoney, money);
    EXPECT_EQ(g_lColonyIdPostavljenih, 0);
    EXPECT_EQ(At(5, 5).nBuilding, -1);
    EXPECT_EQ(KorTestColony_Type(hall)->nPlaced, 0);
    EXPECT_TRUE(KorTestColony_TakeEvents().empty());
}

}  // namespace
