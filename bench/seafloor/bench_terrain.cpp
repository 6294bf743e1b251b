// The layered terrain generator: filling a 254 by 254 map with each of its models
// (the goal is under 0.1 s a model).
#include <benchmark/benchmark.h>

#include <vector>

#include "seafloor/map/map_tile.h"
#include "seafloor/terrain/kor_terrain.h"

namespace {

void BM_TerrainFill254(benchmark::State& state) {
  const int n = 254;
  std::vector<MapTile> tiles((size_t)n * n, MapTile{});
  std::vector<MapTile*> rows(n);
  for (int r = 0; r < n; ++r) rows[r] = &tiles[(size_t)r * n];
  MapTile** savedRows = g_ppMapRows;
  int savedSize = g_nMapSize;
  g_ppMapRows = rows.data();
  g_nMapSize = n;

  // A new seed every map, so nothing found for one map helps the next.
  KorTerrainParams p = {12345u, (int)state.range(0), 2, n, 1, 0.0f};
  for (auto _ : state) {
    KorTerrain_Fill(&p);
    benchmark::DoNotOptimize(tiles.data());
    ++p.seed;
  }
  g_ppMapRows = savedRows;
  g_nMapSize = savedSize;
}
BENCHMARK(BM_TerrainFill254)->DenseRange(1, 12)->Unit(benchmark::kMillisecond);

}  // namespace
