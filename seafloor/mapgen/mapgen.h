// Map generation: every new map's levels (hills and valleys, or the layered models),
// tile state, deposits and buried treasure, all drawn from the game generator in a
// fixed order; the preview of the hill-and-valley model; resetting single tiles.
#pragma once

#include <cstdint>

struct CMyD3DApplication;

extern float g_fTileResetAngle1;  // staggered antenna angle of Map_ResetTile, only grows
extern float g_fTileResetAngle2;  // the same for Map_ClearTile

// --- mapgen.cpp ---
// Seeds the game generator for this map and makes the current grid's levels (types
// 101..112 the layered models 1..12, any other type hills and valleys on levels that
// start at 3), resets every tile's state, then places deposits and treasure. Nothing
// without an application object or a grid.
void App_GenerateMap(CMyD3DApplication* app, int type, int richness);

// --- mapgen_hills.cpp ---
// Fills grid (n by n signed bytes, row order) with the hill-and-valley levels of
// seed, relative to 3 inside and absolute on the two outer rings, and returns grid.
// Nothing for a null grid or n <= 10. The game generator's state is kept.
int8_t* KorMapgen_OriginalLevels(uint32_t seed, int n, int8_t* grid);

// --- mapgen_deposits.cpp ---
// Every tile's deposits (one float per goods type, each 0, 0.15, 0.5, 0.65, 0.81 or
// 1.0) and buried treasure for the richness of the last generation.
void App_GenerateDeposits(CMyD3DApplication* app);

// --- mapgen_reset.cpp ---
// A tile whose building was removed back to empty ground at level 3; treasure and
// deposits stay. Nothing without a grid or outside the map.
void Map_ResetTile(int row, int col);
// Full reset of a tile of a new map: also clears treasure, its visibility and the
// deposits. Nothing without a grid or outside the map.
void Map_ClearTile(int row, int col);
