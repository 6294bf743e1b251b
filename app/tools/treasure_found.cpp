// A found treasure: counted into the colony's stock, shown on its tile as an object.
#include <cstring>

#include "app/tools/tools.h"
#include "colony/economy/colony.h"
#include "colony/tables/type_tables.h"
#include "colony/tools/tool_state.h"
#include "creatures/spawn/object_spawn.h"
#include "creatures/store/terrain_objects.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"

// Counts one unit into the first treasure type whose key matches, then updates the cursor tile. A
// key that matches no type leaves the stock and g_nSelectedTreasure as they were, yet the tile
// still gets its object and is emptied.
void fg_treasure_found(const char* name) {
    if (!name) return;
    for (int i = 0; g_Colony.pTreasures && i < g_Colony.nTreasures; ++i) {
        if (strcmp(g_Colony.pTreasures[i].szKey, name) == 0) {
            g_nSelectedTreasure = i;
            g_Colony.pTreasures[i].fStock += 1.0f;
            break;
        }
    }
    const int row = (int)g_fCursorTileRow, col = (int)g_fCursorTileCol;
    TerrainObjects_DeleteInArea(&g_TerrainObjects, row, col, 1, 1, 1);
    TerrainObjects_AddObjectAt(&g_TerrainObjects, row, col, "treasure1", 0, 0);
    if (!g_ppMapRows || row < 0 || col < 0 || row >= g_nMapSize || col >= g_nMapSize || !g_ppMapRows[row]) return;
    MapTile& tile = g_ppMapRows[row][col];
    // TreasureOn compares with this text, so another hunt click on the tile counts nothing in.
    strcpy(tile.szTreasure, "-1");
    // With the flag at 0, the next hunt click takes the App_FlattenTileDown branch again.
    tile.bTreasureVisible = 0;
}
