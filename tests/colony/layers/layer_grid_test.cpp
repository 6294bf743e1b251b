// The upper grid, its stack levels, the lists of placed instances and the heights
// that the camera, the picking and the units take from the two layers.
#include "colony/layers/layers_world.h"

namespace {

using LayerGrid = LayersWorld;

// The ground tile gets its height and slope flag before KorLayer_Ensure so the test can see the
// new grid copy them; the other fields start at the values of an empty tile. A second Ensure also
// returns 1 but must keep the same tiles, or the tubes already on them would be lost.
TEST_F(LayerGrid, is_made_on_demand_with_every_tile_reset_and_synced) {
    EXPECT_EQ(KorLayer_Rows(1), nullptr);
    EXPECT_EQ(Upper(3, 3), nullptr);
    At(3, 4).nHeight = 6;
    At(3, 4).bSloped = 1;
    ASSERT_EQ(KorLayer_Ensure(), 1);
    const MapTile* t = Upper(3, 4);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->nBuilding, -1);
    EXPECT_EQ(t->lBuildingId, -1);
    EXPECT_EQ(t->lGroupId, -1);
    EXPECT_EQ(t->bWorkingEnabled, 1);
    EXPECT_STREQ(t->szTreasure, "-1");
    EXPECT_EQ(t->mWorld[0], 1.0f);
    EXPECT_EQ(t->mWorld[15], 1.0f);
    EXPECT_EQ(t->nHeight, 6);
    EXPECT_EQ(t->bSloped, 1);
    EXPECT_EQ(KorLayer_Ensure(), 1);
    EXPECT_EQ(Upper(3, 4), t);  // kept
}

TEST_F(LayerGrid, tiles_outside_the_map_or_layers_have_none) {
    ASSERT_EQ(KorLayer_Ensure(), 1);
    EXPECT_EQ(KorLayer_Tile(1, -1, 0), nullptr);
    EXPECT_EQ(KorLayer_Tile(1, 0, KOR_TEST_MAP_SIZE), nullptr);
    EXPECT_EQ(KorLayer_Tile(2, 0, 0), nullptr);
    EXPECT_EQ(KorLayer_Rows(-1), nullptr);
    // BuildingPosition holds column, row and layer in that order, while KorLayer_Tile takes the
    // row first. Column 21 is one past the last, and {2, 3, 0} below means row 3, column 2.
    const BuildingPosition outside = {KOR_TEST_MAP_SIZE, 0, 1};
    EXPECT_EQ(KorLayer_PosTile(&outside), nullptr);
    EXPECT_EQ(KorLayer_PosTile(nullptr), nullptr);
    const BuildingPosition ground = {2, 3, 0};
    EXPECT_EQ(KorLayer_PosTile(&ground), &At(3, 2));
}

// Tile (22, 22) shows why the old grid must count as absent: it is on the new map but beyond the
// 21 rows the grid was made with.
TEST_F(LayerGrid, a_grid_of_another_map_size_is_never_used) {
    ASSERT_EQ(KorLayer_Ensure(), 1);
    ASSERT_EQ(KorTestColony_MakeMap(25), 1);
    EXPECT_EQ(KorLayer_Rows(1), nullptr);
    EXPECT_EQ(KorLayer_Tile(1, 22, 22), nullptr);
    ASSERT_EQ(KorLayer_Ensure(), 1);
    EXPECT_NE(KorLayer_Tile(1, 24, 24), nullptr);
}

TEST_F(LayerGrid, nothing_is_made_without_a_map_or_memory) {
    g_KorFakes.allocsLeft = 5;  // the row array and four rows, then no more
    EXPECT_EQ(KorLayer_Ensure(), 0);
    EXPECT_EQ(KorLayer_Rows(1), nullptr);
    // Allocation works again from here, so the second refusal comes from the missing map alone.
    g_KorFakes.allocsLeft = -1;
    KorTestColony_End();
    EXPECT_EQ(KorLayer_Ensure(), 0);
}

TEST_F(LayerGrid, stack_levels_are_clamped_and_need_the_upper_grid) {
    KorLayer_SetStack(3, 3, 2);
    EXPECT_EQ(KorLayer_StackLevel(3, 3), 0);
    ASSERT_EQ(KorLayer_Ensure(), 1);
    KorLayer_SetStack(3, 3, 0);  // a level of 0 makes no stack grid
    KorLayer_SetStack(3, 3, 14);
    EXPECT_EQ(KorLayer_StackLevel(3, 3), 10);
    KorLayer_SetStack(3, 3, -2);
    EXPECT_EQ(KorLayer_StackLevel(3, 3), 0);
    KorLayer_SetStack(3, 3, 4);
    KorLayer_ResetTile(3, 3);
    EXPECT_EQ(KorLayer_StackLevel(3, 3), 0);
    KorLayer_SetStack(-1, 3, 4);
    EXPECT_EQ(KorLayer_StackLevel(-1, 3), 0);
}

TEST_F(LayerGrid, position_lists_double_keep_their_order_and_survive_no_memory) {
    // Entry i gets row i / 10, column i % 10 and layer i % 2, so entry 45 is (4, 5) on layer 1.
    // The layer is part of the match: the same tile on layer 0 is not found.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(KorPos_Append(hut, i / 10, i % 10, i % 2), 1);
    const Building* b = KorTestColony_Type(hut);
    EXPECT_EQ(b->nPlaced, 100);
    EXPECT_EQ(b->nPosCapacity, 128);
    EXPECT_EQ(KorPos_Find(hut, 4, 5, 1), 45);
    EXPECT_EQ(KorPos_Find(hut, 4, 5, 0), -1);
    KorPos_Remove(hut, 45);
    KorPos_Remove(hut, 500);  // out of range: nothing
    EXPECT_EQ(b->nPlaced, 99);
    EXPECT_EQ(KorPos_Find(hut, 4, 6, 0), 45);  // the rest closed up in order
    // Filling the list to its capacity forces the next append to allocate. Repeated positions are
    // accepted, and the failed append must leave all 128 entries as they were.
    while (b->nPlaced < 128)
        ASSERT_EQ(KorPos_Append(hut, 20, 20, 0), 1);
    g_KorFakes.allocsLeft = 0;
    EXPECT_EQ(KorPos_Append(hut, 1, 1, 1), 0);
    EXPECT_EQ(b->nPlaced, 128);
    EXPECT_EQ(b->pPositions[127].nRow, 20);
    EXPECT_EQ(KorPos_Append(-1, 1, 1, 1), 0);
    EXPECT_EQ(KorPos_Find(-1, 1, 1, 1), -1);
}

TEST_F(LayerGrid, heights_under_and_over_the_upper_tubes) {
    At(4, 4).nHeight = 2;
    Put(hut, 4, 4);  // height 3.0
    EXPECT_FLOAT_EQ(KorLayer_BelowTop(4, 4), 3.0f);
    EXPECT_FLOAT_EQ(KorLayer_BelowTop(4, 5), 0.0f);
    EXPECT_FLOAT_EQ(KorLayer_ExtraTop(4, 4), 0.0f);
    PutUpper(tube, 4, 4, 0);
    EXPECT_FLOAT_EQ(KorLayer_ExtraTop(4, 4), 1.6f + 0.04f);
    EXPECT_FLOAT_EQ(KorLayer_BaseY(1, 4, 4), 3.2f + 3.0f);
    EXPECT_FLOAT_EQ(KorLayer_Tile(1, 4, 4)->mWorld[13], 3.2f + 0.04f + 3.0f);
    // A stack level above 0 takes the place of the hut's top as the tube's base: 3 * 1.6 = 4.8.
    // The extra top is what the tube then adds above the hut: 4.8 + 1.64 - 3.0 = 3.44.
    KorLayer_SetStack(4, 4, 3);
    EXPECT_FLOAT_EQ(KorLayer_BelowTop(4, 4), 4.8f);
    EXPECT_FLOAT_EQ(KorLayer_ExtraTop(4, 4), 4.8f + 1.6f + 0.04f - 3.0f);
    const BuildingPosition up = {4, 4, 1}, down = {4, 4, 0};
    EXPECT_FLOAT_EQ(KorLayer_PosRaise(&up), 4.8f);
    EXPECT_FLOAT_EQ(KorLayer_PosRaise(&down), 0.0f);
    KorTestColony_Type(hut)->fHeight = 5.0f;
    KorLayer_SetStack(4, 4, 1);  // a low stack never sinks below the building's top
    // The tube's top is at 1.6 + 1.64 = 3.24, under the hut's 5.0, so the difference is cut off at
    // 0 rather than going negative.
    EXPECT_FLOAT_EQ(KorLayer_ExtraTop(4, 4), 0.0f);
    EXPECT_EQ(KorLayer_HomeLayer(4, 4, 3.2f + 0.3f), 1);
    EXPECT_EQ(KorLayer_HomeLayer(4, 4, 3.2f + 0.2f), 0);
    EXPECT_EQ(KorLayer_HomeLayer(4, 5, 50.0f), 0);
    Put(tube, 6, 6, 2);
    EXPECT_FLOAT_EQ(KorLayer_BaseY(0, 6, 6), 3.2f);
}

TEST_F(LayerGrid, an_upper_tube_is_turned_and_placed_over_its_tile) {
    At(4, 4).nHeight = 1;
    PutUpper(tube, 4, 4, 2, 1);
    const float* m = Upper(4, 4)->mWorld;
    EXPECT_NEAR(m[0], 0.0f, 1e-6f);  // a quarter turn
    EXPECT_NEAR(m[2], -1.0f, 1e-6f);
    // The centre of row or column 4 is 4 * 3 + 1.5 = 13.5. No building stands below, so the height
    // is the terrain's 1.6, the 0.04 offset and two stack levels.
    EXPECT_FLOAT_EQ(m[12], 13.5f);
    EXPECT_FLOAT_EQ(m[13], 1.6f + 0.04f + 3.2f);
    EXPECT_FLOAT_EQ(m[14], 13.5f);
}

}  // namespace
