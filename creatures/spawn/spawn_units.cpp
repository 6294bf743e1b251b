// Children and shots that units make while they run, each on its own timer.
#include <cstdlib>

#include "app/object/app_globals.h"
#include "colony/tables/type_tables.h"
#include "creatures/services/object_services.h"
#include "creatures/spawn/spawn_local.h"

namespace {

// Milliseconds between now and an earlier time, without overflow.
int64_t Since(int t) { return std::llabs((int64_t)(int32_t)g_tNow - (int64_t)t); }

// Places a new child or shot at the maker's position plus the offset, heading as the
// maker does.
void Launch(TerrainObject* made, const TerrainObject* maker, const float* offset) {
    made->lOwnerId = maker->lOwnerId;
    for (int i = 0; i < 3; ++i) {
        made->vPos[i] = maker->vPos[i] + offset[i];
        made->vStep[i] = maker->vStep[i];
    }
    made->fPitch = maker->fPitch;
    made->fYaw = maker->fYaw;
}

}  // namespace

int32_t TerrainObjects_SpawnChild(TerrainObjects* store, TerrainObject* object) {
    const TerrainObjectType* type = TerrainObjects_TypeOf(store, object);
    if (!type || type->nChildType < 0 || type->nChildType >= store->nTypes) return -1;
    if (object->lChildrenLeft < 1) return 0;
    if (Since(object->tLastChild) < 1000) return 1;
    object->tLastChild = (int)g_tNow;
    const TerrainObjectType* childType = store->ppTypes[type->nChildType];
    TerrainObject* child = TerrainObjects_AddObjectAt(store, Spawn_TileOf(object->vPos[2]),
                                                      Spawn_TileOf(object->vPos[0]), childType->szModel, 0, 0);
    if (!child) return object->lChildrenLeft;
    Launch(child, object, type->vChildPosition);
    TerrainObject_UpdateMatrix(child, 1);
    TerrainObject_MoveParticles(child, child->vPos);
    return --object->lChildrenLeft;
}

int32_t TerrainObjects_FireWeapon(TerrainObjects* store, TerrainObject* object) {
    const TerrainObjectType* type = TerrainObjects_TypeOf(store, object);
    if (!type || !g_pWeapons || type->nWeapon < 1 || type->nWeapon >= g_nWeapons) return -1;
    if (object->lAmmunition < 1) return 0;
    if (!object->bLocked) return 1;
    const WeaponType& weapon = g_pWeapons[type->nWeapon];
    // A rate of 0 would ask for an endless wait between shots: it never fires.
    if (weapon.fRate == 0.0f || 1000.0f / weapon.fRate > (float)Since(object->tLastShot)) return 1;
    object->tLastShot = (int)g_tNow;
    TerrainObject* shot = TerrainObjects_AddObjectAt(store, Spawn_TileOf(object->vPos[2]),
                                                     Spawn_TileOf(object->vPos[0]), weapon.szName, 1, 0);
    if (!shot) return object->lAmmunition;
    Launch(shot, object, type->vWeaponPosition);
    const TerrainObjectType* shotType = TerrainObjects_TypeOf(store, shot);
    if (shotType && shotType->nPathType == 10) {
        shot->vStep[0] = 0.8f * object->vStep[0];
        shot->vStep[1] = 0.8f * object->vStep[1] - 0.02f;
        shot->vStep[2] = 0.8f * object->vStep[2];
    }
    TerrainObject_UpdateMatrix(shot, 1);
    TerrainObject_MoveParticles(shot, shot->vPos);
    return --object->lAmmunition;
}
