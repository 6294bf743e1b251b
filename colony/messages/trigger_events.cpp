// Matching the queued events against the triggers of a list's messages.
#include <cstring>

#include "colony/economy/colony.h"
#include "colony/messages/text_list.h"
#include "platform/runtime/kor_runtime.h"

namespace {

// Compares the arguments as whole numbers, so "05" matches "5" and text without leading digits
// counts as 0. The callers pass 1 or 2 for n, within the three arguments an entry holds.
bool SameNumbers(const TriggerEntry* t, const TriggerEntry* e, int n) {
    for (int i = 0; i < n; ++i)
        if (TriggerArg_Int(t->aszArgs[i]) != TriggerArg_Int(e->aszArgs[i]))
            return false;
    return true;
}

// t is the message's trigger and e the queued event with the same code. Codes 4, 5, 6 and 10
// ignore the event's arguments and test the colony's current stats.
bool Matches(const TriggerEntry* t, const TriggerEntry* e) {
    const char* t1 = t->aszArgs[0];
    switch (t->nCode) {
    case 1:
    case 29:
        // Strict comparison: a trigger of 5 stays silent for an event of 5 and matches from 6 on.
        return TriggerArg_Int(t1) < TriggerArg_Int(e->aszArgs[0]);
    case 2:
        return strcmp(e->aszArgs[0], t1) == 0 || strcmp(e->aszArgs[1], t1) == 0;
    case 3:
        return zr_rand() % 100 < TriggerArg_Int(t1);
    case 4:
        return TriggerArg_Int(t1) >= g_ColonyStats.lPower;
    case 5:
        return TriggerArg_Int(t1) >= g_ColonyStats.lWater;
    case 6:
        return TriggerArg_Int(t1) >= g_ColonyStats.lOxygen;
    case 10:
        return TriggerArg_Int(t1) >= g_ColonyStats.lPopulation;
    case 7:
    case 8:
    case 9:
        return strcmp(e->aszArgs[0], t1) == 0;
    case 20:
    case 21:
    case 23:
    case 24:
    case 25:
        return SameNumbers(t, e, 2);
    case 22:
        return SameNumbers(t, e, 1);
    default:
        return false;
    }
}

// A negative occurrence means no limit; with 1, a message is eligible while nShown is 0.
bool Eligible(const Message* m) { return m->nOccurrence < 0 || m->nShown < m->nOccurrence; }

}  // namespace

void TextList_ProcessEvents(TextList* list, TriggerQueue* queue, int consume) {
    if (!list || !queue)
        return;
    const int keepHead = list->pQueue ? 1 : 0;
    TriggerEntry* e = queue->pEvents;
    for (int n = 0; e && n < KOR_EVENTS_PER_STEP; ++n) {
        // Taken before the event can be removed, since e must not be read after that.
        TriggerEntry* next = e->pNext;
        for (int i = 0; i < list->nMessages; ++i) {
            const Message* m = list->ppMessages[i];
            if (!Eligible(m) || !TextList_CheckConditions(list, i))
                continue;
            for (const TriggerEntry* t = m->pTriggers; t; t = t->pNext) {
                if (t->nCode == e->nCode && Matches(t, e)) {
                    TextList_Show(list, i, keepHead);
                    // One event shows a message at most once, even when several of its triggers
                    // match.
                    break;
                }
            }
        }
        if (consume)
            TriggerQueue_Remove(queue, e);
        e = next;
    }
}
