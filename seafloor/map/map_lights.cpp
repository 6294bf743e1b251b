// Switching the map's building lights.
#include "colony/services/app_state.h"
#include "app/object/app_object.h"
#include "seafloor/map/map_tile.h"

void CMyD3DApplication_EnableMapLights(CMyD3DApplication* app, BOOL on) {
    if (!app || !app->pd3dDevice || !g_ppMapRows) return;
    for (int r = 0; r < g_nMapSize; ++r) {
        const MapTile* row = g_ppMapRows[r];
        if (!row) continue;
        for (int c = 0; c < g_nMapSize; ++c) {
            // A fresh tile is zeroed, so its light index means nothing without a light record.
            // Device lights numbered below g_nLightIdBase keep their state.
            if (row[c].pLight && row[c].lLightIndex >= g_nLightIdBase) {
                app->pd3dDevice->LightEnable((DWORD)row[c].lLightIndex, on);
            }
        }
    }
}

// Passes index on with no check against g_nLightIdBase; a missing device gives D3DERR_INVALIDCALL.
HRESULT CMyD3DApplication_LightEnable(CMyD3DApplication* app, DWORD index, BOOL on) {
    if (!app || !app->pd3dDevice) return D3DERR_INVALIDCALL;
    return app->pd3dDevice->LightEnable(index, on);
}
