// A new map's levels and tile state; the deposits and treasure follow.
#include <cstdio>

#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_timing.h"
#include "seafloor/map/map_tile.h"
#include "seafloor/mapgen/mapgen.h"
#include "seafloor/mapgen/mapgen_local.h"
#include "seafloor/sandbox/kor_sandbox.h"
#include "seafloor/terrain/kor_terrain.h"

namespace {

// The state every tile of a new map starts the game with; three timers are drawn.
void reset_state(MapTile& t) {
    t.fPlacedDay = 0.0f;
    t.bSloped = 0;
    t.nBuilding = -1;
    t.lBuildingId = -1;
    t.nBuildPhase = 0;
    t.bWorking = 0;
    t.bWorkingEnabled = 1;
    t.lGroupPower = t.lGroupWater = t.lGroupOxygen = t.lGroupPeople = 0;
    t.lGroupId = -1;
    t.nRotation = 0;
    t.bVisible = 0;
    t.tAnimStep = 0;
    t.nSignFrame = 0;
    t.nSign2Frame = 0;
    t.fAntennaAngle = 0.0f;
    t.fCameraDistance = 0.0f;
    // These three draws, in this order, belong to the map's random sequence.
    // KorMapgen_OriginalLevels discards three numbers per tile to match them, so adding, dropping
    // or moving a draw would make its preview differ from the real map.
    t.tSignFrame = zr_rand() % 4000;
    t.tSign2Frame = zr_rand() % 4000;
    t.tNightFrame = zr_rand() % 4000;
    // The text "-1" marks a tile without treasure; App_GenerateDeposits later overwrites it on the
    // tiles it picks.
    snprintf(t.szTreasure, sizeof t.szTreasure, "-1");
    t.nNightFrame = 0;
    t.nInfoText = 0;
    t.bTreasureVisible = 0;
    t.bDockTaken = 0;
    t.tLastMake = 0;
}

}  // namespace

void App_GenerateMap(CMyD3DApplication* app, int type, int richness) {
    if (!app || !g_ppMapRows || g_nMapSize < 1) return;
    const int n = g_nMapSize;
    app->nMapType = type;
    app->nMapRichness = richness;
    uint32_t seed = KorSandbox_MapSeed(kor_seed_map(g_tNow));
    // Must come before the first draw, since the hills, tile pass, deposits and treasure all
    // continue from this seed.
    zr_srand((int)seed);
    const bool layered = KorMapgen_FillLayered(seed, type) != 0;
    if (!layered) kor_mapgen::ShapeTileHills();
    for (int row = 0; row < n; ++row) {
        MapTile* tiles = g_ppMapRows[row];
        for (int col = 0; col < n; ++col) {
            // Drawn on layered maps too, where the number goes unused.
            int t = zr_rand();
            if (!tiles) continue;
            MapTile& tile = tiles[col];
            // For an inner tile at level 3, t = 250 gives 4 and t = 450 gives 2.
            if (!layered) tile.nHeight = kor_mapgen::PassLevel(tile.nHeight, t, row, col, n);
            reset_state(tile);
        }
    }
    // Has to follow the loop: reset_state would erase treasure placed earlier, and a
    // terrain-following deposit layout reads the finished levels.
    App_GenerateDeposits(app);
}
