// The game's own frame of the demo colony drawn on the stand-in (offscreen, fixed
// seed, fixed clock), compared with a stored small picture, so that a change in what
// is drawn shows. After a change that is meant to alter the picture, write it again:
//   KOR_GOLDEN_WRITE=1 SDL_VIDEODRIVER=offscreen build/linux/bin/test_compat_d3d8 --gtest_filter='GoldenFrame.*'
#include "d3d8_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/framework/framework.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/render/demo_colony.h"
#include "app/render/render.h"
#include "app/services/install_services.h"
#include "colony/services/app_services.h"
#include "colony/tools/tool_state.h"
#include "creatures/models/object_models.h"
#include "creatures/services/object_services.h"
#include "creatures/spawn/object_spawn.h"
#include "creatures/store/terrain_objects.h"
#include "creatures/types/object_types.h"
#include "fixtures/seafloor_map.h"
#include "fixtures/temp_dir.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "platform/runtime/kor_timing.h"
#include "seafloor/map/map_tile.h"
#include "tools/demodata/demodata.h"

namespace {

#ifndef KOR_GOLDEN_DIR
#define KOR_GOLDEN_DIR "tests/fixtures/golden"
#endif

// Every texture of the map is an 8 by 8 picture whose colour comes from its name:
// the picture depends on what is drawn with which texture, not on any file.
HRESULT NamedTexture(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out, UINT) {
    *out = nullptr;
    if (!device || !file) return E_FAIL;
    if (FAILED(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, out))) return E_FAIL;
    uint32_t h = 2166136261u;
    for (const char* p = file; *p; ++p) h = (h ^ (uint8_t)*p) * 16777619u;
    D3DLOCKED_RECT r;
    if (SUCCEEDED((*out)->LockRect(0, &r, nullptr, 0))) {
        for (int y = 0; y < 8; ++y) {
            DWORD* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(r.pBits) + y * r.Pitch);
            for (int x = 0; x < 8; ++x) row[x] = 0xFF000000u | (((x ^ y) & 1) ? h : h >> 1) | 0x404040u;
        }
        (*out)->UnlockRect(0);
    }
    return S_OK;
}

class GoldenFrame : public D3D8Test {};

TEST_F(GoldenFrame, TheDemoMapLooksAsStored) {
    KorTestDir dir;
    ASSERT_TRUE(dir.MakeDir("game") && dir.MakeDir("user"));
    ASSERT_TRUE(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()));
    KorSettings_Reset();
    KorAppServices services{};
    services.CreateTexture = NamedTexture;
    services.CreateTextureColorKey = [](IDirect3DDevice8* d, const char* f, IDirect3DTexture8** o, D3DCOLOR, UINT m) {
        return NamedTexture(d, f, o, m);
    };
    KorAppServices_Install(&services);

    std::unique_ptr<CMyD3DApplication> app(new CMyD3DApplication());
    KorTestApp_Init(app.get(), m_pDev);
    app->d3dsdBackBuffer.Width = app->d3dsdBackBuffer.Height = kW;
    app->nScreenWidth = app->nScreenHeight = (int32_t)kW;
    app->dwBehaviorFlags = 0x80;
    app->vUp[1] = 1.0f;
    m_pDev->GetDeviceCaps(&app->d3dCaps);
    KorDemoColony_FrameGlobals();
    ASSERT_EQ(KorDemoColony_Build(app.get(), dir.Join("game"), dir.Join("user"), KOR_MAP_SIZE_DEFAULT), 1);
    // A few of the demo's creatures and vehicles in front of the colony.
    const DemoFolders folders{dir.Join("game"), dir.Join("user")};
    ASSERT_TRUE(Demo_WriteObjects(folders) && Demo_WriteObjectModels(folders));
    TerrainObjects_Construct(&g_TerrainObjects);
    ASSERT_EQ(TerrainObjects_LoadTypes(&g_TerrainObjects), 1);
    const int mid = KOR_MAP_SIZE_DEFAULT / 2;
    std::vector<TerrainObject*> objects;
    for (const char* model : {"coral", "lanternfish", "darter", "raider"}) {
        const int k = (int)objects.size();
        objects.push_back(TerrainObjects_AddObjectAt(&g_TerrainObjects, mid - 2, mid - 2 + 2 * k, model, 0, 0));
        ASSERT_NE(objects.back(), nullptr) << model;
    }
    g_nRandSeed = 1;
    ASSERT_EQ(CMyD3DApplication_RestoreDeviceObjects(app.get()), S_OK);
    // What the object tick does before the first frame: models loaded, visibility set.
    g_TerrainObjects.ppDevice = &app->pd3dDevice;
    TerrainObjects_LoadAllModels(&g_TerrainObjects, &app->pd3dDevice, &app->pFont);
    for (TerrainObject* object : objects) TerrainObject_UpdateVisibility(object, &g_TerrainObjects);
    ASSERT_EQ(CMyD3DApplication_Render(app.get()), S_OK);

    std::vector<uint8_t> rgb;
    for (UINT y = 0; y < kH; ++y) {
        for (UINT x = 0; x < kW; ++x) {
            const DWORD p = Pixel(x, y);
            rgb.push_back((uint8_t)(p >> 16));
            rgb.push_back((uint8_t)(p >> 8));
            rgb.push_back((uint8_t)p);
        }
    }
    CMyD3DApplication_InvalidateDeviceObjects(app.get());
    CMyD3DApplication_DeleteDeviceObjects(app.get());
    TerrainObjects_DeleteAll(&g_TerrainObjects);
    TerrainObjects_FreeTypes(&g_TerrainObjects);
    free(g_TerrainObjects.apLists);
    g_TerrainObjects = TerrainObjects{};
    KorDemoColony_Free(app.get());
    App_InstallServices();

    const std::string path = std::string(KOR_GOLDEN_DIR) + "/demo_frame.ppm";
    const char* write = getenv("KOR_GOLDEN_WRITE");
    if (write && write[0] == '1') {
        FILE* f = fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        fprintf(f, "P6\n%u %u\n255\n", kW, kH);
        fwrite(rgb.data(), 1, rgb.size(), f);
        fclose(f);
        return;
    }
    FILE* f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr) << path << " is missing: write it with KOR_GOLDEN_WRITE=1";
    unsigned w = 0, h = 0, max = 0;
    ASSERT_EQ(fscanf(f, "P6 %u %u %u", &w, &h, &max), 3);
    fgetc(f);
    std::vector<uint8_t> want(rgb.size());
    const size_t got = fread(want.data(), 1, want.size(), f);
    fclose(f);
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);
    ASSERT_EQ(got, want.size());
    // Rasterisers may differ by a few levels on edges: a small tolerance per channel,
    // and a few pixels beyond it.
    int off = 0;
    for (size_t i = 0; i < rgb.size(); ++i) off += abs((int)rgb[i] - (int)want[i]) > 24;
    EXPECT_LE(off, (int)(rgb.size() / 100)) << off << " channels differ from the stored picture";
    // Not a plain colour: the sea floor is drawn.
    int distinct = 0;
    for (size_t i = 3; i < rgb.size(); i += 3) distinct += rgb[i] != rgb[0] || rgb[i + 1] != rgb[1];
    EXPECT_GT(distinct, (int)(kW * kH / 4));
}

}  // namespace
