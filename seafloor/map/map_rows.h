// The tile grid's rows: every grid of the map is made of fresh tiles and freed with
// what its tiles own, the same way whoever makes it (a new map, a load).
#pragma once

#include "seafloor/map/map_tile.h"

// A fresh tile before any reset: all zero, no building (-1), no building type (-1), no
// utility group (-1), no treasure ("-1"), no deposits and no light.
void KorMap_NewTile(MapTile* tile);
// n rows of n fresh tiles, or null (nothing left allocated) when memory runs out or n
// is not positive. A null entry ends the rows, so a grid knows its own size: when it
// is freed, g_nMapSize may already name the next map's.
MapTile** KorMap_NewRows(int n);
// Frees a grid of KorMap_NewRows whole, every tile's deposits and light record with
// it; nothing for null.
void KorMap_FreeRows(MapTile** rows);
