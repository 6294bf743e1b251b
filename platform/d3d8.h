// Direct3D 8 for the game: the toolchain's d3d8.h on Windows, compat/d3d8 on Linux.
#pragma once

#include "platform/win32.h"

#ifdef _WIN32
#include <d3d8.h>
#else
#include "compat/d3d8/d3d8.h"
#endif
