// The month's end under both rule sets: figures, tourists and prisoners, weapons,
// incomes, expenses, loans, the automatic sale, categories and the creatures.
#include <cmath>
#include <cstring>
#include <functional>

#include "app/object/app_object.h"
#include "colony/harness/colony_world.h"
#include "colony/missions/mission.h"
#include "colony/tables/type_tables.h"

namespace {

// Spending that changes no figure: every level and rate at 0.
void NoSpending() {
    // The reset has to come first, since it sets the levels to 0.7 and would undo the zeros
    // written below.
    Colony_Reset(&g_Colony);
    for (float* f : {&g_Colony.fPrisonLevel, &g_Colony.fMilitaryLevel, &g_Colony.fMaintenanceLevel,
                     &g_Colony.fFireLevel, &g_Colony.fUnemploymentLevel, &g_Colony.fAdsLevel,
                     &g_Colony.fEcologyLevel, &g_Colony.fNuclearLevel, &g_Colony.fPublicTransRate,
                     &g_Colony.fSeaTransRate})
        *f = 0.0f;
}

struct MonthCase {
    const char* name;
    std::function<void()> setup;
    std::function<double()> what;
    // The same case runs under both rule sets, so it carries one expected value for each. They are
    // equal where the rules agree.
    double original, fixed;
    int months = 1;
    friend std::ostream& operator<<(std::ostream& os, const MonthCase& c) { return os << c.name; }
};

class MonthlyUpdate : public ColonyWorld, public ::testing::WithParamInterface<std::tuple<MonthCase, int>> {};

TEST_P(MonthlyUpdate, gives_each_rule_sets_result) {
    const MonthCase& c = std::get<0>(GetParam());
    // The rule set is chosen before the setup runs, so that everything the case does already
    // happens under it.
    g_bFixedRules = std::get<1>(GetParam());
    c.setup();
    for (int i = 0; i < c.months; ++i)
        Colony_MonthlyUpdate(nullptr);
    const double want = g_bFixedRules ? c.fixed : c.original;
    // The relative part suits large sums of money, and the fixed part is what gives a case
    // expecting 0 some room.
    EXPECT_NEAR(c.what(), want, std::fabs(want) * 1e-5 + 1e-6);
}

double Money() { return g_fMoney; }
double Morale() { return g_ColonyStats.fMorale; }
double Attraction() { return g_ColonyStats.fAttraction; }
double Environment() { return g_ColonyStats.fEnvironment; }
double Tourists() { return g_Colony.lTourists; }
// This reads the first weapon, so a case has to add one. The monthly change is cut towards zero
// before it is added: a change of -2.5 on 100 gives 98, where cutting the sum would give 97.
// Growth is held at 10000000, even when the change is far beyond an integer's range.
double Stock() { return g_pWeapons[0].lStock; }

// A positive base is multiplied by 1 + k under both rule sets: 10 with k = 0.5 gives 15. For a
// negative base they part. With g_bFixedRules at 0 the result is base + |base| x k, so -10 becomes
// -5; with it at 1 the base is divided by 1 + k, which gives -6.67.
void BaseMorale(float base, float k) {
    NoSpending();
    g_ColonyStats.fBaseMorale = base;
    g_fColonyDataPercent[1] = k;
}

// With 150 due and 100 a month, both rule sets leave 50 due after the first month, but the money
// falls by 200 with g_bFixedRules at 0 and by 100 with it at 1. A loan ends once less than 1 is
// due, and its monthly payment is then cleared, so the following month takes nothing for it.
void Loan0(float due, float monthly) {
    NoSpending();
    g_pLoans[0].fDue = due;
    g_pLoans[0].fMonthly = monthly;
    g_pLoans[0].bActive = 1;
}

// A working type of the group with two instances, morale effect 3 each.
int Working(int group) {
    const int t = KorTestColony_AddType("w", group, 0.0f);
    Building* b = KorTestColony_Type(t);
    // Two active instances with a morale effect of 3 make 6, the figure the category cases build
    // on. Their environment effect is 2 x 4 = 8.
    b->nActive = 2;
    b->lEffectMorale = 3;
    b->lEffectEnvironment = 4;
    return t;
}

double Category(int i) { return Colony_Category(&g_Colony, i)->fMorale; }

// Each case is combined with both values of the rule switch, so a new case needs both expected
// results even when they are the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, MonthlyUpdate,
    ::testing::Combine(
        ::testing::Values(
            MonthCase{"new_colony_figures_stay_zero", [] { Colony_Reset(&g_Colony); },
                      [] { return Morale() + Attraction() + Environment(); }, 0.0, 0.0},
            MonthCase{"negative_base_morale", [] { BaseMorale(-10.0f, 0.5f); }, Morale, -5.0, -10.0 / 1.5},
            MonthCase{"positive_base_morale", [] { BaseMorale(10.0f, 0.5f); }, Morale, 15.0, 15.0},
            MonthCase{"negative_base_attraction_negative_k", [] {
                          NoSpending();
                          g_ColonyStats.fBaseAttraction = -20.0f;
                          // A k this low makes 1 + k just 0.05. The divisor is held at 0.1, so the
                          // fixed result is -20 / 0.1 = -200 and not -400. The other rule set
                          // gives -20 - 20 x 0.95 = -39.
                          g_fColonyDataPercent[2] = -0.95f;
                      }, Attraction, -39.0, -200.0},
            MonthCase{"negative_base_environment_from_levels", [] {
                          Colony_Reset(&g_Colony);  // levels 0.7: kE = 0.7 x 0.8
                          g_ColonyStats.fBaseEnvironment = -10.0f;
                      }, Environment, -10.0 + 10.0 * 0.56, -10.0 / 1.56},
            MonthCase{"loan_first_month", [] { Loan0(150.0f, 100.0f); }, Money, -200.0, -100.0},
            MonthCase{"loan_first_month_due", [] { Loan0(150.0f, 100.0f); }, [] { return g_pLoans[0].fDue; },
                      50.0, 50.0},
            MonthCase{"loan_second_month", [] { Loan0(150.0f, 100.0f); }, Money, -400.0, -200.0, 2},
            MonthCase{"loan_ends_below_one_due", [] { Loan0(150.0f, 100.0f); },
                      [] { return g_pLoans[0].bActive + g_pLoans[0].fMonthly + g_pLoans[0].fAmount; }, 0.0, 0.0, 2},
            // 100.5 due less a payment of 100 leaves half a unit: the loan ends, and the
            // next month takes no payment for it.
            MonthCase{"loan_ends_with_less_than_one_left", [] { Loan0(100.5f, 100.0f); },
                      [] { return g_pLoans[0].bActive + g_pLoans[0].fDue + g_pLoans[0].fMonthly; }, 0.0, 0.0},
            MonthCase{"loan_ended_below_one_takes_no_second_payment", [] { Loan0(100.5f, 100.0f); }, Money,
                      -200.0, -100.0, 2},
            MonthCase{"loan_keeps_rate_and_term", [] { Loan0(150.0f, 100.0f); },
                      [] { return g_pLoans[0].fRate + g_pLoans[0].fMonths; }, 60.12, 60.12, 2},
            MonthCase{"inactive_loan_payment_still_counts", [] {
                          NoSpending();
                          // The slot is not marked active, yet its payment is still taken, and
                          // just once under either rule set. Clearing bActive alone therefore does
                          // not stop a payment.
                          g_pLoans[2].fMonthly = 30.0f;
                      }, Money, -30.0, -30.0},
            MonthCase{"offer_slot_never_paid", [] {
                          NoSpending();
                          // The fourth slot holds an offer and is left out of the payments even
                          // when it is marked active, in contrast to the case before.
                          g_pLoans[3].fMonthly = 30.0f;
                          g_pLoans[3].bActive = 1;
                      }, Money, 0.0, 0.0},
            MonthCase{"resident_income", [] { NoSpending(); g_ColonyStats.lPopulation = 1000; },
                      [] { return g_Colony.fResidentIncome; }, 700.0, 700.0},
            MonthCase{"resident_income_multiplier_clamped", [] {
                          // Income is population x 0.7 x a multiplier that morale drives. A base
                          // this low would turn it negative, but it is held at 0.001, so 1000
                          // people still bring 0.7 instead of the usual 700.
                          BaseMorale(-1000.0f, 0.0f);
                          g_ColonyStats.lPopulation = 1000;
                      }, [] { return g_Colony.fResidentIncome; }, 0.7, 0.7},
            MonthCase{"tourism_income_multiplier_clamped", [] {
                          NoSpending();
                          // The number of tourists carries the month's random factor. Dividing the
                          // income by it, as the check does, leaves a figure per tourist that does
                          // not depend on the draw; the prison case does the same.
                          g_Colony.lTouristsBase = 100;
                          g_ColonyStats.fBaseEnvironment = -1000.0f;
                      }, [] { return g_Colony.fTourismIncome / g_Colony.lTourists; }, 0.0016, 0.0016},
            MonthCase{"prison_income", [] {
                          NoSpending();
                          g_Colony.lMaxPrisonersBase = 10;
                      }, [] { return g_Colony.fPrisonIncome / g_Colony.lMaxPrisoners; }, 2.6, 2.6},
            MonthCase{"no_summary_income_once_the_mission_is_decided", [] {
                          // The mission must outlive this setup, because the list keeps a pointer
                          // to it that the update reads later. A plain local would be gone by
                          // then.
                          static Mission won;
                          won.nResult = 1;
                          g_MissionList.pCurrent = &won;
                          NoSpending();
                          g_ColonyStats.lPopulation = 1000;
                      }, [] { return g_Colony.fSummaryIncome; }, 0.0, 0.0},
            MonthCase{"summary_income_while_running", [] { NoSpending(); g_ColonyStats.lPopulation = 1000; },
                      [] { return g_Colony.fSummaryIncome; }, 700.0, 700.0},
            MonthCase{"market_incomes_cleared", [] {
                          g_Colony.fMining = g_Colony.fManufacturing = g_Colony.fMilitaryIncome = 5.0f;
                      }, [] { return g_Colony.fMining + g_Colony.fManufacturing + g_Colony.fMilitaryIncome; }, 0.0, 0.0},
            MonthCase{"negative_tourists_are_zero", [] { g_Colony.lTouristsBase = -100; }, Tourists, 0.0, 0.0},
            MonthCase{"tourists_past_the_range_are_held", [] {
                          // Doubling two thousand million gives four thousand million, more than
                          // 32 bits with a sign can hold. The count is held at the largest value
                          // instead of wrapping to a negative one.
                          g_Colony.lTouristsBase = 2000000000;
                          g_Colony.fTouristsPercent = 1.0f;
                      }, Tourists, 2147483647.0, 2147483647.0},
            MonthCase{"weapon_stock_grows_truncated", [] { KorTestColony_AddWeapon("Torpedo", 100, 2.5f, 0.5f); },
                      Stock, 103.0, 103.0},
            MonthCase{"weapon_stock_shrinks_truncated", [] { KorTestColony_AddWeapon("Torpedo", 100, -2.5f, 0.0f); },
                      Stock, 98.0, 98.0},
            MonthCase{"weapon_stock_capped", [] { KorTestColony_AddWeapon("Torpedo", 9999990, 100.0f, 0.0f); },
                      Stock, 10000000.0, 10000000.0},
            MonthCase{"weapon_growth_past_the_range_capped", [] { KorTestColony_AddWeapon("Torpedo", 5, 1e30f, 0.0f); },
                      Stock, 10000000.0, 10000000.0},
            MonthCase{"auto_sale_at_best_price", [] {
                          NoSpending();
                          const int g = KorTestColony_AddGoods("Kelp", 1.0f, 0);
                          // Ten units sold at the best price of 5 bring 50. The check adds money,
                          // remaining stock and used storage, so it gives 50 only if the sale also
                          // empties the stock and frees the storage.
                          g_Colony.pGoods[g].afPrice[2] = 5.0f;
                          g_Colony.pGoods[g].fStock = 10.0f;
                          g_Colony.fStorageUsed = 10.0f;
                          g_Colony.bAutoSell = 1;
                      }, [] { return g_fMoney + g_Colony.pGoods[0].fStock + g_Colony.fStorageUsed; }, 50.0, 50.0},
            MonthCase{"no_sale_without_auto_sale", [] {
                          const int g = KorTestColony_AddGoods("Kelp", 1.0f, 0);
                          g_Colony.pGoods[g].fStock = 10.0f;
                      }, [] { return g_Colony.pGoods[0].fStock; }, 10.0, 10.0},
            MonthCase{"category_effects_and_colony_modifier", [] {
                          const int t = Working(0);
                          // The result is 6 from the buildings plus 5 from this modifier. Either
                          // of the two below would add 50 if it were counted by mistake.
                          KorTestColony_AddModifier(t, "Morale", 5.0f, 0);
                          KorTestColony_AddModifier(t, "morale", 50.0f, 0);      // case counts
                          KorTestColony_AddModifier(t, "Morale", 50.0f, 0, 3);   // not colony-wide
                      }, [] { return Category(0); }, 11.0, 11.0},
            MonthCase{"percent_modifier_of_the_base", [] {
                          const int t = Working(8);
                          g_ColonyStats.fBaseMorale = 50.0f;
                          // The underscore form is a percentage of the colony's base figure: 10
                          // percent of 50 is 5, and the buildings' own 6 make it 11.
                          KorTestColony_AddModifier(t, "_Morale", 10.0f, 1);
                      }, [] { return Category(2); }, 11.0, 11.0},
            MonthCase{"landmark_environment_forced_to_zero", [] { Working(25); },
                      [] { return Colony_Category(&g_Colony, 7)->fEnvironment + Category(7); }, 6.0, 6.0},
            MonthCase{"environment_buildings_counted", [] { Working(21); Working(13); Working(5); },
                      [] { return g_Colony.nEnvironmentBuildings; }, 4.0, 4.0},
            MonthCase{"group_without_category_adds_nothing", [] { Working(5); },
                      [] {
                          // All categories are summed, so an effect that landed in a wrong one
                          // would show up whichever it was.
                          double sum = 0;
                          for (int i = 0; i < KOR_CATEGORIES; ++i) sum += Category(i);
                          return sum;
                      }, 0.0, 0.0},
            // A shortage of people: the money stays a number.
            MonthCase{"negative_population_money_finite", [] {
                          Colony_Reset(&g_Colony);
                          // Two months are run so that a figure spoilt in the first would also be
                          // carried into the second. The result is turned into 1 or 0 because a
                          // comparison with a value that is not a number says little.
                          g_ColonyStats.lPopulation = -50;
                      }, [] { return std::isfinite(g_fMoney) ? 1.0 : 0.0; }, 1.0, 1.0, 2}),
        ::testing::Values(0, 1)),
    [](const ::testing::TestParamInfo<std::tuple<MonthCase, int>>& i) {
        // Test names must be unique, and each case occurs twice, so the rule set is added as an
        // ending.
        return std::string(std::get<0>(i.param).name) + (std::get<1>(i.param) ? "_fixed" : "_original");
    });

class MonthlyRules : public ColonyRules {};

// The month's random factor v = 1 + (r mod 10) / 100 from the month's first draw.
TEST_P(MonthlyRules, tourists_and_prisoners_share_the_months_random_factor) {
    for (int seed : {1, 7, 12345, 99}) {
        zr_srand(seed);
        // The factor is worked out from the first draw after seeding, and the generator is then
        // put back so that the update makes the same draw. A remainder of 7 gives 1.07 and so 107
        // tourists.
        const double v = 1.0 + (zr_rand() % 10) * 0.01;
        zr_srand(seed);
        g_Colony.lTouristsBase = 100;
        g_Colony.lPrisonersBase = 50;
        g_Colony.fPrisonersPercent = 0.5f;
        g_Colony.lMaxPrisonersBase = 30;
        Colony_MonthlyUpdate(nullptr);
        EXPECT_EQ(g_Colony.lTourists, (int32_t)(100 * v)) << seed;
        EXPECT_GE(g_Colony.lTourists, 100);
        // The largest remainder is 9, so the factor stays at or below 1.09 and 100 tourists never
        // become 110.
        EXPECT_LE(g_Colony.lTourists, 109);
        // The base of 50 is raised by the 0.5 share to 75 and then multiplied by the factor. The
        // product is cut to a whole number just once, at the end.
        EXPECT_EQ(g_Colony.lPrisoners, (int32_t)(1.5 * 50 * v)) << seed;
        EXPECT_EQ(g_Colony.lMaxPrisoners, (int32_t)(30 * v)) << seed;
    }
}

TEST_P(MonthlyRules, draws_once_then_three_times_per_goods_and_treasure_record) {
    KorTestColony_AddGoods("Kelp", 1.0f, 0);
    KorTestColony_AddGoods("Ore", 1.0f, 1);
    KorTestColony_AddTreasure("Pearl", 1.0f);
    zr_srand(42);
    // Two goods and one treasure make three records, so the month takes 1 + 3 x 3 = 10 draws.
    // Another draw anywhere in the month would shift all later random results and fail this test.
    for (int i = 0; i < 10; ++i)
        zr_rand();
    const int after = g_nRandSeed;
    zr_srand(42);
    Colony_MonthlyUpdate(nullptr);
    EXPECT_EQ(g_nRandSeed, after);
}

TEST_P(MonthlyRules, reloads_particle_textures_only_when_variants_changed) {
    static CMyD3DApplication app;
    // The fake hands these out one per month: 0 means nothing changed, 2 means something did. So
    // the first month must not reload and the second must.
    g_KorFakes.variantResults = {0, 2};
    Colony_MonthlyUpdate(&app);
    EXPECT_TRUE(g_KorFakes.reloads.empty());
    Colony_MonthlyUpdate(&app);
    ASSERT_EQ(g_KorFakes.reloads.size(), 1u);
    // The reload is given the address of the application's device pointer, not the pointer's
    // value.
    EXPECT_EQ(g_KorFakes.reloads[0], &app.pd3dDevice);
    EXPECT_EQ(g_KorFakes.variantCalls, (std::vector<int>{0, 0}));
    // A change is reported again, so the missing reload below is due to the missing application
    // alone.
    g_KorFakes.variantResults = {3};
    Colony_MonthlyUpdate(nullptr);  // no application: no device to load on
    EXPECT_EQ(g_KorFakes.reloads.size(), 1u);
}

TEST_P(MonthlyRules, runs_without_loans_or_tables) {
    free(g_pLoans);
    // The pointer is cleared along with the memory, so that neither the update nor any later
    // clean-up touches the freed block.
    g_pLoans = nullptr;
    g_fMoney = 10.0f;
    Colony_MonthlyUpdate(nullptr);
    // With no loans, goods or weapons the month must neither crash nor alter the money by even a
    // fraction.
    EXPECT_EQ(g_fMoney, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Rules, MonthlyRules, ::testing::Values(0, 1), RulesName);

}  // namespace
