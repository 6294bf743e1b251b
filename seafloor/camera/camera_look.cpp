// The camera: its globals, the shared measures, aiming the look-at, looking around
// with the mouse and keeping clear of the ground.
#include <cmath>

#include "colony/buildings/building.h"
#include "colony/layers/layers.h"
#include "colony/tools/tool_state.h"
#include "seafloor/camera/camera_local.h"

// The start of a default map (N = 61): eye (1.5N, 25, 0.9N), looking along +z.
float g_fCamera0 = 91.5f, g_fCamera1 = 25.0f, g_fCamera2 = 54.9f;
// One unit from the starting eye: 0.866 ahead and 0.5 down, a view 30 degrees below level.
float g_fCamera3 = 91.5f, g_fCamera4 = 24.5f, g_fCamera5 = 55.766f;
float g_fCamera6 = 0.0f;
float g_fCursorTileCol = 0.0f;
float g_fCursorTileRow = 0.0f;

namespace kor_cam {

namespace {

// Floor of v / 3 as a tile index (may lie outside the map).
int tile_of(float v) { return (int)floorf(v / KOR_TILE_SIZE); }

// Needed where the clearance square reaches over the map's edge; it then reads the edge tile
// again.
int clamp_tile(int i) { return i < 0 ? 0 : (i >= g_nMapSize ? g_nMapSize - 1 : i); }

// Has to hold before the eye's own tile is used as an index, since tile_of may return one outside
// the map.
bool eye_on_map() {
    return g_fCamera0 >= 0.0f && g_fCamera2 >= 0.0f && g_fCamera0 / KOR_TILE_SIZE < (float)g_nMapSize &&
           g_fCamera2 / KOR_TILE_SIZE < (float)g_nMapSize;
}

// Checks only for a missing row, which counts as level 0; row and col must already be inside the
// map.
int level_at(int row, int col) { return g_ppMapRows[row] ? g_ppMapRows[row][col].nHeight : 0; }

}  // namespace

bool HaveMap() { return g_ppMapRows != nullptr && g_nMapSize > 0; }

// For a map of 61 tiles the range is -8 up to, but not including, 191.
bool InBounds(float x, float z) {
    const float hi = KOR_TILE_SIZE * (float)g_nMapSize + 8.0f;
    return x >= -8.0f && x < hi && z >= -8.0f && z < hi;
}

float cam_dist2(float a, float b) { return sqrtf(a * a + b * b); }

float EyeDistance() { return cam_dist2(g_fCamera0 - g_fCamera3, g_fCamera2 - g_fCamera5); }

float EyeDivisor() {
    float d = EyeDistance();
    return d < 0.01f ? 0.01f : d;
}

void Stop(CMyD3DApplication* app, int channel) {
    app->afCameraSpeed[channel] = 0.0f;
    app->afCameraHeld[channel] = 0.0f;
}

// The range is tested before the row is touched, so a caller may pass a tile outside the map.
int BuildingAt(int row, int col) {
    if (row < 0 || col < 0 || row >= g_nMapSize || col >= g_nMapSize || !g_ppMapRows[row]) return -1;
    int b = g_ppMapRows[row][col].nBuilding;
    return (b >= 0 && b < g_nBuildings && g_ppBuildings && g_ppBuildings[b]) ? b : -1;
}

// The share scales the building's height and the layer's extra but not the raise, which is added
// whole.
float BuildingTop(int row, int col, float share) {
    int b = BuildingAt(row, col);
    if (b < 0) return 0.0f;
    float top = share * (g_ppBuildings[b]->fHeight + KorLayer_ExtraTop(row, col));
    if (g_pKorRaise) top += KorRaise_YAt(row, col);
    return top;
}

// Takes the highest tile near the eye, not just the one below it, so that a neighbouring wall or
// slope counts too. For z = 10 the rows run from floor(8.5 / 3) = 2 to floor(11.5 / 3) + 1 = 4;
// columns work the same way. The 1.4 is added once, to the highest.
float cam_clear(CMyD3DApplication* app) {
    if (!eye_on_map()) return -1e30f;
    const float x = g_fCamera0, z = g_fCamera2;
    float best = -1e30f;
    for (int r = (int)floorf((z - 1.5f) / 3.0f); r <= (int)floorf((z + 1.5f) / 3.0f) + 1; ++r) {
        for (int c = (int)floorf((x - 1.5f) / 3.0f); c <= (int)floorf((x + 1.5f) / 3.0f) + 1; ++c) {
            int row = clamp_tile(r), col = clamp_tile(c);
            float h = (float)level_at(row, col) * KOR_LEVEL_HEIGHT;
            if (app->pTerrainVertices) h = fmaxf(h, App_TileMaxHeight(app, row, col));
            h += BuildingTop(row, col, 1.0f);
            if (h > best) best = h;
        }
    }
    return best + 1.4f;
}

// Looks at the eye's own tile only, by its map level and not the terrain vertices. Off the map,
// outside is returned as it is, without the margin.
float cam_ground(CMyD3DApplication*, bool withMargin, float margin, float outside) {
    if (!eye_on_map()) return outside;
    int row = tile_of(g_fCamera2), col = tile_of(g_fCamera0);
    float h = BuildingTop(row, col, 1.0f) + (float)level_at(row, col) * KOR_LEVEL_HEIGHT;
    return withMargin ? h + margin : h;
}

}  // namespace kor_cam

using namespace kor_cam;

// Only ever lifts. The look-at goes up by the same amount, so the viewing angle is unchanged; off
// the map the clearance of -1e30 leaves the eye alone.
void App_CameraKeepClear(CMyD3DApplication* app) {
    if (!app || g_bInteriorView || !HaveMap()) return;
    float c = cam_clear(app);
    if (g_fCamera1 < c) {
        g_fCamera4 += c - g_fCamera1;
        g_fCamera1 = c;
    }
}

// The direction is taken from the old look-at before it is replaced, so the view keeps its aim and
// only the look-at's distance from the eye changes. An old look-at out of bounds leaves everything
// as it was, including fCameraDistance.
void App_SetLookAt(CMyD3DApplication* app, int march) {
    if (!app || !HaveMap()) return;
    D3DXVECTOR3 eye(g_fCamera0, g_fCamera1, g_fCamera2);
    D3DXVECTOR3 dir(g_fCamera3 - g_fCamera0, g_fCamera4 - g_fCamera1, g_fCamera5 - g_fCamera2);
    D3DXVECTOR3 u;
    D3DXVec3Normalize(&u, &dir);
    if (!InBounds(g_fCamera3, g_fCamera5)) return;
    D3DXVECTOR3 p(eye.x + u.x, eye.y + u.y, eye.z + u.z);
    if (march) {
        const float side = KOR_TILE_SIZE * (float)g_nMapSize;
        p = eye;
        // Steps of one unit; the ground counts as height 0 off the map. If nothing is met, the
        // point 50 units out is used.
        for (int i = 0; i < 50; ++i) {
            p.x += u.x;
            p.y += u.y;
            p.z += u.z;
            float ground = 0.0f;
            if (p.x >= 0.0f && p.z >= 0.0f && p.x < side && p.z < side) {
                int row = (int)floorf(p.z / KOR_TILE_SIZE), col = (int)floorf(p.x / KOR_TILE_SIZE);
                ground = (float)(g_ppMapRows[row] ? g_ppMapRows[row][col].nHeight : 0) * KOR_LEVEL_HEIGHT;
            }
            if (p.y <= ground) break;
        }
    }
    // A point out of bounds is replaced by one a tenth of a unit ahead of the eye, which keeps the
    // direction.
    if (!InBounds(p.x, p.z)) p = D3DXVECTOR3(eye.x + 0.1f * u.x, eye.y + 0.1f * u.y, eye.z + 0.1f * u.z);
    g_fCamera3 = p.x;
    g_fCamera4 = p.y;
    g_fCamera5 = p.z;
    app->fCameraDistance = EyeDistance();
}

// Turns first, then tilts, and finally marches the look-at out to the ground. The call with march
// 0 comes first because the tilt limits below read the height difference as a slope, and because
// it refreshes the fCameraDistance that the turn uses as its radius.
void App_RotateCamera(CMyD3DApplication* app) {
    if (!app) return;
    App_SetLookAt(app, 0);
    if (app->nMouseDX != 0) {
        g_fCamera6 -= (float)app->nMouseDX * 0.01f;
        g_fCamera3 = g_fCamera0 - app->fCameraDistance * sinf(g_fCamera6);
        g_fCamera5 = g_fCamera2 + app->fCameraDistance * cosf(g_fCamera6);
    }
    if (app->nMouseDY == 0) return;
    const float dy = g_fCamera4 - g_fCamera1;
    // With the look-at one unit away, dy is the sine of the pitch: -0.95 is about 72 degrees down,
    // -0.45 about 27.
    if (app->nMouseDY > 0 && (dy < -0.95f || (g_bInteriorView && dy < -0.45f))) return;
    if (app->nMouseDY < 0 && dy > 0.95f) return;

    D3DXVECTOR3 v(g_fCamera3 - g_fCamera0, g_fCamera4 - g_fCamera1, g_fCamera5 - g_fCamera2);
    // A positive angle tilts the view down. One large movement could carry the view
    // past straight down or up, where its heading is lost and the horizontal distance
    // every other operation divides by vanishes: the tilt stops just short of it.
    const float limit = 1.5607964f;  // pi/2 - 0.01
    float pitch = atan2f(v.y, cam_dist2(v.x, v.z));
    float angle = (float)app->nMouseDY * 0.01f;
    if (pitch - angle > limit) angle = pitch - limit;
    // For a pitch of -1.2 and a movement of 100, the angle of 1.0 would reach -2.2, so it is cut
    // to about 0.361.
    if (pitch - angle < -limit) angle = pitch + limit;
    // The horizontal axis at right angles to the heading, so the turn about it tilts the view
    // without swinging it sideways.
    D3DXVECTOR3 axis(cosf(g_fCamera6), 0.0f, sinf(g_fCamera6));
    D3DXMATRIX turn;
    D3DXMatrixRotationAxis(&turn, &axis, angle);
    D3DXVECTOR3 w;
    D3DXVec3TransformNormal(&w, &v, &turn);
    g_fCamera3 = g_fCamera0 + w.x;
    g_fCamera4 = g_fCamera1 + w.y;
    g_fCamera5 = g_fCamera2 + w.z;
    App_SetLookAt(app, 1);
}
