// Every way objects leave the store; each ends in the removal of one object.
#include <cmath>
#include <cstdlib>

#include "colony/layers/layers.h"
#include "creatures/services/object_services.h"
#include "creatures/store/terrain_objects.h"

namespace {

// Unlinks the object from the list that holds it: true when it was found.
bool Unlink(TerrainObjects* store, TerrainObject* object) {
    // Without the array of list heads there is no list to search, so the object counts as not
    // found.
    if (!store->apLists) return false;
    for (int b = 0; b < KOR_BUCKETS; ++b) {
        // link holds the address of the pointer that leads to the current object: first the list
        // head, then the pNext of the object before. Removing the head therefore needs no case of
        // its own. In a list A, B, C, taking out B happens with link at A's pNext, which then
        // points to C.
        for (TerrainObject** link = &store->apLists[b]; *link; link = &(*link)->pNext) {
            if (*link != object) continue;
            *link = object->pNext;
            // The removed object no longer leads into the list, so a walk that deletes as it goes
            // must read pNext beforehand.
            object->pNext = nullptr;
            return true;
        }
    }
    return false;
}

// TerrainObject_Release needs the record intact, so it runs before the memory goes. The record
// must come from the malloc family, since free takes it back.
void Free(TerrainObject* object) {
    TerrainObject_Release(object);
    free(object);
}

}  // namespace

// Drops each lock on an object about to go, so that no pTarget is left pointing at freed memory.
// The pointer, the lock flag and the target id are reset together.
void TerrainObjects_ClearTarget(TerrainObjects* store, const TerrainObject* object) {
    if (!object) return;
    for (int b = 0; b < KOR_BUCKETS; ++b) {
        for (TerrainObject* o = TerrainObjects_Head(store, b); o; o = o->pNext) {
            if (o->pTarget != object) continue;
            o->pTarget = nullptr;
            o->bLocked = 0;
            o->lTargetId = -1;
        }
    }
}

// Looks for the pointer in the lists before reading anything through it, so a pointer the store no
// longer holds is ignored. The references from other objects and from the grid go first, then the
// list link, and the memory last.
void TerrainObjects_Delete(TerrainObjects* store, TerrainObject* object) {
    if (!store || !object) return;
    bool listed = false;
    for (int b = 0; b < KOR_BUCKETS && !listed; ++b) {
        for (TerrainObject* o = TerrainObjects_Head(store, b); o && !listed; o = o->pNext) listed = o == object;
    }
    if (!listed) return;
    TerrainObjects_ClearTarget(store, object);
    TerrainObjects_RemoveFromGrid(store, object);
    // The type is looked up while the object still exists, because the enemy counter depends on
    // it.
    const TerrainObjectType* type = TerrainObjects_TypeOf(store, object);
    if (type && type->bEnemy) --g_nEnemyObjects;
    Unlink(store, object);
    Free(object);
}

// An unknown id gives a null object, which TerrainObjects_Delete ignores. If several objects share
// the id, one call removes the first found.
void TerrainObjects_DeleteById(TerrainObjects* store, int32_t id) {
    TerrainObjects_Delete(store, TerrainObjects_FindById(store, id));
}

namespace {

// Removes the inside-building objects of list 1 on a home tile; layer -1 takes every
// layer.
void DeleteInsideAt(TerrainObjects* store, int layer, int row, int col) {
    TerrainObject* next = nullptr;
    for (TerrainObject* o = TerrainObjects_Head(store, KOR_BUCKET_INSIDE); o; o = next) {
        // The successor is read first because the deletion below clears pNext and frees o.
        next = o->pNext;
        const TerrainObjectType* type = TerrainObjects_TypeOf(store, o);
        if (!type || !type->bInsideBuilding) continue;
        // The match is on the home position, row from z and column from x. Where the object stands
        // now plays no part.
        if (TerrainObjects_HomeTile(o->vHome[2]) != row || TerrainObjects_HomeTile(o->vHome[0]) != col) continue;
        if (layer >= 0 && KorLayer_HomeLayer(row, col, o->vHome[1]) != layer) continue;
        TerrainObjects_Delete(store, o);
    }
}

}  // namespace

void TerrainObjects_DeleteInsideBuildingAt(TerrainObjects* store, int row, int col) {
    DeleteInsideAt(store, -1, row, col);
}

void TerrainObjects_DeleteInsideBuildingAtOn(TerrainObjects* store, int layer, int row, int col) {
    // A negative layer is turned away here because DeleteInsideAt would take it to mean every
    // layer.
    if (layer < 0) return;
    DeleteInsideAt(store, layer, row, col);
}

// Marks the small objects of type 0 near the area, then deletes what is marked. force overrides
// bProtected only; the tests on the type and its extent still hold.
void TerrainObjects_DeleteInArea(TerrainObjects* store, int row, int col, int rows, int cols, int force) {
    if (!store || rows <= 0 || cols <= 0) return;
    for (int b = 0; b < KOR_BUCKETS; ++b) {
        for (TerrainObject* o = TerrainObjects_Head(store, b); o; o = o->pNext) {
            const TerrainObjectType* type = TerrainObjects_TypeOf(store, o);
            if (!type || type->nObjectType != 0 || type->bInsideBuilding) continue;
            if (type->vExtent[0] > 15.0f || type->vExtent[1] > 15.0f || type->vExtent[2] > 15.0f) continue;
            if (o->bProtected && !force) continue;
            // One tile in reach is enough, so both loops stop once the mark is set.
            for (int r = row; r < row + rows && !o->bMarked; ++r) {
                for (int c = col; c < col + cols && !o->bMarked; ++c) {
                    float dx = o->vPos[0] - ((float)c + 0.5f) * 3.0f;
                    float dz = o->vPos[2] - ((float)r + 0.5f) * 3.0f;
                    // The distance is flat, from the middle of a tile 3 units wide. Column 10 has
                    // its middle at 31.5, so an object at x 37.5 in the same row is 6.0 away and
                    // goes, while one at 40.5 is 9.0 away and stays.
                    if (std::sqrt(dx * dx + dz * dz) < 6.3f) o->bMarked = 1;
                }
            }
        }
    }
    // Deletion waits until the walk is over, since the loop above still reads o->pNext. Objects
    // marked before this call go too.
    TerrainObjects_DeleteMarked(store);
}

void TerrainObjects_DeleteMarked(TerrainObjects* store) {
    for (int b = 0; b < KOR_BUCKETS; ++b) {
        TerrainObject* next = nullptr;
        for (TerrainObject* o = TerrainObjects_Head(store, b); o; o = next) {
            next = o->pNext;
            if (o->bMarked) TerrainObjects_Delete(store, o);
        }
    }
}

void TerrainObjects_DeleteAll(TerrainObjects* store) {
    if (!store) return;
    TerrainObjects_FreeGrid(store);
    // The loop below frees objects without TerrainObjects_Delete, so the counter is reset here in
    // one step.
    g_nEnemyObjects = 0;
    if (!store->apLists) return;
    for (int b = 0; b < KOR_BUCKETS; ++b) {
        TerrainObject* o = store->apLists[b];
        for (int n = 0; o && n < 30000; ++n) {
            TerrainObject* next = o->pNext;
            Free(o);
            o = next;
        }
        store->apLists[b] = nullptr;
    }
}
