// The buyers' monthly prices: the wave, the three draws and the floor at 0.
#include <cmath>

#include "colony/harness/colony_world.h"
#include "colony/market/market.h"

namespace {

class Prices : public ColonyRules {};

TEST_P(Prices, three_draws_per_record_in_buyer_order) {
    KorTestColony_AddGoods("Ore", 10.0f, 1);
    KorTestColony_AddGoods("Kelp", 20.0f, 0);
    ColonyGoods* g = g_Colony.pGoods;
    g[1].fPricePercent = 0.1f;
    g[1].fPriceModifier = 2.0f;
    g[1].fBasePrice1 = 500.0f;  // only the first base price enters
    g_fToday = 100.0f;
    // The draws are taken once by hand and the seed is set back, so UpdatePrices sees the same six
    // numbers. Ending on the same seed proves that it draws exactly three times per record.
    zr_srand(77);
    int n[6];
    for (int& v : n)
        v = zr_rand() % 40 - 20;
    const int after = g_nRandSeed;
    zr_srand(77);
    UpdatePrices(g, 2);
    EXPECT_EQ(g_nRandSeed, after);
    // The three buyers sit at different points of the wave, 30 radians apart.
    const double phase[3] = {0.0, 30.0, -30.0};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            // Record 0 and buyer 0 take sin(30), about -0.988, so the wave alone cuts the price by
            // some 39.5 percent of the base. Each step of a draw then moves it by 0.9 percent. The
            // modifier is added last and is not scaled.
            const double want = g[i].fPriceModifier +
                                g[i].fBasePrice * (1.0 + g[i].fPricePercent + 0.4 * std::sin(30.0 + 10 * i + phase[j]) +
                                                   0.009 * n[3 * i + j]);
            EXPECT_NEAR(g[i].afPrice[j], want, 1e-4) << "record " << i << " buyer " << j;
        }
}

TEST_P(Prices, never_below_zero) {
    KorTestColony_AddGoods("Ore", 10.0f, 1);
    g_Colony.pGoods[0].fPriceModifier = -1e6f;
    UpdatePrices(g_Colony.pGoods, 1);
    for (float p : g_Colony.pGoods[0].afPrice)
        EXPECT_EQ(p, 0.0f);
}

TEST_P(Prices, nothing_and_no_draw_without_records) {
    KorTestColony_AddGoods("Ore", 10.0f, 1);
    // An unchanged seed shows that no number was drawn, so calls without records cannot shift
    // later random events.
    const int seed = g_nRandSeed;
    UpdatePrices(nullptr, 3);
    UpdatePrices(g_Colony.pGoods, 0);
    UpdatePrices(g_Colony.pGoods, -2);
    EXPECT_EQ(g_nRandSeed, seed);
    EXPECT_EQ(g_Colony.pGoods[0].afPrice[0], 10.0f);
}

TEST_P(Prices, market_moves_goods_then_treasures) {
    KorTestColony_AddGoods("Ore", 10.0f, 1);
    KorTestColony_AddTreasure("Pearl", 100.0f);
    zr_srand(5);
    // Working on copies leaves the colony's own prices alone until the real call. Goods are
    // updated before the treasure, because each takes the next three draws and the other order
    // would swap them.
    ColonyGoods ore = g_Colony.pGoods[0], pearl = g_Colony.pTreasures[0];
    UpdatePrices(&ore, 1);
    UpdatePrices(&pearl, 1);
    zr_srand(5);
    Colony_UpdateMarketPrices();
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(g_Colony.pGoods[0].afPrice[j], ore.afPrice[j]);
        EXPECT_EQ(g_Colony.pTreasures[0].afPrice[j], pearl.afPrice[j]);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, Prices, ::testing::Values(0, 1), RulesName);

}  // namespace
