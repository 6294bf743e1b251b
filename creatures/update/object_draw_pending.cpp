// Defaults of the object visibility and model loading, whose module is being built
// elsewhere: objects keep their distance and visibility, and no model is loaded.
#include "creatures/update/object_pending.h"

void TerrainObject_UpdateVisibility(TerrainObject* object, const TerrainObjects* store) { (void)object, (void)store; }
void TerrainObjects_LoadTypeModels(TerrainObjects* store, int type) { (void)store, (void)type; }
