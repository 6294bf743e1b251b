// The Win32 calls the game makes, on POSIX. Included through platform/win32.h only.
#pragma once

#include "compat/win32/win32_types.h"
// Each area of the stand-in has its own header; they are added here as they are written.
#include "compat/win32/win32_exception.h"
#include "compat/win32/win32_file.h"
#include "compat/win32/win32_gdi.h"
#include "compat/win32/win32_module.h"
#include "compat/win32/win32_mmsystem.h"
#include "compat/win32/win32_registry.h"
#include "compat/win32/win32_thread.h"
#include "compat/win32/win32_time.h"
#include "compat/win32/win32_user.h"

// The game's entry point; on Linux main() (win32_winmain.cpp) calls it.
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nShowCmd);
