// A new game: the colony, its tables' running values, the date, the scripts and the
// clocks start over. The map is the caller's.
#include <cstdlib>
#include <cstring>

#include "app/object/app_globals.h"
#include "colony/buildings/building.h"
#include "colony/calendar/calendar.h"
#include "colony/disasters/disaster.h"
#include "colony/economy/colony.h"
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/placing/placing.h"
#include "colony/tables/type_tables.h"
#include "colony/tools/tool_state.h"
#include "creatures/store/terrain_objects.h"
#include "platform/runtime/kor_clock.h"

namespace {

void ResetTables(void) {
    for (int i = 0; g_pPersonnel && i < g_nPersonnelTypes; ++i)
        g_pPersonnel[i].lCount = 0;
    memset(g_apDockObjects, 0, sizeof g_apDockObjects);
    for (int i = 0; g_pResearch && i < g_nResearch; ++i)
        g_pResearch[i].nState = -1;
    if (!g_pLoans)
        g_pLoans = static_cast<Loan*>(calloc(KOR_LOAN_SLOTS, sizeof(Loan)));
    for (int i = 0; g_pLoans && i < KOR_LOAN_SLOTS; ++i)
        Loan_Reset(&g_pLoans[i]);
}

void ResetFigures(void) {
    g_fMoney = 1000000.0f;
    g_fToday = 0.0f;
    g_ColonyStats = ColonyStats{};
    g_ColonyStats.fDataBasic0 = 1000000.0f;
    memset(g_fColonyDataPercent, 0, sizeof g_fColonyDataPercent);
    g_fDayLength = 1500.0f;
    g_fGeneralData1 = 0.6f;
    g_nNextLightId = g_nLightIdBase;
}

// Costs, build times and service lives as the files give them, without modifiers;
// then the types that can be built now are known to be available.
void ResetBuildingTypes(void) {
    for (int i = 0; i < g_nBuildings; ++i) {
        Building* b = Building_Type(i);
        if (!b)
            continue;
        b->bAvailable = 0;
        b->fCost = b->fBaseCost;
        b->fCostPercent = b->fCostModifier = 0.0f;
        b->lBuildDays = b->lBaseBuildDays;
        b->fBuildDaysPercent = 0.0f;
        b->lBuildDaysModifier = 0;
        b->lServiceLife = b->lBaseServiceLife;
        b->fServiceLifePercent = 0.0f;
        b->lServiceLifeModifier = 0;
    }
    for (int i = 0; i < g_nBuildings; ++i)
        if (App_CanBuild(i))
            Building_Type(i)->bAvailable = 1;
}

void ResetWeapons(void) {
    for (int i = 0; g_pWeapons && i < g_nWeapons; ++i) {
        g_pWeapons[i].lStock = 0;
        g_pWeapons[i].fGrowth = g_pWeapons[i].fGrowthPercent = 0.0f;
    }
}

// Day 1 of a mission; otherwise today's month and year of the UTC calendar (the day
// of the month is not used).
void StartDate(void) {
    g_fToday = 1.0f;
    if (g_MissionList.pCurrent)
        return;
    int year = 0, month = 1;
    KorClock_UtcDate(&year, &month, nullptr);
    g_fToday = (float)((month - 1) * 30 + year * 360);
}

void ResetScripts(void) {
    DisasterList_StopAll(&g_DisasterTypes);
    TextList_Reset(&g_Advisors);
    TextList_Reset(&g_SpecialComments);
    TextList_Reset(&g_SpecialRequests);
    MissionList_ResetAll(&g_MissionList);
    MissionList_ResetAll(&g_SandboxList);
    TriggerQueue_Free(&g_MessageList);
    // No mission has this id, so neither list has a current one.
    MissionList_Select(&g_MissionList, "###");
    MissionList_Select(&g_SandboxList, "###");
}

}  // namespace

void App_NewGame(CMyD3DApplication* app) {
    (void)app;
    g_nSelectedBuilding = 0;
    ResetTables();
    ResetFigures();
    Colony_Reset(&g_Colony);
    ResetBuildingTypes();
    ResetWeapons();
    StartDate();
    ResetScripts();
    g_lColonyTimeData = 0;
    g_fColonyTimeData = 0.0f;
    g_tNow = g_tLastDayTick = KorClock_Ms();
}
