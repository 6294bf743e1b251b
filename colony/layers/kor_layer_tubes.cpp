// Tubes over buildings and over each other: whether a new tube goes to the upper
// layer or lifts the tube below it, placing on the upper layer, and the upper layer's
// straight and junction models.
#include <cstdio>

#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/layers/layers.h"
#include "colony/layers/layers_local.h"
#include "colony/messages/text_list.h"
#include "colony/network/network.h"
#include "colony/placing/placing.h"
#include "colony/services/app_services.h"
#include "creatures/spawn/object_spawn.h"

namespace {

// 1 when the neighbour (ni, nj) of the upper tube at (i, j) joins it: a ground
// building that meets it, or else an upper one that does.
int Occupied(int i, int j, int ni, int nj) {
    const MapTile* ground = KorLayer_Tile(0, ni, nj);
    if (ground && ground->nBuilding >= 0 && KorRaise_Joins(1, i, j, 0, ni, nj))
        return 1;
    const MapTile* upper = KorLayer_Tile(1, ni, nj);
    return upper && upper->nBuilding >= 0 && KorRaise_Joins(1, i, j, 1, ni, nj) ? 1 : 0;
}

// Puts type at the upper tube's tile with the rotation. The new entry is made before
// the old one goes, so that a list that cannot grow leaves the tube as it was.
void SwapUpper(MapTile& t, int i, int j, int type, int rotation) {
    const Building* to = Building_Type(type);
    if (!to || !KorPos_Append(type, i, j, 1))
        return;
    const int old = KorPos_Find(t.nBuilding, i, j, 1);
    if (old >= 0)
        KorPos_Remove(t.nBuilding, old);
    TerrainObjects_DeleteInsideBuildingAtOn(&g_TerrainObjects, 1, i, j);
    t.nBuilding = type;
    t.lBuildingId = to->lId;
    t.nRotation = rotation;
    KorLayer_BuildWorld(i, j);
    if (t.nBuildPhase == 3)
        TerrainObjects_AddDockObjectsOn(&g_TerrainObjects, 1, i, j, to->lId);
}

}  // namespace

int App_TubeStacks(int index, int level, int row, int col) {
    const Building* b = Building_Type(index);
    const MapTile* ground = KorLayer_Tile(0, row, col);
    const MapTile* upper = KorLayer_Tile(1, row, col);
    if (!b || !KorLayer_IsTube(index) || !ground || ground->nBuilding < 0 || (upper && upper->nBuilding >= 0))
        return 0;
    // A tile holding an index outside the table stacks nothing.
    const Building* there = Building_Type(ground->nBuilding);
    if (!there)
        return 0;
    const float g = (float)ground->nHeight * KOR_LEVEL_HEIGHT;
    const float over = g + KOR_LEVEL_HEIGHT * (float)level;
    if (!KorLayer_IsTube(ground->nBuilding)) {
        if (there->bBuildOver || level <= 0)
            return 0;
        return over > g + there->fHeight + 0.01f ? 1 : 0;
    }
    const bool sloped = KorRaise_Slope(row, col) != 0;
    const float low = sloped ? KorRaise_RampLowY(row, col) : g + KOR_LEVEL_HEIGHT * (float)KorRaise_Level(row, col);
    if (level > 0 && over >= g + KorRaise_YAt(row, col) + there->fHeight - 0.01f)
        return 1;
    if (sloped)
        return 0;
    const float top = (level > 0 ? over : g) + b->fHeight;
    return low + 0.01f >= top ? 2 : 0;
}

int App_TubeGoesUpper(int index, int row, int col) {
    return App_TubeStacks(index, KorRaise_PlaceLevel(index), row, col) == 1;
}

int App_PlaceTubeUpper(CMyD3DApplication* app, int index, int row, int col, int rotation) {
    const Building* b = Building_Type(index);
    const int level = KorRaise_PlaceLevel(index);
    if (!b || App_TubeStacks(index, level, row, col) != 1)
        return -2;
    if (!KorLayer_Ensure() || !KorLayer_EnsureStack())
        return -1;
    KorLayer_ResetTile(row, col);
    if (!KorPos_Append(index, row, col, 1))
        return -1;
    MapTile* t = KorLayer_Tile(1, row, col);
    g_lColonyIdPostavljenih = (int32_t)((uint32_t)g_lColonyIdPostavljenih + 1u);
    g_fMoney -= b->fCost;
    t->nBuilding = index;
    t->lPlacementId = g_lColonyIdPostavljenih;
    t->fPlacedDay = g_fToday;
    t->lBuildingId = b->lId;
    t->lGroupId = -1;
    t->nRotation = rotation;
    t->bOrigin = 1;
    t->nBuildPhase = 0;
    t->bWorking = 0;
    t->bWorkingEnabled = 1;
    char c[16], r[16];
    snprintf(c, sizeof c, "%d", col);
    snprintf(r, sizeof r, "%d", row);
    MessageList_Add(&g_MessageList, 25, c, r, "", 0);
    KorLayer_SetStack(row, col, level);
    KorLayer_BuildWorld(row, col);
    App_UpdateUtilityDemand();
    App_ConnectBuildingOn(app, index, 1, row, col);
    App_UpdateConnections(app);
    UnlockAffordableResearch();
    KorApp_PlaySoundEffect("build.wav", 0, -1, 0, GUID{}, 1);
    return 1;
}

void App_UpdateUpperConnections(CMyD3DApplication* app) {
    (void)app;
    const int c2 = KorLayer_FirstOfFunction("Connection_2");
    const int c4 = KorLayer_FirstOfFunction("Connection_4");
    MapTile** rows = KorLayer_Rows(1);
    if (c2 < 0 || c4 < 0 || !rows)
        return;
    for (int i = 0; i < g_nMapSize; ++i) {
        for (int j = 0; rows[i] && j < g_nMapSize; ++j) {
            MapTile& t = rows[i][j];
            if (!t.bOrigin || (t.nBuilding != c2 && t.nBuilding != c4))
                continue;
            const int h = Occupied(i, j, i, j - 1) + Occupied(i, j, i, j + 1);
            const int v = Occupied(i, j, i - 1, j) + Occupied(i, j, i + 1, j);
            const int r = t.nRotation;
            if (h > 0 && v > 0) {
                if (t.nBuilding != c4)
                    SwapUpper(t, i, j, c4, 0);
            } else if (h > 0) {
                if (t.nBuilding != c2 || (r != 1 && r != 3))
                    SwapUpper(t, i, j, c2, 1);
            } else if (v > 0) {
                if (t.nBuilding != c2 || (r != 0 && r != 2))
                    SwapUpper(t, i, j, c2, 0);
            }
        }
    }
}
