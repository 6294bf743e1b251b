// The roaming program of moving objects: neighbours avoided, the map kept in reach,
// high ground and buildings ahead turned from or climbed over, the altitude held,
// visits to buildings, docking, and the target picks of attackers and hunters.
#include <cmath>

#include "creatures/services/object_services.h"
#include "creatures/update/roam_local.h"
#include "platform/d3dx/d3dx_math.h"

namespace {

// Steers a roaming object by small changes of yaw and pitch, then moves it one step.
// Wp2_UpdateRoam looks ahead first, then lets neighbours, visits, docking, the map edge and the
// terrain each adjust the angles; the step direction is rebuilt from them only at the end. The
// angles live in both MoveScratch and the object, and the helpers keep the two in step because
// later ones start from either. The state number carries visits, docking and target picks from
// tick to tick, and a held flag stops the altitude rules from undoing a climb.
struct Ahead {
    float p[3][3];  // 1, 2 and 1.5 depths ahead
    int row[3], col[3];
};

bool Untagged(const TerrainObject* o) { return o->szTag[0] == '\0'; }

int Clamp(int v, int n) { return v < 0 ? 0 : (v > n - 1 ? n - 1 : v); }

// Ground, building and raise of a tile on the map.
float Obstacle(int row, int col) {
    // The map is indexed unchecked here and in Floor, so callers pass tiles that are clamped or
    // already tested to be on the map.
    const Building* b = Wp2_BuildingOf(&g_ppMapRows[row][col]);
    return Roam_Ground(row, col) + (b ? b->fHeight : 0.0f) + Roam_Raise(row, col);
}

// Ground plus the building and its raise where one stands.
float Floor(int row, int col) {
    const Building* b = Wp2_BuildingOf(&g_ppMapRows[row][col]);
    return Roam_Ground(row, col) + (b ? b->fHeight + Roam_Raise(row, col) : 0.0f);
}

void LookAhead(const TerrainObject* o, const TerrainObjectType* type, Ahead* a) {
    D3DXVECTOR3 flat(o->vStep[0], 0.0f, o->vStep[2]), dir;
    D3DXVec3Normalize(&dir, &flat);
    // An object without flat movement has no direction to normalise; with zero in its place all
    // three points fall on the object itself.
    if (!std::isfinite(dir.x) || !std::isfinite(dir.z)) dir = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    const float depth = type->vExtent[2], scale[3] = {1.0f, 2.0f, 1.5f};
    for (int k = 0; k < 3; ++k) {
        a->p[k][0] = o->vPos[0] + dir.x * scale[k] * depth;
        a->p[k][1] = o->vPos[1];
        a->p[k][2] = o->vPos[2] + dir.z * scale[k] * depth;
        a->row[k] = Roam_Tile(a->p[k][2]);
        a->col[k] = Roam_Tile(a->p[k][0]);
        // Entry 0 stays unclamped so that the caller can see when the point ahead has left the
        // map. The other two are only used as map indexes and are pulled to the edge: on a map of
        // 100 tiles, 104 becomes 99.
        if (k > 0) a->row[k] = Clamp(a->row[k], g_nMapSize), a->col[k] = Clamp(a->col[k], g_nMapSize);
    }
}

void TurnToCentre(TerrainObject* o, const TerrainObjectType* type, MoveScratch* s, float a, float b, float c) {
    // Half the map in world units: tiles are 3 wide.
    const float half = 1.5f * (float)g_nMapSize;
    const float w[3] = {half - o->vPos[0], 0.0f, half - o->vPos[2]};
    s->fTurn = VecAngle(o->vStep, w);
    // The object's own random number sets how far off the centre it may head, so objects do not
    // all take the same line. With a = 0.005 and b = 0.2 the allowed angle runs from 0.2 to 0.695.
    if ((float)(o->nRandom % 100) * a + b >= s->fTurn) return;
    s->fYaw = o->fYaw;
    Roam_Turn(o, s, c * type->fMovingSpeed);
}

// Turns away from neighbours within three grid cells. Each turn is written back at once, so the
// next neighbour is judged from the new yaw. Tagged objects and those in border cells skip the
// search but still get their grid place renewed at the end.
void AvoidNeighbours(TerrainObjects* store, TerrainObject* o, const TerrainObjectType* type, MoveScratch* s) {
    const int n = store->nGridCells;
    const bool border = o->nGridRow <= 0 || o->nGridCol <= 0 || o->nGridRow >= n - 1 || o->nGridCol >= n - 1;
    // Without a grid there is nobody to avoid.
    if (store->pppGrid && !border && Untagged(o)) {
        for (int dr = -3; dr <= 3; ++dr)
            for (int dc = -3; dc <= 3; ++dc) {
                const int r = o->nGridRow + dr, c = o->nGridCol + dc;
                if (r < 0 || c < 0 || r >= n || c >= n) continue;
                const TerrainObject* other = store->pppGrid[r][c];
                const TerrainObjectType* ot = TerrainObjects_TypeOf(store, other);
                // Neighbours below a seventieth of the own volume are ignored: an object of volume
                // 140 does not turn for one of 1.
                if (!ot || other == o || !(70.0f * ot->fVolume >= type->fVolume)) continue;
                const float d[3] = {other->vPos[0] - o->vPos[0], other->vPos[1] - o->vPos[1],
                                    other->vPos[2] - o->vPos[2]};
                const float dist = Roam_Len(d);
                if (dist == 0.0f) continue;
                const float closing[3] = {d[0] + other->vStep[0] - o->vStep[0], d[1] + other->vStep[1] - o->vStep[1],
                                          d[2] + other->vStep[2] - o->vStep[2]};
                // The offset after one more unit of flight on both sides; if it grows by more than
                // 0.01, the two are already parting.
                if (Roam_Len(closing) > dist + 0.01f) continue;
                // Enough height between them also settles it: two objects 5 high pass freely when
                // more than 8 apart in height.
                if ((type->vExtent[1] + ot->vExtent[1]) * 0.6f + 2.0f < std::fabs(d[1])) continue;
                const float volumes = ot->fVolume + type->fVolume;
                if (!(volumes > 0.0f)) continue;  // two types without volume share no weight
                // The turn grows as the distance shrinks and as the neighbour outweighs the
                // object. At distance 14, with equal volumes and a speed of 800, it is 0.5 * 0.5 *
                // 0.1 = 0.025, which is then multiplied by the step length.
                const float t = std::sqrt(3.5f / dist) * ot->fVolume / volumes * type->fMovingSpeed * 0.000125f;
                float yaw = o->fYaw;
                const float ePlus = Roam_Miss(d, 0.0f, yaw + t), eMinus = Roam_Miss(d, 0.0f, yaw - t);
                // The side with the larger miss is taken, the reverse of steering at a target.
                yaw += ePlus > eMinus ? t * o->fStepLength : -t * o->fStepLength;
                s->fYaw = o->fYaw = yaw;
            }
    }
    TerrainObjects_PlaceInGrid(store, o);
}

float DistToHomeAfterYaw(const TerrainObject* o, float pitch, float yaw) {
    float h[3];
    return Roam_Miss(Wp2_ToHome(h, o), pitch, yaw);
}

// Flies past the home point again and again. State 2 turns until the heading is within 0.3 or the
// point within 7 units; state 3 flies straight on until it is far enough out, which for a depth of
// 5 means 20 units, and then goes back to 2.
void Visit(TerrainObject* o, const TerrainObjectType* type, MoveScratch* s) {
    Wp2_V3(s->vHome, o->vHome[0] - o->vPos[0], 0.0f, o->vHome[2] - o->vPos[2]);
    const float speed = type->fMovingSpeed, len = Roam_Len(s->vHome);
    if (o->nState == 2) {
        if (Roam_FlatAngle(o->vStep, s->vHome) > 0.3f && len > 7.0f)
            Roam_Turn(o, s, speed * 0.0005f);
        else
            o->nState = 3;
    }
    if (o->nState != 3 || !(len > 3.0f * type->vExtent[2] + 5.0f)) return;
    const int row = Roam_Tile(o->vHome[2]), col = Roam_Tile(o->vHome[0]);
    if (!Roam_OnMap(row, col)) return;
    // Once the building is gone, 95 of 100 random values end the visit; the others make one more
    // pass.
    if (g_ppMapRows[row][col].nBuilding < 0 && s->nRandom % 100 > 4) {
        o->nState = 1;
        return;
    }
    o->nState = 2;
    s->fYaw = o->fYaw;
    const float x = speed * 0.000625f;
    const float dPlus = DistToHomeAfterYaw(o, s->fPitch, s->fYaw + x);
    const float dMinus = DistToHomeAfterYaw(o, s->fPitch, s->fYaw - x);
    // The side is chosen once here, and Roam_Turn keeps to it for the whole turn in state 2.
    o->nTurnSide = dMinus >= dPlus ? 1 : 0;
}

// On a map of 100 tiles, value 0 allows tiles -2 to 101 and value 1 allows -15 to 115 before the
// object is turned back. Other values and path type 9 have no limit here.
void KeepInReach(TerrainObject* o, const TerrainObjectType* type, MoveScratch* s, int row0, int col0) {
    const int n = g_nMapSize, larger = row0 > col0 ? row0 : col0;
    if (type->nPathType == 9) return;
    if (type->nEnterExitColony == 0 && (row0 < -2 || col0 < -2 || larger > n + 1))
        TurnToCentre(o, type, s, 0.005f, 0.2f, 0.00016666666f);
    else if (type->nEnterExitColony == 1 && (row0 < -15 || col0 < -15 || larger > n + 15))
        TurnToCentre(o, type, s, 0.004761905f, 0.1f, 0.00011111111f);
}

float Toward0(float v, float by, float dead) {
    if (v < -dead) return v + by;
    if (v > dead) return v - by;
    return 0.0f;
}

// Needs the first point of a on the map. Lower pitch means climbing and higher pitch descending,
// so the climb subtracts and the descent adds.
void Terrain(TerrainObject* o, const TerrainObjectType* type, MoveScratch* s, const Ahead& a, int row0, int col0,
             int* pHeld) {
    const float speed = type->fMovingSpeed, y = o->vPos[1], height = type->vExtent[1];
    const int r1 = a.row[0], c1 = a.col[0];
    // The nearer the point, the less it may rise above the object before it turns aside: 1.92 at
    // one depth, 2.24 at one and a half, 3.2 at two.
    if (!(o->nState == 12 && !type->bEnemy) &&
        (Obstacle(a.row[1], a.col[1]) - y > 3.2f || Obstacle(r1, c1) - y > 1.92f ||
         Obstacle(a.row[2], a.col[2]) - y > 2.24f)) {
        s->fYaw = o->fYaw;
        Roam_Turn(o, s, speed * 0.00025f);
    }
    // A floor of 10 and a height of 5 ask for 17 units. Below that the object climbs, and the held
    // flag keeps the descent and levelling further down from working against it.
    const float climb = Floor(r1, c1) + 0.6f * height + 4.0f;
    if (climb > y) {
        const float aim[3] = {a.p[0][0] - o->vPos[0], climb - y, a.p[0][2] - o->vPos[2]};
        if (s->fPitch > 0.15f - VecAngle(o->vStep, aim)) s->fPitch -= speed * 0.00011111111f;
        o->fPitch = s->fPitch;
        *pHeld = 1;
    }
    if (Untagged(o) && y > o->fAltitude && !*pHeld) {
        // Aims level unless the object is inside the map and at least 4 above the floor under it;
        // only then does it aim down to 4 above the floor ahead.
        float ty = y;
        if (row0 > 0 && col0 > 0 && row0 < g_nMapSize && col0 < g_nMapSize && Floor(row0, col0) + 4.0f <= y)
            ty = Floor(r1, c1) + 4.0f;
        const float aim[3] = {a.p[0][0] - o->vPos[0], ty - y, a.p[0][2] - o->vPos[2]};
        if (VecAngle(o->vStep, aim) - 0.1f > s->fPitch && s->fPitch < 0.4f) s->fPitch += speed * 0.00007142857f;
        o->fPitch = s->fPitch;
        if (s->nRandom <= 29 && type->nMoveNearBy > 0) o->nTurnSide = o->nTurnSide ? 0 : 1;
    }
    if (Untagged(o) && std::fabs(y - o->fAltitude) <= 0.5f && !*pHeld) {
        s->fPitch = Toward0(s->fPitch, speed * 0.000055555556f, 0.009f);
        o->fPitch = s->fPitch;
    }
}

// Candidates of the visit pick: the building types of the listed ids with placed
// instances (the search of the table stops after 20 of them).
void PickVisit(TerrainObject* o, const TerrainObjectType* type, MoveScratch* s) {
    const Building* candidates[64];
    int count = 0;
    for (int k = 0; k < type->nMoveNearBy; ++k) {
        int j = 0;
        // Entry 0 is read before the bound is tested, so the table must not be empty; PickTargets
        // sees to that.
        do {
            const Building* b = g_ppBuildings[j];
            if (b && b->lId == type->plMoveNearBy[k] && b->nPlaced > 0) {
                // Past 20 candidates each further id still tests the first building, so count can
                // go on growing; the remainder keeps the index inside the array.
                candidates[count++ % 64] = b;
                break;
            }
        } while (++j < g_nBuildings && count < 20);
    }
    if (count == 0) return;
    const Building* b = candidates[(s->nRandom % count) % 64];
    if (!b->pPositions || !Roam_BuildingPoint(b, &b->pPositions[s->nRandom % b->nPlaced], o->vHome)) return;
    o->nState = 2;
}

void PickTargets(TerrainObjects* store, TerrainObject* o, const TerrainObjectType* type, MoveScratch* s) {
    if (o->nState == 20) {
        TerrainObject_PickEnemyTarget(o);
        o->nState = 21;
    }
    if (o->nState == 40) {
        o->bLocked = 0;
        TerrainObjects_FindTarget(store, o, 0);
        if (o->pTarget) o->nState = 41;
        // Comes after the search, so an object without ammunition returns to state 1 even if it
        // found a target.
        if (o->lAmmunition < 1) o->nState = 1;
    }
    if (o->nState != 1 || !g_ppBuildings || g_nBuildings <= 0) return;
    if (type->nMoveNearBy > 0 && s->nRandom % 5 == 0) PickVisit(o, type, s);
    // The state is tested again because PickVisit may just have started a visit.
    if (o->nState == 1 && type->nDockRows > 0 && s->nRandom % 6 == 0) Roam_PickDock(o, type, s);
}

void Clearance(TerrainObject* o, const TerrainObjectType* type, int row0, int col0, const Ahead& a) {
    if (type->nUseParticles == 1) return;
    // A height of 4 gives a margin of 3.8. Both lifts can apply in one tick: a step of 10 adds 0.1
    // and 0.04.
    const float margin = 0.7f * type->vExtent[1] + 1.0f;
    if (Roam_OnMap(row0, col0) && Roam_Ground(row0, col0) + margin >= o->vPos[1])
        o->vPos[1] += o->fStepLength * 0.01f;
    if (Roam_OnMap(a.row[0], a.col[0]) && Roam_Ground(a.row[0], a.col[0]) + margin >= o->vPos[1])
        o->vPos[1] += o->fStepLength * 0.004f;
}

}  // namespace

int Wp2_UpdateRoam(TerrainObjects* store, TerrainObject* o, int typeIndex, IDirect3DDevice8** ppDevice, int r,
                   MoveScratch* s) {
    (void)typeIndex, (void)ppDevice, (void)r;
    const TerrainObjectType* type = TerrainObjects_TypeOf(store, o);
    if (!type || !s) return 0;
    if (o->nState == 30) {
        Roam_LeaveBuilding(o, type, s);
        return 0;
    }
    const float speed = type->fMovingSpeed;
    const int row0 = Roam_Tile(o->vPos[2]), col0 = Roam_Tile(o->vPos[0]);
    Ahead a;
    LookAhead(o, type, &a);
    s->fYaw = o->fYaw;
    s->fPitch = o->fPitch;
    AvoidNeighbours(store, o, type, s);
    if (type->nMoveNearBy > 0) Visit(o, type, s);
    int held = 0;
    // A docking step that reports success ends the tick, so the movement below does not run.
    if (type->nDockRows > 0 && Roam_DockStep(store, o, type, s, &held)) return 0;
    KeepInReach(o, type, s, row0, col0);
    if (!Roam_OnMap(a.row[0], a.col[0])) {
        s->fPitch = o->fPitch;
        if (Untagged(o)) {
            const float by = speed * 0.00004f;
            if (s->fPitch < -0.01f) s->fPitch += by;
            else if (s->fPitch > 0.01f) s->fPitch -= by;
            else if (s->fPitch > -0.009f && s->fPitch < 0.009f) s->fPitch = 0.0f;
        }
        o->fPitch = s->fPitch;
    } else {
        Terrain(o, type, s, a, row0, col0, &held);
        PickTargets(store, o, type, s);
    }
    // A speed of 20 and an fDt of 50 give a step of 1 unit. The neighbour turns above still used
    // the length the object came in with.
    o->fStepLength = speed * s->fDt * 0.001f;
    Clearance(o, type, row0, col0, a);
    if (Untagged(o) && o->vPos[1] < o->fAltitude) {
        o->vPos[1] += o->fStepLength * 0.0006f;
        if (s->fPitch > -0.01f) s->fPitch -= speed * 0.000045454544f;
    }
    o->fYaw = s->fYaw;
    o->fPitch = s->fPitch;
    // The direction must be rebuilt before the move, or the object would fly this step along its
    // old heading.
    Roam_Forward(o->vStep, s->fPitch, s->fYaw);
    for (int k = 0; k < 3; ++k) o->vPos[k] += o->vStep[k] * o->fStepLength;
    TerrainObject_UpdateMatrix(o, 1);
    return 0;
}
