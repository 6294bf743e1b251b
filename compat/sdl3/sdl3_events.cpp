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

}  // namespace

void PumpEvents() {
    if (const Sdl2Api* s = Sdl2_Get())
        s->SDL_PumpEvents();
}

bool PollEvent(sdl3::Event* event) {
    const Sdl2Api* s = Sdl2_Get();
    if (!s)
        return false;
    if (!event)
        return s->SDL_PollEvent(nullptr) == 1;
    SDL_Event in;
    sdl3::Event e;
    while (s->SDL_PollEvent(&in) == 1)
        if (Sdl3_TranslateEvent(in, &e))
            return Deliver(e, event);
    return false;
}

bool WaitEvent(sdl3::Event* event) {
    const Sdl2Api* s = Sdl2_Get();
    if (!s)
        return false;
    if (!event)
        return s->SDL_WaitEvent(nullptr) == 1;
    SDL_Event in;
    sdl3::Event e;
    while (s->SDL_WaitEvent(&in) == 1)
        if (Sdl3_TranslateEvent(in, &e))
            return Deliver(e, event);
    return false;
}

}  // namespace sdl3impl
