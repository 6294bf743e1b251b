// SDL3's start-up, windows, properties, relative mouse mode, cursor, clock and
// message boxes on SDL2.
#include "compat/sdl3/sdl3_impl.h"
#include "compat/sdl3/sdl3_local.h"

#include <cstring>
#include <vector>

namespace {

// Windows whose relative mouse mode is on (applied while they have keyboard focus).
std::vector<Uint32> g_RelativeWindows;

// The list holds SDL2 window ids, not pointers, so the id that comes with a focus event can be
// looked up directly.
bool WantsRelative(Uint32 id) {
    for (Uint32 w : g_RelativeWindows)
        if (w == id)
            return true;
    return false;
}

void SetWantsRelative(Uint32 id, bool on) {
    // An id is in the list at most once: turning the mode on for a listed window changes nothing,
    // and turning it off for an unlisted one does nothing either.
    for (auto it = g_RelativeWindows.begin(); it != g_RelativeWindows.end(); ++it)
        if (*it == id) {
            if (!on)
                g_RelativeWindows.erase(it);
            // Returning at once matters after the erase, which invalidates the iterator the loop
            // would go on to advance.
            return;
        }
    if (on)
        g_RelativeWindows.push_back(id);
}

// SDL2 and a live window, else null (SDL2 then names the fault in its error).
const Sdl2Api* ForWindow(sdl3::Window* window) {
    const Sdl2Api* s = Sdl2_Get();
    // SDL_GetWindowID answers 0 for a window it rejects, and real ids are never 0. Callers can
    // then treat a missing SDL2 and a bad window as the same failure.
    if (!s || !window || s->SDL_GetWindowID(Sdl3_AsSdl2(window)) == 0)
        return nullptr;
    return s;
}

}  // namespace

void Sdl3_OnFocus(Uint32 windowID, bool gained) {
    const Sdl2Api* s = Sdl2_Get();
    // SDL2 has one relative mode for the whole program, SDL3 one per window. When focus goes from
    // a listed window to an unlisted one, the loss switches the mode off and the gain changes
    // nothing.
    if (s && WantsRelative(windowID))
        s->SDL_SetRelativeMouseMode(gained ? SDL_TRUE : SDL_FALSE);
}

namespace sdl3impl {

void SetMainReady() {
    if (const Sdl2Api* s = Sdl2_Get())
        s->SDL_SetMainReady();
}

bool Init(sdl3::InitFlags flags) {
    const Sdl2Api* s = Sdl2_Get();
    // The subsystems below 0x10000 have the same bits in both versions.
    return s && s->SDL_Init(flags & 0xFFFFu) == 0;
}

bool SetHint(const char* name, const char* value) {
    const Sdl2Api* s = Sdl2_Get();
    // SDL2 also answers false when an environment variable of higher priority keeps the hint from
    // being set.
    return s && name && s->SDL_SetHint(name, value) == SDL_TRUE;
}

const char* GetError() {
    const Sdl2Api* s = Sdl2_Get();
    // Without SDL2 there is no error text to ask it for, so the reason the loading failed stands
    // in.
    return s ? s->SDL_GetError() : Sdl2_LoadError();
}

sdl3::Window* CreateWindow(const char* title, int w, int h, sdl3::WindowFlags flags) {
    const Sdl2Api* s = Sdl2_Get();
    if (!s)
        return nullptr;
    SDL_Window* window = s->SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                             w, h, Sdl3_FlagsToSdl2(flags));
    // The mode is only noted here, since SDL2 has no creation flag for it. It takes effect when
    // Sdl3_OnFocus is told that the window gained focus.
    if (window && (flags & sdl3::WINDOW_MOUSE_RELATIVE_MODE))
        SetWantsRelative(s->SDL_GetWindowID(window), true);
    return Sdl3_FromSdl2(window);
}

void DestroyWindow(sdl3::Window* window) {
    const Sdl2Api* s = ForWindow(window);
    if (!s)
        return;
    // The id has to be read while the window exists; after SDL_DestroyWindow it could no longer be
    // found to clear the list.
    Uint32 id = s->SDL_GetWindowID(Sdl3_AsSdl2(window));
    // The mode is switched off only if this window has the focus, as otherwise it may be in force
    // for another window.
    if (WantsRelative(id) && s->SDL_GetKeyboardFocus() == Sdl3_AsSdl2(window))
        s->SDL_SetRelativeMouseMode(SDL_FALSE);
    SetWantsRelative(id, false);
    s->SDL_DestroyWindow(Sdl3_AsSdl2(window));
}

sdl3::WindowID GetWindowID(sdl3::Window* window) {
    const Sdl2Api* s = ForWindow(window);
    return s ? s->SDL_GetWindowID(Sdl3_AsSdl2(window)) : 0;
}

sdl3::Window* GetWindowFromID(sdl3::WindowID id) {
    const Sdl2Api* s = Sdl2_Get();
    return s ? Sdl3_FromSdl2(s->SDL_GetWindowFromID(id)) : nullptr;
}

sdl3::WindowFlags GetWindowFlags(sdl3::Window* window) {
    const Sdl2Api* s = ForWindow(window);
    if (!s)
        return 0;
    sdl3::WindowFlags flags = Sdl3_FlagsFromSdl2(s->SDL_GetWindowFlags(Sdl3_AsSdl2(window)));
    // Reports what was asked for the window, even while it lacks focus and SDL2's mode is off.
    if (WantsRelative(s->SDL_GetWindowID(Sdl3_AsSdl2(window))))
        flags |= sdl3::WINDOW_MOUSE_RELATIVE_MODE;
    return flags;
}

// The window id doubles as the property set's id, so GetPointerProperty can find the window again;
// 0 stands for an invalid window.
sdl3::PropertiesID GetWindowProperties(sdl3::Window* window) { return GetWindowID(window); }

void* GetPointerProperty(sdl3::PropertiesID props, const char* name, void* defaultValue) {
    // One property is known. Another name, or the id of a window that no longer exists, gets the
    // caller's default.
    if (!name || std::strcmp(name, sdl3::PROP_WINDOW_WIN32_HWND_POINTER) != 0 || !GetWindowFromID(props))
        return defaultValue;
    // The pointer is just the window id widened: window 3 gives the value 3. It must never be
    // dereferenced, only cast back to an id.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(props));
}

bool SetWindowPosition(sdl3::Window* window, int x, int y) {
    const Sdl2Api* s = ForWindow(window);
    if (s)
        s->SDL_SetWindowPosition(Sdl3_AsSdl2(window), x, y);
    // SDL2's call returns nothing, so true means that the window was accepted, not that it has
    // moved.
    return s != nullptr;
}

bool GetWindowPosition(sdl3::Window* window, int* x, int* y) {
    const Sdl2Api* s = ForWindow(window);
    if (s)
        s->SDL_GetWindowPosition(Sdl3_AsSdl2(window), x, y);
    return s != nullptr;
}

bool SetWindowSize(sdl3::Window* window, int w, int h) {
    const Sdl2Api* s = ForWindow(window);
    // SDL2's setter has no result to show a refused size, so sizes below 1 are turned down here.
    if (!s || w <= 0 || h <= 0)
        return false;
    s->SDL_SetWindowSize(Sdl3_AsSdl2(window), w, h);
    return true;
}

bool GetWindowSize(sdl3::Window* window, int* w, int* h) {
    const Sdl2Api* s = ForWindow(window);
    if (s)
        s->SDL_GetWindowSize(Sdl3_AsSdl2(window), w, h);
    return s != nullptr;
}

bool GetWindowBordersSize(sdl3::Window* window, int* top, int* left, int* bottom, int* right) {
    const Sdl2Api* s = ForWindow(window);
    return s && s->SDL_GetWindowBordersSize(Sdl3_AsSdl2(window), top, left, bottom, right) == 0;
}

bool SetWindowBordered(sdl3::Window* window, bool bordered) {
    const Sdl2Api* s = ForWindow(window);
    if (s)
        s->SDL_SetWindowBordered(Sdl3_AsSdl2(window), bordered ? SDL_TRUE : SDL_FALSE);
    return s != nullptr;
}

bool SetWindowResizable(sdl3::Window* window, bool resizable) {
    const Sdl2Api* s = ForWindow(window);
    if (s)
        s->SDL_SetWindowResizable(Sdl3_AsSdl2(window), resizable ? SDL_TRUE : SDL_FALSE);
    return s != nullptr;
}

// Pastes the name into both the function and the Sdl2Api field: ShowWindow calls
// s->SDL_ShowWindow. Each name used must therefore be in SDL3_SDL2_ENTRIES.
#define SDL3_WINDOW_ACTION(Name)                     \
    bool Name(sdl3::Window* window) {                \
        const Sdl2Api* s = ForWindow(window);        \
        if (s)                                       \
            s->SDL_##Name(Sdl3_AsSdl2(window));      \
        return s != nullptr;                         \
    }
SDL3_WINDOW_ACTION(ShowWindow)
SDL3_WINDOW_ACTION(HideWindow)
SDL3_WINDOW_ACTION(MinimizeWindow)
SDL3_WINDOW_ACTION(MaximizeWindow)
SDL3_WINDOW_ACTION(RestoreWindow)
SDL3_WINDOW_ACTION(RaiseWindow)
#undef SDL3_WINDOW_ACTION

bool SetWindowRelativeMouseMode(sdl3::Window* window, bool enabled) {
    const Sdl2Api* s = ForWindow(window);
    if (!s)
        return false;
    Uint32 id = s->SDL_GetWindowID(Sdl3_AsSdl2(window));
    // Without focus the wish is only recorded, and Sdl3_OnFocus applies it later. With focus it is
    // applied now, and if SDL2 refuses, the list stays as it was.
    if (s->SDL_GetKeyboardFocus() == Sdl3_AsSdl2(window) &&
        s->SDL_SetRelativeMouseMode(enabled ? SDL_TRUE : SDL_FALSE) != 0)
        return false;
    SetWantsRelative(id, enabled);
    return true;
}

bool ShowCursor() {
    const Sdl2Api* s = Sdl2_Get();
    // SDL_ShowCursor returns the cursor state, 0 or 1, and a negative number on failure, hence the
    // test for >= 0.
    return s && s->SDL_ShowCursor(SDL_ENABLE) >= 0;
}

bool HideCursor() {
    const Sdl2Api* s = Sdl2_Get();
    return s && s->SDL_ShowCursor(SDL_DISABLE) >= 0;
}

uint64_t GetTicks() {
    const Sdl2Api* s = Sdl2_Get();
    return s ? s->SDL_GetTicks64() : 0;
}

bool ShowMessageBox(const sdl3::MessageBoxData* data, int* buttonid) {
    const Sdl2Api* s = Sdl2_Get();
    // A negative count would turn into a huge size in the vector below. No buttons at all is
    // accepted, even with a null array.
    if (!s || !data || data->numbuttons < 0 || (data->numbuttons > 0 && !data->buttons))
        return false;
    std::vector<SDL_MessageBoxButtonData> buttons(static_cast<size_t>(data->numbuttons));
    for (int i = 0; i < data->numbuttons; ++i)
        buttons[i] = SDL_MessageBoxButtonData{data->buttons[i].flags, data->buttons[i].buttonID,
                                              data->buttons[i].text};
    // Stays unset when the caller gives no colours; the box then gets a null pointer in its place
    // and the values are not read.
    SDL_MessageBoxColorScheme scheme;
    if (data->colorScheme)
        for (int i = 0; i < SDL_MESSAGEBOX_COLOR_MAX; ++i)
            scheme.colors[i] = SDL_MessageBoxColor{data->colorScheme->colors[i].r, data->colorScheme->colors[i].g,
                                                   data->colorScheme->colors[i].b};
    // The box points into the local buttons and scheme and to the caller's texts, so all of them
    // must last until SDL_ShowMessageBox returns.
    SDL_MessageBoxData box = {data->flags,  Sdl3_AsSdl2(data->window), data->title,
                              data->message, data->numbuttons,         buttons.data(),
                              data->colorScheme ? &scheme : nullptr};
    // The value -1 means that the box was closed without a button, which still counts as success.
    int pressed = -1;
    if (s->SDL_ShowMessageBox(&box, &pressed) != 0)
        return false;
    if (buttonid)
        *buttonid = pressed;
    return true;
}

}  // namespace sdl3impl
