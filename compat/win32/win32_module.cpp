// Library loading through dlopen, with the DLL name map.
#include "compat/win32/win32_module.h"

#include "compat/win32/win32_file.h"

#include <dlfcn.h>
#include <strings.h>
#include <unistd.h>

#include <climits>

namespace {

std::string BaseName(const char* name) {
    const char* base = name;
    for (const char* p = name; *p; ++p)
        if (*p == '/' || *p == '\\')
            base = p + 1;
    return base;
}

bool EndsWithDll(const std::string& name) {
    return name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, ".dll") == 0;
}

void* OpenFirst(std::initializer_list<std::string> candidates) {
    for (const std::string& c : candidates) {
        if (c.empty())
            continue;
        if (void* h = dlopen(c.c_str(), RTLD_NOW | RTLD_LOCAL))
            return h;
    }
    return nullptr;
}

}  // namespace

std::string Win32Module_ProgramPath() {
    char buf[PATH_MAX];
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
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Win32Module_MapName(const char* dllName) {
    if (!dllName)
        return {};
    std::string base = BaseName(dllName);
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
    static void* s_self = dlopen(nullptr, RTLD_NOW);
    return reinterpret_cast<HMODULE>(s_self);
}
