// The monthly expense lines, from the placed and working buildings, the population
// and the spending levels.
#include <cmath>
#include <cstring>

#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/economy/colony_numbers.h"

namespace {

bool Tourism(int group) { return group >= 16 && group <= 19; }

// The square root of a count that a shortage can make negative: a negative
// population costs no transport, where its root would make every figure NaN.
double RootOf(double x) { return std::sqrt(x > 0.0 ? x : 0.0); }

}  // namespace

void Colony_UpdateBudget(void) {
    double cost = 0, volume = 0, ads = 0, military = 0;
    int tourism = 0, nuclear = 0;
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i) {
        const Building* b = g_ppBuildings[i];
        if (!b)
            continue;
        const double placed = b->nPlaced;
        cost += placed * b->fCost;
        volume += placed * b->fSizeX * b->fSizeZ * b->fHeight;
        if (Tourism(b->nGroup)) {
            ads += placed * b->fCost;
            tourism += b->nActive;
        }
        if (strcmp(b->szFunction, "Nuclear_energy") == 0)
            nuclear += b->nActive;
        if (b->nGroup == 24)
            military += (double)b->fCost * b->nActive;
    }
    Colony& c = g_Colony;
    const double p = g_ColonyStats.lPopulation;
    c.nTourismBuildings = tourism;
    Colony_StoreFloat(&c.fAdsExpense, ads * c.fAdsLevel * 0.002);
    Colony_StoreFloat(&c.fNuclearExpense, (double)nuclear * c.fNuclearLevel * 220.0);
    Colony_StoreFloat(&c.fEcologyExpense, (0.009 * volume + 0.0016 * cost) * c.fEcologyLevel);
    Colony_StoreFloat(&c.fPublicTransRate, 0.002 * RootOf(p + 1.0) + 0.0022);
    Colony_StoreFloat(&c.fPublicTransExpense, p * c.fPublicTransRate * 2.22);
    Colony_StoreFloat(&c.fSeaTransRate, 0.0018181818 * RootOf(p + 110.0) + 0.0012);
    Colony_StoreFloat(&c.fSeaTransExpense, p * c.fSeaTransRate * 1.22);
    Colony_StoreFloat(&c.fMilitaryExpense, military * c.fMilitaryLevel * 0.013);
    Colony_StoreFloat(&c.fPrisonExpense, 1.25 * c.fPrisonLevel * c.lPrisoners);
    Colony_StoreFloat(&c.fUnemploymentExpense, p * c.fUnemploymentLevel * 1.113);
    Colony_StoreFloat(&c.fMaintenanceExpense, cost * c.fMaintenanceLevel * 0.0051);
    Colony_StoreFloat(&c.fFireExpense, volume * c.fFireLevel * 0.016);
}
