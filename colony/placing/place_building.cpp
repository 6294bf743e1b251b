// Placing a building on the ground: the raised tubes in its way lifted, its cost
// paid, the tiles taken, the event posted, the ground cleared and the building joined
// to the utility network.
#include <cstdio>
#include <vector>

#include "colony/buildings/building.h"
#include "colony/demolition/demolition.h"
#include "colony/economy/colony.h"
#include "colony/layers/layers.h"
#include "colony/messages/text_list.h"
#include "colony/network/network.h"
#include "colony/placing/placing.h"
#include "colony/services/app_services.h"
#include "creatures/store/terrain_objects.h"

int32_t g_lColonyIdPostavljenih = 0;

namespace {

struct Tile {
    int row, col;
};

// Lifts the raised ground tubes in the way: the one the new tube passes under, then
// those over which the new building passes. When one cannot be lifted, the tubes
// lifted before it are dropped back in reverse order, so that a refused placement
// leaves the map as it was.
bool LiftTubesInWay(CMyD3DApplication* app, int index, int level, int row, int col, int rows, int cols) {
    std::vector<Tile> lifted;
    bool ok = true;
    if (App_TubeStacks(index, level, row, col) == 2) {
        ok = App_LiftTube(app, row, col) != 0;
        if (ok)
            lifted.push_back({row, col});
    }
    for (int i = row; ok && i < row + rows; ++i) {
        for (int j = col; ok && j < col + cols; ++j) {
            if (App_TubeOverBuilding(index, i, j) != 1)
                continue;
            ok = App_LiftTube(app, i, j) != 0;
            if (ok)
                lifted.push_back({i, j});
        }
    }
    if (!ok) {
        for (auto t = lifted.rbegin(); t != lifted.rend(); ++t)
            App_DropTube(app, t->row, t->col);
    }
    return ok;
}

// Removes the buildings the new one is built over, with their groups.
void ClearBuildOver(CMyD3DApplication* app, int row, int col, int rows, int cols) {
    for (int i = row; i < row + rows; ++i) {
        for (int j = col; j < col + cols; ++j) {
            const MapTile* t = KorLayer_Tile(0, i, j);
            const Building* there = t ? Building_Type(t->nBuilding) : nullptr;
            if (!there || !there->bBuildOver || t->lPlacementId == g_lColonyIdPostavljenih)
                continue;
            App_DissolveGroup(app, t->lGroupId);
            App_RemoveBuildingAt(app, i, j);
            App_UpdateUtilityDemand();
            App_UpdateConnections(app);
        }
    }
}

void TakeTiles(const Building& b, int index, int level, int row, int col, int rows, int cols, int rotation) {
    for (int i = row; i < row + rows; ++i) {
        for (int j = col; j < col + cols; ++j) {
            MapTile* t = KorLayer_Tile(0, i, j);
            if (!t)
                continue;
            t->nBuilding = index;
            t->lBuildingId = b.lId;
            t->lPlacementId = g_lColonyIdPostavljenih;
            t->lGroupId = -1;
            t->fPlacedDay = g_fToday;
            t->nRotation = rotation;
            // Only the origin is one; a tile taken from a removed building keeps no
            // origin flag of its own.
            t->bOrigin = i == row && j == col;
            KorRaise_Set(i, j, level);
            if (level == 0 && KorRaise_IsTube(index) && KorRaise_GroundTile(i, j))
                KorRaise_Touch();
        }
    }
    MapTile* origin = KorLayer_Tile(0, row, col);
    origin->nBuildPhase = 0;
    origin->bWorking = 0;
    origin->bWorkingEnabled = 1;
}

}  // namespace

int App_PlaceBuilding(CMyD3DApplication* app, int index, int row, int col, int rotation) {
    const Building* b = Building_Type(index);
    if (!b)
        return KOR_SITE_NOT_ALLOWED;
    const int site = App_CheckBuildSite(app, index, row, col, rotation);
    if (site < 0)
        return site;
    if (App_TubeGoesUpper(index, row, col))
        return App_PlaceTubeUpper(app, index, row, col, rotation);

    const int level = KorRaise_PlaceLevel(index);
    int rows = 0, cols = 0;
    Building_Footprint(b, rotation, &rows, &cols);
    if (!LiftTubesInWay(app, index, level, row, col, rows, cols))
        return KOR_SITE_OCCUPIED;
    if (KorLayer_Tile(0, row, col)->nBuilding >= 0)
        TerrainObjects_DeleteInsideBuildingAt(&g_TerrainObjects, row, col);

    g_lColonyIdPostavljenih = (int32_t)((uint32_t)g_lColonyIdPostavljenih + 1u);
    g_fMoney -= b->fCost;
    ClearBuildOver(app, row, col, rows, cols);
    TakeTiles(*b, index, level, row, col, rows, cols, rotation);

    char c[16], r[16];
    snprintf(c, sizeof c, "%d", col);
    snprintf(r, sizeof r, "%d", row);
    MessageList_Add(&g_MessageList, 25, c, r, "", 0);
    KorPos_Append(index, row, col, 0);

    const bool turned = rotation % 2 != 0;
    App_SetInstanceWorld(row, col, rotation, (float)col * KOR_TILE_SIZE + (turned ? b->fSizeZ : b->fSizeX) / 2.0f,
                         (float)row * KOR_TILE_SIZE + (turned ? b->fSizeX : b->fSizeZ) / 2.0f);
    TerrainObjects_DeleteInArea(&g_TerrainObjects, row, col, rows, cols, 0);

    App_UpdateUtilityDemand();
    App_ConnectBuilding(index, row, col);
    App_UpdateConnections(app);
    UnlockAffordableResearch();
    KorApp_PlaySoundEffect("build.wav", 0, -1, 0, GUID{}, 1);
    return KOR_SITE_OK;
}
