// The layered terrain generator: filling a 254 by 254 map with each of its models.
#include <benchmark/benchmark.h>

#include <vector>

#include "seafloor/terrain/kor_terrain.h"

namespace {

void BM_TerrainLevels254(benchmark::State& state) {
  const int n = 254;
  KorTerrainParams p = {12345u, (int)state.range(0), 2, n, 0, 0.0f};
  std::vector<int> levels((size_t)n * n);
  for (auto _ : state) {
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) levels[(size_t)r * n + c] = KorTerrain_Level(&p, r, c);
    benchmark::DoNotOptimize(levels.data());
  }
}
BENCHMARK(BM_TerrainLevels254)->DenseRange(1, 12)->Unit(benchmark::kMillisecond);

}  // namespace
