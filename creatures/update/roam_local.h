// What the roaming, docking, attacking and shot programs share inside the update:
// small vector helpers, tiles of points and the building a tile holds.
#pragma once

#include "colony/buildings/building.h"
#include "creatures/update/object_update.h"

// The forward step (0, 0, 0.04) turned by pitch and yaw.
inline float* Roam_Forward(float* out, float pitch, float yaw) { return Wp2_TurnedStep(out, pitch, yaw, 0.04f); }
float Roam_Len(const float* v);
// |target - forward| for a target vector already relative to the object.
float Roam_Miss(const float* target, float pitch, float yaw);
// The angle between two vectors with their y set to 0.
float Roam_FlatAngle(const float* a, const float* b);
bool Roam_OnMap(int row, int col);
// The tile of a point by plain truncation of coordinate x 1/3.
int Roam_Tile(float coordinate);
// The ground height of a tile on the map.
float Roam_Ground(int row, int col);
// The raise height of a tile while the raise grid exists, else 0.
float Roam_Raise(int row, int col);
// The building type whose id is id, null when none.
const Building* Roam_BuildingById(int32_t id);
// The placed instance's point the roamers steer to; 0 when the instance lies off
// the map (nothing is written).
int Roam_BuildingPoint(const Building* b, const BuildingPosition* at, float* out);
// Turns the working yaw by t toward the object's turn side and stores it in fYaw.
void Roam_Turn(TerrainObject* o, MoveScratch* s, float t);

// --- object_dock.cpp: docking at buildings and leaving the one a vehicle was bought at ---
// The dock states' step of a tick; 1 when the tick ends there. *pHeld is set when the
// object's height is being held this tick.
int Roam_DockStep(TerrainObjects* store, TerrainObject* o, const TerrainObjectType* type, MoveScratch* s,
                  int* pHeld);
void Roam_LeaveBuilding(TerrainObject* o, const TerrainObjectType* type, MoveScratch* s);
void Roam_PickDock(TerrainObject* o, const TerrainObjectType* type, MoveScratch* s);
