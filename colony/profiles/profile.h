// The player's profile ("%s.apf" in the user's "save_game" folder): the character,
// the skills and, through the missions' completed flags, the campaign's progress.
#pragma once

#include <cstdint>
#include <cstdio>

struct MissionList;

struct PlayerProfile {
    char szName[128];      // "Player" for a new profile; typed spaces stored as "_"
    int nCharacter;        // index into g_pCharacters
    int32_t lSkillPoints;
    int nCharm, nSmarts, nCompassion, nStrength, nLeadership;
};

extern PlayerProfile* g_pPlayerProfile;  // the current profile, null before the main menu

// --- profile.cpp ---
// A new profile named "Player" with character 0, no skill points and every level 0
// (malloc'd; the caller owns it and frees any previous one); null when out of memory.
PlayerProfile* Profile_New(void);
// When "<name>.apf" exists (the user's or the game's "save_game"), renames the
// current profile to "<name> N" (its name cut to 123 characters), N the first of
// 2..999 without such a file: 1. 0 without a profile, for an empty name or one that
// cannot name a file, when there is no such file, or when every number is taken.
int Profile_MakeNameUnique(void);
// Writes the current profile's "<name>.apf" through a safe file into the user's
// "save_game"; without force an existing file (user's or game's) is left alone.
// Nothing without a profile or for a name that cannot name a file there.
void Profile_Save(int force);
// Reads "save_game"'s file of that name (the user's copy, else the game's) into the
// current profile, making a new one first when there is none. A missing or refused
// file leaves the profile as it was; a name that could not name its file again, or
// a character the table does not have, is not taken.
void Profile_Load(const char* file);

// --- mission_completed.cpp: the completed missions of the profile ---
// Clears the completed flag of every mission of the list; nothing for null.
void MissionList_ClearCompleted(MissionList* list);
// After [COMPLETED_MISSIONS]: clears every flag, then reads words (at most 255
// characters) up to "[END_COMPLETED_MISSIONS]" or the end; each mission whose id is
// one of them is completed. Nothing for a null list or file.
void MissionList_ReadCompleted(MissionList* list, FILE* f);
// Writes "\n[COMPLETED_MISSIONS] ", "%s " for every completed mission in list order
// and "[END_COMPLETED_MISSIONS]\n". Nothing for a null file.
void MissionList_WriteCompleted(const MissionList* list, FILE* f);
