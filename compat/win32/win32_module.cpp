// Library loading through dlopen, with the DLL name map.
#include "compat/win32/win32_module.h"

#include "compat/win32/win32_file.h"

#include <dlfcn.h>
#include <link.h>
#include <strings.h>
#include <unistd.h>

#include <climits>

namespace {

// Turns the Windows library calls into dlopen, dlsym and dlclose, with the loader's own handle
// cast to HMODULE and back. LoadLibraryA cuts the name to its base, sends names ending in ".dll"
// through the map and converts the others to a POSIX path; OpenFirst then opens the result.
// Address lookups go the other way: dladdr1 gives the link map of the image, which becomes the
// handle, except that the program gets the same handle as from GetModuleHandleA(nullptr).
std::string BaseName(const char* name) {
    const char* base = name;
    for (const char* p = name; *p; ++p)
        if (*p == '/' || *p == '\\')
            base = p + 1;
    return base;
}

// The size test comes first, since a shorter name would put the start of the comparison before the
// string.
bool EndsWithDll(const std::string& name) {
    return name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, ".dll") == 0;
}

void* OpenFirst(std::initializer_list<std::string> candidates) {
    for (const std::string& c : candidates) {
        // An unmapped DLL arrives as an empty name. glibc takes an empty name for the program
        // itself, so trying it would report a missing library as loaded.
        if (c.empty())
            continue;
        // RTLD_NOW resolves the functions at once, so a library with missing symbols fails here
        // and the next candidate gets its turn, instead of failing at a later call.
        if (void* h = dlopen(c.c_str(), RTLD_NOW | RTLD_LOCAL))
            return h;
    }
    return nullptr;
}

}  // namespace

std::string Win32Module_ProgramPath() {
    char buf[PATH_MAX];
    // readlink writes no terminator, so one byte of the buffer is held back for it.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0)
        return {};
    buf[n] = '\0';
    return buf;
}

std::string Win32Module_ProgramDir() {
    std::string path = Win32Module_ProgramPath();
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // A program directly under the root keeps "/" where the cut would leave nothing;
    // "/opt/game/bin" gives "/opt/game".
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Win32Module_MapName(const char* dllName) {
    if (!dllName)
        return {};
    std::string base = BaseName(dllName);
    // A name with a slash makes dlopen open that very file, while the bare names below are looked
    // up in the system's library folders.
    const std::string own = Win32Module_ProgramDir() + "/";
    if (strcasecmp(base.c_str(), "d3d8.dll") == 0)
        return own + "libkor_d3d8.so";
    if (strcasecmp(base.c_str(), "dbghelp.dll") == 0)
        return own + "libkor_dbghelp.so";
    if (strcasecmp(base.c_str(), "SDL3.dll") == 0)
        return "libSDL3.so.0";
    if (strcasecmp(base.c_str(), "OpenAL32.dll") == 0 || strcasecmp(base.c_str(), "soft_oal.dll") == 0)
        return "libopenal.so.1";
    if (strcasecmp(base.c_str(), "vulkan-1.dll") == 0)
        return "libvulkan.so.1";
    return {};
}

HMODULE LoadLibraryA(LPCSTR lpLibFileName) {
    if (!lpLibFileName || !*lpLibFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    void* h = nullptr;
    std::string base = BaseName(lpLibFileName);
    if (EndsWithDll(base)) {
        std::string mapped = Win32Module_MapName(lpLibFileName);
        // A real SDL3 on the system wins over the stand-in built beside the game.
        if (strcasecmp(base.c_str(), "SDL3.dll") == 0)
            h = OpenFirst({mapped, Win32Module_ProgramDir() + "/libSDL3.so.0"});
        else
            h = OpenFirst({mapped});
    } else {
        h = OpenFirst({Win32Path_ToPosix(lpLibFileName)});
    }
    if (!h)
        SetLastError(ERROR_MOD_NOT_FOUND);
    return reinterpret_cast<HMODULE>(h);
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
    if (!hModule || !lpProcName) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    void* sym = dlsym(reinterpret_cast<void*>(hModule), lpProcName);
    if (!sym) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(sym);
}

BOOL FreeLibrary(HMODULE hLibModule) {
    if (!hLibModule) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return dlclose(reinterpret_cast<void*>(hLibModule)) == 0 ? TRUE : FALSE;
}

HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
    if (lpModuleName) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // Opened once and kept, so repeated calls return one handle and add no further references.
    static void* s_self = dlopen(nullptr, RTLD_NOW);
    return reinterpret_cast<HMODULE>(s_self);
}

BOOL GetModuleHandleExA(DWORD dwFlags, LPCSTR lpModuleName, HMODULE* phModule) {
    if (!phModule) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *phModule = nullptr;
    if (!(dwFlags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)) {
        *phModule = GetModuleHandleA(lpModuleName);
        return *phModule ? TRUE : FALSE;
    }
    Dl_info info;
    struct link_map* map = nullptr;
    if (!dladdr1(lpModuleName, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) || !map) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    // A dynamic loader handle is its object's link map; the program's is dlopen(null)'s.
    HMODULE self = GetModuleHandleA(nullptr);
    struct link_map* selfMap = nullptr;
    if (dlinfo(reinterpret_cast<void*>(self), RTLD_DI_LINKMAP, &selfMap) == 0 && selfMap == map) {
        *phModule = self;
        return TRUE;
    }
    const DWORD keep = GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT | GET_MODULE_HANDLE_EX_FLAG_PIN;
    // The library is already mapped, so RTLD_NOLOAD only adds the reference that a later
    // FreeLibrary drops.
    if (!(dwFlags & keep) && map->l_name && *map->l_name)
        dlopen(map->l_name, RTLD_LAZY | RTLD_NOLOAD);
    *phModule = reinterpret_cast<HMODULE>(map);
    return TRUE;
}

// The dynamic section (l_ld) lies inside the image, so dladdr on it finds the image's start. The
// link map's l_addr would not do: it is the offset from the linked addresses, which is 0 for a
// program linked at a fixed address.
uintptr_t Win32Module_Base(HMODULE hModule) {
    struct link_map* map = nullptr;
    if (!hModule || dlinfo(reinterpret_cast<void*>(hModule), RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_ld)
        return 0;
    Dl_info info;
    if (!dladdr(map->l_ld, &info))
        return 0;
    return reinterpret_cast<uintptr_t>(info.dli_fbase);
}
