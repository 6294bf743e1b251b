// The entry points without an application argument: each hands its request to the
// operation that does the work, on g_App or g_DisasterTypes.
#include "colony/services/game_services.h"

#include "app/object/app_object.h"
#include "colony/buildings/building.h"
#include "colony/demolition/demolition.h"
#include "colony/disasters/disaster.h"
#include "colony/modifiers/modifiers.h"
#include "colony/saves/save_file.h"
#include "colony/services/app_services.h"
#include "platform/runtime/kor_runtime.h"
#include "seafloor/map/map_tile.h"
#include "seafloor/terraform/terraform.h"

// Forwards requests that carry no application object to the operations that need one, filling in
// the shared g_App or g_DisasterTypes. Most calls pass straight through; a few check an id, a null
// pointer or the map's edge first, since they pick or change something themselves. Effects go
// through the KorApp_ wrapper instead, so they do nothing until an entry is installed there.
void Game_DestroyBuildingAt(int row, int col) { App_DestroyBuildingAt(&g_App, row, col); }

void Game_DestroyRandomBuilding(int32_t buildingId) {
    const int index = FindBuildingById(buildingId);
    if (index < 0 || index >= g_nBuildings || !g_ppBuildings || !g_ppBuildings[index])
        return;
    const Building* b = g_ppBuildings[index];
    // Must come before the draw, because the remainder below would divide by zero with no
    // instances.
    if (b->nPlaced <= 0 || !b->pPositions)
        return;
    // With 3 instances a draw of 7 picks entry 1. The position is copied, so it stays usable
    // whatever the demolition does to the list.
    const BuildingPosition p = b->pPositions[zr_rand() % b->nPlaced];
    App_DestroyBuildingAtOn(&g_App, p.nLayer, p.nRow, p.nCol);
}

int Game_StartDisaster(const char* code) { return DisasterList_Start(&g_DisasterTypes, code); }

int Game_ApplyModifier(const Modifier* modifier) {
    if (!modifier)
        return 0;
    App_ApplyModifier(&g_App, modifier, 1.0f);
    return 1;
}

void Game_SpawnEffect(int kind, int count, uint32_t colour, float x, float y, float z, float scale) {
    KorApp_SpawnEffect(&g_App, kind, count, colour, x, y, z, scale);
}

void Game_UpdateTerrainNormals(void) { App_UpdateTerrainNormals(&g_App); }

void Game_FillTerrainBuffers(void) { App_FillTerrainBuffers(&g_App); }

// Hands out the application's own array, not a copy, so writes through it change the terrain.
TerrainVertex* Game_TerrainVertices(void) { return g_App.pTerrainVertices; }

float Game_TileMinHeight(int row, int col) { return App_TileMinHeight(&g_App, row, col); }

void Game_LightEnable(int light, uint8_t on) { CMyD3DApplication_LightEnable(&g_App, (DWORD)light, on ? TRUE : FALSE); }

void Game_LowerTerrain(int row, int col, int mode) {
    const int larger = row > col ? row : col;
    // On a map of 64 tiles this admits rows and columns 2 to 61.
    if (row >= 2 && col >= 2 && larger < g_nMapSize - 2)
        App_LowerTerrain(&g_App, row, col, mode);
}

void Vertex_Construct(float* vertex, const float* position, const float* normal, float tu, float tv) {
    if (!vertex || !position || !normal) return;
    // Floats 0 to 2 take the position and 3 to 5 the normal, which leaves 6 and 7 for the texture
    // coordinates.
    for (int i = 0; i < 3; ++i) {
        vertex[i] = position[i];
        vertex[3 + i] = normal[i];
    }
    vertex[6] = tu;
    vertex[7] = tv;
}
