// The services of single objects that the store, the spawning, the update, the
// colony and the renderer share: particle systems, drawing, visibility, sounds,
// targets, angles and the release of what an object holds.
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
// The tile whose docking place the object docks at: the origin tile of its building
// instance, row trunc((vHome.z - 0.45 x fSizeZ) x 1/3 + 0.5) and the column likewise,
// of the building type whose id is lDockBuildingId; without that type the tile under
// vHome (floor of a third). 1 when the tile is on the map.
int DockTile(const TerrainObject* object, int* row, int* col);

// --- creatures/draw: the two passes of the frame ---
// The model pass over the objects of lists 0 to 3 in list order, with the tweened
// models' vertex shader (pTweenShader: the application's handle); nothing without a
// device. The renderer hands over its look vector and eye as well; visibility was
// decided by the tick, so they are not needed here.
void TerrainObjects_DrawModels(TerrainObjects* store, uint32_t* pTweenShader, float lookX, float lookY, float lookZ,
                               float eyeX, float eyeY, float eyeZ);
// The model pass for count consecutive records outside the store (the outer land's
// decor); nothing for a null store or array or a count <= 0.
void TerrainObjects_DrawExtra(TerrainObjects* store, TerrainObject* objects, int count, uint32_t* pTweenShader);
// The additive pass: glow parts and second signs of the visible objects (the other
// arguments as the model pass's, unused).
void TerrainObjects_Draw(TerrainObjects* store, uint32_t* pTweenShader, float lookX, float lookY, float lookZ,
                         float eyeX, float eyeY, float eyeZ);

// --- object_visibility.cpp ---
// Sets the object's fCameraDistance and bVisible from the camera, the view cone, the
// view distance, its building's phase and buried treasure. Nothing for a null object;
// an object without a type of the store is not visible.
void TerrainObject_UpdateVisibility(TerrainObject* object, const TerrainObjects* store);

// --- object_sounds.cpp ---
// Starts the looping sounds of every object whose type has one (after a load).
void TerrainObjects_StartSounds(TerrainObjects* store);

// --- object_angles.cpp ---
// Arc cosine in extended precision: 0 for 1, pi for -1, NaN for |x| > 1 or an
// infinite x; a NaN is returned unchanged.
long double zr_acos(long double x);
// (float)zr_acos(q) to the bit, mostly without the slow extended arc tangent.
float zr_acosf(float q);
// The angle in radians between two 3-float vectors: acos of dot(a, b) /
// (sqrt(|a|^2 x |b|^2) + 0.0001), the quotient taken as a float and held to -1..1
// (0 for a NaN quotient), so that the angle is never a NaN.
float VecAngle(const float* a, const float* b);

// --- object_targets.cpp ---
// Makes the nearest enemy of another side the object's target (pTarget, lTargetId,
// bLocked): moving enemies first, any enemy when there is none; with reserve set,
// targets already reserved are passed over (and released after 12 s) and the one
// chosen is reserved. pTarget is null when there is none.
void TerrainObjects_FindTarget(TerrainObjects* store, TerrainObject* object, int reserve);
// Points an attacker's vHome at a placed building (bLocked 1) or, without one, at a
// random point 3 tiles in from the edges and 5 units above the floor (bLocked 0). On
// a map of 6 tiles or fewer there is no such point: bLocked 0, vHome kept.
void TerrainObject_PickEnemyTarget(TerrainObject* object);
// The COST of the object's type; 0 without a type.
float TerrainObjects_GetCost(const TerrainObjects* store, const TerrainObject* object);
// Lets a test program choose targets in their place; null: the built behaviour.
void TerrainObjects_SetTargetHooks(void (*find)(TerrainObjects* store, TerrainObject* object, int reserve),
                                   void (*pick)(TerrainObject* object));
