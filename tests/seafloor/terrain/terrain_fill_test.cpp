// Filling the map grid with the layered terrain: what each edge treatment writes, what
// invalid records and a missing grid leave alone, and the new-map branch by map type.
#include <gtest/gtest.h>

#include <vector>

#include "seafloor/map/map_tile.h"
#include "seafloor/terrain/kor_terrain.h"

namespace {

const int kMarker = 99;  // a level no fill writes

// A grid of n by n tiles installed as the current map, every level at the marker.
class TerrainFill : public ::testing::Test {
 protected:
  // The rows point into the one block of tiles, so the block takes its full size before any row
  // address is taken; growing it afterwards would leave the pointers dangling. Row r starts at r *
  // n, so with n = 25 row 7 begins at tile 175. A second call replaces both vectors and the
  // globals with them.
  void Install(int n) {
    tiles_.assign((size_t)n * n, MapTile{});
    rows_.resize(n);
    for (int r = 0; r < n; ++r) {
      rows_[r] = &tiles_[(size_t)r * n];
      for (int c = 0; c < n; ++c) rows_[r][c].nHeight = kMarker;
    }
    g_ppMapRows = rows_.data();
    g_nMapSize = n;
  }
  // The vectors die with the fixture, so the globals have to leave them here or later tests would
  // read freed tiles.
  void TearDown() override {
    g_ppMapRows = savedRows_;
    g_nMapSize = savedSize_;
  }
  // Walks the block and not the rows, so it also works while g_ppMapRows is null or a row pointer
  // is missing.
  bool Untouched() const {
    for (const MapTile& t : tiles_)
      if (t.nHeight != kMarker) return false;
    return true;
  }
  int Level(int r, int c) const { return rows_[r][c].nHeight; }

  std::vector<MapTile> tiles_;
  std::vector<MapTile*> rows_;
  // These initialisers run when the fixture is constructed, before Install can change the globals,
  // and so hold what TearDown has to put back.
  MapTile** savedRows_ = g_ppMapRows;
  int savedSize_ = g_nMapSize;
};

TEST_F(TerrainFill, level_border_writes_zero_on_the_edge_and_the_model_inside) {
  const int n = 61;
  Install(n);
  for (int model = 1; model <= 12; ++model) {
    KorTerrainParams p = {12345u, model, 2, n, 0, 0.0f};
    KorTerrain_Fill(&p);
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n; ++c) {
        // With n = 61 the edge is rows and columns 0 and 60 and the second ring 1 and 59. The edge
        // is decided first, so tile (0, 1) counts as edge and must be 0 although its column is 1.
        bool edge = r == 0 || c == 0 || r == n - 1 || c == n - 1;
        bool second = !edge && (r == 1 || c == 1 || r == n - 2 || c == n - 2);
        int want = edge ? 0 : (second ? 1 : KorTerrain_Level(&p, r, c));
        ASSERT_EQ(Level(r, c), want) << "model " << model << " tile " << r << "," << c;
      }
    }
  }
  // Each fill overwrites the one before, so after the loop the grid holds model 12.
  EXPECT_EQ(Level(30, 30), 0);   // escarpment, last filled: the reference level
  EXPECT_EQ(Level(10, 45), -6);
}

TEST_F(TerrainFill, shape_to_the_edge_writes_the_model_on_every_tile) {
  const int n = 61;
  Install(n);
  KorTerrainParams p = {12345u, 6, 2, n, 1, 0.0f};
  KorTerrain_Fill(&p);
  EXPECT_EQ(Level(0, 0), -8);
  EXPECT_EQ(Level(30, 30), -4);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) ASSERT_EQ(Level(r, c), KorTerrain_Level(&p, r, c)) << r << "," << c;
}

struct InvalidFill {
  const char* name;
  KorTerrainParams p;
};

// Each record differs from the valid one (model 1, relief 2, size 25, edge 0) in one field, so a
// write can be blamed on the check of that field.
class TerrainFillInvalid : public TerrainFill, public ::testing::WithParamInterface<InvalidFill> {};

TEST_P(TerrainFillInvalid, leaves_the_grid_as_it_was) {
  Install(25);
  KorTerrain_Fill(&GetParam().p);
  EXPECT_TRUE(Untouched());
}

INSTANTIATE_TEST_SUITE_P(
    Records, TerrainFillInvalid,
    ::testing::Values(InvalidFill{"model_0", {1u, 0, 2, 25, 0, 0.0f}},
                      InvalidFill{"model_13", {1u, 13, 2, 25, 0, 0.0f}},
                      InvalidFill{"relief_minus_1", {1u, 1, -1, 25, 0, 0.0f}},
                      InvalidFill{"relief_5", {1u, 1, 5, 25, 0, 0.0f}},
                      InvalidFill{"size_2", {1u, 1, 2, 2, 0, 0.0f}},
                      InvalidFill{"edge_2", {1u, 1, 2, 25, 2, 0.0f}}),
    [](const ::testing::TestParamInfo<InvalidFill>& info) { return info.param.name; });

TEST_F(TerrainFill, null_record_leaves_the_grid_as_it_was) {
  Install(25);
  KorTerrain_Fill(nullptr);
  EXPECT_TRUE(Untouched());
}

TEST_F(TerrainFill, without_a_grid_nothing_is_written) {
  Install(25);
  KorTerrainParams p = {1u, 1, 2, 25, 0, 0.0f};
  // A grid can be missing in two ways, tried one at a time: first no row table with the size still
  // 25, then the table back with size 0.
  g_ppMapRows = nullptr;
  KorTerrain_Fill(&p);
  g_ppMapRows = rows_.data();
  g_nMapSize = 0;
  KorTerrain_Fill(&p);
  EXPECT_TRUE(Untouched());
}

TEST_F(TerrainFill, missing_rows_are_skipped) {
  Install(25);
  rows_[7] = nullptr;
  KorTerrainParams p = {1u, 2, 2, 25, 1, 0.0f};
  KorTerrain_Fill(&p);
  EXPECT_EQ(Level(8, 8), KorTerrain_Level(&p, 8, 8));
  // Row 7 has no pointer any more, so its tile is read straight from the block; Level(7, 8) would
  // dereference null.
  EXPECT_EQ(tiles_[(size_t)7 * 25 + 8].nHeight, kMarker);
}

TEST_F(TerrainFill, new_maps_of_types_101_to_112_take_the_layered_models) {
  Install(61);
  // Without sandbox choices: relief 2 and a level border.
  EXPECT_EQ(KorMapgen_FillLayered(12345u, 106), 1);
  EXPECT_EQ(Level(30, 30), -3);
  EXPECT_EQ(Level(10, 45), 9);
  EXPECT_EQ(Level(0, 0), 0);
  EXPECT_EQ(KorMapgen_FillLayered(12345u, 101), 1);
  EXPECT_EQ(Level(30, 30), 3);
  EXPECT_EQ(KorMapgen_FillLayered(12345u, 112), 1);
  EXPECT_EQ(Level(10, 45), -6);
}

TEST_F(TerrainFill, other_map_types_are_left_to_the_hill_and_valley_model) {
  Install(25);
  // 100 and 113 lie directly beside the accepted range, and -101 would pass if the sign were
  // dropped.
  for (int type : {0, 1, 100, 113, -101}) {
    EXPECT_EQ(KorMapgen_FillLayered(1u, type), 0) << type;
  }
  EXPECT_TRUE(Untouched());
}

TEST_F(TerrainFill, current_without_a_layered_choice_leaves_the_record) {
  KorTerrainParams p = {7u, 3, 1, 40, 1, 4.5f};
  EXPECT_EQ(KorTerrain_Current(&p), 0);
  EXPECT_EQ(p.seed, 7u);
  EXPECT_EQ(p.model, 3);
  EXPECT_EQ(p.size, 40);
  EXPECT_EQ(p.cap, 4.5f);
  EXPECT_EQ(KorTerrain_Current(nullptr), 0);
}

}  // namespace
