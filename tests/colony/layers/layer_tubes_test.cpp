// Tubes over buildings and over each other: the stacking decisions, placing on the
// upper layer, lifting and dropping, and the upper layer's tube models.
#include "colony/layers/layers_world.h"

namespace {

// The result is 0 when the new tube stays on the ground layer, 1 when it goes to the upper layer,
// and 2 when the old ground tube is to be lifted and the new one goes under it.
struct StackCase {
    const char* name;
    int level;          // the new tube's level
    float groundHeight; // 0: the ground tile holds a tube, else a hut of that height
    int groundRaise;    // raise level of the ground tube
    int groundSlope;    // its slope code
    int result;
};

class TubeStacks : public LayersWorld, public ::testing::WithParamInterface<StackCase> {};

TEST_P(TubeStacks, decides_whether_the_new_tube_goes_up_or_lifts_the_old_one) {
    const StackCase& c = GetParam();
    // The terrain carries the old and the new piece alike, so the cases can be worked out from
    // heights above the tile alone.
    At(5, 5).nHeight = 4;
    if (c.groundHeight > 0.0f) {
        KorTestColony_Type(hut)->fHeight = c.groundHeight;
        Put(hut, 5, 5);
    } else {
        Put(tube, 5, 5, c.groundRaise, 1);
        KorRaise_SetSlope(5, 5, c.groundSlope);
    }
    EXPECT_EQ(App_TubeStacks(tube, c.level, 5, 5), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TubeStacks,
    ::testing::Values(StackCase{"level_2_clears_a_3_0_building", 2, 3.0f, 0, 0, 1},
                      StackCase{"level_1_does_not", 1, 3.0f, 0, 0, 0},
                      StackCase{"level_0_never_goes_over_a_building", 0, 0.5f, 0, 0, 0},
                      StackCase{"under_a_tube_raised_3_levels", 0, 0.0f, 3, 0, 2},
                      StackCase{"under_a_tube_raised_1_level", 0, 0.0f, 1, 0, 2},
                      StackCase{"not_under_a_tube_on_the_ground", 0, 0.0f, 0, 0, 0},
                      StackCase{"over_a_tube_on_the_ground", 1, 0.0f, 0, 0, 1},
                      StackCase{"level_1_just_under_a_tube_raised_2_levels", 1, 0.0f, 2, 0, 2},
                      StackCase{"level_1_into_a_tube_raised_1_level", 1, 0.0f, 1, 0, 0},
                      StackCase{"level_1_under_a_tube_raised_3_levels", 1, 0.0f, 3, 0, 2},
                      StackCase{"a_slope_is_never_lifted", 0, 0.0f, 3, 9, 0},
                      StackCase{"over_a_slope_only_when_clearing_its_top", 2, 0.0f, 1, 1, 1},
                      StackCase{"not_into_a_slope", 1, 0.0f, 1, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Level 3 is at 4.8, well above the hut, so height is never the reason for these refusals.
TEST_F(TubeStacks, stays_on_the_ground_for_other_types_empty_tiles_and_taken_upper_tiles) {
    Put(hut, 5, 5);
    EXPECT_EQ(App_TubeStacks(hut, 3, 5, 5), 0);
    EXPECT_EQ(App_TubeStacks(tube, 3, 6, 6), 0);
    EXPECT_EQ(App_TubeStacks(tube, 3, -1, 6), 0);
    KorTestColony_Type(hut)->bBuildOver = 1;
    EXPECT_EQ(App_TubeStacks(tube, 3, 5, 5), 0);
    // The flag is cleared again so that the taken upper tile is the one reason left for the last
    // refusal.
    KorTestColony_Type(hut)->bBuildOver = 0;
    PutUpper(tube, 5, 5, 3);
    EXPECT_EQ(App_TubeStacks(tube, 3, 5, 5), 0);
}

// The result is 1 when the tube can be lifted out of the building's way, -1 when it is raised but
// cannot be, and 0 when the question does not arise, as with a tube on the ground.
struct OverCase {
    const char* name;
    int raise, slope;
    float buildingHeight;
    bool upperTaken;
    int result;
};

class TubeOverBuilding : public LayersWorld, public ::testing::WithParamInterface<OverCase> {};

TEST_P(TubeOverBuilding, a_raised_tube_is_lifted_over_a_building_that_fits_under_it) {
    const OverCase& c = GetParam();
    Put(tube, 5, 5, c.raise, 1);
    KorRaise_SetSlope(5, 5, c.slope);
    if (c.upperTaken)
        PutUpper(tube, 5, 5, 4);
    KorTestColony_Type(hut)->fHeight = c.buildingHeight;
    EXPECT_EQ(App_TubeOverBuilding(hut, 5, 5), c.result);
    // A tube as the new piece gives 0 in every case here; App_TubeStacks decides about tubes over
    // tubes.
    EXPECT_EQ(App_TubeOverBuilding(tube, 5, 5), 0);
}

// Two levels leave 3.2 of room. A height of 3.205 still passes through the tolerance of 0.01,
// while 3.5 does not. The last two cases use a low building, so the slope and the taken upper tile
// are what refuse it.
INSTANTIATE_TEST_SUITE_P(Cases, TubeOverBuilding,
                         ::testing::Values(OverCase{"fits_under", 2, 0, 3.2f, false, 1},
                                           OverCase{"fits_within_0_01", 2, 0, 3.205f, false, 1},
                                           OverCase{"too_high", 2, 0, 3.5f, false, -1},
                                           OverCase{"on_the_ground", 0, 0, 1.0f, false, 0},
                                           OverCase{"sloped", 2, 9, 1.0f, false, -1},
                                           OverCase{"upper_tile_taken", 2, 0, 1.0f, true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

class TubeMoves : public LayersWorld {};

TEST_F(TubeMoves, a_lift_moves_the_instance_up_and_a_drop_brings_it_back_raised) {
    At(5, 5).nHeight = 2;
    Put(tube, 5, 5, 3, 1);
    MapTile& g = At(5, 5);
    // The group fields belong to the instance and must travel with it; the camera distance,
    // visibility and slope flag set after them belong to the ground tile and must stay.
    g.lGroupId = 7;
    g.lGroupPower = 40;
    g.fCameraDistance = 12.0f;
    g.bVisible = 1;
    g.bSloped = 1;
    // The id is copied first because g refers to the ground tile itself, which the lift empties.
    const int32_t placement = g.lPlacementId;
    ASSERT_EQ(App_LiftTube(&app, 5, 5), 1);
    const MapTile* u = Upper(5, 5);
    EXPECT_EQ(u->nBuilding, tube);
    EXPECT_EQ(u->lPlacementId, placement);
    EXPECT_EQ(u->lGroupId, 7);
    EXPECT_EQ(u->lGroupPower, 40);
    EXPECT_EQ(u->nRotation, 1);
    EXPECT_EQ(u->nBuildPhase, 3);
    EXPECT_EQ(KorLayer_StackLevel(5, 5), 3);
    // The raise level has become the stack level, so the tube keeps its height: 3 * 1.6 = 4.8
    // above the terrain's 3.2, plus 0.04.
    EXPECT_FLOAT_EQ(u->mWorld[13], 3.2f + 0.04f + 4.8f);
    EXPECT_EQ(g.nBuilding, -1);
    EXPECT_EQ(g.nHeight, 2);  // the terrain fields stay
    EXPECT_EQ(g.bSloped, 1);
    EXPECT_EQ(g.fCameraDistance, 12.0f);
    EXPECT_EQ(g.bVisible, 1);
    EXPECT_EQ(KorPos_Find(tube, 5, 5, 0), -1);
    EXPECT_GE(KorPos_Find(tube, 5, 5, 1), 0);
    // The list entry changed layers; a count of 2 would mean the old position had been left
    // behind.
    EXPECT_EQ(KorTestColony_Type(tube)->nPlaced, 1);

    App_DropTube(&app, 5, 5);
    EXPECT_FALSE(UpperHolds(5, 5));
    EXPECT_EQ(KorLayer_StackLevel(5, 5), 0);
    EXPECT_EQ(g.nBuilding, tube);
    EXPECT_EQ(g.lPlacementId, placement);
    EXPECT_EQ(g.lGroupId, 7);
    EXPECT_EQ(KorRaise_Level(5, 5), 3);
    EXPECT_FLOAT_EQ(g.mWorld[13], 3.2f + 0.04f + 4.8f);
    EXPECT_GE(KorPos_Find(tube, 5, 5, 0), 0);
    EXPECT_EQ(KorPos_Find(tube, 5, 5, 1), -1);
}

TEST_F(TubeMoves, nothing_moves_that_cannot_move) {
    Put(tube, 5, 5);  // on the ground
    EXPECT_EQ(App_LiftTube(&app, 5, 5), 0);
    Put(tube, 5, 6, 2, 1);
    KorRaise_SetSlope(5, 6, 9);
    EXPECT_EQ(App_LiftTube(&app, 5, 6), 0);
    // With a tube on both layers neither can move: the lift finds the upper tile taken and the
    // drop finds the ground taken.
    Put(tube, 5, 7, 2);
    PutUpper(tube, 5, 7, 4);
    EXPECT_EQ(App_LiftTube(&app, 5, 7), 0);
    EXPECT_EQ(At(5, 7).nBuilding, tube);
    App_DropTube(&app, 5, 7);  // the ground below is taken
    EXPECT_TRUE(UpperHolds(5, 7));
    EXPECT_EQ(App_LiftTube(&app, -1, 5), 0);
    // Tile (9, 9) has no upper tube, so this call only has to return.
    App_DropTube(&app, 9, 9);
}

TEST_F(TubeMoves, a_drop_that_cannot_grow_the_list_keeps_the_tube_up) {
    Put(hut, 3, 3);
    PutUpper(tube, 5, 5, 2);
    for (int k = 1; k < 4; ++k)
        PutUpper(tube, 5 + k, 5, 2);  // the list is full at four entries
    // A drop adds the ground position before it gives up the upper one, so a full list needs a
    // fifth slot for a moment, although the count would end unchanged. When that fails, tile,
    // stack level and list must all stay as they were.
    g_KorFakes.allocsLeft = 0;
    App_DropTube(&app, 5, 5);
    EXPECT_TRUE(UpperHolds(5, 5));
    EXPECT_EQ(KorLayer_StackLevel(5, 5), 2);
    EXPECT_EQ(At(5, 5).nBuilding, -1);
    EXPECT_GE(KorPos_Find(tube, 5, 5, 1), 0);
    // The same drop succeeds once memory is back, which shows that the failed one left nothing
    // half done.
    g_KorFakes.allocsLeft = -1;
    App_DropTube(&app, 5, 5);
    EXPECT_EQ(At(5, 5).nBuilding, tube);
}

TEST_F(TubeMoves, a_lift_that_cannot_grow_the_list_leaves_the_tube_on_the_ground) {
    Put(tube, 5, 5, 2);
    for (int k = 1; k < 4; ++k)
        Put(tube, 9, k, 0);
    ASSERT_EQ(KorLayer_Ensure(), 1);
    ASSERT_TRUE(KorLayer_Tile(1, 0, 0));
    // Setting a level above 0 makes the stack grid, and the 0 after it clears the tile again. With
    // both grids made beforehand, growing the full tube list is the allocation that is left to
    // fail.
    KorLayer_SetStack(0, 0, 1);
    KorLayer_SetStack(0, 0, 0);
    g_KorFakes.allocsLeft = 0;
    EXPECT_EQ(App_LiftTube(&app, 5, 5), 0);
    EXPECT_EQ(At(5, 5).nBuilding, tube);
    EXPECT_EQ(KorRaise_Level(5, 5), 2);
    EXPECT_FALSE(UpperHolds(5, 5));
}

using PlaceUpper = LayersWorld;

TEST_F(PlaceUpper, a_raised_tube_over_a_building_goes_to_the_upper_layer) {
    Put(hut, 5, 5);
    // Two steps put the building level at 2, or 3.2, enough to clear the hut's 3.0. Placing then
    // chooses the upper layer by itself.
    KorRaise_Step(2);
    g_fToday = 42.0f;
    const float money = g_fMoney;
    EXPECT_EQ(Place(tube, 5, 5, 1), KOR_SITE_OK);
    const MapTile* u = Upper(5, 5);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->nBuilding, tube);
    EXPECT_EQ(u->lBuildingId, KorTestColony_Type(tube)->lId);
    EXPECT_EQ(u->lPlacementId, 1);
    EXPECT_EQ(u->fPlacedDay, 42.0f);
    EXPECT_EQ(u->nRotation, 1);
    EXPECT_EQ(u->bOrigin, 1);
    // A placed tube starts at build phase 0, unlike those of PutUpper, which are finished at phase
    // 3.
    EXPECT_EQ(u->nBuildPhase, 0);
    EXPECT_EQ(u->bWorkingEnabled, 1);
    EXPECT_EQ(KorLayer_StackLevel(5, 5), 2);
    EXPECT_GT(u->lGroupId, 0);  // joined to a group of its own
    EXPECT_EQ(g_fMoney, money - 10.0f);
    EXPECT_EQ(KorTestColony_TakeEvents(), std::vector<std::string>{"25|5|5|"});
    EXPECT_EQ(KorFakes_Calls("sound"), std::vector<std::string>{"sound build.wav loop=0 owner=-1"});
    EXPECT_EQ(At(5, 5).nBuilding, hut);
    EXPECT_GE(KorPos_Find(tube, 5, 5, 1), 0);
}

TEST_F(PlaceUpper, is_refused_where_it_does_not_clear_and_pays_nothing_without_memory) {
    Put(hut, 5, 5);
    KorRaise_Step(1);
    // At level 1 the tube would be at 1.6, inside the hut, which gives -2. The second step adds to
    // the first and clears the hut, so the next refusal, -1, is about memory.
    EXPECT_EQ(App_PlaceTubeUpper(&app, tube, 5, 5, 0), -2);
    KorRaise_Step(1);
    const float money = g_fMoney;
    g_KorFakes.allocsLeft = 0;
    EXPECT_EQ(App_PlaceTubeUpper(&app, tube, 5, 5, 0), -1);
    g_KorFakes.allocsLeft = -1;
    // A failed placement must not charge the price, fill the tile or report an event.
    EXPECT_EQ(g_fMoney, money);
    EXPECT_FALSE(UpperHolds(5, 5));
    EXPECT_TRUE(KorTestColony_TakeEvents().empty());
}

using UpperModels = LayersWorld;

TEST_F(UpperModels, upper_tubes_turn_and_become_junctions_by_their_upper_neighbours) {
    KorRaise_Touch();  // heights decide: the ground huts under them do not join
    // All three start with rotation 0, across the line they form, so the update has to turn each
    // one to 1, along the columns.
    for (int c = 4; c <= 6; ++c) {
        Put(hut, 5, c);
        PutUpper(tube, 5, c, 2, 0);
    }
    App_UpdateUpperConnections(&app);
    for (int c = 4; c <= 6; ++c)
        EXPECT_EQ(Upper(5, c)->nRotation, 1) << c;
    // The middle tube now has neighbours on both axes and must become the junction type. Its list
    // entry moves from tube to cross with it, as tile and list have to name the same type.
    PutUpper(tube, 4, 5, 2, 1);
    App_UpdateUpperConnections(&app);
    EXPECT_EQ(Upper(5, 5)->nBuilding, cross);
    EXPECT_EQ(Upper(5, 5)->nRotation, 0);
    EXPECT_EQ(Upper(5, 5)->lBuildingId, KorTestColony_Type(cross)->lId);
    EXPECT_EQ(KorPos_Find(tube, 5, 5, 1), -1);
    EXPECT_GE(KorPos_Find(cross, 5, 5, 1), 0);
    EXPECT_EQ(Upper(4, 5)->nRotation, 0);  // vertical only
    EXPECT_EQ(Upper(4, 5)->nBuilding, tube);
}

TEST_F(UpperModels, a_junction_with_one_axis_becomes_straight_and_a_model_that_cannot_be_listed_stays) {
    KorRaise_Touch();
    PutUpper(cross, 5, 5, 2);
    // The junction's one neighbour is on the column axis, so it turns into a straight tube with
    // rotation 1.
    PutUpper(tube, 5, 6, 2, 1);
    App_UpdateUpperConnections(&app);
    EXPECT_EQ(Upper(5, 5)->nBuilding, tube);
    EXPECT_EQ(Upper(5, 5)->nRotation, 1);
    // This neighbour would make (5, 5) a junction again, which needs a place in the cross list.
    // The four crosses added next stand two tiles apart, so they join nothing, and they fill that
    // list.
    PutUpper(tube, 4, 5, 2, 0);
    for (int k = 0; k < 4; ++k)
        PutUpper(cross, 10 + 2 * (k / 2), 10 + 2 * (k % 2), 6);  // alone: they stay; the list is full
    g_KorFakes.allocsLeft = 0;
    App_UpdateUpperConnections(&app);
    EXPECT_EQ(Upper(5, 5)->nBuilding, tube);  // kept as it was
    EXPECT_GE(KorPos_Find(tube, 5, 5, 1), 0);
}

}  // namespace
