// A building's weapon firing at the enemies near it.
#include <cstdlib>

#include "app/object/app_globals.h"
#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/tables/type_tables.h"
#include "colony/tools/tool_state.h"
#include "colony/weapons/weapons.h"
#include "creatures/services/object_services.h"
#include "creatures/spawn/object_spawn.h"
#include "creatures/store/terrain_objects.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"

namespace {

// The side of the colony's own shots: the target search passes over its objects.
const int32_t kColonySide = -2;

// Gives null for an empty tile (negative index), an index past the table, a null table entry or a
// weapon index outside g_pWeapons. Once it returns a weapon, g_ppBuildings[tile.nBuilding] is
// known to exist, and Launch relies on that by reading it unchecked.
const WeaponType* WeaponOf(const MapTile& tile) {
    if (tile.nBuilding < 0 || tile.nBuilding >= g_nBuildings || !g_ppBuildings || !g_ppBuildings[tile.nBuilding])
        return nullptr;
    const int w = g_ppBuildings[tile.nBuilding]->nWeapon;
    return g_pWeapons && w >= 0 && w < g_nWeapons ? &g_pWeapons[w] : nullptr;
}

void Launch(TerrainObject* shot, const MapTile& tile, int row, int col) {
    const Building* b = g_ppBuildings[tile.nBuilding];
    // An odd number of quarter turns swaps the footprint's sides, so a 6 by 4 building turned once
    // measures 4 along x and 6 along z.
    const bool turned = tile.nRotation == 1 || tile.nRotation == 3;
    const float w = turned ? b->fSizeZ : b->fSizeX;
    const float d = turned ? b->fSizeX : b->fSizeZ;
    shot->lOwnerId = kColonySide;
    // Tiles are 3 units wide, and the shot starts a quarter of the footprint in: column 10 with a
    // width of 8 gives 30 + 2 = 32.
    shot->vPos[0] = (float)col * 3.0f + w / 4.0f;
    shot->vPos[1] = (float)tile.nHeight * 1.6f + 1.0f;
    shot->vPos[2] = (float)row * 3.0f + d / 4.0f;
    shot->vStep[0] = 0.0f;
    shot->vStep[1] = 0.04f;
    shot->vStep[2] = 0.00001f;
    // Straight up: the angle between the forward axis and the first step.
    const float forward[3] = {0.0f, 0.0f, 0.00001f};
    shot->fPitch = -VecAngle(forward, shot->vStep);
    shot->fYaw = 0.0f;
    TerrainObject_UpdateMatrix(shot, 1);
    shot->lLastHitPlacement = tile.lPlacementId;
    TerrainObjects_FindTarget(&g_TerrainObjects, shot, 1);
}

}  // namespace

void Building_FireWeapon(int row, int col) {
    if (g_nEnemyObjects <= 0)
        return;
    if (!g_ppMapRows || row < 0 || col < 0 || row >= g_nMapSize || col >= g_nMapSize)
        return;
    MapTile& tile = g_ppMapRows[row][col];
    const WeaponType* weapon = WeaponOf(tile);
    // Written as a negated <= so that a NaN cost or balance also refuses the shot.
    if (!weapon || !(weapon->fShotCost <= g_fMoney))
        return;
    const float y = (float)tile.nHeight * 1.6f + 3.0f;
    if (TerrainObjects_CountEnemiesNear(&g_TerrainObjects, (float)col * 3.0f, y, (float)row * 3.0f) < 1)
        return;
    if (g_bInteriorView && TerrainObjects_Trunc(g_fCursorTileRow) == row &&
        TerrainObjects_Trunc(g_fCursorTileCol) == col)
        return;
    // Widened to 64 bits so the subtraction cannot overflow, and made absolute so a clock behind
    // the last shot still gives a distance. The rate divides 1000: a rate of 4 needs 250 clock
    // units between shots.
    const int64_t since = std::llabs((int64_t)(int32_t)g_tNow - (int64_t)tile.tLastShot);
    // A rate of 0 would need an endless wait.
    if (weapon->fRate == 0.0f || 1000.0f / weapon->fRate > (float)since)
        return;
    // Stamped before the object is added, so a failed add still uses up this interval; the money
    // is taken only once the shot exists.
    tile.tLastShot = (int)g_tNow;
    TerrainObject* shot = TerrainObjects_AddObjectAt(&g_TerrainObjects, row, col, weapon->szName, 1, 0);
    if (!shot)
        return;
    g_fMoney -= weapon->fShotCost;
    Launch(shot, tile, row, col);
}
