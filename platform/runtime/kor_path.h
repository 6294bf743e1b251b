// Paths, the user folder and file access: every file the game touches is named
// through these calls. Paths are narrow strings of at most 519 characters held in
// KOR_PATH_SIZE buffers; a path that would not fit is never cut: the call yields an
// empty string and fails.
#pragma once

#include <cstdio>

#include "platform/win32.h"

#define KOR_PATH_SIZE 520

extern char g_szGameDir[KOR_PATH_SIZE];  // the game folder, for the game's own data paths

// --- kor_path.cpp: roots and folders ---
// Chooses the game and user folders once; later calls return 1 at once. The first
// call returns whether the process's current directory could be set to the game folder.
int KorPath_Init(void);
// Sets the roots directly (user folder null: portable), skipping the search; 0, and
// nothing set, when gameDir is null or a root passes 519 characters. Tests and
// kor_demostarts only.
int KorPath_InitWith(const char* gameDir, const char* userDir);
const char* KorPath_GameDir(void);
// The user folder; the game folder in portable mode.
const char* KorPath_UserDir(void);
int KorPath_IsPortable(void);
// Game folder + subfolder (may be null) + name (may be null) into buf; empty when too long.
char* KorPath_Game(char* buf, size_t size, const char* sub, const char* name);
// User folder + subfolder + name; "logs" and "cache" are dropped in portable mode;
// a missing non-empty subfolder is created (one level). Empty when too long.
char* KorPath_User(char* buf, size_t size, const char* sub, const char* name);
// The user-folder path when that file exists there, else the game-folder path.
char* KorPath_Find(char* buf, size_t size, const char* sub, const char* name);
// Files matching pattern in dir1 then dir2 (first wins, ASCII case ignored), sorted
// ignoring case. *out and each name are malloc'd for the caller; null and 0 when none.
int KorPath_ListMerged(const char* dir1, const char* dir2, const char* pattern, char*** out);
// kor_fopen of the user folder's "logs" folder (the game folder in portable mode).
FILE* KorPath_OpenLog(const char* name, const char* mode);

// --- kor_dir.cpp: the emulated current directory ---
// 1 when the emulated directory changed; 0 (and unchanged) for null, empty, missing
// or too long names.
int KorDir_Set(const char* dir);
// As GetCurrentDirectoryA: length + 1 (nothing copied) when buf is null or too small,
// else the length copied.
int KorDir_Get(size_t size, char* buf);
// An absolute name unchanged, a relative one joined to the emulated directory; an
// empty name gives the directory itself; null or too long gives "".
char* KorPath_Resolve(char* buf, size_t size, const char* name);
// KorPath_Resolve, then the winning mod's copy of that file when there is one.
char* KorPath_ResolveRead(char* buf, size_t size, const char* name);

// --- kor_file.cpp: file wrappers (names resolved against the emulated directory) ---
// fopen; read-only modes (no "w", "a" or "+") open a mod's copy when there is one.
FILE* kor_fopen(const char* name, const char* mode);
// fopen that never takes a mod's copy.
FILE* kor_fopen_original(const char* name, const char* mode);
int kor_DeleteFileA(const char* name);
// MoveFileExA with replace-existing and write-through; 1 on success.
int kor_MoveFileReplace(const char* oldName, const char* newName);
// FindFirstFileA; a name without wildcards is replaced by a mod's copy.
HANDLE kor_FindFirstFileA(const char* name, WIN32_FIND_DATAA* data);
// CreateFileA; read-only opens of existing files take a mod's copy.
HANDLE kor_CreateFileA(const char* name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                       DWORD disposition, DWORD flags, HANDLE templateFile);
// Tests on a name exactly as passed (not resolved).
int KorPath_Exists(const char* name);    // 1: an existing file, not a folder
int KorPath_CaseFix(const char* name);   // 1: exists, file or folder
int KorPath_CopyFile(const char* from, const char* to);  // 1 when fully copied
