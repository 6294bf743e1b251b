// Placing a building: what it pays, the tiles and instance it writes, the event, the
// network it joins and the buildings it is built over.
#include <cmath>

#include "colony/layers/layers.h"
#include "colony/placing/placing_world.h"
#include "colony/tables/type_tables.h"

namespace {

// Places buildings through App_PlaceBuilding and reads back what it leaves in the money, tiles,
// instance list, event queue and network groups. Each TurnCase gives one rotation with the
// footprint and world transform it must produce. The other tests place several buildings in turn,
// since serial numbers, shared groups and building over depend on what already stands on the map.
struct TurnCase {
    int rotation;
    int rows, cols;      // footprint of a 2 by 1 tile type
    float x, z, cosine;  // world translation and _11
};

class PlaceBuilding : public PlacingWorld, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PlaceBuilding, pays_takes_the_tiles_and_starts_building) {
    const TurnCase& c = GetParam();
    const int hall = Type("hall", 2500.0f, "NONE", 2, 1);
    const int32_t groups = g_lColonyIdGrupe;
    // Exactly the price, so this also shows that a building may take the last of the money.
    g_fMoney = 2500.0f;
    g_fToday = 37.0f;
    // The raised tile should lift the model: 2 x 1.6 + 0.04 gives a world height of 3.24.
    At(4, 6).nHeight = 2;
    const int lab = KorTestColony_AddResearch("Drills", 0.0f, -1);

    ASSERT_EQ(Place(hall, 4, 6, c.rotation), KOR_SITE_OK);
    EXPECT_EQ(g_fMoney, 0.0f);
    EXPECT_EQ(g_lColonyIdPostavljenih, 1);
    // The event names the column before the row, the reverse of the order in which Place takes
    // them.
    EXPECT_EQ(KorTestColony_TakeEvents(), std::vector<std::string>{"25|6|4|"});
    for (int r = 4; r < 4 + c.rows; ++r) {
        for (int k = 6; k < 6 + c.cols; ++k) {
            const MapTile& t = At(r, k);
            EXPECT_EQ(t.nBuilding, hall);
            EXPECT_EQ(t.lBuildingId, KorTestColony_Type(hall)->lId);
            EXPECT_EQ(t.lPlacementId, 1);
            EXPECT_EQ(t.fPlacedDay, 37.0f);
            EXPECT_EQ(t.nRotation, c.rotation);
            EXPECT_EQ(t.bOrigin, r == 4 && k == 6);
            EXPECT_EQ(t.lGroupId, groups + 1);  // a group of its own
        }
    }
    // The first tiles below and to the right of the footprint must stay empty. This catches rows
    // and columns swapped by a turn.
    EXPECT_EQ(At(4 + c.rows, 6).nBuilding, -1);
    EXPECT_EQ(At(4, 6 + c.cols).nBuilding, -1);
    const MapTile& origin = At(4, 6);
    EXPECT_EQ(origin.nBuildPhase, 0);
    EXPECT_EQ(origin.bWorking, 0);
    EXPECT_EQ(origin.bWorkingEnabled, 1);
    const Building* b = KorTestColony_Type(hall);
    ASSERT_EQ(b->nPlaced, 1);
    EXPECT_EQ(b->pPositions[0].nCol, 6);
    EXPECT_EQ(b->pPositions[0].nRow, 4);
    EXPECT_EQ(b->pPositions[0].nLayer, 0);
    // Compared with a tolerance, because the cosine of a quarter turn does not come out as exactly
    // zero in floating point.
    EXPECT_NEAR(origin.mWorld[0], c.cosine, 1e-6f);
    // The translation is the centre of the footprint in 3-unit tiles. Unturned, x is (6 + 1) x 3 =
    // 21 and z is (4 + 0.5) x 3 = 13.5; after a quarter turn they are 19.5 and 15.
    EXPECT_FLOAT_EQ(origin.mWorld[12], c.x);
    EXPECT_FLOAT_EQ(origin.mWorld[13], 2 * 1.6f + 0.04f);
    EXPECT_FLOAT_EQ(origin.mWorld[14], c.z);
    EXPECT_EQ(g_pResearch[lab].nState, 0);  // affordable research unlocked
}

INSTANTIATE_TEST_SUITE_P(Rotations, PlaceBuilding,
                         ::testing::Values(TurnCase{0, 1, 2, 21.0f, 13.5f, 1.0f},
                                           TurnCase{1, 2, 1, 19.5f, 15.0f, 0.0f},
                                           TurnCase{2, 1, 2, 21.0f, 13.5f, -1.0f}),
                         [](const ::testing::TestParamInfo<TurnCase>& i) {
                             return "rotation_" + std::to_string(i.param.rotation);
                         });

TEST_F(PlacingWorld, placements_take_serials_in_turn_and_join_their_neighbours) {
    const int hut = Type("hut", 10.0f);
    ASSERT_EQ(Place(hut, 3, 3), 1);
    ASSERT_EQ(Place(hut, 3, 4), 1);
    EXPECT_EQ(At(3, 3).lPlacementId, 1);
    EXPECT_EQ(At(3, 4).lPlacementId, 2);
    EXPECT_EQ(At(3, 4).lGroupId, At(3, 3).lGroupId);
    // The second hut took over its neighbour's group, so the counter still stands at 1.
    EXPECT_EQ(g_lColonyIdGrupe, 1);
    EXPECT_EQ(KorTestColony_TakeEvents(), (std::vector<std::string>{"25|3|3|", "25|4|3|"}));
}

TEST_F(PlacingWorld, building_over_a_build_over_type_dissolves_its_group_and_takes_its_tiles) {
    const int tube = Type("tube", 10.0f, "Connection_2");
    KorTestColony_Type(tube)->bBuildOver = 1;
    // Two working tubes at 4 each give the base morale of 8 checked below, and building over them
    // must take all of it back.
    KorTestColony_Type(tube)->lEffectMorale = 4;
    const int hall = Type("hall", 100.0f, "NONE", 2, 1);
    ASSERT_EQ(Place(tube, 5, 5), 1);
    ASSERT_EQ(Place(tube, 5, 6), 1);
    // The tubes are finished and working.
    for (int k : {5, 6}) {
        At(5, k).bWorking = 1;
        App_ActivateBuilding(&app, tube, 5, k);
    }
    ASSERT_EQ(g_ColonyStats.fBaseMorale, 8.0f);
    const int32_t tubeGroup = At(5, 5).lGroupId;

    // The hall is two columns wide, so it replaces both tubes in one placement.
    ASSERT_EQ(Place(hall, 5, 5), 1);
    EXPECT_EQ(KorTestColony_Type(tube)->nActive, 0);
    EXPECT_EQ(g_ColonyStats.fBaseMorale, 0.0f);
    for (int k : {5, 6}) {
        EXPECT_EQ(At(5, k).nBuilding, hall);
        // The tubes used serials 1 and 2. A replaced building's serial is not handed out again.
        EXPECT_EQ(At(5, k).lPlacementId, 3);
        EXPECT_EQ(At(5, k).bWorking, 0);
        EXPECT_NE(At(5, k).lGroupId, tubeGroup);
    }
    EXPECT_EQ(At(5, 5).bOrigin, 1);
    EXPECT_EQ(At(5, 6).bOrigin, 0);  // the tube's origin there is gone
}

}  // namespace
