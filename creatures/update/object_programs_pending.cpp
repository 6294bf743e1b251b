// Defaults of the behaviour programs of moving objects (roaming, docking, attacking,
// shots), which are being built elsewhere: every object stays where it is.
#include "creatures/update/object_update.h"

int Wp2_UpdateUnit(TerrainObjects* store, TerrainObject* object, int typeIndex, IDirect3DDevice8** ppDevice, int r,
                   MoveScratch* scratch) {
    (void)store, (void)object, (void)typeIndex, (void)ppDevice, (void)r, (void)scratch;
    return 0;
}

int Wp2_UpdatePath(TerrainObjects* store, TerrainObject* object, int typeIndex, IDirect3DDevice8** ppDevice, int r,
                   MoveScratch* scratch) {
    (void)store, (void)object, (void)typeIndex, (void)ppDevice, (void)r, (void)scratch;
    return 0;
}

int Wp2_UpdateRoam(TerrainObjects* store, TerrainObject* object, int typeIndex, IDirect3DDevice8** ppDevice, int r,
                   MoveScratch* scratch) {
    (void)store, (void)object, (void)typeIndex, (void)ppDevice, (void)r, (void)scratch;
    return 0;
}
