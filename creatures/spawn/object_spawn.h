// Creating objects of a type at a place (on a tile, remains, disasters, children and
// shots), the hits of shots, and the tests that swap types for their variants.
#pragma once

#include "creatures/store/terrain_objects.h"

struct Building;
struct D3DXMATRIX;
struct MapTile;

// --- spawn_create.cpp ---
// An object of the first enabled type whose model equals model ignoring case, at the
// centre of tile (row, col) clamped to the map. With sound set (and a type without a
// looping sound) its sound plays once at it. Null when no type matches or out of memory.
TerrainObject* TerrainObjects_AddObjectAt(TerrainObjects* store, int row, int col, const char* model, int sound,
                                          int bProtected);
// The remains of a destroyed building at world position x, z ("demolished").
void TerrainObjects_AddDemolished(TerrainObjects* store, float x, float z);

// --- spawn_docks.cpp ---
// The objects that live inside a finished building of the type with that id standing
// on tile (row, col) of layer 0 (ground) or 1 (upper): one of each admitted type with
// a row for it; up to 50 of them are remembered in g_apDockObjects. Nothing when the
// tile holds no building.
void TerrainObjects_AddDockObjectsOn(TerrainObjects* store, int layer, int row, int col, int32_t buildingId);
// The same on the ground layer.
void TerrainObjects_AddDockObjects(TerrainObjects* store, int row, int col, int32_t buildingId);
// Turns a point given relative to the unrotated building box into the rotated
// footprint, relative to the corner of the instance's origin tile.
void TerrainObjects_DockMatrix(const MapTile* tile, const Building* b, D3DXMATRIX* out);
// Places an object on its type's dock row i at the building on (row, col) of layer:
// points, position, heading and first step. Mode 0 a type change, 1 a new object,
// 2 the debug move. Nothing for a row out of range, a tile off the map or without
// a building.
void DockPlace(TerrainObject* object, const TerrainObjectType* type, int i, int row, int col, int mode, int layer);
// Debug: moves point A (which 0) or B (1) of the object's dock row, for every later
// placement of its type, and places the object again.
void TerrainObjects_MoveDockPoint(TerrainObjects* store, TerrainObject* object, float dx, float dy, float dz,
                                  int which);
// Gives the object type t (nothing for t outside the table): a new altitude, its
// sound and particles, and, inside a building, its place on t's row for the building.
void TerrainObjects_ChangeType(TerrainObjects* store, TerrainObject* object, int t);
// The object of disaster n at (x, y, z), of type "disaster_<n>", tagged "d<n>".
// Its id, or -1 when n < 1, no such type exists or out of memory.
int32_t TerrainObjects_AddDisaster(TerrainObjects* store, float x, float y, float z, int n);
// The initial behaviour state of a new object: 1 visitor or docker, 20 attacker,
// 40 hunter, else 0.
void WP3_SetMoveCount(TerrainObject* object, const TerrainObjectType* type);
// Plays the type's looping sound for the object at the volume of its extents.
void WP3_PlayLoopSound(TerrainObject* object, const TerrainObjectType* type);
// Plays the type's sound looping for the object (sound id = its id); the distance
// class follows the volume.
void PlayTypeSoundV(TerrainObject* object, const TerrainObjectType* type, float volume);
// Plays a sound file once at a point for an owner (a negative id asks for a new one).
void Spawn_PlayOnce(const char* file, const float* at, int distanceClass, int32_t ownerId);
// The shine particles and the explosion of a destroyed object of that type.
void DestroyEffects(TerrainObjects* store, const TerrainObject* object, int typeIndex);

// --- spawn_units.cpp ---
// A child of the object's CHILD_OBJECT type. -1 invalid object or child type, 0 no
// children left, 1 too soon (1 s between children), else the children left after it.
int32_t TerrainObjects_SpawnChild(TerrainObjects* store, TerrainObject* object);
// A shot of the object's WEAPON. -1 no valid weapon, 0 no ammunition, 1 not locked or
// too soon (a weapon with rate 0 never fires), else the ammunition left after it.
int32_t TerrainObjects_FireWeapon(TerrainObjects* store, TerrainObject* object);

// --- spawn_collide.cpp ---
// Settles the hits of a moving shot on the objects within 1.9 units (lists 0, 2, 3).
// 1 when a hit object was removed or the shot is gone, else 0.
int TerrainObjects_Collide(TerrainObjects* store, TerrainObject* shot);

// --- spawn_status.cpp ---
// 2 for a type that changes at random, 1 when the colony's moods lie in the type's
// windows, 0 otherwise, -1 for an index outside the table.
int TerrainObjects_TypeStatus(const TerrainObjects* store, int typeIndex);

// --- spawn_populate.cpp ---
// Rebuilds the placement grid and fills a new map with its own population: the types
// the map's depth and the colony admit, scaled by the wildlife rules, and a treasure
// object on every tile that hides one. Nothing is placed when the grid cannot be made.
void TerrainObjects_PopulateMap(TerrainObjects* store);
// Calls place once per object the rules, the depth and the colony admit, type by type
// in table order; returns how many were planned.
int TerrainObjects_PlanAutogen(TerrainObjects* store, const int* rules, int depth,
                               void (*place)(TerrainObjects* store, int typeIndex, void* user), void* user);
// Creates one object of the type at a random place of the map; nothing for an index
// outside the table, without a map, on a map too small for the type's margin, or out
// of memory.
void place_on_map(TerrainObjects* store, int typeIndex, void* user);
