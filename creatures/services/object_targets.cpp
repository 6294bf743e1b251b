// Choosing targets for shots, hunters and attackers. Targeting is not built yet: no
// target is chosen and an attacker keeps its home point.
#include "creatures/services/object_services.h"

void TerrainObjects_FindTarget(TerrainObjects* store, TerrainObject* object, int reserve) {
    (void)store, (void)object, (void)reserve;
}

void TerrainObject_PickEnemyTarget(TerrainObject* object) { (void)object; }
