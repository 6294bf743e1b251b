// Field accessors of objects for the movement and behaviour code, and the vector
// helpers it uses.
#include <cmath>

#include "creatures/store/terrain_objects.h"
#include "platform/d3dx/d3dx_math.h"

namespace {

// A null source writes zeros instead of leaving the target alone, so a setter given a null vector
// resets the field to (0, 0, 0).
void Copy3(float* to, const float* from) {
    for (int i = 0; i < 3; ++i) to[i] = from ? from[i] : 0.0f;
}

}  // namespace

// Changes vPos only. The world matrix and the grid cell keep the old place until
// TerrainObject_UpdateMatrix and the grid functions are called.
void TerrainObject_SetPos(TerrainObject* o, const float* v) {
    if (o) Copy3(o->vPos, v);
}

// Returning out lets the call stand as an argument of another. A null object fills out with zeros,
// which cannot be told from an object at the origin.
float* TerrainObject_GetPos(TerrainObject* o, float* out) {
    if (out) Copy3(out, o ? o->vPos : nullptr);
    return out;
}

void TerrainObject_SetP3(TerrainObject* o, const float* v) {
    if (o) Copy3(o->vStep, v);
}

float* TerrainObject_GetP3(TerrainObject* o, float* out) {
    if (out) Copy3(out, o ? o->vStep : nullptr);
    return out;
}

void TerrainObject_SetP9(TerrainObject* o, const float* v) {
    if (o) Copy3(o->vHome, v);
}

float* TerrainObject_GetP9(TerrainObject* o, float* out) {
    if (out) Copy3(out, o ? o->vHome : nullptr);
    return out;
}

// P5 is dock point A and P4 below is dock point B, so the numbers run against the letters.
void TerrainObject_SetP5(TerrainObject* o, const float* v) {
    if (o) Copy3(o->vDockA, v);
}

float* TerrainObject_GetP5(TerrainObject* o, float* out) {
    if (out) Copy3(out, o ? o->vDockA : nullptr);
    return out;
}

void TerrainObject_SetP4(TerrainObject* o, const float* v) {
    if (o) Copy3(o->vDockB, v);
}

float* TerrainObject_GetP4(TerrainObject* o, float* out) {
    if (out) Copy3(out, o ? o->vDockB : nullptr);
    return out;
}

// A null object reads as 0, which is also a valid type index; an object without a type reads as
// -1.
int TerrainObject_GetType(const TerrainObject* o) { return o ? o->nType : 0; }

void TerrainObject_SetTimer54(TerrainObject* o, int v) {
    if (o) o->tLastUpdate = v;
}

int TerrainObject_GetTimer54(const TerrainObject* o) { return o ? o->tLastUpdate : 0; }

// Stores the height above the ground alone; vPos[1] does not follow by itself.
void TerrainObject_SetP2b(TerrainObject* o, float v) {
    if (o) o->fAltitude = v;
}

float TerrainObject_GetP2b(const TerrainObject* o) { return o ? o->fAltitude : 0.0f; }

int TerrainObject_GetUnk5C(const TerrainObject* o) { return o ? o->bVisible : 0; }

void TerrainObject_SetP6b(TerrainObject* o, float v) {
    if (o) o->fPitch = v;
}

float TerrainObject_GetP6b(const TerrainObject* o) { return o ? o->fPitch : 0.0f; }

// To show the new yaw, rebuild the matrix with keepYaw set; with 0 TerrainObject_UpdateMatrix
// would replace this value by a random one.
void TerrainObject_SetRotY(TerrainObject* o, float v) {
    if (o) o->fYaw = v;
}

float TerrainObject_GetRotY(const TerrainObject* o) { return o ? o->fYaw : 0.0f; }

void TerrainObject_SetUnk68(TerrainObject* o, int v) {
    if (o) o->nTurnSide = v;
}

int TerrainObject_GetUnk68(const TerrainObject* o) { return o ? o->nTurnSide : 0; }

int TerrainObject_GetUnk6C(const TerrainObject* o) { return o ? o->nRandom : 0; }

void TerrainObject_SetP2a(TerrainObject* o, int v) {
    if (o) o->nState = v;
}

int TerrainObject_GetP2a(const TerrainObject* o) { return o ? o->nState : 0; }

int32_t TerrainObject_GetId(const TerrainObject* o) { return o ? o->lId : 0; }

void TerrainObject_SetP6a(TerrainObject* o, float v) {
    if (o) o->fAnimPhase = v;
}

float TerrainObject_GetP6a(const TerrainObject* o) { return o ? o->fAnimPhase : 0.0f; }

// Row 0 is a real grid row as well as the answer for a null object.
int TerrainObject_GetGridRow(const TerrainObject* o) { return o ? o->nGridRow : 0; }

int TerrainObject_GetGridCol(const TerrainObject* o) { return o ? o->nGridCol : 0; }

// Construction starts this at 1, so a new object does not read as the 0 of a null one.
float TerrainObject_GetP10a(const TerrainObject* o) { return o ? o->fCameraDistance : 0.0f; }

void TerrainObject_SetP11a(TerrainObject* o, int32_t v) {
    if (o) o->lDockBuildingId = v;
}

// A null object gives 0, not the -1 that means no building, so a test for -1 does not catch it.
int32_t TerrainObject_GetP11a(const TerrainObject* o) { return o ? o->lDockBuildingId : 0; }

void TerrainObject_SetP13(TerrainObject* o, int v) {
    if (o) o->nDockPoint = v;
}

int TerrainObject_GetP13(const TerrainObject* o) { return o ? o->nDockPoint : 0; }

float TerrainObject_GetP14a(const TerrainObject* o) { return o ? o->fDamage : 0.0f; }

void TerrainObject_SetUnkEC(TerrainObject* o, float v) {
    if (o) o->fStepLength = v;
}

float TerrainObject_GetUnkEC(const TerrainObject* o) { return o ? o->fStepLength : 0.0f; }

// TerrainObjects_FireWeapon shoots only while this is nonzero; otherwise it returns 1 and spends
// no ammunition.
void TerrainObject_SetP14d(TerrainObject* o, int v) {
    if (o) o->bLocked = v;
}

int TerrainObject_GetP14d(const TerrainObject* o) { return o ? o->bLocked : 0; }

int TerrainObject_GetP14e(const TerrainObject* o) { return o ? o->tCreated : 0; }

int32_t TerrainObject_GetP14f(const TerrainObject* o) { return o ? o->lLastHitPlacement : 0; }

// As with the docking id, null gives 0 while an object without a light gives -1.
int TerrainObject_GetP14g(const TerrainObject* o) { return o ? o->nLight : 0; }

// TerrainObjects_FireWeapon takes one off for each shot made and refuses to fire below 1.
void TerrainObject_SetP15a(TerrainObject* o, int32_t v) {
    if (o) o->lAmmunition = v;
}

int32_t TerrainObject_GetP15a(const TerrainObject* o) { return o ? o->lAmmunition : 0; }

// Hands out the object's own 64-byte buffer, not a copy: writes change the tag, must fit with
// their terminator, and the pointer ends with the object.
char* TerrainObject_GetP8(TerrainObject* o) { return o ? o->szTag : nullptr; }

// Sets the pointer alone; lTargetId and bLocked stay as they were. The link does not own the
// target, so it has to be cleared before the target is freed.
void TerrainObject_SetUnkFC(TerrainObject* o, TerrainObject* target) {
    if (o) o->pTarget = target;
}

TerrainObject* TerrainObject_GetUnkFC(const TerrainObject* o) { return o ? o->pTarget : nullptr; }

// Unlike the accessors above, the vector helpers do not check for null, so each pointer must be
// valid.
D3DXVECTOR3* D3DXVECTOR3_Construct(D3DXVECTOR3* out, float x, float y, float z) {
    out->x = x;
    out->y = y;
    out->z = z;
    return out;
}

// The sums are worked out as arguments before out is written, so out may be a or b itself.
D3DXVECTOR3* D3DXVECTOR3_Add(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
    return D3DXVECTOR3_Construct(out, a->x + b->x, a->y + b->y, a->z + b->z);
}

D3DXVECTOR3* D3DXVECTOR3_Sub(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
    return D3DXVECTOR3_Construct(out, a->x - b->x, a->y - b->y, a->z - b->z);
}

D3DXVECTOR3* D3DXVECTOR3_Mul(D3DXVECTOR3* out, const D3DXVECTOR3* v, float s) {
    return D3DXVECTOR3_Construct(out, v->x * s, v->y * s, v->z * s);
}

// Divides once and multiplies three times: with s = 4, inv is 0.25 and (8, 2, 0) becomes (2, 0.5,
// 0). s must not be 0, and the last digit may differ from a direct division.
D3DXVECTOR3* D3DXVECTOR3_Div(D3DXVECTOR3* out, const D3DXVECTOR3* v, float s) {
    float inv = 1.0f / s;
    return D3DXVECTOR3_Construct(out, v->x * inv, v->y * inv, v->z * inv);
}

// Gives the same result as D3DXVECTOR3_Mul, with the factor before the vector.
D3DXVECTOR3* D3DXVECTOR3_ScalarMul(D3DXVECTOR3* out, float s, const D3DXVECTOR3* v) {
    return D3DXVECTOR3_Construct(out, s * v->x, s * v->y, s * v->z);
}

// Returns the same pointer, so changes through the result change v.
D3DXVECTOR3* D3DXVECTOR3_Self(D3DXVECTOR3* v) { return v; }

// The root of the summed squares: (3, 4, 0) gives 5.
float D3DXVec3Length(const D3DXVECTOR3* v) { return std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z); }
