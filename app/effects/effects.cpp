// Starting effects and advancing them on the 30-ms ticks: the particle systems of
// the application's list and the explosion billboards.
#include "app/effects/effects.h"

#include <cstdlib>

#include "app/object/app_globals.h"
#include "creatures/particles/particles.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"

namespace {

float ClampScale(float scale) {
    if (!(scale >= 0.1f))  // below, or not a number
        return 0.1f;
    return scale > 5.0f ? 5.0f : scale;
}

// The time since a step, as the clock's 32-bit values differ.
uint32_t Since(int32_t then) {
    const int32_t d = (int32_t)(g_tNow - (uint32_t)then);
    return d < 0 ? 0u - (uint32_t)d : (uint32_t)d;
}

void AddBillboard(CMyD3DApplication* app, int kind, float x, float y, float z, float scale) {
    const int frames = kind == 7 ? app->nExplosionFrames : app->nAirExplosionFrames;
    const int m = (int)((float)frames * 0.35f);
    const int r = zr_rand();  // drawn even when it picks nothing
    EffectNode* node = static_cast<EffectNode*>(calloc(1, sizeof(EffectNode)));
    if (!node)
        return;
    node->x = x, node->y = y, node->z = z;
    node->nFrames = frames;
    node->nFrame = m > 0 ? r % m : 0;  // a later start makes a shorter blast
    node->fScale = scale;
    node->nKind = kind;
    node->tLastStep = (int32_t)(g_tNow + 20);
    EffectNode** at = &app->pEffectNodes;
    EffectNode* prev = nullptr;
    while (*at) {
        prev = *at;
        at = &(*at)->pNext;
    }
    node->pPrev = prev;
    *at = node;
}

void UpdateBillboards(CMyD3DApplication* app) {
    for (EffectNode* n = app->pEffectNodes; n;) {
        // Without frames a node never steps (and stays until the map is freed).
        if (n->nFrames <= 0 || Since(n->tLastStep) <= (uint32_t)(1300 / n->nFrames)) {
            n = n->pNext;
            continue;
        }
        n->tLastStep = (int32_t)g_tNow;
        n->nFrame = (n->nFrame + 1) % n->nFrames;
        if (n->nFrame != 0) {
            n = n->pNext;
            continue;
        }
        EffectNode* next = n->pNext;
        if (n->pPrev)
            n->pPrev->pNext = next;
        if (next)
            next->pPrev = n->pPrev;
        const bool wasHead = app->pEffectNodes == n;
        if (wasHead)
            app->pEffectNodes = next;
        free(n);
        // A freed head hands the walk to the node after the new head.
        n = wasHead ? (next ? next->pNext : nullptr) : next;
    }
}

void Unlink(CMyD3DApplication* app, ParticleSystem* s) {
    if (s->pPrev)
        s->pPrev->pNext = s->pNext;
    if (s->pNext)
        s->pNext->pPrev = s->pPrev;
    if (app->pParticles == s)
        app->pParticles = s->pNext;
}

void UpdateSystems(CMyD3DApplication* app) {
    for (ParticleSystem* s = app->pParticles; s;) {
        if (s->nKind != 6)
            Part_Update(s);
        if (s->bAlive) {
            s = s->pNext;
            continue;
        }
        ParticleSystem* next = s->pNext;
        const bool wasHead = app->pParticles == s;
        Unlink(app, s);
        Part_Free(s);
        free(s);
        if (wasHead)
            break;  // the successor is the head now; it steps next tick
        // The shipped walk starts again after the head, stepping the systems before
        // the freed one a second time; the fixed rules step each system once.
        s = g_bFixedRules ? next : (app->pParticles ? app->pParticles->pNext : nullptr);
    }
}

}  // namespace

void AddParticles(CMyD3DApplication* app, ParticleSystem* head, int kind, int count, uint32_t colour, float x,
                  float y, float z, const char* texture, int frames) {
    if (!app || !head)
        return;
    ParticleSystem* s = static_cast<ParticleSystem*>(calloc(1, sizeof(ParticleSystem)));
    if (!s)
        return;
    Part_Construct(s, kind, count, colour, x, y, z);
    Part_Init(s);
    Part_LoadTextures(s, app->pd3dDevice, texture, frames);
    ParticleSystem* tail = head;
    while (tail->pNext)
        tail = tail->pNext;
    tail->pNext = s;
    s->pPrev = tail;
}

void App_SpawnEffect(CMyD3DApplication* app, int kind, int count, uint32_t colour, float x, float y, float z,
                     float scale) {
    if (!app)
        return;
    scale = ClampScale(scale);
    char dir[KOR_PATH_SIZE];
    KorDir_Set(KorPath_Game(dir, sizeof(dir), "scene_graphics", nullptr));
    if (ParticleSystem* head = app->pParticles) {
        switch (kind) {
        case 2:
            if (g_bParticles)
                AddParticles(app, head, 2, count, colour, x, y, z, "shine", 10);
            break;
        case 8:
            if (g_bParticles)
                AddParticles(app, head, 8, count, colour, x, y, z, "bubble2", 1);
            break;
        case 9:
            if (g_bParticles)
                AddParticles(app, head, 9, count, colour, x, y, z, "smoke", 1);
            break;
        case 7:
        case 10:
            AddBillboard(app, kind, x, y, z, scale);
            break;
        default:
            break;
        }
    } else if (ParticleSystem* s = static_cast<ParticleSystem*>(calloc(1, sizeof(ParticleSystem)))) {
        // With no list yet the effect itself starts one, whatever its kind.
        Part_Construct(s, kind, count, colour, x, y, z);
        Part_Init(s);
        Part_LoadTextures(s, app->pd3dDevice, "shine", 1);
        app->pParticles = s;
    }
    KorDir_Set(g_szGameDir);
}

void App_UpdateEffects(CMyD3DApplication* app) {
    if (!app)
        return;
    UpdateBillboards(app);
    UpdateSystems(app);
}
