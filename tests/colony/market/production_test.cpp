// The month's production into the store under both rule sets.
#include <cmath>
#include <cstring>
#include <functional>

#include "colony/harness/colony_world.h"
#include "colony/market/market.h"

namespace {

// Ore (mined, goods 0) and Kelp (made, goods 1); a working mine of Ore (value 50)
// two tiles wide at (5, 5) over deposits 10 and 30, with room for 1,000,000.
struct World {
    int mine;
    // The deposits average (10 + 30) / 2 = 20, the figure behind the mine results below. The store
    // is large enough that only cases which lower the capacity run into its limit.
    World() {
        KorTestColony_AddGoods("Ore", 10.0f, 1);
        KorTestColony_AddGoods("Kelp", 10.0f, 0);
        KorTestColony_MakeMap(KOR_TEST_MAP_SIZE);
        mine = KorTestColony_AddType("mine", 8, 100.0f);
        KorTestColony_Type(mine)->fSizeX = 6.0f;
        KorTestColony_AddModifier(mine, "Ore", 50.0f, 0);
        KorTestColony_SetDeposit(5, 5, 0, 10.0f);
        KorTestColony_SetDeposit(5, 6, 0, 30.0f);
        KorTestColony_Place(mine, 5, 5, 0, 1);
        g_Colony.fStorageCapacity = 1000000.0f;
    }
};

// Each case changes the world in setup, and what reads one figure after the month's production.
// The two expected values belong to g_bFixedRules being 0 and 1.
struct ProduceCase {
    const char* name;
    std::function<void(World&)> setup;
    std::function<double()> what;
    double original, fixed;
    friend std::ostream& operator<<(std::ostream& os, const ProduceCase& c) { return os << c.name; }
};

class Production : public ColonyWorld, public ::testing::WithParamInterface<std::tuple<ProduceCase, int>> {};

TEST_P(Production, fills_the_store) {
    const ProduceCase& c = std::get<0>(GetParam());
    // The rule set is chosen before the world is built, so the setup and the production both run
    // under it.
    g_bFixedRules = std::get<1>(GetParam());
    World w;
    c.setup(w);
    Colony_ProduceResources();
    const double want = g_bFixedRules ? c.fixed : c.original;
    // The tolerance grows with the expected value, and the fixed 1e-6 keeps it above zero for
    // cases that expect 0.
    EXPECT_NEAR(c.what(), want, std::fabs(want) * 1e-5 + 1e-6);
}

double Ore() { return g_Colony.pGoods[0].fStock; }
double Kelp() { return g_Colony.pGoods[1].fStock; }
double Used() { return g_Colony.fStorageUsed; }
// Reads only the mine's first tile, which starts at 10.
double Deposit() { return KorTestColony_Tile(5, 5)->pfDeposits[0]; }
void Nothing(World&) {}

// A factory of Kelp (value 50) on its own tile.
void Factory(World&, const char* modifier) {
    // The new type becomes the last in the table, which is why the cases below reach it as
    // g_nBuildings - 1.
    const int t = KorTestColony_AddType("farm", 4, 10.0f);
    KorTestColony_AddModifier(t, modifier, 50.0f, 0);
    KorTestColony_Place(t, 10, 10, 0, 1);
}

// The plain mine yields its mean deposit times 120: 20 * 120 = 2400. It takes a hundredth of its
// value 50 from each tile, so 10 falls to 9.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Production,
    ::testing::Combine(
        ::testing::Values(
            ProduceCase{"mine_mean_deposit_times_120", Nothing, Ore, 2400.0, 2400.0},
            ProduceCase{"mine_fills_the_store", Nothing, Used, 2400.0, 2400.0},
            ProduceCase{"mine_depletes_by_a_hundredth_of_its_value", Nothing, Deposit, 9.5, 9.5},
            ProduceCase{"mine_extraction_modifiers", [](World&) {
                            // The extraction bonus adds to the 120 and the percentage scales the
                            // result: 20 * (120 + 30) * 1.5 = 4500.
                            g_Colony.pGoods[0].fExtraction = 30.0f;
                            g_Colony.pGoods[0].fExtractionPercent = 0.5f;
                        }, Ore, 20.0 * 1.5 * 150.0, 20.0 * 1.5 * 150.0},
            // 100 of room for an amount of 400: a quarter of the month's depletion.
            ProduceCase{"partial_load_takes_the_room_left", [](World&) {
                            g_Colony.fStorageCapacity = 100.0f;
                            KorTestColony_SetDeposit(5, 5, 0, 400.0f / 120.0f);
                            KorTestColony_SetDeposit(5, 6, 0, 400.0f / 120.0f);
                        }, Ore, 100.0, 100.0},
            ProduceCase{"partial_load_fills_to_capacity", [](World&) { g_Colony.fStorageCapacity = 100.0f; },
                        Used, 100.0, 100.0},
            ProduceCase{"partial_load_depletes_its_share", [](World&) {
                            // Only 100 of the 400 fit, so the ground loses 0.25 * 0.5 = 0.125 and
                            // not the full 0.5.
                            g_Colony.fStorageCapacity = 100.0f;
                            KorTestColony_SetDeposit(5, 5, 0, 400.0f / 120.0f);
                            KorTestColony_SetDeposit(5, 6, 0, 400.0f / 120.0f);
                        }, Deposit, 400.0 / 120.0, 400.0 / 120.0 - 0.25 * 0.01 * 50.0},
            ProduceCase{"full_store_takes_nothing", [](World&) {
                            // The sum checks two things at once: no ore is made, and the deposit
                            // keeps its 10 although the mine is working.
                            g_Colony.fStorageCapacity = 100.0f;
                            g_Colony.fStorageUsed = 100.0f;
                        }, [] { return Ore() + Deposit(); }, 10.0, 10.0},
            ProduceCase{"no_storage_no_production", [](World&) { g_Colony.fStorageCapacity = 0.0f; },
                        [] { return Ore() + Used(); }, 0.0, 0.0},
            ProduceCase{"factory_makes_extraction_plus_value", [](World& w) {
                            // A factory does not look at the ground: (10 + 50) * 1.5 = 90. The
                            // modifier's name matches Kelp despite the leading underscore and the
                            // small letter.
                            Factory(w, "_kelp");
                            g_Colony.pGoods[1].fExtraction = 10.0f;
                            g_Colony.pGoods[1].fExtractionPercent = 0.5f;
                        }, Kelp, 90.0, 90.0},
            ProduceCase{"each_matching_modifier_produces", [](World& w) {
                            Factory(w, "Kelp");
                            // Both modifiers name Kelp, so each gives its 50. The second match
                            // must neither replace the first nor be skipped.
                            KorTestColony_AddModifier(g_nBuildings - 1, "_KELP", 50.0f, 0);
                        }, Kelp, 100.0, 100.0},
            ProduceCase{"each_working_instance_produces", [](World& w) {
                            Factory(w, "Kelp");
                            KorTestColony_Place(g_nBuildings - 1, 12, 12, 0, 1);
                            // This third farm is placed with its working flag at 0, so the result
                            // is 2 * 50 and not 150.
                            KorTestColony_Place(g_nBuildings - 1, 14, 14, 0, 0);
                        }, Kelp, 100.0, 100.0},
            ProduceCase{"probes_produce_nothing", [](World& w) {
                            // The mine keeps its deposit, modifier and working tile, so the
                            // function name alone stops the production.
                            strcpy(KorTestColony_Type(w.mine)->szFunction, "resource_PROBE");
                        }, Ore, 0.0, 0.0},
            ProduceCase{"stopped_tile_produces_nothing", [](World&) { KorTestColony_Tile(5, 5)->bWorking = 0; },
                        Ore, 0.0, 0.0},
            ProduceCase{"type_without_working_instances_produces_nothing",
                        [](World& w) { KorTestColony_Type(w.mine)->nActive = 0; }, Ore, 0.0, 0.0}),
        ::testing::Values(0, 1)),
    [](const ::testing::TestParamInfo<std::tuple<ProduceCase, int>>& i) {
        // Each case runs under both rule sets, and the suffix keeps the two test names apart, as
        // GoogleTest needs unique names.
        return std::string(std::get<0>(i.param).name) + (std::get<1>(i.param) ? "_fixed" : "_original");
    });

}  // namespace
