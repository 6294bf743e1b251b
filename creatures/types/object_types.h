// The object types of the store, read from "terrain_objects.inf", and the links
// between them (child types, variants, the buildings that fire them).
#pragma once

#include "creatures/store/terrain_objects.h"

// Counts read from the file are held to these bounds before anything is sized by them.
#define KOR_TYPE_MAX_TEXTURES 256           // [NO_TEXTURES]
#define KOR_TYPE_MAX_PARTICLES 200          // [NO_PARTICLES], as the particle system keeps
#define KOR_TYPE_MAX_PARTICLE_TEXTURES 100  // [NUM_PARTICLES_TEXTURE]
#define KOR_TYPE_MAX_ON_MAP 1000            // [OBJECTS_ON_MAP]

// The default particle texture names by particle effect 0..5.
extern const char* const g_apszDefaultParticleTextures[6];

// --- object_type_init.cpp ---
// Sets every field to the defaults of a block that sets nothing; returns type.
TerrainObjectType* TerrainObjectType_Init(TerrainObjectType* type);
// Frees the type's lists and texture arrays (not the device objects they hold).
void TerrainObjectType_FreeArrays(TerrainObjectType* type);
// Frees every type record with its arrays and the table; the store has no types.
void TerrainObjects_FreeTypes(TerrainObjects* store);

// --- object_types_load.cpp ---
// Reads "terrain_objects.inf" (mods may replace it) into the store's table, replacing
// the types it had, then arms the buildings that fire shot types and links child
// types. 0 when the file cannot be opened (the store keeps no types), else 1.
int TerrainObjects_LoadTypes(TerrainObjects* store);
// The same from a text already in memory (text of n bytes).
int TerrainObjects_LoadTypesFromText(TerrainObjects* store, const char* text, size_t n);

// --- object_types_link.cpp ---
// Gives every enabled type up to two enabled variant types found by model name: the
// base and the other number for a name ending in "_1" or "_2", else the name with
// "_1" and "_2".
void TerrainObjects_LinkVariants(TerrainObjects* store);
