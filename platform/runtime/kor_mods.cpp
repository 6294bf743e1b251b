// Mods: enabling the folders under the user folder's "mods" folder in priority
// order, indexing their files by normalised key, and the overlay lookup.
#include "platform/runtime/kor_mods.h"

#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_path_local.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// One file of an enabled mod.
struct ModFileEntry {
    std::string key;       // path relative to the mod's folder, ASCII lower case, "/" between folders
    std::string diskPath;  // the full path to open
    int mod;               // index of the providing mod in s_mods
    int shadowed;          // 1 when a mod earlier in the order provides the same key
    int inGame;            // 1 when the game folder holds the same file (winning entries only)
};

std::vector<KorModFolder> s_mods;        // enabled mods, index 0 the highest priority
std::vector<ModFileEntry> s_modFiles;    // the file index, sorted by key, then mod
size_t s_capModFiles;                    // room in the index; doubles up to kMaxIndex
int s_nModSkipped;                       // files left out because they may not be replaced
std::string s_gameKey;                   // the game folder's normalised key

const size_t kKeyLimit = KOR_PATH_SIZE - 1;  // bytes a key and its terminator may take
const size_t kLineLength = 255;              // longest line of load_order.txt and mod.txt
const int kMaxDepth = 8;                     // folder levels below a mod that are read
const size_t kFirstIndex = 256;
const size_t kMaxIndex = 1000000;            // a doubling past this is refused

// Files the player owns and program files: never replaced by a mod.
const char* const s_never[] = {"menu.txt",    "menu_user.txt", "options.inf",       "settings.ini",
                               "debug.txt",   "display_mode.txt", "fps_cap.txt",    "kor_pipelines.txt",
                               "launch.log",  "exit.log",      "timing.log",        "load_order.txt"};
const char* const s_neverDir[] = {"save_game/", "logs/", "cache/", "mods/"};
const char* const s_neverExt[] = {".exe", ".dll", ".sav", ".apf", ".log", ".tmp"};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWith(const std::string& s, const char* prefix) { return s.compare(0, strlen(prefix), prefix) == 0; }

bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// The form in which paths are compared: either separator, "." and empty parts
// dropped, ".." folded (kept only at the front of a relative key), ASCII lower case,
// "/" between parts, a leading "/" when absolute.
bool NormKey(const char* path, std::string* out) {
    const bool absolute = path[0] == '/' || path[0] == '\\';
    std::vector<std::string> parts;
    std::string part;
    size_t length = absolute ? 1 : 0;
    for (const char* p = path;; ++p) {
        if (*p && *p != '/' && *p != '\\') {
            part += Lower(*p);
            continue;
        }
        const bool up = part == "..";
        if (up && !parts.empty() && parts.back() != "..") {
            length -= parts.back().size() + (parts.size() > 1 ? 1 : 0);
            parts.pop_back();
        } else if ((up && !absolute) || (!up && !part.empty() && part != ".")) {
            size_t grown = length + (parts.empty() ? 0 : 1) + part.size();
            if (grown + 1 > kKeyLimit)
                return false;
            parts.push_back(part);
            length = grown;
        }
        part.clear();
        if (!*p)
            break;
    }
    std::string key = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            key += '/';
        key += parts[i];
    }
    *out = key;
    return true;
}

bool ModKeyAllowed(const std::string& key) {
    for (const char* name : s_never)
        if (key == name)
            return false;
    for (const char* dir : s_neverDir)
        if (StartsWith(key, dir))
            return false;
    for (const char* ext : s_neverExt)
        if (EndsWith(key, ext))
            return false;
    return true;
}

// A link to a folder (a symbolic link or a junction): never followed, so a link to
// the root cannot make the index walk the whole disk.
bool IsFolderLink(const WIN32_FIND_DATAA& fd) {
    return (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           (fd.dwReserved0 == IO_REPARSE_TAG_SYMLINK || fd.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
}

// Reads one line of at most 255 characters (its line end removed) into line[256].
// A longer line is read to its end and reported as too long, so that its rest is
// never taken for a line of its own. False at the end of the file.
bool ReadLine(FILE* f, char* line, bool* tooLong) {
    size_t stored = 0, total = 0;
    bool any = false;
    int c;
    while ((c = fgetc(f)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        if (stored <= kLineLength)
            line[stored++] = static_cast<char>(c);
        ++total;
    }
    if (stored > 0 && total == stored && line[stored - 1] == '\r') {
        --stored;
        --total;
    }
    *tooLong = total > kLineLength;
    line[std::min(stored, kLineLength)] = '\0';
    return any;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char* TrimRight(char* s) {
    size_t n = strlen(s);
    while (n > 0 && (IsBlank(s[n - 1]) || s[n - 1] == '\r' || s[n - 1] == '\n'))
        s[--n] = '\0';
    return s;
}

void CopyCut(char* dst, size_t size, const char* src) {
    size_t n = std::min(strlen(src), size - 1);
    memcpy(dst, src, n);
    dst[n] = '\0';
}

bool ModsFolder(char* out) {
    return KorPath_Join(out, KOR_PATH_SIZE, KorPath_UserDir(), "mods");
}

// Appends a mod by folder name when the name is acceptable and names a real folder.
void ModEnable(const char* modsDir, const char* name) {
    size_t len = strlen(name);
    if (len == 0 || name[0] == '.' || len > sizeof(KorModFolder::folder) - 1 || strpbrk(name, "/\\:"))
        return;
    char folder[KOR_PATH_SIZE];
    if (!KorPath_Join(folder, sizeof(folder), modsDir, name) || !KorPath_IsFolder(folder))
        return;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(folder, &fd);
    if (h != INVALID_HANDLE_VALUE) {
        FindClose(h);
        if (IsFolderLink(fd))
            return;
    }
    for (const KorModFolder& m : s_mods)
        if (KorPath_CaseCmp(m.folder, name) == 0)
            return;
    KorModFolder mod;
    memset(&mod, 0, sizeof(mod));
    memcpy(mod.folder, name, len + 1);
    try {
        s_mods.push_back(mod);
    } catch (const std::bad_alloc&) {
        // The mod is refused; the others stay.
    }
}

bool ReadLoadOrder(const char* modsDir) {
    char path[KOR_PATH_SIZE];
    if (!KorPath_Join(path, sizeof(path), modsDir, "load_order.txt"))
        return false;
    FILE* f = KorPath_HostOpen(path, "r");
    if (!f)
        return false;
    char line[kLineLength + 1];
    bool tooLong;
    while (ReadLine(f, line, &tooLong)) {
        if (tooLong)
            continue;
        char* p = line;
        while (IsBlank(*p))
            ++p;
        if (*p == '#')
            continue;
        TrimRight(p);
        if (*p)
            ModEnable(modsDir, p);
    }
    fclose(f);
    return true;
}

// a-z folded to A-Z, so digits sort before letters and "_" after them.
bool LessFoldedUpper(const std::string& a, const std::string& b) {
    auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
        return static_cast<unsigned char>(upper(x)) < static_cast<unsigned char>(upper(y));
    });
}

void EnableAllFolders(const char* modsDir) {
    char pattern[KOR_PATH_SIZE];
    if (!KorPath_Join(pattern, sizeof(pattern), modsDir, "*"))
        return;
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || fd.cFileName[0] == '.' || IsFolderLink(fd))
            continue;
        bool taken = false;
        for (const std::string& n : names)
            taken = taken || KorPath_CaseCmp(n.c_str(), fd.cFileName) == 0;
        if (!taken)
            names.push_back(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    std::sort(names.begin(), names.end(), LessFoldedUpper);
    for (const std::string& n : names)
        ModEnable(modsDir, n.c_str());
}

void ReadModInfo(const char* modsDir, KorModFolder& mod) {
    strcpy(mod.name, mod.folder);
    char folder[KOR_PATH_SIZE], path[KOR_PATH_SIZE];
    if (!KorPath_Join(folder, sizeof(folder), modsDir, mod.folder) ||
        !KorPath_Join(path, sizeof(path), folder, "mod.txt"))
        return;
    FILE* f = KorPath_HostOpen(path, "r");
    if (!f)
        return;
    char line[kLineLength + 1];
    bool tooLong;
    while (ReadLine(f, line, &tooLong)) {
        char* eq = strchr(line, '=');
        if (tooLong || !eq || line[0] == '#')
            continue;
        *eq = '\0';
        char* key = line;
        while (IsBlank(*key))
            ++key;
        size_t n = strlen(key);
        while (n > 0 && IsBlank(key[n - 1]))
            key[--n] = '\0';
        char* value = eq + 1;
        while (IsBlank(*value))
            ++value;
        TrimRight(value);
        if (KorPath_CaseCmp(key, "name") == 0) {
            if (*value)
                CopyCut(mod.name, sizeof(mod.name), value);
        } else if (KorPath_CaseCmp(key, "version") == 0) {
            CopyCut(mod.version, sizeof(mod.version), value);
        } else if (KorPath_CaseCmp(key, "author") == 0) {
            CopyCut(mod.author, sizeof(mod.author), value);
        }
    }
    fclose(f);
}

// Adds one entry; false when the index is full and may not grow.
bool AddEntry(const std::string& key, const char* diskPath, int mod) {
    if (s_modFiles.size() == s_capModFiles) {
        size_t grown = s_capModFiles * 2;
        if (grown > kMaxIndex)
            return false;
        try {
            s_modFiles.reserve(grown);
        } catch (const std::bad_alloc&) {
            return false;
        }
        s_capModFiles = grown;
    }
    try {
        s_modFiles.push_back(ModFileEntry{key, diskPath, mod, 0, 0});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Indexes the files of one folder of a mod; depth counts the folders below the
// mod's own. A full index ends the walk of the current folder.
void ModWalk(int mod, const char* folder, const std::string& parentKey, int depth) {
    char pattern[KOR_PATH_SIZE];
    if (!KorPath_Join(pattern, sizeof(pattern), folder, "*"))
        return;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        if (fd.cFileName[0] == '.')
            continue;
        std::string key = parentKey.empty() ? fd.cFileName : parentKey + "/" + fd.cFileName;
        for (char& c : key)
            c = Lower(c);
        char disk[KOR_PATH_SIZE];
        if (key.size() >= KOR_PATH_SIZE || !KorPath_Join(disk, sizeof(disk), folder, fd.cFileName))
            continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (!IsFolderLink(fd) && depth < kMaxDepth)
                ModWalk(mod, disk, key, depth + 1);
            continue;
        }
        if (depth == 0 && key == "mod.txt")
            continue;
        if (!ModKeyAllowed(key)) {
            ++s_nModSkipped;
            continue;
        }
        if (!AddEntry(key, disk, mod))
            break;
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

// Sorts the index, marks the losers of each key and counts each mod's files.
void SettleIndex() {
    std::sort(s_modFiles.begin(), s_modFiles.end(), [](const ModFileEntry& a, const ModFileEntry& b) {
        int c = a.key.compare(b.key);
        return c != 0 ? c < 0 : a.mod < b.mod;
    });
    for (size_t i = 0; i < s_modFiles.size(); ++i) {
        ModFileEntry& e = s_modFiles[i];
        if (i > 0 && s_modFiles[i - 1].key == e.key) {
            e.shadowed = 1;
            continue;
        }
        char inGame[KOR_PATH_SIZE];
        e.inGame = KorPath_Join(inGame, sizeof(inGame), KorPath_GameDir(), e.key.c_str()) && KorPath_IsFile(inGame);
        s_mods[static_cast<size_t>(e.mod)].nFiles++;
        s_mods[static_cast<size_t>(e.mod)].nReplaced += e.inGame;
    }
}

// The first entry of a key, or null.
const ModFileEntry* FindFirst(const std::string& key) {
    auto it = std::lower_bound(s_modFiles.begin(), s_modFiles.end(), key,
                               [](const ModFileEntry& e, const std::string& k) { return e.key < k; });
    return it != s_modFiles.end() && it->key == key ? &*it : nullptr;
}

}  // namespace

int KorMods_Init(void) {
    KorPath_EnsureInit();
    KorMods_Free();
    if (!NormKey(KorPath_GameDir(), &s_gameKey))
        return 0;
    char modsDir[KOR_PATH_SIZE];
    if (!ModsFolder(modsDir) || !KorPath_IsFolder(modsDir))
        return 0;
    if (!ReadLoadOrder(modsDir))
        EnableAllFolders(modsDir);

    try {
        s_modFiles.reserve(kFirstIndex);
        s_capModFiles = kFirstIndex;
    } catch (const std::bad_alloc&) {
        s_capModFiles = 0;
    }
    for (size_t i = 0; i < s_mods.size(); ++i) {
        KorModFolder& mod = s_mods[i];
        ReadModInfo(modsDir, mod);
        char folder[KOR_PATH_SIZE];
        if (s_capModFiles && KorPath_Join(folder, sizeof(folder), modsDir, mod.folder))
            ModWalk(static_cast<int>(i), folder, "", 0);
    }
    SettleIndex();
    return static_cast<int>(s_mods.size());
}

void KorMods_Free(void) {
    std::vector<ModFileEntry>().swap(s_modFiles);
    std::vector<KorModFolder>().swap(s_mods);
    s_capModFiles = 0;
    s_nModSkipped = 0;
    s_gameKey.clear();
}

int KorMods_Count(void) { return static_cast<int>(s_mods.size()); }

const char* KorMods_Name(int i, const char** version) {
    const KorModFolder* mod = KorMods_Folder(i);
    if (!mod)
        return nullptr;
    if (version)
        *version = mod->version;
    return mod->name;
}

const KorModFolder* KorMods_Folder(int i) {
    if (i < 0 || static_cast<size_t>(i) >= s_mods.size())
        return nullptr;
    return &s_mods[static_cast<size_t>(i)];
}

const char* KorMods_Lookup(const char* path) {
    if (s_modFiles.empty() || !path)
        return nullptr;
    std::string key;
    if (!NormKey(path, &key))
        return nullptr;
    std::string rel;
    if (!s_gameKey.empty()) {
        // Only files inside the game folder are overlaid.
        size_t skip = s_gameKey == "/" ? 1 : s_gameKey.size() + 1;
        if (s_gameKey == "/" ? key[0] != '/'
                             : key.compare(0, s_gameKey.size(), s_gameKey) != 0 || key.size() <= s_gameKey.size() ||
                                   key[s_gameKey.size()] != '/')
            return nullptr;
        rel = key.substr(skip);
        if (rel.empty() || rel.size() > kKeyLimit)
            return nullptr;
    } else {
        // The game folder is ".": absolute names and names leading out of it stay.
        if (key.empty() || key[0] == '/' || StartsWith(key, ".."))
            return nullptr;
        rel = key;
    }
    const ModFileEntry* e = FindFirst(rel);
    return e ? e->diskPath.c_str() : nullptr;
}

int KorMods_FindAll(const char* relName, const char** out, int cap) {
    if (s_modFiles.empty() || !relName || !out || cap <= 0)
        return 0;
    std::string key;
    if (!NormKey(relName, &key) || key.empty() || key[0] == '/' || StartsWith(key, "..") || !ModKeyAllowed(key))
        return 0;
    const ModFileEntry* e = FindFirst(key);
    if (!e)
        return 0;
    int n = 0;
    for (const ModFileEntry* end = s_modFiles.data() + s_modFiles.size(); e != end && e->key == key && n < cap; ++e)
        out[n++] = e->diskPath.c_str();
    return n;
}

const char* KorMods_ModOf(const char* diskPath, const char** version) {
    if (!diskPath)
        return nullptr;
    for (const ModFileEntry& e : s_modFiles)
        if (e.diskPath == diskPath)
            return KorMods_Name(e.mod, version);
    return nullptr;
}

void KorMods_Log(FILE* f) {
    if (!f)
        return;
    if (s_mods.empty()) {
        fputs("MODS: none\n", f);
    } else {
        fprintf(f, "MODS: %d enabled, top first\n", static_cast<int>(s_mods.size()));
        for (size_t i = 0; i < s_mods.size(); ++i) {
            const KorModFolder& m = s_mods[i];
            fprintf(f, "  %d. %s (folder %s%s%s%s%s): %d files, %d replace game files\n", static_cast<int>(i + 1), m.name,
                    m.folder, m.version[0] ? ", version " : "", m.version, m.author[0] ? ", by " : "", m.author,
                    m.nFiles, m.nReplaced);
            for (const ModFileEntry& e : s_modFiles)
                if (e.mod == static_cast<int>(i) && !e.shadowed)
                    fprintf(f, "     %s %s\n", e.inGame ? "replaces" : "adds    ", e.key.c_str());
        }
    }
    if (s_nModSkipped > 0)
        fprintf(f, "  %d files ignored: mods cannot replace saves, settings, the menu layout or program files\n",
                s_nModSkipped);
}
