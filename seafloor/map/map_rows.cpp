// Making and freeing the tile grid's rows.
#include "seafloor/map/map_rows.h"

#include <cstdlib>
#include <cstring>

void KorMap_NewTile(MapTile* tile) {
    memset(tile, 0, sizeof *tile);
    tile->nBuilding = -1;
    tile->lBuildingId = -1;
    tile->lGroupId = -1;
    memcpy(tile->szTreasure, "-1", 3);
}

MapTile** KorMap_NewRows(int n) {
    if (n <= 0) return nullptr;
    MapTile** rows = static_cast<MapTile**>(calloc((size_t)n + 1, sizeof(MapTile*)));
    for (int r = 0; rows && r < n; ++r) {
        rows[r] = static_cast<MapTile*>(malloc((size_t)n * sizeof(MapTile)));
        if (!rows[r]) {
            KorMap_FreeRows(rows);
            return nullptr;
        }
        for (int c = 0; c < n; ++c) KorMap_NewTile(&rows[r][c]);
    }
    return rows;
}

void KorMap_FreeRows(MapTile** rows) {
    if (!rows) return;
    int n = 0;
    while (rows[n]) ++n;
    // A grid is square; the rows of one cut short by a failed allocation hold only
    // fresh tiles, which own nothing.
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            free(rows[r][c].pfDeposits);
            free(rows[r][c].pLight);
        }
        free(rows[r]);
    }
    free(rows);
}
