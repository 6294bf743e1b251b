// Removing a building's instance and tiles, and finding the instance that covers a
// tile.
#include <algorithm>

#include "colony/buildings/building.h"
#include "colony/demolition/demolition.h"
#include "colony/layers/layers.h"
#include "colony/tools/tool_state.h"
#include "creatures/store/terrain_objects.h"
#include "seafloor/camera/camera.h"
#include "seafloor/mapgen/mapgen.h"

namespace {

// The entry of the ground instance of the tile's type whose footprint covers (row,
// col), with its rows and columns; -1 when none does.
int CoveringEntry(int row, int col, int* rows, int* cols) {
    const MapTile* t = KorLayer_Tile(0, row, col);
    const Building* b = t ? Building_Type(t->nBuilding) : nullptr;
    for (int n = 0; b && b->pPositions && n < b->nPlaced; ++n) {
        const BuildingPosition& p = b->pPositions[n];
        const MapTile* origin = p.nLayer == 0 ? KorLayer_PosTile(&p) : nullptr;
        if (!origin)
            continue;
        Building_Footprint(b, origin->nRotation, rows, cols);
        if (row >= p.nRow && row - p.nRow < *rows && col >= p.nCol && col - p.nCol < *cols)
            return n;
    }
    return -1;
}

}  // namespace

int FindOrigin(int row, int col, int* originRow, int* originCol) {
    int rows = 0, cols = 0;
    const int n = CoveringEntry(row, col, &rows, &cols);
    const BuildingPosition* p = n >= 0 ? &Building_Type(KorLayer_Tile(0, row, col)->nBuilding)->pPositions[n] : nullptr;
    if (originRow)
        *originRow = p ? p->nRow : -1;
    if (originCol)
        *originCol = p ? p->nCol : -1;
    return p ? 1 : 0;
}

void App_RemoveBuildingAt(CMyD3DApplication* app, int row, int col) {
    const MapTile* t = KorLayer_Tile(0, row, col);
    if (!t || t->nBuilding < 0)
        return;
    const int type = t->nBuilding;
    int rows = 0, cols = 0;
    const int n = CoveringEntry(row, col, &rows, &cols);
    if (n >= 0) {
        const BuildingPosition origin = Building_Type(type)->pPositions[n];
        KorPos_Remove(type, n);
        // A footprint from a damaged table ends at the map's edge.
        const int lastRow = (int)std::min<long long>((long long)origin.nRow + rows, g_nMapSize);
        const int lastCol = (int)std::min<long long>((long long)origin.nCol + cols, g_nMapSize);
        for (int i = origin.nRow; i < lastRow; ++i)
            for (int j = origin.nCol; j < lastCol; ++j)
                Map_ResetTile(i, j);
        App_UpdateTerrainNormals(app);
        // The tubes stacked over the building come down to the freed ground.
        for (int i = origin.nRow; KorLayer_Rows(1) && i < lastRow; ++i)
            for (int j = origin.nCol; j < lastCol; ++j)
                App_DropTube(app, i, j);
    } else {
        App_UpdateTerrainNormals(app);
    }
    App_FillTerrainBuffers(app);
}

void App_RemoveBuildingAtOn(CMyD3DApplication* app, int layer, int row, int col) {
    if (layer == 0) {
        App_RemoveBuildingAt(app, row, col);
        return;
    }
    const MapTile* t = layer == 1 ? KorLayer_Tile(1, row, col) : nullptr;
    if (!t || !Building_Type(t->nBuilding))
        return;
    const int n = KorPos_Find(t->nBuilding, row, col, 1);
    if (n >= 0)
        KorPos_Remove(t->nBuilding, n);
    TerrainObjects_DeleteInsideBuildingAtOn(&g_TerrainObjects, 1, row, col);
    KorLayer_ResetTile(row, col);
}

void LeaveInteriorIfInside(const MapTile* tile) {
    if (!tile)
        return;
    const float r = g_fCursorTileRow, c = g_fCursorTileCol;
    // A cursor off the map (or not a number) is over no building.
    if (!(r > -1.0f && c > -1.0f && r < (float)g_nMapSize && c < (float)g_nMapSize))
        return;
    const MapTile* under = KorLayer_Tile(0, (int)r, (int)c);
    if (under && under->lPlacementId == tile->lPlacementId)
        g_bInteriorView = 0;
}
