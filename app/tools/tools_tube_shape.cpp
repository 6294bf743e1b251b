// Tubes being placed follow the tubes around the cursor: a straight tube turns to run
// along its neighbours, becomes a junction where they meet from both directions and
// follows a ramp in the terrain.
#include <cstring>

#include "app/tools/tools.h"
#include "colony/buildings/building.h"
#include "colony/layers/layers.h"
#include "colony/tools/tool_state.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"

namespace {

// The neighbour (row2, col2) would join a tube placed at level on (row, col): on the
// ground, or as a tube stacked on the upper layer.
bool Joins(int level, int row, int col, int row2, int col2) {
    const MapTile* ground = KorLayer_Tile(0, row2, col2);
    if (!ground || ground->nBuilding < 0) return false;
    if (KorRaise_JoinsPlace(level, row, col, 0, row2, col2)) return true;
    const MapTile* upper = KorLayer_Tile(1, row2, col2);
    return upper && upper->nBuilding >= 0 && KorLayer_StackLevel(row2, col2) > 0 &&
           KorRaise_JoinsPlace(level, row, col, 1, row2, col2);
}

// Selects the first type of the function with that turn; a table without one keeps
// the selection.
bool Select(const char* function, int rotation) {
    const int type = Tools_FirstOfFunction(function);
    if (type < 0) return false;
    g_nSelectedBuilding = type;
    g_nPlaceRotation = rotation;
    return true;
}

}  // namespace

int Tools_FirstOfFunction(const char* function) {
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i) {
        if (g_ppBuildings[i] && strcmp(g_ppBuildings[i]->szFunction, function) == 0) return i;
    }
    return -1;
}

void Tools_ShapeTube(void) {
    const int type = g_nSelectedBuilding;
    if (!g_ppBuildings || type < 0 || type >= g_nBuildings || !g_ppBuildings[type]) return;
    const bool straight = strcmp(g_ppBuildings[type]->szFunction, "Connection_2") == 0;
    if (!straight && strcmp(g_ppBuildings[type]->szFunction, "Connection_4") != 0) return;
    const int row = (int)g_fCursorTileRow, col = (int)g_fCursorTileCol;
    if (!KorLayer_Tile(0, row, col)) return;

    const int level = KorRaise_PlaceLevel(type);
    const int h = (int)Joins(level, row, col, row, col - 1) + (int)Joins(level, row, col, row, col + 1);
    const int v = (int)Joins(level, row, col, row - 1, col) + (int)Joins(level, row, col, row + 1, col);

    if (level == 0) {
        const int direction = KorRaise_RampTile(row, col);
        if (direction != 0) {
            Select("Connection_2", direction < 3 ? 1 : 0);
            return;
        }
    }
    if (straight) {
        if (h == 0 && v > 0) g_nPlaceRotation = 0;
        else if (h > 0 && v == 0) g_nPlaceRotation = 1;
        else if (h > 0 && v > 0) Select("Connection_4", 0);
    } else {
        if (h > 0 && v == 0) Select("Connection_2", 1);
        else if (h == 0 && v > 0) Select("Connection_2", 0);
    }
}
