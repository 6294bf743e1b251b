/*
 * Gives each frame test a fresh world and ways to read what the recording device noted. SetUp goes
 * from folders and services to the application object, the device caps, the frame globals and
 * finally the map, and ends by emptying the log. Frame and Find then read the calls made since,
 * while StatesOf reads the values the device holds now, whatever the number of calls that led
 * there. TearDown hands the globals and services back for the next test in the process.
 */
#include "app/render/render_world.h"

#include <cstdio>
#include <cstring>

#include "app/object/app_globals.h"
#include "app/object/app_local.h"
#include "app/render/demo_colony.h"
#include "app/services/install_services.h"
#include "colony/services/app_services.h"
#include "colony/tools/tool_state.h"
#include "fixtures/seafloor_map.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "platform/runtime/kor_timing.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"

void RenderWorld::SetUp() {
    ASSERT_TRUE(dir.MakeDir("game"));
    ASSERT_TRUE(dir.MakeDir("user"));
    ASSERT_TRUE(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()));
    KorSettings_Reset();
    KorAppServices services{};
    services.CreateTexture = KorTestMap_CreateTexture;
    KorAppServices_Install(&services);
    app.reset(new CMyD3DApplication());
    a = app.get();
    KorTestApp_Init(a, &device);
    a->dwBehaviorFlags = 0x80;
    a->vUp[1] = 1.0f;
    device.caps.TextureFilterCaps = D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MAGFLINEAR |
                                    D3DPTFILTERCAPS_MINFANISOTROPIC | D3DPTFILTERCAPS_MIPFLINEAR;
    device.caps.RasterCaps = D3DPRASTERCAPS_FOGTABLE | D3DPRASTERCAPS_ZFOG | D3DPRASTERCAPS_DITHER |
                             D3DPRASTERCAPS_MIPMAPLODBIAS;
    device.caps.MaxAnisotropy = 8;
    device.caps.MaxPointSize = 64.0f;
    // The caps exist twice, in the device and in the application object, so the copy has to follow
    // the last change above.
    a->d3dCaps = device.caps;
    KorDemoColony_FrameGlobals();
    g_nFiltering = 3;
    g_bShowGrid = 0;
    g_nRandSeed = 1;
    // The map's size is passed through this global, so it is set before the map is made.
    g_nMapSize = KOR_MAP_SIZE_DEFAULT;
    CMyD3DApplication_CreateNewMap(a);
    ASSERT_NE(g_ppMapRows, nullptr);
    App_StartCamera(a, g_nMapSize);
    // Making the map leaves calls in the log; without this a test would count them as its own.
    device.ClearLog();
    device.draws.clear();
}

void RenderWorld::TearDown() {
    // The effects the frames spawned (the title screen's preload) go with the world.
    App_FreeParticleSystems(a);
    KorTestMap_Free(a);
    // The device is a member of the fixture and not owned by the application object, so the
    // pointer is dropped once the map is freed.
    a->pd3dDevice = nullptr;
    // Replaces the test's services, which were given just a texture loader, with the application's
    // own.
    App_InstallServices();
    KorSettings_Reset();
}

std::vector<std::string> RenderWorld::Frame(const std::string& from) const {
    std::vector<std::string> out;
    const int start = Find(from);
    if (start < 0) return out;
    char terrain[16], tween[16];
    snprintf(terrain, sizeof terrain, "0x%x", (unsigned)a->dwTerrainShader);
    snprintf(tween, sizeof tween, "0x%x", (unsigned)a->dwTweenShader);
    for (size_t i = (size_t)start; i < device.Log().size(); ++i) {
        std::string line = device.Log()[i];
        // A handle of 0 is not renamed: after an invalidate both are 0, and a wrongly set "0x0"
        // must stay visible in the text.
        if (a->dwTerrainShader && line == std::string("SetVertexShader ") + terrain) line = "SetVertexShader terrain";
        if (a->dwTweenShader && line == std::string("SetVertexShader ") + tween) line = "SetVertexShader tween";
        out.push_back(line);
    }
    return out;
}

std::string RenderWorld::StatesOf(const KorFakeDevice& d) const {
    std::string out;
    char buf[128];
    for (DWORD s = 0; s < 256; ++s) {
        // States nobody set are left out, so a state set on one device and untouched on another
        // shows up as a difference.
        if (!d.HasRenderState((D3DRENDERSTATETYPE)s)) continue;
        snprintf(buf, sizeof buf, "rs %u=%x\n", (unsigned)s, (unsigned)d.RenderState((D3DRENDERSTATETYPE)s));
        out += buf;
    }
    for (const auto& kv : d.stageStates) {
        snprintf(buf, sizeof buf, "ts %u.%u=%x\n", (unsigned)kv.first.first, (unsigned)kv.first.second,
                 (unsigned)kv.second);
        out += buf;
    }
    // Writes a plain struct as a run of floats; p must point at nothing but floats for the given
    // length.
    auto floats = [&](const char* tag, const void* p, size_t bytes) {
        out += tag;
        const float* f = static_cast<const float*>(p);
        for (size_t i = 0; i < bytes / sizeof(float); ++i) {
            snprintf(buf, sizeof buf, " %g", f[i]);
            out += buf;
        }
        out += "\n";
    };
    for (const auto& kv : d.transforms) floats(("tf " + std::to_string(kv.first)).c_str(), &kv.second, sizeof kv.second);
    for (const auto& kv : d.lights) {
        // Twelve floats from Diffuse on are the diffuse, specular and ambient colours, which lie
        // next to each other in D3DLIGHT8. The type is no float and gets its own line; position,
        // direction and range are not written.
        floats(("light " + std::to_string(kv.first)).c_str(), &kv.second.Diffuse, sizeof(float) * 4 * 3);
        out += "type " + std::to_string(kv.second.Type) + "\n";
    }
    for (const auto& kv : d.lightEnabled) out += "on " + std::to_string(kv.first) + "=" + std::to_string(kv.second) + "\n";
    floats("material", &d.material, sizeof d.material);
    return out;
}

int RenderWorld::Find(const std::string& prefix, int start) const {
    const auto& log = device.Log();
    // A negative start counts as 0, so a search chained to a failed one runs from the top of the
    // log.
    for (size_t i = (size_t)(start < 0 ? 0 : start); i < log.size(); ++i) {
        if (log[i].compare(0, prefix.size(), prefix) == 0) return (int)i;
    }
    return -1;
}
