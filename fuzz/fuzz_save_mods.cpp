// The load menu's look at a saved game's mods: the input is the saved game, whose
// head blocks are read for the list of mods it was made with and compared with the
// demo set's mods enabled now. The mods index is made again for every input.
#include <cstdlib>
#include <cstring>

#include "colony/saves/kor_modsave.h"
#include "fuzz/fuzz_files.h"
#include "platform/runtime/kor_mods.h"
#include "tools/demodata/demodata.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz_Start();
    const DemoFolders folders{Fuzz_GameDir(), std::string(Fuzz_GameDir()) + "/user"};
    if (!Demo_WriteMods(folders) || !Demo_WriteMissionMod(folders)) {
        abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!Fuzz_WriteFile("user/save_game/fuzz.sav", data, size)) {
        return 0;
    }
    KorMods_Init();
    char text[KOR_MODSAVE_TEXT];
    memset(text, 'x', sizeof text);
    const int differs = KorModSave_Differs("fuzz.sav", text, sizeof text);
    const size_t length = strnlen(text, sizeof text);
    if (length == sizeof text || (differs != 0) != (length != 0)) {
        abort();
    }
    // The first try of a save with other mods is refused, the second goes ahead.
    if (KorModSave_ConfirmLoad("fuzz.sav") == differs || KorModSave_ConfirmLoad("fuzz.sav") != 1) {
        abort();
    }
    KorMods_Free();
    return 0;
}
