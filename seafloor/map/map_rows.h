// The tile grid's rows: every grid of the map is made of fresh tiles and freed with
// what its tiles own, the same way whoever makes it (a new map, a load).
#pragma once

#include "seafloor/map/map_tile.h"

// A fresh tile before any reset: all zero, no building (-1), no building type (-1), no
// utility group (-1), no treasure ("-1"), no deposits and no light.
void KorMap_NewTile(MapTile* tile);
// n rows of n fresh tiles, or null (nothing left allocated) when memory runs out or n
// is not positive.
MapTile** KorMap_NewRows(int n);
// Frees the first n rows (null rows skipped) with every tile's deposits and light
// record, then the row array; nothing for null.
void KorMap_FreeRows(MapTile** rows, int n);
