// What the map generation files share: the hill-and-valley shapes and the level rule
// of the tile pass, for the tile grid and for the preview grid alike.
#pragma once

namespace kor_mapgen {

// The level of tile (row, col) after the tile pass's number t: +1 below 300, -1 from
// 301 to 599, then 1 on the second ring and 0 on the edge.
int PassLevel(int level, int t, int row, int col, int n);

// Raises and lowers the current grid's levels with the hills and then the valleys of
// the hill-and-valley model, drawing from the game generator. Maps of 10 tiles or
// less get none (the hills' start rows need 11).
void ShapeTileHills(void);

}  // namespace kor_mapgen
