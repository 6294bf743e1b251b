// The saved-game reader's call into the object code.
#include "colony/saves/save_hooks.h"
#include "creatures/services/object_services.h"

void SF_Hook_ObjectParticles(TerrainObject* object, TerrainObjects* store, const TerrainObjectType* type) {
    if (!store) return;
    TerrainObject_CreateParticles(object, store->ppDevice, type);
}
