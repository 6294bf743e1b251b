// What the spawning files share.
#pragma once

#include "creatures/spawn/object_spawn.h"

// Finds the first enabled type of the model (case ignored), appends a new object of it
// to the type's list and counts an enemy. Null when there is none or out of memory.
TerrainObject* Spawn_NewObject(TerrainObjects* store, const char* model, TerrainObjectType** typeOut);
// The type's particles, light, ammunition and children (in that order) for a new object.
void Spawn_SetUp(TerrainObjects* store, TerrainObject* object, const TerrainObjectType* type);
// The tile of a world position: trunc(x / 3) as the column, trunc(z / 3) as the row.
int Spawn_TileOf(float coordinate);
// 1 when the colony's environment, attraction and morale lie in the type's windows.
bool Spawn_ColonyAdmits(const TerrainObjectType* type);
