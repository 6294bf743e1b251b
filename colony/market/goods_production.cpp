// The month's production of mined and made goods into the common store.
#include <cmath>

#include "colony/buildings/building.h"
#include "colony/economy/colony_numbers.h"
#include "colony/layers/layers.h"
#include "colony/market/market.h"
#include "colony/text/text_data.h"
#include "platform/runtime/kor_runtime.h"

namespace {

// A probe finds goods and treasure; it produces nothing.
bool Probe(const Building* b) {
    return KorText_SameNoCase(b->szFunction, "Resource_probe") || KorText_SameNoCase(b->szFunction, "Treasure_probe");
}

// A modifier named after the goods, or "_" and the goods' name, makes it (case ignored).
bool Makes(const Modifier& m, const ColonyGoods& g) {
    return KorText_SameNoCase(m.szName, g.szName) || (m.szName[0] == '_' && KorText_SameNoCase(m.szName + 1, g.szName));
}

// One instance's output of goods index gi from modifier m.
void ProduceAt(const BuildingPosition& pos, const Modifier& m, int gi) {
    Colony& c = g_Colony;
    ColonyGoods& g = c.pGoods[gi];
    const bool mined = g.bFromDeposits != 0;
    const double amount = mined ? Map_AverageDeposit(pos.nRow, pos.nCol, gi) * (1.0 + g.fExtractionPercent) *
                                      ((double)g.fExtraction + 120.0)
                                : (1.0 + g.fExtractionPercent) * ((double)g.fExtraction + m.fValue);
    if (!std::isfinite(amount))
        return;
    if ((double)c.fStorageUsed + amount <= c.fStorageCapacity) {
        Colony_StoreFloat(&g.fStock, g.fStock + amount);
        Colony_StoreFloat(&c.fStorageUsed, c.fStorageUsed + amount);
        if (mined)
            Map_DepleteDeposit(pos.nRow, pos.nCol, gi, (float)(0.01 * m.fValue));
    } else if (c.fStorageCapacity > c.fStorageUsed) {
        const double room = (double)c.fStorageCapacity - c.fStorageUsed;
        Colony_StoreFloat(&g.fStock, g.fStock + room);
        c.fStorageUsed = c.fStorageCapacity;
        // The original rules deplete nothing for a partial load; the fixed rules the
        // share of the month's depletion that fitted into the store.
        if (mined)
            Map_DepleteDeposit(pos.nRow, pos.nCol, gi,
                               g_bFixedRules ? (float)(room / amount * m.fValue * 0.01) : 0.0f);
    }
}

}  // namespace

void Colony_ProduceResources(void) {
    const Colony& c = g_Colony;
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i) {
        const Building* b = g_ppBuildings[i];
        if (!b || b->nActive <= 0 || Probe(b))
            continue;
        for (int mi = 0; b->pModifiers && mi < b->nModifiers; ++mi) {
            const Modifier& m = b->pModifiers[mi];
            for (int gi = 0; c.pGoods && gi < c.nGoods; ++gi) {
                if (!Makes(m, c.pGoods[gi]))
                    continue;
                for (int p = 0; b->pPositions && p < b->nPlaced; ++p) {
                    const BuildingPosition& pos = b->pPositions[p];
                    const MapTile* t = KorLayer_Tile(pos.nLayer, pos.nRow, pos.nCol);
                    if (t && t->bWorking)
                        ProduceAt(pos, m, gi);
                }
            }
        }
    }
}
