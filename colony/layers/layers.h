// The upper tube layer and the raised-tube grid over the ground map.
#pragma once

#include <cstdint>

#include "seafloor/map/map_tile.h"

extern MapTile** g_ppMapLayer1;  // upper grid, null when there is none
extern uint8_t* g_pKorRaise;      // raised-tube grid: low 4 bits level, high 4 slope; null when none

// --- kor_layers_register.cpp ---
// Registers the "raised" and "sloped" save extensions of the raised tubes.
void KorRaise_Register(void);
// Registers the "layers" and "stacked" save extensions of the upper tube layer.
void KorLayer_Register(void);

// --- kor_raise_newgame.cpp ---
// A new sandbox game: frees the raise grid and sets the place level back to 0.
void KorRaise_StartNewGame(void);

// --- kor_layer_tiles.cpp ---
// 1 when the tile has an upper-layer building and y lies more than 0.25 above the
// ground tile's height; 0 outside the map or without the upper layer.
int KorLayer_HomeLayer(int row, int col, float y);

// --- kor_layer_queries.cpp: the upper layer as the camera and the map see it ---
// How far the top of an upper-layer building rises above the ground building at the
// tile; 0 without one.
float KorLayer_ExtraTop(int row, int col);
// Frees the upper tube layer; nothing when there is none.
void KorLayer_Free(void);

// --- kor_raise_queries.cpp: raised tubes as the camera and the map see them ---
// The extra height of a raised tile in world units; 0 without a raise grid.
float KorRaise_YAt(int row, int col);
// Clears the tile's raise level and slope; nothing without a raise grid or outside the map.
void KorRaise_Clear(int row, int col);
// The raise level (0..10) at which a building type is placed; 0 but for raised tubes.
int KorRaise_PlaceLevel(int type);
// 1 when the building type is a tube, else 0.
int KorRaise_IsTube(int type);
// 1 for an uneven raised-ground tile a tube may be placed on, else 0.
int KorRaise_GroundTile(int row, int col);

// --- kor_layer_tile.cpp ---
// The tile of layer 0 (ground) or 1 (upper) at (row, col); null outside the map, on
// another layer or where the layer has no grid.
MapTile* KorLayer_Tile(int layer, int row, int col);

struct CMyD3DApplication;

// --- kor_layer_rows.cpp ---
// The row array of layer 0 (the ground, g_ppMapRows) or 1 (the upper layer,
// g_ppMapLayer1), g_nMapSize rows of g_nMapSize tiles; null for another layer or
// where the layer has no grid.
MapTile** KorLayer_Rows(int layer);

// --- kor_positions.cpp: the placed instances of each building type ---
// Appends {col, row, layer} to the type's position list; 1, or 0 for an index that is
// not a type or when memory runs out (the list unchanged).
int KorPos_Append(int index, int row, int col, int layer);
// Removes entry n of the type's list, keeping the order of the rest; nothing for an
// index or entry out of range.
void KorPos_Remove(int index, int n);
// The entry of the type's list at exactly (row, col, layer), or -1.
int KorPos_Find(int index, int row, int col, int layer);

// --- kor_layer_tubes.cpp: tubes over buildings and over each other ---
// Until tubes can be stacked there is no upper layer: no tube goes upper and nothing
// moves between the layers.
// The upper tile's stack level 0..10; 0 without an upper layer.
int KorLayer_StackLevel(int row, int col);
// 0 the new tube stays on the ground, 1 it goes to the upper layer, 2 the ground tube
// at the tile is lifted so the new one passes under it. Always 0 for now.
int App_TubeStacks(int index, int level, int row, int col);
// 1 when App_TubeStacks at the type's place level is 1.
int App_TubeGoesUpper(int index, int row, int col);
// Places a tube on the upper layer: 1 placed, -2 not possible, -1 out of memory.
int App_PlaceTubeUpper(CMyD3DApplication* app, int index, int row, int col, int rotation);
// Chooses the upper layer's straight and junction tube models from their neighbours.
void App_UpdateUpperConnections(CMyD3DApplication* app);

// --- kor_tube_lift.cpp: raised ground tubes lifted and dropped ---
// Until tubes can be raised there is nothing to lift.
// 1 the raised ground tube at the tile can be lifted over the new building, -1 it
// blocks it, 0 there is none (or the new type is a tube). Always 0 for now.
int App_TubeOverBuilding(int index, int row, int col);
// Moves the raised ground tube at the tile up to the upper layer: 1 moved, 0 not
// possible (nothing moved).
int App_LiftTube(CMyD3DApplication* app, int row, int col);
// Moves the upper tube at the tile down when the ground tile is free, giving it back
// its raise level; nothing otherwise.
void App_DropTube(CMyD3DApplication* app, int row, int col);

// --- kor_raise_joins.cpp: where raised and sloped tubes meet ---
// Until tubes can be raised there is no raise grid: every tile lies on the ground, so
// any two tiles meet and no tube wants a slope.
// 1 when tile A (layerA, rowA, colA) and tile B meet at the same height.
int KorRaise_Joins(int layerA, int rowA, int colA, int layerB, int rowB, int colB);
// Stores the tile's raise level (0..10) as the whole byte, clearing a slope.
void KorRaise_Set(int row, int col, int level);
// Makes the raise grid exist at the current map size.
void KorRaise_Touch(void);
// The tile's slope code, 0 for none; and setting it (an invalid code clears it).
int KorRaise_Slope(int row, int col);
void KorRaise_SetSlope(int row, int col, int code);
// The slope code a straight ground tube at the tile needs, or 0.
int KorRaise_WantSlope(int row, int col);
// Tilts the world matrix of a sloped ground tube at the tile.
void KorRaise_FixWorld(int row, int col);
