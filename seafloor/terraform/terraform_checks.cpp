// Buildings near a terrain change: which changes they block, and which of them the
// change removes, by the tile's extreme level (original rules) or by the moved
// corners (fixed rules).
#include <cmath>

#include "colony/demolition/demolition.h"
#include "colony/network/network.h"
#include "creatures/store/terrain_objects.h"
#include "seafloor/terraform/terraform.h"
#include "seafloor/terraform/terraform_local.h"

namespace kor_terraform {

// Decides whether a terrain change may go ahead near buildings, and removes what it would
// displace. Both rule sets scan the 3 x 3 block around the tile but measure differently:
// App_CanTerraform and App_TerraformClear compare the centre tile's highest or lowest corner with
// the level of each tile in the block, while can_move and clear_move follow the corners that
// actually move. The tools run the check first, clear only once it passes, and change the vertex
// heights last, because both steps need the heights from before the change.
bool MeshReady(const CMyD3DApplication* app) {
    if (!app || !app->pTerrainVertices || !g_ppMapRows || g_nMapSize < 3) return false;
    const int64_t side = (int64_t)g_nMapSize + 1;
    return (int64_t)app->nTerrainVertices >= side * side;
}

bool Editable(int row, int col) {
    // Leaving out the outer ring keeps all eight neighbours of an editable tile inside the map's
    // index range.
    return row > 0 && col > 0 && row < g_nMapSize - 1 && col < g_nMapSize - 1 && g_ppMapRows[row];
}

int CornerVertex(int row, int col, int corner) {
    const int side = g_nMapSize + 1;
    // Vertices lie row by row, one more per row than tiles. On a map of 100, tile (2, 3) has
    // corner 1 at 2 * 101 + 3 = 205 and corner 3 at 307.
    const int a = row * side + col;
    switch (corner) {
        case 1: return a;
        case 2: return a + side;
        case 3: return a + side + 1;
        case 4: return a + 1;
        default: return -1;
    }
}

const Building* BuildingOn(int row, int col) {
    if (!g_ppMapRows || row < 0 || col < 0 || row >= g_nMapSize || col >= g_nMapSize || !g_ppMapRows[row]) {
        return nullptr;
    }
    // A saved or edited tile may name a type the table does not hold.
    int index = g_ppMapRows[row][col].nBuilding;
    if (index < 0 || index >= g_nBuildings || !g_ppBuildings) return nullptr;
    return g_ppBuildings[index];
}

// Checks nothing itself: the caller must have passed MeshReady and give a tile inside the map. The
// same holds for MinCorner.
float MaxCorner(const CMyD3DApplication* app, int row, int col) {
    float h = app->pTerrainVertices[CornerVertex(row, col, 1)].vPos[1];
    for (int k = 2; k <= 4; ++k) h = fmaxf(h, app->pTerrainVertices[CornerVertex(row, col, k)].vPos[1]);
    return h;
}

float MinCorner(const CMyD3DApplication* app, int row, int col) {
    float h = app->pTerrainVertices[CornerVertex(row, col, 1)].vPos[1];
    for (int k = 2; k <= 4; ++k) h = fminf(h, app->pTerrainVertices[CornerVertex(row, col, k)].vPos[1]);
    return h;
}

}  // namespace kor_terraform

using namespace kor_terraform;

namespace {

bool in_map(int row, int col) {
    // g_ppMapRows is not tested for null here, so MeshReady has to succeed first; can_move and
    // clear_move rely on the tools for that.
    return row >= 0 && col >= 0 && row < g_nMapSize && col < g_nMapSize && g_ppMapRows[row];
}

// How far the tile's extreme level lies from level, before and after a one-level
// change (the highest corner when lowering, the lowest otherwise).
float level_term(CMyD3DApplication* app, int row, int col, int direction, int level, float* before) {
    double x = (direction == -1 ? MaxCorner(app, row, col) : MinCorner(app, row, col)) * kPerLevel;
    *before = (float)fabs(x - level);
    // A lowest corner at 16.0 units is level 10, and raising makes it 11. For a building on level
    // 10 the distance grows from 0 to 1; for one on level 12 it shrinks from 2 to 1.
    return (float)fabs((direction == -1 ? x - 1.0 : x + 1.0) - level);
}

// The small objects on the tile go, its group is dissolved and its building removed;
// the colony's demand and the tube models follow.
void remove_building(CMyD3DApplication* app, int row, int col) {
    TerrainObjects_DeleteInArea(&g_TerrainObjects, row, col, 1, 1, 0);
    // The group id is read from the tile, so this comes before the building is taken off it.
    App_DissolveGroup(app, g_ppMapRows[row][col].lGroupId);
    App_RemoveBuildingAt(app, row, col);
    App_UpdateUtilityDemand();
    App_UpdateConnections(app);
}

// For the tile (r, c): whether a move touches one of its corners, and the largest
// growth of a moved corner's distance from the tile's level.
bool moved_change(int r, int c, const CornerMove* moves, int count, double* delta) {
    const double level = g_ppMapRows[r][c].nHeight;
    bool touched = false;
    *delta = 0.0;
    for (int i = 0; i < count; ++i) {
        bool corner = false;
        // Neighbouring tiles share vertices, so comparing indices finds a moved corner whatever
        // its number is on this tile.
        for (int k = 1; k <= 4; ++k) corner = corner || CornerVertex(r, c, k) == moves[i].nVertex;
        if (!corner) continue;
        double d = fabs(moves[i].fAfter - level) - fabs(moves[i].fBefore - level);
        // The first touched corner always sets the value, so a result below zero survives when
        // every moved corner comes closer. Corners at levels 10 and 13 sunk to 8 on a level 10
        // tile give 2 and -1, so 2 is kept.
        if (!touched || d > *delta) *delta = d;
        touched = true;
    }
    return touched;
}

}  // namespace

int App_CanTerraform(CMyD3DApplication* app, int row, int col, int direction) {
    if (!MeshReady(app) || !in_map(row, col)) return 2;
    int result = 2;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            if (!in_map(r, c)) continue;
            const Building* b = BuildingOn(r, c);
            if (!b || b->bTerraform) continue;
            float before = 0.0f;
            // The corners measured are those of (row, col), not of (r, c); only the level compared
            // with them comes from the neighbour.
            float after = level_term(app, row, col, direction, g_ppMapRows[r][c].nHeight, &before);
            if ((direction == 1 || direction == -1) && after > before) return 0;
            // The scan goes on after this, since a later tile may still refuse the change.
            result = 1;
        }
    }
    return result;
}

namespace {
void (*s_clearHook)(CMyD3DApplication*, int, int, int, int) = nullptr;
}  // namespace

void KorTerraform_SetClearHook(void (*hook)(CMyD3DApplication* app, int row, int col, int direction, int force)) {
    s_clearHook = hook;
}

void App_TerraformClear(CMyD3DApplication* app, int row, int col, int direction, int force) {
    // The hook is asked before any check, so it also receives directions and tiles the clearing
    // itself would ignore.
    if (s_clearHook) {
        s_clearHook(app, row, col, direction, force);
        return;
    }
    if ((direction != 1 && direction != -1) || !MeshReady(app) || !in_map(row, col)) return;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            if (!in_map(r, c)) continue;
            const Building* b = BuildingOn(r, c);
            if (!b || (!b->bTerraform && !force)) continue;
            float before = 0.0f;
            float after = level_term(app, row, col, direction, g_ppMapRows[r][c].nHeight, &before);
            // Small growth is tolerated: with the lowest corner at level 9.55 and a building on
            // level 10, raising takes the distance from 0.45 to 0.55, and the building stays.
            if (after - before >= kMoveLimit) remove_building(app, r, c);
        }
    }
    float before = 0.0f;
    // Measured again after the loop, so any change the removals made to the ground is counted. The
    // tile's objects go even when it has no building.
    float after = level_term(app, row, col, direction, g_ppMapRows[row][col].nHeight, &before);
    if (after - before >= kMoveLimit) TerrainObjects_DeleteInArea(&g_TerrainObjects, row, col, 1, 1, 0);
}

namespace kor_terraform {

int can_move(int row, int col, const CornerMove* moves, int count) {
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            if (!in_map(r, c)) continue;
            const Building* b = BuildingOn(r, c);
            double delta = 0.0;
            // Any growth refuses here, without the 0.2 allowance of clear_move. Moving corner 1 of
            // tile (5, 5) concerns only (4, 4), (4, 5), (5, 4) and (5, 5); blocking buildings on
            // the other five tiles do not matter.
            if (b && !b->bTerraform && moved_change(r, c, moves, count, &delta) && delta > 0.0) return 0;
        }
    }
    return 1;
}

void clear_move(CMyD3DApplication* app, int row, int col, const CornerMove* moves, int count) {
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            if (!in_map(r, c)) continue;
            const Building* b = BuildingOn(r, c);
            double delta = 0.0;
            // Blocking types are passed over, as there is no force here; can_move has to have
            // accepted the same moves beforehand.
            if (b && b->bTerraform && moved_change(r, c, moves, count, &delta) && delta >= kMoveLimit) {
                remove_building(app, r, c);
            }
        }
    }
    double delta = 0.0;
    if (moved_change(row, col, moves, count, &delta) && delta >= kMoveLimit) {
        TerrainObjects_DeleteInArea(&g_TerrainObjects, row, col, 1, 1, 0);
    }
}

}  // namespace kor_terraform
