// A working building's share of the colony: switching it on and off, and whether its
// group can supply it.
#include <cstring>

#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/modifiers/modifiers.h"
#include "colony/network/network.h"
#include "colony/network/network_local.h"
#include "colony/placing/placing.h"
#include "colony/tables/type_tables.h"
#include "platform/runtime/kor_runtime.h"

namespace {

// The utility a colony-wide absolute modifier produces, by its name ("X" or "_X",
// case counts), or null for any other modifier.
int32_t* UtilityOf(const Modifier& m) {
    if (m.lTarget != -1 || m.nMode != 0)
        return nullptr;
    const char* n = m.szName[0] == '_' ? m.szName + 1 : m.szName;
    ColonyStats& s = g_ColonyStats;
    if (strcmp(n, "People") == 0)
        return &s.lPeopleBalance;
    if (strcmp(n, "Oxygen") == 0)
        return &s.lOxygenBalance;
    if (strcmp(n, "Water") == 0)
        return &s.lWaterBalance;
    if (strcmp(n, "Electricity") == 0)
        return &s.lPowerBalance;
    return nullptr;
}

void ApplyModifiers(CMyD3DApplication* app, const Building& b, int sign) {
    ColonyStats& s = g_ColonyStats;
    for (int i = 0; b.pModifiers && i < b.nModifiers; ++i) {
        const Modifier& m = b.pModifiers[i];
        if (int32_t* balance = UtilityOf(m)) {
            // The product is formed in 64 bits, so negating the smallest 32-bit value cannot
            // overflow before Network_Add receives it.
            const int64_t amount = (int64_t)sign * Colony_ToInt32(m.fValue);
            *balance = Network_Add(*balance, amount);
            // UtilityOf returns the address of the balance itself, so comparing pointers is enough
            // to recognise people, the one utility that also moves the total population.
            if (balance == &s.lPeopleBalance)
                s.lTotalPopulation = Network_Add(s.lTotalPopulation, amount);
        }
        // The utility names have no branch of their own in App_ApplyModifier, so a balance changed
        // above is not changed again here.
        App_ApplyModifier(app, &m, (float)sign);
    }
}

void ApplyPersonnel(const Building& b, int sign) {
    // Stops at the shorter of the type's own list and the colony's personnel table.
    for (int k = 0; b.plPersonnel && g_pPersonnel && k < b.nPersonnel && k < g_nPersonnelTypes; ++k)
        g_pPersonnel[k].lCount = Network_Add(g_pPersonnel[k].lCount, (int64_t)sign * b.plPersonnel[k]);
}

void AddToGroupTile(MapTile& t, int64_t people, int64_t power, int64_t water, int64_t oxygen) {
    t.lGroupPeople = Network_Add(t.lGroupPeople, people);
    t.lGroupPower = Network_Add(t.lGroupPower, power);
    t.lGroupWater = Network_Add(t.lGroupWater, water);
    t.lGroupOxygen = Network_Add(t.lGroupOxygen, oxygen);
}

}  // namespace

// Changes the running balances first, publishes them as totals, then passes the difference in the
// totals on to the tile's group. Sign -1 runs the same steps to undo +1. Nothing here checks
// whether the building is already working, so callers must pair the two calls or nActive and the
// sums drift.
void Building_ApplyToColony(CMyD3DApplication* app, int index, int layer, int row, int col, int sign) {
    Building* b = Building_Type(index);
    if (!b)
        return;
    // Drawn after the type check, so an index that is not a type uses up no random number.
    const int r = zr_rand();
    ColonyStats& s = g_ColonyStats;
    // The totals before the change, compared near the end to find what the group must receive.
    const int32_t people0 = s.lPopulation, power0 = s.lPower, water0 = s.lWater, oxygen0 = s.lOxygen;

    Colony_StoreFloat(&s.fBaseMorale, (double)s.fBaseMorale + (double)sign * b->lEffectMorale);
    Colony_StoreFloat(&s.fBaseAttraction, (double)s.fBaseAttraction + (double)sign * b->lEffectAttraction);
    Colony_StoreFloat(&s.fBaseEnvironment, (double)s.fBaseEnvironment + (double)sign * b->lEffectEnvironment);
    // A need lowers the balance and a negative need raises it: a need of 40 adds -40 with sign +1
    // and gives the 40 back with sign -1.
    s.lPowerBalance = Network_Add(s.lPowerBalance, -(int64_t)sign * b->lNeedPower);
    s.lWaterBalance = Network_Add(s.lWaterBalance, -(int64_t)sign * b->lNeedWater);
    s.lOxygenBalance = Network_Add(s.lOxygenBalance, -(int64_t)sign * b->lNeedOxygen);
    s.lPeopleBalance = Network_Add(s.lPeopleBalance, -(int64_t)sign * b->lNeedPeople);
    b->nActive += sign;
    ApplyModifiers(app, *b, sign);
    // Must follow ApplyModifiers, which also moves the balances; otherwise what the building
    // produces would be missing from the totals and so from its group.
    s.lPopulation = s.lPeopleBalance;
    s.lPower = s.lPowerBalance;
    s.lWater = s.lWaterBalance;
    s.lOxygen = s.lOxygenBalance;
    ApplyPersonnel(*b, sign);
    Colony_UpdatePeople(r);
    Colony_UpdateBudget();

    const MapTile* tile = KorLayer_Tile(layer, row, col);
    if (!tile)
        return;
    // A type that needs 40 power and has an Electricity modifier of 100 moves the balance by 60,
    // so dPower is 60 if balance and total were equal beforehand. Any change that
    // Colony_UpdatePeople or Colony_UpdateBudget makes to these totals is included.
    const int64_t dPeople = (int64_t)s.lPopulation - people0, dPower = (int64_t)s.lPower - power0;
    const int64_t dWater = (int64_t)s.lWater - water0, dOxygen = (int64_t)s.lOxygen - oxygen0;
    const int32_t group = tile->lGroupId;
    if (g_bFixedRules && group <= 0) {
        AddToGroupTile(*KorLayer_Tile(layer, row, col), dPeople, dPower, dWater, dOxygen);
        return;
    }
    // Under the original rules a building without a group changes every tile that has
    // no group either.
    Network_ForEachTile([&](MapTile& t, int, int, int) {
        // Each tile with this id gets the same change, which keeps the balances equal throughout
        // the group, so a supply test can read any one of its tiles.
        if (t.lGroupId == group)
            AddToGroupTile(t, dPeople, dPower, dWater, dOxygen);
    });
}

void App_ActivateBuildingOn(CMyD3DApplication* app, int index, int layer, int row, int col) {
    if (index < 0)
        return;
    Building_ApplyToColony(app, index, layer, row, col, +1);
    // Runs once the colony's figures include the new building. Deactivating has no such step.
    UnlockAffordableResearch();
}

void App_ActivateBuilding(CMyD3DApplication* app, int index, int row, int col) {
    App_ActivateBuildingOn(app, index, 0, row, col);
}

void App_DeactivateBuildingOn(CMyD3DApplication* app, int index, int layer, int row, int col) {
    if (index >= 0)
        Building_ApplyToColony(app, index, layer, row, col, -1);
}

void App_DeactivateBuilding(CMyD3DApplication* app, int index, int row, int col) {
    App_DeactivateBuildingOn(app, index, 0, row, col);
}

int App_IsTileSuppliedOn(CMyD3DApplication* app, int layer, int row, int col) {
    (void)app;
    const MapTile* t = KorLayer_Tile(layer, row, col);
    const Building* b = t ? Building_Type(t->nBuilding) : nullptr;
    if (!b)
        return 0;
    // A need of 0 or below (production) always passes.
    auto covered = [](int32_t need, int32_t balance) { return need <= 0 || need <= balance; };
    // The four needs are tested separately, and a need equal to the balance passes: 30 against 30
    // is covered, 30 against 29 is not. A working building's need has already left the balance, so
    // the test suits a building about to start.
    return covered(b->lNeedPower, t->lGroupPower) && covered(b->lNeedWater, t->lGroupWater) &&
           covered(b->lNeedOxygen, t->lGroupOxygen) && covered(b->lNeedPeople, t->lGroupPeople);
}

int App_IsTileSupplied(int row, int col) { return App_IsTileSuppliedOn(nullptr, 0, row, col); }
