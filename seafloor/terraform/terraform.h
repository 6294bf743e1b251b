// Terraforming: the raise and lower tools, the treasure dig, and the checks that keep
// buildings on their level (blocking types refuse a change, removable ones go).
#pragma once

struct CMyD3DApplication;

// Cost of one raise or lower, and the least money either needs.
#define KOR_TERRAFORM_COST 100.0f

// A corner number of tile (row, col): 1 (row, col), 2 (row+1, col), 3 (row+1, col+1),
// 4 (row, col+1); 0 the whole tile. Every operation refuses (returns 0, changes
// nothing) for a tile in the outermost ring or outside the map, or without a mesh.

// --- terraform_tools.cpp: the tools ---
// Raises the corner (0 the tile's lowest corners to one level above the lowest) by one
// level for 100; with the fixed rules a single corner is checked only against the
// tiles sharing it. Other corner numbers change no heights but are paid for. 1 when
// made (levels, normals and buffers follow, "terrain_up.wav" plays), 0 when refused:
// too little money or a blocking building the change would move away from.
int App_RaiseTerrain(CMyD3DApplication* app, int row, int col, int corner);
// Lowers like App_RaiseTerrain from the highest corner, "terrain_down.wav"; mode 5
// lowers only the first highest corner (order 1, 4, 2, 3), free and silent. Modes
// above 5 change no heights and cost nothing.
int App_LowerTerrain(CMyD3DApplication* app, int row, int col, int mode);
// Lets a test program answer App_LowerTerrain in its place; null: the tool runs.
void KorTerraform_SetLowerHook(int (*hook)(CMyD3DApplication* app, int row, int col, int mode));
// Sinks all four corners to two levels below the lowest one, clears the tile's origin
// flag and charges g_fTerrainLowerCost (the caller checks the money). 1 or 0.
int App_FlattenTileDown(CMyD3DApplication* app, int row, int col);

// --- terraform_checks.cpp: buildings near a change ---
// Whether a one-level change in direction +1 (raise) or -1 (lower) of the tile may be
// made: 0 a blocking building in the 3 x 3 block would be moved away from its level,
// 1 allowed with blocking buildings near, 2 allowed. 2 for a tile outside the map.
int App_CanTerraform(CMyD3DApplication* app, int row, int col, int direction);
// Removes the buildings of the 3 x 3 block (removable types only, any with force) that
// a one-level change would leave 0.2 levels or more further from their level, with
// their objects and utility group, and the objects on the tile itself when it moves
// that far from its own level. Only for direction +1 or -1.
void App_TerraformClear(CMyD3DApplication* app, int row, int col, int direction, int force);
// Lets a test program take App_TerraformClear's place; null: the clearing runs.
void KorTerraform_SetClearHook(void (*hook)(CMyD3DApplication* app, int row, int col, int direction, int force));
