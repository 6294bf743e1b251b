// What the stand-in's SDL2-side files share.
#pragma once

#include "compat/sdl3/sdl3_sdl2.h"
#include "compat/sdl3/sdl3_translate.h"

// SDL2's window behind an SDL3 window pointer (they are the same object here).
inline SDL_Window* Sdl3_AsSdl2(sdl3::Window* window) { return reinterpret_cast<SDL_Window*>(window); }
inline sdl3::Window* Sdl3_FromSdl2(SDL_Window* window) { return reinterpret_cast<sdl3::Window*>(window); }

// --- sdl3_video.cpp ---
// Keyboard focus moved to (gained) or away from a window: its relative mouse mode
// follows.
void Sdl3_OnFocus(Uint32 windowID, bool gained);
