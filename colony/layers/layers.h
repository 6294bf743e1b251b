// The upper tube layer and its stack levels, the per-type lists of placed instances,
// and the raised-tube grid over the ground map: tubes that cross over buildings and
// over each other, tubes built above the terrain and straight tubes that slope by one
// level, with their save blocks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "seafloor/map/map_tile.h"

struct BuildingPosition;
struct CMyD3DApplication;
struct SaveExtension;

// Invariants: g_ppMapLayer1 is null or holds s_nLayer1Size rows of s_nLayer1Size
// tiles; an upper tile's nHeight and bSloped are copies of the ground tile's; a stack
// level is 0 wherever the upper tile holds no tube.
extern MapTile** g_ppMapLayer1;  // upper grid, null when there is none
// Raised-tube grid, s_nSize by s_nSize bytes row-major: low 4 bits the raise level
// 0..10, high 4 bits the slope code; null when none. Dropped by the first accessor
// that finds its side differing from g_nMapSize.
extern uint8_t* g_pKorRaise;
extern int g_nKorRaisePlace;  // raise level used when placing tubes, 0..10

#define KOR_STACK_MAX 10  // highest stack and raise level
#define KOR_SLOPE_UPPER 8 // slope flag: the low end lies at the tube's own level

// --- kor_layer_alloc.cpp ---
// The module's allocator for the upper grid, the stack and raise grids and the
// position lists: realloc. Null when memory runs out (p is then left alone).
void* KorLayer_Realloc(void* p, size_t bytes);
// Lets a test program allocate in realloc's place (to run out of memory on cue);
// null puts realloc back.
void KorLayer_SetReallocHook(void* (*hook)(void* p, size_t bytes));

// --- kor_layer_rows.cpp: the tile grids of the two layers ---
// The row array of layer 0 (the ground, g_ppMapRows) or 1 (the upper layer,
// g_ppMapLayer1), g_nMapSize rows of g_nMapSize tiles; null for another layer or
// where the layer has no grid of the current map size.
MapTile** KorLayer_Rows(int layer);
// The tile of layer 0 or 1 at (row, col); null outside the map, on another layer or
// where the layer has no grid.
MapTile* KorLayer_Tile(int layer, int row, int col);
// The tile of a position entry: its layer's tile at its row and column; null for a
// null entry or a tile outside the grid.
MapTile* KorLayer_PosTile(const BuildingPosition* entry);

// --- kor_layer_grid.cpp: the upper grid and the stack levels ---
// 1 when the upper grid exists or was made (every tile reset and synced with the
// ground), 0 without a ground map or when memory runs out (nothing is left made).
int KorLayer_Ensure(void);
// Frees the upper grid (with the tiles' light records) and the stack grid; nothing
// when there is none.
void KorLayer_Free(void);
// One upper tile record as empty: no building (nBuilding and lBuildingId -1), all
// numbers 0, lGroupId -1, bWorkingEnabled 1, treasure "-1", identity world matrix,
// its light record freed. Null is ignored.
void KorLayer_ResetTileRecord(MapTile* t);
// Resets the upper tile, sets its stack level to 0 and copies the ground's terrain
// fields into it; nothing outside the upper grid.
void KorLayer_ResetTile(int row, int col);
// Copies nHeight and bSloped of the ground tile into the upper tile.
void KorLayer_SyncTerrain(int row, int col);
// 1 when the building type at index is a tube ("Connection_2" or "Connection_4").
int KorLayer_IsTube(int index);
// The upper tile's stack level 0..10; 0 without an upper grid or stack grid.
int KorLayer_StackLevel(int row, int col);
// Stores the level clamped to 0..10; needs the upper grid (else nothing); the stack
// grid is made on the first level above 0 (when it cannot be, nothing is stored).
void KorLayer_SetStack(int row, int col, int level);
// Frees the stack grid alone (every level reads 0).
void KorLayer_FreeStack(void);

// --- kor_positions.cpp: the placed instances of each building type ---
// The list grows by doubling (nPosCapacity entries allocated), so appending n entries
// costs O(n).
// Appends {col, row, layer} to the type's position list; 1, or 0 for an index that is
// not a type or when memory runs out (the list unchanged).
int KorPos_Append(int index, int row, int col, int layer);
// Removes entry n of the type's list, keeping the order of the rest; nothing for an
// index or entry out of range.
void KorPos_Remove(int index, int n);
// The entry of the type's list at exactly (row, col, layer), or -1.
int KorPos_Find(int index, int row, int col, int layer);

// --- kor_layer_queries.cpp: heights over the two layers ---
// The height under an upper tile: stack level x 1.6 when the level is above 0, else
// the height of the ground building whose origin is the tile, else 0.
float KorLayer_BelowTop(int row, int col);
// The base height of a building on the layer: nHeight x 1.6 plus, on layer 1,
// KorLayer_BelowTop, on layer 0 the raise height; 0 outside the map.
float KorLayer_BaseY(int layer, int row, int col);
// How far the top of an upper-layer building rises above the ground building at the
// tile; 0 without one.
float KorLayer_ExtraTop(int row, int col);
// KorLayer_BelowTop of an upper entry, else 0 (also for null).
float KorLayer_PosRaise(const BuildingPosition* entry);
// 1 when the tile has an upper-layer building and y lies more than 0.25 above the
// ground tile's level; 0 outside the map or without the upper layer.
int KorLayer_HomeLayer(int row, int col, float y);
// The upper tile's world matrix from its rotation and type; nothing without a
// building there.
void KorLayer_BuildWorld(int row, int col);

// --- kor_layer_tubes.cpp: tubes over buildings and over each other ---
// 0 the new tube stays on the ground, 1 it goes to the upper layer, 2 the ground tube
// at the tile is lifted so the new one passes under it; level is the new tube's
// raise level.
int App_TubeStacks(int index, int level, int row, int col);
// 1 when App_TubeStacks at the type's place level is 1.
int App_TubeGoesUpper(int index, int row, int col);
// Places a tube on the upper layer: 1 placed, -2 not possible, -1 out of memory
// (nothing paid, the tile left empty).
int App_PlaceTubeUpper(CMyD3DApplication* app, int index, int row, int col, int rotation);
// Chooses the upper layer's straight and junction tube models from their neighbours.
void App_UpdateUpperConnections(CMyD3DApplication* app);

// --- kor_tube_lift.cpp: raised ground tubes lifted and dropped ---
// 1 the raised ground tube at the tile can be lifted over the new building, -1 it
// blocks it, 0 there is none (or the new type is a tube).
int App_TubeOverBuilding(int index, int row, int col);
// Moves the raised ground tube at the tile up to the upper layer: 1 moved, 0 not
// possible or out of memory (nothing moved).
int App_LiftTube(CMyD3DApplication* app, int row, int col);
// Moves the upper tube at the tile down when the ground tile is free, giving it back
// its stack level as raise level; nothing otherwise, and nothing moves when memory
// runs out (the tube stays up).
void App_DropTube(CMyD3DApplication* app, int row, int col);

// --- kor_layer_save.cpp: the "layers" and "stacked" save blocks ---
// "layers": every upper-layer instance with its tile fields; "stacked": the stack
// levels above 0. Static records; their operations follow the save block contract.
const SaveExtension* KorLayer_SaveExtLayers(void);
const SaveExtension* KorLayer_SaveExtStacked(void);

// --- kor_raise_save.cpp: the "raised" and "sloped" save blocks ---
const SaveExtension* KorRaise_SaveExtRaised(void);
const SaveExtension* KorRaise_SaveExtSloped(void);

// --- kor_layers_register.cpp ---
// Registers the "raised" and then the "sloped" save block with the saved games.
void KorRaise_Register(void);
// Registers the "layers" and then the "stacked" save block with the saved games.
void KorLayer_Register(void);

// --- kor_raise_grid.cpp: raise levels and slope codes ---
// The raise level 0..10 of a ground tile holding a tube; 0 otherwise.
int KorRaise_Level(int row, int col);
// Stores the level clamped to 0..10 as the whole byte (clearing a slope); the grid
// is made only for a level above 0. Nothing outside the map.
void KorRaise_Set(int row, int col, int level);
// Clears the tile's raise level and slope; nothing without a raise grid or outside the map.
void KorRaise_Clear(int row, int col);
// The slope code (1-4 or 9-12) of a ground tile holding a straight tube, or 0.
int KorRaise_Slope(int row, int col);
// Stores a valid slope code in the high bits (grid made when needed); any other code
// (0 included) clears them.
void KorRaise_SetSlope(int row, int col, int code);
// The raise level (0..10) at which a building type is placed; 0 but for tubes.
int KorRaise_PlaceLevel(int type);
// Place level += delta, clamped to 0..10.
void KorRaise_Step(int delta);
// Makes the raise grid exist at the current map size (nothing when memory runs out).
void KorRaise_Touch(void);
// Frees the raise grid alone.
void KorRaise_Free(void);
// 1 when the building type is a tube, else 0.
int KorRaise_IsTube(int type);

// --- kor_raise_newgame.cpp ---
// A new sandbox game: frees the raise grid and sets the place level back to 0.
void KorRaise_StartNewGame(void);

// --- kor_raise_queries.cpp: heights and terrain tests of raised tubes ---
// The extra height of a raised tile in world units (one level more for an upper-half
// slope); 0 without a raise grid.
float KorRaise_YAt(int row, int col);
// The low end of a sloped tube: (nHeight + level) x 1.6, one level lower for a slope
// without the upper-half flag; 0 outside the map.
float KorRaise_RampLowY(int row, int col);
// The height offset of a point at local (x, z), 0..3, on a sloped tube tile; 0
// without a slope.
float KorRaise_DockDY(int row, int col, float x, float z);
// The four corner heights (r, c), (r, c + 1), (r + 1, c), (r + 1, c + 1) of g_App's
// terrain vertices into h: 1, or 0 outside the map or when the vertices do not cover
// the map.
int KorRaise_Corners(int row, int col, float h[4]);
// The ramp direction 1..4 of a tile whose terrain rises by one level across it, or 0.
int KorRaise_RampTile(int row, int col);
// 1 for an uneven tile a ground tube may be placed on at level 0 (a ramp, or one
// whose highest corner lies at most 0.05 above its level), else 0.
int KorRaise_GroundTile(int row, int col);

// --- kor_raise_joins.cpp: where raised and sloped tubes meet ---
// 1 when tile A (layerA, rowA, colA) and tile B meet at the same height.
int KorRaise_Joins(int layerA, int rowA, int colA, int layerB, int rowB, int colB);
// 1 when a tube about to be placed at level on (row, col) would meet tile B.
int KorRaise_JoinsPlace(int level, int row, int col, int layerB, int rowB, int colB);
// The slope code a straight ground tube at the tile needs, or 0.
int KorRaise_WantSlope(int row, int col);
// Tilts (or straightens) the world matrix of a ground tube for its slope.
void KorRaise_FixWorld(int row, int col);
