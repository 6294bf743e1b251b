// The map tools' cursors: the highlighted tile, the tool models over it and, while
// placing, the footprint box with a see-through copy of the building.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "app/buildings/box_local.h"
#include "app/buildings/buildings_draw.h"
#include "app/buildings/draw_local.h"
#include "app/models/building_models.h"
#include "app/models/d3d_mesh.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/tools/tool_state.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"

namespace {

// Position, normal and texture coordinates in the order of KOR_MESH_FVF. The eight floats make 32
// bytes, the stride given when pBoxVB is drawn, so a new field would break that draw.
struct BoxVertex {
    float pos[3];
    float normal[3];
    float u, v;
};

// Clearing the struct first leaves the specular and emissive colours and the power at 0.
D3DMATERIAL8 Material(D3DCOLORVALUE diffuse, D3DCOLORVALUE ambient) {
    D3DMATERIAL8 m;
    memset(&m, 0, sizeof m);
    m.Diffuse = diffuse;
    m.Ambient = ambient;
    return m;
}

void SetWorld(CMyD3DApplication* app, const D3DXMATRIX& m) { app->pd3dDevice->SetTransform(D3DTS_WORLD, &m); }

void SetWorldIdentity(CMyD3DApplication* app) {
    D3DXMATRIX identity;
    D3DXMatrixTranslation(&identity, 0, 0, 0);
    SetWorld(app, identity);
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The cursor tile, held inside the current map (a smaller map may follow a larger).
void CursorTile(int* row, int* col) {
    // Without a map the last index is 0, so both coordinates become 0 instead of -1.
    const int last = g_nMapSize > 0 ? g_nMapSize - 1 : 0;
    *row = Clamp((int)g_fCursorTileRow, 0, last);
    *col = Clamp((int)g_fCursorTileCol, 0, last);
    // The held tile is written back to the globals, so other users of the cursor see the same one.
    // Fractions are dropped too: on a map of 64 tiles 12.7 becomes 12 and 80 becomes 63.
    g_fCursorTileRow = (float)*row;
    g_fCursorTileCol = (float)*col;
}

// Ground height of a tile on layer 0, at 1.6 units a level; a tile that does not exist counts as
// height 0.
float TileY(int row, int col) {
    const MapTile* t = KorLayer_Tile(0, row, col);
    return t ? 1.6f * (float)t->nHeight : 0;
}

}  // namespace

// Draws with the world matrix, material and texture the caller has set. The main part comes first,
// then the tweened part if the model has one and the tween declaration exists. A null model draws
// nothing, so callers may pass a missing one.
void draw_tool_model(CMyD3DApplication* app, const Building* model) {
    if (!model) return;
    Bd_DrawPart(app, model->models.main);
    if (model->models.nTweenVertices == 0 || !app->dwTweenShader) return;
    IDirect3DDevice8* device = app->pd3dDevice;
    // The tool has no tile clock, so the phase shared by the whole application moves it. The sine
    // is brought to 0 to 1; at phase 0 the model stands halfway between its key frames.
    const float t = (std::sin(app->fCausticPhase) + 1) * 0.5f;
    DWORD bits;
    memcpy(&bits, &t, sizeof bits);
    device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, TRUE);
    device->SetVertexShader(app->dwTweenShader);
    device->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_TWEENING);
    device->SetRenderState(D3DRS_TWEENFACTOR, bits);
    // Key frame 3 is chosen only for a negative s, so passing 0 keeps the blend between the same
    // two frames.
    draw_tween(app, &model->models, 0);
    device->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
    if ((app->dwBehaviorFlags & 0x80) && g_bObjectsHW == 1) {
        device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, FALSE);
    }
}

// Ends a tool's drawing: WORLD is the identity again and the tool's colours give way to the
// default material.
void end_tool(CMyD3DApplication* app) {
    SetWorldIdentity(app);
    Bd_MaterialOff(app);
}

// The tile highlight with a tool model over it, in the tool's material.
static void tool_cursor(CMyD3DApplication* app, const D3DMATERIAL8& material, DWORD ambient, const Building* model, int row,
                 int col) {
    IDirect3DDevice8* device = app->pd3dDevice;
    // The material is set before the highlight, so that the tile and the tool model over it share
    // the tool's colour.
    device->SetMaterial(&material);
    device->SetRenderState(D3DRS_AMBIENT, ambient);
    CMyD3DApplication_DrawTileCursor(app, row, col);
    D3DXMATRIX world;
    // The middle of the tile, lifted by 0.1 so that the model does not flicker in the ground:
    // column 10 gives x = 31.5.
    D3DXMatrixTranslation(&world, 3.0f * (float)col + 1.5f, TileY(row, col) + 0.1f, 3.0f * (float)row + 1.5f);
    SetWorld(app, world);
    device->SetVertexShader(KOR_MESH_FVF);
    device->SetTexture(0, nullptr);
    draw_tool_model(app, model);
    end_tool(app);
}

void CMyD3DApplication_DrawTileCursor(CMyD3DApplication* app, int row, int col) {
    const int n = g_nMapSize;
    // A map of n by n tiles has n + 1 corners a side, so 64 tiles need 65 * 65 = 4225 terrain
    // vertices. With fewer the corner lookup below would read past the array.
    if (!app || !app->pd3dDevice || n < 1 || !app->pTerrainVertices ||
        app->nTerrainVertices < (n + 1) * (n + 1)) {
        return;
    }
    // Held to n - 1 because the far corners use row + 1 and col + 1, which may be at most n.
    row = Clamp(row, 0, n - 1);
    col = Clamp(col, 0, n - 1);
    // The corners go round the tile, as the triangle fan expects; in another order the two
    // triangles would not cover it.
    const int corners[4][2] = {{row, col}, {row + 1, col}, {row + 1, col + 1}, {row, col + 1}};
    const D3DVECTOR sun = app->sunLight.Direction;
    BYTE* data = nullptr;
    if (app->pBoxVB && SUCCEEDED(app->pBoxVB->Lock(0, 0, &data, 0)) && data) {
        BoxVertex v[4];
        for (int k = 0; k < 4; ++k) {
            // Corners are stored row by row, n + 1 to a row: with n = 64 corner (2, 5) is number
            // 135. Taking the height from here makes the highlight follow the slope.
            const TerrainVertex& tv = app->pTerrainVertices[corners[k][0] * (n + 1) + corners[k][1]];
            // The marked corner faces away from the sun and stays dark.
            const float s = k + 1 == app->nTileCorner ? 1.0f : -1.0f;
            // A normal straight against the sunlight lights the other corners fully on any slope.
            // nTileCorner counts from 1, so 0 marks no corner.
            v[k] = {{3.0f * (float)corners[k][1], tv.vPos[1] + 0.1f, 3.0f * (float)corners[k][0]},
                    {s * sun.x, s * sun.y, s * sun.z},
                    tv.fU,
                    tv.fV};
        }
        memcpy(data, v, sizeof v);
        app->pBoxVB->Unlock();
    }
    IDirect3DDevice8* device = app->pd3dDevice;
    device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, TRUE);
    // With stage 1 off, a texture left there cannot colour the tile.
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetRenderState(D3DRS_AMBIENT, 0x00FF00);
    const int paint = app->nPaintTexture;
    // The tile previews the land texture chosen for painting; a number outside the list gives an
    // untextured highlight.
    device->SetTexture(0, paint >= 0 && paint < KOR_LAND_TEXTURES ? app->apLandTextures[paint] : nullptr);
    device->SetVertexShader(KOR_MESH_FVF);
    if (app->pBoxVB) {
        device->SetStreamSource(0, app->pBoxVB, 32);
        device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
    }
    // The usual ambient value returns, the same that Bd_MaterialOff sets.
    device->SetRenderState(D3DRS_AMBIENT, 0x666666);
    Bd_SoftwareOff(app);
    device->SetTexture(0, nullptr);
}

namespace {

// Draws the demolition mark flat over the whole footprint of the building on the tile, or over one
// tile where there is none. Expects row and col to be the building's origin.
void Demolish(CMyD3DApplication* app, int row, int col) {
    const MapTile* t = KorLayer_Tile(0, row, col);
    if (!t) return;
    const Building* b = Building_Type(t->nBuilding);
    float sx = 1, sz = 1;
    int n = 1;
    if (b) {
        const bool turned = t->nRotation == 1 || t->nRotation == 3;
        // The extra 0.1 keeps the cut to whole tiles below from losing one to rounding: a side of
        // 6 gives 6.1 / 3 = 2.03, so n = 2.
        const float a = (turned ? b->fSizeZ : b->fSizeX) + 0.1f;
        const float c = (turned ? b->fSizeX : b->fSizeZ) + 0.1f;
        sx = a / 3;
        sz = c / 3;
        n = (int)(a / 3);
    }
    IDirect3DDevice8* device = app->pd3dDevice;
    const D3DMATERIAL8 m = Material({0.8f, 0, 0.1f, 0}, {0.8f, 0.1f, 0.1f, 0});
    device->SetMaterial(&m);
    device->SetRenderState(D3DRS_AMBIENT, 0x99555555);
    D3DXMATRIX scale, tilt, move, both, world;
    // The depth factor goes on Y because the quarter turn about X that follows lays the model's Y
    // along the world's Z. The 1.1 lets the mark reach a little past the footprint.
    D3DXMatrixScaling(&scale, 1.1f * sx, 1.1f * sz, 1);
    D3DXMatrixRotationX(&tilt, 1.5707964f);
    // n moves the mark to the middle of the footprint along X: column 4 with two tiles gives 12 +
    // 3 = 15.
    D3DXMatrixTranslation(&move, 3.0f * (float)col + 1.5f * (float)n, 1.6f * (float)t->nHeight + 0.1f,
                          3.0f * (float)row);
    D3DXMatrixMultiply(&both, &scale, &tilt);
    D3DXMatrixMultiply(&world, &both, &move);
    SetWorld(app, world);
    device->SetVertexShader(KOR_MESH_FVF);
    device->SetTexture(0, nullptr);
    draw_tool_model(app, app->apToolModels ? app->apToolModels[2] : nullptr);
    end_tool(app);
}

void Place(CMyD3DApplication* app, int row, int col) {
    const int type = g_nSelectedBuilding;
    Building* b = Building_Type(type);
    if (!b) return;
    // Has to come before the parts and the texture of the type are used below; a type already
    // loaded is left as it is.
    if (!b->bModelsLoaded) CMyD3DApplication_LoadBuildingModels(app, type);
    D3DXVECTOR3 p(0, 0, 0);
    // The box gets p by address, and the copy of the building is placed from p, so this call must
    // stay ahead of the matrices.
    CMyD3DApplication_DrawPlacementBox(app, &p, row, col);
    const bool turned = g_nPlaceRotation == 1 || g_nPlaceRotation == 3;
    const float w = turned ? b->fSizeZ : b->fSizeX;
    const float d = turned ? b->fSizeX : b->fSizeZ;
    D3DXMATRIX turn, move, world;
    D3DXMatrixRotationY(&turn, (float)g_nPlaceRotation * 1.5707964f);
    // The model turns about its own centre and is then moved by half the turned footprint, which
    // keeps its corner at p in each rotation. A type of 6 by 3 turned once moves by 1.5 and 3.
    D3DXMatrixTranslation(&move, p.x + w / 2, p.y + 0.1f, p.z + d / 2);
    D3DXMatrixMultiply(&world, &turn, &move);
    SetWorld(app, world);
    IDirect3DDevice8* device = app->pd3dDevice;
    // The copy is added to the picture as light and writes no depth, so it hides nothing drawn
    // after it.
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCCOLOR);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
    device->SetVertexShader(KOR_MESH_FVF);
    device->SetTexture(0, b->pTexture);
    for (const ModelPart* part : {&b->models.main, &b->models.extra, &b->models.glow, &b->models.rotor}) {
        Bd_DrawPart(app, *part);
    }
    // Doubling the colour was meant for the copy alone; left on, it would brighten everything
    // drawn later with stage 0.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    SetWorldIdentity(app);
}

}  // namespace

void CMyD3DApplication_DrawToolCursor(CMyD3DApplication* app) {
    if (!app || !app->pd3dDevice) return;
    int row, col;
    CursorTile(&row, &col);
    D3DXVECTOR3 p(0, 0, 0);
    switch (g_nCursorMode) {
        case 0:
            CMyD3DApplication_DrawSelectionBox(app, &p, row, col);
            break;
        case -1:
            CMyD3DApplication_DrawSelectionBox(app, &p, row, col);
            CursorTile(&row, &col);  // snapped to the building's origin
            Demolish(app, row, col);
            break;
        case 2:
        case -2: {
            const D3DMATERIAL8 m = Material({0.1f, 0.8f, 0.1f, 0}, {0.1f, 1.0f, 0.1f, 0});
            // Mode 2 takes the first tool model and mode -2 the second. Without a list the model
            // is null and only the highlight is drawn.
            tool_cursor(app, m, 0xAA555555, app->apToolModels ? app->apToolModels[g_nCursorMode > 0 ? 0 : 1] : nullptr,
                        row, col);
            break;
        }
        case 3:
        case -3:
            // The material's black ambient cancels all ambient light, so the yellow shows only
            // where a light falls on the model.
            tool_cursor(app, Material({0.9f, 0.9f, 0, 0}, {0, 0, 0, 0}), 0xAA888800, app->pHuntingModel, row, col);
            break;
        case 1:
            Place(app, row, col);
            break;
        default:
            break;
    }
}
