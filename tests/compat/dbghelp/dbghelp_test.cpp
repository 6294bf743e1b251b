// The DbgHelp stand-in, loaded by name as the crash reporter loads it: the stack walk
// through a known chain of calls, the symbol-handler calls, and minidumps read back
// by the tests' own reader.
#include "compat/dbghelp/dbghelp.h"
#include "fixtures/minidump_reader.h"
#include "fixtures/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The library's calls, looked up as the reporter looks them up.
struct DbgHelp {
    // Members are initialised in the order they are declared, so lib has to stay first: each Get
    // below reads it.
    HMODULE lib = LoadLibraryA("dbghelp.dll");
    template <typename T>
    T Get(const char* name) const {
        // A library that failed to load gives null pointers instead of a lookup on a null module,
        // so a test can assert on the pointer. The cast goes through a plain void function type
        // because GetProcAddress returns a pointer of an unrelated function type.
        return lib ? reinterpret_cast<T>(reinterpret_cast<void (*)(void)>(GetProcAddress(lib, name))) : nullptr;
    }
    decltype(&MiniDumpWriteDump) dump = Get<decltype(&MiniDumpWriteDump)>("MiniDumpWriteDump");
    decltype(&StackWalk64) walk = Get<decltype(&StackWalk64)>("StackWalk64");
    decltype(&SymFunctionTableAccess64) table = Get<decltype(&SymFunctionTableAccess64)>("SymFunctionTableAccess64");
    decltype(&SymGetModuleBase64) base = Get<decltype(&SymGetModuleBase64)>("SymGetModuleBase64");
    decltype(&SymInitialize) init = Get<decltype(&SymInitialize)>("SymInitialize");
};

// The library is loaded and its calls looked up on the first use only. The later calls, from
// whichever test, share that one table.
const DbgHelp& Api() {
    static const DbgHelp api;
    return api;
}

// The walk from a context: the addresses of its frames.
std::vector<uint64_t> Walk(CONTEXT ctx, PREAD_PROCESS_MEMORY_ROUTINE64 reader = nullptr) {
    // The frame is both input and output of the walk. It starts zeroed, with only the three
    // starting addresses filled in, so no stray bytes are taken for the state of an earlier step.
    STACKFRAME64 frame;
    memset(&frame, 0, sizeof(frame));
    frame.AddrPC.Offset = ctx.Rip;
    frame.AddrPC.Mode = AddrModeFlat;
    frame.AddrFrame.Offset = ctx.Rbp;
    frame.AddrFrame.Mode = AddrModeFlat;
    frame.AddrStack.Offset = ctx.Rsp;
    frame.AddrStack.Mode = AddrModeFlat;
    std::vector<uint64_t> pcs;
    // Each successful call moves frame on by one. The size is tested first, so a walk that never
    // ends stops at 64 addresses. The walk may change ctx too, which is why it is taken by value:
    // the caller's copy stays as captured.
    while (pcs.size() < 64 && Api().walk(IMAGE_FILE_MACHINE_AMD64, GetCurrentProcess(), GetCurrentThread(), &frame,
                                         &ctx, reader, Api().table, Api().base, nullptr))
        pcs.push_back(frame.AddrPC.Offset);
    return pcs;
}

// A chain of three calls; the innermost captures its context and walks from it while
// the chain is live, and each records where it will return to.
struct Chain {
    CONTEXT ctx;
    // The return address of Inner, a place inside Middle. It is taken from the compiler, not from
    // the walk, so the two can be compared.
    uint64_t intoMiddle = 0;
    uint64_t intoOuter = 0;
    std::vector<uint64_t> pcs;
    std::vector<uint64_t> pcsUnreadable;
};
// Global so that the results outlast the calls. Each run of Outer overwrites them.
Chain g_chain;
// It stays 0, but being volatile it must be read each time. The sums after the calls therefore
// cannot be folded away, and no call in the chain can become a tail call that drops its caller's
// frame.
volatile int g_nDepth;

// Refuses each read without touching the buffer or the count, as if no stack memory could be read.
BOOL WINAPI Unreadable(HANDLE, DWORD64, PVOID, DWORD, LPDWORD) { return FALSE; }

// Inlining would merge this frame into Middle's and the expected addresses would no longer match,
// hence the attribute on all three functions.
__attribute__((noinline)) int Inner() {
    g_chain.intoMiddle = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
    RtlCaptureContext(&g_chain.ctx);
    // Both walks have to run here, before the return: they read the frames of Middle and Outer,
    // which are gone once those calls end.
    g_chain.pcs = Walk(g_chain.ctx);
    g_chain.pcsUnreadable = Walk(g_chain.ctx, &Unreadable);
    return g_nDepth + 1;
}
__attribute__((noinline)) int Middle() {
    g_chain.intoOuter = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
    return Inner() * 3 + g_nDepth;
}
__attribute__((noinline)) int Outer() { return Middle() * 5 + g_nDepth; }

TEST(DbgHelpWalk, follows_the_calls_by_their_frame_information) {
    ASSERT_NE(Api().walk, nullptr);
    ASSERT_TRUE(Api().init(GetCurrentProcess(), nullptr, TRUE));
    // With g_nDepth at 0, Inner gives 1, Middle 1 * 3 = 3 and Outer 3 * 5 = 15. The call is made
    // for its side effect of filling g_chain.
    ASSERT_EQ(Outer(), 15);
    const std::vector<uint64_t>& pcs = g_chain.pcs;
    ASSERT_GE(pcs.size(), 4u);  // Inner, Middle, Outer and this test's frame at least
    // The first step reports the starting address itself. Only from the second step on are the
    // addresses found by unwinding.
    EXPECT_EQ(pcs[0], g_chain.ctx.Rip);
    EXPECT_EQ(pcs[1], g_chain.intoMiddle);
    EXPECT_EQ(pcs[2], g_chain.intoOuter);
    // The walk goes on through the test framework to the program's start.
    EXPECT_GE(pcs.size(), 6u);
}

TEST(DbgHelpWalk, stops_cleanly_where_the_stack_cannot_be_read) {
    // Runs the chain again, so this test does not rely on another one having filled g_chain.
    ASSERT_EQ(Outer(), 15);
    // The first unwind needs the return address from the stack: a stack that cannot be
    // read ends the walk after the first frame.
    EXPECT_EQ(g_chain.pcsUnreadable.size(), 1u);
    // A real context with only code and stack addresses spoiled. The starting address is still
    // reported, as it needs no read, and the unwind after it fails. With Rip at 0 there is not
    // even a first frame.
    CONTEXT wild = g_chain.ctx;
    wild.Rip = 0x1234;
    wild.Rsp = 0x10;
    wild.Rbp = 0x10;
    EXPECT_EQ(Walk(wild).size(), 1u);
    wild.Rip = 0;
    EXPECT_TRUE(Walk(wild).empty());
    STACKFRAME64 frame = {};
    EXPECT_FALSE(Api().walk(IMAGE_FILE_MACHINE_I386, GetCurrentProcess(), nullptr, &frame, &wild, nullptr, nullptr,
                            nullptr, nullptr));
}

TEST(DbgHelpSymbols, modules_and_frame_entries_of_an_address) {
    // Outer is part of the test program, so its module must be the one GetModuleHandleA(nullptr)
    // names. The address 0x10 belongs to no module and gives zero and null.
    const uint64_t here = reinterpret_cast<uintptr_t>(&Outer);
    EXPECT_EQ(Api().base(GetCurrentProcess(), here), Win32Module_Base(GetModuleHandleA(nullptr)));
    EXPECT_NE(Api().table(GetCurrentProcess(), here), nullptr);
    EXPECT_EQ(Api().base(GetCurrentProcess(), 0x10), 0u);
    EXPECT_EQ(Api().table(GetCurrentProcess(), 0x10), nullptr);
    // Any value other than the current process's handle will do. The same address that has a base
    // above must have none under this handle.
    HANDLE other = reinterpret_cast<HANDLE>(intptr_t{0x44});
    EXPECT_FALSE(Api().init(other, nullptr, TRUE));
    EXPECT_EQ(Api().base(other, here), 0u);
}

class DbgHelpDump : public ::testing::Test {
protected:
    // A dump with a made-up exception of this thread, read back.
    KorMinidump Write(MINIDUMP_TYPE type) {
        const std::string path = dir.Join("test.dmp");
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Fatal assertions need a function returning void, so this helper uses EXPECT and carries
        // on after a failure.
        EXPECT_NE(file, INVALID_HANDLE_VALUE);
        // CONTEXT holds the SSE registers, which need 16-byte alignment.
        alignas(16) CONTEXT ctx;
        RtlCaptureContext(&ctx);
        EXCEPTION_RECORD rec = {};
        rec.ExceptionCode = 0xC0000005u;
        // The made-up exception is placed at the captured Rip, so a test can check the address in
        // the record against the Rip in the saved context.
        rec.ExceptionAddress = reinterpret_cast<PVOID>(ctx.Rip);
        rec.NumberParameters = 2;
        rec.ExceptionInformation[0] = 1;
        rec.ExceptionInformation[1] = 0x10;
        EXCEPTION_POINTERS pointers = {&rec, &ctx};
        // FALSE says that the pointers are addresses in the calling process.
        MINIDUMP_EXCEPTION_INFORMATION info = {GetCurrentThreadId(), &pointers, FALSE};
        const BOOL ok = Api().dump(GetCurrentProcess(), GetCurrentProcessId(), file, type, &info, nullptr, nullptr);
        CloseHandle(file);
        EXPECT_TRUE(ok);
        // Kept so that a test can check that the saved stack covers this point.
        stackAddress = ctx.Rsp;
        return KorMinidump_Parse(dir.ReadFile("test.dmp"));
    }
    KorTestDir dir;
    uint64_t stackAddress = 0;
};

TEST_F(DbgHelpDump, holds_the_system_the_exception_its_thread_and_the_modules) {
    ASSERT_NE(Api().dump, nullptr);
    // volatile keeps the value in memory, where the dump can find it, and not just in a register.
    volatile uint64_t marker = 0x5A5A1234ABCD9876ull;  // on this thread's stack
    const KorMinidump d = Write(static_cast<MINIDUMP_TYPE>(0x1065));
    ASSERT_EQ(d.error, "");
    // Only the low 16 bits are the format's fixed version. The high bits are left to the
    // implementation.
    EXPECT_EQ(d.version & 0xFFFF, 0xA793u);
    EXPECT_EQ(d.flags, 0x1065u);
    // Each type is searched for, so the order of the streams in the file does not matter.
    for (uint32_t type : {3u, 4u, 5u, 6u, 7u})
        EXPECT_NE(std::find(d.streamTypes.begin(), d.streamTypes.end(), type), d.streamTypes.end()) << type;
    EXPECT_EQ(std::find(d.streamTypes.begin(), d.streamTypes.end(), 9u), d.streamTypes.end());

    EXPECT_TRUE(d.hasSystemInfo);
    EXPECT_EQ(d.architecture, 9);  // x86-64
    EXPECT_EQ(d.platformId, 0x8201u);
    EXPECT_GE(d.processors, 1);
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // "Linux ".
    EXPECT_EQ(d.systemText.rfind("Linux ", 0), 0u) << d.systemText;

    ASSERT_TRUE(d.hasException);
    EXPECT_EQ(d.exceptionThread, GetCurrentThreadId());
    EXPECT_EQ(d.exceptionCode, 0xC0000005u);
    ASSERT_EQ(d.exceptionParameters.size(), 2u);
    EXPECT_EQ(d.exceptionParameters[1], 0x10u);
    EXPECT_EQ(d.exceptionContext.size, 1232u);
    EXPECT_EQ(d.ContextField(d.exceptionContext, 248), d.exceptionAddress);  // its Rip

    // One thread: the exception's is the caller's own.
    ASSERT_EQ(d.threads.size(), 1u);
    const KorMinidumpThread& t = d.threads[0];
    EXPECT_EQ(t.id, GetCurrentThreadId());
    // The same offset means the file holds one context for both, the one handed in with the
    // exception.
    EXPECT_EQ(t.context.rva, d.exceptionContext.rva);
    // The saved stack is a half-open range, so the captured Rsp may equal its start but not its
    // end.
    EXPECT_LE(t.stackStart, stackAddress);
    EXPECT_GT(t.stackStart + t.stack.size, stackAddress);
    uint64_t copy = 0;
    // marker lies in the caller of Write, above the captured Rsp, so the dump has to hold more
    // than the innermost frame.
    ASSERT_TRUE(d.ReadMemory(reinterpret_cast<uintptr_t>(&marker), &copy, sizeof(copy)));
    EXPECT_EQ(copy, marker);

    bool program = false, library = false;
    for (const KorMinidumpModule& m : d.modules) {
        const uint64_t code = reinterpret_cast<uintptr_t>(&Outer);
        // 19 is the length of "test_compat_dbghelp". Only the end of the path is compared, and the
        // size test comes first because a shorter name would make the subtraction wrap around.
        if (m.name.size() >= 19 && m.name.compare(m.name.size() - 19, 19, "test_compat_dbghelp") == 0) {
            program = true;
            EXPECT_LE(m.base, code);
            EXPECT_GT(m.base + m.size, code);
            ASSERT_GE(m.codeView.size, 8u);  // "LEpB" and the build id
            EXPECT_EQ(d.bytes.compare(m.codeView.rva, 4, "LEpB"), 0);
        }
        library = library || m.name.find("libkor_dbghelp.so") != std::string::npos;
    }
    EXPECT_TRUE(program);
    EXPECT_TRUE(library);
}

TEST_F(DbgHelpDump, a_full_dump_holds_the_heap_too) {
#ifdef __SANITIZE_ADDRESS__  // the sanitizer build
    GTEST_SKIP() << "AddressSanitizer's shadow memory is readable memory of the process, so a full dump "
                    "here would hold tens of gigabytes";
#endif
    // At 37 characters the text is too long for the string's internal buffer, so data() points
    // into the heap.
    const std::string text = "a string only on the heap, 0123456789";
    const KorMinidump d = Write(static_cast<MINIDUMP_TYPE>(0x1026));
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.flags, 0x1026u);
    EXPECT_FALSE(d.memory64.empty());
    std::string copy(text.size(), '\0');
    ASSERT_TRUE(d.ReadMemory(reinterpret_cast<uintptr_t>(text.data()), &copy[0], copy.size()));
    EXPECT_EQ(copy, text);
}

TEST_F(DbgHelpDump, refuses_other_processes_and_handles) {
    const std::string path = dir.Join("x.dmp");
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Each refused call has one wrong argument and is otherwise like the last call, which
    // succeeds.
    EXPECT_FALSE(Api().dump(GetCurrentProcess(), GetCurrentProcessId() + 1, file, MiniDumpNormal, nullptr, nullptr,
                            nullptr));
    EXPECT_FALSE(Api().dump(GetCurrentProcess(), GetCurrentProcessId(), INVALID_HANDLE_VALUE, MiniDumpNormal,
                            nullptr, nullptr, nullptr));
    // The address of file is just a non-null value here, not a real list of streams.
    EXPECT_FALSE(Api().dump(GetCurrentProcess(), GetCurrentProcessId(), file, MiniDumpNormal, nullptr,
                            reinterpret_cast<PMINIDUMP_USER_STREAM_INFORMATION>(&file), nullptr));
    // Without an exception: no exception stream, the calling thread alone.
    ASSERT_TRUE(Api().dump(GetCurrentProcess(), GetCurrentProcessId(), file, MiniDumpNormal, nullptr, nullptr,
                           nullptr));
    CloseHandle(file);
    // The refused calls used the same handle, so a clean parse also shows that they left nothing
    // in the file that spoils the dump.
    const KorMinidump d = KorMinidump_Parse(dir.ReadFile("x.dmp"));
    ASSERT_EQ(d.error, "");
    EXPECT_FALSE(d.hasException);
    ASSERT_EQ(d.threads.size(), 1u);
    EXPECT_EQ(d.threads[0].id, GetCurrentThreadId());
}

}  // namespace
