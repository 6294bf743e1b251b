// The fuzzers of loaders that read a whole set of files: every file of the set holds
// valid bytes between inputs, and an input takes the place of one of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FuzzSetFile {
    std::string name;   // relative to the game folder
    std::string bytes;  // what it holds between inputs
};

// The run's flags for a set (libFuzzer reads them after LLVMFuzzerInitialize, which
// calls this): every seed is kept, although a seed holding a file's own valid bytes
// runs as every other does, so each file of the set has inputs to grow from; inputs
// may be maxLen bytes long when maxLen is not 0. A flag the run was given stays.
void FuzzSet_Flags(int* argc, char*** argv, size_t maxLen);
// Writes every file of the set; aborts when one cannot be written.
void FuzzSet_Write(const std::vector<FuzzSetFile>& set);
// Writes the input after its first byte in the place of the file that byte picks
// (its value modulo the set's size); that file, or null for an empty input.
const FuzzSetFile* FuzzSet_Swap(const std::vector<FuzzSetFile>& set, const uint8_t* data, size_t size);
// Puts the file's valid bytes back (null is ignored).
void FuzzSet_Restore(const FuzzSetFile* file);
// The set of the files folder/name written into the game folder at the start (by the
// demo data writers), each holding what it holds now; aborts when one is empty or missing.
std::vector<FuzzSetFile> FuzzSet_Take(const std::string& folder, const std::vector<const char*>& names);

// Runs load with the input in the place of the file its first byte picks, then puts
// that file back; nothing for an empty input.
template <class Load>
void FuzzSet_Run(const std::vector<FuzzSetFile>& set, const uint8_t* data, size_t size, Load load) {
    const FuzzSetFile* file = FuzzSet_Swap(set, data, size);
    if (file) {
        load();
        FuzzSet_Restore(file);
    }
}
