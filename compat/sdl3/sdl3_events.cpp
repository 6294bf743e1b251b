// The event queue in SDL3's layout: SDL2's events translated, those without an SDL3
// counterpart skipped.
#include "compat/sdl3/sdl3_impl.h"
#include "compat/sdl3/sdl3_local.h"

namespace sdl3impl {

namespace {

// Takes over a translated event: focus changes carry the relative mouse mode along.
bool Deliver(const sdl3::Event& e, sdl3::Event* out) {
    if (e.type == sdl3::EVENT_WINDOW_FOCUS_GAINED || e.type == sdl3::EVENT_WINDOW_FOCUS_LOST)
        Sdl3_OnFocus(e.window.windowID, e.type == sdl3::EVENT_WINDOW_FOCUS_GAINED);
    *out = e;
    return true;
}

// The next event SDL3 has a form for, taken with SDL2's poll or wait; with no event
// pointer only whether one is there.
bool Next(int(SDLCALL* take)(SDL_Event*), sdl3::Event* event) {
    if (!event)
        return take(nullptr) == 1;
    SDL_Event in;
    sdl3::Event e;
    while (take(&in) == 1)
        if (Sdl3_TranslateEvent(in, &e))
            return Deliver(e, event);
    return false;
}

}  // namespace

void PumpEvents() {
    if (const Sdl2Api* s = Sdl2_Get())
        s->SDL_PumpEvents();
}

bool PollEvent(sdl3::Event* event) {
    const Sdl2Api* s = Sdl2_Get();
    return s && Next(s->SDL_PollEvent, event);
}

bool WaitEvent(sdl3::Event* event) {
    const Sdl2Api* s = Sdl2_Get();
    return s && Next(s->SDL_WaitEvent, event);
}

}  // namespace sdl3impl
