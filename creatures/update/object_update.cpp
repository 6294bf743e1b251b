// The object tick: one draw per list, the static list, and what every list's update
// shares (lazy model loading, the ambient sounds, the step length).
#include "creatures/update/object_update.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "creatures/models/object_models.h"
#include "creatures/services/object_services.h"
#include "creatures/spawn/object_spawn.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_runtime.h"

namespace {

// The product feeds the size thresholds in Wp2_PlayAmbient: extents of 4, 4 and 4 give 64, which
// is above its limit of 60.
float ExtentVolume(const TerrainObjectType* type) {
    return type->vExtent[0] * type->vExtent[1] * type->vExtent[2];
}

void UpdateStatic(TerrainObjects* store, IDirect3DDevice8** ppDevice, int r) {
    TerrainObject* o = TerrainObjects_Head(store, KOR_BUCKET_STATIC);
    while (o) {
        // Read before the body runs, because the object may be deleted below and its link must not
        // be followed afterwards.
        TerrainObject* next = o->pNext;
        TerrainObjectType* type = Wp2_Begin(store, o, ppDevice);
        if (!type) {
            o = next;
            continue;
        }
        if (Wp2_AmbientDue(store, o, o->nType, r)) Wp2_PlayAmbient(o, type, ExtentVolume(type), o->vPos);
        // r is the list's single draw, so within one tick the demolished objects that reach this
        // test all go or all stay.
        if (strcmp(type->szModel, "demolished") == 0 && r <= 149) {
            TerrainObjects_Delete(store, o);
        } else {
            o->fAnimPhase += 0.02f;
        }
        o = next;
    }
}

}  // namespace

void TerrainObjects_UpdateBucket(TerrainObjects* store, int bucket, IDirect3DDevice8** ppDevice) {
    // Drawn before the store and bucket are checked, so each call advances the random sequence by
    // at least one value, even when nothing is updated.
    int r = zr_rand();
    if (!store) return;
    switch (bucket) {
    case KOR_BUCKET_STATIC:
        UpdateStatic(store, ppDevice, r);
        break;
    case KOR_BUCKET_INSIDE:
        UpdateBucket1(store, ppDevice, r);
        break;
    case KOR_BUCKET_MOVING:
    case KOR_BUCKET_ENEMY:
        Wp2_UpdateMoving(store, bucket, ppDevice, r);
        break;
    default:
        break;
    }
}

void Wp2_LoadModels(TerrainObjects* store, TerrainObject* object, int typeIndex, IDirect3DDevice8** ppDevice) {
    if (!store || typeIndex < 0 || typeIndex >= store->nTypes) return;
    TerrainObjectType* type = store->ppTypes[typeIndex];
    if (type->bModelsLoaded) return;
    TerrainObjects_LoadTypeModels(store, typeIndex);
    TerrainObject_LoadParticleTexture(object, ppDevice, type);
}

TerrainObjectType* Wp2_Begin(TerrainObjects* store, TerrainObject* object, IDirect3DDevice8** ppDevice) {
    TerrainObjectType* type = TerrainObjects_TypeOf(store, object);
    if (!type) return nullptr;
    Wp2_LoadModels(store, object, object->nType, ppDevice);
    TerrainObject_UpdateVisibility(object, store);
    return type;
}

int Wp2_AmbientDue(TerrainObjects* store, TerrainObject* object, int typeIndex, int r) {
    // No types, no window: the modulo below would divide by zero.
    if (!store || !object || store->nTypes <= 0 || typeIndex < 0 || typeIndex >= store->nTypes) return 0;
    const TerrainObjectType* type = store->ppTypes[typeIndex];
    // Written as a negated comparison so that a NaN distance also counts as too far.
    if (type->bLoopSound || !(object->fCameraDistance < 80.0f)) return 0;
    // With 50 types and r = 123 the window value is 23, which lets type indices 19 to 23 through.
    // This spreads the sounds over the types from tick to tick.
    int window = r % store->nTypes;
    if (window < typeIndex || window > typeIndex + 4) return 0;
    // A second draw is needed because r has already chosen the window. It is made only for objects
    // that pass every earlier test, so the number of draws per tick varies.
    return zr_rand() % 100 <= 7;
}

void Wp2_PlayAmbient(const TerrainObject* object, const TerrainObjectType* type, float volume, const float* at) {
    char file[80];
    snprintf(file, sizeof(file), "%s.wav", type->szSound);
    // The limit is exclusive: a volume of exactly 60 gives class 2. The next line overrides this
    // only for small inside-building types, so one of volume 64 keeps class 1.
    int distanceClass = volume > 60.0f ? 1 : 2;
    if (type->bInsideBuilding && volume <= 16.0f) distanceClass = 3;
    Spawn_PlayOnce(file, at, distanceClass, object->lId);
}

float Wp2_Step(TerrainObject* object, const TerrainObjectType* type) {
    // The unsigned subtraction wraps and is then read as signed, so the difference survives a
    // rollover of the clock: from 0xFFFFFFF0 to 0x10 it is 32. Widening to 64 bits first keeps
    // llabs defined for the most negative value.
    int64_t dt = llabs((int64_t)(int32_t)(g_tNow - (DWORD)object->tLastUpdate));
    // After a long pause the object moves as if 200 ms had passed instead of leaping ahead.
    if (dt > 200) dt = 200;
    object->tLastUpdate = (int)g_tNow;
    // Speed is per second and dt in ms: speed 3 over 50 ms gives 0.15. Inside_MoveStep multiplies
    // vStep by this length.
    object->fStepLength = (float)dt * type->fMovingSpeed * 0.001f;
    return (float)dt;
}
