// The looping sounds of the objects, started again after a game was loaded (the
// sounds of the game before were freed with the load).
#include <cstring>

#include "creatures/services/object_services.h"
#include "creatures/spawn/object_spawn.h"

void TerrainObjects_StartSounds(TerrainObjects* store) {
    for (int list = 0; list < KOR_BUCKETS; ++list) {
        for (TerrainObject* o = TerrainObjects_Head(store, list); o; o = o->pNext) {
            const TerrainObjectType* type = TerrainObjects_TypeOf(store, o);
            // "sound" is the name of a type that has none.
            if (!type || !type->bLoopSound || strcmp(type->szSound, "sound") == 0) continue;
            PlayTypeSoundV(o, type, type->fVolume);
        }
    }
}
