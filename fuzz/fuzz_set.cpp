// Sets of files with one of them taken by the input.
#include "fuzz/fuzz_set.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>

#include "fuzz/fuzz_files.h"

namespace {

// A failed write aborts, since a file left with stale bytes would make later results misleading.
void Put(const FuzzSetFile& f, const uint8_t* data, size_t size) {
    if (!Fuzz_WriteFile(f.name.c_str(), data, size)) abort();
}

// Appends flag (its text kept alive) unless the run has one of the same name.
void AddFlag(std::vector<char*>& args, const std::string& flag) {
    static std::deque<std::string> s_flags;  // grows without moving what it holds
    // The compared length includes the equals sign: for "-max_len=4096" it is 9 characters, so a
    // given "-max_len=100" matches and stays.
    const size_t name = flag.find('=') + 1;
    for (size_t i = 1; i < args.size(); ++i) {
        if (strncmp(args[i], flag.c_str(), name) == 0) return;
    }
    s_flags.push_back(flag);
    args.push_back(&s_flags.back()[0]);
}

}  // namespace

void FuzzSet_Flags(int* argc, char*** argv, size_t maxLen) {
    // Static, because *argv still points into this array after the return.
    static std::vector<char*> s_args;
    s_args.assign(*argv, *argv + *argc);
    AddFlag(s_args, "-keep_seed=1");
    if (maxLen) AddFlag(s_args, "-max_len=" + std::to_string(maxLen));
    *argc = (int)s_args.size();
    // Added after the count is taken, so argv ends in a null that argc leaves out.
    s_args.push_back(nullptr);
    *argv = s_args.data();
}

void FuzzSet_Write(const std::vector<FuzzSetFile>& set) {
    for (const FuzzSetFile& f : set) FuzzSet_Restore(&f);
}

// The result points into set, which must stay unchanged until FuzzSet_Restore.
const FuzzSetFile* FuzzSet_Swap(const std::vector<FuzzSetFile>& set, const uint8_t* data, size_t size) {
    if (size < 1 || set.empty()) return nullptr;
    // With 13 files, a first byte of 15 picks index 2.
    const FuzzSetFile* f = &set[data[0] % set.size()];
    // A one-byte input leaves the picked file empty.
    Put(*f, data + 1, size - 1);
    return f;
}

void FuzzSet_Restore(const FuzzSetFile* file) {
    if (file) Put(*file, reinterpret_cast<const uint8_t*>(file->bytes.data()), file->bytes.size());
}

std::vector<FuzzSetFile> FuzzSet_Take(const std::string& folder, const std::vector<const char*>& names) {
    std::vector<FuzzSetFile> set;
    for (const char* name : names) {
        const std::string rel = folder + "/" + name;
        std::ifstream in(std::string(Fuzz_GameDir()) + "/" + rel, std::ios::binary);
        set.push_back({rel, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
        // A file that fails to open also reads as empty, so this catches both cases.
        if (set.back().bytes.empty()) abort();
    }
    return set;
}
