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
