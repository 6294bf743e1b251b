// Levels of the layered terrain generator: the reference levels of all twelve models,
// invalid records, both edge treatments, the limits by map size and the rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "seafloor/terrain/kor_noise.h"
#include "seafloor/terrain/terrain_local.h"

using namespace kor_fx;

namespace {

// The arguments come in another order than the record's fields, so that the model and edge most
// tests vary stand first. The cap of 1000 levels is far above the highest limit in these tests,
// 25.
KorTerrainParams Params(int model, int edge, int size = 61, int relief = 2,
                        uint32_t seed = 12345) {
  KorTerrainParams p = {seed, model, relief, size, edge, 1000.0f};
  return p;
}

// Expected heights built from raw_height have no limits applied yet. They pass through the same
// limits as height_fx here, so the comparisons hold also where a model reaches its lowest or
// highest level.
Fx Clamped(Fx h, int size) {
  Fx lo, hi;
  height_limits(size, &lo, &hi);
  return h < lo ? lo : (h > hi ? hi : h);
}

// Seed 12345, relief 2, size 61: edge 0 at (30, 30), (10, 45), (1, 1); edge 1 at
// (0, 0), (30, 30).
struct ReferenceRow {
  int model;
  int levels[5];
};

// Two columns can be checked by eye: the third is 1 throughout, as (1, 1) lies on the second ring
// of the level border, and the first is one more than the last, as the border raises the inside by
// one level. Model 6 has -3 with the border and -4 without.
const ReferenceRow kReference[] = {
    {1, {3, -1, 1, 0, 2}},   {2, {8, 6, 1, 6, 7}},    {3, {3, 1, 1, 1, 2}},
    {4, {4, -2, 1, -2, 3}},  {5, {4, 2, 1, 2, 3}},    {6, {-3, 9, 1, -8, -4}},
    {7, {-4, 4, 1, 2, -5}},  {8, {-3, -1, 1, -1, -4}}, {9, {-6, 11, 1, -1, -7}},
    {10, {4, 2, 1, -8, 3}},  {11, {-4, 10, 1, -7, -5}}, {12, {0, -6, 1, 7, -1}},
};

class ReferenceLevels : public ::testing::TestWithParam<ReferenceRow> {};

TEST_P(ReferenceLevels, match_the_reference_table) {
  const ReferenceRow& row = GetParam();
  KorTerrainParams border = Params(row.model, 0), full = Params(row.model, 1);
  EXPECT_EQ(KorTerrain_Level(&border, 30, 30), row.levels[0]);
  EXPECT_EQ(KorTerrain_Level(&border, 10, 45), row.levels[1]);
  EXPECT_EQ(KorTerrain_Level(&border, 1, 1), row.levels[2]);
  EXPECT_EQ(KorTerrain_Level(&full, 0, 0), row.levels[3]);
  EXPECT_EQ(KorTerrain_Level(&full, 30, 30), row.levels[4]);
}

INSTANTIATE_TEST_SUITE_P(AllModels, ReferenceLevels, ::testing::ValuesIn(kReference),
                         [](const ::testing::TestParamInfo<ReferenceRow>& info) {
                           return "model_" + std::to_string(info.param.model);
                         });

struct InvalidCase {
  const char* name;
  KorTerrainParams p;
};

class InvalidRecords : public ::testing::TestWithParam<InvalidCase> {};

// The cap of 100 is well above zero, so the zero from KorTerrain_OuterHeight comes from the
// refused record and not from the cap.
TEST_P(InvalidRecords, give_level_zero_and_float_zero) {
  const KorTerrainParams& p = GetParam().p;
  EXPECT_EQ(KorTerrain_Level(&p, 30, 30), 0);
  EXPECT_EQ(KorTerrain_Height(&p, 30.0f, 30.0f), 0.0f);
  EXPECT_EQ(KorTerrain_OuterHeight(&p, -3.0f, 30.0f, 100.0f), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, InvalidRecords,
    ::testing::Values(InvalidCase{"model_0", Params(0, 0)}, InvalidCase{"model_13", Params(13, 0)},
                      InvalidCase{"model_negative", Params(-1, 0)},
                      InvalidCase{"relief_minus_1", Params(1, 0, 61, -1)},
                      InvalidCase{"relief_5", Params(1, 0, 61, 5)},
                      InvalidCase{"size_2", Params(1, 0, 2)},
                      InvalidCase{"size_negative", Params(6, 1, -61)},
                      InvalidCase{"edge_2", Params(1, 2)}, InvalidCase{"edge_minus_1", Params(1, -1)}),
    [](const ::testing::TestParamInfo<InvalidCase>& info) { return info.param.name; });

TEST(TerrainLevels, null_record_gives_zero) {
  EXPECT_EQ(KorTerrain_Level(nullptr, 1, 1), 0);
  EXPECT_EQ(KorTerrain_Height(nullptr, 1.0f, 1.0f), 0.0f);
  EXPECT_EQ(KorTerrain_OuterHeight(nullptr, 1.0f, 1.0f, 5.0f), 0.0f);
}

TEST(TerrainLevels, level_border_is_zero_then_one_for_every_model) {
  const int n = 25;
  for (int model = 1; model <= 12; ++model) {
    for (int relief : {0, 4}) {
      for (uint32_t seed : {1u, 0xDEADBEEFu}) {
        KorTerrainParams p = Params(model, 0, n, relief, seed);
        for (int i = 0; i < n; ++i) {
          SCOPED_TRACE(::testing::Message() << "model " << model << " relief " << relief
                                            << " seed " << seed << " index " << i);
          EXPECT_EQ(KorTerrain_Level(&p, 0, i), 0);
          EXPECT_EQ(KorTerrain_Level(&p, n - 1, i), 0);
          EXPECT_EQ(KorTerrain_Level(&p, i, 0), 0);
          EXPECT_EQ(KorTerrain_Level(&p, i, n - 1), 0);
          // The ends of the second ring belong to the outermost one: (1, 0) is on the edge and has
          // level 0, so with n = 25 the ring of ones runs from index 1 to 23.
          if (i >= 1 && i <= n - 2) {
            EXPECT_EQ(KorTerrain_Level(&p, 1, i), 1);
            EXPECT_EQ(KorTerrain_Level(&p, n - 2, i), 1);
            EXPECT_EQ(KorTerrain_Level(&p, i, 1), 1);
            EXPECT_EQ(KorTerrain_Level(&p, i, n - 2), 1);
          }
        }
      }
    }
  }
}

// Heights and coordinates are fixed point with ONE = 65536, so 20000 is about 0.31 of a tile and
// must give the same 0.31 of a level. A full tile in, the ramp has reached one level and the model
// still adds nothing.
TEST(TerrainLevels, level_border_rises_linearly_over_the_outermost_tile) {
  KorTerrainParams p = Params(3, 0);
  EXPECT_EQ(height_fx(&p, 0, 30 * ONE), 0);
  EXPECT_EQ(height_fx(&p, 20000, 30 * ONE), 20000);
  EXPECT_EQ(height_fx(&p, -20000, 30 * ONE), 20000);  // likewise just outside
  EXPECT_EQ(height_fx(&p, ONE, 30 * ONE), ONE);       // fade(0): the model not yet in
}

TEST(TerrainLevels, deep_inside_the_border_adds_exactly_one_level) {
  for (int model = 1; model <= 12; ++model) {
    KorTerrainParams border = Params(model, 0), full = Params(model, 1);
    for (int r = 8; r <= 52; r += 4) {
      for (int c = 8; c <= 52; c += 4) {
        // The raw height is taken once and serves both edge treatments. The level is added before
        // the limits apply, so a model already at its highest level stays there instead of going
        // one above. Tiles 8 to 52 of 61 keep at least 8 tiles from each edge.
        Fx raw = raw_height(&full, r * ONE, c * ONE);
        EXPECT_EQ(height_fx(&border, r * ONE, c * ONE), Clamped(raw + ONE, 61))
            << "model " << model << " tile " << r << "," << c;
        EXPECT_EQ(height_fx(&full, r * ONE, c * ONE), Clamped(raw, 61));
      }
    }
  }
}

TEST(TerrainLevels, shape_to_the_edge_dips_just_outside_the_map) {
  for (int model = 1; model <= 12; ++model) {
    KorTerrainParams p = Params(model, 1);
    SCOPED_TRACE(::testing::Message() << "model " << model);
    // On the edge the model's own height; 3 tiles out 2 levels lower; 6 and more
    // tiles out the model's height again; beside a corner by the Chebyshev distance.
    EXPECT_EQ(height_fx(&p, 0, 17 * ONE), Clamped(raw_height(&p, 0, 17 * ONE), 61));
    EXPECT_EQ(height_fx(&p, -3 * ONE, 17 * ONE),
              Clamped(raw_height(&p, -3 * ONE, 17 * ONE) - 2 * ONE, 61));
    // The last tile of a 61 map is 60, so column 63 is 3 tiles outside.
    EXPECT_EQ(height_fx(&p, 17 * ONE, 63 * ONE),
              Clamped(raw_height(&p, 17 * ONE, 63 * ONE) - 2 * ONE, 61));
    // Three rows and one column outside count as max(3, 1) = 3 tiles, so the dip is the same 2
    // levels as straight out from the edge.
    EXPECT_EQ(height_fx(&p, -3 * ONE, -1 * ONE),
              Clamped(raw_height(&p, -3 * ONE, -1 * ONE) - 2 * ONE, 61));
    for (int out : {6, 9}) {
      EXPECT_EQ(height_fx(&p, -out * ONE, 17 * ONE),
                Clamped(raw_height(&p, -out * ONE, 17 * ONE), 61));
    }
    // The float entry must agree with the fixed point one, dividing by 65536 after the limits.
    EXPECT_FLOAT_EQ(KorTerrain_Height(&p, -3.0f, 17.0f),
                    (float)Clamped(raw_height(&p, -3 * ONE, 17 * ONE) - 2 * ONE, 61) / 65536.0f);
  }
}

// The distance is positive on both sides of the edge, so callers have to know for themselves
// whether a point is inside. Inside, the nearest edge counts: row 58 is 2 from row 60. Outside,
// the larger overshoot counts: (-2, 65) is 2 rows and 5 columns out and gives 5.
TEST(TerrainLevels, edge_distance_inside_and_outside) {
  EXPECT_EQ(edge_distance(61, 30 * ONE, 2 * ONE), 2 * ONE);
  EXPECT_EQ(edge_distance(61, 58 * ONE, 30 * ONE), 2 * ONE);
  EXPECT_EQ(edge_distance(61, -3 * ONE, 30 * ONE), 3 * ONE);
  EXPECT_EQ(edge_distance(61, 30 * ONE, 64 * ONE), 4 * ONE);
  EXPECT_EQ(edge_distance(61, -2 * ONE, 65 * ONE), 5 * ONE);
}

// The factor is a percentage that scales the limits -10 and 20, dropping fractions, with the
// highest level held at 25. For size 128, 140% gives -14 and 28, and the 28 becomes 25; for size
// 254, 197% gives -19.7, cut to -19.
TEST(TerrainLevels, size_factor_and_limits_by_map_size) {
  struct Row {
    int n, factor, lowest, highest;
  };
  const Row rows[] = {{3, 100, -10, 20},   {65, 100, -10, 20},  {80, 110, -11, 22},
                      {100, 124, -12, 24}, {128, 140, -14, 25}, {200, 175, -17, 25},
                      {254, 197, -19, 25}};
  for (const Row& r : rows) {
    Fx lo, hi;
    height_limits(r.n, &lo, &hi);
    EXPECT_EQ(size_factor(r.n), r.factor) << r.n;
    EXPECT_EQ(lo, r.lowest * ONE) << r.n;
    EXPECT_EQ(hi, r.highest * ONE) << r.n;
  }
}

TEST(TerrainLevels, every_level_stays_within_the_limits) {
  struct Size {
    int n, lowest, highest;
  };
  // One size with the smallest limits and one with the widest. Relief 4 is the strongest a record
  // may ask for, which pushes the models hardest against them.
  for (const Size& s : {Size{61, -10, 20}, Size{254, -19, 25}}) {
    for (int model = 1; model <= 12; ++model) {
      for (int edge : {0, 1}) {
        KorTerrainParams p = Params(model, edge, s.n, 4, 777);
        for (int r = 0; r < s.n; r += 5) {
          for (int c = 0; c < s.n; c += 3) {
            int level = KorTerrain_Level(&p, r, c);
            ASSERT_GE(level, s.lowest) << model << " " << r << "," << c;
            ASSERT_LE(level, s.highest) << model << " " << r << "," << c;
          }
        }
      }
    }
  }
}

// A half goes towards plus infinity on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2. One
// unit less falls to the level below, so -2.5 less 1/65536 gives -3.
TEST(TerrainLevels, levels_round_halves_up) {
  EXPECT_EQ(round_level(2 * ONE + HALF), 3);
  EXPECT_EQ(round_level(-2 * ONE - HALF), -2);
  EXPECT_EQ(round_level(2 * ONE + HALF - 1), 2);
  EXPECT_EQ(round_level(-2 * ONE - HALF - 1), -3);
}

// The lower 60% of a band is flat and the rest climbs to the next band. For a band of 3 levels the
// flat part ends at 1.8 * 65536 = 117964.8, so 117963 is still on it; for 2 levels it ends at
// 78643.2, so 78642 is. Below zero the band must be found by rounding down: -0.5 belongs to the
// band from -2 to 0, not to the one starting at 0.
TEST(TerrainLevels, terrace_bands) {
  const Fx three = 3 * ONE, two = 2 * ONE;
  EXPECT_EQ(terrace(6 * ONE, three), 6 * ONE);    // a multiple of the band stays
  EXPECT_EQ(terrace(-3 * ONE, three), -3 * ONE);
  EXPECT_EQ(terrace(3 * ONE + 117963, three), three);  // the flat lower 60%
  EXPECT_LT(terrace(-ONE / 2, two), 0);               // below zero it goes down
  EXPECT_GE(terrace(-ONE / 2, two), -two);
  EXPECT_EQ(terrace(-two + 78642, two), -two);
  EXPECT_EQ(terrace(two - 1, two), two);               // the climb reaches the next band
}

TEST(TerrainLevels, same_record_same_map_other_seed_other_map) {
  for (int model = 1; model <= 12; ++model) {
    KorTerrainParams a = Params(model, 1, 40), b = Params(model, 1, 40, 2, 54321);
    // Two seeds may agree on single tiles, so the test asks for at least one difference among the
    // 14 by 14 sampled ones.
    int differ = 0;
    for (int r = 0; r < 40; r += 3) {
      for (int c = 0; c < 40; c += 3) {
        EXPECT_EQ(KorTerrain_Level(&a, r, c), KorTerrain_Level(&a, r, c));
        differ += KorTerrain_Level(&a, r, c) != KorTerrain_Level(&b, r, c);
      }
    }
    EXPECT_GT(differ, 0) << "model " << model;
  }
}

TEST(TerrainLevels, outer_height_never_exceeds_its_cap) {
  for (int model = 1; model <= 12; ++model) {
    KorTerrainParams p = Params(model, 1, 61, 4);
    // The rows run from 8 tiles before the map to beyond its far side, so the dip outside the edge
    // is covered too. A cap of 30 is above the limit of 20 for this size and must change nothing,
    // while 1.5 must cut.
    for (float u = -8.0f; u <= 68.0f; u += 3.5f) {
      float h = KorTerrain_Height(&p, u, 20.25f);
      EXPECT_EQ(KorTerrain_OuterHeight(&p, u, 20.25f, 30.0f), h);
      EXPECT_EQ(KorTerrain_OuterHeight(&p, u, 20.25f, 1.5f), std::fmin(h, 1.5f));
    }
  }
}

// Converting a float that is not a number or too large to an integer is undefined in C++, so the
// coordinates must be bounded before they become fixed point. Size 3 is the smallest map a record
// may have, and the cap is not a number here either.
TEST(TerrainLevels, float_coordinates_far_away_or_not_numbers_stay_defined) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (int model = 1; model <= 12; ++model) {
    KorTerrainParams p = Params(model, 1, 3);
    for (float u : {nan, inf, -inf, 3.0e38f, -1.0e9f}) {
      EXPECT_TRUE(std::isfinite(KorTerrain_OuterHeight(&p, u, -u, nan))) << model;
      EXPECT_TRUE(std::isfinite(KorTerrain_Height(&p, 2.0f, u))) << model;
    }
    // Two thousand million tiles times 65536 does not fit in 32 bits, so tile indices need
    // bounding as well; the level must still lie within the limits of a small map.
    int level = KorTerrain_Level(&p, 2000000000, -2000000000);
    EXPECT_GE(level, -10);
    EXPECT_LE(level, 20);
  }
}

}  // namespace
