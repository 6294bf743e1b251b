// Missions and the lists of them ("missions.txt" with the mods', "sandbox.txt").
#pragma once

#include <cstdint>

#include "colony/messages/text_list.h"
#include "platform/win32.h"

// A mission: its script, then its settings from the list file.
struct Mission : TextList {
    Mission* pNext;
    int bCompleted;            // the low byte is the flag
    int nResult;               // 0 running, 1 won, -1 failed
    char szId[32];             // [MISSION]; names "%s.txt" and "%s.msf"
    char szTitle[128];         // [TITLE]: "Mission name"
    char* pszDesc;             // [DESC]
    char szLand[128];          // [LAND_TEXTURE] prefix
    char szCaustic[128];       // [CAUSTIC_TEXTURES]
    char szSurface[128];       // [SURFACE_TEXTURES]
    int nMapDepth;             // [MAP_DEPTH]: 20
    float fLightPos;           // [LIGHT_POSITION]; negative: the sun moves
    int nMapSize;              // [MAP_SIZE]: 61
    DWORD dwFogColor;          // [FOG_COLOR]: 0x005555FF
    int nStartMonth;           // [START_DATE]
    int32_t lStartYear;
    float fFunds;              // [FUNDS]: 100000
    float fSkillPoints;        // [SKILL_POINTS] first value (50)
    float fSkillMinutes;       // second value (10)
    int bSpecialRequests;      // [ENABLE_SPECIAL_REQUESTS]: 1
    TriggerEntry* pObjectives;
    char szCompleteBefore[32]; // [MISSION_TO_COMPLETE_BEFORE]
    int bEndOfScript;
};

struct MissionList {
    Mission* pHead;
    Mission* pCurrent;         // null when none is current
};

extern MissionList g_MissionList;
extern MissionList g_SandboxList;

// --- mission_result.cpp ---
// nResult of the list's current mission; 0 without a list or a current mission.
int MissionList_GetResult(const MissionList* list);

// --- mission_objectives.cpp ---
// Checks the current mission's objectives; nothing without a list or a current
// mission. (Until the objectives are built, nothing is checked.)
void MissionList_CheckObjectives(MissionList* list);

// --- mission_select.cpp ---
// Makes the first mission whose id is id current with result 0 and returns 0; when no
// mission has the id (or id or list is null), none is current and the result is 1.
int MissionList_Select(MissionList* list, const char* id);
// TextList_Reset on every mission's script.
void MissionList_ResetAll(MissionList* list);
