// The minidump writer: the documented file layout (header, stream directory, and the
// system, exception, thread, module and memory streams) for the current process.
#include "compat/dbghelp/dbghelp_local.h"

#include "compat/win32/win32_local.h"

#include <cpuid.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

// Stream types.
constexpr uint32_t kThreadListStream = 3;
constexpr uint32_t kModuleListStream = 4;
constexpr uint32_t kMemoryListStream = 5;
constexpr uint32_t kExceptionStream = 6;
constexpr uint32_t kSystemInfoStream = 7;
constexpr uint32_t kMemory64ListStream = 9;

constexpr uint32_t kSignature = 0x504D444Du;  // "MDMP"
constexpr uint32_t kVersion = 0xA793u;
constexpr uint16_t kArchitectureAmd64 = 9;
constexpr uint32_t kPlatformLinux = 0x8201u;  // the platform id minidump tools know for Linux
constexpr uint32_t kCodeViewElf = 0x4270454Cu;  // "LEpB": a CodeView record holding a GNU build id

// Sizes of the records as the format lays them out.
constexpr uint32_t kHeaderSize = 32;
constexpr uint32_t kDirectoryEntrySize = 12;
constexpr uint32_t kSystemInfoSize = 56;
// The parts add up as 4 bytes of thread id, 4 of padding, a 152-byte exception record (32 bytes of
// fields and 15 parameters of 8) and an 8-byte context location, 168 in all.
constexpr uint32_t kExceptionStreamSize = 168;
constexpr uint32_t kThreadSize = 48;
constexpr uint32_t kModuleSize = 108;
constexpr uint32_t kMemoryDescriptorSize = 16;

// The most of a thread's stack kept, from its stack pointer up.
constexpr uint64_t kStackLimit = 512 * 1024;
// Below the stack pointer lies the red zone leaf functions use.
constexpr uint64_t kRedZone = 128;

// The file as a growing buffer; the memory of a full dump is streamed after it.
struct Image {
    // An index into this buffer is also the offset in the finished file, since the buffer is
    // written first and unchanged. Code holds such offsets and not pointers, because growth may
    // move the storage.
    std::vector<uint8_t> bytes;

    uint32_t Size() const { return static_cast<uint32_t>(bytes.size()); }
    void Align4() {
        while (bytes.size() % 4)
            bytes.push_back(0);
    }
    // Adds n zero bytes at the next multiple of 4 and returns their offset. With 30 bytes held and
    // n = 8 it returns 32 and leaves 40. The zero fill matters: the writers skip reserved and
    // unused fields and count on them being zero.
    uint32_t Reserve(size_t n) {
        Align4();
        uint32_t at = Size();
        bytes.resize(bytes.size() + n, 0);
        return at;
    }
    // Overwrites bytes that were reserved earlier; it never grows the buffer, so at + sizeof(T)
    // must lie within it. The copy goes through memcpy because offsets are only 4-aligned, also
    // for 8-byte values.
    template <typename T>
    void Put(uint32_t at, T value) {
        memcpy(&bytes[at], &value, sizeof(T));
    }
    // The data must not lie in this buffer, since Reserve may move it before the copy. With n = 0
    // nothing is added but padding, and the offset may equal the buffer's size, so it must not be
    // indexed.
    uint32_t Append(const void* data, size_t n) {
        uint32_t at = Reserve(n);
        if (n)
            memcpy(&bytes[at], data, n);
        return at;
    }
    // A MINIDUMP_STRING: its length in bytes, then UTF-16 with a terminator.
    uint32_t String(const std::string& text) {
        std::u16string wide = Win32_Utf8ToWide(text.c_str());
        // The stored length leaves out the terminator, while the space includes it: "ab" stores 4
        // and takes 4 + 6 = 10 bytes.
        uint32_t at = Reserve(4 + (wide.size() + 1) * 2);
        Put<uint32_t>(at, static_cast<uint32_t>(wide.size() * 2));
        memcpy(&bytes[at + 4], wide.c_str(), (wide.size() + 1) * 2);
        return at;
    }
};

struct Location {
    uint32_t size = 0;
    uint32_t rva = 0;
};

// The context must be filled before CaptureStack runs. When no mapping fits the stack pointer,
// stack stays empty and stackStart stays 0.
struct ThreadCapture {
    uint32_t id = 0;
    CONTEXT context;
    uint64_t stackStart = 0;
    std::vector<uint8_t> stack;
};

// Bytes of the process from start, with zeros wherever a page cannot be read.
void ReadRange(uint64_t start, uint8_t* out, size_t size) {
    const size_t kChunk = 4096;
    for (size_t done = 0; done < size;) {
        size_t n = size - done < kChunk ? size - done : kChunk;
        // Page-align the chunks so one unreadable page spoils only itself.
        const uint64_t at = start + done;
        // A read of 0x300 bytes from 0x1F00 becomes 0x100 bytes up to the page boundary at 0x2000,
        // then 0x200 bytes from there.
        const size_t toPage = kChunk - static_cast<size_t>(at % kChunk);
        if (n > toPage)
            n = toPage;
        // The zeros also wipe what an earlier call left in a reused buffer, and they keep later
        // bytes at their proper distance from start.
        if (!Dbg_ReadSelf(at, out + done, n))
            memset(out + done, 0, n);
        done += n;
    }
}

// The stack of a thread: from just below its stack pointer to the end of the mapping
// that holds it (a stack that overflowed has its pointer just below that mapping).
void CaptureStack(const std::vector<DbgMapping>& maps, ThreadCapture* t) {
    const uint64_t sp = t->context.Rsp;
    for (const DbgMapping& m : maps) {
        const bool holds = sp >= m.start && sp < m.end;
        // The 64 KiB allowance also serves a pointer inside an unreadable guard mapping: that
        // mapping is skipped below, and the readable one just above it is taken. The first mapping
        // that fits ends the search.
        const bool justAbove = sp < m.start && m.start - sp <= 65536;
        if (!m.readable || (!holds && !justAbove))
            continue;
        // The start is held inside the mapping. For one that begins at 0x1000, a pointer of 0x2000
        // gives 0x1F80, but 0x1050 gives 0x1000, because going 128 lower would leave the mapping.
        uint64_t start = sp >= m.start + kRedZone ? sp - kRedZone : m.start;
        uint64_t end = m.end - start > kStackLimit ? start + kStackLimit : m.end;
        t->stackStart = start;
        t->stack.resize(end - start);
        ReadRange(start, t->stack.data(), t->stack.size());
        return;
    }
}

// Fills the fixed record from CPUID, the online processor count and uname. A CPUID leaf that is
// not available leaves its fields zero.
uint32_t WriteSystemInfo(Image* img) {
    uint32_t at = img->Reserve(kSystemInfoSize);
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    uint32_t vendor[3] = {0, 0, 0};
    uint32_t version = 0, features = 0, extFeatures = 0;
    if (__get_cpuid(0, &eax, &ebx, &ecx, &edx)) {
        // CPUID leaf 0 spells the vendor name in the order EBX, EDX, ECX, so the registers are not
        // stored alphabetically.
        vendor[0] = ebx;
        vendor[1] = edx;
        vendor[2] = ecx;
    }
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        version = eax;
        features = edx;
    }
    if (__get_cpuid(0x80000001u, &eax, &ebx, &ecx, &edx))
        extFeatures = edx;
    // The extended family counts only when the base family is 15. A version of 0x00A20F10 gives 15
    // + 10 = 25, and its model below is 1 | (2 << 4) = 0x21.
    const uint32_t family = ((version >> 8) & 0xF) + (((version >> 8) & 0xF) == 0xF ? ((version >> 20) & 0xFF) : 0);
    const uint32_t model = ((version >> 4) & 0xF) | (((version >> 16) & 0xF) << 4);
    long cpus = sysconf(_SC_NPROCESSORS_ONLN);

    struct utsname uts = {};
    uname(&uts);
    unsigned major = 0, minor = 0, build = 0;
    // Parsing stops at the first part that does not match, and the numbers not reached stay 0:
    // "6.1.0-13" gives 6, 1, 0, and "6.8" gives 6, 8, 0.
    sscanf(uts.release, "%u.%u.%u", &major, &minor, &build);
    std::string description = std::string(uts.sysname) + " " + uts.release + " " + uts.version + " " + uts.machine;

    img->Put<uint16_t>(at + 0, kArchitectureAmd64);
    img->Put<uint16_t>(at + 2, static_cast<uint16_t>(family));
    // The model goes in the high byte and the stepping in the low one, so model 0x21 with stepping
    // 0 is stored as 0x2100.
    img->Put<uint16_t>(at + 4, static_cast<uint16_t>((model << 8) | (version & 0xF)));
    // The field is one byte, so the count is held between 1 and 255; a failed sysconf returns -1
    // and is stored as 1.
    img->Put<uint8_t>(at + 6, static_cast<uint8_t>(cpus < 1 ? 1 : cpus > 255 ? 255 : cpus));
    img->Put<uint8_t>(at + 7, 0);  // product type
    img->Put<uint32_t>(at + 8, major);
    img->Put<uint32_t>(at + 12, minor);
    img->Put<uint32_t>(at + 16, build);
    img->Put<uint32_t>(at + 20, kPlatformLinux);
    // 24: the description's RVA, 28: suite mask and reserved, 32: the processor.
    img->Put<uint32_t>(at + 32, vendor[0]);
    img->Put<uint32_t>(at + 36, vendor[1]);
    img->Put<uint32_t>(at + 40, vendor[2]);
    img->Put<uint32_t>(at + 44, version);
    img->Put<uint32_t>(at + 48, features);
    img->Put<uint32_t>(at + 52, extFeatures);
    // The text is added only after the record is reserved, so it lies outside the fixed 56 bytes;
    // its offset is then patched in.
    uint32_t text = img->String(description);
    img->Put<uint32_t>(at + 24, text);
    return at;
}

void PutLocation(Image* img, uint32_t at, Location loc) {
    img->Put<uint32_t>(at, loc.size);
    img->Put<uint32_t>(at + 4, loc.rva);
}

// The thread list, each thread's context and stack; the stack ranges go to *memory.
uint32_t WriteThreads(Image* img, const std::vector<ThreadCapture>& threads, std::vector<Location>* contexts,
                      std::vector<std::pair<uint64_t, Location>>* memory) {
    // The whole table is reserved before any context or stack is appended, because readers step
    // through the entries at a fixed stride and nothing may come between them.
    uint32_t at = img->Reserve(4 + threads.size() * kThreadSize);
    img->Put<uint32_t>(at, static_cast<uint32_t>(threads.size()));
    for (size_t i = 0; i < threads.size(); ++i) {
        const ThreadCapture& t = threads[i];
        const uint32_t entry = at + 4 + static_cast<uint32_t>(i) * kThreadSize;
        Location ctx = {sizeof(CONTEXT), img->Append(&t.context, sizeof(CONTEXT))};
        Location stack = {static_cast<uint32_t>(t.stack.size()), img->Append(t.stack.data(), t.stack.size())};
        img->Put<uint32_t>(entry + 0, t.id);
        // 4: suspend count, 8: priority class, 12: priority, 16: TEB.
        img->Put<uint64_t>(entry + 24, t.stackStart);
        PutLocation(img, entry + 32, stack);
        PutLocation(img, entry + 40, ctx);
        // Locations are pushed in thread order, so contexts[i] belongs to threads[i]; the
        // exception stream relies on this.
        contexts->push_back(ctx);
        // The memory list points at the same stack bytes as the thread entry, so they are stored
        // once. An empty stack gets no memory range.
        if (stack.size)
            memory->push_back({t.stackStart, stack});
    }
    return at;
}

uint32_t WriteModules(Image* img, const std::vector<DbgModule>& modules) {
    uint32_t at = img->Reserve(4 + modules.size() * kModuleSize);
    img->Put<uint32_t>(at, static_cast<uint32_t>(modules.size()));
    for (size_t i = 0; i < modules.size(); ++i) {
        const DbgModule& m = modules[i];
        const uint32_t entry = at + 4 + static_cast<uint32_t>(i) * kModuleSize;
        img->Put<uint64_t>(entry + 0, m.base);
        // The format has only 32 bits for the image size, so a larger module is recorded at the
        // maximum instead of wrapping to a small number.
        img->Put<uint32_t>(entry + 8, static_cast<uint32_t>(m.size > 0xFFFFFFFFu ? 0xFFFFFFFFu : m.size));
        // 12: checksum, 16: time stamp, 24: version information (52 bytes).
        img->Put<uint32_t>(entry + 20, img->String(m.path));
        if (!m.buildId.empty()) {
            // The record is the 4-byte tag followed by the raw id, so a 20-byte id takes 24 bytes.
            // A module without an id keeps a zero size and offset here.
            std::vector<uint8_t> cv(4 + m.buildId.size());
            memcpy(cv.data(), &kCodeViewElf, 4);
            memcpy(cv.data() + 4, m.buildId.data(), m.buildId.size());
            Location loc = {static_cast<uint32_t>(cv.size()), img->Append(cv.data(), cv.size())};
            PutLocation(img, entry + 76, loc);
        }
    }
    return at;
}

// Points at the context already stored for the thread instead of writing a second copy, so the
// thread list has to be written first.
uint32_t WriteException(Image* img, DWORD threadId, const EXCEPTION_RECORD& rec, Location context) {
    uint32_t at = img->Reserve(kExceptionStreamSize);
    img->Put<uint32_t>(at + 0, threadId);
    img->Put<uint32_t>(at + 8, rec.ExceptionCode);
    img->Put<uint32_t>(at + 12, rec.ExceptionFlags);
    img->Put<uint64_t>(at + 16, 0);  // no nested record
    img->Put<uint64_t>(at + 24, reinterpret_cast<uintptr_t>(rec.ExceptionAddress));
    // The record has room for 15 parameters, from offset 40 up to 160. A larger count would
    // overwrite the context location that starts there.
    const uint32_t n = rec.NumberParameters < EXCEPTION_MAXIMUM_PARAMETERS ? rec.NumberParameters
                                                                          : EXCEPTION_MAXIMUM_PARAMETERS;
    img->Put<uint32_t>(at + 32, n);
    for (uint32_t i = 0; i < n; ++i)
        img->Put<uint64_t>(at + 40 + i * 8, rec.ExceptionInformation[i]);
    PutLocation(img, at + 160, context);
    return at;
}

uint32_t WriteMemoryList(Image* img, const std::vector<std::pair<uint64_t, Location>>& ranges) {
    uint32_t at = img->Reserve(4 + ranges.size() * kMemoryDescriptorSize);
    img->Put<uint32_t>(at, static_cast<uint32_t>(ranges.size()));
    for (size_t i = 0; i < ranges.size(); ++i) {
        const uint32_t entry = at + 4 + static_cast<uint32_t>(i) * kMemoryDescriptorSize;
        img->Put<uint64_t>(entry, ranges[i].first);
        PutLocation(img, entry + 8, ranges[i].second);
    }
    return at;
}

// Every readable mapping but the kernel's own pages and devices.
std::vector<DbgMapping> FullMemory(const std::vector<DbgMapping>& maps) {
    std::vector<DbgMapping> out;
    for (const DbgMapping& m : maps) {
        // rfind with position 0 matches only names that begin with "/dev/", so files mapped from
        // /dev/shm are left out too.
        if (!m.readable || m.name == "[vvar]" || m.name == "[vsyscall]" || m.name.rfind("/dev/", 0) == 0)
            continue;
        out.push_back(m);
    }
    return out;
}

}  // namespace

// Builds everything except a full dump's memory in one buffer and writes it in a single pass at
// the end. The file is therefore never sought in, and nothing reaches it until all offsets are
// known.
extern "C" BOOL WINAPI MiniDumpWriteDump(HANDLE hProcess, DWORD ProcessId, HANDLE hFile, MINIDUMP_TYPE DumpType,
                                         PMINIDUMP_EXCEPTION_INFORMATION ExceptionParam,
                                         PMINIDUMP_USER_STREAM_INFORMATION UserStreamParam,
                                         PMINIDUMP_CALLBACK_INFORMATION CallbackParam) {
    const int fd = Win32Handle_Fd(hFile);
    // Only the calling process can be dumped. User streams and callbacks are refused rather than
    // silently ignored.
    if (hProcess != GetCurrentProcess() || ProcessId != GetCurrentProcessId() || fd < 0 || UserStreamParam ||
        CallbackParam) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }

    // The exception and its thread, read without trusting the pointers.
    bool haveException = false;
    EXCEPTION_RECORD rec = {};
    std::vector<ThreadCapture> threads;
    if (ExceptionParam) {
        EXCEPTION_POINTERS pointers = {};
        ThreadCapture t;
        t.id = ExceptionParam->ThreadId;
        // The order matters: the first read yields the addresses the next two use. If one of them
        // fails, the dump is still written, but without an exception stream.
        if (Dbg_ReadSelf(reinterpret_cast<uintptr_t>(ExceptionParam->ExceptionPointers), &pointers,
                         sizeof(pointers)) &&
            Dbg_ReadSelf(reinterpret_cast<uintptr_t>(pointers.ExceptionRecord), &rec, sizeof(rec)) &&
            Dbg_ReadSelf(reinterpret_cast<uintptr_t>(pointers.ContextRecord), &t.context, sizeof(t.context))) {
            // The faulting thread must stay at index 0, since the exception stream is built from
            // threads[0] and contexts[0].
            haveException = true;
            threads.push_back(std::move(t));
        }
    }
    const DWORD self = GetCurrentThreadId();
    // The calling thread is added unless it is the faulting one, whose exception context is kept
    // instead. The list thus holds one or two threads.
    if (threads.empty() || threads[0].id != self) {
        ThreadCapture t;
        t.id = self;
        RtlCaptureContext(&t.context);
        threads.push_back(std::move(t));
    }
    const std::vector<DbgMapping> maps = Dbg_Mappings();
    for (ThreadCapture& t : threads)
        CaptureStack(maps, &t);

    const bool full = (DumpType & MiniDumpWithFullMemory) != 0;
    // This must equal the number of directory calls below, because the directory's space is fixed
    // before the first stream. With both optional streams it is 6, and the first record starts at
    // 32 + 6 * 12 = 104.
    const uint32_t streamCount = 4 + (haveException ? 1 : 0) + (full ? 1 : 0);
    Image img;
    img.Reserve(kHeaderSize + streamCount * kDirectoryEntrySize);
    uint32_t dirEntry = kHeaderSize;
    // Fills the next directory slot. The size covers only the stream's own record, not the
    // strings, contexts or stacks it refers to. The arguments are evaluated first, so the record
    // already exists when its entry is written.
    auto directory = [&](uint32_t type, uint32_t rva, size_t size) {
        img.Put<uint32_t>(dirEntry, type);
        img.Put<uint32_t>(dirEntry + 4, static_cast<uint32_t>(size));
        img.Put<uint32_t>(dirEntry + 8, rva);
        dirEntry += kDirectoryEntrySize;
    };

    // Each stream's record; the strings, contexts and stacks it points to follow it.
    directory(kSystemInfoStream, WriteSystemInfo(&img), kSystemInfoSize);

    std::vector<Location> contexts;
    std::vector<std::pair<uint64_t, Location>> memory;
    directory(kThreadListStream, WriteThreads(&img, threads, &contexts, &memory), 4 + threads.size() * kThreadSize);

    if (haveException)
        directory(kExceptionStream, WriteException(&img, threads[0].id, rec, contexts[0]), kExceptionStreamSize);

    const std::vector<DbgModule> modules = Dbg_Modules();
    directory(kModuleListStream, WriteModules(&img, modules), 4 + modules.size() * kModuleSize);

    directory(kMemoryListStream, WriteMemoryList(&img, memory), 4 + memory.size() * kMemoryDescriptorSize);

    // A full dump's memory follows everything else, region after region.
    std::vector<DbgMapping> regions;
    if (full) {
        regions = FullMemory(maps);
        // A count and a base offset of 8 bytes each come first, then an address and a length per
        // region. Regions have no offset of their own: a reader adds up the lengths before them.
        const size_t size = 16 + regions.size() * 16;
        uint32_t at = img.Reserve(size);
        img.Put<uint64_t>(at, regions.size());
        for (size_t i = 0; i < regions.size(); ++i) {
            img.Put<uint64_t>(at + 16 + static_cast<uint32_t>(i) * 16, regions[i].start);
            img.Put<uint64_t>(at + 24 + static_cast<uint32_t>(i) * 16, regions[i].end - regions[i].start);
        }
        directory(kMemory64ListStream, at, size);
        // Padding has to come before the size is taken as the base offset. From here on nothing
        // may be appended to the buffer, or the memory written after it would no longer start at
        // that offset.
        img.Align4();
        img.Put<uint64_t>(at + 8, img.Size());
    }

    img.Put<uint32_t>(0, kSignature);
    img.Put<uint32_t>(4, kVersion);
    img.Put<uint32_t>(8, streamCount);
    img.Put<uint32_t>(12, kHeaderSize);
    img.Put<uint32_t>(16, 0);  // checksum
    img.Put<uint32_t>(20, static_cast<uint32_t>(time(nullptr)));
    img.Put<uint64_t>(24, static_cast<uint64_t>(DumpType));

    bool ok = Win32File_WriteAll(fd, img.bytes.data(), img.bytes.size());
    std::vector<uint8_t> chunk(1 << 16);
    for (size_t i = 0; ok && i < regions.size(); ++i) {
        for (uint64_t at = regions[i].start; ok && at < regions[i].end;) {
            size_t n = regions[i].end - at < chunk.size() ? static_cast<size_t>(regions[i].end - at) : chunk.size();
            // Exactly n bytes are written even if pages have become unreadable since the map was
            // taken. Leaving them out would shift each later region away from the place its
            // lengths imply.
            ReadRange(at, chunk.data(), n);
            ok = Win32File_WriteAll(fd, chunk.data(), n);
            at += n;
        }
    }
    if (!ok) {
        SetLastError(ERROR_WRITE_FAULT);
        return FALSE;
    }
    return TRUE;
}
