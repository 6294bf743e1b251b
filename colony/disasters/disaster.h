// The disaster types and the disasters running now.
#pragma once

#include <cstdint>

#include "colony/tables/type_tables.h"

// One running disaster in a doubly linked list, newest first.
struct ActiveDisaster {
    ActiveDisaster* pNext;  // next older
    ActiveDisaster* pPrev;  // next newer, null at the head
    int tStart;             // ms
    float fDuration;        // ms (15000)
    int tLastStep;          // ms
    int nType;              // index into ppTypes
    float vPos[3];
    int32_t lSoundId;       // owner id of its sound
    int32_t lObjectId;      // its object in the store, -1 none
    int bExpire;            // 1 ends after its duration; 0 waits for its object
};

struct DisasterList {
    DisasterType** ppTypes; // "disasters.inf" in file order
    int nTypes;
    ActiveDisaster* pActive;  // newest, null when none
};

extern DisasterList g_DisasterTypes;

// --- disaster_stop.cpp ---
// Ends every running disaster, newest first: its sounds stop, its object is deleted
// and its node freed. The types stay. Null: nothing.
void DisasterList_StopAll(DisasterList* list);
