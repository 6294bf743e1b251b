// Choosing targets: the nearest enemy of another side for shots, hunters and
// building weapons, and a building (or a point over the floor) for an attacker to
// head for.
#include <cmath>
#include <cstdlib>

#include "colony/buildings/building.h"
#include "colony/layers/layers.h"
#include "creatures/services/object_services.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_runtime.h"
#include "seafloor/map/map_tile.h"

namespace {

void (*s_findHook)(TerrainObjects*, TerrainObject*, int) = nullptr;
void (*s_pickHook)(TerrainObject*) = nullptr;

// A reservation older than this is given up by the next search.
const int kReservationMs = 12000;

float Distance(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// One pass over the enemy list; moving: only moving enemy types, else only static
// ones (the moving ones had their pass, and a reservation given up in it must not be
// taken in the same search).
void Search(TerrainObjects* store, TerrainObject* object, int reserve, bool moving, float* best) {
    for (TerrainObject* o = TerrainObjects_Head(store, KOR_BUCKET_ENEMY); o; o = o->pNext) {
        const TerrainObjectType* type = TerrainObjects_TypeOf(store, o);
        if (!type || !type->bEnemy || (type->nObjectType != 0) != moving || o->lOwnerId == object->lOwnerId)
            continue;
        if (reserve && o->bTargeted) {
            if ((int32_t)g_tNow - o->tCreated > kReservationMs) {
                o->bTargeted = 0;
                o->tCreated = (int32_t)g_tNow - 1100;
            }
            continue;
        }
        const float d = Distance(o->vPos, object->vPos);
        // Strictly nearer: of two at the same distance the first in the list stays.
        if (!object->pTarget || d < *best) {
            object->pTarget = o;
            object->lTargetId = o->lId;
            *best = d;
        }
    }
}

int GroundLevel(float x, float z) {
    const int row = TerrainObjects_Trunc(z * 0.33333334f + 0.1f);
    const int col = TerrainObjects_Trunc(x * 0.33333334f + 0.1f);
    if (!g_ppMapRows || row < 0 || col < 0 || row >= g_nMapSize || col >= g_nMapSize) return 0;
    return g_ppMapRows[row][col].nHeight;
}

// The centre of a placed instance, at 0.4 of the building's height above its ground.
void InstanceCentre(const Building* b, const BuildingPosition& p, float* out) {
    float halfX = b->fSizeX * 0.5f, halfZ = b->fSizeZ * 0.5f;
    if (g_ppMapRows && p.nRow >= 0 && p.nCol >= 0 && p.nRow < g_nMapSize && p.nCol < g_nMapSize) {
        const int rotation = g_ppMapRows[p.nRow][p.nCol].nRotation;
        if (rotation == 1 || rotation == 3) {
            const float t = halfX;
            halfX = halfZ;
            halfZ = t;
        }
    }
    const float x = (float)p.nCol * 3.0f + halfX;
    const float z = (float)p.nRow * 3.0f + halfZ;
    const int row = TerrainObjects_Trunc(z * 0.33333334f + 0.1f);
    const int col = TerrainObjects_Trunc(x * 0.33333334f + 0.1f);
    out[0] = x;
    out[1] = (float)GroundLevel(x, z) * 1.6f + 0.4f * b->fHeight + KorRaise_YAt(row, col);
    out[2] = z;
}

bool Placed(const Building* b) { return b && b->pPositions && b->nPlaced > 0; }

}  // namespace

void TerrainObjects_SetTargetHooks(void (*find)(TerrainObjects* store, TerrainObject* object, int reserve),
                                   void (*pick)(TerrainObject* object)) {
    s_findHook = find;
    s_pickHook = pick;
}

void TerrainObjects_FindTarget(TerrainObjects* store, TerrainObject* object, int reserve) {
    if (s_findHook) {
        s_findHook(store, object, reserve);
        return;
    }
    if (!object) return;
    object->pTarget = nullptr;
    float best = 100000.0f;
    Search(store, object, reserve, true, &best);
    if (!object->pTarget) Search(store, object, reserve, false, &best);
    if (!object->pTarget) return;
    object->bLocked = 1;
    if (reserve) object->pTarget->bTargeted = 1;
}

void TerrainObject_PickEnemyTarget(TerrainObject* object) {
    if (s_pickHook) {
        s_pickHook(object);
        return;
    }
    if (!object) return;
    int* candidates = static_cast<int*>(malloc(sizeof(int) * (size_t)(g_nBuildings > 0 ? g_nBuildings : 1)));
    if (!candidates) {
        object->bLocked = 0;
        return;
    }
    const int types = g_ppBuildings ? g_nBuildings : 0;
    int count = 0;
    for (int i = 0; i < types; ++i)
        if (Placed(g_ppBuildings[i]) && g_ppBuildings[i]->bEnemyTarget) candidates[count++] = i;
    if (count == 0)
        for (int i = 0; i < types; ++i)
            if (Placed(g_ppBuildings[i])) candidates[count++] = i;
    if (count > 0) {
        const Building* b = g_ppBuildings[candidates[zr_rand() % count]];
        InstanceCentre(b, b->pPositions[zr_rand() % b->nPlaced], object->vHome);
        object->bLocked = 1;
    } else if (g_nMapSize > 6) {
        const float z = (float)((zr_rand() % (g_nMapSize - 6)) + 3) * 3.0f;
        const float x = (float)((zr_rand() % (g_nMapSize - 6)) + 3) * 3.0f;
        object->vHome[0] = x;
        object->vHome[1] = (float)GroundLevel(x, z) * 1.6f + 5.0f;
        object->vHome[2] = z;
        object->bLocked = 0;
    } else {
        // No point lies 3 tiles in from every edge of so small a map.
        object->bLocked = 0;
    }
    free(candidates);
}

float TerrainObjects_GetCost(const TerrainObjects* store, const TerrainObject* object) {
    const TerrainObjectType* type = TerrainObjects_TypeOf(store, object);
    return type ? type->fCost : 0.0f;
}
