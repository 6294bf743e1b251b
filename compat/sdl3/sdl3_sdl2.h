// SDL2, which the SDL3 stand-in runs on, loaded by name so that none of its symbols
// (which share SDL3's names) are linked into the stand-in.
#pragma once

#include <SDL2/SDL.h>

struct Sdl2Api {
#define SDL3_SDL2_ENTRIES(X)                                                                     \
    X(SDL_SetMainReady) X(SDL_Init) X(SDL_SetHint) X(SDL_GetError) X(SDL_CreateWindow)           \
    X(SDL_DestroyWindow) X(SDL_GetWindowID) X(SDL_GetWindowFromID) X(SDL_GetWindowFlags)         \
    X(SDL_SetWindowPosition) X(SDL_GetWindowPosition) X(SDL_SetWindowSize) X(SDL_GetWindowSize)  \
    X(SDL_GetWindowBordersSize) X(SDL_SetWindowBordered) X(SDL_SetWindowResizable)               \
    X(SDL_ShowWindow) X(SDL_HideWindow) X(SDL_MinimizeWindow) X(SDL_MaximizeWindow)              \
    X(SDL_RestoreWindow) X(SDL_RaiseWindow) X(SDL_SetRelativeMouseMode) X(SDL_GetKeyboardFocus)  \
    X(SDL_ShowCursor) X(SDL_PumpEvents) X(SDL_PollEvent) X(SDL_WaitEvent) X(SDL_GetTicks64)      \
    X(SDL_ShowMessageBox)
#define SDL3_SDL2_FIELD(name) decltype(&::name) name;
    SDL3_SDL2_ENTRIES(SDL3_SDL2_FIELD)
#undef SDL3_SDL2_FIELD
};

// SDL2's entry points, loaded at the first call ("libSDL2-2.0.so.0"); null when the
// library or one of them is missing (Sdl2_LoadError says which).
const Sdl2Api* Sdl2_Get();
const char* Sdl2_LoadError();
