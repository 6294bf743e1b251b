// The backdrop beyond the fog on a recording device, its picture read by the game's
// own texture loader: the first byte picks which file of the demo set's surroundings
// the rest of the input takes the place of ("backdrops.txt" or one of its two
// pictures). The backdrops of two keys are loaded, tinted and drawn for every input,
// and every device object must be released after them.
#include <cstdlib>

#include "app/services/install_services.h"
#include "fakes/fake_d3d8.h"
#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_set.h"
#include "seafloor/backdrop/kor_backdrop.h"
#include "tools/demodata/demodata.h"

namespace {

std::vector<FuzzSetFile> g_set;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSet_Flags(argc, argv, 0);
    Fuzz_Start();
    App_InstallServices();
    KorBackdrop_RegisterSettings();
    if (!Demo_WriteSurroundings(DemoFolders{Fuzz_GameDir(), std::string(Fuzz_GameDir()) + "/user"})) {
        abort();
    }
    g_set = FuzzSet_Take("backdrops", {"backdrops.txt", "ridges.bmp", "reef.bmp"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSet_Run(g_set, data, size, [] {
        KorFakeDevice device;
        for (const char* key : {"land:Tx_c_", "land:Tx_p1_"}) {
            KorBackdrop_NewGame(key);
            KorBackdrop_Draw(&device, 30, 20, 30, 150.0f);
            KorBackdrop_Release();
            KorBackdrop_Draw(&device, 30, 20, 30, 150.0f);
        }
        KorBackdrop_NewGame(nullptr);
        if (device.LiveResources() != 0) {
            abort();
        }
        Fuzz_RemoveFile("user/logs/exit.log");
    });
    return 0;
}
