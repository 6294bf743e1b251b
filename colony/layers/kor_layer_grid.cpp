// The upper tile grid and its stack levels: made on demand, tiles reset and kept in
// step with the ground's terrain fields, freed with the map.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "colony/buildings/building.h"
#include "colony/layers/layers.h"
#include "colony/layers/layers_local.h"

// Holds the upper layer as an array of row pointers, with the stack levels in a separate flat byte
// array of the same side length. KorLayer_Ensure makes the grid and resets its tiles, while the
// stack array waits for the first level above 0. The stored side length ties both to one map size:
// once it differs from g_nMapSize, KorLayer_Rows(1) gives null and the accessors treat the layer
// as absent. Each tile owns its pLight block, which is freed on reset and with the grid.
MapTile** g_ppMapLayer1 = nullptr;
int s_nLayer1Size = 0;
uint8_t* s_pStack = nullptr;

namespace {

// n is both the row and the column count. After a failed allocation at row r it is called with r,
// so only r columns are scanned; that is enough, as the tiles are still zeroed and hold no pLight.
void FreeRows(MapTile** rows, int n) {
    for (int r = 0; rows && r < n; ++r) {
        for (int c = 0; rows[r] && c < n; ++c)
            free(rows[r][c].pLight);
        free(rows[r]);
    }
    free(rows);
}

uint8_t* StackCell(int row, int col) {
    if (!s_pStack || !KorLayer_Rows(1) || !KorLayer_InMap(row, col))
        return nullptr;
    // With a side of 100, row 2 and column 5 give index 205. The KorLayer_Rows check guarantees
    // that the array's side is the current map size.
    return &s_pStack[(size_t)row * (size_t)s_nLayer1Size + (size_t)col];
}

}  // namespace

int KorLayer_Ensure(void) {
    if (KorLayer_Rows(1))
        return 1;
    // A grid left from a map of another size is of no use to this one.
    KorLayer_Free();
    const int n = g_nMapSize;
    if (!g_ppMapRows || n <= 0)
        return 0;
    MapTile** rows = static_cast<MapTile**>(KorLayer_Realloc(nullptr, sizeof(MapTile*) * (size_t)n));
    if (!rows)
        return 0;
    memset(rows, 0, sizeof(MapTile*) * (size_t)n);
    for (int r = 0; r < n; ++r) {
        rows[r] = static_cast<MapTile*>(KorLayer_Realloc(nullptr, sizeof(MapTile) * (size_t)n));
        if (!rows[r]) {
            FreeRows(rows, r);
            return 0;
        }
        // Zeroing comes before the first reset, because KorLayer_ResetTileRecord frees whatever
        // pLight holds.
        memset(rows[r], 0, sizeof(MapTile) * (size_t)n);
    }
    // The grid and its size are published before the tiles are reset, since KorLayer_ResetTile
    // finds its tile through them and would otherwise do nothing.
    g_ppMapLayer1 = rows;
    s_nLayer1Size = n;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c)
            KorLayer_ResetTile(r, c);
    }
    return 1;
}

void KorLayer_Free(void) {
    FreeRows(g_ppMapLayer1, s_nLayer1Size);
    g_ppMapLayer1 = nullptr;
    s_nLayer1Size = 0;
    KorLayer_FreeStack();
}

void KorLayer_FreeStack(void) {
    free(s_pStack);
    s_pStack = nullptr;
}

void KorLayer_ResetTileRecord(MapTile* t) {
    if (!t)
        return;
    free(t->pLight);
    memset(t, 0, sizeof *t);
    t->nBuilding = -1;
    t->lBuildingId = -1;
    t->lGroupId = -1;
    t->bWorkingEnabled = 1;
    snprintf(t->szTreasure, sizeof t->szTreasure, "-1");
    // Elements 0, 5, 10 and 15 are the diagonal of the 4x4 matrix, so a reset tile has the
    // identity as its world matrix.
    t->mWorld[0] = t->mWorld[5] = t->mWorld[10] = t->mWorld[15] = 1.0f;
}

void KorLayer_ResetTile(int row, int col) {
    MapTile* t = KorLayer_Tile(1, row, col);
    if (!t)
        return;
    KorLayer_ResetTileRecord(t);
    KorLayer_SetStack(row, col, 0);
    // The record reset has zeroed the height and slope, so they are copied from the ground again.
    KorLayer_SyncTerrain(row, col);
}

void KorLayer_SyncTerrain(int row, int col) {
    MapTile* upper = KorLayer_Tile(1, row, col);
    const MapTile* ground = KorLayer_Tile(0, row, col);
    if (!upper || !ground)
        return;
    upper->nHeight = ground->nHeight;
    upper->bSloped = ground->bSloped;
}

int KorLayer_IsTube(int index) {
    return KorLayer_HasFunction(index, "Connection_2") || KorLayer_HasFunction(index, "Connection_4");
}

int KorLayer_StackLevel(int row, int col) {
    const uint8_t* cell = StackCell(row, col);
    return cell ? *cell : 0;
}

bool KorLayer_EnsureStack(void) {
    if (!KorLayer_Rows(1))
        return false;
    if (!s_pStack) {
        const size_t cells = (size_t)s_nLayer1Size * (size_t)s_nLayer1Size;
        s_pStack = static_cast<uint8_t*>(KorLayer_Realloc(nullptr, cells));
        if (!s_pStack)
            return false;
        memset(s_pStack, 0, cells);
    }
    return true;
}

void KorLayer_SetStack(int row, int col, int level) {
    if (!KorLayer_Tile(1, row, col))
        return;
    level = level < 0 ? 0 : level > KOR_STACK_MAX ? KOR_STACK_MAX : level;
    // Without an array every level already reads 0, so clearing a tile never allocates one.
    if (!s_pStack && level == 0)
        return;
    if (KorLayer_EnsureStack())
        *StackCell(row, col) = (uint8_t)level;
}

int KorLayer_HasFunction(int index, const char* function) {
    const Building* b = Building_Type(index);
    return b && strcmp(b->szFunction, function) == 0;
}

int KorLayer_FirstOfFunction(const char* function) {
    for (int i = 0; i < g_nBuildings; ++i)
        if (KorLayer_HasFunction(i, function))
            return i;
    return -1;
}

Building* KorLayer_GroundType(int row, int col) {
    const MapTile* t = KorLayer_Tile(0, row, col);
    return t ? Building_Type(t->nBuilding) : nullptr;
}

// nBuilding, the terrain fields, pLight and mWorld stay as the target had them. Sharing pLight
// would make two tiles free the same block.
void KorLayer_MoveInstance(MapTile* to, const MapTile* from) {
    to->bOrigin = from->bOrigin;
    to->fPlacedDay = from->fPlacedDay;
    to->lBuildingId = from->lBuildingId;
    to->lPlacementId = from->lPlacementId;
    to->fAntennaAngle = from->fAntennaAngle;
    to->fAnimPhase = from->fAnimPhase;
    to->nBuildPhase = from->nBuildPhase;
    to->lGroupPower = from->lGroupPower;
    to->lGroupWater = from->lGroupWater;
    to->lGroupOxygen = from->lGroupOxygen;
    to->lGroupPeople = from->lGroupPeople;
    to->lGroupId = from->lGroupId;
    to->nRotation = from->nRotation;
    to->bVisible = from->bVisible;
    to->bWorking = from->bWorking;
    to->bWorkingEnabled = from->bWorkingEnabled;
    to->nInfoText = from->nInfoText;
}
