// The game's own frame (CMyD3DApplication_Render and Present) at 800 by 600 on the
// Direct3D 8 stand-in, on SDL's offscreen driver (Mesa's software rasteriser here):
// the demo colony on a 254 by 254 map with the camera over it. The variants take
// passes away or change their path, so that the cost of each shows by difference:
//   Day          every pass, by day with caustics (the game's default)
//   Night        the night-light stage instead of the caustics
//   NoCaustics   by day without the caustic stage
//   Software     the terrain transformed on the processor (ProcessVertices) each frame
//   TopView      the top view with the grid (no fog, sea, objects or menus)
//   MenuOnly     the main-menu screen without menus: clear and present alone
// The goal is 60 frames a second or more.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <ctime>
#include <memory>

#include "app/framework/framework.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/render/demo_colony.h"
#include "app/render/render.h"
#include "app/services/install_services.h"
#include "colony/services/app_services.h"
#include "colony/tools/tool_state.h"
#include "compat/d3d8/d3d8_fixture.h"
#include "fixtures/seafloor_map.h"
#include "fixtures/temp_dir.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/map/map_tile.h"

namespace {

const UINT kWidth = 800, kHeight = 600;

enum Variant { kDay, kNight, kNoCaustics, kSoftware, kTopView, kMenuOnly };

// Textures of 64 by 64 with mip levels, coloured from their names: the frame samples
// as much as it would with the game's own pictures.
HRESULT NamedTexture(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out, UINT) {
    *out = nullptr;
    if (!device || !file || FAILED(device->CreateTexture(64, 64, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, out))) {
        return E_FAIL;
    }
    uint32_t h = 2166136261u;
    for (const char* p = file; *p; ++p) h = (h ^ (uint8_t)*p) * 16777619u;
    for (DWORD level = 0; level < (*out)->GetLevelCount(); ++level) {
        D3DSURFACE_DESC d;
        D3DLOCKED_RECT r;
        (*out)->GetLevelDesc(level, &d);
        if (FAILED((*out)->LockRect(level, &r, nullptr, 0))) continue;
        for (UINT y = 0; y < d.Height; ++y) {
            DWORD* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(r.pBits) + y * r.Pitch);
            for (UINT x = 0; x < d.Width; ++x) row[x] = 0xFF000000u | (h ^ (x * 8) ^ (y << 12));
        }
        (*out)->UnlockRect(level);
    }
    return S_OK;
}
HRESULT NamedTextureKey(IDirect3DDevice8* d, const char* f, IDirect3DTexture8** o, D3DCOLOR, UINT m) {
    return NamedTexture(d, f, o, m);
}

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

struct World {
    KorTestDir dir;
    SDL_Window* window = nullptr;
    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* device = nullptr;
    std::unique_ptr<CMyD3DApplication> app{new CMyD3DApplication()};
    bool ready = false;

    World() {
        Direct3DCreate8Fn create = D3D8Test_Create();
        window = D3D8Test_Window((int)kWidth, (int)kHeight);
        if (!create || !window || !dir.MakeDir("game") || !dir.MakeDir("user")) return;
        d3d = create(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS pp = D3D8Test_Params(window, kWidth, kHeight);
        if (!d3d || FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, D3D8Test_Hwnd(window),
                                             D3DCREATE_MIXED_VERTEXPROCESSING, &pp, &device))) {
            return;
        }
        KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str());
        KorSettings_Reset();
        KorAppServices services{};
        services.CreateTexture = NamedTexture;
        services.CreateTextureColorKey = NamedTextureKey;
        KorAppServices_Install(&services);
        CMyD3DApplication* a = app.get();
        KorTestApp_Init(a, device);
        a->dwBehaviorFlags = 0x80;
        a->vUp[1] = 1.0f;
        device->GetDeviceCaps(&a->d3dCaps);
        KorDemoColony_FrameGlobals();
        ready = KorDemoColony_Build(a, dir.Join("game"), dir.Join("user"), 254) &&
                CMyD3DApplication_RestoreDeviceObjects(a) == S_OK;
    }
    ~World() {
        if (device) {
            CMyD3DApplication_InvalidateDeviceObjects(app.get());
            CMyD3DApplication_DeleteDeviceObjects(app.get());
            KorDemoColony_Free(app.get());
            device->Release();
        }
        if (d3d) d3d->Release();
        if (window) SDL_DestroyWindow(window);
        App_InstallServices();
    }
};

void BM_GameFrame(benchmark::State& state) {
    World world;
    if (!world.ready) {
        state.SkipWithError("no Direct3D 8 device or no demo colony");
        return;
    }
    const Variant v = (Variant)state.range(0);
    KorDemoColony_FrameGlobals();
    g_bMainLight = v != kNight;
    g_bCaustics = v != kNoCaustics;
    g_bTerrainHW = v != kSoftware;
    g_nRenderMode = v == kTopView ? 1 : 0;
    g_bShowGrid = v == kTopView;
    g_bAtMainMenu = v == kMenuOnly;
    CMyD3DApplication* app = world.app.get();
    const double cpu0 = ProcessCpuMs();
    for (auto _ : state) {
        g_tNow += 16;
        CMyD3DApplication_Render(app);
        world.device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    // The rasteriser's own threads shade the pixels: on a busy machine the frame waits
    // for them, and their time shows here beside the drawing thread's.
    state.counters["cpu_ms_all_threads"] =
        state.iterations() ? (ProcessCpuMs() - cpu0) / (double)state.iterations() : 0.0;
}
BENCHMARK(BM_GameFrame)
    ->ArgName("variant")
    ->Arg(kDay)
    ->Arg(kNight)
    ->Arg(kNoCaustics)
    ->Arg(kSoftware)
    ->Arg(kTopView)
    ->Arg(kMenuOnly)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
