// The trigger queue that every part of the game posts its events and actions to, and
// the entry lists of the scripts.
#include <cstdio>
#include <cstdlib>

#include "colony/messages/text_list.h"
#include "platform/runtime/kor_runtime.h"

// Keeps singly linked lists of trigger entries, allocated with calloc and released with free. A
// queue holds separate event and action lists; MessageList_Add appends to one of them in posting
// order, and TriggerQueue_Remove takes a single entry out of whichever list holds it.
// TriggerEntry_Append and TriggerEntry_FreeList work on a bare list head, such as a message's
// conditions.
TriggerQueue g_MessageList = {};

namespace {

void CopyArg(char* to, const char* from) { snprintf(to, KOR_TRIGGER_ARG, "%s", from ? from : ""); }

// Steps through the addresses of the links, so the head and a middle entry are cut out by the same
// assignment.
bool Unlink(TriggerEntry** list, TriggerEntry* entry) {
    for (TriggerEntry** link = list; *link; link = &(*link)->pNext) {
        if (*link == entry) {
            *link = entry->pNext;
            free(entry);
            return true;
        }
    }
    return false;
}

}  // namespace

TriggerQueue* TriggerQueue_TriggerQueue(TriggerQueue* queue) {
    if (queue)
        *queue = TriggerQueue{};
    return queue;
}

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
    // With arguments a, b, c, an action queued behind another is stored under the original rules
    // as a, c and an empty third.
    CopyArg(e->aszArgs[1], shifted ? arg3 : arg2);
    CopyArg(e->aszArgs[2], shifted ? "" : arg3);
    if (tail)
        tail->pNext = e;
    else
        *head = e;
}

void TriggerQueue_Remove(TriggerQueue* queue, TriggerEntry* entry) {
    if (!queue || !entry)
        return;
    // The second search runs only when the first found nothing, as a found entry is already freed.
    if (!Unlink(&queue->pEvents, entry))
        Unlink(&queue->pActions, entry);
}

TriggerEntry* TriggerEntry_Append(TriggerEntry** list, int code) {
    if (!list)
        return nullptr;
    TriggerEntry* e = static_cast<TriggerEntry*>(calloc(1, sizeof(TriggerEntry)));
    if (!e)
        return nullptr;
    e->nCode = code;
    TriggerEntry** link = list;
    while (*link)
        link = &(*link)->pNext;
    *link = e;
    return e;
}

void TriggerEntry_FreeList(TriggerEntry** list) {
    while (list && *list) {
        TriggerEntry* next = (*list)->pNext;
        free(*list);
        *list = next;
    }
}
