// Ending the running disasters.
#include <cstdlib>

#include "app/sound/sound_manager.h"
#include "colony/disasters/disaster.h"
#include "creatures/store/terrain_objects.h"

// Ends every running disaster, taking each node off the head before its sound is stopped, its
// object deleted and its memory freed.
void DisasterList_StopAll(DisasterList* list) {
    if (!list)
        return;
    while (ActiveDisaster* d = list->pActive) {
        list->pActive = d->pNext;
        Sound_Stop(d->lSoundId);
        TerrainObjects_DeleteById(&g_TerrainObjects, d->lObjectId);
        free(d);
    }
}
