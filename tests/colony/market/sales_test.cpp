// Sales from the market panel and the automatic sale at the month's end.
#include <cmath>
#include <functional>

#include "colony/harness/colony_world.h"
#include "colony/market/market.h"
#include "colony/missions/mission.h"

namespace {

// Ore (mined, 250 in stock and in the store) and Kelp (made, 30); the Pearl treasure
// (0.5 of one). Buyer 1 pays 4 for goods and 100 for the pearl.
void Market() {
    KorTestColony_AddGoods("Ore", 2.0f, 1);
    KorTestColony_AddGoods("Kelp", 2.0f, 0);
    KorTestColony_AddTreasure("Pearl", 60.0f);
    g_Colony.pGoods[0].fStock = 250.0f;
    g_Colony.pGoods[1].fStock = 30.0f;
    // Buyer 1 pays twice the 2 given to both goods above, which makes it the best buyer for them
    // until a case raises another price.
    g_Colony.pGoods[0].afPrice[1] = g_Colony.pGoods[1].afPrice[1] = 4.0f;
    g_Colony.pTreasures[0].afPrice[1] = 100.0f;
    g_Colony.pTreasures[0].fStock = 0.5f;
    // 250 + 30: the treasure takes no room in the store.
    g_Colony.fStorageUsed = 280.0f;
}

struct SaleCase {
    const char* name;
    std::function<void()> sell;
    std::function<double()> what;
    double expected;
    friend std::ostream& operator<<(std::ostream& os, const SaleCase& c) { return os << c.name; }
};

class Sales : public ColonyWorld, public ::testing::WithParamInterface<std::tuple<SaleCase, int>> {};

// A sale follows the same rule under both rule sets.
TEST_P(Sales, sells_to_the_buyer) {
    // Each case builds its own market, sells, and then reads a single figure, which has to be the
    // same under both rule sets.
    g_bFixedRules = std::get<1>(GetParam());
    Market();
    std::get<0>(GetParam()).sell();
    EXPECT_NEAR(std::get<0>(GetParam()).what(), std::get<0>(GetParam()).expected, 1e-6);
}

void SellOre() { Colony_SellResource(&g_Colony, 0, 1); }
const ColonyGoods& Ore() { return g_Colony.pGoods[0]; }
const ColonyGoods& Pearl() { return g_Colony.pTreasures[0]; }
double Money() { return g_fMoney; }

// One sale moves at most 200: the stock falls from 250 to 50, the store from 280 to 80, and 200 *
// 4 = 800 is paid. A second sale takes the last 50, so three sales still bring only 1000. Where a
// sum multiplies one part by 1000 or 10, that part must be 0, since anything booked there would
// throw the result far off.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sales,
    ::testing::Combine(
        ::testing::Values(
            SaleCase{"goods_sells_200_of_250", SellOre, [] { return Ore().fStock; }, 50.0},
            SaleCase{"goods_counted_sold_to_the_buyer", SellOre, [] { return Ore().afSold[1] + Ore().afSold[0]; }, 200.0},
            SaleCase{"goods_leave_the_store", SellOre, [] { return g_Colony.fStorageUsed; }, 80.0},
            SaleCase{"goods_paid_at_the_buyers_price", SellOre, Money, 800.0},
            SaleCase{"goods_paid_into_the_summary", SellOre, [] { return g_Colony.fSummaryIncome; }, 800.0},
            SaleCase{"mined_goods_are_mining_income", SellOre, [] { return g_Colony.fMining + 1000 * g_Colony.fManufacturing; }, 800.0},
            SaleCase{"made_goods_are_manufacturing_income", [] { Colony_SellResource(&g_Colony, 1, 1); },
                     [] { return g_Colony.fManufacturing + 1000 * g_Colony.fMining; }, 120.0},
            SaleCase{"second_sale_sells_the_rest", [] { SellOre(); SellOre(); }, [] { return Ore().afSold[1]; }, 250.0},
            SaleCase{"empty_stock_sells_nothing", [] { SellOre(); SellOre(); SellOre(); }, Money, 1000.0},
            SaleCase{"no_summary_once_the_mission_is_decided", [] {
                         // Static, because pCurrent still points to it after this function has
                         // returned. With the result decided, the 800 reaches the money but not
                         // the summary, so the sum is 800 and not 1600.
                         static Mission lost;
                         lost.nResult = -1;
                         g_MissionList.pCurrent = &lost;
                         SellOre();
                     }, [] { return g_Colony.fSummaryIncome + g_fMoney; }, 800.0},
            SaleCase{"treasure_fraction_at_its_share_of_the_price", [] { Colony_SellTreasure(&g_Colony, 0, 1); }, Money, 50.0},
            SaleCase{"treasure_sold_counted", [] { Colony_SellTreasure(&g_Colony, 0, 1); },
                     [] { return Pearl().afSold[1] + 10 * Pearl().fStock; }, 0.5},
            SaleCase{"treasure_sells_one_at_a_time", [] {
                         // A whole treasure is sold as 1 of the 3. With less than one in stock, as
                         // in the cases before, the fraction is sold at its share: 0.5 * 100 = 50.
                         g_Colony.pTreasures[0].fStock = 3.0f;
                         Colony_SellTreasure(&g_Colony, 0, 1);
                     }, [] { return Pearl().fStock; }, 2.0},
            SaleCase{"treasure_leaves_store_and_incomes_alone", [] { Colony_SellTreasure(&g_Colony, 0, 1); },
                     [] { return g_Colony.fStorageUsed + g_Colony.fMining + g_Colony.fManufacturing; }, 280.0},
            SaleCase{"bad_index_or_buyer_sells_nothing", [] {
                         // Two goods, one treasure and three buyers exist, so index 2, index 1 and
                         // buyer 3 are each the first value past the end. The expected sum is no
                         // money, 250 ore and 0.5 pearl, all untouched.
                         Colony_SellResource(&g_Colony, 2, 1);
                         Colony_SellResource(&g_Colony, -1, 1);
                         Colony_SellResource(&g_Colony, 0, 3);
                         Colony_SellResource(&g_Colony, 0, -1);
                         Colony_SellResource(nullptr, 0, 1);
                         Colony_SellTreasure(&g_Colony, 1, 1);
                         Colony_SellTreasure(&g_Colony, 0, 3);
                         Colony_SellTreasure(nullptr, 0, 1);
                     }, [] { return g_fMoney + Ore().fStock + Pearl().fStock; }, 250.5},
            SaleCase{"auto_sale_at_each_goods_best_price", [] {
                         // Ore now fetches most from buyer 2 and Kelp still from buyer 1, so the
                         // best buyer must be looked up for each goods separately.
                         g_Colony.pGoods[0].afPrice[2] = 5.0f;
                         // The limit of 200 does not hold here: all 250 ore go at 5 and all 30
                         // kelp at 4, which makes 1370. The next case also shows that this sale is
                         // not entered in the amount sold to buyer 1.
                         Colony_AutoSell();
                     }, Money, 250 * 5.0 + 30 * 4.0},
            SaleCase{"auto_sale_empties_the_store", Colony_AutoSell,
                     [] { return Ore().fStock + g_Colony.pGoods[1].fStock + g_Colony.fStorageUsed + Ore().afSold[1]; }, 0.0},
            SaleCase{"auto_sale_leaves_treasure", Colony_AutoSell, [] { return Pearl().fStock; }, 0.5}),
        ::testing::Values(0, 1)),
    [](const ::testing::TestParamInfo<std::tuple<SaleCase, int>>& i) {
        // The suffix tells apart the two runs of a case, one for each value of the rules flag.
        return std::string(std::get<0>(i.param).name) + (std::get<1>(i.param) ? "_fixed" : "_original");
    });

}  // namespace
