// The entry points of libSDL3.so.0 with SDL3's names and ABI. Only these leave the
// library; everything else in it is hidden.
#include "compat/sdl3/sdl3_exports.h"

#include "compat/sdl3/sdl3_impl.h"

// Forwards each exported C function to the function of the same name in sdl3impl, with arguments
// and result passed through unchanged. The macro gives the definitions unmangled names and makes
// them visible outside the library, so a function defined without it would not be found by a
// program. A new entry point needs its declaration in the exports header, an operation in sdl3impl
// and a forwarder here.
#define SDL3_EXPORT extern "C" __attribute__((visibility("default")))

SDL3_EXPORT void SDL_SetMainReady(void) { sdl3impl::SetMainReady(); }
SDL3_EXPORT bool SDL_Init(sdl3::InitFlags flags) { return sdl3impl::Init(flags); }
SDL3_EXPORT bool SDL_SetHint(const char* name, const char* value) { return sdl3impl::SetHint(name, value); }
SDL3_EXPORT const char* SDL_GetError(void) { return sdl3impl::GetError(); }
SDL3_EXPORT sdl3::Window* SDL_CreateWindow(const char* title, int w, int h, sdl3::WindowFlags flags) {
    return sdl3impl::CreateWindow(title, w, h, flags);
}
SDL3_EXPORT void SDL_DestroyWindow(sdl3::Window* window) { sdl3impl::DestroyWindow(window); }
SDL3_EXPORT sdl3::WindowID SDL_GetWindowID(sdl3::Window* window) { return sdl3impl::GetWindowID(window); }
SDL3_EXPORT sdl3::Window* SDL_GetWindowFromID(sdl3::WindowID id) { return sdl3impl::GetWindowFromID(id); }
SDL3_EXPORT sdl3::WindowFlags SDL_GetWindowFlags(sdl3::Window* window) { return sdl3impl::GetWindowFlags(window); }
SDL3_EXPORT sdl3::PropertiesID SDL_GetWindowProperties(sdl3::Window* window) {
    return sdl3impl::GetWindowProperties(window);
}
SDL3_EXPORT void* SDL_GetPointerProperty(sdl3::PropertiesID props, const char* name, void* defaultValue) {
    return sdl3impl::GetPointerProperty(props, name, defaultValue);
}
SDL3_EXPORT bool SDL_SetWindowPosition(sdl3::Window* window, int x, int y) {
    return sdl3impl::SetWindowPosition(window, x, y);
}
SDL3_EXPORT bool SDL_GetWindowPosition(sdl3::Window* window, int* x, int* y) {
    return sdl3impl::GetWindowPosition(window, x, y);
}
SDL3_EXPORT bool SDL_SetWindowSize(sdl3::Window* window, int w, int h) { return sdl3impl::SetWindowSize(window, w, h); }
SDL3_EXPORT bool SDL_GetWindowSize(sdl3::Window* window, int* w, int* h) {
    return sdl3impl::GetWindowSize(window, w, h);
}
// All four pointers have the same type, so a swapped order would still compile; keep top, left,
// bottom, right.
SDL3_EXPORT bool SDL_GetWindowBordersSize(sdl3::Window* window, int* top, int* left, int* bottom, int* right) {
    return sdl3impl::GetWindowBordersSize(window, top, left, bottom, right);
}
SDL3_EXPORT bool SDL_SetWindowBordered(sdl3::Window* window, bool bordered) {
    return sdl3impl::SetWindowBordered(window, bordered);
}
SDL3_EXPORT bool SDL_SetWindowResizable(sdl3::Window* window, bool resizable) {
    return sdl3impl::SetWindowResizable(window, resizable);
}
SDL3_EXPORT bool SDL_ShowWindow(sdl3::Window* window) { return sdl3impl::ShowWindow(window); }
SDL3_EXPORT bool SDL_HideWindow(sdl3::Window* window) { return sdl3impl::HideWindow(window); }
SDL3_EXPORT bool SDL_MinimizeWindow(sdl3::Window* window) { return sdl3impl::MinimizeWindow(window); }
SDL3_EXPORT bool SDL_MaximizeWindow(sdl3::Window* window) { return sdl3impl::MaximizeWindow(window); }
SDL3_EXPORT bool SDL_RestoreWindow(sdl3::Window* window) { return sdl3impl::RestoreWindow(window); }
SDL3_EXPORT bool SDL_RaiseWindow(sdl3::Window* window) { return sdl3impl::RaiseWindow(window); }
SDL3_EXPORT bool SDL_SetWindowRelativeMouseMode(sdl3::Window* window, bool enabled) {
    return sdl3impl::SetWindowRelativeMouseMode(window, enabled);
}
SDL3_EXPORT bool SDL_ShowCursor(void) { return sdl3impl::ShowCursor(); }
SDL3_EXPORT bool SDL_HideCursor(void) { return sdl3impl::HideCursor(); }
// Does nothing when SDL 2 could not be loaded.
SDL3_EXPORT void SDL_PumpEvents(void) { sdl3impl::PumpEvents(); }
// Events without an SDL3 form are taken off the queue and skipped until one translates or the
// queue is empty. The event is written only when the result is true. A focus event also updates
// the relative mouse mode before it is returned.
SDL3_EXPORT bool SDL_PollEvent(sdl3::Event* event) { return sdl3impl::PollEvent(event); }
// Goes on waiting after an event that has no SDL3 form. False means that SDL 2 is missing or its
// wait failed. With a null pointer it only waits until an event is there and leaves it in the
// queue.
SDL3_EXPORT bool SDL_WaitEvent(sdl3::Event* event) { return sdl3impl::WaitEvent(event); }
SDL3_EXPORT uint64_t SDL_GetTicks(void) { return sdl3impl::GetTicks(); }
SDL3_EXPORT bool SDL_ShowMessageBox(const sdl3::MessageBoxData* data, int* buttonid) {
    return sdl3impl::ShowMessageBox(data, buttonid);
}
