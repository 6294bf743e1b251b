// Starting the scripted messages over: the shown counts and the queues emptied.
#include <cstdlib>

#include "colony/messages/text_list.h"

namespace {

void FreeEntries(TriggerEntry** list) {
    while (TriggerEntry* e = *list) {
        *list = e->pNext;
        free(e);
    }
}

}  // namespace

void TextList_Reset(TextList* list) {
    if (!list)
        return;
    for (int i = 0; list->ppMessages && i < list->nMessages; ++i) {
        if (Message* m = list->ppMessages[i])
            m->nShown = m->nQueued = 0;
    }
    while (MessageQueueNode* n = list->pQueue) {
        list->pQueue = n->pNext;
        free(n);
    }
}

void TriggerQueue_Free(TriggerQueue* queue) {
    if (!queue)
        return;
    FreeEntries(&queue->pEvents);
    FreeEntries(&queue->pActions);
}
