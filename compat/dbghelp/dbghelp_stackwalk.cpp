// The x86-64 stack walk and the symbol-handler calls it leans on.
#include "compat/dbghelp/dbghelp_local.h"

namespace {

// What the walk keeps in the frame's Reserved words.
constexpr int kStateWord = 0;  // 0 before the first frame, 1 after
constexpr int kFlagsWord = 1;  // bit 0: the next unwind starts at an exact address
constexpr DWORD64 kExactPc = 1;

bool IsCurrentProcess(HANDLE h) { return h == GetCurrentProcess(); }

// The FDE for pc through the caller's routine (or ours).
const uint8_t* FdeFor(HANDLE process, PFUNCTION_TABLE_ACCESS_ROUTINE64 access, uint64_t pc) {
    PVOID entry = access ? access(process, pc) : SymFunctionTableAccess64(process, pc);
    return static_cast<const uint8_t*>(entry);
}

// Unwinds by one frame. pc is exact for the frame of a fault or of an interrupted
// caller; a return address otherwise points after the call, so the call's own
// address (one before) names the function.
bool UnwindOnce(HANDLE process, PFUNCTION_TABLE_ACCESS_ROUTINE64 access, const DbgReader& reader, bool exactPc,
                bool firstFrame, DbgRegs* regs, bool* nextExact) {
    const uint64_t pc = regs->r[kDbgRip];
    const uint64_t lookup = exactPc ? pc : pc - 1;
    *nextExact = false;
    if (const uint8_t* fde = FdeFor(process, access, lookup)) {
        bool signalFrame = false;
        bool endOfStack = false;
        if (!Dbg_UnwindByFde(fde, lookup, reader, regs, &signalFrame, &endOfStack))
            return false;
        *nextExact = signalFrame;
        return true;
    }
    DbgRegs caller = *regs;
    if (firstFrame) {
        // A function without call-frame information at the top is taken for a leaf
        // (or a call into nothing): its return address lies at the stack pointer.
        if (!reader.Read(regs->r[kDbgRsp], &caller.r[kDbgRip], sizeof(uint64_t)))
            return false;
        caller.r[kDbgRsp] = regs->r[kDbgRsp] + 8;
    } else {
        // Further up, only a frame-pointer chain can be followed.
        const uint64_t rbp = regs->r[kDbgRbp];
        uint64_t saved[2];
        if (rbp < regs->r[kDbgRsp] || (rbp & 7) != 0 || !reader.Read(rbp, saved, sizeof(saved)))
            return false;
        caller.r[kDbgRbp] = saved[0];
        caller.r[kDbgRip] = saved[1];
        caller.r[kDbgRsp] = rbp + 16;
    }
    *regs = caller;
    return true;
}

void SetAddress(ADDRESS64* a, uint64_t value) {
    a->Offset = value;
    a->Segment = 0;
    a->Mode = AddrModeFlat;
}

// Fills the frame for the registers; the return address by a trial unwind.
void Describe(HANDLE process, PFUNCTION_TABLE_ACCESS_ROUTINE64 access, const DbgReader& reader, bool exactPc,
              bool firstFrame, const DbgRegs& regs, LPSTACKFRAME64 frame) {
    SetAddress(&frame->AddrPC, regs.r[kDbgRip]);
    SetAddress(&frame->AddrFrame, regs.r[kDbgRbp]);
    SetAddress(&frame->AddrStack, regs.r[kDbgRsp]);
    DbgRegs caller = regs;
    bool nextExact = false;
    uint64_t ret = 0;
    if (UnwindOnce(process, access, reader, exactPc, firstFrame, &caller, &nextExact))
        ret = caller.r[kDbgRip];
    SetAddress(&frame->AddrReturn, ret);
    const uint64_t lookup = exactPc ? regs.r[kDbgRip] : regs.r[kDbgRip] - 1;
    frame->FuncTableEntry = const_cast<uint8_t*>(FdeFor(process, access, lookup));
    frame->Far = FALSE;
    frame->Virtual = FALSE;
}

}  // namespace

extern "C" {

BOOL WINAPI StackWalk64(DWORD MachineType, HANDLE hProcess, HANDLE, LPSTACKFRAME64 StackFrame, PVOID ContextRecord,
                        PREAD_PROCESS_MEMORY_ROUTINE64 ReadMemoryRoutine,
                        PFUNCTION_TABLE_ACCESS_ROUTINE64 FunctionTableAccessRoutine, PGET_MODULE_BASE_ROUTINE64,
                        PTRANSLATE_ADDRESS_ROUTINE64) {
    if (MachineType != IMAGE_FILE_MACHINE_AMD64 || !StackFrame || !ContextRecord ||
        (!ReadMemoryRoutine && !IsCurrentProcess(hProcess))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    CONTEXT* ctx = static_cast<CONTEXT*>(ContextRecord);
    const DbgReader reader = {ReadMemoryRoutine, hProcess};
    DbgRegs regs;
    DbgRegs_FromContext(*ctx, &regs);

    if (StackFrame->Reserved[kStateWord] == 0) {
        // The first frame is the context's own, at its exact address.
        StackFrame->Reserved[kStateWord] = 1;
        StackFrame->Reserved[kFlagsWord] = kExactPc;
        Describe(hProcess, FunctionTableAccessRoutine, reader, true, true, regs, StackFrame);
        return regs.r[kDbgRip] != 0;
    }

    const bool exact = (StackFrame->Reserved[kFlagsWord] & kExactPc) != 0;
    const bool first = StackFrame->Reserved[kStateWord] == 1;
    const uint64_t oldSp = regs.r[kDbgRsp];
    bool nextExact = false;
    if (!UnwindOnce(hProcess, FunctionTableAccessRoutine, reader, exact, first, &regs, &nextExact))
        return FALSE;
    // The stack grows down: a caller's frame lies above. Only a signal frame may lead
    // elsewhere (a handler on its own stack).
    if (regs.r[kDbgRip] == 0 || (regs.r[kDbgRsp] <= oldSp && !nextExact))
        return FALSE;
    DbgRegs_ToContext(regs, ctx);
    StackFrame->Reserved[kStateWord] = 2;
    StackFrame->Reserved[kFlagsWord] = nextExact ? kExactPc : 0;
    Describe(hProcess, FunctionTableAccessRoutine, reader, nextExact, false, regs, StackFrame);
    return TRUE;
}

PVOID WINAPI SymFunctionTableAccess64(HANDLE hProcess, DWORD64 AddrBase) {
    if (!IsCurrentProcess(hProcess))
        return nullptr;
    return const_cast<uint8_t*>(Dbg_FindFde(AddrBase));
}

DWORD64 WINAPI SymGetModuleBase64(HANDLE hProcess, DWORD64 qwAddr) {
    DbgModule module;
    if (!IsCurrentProcess(hProcess) || !Dbg_FindModule(qwAddr, &module))
        return 0;
    return module.base;
}

BOOL WINAPI SymInitialize(HANDLE hProcess, PCSTR, BOOL) {
    if (!IsCurrentProcess(hProcess)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

}  // extern "C"
