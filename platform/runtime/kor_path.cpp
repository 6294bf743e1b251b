// The game and user folders, chosen once at start-up, and the paths built on them.
#include "platform/runtime/kor_path.h"

#include "platform/runtime/kor_path_local.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

char g_szGameDir[KOR_PATH_SIZE];  // the game folder, for the game's own data paths

namespace {

int s_init;                      // 1 once the roots are set
char s_game[KOR_PATH_SIZE];      // the game folder, no trailing separator (roots keep theirs)
char s_user[KOR_PATH_SIZE];      // the user folder; the game folder in portable mode
int s_portable;                  // 1 when the user folder is the game folder

const size_t kMaxLength = KOR_PATH_SIZE - 1;   // characters a path may hold
const DWORD kWideRoom = 260;                   // wide buffers of the start-up search
const size_t kMaxGameDirLength = 456;          // a longer module folder leaves no room for data paths
const char kAppFolder[] = "Korvellan";

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

size_t WideLength(const WCHAR* w) {
    size_t n = 0;
    while (w[n])
        ++n;
    return n;
}

bool Convert(UINT codePage, DWORD flags, const WCHAR* wide, char* out, BOOL* usedDefault) {
    int n = WideCharToMultiByte(codePage, flags, wide, -1, out, KOR_PATH_SIZE, nullptr, usedDefault);
    return n > 0 && !(usedDefault && *usedDefault);
}

// A wide path in the ANSI code page, never best-fitted: a character the code page
// lacks would name another file. Where the code page is UTF-8, Windows refuses the
// used-default query, so that case asks for a strict conversion instead.
bool ConvertStrict(const WCHAR* wide, char* out) {
    if (GetACP() == CP_UTF8)
        return Convert(CP_UTF8, WC_ERR_INVALID_CHARS, wide, out, nullptr);
    BOOL usedDefault = FALSE;
    return Convert(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, out, &usedDefault);
}

// The path in the ANSI code page, else its short (8.3) form in it; out is 520 bytes.
bool WideToAnsi(const WCHAR* wide, char* out) {
    if (ConvertStrict(wide, out))
        return true;
    WCHAR shortPath[kWideRoom];
    DWORD n = GetShortPathNameW(wide, shortPath, kWideRoom);
    if (n > 0 && n < kWideRoom && ConvertStrict(shortPath, out))
        return true;
    out[0] = '\0';
    return false;
}

bool CopyPath(char* dst, const char* src) {
    if (strlen(src) > kMaxLength) {
        dst[0] = '\0';
        return false;
    }
    strcpy(dst, src);
    return true;
}

// The program's own folder, else the process's current directory.
void ChooseGameDir(char* game) {
    game[0] = '\0';
    WCHAR module[kWideRoom];
    DWORD n = GetModuleFileNameW(nullptr, module, kWideRoom);
    if (n >= 1 && n < kWideRoom) {
        module[n] = 0;
        DWORD cut = n;
        while (cut > 0 && module[cut - 1] != '\\')
            --cut;
        module[cut] = 0;  // the folder keeps its last backslash; set_roots trims it
        if (!WideToAnsi(module, game))
            strcpy(game, SetCurrentDirectoryW(module) ? "." : "");
    }
    if (game[0] == '\0' || strlen(game) > kMaxGameDirLength) {
        DWORD len = GetCurrentDirectoryA(KOR_PATH_SIZE, game);
        if (len == 0 || len >= KOR_PATH_SIZE)
            game[0] = '\0';
    }
}

// base\part\part..., each folder made in turn, when base leaves room for `needed`
// more wide characters; the last folder in the ANSI code page when it exists.
bool MakeFolderChain(const WCHAR* base, std::initializer_list<const char*> parts, size_t needed, char* user) {
    size_t len = WideLength(base);
    if (len + needed > kWideRoom - 1)
        return false;
    WCHAR wide[kWideRoom];
    memcpy(wide, base, len * sizeof(WCHAR));
    for (const char* part : parts) {
        wide[len++] = '\\';
        for (const char* p = part; *p; ++p)
            wide[len++] = static_cast<WCHAR>(*p);
        wide[len] = 0;
        CreateDirectoryW(wide, nullptr);
    }
    return WideToAnsi(wide, user) && KorPath_IsFolder(user);
}

// A known folder with "Korvellan" made inside it, when that all fits and exists.
bool KnownFolderUser(REFKNOWNFOLDERID id, char* user) {
    PWSTR base = nullptr;
    bool ok = SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &base)) && base &&
              MakeFolderChain(base, {kAppFolder}, 1 + strlen(kAppFolder) + 1, user);
    CoTaskMemFree(base);
    if (!ok)
        user[0] = '\0';
    return ok;
}

// ProgramData\Korvellan\users\u<hash of the Local AppData path>, shared by every
// account that has no folder of its own.
bool SharedUser(char* user) {
    user[0] = '\0';
    PWSTR local = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local)) || !local) {
        CoTaskMemFree(local);
        return false;
    }
    char name[10];
    KorPath_FallbackName(local, name);
    CoTaskMemFree(local);

    PWSTR data = nullptr;
    bool ok = SUCCEEDED(SHGetKnownFolderPath(FOLDERID_ProgramData, 0, nullptr, &data)) && data &&
              MakeFolderChain(data, {kAppFolder, "users", name}, 36, user);
    CoTaskMemFree(data);
    if (!ok)
        user[0] = '\0';
    return ok;
}

bool SettingsBesideProgram(const char* game) {
    char probe[KOR_PATH_SIZE];
    return KorPath_Join(probe, sizeof(probe), game, "settings.ini") && KorPath_IsFile(probe);
}

void SetRoots(const char* game, const char* user) {
    CopyPath(s_game, game);
    for (size_t n = strlen(s_game); n > 3 && IsSeparator(s_game[n - 1]); --n)
        s_game[n - 1] = '\0';

    s_portable = 0;
    if (!user || !*user) {
        s_portable = 1;
    } else {
        CopyPath(s_user, user);
        CreateDirectoryA(s_user, nullptr);
        if (SettingsBesideProgram(s_game) || !KorPath_IsFolder(s_user))
            s_portable = 1;
    }
    if (s_portable)
        strcpy(s_user, s_game);

    strcpy(g_szGameDir, s_game);
    KorDir_Reset(s_game);
    s_init = 1;
}

}  // namespace

void KorPath_EnsureInit(void) {
    if (!s_init)
        KorPath_Init();
}

bool KorPath_Join(char* dst, size_t size, const char* folder, const char* name) {
    if (!dst || size == 0)
        return false;
    const char* a = folder ? folder : "";
    const char* b = name ? name : "";
    size_t la = strlen(a), lb = strlen(b);
    bool separator = la > 0 && lb > 0 && !IsSeparator(a[la - 1]);
    size_t total = la + (separator ? 1 : 0) + lb;
    if (total > kMaxLength || total + 1 > size) {
        dst[0] = '\0';
        return false;
    }
    char joined[KOR_PATH_SIZE];
    memcpy(joined, a, la);
    if (separator)
        joined[la] = '\\';
    memcpy(joined + la + (separator ? 1 : 0), b, lb);
    joined[total] = '\0';
    memcpy(dst, joined, total + 1);
    return true;
}

bool KorPath_IsAbsolute(const char* name) {
    if (!name)
        return false;
    if (IsSeparator(name[0]))
        return true;
    bool letter = (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z');
    return letter && name[1] == ':';
}

bool KorPath_IsFolder(const char* path) {
    DWORD attr = path && *path ? GetFileAttributesA(path) : INVALID_FILE_ATTRIBUTES;
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}

bool KorPath_IsFile(const char* path) {
    DWORD attr = path && *path ? GetFileAttributesA(path) : INVALID_FILE_ATTRIBUTES;
    return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

int KorPath_CaseCmp(const char* a, const char* b) {
    for (;; ++a, ++b) {
        int ca = (*a >= 'A' && *a <= 'Z') ? *a - 'A' + 'a' : static_cast<unsigned char>(*a);
        int cb = (*b >= 'A' && *b <= 'Z') ? *b - 'A' + 'a' : static_cast<unsigned char>(*b);
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

void KorPath_FallbackName(const WCHAR* localAppData, char out[10]) {
    uint32_t hash = 2166136261u;
    for (const WCHAR* p = localAppData; p && *p; ++p) {
        hash ^= static_cast<uint16_t>(*p);
        hash *= 16777619u;
    }
    snprintf(out, 10, "u%08lx", static_cast<unsigned long>(hash));
}

int KorPath_Init(void) {
    if (s_init)
        return 1;
    char game[KOR_PATH_SIZE];
    char user[KOR_PATH_SIZE] = "";
    ChooseGameDir(game);
    if (!SettingsBesideProgram(game)) {
        if (!KnownFolderUser(FOLDERID_SavedGames, user) && !KnownFolderUser(FOLDERID_LocalAppData, user))
            SharedUser(user);
    }
    SetRoots(game, user[0] ? user : nullptr);
    return SetCurrentDirectoryA(s_game) ? 1 : 0;
}

int KorPath_InitWith(const char* gameDir, const char* userDir) {
    // Roots that do not fit are refused whole rather than cut to another folder.
    if (!gameDir || strlen(gameDir) > kMaxLength || (userDir && strlen(userDir) > kMaxLength))
        return 0;
    SetRoots(gameDir, userDir);
    return 1;
}

const char* KorPath_GameDir(void) {
    KorPath_EnsureInit();
    return s_game;
}

const char* KorPath_UserDir(void) {
    KorPath_EnsureInit();
    return s_user;
}

int KorPath_IsPortable(void) {
    KorPath_EnsureInit();
    return s_portable;
}

char* KorPath_Game(char* buf, size_t size, const char* sub, const char* name) {
    KorPath_EnsureInit();
    char folder[KOR_PATH_SIZE];
    if (KorPath_Join(folder, sizeof(folder), s_game, sub))
        KorPath_Join(buf, size, folder, name);
    else if (buf && size)
        buf[0] = '\0';
    return buf;
}

namespace {

// The user folder joined with sub (dropped in portable mode for "logs" and "cache",
// whose files lie in the game folder itself) and name; the folder is made when asked.
char* UserPath(char* buf, size_t size, const char* sub, const char* name, bool create) {
    KorPath_EnsureInit();
    if (s_portable && sub && (strcmp(sub, "logs") == 0 || strcmp(sub, "cache") == 0))
        sub = nullptr;
    char folder[KOR_PATH_SIZE];
    if (!KorPath_Join(folder, sizeof(folder), s_user, sub)) {
        if (buf && size)
            buf[0] = '\0';
        return buf;
    }
    if (create && sub && *sub && !KorPath_IsFolder(folder))
        CreateDirectoryA(folder, nullptr);
    KorPath_Join(buf, size, folder, name);
    return buf;
}

}  // namespace

char* KorPath_User(char* buf, size_t size, const char* sub, const char* name) {
    return UserPath(buf, size, sub, name, true);
}

char* KorPath_Find(char* buf, size_t size, const char* sub, const char* name) {
    UserPath(buf, size, sub, name, false);
    if (buf && size && buf[0] && KorPath_IsFile(buf))
        return buf;
    return KorPath_Game(buf, size, sub, name);
}

namespace {

struct NameList {
    char** names = nullptr;
    int count = 0;
    int capacity = 0;
};

bool Taken(const NameList& list, const char* name) {
    for (int i = 0; i < list.count; ++i)
        if (KorPath_CaseCmp(list.names[i], name) == 0)
            return true;
    return false;
}

// Adds the files of one folder that match the pattern and are not taken yet; when
// the list cannot grow, the folder's listing stops there.
void ListFolder(NameList& list, const char* folder, const char* pattern) {
    char spec[KOR_PATH_SIZE];
    if (!KorPath_Join(spec, sizeof(spec), folder, pattern))
        return;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(spec, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || Taken(list, fd.cFileName))
            continue;
        if (list.count == list.capacity) {
            if (list.capacity > INT_MAX / 2)
                break;
            int grown = list.capacity ? list.capacity * 2 : 16;
            void* more = realloc(list.names, static_cast<size_t>(grown) * sizeof(char*));
            if (!more)
                break;
            list.names = static_cast<char**>(more);
            list.capacity = grown;
        }
        char* copy = static_cast<char*>(malloc(strlen(fd.cFileName) + 1));
        if (!copy)
            break;
        strcpy(copy, fd.cFileName);
        list.names[list.count++] = copy;
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

int CompareNoCase(const void* a, const void* b) {
    return KorPath_CaseCmp(*static_cast<char* const*>(a), *static_cast<char* const*>(b));
}

}  // namespace

int KorPath_ListMerged(const char* dir1, const char* dir2, const char* pattern, char*** out) {
    if (!out)
        return 0;
    *out = nullptr;
    if (!pattern || !*pattern)
        return 0;
    NameList list;
    bool first = dir1 && *dir1;
    if (first)
        ListFolder(list, dir1, pattern);
    if (dir2 && *dir2 && !(first && KorPath_CaseCmp(dir1, dir2) == 0))
        ListFolder(list, dir2, pattern);
    if (list.count == 0) {
        free(list.names);
        return 0;
    }
    qsort(list.names, static_cast<size_t>(list.count), sizeof(char*), CompareNoCase);
    *out = list.names;
    return list.count;
}

FILE* KorPath_OpenLog(const char* name, const char* mode) {
    if (!name || !*name)
        return nullptr;
    char path[KOR_PATH_SIZE];
    KorPath_User(path, sizeof(path), "logs", name);
    return path[0] ? kor_fopen(path, mode) : nullptr;
}
