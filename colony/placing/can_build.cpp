// The prerequisites of a building type, and research that becomes available once the
// colony can afford it.
#include <cstring>

#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/placing/placing.h"
#include "colony/tables/type_tables.h"
#include "colony/text/text_data.h"

namespace {

// Answers whether a building type may be built now, and opens research the colony can pay for.
// Both paths resolve required buildings by id through a linear search in which the first match
// wins, and count one as present once its nActive reaches 1. They differ on an unknown id: it
// blocks a building but does not hold back research.
const Building* TypeById(int32_t id) {
    for (int i = 0; i < g_nBuildings; ++i) {
        const Building* b = Building_Type(i);
        if (b && b->lId == id)
            return b;
    }
    return nullptr;
}

// A research name that matches no research type does not hold anything back.
bool ResearchDone(const char* name) {
    if (KorText_SameNoCase(name, "NONE"))
        return true;
    for (int i = 0; g_pResearch && i < g_nResearch; ++i)
        if (KorText_SameNoCase(g_pResearch[i].szName, name))
            return g_pResearch[i].nState == 1;
    return true;
}

bool RequiredBuildingsWork(const Building& b) {
    for (int i = 0; b.plReqBuildings && i < b.nReqBuildings; ++i) {
        const Building* required = TypeById(b.plReqBuildings[i]);
        if (!required || required->nActive < 1)
            return false;
    }
    return true;
}

}  // namespace

int App_CanBuild(int index) {
    const Building* b = Building_Type(index);
    // Written as a negated >= so that a cost that is not a number is refused.
    if (!b || !(g_fMoney >= b->fCost))
        return 0;
    if (strcmp(b->szModel, "b0") == 0 && b->nPlaced > 0)
        return 0;
    // A month counts as 30 days: a type with lReqMonths 6 opens around day 180.
    if (!b->bPlayerBuildable || (float)b->lReqMonths > g_fToday * 0.033333335f)
        return 0;
    if (!ResearchDone(b->szReqResearch) || g_ColonyStats.lPopulation < b->lReqPopulation)
        return 0;
    return RequiredBuildingsWork(*b) ? 1 : 0;
}

int IsBuildingAvailable(int index) { return App_CanBuild(index); }

void UnlockAffordableResearch(void) {
    for (int i = 0; g_pResearch && i < g_nResearch; ++i) {
        ResearchType& r = g_pResearch[i];
        // Only state -1 is locked; research at 0 or 1 is left alone, so repeated calls never undo
        // progress.
        if (r.nState != -1 || !(r.fCost <= g_fMoney))
            continue;
        // Only the first required building is looked at.
        const Building* required = r.plReqBuildings && r.nReqBuildings > 0 ? TypeById(r.plReqBuildings[0]) : nullptr;
        if (required && required->nActive < 1)
            continue;
        r.nState = 0;
    }
}
