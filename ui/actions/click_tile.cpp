// The chain's rules of the building under the cursor: entering it, making its vehicle,
// and of putting the tools down.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/messages/text_list.h"
#include "colony/tools/tool_state.h"
#include "creatures/spawn/object_spawn.h"
#include "creatures/store/terrain_objects.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_clock.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"
#include "ui/actions/actions.h"
#include "ui/actions/click_rules.h"

namespace {

// Acts on the building of the tile under the cursor: entering its interior view, making its
// vehicle or switching its work on and off. Each action looks up the tile first and then its
// building type, and does nothing when a part it needs is missing. Making a vehicle is limited by
// this wait in milliseconds, kept per tile.
const int kMakeWaitMs = 16000;

const Building* TileType(const MapTile* tile) { return tile ? Building_Type(tile->nBuilding) : nullptr; }

void EnterBuilding(const MapTile* tile, const Building* b) {
    g_bInteriorView = 1;
    g_nCursorMode = 0;
    g_fCamera6 = 0.0f;
    // A quarter or three-quarter turn swaps the building's width and depth. Sizes of 2 by 3 then
    // cover 3 along x and 2 along z.
    bool turned = tile->nRotation == 1 || tile->nRotation == 3;
    float a = turned ? b->fSizeZ : b->fSizeX, d = turned ? b->fSizeX : b->fSizeZ;
    int col = (int)g_fCursorTileCol, row = (int)g_fCursorTileRow;
    // The cast drops the fraction of the cursor position, so the view is centred on the building
    // from its tile's corner.
    g_fCamera0 = g_fCamera3 = KOR_TILE_SIZE * col + a / 2.0f;
    g_fCamera2 = KOR_TILE_SIZE * row + d / 2.0f;
    // The two camera points share x and height and differ by 1 along z, which gives the view a
    // direction.
    g_fCamera5 = g_fCamera2 + 1.0f;
    g_fCamera1 = g_fCamera4 = KOR_LEVEL_HEIGHT * tile->nHeight + 0.8f * b->fHeight;
}

// The building's own frame turned about its centre by the tile's rotation.
void ChildFrame(const MapTile* tile, const Building* b, D3DXMATRIX* w) {
    D3DXMATRIX t1, r, t2, tr;
    // Moves the building's centre to the origin first, since the rotation turns about the origin.
    D3DXMatrixTranslation(&t1, -b->fSizeX / 2.0f, -b->fHeight / 2.0f, -b->fSizeZ / 2.0f);
    D3DXMatrixRotationY(&r, (float)tile->nRotation * 1.5707964f);
    bool turned = tile->nRotation == 1 || tile->nRotation == 3;
    // Moves the centre back by half the turned sizes, so the turned building starts at the tile's
    // corner again.
    D3DXMatrixTranslation(&t2, (turned ? b->fSizeZ : b->fSizeX) / 2.0f, b->fHeight / 2.0f,
                          (turned ? b->fSizeX : b->fSizeZ) / 2.0f);
    // D3DX applies the left matrix first, so the order is to the origin, turn, then back.
    D3DXMatrixMultiply(&tr, &t1, &r);
    D3DXMatrixMultiply(w, &tr, &t2);
}

void MakeVehicle(MapTile* tile) {
    // Refused until more than 16000 ms have passed since this tile's last make; exactly 16000 is
    // still too early.
    if (!tile || std::llabs((long long)g_tNow - (long long)tile->tLastMake) <= kMakeWaitMs) return;
    tile->tLastMake = (int)g_tNow;
    const Building* b = TileType(tile);
    if (!tile->bWorking || !b || strcmp(b->szChildObject, "NONE") == 0) return;
    // Added at zero and placed below, once the start point has been worked out.
    TerrainObject* o = TerrainObjects_AddObjectAt(&g_TerrainObjects, 0, 0, b->szChildObject, 0, 0);
    if (!o) return;
    D3DXMATRIX w;
    ChildFrame(tile, b, &w);
    D3DXVECTOR3 s, e;
    const D3DXVECTOR3 start(b->vChildStart[0], b->vChildStart[1], b->vChildStart[2]);
    const D3DXVECTOR3 end(b->vChildEnd[0], b->vChildEnd[1], b->vChildEnd[2]);
    // Turns the start and end points with the building. They are still relative to the tile's
    // corner, which is added afterwards.
    D3DXVec3TransformCoord(&s, &start, &w);
    D3DXVec3TransformCoord(&e, &end, &w);
    float x = KOR_TILE_SIZE * (int)g_fCursorTileCol, y = KOR_LEVEL_HEIGHT * tile->nHeight;
    float z = KOR_TILE_SIZE * (int)g_fCursorTileRow;
    const float pos[3] = {x + s.x, y + s.y, z + s.z}, dockB[3] = {x + e.x, y + e.y, z + e.z};
    for (int i = 0; i < 3; ++i) {
        // The vehicle begins at its first dock, so both get the same point.
        o->vPos[i] = o->vDockA[i] = pos[i];
        o->vDockB[i] = dockB[i];
    }
    o->fPitch = 0.0f;
    o->fYaw = 0.0f;
    o->nState = 30;
    // The cost is taken only after an object was made and its type found.
    if (const TerrainObjectType* type = TerrainObjects_TypeOf(&g_TerrainObjects, o)) g_fMoney -= type->fCost;
}

}  // namespace

void Click_TileInfo(int on) {
    MapTile* tile = TileAtCursor();
    if (!tile) return;
    // The switch is stored even for a tile without a building type, but the message needs the
    // type's id.
    tile->bWorkingEnabled = on;
    if (const Building* b = TileType(tile)) {
        char id[16];
        snprintf(id, sizeof id, "%ld", (long)b->lId);
        MessageList_Add(&g_MessageList, 24, id, on ? "1" : "0", "", 0);
    }
}

void ClickRules_Tile(ClickContext& c) {
    MapTile* tile = TileAtCursor();
    if (Click_Is(c, "enter_bld")) {
        const Building* b = TileType(tile);
        // A non-null type implies a tile, because TileType gives null without one.
        if (b && tile->bWorking && b->nWeapon > 0) EnterBuilding(tile, b);
    }
    if (Click_Is(c, "make")) MakeVehicle(tile);
    if (Click_Is(c, "neutral")) {
        g_nCursorMode = 0;
        g_nSelectedBuilding = 0;
        Menus_ResetAll(*c.head);
    }
    if (Click_Is(c, "b1") || Click_Is(c, "b2") || Click_Is(c, "b3") || Click_Is(c, "b4")) g_nSelectedBuilding = -1;
}
