// Starting the scripted messages over: the shown counts and the queues emptied.
#include "app/object/app_globals.h"
#include "colony/messages/text_list.h"

// Clears both counts and the queue of a list, and returns the shared speaker display to its
// starting values, noting the time at which this happened.
void TextList_Reset(TextList* list) {
    if (!list)
        return;
    for (int i = 0; list->ppMessages && i < list->nMessages; ++i) {
        if (Message* m = list->ppMessages[i])
            m->nShown = m->nQueued = 0;
    }
    TextList_FreeQueue(list);
    g_nSpeakerAlpha = 0;
    g_nSpeakerFade = 1;
    g_bSpeakerNewMessage = 1;
    g_tMessagesResetTime = g_tNow;
}

// Frees the events and actions still waiting, not the queue object itself.
void TriggerQueue_Free(TriggerQueue* queue) {
    if (!queue)
        return;
    TriggerEntry_FreeList(&queue->pEvents);
    TriggerEntry_FreeList(&queue->pActions);
}
