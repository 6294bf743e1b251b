// The conditions a message needs before it may be queued, and the look-ups they use.
#include <cstring>

#include "colony/buildings/building.h"
#include "colony/calendar/calendar.h"
#include "colony/economy/colony.h"
#include "colony/messages/text_list.h"
#include "colony/saves/save_file.h"
#include "colony/services/game_services.h"
#include "colony/tables/type_tables.h"
#include "platform/runtime/kor_runtime.h"

namespace {

// Walks a message's linked list of conditions and stops at the first that fails, so a message
// without conditions passes. Each entry's code picks a test in Holds, which turns the text
// arguments into numbers and compares them with global colony state; an unknown code counts as
// met. Two further functions look up a building by its id and apply the modifiers of a research
// entry.
bool Between(double low, double value, double high) { return low <= value && value <= high; }

// A sign argument: '-' at most, '+' at least, anything else holds.
bool Signed(char sign, double value, double bound) {
    if (sign == '-')
        return value <= bound;
    if (sign == '+')
        return value >= bound;
    return true;
}

// An id that matches no message holds as well; if several messages share the id, each must have
// been shown.
bool AllShown(const TextList* list, const char* id) {
    for (int i = 0; i < list->nMessages; ++i) {
        const Message* m = list->ppMessages[i];
        if (m->pszId && strcmp(m->pszId, id) == 0 && m->nShown <= 0)
            return false;
    }
    return true;
}

bool DateHolds(const TriggerEntry* c) {
    const char sign = c->aszArgs[2][0];
    if (sign != '-' && sign != '+')
        return true;
    // Months are counted as one number, so the year outweighs the month: month 3 of 2031 gives
    // 24375 and lies after month 11 of 2030, which gives 24371.
    const int64_t now = (int64_t)Calendar_Year(g_fToday) * 12 + Calendar_Month(g_fToday);
    const int64_t then = (int64_t)TriggerArg_Int(c->aszArgs[1]) * 12 + TriggerArg_Int(c->aszArgs[0]);
    return sign == '-' ? now <= then : now >= then;
}

bool Holds(const TextList* list, const TriggerEntry* c) {
    const char* a1 = c->aszArgs[0];
    const char* a2 = c->aszArgs[1];
    switch (c->nCode) {
    case 11:
        return Between(TriggerArg_Int(a1), g_ColonyStats.lWater, TriggerArg_Int(a2));
    case 12:
        return Between(TriggerArg_Int(a1), g_ColonyStats.lPower, TriggerArg_Int(a2));
    case 13:
        return Between(TriggerArg_Int(a1), g_ColonyStats.lOxygen, TriggerArg_Int(a2));
    case 14:
        return Between((float)TriggerArg_Float(a1), g_ColonyStats.fMorale, (float)TriggerArg_Float(a2));
    case 15:
        return Between((float)TriggerArg_Float(a1), g_ColonyStats.fAttraction, (float)TriggerArg_Float(a2));
    case 16:
        return Between((float)TriggerArg_Float(a1), g_ColonyStats.fEnvironment, (float)TriggerArg_Float(a2));
    case 17:
        return Between(TriggerArg_Int(a1), g_ColonyStats.lPopulation, TriggerArg_Int(a2));
    case 18:
        // The draw is 0 to 100, so an argument of 100 holds for each draw, while 0 still holds
        // when the draw is 0.
        return zr_rand() % 101 <= TriggerArg_Int(a1);
    case 19:
        return AllShown(list, a1);
    case 26: {
        const Building* b = Building_Type(FindBuildingIndexById(TriggerArg_Int(a1)));
        // A building type that cannot be found does not block the message.
        return !b || Signed(c->aszArgs[2][0], b->nActive, TriggerArg_Int(a2));
    }
    case 30:
        return Signed(a2[0], g_lColonyTimeData, TriggerArg_Int(a1));
    case 31:
        return Signed(a2[0], g_fColonyTimeData, TriggerArg_Float(a1));
    case 32:
        return DateHolds(c);
    default:
        return true;
    }
}

}  // namespace

int TextList_CheckConditions(TextList* list, int index) {
    const Message* m = TextList_Message(list, index);
    if (!m)
        return 0;
    // The result is dropped, but one draw is still taken here, before a condition with code 18
    // takes its own.
    zr_rand();
    for (const TriggerEntry* c = m->pConditions; c; c = c->pNext)
        if (!Holds(list, c))
            return 0;
    return 1;
}

int FindBuildingIndexById(int32_t id) { return FindBuildingById(id); }

void Research_ApplyUnlocks(int index) {
    if (!g_pResearch || index < 0 || index >= g_nResearch)
        return;
    const ResearchType& r = g_pResearch[index];
    for (int i = 0; r.pModifiers && i < r.nModifiers; ++i)
        Game_ApplyModifier(&r.pModifiers[i]);
}
