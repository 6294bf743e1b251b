// "settings.ini" read over every registered setting of the game, then written again.
#include "app/settings/kor_settings_startup.h"
#include "fuzz/fuzz_files.h"
#include "platform/runtime/kor_settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz_Start();
    KorSettings_Startup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every load first gives each setting its default again, so inputs do not mix.
    if (Fuzz_WriteFile("user/settings.ini", data, size) && KorSettings_Load(nullptr)) {
        KorSettings_Save();
    }
    return 0;
}
