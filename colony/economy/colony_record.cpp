// The colony record's construction and new-game reset, fresh loan slots and the
// building categories.
#include <cstring>

#include "colony/economy/colony.h"
#include "platform/runtime/kor_runtime.h"

namespace {

// Brings a colony record to its starting state and sorts building groups into categories.
// Construction and the new-game reset both zero the whole record and then put the levels back; the
// reset also carries the goods and treasure tables across and restarts their entries in place. The
// lookups use a category number counted from 0, and a group without a category gives -1, which the
// name and effect lookups answer with null.
const char* const kCategoryNames[KOR_CATEGORIES] = {
    "operations", "utilities", "production", "environment", "tourism",
    "security",   "landfill",  "landmark",   "colony",
};

void SetLevels(Colony* c) {
    float* levels[] = {&c->fPrisonLevel,       &c->fMilitaryLevel, &c->fMaintenanceLevel,
                       &c->fFireLevel,         &c->fUnemploymentLevel, &c->fResearchLevel,
                       &c->fAdsLevel,          &c->fEcologyLevel,  &c->fNuclearLevel};
    for (float* level : levels)
        *level = KOR_LEVEL_DEFAULT;
}

void ResetGoods(ColonyGoods* table, int count) {
    for (int i = 0; table && i < count; ++i) {
        ColonyGoods& g = table[i];
        g.afPrice[0] = g.fBasePrice;
        g.afPrice[1] = g.fBasePrice1;
        g.afPrice[2] = g.fBasePrice2;
        g.fStock = 0.0f;
        memset(g.afSold, 0, sizeof g.afSold);
        g.fPricePercent = g.fPriceModifier = 0.0f;
        g.fExtraction = g.fExtractionPercent = 0.0f;
        g.bListed = 0;
    }
}

}  // namespace

void Colony_Construct(Colony* c) {
    if (!c)
        return;
    // This clears the table pointers without freeing them, so a record that already holds tables
    // must go through Colony_Reset instead.
    memset(c, 0, sizeof *c);
    SetLevels(c);
}

void Colony_Reset(Colony* c) {
    if (!c)
        return;
    // Everything but the automatic sale switch and the two tables starts again.
    Colony kept = *c;
    memset(c, 0, sizeof *c);
    c->bAutoSell = kept.bAutoSell;
    c->nGoods = kept.nGoods;
    c->pGoods = kept.pGoods;
    c->nTreasures = kept.nTreasures;
    c->pTreasures = kept.pTreasures;
    SetLevels(c);
    // The first month's morale reads the rates before any budget has computed them.
    const float rate = g_bFixedRules ? KOR_LEVEL_DEFAULT : 0.0f;
    c->fPublicTransRate = rate;
    c->fSeaTransRate = rate;
    // The pointers and counts must be back in the record by now; straight after the memset they
    // are null and 0, and the loop would reset nothing.
    ResetGoods(c->pGoods, c->nGoods);
    ResetGoods(c->pTreasures, c->nTreasures);
}

void Loan_Reset(Loan* loan) {
    if (!loan)
        return;
    *loan = Loan{50000.0f, 0.12f, 200000.0f, 0.0f, 0.0f, 0.0f, 60.0f, 0};
}

const char* Colony_CategoryName(int category) {
    return category >= 0 && category < KOR_CATEGORIES ? kCategoryNames[category] : nullptr;
}

CategoryEffect* Colony_Category(Colony* c, int category) {
    if (!c || category < 0 || category >= KOR_CATEGORIES)
        return nullptr;
    // The array names count from 1 but category counts from 0: category 3 is aCategory1to4[3],
    // category 4 is aCategory5to9[0].
    return category < 4 ? &c->aCategory1to4[category] : &c->aCategory5to9[category - 4];
}

int Colony_GroupCategory(int group) {
    switch (group) {
    case 0: return 0;
    case 2: case 3: return 1;
    case 4: case 6: case 8: case 9: return 2;
    case 13: case 17: case 21: return 3;
    case 16: case 18: return 4;
    case 23: case 24: return 5;
    case 19: return 6;
    case 25: return 7;
    case 1: case 20: return 8;
    default: return -1;
    }
}
