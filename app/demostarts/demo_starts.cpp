// The demo missions' prepared maps: the size the mission gives, the mission's own
// terrain, the camera over the middle of the map, no objects, and for the second
// mission a working colony the raiders come for.
#include "app/demostarts/demo_starts.h"

#include <cmath>
#include <cstdio>

#include "app/object/app_object.h"
#include "app/render/render.h"
#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/missions/mission.h"
#include "colony/placing/placing.h"
#include "colony/saves/save_file.h"
#include "colony/tables/type_tables.h"
#include "creatures/wildlife/kor_wildlife.h"
#include "platform/runtime/kor_clock.h"
#include "seafloor/camera/camera.h"
#include "seafloor/environment/kor_environment.h"
#include "seafloor/map/map_tile.h"
#include "seafloor/sandbox/kor_sandbox.h"

namespace {

enum DemoShape { kBasin, kRidge };

struct DemoStart {
    const char* id;
    DemoShape shape;
    bool colony;  // the guarded colony stands at the start
};

// A basin for the first mission, to be settled by the player; a ridge across the
// middle for the second, whose objective (every raider gone) is lost at once while no
// building the raiders aim at stands.
const DemoStart kStarts[] = {{"ID_mission1", kBasin, false}, {"ID_mission2", kRidge, true}};

// The guarded colony, west to east along the flat top of the ridge, joined by tubes:
// the power plant, the water filter and the oxygen plant supply the habitat dome, whose
// people and the plant's power work the defence tower. The tower stands at the west
// end of the map, more than its range (60 units) from where the raiders cross the
// map's north-east edges, so that a player sees them come over the map before it
// fires.
const int32_t kColony[] = {50, 1, 20, 1, 12, 1, 11, 1, 10};
const int kColonyRow = 10, kColonyCol = 0;

// The map generator is seeded from the clock: a fixed clock makes the same deposits
// and treasures at every build of the demo set.
const DWORD kMapClock = 1000000;

// Heights in whole levels, from level 3 up, corner by corner.
void Shape(CMyD3DApplication* app, DemoShape shape) {
    const int side = g_nMapSize + 1;
    for (int r = 0; r < side && app->pTerrainVertices; ++r)
        for (int c = 0; c < side; ++c) {
            const double dr = r - g_nMapSize / 2.0, dc = c - g_nMapSize / 2.0;
            const double rise = shape == kBasin ? std::sqrt(dr * dr + dc * dc) / 4.0 : 3.0 - std::fabs(dr) / 2.0;
            const int level = 3 + (rise > 0 ? (int)rise : 0);
            app->pTerrainVertices[r * side + c].vPos[1] = (float)level * KOR_LEVEL_HEIGHT;
        }
    // The generated hills are gone: a tile is sloped only where the new corners differ.
    for (int r = 0; g_ppMapRows && r < g_nMapSize; ++r)
        for (int c = 0; g_ppMapRows[r] && c < g_nMapSize; ++c) g_ppMapRows[r][c].bSloped = 0;
    App_UpdateTerrainNormals(app);
}

// The eye south of the middle, looking at it from above.
void PlaceCamera(void) {
    const float middle = (float)g_nMapSize * KOR_TILE_SIZE / 2.0f;
    g_fCamera0 = middle;
    g_fCamera1 = 28.0f;
    g_fCamera2 = 6.0f;
    g_fCamera3 = middle;
    g_fCamera4 = 3.0f * KOR_LEVEL_HEIGHT;
    g_fCamera5 = middle;
    g_fCamera6 = 0.0f;
}

// Passes of the buildings' own life-cycle step that finish a colony and let the
// supply reach its last building.
const int kSettlePasses = 8;

// The colony placed as a player places it, paid for from funds it gives back (the
// mission starts with the funds it names), aged by each type's build time and stepped
// until it is finished and working.
bool LayColony(CMyD3DApplication* app) {
    const float funds = g_fMoney;
    for (size_t i = 0; i < sizeof kColony / sizeof kColony[0]; ++i) {
        const int type = FindBuildingById(kColony[i]);
        const int col = kColonyCol + (int)i;
        if (type < 0 || App_PlaceBuilding(app, type, kColonyRow, col, kColony[i] == 1 ? 1 : 0) != KOR_SITE_OK) {
            fprintf(stderr, "kor_demostarts: building %ld does not stand at %d,%d\n", (long)kColony[i],
                    kColonyRow, col);
            return false;
        }
        const float placed = g_fToday - (float)g_ppBuildings[type]->lBuildDays;
        for (int r = 0; r < g_nMapSize; ++r)
            for (int c = 0; c < g_nMapSize; ++c)
                if (g_ppMapRows[r][c].lPlacementId == g_lColonyIdPostavljenih) g_ppMapRows[r][c].fPlacedDay = placed;
    }
    g_fMoney = funds;
    for (int pass = 0; pass < kSettlePasses; ++pass)
        for (int i = 0; i < g_nBuildings; ++i) {
            int draw = -1;
            for (int j = 0; j < g_ppBuildings[i]->nPlaced;)
                if (!Building_LifeCycleStep(app, i, j, &draw)) ++j;
        }
    for (size_t i = 0; i < sizeof kColony / sizeof kColony[0]; ++i)
        if (!g_ppMapRows[kColonyRow][kColonyCol + (int)i].bWorking) {
            fprintf(stderr, "kor_demostarts: building %ld at %d,%d does not work\n", (long)kColony[i], kColonyRow,
                    kColonyCol + (int)i);
            return false;
        }
    return true;
}

bool WriteStart(CMyD3DApplication* app, const DemoStart& start) {
    // As the main menu starts a mission: a new game (the map before freed at its own
    // size), the mission chosen with its size, date, land and sea, and the sandbox,
    // wildlife and environment modules out of the way.
    App_NewGame(app);
    CMyD3DApplication_FreeMap(app);
    if (MissionList_Select(&g_MissionList, start.id) != 0) {
        fprintf(stderr, "kor_demostarts: no mission %s in missions.txt\n", start.id);
        return false;
    }
    MissionList_StartCurrent(&g_MissionList);
    KorSandbox_StartNewGame(0);
    KorWildlife_StartNewGame(0);
    KorEnvironment_StartNewGame(0);
    g_tNow = kMapClock;
    CMyD3DApplication_CreateNewMap(app);
    Shape(app, start.shape);
    PlaceCamera();
    if (start.colony && !LayColony(app)) return false;
    char name[64];
    snprintf(name, sizeof name, "%s.msf", start.id);
    if (SaveFile_Write(app, name, 1)) return true;
    fprintf(stderr, "kor_demostarts: could not write %s\n", name);
    return false;
}

}  // namespace

int KorDemoStarts_WriteAll(CMyD3DApplication* app) {
    if (!app) return 0;
    LoadTypeTables();
    CMyD3DApplication_LoadBuildingTypes();
    MissionList_Load(&g_MissionList, "missions.txt");
    bool ok = true;
    for (const DemoStart& start : kStarts) ok = WriteStart(app, start) && ok;
    CMyD3DApplication_FreeMap(app);
    MissionList_Free(&g_MissionList);
    BuildingTypes_Free();
    TypeTables_Free();
    return ok ? 1 : 0;
}
