// Building a new map: grid, generation, mesh, device buffers, textures and view.
#include <cstdlib>
#include <cstring>

#include "app/object/app_globals.h"
#include "colony/saves/save_file.h"
#include "colony/services/app_services.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_settings.h"
#include "platform/window/sdlw_window.h"
#include "seafloor/environment/kor_environment.h"
#include "seafloor/map/map_device.h"
#include "seafloor/map/map_local.h"
#include "seafloor/map/map_rows.h"
#include "seafloor/mapgen/mapgen.h"
#include "seafloor/sandbox/kor_sandbox.h"

using namespace kor_map;

namespace {

// Nothing sensible can be drawn without the map, so the game closes.
[[noreturn]] void map_out_of_memory(CMyD3DApplication* app) {
    App_Log("CreateNewMap: out of memory", 1);
    sdlw_MessageBoxA(app->hWnd, "Not enough memory to build the map. The game must close.", "Out of memory",
                     MB_ICONERROR);
    exit(1);
}

// The launch-log line after each step of the terrain's device buffers.
void mark_buffers(CMyD3DApplication*, int step) {
    static const char* const kLines[] = {"pm11", "pm12", "pm13", "pm14", "pm15", "pm16"};
    App_Log(kLines[step - KOR_MAPBUF_HW_STREAM], 1);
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

    App_Log("pm1", 1);
    app->nTerrainVertices = vertices;
    free(app->pTerrainVertices);
    app->pTerrainVertices = (TerrainVertex*)calloc((size_t)vertices, sizeof(TerrainVertex));
    if (!app->pTerrainVertices) map_out_of_memory(app);
    App_Log("pm2", 1);
    // A map left in place behind the main menu goes with the new one.
    KorMap_FreeRows(g_ppMapRows);
    g_ppMapRows = KorMap_NewRows(n);
    if (!g_ppMapRows) map_out_of_memory(app);
    App_Log("pm3", 1);
    Map_ResetBuildings();
    App_Log("pm4", 1);
    App_GenerateMap(app, KorSandbox_MapModel(), KorSandbox_MapRichness());
    App_Log("pm5", 1);
    App_BuildTerrainVertices(app);
    App_Log("pm6", 1);
    for (int i = 0; i < KOR_LAND_TEXTURES; ++i) {
        free(app->aTerrainIndexLists[i].pIndices);
        app->aTerrainIndexLists[i].pIndices = nullptr;
        app->aTerrainIndexLists[i].nCount = 0;
    }
    App_Log("pm7", 1);
    // The textures themselves were released with the previous map; any left are
    // released, never dropped.
    KorMap_ReleaseLandTextures(app);
    App_Log("pm8", 1);
    App_BuildTerrainStrips(app);
    App_Log("pm9", 1);
    App_UpdateTerrainNormals(app);
    App_Log("pm10", 1);

    KorMap_RemakeTerrainBuffers(app, mark_buffers);
    App_Log("pm17", 1);

    if (!KorMap_LoadTextures(app)) map_out_of_memory(app);
    App_Log("land graphics - OK", 1);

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
