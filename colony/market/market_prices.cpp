// The three buyers' monthly prices of goods and treasure.
#include <cmath>

#include "colony/economy/colony_numbers.h"
#include "colony/market/market.h"
#include "platform/runtime/kor_runtime.h"

void UpdatePrices(ColonyGoods* table, int count) {
    if (!table)
        return;
    // The buyers' prices swing on one wave, the second and third a phase apart.
    static const long double kPhase[KOR_BUYERS] = {0.0L, 30.0L, -30.0L};
    const long double a = 0.3L * g_fToday;
    for (int i = 0; i < count; ++i) {
        ColonyGoods& g = table[i];
        const long double step = (float)(10 * i);
        for (int j = 0; j < KOR_BUYERS; ++j) {
            const int n = zr_rand() % 40 - 20;
            const long double swing = 0.4L * std::sin(a + step + kPhase[j]) + 0.009L * n;
            const long double price = g.fPriceModifier + g.fBasePrice * (1.0L + g.fPricePercent + swing);
            float p = 0.0f;  // a damaged record's NaN reads as no price
            Colony_StoreFloat(&p, (double)price);
            g.afPrice[j] = p < 0.0f ? 0.0f : p;
        }
    }
}

void Colony_UpdateMarketPrices(void) {
    UpdatePrices(g_Colony.pGoods, g_Colony.nGoods);
    UpdatePrices(g_Colony.pTreasures, g_Colony.nTreasures);
}
