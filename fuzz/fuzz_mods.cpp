// The mods index: the first byte picks whether the rest is "load_order.txt" or the
// "mod.txt" of the first of two mods (each with a file that overlays the game's).
#include "fuzz/fuzz_files.h"
#include "platform/runtime/kor_mods.h"

namespace {

void Put(const char* name, const char* text) {
    size_t n = 0;
    while (text[n]) ++n;
    Fuzz_WriteFile(name, reinterpret_cast<const uint8_t*>(text), n);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz_Start();
    Put("buildings.inf", "[END]\n");
    Put("user/mods/alpha/buildings.inf", "[END]\n");
    Put("user/mods/beta/mod.txt", "name = Beta\nversion = 2\n");
    Put("user/mods/beta/buildings.inf", "[END]\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    bool order = data[0] & 1;
    Put(order ? "user/mods/alpha/mod.txt" : "user/mods/load_order.txt", order ? "name = Alpha\n" : "beta\nalpha\n");
    if (Fuzz_WriteFile(order ? "user/mods/load_order.txt" : "user/mods/alpha/mod.txt", data + 1, size - 1)) {
        for (int i = 0, n = KorMods_Init(); i < n; ++i) {
            const char* version = nullptr;
            KorMods_Name(i, &version);
        }
        KorMods_Lookup("buildings.inf");
        KorMods_Free();
    }
    return 0;
}
