// The small vector, tile and effect functions the behaviour programs share.
#include <cmath>

#include "colony/buildings/building.h"
#include "colony/services/game_services.h"
#include "creatures/update/object_update.h"
#include "platform/d3dx/d3dx_math.h"

// Returning out lets the other helpers here end in this call and lets callers use the result
// inside an expression. out must hold three floats.
float* Wp2_V3(float* out, float x, float y, float z) {
    out[0] = x;
    out[1] = y;
    out[2] = z;
    return out;
}

float* Wp2_Pos(float* out, const TerrainObject* object) {
    return Wp2_V3(out, object->vPos[0], object->vPos[1], object->vPos[2]);
}

float* Wp2_P3(float* out, const TerrainObject* object) {
    return Wp2_V3(out, object->vStep[0], object->vStep[1], object->vStep[2]);
}

float* Wp2_ToTarget(float* out, const TerrainObject* object) {
    const TerrainObject* t = object->pTarget;
    // A caller cannot tell a missing target from one at the object's own position, since both give
    // the zero vector.
    if (!t) return Wp2_V3(out, 0.0f, 0.0f, 0.0f);
    return Wp2_V3(out, t->vPos[0] - object->vPos[0], t->vPos[1] - object->vPos[1], t->vPos[2] - object->vPos[2]);
}

float* Wp2_ToHome(float* out, const TerrainObject* object) {
    return Wp2_V3(out, object->vHome[0] - object->vPos[0], object->vHome[1] - object->vPos[1],
                  object->vHome[2] - object->vPos[2]);
}

void Wp2_Effect(int kind, int count, float x, float y, float z, float scale) {
    Game_SpawnEffect(kind, count, 0xFFFFFFFFu, x, y, z, scale);
}

// Tiles are 3 units wide, and the added 0.1 moves the switch to the next tile slightly early: z =
// 2.8 gives 1.033 and so row 1, where a plain division would give row 0.
int Wp2_RowOf(const float* point) { return TerrainObjects_Trunc(point[2] * 0.33333334f + 0.1f); }

int Wp2_ColOf(const float* point) { return TerrainObjects_Trunc(point[0] * 0.33333334f + 0.1f); }

double Wp2_FSin(long double a) { return (double)sinl(a); }

double Wp2_FCos(long double a) { return (double)cosl(a); }

float* Wp2_TurnedStep(float* out, float pitch, float yaw, float len) {
    D3DXMATRIX mPitch, mYaw, m;
    D3DXMatrixRotationX(&mPitch, pitch);
    D3DXMatrixRotationY(&mYaw, yaw);
    // D3DX multiplies row vectors from the left, so the pitch matrix must come first to be applied
    // first. With pitch 0 the result is (len * sin yaw, 0, len * cos yaw); a negative pitch raises
    // the step.
    D3DXMatrixMultiply(&m, &mPitch, &mYaw);
    D3DXVECTOR3 forward(0.0f, 0.0f, len), v;
    D3DXVec3TransformCoord(&v, &forward, &m);
    return Wp2_V3(out, v.x, v.y, v.z);
}

const Building* Wp2_BuildingOf(const MapTile* tile) {
    // The range test also turns away negative building indices before they reach the table.
    if (!tile || !g_ppBuildings || tile->nBuilding < 0 || tile->nBuilding >= g_nBuildings) return nullptr;
    return g_ppBuildings[tile->nBuilding];
}
