// Releasing the models of building types when a game is left or another loaded.
#include <cstdlib>
#include <initializer_list>

#include "app/models/bld_local.h"
#include "app/models/building_models.h"
#include "app/object/app_globals.h"
#include "colony/buildings/building.h"

namespace {

// Returns building records to the unloaded state: textures first, then the part buffers, then the
// tween buffers. The frame helper takes the array pointer and its count by reference, so the
// record's own fields are cleared and a repeated release finds nothing to free.
void ReleaseFrames(IDirect3DTexture8**& frames, uint16_t& count) {
    for (int i = 0; frames && i < count; ++i) App_Release(frames[i]);
    free(frames);
    frames = nullptr;
    count = 0;
}

}  // namespace

void Building_ReleaseModels(Building* b) {
    if (!b) return;
    ModelSet* s = &b->models;
    App_Release(b->pTexture);
    App_Release(b->pPicture);
    ReleaseFrames(b->ppNightFrames, b->nNightFrames);
    ReleaseFrames(s->ppSignFrames, s->nSignFrames);
    ReleaseFrames(s->ppSign2Frames, s->nSign2Frames);
    for (ModelPart* part : {&s->main, &s->rotor, &s->glow, &s->extra, &s->sign, &s->sign2}) Bld_ReleasePart(part);
    // Six parts at two buffers each give 12; the tween's index, texture-coordinate and three
    // key-frame buffers make 17.
    Bld_ReleaseTween(s);
    b->bModelsLoaded = 0;
}

void Buildings_ReleaseDeviceObjects(void) {
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i) Building_ReleaseModels(g_ppBuildings[i]);
}
