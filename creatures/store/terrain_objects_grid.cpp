// The placement grid: one object a cell over the map and 60 units around it, so that
// the movement code finds neighbours by reading a few cells.
#include <cstdlib>

#include "creatures/store/terrain_objects.h"
#include "seafloor/map/map_tile.h"

// Builds a square table of empty cells. An existing grid is kept and reported as success;
// nGridCells must be set beforehand.
int TerrainObjects_CreateGrid(TerrainObjects* store) {
    if (!store) return 0;
    if (store->pppGrid) return 1;
    int n = store->nGridCells;
    if (n <= 0) return 0;
    TerrainObject*** rows = (TerrainObject***)calloc((size_t)n, sizeof(TerrainObject**));
    if (!rows) return 0;
    for (int r = 0; r < n; ++r) {
        rows[r] = (TerrainObject**)calloc((size_t)n, sizeof(TerrainObject*));
        if (!rows[r]) {
            // Row r failed, so rows 0 to r - 1 are given back. The store is not touched until the
            // whole table exists.
            for (int k = 0; k < r; ++k) free(rows[k]);
            free(rows);
            return 0;
        }
    }
    store->pppGrid = rows;
    // The 40 extra tiles of 3 units are the margin, 20 tiles or 60 units on each side. A map of
    // 100 tiles with 140 cells gives 420 / 140, so 3 units a cell.
    store->fCellSize = (float)(g_nMapSize + 40) * 3.0f / (float)n;
    return 1;
}

void TerrainObjects_FreeGrid(TerrainObjects* store) {
    if (!store || !store->pppGrid) return;
    // nGridCells must still be the number the grid was built with, as it is the only record of how
    // many rows there are.
    for (int r = 0; r < store->nGridCells; ++r) free(store->pppGrid[r]);
    free(store->pppGrid);
    store->pppGrid = nullptr;
}

// Shifts the coordinate by the margin and holds the result to 0 and the last cell, so objects
// beyond the edge share the border cells. It divides by fCellSize, which TerrainObjects_CreateGrid
// sets.
int TerrainObjects_CellOf(const TerrainObjects* store, float coordinate) {
    int last = store->nGridCells - 1;
    int cell = TerrainObjects_Trunc((coordinate + KOR_GRID_MARGIN) / store->fCellSize);
    if (cell < 0) return 0;
    return cell > last ? last : cell;
}

namespace {

bool InGrid(const TerrainObjects* store, int row, int col) {
    return row >= 0 && col >= 0 && row < store->nGridCells && col < store->nGridCells;
}

}  // namespace

void TerrainObjects_PlaceInGrid(TerrainObjects* store, TerrainObject* object) {
    if (!store || !object || !store->pppGrid || object->szTag[0]) return;
    TerrainObject*** grid = store->pppGrid;
    int row = TerrainObjects_CellOf(store, object->vPos[2]);
    int col = TerrainObjects_CellOf(store, object->vPos[0]);
    bool moved = row != object->nGridRow || col != object->nGridCol;
    // The old cell is emptied only if it still holds this object; otherwise another object's entry
    // would be lost. The stored row and column may lie outside the grid, so they are tested before
    // use.
    if (moved && InGrid(store, object->nGridRow, object->nGridCol) &&
        grid[object->nGridRow][object->nGridCol] == object) {
        grid[object->nGridRow][object->nGridCol] = nullptr;
    }
    if (!grid[row][col] || grid[row][col] == object) {
        grid[row][col] = object;
        object->nGridRow = row;
        object->nGridCol = col;
        return;
    }
    // The wanted cell is taken, so the first free neighbour is used: for cell 5,5 that is 4,4,
    // then 4,5, 4,6, 5,4 and so on. With no free cell the object stays out of the grid until a
    // later call finds room.
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            if (!InGrid(store, r, c) || grid[r][c]) continue;
            grid[r][c] = object;
            object->nGridRow = r;
            object->nGridCol = c;
            return;
        }
    }
}

// Searches every cell instead of relying on the object's stored row and column, so no entry for it
// can remain.
void TerrainObjects_RemoveFromGrid(TerrainObjects* store, const TerrainObject* object) {
    if (!store || !store->pppGrid || !object) return;
    for (int r = 0; r < store->nGridCells; ++r) {
        for (int c = 0; c < store->nGridCells; ++c) {
            if (store->pppGrid[r][c] == object) store->pppGrid[r][c] = nullptr;
        }
    }
}
