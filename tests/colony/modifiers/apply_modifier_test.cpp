// Modifiers: one table of cases, each run under the original and the fixed rules.
#include "colony/modifiers/modifiers.h"
#include "colony/economy/colony.h"
#include "colony/tables/type_tables.h"
#include "platform/runtime/kor_runtime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A small colony: the goods "Gold", the weapon "Torpedo", building types 5 and 6,
// 1000 in money and a storage of 500.
class ModifierWorld : public ::testing::Test {
protected:
    // The game reads its tables through global pointers, so the fixture points them at its own
    // members and sets the counts to match. Each test starts from the same numbers, which the
    // expected values in the table of cases depend on.
    void SetUp() override {
        memset(&gold, 0, sizeof gold);
        strcpy(gold.szName, "Gold");
        // Has to come before the goods are attached, since assigning a fresh Colony overwrites
        // pGoods and nGoods. It also puts the modifier sums back to zero.
        g_Colony = Colony{};
        g_Colony.pGoods = &gold;
        g_Colony.nGoods = 1;
        g_Colony.fStorageCapacity = 500.0f;
        g_ColonyStats = ColonyStats{};
        memset(g_fColonyDataPercent, 0, sizeof g_fColonyDataPercent);
        g_fMoney = 1000.0f;
        memset(&torpedo, 0, sizeof torpedo);
        strcpy(torpedo.szName, "Torpedo");
        g_pWeapons = &torpedo;
        g_nWeapons = 1;
        Type(&types[0], 5, 100.0f, 10, 20);
        Type(&types[1], 6, 200.0f, 20, 30);
        table[0] = &types[0];
        table[1] = &types[1];
        g_ppBuildings = table;
        g_nBuildings = 2;
    }
    // The pointers lead into this fixture object, which is destroyed after the test, so they and
    // their counts are cleared together. g_bFixedRules is reset too, as the table of cases
    // switches it on.
    void TearDown() override {
        g_Colony = Colony{};
        g_pWeapons = nullptr;
        g_nWeapons = 0;
        g_ppBuildings = nullptr;
        g_nBuildings = 0;
        g_bFixedRules = 0;
    }
    // Gives the current and the base value of each property the same number, as in a type that no
    // modifier has touched yet. Building_Init runs first so that the fields not named here have
    // defined values.
    static void Type(Building* b, int32_t id, float cost, int32_t days, int32_t life) {
        Building_Init(b);
        b->lId = id;
        b->fCost = b->fBaseCost = cost;
        b->lBuildDays = b->lBaseBuildDays = days;
        b->lServiceLife = b->lBaseServiceLife = life;
    }

    // Serves as a table with a single row, which is why nGoods is 1; torpedo is used in the same
    // way.
    ColonyGoods gold;
    WeaponType torpedo;
    Building types[2];
    // The game's table holds pointers to types, not the types themselves, so this array stands
    // between g_ppBuildings and types.
    Building* table[2];
};

struct ModCase {
    const char* name;
    Modifier m;                 // title, name, value, target, mode
    // A factor of 1 applies the modifier and -1 takes it back, so {1, -1} tests whether the value
    // returns to where it was.
    std::vector<float> f;       // factors applied in turn
    // A function and not a value, because the rows are built before any test runs, while the
    // tables it reads exist only after SetUp.
    std::function<double()> what;
    double original, fixed;     // what reads afterwards under each rule set
    // Lets the test library name a failing row instead of printing its raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const ModCase& c) { return os << c.name; }
};

// Each parameter is a row together with a rule set, 0 or 1, so every row runs twice.
class ApplyModifierTest : public ModifierWorld,
                          public ::testing::WithParamInterface<std::tuple<ModCase, int>> {};

TEST_P(ApplyModifierTest, changes_what_its_name_says) {
    const ModCase& c = std::get<0>(GetParam());
    // Set before the modifiers are applied, since the rules decide how the value changes and not
    // how it is read.
    g_bFixedRules = std::get<1>(GetParam());
    for (float f : c.f)
        App_ApplyModifier(nullptr, &c.m, f);
    // The comparison is exact. Floats widen to double without loss, so rows for fractions expect
    // double(0.1f) and not 0.1.
    EXPECT_EQ(c.what(), g_bFixedRules ? c.fixed : c.original);
}

// The default target -1 means no particular type: for building properties such as cost it reaches
// every type. Mode 0 adds the value itself and mode 1 treats it as a percentage.
Modifier M(const char* name, float value, int32_t mode, int32_t target = -1) {
    Modifier m;
    Modifier_Init(&m);
    strcpy(m.szName, name);
    m.fValue = value;
    m.nMode = mode;
    m.lTarget = target;
    return m;
}

// Taking back 10 percent of 1000 shows the difference between the rules. The original ones go to
// 1100 and then subtract 10 percent of that, 110, which leaves 990; the fixed ones return to 1000.
double Money() { return g_fMoney; }
// Under the original rules a percentage is added as a plain number, 500 + 10 = 510, and fractions
// are cut, so 2.5 gives 502. The fixed rules give 550 and 502.5, and ignore a target or an unknown
// mode.
double Storage() { return g_Colony.fStorageCapacity; }
// Index 0 holds the type with id 5, index 1 the one with id 6. The original rules cut the
// multiplier to a whole number: 1.5 becomes 1 and leaves 10 days, 0.7 becomes 0 and leaves none.
// The fixed rules give 15 and 7.
double Days5() { return g_ppBuildings[0]->lBuildDays; }
double Days6() { return g_ppBuildings[1]->lBuildDays; }
double Life6() { return g_ppBuildings[1]->lServiceLife; }
// Costs keep their fraction under both rule sets, as in 200 + 25.5 = 225.5, and stop at zero:
// minus 200 percent of 100 gives 0, not -100.
double Cost5() { return g_ppBuildings[0]->fCost; }
double Cost6() { return g_ppBuildings[1]->fCost; }

// Rows for colony values such as tourists or morale read a separate base or percent sum, where 20
// percent is kept as 0.2, and not a final figure. In the last row the second step would pass the
// float range, so the money is held at the largest finite float.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyModifierTest,
    ::testing::Combine(
        ::testing::Values(
            ModCase{"funds_percent_taken_back", M("Funds", 10, 1), {1, -1}, Money, 990.0, 1000.0},
            ModCase{"funds_absolute", M("Funds", 250, 0), {1}, Money, 1250.0, 1250.0},
            ModCase{"funds_on_a_type_does_nothing", M("Funds", 250, 0, 5), {1}, Money, 1000.0, 1000.0},
            ModCase{"build_time_plus_50_percent", M("Build_time", 50, 1, 5), {1}, Days5, 10.0, 15.0},
            ModCase{"build_time_minus_30_percent", M("Build_time", -30, 1, 5), {1}, Days5, 0.0, 7.0},
            ModCase{"build_time_taken_back", M("Build_time", 50, 1, 5), {1, -1}, Days5, 10.0, 10.0},
            ModCase{"build_time_absolute_truncated", M("Build_time", 3.9f, 0, 5), {1}, Days5, 13.0, 13.0},
            ModCase{"build_time_never_negative", M("Build_time", -50, 0, 5), {1}, Days5, 0.0, 0.0},
            ModCase{"build_time_of_every_type", M("Build_time", 50, 1), {1}, Days6, 20.0, 30.0},
            ModCase{"build_time_other_type_untouched", M("Build_time", 50, 1, 5), {1}, Days6, 20.0, 20.0},
            ModCase{"service_life_plus_50_percent", M("Service_life", 50, 1, 6), {1}, Life6, 30.0, 45.0},
            ModCase{"cost_minus_200_percent_is_zero", M("Cost", -200, 1, 5), {1}, Cost5, 0.0, 0.0},
            ModCase{"cost_absolute_on_every_type", M("Cost", 25.5f, 0), {1}, Cost6, 225.5, 225.5},
            ModCase{"cost_percent", M("Cost", -10, 1, 6), {1}, Cost6, 180.0, 180.0},
            ModCase{"cost_of_a_target_no_type_has", M("Cost", 50, 0, 99), {1}, Cost5, 100.0, 100.0},
            ModCase{"storage_percent", M("Storage", 10, 1), {1}, Storage, 510.0, 550.0},
            ModCase{"storage_percent_taken_back", M("Storage", 10, 1), {1, -1}, Storage, 500.0, 500.0},
            ModCase{"storage_value_truncated", M("Storage", 2.5f, 0), {1}, Storage, 502.0, 502.5},
            ModCase{"storage_on_a_type", M("Storage", 10, 0, 5), {1}, Storage, 510.0, 500.0},
            ModCase{"storage_mode_2", M("Storage", 10, 2), {1}, Storage, 510.0, 500.0},
            ModCase{"tourists_with_a_target_do_nothing", M("Tourists", 5, 0, 5), {1},
                    [] { return double(g_Colony.lTouristsBase); }, 0.0, 0.0},
            ModCase{"tourists_truncated", M("Tourists", 2.9f, 0), {1}, [] { return double(g_Colony.lTouristsBase); },
                    2.0, 2.0},
            ModCase{"tourists_percent", M("Tourists", 10, 1), {1}, [] { return double(g_Colony.fTouristsPercent); },
                    double(0.1f), double(0.1f)},
            ModCase{"prisoners", M("Prisoners", -4, 0), {1}, [] { return double(g_Colony.lPrisonersBase); }, -4.0,
                    -4.0},
            ModCase{"prison_capacity_percent", M("Maxprisoners", 20, 1), {1},
                    [] { return double(g_Colony.fMaxPrisonersPercent); }, double(0.2f), double(0.2f)},
            ModCase{"morale_taken_back", M("Morale", 3, 0), {-1}, [] { return double(g_ColonyStats.fBaseMorale); },
                    -3.0, -3.0},
            ModCase{"attraction_percent", M("Attraction", 5, 1), {1}, [] { return double(g_fColonyDataPercent[2]); },
                    double(0.05f), double(0.05f)},
            ModCase{"leading_underscore_means_the_same", M("_Environment", 2, 0), {1},
                    [] { return double(g_ColonyStats.fBaseEnvironment); }, 2.0, 2.0},
            ModCase{"names_are_case_sensitive", M("morale", 3, 0), {1},
                    [] { return double(g_ColonyStats.fBaseMorale); }, 0.0, 0.0},
            ModCase{"mode_2_changes_nothing", M("Morale", 3, 2), {1}, [] { return double(g_ColonyStats.fBaseMorale); },
                    0.0, 0.0},
            ModCase{"goods_price_ignores_case", M("gold_PRICE", 5, 0), {1},
                    [] { return double(g_Colony.pGoods[0].fPriceModifier); }, 5.0, 5.0},
            ModCase{"goods_extraction_percent", M("_Gold_extraction", 20, 1), {1},
                    [] { return double(g_Colony.pGoods[0].fExtractionPercent); }, double(0.2f), double(0.2f)},
            ModCase{"weapon_production", M("torpedo_production", 2, 0), {1},
                    [] { return double(g_pWeapons[0].fGrowth); }, 2.0, 2.0},
            ModCase{"goods_rows_are_colony_wide", M("Gold_price", 5, 0, 5), {1},
                    [] { return double(g_Colony.pGoods[0].fPriceModifier); }, 0.0, 0.0},
            ModCase{"huge_money_held_finite", M("Funds", 1e30f, 1), {1, 1}, Money, 3.4028234663852886e38,
                    3.4028234663852886e38}),
        ::testing::Values(0, 1)),
    [](const ::testing::TestParamInfo<std::tuple<ModCase, int>>& info) {
        // Test names must be unique and made of letters, digits and underscores. The suffix tells
        // the two runs of a row apart, and new rows need names in the same form.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_fixed" : "_original");
    });

TEST_F(ModifierWorld, null_modifier_and_empty_tables_are_safe) {
    App_ApplyModifier(nullptr, nullptr, 1.0f);
    CostOne(nullptr, nullptr, 1.0f);
    g_ppBuildings = nullptr;
    // A null table goes with a count of 0. The cost modifier has no target and would visit every
    // type, so it must find none; the price modifier must likewise match no goods row.
    g_nBuildings = 0;
    g_Colony.pGoods = nullptr;
    g_Colony.nGoods = 0;
    Modifier cost = M("Cost", 5, 0);
    App_ApplyModifier(nullptr, &cost, 1.0f);
    Modifier price = M("Gold_price", 5, 0);
    App_ApplyModifier(nullptr, &price, 1.0f);
    // None of the calls concerns money, so the starting amount must be unchanged; beyond that the
    // test passes by returning from each call.
    EXPECT_EQ(g_fMoney, 1000.0f);
}

}  // namespace
