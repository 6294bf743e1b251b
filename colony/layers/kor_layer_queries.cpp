// Heights over the two layers: what lies under an upper tube, where a building's base
// stands, how far stacks rise above the ground buildings (the camera, the tile
// picking and the units keep clear of them) and the upper tubes' world matrices.
#include <cstring>

#include "colony/buildings/building.h"
#include "colony/layers/layers.h"
#include "colony/layers/layers_local.h"
#include "platform/d3dx/d3dx_math.h"

namespace {

// Works out heights from the ground tile's level, the raise of a ground tube, the stack level and
// the building heights. KorLayer_BelowTop is the shared step: the base height, the extra top, the
// entry raise and the world matrix of an upper tube all build on it. A missing tile or type gives
// 0, or leaves the matrix as it was.
float GroundHeight(int row, int col) {
    const Building* b = KorLayer_GroundType(row, col);
    return b ? b->fHeight : 0.0f;
}

}  // namespace

// A stack level above 0 decides alone; the ground building's height counts only at level 0, and
// only on its origin tile.
float KorLayer_BelowTop(int row, int col) {
    const int level = KorLayer_Tile(1, row, col) ? KorLayer_StackLevel(row, col) : 0;
    if (level > 0)
        return (float)level * KOR_LEVEL_HEIGHT;
    const MapTile* ground = KorLayer_Tile(0, row, col);
    return ground && ground->bOrigin ? GroundHeight(row, col) : 0.0f;
}

float KorLayer_BaseY(int layer, int row, int col) {
    const MapTile* ground = KorLayer_Tile(0, row, col);
    if (!ground)
        return 0.0f;
    const float y = (float)ground->nHeight * KOR_LEVEL_HEIGHT;
    if (layer == 1)
        return y + KorLayer_BelowTop(row, col);
    return y + (g_pKorRaise ? KorRaise_YAt(row, col) : 0.0f);
}

float KorLayer_ExtraTop(int row, int col) {
    const MapTile* upper = KorLayer_Tile(1, row, col);
    const Building* b = upper ? Building_Type(upper->nBuilding) : nullptr;
    if (!b)
        return 0.0f;
    if (KorLayer_StackLevel(row, col) <= 0)
        return b->fHeight + 0.04f;
    // The upper top minus the ground building's top: 3.0 below, a 1.0 high tube, no raise and a
    // 2.5 high ground building give 3.0 + 1.0 + 0.04 - 2.5 = 1.54.
    const float extra = KorLayer_BelowTop(row, col) + b->fHeight + 0.04f - KorRaise_YAt(row, col) - GroundHeight(row, col);
    return extra > 0.0f ? extra : 0.0f;
}

float KorLayer_PosRaise(const BuildingPosition* entry) {
    return entry && entry->nLayer == 1 ? KorLayer_BelowTop(entry->nRow, entry->nCol) : 0.0f;
}

int KorLayer_HomeLayer(int row, int col, float y) {
    const MapTile* upper = KorLayer_Tile(1, row, col);
    const MapTile* ground = KorLayer_Tile(0, row, col);
    if (!upper || !ground || upper->nBuilding < 0)
        return 0;
    float level = (float)ground->nHeight * KOR_LEVEL_HEIGHT;
    if (ground->bOrigin)
        level += KorRaise_YAt(row, col);
    // The 0.25 margin keeps points near the ground base on layer 0: with a base of 1.0, y = 1.25
    // gives 0 and y = 1.3 gives 1.
    return y > level + 0.25f ? 1 : 0;
}

void KorLayer_BuildWorld(int row, int col) {
    MapTile* t = KorLayer_Tile(1, row, col);
    const Building* b = t ? Building_Type(t->nBuilding) : nullptr;
    if (!b)
        return;
    // An odd number of quarter turns swaps the footprint: sizes X 4 and Z 2 put the centre 1 along
    // x and 2 along z from the tile's corner.
    const bool turned = t->nRotation % 2 != 0;
    const float x = (float)col * KOR_TILE_SIZE + (turned ? b->fSizeZ : b->fSizeX) / 2.0f;
    const float z = (float)row * KOR_TILE_SIZE + (turned ? b->fSizeX : b->fSizeZ) / 2.0f;
    // Reads the upper tile's own height copy and the stack level, so both must be set before this
    // call.
    const float y = (float)t->nHeight * KOR_LEVEL_HEIGHT + 0.04f + KorLayer_BelowTop(row, col);
    D3DXMATRIX turn, move, world;
    D3DXMatrixRotationY(&turn, (float)t->nRotation * 1.5707964f);
    D3DXMatrixTranslation(&move, x, y, z);
    // Rotation comes first, so the model turns about its own origin and is then moved into place.
    D3DXMatrixMultiply(&world, &turn, &move);
    memcpy(t->mWorld, &world, sizeof t->mWorld);
}
