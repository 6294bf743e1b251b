// The save reader's calls into the map generator, the tube layers and the models.
#include "app/object/app_object.h"
#include "colony/layers/layers.h"
#include "colony/saves/save_hooks.h"
#include "seafloor/map/map_device.h"
#include "seafloor/mapgen/mapgen.h"

void SF_Hook_MapAllocated(CMyD3DApplication* app) {
    App_GenerateMap(app, 1, 1);
    App_BuildTerrainVertices(app);
    // A mission start file is read over the running map, whose land textures are
    // still in their slots: dropping them would leak them.
    KorMap_ReleaseLandTextures(app);
}

void SF_Hook_ResetTile(int row, int col) { Map_ClearTile(row, col); }

void SF_Hook_ResetLayers(void) { KorLayer_Free(); }

// The models are loaded on first use while drawing until the loader of building
// models exists; nothing needs them while the file is read.
void SF_Hook_BuildingPlaced(CMyD3DApplication* app, int type) {
    (void)app;
    (void)type;
}
