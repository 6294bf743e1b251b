// Choosing targets for shots, hunters and attackers. Targeting is not built yet: no
// target is chosen and an attacker keeps its home point.
#include "creatures/services/object_services.h"

namespace {
void (*s_findHook)(TerrainObjects*, TerrainObject*, int) = nullptr;
void (*s_pickHook)(TerrainObject*) = nullptr;
}  // namespace

void TerrainObjects_SetTargetHooks(void (*find)(TerrainObjects* store, TerrainObject* object, int reserve),
                                   void (*pick)(TerrainObject* object)) {
    s_findHook = find;
    s_pickHook = pick;
}

void TerrainObjects_FindTarget(TerrainObjects* store, TerrainObject* object, int reserve) {
    if (s_findHook) s_findHook(store, object, reserve);
}

void TerrainObject_PickEnemyTarget(TerrainObject* object) {
    if (s_pickHook) s_pickHook(object);
}
