// Deciding a mission by its objectives, and what a win pays.
#include <climits>
#include <cmath>
#include <cstring>

#include "app/object/app_globals.h"
#include "colony/buildings/building.h"
#include "colony/calendar/calendar.h"
#include "colony/economy/colony.h"
#include "colony/economy/colony_numbers.h"
#include "colony/missions/mission.h"
#include "colony/profiles/profile.h"
#include "creatures/store/terrain_objects.h"

namespace {

// True when at least one building type marked as an enemy target has been placed. Without a
// building table it is false, which fails an enemy-killing objective.
bool TargetPlaced(void) {
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i) {
        const Building* b = g_ppBuildings[i];
        if (b && b->bEnemyTarget && b->nPlaced > 0)
            return true;
    }
    return false;
}

// Called for codes 1 and 2 only: 2 compares elapsed time, 1 a date given as month, then year.
bool DeadlinePassed(const TriggerEntry* o) {
    // Strict, so a limit of 10 is still kept at exactly 10.
    if (o->nCode == 2)
        return g_fColonyTimeData > TriggerArg_Float(o->aszArgs[0]);
    // One is taken off the current month so that the given month itself is still in time: for
    // month 5, a Calendar_Month of 5 compares 5 <= 4 and holds, while 6 compares 5 <= 5 and has
    // passed.
    const int32_t year = Calendar_Year(g_fToday), month = Calendar_Month(g_fToday) - 1;
    const int32_t givenMonth = TriggerArg_Int(o->aszArgs[0]), givenYear = TriggerArg_Int(o->aszArgs[1]);
    return givenYear < year || (givenYear == year && givenMonth <= month);
}

// '+' at least, '-' at most; any other sign is never met.
bool SignedMet(float value, const TriggerEntry* o) {
    // The bound is the first argument and the sign the first character of the second; both bounds
    // are inclusive.
    const double bound = TriggerArg_Float(o->aszArgs[0]);
    if (o->aszArgs[1][0] == '+')
        return value >= bound;
    if (o->aszArgs[1][0] == '-')
        return value <= bound;
    return false;
}

bool GoodsHeld(const char* name, double amount) {
    for (int i = 0; g_Colony.pGoods && i < g_Colony.nGoods; ++i)
        if (strcmp(g_Colony.pGoods[i].szName, name) == 0 && g_Colony.pGoods[i].fStock >= amount)
            return true;
    return false;
}

// Whether a counted objective is met.
bool Met(const Mission* m, const TriggerEntry* o) {
    const char* a1 = o->aszArgs[0];
    switch (o->nCode) {
    case 14:
        // Having no enemies left is not enough while the script can still send more; its end must
        // have been reached too.
        return m->bEndOfScript && g_nEnemyObjects <= 0;
    case 3: {
        // The null test covers an id for which no building type is found.
        const Building* b = Building_Type(FindBuildingIndexById(TriggerArg_Int(a1)));
        return b && b->nActive >= TriggerArg_Int(o->aszArgs[1]);
    }
    case 4:
        return true;
    case 5:
        return g_fMoney >= TriggerArg_Float(a1);
    case 6:
        return SignedMet(g_ColonyStats.fMorale, o);
    case 7:
        return SignedMet(g_ColonyStats.fAttraction, o);
    case 8:
        return SignedMet(g_ColonyStats.fEnvironment, o);
    case 9:
        return g_ColonyStats.lPopulation >= TriggerArg_Int(a1);
    case 10:
        return g_Colony.lTourists >= TriggerArg_Int(a1);
    case 11:
        return g_Colony.lPrisoners >= TriggerArg_Int(a1);
    case 12:
        return g_Colony.lMaxPrisoners >= TriggerArg_Int(a1);
    case 13:
        return GoodsHeld(a1, TriggerArg_Float(o->aszArgs[1]));
    default:
        return false;
    }
}

// Leaves out the deadlines 1 and 2, which can only fail a mission, and codes unknown to Met.
bool Counted(int code) { return code >= 3 && code <= 14; }

}  // namespace

// Records the win, fills the colony's summary and pays the profile. The steps depend on each
// other: the skill points are stored before the payment and the score use them, and the completed
// flag is read before it is set.
void Mission_Win(Mission* m) {
    if (!m)
        return;
    // Mission_CheckObjectives takes more than 13 warnings as a win, so the count must not carry
    // over into the next mission.
    g_nMissionWarnings = g_nCheatCodeMoney = g_nCheatCodeDisasters = 0;
    m->nResult = 1;
    Colony& c = g_Colony;
    // Summed in 64 bits so that many types cannot overflow the total before it is narrowed.
    int64_t buildings = 0;
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i)
        if (g_ppBuildings[i])
            buildings += g_ppBuildings[i]->nActive;
    c.lSummaryBuildings = Colony_ToInt32((double)buildings);
    c.fSummaryMorale = g_ColonyStats.fMorale;
    c.lSummaryPopulation = g_ColonyStats.lPopulation;
    c.fSummaryAttraction = g_ColonyStats.fAttraction;
    c.fSummaryEnvironment = g_ColonyStats.fEnvironment;
    c.fSummaryRemaining = g_fMoney;
    const int32_t seconds = g_lColonyTimeData;
    const int32_t minutes = seconds / 60;
    // Whole minutes are compared: with a target of 10, 659 seconds count as 10 minutes and rate 1,
    // 11 to 20 minutes rate 2, and longer rates 3.
    c.nSummaryRating = minutes <= m->fSkillMinutes ? 1 : (minutes <= 2.0 * m->fSkillMinutes ? 2 : 3);
    // Negative target minutes (a damaged table) earn nothing rather than a NaN.
    double skill = 0.0;
    // The reward falls with the square root of the time. With 50 points and a target of 10
    // minutes, 600 seconds earn 50, 2400 earn 25 and 150 earn 100. Zero seconds earn nothing,
    // which also avoids a division by zero.
    if (seconds > 0 && m->fSkillMinutes > 0.0f)
        skill = m->fSkillPoints * std::sqrt(m->fSkillMinutes / (seconds * 0.016666668f));
    Colony_StoreFloat(&c.fSummarySkill, skill);
    // Only the low byte is the flag. Winning a completed mission again updates the summary but
    // pays no more points.
    if (!(m->bCompleted & 0xFF) && g_pPlayerProfile) {
        const int64_t points = (int64_t)g_pPlayerProfile->lSkillPoints + Colony_ToInt32(c.fSummarySkill);
        g_pPlayerProfile->lSkillPoints = Colony_ToInt32((double)points);
    }
    m->bCompleted = 1;
    // A mission that starts without money scores nothing for what is left.
    const double money = m->fFunds != 0.0f ? (double)g_fMoney * 20.0 / m->fFunds : 0.0;
    // Unspent funds add 20 when all are left and 10 when half are, while each skill point adds
    // 100, so speed usually outweighs money.
    Colony_StoreFloat(&c.fSummaryScore, money + 100.0 * c.fSummarySkill + g_ColonyStats.lPopulation +
                                            g_ColonyStats.fEnvironment + g_ColonyStats.fAttraction +
                                            g_ColonyStats.fMorale);
}

// Walks the objectives once. A deadline or a missing target fails the mission on the spot, so a
// win is decided only after the whole list has been passed. The test of nResult keeps a decided
// mission from being won, and paid, again.
void Mission_CheckObjectives(Mission* m) {
    if (!m || m->nResult != 0)
        return;
    int counted = 0, met = 0;
    for (const TriggerEntry* o = m->pObjectives; o; o = o->pNext) {
        if (o->nCode == 1 || o->nCode == 2) {
            if (DeadlinePassed(o)) {
                m->nResult = -1;
                return;
            }
            continue;
        }
        if (o->nCode == 14 && !TargetPlaced()) {
            m->nResult = -1;
            return;
        }
        if (!Counted(o->nCode))
            continue;
        ++counted;
        met += Met(m, o);
    }
    // An empty list gives 0 == 0 and wins at once, and so does one that holds only deadlines that
    // have not passed. The warnings win despite unmet objectives, but not after a failure above.
    if (met == counted || g_nMissionWarnings > 13)
        Mission_Win(m);
}

void MissionList_CheckObjectives(MissionList* list) {
    if (list && list->pCurrent)
        Mission_CheckObjectives(list->pCurrent);
}
