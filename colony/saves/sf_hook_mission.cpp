// The save reader's calls into the missions and the map's textures.
#include <cstdio>
#include <cstdlib>

#include "app/object/app_object.h"
#include "colony/missions/mission.h"
#include "colony/saves/save_hooks.h"
#include "colony/services/app_services.h"
#include "platform/runtime/kor_path.h"
#include "seafloor/environment/kor_environment.h"
#include "seafloor/sandbox/kor_sandbox.h"

namespace {

MissionList* ListOf(int kind) { return kind == 1 ? &g_SandboxList : &g_MissionList; }

// Loads the frames "<prefix><number>.bmp" into the slots; one that does not load
// stays null. The texture loader may move the current folder.
void LoadFrames(CMyD3DApplication* app, const char* folder, IDirect3DTexture8** slots, int count, int first,
                const char* format, const char* prefix, UINT mips, bool priority) {
    for (int i = 0; slots && i < count; ++i) {
        char name[160];
        snprintf(name, sizeof name, format, prefix, i + first);
        slots[i] = nullptr;
        if (FAILED(KorApp_CreateTexture(app->pd3dDevice, name, &slots[i], mips))) slots[i] = nullptr;
        KorDir_Set(folder);
        if (priority && slots[i]) slots[i]->SetPriority(3);
    }
}

IDirect3DTexture8** Slots(IDirect3DTexture8** slots, int count) {
    if (slots || count <= 0) return slots;
    return static_cast<IDirect3DTexture8**>(calloc((size_t)count, sizeof(IDirect3DTexture8*)));
}

}  // namespace

int SF_Hook_SelectMission(int kind, const char* id) {
    MissionList* list = ListOf(kind);
    MissionList_Select(list, id);
    MissionList_StartCurrent(list);
    KorSandbox_AfterSelect(kind);
    KorEnvironment_AfterSelect(kind);
    return 1;
}

const char* SF_Hook_CurrentMissionId(int kind) {
    const Mission* m = ListOf(kind)->pCurrent;
    return m ? m->szId : nullptr;
}

void SF_Hook_MissionLoaded(CMyD3DApplication* app) {
    if (!app || !app->pd3dDevice) return;
    char folder[KOR_PATH_SIZE];
    KorPath_Game(folder, sizeof folder, "land_graphics", nullptr);
    if (folder[0]) KorDir_Set(folder);
    int lands = app->nLandTextures < KOR_LAND_TEXTURES ? app->nLandTextures : KOR_LAND_TEXTURES;
    LoadFrames(app, folder, app->apLandTextures, lands, 1, "%s%d.bmp", g_szLandTextures, 3, true);
    app->apSurfaceTextures = Slots(app->apSurfaceTextures, app->nSurfaceTextures);
    LoadFrames(app, folder, app->apSurfaceTextures, app->nSurfaceTextures, 0, "%s%d.bmp", g_szSurfaceTextures, 1,
               false);
    app->apCausticTextures = Slots(app->apCausticTextures, app->nCausticTextures);
    LoadFrames(app, folder, app->apCausticTextures, app->nCausticTextures, 0, "%s%02d.bmp", g_szCausticTextures, 3,
               false);
    KorDir_Set(g_szGameDir);
    CMyD3DApplication_EnableMapLights(app, 0);
    app->pd3dDevice->SetRenderState(D3DRS_FOGCOLOR, g_dwFogColor);
}
