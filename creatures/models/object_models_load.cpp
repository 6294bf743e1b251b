// Loading the object types' models: at a type's first use, for every type in use
// behind the loading screen, and again after the device was reset.
#include <cstdio>
#include <cstdlib>
#include <cmath>

#include "app/fonts/d3d_font.h"
#include "colony/services/app_services.h"
#include "creatures/models/object_models.h"
#include "creatures/types/object_types.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_runtime.h"

namespace {

IDirect3DDevice8* DeviceOf(const TerrainObjects* store) {
    return store && store->ppDevice ? *store->ppDevice : nullptr;
}

// Makes the scene folder current and turns software vertex processing off; the
// folder's path goes into scene.
void Begin(IDirect3DDevice8* device, char* scene, size_t size) {
    snprintf(scene, size, "%s\\scene_graphics", g_szGameDir);
    KorDir_Set(scene);
    device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, FALSE);
}

// The box's extents (each at least minExtent; 20000 when nothing widened it), the
// centre at half the height and the volume.
void SetBox(TerrainObjectType* type, const TO_Box& box, float minExtent) {
    float e[3];
    for (int a = 0; a < 3; ++a) {
        e[a] = std::fabs(box.vMax[a] - box.vMin[a]);
        if (e[a] < 0.05f) e[a] = minExtent;
    }
    const float half = e[1] == minExtent ? minExtent * 0.5f : e[1] * 0.5f;
    type->vExtent[0] = e[0], type->vExtent[1] = e[1], type->vExtent[2] = e[2];
    type->vCentre[0] = 0.0f, type->vCentre[1] = box.vMin[1] + half, type->vCentre[2] = 0.0f;
    type->fVolume = e[0] * e[1] * e[2];
}

// Loads the type's textures, parts and frames into a type whose device objects are
// gone; minExtent is the least extent of its box. False (the type left unloaded)
// when the texture arrays cannot be allocated.
bool LoadType(IDirect3DDevice8* device, TerrainObjectType* type, const char* scene, float minExtent) {
    // Whatever the type still holds goes first, so a load over a load leaks nothing.
    ReleaseTypeArrays(type);
    ReleaseTypeObjects(type);
    TO_Box box;
    TO_Box_Start(&box);
    const int n = type->nTextures > 0 ? type->nTextures : 0;
    // A type without textures still gets one (empty) entry, never an allocation of 0.
    const size_t entries = n > 0 ? (size_t)n : 1;
    type->ppTextures = static_cast<IDirect3DTexture8**>(calloc(entries, sizeof(IDirect3DTexture8*)));
    type->ppNightTextures = static_cast<IDirect3DTexture8**>(calloc(entries, sizeof(IDirect3DTexture8*)));
    if (!type->ppTextures || !type->ppNightTextures) {
        free(type->ppTextures);
        free(type->ppNightTextures);
        type->ppTextures = nullptr;
        type->ppNightTextures = nullptr;
        return false;
    }
    for (int i = 0; i < n; ++i) {
        type->ppTextures[i] = TO_LoadKeyedTexture(device, "%s_%d.bmp", type->szTexture, i);
        type->ppNightTextures[i] = TO_LoadKeyedTexture(device, "%s_%d_n.bmp", type->szTexture, i);
    }
    ModelSet& m = type->models;
    const char* model = type->szModel;
    TO_LoadStatic(device, model, "%s.x", scene, &m.main, &box);
    TO_LoadTween(device, model, scene, &m, &box);
    TO_LoadStatic(device, model, "%s_r.x", scene, &m.rotor, &box);
    TO_LoadStatic(device, model, "%s_t.x", scene, &m.glow, &box);
    if (TO_LoadStatic(device, model, "%s_d.x", scene, &m.sign, &box))
        TO_LoadFrames(device, "%s_d_%d.bmp", type->szTexture, &m.ppSignFrames, &m.nSignFrames, 1);
    if (TO_LoadStatic(device, model, "%s_s.x", scene, &m.sign2, &box)) {
        m.nSign2Frames = 0;
        TO_LoadFrames(device, "%s_s_%d.bmp", model, &m.ppSign2Frames, &m.nSign2Frames, 0);
    }
    SetBox(type, box, minExtent);
    type->bModelsLoaded = 1;
    return true;
}

TerrainObjectType* TypeAt(const TerrainObjects* store, int index) {
    if (!store || !store->ppTypes || index < 0 || index >= store->nTypes) return nullptr;
    return store->ppTypes[index];
}

DWORD s_tLastLoadingFrame = 0;
bool s_bLoadingFrameDrawn = false;

void LoadingFrame(IDirect3DDevice8* device, CD3DFont* font, int done, int total) {
    const DWORD now = timeGetTime();
    if (s_bLoadingFrameDrawn && now - s_tLastLoadingFrame <= 49) return;
    s_bLoadingFrameDrawn = true;
    s_tLastLoadingFrame = now;
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x11111111, 1.0f, 0);
    char text[64];
    snprintf(text, sizeof text, "LOADING...  %d%%", total > 0 ? done * 100 / total : 100);
    if (SUCCEEDED(device->BeginScene())) {
        KorApp_DrawText(font, 100.0f, 300.0f, 0xFFC8C8FF, text, 0);
        device->EndScene();
    }
    device->Present(nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

void TerrainObjects_LoadTypeModels(TerrainObjects* store, int typeIndex) {
    TerrainObjectType* type = TypeAt(store, typeIndex);
    IDirect3DDevice8* device = DeviceOf(store);
    if (!type || !device || type->bModelsLoaded || type->nUseParticles == 1) return;
    char scene[600];
    Begin(device, scene, sizeof scene);
    LoadType(device, type, scene, 0.05f);
}

void TerrainObjects_LoadAllModels(TerrainObjects* store, IDirect3DDevice8** ppDevice, CD3DFont** ppFont) {
    IDirect3DDevice8* device = ppDevice ? *ppDevice : nullptr;
    if (!store || !device) return;
    int total = 0;
    for (int list = 0; list < KOR_BUCKETS; ++list)
        for (TerrainObject* o = TerrainObjects_Head(store, list); o; o = o->pNext) ++total;
    int n = 0;
    for (int list = 0; list < KOR_BUCKETS; ++list) {
        for (TerrainObject* o = TerrainObjects_Head(store, list); o; o = o->pNext) {
            ++n;
            TerrainObjectType* type = TypeAt(store, o->nType);
            if (!type || type->bModelsLoaded) continue;
            TerrainObjects_LoadTypeModels(store, o->nType);
            LoadingFrame(device, ppFont ? *ppFont : nullptr, n, total);
        }
    }
}

void TerrainObjects_ReloadTypeModels(TerrainObjects* store, HWND window) {
    IDirect3DDevice8* device = DeviceOf(store);
    if (!store || !device) return;
    char scene[600];
    Begin(device, scene, sizeof scene);
    HDC dc = GetWindowDC(window);
    if (dc) {
        SetTextColor(dc, RGB(0x64, 0x64, 0xFF));
        SetBkColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, OPAQUE);
    }
    for (int i = 0; i < store->nTypes; ++i) {
        if (dc) {
            // With one type the line reads 100 % rather than dividing by zero.
            const double percent = store->nTypes > 1 ? i * 100.0 / (store->nTypes - 1) : 100.0;
            char line[64];
            const int length = snprintf(line, sizeof line, "Loading terrain objects: %.0f %%     ", percent);
            TextOutA(dc, 80, 240, line, length);
        }
        TerrainObjectType* type = store->ppTypes[i];
        if (!type || !type->bModelsLoaded || type->nUseParticles == 1) continue;
        LoadType(device, type, scene, 0.1f);
    }
    if (dc) ReleaseDC(window, dc);
}
