// The camera's set views: a new map's camera, the top view and the way back
// from it, leaving the interior view, the night's spot light, and the view and
// projection.
#include <cmath>

#include "app/camera/camera_frame.h"
#include "app/camera/kor_view.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/buildings/building.h"
#include "colony/layers/layers.h"
#include "colony/tools/tool_state.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"

namespace {

// A map index from a coordinate truncated toward zero; false off the map (and
// for NaN).
bool map_index(float v, int* index) {
    if (!(v > -1.0f && v < (float)g_nMapSize)) return false;
    *index = (int)v;
    return true;
}

// The tile at (row, col) truncated, or null off the map or without one.
MapTile* tile_at(float row, float col, int* r, int* c) {
    if (!g_ppMapRows || !map_index(row, r) || !map_index(col, c) || !g_ppMapRows[*r]) return nullptr;
    return &g_ppMapRows[*r][*c];
}

// The type of the tile's building; null for none or an index the table lacks.
const Building* tile_building(const MapTile* tile) {
    const int b = tile->nBuilding;
    return (b >= 0 && b < g_nBuildings && g_ppBuildings) ? g_ppBuildings[b] : nullptr;
}

// y above the building: its height, raised ground (while the raise grid exists)
// and the upper layer above it.
float over_building(float y, const Building* type, int row, int col) {
    y += type->fHeight;
    if (g_pKorRaise) y += KorRaise_YAt(row, col);
    return y + KorLayer_ExtraTop(row, col);
}

void set_camera(float ex, float ey, float ez, float lx, float ly, float lz) {
    g_fCamera0 = ex;
    g_fCamera1 = ey;
    g_fCamera2 = ez;
    g_fCamera3 = lx;
    g_fCamera4 = ly;
    g_fCamera5 = lz;
    g_fCamera6 = 0.0f;
}

// The point clicked on the map seen from above, looked at from just south of it
// and above whatever stands there.
void leave_top_view(CMyD3DApplication* app) {
    FrameMove_Projection(app, 1.0f, g_fEffectsViewDistance, 1);
    g_nRenderMode = 0;
    const float span = 3.0f * (float)g_nMapSize;
    // A screen without a size yet would divide by zero.
    const float w = app->nScreenWidth > 0 ? (float)app->nScreenWidth : 1.0f;
    const float h = app->nScreenHeight > 0 ? (float)app->nScreenHeight : 1.0f;
    const float x = span * (float)app->nMouseX / w;
    const float z = span * (1.0f - (float)app->nMouseY / h);
    set_camera(x, 8.5f, z - 0.866f, x, 8.0f, z);
    int row, col;
    if (const MapTile* tile = tile_at(z / 3.0f, x / 3.0f, &row, &col)) {
        float y = (float)tile->nHeight * 1.6f + 10.0f;
        if (const Building* type = tile_building(tile)) y = over_building(y, type, row, col);
        g_fCamera1 = y;
        g_fCamera4 = y - 0.5f;
    }
    app->fCameraDistance = 0.866f;
}

D3DXVECTOR3 eye() { return D3DXVECTOR3(g_fCamera0, g_fCamera1, g_fCamera2); }
D3DXVECTOR3 look_at() { return D3DXVECTOR3(g_fCamera3, g_fCamera4, g_fCamera5); }
D3DXVECTOR3 up(const CMyD3DApplication* app) { return D3DXVECTOR3(app->vUp[0], app->vUp[1], app->vUp[2]); }

void look_at_matrix(CMyD3DApplication* app) {
    const D3DXVECTOR3 e = eye(), a = look_at(), u = up(app);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &e, &a, &u);
    app->matView = view;
}

}  // namespace

void FrameMove_Projection(CMyD3DApplication* app, float zn, float zf, int set) {
    const UINT w = app->d3dsdBackBuffer.Width, h = app->d3dsdBackBuffer.Height;
    const float aspect = KorView_NoteAspect(h ? (float)w / (float)h : 4.0f / 3.0f);
    D3DXMATRIX proj;
    D3DXMatrixPerspectiveFovLH(&proj, KorView_FovY(), aspect, zn, zf);
    app->matProj = proj;
    if (set && app->pd3dDevice) app->pd3dDevice->SetTransform(D3DTS_PROJECTION, &app->matProj);
}

void FrameMove_NewGameCamera(CMyD3DApplication* app) {
    if (!app) return;
    App_StartCamera(app, g_nMapSize);
    app->fCameraDistance = 0.866f;
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, 0.0f, 0.0f, 0.0f);
    app->matWorld = world;
    look_at_matrix(app);
    FrameMove_Projection(app, 1.0f, g_fEffectsViewDistance, 0);
}

void FrameMove_TopView(CMyD3DApplication* app) {
    if (!app) return;
    FrameMove_Projection(app, 10.0f, 10000.0f, 1);
    g_nCursorMode = 0;
    const float n = (float)g_nMapSize;
    set_camera(1.5f * n, 3.9f * n, 1.5f * n - 1.0f, 1.5f * n, 7.0f, 1.5f * n);
    app->fCameraDistance = 1.0f;
    if (app->bLeftClick) leave_top_view(app);
}

void FrameMove_LeaveInterior(CMyD3DApplication* app) {
    if (!app || !g_bInteriorView || !app->bRightDown) return;
    g_bInteriorView = 0;
    int row, col;
    const MapTile* tile = tile_at(g_fCursorTileRow, g_fCursorTileCol, &row, &col);
    if (!tile) return;
    if (const Building* type = tile_building(tile)) {
        g_fCamera1 = (float)tile->nHeight * 1.6f + type->fHeight + 6.0f +
                     (g_pKorRaise ? KorRaise_YAt(row, col) : 0.0f) + KorLayer_ExtraTop(row, col);
        g_fCamera4 = g_fCamera1 - 1.0f;
    } else {
        g_fCamera1 += 10.0f;
    }
}

void FrameMove_SpotLight(CMyD3DApplication* app) {
    if (!app || !app->pd3dDevice) return;
    const float sun = g_fGeneralData1;
    if (sun >= 0.5f && sun <= 2.65f) {
        CMyD3DApplication_LightEnable(app, 1, FALSE);
        return;
    }
    const D3DXVECTOR3 e = eye(), a = look_at();
    const D3DXVECTOR3 along(a.x - e.x, a.y - e.y, a.z - e.z);
    D3DXVECTOR3 dir;
    D3DXVec3Normalize(&dir, &along);
    app->spotLight.Position = e;
    app->spotLight.Direction = dir;
    app->pd3dDevice->SetLight(1, &app->spotLight);
    CMyD3DApplication_LightEnable(app, 1, TRUE);
}

void FrameMove_SetView(CMyD3DApplication* app) {
    if (!app) return;
    look_at_matrix(app);
    if (app->pd3dDevice) app->pd3dDevice->SetTransform(D3DTS_VIEW, &app->matView);
}

float FrameMove_CamDist(float a, float b) { return sqrtf(a * a + b * b); }
