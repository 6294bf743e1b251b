// Text list records: messages, construction and freeing.
#include <cstdlib>
#include <cstring>

#include "colony/messages/text_list.h"

// Builds, empties and looks up text lists and the messages they own. Message_New returns a zeroed
// record with its other defaults filled in, and Message_Free releases it with its strings, entry
// lists and modifier arrays, which must therefore come from malloc or its relatives.
// TextList_TextList overwrites a list without freeing anything, so a filled list has to pass
// through TextList_Clear first. Clearing twice does no harm, as the freed pointers become null and
// the counts 0.
Message* Message_New(void) {
    Message* m = static_cast<Message*>(calloc(1, sizeof(Message)));
    if (!m)
        return nullptr;
    m->fDuration = 15.0f;
    m->nOccurrence = -1;
    m->nRed = 100;
    m->nGreen = 255;
    m->nBlue = 120;
    return m;
}

void Message_Free(Message* m) {
    if (!m)
        return;
    free(m->pszId);
    free(m->pszText);
    free(m->pszPerson);
    TriggerEntry_FreeList(&m->pTriggers);
    TriggerEntry_FreeList(&m->pConditions);
    TriggerEntry_FreeList(&m->pYesActions);
    TriggerEntry_FreeList(&m->pNoActions);
    free(m->pYesModifiers);
    free(m->pNoModifiers);
    free(m);
}

void TextList_TextList(TextList* list) {
    if (!list)
        return;
    *list = TextList{};
    list->nScreenW = 800;
    list->nScreenH = 600;
}

void TextList_Init(TextList* list) { TextList_TextList(list); }

TextBox* TextBox_TextBox(TextBox* box) {
    if (!box)
        return nullptr;
    TextList_TextList(box);
    box->nScroll = 0;
    box->bHistory = 0;
    return box;
}

void TextList_FreeMessages(TextList* list) {
    if (!list)
        return;
    for (int i = 0; list->ppMessages && i < list->nMessages; ++i)
        Message_Free(list->ppMessages[i]);
    free(list->ppMessages);
    list->ppMessages = nullptr;
    // Queue nodes hold message indexes, so for nodes that remain TextList_Message now returns
    // null.
    list->nMessages = 0;
}

void TextList_FreeQueue(TextList* list) {
    if (!list)
        return;
    while (MessageQueueNode* n = list->pQueue) {
        // The head moves on before the node is freed, since pNext cannot be read afterwards.
        list->pQueue = n->pNext;
        free(n);
    }
}

void TextList_Clear(TextList* list) {
    if (!list)
        return;
    // The quad is left alone here; TextList_ReleaseTextures or the next MakeQuad releases it.
    TextList_FreeMessages(list);
    TextList_FreeQueue(list);
    // The sets' textures belong to the device and are released with it.
    for (int i = 0; list->ppSpeakerSets && i < list->nSpeakerSets; ++i)
        free(list->ppSpeakerSets[i]);
    free(list->ppSpeakerSets);
    list->ppSpeakerSets = nullptr;
    list->nSpeakerSets = 0;
}

void TextList_Destroy(TextList* list) { TextList_Clear(list); }

void TextList_Destroy2(TextList* list) { TextList_Clear(list); }

int TextList_HasEntries(const TextList* list) { return list && list->pQueue ? 1 : 0; }

Message* TextList_Message(const TextList* list, int index) {
    if (!list || !list->ppMessages || index < 0 || index >= list->nMessages)
        return nullptr;
    return list->ppMessages[index];
}
