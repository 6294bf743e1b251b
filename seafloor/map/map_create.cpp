// Building a new map: grid, generation, mesh, device buffers, textures and view.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/object/app_globals.h"
#include "colony/saves/save_file.h"
#include "colony/services/app_services.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "platform/window/sdlw_window.h"
#include "seafloor/environment/kor_environment.h"
#include "seafloor/map/map_local.h"
#include "seafloor/mapgen/mapgen.h"
#include "seafloor/sandbox/kor_sandbox.h"

using namespace kor_map;

namespace {

// Nothing sensible can be drawn without the map, so the game closes.
[[noreturn]] void map_out_of_memory(CMyD3DApplication* app) {
    Log("CreateNewMap: out of memory");
    sdlw_MessageBoxA(app->hWnd, "Not enough memory to build the map. The game must close.", "Out of memory",
                     MB_ICONERROR);
    exit(1);
}

// A fresh tile before the clear gives it its reset values.
void new_tile(MapTile* t) {
    memset(t, 0, sizeof *t);
    t->nBuilding = -1;
    t->lBuildingId = -1;
    t->lGroupId = -1;
    snprintf(t->szTreasure, sizeof t->szTreasure, "-1");
}

void make_grid(CMyD3DApplication* app, int n) {
    g_ppMapRows = (MapTile**)calloc((size_t)n, sizeof(MapTile*));
    if (!g_ppMapRows) map_out_of_memory(app);
    for (int r = 0; r < n; ++r) {
        g_ppMapRows[r] = (MapTile*)malloc((size_t)n * sizeof(MapTile));
        if (!g_ppMapRows[r]) map_out_of_memory(app);
        for (int c = 0; c < n; ++c) new_tile(&g_ppMapRows[r][c]);
    }
}

IDirect3DVertexBuffer8* make_vb(CMyD3DApplication* app, UINT bytes, DWORD usage, DWORD fvf, D3DPOOL pool) {
    IDirect3DVertexBuffer8* vb = nullptr;
    if (!app->pd3dDevice || bytes == 0) return nullptr;
    if (FAILED(app->pd3dDevice->CreateVertexBuffer(bytes, usage, fvf, pool, &vb))) return nullptr;
    return vb;
}

// A slot array of count textures, made when there is none.
IDirect3DTexture8** texture_slots(CMyD3DApplication* app, IDirect3DTexture8** slots, int count) {
    if (slots || count <= 0) return slots;
    slots = (IDirect3DTexture8**)calloc((size_t)count, sizeof(IDirect3DTexture8*));
    if (!slots) map_out_of_memory(app);
    return slots;
}

// Loads the frames "<prefix><number>.bmp" into the slots; a frame that does not load
// leaves its slot null. The loader may move the current folder, so the land folder
// is made current again after each.
void load_frames(CMyD3DApplication* app, const char* folder, IDirect3DTexture8** slots, int count, int first,
                 const char* format, const char* prefix, UINT mips, bool priority) {
    for (int i = 0; i < count; ++i) {
        char name[160];
        snprintf(name, sizeof name, format, prefix, i + first);
        slots[i] = nullptr;
        if (FAILED(KorApp_CreateTexture(app->pd3dDevice, name, &slots[i], mips))) slots[i] = nullptr;
        KorDir_Set(folder);
        if (priority && slots[i]) slots[i]->SetPriority(3);
    }
}

void set_float_state(CMyD3DApplication* app, D3DRENDERSTATETYPE state, float value) {
    DWORD bits;
    memcpy(&bits, &value, sizeof bits);
    app->pd3dDevice->SetRenderState(state, bits);
}

}  // namespace

void CMyD3DApplication_CreateNewMap(CMyD3DApplication* app) {
    if (!app) return;
    // Vertex indices are 16-bit: (N + 1)^2 may not exceed 65,536.
    if (g_nMapSize < 1) g_nMapSize = 1;
    if (g_nMapSize > 255) g_nMapSize = 255;
    const int n = g_nMapSize;
    const int vertices = (n + 1) * (n + 1);

    Log("pm1");
    app->nTerrainVertices = vertices;
    free(app->pTerrainVertices);
    app->pTerrainVertices = (TerrainVertex*)calloc((size_t)vertices, sizeof(TerrainVertex));
    if (!app->pTerrainVertices) map_out_of_memory(app);
    Log("pm2");
    make_grid(app, n);
    Log("pm3");
    Map_ResetBuildings();
    Log("pm4");
    App_GenerateMap(app, KorSandbox_MapModel(), KorSandbox_MapRichness());
    Log("pm5");
    App_BuildTerrainVertices(app);
    Log("pm6");
    for (int i = 0; i < KOR_LAND_TEXTURES; ++i) {
        free(app->aTerrainIndexLists[i].pIndices);
        app->aTerrainIndexLists[i].pIndices = nullptr;
        app->aTerrainIndexLists[i].nCount = 0;
    }
    Log("pm7");
    // The textures themselves were released with the previous map.
    for (int i = 0; i < KOR_LAND_TEXTURES; ++i) app->apLandTextures[i] = nullptr;
    Log("pm8");
    App_BuildTerrainStrips(app);
    Log("pm9");
    App_UpdateTerrainNormals(app);
    Log("pm10");

    const DWORD soft = D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING;
    Release(&app->pTerrainHWVB);
    app->pTerrainHWVB = make_vb(app, (UINT)vertices * 32, D3DUSAGE_WRITEONLY, 0x112, app->poolManaged);
    Log("pm11");
    Release(&app->pTerrainVB);
    app->pTerrainVB = make_vb(app, (UINT)vertices * 32, soft, 0x112, app->poolSystemMem);
    Log("pm12");
    Release(&app->pCausticUVVB);
    app->pCausticUVVB = make_vb(app, (UINT)vertices * 8, soft, 0, app->poolSystemMem);
    Log("pm13");
    Release(&app->pOuterVB);
    Release(&app->pOuterIB);
    app->pOuterVB = make_vb(app, (UINT)(app->nOuterVertices > 0 ? app->nOuterVertices : 0) * 32,
                            D3DUSAGE_WRITEONLY, 0x112, app->poolManaged);
    for (int i = 0; i < KOR_LAND_TEXTURES; ++i) Release(&app->apLandIB[i]);

    App_UpdateTerrainNormals(app);
    Log("pm14");
    App_FillTerrainBuffers(app);
    Log("pm15");
    Release(&app->pTerrainProcessedVB);
    app->pTerrainProcessedVB = make_vb(app, (UINT)vertices * 40, soft, 0x2C4, app->poolTerrainIB);
    Log("pm16");
    App_CreateTerrainIndexBuffers(app);
    Log("pm17");

    char folder[KOR_PATH_SIZE];
    int len = snprintf(folder, sizeof folder, "%s\\land_graphics", g_szGameDir);
    if (len < 0 || (size_t)len >= sizeof folder) folder[0] = '\0';  // too long: never a cut path
    KorDir_Set(folder);
    load_frames(app, folder, app->apLandTextures, LandLists(app), 1, "%s%d.bmp", g_szLandTextures, 3, true);
    app->apSurfaceTextures = texture_slots(app, app->apSurfaceTextures, app->nSurfaceTextures);
    load_frames(app, folder, app->apSurfaceTextures, app->nSurfaceTextures, 0, "%s%d.bmp", g_szSurfaceTextures, 1,
                false);
    app->apCausticTextures = texture_slots(app, app->apCausticTextures, app->nCausticTextures);
    load_frames(app, folder, app->apCausticTextures, app->nCausticTextures, 0, "%s%02d.bmp", g_szCausticTextures,
                3, false);
    Log("land graphics - OK");

    CMyD3DApplication_EnableMapLights(app, 0);

    const UINT w = app->d3dsdBackBuffer.Width, h = app->d3dsdBackBuffer.Height;
    // A device without a back buffer yet has no shape: the projection takes 4:3.
    float aspect = KorApp_NoteAspect(h ? (float)w / (float)h : 4.0f / 3.0f);
    D3DXMATRIX proj;
    D3DXMatrixPerspectiveFovLH(&proj, KorApp_FovY(), aspect, 1.0f, g_fEffectsViewDistance);
    app->matProj = proj;

    float start = 15.0f;
    float end = g_fEffectsViewDistance - 15.0f;
    float density = 2.3f / end;
    if (KorEnv_Fog(&start, &end)) density = 2.3f / end;
    app->fFogStart = start;
    app->fFogEnd = end;
    app->fFogDensity = density;
    if (app->pd3dDevice) {
        app->pd3dDevice->SetRenderState(D3DRS_FOGCOLOR, g_dwFogColor);
        set_float_state(app, D3DRS_FOGSTART, start);
        set_float_state(app, D3DRS_FOGEND, end);
        set_float_state(app, D3DRS_FOGDENSITY, density);
    }
}
