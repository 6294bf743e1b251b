// Placing and connecting 2,000 buildings on a 254 by 254 map: pairs of buildings in
// groups of their own, each pair then joined by a tube that merges the two groups
// (every merge walks both grids) and makes the tube models pass over the map.
#include <benchmark/benchmark.h>

#include <cstring>

#include "colony/economy/colony.h"
#include "colony/harness/colony_harness.h"
#include "colony/network/network.h"
#include "colony/placing/placing.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"

namespace {

const int kMapSize = 254;
const int kPlacements = 2000;

int s_tube = -1, s_hut = -1, s_hall = -1;

void NewColony() {
    KorTestColony_Begin();
    s_tube = KorTestColony_AddType("tube", 2, 50.0f);
    strcpy(KorTestColony_Type(s_tube)->szFunction, "Connection_2");
    s_hut = KorTestColony_AddType("hut", 1, 500.0f);
    s_hall = KorTestColony_AddType("hall", 1, 900.0f);
    KorTestColony_Type(s_hall)->fSizeX = 6.0f;
    KorTestColony_MakeMap(kMapSize);
    g_fMoney = 1e9f;
    g_fCamera0 = g_fCamera2 = kMapSize * 1.5f;
    g_fCamera1 = 60.0f;
    g_fEffectsViewDistance = 3000.0f;
}

// Rows of hut, tube, hall, with a free column after each triple: the tube goes last
// and merges the hut's group into the hall's.
int PlaceAll() {
    int placed = 0;
    for (int row = 0; row < kMapSize && placed < kPlacements; row += 2) {
        for (int col = 0; col + 4 < kMapSize && placed + 3 <= kPlacements; col += 5) {
            placed += App_PlaceBuilding(nullptr, s_hut, row, col, 0) == 1;
            placed += App_PlaceBuilding(nullptr, s_hall, row, col + 2, 0) == 1;
            placed += App_PlaceBuilding(nullptr, s_tube, row, col + 1, 1) == 1;
        }
    }
    return placed;
}

void BM_PlaceAndConnect254(benchmark::State& state) {
    int placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        NewColony();
        state.ResumeTiming();
        placed = PlaceAll();
        benchmark::DoNotOptimize(g_lColonyIdGrupe);
    }
    state.counters["placements"] = placed;
    state.counters["per_placement"] =
        benchmark::Counter(placed, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    KorTestColony_End();
}
BENCHMARK(BM_PlaceAndConnect254)->Unit(benchmark::kMillisecond);

}  // namespace
