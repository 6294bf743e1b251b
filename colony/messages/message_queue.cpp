// The trigger queue that every part of the game posts its events and actions to.
#include <cstdio>
#include <cstdlib>

#include "colony/messages/text_list.h"
#include "platform/runtime/kor_runtime.h"

TriggerQueue g_MessageList = {};

namespace {

void CopyArg(char* to, const char* from) { snprintf(to, KOR_TRIGGER_ARG, "%s", from ? from : ""); }

}  // namespace

void MessageList_Add(TriggerQueue* queue, int code, const char* arg1, const char* arg2, const char* arg3,
                     int isAction) {
    if (!queue)
        return;
    TriggerEntry** head = isAction ? &queue->pActions : &queue->pEvents;
    TriggerEntry* tail = *head;
    while (tail && tail->pNext)
        tail = tail->pNext;
    TriggerEntry* e = static_cast<TriggerEntry*>(calloc(1, sizeof(TriggerEntry)));
    if (!e)
        return;
    e->nCode = code;
    CopyArg(e->aszArgs[0], arg1);
    // The original rules move the third argument of a queued action into the second.
    const bool shifted = isAction && tail && !g_bFixedRules;
    CopyArg(e->aszArgs[1], shifted ? arg3 : arg2);
    CopyArg(e->aszArgs[2], shifted ? "" : arg3);
    if (tail)
        tail->pNext = e;
    else
        *head = e;
}
