// What the DbgHelp stand-in's files share: reading the process's memory without
// faulting, the loaded modules and their memory maps, and one step of unwinding by
// call-frame information.
#pragma once

#include "compat/dbghelp/dbghelp.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// --- dbghelp_modules.cpp ---
// Copies size bytes at addr of the current process; false when any of them cannot be
// read (an unmapped or unreadable page never faults).
bool Dbg_ReadSelf(uint64_t addr, void* out, size_t size);

// A memory reader: the caller's routine when there is one, else Dbg_ReadSelf.
struct DbgReader {
    PREAD_PROCESS_MEMORY_ROUTINE64 routine;
    HANDLE process;
    bool Read(uint64_t addr, void* out, size_t size) const;
};

struct DbgModule {
    uint64_t base = 0;                // the image's lowest loaded address
    uint64_t size = 0;                // up to the end of its highest loaded segment
    std::string path;                 // full path (the program's own for the program)
    std::vector<uint8_t> buildId;     // the GNU build id; empty when it has none
    const uint8_t* ehFrameHdr = nullptr;  // its .eh_frame_hdr in memory, or null
};
// Every loaded module in the loader's order (the program first).
std::vector<DbgModule> Dbg_Modules();
// The loaded module whose segments hold addr; false when none does.
bool Dbg_FindModule(uint64_t addr, DbgModule* out);

// One line of /proc/self/maps.
struct DbgMapping {
    uint64_t start = 0;
    uint64_t end = 0;
    bool readable = false;
    std::string name;  // the file or "[stack]"-like tag; empty for anonymous memory
};
std::vector<DbgMapping> Dbg_Mappings();

// --- dbghelp_cfi.cpp ---
// Registers in DWARF's x86-64 numbering: rax, rdx, rcx, rbx, rsi, rdi, rbp, rsp,
// r8 to r15, then the return address column (the instruction pointer).
constexpr int kDbgRegCount = 17;
constexpr int kDbgRsp = 7;
constexpr int kDbgRbp = 6;
constexpr int kDbgRip = 16;
struct DbgRegs {
    uint64_t r[kDbgRegCount];
};
void DbgRegs_FromContext(const CONTEXT& ctx, DbgRegs* regs);
void DbgRegs_ToContext(const DbgRegs& regs, CONTEXT* ctx);

// The FDE of the loaded module's .eh_frame that covers pc; null when none does.
const uint8_t* Dbg_FindFde(uint64_t pc);
// Unwinds regs by one frame with the FDE (the state at pc, which lies in the FDE's
// range). *signalFrame tells whether the frame was a signal handler's return
// trampoline, whose caller was interrupted rather than called. False when the FDE
// cannot be read, its rules need what is not supported, or a saved register cannot
// be read; *endOfStack is set when the return address is undefined (the outermost
// frame).
bool Dbg_UnwindByFde(const uint8_t* fde, uint64_t pc, const DbgReader& reader, DbgRegs* regs, bool* signalFrame,
                     bool* endOfStack);
