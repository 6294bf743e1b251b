// Whole maps of every model, pinned by a digest of their levels, so a build whose
// arithmetic rounds differently anywhere on the map (another compiler, 32 or 64 bits,
// Windows or Linux) fails here and not only at the few reference tiles.
#include <gtest/gtest.h>

#include <cstdint>

#include "seafloor/terrain/kor_terrain.h"

namespace {

// FNV-1a over the levels of every tile in row order; with other, that record's tile
// is evaluated before each tile of p.
uint32_t MapDigest(const KorTerrainParams& p, const KorTerrainParams* other = nullptr) {
  uint32_t h = 2166136261u;
  for (int r = 0; r < p.size; ++r) {
    for (int c = 0; c < p.size; ++c) {
      if (other) KorTerrain_Level(other, r, c);
      h ^= (uint32_t)(KorTerrain_Level(&p, r, c) & 0xFF);
      h *= 16777619u;
    }
  }
  return h;
}

struct DigestRow {
  int model;
  uint32_t small;  // seed 12345, relief 2, 61 tiles, level border
  uint32_t large;  // seed 0xC0FFEE, relief 4, 254 tiles, shape to the edge
};

const DigestRow kDigests[] = {
    {1, 0x295ba4e7u, 0x6978f51eu},  {2, 0xf21d0797u, 0x0db442a6u},
    {3, 0x700460b2u, 0xd530ddc6u},  {4, 0xd62096d9u, 0xc1e348d0u},
    {5, 0xcdc7b4f0u, 0x6ec3ad33u},  {6, 0x4fdf66c3u, 0x709a0ffbu},
    {7, 0x125c4129u, 0x4556af36u},  {8, 0xf363013bu, 0xe066fafeu},
    {9, 0xb06873bfu, 0x35cd0fb7u},  {10, 0x23b54a7fu, 0x165e1ef1u},
    {11, 0x3d424516u, 0x30a4b36eu}, {12, 0x8465b167u, 0xbf0c1514u},
};

class MapDigests : public ::testing::TestWithParam<DigestRow> {};

TEST_P(MapDigests, whole_maps_are_the_same_on_every_build) {
  const DigestRow& row = GetParam();
  KorTerrainParams small = {12345u, row.model, 2, 61, 0, 0.0f};
  KorTerrainParams large = {0xC0FFEEu, row.model, 4, 254, 1, 0.0f};
  EXPECT_EQ(MapDigest(small), row.small) << "0x" << std::hex << MapDigest(small);
  EXPECT_EQ(MapDigest(large), row.large) << "0x" << std::hex << MapDigest(large);
}

INSTANTIATE_TEST_SUITE_P(AllModels, MapDigests, ::testing::ValuesIn(kDigests),
                         [](const ::testing::TestParamInfo<DigestRow>& info) {
                           return "model_" + std::to_string(info.param.model);
                         });

TEST(MapDigests, banks_interleaved_with_other_seeds_keep_their_map) {
  // The banks keep the pits of the last seed: switching seeds tile by tile must give
  // each map exactly as alone.
  KorTerrainParams small = {12345u, 11, 2, 61, 0, 0.0f};
  KorTerrainParams other = {0xC0FFEEu, 11, 4, 254, 1, 0.0f};
  EXPECT_EQ(MapDigest(small, &other), 0x3d424516u);
  EXPECT_EQ(MapDigest(other, &small), 0x30a4b36eu);
}

}  // namespace
