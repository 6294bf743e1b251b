// The types' device objects, and the end of the store at exit.
#include <cstdio>
#include <cstdlib>

#include "app/object/app_globals.h"
#include "creatures/services/object_services.h"
#include "creatures/store/terrain_objects.h"
#include "creatures/types/object_types.h"
#include "platform/d3d8.h"
#include "platform/runtime/kor_path.h"

namespace {

// Takes the pointer by reference and clears it, so a second call on the same field does nothing.
template <class T>
void ReleaseCom(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// The counts go to zero with the buffers, so the part does not claim faces or vertices it no
// longer has.
void ReleasePart(ModelPart& part) {
    ReleaseCom(part.pVB);
    ReleaseCom(part.pIB);
    part.nFaces = 0;
    part.nVertices = 0;
}

// Releases count textures of an array and frees it.
void ReleaseTextures(IDirect3DTexture8**& textures, int count) {
    if (!textures) return;
    for (int i = 0; i < count; ++i) ReleaseCom(textures[i]);
    free(textures);
    textures = nullptr;
}

}  // namespace

// Releases the buffers of every model part but leaves the record usable for another load. It also
// zeroes the sign frame counts, so ReleaseTypeArrays has to run before it.
void ReleaseTypeObjects(TerrainObjectType* type) {
    if (!type) return;
    ModelSet& m = type->models;
    ReleasePart(m.main);
    ReleaseCom(m.pTweenIB);
    ReleaseCom(m.pTweenUV);
    // The loop variable is a reference to the array slot, so the slot itself becomes null.
    for (IDirect3DVertexBuffer8*& frame : m.apKeyFrame) ReleaseCom(frame);
    m.nTweenFaces = 0;
    m.nTweenVertices = 0;
    ReleasePart(m.rotor);
    ReleasePart(m.glow);
    ReleasePart(m.extra);
    ReleasePart(m.sign);
    ReleasePart(m.sign2);
    m.nSignFrames = 0;
    m.nSign2Frames = 0;
}

void ReleaseTypeArrays(TerrainObjectType* type) {
    if (!type) return;
    ReleaseTextures(type->ppTextures, type->nTextures);
    // The night textures have no count of their own and share nTextures with the day textures.
    ReleaseTextures(type->ppNightTextures, type->nTextures);
    ReleaseTextures(type->models.ppSignFrames, type->models.nSignFrames);
    ReleaseTextures(type->models.ppSign2Frames, type->models.nSign2Frames);
}

void TerrainObjects_DeleteDeviceObjects(TerrainObjects* store) {
    if (!store) return;
    for (int i = 0; i < store->nTypes; ++i) {
        // The arrays go first because they need nSignFrames and nSign2Frames, which the next call
        // sets to 0; in the other order the sign textures would never be released.
        ReleaseTypeArrays(store->ppTypes[i]);
        ReleaseTypeObjects(store->ppTypes[i]);
    }
    if (g_bLogEnabled) {
        char line[64];
        snprintf(line, sizeof(line), "TO.del. :%d", store->nTypes);
        WriteLog(line, 0);
    }
    store->ppDevice = nullptr;
}

// Unlike TerrainObjects_DeleteDeviceObjects, this keeps the store's device pointer and clears
// bModelsLoaded, so the types no longer count as loaded.
void TerrainObjects_ReleaseAllTypes(TerrainObjects* store) {
    if (!store) return;
    for (int i = 0; i < store->nTypes; ++i) {
        TerrainObjectType* type = store->ppTypes[i];
        if (!type) continue;
        type->bModelsLoaded = 0;
        ReleaseTypeArrays(type);
        ReleaseTypeObjects(type);
    }
}

void ExitLog(const char* text) {
    // The directory is set before every line, so the append does not depend on what an earlier
    // step left as current.
    KorDir_Set(g_szGameDir);
    WriteLog_Append(text, 0);
}

// Takes the store down from the outside in: the grid, which only points at objects, then the
// device objects, the type table and last the objects. Each stage leaves a log line, so the last
// one written shows how far the exit came.
void TerrainObjects_Destroy(TerrainObjects* store) {
    if (!store) return;
    g_nEnemyObjects = 0;
    TerrainObjects_FreeGrid(store);
    TerrainObjects_DeleteDeviceObjects(store);
    ExitLog("Device Dep. Obj. deleted OK\n");
    // The device objects must be gone by now, since these arrays hold the pointers to them.
    // TerrainObjects_FreeTypes frees the arrays again, which does nothing because the pointers are
    // null by then.
    for (int i = 0; i < store->nTypes; ++i) TerrainObjectType_FreeArrays(store->ppTypes[i]);
    ExitLog("TList deleted OK\n");
    TerrainObjects_FreeTypes(store);
    ExitLog("Terrain objects list ptr. deleted OK\n");
    if (store->apLists) {
        for (int b = 0; b < KOR_BUCKETS; ++b) {
            for (int n = 0; store->apLists[b] && n < 10000; ++n) {
                TerrainObject* o = store->apLists[b];
                // The head moves on before the object is freed, so the list never starts at freed
                // memory.
                store->apLists[b] = o->pNext;
                TerrainObject_Release(o);
                free(o);
            }
        }
    }
    ExitLog("Terrain objects ,dynamic, deleted OK\n");
}
