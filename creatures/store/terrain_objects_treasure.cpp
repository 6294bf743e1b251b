// Treasure objects follow the floor: standing on their tile once found, lying under
// its lowest corner while still buried.
#include <cstring>

#include "colony/services/game_services.h"
#include "creatures/store/terrain_objects.h"
#include "seafloor/map/map_tile.h"

// Sets the height of each treasure from its tile; x and z stay as they are. Only the static list
// is searched, and without a loaded map nothing happens.
void TerrainObjects_UpdateTreasureHeights(TerrainObjects* store) {
    if (!store || !g_ppMapRows) return;
    for (TerrainObject* o = TerrainObjects_Head(store, KOR_BUCKET_STATIC); o; o = o->pNext) {
        const TerrainObjectType* type = TerrainObjects_TypeOf(store, o);
        if (!type || strcmp(type->szModel, "treasure") != 0) continue;
        // The added 0.1 lets a position just short of a tile edge count for the next tile: z 14.8
        // gives 4.93 + 0.1, so row 5, while 14.6 gives 4.97, so row 4.
        int row = TerrainObjects_Trunc(o->vPos[2] / 3.0f + 0.1f);
        int col = TerrainObjects_Trunc(o->vPos[0] / 3.0f + 0.1f);
        if (row < 0 || col < 0 || row >= g_nMapSize || col >= g_nMapSize) continue;
        const MapTile& tile = g_ppMapRows[row][col];
        if (tile.bTreasureVisible == 1) {
            o->vPos[1] = (float)tile.nHeight * KOR_LEVEL_HEIGHT + type->fAltitude;
        } else if (tile.bTreasureVisible == 0) {
            o->vPos[1] = Game_TileMinHeight(row, col) - 3.2f;
        } else {
            continue;
        }
        // The matrix is renewed after the height changes; other visibility values skip both.
        TerrainObject_UpdateMatrix(o, 1);
    }
}
