// The change-device command: the framework changes the device, then the map's
// buffers, land, surface and caustic textures and the panel pictures are made again.
#include <cstdio>

#include "app/devices/d3d_devices.h"
#include "app/devobjects/device_objects.h"
#include "app/framework/framework.h"
#include "app/models/d3d_util.h"
#include "app/object/app_globals.h"
#include "colony/buildings/building.h"
#include "seafloor/map/map_tile.h"

namespace {



void NewVB(CMyD3DApplication* app, IDirect3DVertexBuffer8** vb, int count, UINT stride, DWORD usage, DWORD fvf,
           D3DPOOL pool) {
    App_Release(*vb);
    if (count <= 0 || FAILED(app->pd3dDevice->CreateVertexBuffer((UINT)count * stride, usage, fvf, pool, vb))) {
        *vb = nullptr;
    }
}

// Frames "<prefix><n>.bmp" (or with two digits) from land_graphics; a frame that
// fails stays null.
void LoadFrames(CMyD3DApplication* app, IDirect3DTexture8** slots, int count, const char* format,
                const char* prefix, int first, UINT mips, DWORD priority) {
    for (int i = 0; slots && i < count; ++i) {
        char file[200];
        snprintf(file, sizeof file, format, prefix, first + i);
        App_Release(slots[i]);
        if (FAILED(D3DUtil_CreateTexture(app->pd3dDevice, file, &slots[i], mips)) || !slots[i]) {
            slots[i] = nullptr;
        } else if (priority) {
            slots[i]->SetPriority(priority);
        }
        App_SetGameSubdir("land_graphics");
    }
}

}  // namespace

void CMyD3DApplication_UserSelectNewDevice(CMyD3DApplication* app) {
    if (!app) return;
    if (!app->bActive || !app->bReady) {
        App_Log("desc.p. graphics - OK", 1);
        return;
    }
    CD3DApplication_Pause(app, 1);
    if (FAILED(CD3DApplication_UserSelectNewDevice(app)) || !app->pd3dDevice) return;

    const int n = app->nTerrainVertices;
    NewVB(app, &app->pTerrainHWVB, n, 32, D3DUSAGE_WRITEONLY, 0x112, app->poolManaged);
    NewVB(app, &app->pTerrainVB, n, 32, D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING, 0x112, app->poolSystemMem);
    NewVB(app, &app->pCausticUVVB, n, 8, D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING, 0, app->poolSystemMem);
    NewVB(app, &app->pOuterVB, app->nOuterVertices, 32, D3DUSAGE_WRITEONLY, 0x112, app->poolManaged);
    App_UpdateTerrainNormals(app);
    App_FillTerrainBuffers(app);
    NewVB(app, &app->pTerrainProcessedVB, n, 40, D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING, 0x2C4,
          app->poolTerrainIB);
    App_CreateTerrainIndexBuffers(app);
    App_Log("Terrain indices loaded - OK", 1);

    App_SetGameSubdir("land_graphics");
    int lands = app->nLandTextures < KOR_LAND_TEXTURES ? app->nLandTextures : KOR_LAND_TEXTURES;
    LoadFrames(app, app->apLandTextures, lands, "%s%d.bmp", g_szLandTextures, 1, 3, 3);
    LoadFrames(app, app->apSurfaceTextures, app->nSurfaceTextures, "%s%d.bmp", g_szSurfaceTextures, 0, 1, 0);
    LoadFrames(app, app->apCausticTextures, app->nCausticTextures, "%s%02d.bmp", g_szCausticTextures, 0, 3, 0);
    App_Log("land graphics - OK", 1);

    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i) {
        Building* b = g_ppBuildings[i];
        if (!b) continue;
        char file[380];
        KorBuildings_PictureName(i, file, sizeof file);
        App_Release(b->pPicture);
        if (FAILED(D3DUtil_CreateTexture(app->pd3dDevice, file, &b->pPicture, 1))) b->pPicture = nullptr;
    }
    CD3DApplication_Pause(app, 0);
    App_Log("desc.p. graphics - OK", 1);
}
