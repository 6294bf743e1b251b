// Loading SDL2 by name for the SDL3 stand-in.
#include "compat/sdl3/sdl3_sdl2.h"

#include <dlfcn.h>

#include <cstdio>

namespace {

// Loads SDL 2 on the first request and binds its functions into one table, which later calls
// return directly. The outcome is kept, so a failed load is not tried again.
Sdl2Api g_Sdl2;
int g_nSdl2State = 0;  // 0 not tried, 1 loaded, -1 missing
char g_szLoadError[160] = "";

}  // namespace

const Sdl2Api* Sdl2_Get() {
    if (g_nSdl2State != 0)
        return g_nSdl2State == 1 ? &g_Sdl2 : nullptr;
    // Set before the work, so each early return below, also those inside the macro, leaves the
    // state as missing.
    g_nSdl2State = -1;
    // RTLD_LOCAL keeps SDL2's names, many shared with SDL3, out of the global scope.
    void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::snprintf(g_szLoadError, sizeof(g_szLoadError), "SDL 2 (libSDL2-2.0.so.0) could not be loaded");
        return nullptr;
    }
#define SDL3_SDL2_BIND(name)                                                                        \
    g_Sdl2.name = reinterpret_cast<decltype(g_Sdl2.name)>(dlsym(lib, #name));                       \
    if (!g_Sdl2.name) {                                                                             \
        std::snprintf(g_szLoadError, sizeof(g_szLoadError), "SDL 2 has no %s", #name);              \
        return nullptr;                                                                             \
    }
    SDL3_SDL2_ENTRIES(SDL3_SDL2_BIND)
#undef SDL3_SDL2_BIND
    g_nSdl2State = 1;
    return &g_Sdl2;
}

const char* Sdl2_LoadError() { return g_szLoadError; }
