// The objects that live inside and dock at finished buildings. Docking points are not
// built yet, so no object is attached to a building.
#include "creatures/spawn/object_spawn.h"

void TerrainObjects_AddDockObjectsOn(TerrainObjects* store, int layer, int row, int col, int32_t buildingId) {
    (void)store, (void)layer, (void)row, (void)col, (void)buildingId;
}

void TerrainObjects_AddDockObjects(TerrainObjects* store, int row, int col, int32_t buildingId) {
    TerrainObjects_AddDockObjectsOn(store, 0, row, col, buildingId);
}
