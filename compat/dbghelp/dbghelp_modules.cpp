// The process as the dump and the stack walk see it: memory read without faulting,
// the loaded modules from the dynamic loader, and the memory map.
#include "compat/dbghelp/dbghelp_local.h"

#include "compat/win32/win32_module.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

// Succeeds only as a whole; after a failure the contents of out must not be used. A size of 0
// succeeds without looking at either address.
bool Dbg_ReadSelf(uint64_t addr, void* out, size_t size) {
    if (size == 0)
        return true;
    // Rejects a range that wraps past the top of the address space.
    if (addr + size < addr)
        return false;
    // The kernel copies from our own address space and reports a hole instead of
    // faulting on it.
    struct iovec local = {out, size};
    struct iovec remote = {reinterpret_cast<void*>(static_cast<uintptr_t>(addr)), size};
    ssize_t got = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
    // A range that runs into a hole can give a short count instead of -1, so both count as
    // failure.
    return got == static_cast<ssize_t>(size);
}

bool DbgReader::Read(uint64_t addr, void* out, size_t size) const {
    if (!routine)
        return Dbg_ReadSelf(addr, out, size);
    // The caller's routine takes a 32-bit size, so a larger request is refused before the cast
    // could cut it down. A short read fails as well.
    if (size > 0xFFFFFFFFu)
        return false;
    DWORD got = 0;
    return routine(process, addr, out, static_cast<DWORD>(size), &got) && got == size;
}

namespace {

// The GNU build id from a module's note segments.
std::vector<uint8_t> BuildId(const dl_phdr_info* info) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE)
            continue;
        // Names and descriptors are padded to the segment's alignment, 8 or otherwise 4: with 4, a
        // length of 5 takes 8 bytes.
        const size_t align = ph.p_align == 8 ? 8 : 4;
        auto pad = [align](size_t n) { return (n + align - 1) & ~(align - 1); };
        const uint8_t* p = reinterpret_cast<const uint8_t*>(info->dlpi_addr + ph.p_vaddr);
        size_t left = ph.p_memsz;
        while (left >= sizeof(ElfW(Nhdr))) {
            const ElfW(Nhdr)* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
            const size_t nameSize = pad(note->n_namesz);
            const size_t descSize = pad(note->n_descsz);
            const size_t total = sizeof(ElfW(Nhdr)) + nameSize + descSize;
            // A note that claims more than the segment has left ends the walk of this segment; the
            // next note segment is still tried.
            if (nameSize > left || descSize > left || total > left)
                break;
            const uint8_t* name = p + sizeof(ElfW(Nhdr));
            // The name's length of 4 includes its terminator, which the comparison checks too.
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && memcmp(name, "GNU", 4) == 0) {
                const uint8_t* desc = name + nameSize;
                return std::vector<uint8_t>(desc, desc + note->n_descsz);
            }
            p += total;
            left -= total;
        }
    }
    return {};
}

// Works out the module's range from its load segments. With segments at 0x0 (0x1000 bytes) and
// 0x2E10 (0x500 bytes) above the load address, the size is 0x3310, gaps included.
DbgModule Describe(const dl_phdr_info* info) {
    DbgModule m;
    uint64_t lo = UINT64_MAX;
    uint64_t hi = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type == PT_LOAD) {
            uint64_t start = info->dlpi_addr + ph.p_vaddr;
            if (start < lo)
                lo = start;
            if (start + ph.p_memsz > hi)
                hi = start + ph.p_memsz;
        } else if (ph.p_type == PT_GNU_EH_FRAME) {
            m.ehFrameHdr = reinterpret_cast<const uint8_t*>(info->dlpi_addr + ph.p_vaddr);
        }
    }
    const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    if (lo != UINT64_MAX) {
        // Segments are mapped in whole pages, so the base is rounded down: 0x401234 becomes
        // 0x401000 with 4 KiB pages. The size is taken from the rounded base, so base + size is
        // still the end.
        m.base = lo & ~(page - 1);
        m.size = hi - m.base;
    }
    m.path = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : Win32Module_ProgramPath();
    m.buildId = BuildId(info);
    return m;
}

int CollectModule(dl_phdr_info* info, size_t, void* data) {
    DbgModule m = Describe(info);
    // A module without load segments has size 0 and is left out. Returning 0 keeps the loader's
    // iteration going.
    if (m.size > 0)
        static_cast<std::vector<DbgModule>*>(data)->push_back(std::move(m));
    return 0;
}

struct FindArgs {
    uint64_t addr;
    DbgModule* out;
    bool found;
};

int FindModule(dl_phdr_info* info, size_t, void* data) {
    FindArgs* args = static_cast<FindArgs*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        uint64_t start = info->dlpi_addr + ph.p_vaddr;
        // Tests the segments themselves, so an address in a gap between them does not match.
        // Subtracting start avoids an overflow in start + p_memsz; the end is exclusive.
        if (ph.p_type == PT_LOAD && args->addr >= start && args->addr - start < ph.p_memsz) {
            *args->out = Describe(info);
            args->found = true;
            return 1;
        }
    }
    return 0;
}

}  // namespace

std::vector<DbgModule> Dbg_Modules() {
    std::vector<DbgModule> modules;
    dl_iterate_phdr(&CollectModule, &modules);
    return modules;
}

bool Dbg_FindModule(uint64_t addr, DbgModule* out) {
    FindArgs args = {addr, out, false};
    dl_iterate_phdr(&FindModule, &args);
    return args.found;
}

// Reads the whole file before parsing, since a line may straddle two reads. If the file cannot be
// opened, the result is empty.
std::vector<DbgMapping> Dbg_Mappings() {
    std::vector<DbgMapping> maps;
    int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return maps;
    std::string text;
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof(buf));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    // "start-end perms offset dev inode   name"
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos)
            eol = text.size();
        std::string line = text.substr(pos, eol - pos);
        // Moves on before the line is checked, so skipping a malformed one cannot loop forever.
        pos = eol + 1;
        char* rest = nullptr;
        DbgMapping m;
        m.start = strtoull(line.c_str(), &rest, 16);
        if (!rest || *rest != '-')
            continue;
        m.end = strtoull(rest + 1, &rest, 16);
        if (!rest || *rest != ' ' || m.end <= m.start)
            continue;
        // rest stands on the space before the permissions, so the next character is 'r' or '-'.
        m.readable = rest[1] == 'r';
        // The name follows the fifth field.
        const char* p = rest;
        // The address range is already behind p, so four fields remain to be skipped: permissions,
        // offset, device and inode. The rest of the line is the name, with any spaces inside it
        // kept.
        for (int field = 0; field < 4 && *p; ++field) {
            while (*p == ' ')
                ++p;
            while (*p && *p != ' ')
                ++p;
        }
        while (*p == ' ')
            ++p;
        m.name = p;
        maps.push_back(std::move(m));
    }
    return maps;
}
