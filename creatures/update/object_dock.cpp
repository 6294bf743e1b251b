// Docking at a building (approach the staging point, align, move in to the berth,
// stay docked, back out) and leaving the building a vehicle was bought at.
#include <cmath>

#include "creatures/spawn/object_spawn.h"
#include "creatures/update/roam_local.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_runtime.h"

namespace {

float Dist(const float* a, const float* b) {
    const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return Roam_Len(d);
}

// The callers move vPos themselves and set yaw and pitch first; the matrix update afterwards
// starts from this fixed step of 0.02 along z.
void FlatHeading(TerrainObject* o) {
    Wp2_V3(o->vStep, 0.0f, 0.0f, 0.02f);
    TerrainObject_UpdateMatrix(o, 1);
}

// which: 0 berth B, 1 staging point A, 2 home.
float DistAfterYaw(const TerrainObject* o, int which, float pitch, float yaw) {
    const float* target = which == 0 ? o->vDockB : which == 1 ? o->vDockA : o->vHome;
    const float d[3] = {target[0] - o->vPos[0], target[1] - o->vPos[1], target[2] - o->vPos[2]};
    return Roam_Miss(d, pitch, yaw);
}

// A tenth of the angle from the current step to s->vHome, capped at x times the step length, so a
// large error turns at a steady rate and a small one fades out. s->vHome must be set beforehand,
// which Roam_DockStep does on each call.
float YawTurn(const TerrainObject* o, const MoveScratch* s, float x) {
    const float t = 0.1f * Roam_FlatAngle(o->vStep, s->vHome), limit = x * o->fStepLength;
    return t < limit ? t : limit;
}

// Tries the turn to both sides and keeps the one that would miss point A by less; a tie goes to
// the minus side. It works on s->fYaw, so callers load that from o->fYaw first. With remember 0,
// as when backing out, nTurnSide keeps its earlier value.
void YawToA(TerrainObject* o, MoveScratch* s, int remember, float x) {
    const float turn = YawTurn(o, s, x);
    const float dPlus = DistAfterYaw(o, 1, s->fPitch, s->fYaw + turn);
    const float dMinus = DistAfterYaw(o, 1, s->fPitch, s->fYaw - turn);
    const bool plus = dPlus < dMinus;
    s->fYaw += plus ? turn : -turn;
    if (remember) o->nTurnSide = plus ? 1 : 0;
    o->fYaw = s->fYaw;
}

// The origin tile of the instance the object docks at, held to the map; 0 when it
// lies off the map.
int DockTile(const TerrainObject* o, int* pRow, int* pCol) {
    // The 0.45 share of the building's size is taken off vHome to get back to the origin tile.
    // Tiles are 3 units wide: with vHome z 30.9 and size 2, (30.9 - 0.9) / 3 + 0.5 = 10.5, which
    // gives row 10. Without a building the tile under vHome is used.
    const Building* b = Roam_BuildingById(o->lDockBuildingId);
    if (b) {
        *pRow = TerrainObjects_Trunc((o->vHome[2] - 0.45f * b->fSizeZ) * 0.33333334f + 0.5f);
        *pCol = TerrainObjects_Trunc((o->vHome[0] - 0.45f * b->fSizeX) * 0.33333334f + 0.5f);
    } else {
        *pRow = Roam_Tile(o->vHome[2]);
        *pCol = Roam_Tile(o->vHome[0]);
    }
    // Row and column are written even when the result is 0, so callers must test the result before
    // they index the map.
    return Roam_OnMap(*pRow, *pCol) ? 1 : 0;
}

// A row's point turned with the building on the tile and placed on the map.
void PlacePoint(const float* local, int r, int c, const Building* b, float* out) {
    // The matrix turns the point about the building; the tile's place is added after that, columns
    // along x and rows along z. The tile is read without a range check, so r and c must be on the
    // map.
    const MapTile* tile = &g_ppMapRows[r][c];
    D3DXMATRIX m;
    TerrainObjects_DockMatrix(tile, b, &m);
    D3DXVECTOR3 in(local[0], local[1], local[2]), v;
    D3DXVec3TransformCoord(&v, &in, &m);
    out[0] = v.x + (float)c * 3.0f;
    out[1] = v.y + Roam_Ground(r, c) + Roam_Raise(r, c);
    out[2] = v.z + (float)r * 3.0f;
}

int MatchDockHeight(TerrainObject* o, MoveScratch* s, int mode, float speed) {
    const float dy = o->vPos[1] - o->vDockA[1];
    // Within one unit of A's height the step shrinks with the square of the gap, so the object
    // settles without overshoot: 0.5 off gives a quarter of the full step.
    const float ease = std::fabs(dy) > 1.0f ? 1.0f : dy * dy;
    s->fTurn = ease;
    int result;
    if (o->vPos[1] < o->vDockA[1]) {
        o->vPos[1] += o->fStepLength * ease * 0.01f;
        result = 1;
    } else {
        // The result stays 1 until the object is at least one unit above A, and the callers pass
        // that on through pHeld.
        result = o->vPos[1] < o->vDockA[1] + 1.0f ? 1 : 0;
    }
    // Mode 0 sinks only to within a unit above A, for the approach; mode 1 goes on down to A
    // itself, for aligning.
    if (mode == 0 && o->vPos[1] > o->vDockA[1] + 1.0f) o->vPos[1] -= o->fStepLength * ease * 0.01f;
    if (mode == 1 && o->vPos[1] > o->vDockA[1]) o->vPos[1] -= speed * s->fDt * 0.000005f * ease;
    return result;
}

// Look the tile up before calling this: DockTile needs lDockBuildingId, which is cleared here.
void Release(TerrainObject* o, MapTile* tile) {
    o->lDockBuildingId = -1;
    tile->bDockTaken = 0;
}

int Approach(TerrainObject* o, const TerrainObjectType* type, MoveScratch* s, int* pHeld) {
    int row, col;
    // Another object may have claimed the berth on the way. This tick still steers, and because
    // arrival sets the state to 13, the flag is tested again further down.
    if (DockTile(o, &row, &col) && g_ppMapRows[row][col].bDockTaken) o->nState = 1;
    s->fYaw = o->fYaw;
    if (MatchDockHeight(o, s, 0, type->fMovingSpeed) == 1) *pHeld = 1;
    YawToA(o, s, 1, 0.004f);
    if (!(Dist(o->vPos, o->vDockA) < 4.0f)) return 0;
    o->nState = 13;
    if (!DockTile(o, &row, &col)) return 1;
    MapTile* tile = &g_ppMapRows[row][col];
    const Building* b = Wp2_BuildingOf(tile);
    if (!b) {
        tile->bDockTaken = 0;
        o->nState = 1;
        return 1;
    }
    if (tile->bDockTaken) {
        o->nState = 1;
        return 1;
    }
    // nDockPoint indexes the type's dock rows, so it is checked against their number before use.
    if (o->nDockPoint < 0 || o->nDockPoint >= type->nDockRows) {
        o->nState = 1;
        return 1;
    }
    const TerrainObjectDockRow& dock = type->pDockRows[o->nDockPoint];
    // Up to now vDockA was the staging point 12 units further out, set in Roam_PickDock. From here
    // it is the row's own point, which aligning and moving in work with.
    PlacePoint(dock.vA, row, col, b, o->vDockA);
    // The berth is claimed last, after the refusals above, so an object that is turned away does
    // not mark it.
    tile->bDockTaken = 1;
    return 1;
}

int Align(TerrainObject* o, const TerrainObjectType* type, MoveScratch* s, int* pHeld) {
    int row, col;
    // The building may have been removed since the claim, so the flag is cleared along with the
    // return to state 1.
    if (DockTile(o, &row, &col) && g_ppMapRows[row][col].nBuilding < 0) {
        g_ppMapRows[row][col].bDockTaken = 0;
        o->nState = 1;
        return 1;
    }
    s->fYaw = o->fYaw;
    if (MatchDockHeight(o, s, 1, type->fMovingSpeed) == 1) *pHeld = 1;
    YawToA(o, s, 1, 0.005f);
    if (!(Dist(o->vPos, o->vDockA) < 1.0f)) return 0;
    o->nState = 14;
    return -1;  // moving in runs at once
}

// The dock the object holds: 1 with *ppTile and the building when it still stands
// and is the one docked at; otherwise the state has been set and the result says
// whether the tick ends (2) or goes on (0).
int HeldDock(TerrainObject* o, MapTile** ppTile) {
    int row, col;
    if (!DockTile(o, &row, &col)) {
        o->nState = 1;
        return 2;
    }
    MapTile* tile = &g_ppMapRows[row][col];
    const Building* b = Wp2_BuildingOf(tile);
    if (!b) {
        o->nState = 1;
        Release(o, tile);
        return 2;
    }
    *ppTile = tile;
    // The tile may now carry a different building than the one docked at, so ids are compared and
    // not just presence.
    return b->lId == o->lDockBuildingId ? 1 : 0;
}

int MoveIn(TerrainObject* o, const TerrainObjectType* type, MoveScratch* s) {
    MapTile* tile = nullptr;
    const int held = HeldDock(o, &tile);
    if (held == 2) return 1;
    if (held == 0) {
        o->nState = 1;
        return 0;
    }
    const float speed = type->fMovingSpeed;
    tile->bDockTaken = 1;
    const float turn = YawTurn(o, s, 0.001f);
    const float dPlus = DistAfterYaw(o, 0, s->fPitch, s->fYaw + turn);
    const float dMinus = DistAfterYaw(o, 0, s->fPitch, s->fYaw - turn);
    // The two sides are weighted unequally, 0.4 of the turn for minus and 0.6 for plus, and a tie
    // goes to minus.
    s->fYaw = dPlus >= dMinus ? s->fYaw - 0.4f * turn : s->fYaw + 0.6f * turn;
    const float by = speed * 0.0001f;
    // Levels the pitch by a fixed amount per tick; inside 0.01 either way it is set to zero so
    // that it does not swing around level.
    s->fPitch = s->fPitch < -0.01f ? s->fPitch + by : s->fPitch > 0.01f ? s->fPitch - by : 0.0f;
    o->fYaw = s->fYaw;
    o->fPitch = s->fPitch;
    // k is a share of the distance left, so the object slows as it nears B. With fDt 20 and speed
    // 50, k is 0.002, and 5 units away it moves 0.01.
    const float k = s->fDt * speed / 500000.0f;
    for (int i = 0; i < 3; ++i) o->vPos[i] += (o->vDockB[i] - o->vPos[i]) * k;
    FlatHeading(o);
    // Moving by a share of the rest never quite reaches B, so 0.4 units counts as arrived.
    if (Dist(o->vPos, o->vDockB) <= 0.4f) o->nState = 15;
    // Gives up and frees the berth when the object is more than 4 units farther from B than A is.
    if (Dist(o->vPos, o->vDockB) > Dist(o->vDockA, o->vDockB) + 4.0f) {
        o->nState = 1;
        tile->bDockTaken = 0;
    }
    return 1;
}

int Docked(TerrainObject* o, MoveScratch* s) {
    // Two values in 700 start the way out, so a stay lasts about 350 ticks on average. The number
    // is replaced after use, so later readers of s get a fresh one.
    if (s->nRandom % 700 < 2) o->nState = 16;
    s->nRandom = zr_rand();
    int row, col;
    if (!DockTile(o, &row, &col)) {
        o->nState = 1;
        return 1;
    }
    MapTile* tile = &g_ppMapRows[row][col];
    // Tested after the draw, so a missing building overrides the state 16 that may just have been
    // set.
    if (tile->nBuilding < 0) {
        o->nState = 1;
        Release(o, tile);
    }
    return 1;
}

int BackOut(TerrainObject* o, const TerrainObjectType* type, MoveScratch* s) {
    MapTile* tile = nullptr;
    const int held = HeldDock(o, &tile);
    if (held == 2) return 1;
    if (held == 0) return 0;
    s->fYaw = o->fYaw;
    YawToA(o, s, 0, 0.001f);
    const float span = Dist(o->vDockA, o->vDockB);
    if (span > 0.0f) {
        // Speed grows with the distance already covered from B. The added 0.1 gets it started at B
        // itself, where the distance is 0: with a span of 10, f is 0.01 there and 0.51 halfway.
        const float f = (Dist(o->vPos, o->vDockB) + 0.1f) / span;
        const float k = f * s->fDt * type->fMovingSpeed / 500000.0f;
        for (int i = 0; i < 3; ++i) o->vPos[i] -= (o->vDockB[i] - o->vDockA[i]) * k;
    } else {
        // Both points in one place: the way out has no length, it is out at once.
        for (int i = 0; i < 3; ++i) o->vPos[i] = o->vDockA[i];
    }
    FlatHeading(o);
    if (Dist(o->vPos, o->vDockA) < 2.0f) {
        o->nState = 1;
        tile->bDockTaken = 0;
    }
    return 1;
}

}  // namespace

// Runs one tick of docking: 12 approaches, 13 aligns, 14 moves in, 15 waits, 16 backs out, and
// state 1 is the way out of the sequence. s->vHome is set first because YawTurn measures against
// it; its height is zero so that only the flat direction counts.
int Roam_DockStep(TerrainObjects* store, TerrainObject* o, const TerrainObjectType* type, MoveScratch* s,
                  int* pHeld) {
    (void)store;
    Wp2_V3(s->vHome, o->vDockA[0] - o->vPos[0], 0.0f, o->vDockA[2] - o->vPos[2]);
    if (!g_ppMapRows) return 0;
    switch (o->nState) {
    case 12: return Approach(o, type, s, pHeld);
    case 13: {
        const int aligned = Align(o, type, s, pHeld);
        return aligned >= 0 ? aligned : MoveIn(o, type, s);
    }
    case 14: return MoveIn(o, type, s);
    case 15: return Docked(o, s);
    case 16: return BackOut(o, type, s);
    default: return 0;
    }
}

// Here A is the inner point and B the way out, the reverse of docking. The vehicle gains speed
// with its distance from A, and the added 0.5 lets it start from A itself.
void Roam_LeaveBuilding(TerrainObject* o, const TerrainObjectType* type, MoveScratch* s) {
    // The tick's working vector and pitch are those of this vehicle: toward the way out.
    Wp2_V3(s->vHome, o->vDockB[0] - o->vPos[0], 0.0f, o->vDockB[2] - o->vPos[2]);
    s->fPitch = o->fPitch;
    float yaw = o->fYaw;
    const float t = 0.05f * Roam_FlatAngle(o->vStep, s->vHome), limit = 0.001f * o->fStepLength;
    const float turn = t < limit ? t : limit;
    const float dPlus = DistAfterYaw(o, 0, s->fPitch, yaw + turn), dMinus = DistAfterYaw(o, 0, s->fPitch, yaw - turn);
    o->fYaw = dPlus < dMinus ? yaw + turn : yaw - turn;
    const float span = Dist(o->vDockB, o->vDockA);
    if (span == 0.0f) {
        for (int i = 0; i < 3; ++i) o->vPos[i] = o->vDockB[i];
    } else {
        const float k = (Dist(o->vPos, o->vDockA) + 0.5f) / span * s->fDt * type->fMovingSpeed / 500000.0f;
        for (int i = 0; i < 3; ++i) o->vPos[i] += (o->vDockB[i] - o->vDockA[i]) * k;
    }
    FlatHeading(o);
    if (!(Dist(o->vPos, o->vDockB) < 2.0f)) return;
    // Later tests win over earlier ones: an enemy type with dock rows ends in 1, not 20, and path
    // type 12 ends in 40 whatever else holds.
    o->nState = 0;
    if (type->nPathType == 9) o->nState = 20;
    if (type->bEnemy) o->nState = 20;
    if (type->nMoveNearBy > 0) o->nState = 1;
    if (type->nDockRows > 0) o->nState = 1;
    if (type->nPathType == 12) o->nState = 40;
}

void Roam_PickDock(TerrainObject* o, const TerrainObjectType* type, MoveScratch* s) {
    struct Candidate {
        const Building* b;
        int row;
    } candidates[64];
    int count = 0;
    for (int i = 0; i < type->nDockRows; ++i) {
        int j = 0;
        do {
            // Each dock row adds at most one candidate, the first building with its id that has
            // been placed.
            const Building* b = g_ppBuildings[j];
            if (b && b->lId == type->pDockRows[i].lBuildingId && b->nPlaced > 0) {
                candidates[count++ % 64] = {b, i};
                break;
            }
        } while (++j < g_nBuildings && count < 20);
    }
    if (count == 0) return;
    // One random number picks both the candidate and the instance: 17 with 3 candidates takes
    // index 2, and with 5 placed instances position 2.
    const Candidate& pick = candidates[(s->nRandom % count) % 64];
    const Building* b = pick.b;
    if (!b->pPositions) return;
    const BuildingPosition& at = b->pPositions[s->nRandom % b->nPlaced];
    if (!Roam_BuildingPoint(b, &at, o->vHome)) return;
    const MapTile* tile = &g_ppMapRows[at.nRow][at.nCol];
    // Docking starts only from more than 20 units away, at a free berth of a working building.
    if (!(Dist(o->vPos, o->vHome) > 20.0f) || tile->bDockTaken || !tile->bWorking) return;
    const TerrainObjectDockRow& dock = type->pDockRows[pick.row];
    float a[3];
    PlacePoint(dock.vA, at.nRow, at.nCol, b, a);
    PlacePoint(dock.vB, at.nRow, at.nCol, b, o->vDockB);
    // Points outward from B to A. The 0.1 keeps the vector from being zero when both points
    // coincide, as it could not be normalized then.
    D3DXVECTOR3 out(a[0] - o->vDockB[0] + 0.1f, a[1] - o->vDockB[1], a[2] - o->vDockB[2] + 0.1f), u;
    D3DXVec3Normalize(&u, &out);
    // The staging point lies up to 12 units beyond A at A's height. With B at x 0 and A at 4.9,
    // u.x is about 1 and the point is near x 16.9.
    o->vDockA[0] = a[0] + u.x * 12.0f;
    o->vDockA[1] = a[1];
    o->vDockA[2] = a[2] + u.z * 12.0f;
    o->nState = 12;
    o->lDockBuildingId = b->lId;
    o->nDockPoint = pick.row;
}
