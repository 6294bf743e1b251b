// The tile under the mouse cursor: a ray from the eye through the cursor, marched
// until it meets the terrain or a building.
#include <cmath>

#include "colony/buildings/building.h"
#include "colony/layers/layers.h"
#include "colony/tools/tool_state.h"
#include "seafloor/camera/camera_local.h"

using namespace kor_cam;

namespace {

// Fixed half-angles of the pick, apart from the view settings.
const float kPickHalfHeight = 0.375f;
const float kPickHalfWidth = 0.49f;

// The cursor's offset from the screen's centre as -1..1 of the half size; 0 for a
// screen without that size.
float cursor_offset(int size, int at) {
    float half = (float)size / 2.0f;
    return half > 0.0f ? (half - (float)at) / half : 0.0f;
}

// The ground under a point of a sloped tile, followed exactly, for placing raised
// buildings and tubes on raised ground.
float surface_at(CMyD3DApplication* app, int row, int col, float x, float z) {
    const int side = g_nMapSize + 1;
    const TerrainVertex* v = app->pTerrainVertices;
    int a = row * side + col;
    float fx = fminf(fmaxf(x / KOR_TILE_SIZE - (float)col, 0.0f), 1.0f);
    float fz = fminf(fmaxf(z / KOR_TILE_SIZE - (float)row, 0.0f), 1.0f);
    // Along x on the tile's two rows of corners, then between them along z.
    float first = v[a].vPos[1] + (v[a + 1].vPos[1] - v[a].vPos[1]) * fx;
    float second = v[a + side].vPos[1] + (v[a + side + 1].vPos[1] - v[a + side].vPos[1]) * fx;
    return first + (second - first) * fz;
}

bool follows_slope(int row, int col) {
    int b = g_nSelectedBuilding;
    if (g_nCursorMode != 1 || b < 0 || b >= g_nBuildings || !g_ppBuildings || !g_ppBuildings[b]) return false;
    return KorRaise_PlaceLevel(b) > 0 || (KorRaise_IsTube(b) && KorRaise_GroundTile(row, col));
}

float pick_height(CMyD3DApplication* app, int row, int col, float x, float z) {
    const MapTile& t = g_ppMapRows[row][col];
    float h = (float)t.nHeight * KOR_LEVEL_HEIGHT + 0.5f;
    if (g_nCursorMode == 0) h += BuildingTop(row, col, 1.0f);
    if (g_nCursorMode == -1) h += BuildingTop(row, col, 0.6f);
    if (t.bSloped) {
        if (follows_slope(row, col) && app->pTerrainVertices) {
            h = surface_at(app, row, col, x, z) + 0.5f;
        } else {
            h *= 0.8f;
        }
    }
    return h;
}

}  // namespace

void App_PickTile(CMyD3DApplication* app) {
    if (!app || !HaveMap()) return;
    const float pitch = atanf((g_fCamera1 - g_fCamera4) / EyeDivisor());
    D3DXMATRIX tilt, head, aim;
    D3DXMatrixRotationX(&tilt, pitch - kPickHalfHeight * cursor_offset(app->nScreenHeight, app->nMouseY));
    D3DXMatrixRotationY(&head, -g_fCamera6);
    D3DXMatrixMultiply(&aim, &tilt, &head);
    const D3DXVECTOR3 ahead(0.0f, 0.0f, 1.0f), upright(0.0f, 1.0f, 0.0f);
    D3DXVECTOR3 ray, up;
    D3DXVec3TransformNormal(&ray, &ahead, &aim);
    D3DXVec3TransformNormal(&up, &upright, &aim);
    D3DXMATRIX side;
    D3DXMatrixRotationAxis(&side, &up, -kPickHalfWidth * cursor_offset(app->nScreenWidth, app->nMouseX));
    D3DXVECTOR3 dir;
    D3DXVec3TransformNormal(&dir, &ray, &side);

    const float n = (float)g_nMapSize;
    D3DXVECTOR3 p(g_fCamera0, g_fCamera1, g_fCamera2);
    for (int i = 0; i < 2000; ++i) {
        p.x += dir.x;
        p.y += dir.y;
        p.z += dir.z;
        float cx = p.x / KOR_TILE_SIZE, cz = p.z / KOR_TILE_SIZE;
        if (cx < 0.0f || cz < 0.0f || cx >= n || cz >= n) continue;
        int row = (int)floorf(cz), col = (int)floorf(cx);
        if (!g_ppMapRows[row]) continue;
        if (p.y <= pick_height(app, row, col, p.x, p.z)) {
            g_fCursorTileCol = (float)col;
            g_fCursorTileRow = (float)row;
            app->fPickX = p.x;
            app->fPickZ = p.z;
            return;
        }
    }
}
