// SDL2's events, window flags and scancodes in SDL3's layout and numbering.
#pragma once

#include "compat/sdl3/sdl3_sdl2.h"
#include "platform/sdl3.h"

// The SDL3 form of an SDL2 event: quit, window, key and mouse events. False for the
// events SDL3 has no counterpart for here (out is then left as it was).
bool Sdl3_TranslateEvent(const SDL_Event& in, sdl3::Event* out);
// SDL3 scancodes: SDL2's up to 257, SDL3's own numbering of the media and browser
// keys above; 0 for keys SDL3 dropped and for anything out of range.
int Sdl3_ScancodeFromSdl2(int scancode);
// Window flags both ways (the relative mouse mode is kept per window elsewhere).
sdl3::WindowFlags Sdl3_FlagsFromSdl2(Uint32 flags);
Uint32 Sdl3_FlagsToSdl2(sdl3::WindowFlags flags);
