// Mods: folders under the user folder's "mods" folder whose files overlay the game's
// files of the same relative path, enabled once at start-up in priority order.
#pragma once

#include <cstdio>

// One enabled mod; the mods form one array, index 0 the highest priority.
struct KorModFolder {
    char folder[64];    // folder name under "mods"
    char name[96];      // "name" from mod.txt, else the folder name
    char version[32];   // "version" from mod.txt; empty when there is none
    char author[64];    // "author" from mod.txt; empty when there is none
    int nFiles;         // files of this mod that take effect (it wins their key)
    int nReplaced;      // how many of those the game folder also holds
};

// Enables the mods and indexes their files; the number enabled (0 without "mods").
int KorMods_Init(void);
void KorMods_Free(void);
// Enabled mods; nonzero also turns on PNG-for-BMP and Ogg-for-WAV substitution.
int KorMods_Count(void);
// Display name of mod i (and its version through *version), or null out of range.
const char* KorMods_Name(int i, const char** version);
const KorModFolder* KorMods_Folder(int i);
// The winning mod's disk path for an already resolved path, or null.
const char* KorMods_Lookup(const char* path);
// Every enabled mod's copy of a relative name, highest priority first; at most cap
// are stored; the count stored.
int KorMods_FindAll(const char* relName, const char** out, int cap);
// The mod whose index entry has exactly that disk path; null when none.
const char* KorMods_ModOf(const char* diskPath, const char** version);
// Writes the mod list ("MODS: ..."); nothing for a null FILE.
void KorMods_Log(FILE* f);
