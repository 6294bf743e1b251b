// Releasing what an object holds before its record is freed, and the tile whose
// docking place a docking vehicle holds.
#include <cmath>
#include <cstdlib>

#include "colony/buildings/building.h"
#include "colony/services/app_services.h"
#include "colony/services/game_services.h"
#include "creatures/services/object_services.h"
#include "creatures/store/terrain_objects.h"
#include "seafloor/map/map_tile.h"

int DockTile(const TerrainObject* object, int* row, int* col) {
    if (!object || !row || !col) return 0;
    const Building* type = nullptr;
    for (int i = 0; g_ppBuildings && i < g_nBuildings && !type; ++i)
        if (g_ppBuildings[i] && g_ppBuildings[i]->lId == object->lDockBuildingId) type = g_ppBuildings[i];
    if (type) {
        *row = TerrainObjects_Trunc((object->vHome[2] - 0.45f * type->fSizeZ) * 0.33333334f + 0.5f);
        *col = TerrainObjects_Trunc((object->vHome[0] - 0.45f * type->fSizeX) * 0.33333334f + 0.5f);
    } else {
        *row = TerrainObjects_Trunc(std::floor(object->vHome[2] / 3.0f));
        *col = TerrainObjects_Trunc(std::floor(object->vHome[0] / 3.0f));
    }
    return g_ppMapRows && *row >= 0 && *col >= 0 && *row < g_nMapSize && *col < g_nMapSize;
}

void TerrainObject_Release(TerrainObject* object) {
    if (!object) return;
    // A vehicle past the approach holds the docking place of its building's origin
    // tile, where the docking took it (the tile under its home point is another one
    // for a building of more than one tile).
    int row = 0, col = 0;
    if (object->nState > 2 && object->lDockBuildingId >= 0 && DockTile(object, &row, &col))
        g_ppMapRows[row][col].bDockTaken = 0;
    KorApp_StopSound(object->lId);
    if (object->nLight > 0) Game_LightEnable(object->nLight, 0);
    free(object->pmWorld);
    object->pmWorld = nullptr;
    TerrainObject_FreeParticles(object);
}
