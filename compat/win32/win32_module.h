// LoadLibraryA, GetProcAddress and FreeLibrary on the dynamic loader, with the map
// from the DLL names the game loads to the libraries that stand in for them here.
#pragma once

#include "compat/win32/win32_types.h"

#include <string>

// The library that stands in for a DLL name (its base name compared ignoring case,
// any folder before it ignored): "d3d8.dll", "dbghelp.dll" -> our own libraries in
// the program's folder; "SDL3.dll" -> the system's libSDL3.so.0, else ours;
// "OpenAL32.dll", "soft_oal.dll" -> libopenal.so.1; "vulkan-1.dll" -> libvulkan.so.1.
// Empty for any other name ending in ".dll".
std::string Win32Module_MapName(const char* dllName);
// The running program's own path (POSIX form, links resolved); empty when unknown.
std::string Win32Module_ProgramPath();
// The folder of the running program (POSIX form, no trailing "/"; "." when unknown).
std::string Win32Module_ProgramDir();

// Loads a mapped DLL name, or another name as a path; null with ERROR_MOD_NOT_FOUND.
HMODULE LoadLibraryA(LPCSTR lpLibFileName);
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
BOOL FreeLibrary(HMODULE hLibModule);
// Null asks for the program itself.
HMODULE GetModuleHandleA(LPCSTR lpModuleName);
