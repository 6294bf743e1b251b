// The tiles of the two layers by position.
#include "colony/layers/layers.h"

MapTile* KorLayer_Tile(int layer, int row, int col) {
    MapTile** rows = layer == 0 ? g_ppMapRows : layer == 1 ? g_ppMapLayer1 : nullptr;
    if (!rows || row < 0 || col < 0 || row >= g_nMapSize || col >= g_nMapSize)
        return nullptr;
    return rows[row] ? &rows[row][col] : nullptr;
}
