// Money the colony earns, counted in the mission summary while the mission runs.
#include "colony/economy/colony.h"
#include "colony/economy/colony_numbers.h"
#include "colony/missions/mission.h"

void Colony_Earn(Colony* c, double amount) {
    Colony_StoreFloat(&g_fMoney, g_fMoney + amount);
    if (c && MissionList_GetResult(&g_MissionList) == 0)
        Colony_StoreFloat(&c->fSummaryIncome, c->fSummaryIncome + amount);
}
