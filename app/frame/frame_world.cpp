// The commands that make, load or leave a world: a fresh game at the main menu, a new
// map, a mission from its start file, a saved game, and the way back to the main menu.
// Each lets go of what the old world held on the device before the new one loads.
#include <cstdio>
#include <initializer_list>

#include "app/camera/camera_frame.h"
#include "app/frame/frame_move.h"
#include "app/models/building_models.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/sound/sound_manager.h"
#include "colony/buildings/building.h"
#include "colony/calendar/calendar.h"
#include "colony/layers/layers.h"
#include "colony/missions/mission.h"
#include "colony/modifiers/modifiers.h"
#include "colony/placing/placing.h"
#include "colony/saves/autosave.h"
#include "colony/saves/save_file.h"
#include "creatures/models/object_models.h"
#include "creatures/particles/particles.h"
#include "creatures/services/object_services.h"
#include "creatures/spawn/object_spawn.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_timing.h"
#include "seafloor/map/map_tile.h"
#include "ui/actions/actions.h"

namespace {

// Replaces one world with another in an order set by what depends on what. Textures, sounds and
// objects of the old world go first, then the map is generated or read, then docks and art are
// made for what it holds, and the clocks restart last or nearly so. The routines share the global
// object store, the sound manager and the flags that tell FrameMove whether a game is running.
void DiscardManaged(CMyD3DApplication* app) {
    if (app->pd3dDevice) app->pd3dDevice->ResourceManagerDiscardBytes(0);
}

void ReleaseMenuTextures(CMyD3DApplication* app) {
    Menu_ReleaseHiddenTextures(app->pMenus);
    Menu_ReleaseTextures(app->pMenus, 0);
}

void RestartClocks(void) {
    // Both get the same fresh reading, so the time spent loading does not count towards the first
    // day.
    g_tLastDayTick = g_tNow = KorClock_Ms();
    Autosave_Reset();
}

// The particle textures of a world that has just been read or made.
void ReloadParticleArt(CMyD3DApplication* app) {
    TerrainObjects_LoadAllParticleTextures(&g_TerrainObjects);
    ParticleTextures_Reload(&app->pd3dDevice);
    KorDir_Set(g_szGameDir);
    // A text field left open in the old world must not keep the keyboard, since FrameMove
    // withholds the typed cheats while this is set.
    g_bTextInput = 0;
}

// The world of the game that was running is gone; a fresh one waits behind the main menu.
void FreshGame(CMyD3DApplication* app) {
    KorDir_Set(g_szGameDir);
    MissionList_SetResult(&g_MissionList, 0);
    App_NewGame(app);
}

}  // namespace

void fg_add_docks(void) {
    for (int t = 0; g_ppBuildings && t < g_nBuildings; ++t) {
        const Building* b = g_ppBuildings[t];
        if (!b || !b->pPositions) continue;
        for (int i = 0; i < b->nPlaced; ++i) {
            const BuildingPosition& p = b->pPositions[i];
            const MapTile* tile = KorLayer_PosTile(&p);
            // Phase 3 is a finished building; one still under construction gets no dock objects,
            // nor does a position without a tile.
            if (tile && tile->nBuildPhase == 3)
                TerrainObjects_AddDockObjectsOn(&g_TerrainObjects, p.nLayer, p.nRow, p.nCol, b->lId);
        }
    }
}

void fg_apply_start_skill(CMyD3DApplication* app, int skill) {
    int count, passes;
    const Modifier* mods = Character_StartSkill(skill, &count, &passes);
    // Each pass applies the full list: 3 passes over 2 modifiers make 6 applications. A count or
    // pass number of 0 applies nothing.
    for (int pass = 0; pass < passes; ++pass)
        for (int m = 0; m < count; ++m) App_ApplyModifier(app, &mods[m], 1.0f);
}

void FrameMove_ResetAtMainMenu(CMyD3DApplication* app) {
    Menu_ReleaseTextures(app->pMenus, 0);
    Menu_ReleaseHiddenTextures(app->pMenus);
    TerrainObjects_ReleaseAllTypes(&g_TerrainObjects);
    Part_ReleaseTextures(app->pParticles);
    CSoundManager_DeleteAllSounds(g_pSoundManager);
    FreshGame(app);
    g_bAtMainMenu = 1;
}

void FrameMove_NewMap(CMyD3DApplication* app) {
    ReleaseMenuTextures(app);
    CSoundManager_DeleteAllSounds(g_pSoundManager);
    // Asked for 0 bytes, Direct3D 8 drops every managed resource from video memory, which makes
    // room before the new map is made.
    DiscardManaged(app);
    App_Log("RS1", 1);
    TerrainObjects_DeleteAll(&g_TerrainObjects);
    App_Log("RS2", 1);
    CSoundManager_DeleteAllSounds(g_pSoundManager);
    FrameMove_NewGameCamera(app);
    App_Log("RS3", 1);
    App_Log("RS4", 1);
    App_Log("RS5", 1);
    // The map has to exist before objects are put on it and before fg_add_docks reads the build
    // phase of its tiles.
    CMyD3DApplication_CreateNewMap(app);
    App_Log("RS6", 1);
    TerrainObjects_PopulateMap(&g_TerrainObjects);
    fg_add_docks();
    App_Log("RS7", 1);
    TerrainObjects_LoadAllModels(&g_TerrainObjects, &app->pd3dDevice, &app->pFont);
    TerrainObjects_LoadAllParticleTextures(&g_TerrainObjects);
    ParticleTextures_Reload(&app->pd3dDevice);
    App_Log("RS8", 1);
    KorDir_Set(g_szGameDir);
    // Comes after the slow loading, so that none of it is taken for game time.
    RestartClocks();
    App_HeightsFromVertices(app);
    App_Log("RS9", 1);
}

void fg_start_mission(CMyD3DApplication* app) {
    ReleaseMenuTextures(app);
    CSoundManager_DeleteAllSounds(g_pSoundManager);
    // Cleared here, or the next frame would start the mission again.
    g_nGameCommand = 0;
    TerrainObjects_DeleteAll(&g_TerrainObjects);
    g_bLoadFromMainMenu = 0;
    char name[KOR_PATH_SIZE];
    const char* id = MissionList_GetCurrentId(&g_MissionList);
    // A name that would not fit is no name: the read then refuses it.
    const int n = snprintf(name, sizeof name, "%s.msf", id ? id : "");
    if (n < 0 || (size_t)n >= sizeof name) name[0] = '\0';
    // The last argument is 1 for a mission's start file; FrameMove_LoadGame passes 0 for a saved
    // game.
    SaveFile_Read(app, name, 1);
    App_Log("sm1", 1);
    DiscardManaged(app);
    KorDir_Set(g_szGameDir);
    fg_add_docks();
    App_Log("sm2", 1);
    TerrainObjects_LoadAllModels(&g_TerrainObjects, &app->pd3dDevice, &app->pFont);
    ReloadParticleArt(app);
    App_Log("sm3", 1);
    App_HeightsFromVertices(app);
    App_Log("sm4", 1);
    MissionList_StartCurrent(&g_MissionList);
    RestartClocks();
    kor_seed_game_start();
    DiscardManaged(app);
    // The skills come last, on top of the state the start file has set, in the order charm,
    // compassion, leadership, smarts, strength. FrameMove_LoadGame has no such step, so loading a
    // saved game does not add them again.
    for (int skill : {0, 2, 4, 1, 3}) fg_apply_start_skill(app, skill);
}

void FrameMove_LoadGame(CMyD3DApplication* app) {
    ReleaseMenuTextures(app);
    TerrainObjects_ReleaseAllTypes(&g_TerrainObjects);
    Buildings_ReleaseDeviceObjects();
    Part_ReleaseTextures(app->pParticles);
    CSoundManager_DeleteAllSounds(g_pSoundManager);
    DiscardManaged(app);
    g_nGameCommand = 0;
    TerrainObjects_DeleteAll(&g_TerrainObjects);
    // Loading from within a game must first clear that game's state and free its map; a load begun
    // at the main menu skips this.
    if (!g_bLoadFromMainMenu) {
        CSoundManager_DeleteAllSounds(g_pSoundManager);
        FreshGame(app);
        CMyD3DApplication_FreeMap(app);
    }
    // Reset only after the test above has used it, so the next load starts from the in-game case
    // unless the flag is set again.
    g_bLoadFromMainMenu = 0;
    SaveFile_Read(app, g_szSaveName, 0);
    KorDir_Set(g_szGameDir);
    fg_add_docks();
    // The objects load their models when they are first drawn.
    ReloadParticleArt(app);
    App_HeightsFromVertices(app);
    RestartClocks();
    kor_seed_game_start();
}

void FrameMove_QuitToMainMenu(CMyD3DApplication* app) {
    TerrainObjects_ReleaseAllTypes(&g_TerrainObjects);
    Buildings_ReleaseDeviceObjects();
    ReleaseMenuTextures(app);
    Part_ReleaseTextures(app->pParticles);
    TerrainObjects_DeleteAll(&g_TerrainObjects);
    CSoundManager_DeleteAllSounds(g_pSoundManager);
    FreshGame(app);
    CMyD3DApplication_FreeMap(app);
    // Set once the fresh game is in place; from the next frame on FrameMove leaves out the colony
    // steps.
    g_bAtMainMenu = 1;
    DiscardManaged(app);
}
