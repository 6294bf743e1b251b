// The disaster types and the disasters running now: starting a disaster by its code,
// the kinds that act over time, and their end.
#pragma once

#include <cstdint>

#include "colony/tables/type_tables.h"

struct TerrainVertex;

// One running disaster in a doubly linked list, newest first.
struct ActiveDisaster {
    ActiveDisaster* pNext;  // next older
    ActiveDisaster* pPrev;  // next newer, null at the head
    int tStart;             // ms, g_tNow at the start
    float fDuration;        // ms (15000)
    int tLastStep;          // ms of the last periodic step (0)
    int nType;              // index into ppTypes
    float vPos[3];          // world units; (1.5 N, 4.8, 1.5 N) until placed
    int32_t lSoundId;       // owner id of its sound
    int32_t lObjectId;      // its object in the store, -1 none
    int bExpire;            // 1 ends after its duration; 0 waits for its object
};

// ppTypes is null when nTypes is 0.
struct DisasterList {
    DisasterType** ppTypes; // "disasters.inf" in file order
    int nTypes;
    ActiveDisaster* pActive;  // newest, null when none
};

extern DisasterList g_DisasterTypes;

// --- disaster_list.cpp: the list, its nodes and the shared helpers ---
// No types, no running disasters. Null: nothing.
void DisasterList_Construct(DisasterList* list);
// Frees the types and ends every running disaster; the list is empty afterwards and
// may be freed again. Null: nothing.
void DisasterList_Free(DisasterList* list);
// Ends every running disaster, newest first: its sounds stop, its object is deleted
// and its node freed. The types stay. Null: nothing.
void DisasterList_StopAll(DisasterList* list);
// Sets bExpire to value on every running disaster whose object is objectId; an id no
// disaster carries changes nothing. Null: nothing.
void DisasterList_SetStateForObject(DisasterList* list, int value, int32_t objectId);
// The defaults of a new node, with a new sound owner id from g_lIdGenerator. Null:
// nothing (no id used).
void ActiveDisaster_Construct(ActiveDisaster* node);
// Stops the node's sounds (when a sound manager exists), deletes its object and
// unlinks it from its neighbours; the list head and the node's memory are the
// caller's. Null: nothing.
void ActiveDisaster_Destruct(ActiveDisaster* node);
// The kind number of a code: the decimal value of at most four characters after the
// first ("d12" gives 12); 0 for a null, empty or one-character code.
int Disaster_Kind(const char* code);
// A random point on the map: z from the first draw, x from the second, each
// (offset + r mod (N - margin)) x 3, y the height of the tile there (0 off the map).
// A margin that leaves no tiles gives the offset itself.
void RandomSpot(int margin, int offset, float* out);

// --- disaster_start.cpp ---
// Starts the disaster of every type whose code equals code: 1 when one was started,
// else 0 (an unknown code, a kind without rules, "d12" on a map without buildings).
int DisasterList_Start(DisasterList* list, const char* code);

// --- disaster_update.cpp ---
// One frame of every running disaster: quakes shake the camera and tear the floor,
// a strike destroys its building after 5 s, a digging object lowers the floor where
// it goes; a disaster whose time is over ends and posts event 7. vertices is the
// terrain vertex array the floor changes are made in (null: the floor stays). 1 when
// the floor changed (the caller rebuilds normals and buffers), else 0.
int DisasterList_Update(DisasterList* list, TerrainVertex* vertices);
