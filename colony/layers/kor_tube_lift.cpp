// Raised ground tubes lifted to the upper layer so that a building or a lower tube can
// pass under them, and upper tubes dropped back when the ground below is free. The
// new position entry is always made first: a list that cannot grow leaves the tube
// where it was instead of losing it.
#include "colony/buildings/building.h"
#include "colony/layers/layers.h"
#include "colony/layers/layers_local.h"
#include "colony/network/network.h"
#include "creatures/spawn/object_spawn.h"
#include "seafloor/mapgen/mapgen.h"

int App_TubeOverBuilding(int index, int row, int col) {
    const Building* b = Building_Type(index);
    const MapTile* ground = KorLayer_Tile(0, row, col);
    if (!b || KorLayer_IsTube(index) || !ground || !KorLayer_IsTube(ground->nBuilding))
        return 0;
    const int level = KorRaise_Level(row, col);
    const bool sloped = KorRaise_Slope(row, col) != 0;
    if (level == 0 && !sloped)
        return 0;
    const MapTile* upper = KorLayer_Tile(1, row, col);
    if (sloped || (upper && upper->nBuilding >= 0))
        return -1;
    return (float)level * KOR_LEVEL_HEIGHT >= b->fHeight - 0.01f ? 1 : -1;
}

int App_LiftTube(CMyD3DApplication* app, int row, int col) {
    (void)app;
    MapTile* ground = KorLayer_Tile(0, row, col);
    if (!ground || !KorLayer_IsTube(ground->nBuilding))
        return 0;
    const int index = ground->nBuilding;
    const int level = KorRaise_Level(row, col);
    if (level <= 0 || KorRaise_Slope(row, col) || !KorLayer_Ensure() || !KorLayer_EnsureStack())
        return 0;
    MapTile* upper = KorLayer_Tile(1, row, col);
    if (upper->nBuilding >= 0 || !KorPos_Append(index, row, col, 1))
        return 0;
    const int old = KorPos_Find(index, row, col, 0);
    if (old >= 0)
        KorPos_Remove(index, old);
    TerrainObjects_DeleteInsideBuildingAtOn(&g_TerrainObjects, 0, row, col);

    KorLayer_ResetTile(row, col);
    KorLayer_MoveInstance(upper, ground);
    upper->nBuilding = index;

    const MapTile keep = *ground;
    Map_ResetTile(row, col);
    ground->nHeight = keep.nHeight;
    ground->bSloped = keep.bSloped;
    ground->fCameraDistance = keep.fCameraDistance;
    ground->bVisible = keep.bVisible;

    KorLayer_SetStack(row, col, level);
    KorLayer_BuildWorld(row, col);
    if (upper->nBuildPhase == 3)
        TerrainObjects_AddDockObjectsOn(&g_TerrainObjects, 1, row, col, upper->lBuildingId);
    return 1;
}

void App_DropTube(CMyD3DApplication* app, int row, int col) {
    (void)app;
    MapTile* upper = KorLayer_Tile(1, row, col);
    MapTile* ground = KorLayer_Tile(0, row, col);
    if (!upper || !ground || !Building_Type(upper->nBuilding) || ground->nBuilding >= 0)
        return;
    const int index = upper->nBuilding;
    const int stack = KorLayer_StackLevel(row, col);
    // The raise grid that keeps the level below is made before anything moves.
    if ((stack > 0 && !KorRaise_Cell(row, col, true)) || !KorPos_Append(index, row, col, 0))
        return;
    const int old = KorPos_Find(index, row, col, 1);
    if (old >= 0)
        KorPos_Remove(index, old);
    TerrainObjects_DeleteInsideBuildingAtOn(&g_TerrainObjects, 1, row, col);

    KorLayer_MoveInstance(ground, upper);
    ground->nBuilding = index;
    KorLayer_ResetTile(row, col);
    if (stack > 0)
        KorRaise_Set(row, col, stack);
    App_SetInstanceWorld(row, col, ground->nRotation, (float)col * KOR_TILE_SIZE + 1.5f,
                         (float)row * KOR_TILE_SIZE + 1.5f);
    if (ground->nBuildPhase == 3)
        TerrainObjects_AddDockObjectsOn(&g_TerrainObjects, 0, row, col, ground->lBuildingId);
}
