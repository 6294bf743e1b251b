// Object variants. The variants are not built yet: no object changes its type.
#include "creatures/store/terrain_objects.h"

int TerrainObjects_UpdateVariants(TerrainObjects* store, int random) {
    (void)store;
    (void)random;
    return 0;
}
