// The queue of shown messages: queueing by priority, answers, expiry and the scroll
// line of the comments box.
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "app/object/app_globals.h"
#include "colony/messages/text_list.h"
#include "colony/services/game_services.h"

namespace {

// Keeps the waiting messages in a doubly linked list by ascending priority number, apart from a
// head the caller asks to keep, so the head is the message answered next. TextList_Show inserts a
// node, TextList_Answer carries out and removes the head, and TextList_Expire drops nodes past
// their duration. Nodes hold an index, not a pointer, and a node whose message is not found counts
// as priority 0.
int Priority(const TextList* list, const MessageQueueNode* n) {
    const Message* m = TextList_Message(list, n->nMessage);
    return m ? m->nPriority : 0;
}

void Raise(int* count) {
    if (*count < INT_MAX)
        ++*count;
}

void Unlink(TextList* list, MessageQueueNode* n) {
    if (n->pPrev)
        n->pPrev->pNext = n->pNext;
    else
        list->pQueue = n->pNext;
    if (n->pNext)
        n->pNext->pPrev = n->pPrev;
}

int LineBreaks(const char* text) {
    int n = 0;
    for (; text && *text; ++text)
        n += *text == '\n';
    return n;
}

}  // namespace

void TextList_Show(TextList* list, int index, int keepHead) {
    Message* m = TextList_Message(list, index);
    if (!m)
        return;
    // Both counts rise even if the node below cannot be allocated.
    Raise(&m->nShown);
    Raise(&m->nQueued);
    MessageQueueNode* node = static_cast<MessageQueueNode*>(calloc(1, sizeof(MessageQueueNode)));
    if (!node)
        return;
    node->nMessage = index;
    node->tShown = g_tNow;
    MessageQueueNode* head = list->pQueue;
    if (!head || (!keepHead && Priority(list, head) > m->nPriority)) {
        node->pNext = head;
        if (head)
            head->pPrev = node;
        list->pQueue = node;
        return;
    }
    // Equal priorities keep their order: the new node goes after them.
    MessageQueueNode* prev = head;
    // A 3 added to 1, 3, 5 lands between 3 and 5. With keepHead set the new node never passes the
    // head, so a 2 added to a lone 5 goes second.
    while (prev->pNext && Priority(list, prev->pNext) <= m->nPriority)
        prev = prev->pNext;
    node->pPrev = prev;
    node->pNext = prev->pNext;
    if (prev->pNext)
        prev->pNext->pPrev = node;
    prev->pNext = node;
}

void TextList_ApplyAnswer(TextList* list, TriggerQueue* queue, const MessageQueueNode* node, int answer) {
    const Message* m = list && node ? TextList_Message(list, node->nMessage) : nullptr;
    if (!m)
        return;
    // Any answer other than 1 is a no. The actions are only posted to the queue here, while the
    // modifiers are applied at once.
    const bool yes = answer == 1;
    for (const TriggerEntry* a = yes ? m->pYesActions : m->pNoActions; a; a = a->pNext)
        MessageList_Add(queue, a->nCode, a->aszArgs[0], a->aszArgs[1], a->aszArgs[2], 1);
    const Modifier* mods = yes ? m->pYesModifiers : m->pNoModifiers;
    const int count = yes ? m->nYesModifiers : m->nNoModifiers;
    for (int i = 0; mods && i < count; ++i)
        Game_ApplyModifier(&mods[i]);
}

void TextList_Answer(TextList* list, TriggerQueue* queue, int answer) {
    if (!list || !list->pQueue)
        return;
    MessageQueueNode* head = list->pQueue;
    // This must come before the head is freed, as the node supplies the message index.
    TextList_ApplyAnswer(list, queue, head, answer);
    Unlink(list, head);
    free(head);
}

void TextList_Expire(TextList* list) {
    if (!list)
        return;
    for (MessageQueueNode* n = list->pQueue; n;) {
        MessageQueueNode* next = n->pNext;
        Message* m = TextList_Message(list, n->nMessage);
        // The clock wraps after 49 days: the age is the shorter way round.
        const int64_t age = llabs((int64_t)(int32_t)(g_tNow - n->tShown));
        // The duration is in seconds and the clock in milliseconds: with a duration of 8, a node
        // stays at an age of 8000 and goes at 8001.
        if (!m || (double)age > (double)m->fDuration * 1000.0) {
            if (m && m->nQueued > 0)
                --m->nQueued;
            Unlink(list, n);
            free(n);
        }
        n = next;
    }
}

void TextList_Scroll(TextBox* box, int lines) {
    if (!box)
        return;
    if (lines == 0) {
        box->nScroll = 0;
        return;
    }
    // Each message counts its line breaks plus 2: texts with 1 and 0 breaks give -4 + 3 + 2 = 1,
    // so scrolling down is refused once the scroll line is 1 or more.
    int64_t height = -4;
    for (const MessageQueueNode* n = box->pQueue; n; n = n->pNext) {
        const Message* m = TextList_Message(box, n->nMessage);
        height += LineBreaks(m ? m->pszText : nullptr) + 2;
    }
    if (lines > 0 && box->nScroll >= height)
        return;
    int64_t scroll = (int64_t)box->nScroll + lines;
    box->nScroll = scroll < 0 ? 0 : (scroll > INT_MAX ? INT_MAX : (int)scroll);
}
