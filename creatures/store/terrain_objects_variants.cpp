// Object variants. The variants are not built yet: no object changes its type.
#include "creatures/store/terrain_objects.h"

namespace {
int (*s_variantsHook)(TerrainObjects*, int) = nullptr;
}  // namespace

void TerrainObjects_SetVariantsHook(int (*hook)(TerrainObjects* store, int random)) { s_variantsHook = hook; }

int TerrainObjects_UpdateVariants(TerrainObjects* store, int random) {
    return s_variantsHook ? s_variantsHook(store, random) : 0;
}
