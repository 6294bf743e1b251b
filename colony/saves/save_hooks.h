// The calls through which the saved-game reader reaches other subsystems.
#pragma once

struct TerrainObject;
struct TerrainObjects;
struct TerrainObjectType;

// --- sf_hook_objects.cpp ---
// Creates the particle system of an object read from a save, on the store's device.
void SF_Hook_ObjectParticles(TerrainObject* object, TerrainObjects* store, const TerrainObjectType* type);
