// Safe file replacement: a file the player would lose by a half-written copy is
// written to "<target>.tmp", which replaces the target only once complete and flushed.
#pragma once

#include <cstdio>

#include "platform/runtime/kor_path.h"

struct KorSafeFile {
    FILE* file;                    // the open temporary file; null when not open
    int discard;                   // nonzero at close: drop the temporary, keep the target
    char tmpPath[KOR_PATH_SIZE];   // target path + ".tmp"
    char path[KOR_PATH_SIZE];      // the target, resolved against the emulated directory
};

// Opens "<target>.tmp" with mode (callers pass "w"); null when the name is null or
// empty, the temporary name would not fit, or the open fails.
FILE* KorSafe_Open(KorSafeFile* h, const char* name, const char* mode);
// Flushes, closes and moves the temporary over the target: 1 when the target now
// holds the new contents; 0 (target untouched, temporary deleted) otherwise.
int KorSafe_Close(KorSafeFile* h);
// Closes and deletes the temporary file.
void KorSafe_Abort(KorSafeFile* h);
