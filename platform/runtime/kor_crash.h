// Crash reports: when the program crashes (an unhandled exception, or abort), a
// minidump and a text report go into the user folder's "crashes" folder (the
// program's folder's when the user folder cannot hold them), "launch.log" gets a line
// and a message box says where the report lies. Installed before WinMain unless
// "KOR_CRASHDUMP" is "0"; only the first crash of a run is reported.
#pragma once

#include "platform/win32.h"

// --- kor_crash.cpp ---
// Reads "KOR_CRASHDUMP" ("0": nothing is installed; "full" in any case: full-memory
// dumps) and "KOR_CRASHDUMP_NOBOX" (beginning with "1": no message box), finds the
// program's name and DbgHelp's calls, and installs the filter and the SIGABRT handler.
// Runs as a start-up constructor; a later call reads the environment again ("0"
// then leaves what was installed as it is).
void kor_crash_install(void);
// The unhandled-exception filter: reports the first crash (from a thread of its own
// with a fresh 512 KB stack, or on the crashed thread when none can be started) and
// returns EXCEPTION_EXECUTE_HANDLER so the process ends; every later call returns
// EXCEPTION_CONTINUE_SEARCH at once.
LONG WINAPI kor_crash_filter(EXCEPTION_POINTERS* pointers);
// The SIGABRT handler: raises the non-continuable exception 0xE0000DA1 without
// arguments, so abort() is reported like any crash.
void kor_crash_sigabrt(int sig);
// Writes the dump and the report of the crash the filter recorded; 0.
DWORD WINAPI kor_crash_report(LPVOID unused);
