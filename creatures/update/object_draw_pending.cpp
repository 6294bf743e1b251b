// Default of the object visibility, whose module is being built elsewhere: objects
// keep their distance and visibility.
#include "creatures/update/object_pending.h"

void TerrainObject_UpdateVisibility(TerrainObject* object, const TerrainObjects* store) { (void)object, (void)store; }
