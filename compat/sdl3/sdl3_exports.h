// The entry points libSDL3.so.0 exports, with SDL3's names and signatures.
#pragma once

#include "platform/sdl3.h"

extern "C" {
// Declares the exported functions with C linkage, so the names carry no C++ mangling and the
// compiler can check the definitions against these signatures. The types come from the sdl3
// namespace, which keeps this header free of SDL2's declarations; those use many of the same names
// and could not be included beside it.
void SDL_SetMainReady(void);
bool SDL_Init(sdl3::InitFlags flags);
bool SDL_SetHint(const char* name, const char* value);
const char* SDL_GetError(void);
sdl3::Window* SDL_CreateWindow(const char* title, int w, int h, sdl3::WindowFlags flags);
void SDL_DestroyWindow(sdl3::Window* window);
sdl3::WindowID SDL_GetWindowID(sdl3::Window* window);
sdl3::Window* SDL_GetWindowFromID(sdl3::WindowID id);
sdl3::WindowFlags SDL_GetWindowFlags(sdl3::Window* window);
sdl3::PropertiesID SDL_GetWindowProperties(sdl3::Window* window);
void* SDL_GetPointerProperty(sdl3::PropertiesID props, const char* name, void* defaultValue);
bool SDL_SetWindowPosition(sdl3::Window* window, int x, int y);
bool SDL_GetWindowPosition(sdl3::Window* window, int* x, int* y);
bool SDL_SetWindowSize(sdl3::Window* window, int w, int h);
bool SDL_GetWindowSize(sdl3::Window* window, int* w, int* h);
bool SDL_GetWindowBordersSize(sdl3::Window* window, int* top, int* left, int* bottom, int* right);
bool SDL_SetWindowBordered(sdl3::Window* window, bool bordered);
bool SDL_SetWindowResizable(sdl3::Window* window, bool resizable);
bool SDL_ShowWindow(sdl3::Window* window);
bool SDL_HideWindow(sdl3::Window* window);
bool SDL_MinimizeWindow(sdl3::Window* window);
bool SDL_MaximizeWindow(sdl3::Window* window);
bool SDL_RestoreWindow(sdl3::Window* window);
bool SDL_RaiseWindow(sdl3::Window* window);
bool SDL_SetWindowRelativeMouseMode(sdl3::Window* window, bool enabled);
bool SDL_ShowCursor(void);
bool SDL_HideCursor(void);
void SDL_PumpEvents(void);
// A null event only asks whether one is waiting and removes nothing.
bool SDL_PollEvent(sdl3::Event* event);
bool SDL_WaitEvent(sdl3::Event* event);
// 64 bits wide, unlike SDL2's function of the same name, which returns 32 bits.
uint64_t SDL_GetTicks(void);
bool SDL_ShowMessageBox(const sdl3::MessageBoxData* data, int* buttonid);
}
