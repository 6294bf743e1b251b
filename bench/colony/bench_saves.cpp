// Saving and loading a colony on a 254 by 254 map: every tile key over 64,516 tiles
// with three goods deposits each, 65,025 terrain corners, 5,000 buildings and their
// instance lists, and three land index lists of all tiles. The file size is reported.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/object/app_object.h"
#include "colony/economy/colony.h"
#include "colony/harness/colony_harness.h"
#include "colony/saves/save_file.h"
#include "platform/runtime/kor_path.h"

namespace {

// Builds a large colony, times whole saves or whole loads of it, and tears it down again.
// NewColony fills the shared s_app and the global colony state and points the game and user paths
// into the directory s_root; FreeColony undoes this. Both benchmarks call the two as a pair, and
// the load benchmark writes its own file first, so either can run without the other.
const int kMapSize = 254;

CMyD3DApplication s_app;
std::string s_root;

void NewColony() {
    s_root = (std::filesystem::temp_directory_path() / "kor_bench_saves").string();
    // A run that stopped early leaves its directory behind, so it is emptied before use.
    std::filesystem::remove_all(s_root);
    std::filesystem::create_directories(s_root + "/game");
    std::filesystem::create_directories(s_root + "/user");
    KorPath_InitWith((s_root + "/game").c_str(), (s_root + "/user").c_str());
    KorTestColony_Begin();
    for (const char* g : {"gold", "pearls", "oil"}) KorTestColony_AddGoods(g, 10.0f, 1);
    const int hut = KorTestColony_AddType("hut", 1, 500.0f), tube = KorTestColony_AddType("tube", 2, 50.0f);
    KorTestColony_MakeMap(kMapSize);
    int placed = 0;
    // Steps of three give 85 places a row, so the limit of 5000 is reached in the 59th row used,
    // at map row 174. Numbers 0, 3, 6 and so on are huts, the others tubes.
    for (int row = 0; row < kMapSize && placed < 5000; row += 3)
        for (int col = 0; col < kMapSize && placed < 5000; col += 3, ++placed)
            KorTestColony_Place(placed % 3 ? tube : hut, row, col, placed % 4, 1);
    for (int r = 0; r < kMapSize; ++r)
        for (int c = 0; c < kMapSize; ++c) {
            MapTile& t = *KorTestColony_Tile(r, c);
            // The column stays below 1000, so each tile gets a different number: row 12, column 34
            // gives 12034.
            t.tSignFrame = r * 1000 + c;
            t.fAntennaAngle = 0.001f * (float)(r + c);
            for (int g = 0; g < 3; ++g) KorTestColony_SetDeposit(r, c, g, 0.15f * (float)((r + c + g) % 7));
        }
    memset(&s_app, 0, sizeof s_app);
    const int side = kMapSize + 1;
    s_app.nTerrainVertices = side * side;
    s_app.pTerrainVertices = static_cast<TerrainVertex*>(calloc((size_t)(side * side), sizeof(TerrainVertex)));
    for (int i = 0; i < side * side; ++i) s_app.pTerrainVertices[i].vPos[1] = 4.8f + 0.1f * (float)(i % 13);
    s_app.nLandTextures = 3;
    const unsigned per = (unsigned)(kMapSize * kMapSize * 6 / 3);
    for (int l = 0; l < 3; ++l) {
        s_app.aTerrainIndexLists[l].nCount = per;
        s_app.aTerrainIndexLists[l].pIndices = static_cast<uint16_t*>(calloc(per, sizeof(uint16_t)));
        // The remainder stays below 65,025, so the cast to 16 bits loses nothing although each
        // list holds 129,032 indices.
        for (unsigned j = 0; j < per; ++j) s_app.aTerrainIndexLists[l].pIndices[j] = (uint16_t)(j % (unsigned)(side * side));
    }
}

void FreeColony() {
    // The lists past the third were zeroed by NewColony, and free ignores null.
    for (int l = 0; l < KOR_LAND_TEXTURES; ++l) free(s_app.aTerrainIndexLists[l].pIndices);
    free(s_app.pTerrainVertices);
    memset(&s_app, 0, sizeof s_app);
    KorTestColony_End();
    std::filesystem::remove_all(s_root);
}

void BM_SaveColony254(benchmark::State& state) {
    NewColony();
    for (auto _ : state) benchmark::DoNotOptimize(SaveFile_Write(&s_app, "bench.sav", 0));
    // The size must be read before FreeColony removes the directory.
    state.counters["file_bytes"] =
        (double)std::filesystem::file_size(s_root + "/user/save_game/bench.sav");
    FreeColony();
}
BENCHMARK(BM_SaveColony254)->Unit(benchmark::kMillisecond);

void BM_LoadColony254(benchmark::State& state) {
    NewColony();
    SaveFile_Write(&s_app, "bench.sav", 0);
    for (auto _ : state) {
        // Drops the lists of the previous pass, so each read starts with none. Clearing the
        // pointers keeps freed memory out of s_app. This work is inside the measured time.
        for (int l = 0; l < KOR_LAND_TEXTURES; ++l) {
            free(s_app.aTerrainIndexLists[l].pIndices);
            s_app.aTerrainIndexLists[l] = TerrainIndexList{nullptr, 0};
        }
        benchmark::DoNotOptimize(SaveFile_Read(&s_app, "bench.sav", 0));
    }
    state.counters["file_bytes"] =
        (double)std::filesystem::file_size(s_root + "/user/save_game/bench.sav");
    FreeColony();
}
BENCHMARK(BM_LoadColony254)->Unit(benchmark::kMillisecond);

}  // namespace
