// Carrying out the actions the answers post: destroying a building, starting a
// disaster, sending a wave of objects and ending a mission's script.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/services/game_services.h"
#include "creatures/spawn/object_spawn.h"
#include "platform/runtime/kor_runtime.h"
#include "seafloor/map/map_tile.h"

namespace {

// A script or save cannot make one wave create more objects than this, nor hold the
// action list longer than an hour of 250 ms steps.
#define KOR_WAVE_MAX_COUNT 256
#define KOR_WAVE_MAX_STEPS 14400
#define KOR_WAVE_MAX_INTERVAL 3600.0

const float kPi = 3.14159265f;

int32_t Clamp(int64_t v, int32_t low, int32_t high) { return v < low ? low : (v > high ? high : (int32_t)v); }

// The object at the ring point (x0, z0) plus the three draws, heading into the map.
void Place(const char* type, float x0, float z0, float angle) {
    TerrainObject* o = TerrainObjects_AddObjectAt(&g_TerrainObjects, 0, 0, type, 0, 0);
    if (!o)
        return;
    const int a = zr_rand() % 15;
    const int b = zr_rand() % 5;
    const int c = zr_rand() % 15;
    o->vPos[0] = x0 + (float)c;
    o->vPos[1] = 9.0f + (float)b;
    o->vPos[2] = z0 + (float)a;
    o->vStep[0] = 0.0f;
    o->vStep[1] = 0.0f;
    o->vStep[2] = 0.002f;
    o->fPitch = 0.0f;
    o->fYaw = angle + kPi;
    TerrainObject_UpdateMatrix(o, 1);
}

void RingPoint(float angle, float* x0, float* z0) {
    const float n = (float)g_nMapSize;
    *x0 = 1.5f * n + cosf(angle) * n * 2.1f;
    *z0 = 1.5f * n + sinf(angle) * n * 2.1f;
}

// The wave as the shipped game sends it: all its objects at once.
void OriginalWave(const TriggerEntry* e) {
    const int r = zr_rand();
    const double given = TriggerArg_Float(e->aszArgs[2]);
    const float angle = given >= 0.0 ? (float)given : (float)(r % 628) * 0.01f;
    float x0, z0;
    RingPoint(angle, &x0, &z0);
    const int count = Clamp(TriggerArg_Int(e->aszArgs[1]), 0, KOR_WAVE_MAX_COUNT);
    for (int i = 0; i < count; ++i)
        Place(e->aszArgs[0], x0, z0, angle);
}

// The wave of the fixed rules, count[:interval[:wait]]; true when it is done.
bool FixedWave(TriggerEntry* e) {
    char* spec = e->aszArgs[1];
    const int count = Clamp(TriggerArg_Int(spec), 0, KOR_WAVE_MAX_COUNT);
    if (count <= 0)
        return true;
    double interval = 0.25;
    int wait = 0;
    if (const char* colon = strchr(spec, ':')) {
        interval = TriggerArg_Float(colon + 1);
        if (const char* second = strchr(colon + 1, ':'))
            wait = Clamp(TriggerArg_Int(second + 1), 0, KOR_WAVE_MAX_STEPS);
    }
    if (interval > KOR_WAVE_MAX_INTERVAL)
        interval = KOR_WAVE_MAX_INTERVAL;
    if (!e->aszArgs[2][0] || TriggerArg_Float(e->aszArgs[2]) < 0.0)
        snprintf(e->aszArgs[2], KOR_TRIGGER_ARG, "%.2f", (double)(zr_rand() % 628) * 0.01);
    const float angle = (float)TriggerArg_Float(e->aszArgs[2]);
    if (wait > 0) {
        snprintf(spec, KOR_TRIGGER_ARG, "%d:%g:%d", count, interval, wait - 1);
        return false;
    }
    const int steps = interval > 0.0 ? (int)(interval * 4.0 + 0.5) : 0;
    if (steps >= 1) {
        Wave_SpawnOne(e->aszArgs[0], angle);
        if (count == 1)
            return true;
        snprintf(spec, KOR_TRIGGER_ARG, "%d:%g:%d", count - 1, interval, steps - 1);
        return false;
    }
    for (int i = 0; i < count; ++i)
        Wave_SpawnOne(e->aszArgs[0], angle);
    return true;
}

}  // namespace

void Wave_SpawnOne(const char* type, float angle) {
    float x0, z0;
    RingPoint(angle, &x0, &z0);
    Place(type, x0, z0, angle);
}

void TriggerQueue_ProcessActions(TriggerQueue* queue) {
    TriggerEntry* e = queue ? queue->pActions : nullptr;
    if (!e)
        return;
    bool done = true;
    switch (e->nCode) {
    case 27:
        Game_DestroyRandomBuilding(TriggerArg_Int(e->aszArgs[0]));
        break;
    case 28:
        Game_StartDisaster(e->aszArgs[0]);
        break;
    case 34:
        if (g_MissionList.pCurrent)
            g_MissionList.pCurrent->bEndOfScript = 1;
        break;
    case 33:
        if (g_bFixedRules)
            done = FixedWave(e);
        else
            OriginalWave(e);
        break;
    default:
        done = false;
        break;
    }
    if (done)
        TriggerQueue_Remove(queue, e);
}
