// The unhandled-exception filter on the fault signals, RaiseException, and the
// capture of x86-64 contexts from signals and from the running code.
#include "compat/win32/win32_exception.h"

#include "compat/win32/win32_local.h"

#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>

#if !defined(__x86_64__)
#error "the Win32 stand-in's contexts are those of x86-64"
#endif

// Turns fault signals and RaiseException calls into an exception record and an x86-64 context, and
// hands both to one process-wide filter. For a signal, OnFault copies the kernel's saved
// registers, lets Describe pick the code and parameters, and calls the filter; the answer either
// writes the registers back or ends the process through DieBy. RaiseException takes the same route
// with registers captured in place. SetUnhandledExceptionFilter owns the shared state: the filter,
// the saved signal actions and the installed flag.
static_assert(sizeof(CONTEXT) == 1232, "x86-64 CONTEXT layout");
// The assembly below writes to these offsets as plain numbers, so a moved field must stop the
// build. Rax follows 48 bytes of home slots, 8 of flags and MXCSR, 12 of selectors, 4 of EFlags
// and 48 of debug registers, which is 120; sixteen registers later Rip is at 248.
static_assert(offsetof(CONTEXT, Rax) == 120 && offsetof(CONTEXT, Rip) == 248, "x86-64 CONTEXT layout");
// fxsave faults on an operand that is not 16-byte aligned; 256 is a multiple of 16, so an aligned
// CONTEXT gives an aligned image.
static_assert(offsetof(CONTEXT, FltSave) == 256 && sizeof(XMM_SAVE_AREA32) == 512, "FXSAVE image");
static_assert(sizeof(EXCEPTION_RECORD) == 152, "x86-64 EXCEPTION_RECORD layout");

// Saves every general register, the flags, the segment selectors, MXCSR and the FXSAVE
// image into the record in %rdi; the instruction pointer and stack pointer are those the
// caller has once this call returns. Offsets are those asserted above.
asm(R"(
    .text
    .globl RtlCaptureContext
    .type RtlCaptureContext, @function
RtlCaptureContext:
    .cfi_startproc
    movq %rax, 120(%rdi)
    movq %rcx, 128(%rdi)
    movq %rdx, 136(%rdi)
    movq %rbx, 144(%rdi)
    leaq 8(%rsp), %rax
    movq %rax, 152(%rdi)
    movq %rbp, 160(%rdi)
    movq %rsi, 168(%rdi)
    movq %rdi, 176(%rdi)
    movq %r8, 184(%rdi)
    movq %r9, 192(%rdi)
    movq %r10, 200(%rdi)
    movq %r11, 208(%rdi)
    movq %r12, 216(%rdi)
    movq %r13, 224(%rdi)
    movq %r14, 232(%rdi)
    movq %r15, 240(%rdi)
    movq (%rsp), %rax
    movq %rax, 248(%rdi)
    pushfq
    .cfi_adjust_cfa_offset 8
    popq %rax
    .cfi_adjust_cfa_offset -8
    movl %eax, 68(%rdi)
    movw %cs, 56(%rdi)
    movw %ds, 58(%rdi)
    movw %es, 60(%rdi)
    movw %fs, 62(%rdi)
    movw %gs, 64(%rdi)
    movw %ss, 66(%rdi)
    stmxcsr 52(%rdi)
    fxsave 256(%rdi)
    movl $0x10000F, 48(%rdi)
    movq 120(%rdi), %rax
    ret
    .cfi_endproc
    .size RtlCaptureContext, .-RtlCaptureContext
)");

// Builds a context from the registers the kernel saved when the signal arrived, not from those of
// the running handler. Fields the signal frame does not supply, such as the debug registers, stay
// zero from the memset.
void Win32Context_FromUcontext(const void* ucontext, PCONTEXT out) {
    const ucontext_t* uc = static_cast<const ucontext_t*>(ucontext);
    const greg_t* g = uc->uc_mcontext.gregs;
    memset(out, 0, sizeof(*out));
    out->ContextFlags = CONTEXT_FULL | CONTEXT_SEGMENTS;
    out->Rax = static_cast<DWORD64>(g[REG_RAX]);
    out->Rcx = static_cast<DWORD64>(g[REG_RCX]);
    out->Rdx = static_cast<DWORD64>(g[REG_RDX]);
    out->Rbx = static_cast<DWORD64>(g[REG_RBX]);
    out->Rsp = static_cast<DWORD64>(g[REG_RSP]);
    out->Rbp = static_cast<DWORD64>(g[REG_RBP]);
    out->Rsi = static_cast<DWORD64>(g[REG_RSI]);
    out->Rdi = static_cast<DWORD64>(g[REG_RDI]);
    out->R8 = static_cast<DWORD64>(g[REG_R8]);
    out->R9 = static_cast<DWORD64>(g[REG_R9]);
    out->R10 = static_cast<DWORD64>(g[REG_R10]);
    out->R11 = static_cast<DWORD64>(g[REG_R11]);
    out->R12 = static_cast<DWORD64>(g[REG_R12]);
    out->R13 = static_cast<DWORD64>(g[REG_R13]);
    out->R14 = static_cast<DWORD64>(g[REG_R14]);
    out->R15 = static_cast<DWORD64>(g[REG_R15]);
    out->Rip = static_cast<DWORD64>(g[REG_RIP]);
    out->EFlags = static_cast<DWORD>(g[REG_EFL]);
    // cs, gs, fs and (on kernels that save it) ss, 16 bits each.
    uint64_t segs = static_cast<uint64_t>(g[REG_CSGSFS]);
    // Each cast keeps the low 16 bits of the shifted value: 0x002B000000000033 gives SegCs 0x33,
    // SegGs and SegFs 0, and SegSs 0x2B.
    out->SegCs = static_cast<WORD>(segs);
    out->SegGs = static_cast<WORD>(segs >> 16);
    out->SegFs = static_cast<WORD>(segs >> 32);
    out->SegSs = static_cast<WORD>(segs >> 48);
    // The pointer may be null when no floating-point state was saved; FltSave and MxCsr then stay
    // zero.
    if (uc->uc_mcontext.fpregs) {
        static_assert(sizeof(*uc->uc_mcontext.fpregs) == sizeof(out->FltSave), "FXSAVE image");
        memcpy(&out->FltSave, uc->uc_mcontext.fpregs, sizeof(out->FltSave));
        // MXCSR has two places in the record, one of its own and one inside the FXSAVE image, and
        // both must agree.
        out->MxCsr = out->FltSave.MxCsr;
    }
}

namespace {

// The filter and the signal handling it replaced, restored when the filter is cleared.
std::atomic<LPTOP_LEVEL_EXCEPTION_FILTER> g_pFilter{nullptr};
const int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP};
// Entry i holds the former action of kFaultSignals[i], so both arrays are walked with the same
// index.
struct sigaction g_tPrevious[sizeof(kFaultSignals) / sizeof(kFaultSignals[0])];
// Keeps InstallHandlers from running twice in a row; a second run would save OnFault itself as the
// previous action, and the real one would be lost.
bool g_bInstalled;

// Trap numbers of the x86 faults the signals report.
constexpr greg_t kTrapBreakpoint = 3;
constexpr greg_t kTrapGeneralProtection = 13;
constexpr greg_t kTrapPageFault = 14;
// A fault this close to the stack pointer ran off the end of the stack.
constexpr uintptr_t kStackReach = 65536;

// Ends the process with the signal's default action (a core dump where that is set).
[[noreturn]] void DieBy(int sig) {
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    sigaction(sig, &dfl, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    // A signal is blocked while its own handler runs, so without this the raise below would only
    // leave it pending.
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    // Reached only if raise did not end the process; 128 plus the signal number is the shell's
    // convention for death by a signal.
    _exit(128 + sig);
}

// The exception Windows raises for the fault, with its parameters.
void Describe(int sig, const siginfo_t* info, const ucontext_t* uc, EXCEPTION_RECORD* rec, CONTEXT* ctx) {
    const greg_t* g = uc->uc_mcontext.gregs;
    // Positive si_code values come from the kernel. For a signal sent by kill or raise, si_addr
    // shares its storage with the sender's data and is no address, so 0 is used.
    const bool fromKernel = info->si_code > 0;
    const uintptr_t addr = fromKernel ? reinterpret_cast<uintptr_t>(info->si_addr) : 0;
    switch (sig) {
    case SIGSEGV: {
        rec->ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
        // Page-fault error code: bit 1 a write, bit 4 an instruction fetch.
        ULONG_PTR kind = 0;
        // The fetch bit is tested first. Error code 0x14 gives 8 (execute), 0x6 gives 1 (write)
        // and 0x4 gives 0 (read).
        if (g[REG_ERR] & 0x10)
            kind = 8;
        else if (g[REG_ERR] & 0x2)
            kind = 1;
        ULONG_PTR where = addr;
        // The page-fault test accepts addresses on both sides of Rsp: a push faults just below it,
        // while a function that has already lowered Rsp for a large frame faults above it. Adding
        // the reach to each side avoids unsigned wrap-around. With address 0 and an ordinary stack
        // pointer, 65536 is less than Rsp, so a null access stays an access violation.
        if (g[REG_TRAPNO] == kTrapGeneralProtection)
            where = ~ULONG_PTR{0};  // a non-canonical address: Windows names no address
        else if (g[REG_TRAPNO] == kTrapPageFault && addr + kStackReach >= ctx->Rsp &&
                 addr <= ctx->Rsp + kStackReach)
            rec->ExceptionCode = EXCEPTION_STACK_OVERFLOW;
        rec->NumberParameters = 2;
        rec->ExceptionInformation[0] = kind;
        rec->ExceptionInformation[1] = where;
        break;
    }
    case SIGBUS:
        rec->ExceptionCode = info->si_code == BUS_ADRALN ? EXCEPTION_DATATYPE_MISALIGNMENT : EXCEPTION_IN_PAGE_ERROR;
        // Only the in-page error carries parameters; a misalignment leaves NumberParameters at 0.
        if (rec->ExceptionCode == EXCEPTION_IN_PAGE_ERROR) {
            rec->NumberParameters = 2;
            rec->ExceptionInformation[0] = (g[REG_ERR] & 0x2) ? 1 : 0;
            rec->ExceptionInformation[1] = addr;
        }
        break;
    case SIGILL:
        rec->ExceptionCode = (info->si_code == ILL_PRVOPC || info->si_code == ILL_PRVREG)
                                 ? EXCEPTION_PRIV_INSTRUCTION
                                 : EXCEPTION_ILLEGAL_INSTRUCTION;
        break;
    case SIGFPE:
        switch (info->si_code) {
        case FPE_INTDIV: rec->ExceptionCode = EXCEPTION_INT_DIVIDE_BY_ZERO; break;
        case FPE_INTOVF: rec->ExceptionCode = EXCEPTION_INT_OVERFLOW; break;
        case FPE_FLTDIV: rec->ExceptionCode = EXCEPTION_FLT_DIVIDE_BY_ZERO; break;
        case FPE_FLTOVF: rec->ExceptionCode = EXCEPTION_FLT_OVERFLOW; break;
        case FPE_FLTUND: rec->ExceptionCode = EXCEPTION_FLT_UNDERFLOW; break;
        case FPE_FLTRES: rec->ExceptionCode = EXCEPTION_FLT_INEXACT_RESULT; break;
        case FPE_FLTSUB: rec->ExceptionCode = EXCEPTION_ARRAY_BOUNDS_EXCEEDED; break;
        default: rec->ExceptionCode = EXCEPTION_FLT_INVALID_OPERATION; break;
        }
        break;
    default:  // SIGTRAP
        rec->ExceptionCode = EXCEPTION_BREAKPOINT;
        // The kernel reports int3 with the instruction pointer after it; Windows names
        // the instruction itself.
        if (g[REG_TRAPNO] == kTrapBreakpoint && info->si_code == SI_KERNEL)
            ctx->Rip -= 1;
        break;
    }
    // Set last because the breakpoint case may have moved Rip: an int3 at 0x401000 is reported at
    // 0x401001 and named as 0x401000. A filter that continues from there without advancing Rip
    // meets the same int3 again.
    rec->ExceptionAddress = reinterpret_cast<PVOID>(ctx->Rip);
}

// Puts the registers a filter may have changed back into the signal's context.
void ApplyContext(const CONTEXT& ctx, ucontext_t* uc) {
    // These writes land in the frame the kernel reloads on return from the handler, which is how a
    // changed Rip or Rsp takes effect.
    greg_t* g = uc->uc_mcontext.gregs;
    g[REG_RAX] = static_cast<greg_t>(ctx.Rax);
    g[REG_RCX] = static_cast<greg_t>(ctx.Rcx);
    g[REG_RDX] = static_cast<greg_t>(ctx.Rdx);
    g[REG_RBX] = static_cast<greg_t>(ctx.Rbx);
    g[REG_RSP] = static_cast<greg_t>(ctx.Rsp);
    g[REG_RBP] = static_cast<greg_t>(ctx.Rbp);
    g[REG_RSI] = static_cast<greg_t>(ctx.Rsi);
    g[REG_RDI] = static_cast<greg_t>(ctx.Rdi);
    g[REG_R8] = static_cast<greg_t>(ctx.R8);
    g[REG_R9] = static_cast<greg_t>(ctx.R9);
    g[REG_R10] = static_cast<greg_t>(ctx.R10);
    g[REG_R11] = static_cast<greg_t>(ctx.R11);
    g[REG_R12] = static_cast<greg_t>(ctx.R12);
    g[REG_R13] = static_cast<greg_t>(ctx.R13);
    g[REG_R14] = static_cast<greg_t>(ctx.R14);
    g[REG_R15] = static_cast<greg_t>(ctx.R15);
    g[REG_RIP] = static_cast<greg_t>(ctx.Rip);
    g[REG_EFL] = static_cast<greg_t>(ctx.EFlags);
}

// Runs on the faulting thread. Describe must follow the context copy, since it reads Rsp from ctx
// and may adjust Rip there. Returning resumes the interrupted code; if the filter did not repair
// the cause, the same instruction faults again.
void OnFault(int sig, siginfo_t* info, void* ucontext) {
    ucontext_t* uc = static_cast<ucontext_t*>(ucontext);
    EXCEPTION_RECORD rec = {};
    CONTEXT ctx;
    Win32Context_FromUcontext(uc, &ctx);
    Describe(sig, info, uc, &rec, &ctx);
    EXCEPTION_POINTERS pointers = {&rec, &ctx};
    LPTOP_LEVEL_EXCEPTION_FILTER filter = g_pFilter.load();
    LONG answer = filter ? filter(&pointers) : EXCEPTION_CONTINUE_SEARCH;
    if (answer == EXCEPTION_CONTINUE_EXECUTION) {
        ApplyContext(ctx, uc);
        return;
    }
    DieBy(sig);
}

void InstallHandlers() {
    for (size_t i = 0; i < sizeof(kFaultSignals) / sizeof(kFaultSignals[0]); ++i) {
        struct sigaction sa = {};
        sa.sa_sigaction = &OnFault;
        // SA_SIGINFO supplies the siginfo and register frame that OnFault needs. SA_ONSTACK lets
        // it run after a stack overflow, when the normal stack has no room for a handler.
        sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&sa.sa_mask);
        sigaction(kFaultSignals[i], &sa, &g_tPrevious[i]);
    }
    g_bInstalled = true;
}

void RestoreHandlers() {
    for (size_t i = 0; i < sizeof(kFaultSignals) / sizeof(kFaultSignals[0]); ++i)
        sigaction(kFaultSignals[i], &g_tPrevious[i], nullptr);
    g_bInstalled = false;
}

}  // namespace

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER lpTopLevelExceptionFilter) {
    // The new filter is in place before the handlers are installed, so a fault arriving right
    // after installation already finds it. Replacing one non-null filter by another leaves the
    // handlers as they are.
    LPTOP_LEVEL_EXCEPTION_FILTER previous = g_pFilter.exchange(lpTopLevelExceptionFilter);
    if (lpTopLevelExceptionFilter && !g_bInstalled)
        InstallHandlers();
    else if (!lpTopLevelExceptionFilter && g_bInstalled)
        RestoreHandlers();
    return previous;
}

void RaiseException(DWORD dwExceptionCode, DWORD dwExceptionFlags, DWORD nNumberOfArguments,
                    const ULONG_PTR* lpArguments) {
    EXCEPTION_RECORD rec = {};
    CONTEXT ctx;
    // The capture happens inside this function, so Rip, and with it ExceptionAddress, points into
    // RaiseException rather than at its caller.
    RtlCaptureContext(&ctx);
    rec.ExceptionCode = dwExceptionCode;
    rec.ExceptionFlags = dwExceptionFlags & EXCEPTION_NONCONTINUABLE;
    rec.ExceptionAddress = reinterpret_cast<PVOID>(ctx.Rip);
    // With a null array the count is ignored and NumberParameters stays 0, so a filter never reads
    // arguments that were not given.
    if (lpArguments) {
        rec.NumberParameters = nNumberOfArguments < EXCEPTION_MAXIMUM_PARAMETERS ? nNumberOfArguments
                                                                                : EXCEPTION_MAXIMUM_PARAMETERS;
        for (DWORD i = 0; i < rec.NumberParameters; ++i)
            rec.ExceptionInformation[i] = lpArguments[i];
    }
    EXCEPTION_POINTERS pointers = {&rec, &ctx};
    LPTOP_LEVEL_EXCEPTION_FILTER filter = g_pFilter.load();
    LONG answer = filter ? filter(&pointers) : EXCEPTION_CONTINUE_SEARCH;
    // The flag is read from the record after the filter ran, so it is the filter's view of the
    // record that counts.
    if (answer == EXCEPTION_CONTINUE_EXECUTION && !(rec.ExceptionFlags & EXCEPTION_NONCONTINUABLE))
        return;
    // There is no fault signal to repeat here, so SIGABRT stands in, also when no filter is set.
    DieBy(SIGABRT);
}
