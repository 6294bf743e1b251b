// The objects that live inside buildings: they keep to their dock row's movement and
// go when their building is gone or replaced by another type.
#include <cmath>

#include "colony/layers/layers.h"
#include "colony/services/app_services.h"
#include "creatures/services/object_services.h"
#include "creatures/update/object_update.h"
#include "platform/runtime/kor_runtime.h"

namespace {

const float kPi = 3.1415927f;

float Length(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

float Distance(const float* a, const float* b) {
    float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return Length(d);
}

// For these objects A and B are offsets from vHome, not places on the map as in docking.
void PutAt(TerrainObject* o, const float* offset) {
    for (int i = 0; i < 3; ++i) o->vPos[i] = o->vHome[i] + offset[i];
}

// Mode 3: 0 when the radius is too small to turn on (nothing moves).
bool Circle(TerrainObject* o, float yaw) {
    // This mode reads vDockB as settings: the first value is the radius, the sign of the second
    // the turning direction.
    float radius = o->vDockB[0];
    // At 0.02 or less the quotient below would reach or pass 1, the edge of the arcsine's range.
    if (std::fabs(radius) <= 0.02f) return false;
    // The angle that a step of 0.02 spans on the circle, times the step length. Radius 2 gives
    // about 0.01, so with fStepLength 3 the yaw changes by 0.03.
    float a = (float)(Wp2_CIasin(0.02L / (long double)radius) * (double)o->fStepLength);
    yaw = o->vDockB[1] < 0.0f ? yaw - a : yaw + a;
    o->fYaw = yaw;
    o->fPitch = 0.0f;
    Wp2_TurnedStep(o->vStep, 0.0f, yaw, 0.02f);
    Inside_MoveStep(o, 0);
    return true;
}

// Mode 4: 0 when A and B coincide (nothing moves).
bool Shuttle(TerrainObject* o, float yaw, float pitch) {
    float ab[3] = {o->vDockB[0] - o->vDockA[0], o->vDockB[1] - o->vDockA[1], o->vDockB[2] - o->vDockA[2]};
    float length = Length(ab);
    if (length == 0.0f) return false;
    float rel[3] = {o->vPos[0] - o->vHome[0], o->vPos[1] - o->vHome[1], o->vPos[2] - o->vHome[2]};
    float dA = Distance(rel, o->vDockA);
    float dB = Distance(rel, o->vDockB);
    // Being farther from one end than the ends are apart means the object has run past the other.
    // With A and B 4 apart, 4.1 from A and 0.1 from B, it is put back on B and sent toward A.
    // Between the ends the step stays as it is.
    if (dA > length || dB > length) {
        o->fYaw = yaw + kPi;
        o->fPitch = -pitch;
        float sign = dA < dB ? 1.0f : -1.0f;
        PutAt(o, dA < dB ? o->vDockA : o->vDockB);
        for (int i = 0; i < 3; ++i) o->vStep[i] = sign * 0.02f * ab[i] / length;
    }
    Inside_MoveStep(o, 0);
    return true;
}

// Mode 5: back to A once farther from B than A is.
void RunAndRestart(TerrainObject* o, float yaw, float pitch) {
    float rel[3] = {o->vPos[0] - o->vHome[0], o->vPos[1] - o->vHome[1], o->vPos[2] - o->vHome[2]};
    // An object running straight through B goes on as far beyond it as A lies before it: with A
    // and B 4 apart, a run covers about 8 before it restarts.
    if (Distance(rel, o->vDockB) > Distance(o->vDockA, o->vDockB)) {
        PutAt(o, o->vDockA);
        o->fYaw = yaw;
        o->fPitch = pitch;
        Wp2_TurnedStep(o->vStep, pitch, yaw, 0.02f);
    }
    Inside_MoveStep(o, 0);
}

// 1 when the object was deleted because its building is gone or another type.
bool BuildingGone(TerrainObjects* store, TerrainObject* o, const TerrainObjectDockRow& row, int homeRow, int homeCol,
                  int homeLayer) {
    const MapTile* t = homeLayer == 1 ? KorLayer_Tile(1, homeRow, homeCol) : &g_ppMapRows[homeRow][homeCol];
    // Mode 2 objects walk about and stay when the building type differs; the other modes need the
    // type named in their row.
    bool gone = !t || t->nBuilding < 0 || (t->lBuildingId != row.lBuildingId && row.nMode != 2);
    // The object must not be used after this, so the caller goes straight to the next one.
    if (gone) TerrainObjects_Delete(store, o);
    return gone;
}

float ExtentVolume(const TerrainObjectType* type) {
    return type->vExtent[0] * type->vExtent[1] * type->vExtent[2];
}

}  // namespace

void UpdateBucket1(TerrainObjects* store, IDirect3DDevice8** ppDevice, int r) {
    TerrainObject* o = TerrainObjects_Head(store, KOR_BUCKET_INSIDE);
    // The next object is fetched before the body runs, because the body may delete the current
    // one.
    for (TerrainObject* next = o ? o->pNext : nullptr; o; o = next, next = o ? o->pNext : nullptr) {
        TerrainObjectType* type = TerrainObjects_TypeOf(store, o);
        if (!type) continue;
        Wp2_LoadModels(store, o, o->nType, ppDevice);
        int homeRow = TerrainObjects_HomeTile(o->vHome[2]);
        int homeCol = TerrainObjects_HomeTile(o->vHome[0]);
        bool homeOnMap = g_ppMapRows && homeRow >= 0 && homeCol >= 0 && homeRow < g_nMapSize && homeCol < g_nMapSize;
        int homeLayer = 0;
        if (homeOnMap) {
            // The layer comes from the height of vHome and decides which layer's tile is asked
            // about the building later on.
            homeLayer = KorLayer_HomeLayer(homeRow, homeCol, o->vHome[1]);
            // Visibility follows the home tile, not the object's own position: on a hidden tile
            // the object is hidden without a further test.
            if (g_ppMapRows[homeRow][homeCol].bVisible) {
                TerrainObject_UpdateVisibility(o, store);
            } else {
                o->bVisible = 0;
            }
        }
        float at[3] = {o->vPos[0] + type->vCentre[0], o->vPos[1] + type->vCentre[1], o->vPos[2] + type->vCentre[2]};
        if (Wp2_AmbientDue(store, o, o->nType, r)) Wp2_PlayAmbient(o, type, ExtentVolume(type), at);
        KorApp_SetSoundPosition(o->lId, at[0], at[1], at[2]);
        Wp2_Step(o, type);
        o->fAnimPhase += 0.02f;
        float yaw = o->fYaw, pitch = o->fPitch;
        // For these objects nState is the index of their dock row. Outside the table there is no
        // movement to follow, and the object is left where it is.
        if (!type->pDockRows || o->nState < 0 || o->nState >= type->nDockRows) continue;
        const TerrainObjectDockRow& row = type->pDockRows[o->nState];
        if (row.lBuildingId < 0) continue;
        if (homeOnMap && BuildingGone(store, o, row, homeRow, homeCol, homeLayer)) continue;
        // Stays true for modes that always move. Mode 0, a circle too small or a shuttle without
        // length clear it, and the matrix is then left as it was.
        bool moved = true;
        switch (row.nMode) {
        case 0: moved = false; break;
        case 2: Inside_Walk(o, yaw, homeRow, homeCol, homeLayer, homeOnMap); break;
        case 3: moved = Circle(o, yaw); break;
        case 4: moved = Shuttle(o, yaw, pitch); break;
        case 5: RunAndRestart(o, yaw, pitch); break;
        default: Inside_MoveStep(o, 0); break;
        }
        if (moved) TerrainObject_UpdateMatrix(o, 2);
    }
}
