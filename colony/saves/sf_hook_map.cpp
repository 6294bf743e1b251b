// The save reader's calls into the map generator, the tube layers and the models.
#include "app/object/app_object.h"
#include "colony/layers/layers.h"
#include "colony/saves/save_hooks.h"
#include "seafloor/mapgen/mapgen.h"

void SF_Hook_MapAllocated(CMyD3DApplication* app) {
    App_GenerateMap(app, 1, 1);
    App_BuildTerrainVertices(app);
    // The textures were the caller's to release with the previous map.
    for (int i = 0; app && i < app->nLandTextures && i < KOR_LAND_TEXTURES; ++i) app->apLandTextures[i] = nullptr;
}

void SF_Hook_ResetTile(int row, int col) { Map_ClearTile(row, col); }

void SF_Hook_ResetLayers(void) { KorLayer_Free(); }

// The models are loaded on first use while drawing until the loader of building
// models exists; nothing needs them while the file is read.
void SF_Hook_BuildingPlaced(CMyD3DApplication* app, int type) {
    (void)app;
    (void)type;
}
