// The tile grids of the two layers, and their tiles by position.
#include "colony/buildings/building.h"
#include "colony/layers/layers.h"
#include "colony/layers/layers_local.h"

MapTile** KorLayer_Rows(int layer) {
    if (layer == 0)
        return g_ppMapRows;
    // An upper grid made for another map size is never walked with the current one.
    return layer == 1 && s_nLayer1Size == g_nMapSize ? g_ppMapLayer1 : nullptr;
}

MapTile* KorLayer_Tile(int layer, int row, int col) {
    MapTile** rows = KorLayer_Rows(layer);
    if (!rows || row < 0 || col < 0 || row >= g_nMapSize || col >= g_nMapSize)
        return nullptr;
    return rows[row] ? &rows[row][col] : nullptr;
}

MapTile* KorLayer_PosTile(const BuildingPosition* entry) {
    return entry ? KorLayer_Tile(entry->nLayer, entry->nRow, entry->nCol) : nullptr;
}
