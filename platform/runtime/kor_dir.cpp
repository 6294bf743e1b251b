// The emulated current directory: the game changes folders freely while it loads
// and saves, while the process's own current directory stays the game folder.
#include "platform/runtime/kor_mods.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_path_local.h"

#include <cstring>

namespace {

const int kMemoSlots = 4;

char s_dir[KOR_PATH_SIZE];                    // the emulated current directory
char s_memoIn[kMemoSlots][KOR_PATH_SIZE];     // absolute names that were set, as passed
char s_memoOut[kMemoSlots][KOR_PATH_SIZE];    // the folder each of them resolved to
int s_memoNext;                               // 0..3, the slot written next (oldest first)

bool CopyFits(char* buf, size_t size, const char* text) {
    size_t len = strlen(text);
    if (len > KOR_PATH_SIZE - 1 || len + 1 > size) {
        buf[0] = '\0';
        return false;
    }
    memmove(buf, text, len + 1);
    return true;
}

}  // namespace

void KorDir_Reset(const char* dir) {
    strcpy(s_dir, dir);
    memset(s_memoIn, 0, sizeof(s_memoIn));
    memset(s_memoOut, 0, sizeof(s_memoOut));
    s_memoNext = 0;
}

int KorDir_Set(const char* dir) {
    KorPath_EnsureInit();
    if (!dir || !*dir)
        return 0;
    const bool absolute = KorPath_IsAbsolute(dir);
    if (absolute) {
        // The game sets the same few folders again and again; those are answered
        // without asking the disk.
        for (int i = 0; i < kMemoSlots; ++i) {
            if (s_memoIn[i][0] && strcmp(s_memoIn[i], dir) == 0) {
                strcpy(s_dir, s_memoOut[i]);
                return 1;
            }
        }
    }
    char candidate[KOR_PATH_SIZE];
    bool fits = absolute ? CopyFits(candidate, sizeof(candidate), dir)
                         : KorPath_Join(candidate, sizeof(candidate), s_dir, dir);
    if (!fits || !KorPath_IsFolder(candidate))
        return 0;
    strcpy(s_dir, candidate);
    if (absolute) {
        strcpy(s_memoIn[s_memoNext], dir);
        strcpy(s_memoOut[s_memoNext], candidate);
        s_memoNext = (s_memoNext + 1) % kMemoSlots;
    }
    return 1;
}

int KorDir_Get(size_t size, char* buf) {
    KorPath_EnsureInit();
    size_t len = strlen(s_dir);
    if (!buf || size <= len)
        return static_cast<int>(len + 1);
    memcpy(buf, s_dir, len + 1);
    return static_cast<int>(len);
}

char* KorPath_Resolve(char* buf, size_t size, const char* name) {
    KorPath_EnsureInit();
    if (!buf || size == 0)
        return buf;
    if (!name)
        buf[0] = '\0';
    else if (KorPath_IsAbsolute(name))
        CopyFits(buf, size, name);
    else if (!*name)
        CopyFits(buf, size, s_dir);
    else
        KorPath_Join(buf, size, s_dir, name);
    return buf;
}

char* KorPath_ResolveRead(char* buf, size_t size, const char* name) {
    KorPath_Resolve(buf, size, name);
    if (buf && size && buf[0]) {
        if (const char* modFile = KorMods_Lookup(buf))
            CopyFits(buf, size, modFile);
    }
    return buf;
}
