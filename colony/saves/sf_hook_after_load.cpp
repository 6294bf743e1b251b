// Rebuilding what depends on the map once a file has been read: normals, the
// terrain's device buffers and index buffers, and the player's profile.
#include <cstdio>

#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/profiles/profile.h"
#include "colony/saves/save_file.h"
#include "colony/saves/save_hooks.h"
#include "colony/services/app_services.h"
#include "creatures/services/object_services.h"
#include "platform/runtime/kor_path.h"
#include "seafloor/map/map_device.h"

namespace {

// The loading frame and launch-log line after each step of the terrain's buffers.
void MarkBuffers(CMyD3DApplication* app, int step) {
    switch (step) {
    case KOR_MAPBUF_HW_STREAM:
        SF_Hook_LoadingStep(app, SF_Hook_LastStep() + 1);
        App_Log("lg8", 1);
        break;
    case KOR_MAPBUF_SOFT_STREAM:
        App_Log("lg9", 1);
        break;
    case KOR_MAPBUF_CAUSTIC_STREAM:
        SF_Hook_LoadingStep(app, SF_Hook_LastStep() + 1);
        App_Log("lg10", 1);
        break;
    case KOR_MAPBUF_NORMALS:
        App_Log("lg11", 1);
        break;
    case KOR_MAPBUF_FILLED:
        SF_Hook_LoadingStep(app, SF_Hook_LastStep() + 1);
        App_Log("lg12", 1);
        break;
    case KOR_MAPBUF_PROCESSED:
        App_Log("lg13", 1);
        break;
    }
}

}  // namespace

void SF_Hook_AfterLoad(CMyD3DApplication* app) {
    if (!app) return;
    // The sounds of the game before are freed; the objects read start their looping
    // sounds again.
    KorApp_DeleteAllSounds();
    TerrainObjects_StartSounds(&g_TerrainObjects);
    KorDir_Set(g_szGameDir);
    const int step = SF_Hook_LastStep();
    SF_Hook_LoadingStep(app, step + 1);
    App_Log("lg6", 1);
    App_UpdateTerrainNormals(app);
    App_Log("lg7", 1);
    // The loading frame moves on by one at the hardware, caustic and filled streams.
    KorMap_RemakeTerrainBuffers(app, MarkBuffers);
    App_Log("lg14", 1);
    if (g_pPlayerProfile) {
        char file[160];
        snprintf(file, sizeof file, "%s.apf", g_pPlayerProfile->szName);
        Profile_Load(file);
    }
    SF_Hook_LoadingStep(app, step + 5);
}
