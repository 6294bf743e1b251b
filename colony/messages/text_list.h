// Scripted messages: text lists with their shown queue, the trigger entries of
// triggers, conditions and actions, and the event and action queues.
#pragma once

#include <cstdint>
#include <cstdio>

#include "colony/text/modifier.h"

struct CD3DFont;
struct IDirect3DDevice8;
struct IDirect3DTexture8;
struct IDirect3DVertexBuffer8;
struct KorTok;

#define KOR_TRIGGER_ARG 32       // an argument holds at most 31 characters
#define KOR_MESSAGE_TEXT 1024    // a message's text before wrapping, with its zero
#define KOR_MESSAGE_WRAP 80      // columns of a wrapped message line
#define KOR_EVENTS_PER_STEP 10000  // events one list matches in one step
// Queue entries a message data block may restore into one list: a damaged save
// cannot make the queue grow without bound.
#define KOR_MESSAGE_QUEUE_MAX 10000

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

// The pictures of one speaker, drawn beside the speaking message.
struct SpeakerPictureSet {
    IDirect3DTexture8* apFrames[8];
    int nFrames;               // 8
    char szName[32];
};

// ppMessages is null when nMessages is 0; every entry is a message.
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

// One row of a key table of the script files: the key, the entry's code, how many
// arguments follow it, and the list it goes to (0 triggers shown once, 1 triggers,
// 2 conditions, 3 actions).
struct TriggerKeyRow {
    const char* pszKey;
    int nCode;
    int nArgs;
    int nList;
};

struct TriggerKeyTable {
    const TriggerKeyRow* pRows;
    int nRows;
};

// Reading contexts of the script files: which answer an action or modifier belongs to.
#define KOR_CONTEXT_NEUTRAL 0
#define KOR_CONTEXT_YES 1
#define KOR_CONTEXT_NO 2

extern TriggerQueue g_MessageList;
extern TextList g_Advisors;
extern TextList g_SpecialRequests;
extern TextBox g_SpecialComments;

// The speaker display, shared by all lists because one speaks at a time.
extern int g_nSpeakerAlpha;          // fade level 0..255
extern int g_nSpeakerFade;           // 1 fading in or showing, -1 fading out
extern int g_bSpeakerNewMessage;     // the head is new and not yet announced
extern int g_nSpeakerFrame;          // picture frame 0..7
extern uint32_t g_tSpeakerFrameTime; // last frame change
extern uint32_t g_tMessagesResetTime;  // set by TextList_Reset

extern const TriggerKeyTable g_TriggerKeys;  // the trigger keys (lists 0 and 1)
extern const TriggerKeyTable g_ActionKeys;   // the action and condition keys (lists 3, 2)

// --- text_list.cpp: records ---
// A message with the defaults (15 s, priority 0, unlimited, colour 100 255 120);
// null when memory runs out.
Message* Message_New(void);
// Frees a message with everything it owns; null is ignored.
void Message_Free(Message* m);
// Empty list (no messages, queue or picture sets), screen 800 by 600. Null: nothing.
void TextList_TextList(TextList* list);
void TextList_Init(TextList* list);
// The same plus scroll line 0 and history off; returns box.
TextBox* TextBox_TextBox(TextBox* box);
// Free every message, the message array, the queue and the picture sets; the list
// is left empty and can be reloaded. All three are the same; null is ignored.
void TextList_Clear(TextList* list);
void TextList_Destroy(TextList* list);
void TextList_Destroy2(TextList* list);
// Frees every message and the array (the queue and picture sets stay). Null: nothing.
void TextList_FreeMessages(TextList* list);
// Frees the queue's nodes. Null: nothing.
void TextList_FreeQueue(TextList* list);
// Nonzero when the queue is not empty; 0 for null.
int TextList_HasEntries(const TextList* list);
// The message at that index; null outside the list.
Message* TextList_Message(const TextList* list, int index);

// --- text_list_load.cpp ---
// (Re)loads a list from a file relative to the emulated current directory: 0 when
// it cannot be opened (the list is left empty), else the number of waves the shipped
// scripts' patch changed. Null list or name: 0.
int LoadTextList(TextList* list, const char* name);
// A message text from its words up to "[TXT_END]" (or the end): "[NL]" a line
// break, "[PLAYER]" the player's name with "_" as spaces; cleaned and wrapped into
// text (KOR_MESSAGE_TEXT bytes).
void TextList_ReadText(KorTok* file, char* text);
// Breaks the text's lines at the last space within 80 columns, in place.
void TextList_WrapText(char* text);

// --- text_list_queue.cpp ---
// Queues message index by priority (see the queue's order); keepHead nonzero never
// puts it before the head. Its shown and queued counts grow even when the node
// cannot be allocated. Nothing for an index outside the list.
void TextList_Show(TextList* list, int index, int keepHead);
// Answers the head: its actions and modifiers (1 yes, other no), then the head is
// removed and freed (its queued count stays). Nothing on an empty queue.
void TextList_Answer(TextList* list, TriggerQueue* queue, int answer);
// Posts the node's message's yes (answer 1) or no actions to queue's action list in
// order and applies its yes or no modifiers. Null arguments: nothing.
void TextList_ApplyAnswer(TextList* list, TriggerQueue* queue, const MessageQueueNode* node, int answer);
// Removes every node queued longer than its message's duration, lowering the
// message's queued count.
void TextList_Expire(TextList* list);
// 0 rewinds; otherwise moves the scroll line by lines, not down past the content
// height and never below 0. Null: nothing.
void TextList_Scroll(TextBox* box, int lines);

// --- text_list_reset.cpp ---
// Every message's shown and queued counts to 0, the queue freed and the speaker
// display restarted (fade in from 0, the head announced); null is ignored.
void TextList_Reset(TextList* list);
// Frees every queued event and action; the queue is empty afterwards. Null: nothing.
void TriggerQueue_Free(TriggerQueue* queue);

// --- text_list_conditions.cpp ---
// 1 when every condition of message index holds (one generator draw first, then
// one more for each probability condition reached); 0 for an index outside the list.
int TextList_CheckConditions(TextList* list, int index);
// Index of the first building type whose id is id, or -1.
int FindBuildingIndexById(int32_t id);
// Applies every modifier of research type index once; nothing for an index outside
// the table.
void Research_ApplyUnlocks(int index);

// --- text_list_data.cpp: the message data block of saved games ---
// Writes "[MISSION_MESSAGE_DATA] ", "id shown queued " for every message with an id,
// then "[MISSION_MESSAGE_DATA_END] \n". Null arguments: nothing.
void TextList_WriteMessageData(const TextList* list, FILE* file);
// Reads a block written so: each message named queues its queued count again (at
// most KOR_MESSAGE_QUEUE_MAX nodes in the list) and gets its shown count back. Ends
// at the end key, the end of the file or a count that cannot be read.
void TextList_ReadMessageData(TextList* list, FILE* file);

// --- text_list_draw.cpp: messages as text ---
// The message's colour with that alpha (each part taken as a byte).
uint32_t TextList_Colour(const Message* m, int alpha);
// Draws the head message's text at (x, y) in its colour; 0 when the queue is empty
// (or its head names no message), else 1.
int TextList_DrawCurrent(TextList* list, CD3DFont* font, float x, float y);
// The comments box at (x, y): the queued comments from the latest back, or (with
// bHistory) every comment queued at least once, the most queued first with its count;
// lines of at most 88 characters, 17 from the scroll line on. Nothing without a head.
void TextBox_Draw(TextBox* box, CD3DFont* font, float x, float y);

// --- speaker_draw.cpp ---
// One frame of the speaking advisor for the list's head: fades in, announces a new
// head (event 8, its sound; a negative duration follows the sound), draws the text
// and the speaker's picture, and when its time is over fades out and answers it yes.
// Nothing on an empty queue.
void TextList_DrawSpeaker(TextList* list, CD3DFont** ppFont, TriggerQueue* queue, IDirect3DDevice8** ppDevice);

// --- speaker_pictures.cpp ---
// Releases every picture and the quad, empties the sets and writes "Adv.tx.del. :N"
// (N the sets' frames) to "exit.log". Null: nothing.
void TextList_ReleaseTextures(TextList* list);
// Makes the quad and loads each speaker's eight frames "<name>_<f>.bmp" once (a set
// that exists is reused); every message gets its set's index (-1 out of memory).
void TextList_LoadTextures(TextList* list, IDirect3DDevice8* device);

// --- message_queue.cpp ---
// Both lists empty; returns queue.
TriggerQueue* TriggerQueue_TriggerQueue(TriggerQueue* queue);
// Appends an entry (malloc'd; its consumer frees it) to the queue's event list
// (isAction 0) or action list (any other value), each argument cut to 31
// characters, a null argument read as "". Under the original rules an action
// appended behind another action gets arg3 as its second argument and an empty
// third. Out of memory, or a null queue, the entry is dropped.
void MessageList_Add(TriggerQueue* queue, int code, const char* arg1, const char* arg2, const char* arg3,
                     int isAction);
// Unlinks the entry from the event list, else from the action list, and frees it; an
// entry in neither is left alone.
void TriggerQueue_Remove(TriggerQueue* queue, TriggerEntry* entry);
// Appends a new entry with the code and empty arguments at the end of *list and
// returns it; null when out of memory (the list unchanged).
TriggerEntry* TriggerEntry_Append(TriggerEntry** list, int code);
// Frees a list of entries and sets it empty.
void TriggerEntry_FreeList(TriggerEntry** list);

// --- trigger_args.cpp: the texts of the arguments as numbers ---
// A decimal integer at the start of the text, as atol reads it, held in 32 bits; 0
// when none (or null).
int32_t TriggerArg_Int(const char* text);
// A decimal number at the start of the text, as atof reads it; 0 for none, for
// infinities, NaNs and hex forms.
double TriggerArg_Float(const char* text);
// 1 when the whole text is one decimal number.
int TriggerArg_IsNumber(const char* text);

// --- trigger_keys.cpp ---
// For the row of table whose key is token: appends an entry with its code to the
// message's triggers (lists 0 and 1; list 0 also makes it show once), conditions
// (2) or yes or no actions (3, by context) and reads its arguments; an add-objects
// action also takes an optional interval number from the rest of its line. 1 when a
// row matched, else 0 (nothing read). A null message reads the arguments and drops them.
int TriggerKeys_Apply(const TriggerKeyTable* table, const char* token, Message* message, int context,
                      KorTok* file);
// Reads n arguments (tokens of at most 31 characters; a failed read leaves it
// empty) into entry, which may be null (the tokens are read and dropped).
void TriggerEntry_ReadArgs(TriggerEntry* entry, int n, KorTok* file);

// --- trigger_events.cpp ---
// Matches the queued events (at most KOR_EVENTS_PER_STEP) against the list's
// eligible messages whose conditions hold, queueing those a trigger matches; with
// consume nonzero each event is removed after it. Null arguments: nothing.
void TextList_ProcessEvents(TextList* list, TriggerQueue* queue, int consume);

// --- trigger_actions.cpp ---
// Carries out the first action of the list (destroy, disaster, wave, end of script);
// a wave that waits, or an unknown code, stays at the head. Null: nothing.
void TriggerQueue_ProcessActions(TriggerQueue* queue);
// One object of a wave on the ring around the map at angle (radians).
void Wave_SpawnOne(const char* type, float angle);

// --- wave_patch.cpp ---
// Adjusts the waves of the five shipped mission scripts when path names one of them;
// the number of actions changed.
int TextList_PatchShippedWaves(TextList* list, const char* path);
