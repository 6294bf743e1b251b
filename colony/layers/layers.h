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
