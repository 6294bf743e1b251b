// The object store and the counters the objects share.
#include "creatures/store/terrain_objects.h"

TerrainObjects g_TerrainObjects = {};
int32_t g_lIdGenerator = 0;
int g_nEnemyObjects = 0;
TerrainObject* g_apDockObjects[50] = {};
int g_nNextLightId = 10;
