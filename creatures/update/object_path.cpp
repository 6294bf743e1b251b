// Shots: they fly along their step, the homing kind steers at its target, and they
// end on the objects they hit, in the ground (a crater) or on a building (which
// ages or, with the fixed rules, loses construction time).
#include <cmath>
#include <cstdlib>

#include "colony/economy/colony.h"
#include "colony/layers/layers.h"
#include "colony/services/game_services.h"
#include "creatures/services/object_services.h"
#include "creatures/spawn/object_spawn.h"
#include "creatures/update/roam_local.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_runtime.h"

namespace {

// Moves shots by one step a tick and ends them where they strike. Wp2_UpdatePath sends path type
// 10 to Plunge and types outside 6 to 8 to the roaming program; the rest are tested for
// collisions, steered if of type 7, moved, and then compared with the ground or building of the
// tile they reached. The result steers the caller's list walk: 0 keeps the object, 1 has it
// deleted, 3 stops the walk. The hit functions only make the effects and the damage, and leave the
// deleting to the caller.
void StepForward(TerrainObject* o) {
    for (int i = 0; i < 3; ++i) o->vPos[i] += o->vStep[i] * o->fStepLength;
}

// Only the building and its extra layer are cut to nine tenths: ground 2, height 10 and no extra
// or raise give 11, so a shot sinks a little into the model before it counts as a hit.
float BuildingTop(const Building* b, int row, int col) {
    return Roam_Ground(row, col) + (KorLayer_ExtraTop(row, col) + b->fHeight) * 0.9f + Roam_Raise(row, col);
}

void Billboard(const TerrainObject* o, const TerrainObjectType* type) {
    Wp2_Effect(7, 1, o->vPos[0], o->vPos[1], o->vPos[2], type->vExtent[2] * 0.33333334f);
}

// The extents are summed before the cut to a whole number: 1.5, 0.8 and 0.9 make 3.2, then 3, then
// 90.
int SmokeCount(const TerrainObjectType* type) {
    return 30 * TerrainObjects_Trunc(type->vExtent[1] + type->vExtent[2] + type->vExtent[0]);
}

int HitGround(const TerrainObject* o, const TerrainObjectType* type, int row, int col) {
    Wp2_Effect(2, TerrainObjects_Trunc(type->fVolume) + 10, o->vPos[0], o->vPos[1], o->vPos[2], 1.0f);
    Billboard(o, type);
    Wp2_DestroySound(o, 2);
    // A crater wider than the map lowers nothing more; a wild damage must not make
    // the loops below run without end.
    long long n = std::llabs((long long)TerrainObjects_Trunc(o->fDamage * 0.01f));
    if (n > g_nMapSize) n = g_nMapSize;
    if (o->fDamage > 50.0f) {
        Game_LowerTerrain(row, col, 5);
        Wp2_Effect(9, SmokeCount(type), o->vPos[0], o->vPos[1], o->vPos[2], 1.0f);
    }
    // Digs nested squares of shrinking size, so the middle ends deepest. A damage of 250 gives n =
    // 2: a square of 4 by 4 tiles, then one of 2 by 2. The tile that was hit is lowered by both
    // and by the single call above, three times in all.
    for (int k = 0; k < (int)n; ++k) {
        const int reach = (int)n - k;
        for (int i = -reach; i <= reach - 1; ++i)
            for (int j = -reach; j <= reach - 1; ++j) Game_LowerTerrain(row + i, col + j, 5);
    }
    // Refreshed once after all the lowering, not for each tile.
    Game_UpdateTerrainNormals();
    Game_FillTerrainBuffers();
    return 1;
}

int HitBuilding(const TerrainObject* o, const TerrainObjectType* type, int row, int col) {
    Billboard(o, type);
    const MapTile& hit = g_ppMapRows[row][col];
    const Building* b = Wp2_BuildingOf(&hit);
    const float larger = b->fSizeX + 0.1f > b->fSizeZ ? b->fSizeX + 0.1f : b->fSizeZ;
    // The building size is in world units but g counts tiles of 3 units, so the square reaches
    // well past the building; the placement id picks out its own tiles.
    const int g = TerrainObjects_Trunc(1.0f + larger);
    for (int i = row - g; i <= row + g; ++i)
        for (int j = col - g; j <= col + g; ++j) {
            if (!Roam_OnMap(i, j) || g_ppMapRows[i][j].lPlacementId != hit.lPlacementId) continue;
            float p = g_ppMapRows[i][j].fPlacedDay;
            const float aged = o->fDamage * 30.0f;
            // With the fixed rules, a building still inside its build days gets a later placed
            // day, but never one after today. Today 1000, placed 900, build days 200: damage 2
            // moves it to 960, damage 10 stops at 1000. In the other case damage 10 moves 900 back
            // to 600.
            if (g_bFixedRules && (float)b->lBuildDays > std::fabs(p - g_fToday))
                p = p + aged < g_fToday ? p + aged : g_fToday;
            else
                p -= aged;
            g_ppMapRows[i][j].fPlacedDay = p;
        }
    Wp2_DestroySound(o, 2);
    return 1;
}

// The homing shot turns toward its target, once its first second is over.
void Home(TerrainObjects* store, TerrainObject* o, MoveScratch* s) {
    // Without a target this tick only searches, and the shot flies straight on.
    if (!o->pTarget) {
        TerrainObjects_FindTarget(store, o, 1);
        return;
    }
    if (!(std::llabs((long long)(int32_t)g_tNow - (long long)o->tCreated) > 1000)) return;
    float t[3];
    Wp2_ToTarget(t, o);
    s->fYaw = o->fYaw;
    s->fPitch = o->fPitch;
    Wp2_V3(s->vHome, t[0], 0.0f, t[2]);
    // The turn is a share of the remaining angle, capped by the step length: an angle of 0.5 asks
    // for 0.08, but a step of 10 allows 0.03.
    float yt = 0.16f * Roam_FlatAngle(o->vStep, s->vHome);
    if (yt > 0.003f * o->fStepLength) yt = 0.003f * o->fStepLength;
    // Both sides are tried, and the one whose heading ends nearer the target wins; a tie takes the
    // minus side.
    s->fYaw = Roam_Miss(t, s->fPitch, s->fYaw + yt) >= Roam_Miss(t, s->fPitch, s->fYaw - yt) ? s->fYaw - yt
                                                                                              : s->fYaw + yt;
    o->fYaw = s->fYaw;
    Wp2_V3(s->vHome, 0.0f, t[1], t[2]);
    const float side[3] = {0.0f, o->vStep[1], o->vStep[2]};
    float p = 0.17f * VecAngle(side, s->vHome);
    if (p > 0.0035f * o->fStepLength) p = 0.0035f * o->fStepLength;
    s->fPitch = Roam_Miss(t, s->fPitch + p, s->fYaw) >= Roam_Miss(t, s->fPitch - p, s->fYaw) ? s->fPitch - p
                                                                                             : s->fPitch + p;
    o->fPitch = s->fPitch;
    Roam_Forward(o->vStep, s->fPitch, s->fYaw);
}

// The fixed pitch and yaw only pose the model. vStep is left alone, so the fall keeps its
// direction.
int Plunge(TerrainObject* o, const TerrainObjectType* type) {
    StepForward(o);
    o->fPitch = 1.5707964f;
    o->fYaw = 0.0f;
    TerrainObject_UpdateMatrix(o, 1);
    const int row = Wp2_RowOf(o->vPos), col = Wp2_ColOf(o->vPos);
    if (!Roam_OnMap(row, col)) return o->vPos[1] < -0.1f ? 1 : 0;
    const Building* b = Wp2_BuildingOf(&g_ppMapRows[row][col]);
    if (!b) return Roam_Ground(row, col) > o->vPos[1] ? HitGround(o, type, row, col) : 0;
    return BuildingTop(b, row, col) > o->vPos[1] ? HitBuilding(o, type, row, col) : 0;
}

}  // namespace

int Wp2_UpdatePath(TerrainObjects* store, TerrainObject* o, int typeIndex, IDirect3DDevice8** ppDevice, int r,
                   MoveScratch* s) {
    const TerrainObjectType* type = TerrainObjects_TypeOf(store, o);
    if (!type || !s) return 0;
    const int path = type->nPathType;
    if (path == 10) return Plunge(o, type);
    if (path < 6 || path > 8) return Wp2_UpdateRoam(store, o, typeIndex, ppDevice, r, s);
    // Tested before the move; after a hit the object is not touched again here.
    if (TerrainObjects_Collide(store, o)) return 3;
    if (path == 7) Home(store, o, s);
    StepForward(o);
    TerrainObject_UpdateMatrix(o, 1);
    const int row = Wp2_RowOf(o->vPos), col = Wp2_ColOf(o->vPos);
    const float y = o->vPos[1];
    if (!Roam_OnMap(row, col)) {
        if (y >= -0.1f) return y > 70.0f || (o->fCameraDistance > 4.5f * (float)g_nMapSize && !o->bVisible) ? 1 : 0;
        Wp2_Effect(2, 10, o->vPos[0], y, o->vPos[2], 1.0f);
        Billboard(o, type);
        Wp2_Effect(9, SmokeCount(type) + 5, o->vPos[0], y, o->vPos[2], 1.0f);
        Wp2_DestroySound(o, 2);
        return 1;
    }
    const MapTile& tile = g_ppMapRows[row][col];
    const Building* b = Wp2_BuildingOf(&tile);
    if (!b) {
        if (Roam_Ground(row, col) > y) return HitGround(o, type, row, col);
        return y > 70.0f ? 1 : 0;
    }
    // A shot whose lLastHitPlacement is this very placement passes through it and ends only above
    // 70.
    if (o->lLastHitPlacement != tile.lPlacementId && BuildingTop(b, row, col) > y)
        return HitBuilding(o, type, row, col);
    return y > 70.0f ? 1 : 0;
}
