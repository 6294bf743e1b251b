// Particle systems advance on every 30-ms tick: one step of a full 200-particle
// system of each kind, and a tick of the application's effects with 100 systems and
// 100 billboards (the goal: a small part of a 16 ms frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/effects/effects.h"
#include "app/object/app_globals.h"
#include "creatures/particles/particles.h"
#include "fixtures/effects_lists.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"

namespace {

void BM_ParticleStep(benchmark::State& state) {
    const int kind = (int)state.range(0);
    ParticleSystem s;
    zr_srand(1);
    Part_Construct(&s, kind, 200, 0xFFFFFFFFu, 0, 0, 0);
    Part_Init(&s);
    g_fEffectsViewDistance = 180.0f;
    for (auto _ : state) {
        g_tNow += 30;
        Part_Update(&s);
        s.bAlive = 1;
        benchmark::DoNotOptimize(s.pParticles);
    }
    state.SetItemsProcessed(state.iterations() * 200);
    Part_Free(&s);
}
BENCHMARK(BM_ParticleStep)->Arg(0)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Arg(8)->Arg(9);

void BM_EffectsTick(benchmark::State& state) {
    std::unique_ptr<CMyD3DApplication> app(new CMyD3DApplication());
    KorFx_MakeHead(app.get());
    ParticleSystem* head = app->pParticles;
    app->nExplosionFrames = 0;  // billboards that never end
    const int kinds[] = {3, 4, 5, 0};
    for (int i = 0; i < 100; ++i) {
        AddParticles(app.get(), head, kinds[i % 4], 200, 0xFFFFFFFFu, (float)i, 0, 0, "bench", 0);
        App_SpawnEffect(app.get(), 7, 1, 0, (float)i, 0, 0, 1.0f);
    }
    for (auto _ : state) {
        g_tNow += 30;
        App_UpdateEffects(app.get());
    }
    state.SetItemsProcessed(state.iterations() * 100 * 200);
    KorFx_FreeLists(app.get());
}
BENCHMARK(BM_EffectsTick);

}  // namespace
