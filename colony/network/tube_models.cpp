// Straight and junction tubes chosen from their neighbours, the slopes of straight
// tubes, and the instances the tube models replace.
#include <cstring>

#include "colony/buildings/building.h"
#include "colony/network/network.h"
#include "colony/network/network_local.h"
#include "creatures/spawn/object_spawn.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_runtime.h"

namespace {

const int kSlopeRounds = 8;

bool HasFunction(int index, const char* function) {
    const Building* b = Building_Type(index);
    return b && strcmp(b->szFunction, function) == 0;
}

// The first type of the table with that function, or -1.
int FirstOfFunction(const char* function) {
    for (int i = 0; i < g_nBuildings; ++i)
        if (HasFunction(i, function))
            return i;
    return -1;
}

// 1 when the neighbour (ni, nj) of the ground tube at (i, j) joins it: a ground
// building that meets it, or else a stacked tube over the neighbour that does.
int Side(int i, int j, int ni, int nj) {
    const MapTile* ground = KorLayer_Tile(0, ni, nj);
    if (ground && ground->nBuilding >= 0 && KorRaise_Joins(0, i, j, 0, ni, nj))
        return 1;
    const MapTile* upper = KorLayer_Tile(1, ni, nj);
    return upper && upper->nBuilding >= 0 && KorLayer_StackLevel(ni, nj) > 0 && KorRaise_Joins(0, i, j, 1, ni, nj);
}

// Puts type at the ground tube's tile with the rotation in place of what stands
// there; a working tube that changes type moves its working count along under the
// fixed rules.
void ReplaceTube(int i, int j, int type, int rotation) {
    MapTile* t = KorLayer_Tile(0, i, j);
    Building* to = Building_Type(type);
    if (!t || !to)
        return;
    Building* from = Building_Type(t->nBuilding);
    TerrainObjects_DeleteInsideBuildingAt(&g_TerrainObjects, i, j);
    App_RemoveInstanceAt(i, j);
    App_AddInstance(type, i, j, rotation);
    TerrainObjects_AddDockObjects(&g_TerrainObjects, i, j, to->lId);
    if (g_bFixedRules && t->bWorking && from && from != to) {
        --from->nActive;
        ++to->nActive;
    }
}

// The model a ground tube needs for its neighbours; false when it stays as it is.
bool WantedModel(const MapTile& t, int i, int j, int* type, int* rotation) {
    const int h = Side(i, j, i, j - 1) + Side(i, j, i, j + 1);
    const int v = Side(i, j, i - 1, j) + Side(i, j, i + 1, j);
    const int r = t.nRotation;
    if (HasFunction(t.nBuilding, "Connection_2")) {
        if (h > 0 && v > 0) {
            *type = FirstOfFunction("Connection_4");
            *rotation = 0;
            return *type >= 0;
        }
        *type = t.nBuilding;
        if (v > 0 && (r == 1 || r == 3)) {
            *rotation = 0;
            return true;
        }
        if (h > 0 && v == 0 && (r == 0 || r == 2)) {
            *rotation = 1;
            return true;
        }
        return false;
    }
    if ((h > 0) == (v > 0))
        return false;
    *type = FirstOfFunction("Connection_2");
    *rotation = h > 0 ? 1 : 0;
    return *type >= 0;
}

// Calls f(tile, row, col) for every ground origin tile holding a tube, rows first.
template <class F>
void ForEachGroundTube(F f) {
    for (int i = 0; g_ppMapRows && i < g_nMapSize; ++i) {
        for (int j = 0; g_ppMapRows[i] && j < g_nMapSize; ++j) {
            MapTile& t = g_ppMapRows[i][j];
            if (t.bOrigin && KorRaise_IsTube(t.nBuilding))
                f(t, i, j);
        }
    }
}

// Gives every straight tube the slope it needs; the number of tubes changed.
int SlopeTubes(CMyD3DApplication* app) {
    int changed = 0;
    ForEachGroundTube([&](MapTile& t, int i, int j) {
        const int want = KorRaise_WantSlope(i, j);
        if (want == KorRaise_Slope(i, j)) {
            if (want == 0)
                KorRaise_SetSlope(i, j, 0);
            return;
        }
        KorRaise_SetSlope(i, j, want);
        const int direction = want & 7;
        const int rotation = want == 0 ? t.nRotation : (direction == 1 || direction == 2) ? 1 : 0;
        ReplaceTube(i, j, t.nBuilding, rotation);
        if (t.lGroupId > 0)
            App_DissolveGroup(app, t.lGroupId);
        t.lGroupId = -1;
        ++changed;
    });
    return changed;
}

}  // namespace

void UpdateConnectionsOnce(CMyD3DApplication* app) {
    ForEachGroundTube([&](MapTile& t, int i, int j) {
        int type = 0, rotation = 0;
        if (WantedModel(t, i, j, &type, &rotation))
            ReplaceTube(i, j, type, rotation);
    });
    if (KorLayer_Rows(1))
        App_UpdateUpperConnections(app);
}

void App_UpdateConnections(CMyD3DApplication* app) {
    UpdateConnectionsOnce(app);
    for (int round = 0; g_pKorRaise && round < kSlopeRounds; ++round) {
        if (SlopeTubes(app) == 0)
            break;
        App_UpdateUtilityDemand();
        UpdateConnectionsOnce(app);
    }
}

int App_AddInstance(int index, int row, int col, int rotation) {
    const Building* b = Building_Type(index);
    if (!b)
        return -1;
    MapTile* t = KorLayer_Tile(0, row, col);
    if (!t)
        return 0;
    t->nBuilding = index;
    t->lBuildingId = b->lId;
    t->nRotation = rotation;
    const int appended = KorPos_Append(index, row, col, 0);
    App_SetInstanceWorld(row, col, rotation, col * KOR_TILE_SIZE + 1.5f, row * KOR_TILE_SIZE + 1.5f);
    return appended;
}

void App_RemoveInstanceAt(int row, int col) {
    const MapTile* t = KorLayer_Tile(0, row, col);
    if (!t)
        return;
    const int n = KorPos_Find(t->nBuilding, row, col, 0);
    if (n >= 0)
        KorPos_Remove(t->nBuilding, n);
}

void App_SetInstanceWorld(int row, int col, int rotation, float x, float z) {
    MapTile* t = KorLayer_Tile(0, row, col);
    if (!t)
        return;
    const float raise = g_pKorRaise ? KorRaise_YAt(row, col) : 0.0f;
    D3DXMATRIX turn, move, world;
    D3DXMatrixRotationY(&turn, (float)rotation * 1.5707964f);
    D3DXMatrixTranslation(&move, x, (float)t->nHeight * KOR_LEVEL_HEIGHT + 0.04f + raise, z);
    D3DXMatrixMultiply(&world, &turn, &move);
    memcpy(t->mWorld, &world, sizeof t->mWorld);
    KorRaise_FixWorld(row, col);
}
