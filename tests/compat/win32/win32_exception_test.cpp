// Structured exceptions on signals: each fault, in a child process, reaches the
// unhandled-exception filter as the exception Windows raises for it, and the
// filter's answer decides how the child ends.
#include "compat/win32/win32.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// What the filter saw, sent to the parent through a pipe.
struct Seen {
    DWORD code;
    DWORD flags;
    uint64_t address;
    DWORD count;
    uint64_t params[2];
    uint8_t atAddress;  // the instruction byte at the exception address
    uint64_t contextRip;
};

int g_nPipe = -1;
LONG g_nAnswer = EXCEPTION_EXECUTE_HANDLER;

void Recovered() { _exit(42); }

LONG WINAPI Record(EXCEPTION_POINTERS* ep) {
    Seen s = {};
    s.code = ep->ExceptionRecord->ExceptionCode;
    s.flags = ep->ExceptionRecord->ExceptionFlags;
    s.address = reinterpret_cast<uintptr_t>(ep->ExceptionRecord->ExceptionAddress);
    s.count = ep->ExceptionRecord->NumberParameters;
    s.params[0] = ep->ExceptionRecord->ExceptionInformation[0];
    s.params[1] = ep->ExceptionRecord->ExceptionInformation[1];
    s.contextRip = ep->ContextRecord->Rip;
    if (s.code == EXCEPTION_BREAKPOINT)
        s.atAddress = *static_cast<const uint8_t*>(ep->ExceptionRecord->ExceptionAddress);
    if (write(g_nPipe, &s, sizeof(s)) != sizeof(s))
        _exit(3);
    if (g_nAnswer == EXCEPTION_CONTINUE_EXECUTION && s.code == EXCEPTION_ACCESS_VIOLATION) {
        // Resume in a function of our own, with the stack as a call would leave it.
        ep->ContextRecord->Rip = reinterpret_cast<uintptr_t>(&Recovered);
        ep->ContextRecord->Rsp = (ep->ContextRecord->Rsp & ~uint64_t{15}) - 8;
    }
    return g_nAnswer;
}

struct Outcome {
    bool seen = false;
    Seen what = {};
    int signal = 0;  // the signal the child died of, or 0
    int exit = -1;   // its exit code when it exited
};

// Runs the body in a child with the filter installed (unless install is false).
Outcome InChild(void (*body)(), LONG answer = EXCEPTION_EXECUTE_HANDLER, bool install = true) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        struct rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        close(fds[0]);
        g_nPipe = fds[1];
        g_nAnswer = answer;
        if (install)
            SetUnhandledExceptionFilter(&Record);
        body();
        _exit(0);
    }
    close(fds[1]);
    Outcome out;
    out.seen = read(fds[0], &out.what, sizeof(out.what)) == static_cast<ssize_t>(sizeof(out.what));
    close(fds[0]);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    if (WIFSIGNALED(status))
        out.signal = WTERMSIG(status);
    else if (WIFEXITED(status))
        out.exit = WEXITSTATUS(status);
    return out;
}

volatile int g_nZero = 0;
volatile int g_nSink;
volatile int g_nNever = -1;
volatile uintptr_t g_nBadWrite = 0x10;
volatile uintptr_t g_nBadRead = 0x20;
volatile uintptr_t g_nBadCall = 0x30;

__attribute__((noinline)) int Recurse(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (depth == g_nNever)
        return 0;
    return Recurse(depth + 1) + frame[0];
}

void WriteNull() { *reinterpret_cast<volatile int*>(g_nBadWrite) = 1; }
void ReadNull() { g_nSink = *reinterpret_cast<volatile int*>(g_nBadRead); }
void CallNothing() { reinterpret_cast<void (*)()>(g_nBadCall)(); }
// Left to the processor's fault also in the sanitizer build, whose check of the
// division would end the child first.
__attribute__((no_sanitize("integer-divide-by-zero"))) void DivideByZero() { g_nSink = g_nSink / g_nZero; }
void Trap() { __builtin_trap(); }
void Breakpoint() { asm volatile("int3"); }
void OverflowWithGuarantee() {
    ULONG size = 65536;
    SetThreadStackGuarantee(&size);
    g_nSink = Recurse(0);
}
void Raise() {
    const ULONG_PTR args[2] = {7, 9};
    RaiseException(0xE0001234u, EXCEPTION_NONCONTINUABLE, 2, args);
}

struct FaultCase {
    const char* name;
    void (*body)();
    int signal;
    DWORD code;
    DWORD count;           // parameters
    uint64_t params[2];    // checked when an address is given
};

class Win32Fault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Win32Fault, reaches_the_filter_as_its_exception_and_ends_the_child) {
    const FaultCase& c = GetParam();
    Outcome out = InChild(c.body);
    ASSERT_TRUE(out.seen);
    EXPECT_EQ(out.signal, c.signal);
    EXPECT_EQ(out.what.code, c.code);
    EXPECT_EQ(out.what.count, c.count);
    if (c.count == 2 && c.params[1] != 0) {
        EXPECT_EQ(out.what.params[0], c.params[0]);
        EXPECT_EQ(out.what.params[1], c.params[1]);
    }
    EXPECT_EQ(out.what.address, out.what.contextRip);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, Win32Fault,
    ::testing::Values(FaultCase{"write", &WriteNull, SIGSEGV, EXCEPTION_ACCESS_VIOLATION, 2, {1, 0x10}},
                      FaultCase{"read", &ReadNull, SIGSEGV, EXCEPTION_ACCESS_VIOLATION, 2, {0, 0x20}},
                      FaultCase{"execute", &CallNothing, SIGSEGV, EXCEPTION_ACCESS_VIOLATION, 2, {8, 0x30}},
                      FaultCase{"divide", &DivideByZero, SIGFPE, EXCEPTION_INT_DIVIDE_BY_ZERO, 0, {}},
                      FaultCase{"trap", &Trap, SIGILL, EXCEPTION_ILLEGAL_INSTRUCTION, 0, {}},
                      FaultCase{"breakpoint", &Breakpoint, SIGTRAP, EXCEPTION_BREAKPOINT, 0, {}},
                      FaultCase{"stack_overflow", &OverflowWithGuarantee, SIGSEGV, EXCEPTION_STACK_OVERFLOW, 2, {}},
                      FaultCase{"raised", &Raise, SIGABRT, 0xE0001234u, 2, {7, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Win32Exception, details_of_breakpoints_and_raised_exceptions) {
    Outcome bp = InChild(&Breakpoint);
    ASSERT_TRUE(bp.seen);
    EXPECT_EQ(bp.what.atAddress, 0xCC);  // the int3 itself, as Windows names it
    Outcome raised = InChild(&Raise);
    ASSERT_TRUE(raised.seen);
    EXPECT_EQ(raised.what.flags, static_cast<DWORD>(EXCEPTION_NONCONTINUABLE));
}

TEST(Win32Exception, continuing_resumes_where_the_filter_says) {
    // A fault whose context the filter moved on.
    Outcome fault = InChild(&WriteNull, EXCEPTION_CONTINUE_EXECUTION);
    EXPECT_TRUE(fault.seen);
    EXPECT_EQ(fault.exit, 42);
    // A continuable exception returns from RaiseException; a non-continuable one ends.
    Outcome continuable = InChild([] { RaiseException(0xE0000001u, 0, 0, nullptr); }, EXCEPTION_CONTINUE_EXECUTION);
    EXPECT_EQ(continuable.exit, 0);
    Outcome fixed = InChild(&Raise, EXCEPTION_CONTINUE_EXECUTION);
    EXPECT_EQ(fixed.signal, SIGABRT);
}

TEST(Win32Exception, without_the_filter_faults_end_the_process_as_before) {
#ifdef __SANITIZE_ADDRESS__  // the sanitizer build, where UBSan runs with ASan
    // AddressSanitizer's own handler takes the fault: it reports it and exits with 1.
    const int wantSignal = 0, wantExit = 1;
#else
    const int wantSignal = SIGSEGV, wantExit = -1;
#endif
    Outcome cleared = InChild([] {
        if (SetUnhandledExceptionFilter(nullptr) != &Record)
            _exit(5);
        WriteNull();
    });
    EXPECT_FALSE(cleared.seen);
    EXPECT_EQ(cleared.signal, wantSignal);
    EXPECT_EQ(cleared.exit, wantExit);
    Outcome never = InChild(&WriteNull, EXCEPTION_EXECUTE_HANDLER, false);
    EXPECT_FALSE(never.seen);
    EXPECT_EQ(never.signal, wantSignal);
    EXPECT_EQ(never.exit, wantExit);
}

TEST(Win32Exception, a_captured_context_is_the_callers_at_the_return) {
    alignas(16) CONTEXT ctx;
    memset(&ctx, 0, sizeof(ctx));
    const uint64_t sp = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    RtlCaptureContext(&ctx);
    EXPECT_EQ(ctx.ContextFlags, CONTEXT_FULL | CONTEXT_SEGMENTS);
    EXPECT_NE(ctx.SegCs, 0);
    EXPECT_NE(ctx.FltSave.MxCsr, 0u);
    // The stack pointer lies in this function's frame, below its frame address.
    EXPECT_LT(ctx.Rsp, sp + 16);
    EXPECT_GT(ctx.Rsp + 4096, sp);
}

}  // namespace
