// The falling disaster objects: the meteor digs a crater or flattens a line of
// buildings, the faller tumbles down and crashes into the ground or a building.
#include <cstdio>

#include "colony/buildings/building.h"
#include "colony/disasters/disaster.h"
#include "colony/layers/layers.h"
#include "colony/services/game_services.h"
#include "creatures/spawn/object_spawn.h"
#include "creatures/update/object_update.h"
#include "platform/runtime/kor_runtime.h"

namespace {

const uint32_t kNoColour = 0xFFFFFFFFu;

bool OnMap(int row, int col) {
    return g_ppMapRows && row >= 0 && col >= 0 && row < g_nMapSize && col < g_nMapSize;
}

// The top of the building on a ground tile, in world units.
float BuildingTop(const Building* b, const MapTile* t, int row, int col) {
    // Without raise data the tile counts as not raised. Only 0.85 of the height is used, so a
    // falling object sinks a little into the roof before it hits.
    float raise = g_pKorRaise ? KorRaise_YAt(row, col) : 0.0f;
    return (b->fHeight + KorLayer_ExtraTop(row, col)) * 0.85f + (float)t->nHeight * KOR_LEVEL_HEIGHT + raise;
}

void Effect(int kind, int count, const float* p, float dx, float dy, float scale) {
    Game_SpawnEffect(kind, count, kNoColour, p[0] + dx, p[1] + dy, p[2], scale);
}

void RefreshTerrain(void) {
    Game_UpdateTerrainNormals();
    Game_FillTerrainBuffers();
}

void Expire(const TerrainObject* o) { DisasterList_SetStateForObject(&g_DisasterTypes, 1, o->lId); }

// 1 when the faller crashed.
int Faller(TerrainObjects* store, TerrainObject* o, int typeIndex, int row, int col) {
    float y = o->vPos[1];
    o->fPitch = (float)Wp2_FSin(y);
    o->fYaw = (float)Wp2_FCos(y);
    TerrainObject_UpdateMatrix(o, 1);
    if (!OnMap(row, col)) {
        // Off the map there is no ground to compare with, so a height just below zero counts as
        // the impact.
        if (!(y < -0.1f)) return 0;
        CrashEffects(store, o, typeIndex);
        return 1;
    }
    const MapTile* t = &g_ppMapRows[row][col];
    const Building* b = Wp2_BuildingOf(t);
    if (!b) {
        if (!((float)t->nHeight * KOR_LEVEL_HEIGHT > y)) return 0;
        CrashEffects(store, o, typeIndex);
        // Only a hit on open ground lowers the terrain; a hit on a building destroys that building
        // instead.
        Game_LowerTerrain(row, col, 5);
        RefreshTerrain();
        return 1;
    }
    if (!(BuildingTop(b, t, row, col) > y)) return 0;
    Effect(9, 40, o->vPos, 0.0f, 0.0f, 1.0f);
    Game_DestroyBuildingAt(row, col);
    RefreshTerrain();
    return 1;
}

// 1 when the meteor struck.
int Meteor(TerrainObject* o, int row, int col) {
    float y = o->vPos[1];
    // A tenth of the height goes into the sine, so the meteor rocks more slowly than the faller,
    // and its yaw is left alone.
    o->fPitch = (float)Wp2_FSin(0.1L * (long double)y);
    TerrainObject_UpdateMatrix(o, 1);
    if (!OnMap(row, col)) {
        if (!(y < -6.0f)) return 0;
        Expire(o);
        BigExplosion(o, 5.0f);
        Effect(8, 50, o->vPos, 0.0f, 0.0f, 1.0f);
        Wp2_DestroySound(o, 1);
        return 1;
    }
    const MapTile* t = &g_ppMapRows[row][col];
    const Building* b = Wp2_BuildingOf(t);
    if (!b) {
        // The meteor must sink 6 units below the surface before it strikes: over ground at 10 it
        // goes off under 4.
        if (!((float)t->nHeight * KOR_LEVEL_HEIGHT - 6.0f > y)) return 0;
        Expire(o);
        BigExplosion(o, 6.0f);
        Effect(8, 50, o->vPos, 0.0f, 0.0f, 1.0f);
        Wp2_DestroySound(o, 1);
        // Pairs of column offset and the amount passed to Game_RaiseTerrain, strongest in the
        // middle. All five lie in the struck row, which is known to be on the map, so only the
        // column is checked.
        static const int kCrater[5][2] = {{0, -2}, {-1, -1}, {1, -1}, {-2, -1}, {2, -1}};
        for (const auto& k : kCrater) {
            int c = col + k[0];
            if (c >= 0 && c < g_nMapSize) Game_RaiseTerrain(Game_TerrainVertices(), row, c, 0, k[1]);
        }
        RefreshTerrain();
        return 1;
    }
    if (!(BuildingTop(b, t, row, col) - 6.0f > y)) return 0;
    Expire(o);
    BigExplosion(o, 6.0f);
    Effect(8, 50, o->vPos, 0.0f, 0.0f, 1.0f);
    // Row offsets from the struck tile outward, up to three each way in the same column. Each is
    // checked against the map, so a strike near the edge hits fewer tiles.
    static const int kLine[7] = {0, -1, 1, 2, -2, -3, 3};
    for (int d : kLine) {
        if (OnMap(row + d, col)) Game_DestroyBuildingAt(row + d, col);
    }
    RefreshTerrain();
    return 1;
}

}  // namespace

// Moves the object first, then tests the tile under the new position. The drop is 20 times the
// drift on each axis: with fStepLength 10 it falls 0.6 and drifts 0.3 / 10 = 0.03. The result is 1
// on impact.
int Wp2_UpdateFalling(TerrainObjects* store, TerrainObject* object, int typeIndex, int meteor) {
    Wp2_V3(object->vStep, 0.003f, -0.06f, 0.003f);
    for (int i = 0; i < 3; ++i) object->vPos[i] += object->fStepLength * object->vStep[i];
    int row = Wp2_RowOf(object->vPos);
    int col = Wp2_ColOf(object->vPos);
    return meteor ? Meteor(object, row, col) : Faller(store, object, typeIndex, row, col);
}

// s only sets how far the two outer kind 7 effects lie to either side along x; the other offsets
// are fixed.
void BigExplosion(const TerrainObject* object, float s) {
    const float* p = object->vPos;
    Effect(2, 100, p, 0.0f, 5.0f, 1.0f);
    Effect(7, 1, p, 0.0f, 5.0f, 2.0f);
    Effect(2, 100, p, 5.0f, 7.0f, 1.0f);
    Effect(7, 1, p, s, 7.0f, 2.0f);
    Effect(2, 100, p, -5.0f, 3.0f, 1.0f);
    Effect(7, 1, p, -s, -3.0f, 2.0f);
}

void CrashEffects(TerrainObjects* store, const TerrainObject* object, int typeIndex) {
    const float* p = object->vPos;
    Effect(2, 10, p, 0.0f, 0.0f, 1.0f);
    // The kind 7 effect is scaled to a third of the type's z extent, so 6 gives 2. An index
    // outside the type list just leaves this effect out.
    if (store && typeIndex >= 0 && typeIndex < store->nTypes) {
        Effect(7, 1, p, 0.0f, 0.0f, store->ppTypes[typeIndex]->vExtent[2] * 0.33333334f);
    }
    Effect(9, 30, p, 0.0f, 0.0f, 1.0f);
    Wp2_DestroySound(object, 2);
}

void Wp2_DestroySound(const TerrainObject* object, int distanceClass) {
    char file[32];
    snprintf(file, sizeof(file), "destroy_%d.wav", zr_rand() % 5);
    Spawn_PlayOnce(file, object->vPos, distanceClass, -1);
}
