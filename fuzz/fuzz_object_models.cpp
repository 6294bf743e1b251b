// An object type's models on a recording device, textures read by the game's own
// loader: the first byte picks which file of a full set (the meshes of every part,
// the day, night and sign textures) the rest of the input takes the place of; the
// other files are small valid ones written at the start. The store and its one type
// are made again for every input, and every device object must be released with them.
#include <cstdlib>
#include <cstring>

#include "app/services/install_services.h"
#include "creatures/models/object_models.h"
#include "creatures/store/terrain_objects.h"
#include "creatures/types/object_types.h"
#include "fakes/fake_d3d8.h"
#include "fixtures/model_files.h"
#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_set.h"
#include "platform/runtime/kor_path.h"

namespace {

std::vector<FuzzSetFile> g_set;

const char kType[] = "[OBJECT_BEGIN] [MODEL_NAME] fuzz [OBJECT_TEXTURE] fuzztex [OBJECT_TYPE] 1 [NO_TEXTURES] 2\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSet_Flags(argc, argv, 0);
    Fuzz_Start();
    App_InstallServices();
    const std::string body = KorTestModel_Box(0, 2, 0, 1, 0, 4);
    const std::string frame = KorTestModel_Box(-1, 1, 0, 1, -1, 1);
    const std::string quad = KorTestModel_Quad(1, 1);
    const std::string picture = KorTestModel_Picture(0x4060A0u);
    for (const char* name : {"fuzz.x", "fuzz_a1.x", "fuzz_a2.x", "fuzz_r.x", "fuzz_t.x", "fuzz_d.x", "fuzz_s.x"}) {
        const std::string n = name;
        g_set.push_back({"scene_graphics/" + n, n == "fuzz.x" ? body : n[5] == 'a' ? frame : quad});
    }
    for (const char* name : {"fuzztex_0.bmp", "fuzztex_1.bmp", "fuzztex_0_n.bmp", "fuzztex_d_0.bmp", "fuzztex_d_1.bmp",
                             "fuzz_s_0.bmp"}) {
        g_set.push_back({std::string("scene_graphics/") + name, picture});
    }
    FuzzSet_Write(g_set);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSet_Run(g_set, data, size, [] {
        KorFakeDevice device;
        IDirect3DDevice8* pDevice = &device;
        TerrainObjects store = {};
        TerrainObjects_Construct(&store);
        if (TerrainObjects_LoadTypesFromText(&store, kType, strlen(kType)) == 1) {
            store.ppDevice = &pDevice;
            TerrainObjects_LoadTypeModels(&store, 0);
            TerrainObjects_DeleteDeviceObjects(&store);
        }
        TerrainObjects_DeleteAll(&store);
        TerrainObjects_FreeTypes(&store);
        free(store.apLists);
        if (device.LiveResources() != 0) {
            abort();
        }
        KorDir_Set(Fuzz_GameDir());
    });
    return 0;
}
