// "resource_type.txt" and "treasure_type.inf": the goods and the treasures the
// colony holds and sells, in the colony record.
#include "colony/economy/colony.h"
#include "colony/tables/tables_local.h"

#include <algorithm>

namespace {

// Every base price and buyer price starts at the base price read (1.0 when none).
void SetPrices(ColonyGoods* g) {
    g->fBasePrice1 = g->fBasePrice2 = g->fBasePrice;
    for (float& price : g->afPrice)
        price = g->fBasePrice;
}

void InitGoods(ColonyGoods* g) {
    g->fBasePrice = 1.0f;
    SetPrices(g);
}

void ReadResource(ColonyGoods* g, KorTok* t) {
    ld_tok(t, g->szName, sizeof g->szName, "");
    KorTok_Int(t, &g->bFromDeposits);
    KorTok_Float(t, &g->fBasePrice);
    SetPrices(g);
}

void ReadTreasure(ColonyGoods* g, KorTok* t) {
    ld_tok(t, g->szKey, sizeof g->szKey, "");
    ld_tok(t, g->szName, sizeof g->szName, "");
    KorTok_Float(t, &g->fBasePrice);
    SetPrices(g);
}

}  // namespace

int TypeTables_LoadGoods(void) {
    g_Colony.nGoods = std::max(0, Table_Load(&g_Colony.pGoods, "resource_type.txt", "[RESOURCE]", InitGoods,
                                             ReadResource, Table_NoKeys<ColonyGoods>));
    return g_Colony.nGoods;
}

int TypeTables_LoadTreasures(void) {
    g_Colony.nTreasures = std::max(0, Table_Load(&g_Colony.pTreasures, "treasure_type.inf", "[TREASURE]", InitGoods,
                                                 ReadTreasure, Table_NoKeys<ColonyGoods>));
    return g_Colony.nTreasures;
}
