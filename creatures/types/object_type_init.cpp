// The defaults of an object type and the freeing of the type table.
#include <cstdlib>
#include <cstring>

#include "creatures/types/object_types.h"

const char* const g_apszDefaultParticleTextures[6] = {
    "fish_default", "fire_default", "explosion_default", "bubbles_default", "eruption_default", "bubbles_small_default",
};

namespace {

void Set3(float* v, float x, float y, float z) {
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

// A range this wide stands for no condition: a type whose block sets no window accepts every value
// from -10000 to 10000.
void Window(int* w) {
    w[0] = -10000;
    w[1] = 10000;
}

}  // namespace

// Clears the record, then sets the fields whose default is not zero. Meant for fresh memory: the
// clearing also wipes list pointers without freeing them.
TerrainObjectType* TerrainObjectType_Init(TerrainObjectType* type) {
    if (!type) return nullptr;
    memset(type, 0, sizeof(*type));
    Set3(type->vExtent, 6.0f, 6.0f, 6.0f);
    type->fVolume = 100.0f;
    strcpy(type->szModel, "model");
    strcpy(type->szTexture, "texture");
    strcpy(type->szSound, "sound");
    // Index and id fields start at -1 where 0 could be a real entry; a variant of 0, for example,
    // would mean the first type in the table.
    type->lPrereqBuilding = -1;
    Window(type->anMorale);
    Window(type->anAttraction);
    Window(type->anEnvironment);
    type->nOccurrence = 1;
    type->fMovingSpeed = 20.0f;
    type->bAutogenerate = 1;
    type->nAppearAtMax = 50;
    type->nTextures = 1;
    type->fAnimationSpeed = 20.0f;
    type->fTextureAnimationSpeed = 10.0f;
    type->nParticles = 1;
    strcpy(type->szParticlesTexture, "particles_texture");
    type->nParticlesTextures = 1;
    type->nObjectsOnMap = 1;
    type->nVariant1 = -1;
    type->nVariant2 = -1;
    type->fServiceLife = 10.0f;
    type->bIsAlive = 1;
    type->nChildType = -1;
    // LinkChildren looks for exactly this word to tell that a type has no child.
    strcpy(type->szChildObject, "NONE");
    type->nPreReqResearch = -1;
    return type;
}

// Each pointer is cleared after its free, so the function can run twice on a type. Textures in the
// arrays must be released beforehand, or their pointers are lost.
void TerrainObjectType_FreeArrays(TerrainObjectType* type) {
    if (!type) return;
    free(type->pDockRows);
    type->pDockRows = nullptr;
    type->nDockRows = 0;
    free(type->models.ppSignFrames);
    type->models.ppSignFrames = nullptr;
    free(type->models.ppSign2Frames);
    type->models.ppSign2Frames = nullptr;
    free(type->plMoveNearBy);
    type->plMoveNearBy = nullptr;
    type->nMoveNearBy = 0;
    free(type->ppTextures);
    type->ppTextures = nullptr;
    free(type->ppNightTextures);
    type->ppNightTextures = nullptr;
}

// Also works on an empty store, since freeing a null table does nothing.
void TerrainObjects_FreeTypes(TerrainObjects* store) {
    if (!store) return;
    for (int i = 0; i < store->nTypes; ++i) {
        TerrainObjectType_FreeArrays(store->ppTypes[i]);
        free(store->ppTypes[i]);
    }
    free(store->ppTypes);
    store->ppTypes = nullptr;
    // With the count at 0, loops over the types run no further until a new table is loaded.
    store->nTypes = 0;
}
