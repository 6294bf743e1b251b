// Loading SDL3 by name, starting its video, and the game's millisecond clock.
#include "platform/window/sdlw_local.h"

// Binds SDL3's functions from its DLL once, starts video and events on demand, and keeps a
// millisecond clock. Video start and the clock both go through sdlw_load, so merely asking for the
// time may be what loads the library. A table handed to sdlw_set_api takes the place of the loaded
// one and makes video and the clock start afresh.
int g_nSdlState = 0;
bool g_bVideoUp = false;
bool g_bVideoFailShown = false;
sdl3::Api sdlw_sdl = {};

namespace {
int g_nClockMode = 0;        // 0 not started, 1 on GetTickCount, 2 on SDL's ticks
uint64_t g_nClockBase = 0;   // the source's reading at the clock's start
constexpr DWORD kClockStart = 1000000;
}  // namespace

int sdlw_load() {
    if (g_nSdlState != 0)
        return g_nSdlState == 1;
    // Marked as failed first, so every early return below, including those inside the macro,
    // leaves the failure final.
    g_nSdlState = -1;
    HMODULE lib = LoadLibraryA("SDL3.dll");
    if (!lib)
        return 0;
    // Filled locally, so a missing entry point leaves the shared table untouched.
    sdl3::Api api = {};
    // Every entry point is required; the first one missing makes SDL3 unusable.
#define SDLW_BIND(name)                                                                      \
    api.name = reinterpret_cast<decltype(api.name)>(                                         \
        reinterpret_cast<void (*)(void)>(GetProcAddress(lib, #name)));                       \
    if (!api.name) {                                                                         \
        FreeLibrary(lib);                                                                    \
        return 0;                                                                            \
    }
    SDL3_API_ENTRIES(SDLW_BIND)
#undef SDLW_BIND
    sdlw_sdl = api;
    g_nSdlState = 1;
    return 1;
}

// A null table counts as a failed load, so the DLL isn't tried afterwards.
void sdlw_set_api(const sdl3::Api* api) {
    sdlw_sdl = api ? *api : sdl3::Api{};
    g_nSdlState = api ? 1 : -1;
    g_bVideoUp = false;
    g_bVideoFailShown = false;
    g_nClockMode = 0;
}

int sdlw_video() {
    if (g_bVideoUp)
        return 1;
    if (!sdlw_load())
        return 0;
    // The hints are set before SDL_Init so that they hold from the start. A failed SDL_Init is
    // tried again on the next call, unlike a failed load.
    sdlw_sdl.SDL_SetMainReady();
    sdlw_sdl.SDL_SetHint("SDL_QUIT_ON_LAST_WINDOW_CLOSE", "0");
    // The program's icon group resource.
    sdlw_sdl.SDL_SetHint("SDL_WINDOWS_INTRESOURCE_ICON", "148");
    DisableProcessWindowsGhosting();
    if (!sdlw_sdl.SDL_Init(sdl3::INIT_VIDEO | sdl3::INIT_EVENTS))
        return 0;
    g_bVideoUp = true;
    return 1;
}

DWORD sdlw_timeGetTime() {
    if (sdlw_load()) {
        uint64_t now = sdlw_sdl.SDL_GetTicks();
        // The first reading fixes the base, so it returns 1000000, and one taken 250 ms later
        // returns 1000250.
        if (g_nClockMode != 2) {
            g_nClockMode = 2;
            g_nClockBase = now;
        }
        return kClockStart + static_cast<DWORD>(now - g_nClockBase);
    }
    DWORD now = GetTickCount();
    if (g_nClockMode != 1) {
        g_nClockMode = 1;
        g_nClockBase = now;
    }
    // The unsigned difference survives the wrap of GetTickCount: a base of 0xFFFFFFF0 and a
    // reading of 0x10 give 32 ms.
    return kClockStart + static_cast<DWORD>(now - static_cast<DWORD>(g_nClockBase));
}
