// The hits of shots: damage both ways, destroyed objects removed or sent off the map,
// and the kill score of destroyed enemies.
#include <cmath>
#include <cstdio>

#include "colony/economy/colony.h"
#include "creatures/spawn/spawn_local.h"
#include "platform/runtime/kor_runtime.h"

namespace {

// Whether a destroyed object (or spent shot) of type is removed; hit is the type of the
// object it was destroyed on (its own type for a hit object).
bool Removable(const TerrainObjectType* type, const TerrainObjectType* hit) {
    int p = type->nPathType;
    return p == 6 || p == 7 || p == 8 || type->bEnemy || !type->bAutogenerate || hit->nObjectType == 0;
}

// A creature of the map's own population is kept for reuse, parked away from the map.
void Park(TerrainObject* object) {
    object->vPos[0] = -20.0f;
    object->vPos[1] = 60.0f;
    object->vPos[2] = -20.0f;
}

void Destroyed(TerrainObjects* store, const TerrainObject* object, const TerrainObjectType* type) {
    DestroyEffects(store, object, object->nType);
    if (type->bEnemy) g_Colony.fKillScore += type->fServiceLife;
}

float Distance(const float* a, const float* b) {
    float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

int TerrainObjects_Collide(TerrainObjects* store, TerrainObject* shot) {
    const TerrainObjectType* shotType = TerrainObjects_TypeOf(store, shot);
    if (!shotType) return 0;
    static const int kHitLists[] = {KOR_BUCKET_STATIC, KOR_BUCKET_MOVING, KOR_BUCKET_ENEMY};
    for (int bucket : kHitLists) {
        TerrainObject* next = nullptr;
        for (TerrainObject* o = TerrainObjects_Head(store, bucket); o; o = next) {
            next = o->pNext;
            const TerrainObjectType* type = TerrainObjects_TypeOf(store, o);
            if (o == shot || !type || type->nUseParticles == 1) continue;
            if (o->lId == shot->lOwnerId || o->lOwnerId == shot->lOwnerId) continue;
            if (!(Distance(o->vPos, shot->vPos) < 1.9f)) continue;
            char file[32];
            snprintf(file, sizeof(file), "destroy_%d.wav", zr_rand() % 5);
            Spawn_PlayOnce(file, o->vPos, 2, -1);
            shot->fHitPoints -= (o->fHitPoints < shot->fDamage ? o->fHitPoints : shot->fDamage) + o->fDamage;
            o->fHitPoints -= shot->fDamage;
            bool removed = false;
            if (o->fHitPoints > 0.5f) {
                if (shot->fHitPoints > 0.5f) continue;
            } else {
                Destroyed(store, o, type);
                if (Removable(type, type)) {
                    TerrainObjects_Delete(store, o);
                    removed = true;
                    if (shot->fHitPoints > 0.5f) return 1;
                } else {
                    Park(o);
                    if (shot->fHitPoints > 0.5f) continue;
                }
            }
            // The shot is spent.
            Destroyed(store, shot, shotType);
            if (Removable(shotType, type)) {
                TerrainObjects_Delete(store, shot);
                return 1;
            }
            Park(shot);
            if (removed) return 1;
        }
    }
    return 0;
}
