// SDL3's types, constants, event layouts and entry points as the window layer and the
// Linux stand-in use them: one of the platform interface headers, beside win32.h,
// d3d8.h and dbghelp.h. Kept in namespace sdl3 so that the stand-in can include
// it beside SDL2's headers, whose names overlap.
#pragma once

#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
// The function pointers in Api must use the library's own calling convention. On 32-bit Windows a
// build may default to another one, and a mismatch would upset the stack.
#define SDLW_SDLCALL __cdecl
#else
#define SDLW_SDLCALL
#endif

namespace sdl3 {

// Left incomplete on purpose: windows are handled by pointer, and their contents belong to SDL.
struct Window;  // opaque
// Events name their window by this number and not by pointer; compare it with the result of
// SDL_GetWindowID.
typedef uint32_t WindowID;
typedef uint32_t PropertiesID;
// SDL3 widened the window flags to 64 bits. A 32-bit type here would no longer match the
// signatures of SDL_CreateWindow and SDL_GetWindowFlags.
typedef uint64_t WindowFlags;
typedef uint32_t InitFlags;

constexpr InitFlags INIT_VIDEO = 0x00000020u;
constexpr InitFlags INIT_EVENTS = 0x00004000u;

// Each flag is a single bit, so they combine with | and are tested with &. The values are part of
// SDL3's binary interface and must not be renumbered.
constexpr WindowFlags WINDOW_FULLSCREEN = 0x1;
constexpr WindowFlags WINDOW_OPENGL = 0x2;
constexpr WindowFlags WINDOW_OCCLUDED = 0x4;
constexpr WindowFlags WINDOW_HIDDEN = 0x8;
constexpr WindowFlags WINDOW_BORDERLESS = 0x10;
constexpr WindowFlags WINDOW_RESIZABLE = 0x20;
constexpr WindowFlags WINDOW_MINIMIZED = 0x40;
constexpr WindowFlags WINDOW_MAXIMIZED = 0x80;
constexpr WindowFlags WINDOW_MOUSE_GRABBED = 0x100;
constexpr WindowFlags WINDOW_INPUT_FOCUS = 0x200;
constexpr WindowFlags WINDOW_MOUSE_FOCUS = 0x400;
constexpr WindowFlags WINDOW_EXTERNAL = 0x800;
constexpr WindowFlags WINDOW_MODAL = 0x1000;
constexpr WindowFlags WINDOW_HIGH_PIXEL_DENSITY = 0x2000;
constexpr WindowFlags WINDOW_MOUSE_CAPTURE = 0x4000;
constexpr WindowFlags WINDOW_MOUSE_RELATIVE_MODE = 0x8000;
constexpr WindowFlags WINDOW_ALWAYS_ON_TOP = 0x10000;
constexpr WindowFlags WINDOW_UTILITY = 0x20000;
constexpr WindowFlags WINDOW_TOOLTIP = 0x40000;
constexpr WindowFlags WINDOW_POPUP_MENU = 0x80000;
constexpr WindowFlags WINDOW_KEYBOARD_GRABBED = 0x100000;
constexpr WindowFlags WINDOW_VULKAN = 0x10000000;
constexpr WindowFlags WINDOW_METAL = 0x20000000;
constexpr WindowFlags WINDOW_TRANSPARENT = 0x40000000;
// The literal is unsigned, so widening to 64 bits leaves the upper half zero.
constexpr WindowFlags WINDOW_NOT_FOCUSABLE = 0x80000000;

// The property of a window's property set that holds its Win32 window handle.
constexpr const char* PROP_WINDOW_WIN32_HWND_POINTER = "SDL.window.win32.hwnd";

// Event numbering.
enum EventType : uint32_t {
    EVENT_QUIT = 0x100,
    // In SDL3 each window change is an event type of its own, where SDL2 had one window event with
    // a sub-code. A window event is therefore recognised by its type alone.
    EVENT_WINDOW_SHOWN = 0x202,
    EVENT_WINDOW_HIDDEN = 0x203,
    EVENT_WINDOW_EXPOSED = 0x204,
    EVENT_WINDOW_MOVED = 0x205,
    EVENT_WINDOW_RESIZED = 0x206,
    // Pixel size and window size are separate events, because the two can differ on a high-density
    // display.
    EVENT_WINDOW_PIXEL_SIZE_CHANGED = 0x207,
    EVENT_WINDOW_METAL_VIEW_RESIZED = 0x208,
    EVENT_WINDOW_MINIMIZED = 0x209,
    EVENT_WINDOW_MAXIMIZED = 0x20A,
    EVENT_WINDOW_RESTORED = 0x20B,
    EVENT_WINDOW_MOUSE_ENTER = 0x20C,
    EVENT_WINDOW_MOUSE_LEAVE = 0x20D,
    EVENT_WINDOW_FOCUS_GAINED = 0x20E,
    EVENT_WINDOW_FOCUS_LOST = 0x20F,
    // A request: SDL leaves the window open until the program destroys it.
    EVENT_WINDOW_CLOSE_REQUESTED = 0x210,
    EVENT_WINDOW_HIT_TEST = 0x211,
    EVENT_WINDOW_ICCPROF_CHANGED = 0x212,
    EVENT_WINDOW_DISPLAY_CHANGED = 0x213,
    EVENT_KEY_DOWN = 0x300,
    EVENT_KEY_UP = 0x301,
    EVENT_MOUSE_MOTION = 0x400,
    EVENT_MOUSE_BUTTON_DOWN = 0x401,
    EVENT_MOUSE_BUTTON_UP = 0x402,
    EVENT_MOUSE_WHEEL = 0x403,
};

constexpr uint32_t MOUSEWHEEL_NORMAL = 0;
// With this direction x and y have the opposite sign; multiply them by -1 to get the normal sense.
constexpr uint32_t MOUSEWHEEL_FLIPPED = 1;

// Scancodes above those SDL2 shares (SDL3 renumbered the media and browser keys).
constexpr int SCANCODE_MUTE = 127;
// The numbers from here on have gaps (260, 261, 264 and 273 to 279 are not listed), so do not
// derive one constant from its neighbour.
constexpr int SCANCODE_MODE = 257;
constexpr int SCANCODE_SLEEP = 258;
constexpr int SCANCODE_WAKE = 259;
constexpr int SCANCODE_MEDIA_PLAY = 262;
constexpr int SCANCODE_MEDIA_PAUSE = 263;
constexpr int SCANCODE_MEDIA_FAST_FORWARD = 265;
constexpr int SCANCODE_MEDIA_REWIND = 266;
constexpr int SCANCODE_MEDIA_NEXT_TRACK = 267;
constexpr int SCANCODE_MEDIA_PREVIOUS_TRACK = 268;
constexpr int SCANCODE_MEDIA_STOP = 269;
constexpr int SCANCODE_MEDIA_EJECT = 270;
constexpr int SCANCODE_MEDIA_PLAY_PAUSE = 271;
constexpr int SCANCODE_MEDIA_SELECT = 272;
constexpr int SCANCODE_AC_SEARCH = 280;
constexpr int SCANCODE_AC_HOME = 281;
constexpr int SCANCODE_AC_BACK = 282;
constexpr int SCANCODE_AC_FORWARD = 283;
constexpr int SCANCODE_AC_STOP = 284;
constexpr int SCANCODE_AC_REFRESH = 285;
constexpr int SCANCODE_AC_BOOKMARKS = 286;
constexpr int SCANCODE_SOFTLEFT = 287;
constexpr int SCANCODE_SOFTRIGHT = 288;
constexpr int SCANCODE_CALL = 289;
constexpr int SCANCODE_ENDCALL = 290;
// A table size and not a key: an array indexed by scancode needs 512 entries, 0 to 511.
constexpr int SCANCODE_COUNT = 512;
// Keycodes of keys without a character carry the scancode with this bit.
constexpr uint32_t K_SCANCODE_MASK = 0x40000000u;

// The fields that open each event structure below. Their order and sizes must stay the same in all
// of them, so that type and timestamp can be read before the kind of event is known.
struct CommonEvent {
    uint32_t type;
    // Fills the four bytes that bring the 64-bit timestamp to offset 8.
    uint32_t reserved;
    uint64_t timestamp;  // nanoseconds
};

struct QuitEvent {
    uint32_t type;
    uint32_t reserved;
    uint64_t timestamp;
};

struct WindowEvent {
    uint32_t type;
    uint32_t reserved;
    uint64_t timestamp;
    WindowID windowID;
    // The meaning of data1 and data2 depends on type: a position for EVENT_WINDOW_MOVED, a width
    // and height for EVENT_WINDOW_RESIZED.
    int32_t data1;
    int32_t data2;
};

struct KeyboardEvent {
    uint32_t type;
    uint32_t reserved;
    uint64_t timestamp;
    WindowID windowID;
    uint32_t which;
    // The physical key, whatever the keyboard layout; key below is the keycode the layout gives
    // it.
    int32_t scancode;
    // A key without a character combines K_SCANCODE_MASK with its scancode: mute, 127, gives
    // 0x4000007F.
    uint32_t key;
    uint16_t mod;
    uint16_t raw;
    bool down;
    // True when the key is being held and the event comes from auto-repeat, so a handler for first
    // presses must test it.
    bool repeat;
};

struct MouseMotionEvent {
    uint32_t type;
    uint32_t reserved;
    uint64_t timestamp;
    WindowID windowID;
    uint32_t which;
    // The right button, number 3, is bit 2, or 0x4.
    uint32_t state;  // button mask, bit n-1 for button n
    // SDL3 reports mouse positions as floats, where SDL2 used whole numbers, so they can carry
    // fractions.
    float x;
    float y;
    float xrel;
    float yrel;
};

struct MouseButtonEvent {
    uint32_t type;
    uint32_t reserved;
    uint64_t timestamp;
    WindowID windowID;
    uint32_t which;
    uint8_t button;  // 1 left, 2 middle, 3 right, 4 and 5 the extra buttons
    bool down;
    uint8_t clicks;
    // Brings x to offset 28, a multiple of four.
    uint8_t padding;
    float x;
    float y;
};

struct MouseWheelEvent {
    uint32_t type;
    uint32_t reserved;
    uint64_t timestamp;
    WindowID windowID;
    uint32_t which;
    float x;
    float y;
    uint32_t direction;  // MOUSEWHEEL_NORMAL or MOUSEWHEEL_FLIPPED
    float mouse_x;
    float mouse_y;
    // Both fields lie inside the 128 bytes of Event, so reading them stays in bounds with an older
    // library, but that library does not fill them.
    int32_t integer_x;  // whole notches; later SDL3 releases only
    int32_t integer_y;
};

// Read type first and then the one member that belongs to it; the members share the same bytes.
union Event {
    uint32_t type;
    CommonEvent common;
    QuitEvent quit;
    WindowEvent window;
    KeyboardEvent key;
    MouseMotionEvent motion;
    MouseButtonEvent button;
    MouseWheelEvent wheel;
    // Sets the size of the union, since the listed structures are far smaller. The library writes
    // into the caller's Event, so a smaller one could be overrun.
    uint8_t padding[128];
};
static_assert(sizeof(Event) == 128, "SDL3 events are 128 bytes");
// The last field ends at offset 52, and the 8-byte alignment of timestamp rounds the size up to
// 56.
static_assert(sizeof(MouseWheelEvent) == 56, "SDL3 wheel event layout");

// Message boxes.
constexpr uint32_t MESSAGEBOX_ERROR = 0x10;
constexpr uint32_t MESSAGEBOX_WARNING = 0x20;
constexpr uint32_t MESSAGEBOX_INFORMATION = 0x40;
constexpr uint32_t MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT = 0x80;
constexpr uint32_t MESSAGEBOX_BUTTONS_RIGHT_TO_LEFT = 0x100;
// The two button flags go into MessageBoxButtonData::flags, the values above into
// MessageBoxData::flags. The sets are separate.
constexpr uint32_t MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT = 0x1;
constexpr uint32_t MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT = 0x2;

struct MessageBoxButtonData {
    uint32_t flags;
    // The program's own number for the button; SDL_ShowMessageBox hands back the chosen one
    // through buttonid.
    int buttonID;
    const char* text;
};

struct MessageBoxColor {
    uint8_t r, g, b;
};

struct MessageBoxColorScheme {
    // Indexed by role, so the order of the entries is fixed by SDL.
    MessageBoxColor colors[5];
};

struct MessageBoxData {
    uint32_t flags;
    Window* window;
    const char* title;
    const char* message;
    // Must equal the number of entries that buttons points to.
    int numbuttons;
    const MessageBoxButtonData* buttons;
    const MessageBoxColorScheme* colorScheme;
};

// The 31 entry points the window layer loads, in the order it looks them up.
struct Api {
    void(SDLW_SDLCALL* SDL_SetMainReady)(void);
    // SDL3 functions that return bool give true on success, where SDL2 returned 0, so tests
    // written for SDL2 have to be turned round.
    bool(SDLW_SDLCALL* SDL_Init)(InitFlags flags);
    bool(SDLW_SDLCALL* SDL_SetHint)(const char* name, const char* value);
    // The text belongs to SDL and must not be freed by the caller.
    const char*(SDLW_SDLCALL* SDL_GetError)(void);
    // Takes no position, unlike SDL2's function; use SDL_SetWindowPosition for that.
    Window*(SDLW_SDLCALL* SDL_CreateWindow)(const char* title, int w, int h, WindowFlags flags);
    void(SDLW_SDLCALL* SDL_DestroyWindow)(Window* window);
    WindowID(SDLW_SDLCALL* SDL_GetWindowID)(Window* window);
    WindowFlags(SDLW_SDLCALL* SDL_GetWindowFlags)(Window* window);
    PropertiesID(SDLW_SDLCALL* SDL_GetWindowProperties)(Window* window);
    // With the set from SDL_GetWindowProperties and PROP_WINDOW_WIN32_HWND_POINTER this yields the
    // Win32 handle, or defaultValue when the property is absent.
    void*(SDLW_SDLCALL* SDL_GetPointerProperty)(PropertiesID props, const char* name, void* defaultValue);
    bool(SDLW_SDLCALL* SDL_SetWindowPosition)(Window* window, int x, int y);
    bool(SDLW_SDLCALL* SDL_GetWindowPosition)(Window* window, int* x, int* y);
    bool(SDLW_SDLCALL* SDL_SetWindowSize)(Window* window, int w, int h);
    bool(SDLW_SDLCALL* SDL_GetWindowSize)(Window* window, int* w, int* h);
    // The order is top, left, bottom, right. SDL_GetWindowSize leaves the borders out, so the
    // outer width is w + left + right.
    bool(SDLW_SDLCALL* SDL_GetWindowBordersSize)(Window* window, int* top, int* left, int* bottom, int* right);
    bool(SDLW_SDLCALL* SDL_SetWindowBordered)(Window* window, bool bordered);
    bool(SDLW_SDLCALL* SDL_SetWindowResizable)(Window* window, bool resizable);
    bool(SDLW_SDLCALL* SDL_ShowWindow)(Window* window);
    bool(SDLW_SDLCALL* SDL_HideWindow)(Window* window);
    bool(SDLW_SDLCALL* SDL_MinimizeWindow)(Window* window);
    bool(SDLW_SDLCALL* SDL_MaximizeWindow)(Window* window);
    bool(SDLW_SDLCALL* SDL_RestoreWindow)(Window* window);
    bool(SDLW_SDLCALL* SDL_RaiseWindow)(Window* window);
    // Set for one window, where SDL2 had a single global mode.
    bool(SDLW_SDLCALL* SDL_SetWindowRelativeMouseMode)(Window* window, bool enabled);
    bool(SDLW_SDLCALL* SDL_ShowCursor)(void);
    bool(SDLW_SDLCALL* SDL_HideCursor)(void);
    void(SDLW_SDLCALL* SDL_PumpEvents)(void);
    // Removes one event from the queue and returns false when none is waiting; SDL_WaitEvent
    // blocks instead.
    bool(SDLW_SDLCALL* SDL_PollEvent)(Event* event);
    bool(SDLW_SDLCALL* SDL_WaitEvent)(Event* event);
    // Counts milliseconds, while event timestamps are in nanoseconds: divide those by 1000000
    // before comparing.
    uint64_t(SDLW_SDLCALL* SDL_GetTicks)(void);
    bool(SDLW_SDLCALL* SDL_ShowMessageBox)(const MessageBoxData* data, int* buttonid);
};

// The entry points by name, in the order of the fields of Api (for binding by name).
#define SDL3_API_ENTRIES(X)                                                                    \
    X(SDL_SetMainReady) X(SDL_Init) X(SDL_SetHint) X(SDL_GetError) X(SDL_CreateWindow)         \
    X(SDL_DestroyWindow) X(SDL_GetWindowID) X(SDL_GetWindowFlags) X(SDL_GetWindowProperties)   \
    X(SDL_GetPointerProperty) X(SDL_SetWindowPosition) X(SDL_GetWindowPosition)                \
    X(SDL_SetWindowSize) X(SDL_GetWindowSize) X(SDL_GetWindowBordersSize)                      \
    X(SDL_SetWindowBordered) X(SDL_SetWindowResizable) X(SDL_ShowWindow) X(SDL_HideWindow)     \
    X(SDL_MinimizeWindow) X(SDL_MaximizeWindow) X(SDL_RestoreWindow) X(SDL_RaiseWindow)        \
    X(SDL_SetWindowRelativeMouseMode) X(SDL_ShowCursor) X(SDL_HideCursor) X(SDL_PumpEvents)    \
    X(SDL_PollEvent) X(SDL_WaitEvent) X(SDL_GetTicks) X(SDL_ShowMessageBox)

}  // namespace sdl3
