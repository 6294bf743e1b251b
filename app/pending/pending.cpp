// Defaults of the entry points whose modules are being built elsewhere (see pending.h).
#include "app/pending/pending.h"

void TerrainObjects_MoveDockPoint(TerrainObjects* store, TerrainObject* object, float dx, float dy, float dz,
                                  int which) {
    (void)store, (void)object, (void)dx, (void)dy, (void)dz, (void)which;
}
