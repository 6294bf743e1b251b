// The save reader's calls into the missions and the map's textures.
#include "app/object/app_object.h"
#include "colony/missions/mission.h"
#include "colony/saves/save_hooks.h"
#include "creatures/wildlife/kor_wildlife.h"
#include "platform/runtime/kor_path.h"
#include "seafloor/environment/kor_environment.h"
#include "seafloor/map/map_device.h"
#include "seafloor/sandbox/kor_sandbox.h"

namespace {

// Selects and starts the mission a saved game names, reports its id, and sets up textures, map
// lights and fog once it is loaded. Kind 1 means the sandbox list and any other value the mission
// list, for selecting and querying alike.
MissionList* ListOf(int kind) { return kind == 1 ? &g_SandboxList : &g_MissionList; }

}  // namespace

int SF_Hook_SelectMission(int kind, const char* id) {
    MissionList* list = ListOf(kind);
    MissionList_Select(list, id);
    MissionList_StartCurrent(list);
    KorSandbox_AfterSelect(kind);
    KorWildlife_AfterSelect(kind);
    KorEnvironment_AfterSelect(kind);
    return 1;
}

const char* SF_Hook_CurrentMissionId(int kind) {
    const Mission* m = ListOf(kind)->pCurrent;
    // The id is the mission's own text, not a copy, and null when the list has no current mission.
    return m ? m->szId : nullptr;
}

void SF_Hook_MissionLoaded(CMyD3DApplication* app) {
    if (!app || !app->pd3dDevice) return;
    KorMap_LoadTextures(app);
    KorDir_Set(g_szGameDir);
    CMyD3DApplication_EnableMapLights(app, 0);
    app->pd3dDevice->SetRenderState(D3DRS_FOGCOLOR, g_dwFogColor);
}
