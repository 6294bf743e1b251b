/*
 * Puts up a short row of seven joined pieces on a fresh map, ready to be drawn.
 * KorDemoColony_Build writes the data files, loads the type tables, makes the map, levels the
 * ground, places the row and marks its tiles finished, in that order, because later steps use
 * globals such as g_ppBuildings and g_ppMapRows that earlier ones fill. A failed step ends the
 * build with 0 and undoes nothing, which leaves the clean-up to KorDemoColony_Free.
 * KorDemoColony_FrameGlobals stands apart and can be called without a build.
 */
#include "app/render/demo_colony.h"

#include "app/framework/framework.h"
#include "app/object/app_globals.h"
#include "app/object/app_local.h"
#include "app/object/app_object.h"
#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/harness/colony_harness.h"
#include "colony/placing/placing.h"
#include "colony/tables/type_tables.h"
#include "fixtures/seafloor_map.h"
#include "platform/runtime/kor_settings.h"
#include "platform/runtime/kor_timing.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_device.h"
#include "seafloor/map/map_tile.h"
#include "tools/demodata/demodata.h"

namespace {

// Turns a building id into its index in g_ppBuildings, the form App_PlaceBuilding is given. An
// unknown id gives -1, which the caller has to test.
int ById(int32_t id) {
    for (int i = 0; i < g_nBuildings; ++i)
        if (g_ppBuildings[i]->lId == id) return i;
    return -1;
}

// The ground under the row (and one tile round it) at one level, on the tiles and the
// height field, and the device streams filled again.
void Flatten(CMyD3DApplication* app, int row, int col0, int col1) {
    const int n = g_nMapSize, level = g_ppMapRows[row][col0].nHeight;
    for (int r = row - 2; r <= row + 3; ++r) {
        for (int c = col0 - 2; c <= col1 + 3; ++c) {
            // Heights belong to tile corners, so a map of n tiles has n + 1 of them each way and r
            // or c may equal n here. Tiles end at n - 1, hence the second check below. With n = 61
            // a vertex row holds 62 entries.
            if (r < 0 || c < 0 || r > n || c > n) continue;
            app->pTerrainVertices[r * (n + 1) + c].vPos[1] = 1.6f * (float)level;
            if (r < n && c < n) {
                g_ppMapRows[r][c].nHeight = level;
                g_ppMapRows[r][c].bSloped = 0;
            }
        }
    }
    App_UpdateTerrainNormals(app);
    App_FillTerrainBuffers(app);
}

}  // namespace

int KorDemoColony_Build(CMyD3DApplication* app, const std::string& game, const std::string& user, int n) {
    KorTestColony_Begin();
    const DemoFolders folders{game, user};
    if (!Demo_WriteTables(folders) || !Demo_WriteBuildings(folders) || !Demo_WriteModels(folders) ||
        !Demo_WriteBuildingModels(folders)) return 0;
    LoadTypeTables();
    CMyD3DApplication_LoadBuildingTypes();
    g_nMapSize = n;
    CMyD3DApplication_CreateNewMap(app);
    if (!g_ppMapRows) return 0;
    App_NewGame(nullptr);
    g_fKorSeaLevel = 200.0f;
    // For n = 61 this is row 30 and columns 27 to 33; Flatten then levels tile rows 28 to 33 and
    // columns 25 to 37.
    const int row = n / 2, col = n / 2 - 3;
    Flatten(app, row, col, col + 7);
    const float y = 1.6f * (float)g_ppMapRows[row][col].nHeight;
    g_fCamera0 = g_fCamera3 = 3.0f * (float)(col + 4);
    g_fCamera1 = y + 18.0f;
    g_fCamera2 = 3.0f * (float)row - 24.0f;
    g_fCamera4 = y;
    g_fCamera5 = 3.0f * (float)row + 3.0f;
    g_fCamera6 = 0.0f;
    const int tube = ById(1), plant = ById(10), water = ById(11), oxygen = ById(12), dome = ById(20);
    const int line[] = {plant, tube, water, tube, oxygen, tube, dome};
    for (int i = 0; i < 7; ++i) {
        // The id test must come first: a missing type is -1, which is no index to place.
        if (line[i] < 0 || App_PlaceBuilding(app, line[i], row, col + i, line[i] == tube ? 1 : 0) != KOR_SITE_OK) {
            return 0;
        }
    }
    // Finished long ago: the frame's life cycle switches them on.
    for (int i = 0; i < g_nBuildings; ++i) {
        const Building* b = g_ppBuildings[i];
        for (int k = 0; k < b->nPlaced; ++k) KorTestColony_Tile(b->pPositions[k].nRow, b->pPositions[k].nCol)->nBuildPhase = 3;
    }
    return 1;
}

void KorDemoColony_FrameGlobals(void) {
    g_bTerrainHW = g_bObjectsHW = 1;
    g_bMainLight = g_bCaustics = 1;
    g_bAtMainMenu = 0;
    g_nIntroState = KOR_INTRO_GAME;
    g_nRenderMode = 0;
    g_fEffectsViewDistance = 180.0f;
    g_dwFogColor = 0xFF0060A0;
    g_tNow = 1000000;
    g_nKorTicks = 1;
}

void KorDemoColony_Free(CMyD3DApplication* app) {
    App_FreeEffectNodes(app);
    App_FreeParticleSystems(app);
    KorTestMap_Free(app);
    KorTestColony_End();
    KorSettings_Reset();
}
