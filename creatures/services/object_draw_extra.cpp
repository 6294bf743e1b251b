// Drawing objects outside the store. Until the object drawer is built nothing is
// drawn.
#include "creatures/services/object_services.h"

void TerrainObjects_DrawExtra(TerrainObjects* store, TerrainObject* objects, int count, uint32_t* pTweenShader) {
    (void)store, (void)objects, (void)count, (void)pTweenShader;
}
