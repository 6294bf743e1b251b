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
    MapTile** rows = static_cast<MapTile**>(calloc((size_t)n, sizeof(MapTile*)));
    for (int r = 0; rows && r < n; ++r) {
        rows[r] = static_cast<MapTile*>(malloc((size_t)n * sizeof(MapTile)));
        if (!rows[r]) {
            KorMap_FreeRows(rows, r);
            return nullptr;
        }
        for (int c = 0; c < n; ++c) KorMap_NewTile(&rows[r][c]);
    }
    return rows;
}

void KorMap_FreeRows(MapTile** rows, int n) {
    if (!rows) return;
    for (int r = 0; r < n; ++r) {
        MapTile* row = rows[r];
        if (!row) continue;
        for (int c = 0; c < n; ++c) {
            free(row[c].pfDeposits);
            free(row[c].pLight);
        }
        free(row);
    }
    free(rows);
}
