// Loading a "layers" save block of n upper-layer tubes on a 254 by 254 map: every
// entry is appended to its type's position list, which grows by doubling, so the
// load stays linear in n.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "colony/harness/colony_harness.h"
#include "colony/layers/layers.h"
#include "colony/saves/save_ext.h"
#include "colony/saves/save_file.h"

namespace {

const int kMapSize = 254;

// A block of n entries of one tube type, one per tile, rows first.
FILE* Block(int n, int32_t id) {
    FILE* f = tmpfile();
    if (!f)
        return nullptr;
    fprintf(f, "%d\n", n);
    MapTile t;
    memset(&t, 0, sizeof t);
    KorLayer_ResetTileRecord(&t);
    t.bOrigin = 1;
    t.lBuildingId = id;
    t.nBuildPhase = 3;
    for (int i = 0; i < n; ++i) {
        t.lPlacementId = i + 1;
        fprintf(f, "%d %d %d 1 ", (int)id, i % kMapSize, i / kMapSize);
        SaveFile_WriteTileFields(f, &t);
        fprintf(f, "\n");
    }
    fprintf(f, "\n[EXT_END]\n");
    return f;
}

void BM_LoadLayersBlock(benchmark::State& state) {
    const int n = (int)state.range(0);
    KorTestColony_Begin();
    const int tube = KorTestColony_AddType("tube", 2, 50.0f);
    strcpy(KorTestColony_Type(tube)->szFunction, "Connection_2");
    KorTestColony_MakeMap(kMapSize);
    FILE* f = Block(n, KorTestColony_Type(tube)->lId);
    if (!f) {
        state.SkipWithError("no temporary file");
        return;
    }
    const SaveExtension* ext = KorLayer_SaveExtLayers();
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh upper grid each time, made outside the measure: its cost is the
        // map's, not the block's.
        KorLayer_Free();
        KorLayer_Ensure();
        Building* b = KorTestColony_Type(tube);
        free(b->pPositions);
        b->pPositions = nullptr;
        b->nPlaced = 0;
        rewind(f);
        state.ResumeTiming();
        ext->pfnRead(f, 1, KOR_SAVE_KIND_GAME);
    }
    if (KorTestColony_Type(tube)->nPlaced != n)
        state.SkipWithError("the block did not load whole");
    fclose(f);
    state.SetComplexityN(n);
    KorTestColony_End();
}
BENCHMARK(BM_LoadLayersBlock)->RangeMultiplier(4)->Range(1024, 16384)->Arg(kMapSize * kMapSize)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
