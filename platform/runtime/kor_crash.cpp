// Crash reports: the unhandled-exception filter, the reporter thread, the minidump,
// the text report, the line in "launch.log" and the message box. The reporter uses
// Win32 calls and its own number writers only, never the C library's heap or stdio:
// those may be what crashed.
#include "platform/runtime/kor_crash.h"

#include "platform/dbghelp.h"
#include "platform/runtime/kor_path.h"
#include "platform/window/sdlw_window.h"

#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <type_traits>

namespace {

constexpr DWORD kAbortCode = 0xE0000DA1u;  // the program's own code for abort()
constexpr size_t kNameSize = 260;
// "\crashes\" is 9 characters, the base name 18 and the extension 4: 228 + 31 = 259, which with
// the closing zero fills kNameSize exactly. A longer base name means lowering this.
constexpr size_t kUserDirLimit = 228;  // leaves room for "\crashes\<base>.dmp"
constexpr SIZE_T kReporterStack = 524288;
constexpr int kMaxFrames = 64;
constexpr DWORD kCopyBlock = 4096;
constexpr DWORD kDumpFull = MiniDumpWithThreadInfo | MiniDumpWithUnloadedModules | MiniDumpWithHandleData |
                            MiniDumpWithFullMemory;  // 0x1026
// Without full memory, the data segments bring in the modules' global variables, and the
// indirectly referenced memory what pointers on the stack lead to.
constexpr DWORD kDumpNormal = MiniDumpWithThreadInfo | MiniDumpWithIndirectlyReferencedMemory |
                              MiniDumpWithUnloadedModules | MiniDumpWithHandleData |
                              MiniDumpWithDataSegs;  // 0x1065

// The build named in the report, and the width of its addresses.
#if defined(_WIN64) || defined(__x86_64__)
#define KOR_CRASH_64 1
#endif
#if defined(_WIN32) && !defined(KOR_CRASH_64)
const char kBuildName[] = "Windows x86";
#elif defined(_WIN32)
const char kBuildName[] = "Windows x64";
#else
const char kBuildName[] = "Linux x86-64";
#endif
// Two hexadecimal digits a byte: 8 in a 32-bit build, 16 in a 64-bit one.
constexpr int kAddressDigits = static_cast<int>(sizeof(void*) * 2);

int s_bFull;                    // 1: full-memory dumps
int s_bNoBox;                   // 1: no message box
char s_szExe[kNameSize];        // the program's full file name
char s_szDir[kNameSize];        // its folder with the separator; empty without one
char s_szLogDir[kNameSize];     // this crash's logs folder, with a trailing backslash
char s_szOutDir[kNameSize];     // this crash's crashes folder, with a trailing backslash
decltype(&MiniDumpWriteDump) s_pMiniDumpWriteDump;
decltype(&StackWalk64) s_pStackWalk64;
decltype(&SymFunctionTableAccess64) s_pSymFunctionTableAccess64;
decltype(&SymGetModuleBase64) s_pSymGetModuleBase64;
decltype(&SymInitialize) s_pSymInitialize;
std::atomic<int> s_nEntered;    // the once-only flag
// Valid only until the filter returns, which is why the filter waits for the reporter.
EXCEPTION_POINTERS* s_pEp;      // the crash's record and thread context
DWORD s_dwThreadId;             // the crashed thread
HANDLE s_hThread;               // a real handle of it (its pseudo handle if none)

struct CodeName {
    DWORD code;
    const char* name;
};
const CodeName kCodeNames[] = {
    {0xC0000005u, "access violation"},
    {0xC0000006u, "in-page error"},
    {0xC000001Du, "illegal instruction"},
    {0x80000002u, "misaligned data"},
    {0x80000003u, "breakpoint"},
    {0xC000008Cu, "array bounds exceeded"},
    {0xC000008Eu, "float divide by zero"},
    {0xC0000090u, "float invalid operation"},
    {0xC0000091u, "float overflow"},
    {0xC0000092u, "x87 stack fault"},
    {0xC0000094u, "integer divide by zero"},
    {0xC0000095u, "integer overflow"},
    {0xC0000096u, "privileged instruction"},
    {0xC00000FDu, "stack overflow"},
    {0xC0000374u, "heap corruption"},
    {0xC0000409u, "stack buffer overrun / fail fast"},
    {kAbortCode, "abort() called"},
};

const char* code_name(DWORD code) {
    for (const CodeName& c : kCodeNames)
        if (c.code == code)
            return c.name;
    return "exception";
}

// The registers of the report, in its order.
struct RegisterField {
    const char* name;
    // Byte offset into CONTEXT, which lets one loop print the registers of either build.
    size_t offset;
};
#ifdef KOR_CRASH_64
const RegisterField kRegisters[] = {
    {"rax", offsetof(CONTEXT, Rax)}, {"rbx", offsetof(CONTEXT, Rbx)}, {"rcx", offsetof(CONTEXT, Rcx)},
    {"rdx", offsetof(CONTEXT, Rdx)}, {"rsi", offsetof(CONTEXT, Rsi)}, {"rdi", offsetof(CONTEXT, Rdi)},
    {"rbp", offsetof(CONTEXT, Rbp)}, {"rsp", offsetof(CONTEXT, Rsp)}, {"rip", offsetof(CONTEXT, Rip)},
};
// Must be as wide as the CONTEXT fields listed above, since WriteRegisters copies this many bytes
// from each offset.
typedef DWORD64 RegisterValue;
constexpr DWORD kMachine = IMAGE_FILE_MACHINE_AMD64;
DWORD64 ContextPc(const CONTEXT& c) { return c.Rip; }
DWORD64 ContextFp(const CONTEXT& c) { return c.Rbp; }
DWORD64 ContextSp(const CONTEXT& c) { return c.Rsp; }
#else
const RegisterField kRegisters[] = {
    {"eax", offsetof(CONTEXT, Eax)}, {"ebx", offsetof(CONTEXT, Ebx)}, {"ecx", offsetof(CONTEXT, Ecx)},
    {"edx", offsetof(CONTEXT, Edx)}, {"esi", offsetof(CONTEXT, Esi)}, {"edi", offsetof(CONTEXT, Edi)},
    {"ebp", offsetof(CONTEXT, Ebp)}, {"esp", offsetof(CONTEXT, Esp)}, {"eip", offsetof(CONTEXT, Eip)},
};
typedef DWORD RegisterValue;
constexpr DWORD kMachine = IMAGE_FILE_MACHINE_I386;
DWORD64 ContextPc(const CONTEXT& c) { return c.Eip; }
DWORD64 ContextFp(const CONTEXT& c) { return c.Ebp; }
DWORD64 ContextSp(const CONTEXT& c) { return c.Esp; }
#endif

// The load address of a module: its handle on Windows.
uintptr_t ModuleBase(HMODULE module) {
#ifdef _WIN32
    return reinterpret_cast<uintptr_t>(module);
#else
    return Win32Module_Base(module);
#endif
}

// Joins the parts into out; empty and false when they would not fit.
bool Join(char* out, size_t size, std::initializer_list<const char*> parts) {
    size_t n = 0;
    for (const char* part : parts) {
        size_t len = strlen(part);
        // The >= keeps a byte for the closing zero: a 260-byte buffer takes 259 characters. On
        // overflow the text is emptied, not cut, so that no caller opens a shortened path.
        if (n + len >= size) {
            out[0] = '\0';
            return false;
        }
        memcpy(out + n, part, len);
        n += len;
    }
    out[n] = '\0';
    return true;
}

// Buffered text into a file handle (nothing when the handle is invalid).
class ReportOut {
public:
    explicit ReportOut(HANDLE file) : m_file(file) {}
    // The last part of the text is written here, so the object has to go out of scope before its
    // handle is closed.
    ~ReportOut() { Flush(); }
    ReportOut(const ReportOut&) = delete;
    ReportOut& operator=(const ReportOut&) = delete;

    void Bytes(const char* data, size_t size) {
        while (size > 0) {
            if (m_used == sizeof(m_buf))
                Flush();
            // Takes what still fits: 3000 bytes into an empty buffer go in as 1024, 1024 and 952,
            // with a flush before the second and third piece; the 952 wait for a later flush.
            size_t n = sizeof(m_buf) - m_used < size ? sizeof(m_buf) - m_used : size;
            memcpy(m_buf + m_used, data, n);
            m_used += n;
            data += n;
            size -= n;
        }
    }
    ReportOut& operator<<(const char* text) {
        Bytes(text, strlen(text));
        return *this;
    }
    // Upper-case hexadecimal, at least the digits given.
    void Hex(uint64_t value, int digits) {
        char text[17];
        int n = 0;
        for (int shift = 60; shift >= 0; shift -= 4) {
            const int digit = static_cast<int>((value >> shift) & 0xF);
            // Drops zeros only above the digits asked for, and longer values are not cut: with 8
            // digits 0x1A gives 0000001A and 0x123456789 gives 123456789.
            if (n == 0 && digit == 0 && shift >= digits * 4)
                continue;
            text[n++] = "0123456789ABCDEF"[digit];
        }
        Bytes(text, static_cast<size_t>(n));
    }
    void Dec(uint64_t value) {
        char text[20];
        int n = 0;
        do {
            // Fills from the back, as the last digit comes out first: 417 stores 7, 1, 4
            // leftwards. The do loop runs once even for 0, which prints as 0.
            text[sizeof(text) - 1 - n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value);
        Bytes(text + sizeof(text) - n, static_cast<size_t>(n));
    }
    void Flush() {
        if (m_used && m_file != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(m_file, m_buf, static_cast<DWORD>(m_used), &written, nullptr);
        }
        // Reset even when the handle is invalid and the text is dropped; otherwise Bytes would
        // find no room and loop forever.
        m_used = 0;
    }

private:
    HANDLE m_file;
    char m_buf[1024];
    size_t m_used = 0;
};

// "0x" and the address; then the module holding it and the offset into it.
void Where(ReportOut& out, uint64_t address) {
    out << "0x";
    out.Hex(address, kAddressDigits);
    HMODULE module = nullptr;
    char name[kNameSize];
    // An address in no module, such as a jump through a bad pointer, leaves just the number. The
    // unchanged-refcount flag means there is no module reference to release.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(address)), &module) ||
        !module)
        return;
    DWORD n = GetModuleFileNameA(module, name, sizeof(name));
    if (n == 0 || n >= sizeof(name))
        return;
    const char* file = name;
    for (const char* p = name; *p; ++p)
        if (*p == '\\' || *p == '/')
            file = p + 1;
    out << "  " << file << "+0x";
    // The offset does not depend on where the module was loaded, so it can be compared between
    // runs: address 0x10001A2C in a module at 0x10000000 gives +0x00001A2C.
    out.Hex(address - ModuleBase(module), 8);
}

const EXCEPTION_RECORD* CrashRecord() { return s_pEp ? s_pEp->ExceptionRecord : nullptr; }
DWORD CrashCode() { return CrashRecord() ? CrashRecord()->ExceptionCode : 0; }

void ChooseFolders() {
    const char* user = KorPath_UserDir();
    const size_t len = user ? strlen(user) : 0;
    if (len > 0 && len <= kUserDirLimit) {
        Join(s_szLogDir, sizeof(s_szLogDir), {user, KorPath_IsPortable() ? "\\" : "\\logs\\"});
        Join(s_szOutDir, sizeof(s_szOutDir), {user, "\\crashes\\"});
    } else {
        Join(s_szLogDir, sizeof(s_szLogDir), {s_szDir});
        Join(s_szOutDir, sizeof(s_szOutDir), {s_szDir, "crashes\\"});
    }
}

// The minidump; false (and no file left) when it cannot be written.
bool WriteDump(const char* path) {
    if (!*path)
        return false;
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BOOL ok = FALSE;
    if (s_pMiniDumpWriteDump) {
        MINIDUMP_EXCEPTION_INFORMATION info = {};
        info.ThreadId = s_dwThreadId;
        info.ExceptionPointers = s_pEp;
        info.ClientPointers = FALSE;
        const DWORD type = s_bFull ? kDumpFull : kDumpNormal;
        ok = s_pMiniDumpWriteDump(GetCurrentProcess(), GetCurrentProcessId(), file, static_cast<MINIDUMP_TYPE>(type),
                                  s_pEp ? &info : nullptr, nullptr, nullptr);
    }
    // Closed before the delete: the file was opened without sharing, so it could not be deleted
    // while the handle is open.
    CloseHandle(file);
    if (!ok)
        DeleteFileA(path);
    return ok != FALSE;
}

void WriteProgram(ReportOut& out) {
    out << "Korvellan crash report\r\n\r\nProgram: " << s_szExe << " (" << kBuildName;
    WIN32_FILE_ATTRIBUTE_DATA data;
    SYSTEMTIME t;
    if (GetFileAttributesExA(s_szExe, GetFileExInfoStandard, &data) && FileTimeToSystemTime(&data.ftLastWriteTime, &t)) {
        char text[96];
        sdlw_wsprintfA(text, ", %lu bytes, modified %04u-%02u-%02u %02u:%02u UTC",
                       static_cast<unsigned long>(data.nFileSizeLow), static_cast<unsigned>(t.wYear),
                       static_cast<unsigned>(t.wMonth), static_cast<unsigned>(t.wDay), static_cast<unsigned>(t.wHour),
                       static_cast<unsigned>(t.wMinute));
        out << text;
    }
    out << ")";
}

void WriteException(ReportOut& out, const SYSTEMTIME& now, const char* dumpPath) {
    char text[96];
    sdlw_wsprintfA(text, "\r\nTime:    %04u-%02u-%02u %02u:%02u:%02u.%03u local\r\n", static_cast<unsigned>(now.wYear),
                   static_cast<unsigned>(now.wMonth), static_cast<unsigned>(now.wDay), static_cast<unsigned>(now.wHour),
                   static_cast<unsigned>(now.wMinute), static_cast<unsigned>(now.wSecond),
                   static_cast<unsigned>(now.wMilliseconds));
    out << text;
    const EXCEPTION_RECORD* rec = CrashRecord();
    const DWORD code = CrashCode();
    out << "\r\nException 0x";
    out.Hex(code, 8);
    out << " (" << code_name(code) << ")\r\nAt        ";
    Where(out, rec ? reinterpret_cast<uintptr_t>(rec->ExceptionAddress) : 0);
    out << "\r\n";
    // For these two codes the system passes the kind of access and the address; the count is
    // checked before either is read. In a 32-bit build a write to address 0x10 prints "Writing
    // 0x00000010".
    if (rec && (code == 0xC0000005u || code == 0xC0000006u) && rec->NumberParameters >= 2) {
        const ULONG_PTR kind = rec->ExceptionInformation[0];
        out << (kind == 0 ? "Reading   0x" : kind == 1 ? "Writing   0x" : "Executing 0x");
        out.Hex(rec->ExceptionInformation[1], kAddressDigits);
        out << "\r\n";
    }
    out << "Thread    ";
    out.Dec(s_dwThreadId);
    out << "\r\nMinidump  " << (dumpPath ? dumpPath : "not written") << "\r\n";
}

void WriteRegisters(ReportOut& out) {
    out << "\r\nRegisters:\r\n";
    if (!s_pEp || !s_pEp->ContextRecord)
        return;
    const char* ctx = reinterpret_cast<const char*>(s_pEp->ContextRecord);
    const size_t count = sizeof(kRegisters) / sizeof(kRegisters[0]);
    for (size_t i = 0; i < count; ++i) {
        RegisterValue value;
        memcpy(&value, ctx + kRegisters[i].offset, sizeof(value));
        out << "  " << kRegisters[i].name << " ";
        out.Hex(value, static_cast<int>(sizeof(value) * 2));
        // Four to a line, and a break after the last: nine registers make lines of 4, 4 and 1.
        if (i % 4 == 3 || i + 1 == count)
            out << "\r\n";
    }
}

void WriteStack(ReportOut& out) {
    out << "\r\nStack (tools/crash_addr.py BUILD.map names the zr64.exe frames):\r\n";
    // s_pSymInitialize can be called unchecked here: kor_crash_install clears s_pStackWalk64 when
    // one of the symbol calls is missing, and that pointer is tested first.
    if (!s_pStackWalk64 || !s_pEp || !s_pEp->ContextRecord || !s_pSymInitialize(GetCurrentProcess(), nullptr, TRUE)) {
        out << "  dbghelp.dll not available\r\n";
        return;
    }
    // StackWalk64 may change the context it is given, so it gets a copy and the crash's own record
    // stays as it was.
    CONTEXT ctx = *s_pEp->ContextRecord;
    STACKFRAME64 frame;
    memset(&frame, 0, sizeof(frame));
    frame.AddrPC.Offset = ContextPc(ctx);
    frame.AddrPC.Mode = AddrModeFlat;
    frame.AddrFrame.Offset = ContextFp(ctx);
    frame.AddrFrame.Mode = AddrModeFlat;
    frame.AddrStack.Offset = ContextSp(ctx);
    frame.AddrStack.Mode = AddrModeFlat;
    // The limit ends the walk in runaway recursion or a damaged stack that leads in circles.
    for (int i = 0; i < kMaxFrames; ++i) {
        if (!s_pStackWalk64(kMachine, GetCurrentProcess(), s_hThread, &frame, &ctx, nullptr,
                            s_pSymFunctionTableAccess64, s_pSymGetModuleBase64, nullptr) ||
            frame.AddrPC.Offset == 0)
            break;
        out << "  #";
        out.Dec(static_cast<uint64_t>(i));
        out << (i < 10 ? "  " : " ");
        Where(out, frame.AddrPC.Offset);
        out << "\r\n";
    }
}

// The last limit bytes (or all) of a log of the logs folder.
void WriteLogTail(ReportOut& out, const char* name, DWORD limit) {
    out << "\r\n---- " << name;
    char path[kNameSize];
    HANDLE file = INVALID_HANDLE_VALUE;
    // Opened with full sharing because the game may still hold its log open for writing; a path
    // that does not fit counts as not found.
    if (Join(path, sizeof(path), {s_szLogDir, name}))
        file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        out << ": not found\r\n";
        return;
    }
    DWORD high = 0;
    const DWORD size = GetFileSize(file, &high);
    if (high != 0 || (size != INVALID_FILE_SIZE && size > limit)) {
        out << " (last ";
        out.Dec(limit);
        out << " bytes)";
        LONG back = -static_cast<LONG>(limit);
        // The high half of the negative 64-bit distance: -1 extends the sign. With 20000 bytes and
        // a limit of 16384 reading starts at byte 3616.
        LONG backHigh = -1;
        SetFilePointer(file, back, &backHigh, FILE_END);
    }
    out << " ----\r\n";
    char block[kCopyBlock];
    DWORD got = 0;
    while (ReadFile(file, block, sizeof(block), &got, nullptr) && got > 0)
        out.Bytes(block, got);
    CloseHandle(file);
}

void AppendLaunchLine(const char* base) {
    char path[kNameSize];
    if (!Join(path, sizeof(path), {s_szLogDir, "launch.log"}))
        return;
    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    SetFilePointer(file, 0, nullptr, FILE_END);
    {
        // The inner block makes the destructor write the line before CloseHandle.
        ReportOut out(file);
        out << "CRASH: exception 0x";
        out.Hex(CrashCode(), 8);
        out << ", report crashes\\" << base << ".txt\r\n";
    }
    CloseHandle(file);
}

void ShowBox(const char* reportPath, bool reportWritten, bool dumpWritten) {
    char text[1024];
    if (reportWritten)
        sdlw_wsprintfA(text, "Korvellan has crashed (%s).\n\nA crash report was saved to:\n%s%s", code_name(CrashCode()),
                       reportPath, dumpWritten ? "\n\nwith a minidump (.dmp) beside it." : "");
    else
        sdlw_wsprintfA(text, "Korvellan has crashed (%s).\n\nNo crash report could be saved.", code_name(CrashCode()));
    const UINT type = MB_ICONERROR | MB_SYSTEMMODAL | MB_SETFOREGROUND | MB_TOPMOST;
#ifdef _WIN32
    MessageBoxA(nullptr, text, "Korvellan", type);
#else
    // Without the system's boxes, SDL's (or the console when SDL is missing).
    sdlw_MessageBoxA(nullptr, text, "Korvellan", type);
#endif
}

// Installed once, as a start-up constructor.
struct Installer {
    // Runs before main, so a crash during the rest of start-up is already reported. The statics it
    // fills have no run-time initialisers that could overwrite them later.
    Installer() { kor_crash_install(); }
} s_installer;

}  // namespace

void kor_crash_install(void) {
    char value[512];
    // The returned length decides: exactly "0" turns crash reports off altogether.
    DWORD n = GetEnvironmentVariableA("KOR_CRASHDUMP", value, sizeof(value));
    if (n == 1 && value[0] == '0')
        return;
    // Setting bit 0x20 makes ASCII capitals small, so "FULL" counts as well ('F' 0x46 becomes
    // 0x66). Testing n first keeps value from being read when the variable is not set.
    s_bFull = n == 4 && (value[0] | 0x20) == 'f' && (value[1] | 0x20) == 'u' && (value[2] | 0x20) == 'l' &&
              (value[3] | 0x20) == 'l';
    n = GetEnvironmentVariableA("KOR_CRASHDUMP_NOBOX", value, sizeof(value));
    // A length of 512 or more means the text did not fit, and then value is not to be relied on.
    s_bNoBox = n > 0 && n < sizeof(value) && value[0] == '1';

    n = GetModuleFileNameA(nullptr, s_szExe, sizeof(s_szExe));
    if (n == 0 || n >= sizeof(s_szExe))
        return;
    // Ends one past the last separator: C:\Game\zr64.exe gives 8 and the folder C:\Game\. Without
    // a separator it stays 0 and the folder is empty.
    size_t cut = 0;
    for (size_t i = 0; s_szExe[i]; ++i)
        if (s_szExe[i] == '/' || s_szExe[i] == '\\')
            cut = i + 1;
    memcpy(s_szDir, s_szExe, cut);
    s_szDir[cut] = '\0';

    // Loaded now because loading a library during a crash depends on the loader and the heap,
    // which may be what broke. The handle is kept open, so the looked-up pointers stay valid.
    HMODULE dbghelp = LoadLibraryA("dbghelp.dll");
    auto lookUp = [dbghelp](const char* name, auto& out) {
        using Fn = std::remove_reference_t<decltype(out)>;
        out = dbghelp ? reinterpret_cast<Fn>(reinterpret_cast<void (*)(void)>(GetProcAddress(dbghelp, name)))
                      : nullptr;
    };
    lookUp("MiniDumpWriteDump", s_pMiniDumpWriteDump);
    lookUp("StackWalk64", s_pStackWalk64);
    lookUp("SymFunctionTableAccess64", s_pSymFunctionTableAccess64);
    lookUp("SymGetModuleBase64", s_pSymGetModuleBase64);
    lookUp("SymInitialize", s_pSymInitialize);
    if (!s_pSymFunctionTableAccess64 || !s_pSymGetModuleBase64 || !s_pSymInitialize)
        s_pStackWalk64 = nullptr;

    // Keeps 64 KB of stack usable after a stack overflow, so the filter can still run; it applies
    // to the thread that makes this call.
    ULONG guarantee = 65536;
    SetThreadStackGuarantee(&guarantee);
    SetUnhandledExceptionFilter(kor_crash_filter);
    signal(SIGABRT, kor_crash_sigabrt);
}

LONG WINAPI kor_crash_filter(EXCEPTION_POINTERS* pointers) {
    // exchange hands back the old value, so just one caller gets past. A later crash, even one
    // inside the reporter, goes on to the system instead of starting a second report.
    if (s_nEntered.exchange(1) == 1)
        return EXCEPTION_CONTINUE_SEARCH;
    s_pEp = pointers;
    s_dwThreadId = GetCurrentThreadId();
    HANDLE real = nullptr;
    // GetCurrentThread gives a pseudo handle that means whichever thread uses it; with that the
    // reporter would walk its own stack, so a real handle is made.
    if (DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &real, 0, FALSE,
                        DUPLICATE_SAME_ACCESS))
        s_hThread = real;
    else
        s_hThread = GetCurrentThread();
    // A fresh stack lets the report be written even when the crash was a stack overflow.
    HANDLE reporter = CreateThread(nullptr, kReporterStack, kor_crash_report, nullptr, 0, nullptr);
    if (reporter) {
        WaitForSingleObject(reporter, INFINITE);
        CloseHandle(reporter);
    } else {
        kor_crash_report(nullptr);
    }
    return EXCEPTION_EXECUTE_HANDLER;
}

// Raising here puts abort() through kor_crash_filter with a context of its own; the caller of
// abort() is then found further down the stack.
void kor_crash_sigabrt(int) { RaiseException(kAbortCode, EXCEPTION_NONCONTINUABLE, 0, nullptr); }

DWORD WINAPI kor_crash_report(LPVOID) {
    ChooseFolders();
    SYSTEMTIME now;
    GetLocalTime(&now);
    char base[40];
    // The name is zr_, eight digits of date, _ and six of time: 18 characters, which kUserDirLimit
    // counts on.
    sdlw_wsprintfA(base, "zr%s_%04u%02u%02u_%02u%02u%02u", "", static_cast<unsigned>(now.wYear),
                   static_cast<unsigned>(now.wMonth), static_cast<unsigned>(now.wDay), static_cast<unsigned>(now.wHour),
                   static_cast<unsigned>(now.wMinute), static_cast<unsigned>(now.wSecond));

    // The result is not tested: an existing folder also counts as a failure, and a missing one
    // shows up when the files cannot be created.
    CreateDirectoryA(s_szOutDir, nullptr);
    char dumpPath[kNameSize];
    char reportPath[kNameSize];
    const bool dumpWritten = Join(dumpPath, sizeof(dumpPath), {s_szOutDir, base, ".dmp"}) && WriteDump(dumpPath);
    HANDLE report = INVALID_HANDLE_VALUE;
    if (Join(reportPath, sizeof(reportPath), {s_szOutDir, base, ".txt"}))
        report = CreateFileA(reportPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool reportWritten = report != INVALID_HANDLE_VALUE;
    if (reportWritten) {
        {
            ReportOut out(report);
            WriteProgram(out);
            WriteException(out, now, dumpWritten ? dumpPath : nullptr);
            WriteRegisters(out);
            WriteStack(out);
            WriteLogTail(out, "launch.log", 16384);
            WriteLogTail(out, "timing.log", 16384);
            WriteLogTail(out, "exit.log", 4096);
        }
        CloseHandle(report);
    }
    // After the report, so that the launch.log tail copied there does not hold this line already.
    AppendLaunchLine(base);
    if (!s_bNoBox)
        ShowBox(reportPath, reportWritten, dumpWritten);
    return 0;
}
