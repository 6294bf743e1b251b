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

#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x00000001u
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002u
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004u
// With GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, lpModuleName is an address and the
// module is the program or library whose image holds it; without, only null (the
// program) is known. A library's use count goes up (FreeLibrary takes it down again)
// unless UNCHANGED_REFCOUNT or PIN is given. FALSE with ERROR_MOD_NOT_FOUND, and null
// in *phModule, when no module holds the address.
BOOL GetModuleHandleExA(DWORD dwFlags, LPCSTR lpModuleName, HMODULE* phModule);
// The address a module's image starts at (what a module handle is on Windows); 0 when
// the handle is unknown.
uintptr_t Win32Module_Base(HMODULE hModule);
