// The month's end: production, the colony's figures, tourists and prisoners, weapon
// stocks, budget, incomes and expenses, market, loans, category totals and the
// creatures' variants, in that order.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/object/app_object.h"
#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/economy/colony_numbers.h"
#include "colony/market/market.h"
#include "colony/services/app_services.h"
#include "colony/tables/type_tables.h"
#include "creatures/store/terrain_objects.h"
#include "platform/runtime/kor_runtime.h"

namespace {

// base + |base| x k. Under the fixed rules a negative base is divided by 1 + k
// instead, so that spending moves a negative figure toward 0 without turning it
// positive.
double Figure(double base, double k) {
    // For a base of -20 and k = 1.5 this gives -8, where the sum below would give +10. The floor
    // of 0.1 keeps the divisor positive when k is -1 or less.
    if (g_bFixedRules && base < 0.0)
        return base / std::max(0.1, 1.0 + k);
    return base + std::fabs(base) * k;
}

void UpdateFigures(void) {
    // The figures are worked out from the base values each month, so the percentages do not pile
    // up. The transport rates read here are those of the previous budget, which is only recomputed
    // later in the month's update.
    const Colony& c = g_Colony;
    const double pt = c.fPublicTransRate, st = c.fSeaTransRate, ul = c.fUnemploymentLevel;
    const double fl = c.fFireLevel, ml = c.fMaintenanceLevel, nl = c.fNuclearLevel;
    const double el = c.fEcologyLevel, al = c.fAdsLevel;
    // With all levels at 0.7 and the rates and percentage at 0, km is 0.21 + 0.0105 + 0.035 +
    // 0.105 + 0.07 = 0.4305, which takes a base morale of 50 to about 71.5.
    const double km = 0.3 * (pt + ul) + 0.015 * fl + 0.05 * ml + 0.24 * st + 0.15 * nl + 0.1 * el +
                      g_fColonyDataPercent[1];
    const double ka = 0.05 * (pt + fl) + 0.2 * al + 0.1 * ml + 0.06 * st + 0.25 * nl + 0.3 * el +
                      g_fColonyDataPercent[2];
    const double ke = 0.05 * fl + 0.15 * ml + 0.2 * nl + 0.4 * el + g_fColonyDataPercent[3];
    ColonyStats& s = g_ColonyStats;
    Colony_StoreFloat(&s.fMorale, Figure(s.fBaseMorale, km));
    Colony_StoreFloat(&s.fAttraction, Figure(s.fBaseAttraction, ka));
    Colony_StoreFloat(&s.fEnvironment, Figure(s.fBaseEnvironment, ke));
}

// (1 + percent) x base x v, truncated and held between 0 and the 32-bit maximum.
int32_t Count(float percent, int32_t base, double v) {
    return std::max<int32_t>(0, Colony_ToInt32((1.0 + percent) * base * v));
}

void GrowWeapons(void) {
    for (int i = 0; g_pWeapons && i < g_nWeapons; ++i) {
        WeaponType& w = g_pWeapons[i];
        // The growth is cut to a whole number before it is added: 10 with a percentage of 0.25
        // adds 12. The sum is made in double, so it cannot overflow before the limit is applied.
        const double grown = (double)w.lStock + std::trunc((1.0 + w.fGrowthPercent) * w.fGrowth);
        w.lStock = std::min<int32_t>(Colony_ToInt32(grown), KOR_WEAPON_STOCK_MAX);
    }
}

void EarnIncomes(void) {
    Colony& c = g_Colony;
    const ColonyStats& s = g_ColonyStats;
    const double p = s.lPopulation;
    // A morale of 20 and 1000 people give 1.1 x 1000 x 0.7 = 770. The floor of 0.001 keeps very
    // low morale from turning the factor negative.
    Colony_StoreFloat(&c.fResidentIncome, std::max(0.001, 1.0 + 0.005 * s.fMorale) * p * 0.7);
    Colony_StoreFloat(&c.fTourismIncome,
                      std::max(0.001, 1.0 + 0.009 * s.fEnvironment + 0.3 * c.fAdsLevel + 0.01 * s.fAttraction) *
                          c.lTourists * 1.6);
    // These three start again from 0 before the automatic sale, and are not part of the sum earned
    // below.
    c.fMilitaryIncome = 0.0f;
    c.fMining = 0.0f;
    c.fManufacturing = 0.0f;
    Colony_StoreFloat(&c.fPrisonIncome, std::max(0.001, 1.0 + 0.42 * c.fPrisonLevel) *
                                            (2.6 * c.lMaxPrisoners + 1.6 * c.lPrisoners));
    // Colony_Earn also counts this sum in the mission summary while the mission has no result.
    // Expenses are taken from g_fMoney directly, so the summary's income is not reduced by them.
    Colony_Earn(&c, (double)c.fPrisonIncome + c.fResearchIncome + c.fTourismIncome + c.fResidentIncome);
}

double LoanMonthly(int slot) { return g_pLoans ? g_pLoans[slot].fMonthly : 0.0; }

void PayExpenses(void) {
    Colony& c = g_Colony;
    // Every slot's payment counts, running or not; an empty slot pays 0.
    const double total = LoanMonthly(1) + LoanMonthly(2) + LoanMonthly(0) + c.fPrisonExpense +
                         c.fTaxExpense + c.fUnemploymentExpense + c.fResearchExpense + c.fFireExpense +
                         c.fMaintenanceExpense + c.fSeaTransExpense + c.fPublicTransExpense +
                         c.fNuclearExpense + c.fEcologyExpense + c.fAdsExpense + c.fMilitaryExpense;
    Colony_StoreFloat(&c.fTotalExpenses, total);
    // The stored float is subtracted, not the double, so the money drops by the same total that
    // the record shows.
    Colony_StoreFloat(&g_fMoney, (double)g_fMoney - c.fTotalExpenses);
}

void PayLoans(void) {
    // Slot 3 is only the offer being edited and is never paid.
    for (int i = 0; g_pLoans && i < 3; ++i) {
        Loan& l = g_pLoans[i];
        if (!l.bActive)
            continue;
        // The original rules take the payment a second time here.
        if (!g_bFixedRules)
            Colony_StoreFloat(&g_fMoney, (double)g_fMoney - l.fMonthly);
        Colony_StoreFloat(&l.fDue, (double)l.fDue - l.fMonthly);
        // A rest below 1 is dropped and closes the loan: 1000.5 due less 1000 leaves 0.5. The
        // monthly payment must be cleared too, because PayExpenses adds it up without looking at
        // bActive.
        if (l.fDue < 1.0f) {
            l.bActive = 0;
            l.fDue = l.fMonthly = l.fAmount = l.fPayoffDay = 0.0f;
        }
    }
}

// The colony-wide modifiers of one name ("X" or "_X", case counts) summed.
double ColonyModifiers(const Building* b, const char* name, double base) {
    double sum = 0.0;
    for (int i = 0; b->pModifiers && i < b->nModifiers; ++i) {
        const Modifier& m = b->pModifiers[i];
        const char* n = m.szName[0] == '_' ? m.szName + 1 : m.szName;
        if (m.lTarget != -1 || strcmp(n, name) != 0)
            continue;
        // Mode 0 adds the value itself and mode 1 a percentage of the base, so 5 on a base of 40
        // adds 2. Other modes add nothing.
        if (m.nMode == 0)
            sum += m.fValue;
        else if (m.nMode == 1)
            sum += (double)m.fValue * base * 0.01;
    }
    return sum;
}

void SumCategories(void) {
    Colony& c = g_Colony;
    // The totals are built anew each month, so they must be cleared before the loop adds to them.
    memset(c.aCategory1to4, 0, sizeof c.aCategory1to4);
    memset(c.aCategory5to9, 0, sizeof c.aCategory5to9);
    c.nEnvironmentBuildings = 0;
    const ColonyStats& s = g_ColonyStats;
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i) {
        const Building* b = g_ppBuildings[i];
        if (!b || b->nActive <= 0)
            continue;
        const int category = Colony_GroupCategory(b->nGroup);
        CategoryEffect* e = Colony_Category(&c, category);
        // Groups without a category get -1, for which Colony_Category returns null, and are left
        // out.
        if (!e)
            continue;
        const double n = b->nActive;
        // The effect counts for each working building, the modifiers once for the type: an effect
        // of 3 with 4 buildings and a modifier sum of 2 adds 14.
        Colony_StoreFloat(&e->fMorale, e->fMorale + b->lEffectMorale * n + ColonyModifiers(b, "Morale", s.fBaseMorale));
        Colony_StoreFloat(&e->fAttraction, e->fAttraction + b->lEffectAttraction * n +
                                               ColonyModifiers(b, "Attraction", s.fBaseAttraction));
        Colony_StoreFloat(&e->fEnvironment, e->fEnvironment + b->lEffectEnvironment * n +
                                                ColonyModifiers(b, "Environment", s.fBaseEnvironment));
        if (category == 3)
            c.nEnvironmentBuildings += b->nActive;
        // Landmarks count for morale and attraction only; their environment total is put back to 0
        // after each type.
        if (category == 7)
            e->fEnvironment = 0.0f;
    }
}

}  // namespace

// The order carries the results along. Prisoners are counted before the budget that charges for
// them, the budget comes before the expenses that add up its lines, and loans are settled after
// the expenses, so a loan that closes this month has still paid its last instalment.
void Colony_MonthlyUpdate(CMyD3DApplication* app) {
    const int r = zr_rand();
    Colony_ProduceResources();
    UpdateFigures();
    Colony_UpdatePeople(r);
    GrowWeapons();
    Colony_UpdateBudget();
    EarnIncomes();
    PayExpenses();
    if (g_Colony.bAutoSell)
        Colony_AutoSell();
    Colony_UpdateMarketPrices();
    PayLoans();
    SumCategories();
    Colony_UpdateCreatureVariants(app, 0);
}

void Colony_UpdatePeople(int r) {
    Colony& c = g_Colony;
    // One factor from 1.00 to 1.09, for r of 0 or more, scales all three counts. With r = 5, a
    // base of 100 and a percentage of 0.25 give 131.25, cut to 131.
    const double v = 1.0 + (r % 10) * 0.01;
    c.lTourists = Count(c.fTouristsPercent, c.lTouristsBase, v);
    c.lPrisoners = Count(c.fPrisonersPercent, c.lPrisonersBase, v);
    c.lMaxPrisoners = Count(c.fMaxPrisonersPercent, c.lMaxPrisonersBase, v);
}

void Colony_UpdateCreatureVariants(CMyD3DApplication* app, int random) {
    // The variants are updated even without app; only the reload of the textures depends on it.
    if (TerrainObjects_UpdateVariants(&g_TerrainObjects, random) > 0 && app)
        KorApp_ReloadParticleTextures(&app->pd3dDevice);
}
