// The terrain's vertex streams and the map's textures on the device.
#include "seafloor/map/map_device.h"

#include <cstdio>
#include <cstdlib>

#include "colony/services/app_services.h"
#include "platform/runtime/kor_path.h"
#include "seafloor/map/map_local.h"

using namespace kor_map;

namespace {

const DWORD kSoftUsage = D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING;

// Releases *vb and makes it again with count vertices of stride bytes; null without a
// device, for count 0 or when the device refuses.
void remake_vb(CMyD3DApplication* app, IDirect3DVertexBuffer8** vb, int count, UINT stride, DWORD usage,
               DWORD fvf, D3DPOOL pool) {
    Release(vb);
    if (!app->pd3dDevice || count <= 0) return;
    if (FAILED(app->pd3dDevice->CreateVertexBuffer((UINT)count * stride, usage, fvf, pool, vb))) *vb = nullptr;
}

void mark_step(CMyD3DApplication* app, KorMapBufferMark mark, KorMapBufferStep step) {
    if (mark) mark(app, step);
}

// One set of texture files: "<prefix><number>" by format, numbers from first.
struct TextureSet {
    const char* format;
    const char* prefix;
    int first;
    UINT mips;
    DWORD priority;  // 0: left as the loader gives it
};

// Loads count frames of the set into the slots, releasing each slot's old texture
// first. The loader may move the current folder, so the land folder is made current
// again after each.
void load_set(CMyD3DApplication* app, const char* folder, IDirect3DTexture8** slots, int count,
              const TextureSet& set) {
    for (int i = 0; slots && i < count; ++i) {
        char name[160];
        snprintf(name, sizeof name, set.format, set.prefix, set.first + i);
        Release(&slots[i]);
        if (FAILED(KorApp_CreateTexture(app->pd3dDevice, name, &slots[i], set.mips)) || !slots[i]) {
            slots[i] = nullptr;
        } else if (set.priority) {
            slots[i]->SetPriority(set.priority);
        }
        KorDir_Set(folder);
    }
}

// The slot array of count frames, made when there is none; false when it cannot be.
bool frame_slots(IDirect3DTexture8*** slots, int count) {
    if (!*slots && count > 0) *slots = static_cast<IDirect3DTexture8**>(calloc((size_t)count, sizeof **slots));
    return *slots || count <= 0;
}

}  // namespace

void KorMap_RemakeTerrainBuffers(CMyD3DApplication* app, KorMapBufferMark mark) {
    if (!app) return;
    const int corners = app->nTerrainVertices;
    remake_vb(app, &app->pTerrainHWVB, corners, KOR_TERRAIN_STRIDE, D3DUSAGE_WRITEONLY, KOR_TERRAIN_FVF,
              app->poolManaged);
    mark_step(app, mark, KOR_MAPBUF_HW_STREAM);
    remake_vb(app, &app->pTerrainVB, corners, KOR_TERRAIN_STRIDE, kSoftUsage, KOR_TERRAIN_FVF, app->poolSystemMem);
    mark_step(app, mark, KOR_MAPBUF_SOFT_STREAM);
    remake_vb(app, &app->pCausticUVVB, corners, KOR_CAUSTIC_UV_STRIDE, kSoftUsage, KOR_CAUSTIC_UV_FVF,
              app->poolSystemMem);
    mark_step(app, mark, KOR_MAPBUF_CAUSTIC_STREAM);
    Release(&app->pOuterIB);
    remake_vb(app, &app->pOuterVB, app->nOuterVertices, KOR_TERRAIN_STRIDE, D3DUSAGE_WRITEONLY, KOR_TERRAIN_FVF,
              app->poolManaged);
    for (IDirect3DIndexBuffer8*& ib : app->apLandIB) Release(&ib);
    App_UpdateTerrainNormals(app);
    mark_step(app, mark, KOR_MAPBUF_NORMALS);
    App_FillTerrainBuffers(app);
    mark_step(app, mark, KOR_MAPBUF_FILLED);
    remake_vb(app, &app->pTerrainProcessedVB, corners, KOR_TERRAIN_PROCESSED_STRIDE, kSoftUsage,
              KOR_TERRAIN_PROCESSED_FVF, app->poolTerrainIB);
    mark_step(app, mark, KOR_MAPBUF_PROCESSED);
    App_CreateTerrainIndexBuffers(app);
}

bool KorMap_LoadTextures(CMyD3DApplication* app) {
    if (!app) return true;
    char folder[KOR_PATH_SIZE];
    int len = snprintf(folder, sizeof folder, "%s\\land_graphics", g_szGameDir);
    if (len < 0 || (size_t)len >= sizeof folder) folder[0] = '\0';  // too long: never a cut path
    KorDir_Set(folder);
    load_set(app, folder, app->apLandTextures, LandLists(app), {"%s%d.bmp", g_szLandTextures, 1, 3, 3});
    bool slots = frame_slots(&app->apSurfaceTextures, app->nSurfaceTextures);
    load_set(app, folder, app->apSurfaceTextures, app->nSurfaceTextures, {"%s%d.bmp", g_szSurfaceTextures, 0, 1, 0});
    slots = frame_slots(&app->apCausticTextures, app->nCausticTextures) && slots;
    load_set(app, folder, app->apCausticTextures, app->nCausticTextures,
             {"%s%02d.bmp", g_szCausticTextures, 0, 3, 0});
    return slots;
}

void KorMap_ReleaseLandTextures(CMyD3DApplication* app) {
    if (!app) return;
    for (IDirect3DTexture8*& t : app->apLandTextures) Release(&t);
}
