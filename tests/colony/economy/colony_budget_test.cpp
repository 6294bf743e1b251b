// The monthly expense lines from the buildings, the population and the levels.
#include <cmath>
#include <cstring>
#include <functional>

#include "colony/harness/colony_world.h"

namespace {

// A type with placed and working instances counted (the tiles play no part here).
int Type(int group, float cost, int placed, int active, const char* function = "NONE") {
    const int t = KorTestColony_AddType("t", group, cost);
    Building* b = KorTestColony_Type(t);
    // The two counts are set apart on purpose. The maintenance, fire, ecology and advertising
    // lines work from the placed buildings, while the nuclear and military lines work from the
    // active ones, so a mix-up changes the result.
    b->nPlaced = placed;
    b->nActive = active;
    strcpy(b->szFunction, function);
    return t;
}

struct BudgetCase {
    const char* name;
    std::function<void()> setup;
    // The cases are built before any test runs, so each keeps the address of its figure and the
    // value is read after the update. The addresses hold because the figures are globals.
    const float* line;
    double expected;
    // The test library uses this to print a parameter, so a failing case is shown by its name and
    // not as raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const BudgetCase& c) { return os << c.name; }
};

class ColonyBudget : public ColonyWorld, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(ColonyBudget, computes_the_line) {
    GetParam().setup();
    Colony_UpdateBudget();
    // The tolerance is a millionth of the expected value plus a small fixed part. Without the
    // fixed part a case expecting 0 would allow no deviation at all.
    EXPECT_NEAR(*GetParam().line, GetParam().expected, std::fabs(GetParam().expected) * 1e-6 + 1e-9);
}

void Population(int32_t p) { g_ColonyStats.lPopulation = p; }

// Two placed 3 x 3 x 1.6 buildings of cost 1000 (one working): C 2000, V 28.8.
void TwoBuildings() { Type(0, 1000.0f, 2, 1); }

// The factor 0.7 is the spending level after a reset. Populations are chosen for whole roots: 99
// gives 0.0022 + 0.002 x sqrt(100) = 0.0222 for public transport, and the sea rate takes sqrt(110
// + p), which is 10 for -10 and 20 for 290. Below those ranges the root counts as 0, leaving
// 0.0022 and 0.0012. The advertising case adds a group 15 building that must not count: three
// placed at 500 in group 17 make 1500.
INSTANTIATE_TEST_SUITE_P(
    Lines, ColonyBudget,
    ::testing::Values(
        BudgetCase{"maintenance_from_placed_cost", TwoBuildings, &g_Colony.fMaintenanceExpense, 2000 * 0.7 * 0.0051},
        BudgetCase{"fire_from_placed_volume", TwoBuildings, &g_Colony.fFireExpense, 28.8 * 0.7 * 0.016},
        BudgetCase{"ecology_from_volume_and_cost", TwoBuildings, &g_Colony.fEcologyExpense,
                   (0.009 * 28.8 + 0.0016 * 2000) * 0.7},
        BudgetCase{"ads_from_tourism_groups", [] { Type(17, 500.0f, 3, 1); Type(15, 500.0f, 3, 3); },
                   &g_Colony.fAdsExpense, 1500 * 0.7 * 0.002},
        BudgetCase{"nuclear_per_working_plant", [] { Type(3, 10.0f, 3, 2, "Nuclear_energy"); },
                   &g_Colony.fNuclearExpense, 2 * 0.7 * 220},
        BudgetCase{"nuclear_function_compared_exactly", [] { Type(3, 10.0f, 3, 2, "nuclear_energy"); },
                   &g_Colony.fNuclearExpense, 0.0},
        BudgetCase{"military_from_working_cost", [] { Type(24, 1000.0f, 5, 2); }, &g_Colony.fMilitaryExpense,
                   2000 * 0.7 * 0.013},
        BudgetCase{"prison_per_prisoner", [] { g_Colony.lPrisoners = 10; }, &g_Colony.fPrisonExpense,
                   1.25 * 0.7 * 10},
        BudgetCase{"unemployment_per_person", [] { Population(100); }, &g_Colony.fUnemploymentExpense,
                   100 * 0.7 * 1.113},
        BudgetCase{"public_transport_rate", [] { Population(99); }, &g_Colony.fPublicTransRate, 0.0222},
        BudgetCase{"public_transport_expense", [] { Population(99); }, &g_Colony.fPublicTransExpense,
                   99 * 0.0222 * 2.22},
        BudgetCase{"sea_transport_rate", [] { Population(-10); }, &g_Colony.fSeaTransRate,
                   0.0018181818 * 10 + 0.0012},
        BudgetCase{"sea_transport_expense", [] { Population(290); }, &g_Colony.fSeaTransExpense,
                   290 * (0.0018181818 * 20 + 0.0012) * 1.22},
        // A shortage of people must not take the root of a negative number.
        BudgetCase{"negative_population_public_rate_finite", [] { Population(-50); },
                   &g_Colony.fPublicTransRate, 0.0022},
        BudgetCase{"negative_population_sea_rate_finite", [] { Population(-500); }, &g_Colony.fSeaTransRate,
                   0.0012}),
    [](const ::testing::TestParamInfo<BudgetCase>& i) { return std::string(i.param.name); });

TEST_F(ColonyWorld, budget_counts_working_tourism_buildings) {
    Type(16, 1.0f, 4, 3);
    Type(19, 1.0f, 2, 2);
    Type(20, 1.0f, 9, 9);
    Colony_UpdateBudget();
    // The active ones of groups 16 and 19 make 3 + 2 = 5. Counting placed buildings would give 6,
    // and letting in group 20 would give 14.
    EXPECT_EQ(g_Colony.nTourismBuildings, 5);
}

}  // namespace
