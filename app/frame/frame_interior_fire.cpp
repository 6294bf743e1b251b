// Firing from inside a building: holding the left button in the interior view fires
// the building's weapon along the view, as often as its rate allows and the money lasts.
#include <cmath>

#include "app/frame/frame_move.h"
#include "app/input/kor_controls.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/tables/type_tables.h"
#include "colony/tools/tool_state.h"
#include "creatures/services/object_services.h"
#include "creatures/spawn/object_spawn.h"
#include "creatures/store/terrain_objects.h"
#include "platform/d3dx/d3dx_math.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"

namespace {

const int32_t kColonySide = -2;  // the side the colony's own shots are on

// The weapon of an armed building type whose index lies in the weapon table.
const WeaponType* ArmedWeapon(const MapTile& tile) {
    if (!tile.bWorking || tile.nBuilding < 0 || tile.nBuilding >= g_nBuildings || !g_ppBuildings) return nullptr;
    const Building* type = g_ppBuildings[tile.nBuilding];
    if (!type || !type->bArmed || !g_pWeapons || type->nWeapon < 0 || type->nWeapon >= g_nWeapons) return nullptr;
    return &g_pWeapons[type->nWeapon];
}

// The shot leaves the eye along the view.
void Aim(TerrainObject* shot) {
    shot->lOwnerId = kColonySide;
    shot->vPos[0] = g_fCamera0;
    shot->vPos[1] = g_fCamera1 - 0.7f;
    shot->vPos[2] = g_fCamera2;
    D3DXVECTOR3 d(g_fCamera3 - g_fCamera0, g_fCamera4 - g_fCamera1, g_fCamera5 - g_fCamera2);
    D3DXVec3Normalize(&d, &d);
    const float dv[3] = {d.x, d.y, d.z}, flat[3] = {d.x, 0.0f, d.z};
    const float angle = VecAngle(dv, flat);
    shot->fPitch = g_fCamera4 < g_fCamera1 ? angle : -angle;
    shot->fYaw = -g_fCamera6;
    D3DXMATRIX pitch, yaw, turn;
    D3DXMatrixRotationX(&pitch, shot->fPitch);
    D3DXMatrixRotationY(&yaw, shot->fYaw);
    D3DXMatrixMultiply(&turn, &pitch, &yaw);
    const D3DXVECTOR3 forward(0.0f, 0.0f, 0.02f);
    D3DXVECTOR3 step;
    D3DXVec3TransformCoord(&step, &forward, &turn);
    shot->vStep[0] = step.x;
    shot->vStep[1] = step.y;
    shot->vStep[2] = step.z;
    TerrainObject_UpdateMatrix(shot, 1);
}

}  // namespace

void FrameMove_InteriorFire(CMyD3DApplication* app, int menusTookMouse) {
    if (!g_bInteriorView || !app->bLeftDown || menusTookMouse) return;
    const int row = (int)g_fCursorTileRow, col = (int)g_fCursorTileCol;
    if (!g_ppMapRows || row < 0 || col < 0 || row >= g_nMapSize || col >= g_nMapSize) return;
    const MapTile& tile = g_ppMapRows[row][col];
    const WeaponType* weapon = ArmedWeapon(tile);
    // A weapon without a positive rate never fires (and never divides by it).
    if (!weapon || !(weapon->fRate > 0.0f)) return;
    // Whole milliseconds lie more than x apart exactly when they lie more than floor(x).
    const float interval = 1000.0f / weapon->fRate;
    if (!(interval < 4294967295.0f) || !FrameMove_Elapsed(g_tNow, g_tLastShot, (DWORD)interval)) return;
    if (!(g_fMoney >= weapon->fShotCost)) return;
    g_tLastShot = g_tNow;
    TerrainObject* shot = TerrainObjects_AddObjectAt(&g_TerrainObjects, row, col, weapon->szName, 1, 0);
    if (!shot) return;
    g_fMoney -= weapon->fShotCost;
    Aim(shot);
    shot->lLastHitPlacement = tile.lPlacementId;
}
