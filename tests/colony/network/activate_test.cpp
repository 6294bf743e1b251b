// Switching a building on and off: the colony's bases, balances and totals, the
// personnel, the tourists, the group's balances under both rule sets; the supply
// test and the utility demand.
#include "colony/placing/placing_world.h"
#include "colony/tables/type_tables.h"

namespace {

// Checks how switching one building changes shared colony state, and how supply and demand are
// read from it. The fixture places an idle dome with known effects, needs and modifiers;
// activation must add its net share to g_ColonyStats, the personnel counts and the tiles of its
// group, and deactivation must take the same share back. Tests without activation write balances
// or totals straight into tiles and g_ColonyStats, then ask whether a tile is supplied or what the
// colony needs. Colony state is global, so the expected numbers hold just for the setup each test
// starts from.
class Activate : public PlacingRules {
protected:
    void SetUp() override {
        PlacingRules::SetUp();
        dome = Type("dome", 1.0f);
        Building& b = *KorTestColony_Type(dome);
        b.lEffectMorale = 2;
        b.lEffectAttraction = -1;
        b.lEffectEnvironment = 3;
        b.lNeedPower = 8;
        b.lNeedWater = 6;
        b.lNeedOxygen = 5;
        b.lNeedPeople = 1;
        // Filtering leaves People 40, power 100, Water 7 and Oxygen 0. Less the needs of 1, 8, 6
        // and 5, the dome's net share is 39, 92, 1 and -5, the numbers the activation tests
        // expect.
        KorTestColony_AddModifier(dome, "People", 40.0f, 0);
        KorTestColony_AddModifier(dome, "_Electricity", 100.0f, 0);
        KorTestColony_AddModifier(dome, "Water", 7.9f, 0);       // truncated to 7
        KorTestColony_AddModifier(dome, "Oxygen", 10.0f, 1);     // a percent: no utility
        KorTestColony_AddModifier(dome, "oxygen", 10.0f, 0);     // names compared exactly
        KorTestColony_AddModifier(dome, "People", 50.0f, 0, 3);  // aimed at a type
        // The dome's personnel list is indexed by the order of these calls: entry 0 gives 3
        // engineers, entry 1 gives 1 guard. The third entry has no row here and must be ignored.
        KorTestColony_AddPersonnel("Engineers");
        KorTestColony_AddPersonnel("Guards");
        b.plPersonnel = static_cast<int32_t*>(malloc(3 * sizeof(int32_t)));
        b.plPersonnel[0] = 3;
        b.plPersonnel[1] = 1;
        b.plPersonnel[2] = 9;  // past the personnel table
        b.nPersonnel = 3;
        ASSERT_EQ(KorTestColony_Place(dome, 5, 5, 0, 0), 1);
    }
    int dome = -1;
};

TEST_P(Activate, adds_and_takes_back_the_buildings_share) {
    g_Colony.lTouristsBase = 100;
    for (int c : {5, 9})
        At(5, c).lGroupId = 7;
    // A starting power of 4 tells adding from overwriting: 4 + 92 gives 96 after activation, and
    // deactivation must return to 4, not to 0.
    At(5, 9).lGroupPower = 4;
    // Draws the number activation will draw, then seeds again so that activation meets the same
    // one. It adds 0 to 9 percent to the tourist base of 100.
    zr_srand(77);
    const int r = zr_rand();
    zr_srand(77);

    App_ActivateBuilding(&app, dome, 5, 5);
    const ColonyStats& s = g_ColonyStats;
    EXPECT_EQ(s.fBaseMorale, 2.0f);
    EXPECT_EQ(s.fBaseAttraction, -1.0f);
    EXPECT_EQ(s.fBaseEnvironment, 3.0f);
    EXPECT_EQ(s.lPeopleBalance, 39);
    EXPECT_EQ(s.lPowerBalance, 92);
    EXPECT_EQ(s.lWaterBalance, 1);
    EXPECT_EQ(s.lOxygenBalance, -5);
    // The total counts the 40 people the modifier brings; lPopulation below is net of the 1 the
    // dome needs.
    EXPECT_EQ(s.lTotalPopulation, 40);
    EXPECT_EQ(s.lPopulation, 39);
    EXPECT_EQ(s.lPower, 92);
    EXPECT_EQ(s.lWater, 1);
    EXPECT_EQ(s.lOxygen, -5);
    EXPECT_EQ(KorTestColony_Type(dome)->nActive, 1);
    EXPECT_EQ(g_pPersonnel[0].lCount, 3);
    EXPECT_EQ(g_pPersonnel[1].lCount, 1);
    EXPECT_EQ(g_Colony.lTourists, (int32_t)(100 * (1.0 + (r % 10) * 0.01)));
    for (int c : {5, 9}) {
        EXPECT_EQ(At(5, c).lGroupPeople, 39);
        EXPECT_EQ(At(5, c).lGroupWater, 1);
        EXPECT_EQ(At(5, c).lGroupOxygen, -5);
    }
    EXPECT_EQ(At(5, 5).lGroupPower, 92);
    EXPECT_EQ(At(5, 9).lGroupPower, 96);
    EXPECT_EQ(At(6, 6).lGroupPower, 0);  // no group: not this building's

    App_DeactivateBuilding(&app, dome, 5, 5);
    ColonyStats zero{};
    // s refers to the live global, so this sees the state after deactivation. Comparing bytes
    // covers every field, including those not checked above.
    EXPECT_EQ(memcmp(&s, &zero, sizeof zero), 0);
    EXPECT_EQ(KorTestColony_Type(dome)->nActive, 0);
    EXPECT_EQ(g_pPersonnel[0].lCount, 0);
    EXPECT_EQ(At(5, 5).lGroupPower, 0);
    EXPECT_EQ(At(5, 9).lGroupPower, 4);
}

TEST_P(Activate, a_building_without_a_group) {
    App_ActivateBuilding(&app, dome, 5, 5);
    EXPECT_EQ(At(5, 5).lGroupPower, 92);
    // The original rules change every tile without a group as well.
    EXPECT_EQ(At(15, 2).lGroupPower, g_bFixedRules ? 0 : 92);
}

TEST_P(Activate, nothing_for_an_index_that_is_not_a_type) {
    zr_srand(5);
    // The dome is the newest type, so dome + 1 lies just past the table; the other two calls try a
    // negative and a far index.
    App_ActivateBuilding(&app, dome + 1, 5, 5);
    App_ActivateBuilding(&app, -1, 5, 5);
    App_DeactivateBuilding(&app, 99, 5, 5);
    ColonyStats zero{};
    EXPECT_EQ(memcmp(&g_ColonyStats, &zero, sizeof zero), 0);
    const int next = zr_rand();
    zr_srand(5);
    EXPECT_EQ(next, zr_rand());  // no number drawn
}

TEST_P(Activate, balances_saturate_instead_of_overflowing) {
    // Needs are subtracted, so this one adds 2^31. With the modifier's 100 and a balance already 5
    // below the limit, 32-bit arithmetic would wrap to a negative number.
    KorTestColony_Type(dome)->lNeedPower = INT32_MIN;
    g_ColonyStats.lPowerBalance = INT32_MAX - 5;
    App_ActivateBuilding(&app, dome, 5, 5);
    EXPECT_EQ(g_ColonyStats.lPowerBalance, INT32_MAX);
}

INSTANTIATE_TEST_SUITE_P(Rules, Activate, ::testing::Values(0, 1), RulesName);

// The dome needs 5 of one utility; its group holds the balance.
struct SupplyCase {
    const char* name;
    // Member pointers pair a balance with its need, so one test body serves all four utilities.
    int32_t MapTile::*balance;
    int32_t Building::*need;
    int32_t needed, held;
    int expected;
};

class Supply : public PlacingWorld, public ::testing::WithParamInterface<SupplyCase> {};

TEST_P(Supply, the_group_must_cover_every_positive_need) {
    const SupplyCase& c = GetParam();
    const int dome = Type("dome", 1.0f);
    // The dot binds tighter than ->*, so c.need is read first and then applied to the type.
    KorTestColony_Type(dome)->*c.need = c.needed;
    ASSERT_EQ(KorTestColony_Place(dome, 5, 5, 0, 0), 1);
    At(5, 5).*c.balance = c.held;
    EXPECT_EQ(App_IsTileSupplied(5, 5), c.expected);
    EXPECT_EQ(App_IsTileSuppliedOn(&app, 0, 5, 5), c.expected);
}

// A need is covered when held >= needed: 4 against 5 fails, 5 against 5 passes. A need of zero or
// less passes whatever the balance, even -50.
const SupplyCase kSupplyCases[] = {
    {"water_short", &MapTile::lGroupWater, &Building::lNeedWater, 5, 4, 0},
    {"water_covered", &MapTile::lGroupWater, &Building::lNeedWater, 5, 5, 1},
    {"power_short", &MapTile::lGroupPower, &Building::lNeedPower, 5, 4, 0},
    {"oxygen_short", &MapTile::lGroupOxygen, &Building::lNeedOxygen, 5, 4, 0},
    {"people_short", &MapTile::lGroupPeople, &Building::lNeedPeople, 5, 4, 0},
    {"people_covered", &MapTile::lGroupPeople, &Building::lNeedPeople, 5, 9, 1},
    {"no_need_passes_a_deficit", &MapTile::lGroupPower, &Building::lNeedPower, 0, -50, 1},
    {"production_passes_a_deficit", &MapTile::lGroupWater, &Building::lNeedWater, -80, -50, 1},
};

INSTANTIATE_TEST_SUITE_P(Needs, Supply, ::testing::ValuesIn(kSupplyCases),
                         [](const ::testing::TestParamInfo<SupplyCase>& i) { return std::string(i.param.name); });

TEST_F(PlacingWorld, supply_test_needs_a_building_on_a_tile_of_the_map) {
    EXPECT_EQ(App_IsTileSupplied(5, 5), 0);
    EXPECT_EQ(App_IsTileSupplied(-1, 5), 0);
    EXPECT_EQ(App_IsTileSuppliedOn(&app, 1, 5, 5), 0);  // no upper layer
}

TEST_F(PlacingWorld, demand_sums_every_instance_and_leaves_what_idle_ones_need) {
    const int plant = Type("plant", 1.0f, "NONE", 2, 1);
    const int dome = Type("dome", 1.0f);
    Building& p = *KorTestColony_Type(plant);
    p.lNeedPeople = 10;
    p.lNeedPower = -100;
    Building& d = *KorTestColony_Type(dome);
    d.lNeedPower = 8;
    d.lNeedWater = 6;
    d.lNeedOxygen = 5;
    // The plant covers two tiles but counts once, so people need is 10, not 20. Both domes count,
    // working or idle: power need is -100 + 8 + 8 = -84.
    ASSERT_EQ(KorTestColony_Place(plant, 2, 2, 0, 1), 1);
    ASSERT_EQ(KorTestColony_Place(dome, 4, 4, 0, 1), 1);
    ASSERT_EQ(KorTestColony_Place(dome, 6, 6, 0, 0), 1);
    g_ColonyStats.lPopulation = 40;
    g_ColonyStats.lPower = 92;
    g_ColonyStats.lWater = 20;
    g_ColonyStats.lOxygen = 3;
    App_UpdateUtilityDemand();
    const ColonyStats& s = g_ColonyStats;
    EXPECT_EQ(s.lPeopleNeed, 10);
    EXPECT_EQ(s.lPowerNeed, -84);
    EXPECT_EQ(s.lWaterNeed, 12);
    EXPECT_EQ(s.lOxygenNeed, 10);
    // Only the idle dome's needs come off the totals: power 92 - 8 = 84, water 20 - 6 = 14, oxygen
    // 3 - 5 = -2. It needs no people, so 40 remain. A shortage stays negative instead of stopping
    // at 0.
    EXPECT_EQ(s.lPeopleLeft, 40);
    EXPECT_EQ(s.lPowerLeft, 84);
    EXPECT_EQ(s.lWaterLeft, 14);
    EXPECT_EQ(s.lOxygenLeft, -2);
}

}  // namespace
