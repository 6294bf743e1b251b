// The game's file calls, resolved against the emulated current directory; reads of
// game files take an enabled mod's copy where one overlays them.
#include "platform/runtime/kor_mods.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_path_local.h"

#include <cerrno>
#include <cstring>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// The resolved name; "" sets the error the wrapped call gives for an empty name.
bool Resolve(char* path, const char* name) {
    KorPath_Resolve(path, KOR_PATH_SIZE, name);
    if (path[0])
        return true;
    SetLastError(ERROR_PATH_NOT_FOUND);
    errno = ENOENT;
    return false;
}

bool ReadOnlyMode(const char* mode) { return !strpbrk(mode, "wa+"); }

FILE* Open(const char* name, const char* mode, bool overlay) {
    if (!name || !mode)
        return nullptr;
    char path[KOR_PATH_SIZE];
    if (!Resolve(path, name))
        return nullptr;
    if (overlay && ReadOnlyMode(mode)) {
        if (const char* modFile = KorMods_Lookup(path))
            return KorPath_HostOpen(modFile, mode);
    }
    return KorPath_HostOpen(path, mode);
}

// Two names of one file (the same name in other letter case, or a link): copying
// one onto the other would truncate it before a byte is read.
bool SameFile(const char* a, const char* b) {
#ifdef _WIN32
    auto identity = [](const char* name, BY_HANDLE_FILE_INFORMATION* info) {
        HANDLE h = CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return false;
        BOOL ok = GetFileInformationByHandle(h, info);
        CloseHandle(h);
        return ok != FALSE;
    };
    BY_HANDLE_FILE_INFORMATION ia, ib;
    return identity(a, &ia) && identity(b, &ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
           ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
#else
    struct stat sa, sb;
    return stat(Win32Path_ToPosix(a).c_str(), &sa) == 0 && stat(Win32Path_ToPosix(b).c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#endif
}

}  // namespace

FILE* KorPath_HostOpen(const char* path, const char* mode) {
    if (!path || !mode)
        return nullptr;
#ifdef _WIN32
    return fopen(path, mode);
#else
    std::string host = Win32Path_ToPosix(path);
    if (host.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    return fopen(host.c_str(), mode);
#endif
}

FILE* kor_fopen(const char* name, const char* mode) { return Open(name, mode, true); }

FILE* kor_fopen_original(const char* name, const char* mode) { return Open(name, mode, false); }

int kor_DeleteFileA(const char* name) {
    char path[KOR_PATH_SIZE];
    return Resolve(path, name) && DeleteFileA(path) ? 1 : 0;
}

int kor_MoveFileReplace(const char* oldName, const char* newName) {
    char from[KOR_PATH_SIZE], to[KOR_PATH_SIZE];
    if (!Resolve(from, oldName) || !Resolve(to, newName))
        return 0;
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 1 : 0;
}

HANDLE kor_FindFirstFileA(const char* name, WIN32_FIND_DATAA* data) {
    char path[KOR_PATH_SIZE];
    if (!Resolve(path, name))
        return INVALID_HANDLE_VALUE;
    if (!strpbrk(path, "*?")) {
        if (const char* modFile = KorMods_Lookup(path))
            return FindFirstFileA(modFile, data);
    }
    return FindFirstFileA(path, data);
}

HANDLE kor_CreateFileA(const char* name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                       DWORD disposition, DWORD flags, HANDLE templateFile) {
    char path[KOR_PATH_SIZE];
    if (!Resolve(path, name))
        return INVALID_HANDLE_VALUE;
    // GENERIC_ALL includes writing: a mod's file is never opened for that.
    const bool readOnly = !(access & (GENERIC_WRITE | GENERIC_ALL | DELETE));
    if (readOnly && disposition == OPEN_EXISTING) {
        if (const char* modFile = KorMods_Lookup(path))
            return CreateFileA(modFile, access, share, security, disposition, flags, templateFile);
    }
    return CreateFileA(path, access, share, security, disposition, flags, templateFile);
}

int KorPath_Exists(const char* name) { return KorPath_IsFile(name) ? 1 : 0; }

int KorPath_CaseFix(const char* name) {
    return name && *name && GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

int KorPath_CopyFile(const char* from, const char* to) {
    if (!from || !to || SameFile(from, to))
        return 0;
    FILE* in = KorPath_HostOpen(from, "rb");
    if (!in)
        return 0;
    FILE* out = KorPath_HostOpen(to, "wb");
    if (!out) {
        fclose(in);
        return 0;
    }
    char block[8192];
    bool ok = true;
    size_t n;
    while (ok && (n = fread(block, 1, sizeof(block), in)) > 0)
        ok = fwrite(block, 1, n, out) == n;
    // A read that fails part way is a failed copy, not a short one.
    if (ferror(in))
        ok = false;
    fclose(in);
    if (fclose(out) != 0)
        ok = false;
    return ok ? 1 : 0;
}
