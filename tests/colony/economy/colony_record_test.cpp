// The colony record's construction and new-game reset, loan slots and categories.
#include <cstring>

#include "colony/harness/colony_world.h"

namespace {

// Checks the colony record byte for byte. The record under test is filled with 0x5A first, so a
// field the code fails to write shows up in the memcmp against an expected record built from zeros
// and SetLevels. The reset test runs once under each rule value and uses goods and treasure tables
// made by the harness. The remaining tests cover a fresh loan slot and the category lookups at and
// past their bounds.
void SetLevels(Colony* c, float v) {
    for (float* f : {&c->fPrisonLevel, &c->fMilitaryLevel, &c->fMaintenanceLevel, &c->fFireLevel,
                     &c->fUnemploymentLevel, &c->fResearchLevel, &c->fAdsLevel, &c->fEcologyLevel,
                     &c->fNuclearLevel})
        *f = v;
}

TEST(ColonyRecord, construct_clears_all_and_sets_the_nine_levels) {
    Colony c;
    memset(&c, 0x5A, sizeof c);
    Colony_Construct(&c);
    Colony expected;
    // memset rather than an initializer, because memcmp also compares any padding bytes.
    memset(&expected, 0, sizeof expected);
    SetLevels(&expected, 0.7f);
    EXPECT_EQ(memcmp(&c, &expected, sizeof c), 0);
    // The null call passes simply by returning.
    Colony_Construct(nullptr);
}

class ColonyReset : public ColonyRules {};

TEST_P(ColonyReset, keeps_only_the_auto_sale_and_tables_and_resets_their_records) {
    const int gold = KorTestColony_AddGoods("Gold", 10.0f, 1);
    const int pearl = KorTestColony_AddTreasure("Pearl", 50.0f);
    ColonyGoods& g = g_Colony.pGoods[gold];
    g.fBasePrice1 = 11.0f;
    g.fBasePrice2 = 12.0f;
    g.fStock = 5.0f;
    g.afPrice[1] = 99.0f;
    g.afSold[2] = 7.0f;
    g.fPricePercent = g.fPriceModifier = g.fExtraction = g.fExtractionPercent = 0.5f;
    g.bListed = 1;
    g_Colony.pTreasures[pearl].fStock = 2.0f;
    // Saved before the fill overwrites the record, then put back with their counts so the reset
    // has valid tables to work on.
    ColonyGoods* goods = g_Colony.pGoods;
    ColonyGoods* treasures = g_Colony.pTreasures;
    // Every other byte of the record is dirtied.
    memset(&g_Colony, 0x5A, sizeof g_Colony);
    g_Colony.pGoods = goods;
    g_Colony.nGoods = 1;
    g_Colony.pTreasures = treasures;
    g_Colony.nTreasures = 1;
    g_Colony.bAutoSell = 1;

    Colony_Reset(&g_Colony);

    Colony expected;
    memset(&expected, 0, sizeof expected);
    SetLevels(&expected, 0.7f);
    // The two rates depend on the rule set: 0.7 when the parameter is 1, and 0 when it is 0.
    expected.fPublicTransRate = expected.fSeaTransRate = GetParam() ? 0.7f : 0.0f;
    expected.pGoods = goods;
    expected.nGoods = 1;
    expected.pTreasures = treasures;
    expected.nTreasures = 1;
    expected.bAutoSell = 1;
    EXPECT_EQ(memcmp(&g_Colony, &expected, sizeof expected), 0);
    EXPECT_EQ(g.afPrice[0], 10.0f);
    // The 99 written above must be replaced by fBasePrice1, so the three price slots end at 10, 11
    // and 12.
    EXPECT_EQ(g.afPrice[1], 11.0f);
    EXPECT_EQ(g.afPrice[2], 12.0f);
    EXPECT_EQ(g.fStock, 0.0f);
    EXPECT_EQ(g.afSold[2], 0.0f);
    EXPECT_EQ(g.fPricePercent + g.fPriceModifier + g.fExtraction + g.fExtractionPercent, 0.0f);
    EXPECT_EQ(g.bListed, 0);
    EXPECT_EQ(g.fBasePrice, 10.0f);
    EXPECT_EQ(treasures[pearl].fStock, 0.0f);
    Colony_Reset(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rules, ColonyReset, ::testing::Values(0, 1), RulesName);

TEST(ColonyRecord, fresh_loan_slot) {
    Loan l;
    memset(&l, 0x5A, sizeof l);
    Loan_Reset(&l);
    EXPECT_EQ(l.fAmount, 50000.0f);
    EXPECT_EQ(l.fRate, 0.12f);
    EXPECT_EQ(l.fMaxAmount, 200000.0f);
    EXPECT_EQ(l.fPayoffDay + l.fDue + l.fMonthly, 0.0f);
    EXPECT_EQ(l.fMonths, 60.0f);
    EXPECT_EQ(l.bActive, 0);
}

TEST(ColonyRecord, groups_and_categories) {
    // Indexed by group, with -1 for a group without a category: group 3 gives 1 and group 5 gives
    // -1.
    const int expected[26] = {0, 8, 1, 1, 2, -1, 2, -1, 2, 2, -1, -1, -1, 3, -1, -1, 4, 3, 4, 6, 8, 3, -1, 5, 5, 7};
    for (int g = 0; g < 26; ++g)
        EXPECT_EQ(Colony_GroupCategory(g), expected[g]) << "group " << g;
    EXPECT_EQ(Colony_GroupCategory(-1), -1);
    EXPECT_EQ(Colony_GroupCategory(26), -1);
    EXPECT_STREQ(Colony_CategoryName(0), "operations");
    EXPECT_STREQ(Colony_CategoryName(8), "colony");
    EXPECT_EQ(Colony_CategoryName(9), nullptr);
    Colony c{};
    EXPECT_EQ(Colony_Category(&c, 3), &c.aCategory1to4[3]);
    // Categories lie in two arrays, so index 3 is the last checked in the first and index 4 starts
    // the second at 0.
    EXPECT_EQ(Colony_Category(&c, 4), &c.aCategory5to9[0]);
    EXPECT_EQ(Colony_Category(&c, -1), nullptr);
    EXPECT_EQ(Colony_Category(nullptr, 0), nullptr);
}

}  // namespace
