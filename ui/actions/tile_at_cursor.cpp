// The map tile under the mouse cursor.
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"
#include "ui/actions/actions.h"

MapTile* TileAtCursor(void) {
    if (!g_ppMapRows) return nullptr;
    // NaN and values outside the map fail these tests before the conversion.
    if (!(g_fCursorTileRow >= 0.0f) || !(g_fCursorTileCol >= 0.0f)) return nullptr;
    if (!(g_fCursorTileRow < (float)g_nMapSize) || !(g_fCursorTileCol < (float)g_nMapSize)) return nullptr;
    int row = (int)g_fCursorTileRow, col = (int)g_fCursorTileCol;
    if (row >= g_nMapSize || col >= g_nMapSize || !g_ppMapRows[row]) return nullptr;
    return &g_ppMapRows[row][col];
}
