// The SDL3 stand-in's operations with SDL3's signatures, for the exported entry
// points (which cannot see SDL2's declarations: they share SDL3's names).
#pragma once

#include "platform/sdl3.h"

namespace sdl3impl {

// --- sdl3_video.cpp ---
void SetMainReady();
bool Init(sdl3::InitFlags flags);
bool SetHint(const char* name, const char* value);
const char* GetError();
sdl3::Window* CreateWindow(const char* title, int w, int h, sdl3::WindowFlags flags);
void DestroyWindow(sdl3::Window* window);
sdl3::WindowID GetWindowID(sdl3::Window* window);
sdl3::Window* GetWindowFromID(sdl3::WindowID id);
sdl3::WindowFlags GetWindowFlags(sdl3::Window* window);
// A window's properties are named by its id; the Win32 handle property answers the
// id as a pointer, so the handle can be turned back into the window.
sdl3::PropertiesID GetWindowProperties(sdl3::Window* window);
void* GetPointerProperty(sdl3::PropertiesID props, const char* name, void* defaultValue);
bool SetWindowPosition(sdl3::Window* window, int x, int y);
bool GetWindowPosition(sdl3::Window* window, int* x, int* y);
bool SetWindowSize(sdl3::Window* window, int w, int h);
bool GetWindowSize(sdl3::Window* window, int* w, int* h);
bool GetWindowBordersSize(sdl3::Window* window, int* top, int* left, int* bottom, int* right);
bool SetWindowBordered(sdl3::Window* window, bool bordered);
bool SetWindowResizable(sdl3::Window* window, bool resizable);
bool ShowWindow(sdl3::Window* window);
bool HideWindow(sdl3::Window* window);
bool MinimizeWindow(sdl3::Window* window);
bool MaximizeWindow(sdl3::Window* window);
bool RestoreWindow(sdl3::Window* window);
bool RaiseWindow(sdl3::Window* window);
// Kept per window and applied while that window has keyboard focus (SDL2 has one
// relative mode for the whole program).
bool SetWindowRelativeMouseMode(sdl3::Window* window, bool enabled);
bool ShowCursor();
bool HideCursor();
uint64_t GetTicks();
bool ShowMessageBox(const sdl3::MessageBoxData* data, int* buttonid);

// --- sdl3_events.cpp ---
void PumpEvents();
bool PollEvent(sdl3::Event* event);
bool WaitEvent(sdl3::Event* event);

}  // namespace sdl3impl
