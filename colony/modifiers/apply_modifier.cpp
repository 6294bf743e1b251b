// App_ApplyModifier: what each modifier name changes, under both rule sets.
#include "colony/modifiers/modifiers.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "colony/economy/colony.h"
#include "colony/economy/colony_numbers.h"
#include "colony/tables/type_tables.h"
#include "colony/text/text_data.h"
#include "platform/runtime/kor_runtime.h"

namespace {

// field += trunc(x), held in the 32-bit range.
void AddTrunc(int32_t* field, float x) { *field = Colony_ToInt32(static_cast<double>(*field) + std::trunc(x)); }

// The absolute or the percent field of a pair, by mode (0 or 1 only).
void AddByMode(int mode, float f, float v, float* absolute, float* percent) {
    // A percent value is stored as a fraction: 5 adds 0.05 with f = +1, and f = -1 takes the same
    // 0.05 off.
    if (mode == 0)
        Colony_StoreFloat(absolute, *absolute + f * v);
    else if (mode == 1)
        Colony_StoreFloat(percent, *percent + f * v * 0.01);
}

void AddCountByMode(int mode, float f, float v, int32_t* absolute, float* percent) {
    // The absolute change loses its fraction toward zero, so 2.7 adds 2 and, taken back, removes
    // 2. The percent sum keeps its fraction.
    if (mode == 0)
        AddTrunc(absolute, f * v);
    else if (mode == 1)
        Colony_StoreFloat(percent, *percent + f * v * 0.01);
}

// Multiplies by m to apply and divides by m to take back, so that taking back
// restores the value; a factor of 0 or less cannot be taken back and is left.
void ScaleBack(float* field, double m, float f) {
    // With m = 1.25, 100 becomes 125 and the division brings it back to 100, where multiplying by
    // 0.75 would leave 93.75.
    if (f > 0)
        Colony_StoreFloat(field, *field * m);
    else if (m > 0)
        Colony_StoreFloat(field, *field / m);
}

// The value a build time or service life takes from its base and modifiers.
int32_t DaysFrom(int32_t base, float percent, int32_t modifier) {
    double days;
    // With a base of 30 and a percent of 0.5 the fixed rules give 45 days. Otherwise 1.5 is cut to
    // 1 before the multiplication and the result stays 30, so only whole multiples of the base
    // count.
    if (g_bFixedRules)
        days = std::round(static_cast<double>(1.0f + percent) * base);
    else
        days = std::trunc(static_cast<double>(1.0f + percent)) * base;
    // The absolute modifier is added after the percentage and is not scaled by it.
    int32_t value = Colony_ToInt32(days + modifier);
    return value < 0 ? 0 : value;
}

// Names matched against "<goods or weapon name><suffix>", ignoring case.
bool NamedAfter(const char* name, const char* table, const char* suffix) {
    char expected[160];
    snprintf(expected, sizeof expected, "%s%s", table, suffix);
    return KorText_SameNoCase(name, expected);
}

void ApplyToTypes(const Modifier* m, float f, void (*one)(Building*, const Modifier*, float)) {
    // A negative target reaches every type. Any other target reaches the first type with that lId
    // and stops there; one that matches no type changes nothing.
    for (int i = 0; i < g_nBuildings && g_ppBuildings; ++i) {
        Building* b = g_ppBuildings[i];
        if (m->lTarget < 0) {
            one(b, m, f);
        } else if (b->lId == m->lTarget) {
            one(b, m, f);
            return;
        }
    }
}

void ApplyStorage(const Modifier* m, float f) {
    float* capacity = &g_Colony.fStorageCapacity;
    if (!g_bFixedRules) {
        // The fraction is dropped before the factor is used, so 10.9 adds 10 and later takes back
        // 10.
        Colony_StoreFloat(capacity, *capacity + f * std::trunc(m->fValue));
        return;
    }
    if (m->lTarget != -1)
        return;
    if (m->nMode == 0)
        Colony_StoreFloat(capacity, *capacity + f * m->fValue);
    else if (m->nMode == 1)
        ScaleBack(capacity, 1 + m->fValue * 0.01, f);
}

void ApplyFunds(const Modifier* m, float f) {
    if (m->lTarget != -1)
        return;
    // In percent mode the two rule sets take back differently. With a value of 10, 1000 becomes
    // 1100 under both; f = -1 then divides by 1.1 to reach 1000 under the fixed rules, but
    // multiplies by 0.9 to reach 990 under the others.
    if (m->nMode == 0)
        Colony_StoreFloat(&g_fMoney, g_fMoney + f * m->fValue);
    else if (m->nMode == 1 && g_bFixedRules)
        ScaleBack(&g_fMoney, 1 + m->fValue * 0.01, f);
    else if (m->nMode == 1)
        Colony_StoreFloat(&g_fMoney, g_fMoney * (1 + f * m->fValue * 0.01));
}

}  // namespace

void CostOne(Building* b, const Modifier* m, float f) {
    if (!b || !m || (m->nMode != 0 && m->nMode != 1))
        return;
    AddByMode(m->nMode, f, m->fValue, &b->fCostModifier, &b->fCostPercent);
    // The cost is rebuilt from the base and the running sums, not from the last cost, so the order
    // in which modifiers come and go does not matter beyond rounding. A base of 1000 with a
    // percent of 0.1 and a modifier of 50 gives 1150.
    Colony_StoreFloat(&b->fCost, (1 + b->fCostPercent) * b->fBaseCost + b->fCostModifier);
    // Only the result is held at 0. The sums keep their values, so taking a large reduction back
    // still leads to the right cost.
    if (b->fCost < 0)
        b->fCost = 0;
}

void BuildTimeOne(Building* b, const Modifier* m, float f) {
    if (!b || !m || (m->nMode != 0 && m->nMode != 1))
        return;
    // The sums must be updated first, because DaysFrom derives the days from them.
    AddCountByMode(m->nMode, f, m->fValue, &b->lBuildDaysModifier, &b->fBuildDaysPercent);
    b->lBuildDays = DaysFrom(b->lBaseBuildDays, b->fBuildDaysPercent, b->lBuildDaysModifier);
}

void ServiceLifeOne(Building* b, const Modifier* m, float f) {
    if (!b || !m || (m->nMode != 0 && m->nMode != 1))
        return;
    AddCountByMode(m->nMode, f, m->fValue, &b->lServiceLifeModifier, &b->fServiceLifePercent);
    b->lServiceLife = DaysFrom(b->lBaseServiceLife, b->fServiceLifePercent, b->lServiceLifeModifier);
}

// Handles a name in three stages: Storage, which has its own rules for mode and target; names
// built from a goods or weapon name; then the fixed names. The fixed names must match in case, the
// built ones need not.
void App_ApplyModifier(CMyD3DApplication* app, const Modifier* m, float f) {
    (void)app;
    if (!m)
        return;
    const char* name = m->szName[0] == '_' ? m->szName + 1 : m->szName;
    const float v = m->fValue;
    const int mode = m->nMode;
    const bool colony = m->lTarget == -1;
    if (strcmp(name, "Storage") == 0) {
        // Under the original rules the storage modifier ignores its mode and target.
        ApplyStorage(m, f);
        return;
    }
    if (mode != 0 && mode != 1)
        return;
    // Only colony-wide modifiers reach goods and weapons. The loop does not stop at a match, so
    // goods that share a name all change.
    for (int i = 0; colony && i < g_Colony.nGoods && g_Colony.pGoods; ++i) {
        ColonyGoods& g = g_Colony.pGoods[i];
        if (NamedAfter(name, g.szName, "_price"))
            AddByMode(mode, f, v, &g.fPriceModifier, &g.fPricePercent);
        if (NamedAfter(name, g.szName, "_extraction"))
            AddByMode(mode, f, v, &g.fExtraction, &g.fExtractionPercent);
    }
    for (int i = 0; colony && i < g_nWeapons && g_pWeapons; ++i)
        if (NamedAfter(name, g_pWeapons[i].szName, "_production"))
            AddByMode(mode, f, v, &g_pWeapons[i].fGrowth, &g_pWeapons[i].fGrowthPercent);
    if (strcmp(name, "Cost") == 0) {
        ApplyToTypes(m, f, CostOne);
    } else if (strcmp(name, "Build_time") == 0) {
        ApplyToTypes(m, f, BuildTimeOne);
    } else if (strcmp(name, "Service_life") == 0) {
        ApplyToTypes(m, f, ServiceLifeOne);
    } else if (strcmp(name, "Funds") == 0) {
        ApplyFunds(m, f);
    } else if (!colony) {
        // The names above deal with their own target. Everything below is colony-wide, so a
        // modifier aimed at one type ends here.
        return;
    } else if (strcmp(name, "Tourists") == 0) {
        AddCountByMode(mode, f, v, &g_Colony.lTouristsBase, &g_Colony.fTouristsPercent);
    } else if (strcmp(name, "Prisoners") == 0) {
        AddCountByMode(mode, f, v, &g_Colony.lPrisonersBase, &g_Colony.fPrisonersPercent);
    } else if (strcmp(name, "Maxprisoners") == 0) {
        AddCountByMode(mode, f, v, &g_Colony.lMaxPrisonersBase, &g_Colony.fMaxPrisonersPercent);
    } else if (strcmp(name, "Morale") == 0) {
        AddByMode(mode, f, v, &g_ColonyStats.fBaseMorale, &g_fColonyDataPercent[1]);
    } else if (strcmp(name, "Attraction") == 0) {
        AddByMode(mode, f, v, &g_ColonyStats.fBaseAttraction, &g_fColonyDataPercent[2]);
    } else if (strcmp(name, "Environment") == 0) {
        AddByMode(mode, f, v, &g_ColonyStats.fBaseEnvironment, &g_fColonyDataPercent[3]);
    }
}
