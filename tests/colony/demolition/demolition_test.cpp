// Demolition by the player and destruction by the game: who pays what, what the
// colony loses, which instance goes and what comes down with it.
#include "colony/demolition/demolition_world.h"
#include "colony/tools/tool_state.h"

namespace {

struct RefundCase {
    const char* name;
    float today;
    float money;  // after the demolition, from 1000
};

// The parameter comes in through WithParamInterface because the same world also serves the plain
// TEST_F tests.
class Refund : public DemolitionWorld, public ::testing::WithParamInterface<RefundCase> {};

// The hall takes 10 days to build and refunds 300 up to then and 100 afterwards, less a cost of
// 50. Placed on day 100, it gives 300 - 50 = 250 on day 110 and 100 - 50 = 50 on day 111. A day
// before the placing counts as within the build time.
TEST_P(Refund, by_the_build_time_less_the_penalty_cost) {
    Hall(4, 4, 100.0f);
    g_fToday = GetParam().today;
    App_DemolishBuildingAt(&app, 5, 5);  // a tile of the hall that is not its origin
    EXPECT_EQ(g_fMoney, GetParam().money);
    EXPECT_EQ(g_ColonyStats.fBaseMorale, -2.0f);
    EXPECT_EQ(g_ColonyStats.fBaseAttraction, -3.0f);
    EXPECT_EQ(g_ColonyStats.fBaseEnvironment, -4.0f);
    // The event's text is "1" for a demolition by the player and "0" for a destruction by the
    // game.
    EXPECT_EQ(KorTestColony_TakeEvents(), std::vector<std::string>{Event(hall, "1")});
    for (int r = 4; r < 6; ++r)
        for (int c = 4; c < 6; ++c)
            EXPECT_TRUE(Empty(r, c)) << r << " " << c;
    EXPECT_EQ(KorTestColony_Type(hall)->nPlaced, 0);
}

INSTANTIATE_TEST_SUITE_P(Days, Refund,
                         ::testing::Values(RefundCase{"on_the_last_build_day", 110.0f, 1250.0f},
                                           RefundCase{"a_day_later", 111.0f, 1050.0f},
                                           RefundCase{"on_the_day_it_was_placed", 100.0f, 1250.0f},
                                           RefundCase{"with_a_clock_set_back", 90.0f, 1250.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DemolitionWorld, only_a_building_drawn_this_frame_can_be_demolished) {
    // The hall is placed as not drawn, so both ways of demolishing must refuse it without money,
    // event or effect.
    Hall(4, 4, 0.0f, 0);
    App_DemolishBuildingAt(&app, 4, 4);
    App_DemolishTopAt(&app, 5, 4);
    EXPECT_EQ(g_fMoney, 1000.0f);
    EXPECT_FALSE(Empty(4, 4));
    EXPECT_TRUE(KorTestColony_TakeEvents().empty());
    EXPECT_TRUE(g_KorFakes.calls.empty());
    // Empty ground, a row off the map and a layer number of 2 are all passed over without an
    // event.
    App_DemolishBuildingAt(&app, 9, 9);  // empty ground
    App_DemolishBuildingAt(&app, -1, 4);
    App_DemolishBuildingAtOn(&app, 2, 4, 4);
    EXPECT_TRUE(KorTestColony_TakeEvents().empty());
}

TEST_F(DemolitionWorld, destruction_leaves_the_money_and_the_bases_alone) {
    Hall(4, 4, 0.0f, 0);
    // The application's address is merely a pointer that is not null, to see the dock slot
    // emptied; there is no terrain object behind it.
    TerrainObject* docked = reinterpret_cast<TerrainObject*>(&app);
    g_apDockObjects[7] = docked;
    // Unlike a demolition, a destruction takes a building that is not drawn, and here too any tile
    // of its footprint will do.
    App_DestroyBuildingAt(&app, 5, 4);
    EXPECT_EQ(g_fMoney, 1000.0f);
    EXPECT_EQ(g_ColonyStats.fBaseMorale, 0.0f);
    EXPECT_EQ(g_ColonyStats.fBaseEnvironment, 0.0f);
    EXPECT_EQ(KorTestColony_TakeEvents(), std::vector<std::string>{Event(hall, "0")});
    EXPECT_TRUE(Empty(4, 4));
    EXPECT_TRUE(Empty(5, 5));
    EXPECT_EQ(g_apDockObjects[7], nullptr);
}

TEST_F(DemolitionWorld, a_working_building_leaves_its_group) {
    Hall(4, 4, 0.0f);
    // The type's count of active buildings is set by hand to match the working flag, so its fall
    // to 0 shows that the removal took the building out of the count.
    At(4, 4).bWorking = 1;
    At(4, 4).lGroupId = 3;
    KorTestColony_Type(hall)->nActive = 1;
    App_DemolishBuildingAt(&app, 4, 4);
    EXPECT_EQ(KorTestColony_Type(hall)->nActive, 0);
}

TEST_F(DemolitionWorld, removing_a_building_drops_the_tubes_stacked_over_it) {
    Hall(4, 4, 0.0f, 0);
    // Two of the hall's four tiles carry a tube in the upper layer, with different levels. Once
    // the hall is gone each tube moves to the ground layer of its own tile and keeps its level and
    // rotation, while (5, 5), with nothing above it, ends up empty.
    PutUpper(tube, 4, 5, 2, 1);
    PutUpper(tube, 5, 4, 0);
    App_DestroyBuildingAt(&app, 4, 4);
    EXPECT_FALSE(UpperHolds(4, 5));
    EXPECT_FALSE(UpperHolds(5, 4));
    EXPECT_EQ(At(4, 5).nBuilding, tube);
    EXPECT_EQ(KorRaise_Level(4, 5), 2);
    EXPECT_EQ(At(4, 5).nRotation, 1);
    EXPECT_EQ(At(5, 4).nBuilding, tube);
    EXPECT_EQ(KorRaise_Level(5, 4), 0);
    EXPECT_TRUE(Empty(5, 5));
    // The move has to reach the position list of the ground layer as well, not just the tile.
    EXPECT_GE(KorPos_Find(tube, 4, 5, 0), 0);
}

TEST_F(DemolitionWorld, removal_refreshes_the_terrain_and_without_an_instance_only_the_terrain) {
    const int side = KOR_TEST_MAP_SIZE + 1;
    Hall(4, 4, 0.0f);
    At(10, 10).nHeight = 4;  // not what its corners say
    // The count is made wrong on purpose, so the right value afterwards proves that the buffers
    // were filled again.
    app.nTerrainVertices = side * side + 3;
    App_RemoveBuildingAt(&app, 4, 4);
    EXPECT_EQ(At(10, 10).nHeight, 0);  // levels retaken from the corners
    EXPECT_EQ(app.nTerrainVertices, side * side);  // buffers refilled

    Put(hut, 8, 8);
    // The tile still names the hut but no instance is listed for it. The removal then leaves the
    // tile alone and still retakes the heights.
    KorPos_Remove(hut, KorPos_Find(hut, 8, 8, 0));  // a tile no list entry covers
    At(10, 10).nHeight = 4;
    App_RemoveBuildingAt(&app, 8, 8);
    EXPECT_EQ(At(8, 8).nBuilding, hut);
    EXPECT_EQ(At(10, 10).nHeight, 0);
}

TEST_F(DemolitionWorld, the_demolish_tool_takes_the_upper_tube_first) {
    Put(hut, 5, 5);
    At(5, 5).bVisible = 1;
    PutUpper(tube, 5, 5, 2);
    // The tube was placed on day 0 and takes 5 days to build, so on day 30 the later refund
    // applies: 2 - 1 = 1, which makes 1001.
    Costs(tube, 5, 4.0f, 2.0f, 1.0f, 1, 0, 0);
    Upper(5, 5)->fPlacedDay = 0.0f;
    g_fToday = 30.0f;
    App_DemolishTopAt(&app, 5, 5);
    // An upper tube that is not drawn blocks the tool: the hut below is not taken in its place,
    // although it is drawn.
    EXPECT_TRUE(UpperHolds(5, 5));  // not drawn this frame
    Upper(5, 5)->bVisible = 1;
    App_DemolishTopAt(&app, 5, 5);
    EXPECT_FALSE(UpperHolds(5, 5));
    EXPECT_EQ(KorPos_Find(tube, 5, 5, 1), -1);
    EXPECT_EQ(g_fMoney, 1001.0f);
    EXPECT_EQ(g_ColonyStats.fBaseMorale, -1.0f);
    EXPECT_EQ(At(5, 5).nBuilding, hut);
    EXPECT_EQ(KorTestColony_TakeEvents(), std::vector<std::string>{Event(tube, "1")});
    App_DemolishTopAt(&app, 5, 5);  // now the hut below
    EXPECT_TRUE(Empty(5, 5));
    EXPECT_EQ(KorTestColony_TakeEvents(), std::vector<std::string>{Event(hut, "1")});
}

TEST_F(DemolitionWorld, an_upper_tube_is_destroyed_without_money) {
    Put(hut, 5, 5);
    PutUpper(tube, 5, 5, 2);
    // A refund is set so that paying it by mistake would show in the money.
    KorTestColony_Type(tube)->fDemolishBefore = 4.0f;
    App_DestroyBuildingAtOn(&app, 1, 5, 5);
    EXPECT_FALSE(UpperHolds(5, 5));
    EXPECT_EQ(g_fMoney, 1000.0f);
    EXPECT_EQ(At(5, 5).nBuilding, hut);
    EXPECT_EQ(KorTestColony_TakeEvents(), std::vector<std::string>{Event(tube, "0")});
    App_DestroyBuildingAtOn(&app, 1, 5, 5);  // nothing left there
    App_DemolishBuildingAtOn(&app, 1, 5, 5);
    EXPECT_TRUE(KorTestColony_TakeEvents().empty());
}

TEST_F(DemolitionWorld, the_origin_of_the_instance_covering_a_tile) {
    Hall(4, 4, 0.0f);
    int r = 0, c = 0;
    EXPECT_EQ(FindOrigin(5, 5, &r, &c), 1);
    EXPECT_EQ(r, 4);
    EXPECT_EQ(c, 4);
    // When no instance covers the tile both outputs become -1 instead of keeping their old values,
    // and null outputs are accepted.
    EXPECT_EQ(FindOrigin(6, 6, &r, &c), 0);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(c, -1);
    EXPECT_EQ(FindOrigin(-3, 99, nullptr, nullptr), 0);
}

struct CursorCase {
    const char* name;
    float row, col;
    int interior;  // g_bInteriorView after leaving
};

class LeaveInterior : public DemolitionWorld, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(LeaveInterior, ends_the_interior_view_of_the_same_building_only) {
    Hall(4, 4, 0.0f);
    Put(hut, 8, 8);
    g_bInteriorView = 1;
    g_fCursorTileRow = GetParam().row;
    g_fCursorTileCol = GetParam().col;
    // The view ends only when the tile under the cursor belongs to the same instance as the tile
    // passed in, whichever of its tiles that is.
    LeaveInteriorIfInside(&At(4, 4));
    EXPECT_EQ(g_bInteriorView, GetParam().interior);
}

// The last three positions name no tile and must be turned away before they are used as indices;
// converting NaN to an integer is undefined in C++.
INSTANTIATE_TEST_SUITE_P(Cursors, LeaveInterior,
                         ::testing::Values(CursorCase{"on_another_tile_of_it", 5.0f, 5.0f, 0},
                                           CursorCase{"on_another_building", 8.0f, 8.0f, 1},
                                           CursorCase{"off_the_map", -5.0f, 4.0f, 1},
                                           CursorCase{"not_a_number", NAN, 4.0f, 1},
                                           CursorCase{"past_the_far_edge", 4.0f, 1e9f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
