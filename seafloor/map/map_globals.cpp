// The current map grid: its size and its rows.
#include "seafloor/map/map_tile.h"

int g_nMapSize = KOR_MAP_SIZE_DEFAULT;
MapTile** g_ppMapRows = nullptr;
