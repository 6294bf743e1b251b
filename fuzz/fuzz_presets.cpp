// A sandbox preset file ("name = value" lines) read over every registered setting.
#include "app/settings/kor_settings_startup.h"
#include "fuzz/fuzz_files.h"
#include "platform/runtime/kor_settings.h"
#include "ui/presets/kor_presets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz_Start();
    KorSettings_Startup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A null filter resets every setting first, so inputs do not mix.
    if (Fuzz_WriteFile("user/presets/fuzz.txt", data, size)) {
        KorPresets_Load("fuzz", nullptr);
    }
    return 0;
}
