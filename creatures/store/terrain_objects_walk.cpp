// The walks over the four lists that the frame drives.
#include "creatures/services/object_services.h"
#include "creatures/store/terrain_objects.h"
#include "creatures/update/object_update.h"

// Updates the lists in order from 0 to 3, handing each the caller's device pointer. A null store
// does nothing.
void TerrainObjects_ForEachBucket(TerrainObjects* store, IDirect3DDevice8** ppDevice) {
    if (!store) return;
    for (int b = 0; b < KOR_BUCKETS; ++b) TerrainObjects_UpdateBucket(store, b, ppDevice);
}

// Draws only, for objects whose type uses particles, with the device pointer kept in the store. It
// reads the store directly, so the store must exist.
void TerrainObjects_ForEachParticles(TerrainObjects* store) {
    for (int b = 0; b < KOR_BUCKETS; ++b) {
        for (TerrainObject* o = TerrainObjects_Head(store, b); o; o = o->pNext) {
            const TerrainObjectType* type = TerrainObjects_TypeOf(store, o);
            if (type && type->nUseParticles > 0) TerrainObject_DrawParticles(o, store->ppDevice);
        }
    }
}

// Advances the particles without drawing them, for the same objects that
// TerrainObjects_ForEachParticles draws; it needs no device.
void TerrainObjects_ForEachTypeParticles(TerrainObjects* store) {
    for (int b = 0; b < KOR_BUCKETS; ++b) {
        for (TerrainObject* o = TerrainObjects_Head(store, b); o; o = o->pNext) {
            const TerrainObjectType* type = TerrainObjects_TypeOf(store, o);
            if (type && type->nUseParticles > 0) TerrainObject_UpdateParticles(o, type);
        }
    }
}
