// The services of single objects that the store, the spawning and the update share:
// their particle systems and the release of what an object holds.
#pragma once

#include "creatures/store/terrain_objects.h"

// --- object_particles.cpp ---
// Creates the object's particle system from the type's particle settings (replacing
// any it has) and, away from the main menu, loads its textures. Nothing for a null
// object or type, or a type without particles.
void TerrainObject_CreateParticles(TerrainObject* object, IDirect3DDevice8** ppDevice,
                                   const TerrainObjectType* type);
// Loads the type's particle texture frames for the object's system (cheap when the
// shared cache holds them); nothing without a system.
void TerrainObject_LoadParticleTexture(TerrainObject* object, IDirect3DDevice8** ppDevice,
                                       const TerrainObjectType* type);
// The same for every object of the four lists that has a system and a type, with
// the store's device.
void TerrainObjects_LoadAllParticleTextures(TerrainObjects* store);
// Moves the emitter and every particle to the point; nothing without a system.
void TerrainObject_MoveParticles(TerrainObject* object, const float* point);
// Draws the system while the object is visible; nothing without a system.
void TerrainObject_DrawParticles(TerrainObject* object, IDirect3DDevice8** ppDevice);
// Moves the emitter with the object and advances the system one step.
void TerrainObject_UpdateParticles(TerrainObject* object, const TerrainObjectType* type);
// Frees the system and clears pParticles.
void TerrainObject_FreeParticles(TerrainObject* object);

// --- object_release.cpp ---
// Frees what the object holds, not the record: its dock place, its sounds, its light,
// its matrix and its particles. Nothing for a null object.
void TerrainObject_Release(TerrainObject* object);

// --- object_draw_extra.cpp ---
// The model pass for count consecutive records outside the store (the outer land's
// decor) with the tweened models' vertex shader; nothing for a null store or array
// or a count <= 0.
void TerrainObjects_DrawExtra(TerrainObjects* store, TerrainObject* objects, int count, uint32_t* pTweenShader);

// --- object_angles.cpp ---
// Arc cosine in extended precision: 0 for 1, pi for -1, NaN for |x| > 1 or an
// infinite x; a NaN is returned unchanged.
long double zr_acos(long double x);
// The angle in radians between two 3-float vectors: acos of dot(a, b) /
// (sqrt(|a|^2 x |b|^2) + 0.0001), the quotient taken as a float.
float VecAngle(const float* a, const float* b);

// --- object_targets.cpp ---
// Makes the nearest enemy of another side the object's target (pTarget, lTargetId,
// bLocked); with reserve set, targets already reserved are passed over and the one
// chosen is reserved. (Until targeting is built, no target is chosen.)
void TerrainObjects_FindTarget(TerrainObjects* store, TerrainObject* object, int reserve);
// Points an attacker's vHome at a placed building (or a point above the floor) and
// sets its attack lock. (Until targeting is built, vHome and the lock stay.)
void TerrainObject_PickEnemyTarget(TerrainObject* object);
// Lets a test program choose targets in their place; null: the built behaviour.
void TerrainObjects_SetTargetHooks(void (*find)(TerrainObjects* store, TerrainObject* object, int reserve),
                                   void (*pick)(TerrainObject* object));
