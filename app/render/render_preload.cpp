// The once-per-map preload: moves the first use of the demolition model, the
// particle textures, the explosion frames and the demolition sounds away from the
// moment the player first demolishes something.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/effects/effects.h"
#include "app/object/app_object.h"
#include "app/render/render.h"
#include "colony/text/text_data.h"
#include "creatures/models/object_models.h"
#include "creatures/particles/particles.h"
#include "creatures/store/terrain_objects.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_runtime.h"
#include "seafloor/map/map_tile.h"

namespace {

void DemolitionModel(void) {
    TerrainObjects* store = &g_TerrainObjects;
    for (int i = 0; store->ppTypes && i < store->nTypes; ++i) {
        const TerrainObjectType* t = store->ppTypes[i];
        if (t && !t->bDisabled && !t->bModelsLoaded && KorText_SameNoCase(t->szModel, "demolished")) {
            TerrainObjects_LoadTypeModels(store, i);
        }
    }
}

void ParticleTextures(CMyD3DApplication* app) {
    const struct {
        const char* name;
        int frames;
    } rows[] = {{"shine", 10}, {"smoke", 1}, {"bubble2", 1}};
    for (const auto& row : rows) {
        ParticleSystem s;
        memset(&s, 0, sizeof s);
        Part_LoadTextures(&s, app->pd3dDevice, row.name, row.frames);
        free(s.pTexIdx);
    }
}

// One showing of every effect far below the map; the game's random sequence is put
// back so that the preload leaves it as it was.
void Effects(CMyD3DApplication* app) {
    const int seed = g_nRandSeed;
    const float c = 1.5f * (float)g_nMapSize, y = -10000.0f;
    App_SpawnEffect(app, 2, 3, 0xFFFFFFFFu, c, y, c, 1.0f);
    App_SpawnEffect(app, 9, 3, 0xFFFFFFFFu, c, y, c, 1.0f);
    const int frames = app->nExplosionFrames < 64 ? app->nExplosionFrames : 64;
    for (int i = 0; i < frames; ++i) {
        App_SpawnEffect(app, 7, 1, 0xFFFFFFFFu, c, y, c, 1.0f);
        EffectNode* last = app->pEffectNodes;
        while (last && last->pNext) last = last->pNext;
        if (last) last->nFrame = i;
    }
    g_nRandSeed = seed;
}

void Sounds(void) {
    char path[600];
    char block[4096];
    for (int k = 0; k < 5; ++k) {
        snprintf(path, sizeof path, "%s\\music_tracks\\destroy_%d.wav", g_szGameDir, k);
        FILE* f = kor_fopen(path, "rb");
        if (!f) continue;
        while (fread(block, 1, sizeof block, f) == sizeof block) {
        }
        fclose(f);
    }
}

}  // namespace

void preload_demolish(CMyD3DApplication* app) {
    if (!app) return;
    DemolitionModel();
    ParticleTextures(app);
    Effects(app);
    Sounds();
    KorDir_Set(g_szGameDir);
}
