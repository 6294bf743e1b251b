// The per-tick update of the objects: the four lists handed to their updaters, the
// static list, the objects inside buildings, the moving and enemy lists with the
// falling disaster objects, and the small functions the behaviour programs share.
#pragma once

#include "creatures/store/terrain_objects.h"
#include "platform/d3d8.h"
#include "seafloor/map/map_tile.h"

// The working record of one list's update, zeroed once per list a tick and handed to
// the behaviour programs with every object of that list.
struct MoveScratch {
    float fPitch;
    float fYaw;
    float fTurn;
    float vHome[3];
    int nRandom;  // the list's draw of this tick
    float fDt;    // the current object's elapsed ms, at most 200
};

// The one light record every object light is filled into before use.
extern D3DLIGHT8 g_TerrainObjectLight;

// --- object_update.cpp: the tick, the static list, what every list shares ---
// Draws one zr_rand value for the list, then updates it: 0 here, 1 inside buildings,
// 2 and 3 the moving lists; any other bucket does nothing.
void TerrainObjects_UpdateBucket(TerrainObjects* store, int bucket, IDirect3DDevice8** ppDevice);
// Loads the type's models and the object's particle textures while the type is not
// loaded; nothing for an index outside the table.
void Wp2_LoadModels(TerrainObjects* store, TerrainObject* object, int typeIndex, IDirect3DDevice8** ppDevice);
// The object's type after its models are loaded and its distance and visibility
// updated, as every list but the inside-building one begins; null (nothing done) for
// an object without a type of the store.
TerrainObjectType* Wp2_Begin(TerrainObjects* store, TerrainObject* object, IDirect3DDevice8** ppDevice);
// 1 when the object plays its ambient sound this tick: a type without a looping sound,
// closer than 80, in this tick's window of five type indices, and a 8 % draw. 0 for
// an index outside the table or a store without types (nothing drawn).
int Wp2_AmbientDue(TerrainObjects* store, TerrainObject* object, int typeIndex, int r);
// Plays the type's sound once at a point for the object, with the distance class of
// its size (3 small inside-building types, 1 volume above 60, else 2).
void Wp2_PlayAmbient(const TerrainObject* object, const TerrainObjectType* type, float volume, const float* at);
// The elapsed ms since the object's last update, at most 200 and never negative; the
// object's time and step length follow.
float Wp2_Step(TerrainObject* object, const TerrainObjectType* type);

// --- object_inside.cpp: the objects inside buildings ---
void UpdateBucket1(TerrainObjects* store, IDirect3DDevice8** ppDevice, int r);

// --- object_walk.cpp: walkers inside buildings ---
// 0 or 1, the layer the object stands in.
int CurLayer(const TerrainObject* object);
// 1 when a walker may go on from the first ground tile to the second.
int WalkOn0(int row, int col, int row2, int col2);
// The floor height under the point into *pFloor; 1 on a sloped tube tile.
int RampFloor(const float* point, float* pFloor);
// Turns the object round by pi, on the ground, with a 0.02 step along the new yaw.
void TurnRound(TerrainObject* object, float* pYaw);
// One movement step along vStep; a walker on the ground follows floors and ramps.
void Inside_MoveStep(TerrainObject* object, int walker);
// The walk mode: turns round at what cannot be walked, carries its home along.
void Inside_Walk(TerrainObject* object, float yaw, int homeRow, int homeCol, int homeLayer, int homeOnMap);

// --- object_moving.cpp: the moving and enemy lists ---
void Wp2_UpdateMoving(TerrainObjects* store, int list, IDirect3DDevice8** ppDevice, int r);

// --- object_falling.cpp: the meteor and the faller ---
// Moves a falling disaster object one step and makes it strike; 1 when it is gone
// and must be deleted.
int Wp2_UpdateFalling(TerrainObjects* store, TerrainObject* object, int typeIndex, int meteor);
void BigExplosion(const TerrainObject* object, float s);
void CrashEffects(TerrainObjects* store, const TerrainObject* object, int typeIndex);
// "destroy_<0..4>.wav" once at the object with a new owner id.
void Wp2_DestroySound(const TerrainObject* object, int distanceClass);

// --- object_vectors.cpp: what the behaviour programs share ---
float* Wp2_V3(float* out, float x, float y, float z);
float* Wp2_Pos(float* out, const TerrainObject* object);
float* Wp2_P3(float* out, const TerrainObject* object);
// The target's position minus the object's; zero without a target.
float* Wp2_ToTarget(float* out, const TerrainObject* object);
float* Wp2_ToHome(float* out, const TerrainObject* object);
void Wp2_Effect(int kind, int count, float x, float y, float z, float scale);
// The tile of a point: trunc(z / 3 + 0.1) and trunc(x / 3 + 0.1).
int Wp2_RowOf(const float* point);
int Wp2_ColOf(const float* point);
// A step of length len along the forward axis turned about x by pitch, then about y
// by yaw.
float* Wp2_TurnedStep(float* out, float pitch, float yaw, float len);
// The building type (g_ppBuildings) a tile holds; null for a null tile, no building
// or an index past the table.
struct Building;
const Building* Wp2_BuildingOf(const MapTile* tile);
// Sine and cosine of an angle in extended precision.
double Wp2_FSin(long double a);
double Wp2_FCos(long double a);

// --- the behaviour programs: object_unit.cpp (attackers, hunters), object_path.cpp
// (shots), object_roam.cpp (everything else) ---
// Each returns 0 to go on, 1 to have the object deleted, 3 to stop the list this tick.
int Wp2_UpdateUnit(TerrainObjects* store, TerrainObject* object, int typeIndex, IDirect3DDevice8** ppDevice, int r,
                   MoveScratch* scratch);
int Wp2_UpdatePath(TerrainObjects* store, TerrainObject* object, int typeIndex, IDirect3DDevice8** ppDevice, int r,
                   MoveScratch* scratch);
int Wp2_UpdateRoam(TerrainObjects* store, TerrainObject* object, int typeIndex, IDirect3DDevice8** ppDevice, int r,
                   MoveScratch* scratch);
