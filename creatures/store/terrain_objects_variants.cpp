// Object variants: an object becomes one of its type's variants when the colony's
// moods no longer suit its type, or at random while it is out of sight.
#include "creatures/spawn/object_spawn.h"
#include "creatures/store/terrain_objects.h"
#include "platform/runtime/kor_runtime.h"

namespace {
int (*s_variantsHook)(TerrainObjects*, int) = nullptr;
}  // namespace

void TerrainObjects_SetVariantsHook(int (*hook)(TerrainObjects* store, int random)) { s_variantsHook = hook; }

int TerrainObjects_UpdateVariants(TerrainObjects* store, int random) {
    if (s_variantsHook) return s_variantsHook(store, random);
    if (!store) return 0;
    int changed = 0;
    for (int list = 0; list < KOR_BUCKETS; ++list)
        for (TerrainObject* o = TerrainObjects_Head(store, list); o; o = o->pNext) {
            const TerrainObjectType* type = TerrainObjects_TypeOf(store, o);
            if (!type) continue;
            int to = -1;
            if (random) {
                const int v = zr_rand() % 2 == 0 ? type->nVariant1 : type->nVariant2;
                if (TerrainObjects_TypeStatus(store, v) == 2 && !o->bVisible) to = v;
            } else if (TerrainObjects_TypeStatus(store, o->nType) == 0) {
                if (TerrainObjects_TypeStatus(store, type->nVariant1) == 1)
                    to = type->nVariant1;
                else if (TerrainObjects_TypeStatus(store, type->nVariant2) == 1)
                    to = type->nVariant2;
            }
            if (to < 0) continue;
            TerrainObjects_ChangeType(store, o, to);
            ++changed;
        }
    return changed;
}
