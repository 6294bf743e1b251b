// Win32 for the game: the system's headers on Windows, the POSIX stand-in on Linux.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#include <shlobj.h>
#else
#include "compat/win32/win32.h"
#endif
