// Emptying the map of buildings, before a map is made, loaded or freed.
#include <cstdlib>

#include "app/object/app_globals.h"
#include "colony/buildings/building.h"
#include "colony/saves/save_file.h"
#include "colony/saves/save_hooks.h"
#include "creatures/store/terrain_objects.h"
#include "seafloor/map/map_tile.h"

void Map_ResetBuildings(void) {
    SF_Hook_ResetLayers();
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i) {
        Building* b = g_ppBuildings[i];
        if (!b) continue;
        free(b->pPositions);
        // Cleared with both counts so that a second reset frees only null and nothing walks the
        // freed list.
        b->pPositions = nullptr;
        b->nPlaced = 0;
        b->nActive = 0;
    }
    // No placed building is left to hold a light id, so numbering can start again.
    g_nNextLightId = g_nLightIdBase;
    // Without a grid only the building types and the light counter are reset.
    if (!g_ppMapRows) return;
    for (int r = 0; r < g_nMapSize; ++r) {
        if (!g_ppMapRows[r]) continue;
        for (int c = 0; c < g_nMapSize; ++c) SF_Hook_ResetTile(r, c);
    }
}
