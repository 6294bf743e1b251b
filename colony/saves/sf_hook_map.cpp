// The save reader's calls into the map generator, the tube layers and the models.
#include "app/object/app_object.h"
#include "colony/layers/layers.h"
#include "colony/saves/save_hooks.h"
#include "colony/services/app_services.h"
#include "platform/runtime/kor_path.h"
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

// The loader moves the current directory through the model folders; the reader goes
// on in the folder it was reading from.
void SF_Hook_BuildingPlaced(CMyD3DApplication* app, int type) {
    char dir[KOR_PATH_SIZE];
    const int n = KorDir_Get(sizeof dir, dir);
    KorApp_LoadBuildingModels(app, type);
    if (n > 0 && (size_t)n < sizeof dir) KorDir_Set(dir);
}
