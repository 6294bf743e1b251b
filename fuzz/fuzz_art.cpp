// The menu art on a recording device: the first byte picks which of the menu bitmaps
// the art is cut from (the two wide pictures with the letters, the two pills and the
// three blank buttons) the rest of the input takes the place of; the others are the
// demo set's. The atlas and every blank background are built for every input and
// released after it, with every device object they made.
#include <cstdlib>

#include "fakes/fake_d3d8.h"
#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_set.h"
#include "tools/demodata/demodata.h"
#include "ui/art/kor_art.h"
#include "ui/menu/menu.h"

namespace {

std::vector<FuzzSetFile> g_set;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The wide menu pictures are 1.6 MB as the demo set writes them.
    FuzzSet_Flags(argc, argv, 1800000);
    Fuzz_Start();
    const DemoFolders folders{Fuzz_GameDir(), std::string(Fuzz_GameDir()) + "/user"};
    if (!Demo_WriteMenus(folders) || !Demo_WriteArt(folders)) {
        abort();
    }
    g_set = FuzzSet_Take("menu_graphics", {"wide-options-video.bmp", "wide-help.bmp", "options_music_enable_off.bmp",
                                           "options_music_enable_on.bmp", "startup_single_off.bmp",
                                           "startup_single_on.bmp", "title-tutorial_off.bmp"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSet_Run(g_set, data, size, [] {
        KorFakeDevice device;
        IDirect3DDevice8* pDevice = &device;
        Menu_CreateQuadVB(&pDevice);
        if (KorArt_Ready(&device)) {
            KorArt_Letter(&device, 10, 10, 1, 1, "DEEP-SEA", 0xFFFFFFFFu);
        }
        for (int i = 0; i < 3; ++i) {
            KorArt_Blank(&device, i, 0, 0, 200, 40, 0xFFFFFFFFu);
        }
        KorArt_Release();
        Menu_InvalidateDeviceObjects();
        if (device.LiveResources() != 0) {
            abort();
        }
    });
    return 0;
}
