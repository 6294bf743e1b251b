// The "layers" and "stacked" save blocks: written and read back, and the entries and
// lines a damaged block holds passed over.
#include "colony/layers/layers_world.h"
#include "colony/saves/save_file.h"

namespace {

// The damaged-block tests build their input from single entries, each valid in its format, so that
// one chosen value is wrong at a time.
class LayerSave : public LayersWorld {
protected:
    // One "layers" entry: id, column, row, layer and the tile values of a tube with
    // that placement id.
    std::string Entry(int32_t id, long long col, long long row, int layer, int placement) {
        MapTile t;
        memset(&t, 0, sizeof t);
        KorLayer_ResetTileRecord(&t);
        t.bOrigin = 1;
        t.lBuildingId = id;
        t.lPlacementId = placement;
        t.nBuildPhase = 3;
        t.nRotation = 1;
        // The tile values pass through a file because SaveFile_WriteTileFields writes to a stream;
        // using it keeps the entries in the format the reader expects.
        FILE* f = fopen(dir.Join("tile.txt").c_str(), "wb");
        EXPECT_TRUE(f);
        if (!f)
            return "";
        SaveFile_WriteTileFields(f, &t);
        fclose(f);
        return std::to_string(id) + " " + std::to_string(col) + " " + std::to_string(row) + " " +
               std::to_string(layer) + " " + dir.ReadFile("tile.txt") + "\n";
    }
    // Save entries name a type by this id, not by the index that tube, cross and hut hold.
    int32_t Id(int type) { return KorTestColony_Type(type)->lId; }
};

TEST_F(LayerSave, upper_tubes_and_their_stacks_round_trip) {
    At(3, 4).nHeight = 2;
    Put(hut, 3, 4);
    PutUpper(tube, 3, 4, 0, 1);
    PutUpper(cross, 8, 2, 5);
    Upper(3, 4)->lPlacementId = 31;
    Upper(3, 4)->lGroupId = 4;
    Upper(8, 2)->lPlacementId = 32;
    Put(tube, 9, 9);  // ground entries are not in the block
    EXPECT_EQ(KorLayer_SaveExtLayers()->pfnWanted(KOR_SAVE_KIND_GAME), 1);
    EXPECT_EQ(KorLayer_SaveExtStacked()->pfnWanted(KOR_SAVE_KIND_GAME), 1);
    const std::string layers = Written(KorLayer_SaveExtLayers());
    const std::string stacked = Written(KorLayer_SaveExtStacked());
    EXPECT_EQ(layers.substr(0, 2), "2\n");
    // A stacked line is row, column, level, while a "layers" entry puts the column before the row.
    // The tube at (3, 4) has level 0 and therefore no line.
    EXPECT_EQ(stacked, "1\n8 2 5");

    Map_ResetBuildings();  // what a load does first
    // Terrain and hut must be back before the read, since the tube's world height is built from
    // both: 3.2 + 0.04 + 3.0.
    At(3, 4).nHeight = 2;
    At(8, 2).nHeight = 0;
    Put(hut, 3, 4);
    const std::string rest = Read(KorLayer_SaveExtLayers(), layers);
    EXPECT_EQ(rest.find_first_not_of(" \n"), rest.find("[EXT_END]"));  // read to the end key
    // The tubes have to be read before this block, because a stacked line is passed over when its
    // tile holds no tube.
    EXPECT_EQ(Read(KorLayer_SaveExtStacked(), stacked), "\n[EXT_END]\n");
    const MapTile* a = Upper(3, 4);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->nBuilding, tube);
    EXPECT_EQ(a->lBuildingId, Id(tube));
    EXPECT_EQ(a->lPlacementId, 31);
    EXPECT_EQ(a->lGroupId, 4);
    EXPECT_EQ(a->nRotation, 1);
    EXPECT_EQ(a->nHeight, 2);
    EXPECT_STREQ(a->szTreasure, "-1");
    EXPECT_FLOAT_EQ(a->mWorld[13], 3.2f + 0.04f + 3.0f);
    EXPECT_EQ(Upper(8, 2)->nBuilding, cross);
    EXPECT_EQ(KorLayer_StackLevel(8, 2), 5);
    EXPECT_FLOAT_EQ(Upper(8, 2)->mWorld[13], 0.04f + 8.0f);
    EXPECT_GE(KorPos_Find(tube, 3, 4, 1), 0);
    EXPECT_GE(KorPos_Find(cross, 8, 2, 1), 0);
    EXPECT_EQ(Written(KorLayer_SaveExtLayers()), layers);
}

TEST_F(LayerSave, nothing_is_wanted_without_upper_tubes_or_stacks) {
    EXPECT_EQ(KorLayer_SaveExtLayers()->pfnWanted(KOR_SAVE_KIND_GAME), 0);
    PutUpper(tube, 3, 3, 0);
    EXPECT_EQ(KorLayer_SaveExtLayers()->pfnWanted(KOR_SAVE_KIND_GAME), 1);
    EXPECT_EQ(KorLayer_SaveExtStacked()->pfnWanted(KOR_SAVE_KIND_GAME), 0);
}

// The map has 21 * 21 = 441 tiles, so 442 entries cannot fit on one layer. Only the count is
// consumed: the entry stays unread and no upper grid is made.
TEST_F(LayerSave, a_count_above_n_by_n_reads_nothing) {
    const std::string entry = Entry(Id(tube), 3, 3, 1, 5);
    const std::string rest = Read(KorLayer_SaveExtLayers(), "442\n" + entry);
    EXPECT_EQ(rest, "\n" + entry + "\n[EXT_END]\n");
    EXPECT_EQ(KorLayer_Rows(1), nullptr);
}

TEST_F(LayerSave, entries_naming_no_type_another_layer_or_a_tile_off_the_map_are_passed_over) {
    // In order: an unknown type id, the ground layer, column -1, row 21, a column too large for 32
    // bits, a valid entry for row 5, column 4, and a second one for that tile. The sixth still
    // arrives, so a bad entry does not end the reading, and the type counts show that those passed
    // over are not listed.
    const std::string body = "7\n" + Entry(999, 3, 3, 1, 1) + Entry(Id(tube), 3, 3, 0, 2) +
                             Entry(Id(tube), -1, 3, 1, 3) + Entry(Id(tube), 3, 21, 1, 4) +
                             Entry(Id(tube), 99999999999LL, 3, 1, 5) + Entry(Id(tube), 4, 5, 1, 6) +
                             Entry(Id(cross), 4, 5, 1, 7);  // a second entry for a taken tile
    Read(KorLayer_SaveExtLayers(), body);
    ASSERT_TRUE(Upper(5, 4));
    EXPECT_EQ(Upper(5, 4)->nBuilding, tube);
    EXPECT_EQ(Upper(5, 4)->lPlacementId, 6);
    EXPECT_FALSE(UpperHolds(3, 3));
    EXPECT_EQ(KorTestColony_Type(tube)->nPlaced, 1);
    EXPECT_EQ(KorTestColony_Type(cross)->nPlaced, 0);
}

TEST_F(LayerSave, a_truncated_block_keeps_the_entries_before_the_break) {
    const std::string entry = Entry(Id(tube), 4, 5, 1, 6);
    // The count promises three entries, but the second stops within its tile values. Its tile (6,
    // 6) must stay empty rather than hold a half-read tube.
    Read(KorLayer_SaveExtLayers(), "3\n" + entry + std::to_string(Id(tube)) + " 6 6 1 1 2");
    EXPECT_TRUE(UpperHolds(5, 4));
    EXPECT_FALSE(UpperHolds(6, 6));
}

TEST_F(LayerSave, a_full_list_ends_the_reading_and_leaves_the_tile_empty) {
    // Ground and upper tubes share one list per type. These four fill its first four slots, so
    // listing the tube of the block needs an allocation, which then fails.
    for (int k = 0; k < 4; ++k)
        Put(tube, 12, k);
    ASSERT_EQ(KorLayer_Ensure(), 1);
    g_KorFakes.allocsLeft = 0;
    Read(KorLayer_SaveExtLayers(), "2\n" + Entry(Id(tube), 4, 5, 1, 6) + Entry(Id(hut), 4, 6, 1, 7));
    g_KorFakes.allocsLeft = -1;
    EXPECT_FALSE(UpperHolds(5, 4));
    EXPECT_FALSE(UpperHolds(6, 4));
}

TEST_F(LayerSave, stacked_lines_out_of_range_or_on_a_tile_without_a_tube_are_passed_over) {
    PutUpper(tube, 3, 3, 0);
    PutUpper(hut, 4, 4, 0);
    KorLayer_SetStack(2, 2, 1);  // a stack grid from before the load
    // The lines fail in turn on level 11, level 0, a hut instead of a tube, an empty tile, row -1
    // and column 21. The last one is valid and still takes effect: level 10 lifts the tube by 10 *
    // 1.6 = 16.0.
    Read(KorLayer_SaveExtStacked(), "7\n3 3 11\n3 3 0\n4 4 2\n5 5 2\n-1 3 2\n3 21 2\n3 3 10");
    EXPECT_EQ(KorLayer_StackLevel(2, 2), 0);  // the reset freed it
    EXPECT_EQ(KorLayer_StackLevel(4, 4), 0);
    EXPECT_EQ(KorLayer_StackLevel(5, 5), 0);
    EXPECT_EQ(KorLayer_StackLevel(3, 3), 10);
    EXPECT_FLOAT_EQ(Upper(3, 3)->mWorld[13], 0.04f + 16.0f);
}

}  // namespace
