// The fighting programs: hunters chase and shoot enemy objects, attackers fly at a
// building, fire or drop children there, circle and finally leave the map.
#include <cmath>
#include <cstring>

#include "colony/disasters/disaster.h"
#include "creatures/services/object_services.h"
#include "creatures/spawn/object_spawn.h"
#include "creatures/update/roam_local.h"
#include "platform/runtime/kor_runtime.h"

namespace {

// Runs the fighting states, then normally hands the object to Wp2_UpdatePath, which does the
// moving. Hunters of path type 12 chase pTarget; attackers steer at vHome, which is first the
// building and later a point to circle or leave by. For attackers, 21 and 22 approach, 23 attacks,
// 24 leaves and 25 flies to a nearby point before 20 asks the roaming code for a new target. A
// helper that returns 1 ends the tick before the move, and a state reached in one helper can be
// acted on by the next in the same tick.
bool Tagged(const TerrainObject* o, const char* tag) { return strcmp(o->szTag, tag) == 0; }

bool HeavyTag(const TerrainObject* o) { return Tagged(o, "d8") || Tagged(o, "d13") || Tagged(o, "d16"); }

float Min(float a, float b) { return a < b ? a : b; }

void FlatHome(const TerrainObject* o, MoveScratch* s) {
    Wp2_ToHome(s->vHome, o);
    s->vHome[1] = 0.0f;
}

// Puts the home point beyond a corner of the map. With a map size of 100 and fresh 0, a random 7
// gives x = -87 and a random 8 gives x = 388; z is -87 and -88. Without fresh, both axes share one
// offset.
void RetreatHome(TerrainObject* o, int random, int fresh) {
    const int n = g_nMapSize;
    int dz, dx;
    if (fresh) {
        dz = zr_rand() % 20;
        dx = zr_rand() % 20;
    } else {
        dz = dx = random % 20;
    }
    o->nState = 24;
    o->fAltitude = 80.0f;
    const float x = random % 2 ? -80.0f - (float)dx : 3.0f * (float)n + 80.0f + (float)dx;
    Wp2_V3(o->vHome, x, 80.0f, -80.0f - (float)dz);
    o->bLocked = 0;
}

// The two angles are drawn apart, so the point may lie anywhere in a square around the object and
// not just on a circle. Radius 0 stands for 15 times the map size.
void HomeAround(TerrainObject* o, float radius, float height) {
    const float a1 = (float)(zr_rand() % 628) * 0.01f;
    const float a2 = (float)(zr_rand() % 628) * 0.01f;
    if (radius == 0.0f) radius = 15.0f * (float)g_nMapSize;
    Wp2_V3(o->vHome, o->vPos[0] + radius * (float)Wp2_FSin(a2), o->vPos[1] + height,
           o->vPos[2] + radius * (float)Wp2_FCos(a1));
    o->bLocked = 0;
}

void SteerYawHome(TerrainObject* o, MoveScratch* s, int settle) {
    const float e = Roam_FlatAngle(o->vStep, s->vHome);
    s->fTurn = e;
    const float t = Min(o->fStepLength * e * 0.05f, 0.01f);
    // Close to the heading, settle turns by exactly the angle that is left; without it the turn
    // stays at 0.006, so the object keeps swinging.
    const float turn = e >= 0.006f ? t : (settle ? e : 0.006f);
    float h[3];
    Wp2_ToHome(h, o);
    const float dPlus = Roam_Miss(h, s->fPitch, s->fYaw + turn), dMinus = Roam_Miss(h, s->fPitch, s->fYaw - turn);
    s->fYaw = dPlus >= dMinus ? s->fYaw - turn : s->fYaw + turn;
    // Keeps the side for Roam_Turn, which later code uses without comparing again.
    o->nTurnSide = dPlus < dMinus ? 1 : 0;
    o->fYaw = s->fYaw;
}

void SteerPitchHome(TerrainObject* o, MoveScratch* s) {
    float h[3];
    Wp2_ToHome(h, o);
    // Replaces the flat offset in s->vHome with a side view without x; code that needs the ground
    // distance afterwards has to call FlatHome again.
    Wp2_V3(s->vHome, 0.0f, h[1], h[2]);
    const float side[3] = {0.0f, o->vStep[1], o->vStep[2]};
    const float e = VecAngle(side, s->vHome);
    s->fTurn = e;
    const float p = e < 0.006f ? e : Min(o->fStepLength * e * 0.05f, 0.012f);
    const float dPlus = Roam_Miss(h, s->fPitch + p, s->fYaw), dMinus = Roam_Miss(h, s->fPitch - p, s->fYaw);
    // Pitch is no longer pushed outward once it reaches 1.2 either way.
    if (dPlus >= dMinus) {
        if (!(s->fPitch <= -1.2f)) s->fPitch -= p;
    } else if (!(s->fPitch >= 1.2f)) {
        s->fPitch += p;
    }
    o->fPitch = s->fPitch;
}

// 1 when the hunter's step ends the tick.
int Hunt(TerrainObjects* store, TerrainObject* o, MoveScratch* s) {
    // State 40 has the roaming code look for a target later in the tick.
    if (!o->pTarget) o->nState = 40;
    if (o->nState != 41 && o->nState != 42) return 0;
    float t[3];
    Wp2_ToTarget(t, o);
    s->fYaw = o->fYaw;
    s->fPitch = o->fPitch;
    // Within 20 units the hunter stops steering and flies straight through.
    if (Roam_Len(t) > 20.0f) {
        Wp2_V3(s->vHome, t[0], 0.0f, t[2]);
        const float yt = Min(0.16f * Roam_FlatAngle(o->vStep, s->vHome), 0.003f * o->fStepLength);
        const float yPlus = Roam_Miss(t, s->fPitch, s->fYaw + yt), yMinus = Roam_Miss(t, s->fPitch, s->fYaw - yt);
        s->fYaw = yPlus >= yMinus ? s->fYaw - yt : s->fYaw + yt;
        o->fYaw = s->fYaw;
        Wp2_V3(s->vHome, 0.0f, t[1], t[2]);
        const float side[3] = {0.0f, o->vStep[1], o->vStep[2]};
        const float p = Min(0.19f * VecAngle(side, s->vHome), 0.0039f * o->fStepLength);
        const float pPlus = Roam_Miss(t, s->fPitch + p, s->fYaw), pMinus = Roam_Miss(t, s->fPitch - p, s->fYaw);
        if (pPlus < pMinus && s->fPitch < 1.2f) s->fPitch += p;
        if (pPlus >= pMinus && s->fPitch > -1.2f) s->fPitch -= p;
        o->fPitch = s->fPitch;
        Roam_Forward(o->vStep, s->fPitch, s->fYaw);
    }
    memcpy(s->vHome, t, sizeof t);
    // Shooting starts below 60 units but the target is dropped only beyond 100, so a hunter near
    // one limit does not flip between states.
    if (Roam_Len(t) < 60.0f && o->nState == 41) o->nState = 42;
    if (o->nState != 42) return 0;
    if (o->lAmmunition < 1) {
        o->pTarget = nullptr;
        o->bLocked = 0;
        o->nState = 1;
        return 1;
    }
    if (VecAngle(o->vStep, t) < 0.35f && Roam_Len(t) < 60.0f) TerrainObjects_FireWeapon(store, o);
    if (Roam_Len(t) > 100.0f) {
        o->nState = 40;
        o->bLocked = 0;
        o->pTarget = nullptr;
    }
    return 0;
}

// 1 when the home tile holds no building; a home off the map counts as bare only
// when offMapBare is set (a home point from a save may lie anywhere).
bool HomeTileBare(const TerrainObject* o, bool offMapBare) {
    const int row = Roam_Tile(o->vHome[2]), col = Roam_Tile(o->vHome[0]);
    if (!Roam_OnMap(row, col)) return offMapBare;
    return g_ppMapRows[row][col].nBuilding < 0;
}

// States 21 to 23: 1 when the tick ends.
int Approach(TerrainObjects* store, TerrainObject* o, const TerrainObjectType* type, MoveScratch* s) {
    // With the building gone there is nothing to attack.
    if (HomeTileBare(o, false)) {
        RetreatHome(o, s->nRandom, 1);
        return 1;
    }
    s->fYaw = o->fYaw;
    s->fPitch = o->fPitch;
    // Others fly straight over the target in the last 22 units; these two tags steer to the end.
    if (Roam_Len(s->vHome) > 22.0f || Tagged(o, "d8") || Tagged(o, "d13")) {
        SteerYawHome(o, s, 1);
        if (type->nPathType != 11) {
            SteerPitchHome(o, s);
            const int row = TerrainObjects_Trunc(o->vPos[2] * 0.33333334f + 0.1f);
            const int col = TerrainObjects_Trunc(o->vPos[0] * 0.33333334f + 0.1f);
            if (Roam_OnMap(row, col) && type->nUseParticles != 1 &&
                Roam_Ground(row, col) + 0.6f * type->vExtent[1] + 2.0f >= o->vPos[1]) {
                // Too near the ground, the object is lifted directly and also pitched up, since
                // pitch alone would act only over later steps.
                o->vPos[1] += o->fStepLength * 0.009f;
                if (o->fPitch > -1.2f) o->fPitch -= 0.005f;
            }
        }
    }
    // The pitch steering may have left a side view in s->vHome. With the fixed rules the distance
    // below is measured over the ground again.
    if (g_bFixedRules) FlatHome(o, s);
    const float len = Roam_Len(s->vHome);
    // State 21 lasts as long as children are still being spawned.
    if (len < 85.0f && o->nState == 21 && TerrainObjects_SpawnChild(store, o) < 1) o->nState = 22;
    if (o->nState == 22) {
        // Path type 11 comes closer as its ammunition falls: 10 rounds attack from within 40
        // units, 2 from within 16.
        const bool close = type->nPathType == 11 ? (float)o->lAmmunition * 3.0f + 10.0f > len : len < 60.0f;
        if (close) o->nState = 23;
    }
    return 0;
}

// State 23: 1 when the tick ends.
int Attack(TerrainObjects* store, TerrainObject* o, const TerrainObjectType* type, MoveScratch* s) {
    FlatHome(o, s);
    float flat[3] = {o->vStep[0], 0.0f, o->vStep[2]};
    s->fTurn = VecAngle(flat, s->vHome);
    const float len = Roam_Len(s->vHome);
    // Besides the aim, only 6 of 100 random values let it fire, which spreads the shots over time.
    const bool aimed = (s->fTurn < 0.24f && s->nRandom % 100 <= 5 && len > 7.0f) || HeavyTag(o);
    const int path = type->nPathType;
    if (path == 11) {
        const int32_t r = TerrainObjects_FireWeapon(store, o);
        if (r < 1) {
            RetreatHome(o, s->nRandom, 0);
        } else if (!o->bLocked) {
            o->nState = 25;
            return 1;
        }
    } else {
        if (!aimed) return 0;
        if (path == 9 && s->fTurn < 0.15f &&
            (TerrainObjects_FireWeapon(store, o) < 1 || HomeTileBare(o, true))) {
            RetreatHome(o, s->nRandom, 0);
            return 1;
        }
    }
    if (len < 8.0f && path != 9 && path != 11) {
        o->nState = 25;
        HomeAround(o, 60.0f, 5.0f);
    }
    if (HeavyTag(o)) {
        if (TerrainObjects_FireWeapon(store, o) < 1)
            RetreatHome(o, s->nRandom, 0);
        else if (!o->bLocked)
            o->lAmmunition = 0;
    } else if (type->bEnemy && path != 9 && path != 11) {
        // One shot, then away to a new point; this home replaces the one set for the close pass
        // above. A negative result sends it much farther off.
        o->nState = 25;
        if (TerrainObjects_FireWeapon(store, o) < 0)
            HomeAround(o, 0.0f, 20.0f);
        else
            HomeAround(o, 70.0f, 5.0f);
    }
    return 0;
}

}  // namespace

int Wp2_UpdateUnit(TerrainObjects* store, TerrainObject* o, int typeIndex, IDirect3DDevice8** ppDevice, int r,
                   MoveScratch* s) {
    const TerrainObjectType* type = TerrainObjects_TypeOf(store, o);
    if (!type || !s) return 0;
    // Hunters come first, since a finished step must skip both the attack states and the move.
    if (type->nPathType == 12 && Hunt(store, o, s)) return 0;
    const bool attacker = HeavyTag(o) || Tagged(o, "d7") || type->nPathType == 9 || type->nPathType == 11 ||
                          type->bEnemy;
    if (!attacker) return Wp2_UpdatePath(store, o, typeIndex, ppDevice, r, s);
    FlatHome(o, s);
    if (o->nState >= 21 && o->nState <= 23 && Approach(store, o, type, s)) return 0;
    if (o->nState == 23 && Attack(store, o, type, s)) return 0;
    if (o->nState == 24) {
        if ((o->vPos[1] > 70.0f || o->vPos[1] < -6.0f) && (HeavyTag(o) || Tagged(o, "d7")))
            DisasterList_SetStateForObject(&g_DisasterTypes, 1, o->lId);
        s->fYaw = o->fYaw;
        s->fPitch = o->fPitch;
        SteerYawHome(o, s, 1);
        SteerPitchHome(o, s);
    }
    if (o->nState == 25) {
        if (g_bFixedRules) FlatHome(o, s);
        s->fYaw = o->fYaw;
        s->fPitch = o->fPitch;
        SteerYawHome(o, s, 0);
        // Read before SteerPitchHome overwrites the offset in s->vHome.
        if (Roam_Len(s->vHome) < 9.0f) o->nState = 20;
        SteerPitchHome(o, s);
    }
    return Wp2_UpdatePath(store, o, typeIndex, ppDevice, r, s);
}
