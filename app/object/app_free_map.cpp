// Freeing a map before another replaces it: its lights, grid, device buffers,
// textures, effects and particle systems, each step noted in "launch.log".
#include <cstdlib>

#include "app/object/app_globals.h"
#include "app/object/app_local.h"
#include "colony/saves/save_file.h"
#include "creatures/particles/particles.h"
#include "seafloor/map/map_device.h"
#include "seafloor/map/map_rows.h"

namespace {



// Tears the current map down in a fixed sequence: lights, vertex memory, grid, device buffers,
// index lists, textures, then effects and particles. Pointers are nulled as their objects go, so a
// second run finds nothing left of the old map except the fresh particle head, which it replaces.
// The list walks read the next link before freeing a record and stop at a fixed cap.
void ReleaseFrames(IDirect3DTexture8** frames, int count) {
    for (int i = 0; frames && i < count; ++i) App_Release(frames[i]);
}

}  // namespace

void App_FreeParticleSystems(CMyD3DApplication* app) {
    int n = 0;
    for (ParticleSystem* s = app->pParticles; s && n < KOR_MAX_PARTICLE_SYSTEMS; ++n) {
        ParticleSystem* next = s->pNext;
        Part_Free(s);
        free(s);
        s = next;
    }
    app->pParticles = nullptr;
}

void App_FreeEffectNodes(CMyD3DApplication* app) {
    int n = 0;
    for (EffectNode* e = app->pEffectNodes; e && n < KOR_MAX_EFFECT_NODES; ++n) {
        EffectNode* next = e->pNext;
        free(e);
        e = next;
    }
    app->pEffectNodes = nullptr;
}

void App_FreeMapGrid(void) {
    KorMap_FreeRows(g_ppMapRows);
    g_ppMapRows = nullptr;
}

void CMyD3DApplication_FreeMap(CMyD3DApplication* app) {
    if (!app) return;
    // Has to precede freeing the grid, because the lights to switch off are found through the
    // tiles' light records.
    CMyD3DApplication_EnableMapLights(app, 0);
    App_Log("om1", 1);
    free(app->pTerrainVertices);
    app->pTerrainVertices = nullptr;
    App_Log("om2", 1);
    Map_ResetBuildings();
    App_FreeMapGrid();
    App_Log("om3", 1);
    App_Release(app->pTerrainHWVB);
    App_Log("om7", 1);
    App_Release(app->pTerrainVB);
    App_Log("om8", 1);
    App_Release(app->pCausticUVVB);
    App_Log("om9", 1);
    App_Release(app->pOuterVB);
    App_Release(app->pOuterIB);
    App_Log("om10", 1);
    // Bound by reference so that the array's own slots become null, not a copy of them.
    for (IDirect3DIndexBuffer8*& ib : app->apLandIB) App_Release(ib);
    App_Log("om5", 1);
    for (TerrainIndexList& list : app->aTerrainIndexLists) {
        free(list.pIndices);
        list.pIndices = nullptr;
    }
    App_Log("om4", 1);
    // Keeps each count at 0 while its index array is null.
    for (TerrainIndexList& list : app->aTerrainIndexLists) list.nCount = 0;
    App_Log("om11", 1);
    App_Release(app->pTerrainProcessedVB);
    App_Log("om12", 1);
    KorMap_ReleaseLandTextures(app);
    App_Log("om13", 1);
    // Only the textures are released; the slot array and its count stay for the next map's frames.
    ReleaseFrames(app->apSurfaceTextures, app->nSurfaceTextures);
    App_Log("om14", 1);
    ReleaseFrames(app->apCausticTextures, app->nCausticTextures);
    App_FreeEffectNodes(app);
    App_FreeParticleSystems(app);
    // The list normally starts with a head system, so a new one replaces the freed one; it is null
    // when memory runs out.
    app->pParticles = App_NewParticleHead();
    App_Log("om15", 1);
}
