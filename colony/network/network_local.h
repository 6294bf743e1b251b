// What the network's files share: walking both tile grids and keeping the 32-bit
// figures in range.
#pragma once

#include <cstdint>

#include "colony/economy/colony_numbers.h"
#include "colony/layers/layers.h"

// Calls f(tile, layer, row, col) for every tile of the ground grid, then of the upper
// grid when it exists, rows first.
template <class F>
void Network_ForEachTile(F f) {
    for (int layer = 0; layer < 2; ++layer) {
        MapTile** rows = KorLayer_Rows(layer);
        for (int r = 0; rows && r < g_nMapSize; ++r) {
            for (int c = 0; rows[r] && c < g_nMapSize; ++c)
                f(rows[r][c], layer, r, c);
        }
    }
}

// a + b held in the 32-bit range, so that figures a damaged table inflates saturate
// instead of overflowing.
inline int32_t Network_Add(int32_t a, int64_t b) { return Colony_ToInt32((double)((int64_t)a + b)); }
