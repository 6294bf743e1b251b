// The colony's utility needs and the supplies left once idle buildings are served.
#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/network/network.h"
#include "colony/network/network_local.h"

// Rebuilds the four need totals and what is left of each supply by walking the placed positions of
// the building table and looking up the map tile under each one. Nothing carries over between
// calls, so it has to run again after buildings are placed, removed or change their working state.
// Sums are kept in 64 bits and saturate only when stored.
void App_UpdateUtilityDemand(void) {
    int64_t need[4] = {}, idle[4] = {};  // people, power, water, oxygen
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i) {
        const Building* b = g_ppBuildings[i];
        for (int n = 0; b && b->pPositions && n < b->nPlaced; ++n) {
            const BuildingPosition& p = b->pPositions[n];
            const MapTile* t = KorLayer_Tile(p.nLayer, p.nRow, p.nCol);
            const int32_t needs[4] = {b->lNeedPeople, b->lNeedPower, b->lNeedWater, b->lNeedOxygen};
            for (int k = 0; k < 4; ++k) {
                need[k] += needs[k];
                // A position without a tile counts as idle. Three placed with a power need of 5,
                // one of them working, give need 15 and idle 10.
                if (!t || !t->bWorking)
                    idle[k] += needs[k];
            }
        }
    }
    ColonyStats& s = g_ColonyStats;
    s.lPeopleNeed = Network_Add(0, need[0]);
    s.lPowerNeed = Network_Add(0, need[1]);
    s.lWaterNeed = Network_Add(0, need[2]);
    s.lOxygenNeed = Network_Add(0, need[3]);
    s.lPeopleLeft = Network_Add(s.lPopulation, -idle[0]);
    s.lPowerLeft = Network_Add(s.lPower, -idle[1]);
    s.lWaterLeft = Network_Add(s.lWater, -idle[2]);
    s.lOxygenLeft = Network_Add(s.lOxygen, -idle[3]);
}
