// New maps and terrain refreshes on a 254 by 254 map: the whole build of a map
// (grid, hills and valleys, deposits, mesh, index lists, buffers), and one refresh
// after a height change (levels, normals and the vertex buffers).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/object/app_globals.h"
#include "colony/economy/colony.h"
#include "fakes/fake_d3d8.h"
#include "fixtures/seafloor_map.h"
#include "fixtures/temp_dir.h"
#include "platform/runtime/kor_path.h"

namespace {

// A 254 by 254 world on the recording device, its logs in a temporary folder.
struct World {
    KorTestDir dir;
    KorFakeDevice device;
    std::unique_ptr<CMyD3DApplication> app{new CMyD3DApplication()};
    ColonyGoods goods[4] = {};

    World() {
        dir.MakeDir("game");
        dir.MakeDir("user");
        KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str());
        KorTestApp_Init(app.get(), &device);
        g_nMapSize = 254;
        g_Colony.nGoods = 4;
        g_Colony.pGoods = goods;
    }
    ~World() {
        KorTestMap_Free(app.get());
        g_Colony.nGoods = 0;
        g_Colony.pGoods = nullptr;
    }
    void Build() {
        KorTestMap_Free(app.get());
        CMyD3DApplication_CreateNewMap(app.get());
    }
};

void BM_NewMap254(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        state.PauseTiming();
        KorTestMap_Free(world.app.get());
        ++g_tNow;  // a new seed every map
        state.ResumeTiming();
        CMyD3DApplication_CreateNewMap(world.app.get());
        benchmark::DoNotOptimize(g_ppMapRows);
    }
}
BENCHMARK(BM_NewMap254)->Unit(benchmark::kMillisecond);

void BM_TerrainRefresh254(benchmark::State& state) {
    World world;
    world.Build();
    CMyD3DApplication* app = world.app.get();
    TerrainVertex& corner = app->pTerrainVertices[100 * 255 + 100];
    for (auto _ : state) {
        corner.vPos[1] += 1.6f;  // one corner raised a level, as terraforming does
        App_UpdateTerrainNormals(app);
        App_FillTerrainBuffers(app);
        benchmark::DoNotOptimize(app->pTerrainVertices);
    }
}
BENCHMARK(BM_TerrainRefresh254)->Unit(benchmark::kMillisecond);

}  // namespace
