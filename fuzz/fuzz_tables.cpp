// The type tables of the game folder: the first byte picks the file the rest becomes
// (with a description file for the records that read one), then every table loads.
#include "colony/tables/type_tables.h"
#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_table_files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz_Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const char* name = kFuzzTableFiles[data[0] % kFuzzTableCount];
    if (Fuzz_WriteFile(name, data + 1, size - 1)) {
        LoadTypeTables();
        TypeTables_Free();
    }
    Fuzz_RemoveFile(name);
    return 0;
}
