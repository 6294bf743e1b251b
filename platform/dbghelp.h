// DbgHelp's declarations for the crash reporter: the toolchain's dbghelp.h on Windows,
// compat/dbghelp on Linux. The calls themselves are looked up in "dbghelp.dll".
#pragma once

#include "platform/win32.h"

#ifdef _WIN32
#include <dbghelp.h>
#else
#include "compat/dbghelp/dbghelp.h"
#endif
