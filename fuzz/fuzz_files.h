// What every fuzzer shares: a folder of its own for the files a reader opens by name.
#pragma once

#include <cstddef>
#include <cstdint>

// Makes the process's temporary game folder (with a "user" folder inside), points the
// game's paths and current directory at it, and removes it at exit. Once per process;
// every fuzzer calls it from LLVMFuzzerInitialize.
void Fuzz_Start(void);
// The game folder made by Fuzz_Start.
const char* Fuzz_GameDir(void);
// Writes the bytes to name (relative to the game folder, subfolders made as needed),
// replacing what an earlier input left there. 1 when written whole.
int Fuzz_WriteFile(const char* name, const uint8_t* data, size_t size);
// Removes a file an earlier input wrote, so each input starts from the same folder.
void Fuzz_RemoveFile(const char* name);
// Takes a value read from a decoder's output, so each read stays in the program and a
// short allocation or an unset byte is seen by the sanitizers.
void Fuzz_Use(uint32_t value);
