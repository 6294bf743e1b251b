// The particle systems of objects: made from the type's particle settings, their
// emitter following the object, drawn while it is visible, freed with it.
#include <cstdlib>

#include "creatures/particles/particles.h"
#include "creatures/services/object_services.h"
#include "platform/runtime/kor_runtime.h"
#include "ui/menu/menu.h"

namespace {

IDirect3DDevice8* DeviceOf(IDirect3DDevice8** ppDevice) {
    return ppDevice ? *ppDevice : nullptr;
}

// The world matrix's point transform (row vectors, divided by w); false when w is
// too small to divide by.
bool Transform(const float* m, const float* p, float* out) {
    const float w = p[0] * m[3] + p[1] * m[7] + p[2] * m[11] + m[15];
    if (!(w > 1e-6f || w < -1e-6f))
        return false;
    for (int c = 0; c < 3; ++c)
        out[c] = (p[0] * m[c] + p[1] * m[4 + c] + p[2] * m[8 + c] + m[12 + c]) / w;
    return true;
}

}  // namespace

void TerrainObject_CreateParticles(TerrainObject* object, IDirect3DDevice8** ppDevice,
                                   const TerrainObjectType* type) {
    if (!object || !type || type->nUseParticles <= 0)
        return;
    const int count = type->bAutoNumParticles ? 10 : (int)(uint16_t)type->nParticles;
    TerrainObject_FreeParticles(object);
    if (type->bRandomParticlesPosition) {
        // A random tile point is drawn, but the emitter still starts at the object.
        zr_rand();
        zr_rand();
    }
    ParticleSystem* s = static_cast<ParticleSystem*>(calloc(1, sizeof(ParticleSystem)));
    if (!s)
        return;
    const float* at = type->vParticlesXYZ;
    Part_Construct(s, type->nParticlesEffect, count, 0xFFFFFFFFu, at[0], at[1], at[2]);
    s->vEmitter[0] = object->vPos[0], s->vEmitter[1] = object->vPos[1], s->vEmitter[2] = object->vPos[2];
    Part_Init(s);
    object->pParticles = s;
    if (!g_bAtMainMenu)
        TerrainObject_LoadParticleTexture(object, ppDevice, type);
}

void TerrainObject_LoadParticleTexture(TerrainObject* object, IDirect3DDevice8** ppDevice,
                                       const TerrainObjectType* type) {
    if (!object || !object->pParticles || !type)
        return;
    Part_LoadTextures(object->pParticles, DeviceOf(ppDevice), type->szParticlesTexture, type->nParticlesTextures);
}

void TerrainObjects_LoadAllParticleTextures(TerrainObjects* store) {
    if (!store)
        return;
    for (int list = 0; list < KOR_BUCKETS; ++list) {
        for (TerrainObject* o = TerrainObjects_Head(store, list); o; o = o->pNext) {
            if (const TerrainObjectType* type = TerrainObjects_TypeOf(store, o))
                TerrainObject_LoadParticleTexture(o, store->ppDevice, type);
        }
    }
}

void TerrainObject_MoveParticles(TerrainObject* object, const float* point) {
    if (object && object->pParticles)
        Part_MoveTo(object->pParticles, point);
}

void TerrainObject_DrawParticles(TerrainObject* object, IDirect3DDevice8** ppDevice) {
    if (object && object->pParticles && object->bVisible)
        PART_Draw(object->pParticles, DeviceOf(ppDevice));
}

void TerrainObject_UpdateParticles(TerrainObject* object, const TerrainObjectType* type) {
    if (!object || !object->pParticles || !type || type->nUseParticles <= 0)
        return;
    ParticleSystem* s = object->pParticles;
    // USE_PARTICLES 1 emits from the object's position, higher values from the
    // type's particle point carried by the object's world matrix.
    float* e = s->vEmitter;
    if (type->nUseParticles == 1 || !object->pmWorld || !Transform(object->pmWorld, type->vParticlesXYZ, e)) {
        e[0] = object->vPos[0], e[1] = object->vPos[1], e[2] = object->vPos[2];
    }
    for (int c = 0; c < 3; ++c)
        s->vVelocity[c] = object->fStepLength * object->vStep[c];
    Part_Update(s);
}

void TerrainObject_FreeParticles(TerrainObject* object) {
    if (!object || !object->pParticles)
        return;
    Part_Free(object->pParticles);
    free(object->pParticles);
    object->pParticles = nullptr;
}
