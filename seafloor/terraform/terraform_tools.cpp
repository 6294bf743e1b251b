// The raise, lower and treasure-dig tools: they change the vertex heights of one
// tile after the checks and the clearing, then let levels, normals and buffers follow.
#include <cmath>

#include "colony/economy/colony.h"
#include "colony/services/app_services.h"
#include "platform/runtime/kor_runtime.h"
#include "seafloor/map/map_tile.h"
#include "seafloor/terraform/terraform.h"
#include "seafloor/terraform/terraform_local.h"

using namespace kor_terraform;

namespace {

// The order in which a whole tile's corners are visited.
const int kCornerOrder[4] = {1, 4, 2, 3};

float& height(CMyD3DApplication* app, int vertex) { return app->pTerrainVertices[vertex].vPos[1]; }

double level_of(CMyD3DApplication* app, int vertex) { return height(app, vertex) * kPerLevel; }

bool refused_here(const CMyD3DApplication* app, int row, int col) { return !MeshReady(app) || !Editable(row, col); }

// The fixed rules' single-corner change: checked against the tiles sharing the corner,
// their removable buildings cleared, then the corner moved by one level.
bool move_corner(CMyD3DApplication* app, int row, int col, int corner, int direction) {
    CornerMove move;
    move.nVertex = CornerVertex(row, col, corner);
    move.fBefore = level_of(app, move.nVertex);
    move.fAfter = move.fBefore + direction;
    if (!can_move(row, col, &move, 1)) return false;
    clear_move(app, row, col, &move, 1);
    height(app, move.nVertex) += (float)direction * kLevel;
    return true;
}

// Every corner within 0.2 of level m (order 1, 4, 2, 3) is set to level target; with
// first_only just the first of them.
void set_corners_near(CMyD3DApplication* app, int row, int col, double m, double target, bool first_only) {
    for (int k : kCornerOrder) {
        int v = CornerVertex(row, col, k);
        if (fabs(level_of(app, v) - m) > kMoveLimit) continue;
        height(app, v) = (float)(target * kLevel);
        if (first_only) return;
    }
}

void finish(CMyD3DApplication* app) {
    App_UpdateTerrainNormals(app);
    App_FillTerrainBuffers(app);
}

void pay(const char* sound) {
    g_fMoney -= KOR_TERRAFORM_COST;
    KorApp_PlaySoundEffect(sound, 0, -1, 0, GUID{}, 1);
}

}  // namespace

int App_RaiseTerrain(CMyD3DApplication* app, int row, int col, int corner) {
    if (refused_here(app, row, col) || g_fMoney < KOR_TERRAFORM_COST) return 0;
    if (g_bFixedRules && corner >= 1 && corner <= 4) {
        if (!move_corner(app, row, col, corner, +1)) return 0;
    } else {
        if (App_CanTerraform(app, row, col, +1) == 0) return 0;
        App_TerraformClear(app, row, col, +1, 0);
        double m = MinCorner(app, row, col) * kPerLevel;
        if (corner == 0) {
            set_corners_near(app, row, col, m, m + 1.0, false);
        } else if (corner >= 1 && corner <= 4) {
            height(app, CornerVertex(row, col, corner)) += kLevel;
        }
    }
    finish(app);
    pay("terrain_up.wav");
    return 1;
}

namespace {
int (*s_lowerHook)(CMyD3DApplication*, int, int, int) = nullptr;
}  // namespace

void KorTerraform_SetLowerHook(int (*hook)(CMyD3DApplication* app, int row, int col, int mode)) { s_lowerHook = hook; }

int App_LowerTerrain(CMyD3DApplication* app, int row, int col, int mode) {
    if (s_lowerHook) return s_lowerHook(app, row, col, mode);
    if (refused_here(app, row, col)) return 0;
    if (mode <= 4 && g_fMoney < KOR_TERRAFORM_COST) return 0;
    if (g_bFixedRules && mode >= 1 && mode <= 4) {
        if (!move_corner(app, row, col, mode, -1)) return 0;
    } else {
        if (App_CanTerraform(app, row, col, -1) == 0) return 0;
        App_TerraformClear(app, row, col, -1, 0);
        double m = MaxCorner(app, row, col) * kPerLevel;
        if (mode == 0) {
            set_corners_near(app, row, col, m, m - 1.0, false);
        } else if (mode == 5) {
            // The creatures' own digging: one corner, free and silent.
            set_corners_near(app, row, col, m, m - 1.0, true);
            finish(app);
            return 1;
        } else if (mode >= 1 && mode <= 4) {
            height(app, CornerVertex(row, col, mode)) -= kLevel;
        }
    }
    finish(app);
    if (mode <= 4) pay("terrain_down.wav");
    return 1;
}

int App_FlattenTileDown(CMyD3DApplication* app, int row, int col) {
    if (refused_here(app, row, col)) return 0;
    double target = MinCorner(app, row, col) * kPerLevel - 2.0;
    if (g_bFixedRules) {
        CornerMove moves[4];
        for (int k = 1; k <= 4; ++k) {
            moves[k - 1].nVertex = CornerVertex(row, col, k);
            moves[k - 1].fBefore = level_of(app, moves[k - 1].nVertex);
            moves[k - 1].fAfter = target;
        }
        if (!can_move(row, col, moves, 4)) return 0;
        clear_move(app, row, col, moves, 4);
    } else {
        if (App_CanTerraform(app, row, col, -1) == 0) return 0;
        App_TerraformClear(app, row, col, -1, 0);
    }
    // The clearing may have changed the ground; the dig starts from what is left.
    target = MinCorner(app, row, col) * kPerLevel - 2.0;
    for (int k = 1; k <= 4; ++k) height(app, CornerVertex(row, col, k)) = (float)(target * kLevel);
    g_ppMapRows[row][col].bOrigin = 0;
    finish(app);
    g_fMoney -= g_fTerrainLowerCost;
    return 1;
}
