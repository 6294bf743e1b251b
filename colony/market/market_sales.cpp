// Sales of goods and treasure: the whole store at the month's end, or one click's
// worth to one buyer from the market panel.
#include <algorithm>

#include "colony/economy/colony_numbers.h"
#include "colony/market/market.h"

namespace {

// The record of a sale, or null for a table, index or buyer that does not exist.
ColonyGoods* SaleRecord(ColonyGoods* table, int count, int index, int buyer) {
    if (!table || index < 0 || index >= count || buyer < 0 || buyer >= KOR_BUYERS)
        return nullptr;
    return &table[index];
}

// Sells up to lot units of a stock above 0 to the buyer; returns the units sold and
// the money earned.
float Sell(Colony* c, ColonyGoods* g, int buyer, float lot, double* earned) {
    const float s = g->fStock >= lot ? lot : g->fStock;
    *earned = (double)s * g->afPrice[buyer];
    Colony_StoreFloat(&g->afSold[buyer], (double)g->afSold[buyer] + s);
    g->fStock -= s;
    Colony_Earn(c, *earned);
    return s;
}

}  // namespace

void Colony_AutoSell(void) {
    Colony& c = g_Colony;
    for (int i = 0; c.pGoods && i < c.nGoods; ++i) {
        ColonyGoods& g = c.pGoods[i];
        const double best = std::max({g.afPrice[0], g.afPrice[1], g.afPrice[2]});
        Colony_Earn(&c, best * g.fStock);
        g.fStock = 0.0f;
        c.fStorageUsed = 0.0f;
    }
}

void Colony_SellResource(Colony* c, int index, int buyer) {
    ColonyGoods* g = c ? SaleRecord(c->pGoods, c->nGoods, index, buyer) : nullptr;
    if (!g || !(g->fStock > 0.0f))
        return;
    double earned = 0.0;
    c->fStorageUsed -= Sell(c, g, buyer, KOR_SALE_GOODS, &earned);
    float* income = g->bFromDeposits ? &c->fMining : &c->fManufacturing;
    Colony_StoreFloat(income, *income + earned);
}

void Colony_SellTreasure(Colony* c, int index, int buyer) {
    ColonyGoods* g = c ? SaleRecord(c->pTreasures, c->nTreasures, index, buyer) : nullptr;
    double earned = 0.0;
    if (g && g->fStock > 0.0f)
        Sell(c, g, buyer, KOR_SALE_TREASURE, &earned);
}
