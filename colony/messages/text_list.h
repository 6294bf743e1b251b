// Scripted messages: text lists with their shown queue, the trigger entries of
// triggers, conditions and actions, and the event and action queues.
#pragma once

#include <cstdint>

#include "colony/text/modifier.h"

struct IDirect3DVertexBuffer8;
struct SpeakerPictureSet;

#define KOR_TRIGGER_ARG 32  // an argument holds at most 31 characters

// A trigger, condition, action, queued event or mission objective.
struct TriggerEntry {
    int nCode;
    char aszArgs[3][KOR_TRIGGER_ARG];
    TriggerEntry* pNext;
};

// One message of a text list; owned by its list.
struct Message {
    char* pszId;               // [MESSAGE]
    char* pszText;             // [TXT], wrapped
    char* pszPerson;           // [PERSON] speaker picture name
    float fDuration;           // [DURATION] seconds shown (15)
    int nPriority;             // [PRIORITY], smaller first
    int nOccurrence;           // [OCCURRENCE], -1 unlimited
    int nShown;                // times it entered the queue
    int nQueued;               // its entries now in the queue
    TriggerEntry* pTriggers;
    TriggerEntry* pConditions;
    TriggerEntry* pYesActions;
    TriggerEntry* pNoActions;
    Modifier* pYesModifiers;
    Modifier* pNoModifiers;
    int nYesModifiers;
    int nNoModifiers;
    int nSpeaker;              // speaker's picture set in the list
    int nRed, nGreen, nBlue;   // [TXT_COLOR]: 100, 255, 120
    Message* pNext;            // next message while the file is read
};

// One shown message in a list's queue (ordered by priority; the head is on screen).
struct MessageQueueNode {
    int nMessage;              // index into ppMessages
    uint32_t tShown;           // g_tNow when queued
    MessageQueueNode* pNext;
    MessageQueueNode* pPrev;
};

struct TextList {
    MessageQueueNode* pQueue;
    Message** ppMessages;      // file order
    int nMessages;
    IDirect3DVertexBuffer8* pSpeakerQuad;
    SpeakerPictureSet** ppSpeakerSets;
    int nSpeakerSets;
    int nScreenW, nScreenH;    // 800 by 600 until the device exists
};

// The comments list: a text list with a scroll line and a history switch.
struct TextBox : TextList {
    int nScroll;               // first shown line of the history
    int bHistory;
};

// The event and action queues; lists appended at the tail, freed by their consumers.
struct TriggerQueue {
    TriggerEntry* pEvents;
    TriggerEntry* pActions;
};

extern TriggerQueue g_MessageList;
extern TextList g_Advisors;
extern TextList g_SpecialRequests;
extern TextBox g_SpecialComments;

// --- message_queue.cpp ---
// Appends an entry (malloc'd; its consumer frees it) to the queue's event list
// (isAction 0) or action list (any other value), each argument cut to 31
// characters, a null argument read as "". Under the original rules an action
// appended behind another action gets arg3 as its second argument and an empty
// third. Out of memory, or a null queue, the entry is dropped.
void MessageList_Add(TriggerQueue* queue, int code, const char* arg1, const char* arg2, const char* arg3,
                     int isAction);

// --- text_list_reset.cpp ---
// Every message's shown and queued counts to 0 and the queue freed; null is ignored.
void TextList_Reset(TextList* list);
// Frees every queued event and action; the queue is empty afterwards. Null: nothing.
void TriggerQueue_Free(TriggerQueue* queue);
