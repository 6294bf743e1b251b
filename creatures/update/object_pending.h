// The services of single objects the update calls whose module is being built
// elsewhere (visibility and model loading). The visibility's default lives in
// object_draw_pending.cpp, the model loading's with the application's pending entry
// points; both go when their module defines them.
#pragma once

#include "creatures/store/terrain_objects.h"

// Sets the object's fCameraDistance and bVisible from the camera.
void TerrainObject_UpdateVisibility(TerrainObject* object, const TerrainObjects* store);
// Loads one type's models; nothing for a negative index or a type already loaded.
void TerrainObjects_LoadTypeModels(TerrainObjects* store, int type);
