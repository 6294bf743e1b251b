// The command line and file services the converter needs, one source file per system
// (kortrack_os_win32.cpp on Windows, kortrack_os_posix.cpp elsewhere).
#pragma once

#include "kortrack_sys.h"

#include <cstdio>
#include <string>
#include <vector>

// Wide text, as the source reader takes its input's name.
typedef std::basic_string<WCHAR> KortrackString;

// The arguments after the program's name, as wide text (on Windows split from
// GetCommandLineW with CommandLineToArgvW; elsewhere argv, which must be UTF-8).
// False when the command line cannot be split.
bool KortrackOs_GetArguments(int argc, char** argv, std::vector<KortrackString>* pArgs);
// path created or emptied for writing ("wb"); null when that fails.
FILE* KortrackOs_OpenWrite(const KortrackString& path);
// Removes the file path; nothing happens when it does not exist.
void KortrackOs_Delete(const KortrackString& path);
// Moves the file from over to, replacing an existing file, with both written through
// to disk. S_OK, or the system error as an HRESULT (0x80070000 and the Win32 code).
HRESULT KortrackOs_Replace(const KortrackString& from, const KortrackString& to);
