// The objects that live inside finished buildings: where they stand on their dock
// row, the debug move of a row's points, and the change of an object's type.
#include <cstring>

#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/layers/layers.h"
#include "colony/services/app_services.h"
#include "creatures/services/object_services.h"
#include "creatures/spawn/spawn_local.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_runtime.h"
#include "seafloor/map/map_tile.h"

namespace {

// A dock row holds two points in the unrotated building box. DockPlace turns them with
// TerrainObjects_DockMatrix, derives position, heading and step from them, and serves new objects,
// the debug move and type changes alike, told apart by mode. For an object inside a building,
// nState holds its row index and vHome the corner and ground height of the origin tile. Later
// calls find the building again through these two, so they must stay in step with the placement.
const float kQuarter = 1.5707964f;

// Accepts a null tile, so callers can pass a layer look-up straight in.
const Building* BuildingOn(const MapTile* tile) {
    if (!tile || !g_ppBuildings || tile->nBuilding < 0 || tile->nBuilding >= g_nBuildings) return nullptr;
    return g_ppBuildings[tile->nBuilding];
}

bool OnMap(int row, int col) { return g_ppMapRows && row >= 0 && col >= 0 && row < g_nMapSize && col < g_nMapSize; }

void Transform(const D3DXMATRIX& m, const float* in, float* out) {
    D3DXVECTOR3 v(in[0], in[1], in[2]), r;
    D3DXVec3TransformCoord(&r, &v, &m);
    out[0] = r.x, out[1] = r.y, out[2] = r.z;
}

}  // namespace

void TerrainObjects_DockMatrix(const MapTile* tile, const Building* b, D3DXMATRIX* out) {
    D3DXMATRIX toCentre, turn, back, m;
    D3DXMatrixTranslation(&toCentre, -b->fSizeX / 2.0f, -b->fHeight / 2.0f, -b->fSizeZ / 2.0f);
    D3DXMatrixRotationY(&turn, (float)tile->nRotation * kQuarter);
    // A quarter turn swaps width and depth, so the way back must swap them too. For a 6 by 3
    // building with rotation 1, the point (0, 0) moves to (-3, -1.5), turns to (-1.5, 3) and
    // returns as (0, 6), inside the 3 by 6 footprint.
    if (tile->nRotation == 1 || tile->nRotation == 3)
        D3DXMatrixTranslation(&back, b->fSizeZ / 2.0f, b->fHeight / 2.0f, b->fSizeX / 2.0f);
    else
        D3DXMatrixTranslation(&back, b->fSizeX / 2.0f, b->fHeight / 2.0f, b->fSizeZ / 2.0f);
    // D3DX transforms row vectors, so the left matrix acts first: to the centre, turn, then back.
    D3DXMatrixMultiply(&m, &toCentre, &turn);
    D3DXMatrixMultiply(out, &m, &back);
}

// The object is not written to until the row, tile and building checks have passed, so a refused
// call leaves it as it was.
void DockPlace(TerrainObject* o, const TerrainObjectType* type, int i, int row, int col, int mode, int layer) {
    // Callers pass the origin tile of a standing instance; a wrong one places nothing.
    if (!o || !type || i < 0 || i >= type->nDockRows || !OnMap(row, col)) return;
    const TerrainObjectDockRow& dock = type->pDockRows[i];
    const MapTile* tile = &g_ppMapRows[row][col];
    float h = 0.0f;
    if (layer == 1) {
        if (const MapTile* upper = KorLayer_Tile(1, row, col)) {
            tile = upper;
            h = KorLayer_BelowTop(row, col);
        }
    } else if (g_pKorRaise) {
        h = KorRaise_YAt(row, col);
    }
    const Building* b = BuildingOn(tile);
    if (!b) return;
    D3DXMATRIX m;
    TerrainObjects_DockMatrix(tile, b, &m);
    float a[3], bb[3];
    Transform(m, dock.vA, a);
    Transform(m, dock.vB, bb);
    if (layer == 0 && g_pKorRaise) {
        a[1] += KorRaise_DockDY(row, col, a[0], a[2]);
        bb[1] += KorRaise_DockDY(row, col, bb[0], bb[2]);
    }
    // In dock mode 3 point B is an offset and not a place, so the raw row values replace the
    // turned and raised ones. This has to follow both adjustments.
    if (dock.nMode == 3) memcpy(bb, dock.vB, sizeof bb);
    memcpy(o->vDockA, a, sizeof a);
    memcpy(o->vDockB, bb, sizeof bb);
    const float ground = h + (float)tile->nHeight * KOR_LEVEL_HEIGHT;
    const float baseX = (float)col * 3.0f, baseZ = (float)row * 3.0f;
    if (dock.nMode == 3) {
        // The sign of B's y picks the side: with A at x 5 and B's x at 2, the object stands at 3
        // from the base when y is 0 or more, else at 7.
        o->vPos[0] = baseX + (bb[1] >= 0.0f ? a[0] - bb[0] : a[0] + bb[0]);
        o->vPos[1] = ground + a[1];
        o->vPos[2] = baseZ + a[2];
    } else if (dock.nMode == 0) {
        o->vPos[0] = baseX + a[0];
        o->vPos[1] = ground + a[1];
        o->vPos[2] = baseZ + a[2];
    } else {
        float x0 = baseX, z0 = baseZ;
        if (mode == 2) {
            x0 = ((float)TerrainObjects_Trunc(o->vHome[0] * 0.33333334f) + 0.1f) * 3.0f;
            z0 = ((float)TerrainObjects_Trunc(o->vHome[2] * 0.33333334f) + 0.1f) * 3.0f;
        }
        o->vPos[0] = x0 + (a[0] + bb[0]) / 2.0f;
        o->vPos[1] = ground + (a[1] + bb[1]) / 2.0f;
        o->vPos[2] = z0 + (a[2] + bb[2]) / 2.0f;
    }
    if (mode == 1) o->nState = i;
    // A type change leaves vHome alone, since the object stays in the same building.
    if (mode == 1 || mode == 2) {
        o->vHome[0] = baseX;
        o->vHome[1] = ground;
        o->vHome[2] = baseZ;
    }
    const float d[3] = {bb[0] - a[0], 0.0f, bb[2] - a[2]}, ahead[3] = {0.0f, 0.0f, 1.0f};
    const float ab[3] = {bb[0] - a[0], bb[1] - a[1], bb[2] - a[2]};
    const float turn = VecAngle(d, ahead);
    float p = VecAngle(d, ab);
    if (mode == 0) p = -p;
    float pitch = a[1] <= bb[1] ? p : -p;
    // The angle carries no sign, so the x order of the points supplies it. From A (1, 1) to B (3,
    // 3) in x and z the yaw is +45 degrees; with B at (-1, 3) it is -45.
    float yaw = a[0] <= bb[0] ? turn : -turn;
    if (dock.nMode == 3) yaw = 0.0f;
    // These cases face the way the building is turned, not from A to B, and stay level. Rotation 2
    // gives a yaw of half a turn.
    if ((dock.nMode == 0 && (mode == 0 || mode == 1)) || (dock.nMode == 2 && mode == 1)) {
        yaw = (float)tile->nRotation * kQuarter;
        pitch = 0.0f;
    }
    o->fYaw = yaw;
    o->fPitch = pitch;
    D3DXMATRIX mp, my, mt;
    D3DXMatrixRotationX(&mp, pitch);
    D3DXMatrixRotationY(&my, yaw);
    D3DXMatrixMultiply(&mt, &mp, &my);
    // The step is 0.02 units along the heading: level with a yaw of a quarter turn, it becomes
    // (0.02, 0, 0).
    const float step[3] = {0.0f, 0.0f, 0.02f};
    Transform(mt, step, o->vStep);
    TerrainObject_UpdateMatrix(o, 1);
}

void TerrainObjects_AddDockObjectsOn(TerrainObjects* store, int layer, int row, int col, int32_t buildingId) {
    if (!store || !g_ppMapRows || g_nMapSize <= 0) return;
    row = row < 0 ? 0 : (row > g_nMapSize - 1 ? g_nMapSize - 1 : row);
    col = col < 0 ? 0 : (col > g_nMapSize - 1 ? g_nMapSize - 1 : col);
    // Cleared before the building check, so a call on an empty tile still forgets the objects
    // remembered by the previous call.
    memset(g_apDockObjects, 0, sizeof g_apDockObjects);
    if (layer != 0) {
        const MapTile* upper = KorLayer_Tile(layer, row, col);
        if (!upper || upper->nBuilding < 0) return;
    } else if (!BuildingOn(&g_ppMapRows[row][col])) {
        return;  // the placement reads the building standing there
    }
    for (int j = 0; j < store->nTypes; ++j) {
        const TerrainObjectType* type = store->ppTypes[j];
        if (!type->bInsideBuilding || type->nDockRows <= 0 || type->bDisabled || !Spawn_ColonyAdmits(type)) continue;
        // Only the first row for this building counts, so a type with several such rows still
        // gives one object.
        int i = 0;
        while (i < type->nDockRows && type->pDockRows[i].lBuildingId != buildingId) ++i;
        if (i == type->nDockRows) continue;
        TerrainObject* o = WP3_AppendObject(store, KOR_BUCKET_INSIDE);
        if (!o) continue;
        o->nType = j;
        // Once the array is full, further objects are still created and placed, only not
        // remembered.
        for (TerrainObject*& slot : g_apDockObjects)
            if (!slot) {
                slot = o;
                break;
            }
        DockPlace(o, type, i, row, col, 1, layer);
        // Spawn_NewObject is bypassed here, so the enemy count it would keep is raised by hand.
        if (type->bEnemy) ++g_nEnemyObjects;
        Spawn_SetUp(store, o, type);
        if (type->bLoopSound) WP3_PlayLoopSound(o, type);
    }
}

void TerrainObjects_AddDockObjects(TerrainObjects* store, int row, int col, int32_t buildingId) {
    TerrainObjects_AddDockObjectsOn(store, 0, row, col, buildingId);
}

void TerrainObjects_MoveDockPoint(TerrainObjects* store, TerrainObject* object, float dx, float dy, float dz,
                                  int which) {
    const TerrainObjectType* type = TerrainObjects_TypeOf(store, object);
    if (!type || object->nState < 0 || object->nState >= type->nDockRows) return;
    TerrainObjectDockRow& dock = type->pDockRows[object->nState];
    float* p = which == 0 ? dock.vA : dock.vB;
    // The row belongs to the type and is changed before the map check, so the shift stays even if
    // this object cannot be placed again. Objects already placed keep their copied points.
    p[0] += dx, p[1] += dy, p[2] += dz;
    // The home is a tile corner, so the extra 0.1 keeps a quotient such as 3.9999 on tile 4.
    const int row = TerrainObjects_Trunc(object->vHome[2] * 0.33333334f + 0.1f);
    const int col = TerrainObjects_Trunc(object->vHome[0] * 0.33333334f + 0.1f);
    if (!OnMap(row, col)) return;
    DockPlace(object, type, object->nState, row, col, 2, KorLayer_HomeLayer(row, col, object->vHome[1]));
}

void TerrainObjects_ChangeType(TerrainObjects* store, TerrainObject* o, int t) {
    if (!store || !o || t < 0 || t >= store->nTypes) return;
    const TerrainObjectType* old = TerrainObjects_TypeOf(store, o);
    const TerrainObjectType* type = store->ppTypes[t];
    const int s = o->nState;
    o->nType = t;
    // The random factor runs from 0.90 to 1.10, so a type altitude of 2 becomes 1.8 to 2.2.
    o->fAltitude = type->fAltitude * (1.0f + (float)(zr_rand() % 21 - 10) * 0.01f);
    // Sounds are keyed by the object's id, so the old loop is stopped before the new type may
    // start one under the same id.
    if (old && old->bLoopSound) KorApp_StopSound(o->lId);
    if (old && !old->bInsideBuilding) {
        const int row = TerrainObjects_Trunc(o->vPos[2] * 0.33333334f + 0.1f);
        const int col = TerrainObjects_Trunc(o->vPos[0] * 0.33333334f + 0.1f);
        if (OnMap(row, col)) g_ppMapRows[row][col].bDockTaken = 0;
    } else if (old && s >= 0 && s < old->nDockRows) {
        // Row indices differ between types, so the new row is found by building id. Without one
        // the object keeps its place and its nState.
        const int32_t b = old->pDockRows[s].lBuildingId;
        int i = 0;
        while (i < type->nDockRows && type->pDockRows[i].lBuildingId != b) ++i;
        const int row = TerrainObjects_HomeTile(o->vHome[2]), col = TerrainObjects_HomeTile(o->vHome[0]);
        if (i < type->nDockRows && OnMap(row, col)) {
            const int layer = KorLayer_HomeLayer(row, col, o->vHome[1]);
            const MapTile* tile = layer == 1 ? KorLayer_Tile(1, row, col) : &g_ppMapRows[row][col];
            if (BuildingOn(tile)) {
                // DockPlace sets nState only for new objects, so a type change has to store the
                // new row itself.
                o->nState = i;
                DockPlace(o, type, i, row, col, 0, layer);
            }
        }
    }
    // Freed even when the new type uses no particles, or the old type's would stay with the
    // object.
    TerrainObject_FreeParticles(o);
    if (type->nUseParticles > 0) TerrainObject_CreateParticles(o, store->ppDevice, type);
    if (type->bLoopSound) WP3_PlayLoopSound(o, type);
}
