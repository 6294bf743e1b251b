// Releasing what an object holds before its record is freed.
#include <cstdlib>

#include "colony/services/app_services.h"
#include "colony/services/game_services.h"
#include "creatures/services/object_services.h"
#include "creatures/store/terrain_objects.h"
#include "seafloor/map/map_tile.h"

void TerrainObject_Release(TerrainObject* object) {
    if (!object) return;
    // A vehicle past the approach holds the docking place of the tile it docks at.
    if (object->nState > 2 && object->lDockBuildingId >= 0 && g_ppMapRows) {
        int row = TerrainObjects_Trunc(object->vHome[2] * 0.33333334f);
        int col = TerrainObjects_Trunc(object->vHome[0] * 0.33333334f);
        if (row >= 0 && col >= 0 && row < g_nMapSize && col < g_nMapSize) g_ppMapRows[row][col].bDockTaken = 0;
    }
    KorApp_StopSound(object->lId);
    if (object->nLight > 0) Game_LightEnable(object->nLight, 0);
    free(object->pmWorld);
    object->pmWorld = nullptr;
    TerrainObject_FreeParticles(object);
}
