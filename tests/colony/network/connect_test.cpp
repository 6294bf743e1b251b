// Joining utility groups: a lone building's new group, merges that keep the later
// group's id and the sum of the balances, diagonals, relays within 5 tiles, and
// dissolving a group.
#include "colony/placing/placing_world.h"

namespace {

class Connect : public PlacingRules {
protected:
    // A building of type at (row, col) in a group of its own with power p.
    void Grouped(int type, int row, int col, int32_t power) {
        ASSERT_EQ(KorTestColony_Place(type, row, col, 0, 0), 1);
        App_ConnectBuilding(type, row, col);
        App_MergeGroups(At(row, col).lGroupId, At(row, col).lGroupId, power, 0, 0, 0);
    }
};

TEST_P(Connect, a_building_next_to_nothing_gets_a_new_group) {
    const int hall = Type("hall", 1.0f, "NONE", 2, 2);
    g_lColonyIdGrupe = 41;
    ASSERT_EQ(KorTestColony_Place(hall, 5, 5, 0, 0), 1);
    App_ConnectBuilding(hall, 5, 5);
    EXPECT_EQ(g_lColonyIdGrupe, 42);
    for (int r = 5; r < 7; ++r)
        for (int c = 5; c < 7; ++c) {
            EXPECT_EQ(At(r, c).lGroupId, 42);
            EXPECT_EQ(At(r, c).lGroupPower | At(r, c).lGroupWater | At(r, c).lGroupOxygen | At(r, c).lGroupPeople, 0);
        }
    EXPECT_EQ(At(5, 7).lGroupId, -1);
}

TEST_P(Connect, a_tube_between_two_groups_merges_them_under_the_later_id) {
    const int hut = Type("hut", 1.0f);
    const int tube = Type("tube", 1.0f, "Connection_2");
    Grouped(hut, 5, 4, 10);
    Grouped(hut, 5, 6, -4);
    Grouped(hut, 15, 15, 99);  // another group stays as it was
    const int32_t first = At(5, 4).lGroupId, later = At(5, 6).lGroupId;
    ASSERT_EQ(KorTestColony_Place(tube, 5, 5, 1, 0), 1);
    App_ConnectBuilding(tube, 5, 5);
    for (int c : {4, 5, 6}) {
        EXPECT_EQ(At(5, c).lGroupId, later) << c;
        EXPECT_EQ(At(5, c).lGroupPower, 6) << c;
    }
    EXPECT_NE(first, later);
    EXPECT_EQ(At(15, 15).lGroupPower, 99);
    EXPECT_EQ(At(10, 10).lGroupId, -1);  // empty ground stays out of every group
    EXPECT_EQ(g_lColonyIdGrupe, 3);      // no new group
}

TEST_P(Connect, diagonal_neighbours_do_not_connect) {
    const int hut = Type("hut", 1.0f);
    const int hall = Type("hall", 1.0f, "NONE", 2, 2);
    for (auto rc : {std::pair<int, int>{4, 4}, {4, 7}, {7, 4}, {7, 7}})
        Grouped(hut, rc.first, rc.second, 5);
    ASSERT_EQ(KorTestColony_Place(hall, 5, 5, 0, 0), 1);
    App_ConnectBuilding(hall, 5, 5);
    EXPECT_EQ(At(5, 5).lGroupId, 5);  // a new group after the four
    EXPECT_EQ(At(5, 5).lGroupPower, 0);
}

TEST_P(Connect, a_building_across_the_map_edge_joins_what_lies_inside) {
    const int hut = Type("hut", 1.0f);
    Grouped(hut, 0, 1, 7);
    ASSERT_EQ(KorTestColony_Place(hut, 0, 0, 0, 0), 1);
    App_ConnectBuilding(hut, 0, 0);
    EXPECT_EQ(At(0, 0).lGroupId, At(0, 1).lGroupId);
    EXPECT_EQ(At(0, 0).lGroupPower, 7);
}

INSTANTIATE_TEST_SUITE_P(Rules, Connect, ::testing::Values(0, 1), RulesName);

// Two relays apart by (rows, cols): whether the second joins the first's group.
struct RelayCase {
    int rows, cols;
    bool joins;
};

class Relay : public PlacingWorld, public ::testing::WithParamInterface<RelayCase> {};

TEST_P(Relay, joins_relays_within_five_tiles) {
    const int relay = Type("relay", 1.0f, "Connection_u");
    ASSERT_EQ(KorTestColony_Place(relay, 10, 10, 0, 0), 1);
    App_ConnectBuilding(relay, 10, 10);
    const int r = 10 + GetParam().rows, c = 10 + GetParam().cols;
    ASSERT_EQ(KorTestColony_Place(relay, r, c, 0, 0), 1);
    App_ConnectBuilding(relay, r, c);
    EXPECT_EQ(At(r, c).lGroupId == At(10, 10).lGroupId, GetParam().joins);
}

INSTANTIATE_TEST_SUITE_P(Offsets, Relay,
                         ::testing::Values(RelayCase{5, 5, true}, RelayCase{-5, 5, true}, RelayCase{0, -5, true},
                                           RelayCase{6, 0, false}, RelayCase{0, 6, false}, RelayCase{-6, -6, false}),
                         [](const ::testing::TestParamInfo<RelayCase>& i) {
                             auto n = [](int v) { return (v < 0 ? "minus" : "") + std::to_string(v < 0 ? -v : v); };
                             return n(i.param.rows) + "_" + n(i.param.cols);
                         });

TEST_P(Connect, a_relay_passes_over_buildings_but_joins_empty_grouped_tiles) {
    const int relay = Type("relay", 1.0f, "Connection_u");
    const int hut = Type("hut", 1.0f);
    Grouped(hut, 10, 13, 3);  // a plain building 3 tiles away is not a relay
    ASSERT_EQ(KorTestColony_Place(relay, 10, 10, 0, 0), 1);
    App_ConnectBuilding(relay, 10, 10);
    EXPECT_NE(At(10, 10).lGroupId, At(10, 13).lGroupId);
    At(12, 12).lGroupId = At(10, 13).lGroupId;  // an empty tile left in that group
    ASSERT_EQ(KorTestColony_Place(relay, 8, 8, 0, 0), 1);
    App_ConnectBuilding(relay, 8, 8);
    EXPECT_EQ(At(8, 8).lGroupId, At(10, 13).lGroupId);
    EXPECT_EQ(At(10, 10).lGroupId, At(10, 13).lGroupId);
}

TEST_P(Connect, a_large_relays_first_group_reaches_its_origin_or_its_whole_footprint) {
    const int relay = Type("relay", 1.0f, "Connection_u");
    const int mast = Type("mast", 1.0f, "Connection_u", 2, 2);
    Grouped(relay, 4, 4, 8);
    ASSERT_EQ(KorTestColony_Place(mast, 8, 8, 0, 0), 1);
    App_ConnectBuilding(mast, 8, 8);
    EXPECT_EQ(At(8, 8).lGroupId, At(4, 4).lGroupId);
    EXPECT_EQ(At(8, 8).lGroupPower, 8);
    // The original rules leave the rest of the footprint without a group.
    EXPECT_EQ(At(9, 9).lGroupId == At(4, 4).lGroupId, g_bFixedRules != 0);
}

TEST_P(Connect, dissolving_deactivates_working_members_and_frees_their_tiles) {
    const int hall = Type("hall", 1.0f, "NONE", 2, 1);
    const int hut = Type("hut", 1.0f);
    KorTestColony_Type(hall)->lEffectMorale = 5;
    ASSERT_EQ(KorTestColony_Place(hall, 5, 5, 0, 0), 1);
    ASSERT_EQ(KorTestColony_Place(hut, 5, 7, 0, 0), 1);
    App_ConnectBuilding(hall, 5, 5);
    App_ConnectBuilding(hut, 5, 7);
    At(5, 5).bWorking = At(5, 6).bWorking = 1;
    App_ActivateBuilding(&app, hall, 5, 5);
    const int32_t group = At(5, 5).lGroupId;
    ASSERT_EQ(At(5, 7).lGroupId, group);
    ASSERT_EQ(g_ColonyStats.fBaseMorale, 5.0f);

    App_DissolveGroup(&app, group);
    EXPECT_EQ(g_ColonyStats.fBaseMorale, 0.0f);
    EXPECT_EQ(KorTestColony_Type(hall)->nActive, 0);
    for (int c : {5, 6}) {
        EXPECT_EQ(At(5, c).bWorking, 0);
        EXPECT_EQ(At(5, c).lGroupId, -1);
    }
    EXPECT_EQ(At(5, 7).lGroupId, group);  // the idle hut keeps its group
}

}  // namespace
