// The change-device command: the framework changes the device, then the map's
// buffers, land, surface and caustic textures and the panel pictures are made again.
#include "app/devices/d3d_devices.h"
#include "app/devobjects/device_objects.h"
#include "app/framework/framework.h"
#include "app/models/d3d_util.h"
#include "app/object/app_globals.h"
#include "colony/buildings/building.h"
#include "seafloor/map/map_device.h"

void CMyD3DApplication_UserSelectNewDevice(CMyD3DApplication* app) {
    if (!app) return;
    if (!app->bActive || !app->bReady) {
        App_Log("desc.p. graphics - OK", 1);
        return;
    }
    CD3DApplication_Pause(app, 1);
    if (FAILED(CD3DApplication_UserSelectNewDevice(app)) || !app->pd3dDevice) return;

    KorMap_RemakeTerrainBuffers(app, nullptr);
    App_Log("Terrain indices loaded - OK", 1);

    KorMap_LoadTextures(app);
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
