// The per-tick update. The behaviour programs are not written yet: objects stay
// where they were placed.
#include "creatures/update/object_update.h"

void TerrainObjects_UpdateBucket(TerrainObjects* store, int bucket, IDirect3DDevice8** ppDevice) {
    (void)store, (void)bucket, (void)ppDevice;
}
