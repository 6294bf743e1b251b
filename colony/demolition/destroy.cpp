// Destruction by the game (disasters, weapons, scripts, the building life cycle) and
// the effects every building or tube leaving the map shows.
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstring>

#include "colony/buildings/building.h"
#include "colony/demolition/demolition.h"
#include "colony/demolition/demolition_local.h"
#include "colony/layers/layers.h"
#include "colony/messages/text_list.h"
#include "colony/network/network.h"
#include "colony/services/app_services.h"
#include "colony/services/game_services.h"
#include "creatures/spawn/object_spawn.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_timing.h"

namespace {

// Plays the effects of a building or tube leaving the map, then takes it off.
// App_DestroyBuildingAtOn sends an upper tube straight through, but first resolves a ground tile
// to its building's origin, because effects and removal are both worked out from there. Effects
// must come before Demolition_Remove: they read type, rotation and height from the tile, which
// removal resets.
const uint32_t kWhite = 0xFFFFFFFFu;
// Debris rises in steps of 4.2 up the building; a height from a damaged table stops
// after this many steps.
const int kMaxDebrisSteps = 100;

// A particle count from a product of sizes: truncated, 0 for a negative one or one
// that is not a number, held in the int range.
int Count(float v) {
    if (!(v > 0.0f))
        return 0;
    // (float)INT_MAX rounds up to 2147483648, which an int cannot hold, so the comparison must
    // include equality before the cast.
    return v >= (float)INT_MAX ? INT_MAX : (int)v;
}

void PostEvent(const Building& b, const char* text) {
    char id[16];
    snprintf(id, sizeof id, "%" PRId32, b.lId);
    MessageList_Add(&g_MessageList, 23, id, text, "", 0);
}

void DestroySound(float x, float y, float z) {
    char name[32];
    snprintf(name, sizeof name, "destroy_%d.wav", zr_rand() % 5);
    KorApp_PlaySoundEffect3D(name, x, y, z, 1, -1, 0, 16, GUID{}, 1);
}

}  // namespace

void Demolition_Effects(int row, int col, const char* text) {
    const MapTile* t = KorLayer_Tile(0, row, col);
    const Building* b = t ? Building_Type(t->nBuilding) : nullptr;
    if (!b)
        return;
    // An odd rotation swaps the sides: a type of size X 9 and Z 6 then spans 6 units across
    // columns and 9 across rows, which is 2 by 3 tiles.
    const bool turned = t->nRotation % 2 != 0;
    const float sc = turned ? b->fSizeZ : b->fSizeX;
    const float sr = turned ? b->fSizeX : b->fSizeZ;
    const float h = b->fHeight;
    // The centre is half the size away from the tile's corner, so row and col must be the
    // building's origin; another covered tile would shift all the effects.
    const float x0 = (float)col * KOR_TILE_SIZE + sc / 2.0f;
    const float z0 = (float)row * KOR_TILE_SIZE + sr / 2.0f;
    const float base = (float)t->nHeight * KOR_LEVEL_HEIGHT;
    const float raise = g_pKorRaise ? KorRaise_YAt(row, col) : 0.0f;

    PostEvent(*b, text);
    // The particle count is the building's volume: 10 high on a 6 by 9 base gives 540.
    const int count = Count(h * sc * sr);
    Game_SpawnEffect(2, count, kWhite, x0, base + h / 2.0f + raise, z0, 1.0f);
    Game_SpawnEffect(9, count, kWhite, x0, base, z0, 1.0f);
    // Debris above the ground piece needs a height over 11.25. At height 20 the top is 13, so
    // pieces may appear at 6 and 10.2, each with a chance of about 40 percent per tile.
    const float top = h * 0.8f - 3.0f;
    // The footprint never reaches past the map's edge.
    for (int i = 0; (float)i < sr * 0.33333334f && row + i < g_nMapSize; ++i) {
        for (int j = 0; (float)j < sc * 0.33333334f && col + j < g_nMapSize; ++j) {
            const float tx = (float)(col + j) * KOR_TILE_SIZE, tz = (float)(row + i) * KOR_TILE_SIZE;
            Game_SpawnEffect(7, 1, kWhite, tx + 1.5f, h * 0.03f + base + raise + 1.5f, tz + 1.5f, 1.0f);
            if (top > 6.0f) {
                float y = 6.0f;
                for (int step = 0; y < top && step < kMaxDebrisSteps; ++step, y += 4.2f) {
                    if (zr_rand() % 100 < 40)
                        Game_SpawnEffect(7, 1, kWhite, tx + 1.5f, y + h * 0.03f + base, tz + 1.5f, 1.0f);
                }
            }
            TerrainObjects_AddDemolished(&g_TerrainObjects, tx, tz);
        }
    }
    DestroySound(x0, base + h / 2.0f + raise, z0);
}

void Demolition_TubeEffects(int row, int col, const char* text) {
    const MapTile* t = KorLayer_Tile(1, row, col);
    const Building* b = t ? Building_Type(t->nBuilding) : nullptr;
    if (!b)
        return;
    PostEvent(*b, text);
    const float x = (float)col * KOR_TILE_SIZE + 1.5f, z = (float)row * KOR_TILE_SIZE + 1.5f;
    // Element 13 of the world matrix is its vertical translation, so the effects follow the height
    // the tube is drawn at.
    const float y = b->fHeight / 2.0f + t->mWorld[13];
    Game_SpawnEffect(2, 3, kWhite, x, y, z, 1.0f);
    DestroySound(x, y, z);
}

void Demolition_Remove(CMyD3DApplication* app, int layer, int row, int col, bool timed) {
    const MapTile* t = KorLayer_Tile(layer, row, col);
    if (!t)
        return;
    double start = kor_time_ms();
    // Restarting the clock after each note makes every logged time cover one step, not the total
    // so far.
    const auto note = [&](const char* step) {
        if (timed)
            kor_timing_note("demolish", step, 0, start);
        start = kor_time_ms();
    };
    // The group id is read from the tile, so this has to happen before the removal resets it.
    App_DissolveGroup(app, t->lGroupId);
    note("dissolve group");
    App_RemoveBuildingAtOn(app, layer, row, col);
    note("remove building");
    // Demand and connections are recomputed only now, so that they work from the map without the
    // building.
    App_UpdateUtilityDemand();
    note("utility demand");
    App_UpdateConnections(app);
    note("connections");
    memset(g_apDockObjects, 0, sizeof g_apDockObjects);
}

void App_DestroyBuildingAt(CMyD3DApplication* app, int row, int col) {
    App_DestroyBuildingAtOn(app, 0, row, col);
}

void App_DestroyBuildingAtOn(CMyD3DApplication* app, int layer, int row, int col) {
    const MapTile* t = KorLayer_Tile(layer, row, col);
    if (!t || !Building_Type(t->nBuilding))
        return;
    if (layer == 1) {
        Demolition_TubeEffects(row, col, "0");
        Demolition_Remove(app, 1, row, col, false);
        return;
    }
    int r = -1, c = -1;
    if (!FindOrigin(row, col, &r, &c))
        return;
    // Compares placement ids on the tiles, so it must run while the building still stands.
    LeaveInteriorIfInside(t);
    Demolition_Effects(r, c, "0");
    Demolition_Remove(app, 0, r, c, false);
}
