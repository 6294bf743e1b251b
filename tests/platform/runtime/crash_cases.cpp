// The forced crashes: each case's setting and what its report must show, and the
// crash itself.
#include "crash_cases.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/runtime/kor_crash.h"
#include "platform/runtime/kor_path.h"
#include "platform/window/sdlw_window.h"

namespace {

// Volatile hides these values from the optimizer, so the division, the two bad accesses and the
// endless recursion happen at run time instead of being folded or dropped as undefined behaviour.
volatile int g_nZero = 0;
volatile int g_nSink;
volatile int g_nNever = -1;
// The two addresses differ so that a report shows which access faulted: the tests expect 0x10 for
// a write and 0x20 for a read.
volatile uintptr_t g_nBadWrite = 0x10;
volatile uintptr_t g_nBadRead = 0x20;

// Starts at depth 0 and counts up, so it would not meet -1 before the stack ends: at 512 bytes or
// more a call, 8 MB lasts 16384 calls at most.
__attribute__((noinline)) int Recurse(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (depth == g_nNever)
        return 0;
    // Reading the frame after the call keeps it from becoming a tail call, which would loop
    // without using up stack.
    return Recurse(depth + 1) + frame[0];
}

// Left to the processor's fault also in the sanitizer build, whose check of the
// division would end the child first.
__attribute__((no_sanitize("integer-divide-by-zero"))) int DivideByZero() { return g_nSink / g_nZero; }

}  // namespace

int CrashCase_Run(const CrashCase& c, const std::string& root) {
    const std::string game = root + "/game";
    const std::string user = root + "/user";
    KorPath_InitWith(game.c_str(), user.c_str());
    // What this program's own start-up installed (run outside the tests' environment).
    SetUnhandledExceptionFilter(nullptr);
    signal(SIGABRT, SIG_DFL);
    SetEnvironmentVariableA("KOR_CRASHDUMP", c.dumpSetting);
    // A null value removes the variable, so a box case runs with it unset, whatever the parent had
    // set.
    SetEnvironmentVariableA("KOR_CRASHDUMP_NOBOX", c.box ? nullptr : "1");
    if (c.box)
        sdlw_set_api(nullptr);  // no SDL: the box goes to the console
    kor_crash_install();
    switch (c.crash) {
    case Crash::Write: *reinterpret_cast<volatile int*>(g_nBadWrite) = 1; break;
    case Crash::Read: g_nSink = *reinterpret_cast<volatile int*>(g_nBadRead); break;
    case Crash::Abort: abort();
    case Crash::Overflow: g_nSink = Recurse(0); break;
    case Crash::Divide: g_nSink = DivideByZero(); break;
    case Crash::Illegal: __builtin_trap();
    // Calls the filter directly with a made-up record instead of faulting, so the process lives on
    // to turn both answers into its exit code.
    case Crash::FilterTwice: {
        CONTEXT ctx;
        RtlCaptureContext(&ctx);
        EXCEPTION_RECORD rec = {};
        rec.ExceptionCode = c.code;
        EXCEPTION_POINTERS pointers = {&rec, &ctx};
        const LONG first = kor_crash_filter(&pointers);
        const LONG second = kor_crash_filter(&pointers);  // a crash while reporting
        return first == EXCEPTION_EXECUTE_HANDLER && second == EXCEPTION_CONTINUE_SEARCH ? 0 : 1;
    }
    }
    // Reached only when a forced crash failed to end the process; 2 differs from the 0 and 1 of
    // FilterTwice.
    return 2;
}

const CrashCase kCrashCases[] = {
    {"write", Crash::Write, "1", false, 0xC0000005u, "access violation", "Writing   0x", 0x1065, SIGSEGV},
    {"read_full", Crash::Read, "FuLL", false, 0xC0000005u, "access violation", "Reading   0x", 0x1026, SIGSEGV},
    {"abort", Crash::Abort, nullptr, false, 0xE0000DA1u, "abort() called", nullptr, 0x1065, SIGABRT},
    {"stack_overflow", Crash::Overflow, "1", false, 0xC00000FDu, "stack overflow", nullptr, 0x1065, SIGSEGV},
    {"divide", Crash::Divide, "1", false, 0xC0000094u, "integer divide by zero", nullptr, 0x1065, SIGFPE},
    {"illegal", Crash::Illegal, "1", false, 0xC000001Du, "illegal instruction", nullptr, 0x1065, SIGILL},
    {"with_box", Crash::Write, "1", true, 0xC0000005u, "access violation", "Writing   0x", 0x1065, SIGSEGV},
    {"switched_off", Crash::Write, "0", false, 0xC0000005u, "access violation", nullptr, 0, SIGSEGV},
};
const size_t kCrashCaseCount = sizeof(kCrashCases) / sizeof(kCrashCases[0]);
// Kept out of the table because the process exits normally, while the table's tests expect a death
// and a full report.
const CrashCase kCrashOnce = {"once", Crash::FilterTwice, "1", false, 0xC0000094u, "", nullptr, 0x1065, 0};

const CrashCase* CrashCase_Find(const char* name) {
    for (size_t i = 0; i < kCrashCaseCount; ++i)
        if (strcmp(kCrashCases[i].name, name) == 0) return &kCrashCases[i];
    return strcmp(kCrashOnce.name, name) == 0 ? &kCrashOnce : nullptr;
}
