// The population of a new map: the object types the map's depth and the colony's
// moods admit, as many as each asks (scaled by the wildlife rules), at random tiles,
// and the treasure objects.
#include <cstring>

#include "creatures/spawn/spawn_local.h"
#include "creatures/update/object_update.h"
#include "creatures/wildlife/kor_wildlife.h"
#include "platform/runtime/kor_runtime.h"
#include "seafloor/map/map_tile.h"

namespace {

bool Admitted(const TerrainObjectType* type, int depth) {
    if (!type->bAutogenerate || type->bInsideBuilding || type->bDisabled) return false;
    if (depth < type->nAppearAt || depth > type->nAppearAtMax) return false;
    return Spawn_ColonyAdmits(type);
}

float TileCentre(int tile) { return ((float)tile + 0.5f) * 3.0f; }

// Moving objects swim over tiles 5 .. size - 6, at their altitude give or take 10 %.
void PlaceMoving(TerrainObjects* store, TerrainObject* o, const TerrainObjectType* type, int span) {
    int row = zr_rand() % span + 5;
    int col = zr_rand() % span + 5;
    int k = zr_rand() % 21 - 10;
    o->fAltitude = type->fAltitude * (1.0f + (float)k * 0.01f);
    o->vPos[0] = TileCentre(col);
    o->vPos[1] = o->fAltitude + 8.0f;
    o->vPos[2] = TileCentre(row);
    o->nGridRow = TerrainObjects_CellOf(store, o->vPos[2]);
    o->nGridCol = TerrainObjects_CellOf(store, o->vPos[0]);
    TerrainObjects_PlaceInGrid(store, o);
    o->fYaw = (float)(zr_rand() % 100) * 0.0625f;
    Wp2_TurnedStep(o->vStep, 0.0f, o->fYaw, 0.02f);
    TerrainObject_UpdateMatrix(o, 1);
    WP3_SetMoveCount(o, type);
}

// Other objects stand on tiles 2 .. size - 3, on level ground when one is found.
void PlaceStanding(TerrainObject* o, const TerrainObjectType* type, int span) {
    for (int pick = 0; pick < 30001; ++pick) {
        int row = zr_rand() % span + 2;
        int col = zr_rand() % span + 2;
        const MapTile& t = g_ppMapRows[row][col];
        o->fAltitude = type->fAltitude;
        o->vPos[0] = TileCentre(col);
        o->vPos[1] = type->fAltitude + (float)t.nHeight * KOR_LEVEL_HEIGHT;
        o->vPos[2] = TileCentre(row);
        if (!t.bSloped) break;
    }
    TerrainObject_UpdateMatrix(o, 0);
}

}  // namespace

int TerrainObjects_PlanAutogen(TerrainObjects* store, const int* rules, int depth,
                               void (*place)(TerrainObjects* store, int typeIndex, void* user), void* user) {
    if (!store || !place) return 0;
    if (ToRules_IsDefault(rules)) rules = nullptr;
    int64_t carry[KOR_WILD_GROUPS];
    ToRules_StartCarry(rules, carry);
    int total = 0;
    for (int i = 0; i < store->nTypes; ++i) {
        const TerrainObjectType* type = store->ppTypes[i];
        if (!type || !Admitted(type, depth)) continue;
        int count = type->nObjectsOnMap;
        if (rules) count = ToRules_Count(rules, ToRules_GroupOfModel(type->szModel), count, carry);
        for (int k = 0; k < count; ++k) place(store, i, user);
        if (count > 0) total += count;
    }
    return total;
}

void place_on_map(TerrainObjects* store, int typeIndex, void* user) {
    (void)user;
    if (!store || typeIndex < 0 || typeIndex >= store->nTypes || !g_ppMapRows) return;
    TerrainObjectType* type = store->ppTypes[typeIndex];
    bool moving = type->nObjectType == 1;
    // The margins (5 tiles for moving objects, 2 for others) leave no room on a map
    // this small: nothing is placed rather than dividing by zero.
    int span = g_nMapSize - (moving ? 10 : 4);
    if (span <= 0) return;
    TerrainObject* o = WP3_AppendObject(store, WP3_BucketOf(type));
    if (!o) return;
    o->nType = typeIndex;
    if (type->bEnemy) ++g_nEnemyObjects;
    if (moving) {
        PlaceMoving(store, o, type, span);
    } else {
        PlaceStanding(o, type, span);
    }
    Spawn_SetUp(store, o, type);
    if (type->bLoopSound) WP3_PlayLoopSound(o, type);
}

void TerrainObjects_PopulateMap(TerrainObjects* store) {
    if (!store) return;
    TerrainObjects_FreeGrid(store);
    if (!TerrainObjects_CreateGrid(store)) return;
    TerrainObjects_PlanAutogen(store, KorWildlife_Rules(), g_nMapDepth, place_on_map, nullptr);
    if (!g_ppMapRows) return;
    for (int r = 0; r < g_nMapSize; ++r) {
        for (int c = 0; c < g_nMapSize; ++c) {
            if (strcmp(g_ppMapRows[r][c].szTreasure, "-1") != 0) TerrainObjects_AddObjectAt(store, r, c, "treasure", 1, 0);
        }
    }
}
