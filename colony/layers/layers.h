// The upper tube layer and the raised-tube grid over the ground map.
#pragma once

#include <cstdint>

#include "seafloor/map/map_tile.h"

extern MapTile** g_ppMapLayer1;  // upper grid, null when there is none
extern uint8_t* g_pKorRaise;      // raised-tube grid: low 4 bits level, high 4 slope; null when none
