// Named, versioned blocks that modules add to saved games and mission start files.
#pragma once

#include <cstdio>

#define KOR_SAVE_KIND_GAME 0     // a saved game
#define KOR_SAVE_KIND_MISSION 1  // a mission start file
#define KOR_SAVE_HEAD 0          // written right after [SAVE_FORMAT]
#define KOR_SAVE_TAIL 1          // written right before [END_SAVE_MISSION]

// One extension, a static record owned by its module. Any operation may be null:
// no pfnWanted writes always, no pfnWrite never writes.
struct SaveExtension {
    const char* pszName;  // not empty, under 64 characters, no blanks, not "[..."
    int nVersion;
    int nPlacement;       // KOR_SAVE_HEAD or KOR_SAVE_TAIL
    int (*pfnWanted)(int kind);
    void (*pfnWrite)(FILE* f, int kind);
    void (*pfnRead)(FILE* f, int version, int kind);
    void (*pfnReset)(int kind);
};

// Registers an extension, kept by pointer, in the order of the blocks in a file: 1
// when registered (also when this very record was before); 0 for a null record or
// name, an empty name, one beginning with "[", of 64 characters or more or with a
// blank in it, a name another record has, or when 32 are registered.
int SaveFile_RegisterExt(const SaveExtension* ext);

// --- save_ext_registry.cpp (also) ---
// Writes "\n[EXT] name version\n", the body and "\n[EXT_END]\n" for every record of
// that placement, in registration order, that has a write operation and whose
// wanted operation is null or answers nonzero for the kind. Nothing for a null file.
void SaveExt_WriteAll(FILE* f, int placement, int kind);
// The registered record of that name (exact match), or null.
const SaveExtension* SaveExt_Find(const char* name);
// Calls every registered reset operation with the kind, before a file is read.
void SaveExt_ResetAll(int kind);
// Forgets every registration, so that each test starts from an empty registry; the
// game registers once at start-up and never calls this.
void SaveExt_ResetRegistry(void);
