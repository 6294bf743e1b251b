// SDL2 to SDL3: events (window events stop being nested, coordinates become floats,
// times nanoseconds), window flags and scancodes.
#include "compat/sdl3/sdl3_translate.h"

namespace {

// SDL2's window event ids to SDL3's event types; 0 where SDL3 has none.
uint32_t WindowEventType(Uint8 id) {
    // Ids without a case here, SDL_WINDOWEVENT_NONE among them, end as 0. Sdl3_TranslateEvent
    // reads that 0 as "no such event", so a new case needs a non-zero type.
    switch (id) {
    case SDL_WINDOWEVENT_SHOWN: return sdl3::EVENT_WINDOW_SHOWN;
    case SDL_WINDOWEVENT_HIDDEN: return sdl3::EVENT_WINDOW_HIDDEN;
    case SDL_WINDOWEVENT_EXPOSED: return sdl3::EVENT_WINDOW_EXPOSED;
    case SDL_WINDOWEVENT_MOVED: return sdl3::EVENT_WINDOW_MOVED;
    case SDL_WINDOWEVENT_RESIZED: return sdl3::EVENT_WINDOW_RESIZED;
    // SDL2 sends this id for a size change of either origin, a call or the user, and
    // SDL_WINDOWEVENT_RESIZED for changes from outside the program. The two therefore stay
    // separate events here.
    case SDL_WINDOWEVENT_SIZE_CHANGED: return sdl3::EVENT_WINDOW_PIXEL_SIZE_CHANGED;
    case SDL_WINDOWEVENT_MINIMIZED: return sdl3::EVENT_WINDOW_MINIMIZED;
    case SDL_WINDOWEVENT_MAXIMIZED: return sdl3::EVENT_WINDOW_MAXIMIZED;
    case SDL_WINDOWEVENT_RESTORED: return sdl3::EVENT_WINDOW_RESTORED;
    case SDL_WINDOWEVENT_ENTER: return sdl3::EVENT_WINDOW_MOUSE_ENTER;
    case SDL_WINDOWEVENT_LEAVE: return sdl3::EVENT_WINDOW_MOUSE_LEAVE;
    case SDL_WINDOWEVENT_FOCUS_GAINED: return sdl3::EVENT_WINDOW_FOCUS_GAINED;
    case SDL_WINDOWEVENT_FOCUS_LOST: return sdl3::EVENT_WINDOW_FOCUS_LOST;
    case SDL_WINDOWEVENT_CLOSE: return sdl3::EVENT_WINDOW_CLOSE_REQUESTED;
    case SDL_WINDOWEVENT_HIT_TEST: return sdl3::EVENT_WINDOW_HIT_TEST;
    case SDL_WINDOWEVENT_ICCPROF_CHANGED: return sdl3::EVENT_WINDOW_ICCPROF_CHANGED;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: return sdl3::EVENT_WINDOW_DISPLAY_CHANGED;
    default: return 0;
    }
}

// The cast comes before the multiplication because the product soon outgrows 32 bits: 5000 ms is
// 5,000,000,000 ns, above the 32-bit limit of 4,294,967,295.
uint64_t Nanoseconds(Uint32 ms) { return uint64_t(ms) * 1000000u; }

// Flags both SDL versions give the same bit.
constexpr Uint32 kSharedFlags = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN |
                                SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE | SDL_WINDOW_MINIMIZED |
                                SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MOUSE_GRABBED | SDL_WINDOW_INPUT_FOCUS |
                                SDL_WINDOW_MOUSE_FOCUS | SDL_WINDOW_FOREIGN | SDL_WINDOW_ALLOW_HIGHDPI |
                                SDL_WINDOW_MOUSE_CAPTURE | SDL_WINDOW_UTILITY | SDL_WINDOW_TOOLTIP |
                                SDL_WINDOW_POPUP_MENU | SDL_WINDOW_KEYBOARD_GRABBED | SDL_WINDOW_VULKAN |
                                SDL_WINDOW_METAL;

}  // namespace

// Works in three bands: out of range gives 0, numbers both versions share pass through, and the
// rest are matched key by key.
int Sdl3_ScancodeFromSdl2(int scancode) {
    // This test must come first, since a negative number would otherwise pass the "<=
    // SDL_SCANCODE_MODE" test and be returned as it is.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return 0;
    // SDL_SCANCODE_MODE is 257, the last shared number. SDL_SCANCODE_AUDIONEXT, 258, is the first
    // that has to go through the table.
    if (scancode <= SDL_SCANCODE_MODE)
        return scancode;
    switch (scancode) {
    case SDL_SCANCODE_AUDIONEXT: return sdl3::SCANCODE_MEDIA_NEXT_TRACK;
    case SDL_SCANCODE_AUDIOPREV: return sdl3::SCANCODE_MEDIA_PREVIOUS_TRACK;
    case SDL_SCANCODE_AUDIOSTOP: return sdl3::SCANCODE_MEDIA_STOP;
    case SDL_SCANCODE_AUDIOPLAY: return sdl3::SCANCODE_MEDIA_PLAY_PAUSE;
    // SDL2 has a second mute key, SDL_SCANCODE_MUTE, in the shared range. Both arrive as the same
    // SDL3 key, so this mapping cannot be reversed.
    case SDL_SCANCODE_AUDIOMUTE: return sdl3::SCANCODE_MUTE;
    case SDL_SCANCODE_MEDIASELECT: return sdl3::SCANCODE_MEDIA_SELECT;
    case SDL_SCANCODE_AC_SEARCH: return sdl3::SCANCODE_AC_SEARCH;
    case SDL_SCANCODE_AC_HOME: return sdl3::SCANCODE_AC_HOME;
    case SDL_SCANCODE_AC_BACK: return sdl3::SCANCODE_AC_BACK;
    case SDL_SCANCODE_AC_FORWARD: return sdl3::SCANCODE_AC_FORWARD;
    case SDL_SCANCODE_AC_STOP: return sdl3::SCANCODE_AC_STOP;
    case SDL_SCANCODE_AC_REFRESH: return sdl3::SCANCODE_AC_REFRESH;
    case SDL_SCANCODE_AC_BOOKMARKS: return sdl3::SCANCODE_AC_BOOKMARKS;
    case SDL_SCANCODE_EJECT: return sdl3::SCANCODE_MEDIA_EJECT;
    case SDL_SCANCODE_SLEEP: return sdl3::SCANCODE_SLEEP;
    case SDL_SCANCODE_AUDIOREWIND: return sdl3::SCANCODE_MEDIA_REWIND;
    case SDL_SCANCODE_AUDIOFASTFORWARD: return sdl3::SCANCODE_MEDIA_FAST_FORWARD;
    case SDL_SCANCODE_SOFTLEFT: return sdl3::SCANCODE_SOFTLEFT;
    case SDL_SCANCODE_SOFTRIGHT: return sdl3::SCANCODE_SOFTRIGHT;
    case SDL_SCANCODE_CALL: return sdl3::SCANCODE_CALL;
    case SDL_SCANCODE_ENDCALL: return sdl3::SCANCODE_ENDCALL;
    default: return 0;  // web, mail, calculator, brightness and the like: gone in SDL3
    }
}

sdl3::WindowFlags Sdl3_FlagsFromSdl2(Uint32 flags) {
    // The mask also removes SDL2 bits that mean something else in SDL3.
    // SDL_WINDOW_FULLSCREEN_DESKTOP is the full screen bit plus 0x1000, so it still comes out as
    // full screen.
    sdl3::WindowFlags out = flags & kSharedFlags;
    // This flag moved: it is 0x8000 in SDL2, a bit SDL3 uses for relative mouse mode. Copying it
    // through the mask would report the wrong state.
    if (flags & SDL_WINDOW_ALWAYS_ON_TOP)
        out |= sdl3::WINDOW_ALWAYS_ON_TOP;
    return out;
}

Uint32 Sdl3_FlagsToSdl2(sdl3::WindowFlags flags) {
    // The masked value fits 32 bits, so the cast loses nothing. The relative mouse mode bit has no
    // SDL2 flag and is dropped here; CreateWindow records it by window id instead.
    Uint32 out = static_cast<Uint32>(flags & kSharedFlags);
    // SDL3's full screen without a chosen mode is the desktop's.
    if (flags & sdl3::WINDOW_FULLSCREEN)
        out |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (flags & sdl3::WINDOW_ALWAYS_ON_TOP)
        out |= SDL_WINDOW_ALWAYS_ON_TOP;
    return out;
}

// Builds the event in a local and copies it out at the end, so an early false return cannot leave
// a half-filled result with the caller.
bool Sdl3_TranslateEvent(const SDL_Event& in, sdl3::Event* out) {
    sdl3::Event e = {};
    switch (in.type) {
    case SDL_QUIT:
        e.type = sdl3::EVENT_QUIT;
        e.common.timestamp = Nanoseconds(in.quit.timestamp);
        break;
    case SDL_WINDOWEVENT:
        e.type = WindowEventType(in.window.event);
        if (e.type == 0)
            return false;
        e.window.timestamp = Nanoseconds(in.window.timestamp);
        e.window.windowID = in.window.windowID;
        // What the two numbers mean depends on the event: x and y for a move, width and height for
        // a resize. They are passed on unconverted.
        e.window.data1 = in.window.data1;
        e.window.data2 = in.window.data2;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        e.type = in.type == SDL_KEYDOWN ? sdl3::EVENT_KEY_DOWN : sdl3::EVENT_KEY_UP;
        e.key.timestamp = Nanoseconds(in.key.timestamp);
        e.key.windowID = in.key.windowID;
        // Has to be set before the key code below, which is built from the translated scancode.
        e.key.scancode = Sdl3_ScancodeFromSdl2(in.key.keysym.scancode);
        // Keys without a character are named by their scancode, which SDL3 renumbered.
        Uint32 sym = static_cast<Uint32>(in.key.keysym.sym);
        // The letter a (0x61) lacks the mask bit and passes unchanged. SDL2's next-track key,
        // 0x40000102, has it, so its low part is replaced by the SDL3 scancode. A key SDL3 dropped
        // has scancode 0 and leaves the bare mask.
        e.key.key = (sym & sdl3::K_SCANCODE_MASK) ? (sdl3::K_SCANCODE_MASK | uint32_t(e.key.scancode)) : sym;
        e.key.mod = in.key.keysym.mod;
        e.key.down = in.key.state == SDL_PRESSED;
        e.key.repeat = in.key.repeat != 0;
        break;
    }
    case SDL_MOUSEMOTION:
        e.type = sdl3::EVENT_MOUSE_MOTION;
        e.motion.timestamp = Nanoseconds(in.motion.timestamp);
        e.motion.windowID = in.motion.windowID;
        e.motion.which = in.motion.which;
        // A mask of the buttons held during the motion, with the same bit per button in both
        // versions.
        e.motion.state = in.motion.state;
        e.motion.x = float(in.motion.x);
        e.motion.y = float(in.motion.y);
        e.motion.xrel = float(in.motion.xrel);
        e.motion.yrel = float(in.motion.yrel);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        e.type = in.type == SDL_MOUSEBUTTONDOWN ? sdl3::EVENT_MOUSE_BUTTON_DOWN : sdl3::EVENT_MOUSE_BUTTON_UP;
        e.button.timestamp = Nanoseconds(in.button.timestamp);
        e.button.windowID = in.button.windowID;
        e.button.which = in.button.which;
        e.button.button = in.button.button;
        e.button.down = in.button.state == SDL_PRESSED;
        e.button.clicks = in.button.clicks;
        e.button.x = float(in.button.x);
        e.button.y = float(in.button.y);
        break;
    case SDL_MOUSEWHEEL:
        e.type = sdl3::EVENT_MOUSE_WHEEL;
        e.wheel.timestamp = Nanoseconds(in.wheel.timestamp);
        e.wheel.windowID = in.wheel.windowID;
        e.wheel.which = in.wheel.which;
        // The precise values keep fractions that the whole-step fields lose: a smooth scroll of
        // 0.25 can come with an integer step of 0. Both forms are passed on.
        e.wheel.x = in.wheel.preciseX;
        e.wheel.y = in.wheel.preciseY;
        // The direction is only reported; the amounts keep SDL2's sign. A caller that wants the
        // unflipped direction has to negate them itself.
        e.wheel.direction = in.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? sdl3::MOUSEWHEEL_FLIPPED
                                                                          : sdl3::MOUSEWHEEL_NORMAL;
        e.wheel.mouse_x = float(in.wheel.mouseX);
        e.wheel.mouse_y = float(in.wheel.mouseY);
        e.wheel.integer_x = in.wheel.x;
        e.wheel.integer_y = in.wheel.y;
        break;
    // Text input, controller and other event types without a case end here, and the caller has to
    // skip them.
    default:
        return false;
    }
    // With a null out the call just tells whether the event can be translated.
    if (out)
        *out = e;
    return true;
}
