// Helpers that the runtime's path, folder, file, mod and safe-file code share.
// Not for other modules: they use platform/runtime/kor_path.h.
#pragma once

#include <cstdio>

#include "platform/runtime/kor_path.h"

// --- kor_path.cpp ---
// Runs KorPath_Init when the roots are not chosen yet.
void KorPath_EnsureInit(void);
// folder (null counts as empty) + name (null counts as empty), with a backslash
// between them when both are non-empty and the folder does not end in a separator.
// False, and dst "", when the result would pass 519 characters or not fit size.
// dst may be the same buffer as folder or name.
bool KorPath_Join(char* dst, size_t size, const char* folder, const char* name);
// Begins with "/", a backslash, or an ASCII letter and ":".
bool KorPath_IsAbsolute(const char* name);
// An existing folder / an existing file that is not a folder.
bool KorPath_IsFolder(const char* path);
bool KorPath_IsFile(const char* path);
// strcmp with ASCII letters folded to lower case.
int KorPath_CaseCmp(const char* a, const char* b);
// The shared user folder's name for a Local AppData path: "u" and the 32-bit FNV-1a
// hash of its UTF-16 code units in eight lower-case hexadecimal digits.
void KorPath_FallbackName(const WCHAR* localAppData, char out[10]);

// --- kor_dir.cpp ---
// The emulated current directory becomes dir, with an empty memo.
void KorDir_Reset(const char* dir);

// --- kor_file.cpp ---
// fopen of a path in the game's form on the host, nothing resolved or overlaid.
FILE* KorPath_HostOpen(const char* path, const char* mode);
