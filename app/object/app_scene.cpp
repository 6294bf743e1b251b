// The game's one-time data loading at start-up and its final clean-up at shutdown,
// each step noted in "launch.log" or "exit.log".
#include <cstdio>
#include <cstdlib>

#include "app/fonts/d3d_font.h"
#include "app/object/app_globals.h"
#include "app/object/app_local.h"
#include "app/object/app_object.h"
#include "colony/buildings/building.h"
#include "colony/disasters/disaster.h"
#include "colony/economy/colony.h"
#include "colony/missions/mission.h"
#include "colony/placing/placing.h"
#include "colony/profiles/profile.h"
#include "colony/saves/save_file.h"
#include "colony/tables/type_tables.h"
#include "creatures/particles/particles.h"
#include "creatures/types/object_types.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "ui/actions/actions.h"
#include "ui/layout/menu_layout.h"
#include "ui/missions/kor_missions.h"
#include "ui/options/kor_options.h"

namespace {


// Loads the game data once in a fixed order and later takes it apart in an order that keeps each
// owner readable until its parts are gone. Start-up fills the type tables, building types, menus,
// terrain objects, particles and text lists, all held in globals or in the application object.
// Clean-up saves the menus first and frees the building table last. The helper here frees memory
// and nulls the caller's pointer, so a repeated call on the same pointer does nothing.
template <class T>
void Free(T*& p) {
    free(p);
    p = nullptr;
}

// The arrays at the head of a building type that the renderer fills: placed
// positions and the sign and night frame arrays (their textures are device objects,
// released before).
void FreeFrameArrays(Building* b) {
    // Each count is zeroed with its array, so a loop bounded by the count never indexes a null
    // pointer.
    Free(b->models.ppSignFrames);
    b->models.nSignFrames = 0;
    Free(b->models.ppSign2Frames);
    b->models.nSign2Frames = 0;
    Free(b->ppNightFrames);
    b->nNightFrames = 0;
}

}  // namespace

HRESULT CMyD3DApplication_OneTimeSceneInit(CMyD3DApplication* app) {
    // Nothing has been loaded yet when this refuses: either there is no application object, or
    // caustics are switched on without their texture array.
    if (!app || (g_bCaustics && !app->apCausticTextures)) return E_OUTOFMEMORY;
    App_NewGame(app);
    LoadTypeTables();
    App_Log("Data types loaded - OK", 1);
    CMyD3DApplication_LoadBuildingTypes();
    App_Log("buildings.inf loaded - OK", 1);
    CMyD3DApplication_LoadMenus(app);
    // Takes the address of the list head, so the installer is able to change which menu comes
    // first; the menus must therefore be loaded by now.
    KorOptions_Install(&app->pMenus);
    App_Log("Menus loaded OK", 1);
    TerrainObjects_LoadTypes(&g_TerrainObjects);
    // Linking works on the types read by the call before it, so the two cannot be swapped.
    TerrainObjects_LinkVariants(&g_TerrainObjects);
    App_Log("Terrain Objects File loaded OK", 1);
    Part_Init(app->pParticles);
    App_Log("Particle Vertices Generated - OK", 1);
    ReloadTextLists();
    MissionList_Load(&g_MissionList, "missions.txt");
    KorMissions_LoadFragments();
    // Makes the game folder current again before the bare name "sandbox.txt" is opened.
    KorDir_Set(g_szGameDir);
    MissionList_Load(&g_SandboxList, "sandbox.txt");
    App_Log("Messages Loaded - OK", 1);
    return S_OK;
}

HRESULT CMyD3DApplication_FinalCleanup(CMyD3DApplication* app) {
    if (!app) return S_OK;
    // The layout is saved while the menu list still exists; the loop further down destroys it.
    CMyD3DApplication_SaveMenus(app);
    KorDir_Set(g_szGameDir);
    // Flag 0 selects "exit.log". WriteLog adds a newline of its own, so this text is followed by
    // an empty line, while WriteLog_Append writes its text as it stands.
    App_Log("Entering FinalCleanup\n", 0);
    WriteLog_Append("Save menu OK\n", 0);

    // The destructor function and the release of the memory are separate steps, and the destructor
    // has to run first because it works on the font object.
    if (app->pFont) CD3DFont_dtor(app->pFont);
    if (app->pFontNarrow) CD3DFont_dtor(app->pFontNarrow);
    Free(app->pFont);
    Free(app->pFontNarrow);
    Free(g_pEffects);
    g_nEffects = 0;
    Free(g_pWeapons);
    g_nWeapons = 0;
    WriteLog_Append("Fonts deleted OK\n", 0);

    // Runs while g_ppBuildings is still filled; the types themselves are freed at the end.
    Map_ResetBuildings();
    WriteLog_Append("Clean map OK\n", 0);

    for (int i = 0; i < 3 && app->apConstructionModels; ++i) {
        Building* stage = app->apConstructionModels[i];
        if (!stage) continue;
        // The frame arrays hang off the building, so they go before Building_Free, after which the
        // pointer must not be read.
        FreeFrameArrays(stage);
        Building_Free(stage);
        app->apConstructionModels[i] = nullptr;
    }
    WriteLog_Append("Cons deleted OK\n", 0);

    Free(app->apExplosionFrames);
    app->nExplosionFrames = 0;
    Free(app->apAirExplosionFrames);
    app->nAirExplosionFrames = 0;
    Free(app->apConstructionModels);
    // The entries are not nulled one by one, because the array that holds them is freed right
    // after the loop.
    for (int i = 0; i < 3 && app->apToolModels; ++i) {
        if (app->apToolModels[i]) FreeFrameArrays(app->apToolModels[i]);
        Building_Free(app->apToolModels[i]);
    }
    Free(app->apToolModels);
    if (app->pHuntingModel) FreeFrameArrays(app->pHuntingModel);
    Building_Free(app->pHuntingModel);
    app->pHuntingModel = nullptr;
    // Bounded by the fixed size of the list array as well as by the number of textures in use,
    // whichever is smaller.
    for (int i = 0; i < KOR_LAND_TEXTURES && i < app->nLandTextures; ++i) {
        Free(app->aTerrainIndexLists[i].pIndices);
        app->aTerrainIndexLists[i].nCount = 0;
    }
    Free(app->pTerrainVertices);
    Free(app->apCausticTextures);
    Free(app->apSurfaceTextures);

    Menu_ReleaseAllTextures();
    int menus = 0;
    // The cap of KOR_MAX_MENUS ends the walk even if the links form a ring.
    for (CMenu* m = app->pMenus; m && menus < KOR_MAX_MENUS; ++menus) {
        // The link is read before the menu is destroyed, since m is freed in this pass.
        CMenu* next = static_cast<CMenu*>(m->pNext);
        CMenu_Destroy(m);
        free(m);
        m = next;
    }
    app->pMenus = nullptr;
    WriteLog_Append("Menus deleted OK\n", 0);

    if (app->pParticles) Part_Destroy(app->pParticles);
    App_FreeParticleSystems(app);
    WriteLog_Append("Particles deleted OK\n", 0);
    App_FreeEffectNodes(app);
    WriteLog_Append("Effects deleted OK\n", 0);

    // The type tables go together: personnel, research, characters, and with them the
    // disaster types and the goods and treasures, which are only logged below.
    TypeTables_Free();
    WriteLog_Append("Colony personel deleted OK\n", 0);
    WriteLog_Append("Colony research types deleted OK\n", 0);
    Free(g_pPlayerProfile);
    WriteLog_Append("Characters deleted OK\n", 0);

    DisasterList_Free(&g_DisasterTypes);
    WriteLog_Append("Disasters deleted OK\n", 0);
    TerrainObjects_Destroy(&g_TerrainObjects);
    WriteLog_Append("Terrain objects deleted OK\n", 0);

    TextList_Clear(&g_Advisors);
    TextList_Destroy(&g_SpecialComments);
    TextList_Destroy2(&g_SpecialRequests);
    MissionList_Free(&g_MissionList);
    MissionList_Free(&g_SandboxList);
    WriteLog_Append("Messages deleted OK\n", 0);
    TriggerQueue_Free(&g_MessageList);
    WriteLog_Append("Trrigers deleted OK\n", 0);

    WriteLog_Append("Colony resources deleted OK\n", 0);

    App_FreeMapGrid();
    WriteLog_Append("Map deleted OK\n", 0);
    Free(g_pLoans);

    for (int j = 0; j < g_nBuildings && g_ppBuildings; ++j) {
        char line[32];
        snprintf(line, sizeof line, "%d.\n", j);
        // Each append opens and closes the file, so the last number in "exit.log" shows which type
        // the clean-up had reached.
        WriteLog_Append(line, 0);
        Building* b = g_ppBuildings[j];
        if (b) {
            FreeFrameArrays(b);
        }
        WriteLog_Append("polozaj_na_mapi deleted OK\n", 0);
        WriteLog_Append("textura_d deleted OK\n", 0);
        WriteLog_Append("textura_s deleted OK\n", 0);
        WriteLog_Append("textura_night deleted OK\n", 0);
        WriteLog_Append("pre_req_buildings deleted OK\n", 0);
        WriteLog_Append("personel_produced deleted OK\n", 0);
        WriteLog_Append("disasters_modifier deleted OK\n", 0);
        WriteLog_Append("modifier deleted OK\n", 0);
        WriteLog_Append("desc deleted OK\n", 0);
        // Writes one line per info text, so a type with 2 texts gives two lines. The count is read
        // here because b is gone after Building_Free.
        if (b && b->ppszInfoTexts) {
            for (int i = 0; i < b->nInfoTexts; ++i) WriteLog_Append("n_info_text deleted OK\n", 0);
        }
        WriteLog_Append("info_text deleted OK\n", 0);
        Building_Free(b);
        g_ppBuildings[j] = nullptr;
        // Goes through WriteLog, whose extra newline leaves an empty line between types in the
        // log.
        App_Log("Deleted\n", 0);
    }
    Free(g_ppBuildings);
    // With the table null and the count 0, a loop over the building types ends at once.
    g_nBuildings = 0;
    WriteLog_Append("Objects deleted OK\n", 0);
    WriteLog_Append("Final cleanup OK \n", 0);
    return S_OK;
}
