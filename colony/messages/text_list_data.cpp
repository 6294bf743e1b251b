// The message data block of saved games: how often each message was shown and how
// many of it wait in the queue.
#include <climits>
#include <cstring>

#include "colony/messages/text_list.h"
#include "colony/saves_objects/object_records.h"

namespace {

int QueueLength(const TextList* list) {
    int n = 0;
    for (const MessageQueueNode* q = list->pQueue; q; q = q->pNext)
        ++n;
    return n;
}

int FindMessage(const TextList* list, const char* id) {
    for (int i = 0; i < list->nMessages; ++i)
        if (list->ppMessages[i]->pszId && strcmp(list->ppMessages[i]->pszId, id) == 0)
            return i;
    return -1;
}

}  // namespace

void TextList_WriteMessageData(const TextList* list, FILE* file) {
    if (!list || !file)
        return;
    fprintf(file, "[MISSION_MESSAGE_DATA] ");
    for (int i = 0; i < list->nMessages; ++i) {
        const Message* m = list->ppMessages[i];
        // A message without an id could not be found again, and would shift the block.
        if (m->pszId && m->pszId[0])
            fprintf(file, "%s %d %d ", m->pszId, m->nShown, m->nQueued);
    }
    fprintf(file, "[MISSION_MESSAGE_DATA_END] \n");
}

void TextList_ReadMessageData(TextList* list, FILE* file) {
    if (!list || !file)
        return;
    int queued = QueueLength(list);
    char id[128];
    while (Sf_Word(file, id, sizeof id) && strcmp(id, "[MISSION_MESSAGE_DATA_END]") != 0) {
        if (strcmp(id, "[MISSION_MESSAGE_DATA]") == 0)
            continue;
        int32_t shown = 0, count = 0;
        if (!Sf_Int(file, &shown) || !Sf_Int(file, &count))
            return;
        const int index = FindMessage(list, id);
        if (index < 0)
            continue;
        Message* m = list->ppMessages[index];
        int restored = 0;
        for (; restored < count && queued < KOR_MESSAGE_QUEUE_MAX; ++restored, ++queued)
            TextList_Show(list, index, 0);
        const int64_t total = (int64_t)m->nShown + shown - restored;
        m->nShown = total < 0 ? 0 : (total > INT_MAX ? INT_MAX : (int)total);
    }
}
