// One model set from its base name: the main texture and night frames, the seven
// mesh parts and the two signs' frames, then the footprint the meshes span.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/models/bld_local.h"
#include "app/models/d3d_util.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/buildings/building.h"
#include "colony/saves/save_file.h"
#include "seafloor/map/map_tile.h"

namespace {

const D3DCOLOR kColorKey = 0xFF000000;

// base followed by suffix, e.g. "dome" + "a1.x".
struct Name {
    char s[300];
    Name(const char* base, const char* suffix) { snprintf(s, sizeof s, "%s%s", base, suffix); }
};

// Whole tiles of a span, never more than the largest map has: placing, picking and
// drawing walk the tiles a footprint covers.
float Tiles(float span) {
    const double most = KOR_SAVE_MAP_MAX * (double)KOR_TILE_SIZE;
    return (float)std::min(std::ceil(span / 3.0 - 0.4) * 3.0, most);
}

// Footprint in whole tiles; a model that spans nothing, or spans more than a float
// holds (a corner at infinity), keeps one tile and one level.
void Footprint(Building* b, const BldBox& box) {
    const float* f = box.f;
    const float x = std::fabs(f[4] - f[1]), y = std::fabs(f[5] - f[2]), z = std::fabs(f[3] - f[0]);
    if (f[4] < f[1] || f[3] < f[0] || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
        b->fSizeX = b->fSizeZ = 3.0f;
        b->fHeight = 1.6f;
        return;
    }
    b->fSizeX = Tiles(x);
    b->fHeight = y + 0.2f;
    b->fSizeZ = Tiles(z);
}

}  // namespace

void Bld_LoadSet(BldRun* run, Building* b, const char* base, unsigned mips) {
    IDirect3DDevice8* device = run->app->pd3dDevice;
    ModelSet* s = &b->models;
    BldBox box = Bld_NewBox();

    App_Release(b->pTexture);
    D3DUtil_CreateTextureColorKey(device, Name(base, ".bmp").s, &b->pTexture, kColorKey, mips);
    Bld_Frames(run, base, "n", &b->ppNightFrames, &b->nNightFrames, 1, mips);
    if (b->nNightFrames == 0) {
        free(b->ppNightFrames);
        b->ppNightFrames = static_cast<IDirect3DTexture8**>(calloc(1, sizeof *b->ppNightFrames));
        if (b->ppNightFrames) b->nNightFrames = 1;
    }

    const Name main(base, ".x");
    if (!Bld_Static(run, &run->mesh1, main.s, &s->main, &box)) {
        char path[KOR_MEDIA_PATH];
        if (FAILED(DXUtil_FindMediaFile(path, main.s))) Bld_Note(run, "Model file missing: %s", main.s);
    }
    Bld_TweenFiles(run, b, Name(base, "a1.x").s, Name(base, "a2.x").s, &box);
    Bld_KeyFrame3(run, b, Name(base, "a3.x").s, &box);
    Bld_Static(run, &run->mesh1, Name(base, "r.x").s, &s->rotor, &box);
    Bld_Static(run, &run->mesh1, Name(base, "t.x").s, &s->glow, &box);
    Bld_Static(run, &run->mesh1, Name(base, "p.x").s, &s->extra, &box);
    if (Bld_Static(run, &run->mesh1, Name(base, "d.x").s, &s->sign, &box)) {
        Bld_Frames(run, base, "d", &s->ppSignFrames, &s->nSignFrames, 1, mips);
    }
    if (Bld_Static(run, &run->mesh1, Name(base, "s.x").s, &s->sign2, &box)) {
        Bld_Frames(run, base, "s", &s->ppSign2Frames, &s->nSign2Frames, 0, mips);
    }
    Footprint(b, box);
    b->bModelsLoaded = 1;
}

void Bld_LoadPicture(BldRun* run, int index) {
    Building* b = Building_Type(index);
    if (!b) return;
    App_Release(b->pPicture);
    char name[160];
    KorBuildings_PictureName(index, name, sizeof name);
    D3DUtil_CreateTexture(run->app->pd3dDevice, name, &b->pPicture, 1);
}
