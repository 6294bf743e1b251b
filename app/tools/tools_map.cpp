// The tools acting on the tile under the cursor: the colony rules and the sea floor do
// the work (site checks, costs, terrain); this is when they are called.
#include <cstring>

#include "app/models/building_models.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/sound/sound_manager.h"
#include "app/tools/tools.h"
#include "colony/buildings/building.h"
#include "colony/demolition/demolition.h"
#include "colony/economy/colony.h"
#include "colony/placing/placing.h"
#include "colony/tools/tool_state.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"
#include "seafloor/terraform/terraform.h"

namespace {

// The two terrain tools keep their repeat times in the key time table, in the entries
// of F10 (raise) and F9 (lower).
const int kRaiseTimeKey = 0x44;
const int kLowerTimeKey = 0x43;
const DWORD kTerrainRepeatMs = 250;

void Play(const char* name) { PlaySoundEffect(name, 0, -1, 0, g_ZeroSoundArgs, 1); }

// The cursor tile as row and column; false when it lies off the map.
bool CursorTile(int* row, int* col) {
    *row = (int)g_fCursorTileRow;
    *col = (int)g_fCursorTileCol;
    return g_ppMapRows && *row >= 0 && *col >= 0 && *row < g_nMapSize && *col < g_nMapSize && g_ppMapRows[*row];
}

bool TreasureOn(const MapTile& tile) { return strcmp(tile.szTreasure, "-1") != 0; }

// The treasure key copied out, for the tile is emptied while it is counted in.
void Found(const MapTile& tile) {
    char key[sizeof tile.szTreasure];
    memcpy(key, tile.szTreasure, sizeof key);
    key[sizeof key - 1] = '\0';
    fg_treasure_found(key);
    Play("found.wav");
}

void Terraform(CMyD3DApplication* app, int row, int col) {
    if (!app->bLeftDown) return;
    const bool raise = g_nCursorMode == 2;
    const int key = raise ? kRaiseTimeKey : kLowerTimeKey;
    const DWORD last = app->adwKeyTime[key];
    const DWORD since = g_tNow >= last ? g_tNow - last : last - g_tNow;
    if (since <= kTerrainRepeatMs) return;
    app->adwKeyTime[key] = g_tNow;
    app->abKeyState[key] = 0;
    if (raise)
        App_RaiseTerrain(app, row, col, app->nTileCorner);
    else
        App_LowerTerrain(app, row, col, app->nTileCorner);
}

void Place(CMyD3DApplication* app) {
    const int type = g_nSelectedBuilding;
    if (!app->bLeftClick || !g_ppBuildings || type < 0 || type >= g_nBuildings || !g_ppBuildings[type]) return;
    if (!g_ppBuildings[type]->bModelsLoaded) CMyD3DApplication_LoadBuildingModels(app, type);
    int row, col;
    if (CursorTile(&row, &col)) App_PlaceBuilding(app, type, row, col, g_nPlaceRotation);
}

}  // namespace

void Tools_HuntTreasure(CMyD3DApplication* app) {
    if (!app || g_nCursorMode != -3 || !(g_fMoney >= g_fTerrainLowerCost)) return;
    App_PickTile(app);
    int row, col;
    if (!app->bLeftClick || !CursorTile(&row, &col)) return;
    g_nSelectedTreasure = -1;
    MapTile& tile = g_ppMapRows[row][col];
    if (!tile.bTreasureVisible) {
        if (App_FlattenTileDown(app, row, col) && TreasureOn(tile)) Found(tile);
        Play("hunting.wav");
    } else if (TreasureOn(tile)) {
        Found(tile);
    }
}

void Tools_ActOnMap(CMyD3DApplication* app) {
    if (!app) return;
    int row, col;
    switch (g_nCursorMode) {
    case 2:
    case -2:
        App_PickTile(app);
        if (CursorTile(&row, &col)) Terraform(app, row, col);
        break;
    case -1:
        App_PickTile(app);
        if (app->bLeftClick && CursorTile(&row, &col)) App_DemolishTopAt(app, row, col);
        break;
    case 1:
        App_PickTile(app);
        Place(app);
        break;
    default:
        break;
    }
}
