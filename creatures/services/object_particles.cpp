// The particle systems of objects. No particle system is made for objects yet, so
// there is nothing to move, draw or advance; freeing handles a bare record.
#include <cstdlib>

#include "creatures/services/object_services.h"

void TerrainObject_CreateParticles(TerrainObject* object, IDirect3DDevice8** ppDevice,
                                   const TerrainObjectType* type) {
    (void)object;
    (void)ppDevice;
    (void)type;
}

void TerrainObject_MoveParticles(TerrainObject* object, const float* point) {
    (void)object;
    (void)point;
}

void TerrainObject_DrawParticles(TerrainObject* object, IDirect3DDevice8** ppDevice) {
    (void)object;
    (void)ppDevice;
}

void TerrainObject_UpdateParticles(TerrainObject* object, const TerrainObjectType* type) {
    (void)object;
    (void)type;
}

void TerrainObject_FreeParticles(TerrainObject* object) {
    if (!object || !object->pParticles) return;
    free(object->pParticles);
    object->pParticles = nullptr;
}
