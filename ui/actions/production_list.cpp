// The production list: the goods and treasures that are in store or were listed while
// the list was open, and its sell buttons.
#include <cstdio>

#include "colony/economy/colony.h"
#include "colony/market/market.h"
#include "colony/text/text_data.h"
#include "ui/actions/actions.h"

namespace {

// A row with bListed set stays in the list after its stock reaches zero, so selling out does not
// move the rows below it until Production_RefreshListed runs.
bool Listed(const ColonyGoods& g) { return g.fStock > 0.0f || g.bListed; }

}  // namespace

// Sets the flags from stock alone, which drops the rows that have sold out. A null array counts as
// empty.
void Production_RefreshListed(void) {
    for (int i = 0; g_Colony.pGoods && i < g_Colony.nGoods; ++i) {
        g_Colony.pGoods[i].bListed = g_Colony.pGoods[i].fStock > 0.0f;
    }
    for (int i = 0; g_Colony.pTreasures && i < g_Colony.nTreasures; ++i) {
        g_Colony.pTreasures[i].bListed = g_Colony.pTreasures[i].fStock > 0.0f;
    }
}

int Production_RowCount(void) {
    int n = 0;
    for (int i = 0; g_Colony.pGoods && i < g_Colony.nGoods; ++i) n += Listed(g_Colony.pGoods[i]);
    for (int i = 0; g_Colony.pTreasures && i < g_Colony.nTreasures; ++i) n += Listed(g_Colony.pTreasures[i]);
    return n;
}

void Production_SellHeld(CMenu* menu, const CButton* button) {
    if (!menu || !button) return;
    char lower[256];
    // A local lower-case copy makes the name match whatever its case.
    snprintf(lower, sizeof lower, "%s", button->szName);
    for (char* p = lower; *p; ++p) {
        if (*p >= 'A' && *p <= 'Z') *p = (char)(*p - 'A' + 'a');
    }
    int row = -1, buyer = -1, used = 0;
    // %n is not counted in sscanf's result, so 2 means both numbers were read. The test on
    // lower[used] then refuses trailing text: "item_3_sell_1" passes, "item_3_sell_1x" does not.
    if (sscanf(lower, "item_%d_sell_%d%n", &row, &buyer, &used) != 2 || lower[used] != '\0') return;
    if (row < 0 || row >= menu->nListRows || buyer < 0 || buyer > 2) return;
    // Scroll turns the visible row into an index over goods, then treasures, the order
    // Production_RowCount counts in. With scroll 5, row 2 and 6 listed goods, index 7 is the
    // second listed treasure.
    int wanted = row + menu->nListScroll, seen = 0;
    for (int i = 0; g_Colony.pGoods && i < g_Colony.nGoods; ++i) {
        if (Listed(g_Colony.pGoods[i]) && seen++ == wanted) {
            Colony_SellResource(&g_Colony, i, buyer);
            return;
        }
    }
    for (int i = 0; g_Colony.pTreasures && i < g_Colony.nTreasures; ++i) {
        if (Listed(g_Colony.pTreasures[i]) && seen++ == wanted) {
            Colony_SellTreasure(&g_Colony, i, buyer);
            return;
        }
    }
}
