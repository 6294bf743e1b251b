// One month's end of a full 254 by 254 map with about 4000 working buildings that
// mine, make goods and change the colony's figures (the goal: well under a 16 ms
// frame).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "colony/economy/colony.h"
#include "colony/harness/colony_harness.h"
#include "platform/runtime/kor_runtime.h"

namespace {

const int kMapSize = 254;

// Six goods (three mined), two treasures, four weapons; 26 types, one of each group,
// one to three tiles wide, each making one goods type and moving the morale.
void BuildColony() {
    KorTestColony_Begin();
    char name[32];
    for (int g = 0; g < 6; ++g) {
        snprintf(name, sizeof name, "Goods%d", g);
        KorTestColony_AddGoods(name, 10.0f + g, g < 3);
    }
    KorTestColony_AddTreasure("Pearl", 500.0f);
    KorTestColony_AddTreasure("Coin", 900.0f);
    for (int w = 0; w < 4; ++w)
        KorTestColony_AddWeapon("Weapon", 100, 5.0f, 0.1f);
    KorTestColony_MakeMap(kMapSize);
    zr_srand(12345);
    for (int r = 0; r < kMapSize; ++r)
        for (int c = 0; c < kMapSize; ++c)
            for (int g = 0; g < 3; ++g)
                KorTestColony_SetDeposit(r, c, g, (float)(zr_rand() % 100));
    for (int t = 0; t < 26; ++t) {
        KorTestColony_AddType("type", t, 1000.0f + 10 * t);
        Building* b = KorTestColony_Type(t);
        b->fSizeX = 3.0f * (1 + t % 3);
        b->lEffectMorale = t % 5 - 2;
        snprintf(name, sizeof name, "Goods%d", t % 6);
        KorTestColony_AddModifier(t, name, 20.0f, 0);
        KorTestColony_AddModifier(t, "Morale", 1.0f, t % 2);
    }
    int placed = 0;
    for (int r = 0; r + 1 < kMapSize; r += 4)
        for (int c = 0; c + 3 < kMapSize; c += 4)
            placed += KorTestColony_Place(placed % 26, r, c, 0, 1);
    g_Colony.fStorageCapacity = 1e30f;
    g_ColonyStats.lPopulation = 50000;
    g_ColonyStats.fBaseMorale = 10.0f;
    g_Colony.lTouristsBase = 500;
    g_Colony.bAutoSell = 1;
}

void BM_MonthlyUpdate254(benchmark::State& state) {
    BuildColony();
    int placed = 0;
    for (int t = 0; t < g_nBuildings; ++t)
        placed += KorTestColony_Type(t)->nPlaced;
    for (auto _ : state) {
        Colony_MonthlyUpdate(nullptr);
        benchmark::DoNotOptimize(g_fMoney);
    }
    state.counters["buildings"] = placed;
    KorTestColony_End();
}
BENCHMARK(BM_MonthlyUpdate254)->Unit(benchmark::kMillisecond);

}  // namespace
