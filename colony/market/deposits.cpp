// The deposits in the ground under a placed building's footprint.
#include <algorithm>
#include <cmath>

#include "colony/buildings/building.h"
#include "colony/layers/layers.h"
#include "colony/market/market.h"

namespace {

// The footprint of the building on ground tile (row, col), cut to the map: rows
// [r0, r1) and columns [c0, c1). False for a goods index without a deposit entry,
// an origin outside the map or a tile that holds no building.
bool Footprint(int row, int col, int goods, int* r0, int* r1, int* c0, int* c1, int* rows) {
    if (goods < 0 || goods >= g_Colony.nGoods)
        return false;
    const MapTile* t = KorLayer_Tile(0, row, col);
    if (!t || t->nBuilding < 0 || t->nBuilding >= g_nBuildings || !g_ppBuildings)
        return false;
    const Building* b = g_ppBuildings[t->nBuilding];
    if (!b)
        return false;
    int cols = 0;
    Building_Footprint(b, t->nRotation, rows, &cols);
    // Sums in 64 bits: a footprint from a damaged table may reach past the int range.
    *r0 = std::max(row, 0);
    *r1 = (int)std::min<long long>((long long)row + *rows, g_nMapSize);
    *c0 = std::max(col, 0);
    *c1 = (int)std::min<long long>((long long)col + cols, g_nMapSize);
    return true;
}

}  // namespace

float Map_AverageDeposit(int row, int col, int goods) {
    int r0, r1, c0, c1, rows;
    if (!Footprint(row, col, goods, &r0, &r1, &c0, &c1, &rows))
        return 0.0001f;
    if (rows <= 0)
        return 0.0f;
    double sum = 0.0;
    long long inside = 0;
    for (int r = r0; r < r1; ++r) {
        for (int c = c0; c < c1; ++c) {
            const MapTile* t = KorLayer_Tile(0, r, c);
            if (!t)
                continue;
            sum += t->pfDeposits ? t->pfDeposits[goods] : 0.0f;
            ++inside;
        }
    }
    return inside ? (float)(sum / (double)inside) : 0.0f;
}

void Map_DepleteDeposit(int row, int col, int goods, float amount) {
    int r0, r1, c0, c1, rows;
    if (std::isnan(amount) || !Footprint(row, col, goods, &r0, &r1, &c0, &c1, &rows))
        return;
    for (int r = r0; r < r1; ++r) {
        for (int c = c0; c < c1; ++c) {
            MapTile* t = KorLayer_Tile(0, r, c);
            if (!t || !t->pfDeposits)
                continue;
            float& d = t->pfDeposits[goods];
            d -= amount;
            if (d < 0.0f)
                d = 0.0f;
        }
    }
}
