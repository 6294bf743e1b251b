// Rebuilding what depends on the map once a file has been read: normals, the
// terrain's device buffers and index buffers, and the player's profile.
#include <cstdio>

#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/profiles/profile.h"
#include "colony/saves/save_file.h"
#include "colony/saves/save_hooks.h"
#include "colony/services/app_services.h"
#include "platform/runtime/kor_path.h"

namespace {

void Log(const char* text) {
    if (g_bLogEnabled) WriteLog(text, 1);
}

// Releases the buffer and makes it again; null when there is no device or it refuses.
void Remake(CMyD3DApplication* app, IDirect3DVertexBuffer8** vb, long bytes, DWORD usage, DWORD fvf, D3DPOOL pool) {
    if (*vb) (*vb)->Release();
    *vb = nullptr;
    if (!app->pd3dDevice || bytes <= 0) return;
    if (FAILED(app->pd3dDevice->CreateVertexBuffer((UINT)bytes, usage, fvf, pool, vb))) *vb = nullptr;
}

}  // namespace

void SF_Hook_AfterLoad(CMyD3DApplication* app) {
    if (!app) return;
    // The sounds of the game before are gone; the objects read start theirs again
    // on their first update.
    KorApp_DeleteAllSounds();
    KorDir_Set(g_szGameDir);
    const int step = SF_Hook_LastStep();
    const long verts = app->nTerrainVertices;
    const DWORD soft = D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING;
    SF_Hook_LoadingStep(app, step + 1);
    Log("lg6");
    App_UpdateTerrainNormals(app);
    Log("lg7");
    Remake(app, &app->pTerrainHWVB, verts * 32, D3DUSAGE_WRITEONLY, 0x112, app->poolManaged);
    SF_Hook_LoadingStep(app, step + 2);
    Log("lg8");
    Remake(app, &app->pTerrainVB, verts * 32, soft, 0x112, app->poolSystemMem);
    Log("lg9");
    Remake(app, &app->pCausticUVVB, verts * 8, soft, 0, app->poolSystemMem);
    SF_Hook_LoadingStep(app, step + 3);
    Log("lg10");
    if (app->pOuterIB) app->pOuterIB->Release();
    app->pOuterIB = nullptr;
    Remake(app, &app->pOuterVB, (long)app->nOuterVertices * 32, D3DUSAGE_WRITEONLY, 0x112, app->poolManaged);
    for (int i = 0; i < app->nLandTextures && i < KOR_LAND_TEXTURES; ++i) {
        if (app->apLandIB[i]) app->apLandIB[i]->Release();
        app->apLandIB[i] = nullptr;
    }
    App_UpdateTerrainNormals(app);
    Log("lg11");
    App_FillTerrainBuffers(app);
    SF_Hook_LoadingStep(app, step + 4);
    Log("lg12");
    Remake(app, &app->pTerrainProcessedVB, verts * 40, soft, 0x2C4, app->poolTerrainIB);
    Log("lg13");
    App_CreateTerrainIndexBuffers(app);
    Log("lg14");
    if (g_pPlayerProfile) {
        char file[160];
        snprintf(file, sizeof file, "%s.apf", g_pPlayerProfile->szName);
        Profile_Load(file);
    }
    SF_Hook_LoadingStep(app, step + 5);
}
