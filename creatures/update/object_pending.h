// The services of single objects the update calls (visibility and model loading);
// they are defined in creatures/services and creatures/models.
#pragma once

#include "creatures/store/terrain_objects.h"

// Sets the object's fCameraDistance and bVisible from the camera.
void TerrainObject_UpdateVisibility(TerrainObject* object, const TerrainObjects* store);
// Loads one type's models; nothing for a negative index or a type already loaded.
void TerrainObjects_LoadTypeModels(TerrainObjects* store, int type);
