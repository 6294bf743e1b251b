// The wire box round the building under the cursor and the footprint box of the
// building being placed, coloured by whether it may stand there.
#include <cstring>

#include "app/buildings/box_local.h"
#include "app/buildings/buildings_draw.h"
#include "app/buildings/draw_local.h"
#include "app/models/d3d_mesh.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/placing/placing.h"
#include "colony/tools/tool_state.h"
#include "platform/d3dx/d3dx_math.h"
#include "seafloor/camera/camera.h"

namespace {

// Works out the box round a building or a planned site in world units, where a tile is 3 wide and
// a height step is 1.6, and draws it as coloured lines. Both entry points follow the same path:
// find the footprint and its highest ground, write the corners with box_fill, then draw them with
// box_draw. There is one box buffer, so each box must be drawn before the next is filled. Both
// also hand back a point through out, even when no box can be drawn.
struct BoxVertex {
    float pos[3];
    float normal[3];
    float u, v;
};
static_assert(sizeof(BoxVertex) == 32, "box vertices are of the game's vertex format");

void Set(D3DXVECTOR3* out, float x, float y, float z) {
    // Callers may pass null when they do not need the point.
    if (!out) return;
    out->x = x;
    out->y = y;
    out->z = z;
}

// The type of the building on the tile; null when none.
Building* TileType(const MapTile* t) { return t ? Building_Type(t->nBuilding) : nullptr; }

// Whole tiles a footprint extent covers.
int Tiles(float extent) { return (int)(extent * 0.33333334f + 0.1f); }

}  // namespace

void box_fill(CMyD3DApplication* app, float x0, float x1, float z0, float z1, float y0, float y1) {
    BYTE* data = nullptr;
    if (!app->pBoxVB || FAILED(app->pBoxVB->Lock(0, 0, &data, 0)) || !data) return;
    BoxVertex v[8];
    // Corners 0 to 3 go round the bottom as (x0,z0), (x0,z1), (x1,z1), (x1,z0), and 4 to 7 repeat
    // them at y1. box_draw relies on this order for the bottom face.
    const float xs[4] = {x0, x0, x1, x1}, zs[4] = {z0, z1, z1, z0};
    const float us[4] = {0, 0, 1, 1}, vs[4] = {0, 1, 0, 1};
    for (int i = 0; i < 8; ++i) {
        v[i] = {{xs[i % 4], i < 4 ? y0 : y1, zs[i % 4]}, {0, 1, 0}, us[i % 4], vs[i % 4]};
    }
    memcpy(data, v, sizeof v);
    app->pBoxVB->Unlock();
}

void box_draw(CMyD3DApplication* app, int fill, float red, float green) {
    IDirect3DDevice8* device = app->pd3dDevice;
    device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, TRUE);
    D3DMATERIAL8 m;
    memset(&m, 0, sizeof m);
    m.Ambient = m.Emissive = {red, green, 0.1f, 0};
    device->SetMaterial(&m);
    device->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_COLOR1);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetRenderState(D3DRS_AMBIENT, 0xAAFFFFFF);
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    device->SetVertexShader(KOR_MESH_FVF);
    if (app->pBoxVB && app->pBoxIB) {
        device->SetStreamSource(0, app->pBoxVB, 32);
        device->SetIndices(app->pBoxIB, 0);
        device->DrawIndexedPrimitive(D3DPT_LINELIST, 0, 8, 0, 12);
        // The fan takes vertices 0 to 3 straight from the stream without the indices, and its two
        // triangles make the bottom face.
        if (fill) device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
    }
    device->SetRenderState(D3DRS_AMBIENT, 0x666666);
    device->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL);
    device->SetMaterial(&g_mtrlDefault);
    Bd_SoftwareOff(app);
}

void Bd_SoftwareOff(CMyD3DApplication* app) {
    // Undoes the TRUE that box_draw sets at its start; without this flag the state is left as it
    // is.
    if (app->dwBehaviorFlags & 0x80) app->pd3dDevice->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, FALSE);
}

void CMyD3DApplication_DrawSelectionBox(CMyD3DApplication* app, D3DXVECTOR3* out, int row, int col) {
    MapTile* t = KorLayer_Tile(0, row, col);
    Building* b = TileType(t);
    if (!app || !app->pd3dDevice || !t || (g_bInteriorView && b)) {
        Set(out, 3.0f * (float)col, 0, 3.0f * (float)row);
        return;
    }
    // An empty tile gets no box, only a point half a unit above its ground: height 5 gives 1.6 * 5
    // + 0.5 = 8.5.
    if (!b) {
        Set(out, 3.0f * (float)col, 1.6f * (float)t->nHeight + 0.5f, 3.0f * (float)row);
        return;
    }
    // A quarter turn swaps the two sizes; a half turn leaves the footprint as it was.
    const bool turned = t->nRotation == 1 || t->nRotation == 3;
    const float e = turned ? b->fSizeX : b->fSizeZ;  // along the rows
    const float f = turned ? b->fSizeZ : b->fSizeX;  // along the columns
    // Tiles divides by 3 and adds 0.1 before cutting, so an extent slightly under whole tiles
    // still counts: 5.8 gives 2.03 and so 2.
    const int r = Tiles(e), c = Tiles(f);
    int originRow = 0, originCol = 0;
    float top = 1.6f * (float)t->nHeight + 0.1f;
    // The cursor may be on any tile of the building, so the search reaches a full footprint to
    // both sides. The placement id keeps out neighbours, even those of the same type.
    for (int i = row - r; i < row + r; ++i) {
        for (int j = col - c; j < col + c; ++j) {
            const MapTile* u = KorLayer_Tile(0, i, j);
            if (!u || u->lPlacementId != t->lPlacementId) continue;
            if (u->bOrigin) originRow = i, originCol = j;
            if (1.6f * (float)u->nHeight + 0.1f > top) top = 1.6f * (float)u->nHeight + 0.1f;
        }
    }
    if (g_pKorRaise) top += KorRaise_YAt(row, col);
    const float x0 = 3.0f * (float)originCol, z0 = 3.0f * (float)originRow;
    box_fill(app, x0, x0 + f, z0, z0 + e, top, top + b->fHeight);
    box_draw(app, 0, 0.1f, 1.0f);
    // Snaps the cursor tile to the building's origin, while out keeps the tile that was asked for.
    g_fCursorTileCol = (float)originCol;
    g_fCursorTileRow = (float)originRow;
    Set(out, 3.0f * (float)col, top, 3.0f * (float)row);
}

// 1 when a tile of the footprint forbids the building there.
static bool TileForbids(CMyD3DApplication* app, int type, int level, bool upper, int i, int j) {
    // At ground level a tile may slope by at most 0.2 between its lowest and highest point. Tubes
    // over a tile that KorRaise_GroundTile accepts are exempt.
    if (level == 0 && !(KorRaise_IsTube(type) && KorRaise_GroundTile(i, j)) &&
        App_TileMaxHeight(app, i, j) - App_TileMinHeight(app, i, j) > 0.2f) {
        return true;
    }
    const MapTile* t = KorLayer_Tile(0, i, j);
    const Building* d = TileType(t);
    // With the tube going to the upper layer, what stands on the ground tile does not matter.
    if (upper || !d) return false;
    if (!d->bBuildOver) return true;
    const MapTile* above = KorLayer_Tile(1, i, j);
    if (above && Building_Type(above->nBuilding)) return true;
    // A tube over a tube of its own type is refused only when App_TubeStacks returns 0.
    return KorLayer_IsTube(t->nBuilding) && KorLayer_IsTube(type) && t->nBuilding == type &&
           App_TubeStacks(type, level, i, j) == 0;
}

void CMyD3DApplication_DrawPlacementBox(CMyD3DApplication* app, D3DXVECTOR3* out, int row, int col) {
    const int type = g_nSelectedBuilding;
    const Building* b = Building_Type(type);
    if (!app || !app->pd3dDevice || !g_ppMapRows || !b) {
        Set(out, 3.0f * (float)col, 0, 3.0f * (float)row);
        return;
    }
    const int level = KorRaise_PlaceLevel(type);
    const bool turned = g_nPlaceRotation == 1 || g_nPlaceRotation == 3;
    const float e = turned ? b->fSizeX : b->fSizeZ;
    const float f = turned ? b->fSizeZ : b->fSizeX;
    const int r = Tiles(e), c = Tiles(f), n = g_nMapSize;
    // The far edge is clamped first and zero last, so a footprint larger than the map starts at 0
    // instead of a negative tile. On a map of 100 with r = 3, row 99 becomes 97.
    if (row > n - r) row = n - r;
    if (col > n - c) col = n - c;
    if (row < 0) row = 0;
    if (col < 0) col = 0;
    const bool upper = App_TubeGoesUpper(type, row, col) != 0;
    const MapTile* first = KorLayer_Tile(0, row, col);
    float y0 = (first ? 1.6f * (float)first->nHeight : 0) + 0.1f;
    bool red = false;
    // The loop goes on after a forbidden tile, because y0 still has to reach the highest ground.
    for (int i = row; i < row + r; ++i) {
        for (int j = col; j < col + c; ++j) {
            const MapTile* t = KorLayer_Tile(0, i, j);
            if (!t) continue;
            if (1.6f * (float)t->nHeight > y0) y0 = 1.6f * (float)t->nHeight + 0.1f;
            if (TileForbids(app, type, level, upper, i, j)) red = true;
        }
    }
    // Of the site check's results only -2 turns the box red here.
    if (App_CheckBuildSite(app, type, row, col, g_nPlaceRotation) == -2 || !App_CanBuild(type)) red = true;
    // Each level lifts the box by one height step, so level 2 adds 3.2.
    if (level >= 1) y0 += (float)level * 1.6f;
    const float y1 = y0 + b->fHeight;
    // A raised building must keep its top at least 5 units below sea level; at level 0 this is not
    // tested.
    if (level >= 1 && y1 > g_fKorSeaLevel - 5) red = true;
    const float x0 = 3.0f * (float)col, z0 = 3.0f * (float)row;
    box_fill(app, x0, x0 + f, z0, z0 + e, y0, y1);
    box_draw(app, 1, red ? 1.0f : 0.1f, red ? 0.1f : 1.0f);
    // This is the corner of the clamped footprint, so it can differ from the row and column passed
    // in.
    Set(out, x0, y0, z0);
}
