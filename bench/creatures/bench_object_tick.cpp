// The object tick runs every 30 ms while a game runs: one tick of all four lists on
// the largest map (254 tiles) populated to its limit, 1000 objects of each type that
// the map places, with walkers inside a row of buildings (the goal: well under one
// 16 ms frame).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "colony/buildings/building.h"
#include "creatures/spawn/object_spawn.h"
#include "creatures/store/terrain_objects.h"
#include "creatures/types/object_types.h"
#include "creatures/update/object_update.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_runtime.h"
#include "seafloor/map/map_tile.h"

namespace {

// Measures the object tick on a map built in memory. World sets up the map, one walk-through
// building and the object types, lets the store populate the map, and adds walkers by hand; the
// benchmark then moves the clock on and ticks the store in each iteration. World points the global
// map and building tables at its own memory, so just one may exist at a time.
const int kSize = 254;

// The walker entry must stay last, because World takes the last type as the walker. Its 7 after
// DOCK_WITH is the building id that World gives the hall tiles.
const char kTypes[] =
    "[OBJECT_BEGIN] [MODEL_NAME] pf_school [OBJECT_TYPE] 1 [OBJECTS_ON_MAP] 1000 [SOUND_NAME] blub\n"
    "[OBJECT_BEGIN] [MODEL_NAME] pf_glass [OBJECT_TYPE] 1 [OBJECTS_ON_MAP] 1000\n"
    "[OBJECT_BEGIN] [MODEL_NAME] orca [OBJECT_TYPE] 1 [OBJECTS_ON_MAP] 1000\n"
    "[OBJECT_BEGIN] [MODEL_NAME] shark [OBJECT_TYPE] 1 [OBJECTS_ON_MAP] 1000 [ENEMY] 1\n"
    "[OBJECT_BEGIN] [MODEL_NAME] coral [OBJECTS_ON_MAP] 1000 [SOUND_NAME] click\n"
    "[OBJECT_BEGIN] [MODEL_NAME] weed [OBJECTS_ON_MAP] 1000\n"
    "[OBJECT_BEGIN] [MODEL_NAME] anchor [OBJECTS_ON_MAP] 1000\n"
    "[OBJECT_BEGIN] [MODEL_NAME] volcano [OBJECTS_ON_MAP] 1000\n"
    "[OBJECT_BEGIN] [MODEL_NAME] walker [INSIDE_BUILDING] 1 [DOCK_WITH] 7 2 0 0 0 0 0 0 -1\n";

struct World {
    TerrainObjects store = {};
    Building hall = {};
    Building* apBuildings[1] = {&hall};

    World() {
        // The fixed seed starts each run from the same random sequence.
        zr_srand(7);
        g_nMapSize = kSize;
        g_ppMapRows = (MapTile**)calloc(kSize, sizeof(MapTile*));
        for (int r = 0; r < kSize; ++r) {
            g_ppMapRows[r] = (MapTile*)calloc(kSize, sizeof(MapTile));
            for (int c = 0; c < kSize; ++c) {
                strcpy(g_ppMapRows[r][c].szTreasure, "-1");
                // Index 0 is the hall, so the zero left by calloc would put a hall on each tile.
                g_ppMapRows[r][c].nBuilding = -1;
                g_ppMapRows[r][c].lBuildingId = -1;
            }
        }
        hall.bWalkThrough = 1;
        // The global borrows a member array that itself points at hall, so a World must stay where
        // it was built and not be copied.
        g_ppBuildings = apBuildings;
        g_nBuildings = 1;
        TerrainObjects_Construct(&store);
        TerrainObjects_LoadTypesFromText(&store, kTypes, sizeof kTypes - 1);
        // This needs the map and the types in place, and runs while no tile holds a building yet.
        TerrainObjects_PopulateMap(&store);
        // 200 walkers in a row of halls across the middle of the map.
        int walker = store.nTypes - 1;
        for (int i = 0; i < 200; ++i) {
            // Columns 27 to 226 of row 127. A tile is 3 units wide, so walker 0 has its home at x
            // 81, z 381 and stands at the tile's middle, 82.5 and 382.5.
            int row = 127, col = 27 + i;
            g_ppMapRows[row][col].nBuilding = 0;
            g_ppMapRows[row][col].lBuildingId = 7;
            TerrainObject* o = WP3_AppendObject(&store, KOR_BUCKET_INSIDE);
            o->nType = walker;
            o->vHome[0] = col * 3.0f;
            o->vHome[2] = row * 3.0f;
            o->vPos[0] = col * 3.0f + 1.5f;
            o->vPos[2] = row * 3.0f + 1.5f;
            o->vStep[0] = i % 2 ? 0.02f : -0.02f;
        }
    }
    // The objects go first, then the types, then the array of list heads. The globals are cleared
    // last so that none points into freed memory.
    ~World() {
        TerrainObjects_DeleteAll(&store);
        TerrainObjects_FreeTypes(&store);
        free(store.apLists);
        for (int r = 0; r < kSize; ++r) free(g_ppMapRows[r]);
        free(g_ppMapRows);
        g_ppMapRows = nullptr;
        g_ppBuildings = nullptr;
        g_nBuildings = 0;
    }
};

int Objects(const TerrainObjects& store) {
    int n = 0;
    for (int b = 0; b < KOR_BUCKETS; ++b)
        for (TerrainObject* o = store.apLists[b]; o; o = o->pNext) ++n;
    return n;
}

void BM_ObjectTick254(benchmark::State& state) {
    World world;
    // Counted once before timing, so the rate of items refers to the starting population.
    const int n = Objects(world.store);
    for (auto _ : state) {
        // Slightly more than the 30 ms period, so a full period has passed before each tick.
        g_tNow += 33;
        TerrainObjects_ForEachBucket(&world.store, nullptr);
    }
    state.counters["objects"] = n;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ObjectTick254)->Unit(benchmark::kMillisecond);

}  // namespace
