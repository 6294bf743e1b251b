// Look-ups over the four lists, walked 0 to 3 from head to tail.
#include <cmath>
#include <cstring>

#include "creatures/store/terrain_objects.h"

// The first match in list order wins; null means that no listed object has the id.
TerrainObject* TerrainObjects_FindById(const TerrainObjects* store, int32_t id) {
    for (int b = 0; b < KOR_BUCKETS; ++b) {
        for (TerrainObject* o = TerrainObjects_Head(store, b); o; o = o->pNext) {
            if (o->lId == id) return o;
        }
    }
    return nullptr;
}

// An unknown id writes 0, 0, 0, which the caller cannot tell from an object standing at the
// origin.
void TerrainObjects_GetPosById(const TerrainObjects* store, float* out, int32_t id) {
    if (!out) return;
    const TerrainObject* o = TerrainObjects_FindById(store, id);
    for (int i = 0; i < 3; ++i) out[i] = o ? o->vPos[i] : 0.0f;
}

namespace {

// The comparison is exact, including case, and an empty table slot matches nothing.
bool TypeHasModel(const TerrainObjectType* type, const char* model) {
    return type && strcmp(type->szModel, model) == 0;
}

}  // namespace

int TerrainObjects_CountByModel(const TerrainObjects* store, const char* model) {
    if (!store || !model) return 0;
    // The type table is searched first, so a model that no type has is answered without walking
    // the lists. Disabled types count as known here.
    bool known = false;
    for (int i = 0; i < store->nTypes && !known; ++i) known = TypeHasModel(store->ppTypes[i], model);
    if (!known) return 0;
    int count = 0;
    for (int b = 0; b < KOR_BUCKETS; ++b) {
        for (TerrainObject* o = TerrainObjects_Head(store, b); o; o = o->pNext) {
            if (TypeHasModel(TerrainObjects_TypeOf(store, o), model)) ++count;
        }
    }
    return count;
}

// Answers from the type table alone: 1 means an enabled type has this model, even when no object
// of it exists.
int TerrainObjects_HasModel(const TerrainObjects* store, const char* model) {
    if (!store || !model) return 0;
    for (int i = 0; i < store->nTypes; ++i) {
        const TerrainObjectType* type = store->ppTypes[i];
        if (TypeHasModel(type, model) && !type->bDisabled) return 1;
    }
    return 0;
}

int TerrainObjects_CountEnemiesNear(const TerrainObjects* store, float x, float y, float z) {
    int count = 0;
    for (TerrainObject* o = TerrainObjects_Head(store, KOR_BUCKET_ENEMY); o; o = o->pNext) {
        const TerrainObjectType* type = TerrainObjects_TypeOf(store, o);
        // Enemies already flagged bTargeted are left out, so the result can be lower than the
        // number of enemies in range.
        if (!type || !type->bEnemy || o->bTargeted) continue;
        float dx = o->vPos[0] - x, dy = o->vPos[1] - y, dz = o->vPos[2] - z;
        // The distance includes height. Offsets of 40, 20 and 30 give the root of 2900, about
        // 53.9, which counts; exactly 60 does not.
        if (std::sqrt(dx * dx + dy * dy + dz * dz) < 60.0f) ++count;
    }
    return count;
}

// Counts afresh from the lists and each object's current type, without reading or correcting
// g_nEnemyObjects.
int TerrainObjects_CountEnemies(const TerrainObjects* store) {
    int count = 0;
    for (int b = 0; b < KOR_BUCKETS; ++b) {
        for (TerrainObject* o = TerrainObjects_Head(store, b); o; o = o->pNext) {
            const TerrainObjectType* type = TerrainObjects_TypeOf(store, o);
            if (type && type->bEnemy) ++count;
        }
    }
    return count;
}
