// The forced crashes of the crash report tests and the code that commits them, shared
// by the tests and the small program the Windows tests start for each crash (a small
// process keeps a full-memory dump small).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win32.h"

enum class Crash { Write, Read, Abort, Overflow, Divide, Illegal, FilterTwice };

struct CrashCase {
    const char* name;
    Crash crash;
    const char* dumpSetting;  // KOR_CRASHDUMP (null: unset)
    bool box;                 // the message box shown (on the console here)
    DWORD code;
    const char* codeName;
    const char* access;       // the access line's start, or null
    uint64_t dumpType;        // 0: no report at all
    int signal;               // what the Linux child dies of
};

extern const CrashCase kCrashCases[];
extern const size_t kCrashCaseCount;
// Two crashes in a row: the second, while the first is reported, is not reported.
extern const CrashCase kCrashOnce;

// The case of that name, or null.
const CrashCase* CrashCase_Find(const char* name);

// Runs in the crashing process: a user folder with logs under root, the handler
// installed from the environment, then the crash. Returns only for FilterTwice, with
// the exit code.
int CrashCase_Run(const CrashCase& c, const std::string& root);
