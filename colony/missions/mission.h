// Missions and the lists of them ("missions.txt" with the mods', "sandbox.txt").
#pragma once

#include <cstdint>
#include <cstdio>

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

// --- mission_record.cpp ---
// The defaults: title "Mission name", depth 20, map 61, fog 0x005555FF, funds
// 100000, 50 skill points for 10 minutes, special requests on, light -100, an empty
// script with screen 800 by 600. Null: nothing.
void Mission_Mission(Mission* mission);
// Frees the script, the objectives and the description. Null: nothing.
void Mission_Destroy(Mission* mission);
// Appends a copy of entry (code and arguments) to the objectives; nothing when out
// of memory or for null arguments.
void Mission_AddObjective(Mission* mission, const TriggerEntry* entry);
// Replaces the description with a copy of text (null: none).
void Mission_SetDesc(Mission* mission, const char* text);
// Destroys and frees every mission; none is current afterwards. Null: nothing.
void MissionList_Free(MissionList* list);

// --- mission_load.cpp ---
// Makes the game folder current and appends the missions of the file (a missing
// file leaves the list as it was), then loads every mission's script "<id>.txt"
// from the game's "missions" folder. Ids that are not plain file names (separators,
// ":" or "..") are refused with everything up to the next mission.
void MissionList_Load(MissionList* list, const char* name);
// Reloads the current mission's script; nothing without one.
void MissionList_LoadCurrentText(MissionList* list);
// Loads the mission's script from the game's "missions" folder; an empty script
// when that folder is missing. The game folder is current afterwards.
void Mission_LoadScript(Mission* mission);

// --- mission_objectives.cpp ---
// Decides the mission by its objectives: failed at a passed deadline or without a
// target building against an enemy-killing objective, won when every counted
// objective is met (or without objectives); nothing once decided. Null: nothing.
void Mission_CheckObjectives(Mission* mission);
// Checks the current mission's objectives; nothing without a list or a current one.
void MissionList_CheckObjectives(MissionList* list);
// A win: the summary, the rating, the skill points paid to the profile the first
// time and the score.
void Mission_Win(Mission* mission);

// --- mission_result.cpp ---
// nResult of the list's current mission; 0 without a list or a current mission.
int MissionList_GetResult(const MissionList* list);
// Sets the current mission's result and end-of-script flag to value; nothing
// without one.
void MissionList_SetResult(MissionList* list, int value);

// --- mission_select.cpp ---
// Makes the first mission whose id is id current with result 0 and returns 0; when no
// mission has the id (or id or list is null), none is current and the result is 1.
int MissionList_Select(MissionList* list, const char* id);
// TextList_Reset on every mission's script.
void MissionList_ResetAll(MissionList* list);
// The first mission with that id, or null.
Mission* MissionList_Find(const MissionList* list, const char* id);
// The title of the first mission with that id, else "Can't find specified mission".
const char* MissionList_GetTitle(const MissionList* list, const char* id);
// The current mission's id and description; "" without one (or without a description).
const char* MissionList_GetCurrentId(const MissionList* list);
const char* MissionList_GetCurrentDesc(const MissionList* list);
// The current mission's special-requests switch; 1 without one.
int MissionList_SpecialRequestsEnabled(const MissionList* list);
// For the first mission with that id: the completed flag of the mission it must
// follow, 1 when that one is not in the list; 0 when no mission has the id.
int MissionList_IsUnlocked(const MissionList* list, const char* id);
// The same for the current mission (0 without one).
int MissionList_CurrentIsUnlocked(const MissionList* list);

// --- mission_start.cpp ---
// Applies the current mission's settings: result 0, cursor tile 0, map size (21..254),
// start date when year and month are above 0, funds, texture prefixes, fog colour,
// sun angle and depth. Nothing without one.
void MissionList_StartCurrent(MissionList* list);

// --- mission_script.cpp: the text-list operations on the current mission's script ---
void MissionList_ProcessEvents(MissionList* list, TriggerQueue* queue, int consume);
void MissionList_DrawSpeaker(MissionList* list, CD3DFont** ppFont, TriggerQueue* queue,
                             IDirect3DDevice8** ppDevice);
void MissionList_WriteMessageData(MissionList* list, FILE* file);
void MissionList_ReadMessageData(MissionList* list, FILE* file);
// The same on every mission's script.
void MissionList_SetScreenSize(MissionList* list, int width, int height);
void MissionList_ReleaseTextures(MissionList* list);
void MissionList_LoadTextures(MissionList* list, IDirect3DDevice8* device);
