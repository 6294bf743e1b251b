// A building type's models on a recording device: the first byte picks which file of
// a full model set (its meshes, textures, frames and panel picture) the rest of the
// input takes the place of; the other files are the small valid ones written at the
// start. The colony, the type with one placed instance and the application object are
// made again for every input; the footprint must be tiles of the map, and every device
// object must be released with them.
#include <cmath>
#include <cstdlib>

#include "app/models/building_models.h"
#include "app/object/app_object.h"
#include "colony/harness/colony_harness.h"
#include "colony/saves/save_file.h"
#include "fakes/fake_d3d8.h"
#include "fixtures/model_files.h"
#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_set.h"
#include "platform/runtime/kor_settings.h"

namespace {

std::vector<FuzzSetFile> g_set;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSet_Flags(argc, argv, 0);
    Fuzz_Start();
    Fuzz_WriteFile("other_graphics/.keep", nullptr, 0);
    const std::string body = KorTestModel_Box(-1.4f, 1.4f, 0, 2.0f, -4.4f, 4.4f);
    const std::string frame = KorTestModel_Box(-1, 1, 0, 1, -1, 1);
    const std::string quad = KorTestModel_Quad(1, 1);
    const std::string picture = KorTestModel_Picture(0x4060A0u);
    for (const char* name : {"fuzz.x", "fuzza1.x", "fuzza2.x", "fuzza3.x", "fuzzr.x", "fuzzt.x", "fuzzp.x", "fuzzd.x",
                             "fuzzs.x", "fuzz.bmp", "fuzzn0.bmp", "fuzzd0.bmp", "fuzzs0.bmp", "desc_p_0.bmp"}) {
        const std::string n = name;
        const std::string& bytes = n.find(".bmp") != std::string::npos ? picture
                                   : n == "fuzz.x"                    ? body
                                   : n[4] == 'a'                      ? frame
                                                                      : quad;
        g_set.push_back({"building_graphics/" + n, bytes});
    }
    FuzzSet_Write(g_set);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSet_Run(g_set, data, size, [] {
        KorSettings_Reset();
        KorTestColony_Begin();
        KorFakeDevice device;
        static CMyD3DApplication s_app;
        if (KorTestColony_MakeMap(KOR_TEST_MAP_SIZE)) {
            const int type = KorTestColony_AddType("fuzz", 1, 100);
            KorTestColony_Place(type, 4, 4, 1, 1);
            KorTestModel_AppBegin(&s_app, &device);
            CMyD3DApplication_LoadBuildingModels(&s_app, type);
            // A new device loads the set again over what the first load left.
            CMyD3DApplication_RestoreBuildingModels(&s_app);
            // Placing, picking and drawing take the footprint as tiles of the map.
            const Building* b = KorTestColony_Type(type);
            for (float size : {b->fSizeX, b->fSizeZ}) {
                if (!(size >= 0.0f && size <= KOR_SAVE_MAP_MAX * KOR_TILE_SIZE)) abort();
            }
            if (!std::isfinite(b->fHeight)) abort();
            KorTestModel_AppEnd(&s_app);
        }
        KorTestColony_End();
        if (device.LiveResources() != 0) {
            abort();
        }
        Fuzz_RemoveFile("user/logs/launch.log");
    });
    return 0;
}
