// Constructing the store and its objects, appending them to their lists, and the
// objects' world matrices.
#include <cstdlib>
#include <cstring>

#include "app/object/app_globals.h"
#include "creatures/store/terrain_objects.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_runtime.h"

TerrainObjects* TerrainObjects_Construct(TerrainObjects* store) {
    if (!store) return nullptr;
    store->ppTypes = nullptr;
    store->nTypes = 0;
    store->apLists = (TerrainObject**)calloc(KOR_BUCKETS, sizeof(TerrainObject*));
    store->ppDevice = nullptr;
    store->pppGrid = nullptr;
    store->nGridCells = KOR_GRID_CELLS;
    store->fCellSize = 3.0f;
    return store;
}

TerrainObject* TerrainObject_Construct(TerrainObject* object) {
    if (!object) return nullptr;
    memset(object, 0, sizeof(*object));
    object->fCameraDistance = 1.0f;
    object->nType = -1;
    object->pmWorld = (float*)malloc(16 * sizeof(float));
    if (!object->pmWorld) return nullptr;
    // Indices 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix, so this writes the identity.
    for (int i = 0; i < 16; ++i) object->pmWorld[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    object->fTweenPhase = (float)(zr_rand() % 100) * 0.0625f;
    object->bVisible = 1;
    // The stamp starts 200 ms ahead of the clock, not at the present moment.
    object->tLastUpdate = (int)(KorClock_Ms() + 200u);
    object->nTurnSide = zr_rand() % 2;
    object->nRandom = zr_rand();
    object->fAnimPhase = (float)(zr_rand() % 620) * 0.01f;
    object->szTag[0] = '\0';
    object->lDockBuildingId = -1;
    object->fStepLength = 1.0f;
    object->fHitPoints = 10.0f;
    object->nLight = -1;
    object->lTargetId = -1;
    // Ids wrap as the 32-bit counter does; unsigned arithmetic keeps that defined.
    int32_t id = (int32_t)((uint32_t)g_lIdGenerator + 1u);
    // The counter is touched only after the matrix exists. After 2147483647 the next id is
    // -2147483648, so ids can be negative.
    object->lId = id;
    // A new object owns itself; a child or shot gets its maker's owner afterwards, in Launch.
    object->lOwnerId = id;
    object->lLastHitPlacement = id;
    g_lIdGenerator = id;
    object->tCreated = (int)g_tNow;
    return object;
}

int WP3_BucketOf(const TerrainObjectType* type) {
    if (!type) return KOR_BUCKET_STATIC;
    if (type->bInsideBuilding) return KOR_BUCKET_INSIDE;
    // An enemy inside a building has already gone to list 1, so list 3 alone need not hold every
    // enemy.
    if (type->bEnemy) return KOR_BUCKET_ENEMY;
    if (type->nObjectType == 1) return KOR_BUCKET_MOVING;
    return KOR_BUCKET_STATIC;
}

TerrainObject* WP3_AppendObject(TerrainObjects* store, int bucket) {
    if (!store || !store->apLists || bucket < 0 || bucket >= KOR_BUCKETS) return nullptr;
    TerrainObject* object = (TerrainObject*)malloc(sizeof(TerrainObject));
    if (!object) return nullptr;
    if (!TerrainObject_Construct(object)) {
        // A failed construction leaves the record allocated, so it is freed here, before it has
        // been linked anywhere.
        free(object);
        return nullptr;
    }
    // Walking the address of each link lets an empty list and a filled one share the same code.
    // The new object's pNext is already null from the memset, which ends the list.
    TerrainObject** link = &store->apLists[bucket];
    while (*link) link = &(*link)->pNext;
    *link = object;
    return object;
}

void TerrainObject_UpdateMatrix(TerrainObject* object, int keepYaw) {
    if (!object) return;
    // Draws 0 to 6.28, about one full turn. The draw comes before the matrix check, so it uses up
    // a random number even when there is no matrix.
    if (!keepYaw) object->fYaw = (float)(zr_rand() % 629) * 0.01f;
    if (!object->pmWorld) return;
    D3DXMATRIX yaw, pitch, move, m;
    D3DXMatrixRotationY(&yaw, object->fYaw);
    // Pitch turns about the object's own sideways axis, so the x axis is first turned by the yaw.
    // At a yaw of a quarter turn, (1, 0, 0) becomes (0, 0, -1).
    D3DXVECTOR3 side(1.0f, 0.0f, 0.0f), axis;
    D3DXVec3TransformCoord(&axis, &side, &yaw);
    D3DXVec3Normalize(&axis, &axis);
    D3DXMatrixRotationAxis(&pitch, &axis, object->fPitch);
    D3DXMatrixTranslation(&move, object->vPos[0], object->vPos[1], object->vPos[2]);
    // D3DX applies the left factor first: yaw, then pitch, then the move. With the move any
    // earlier, the rotations would swing the object around the world origin.
    D3DXMatrixMultiply(&m, &yaw, &pitch);
    D3DXMatrixMultiply(&m, &m, &move);
    memcpy(object->pmWorld, &m, 16 * sizeof(float));
}

TerrainObjectType* TerrainObjects_TypeOf(const TerrainObjects* store, const TerrainObject* object) {
    if (!store || !object || !store->ppTypes) return nullptr;
    if (object->nType < 0 || object->nType >= store->nTypes) return nullptr;
    return store->ppTypes[object->nType];
}
