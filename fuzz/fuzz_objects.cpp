// "terrain_objects.inf", the object types' table, with its links between types.
#include "creatures/store/terrain_objects.h"
#include "creatures/types/object_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TerrainObjects_LoadTypesFromText(&g_TerrainObjects, reinterpret_cast<const char*>(data), size);
    TerrainObjects_FreeTypes(&g_TerrainObjects);
    return 0;
}
