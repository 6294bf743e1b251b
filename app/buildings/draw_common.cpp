// The operations every building pass shares.
#include <cstddef>
#include <cstring>

#include "app/buildings/draw_local.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_settings.h"

// Holds the steps the building passes have in common: choosing a model for a tile, placing it in
// the world, switching materials and issuing the draw calls. For a part, draw_part picks the model
// through Bd_Model and Bd_DrawPart submits it, using the transform, texture and material already
// set on the device. The caller must therefore call set_world and bind its states first. State
// changed here stays changed, so cons_material_on needs a later Bd_MaterialOff.
void Bd_PrefetchAhead(const Building* type, int j) {
#if defined(__GNUC__) || defined(__clang__)
    const int ahead = j + 4;  // an instance's step takes less than the memory's wait
    const MapTile* t = ahead < type->nPlaced ? KorLayer_PosTile(&type->pPositions[ahead]) : nullptr;
    if (!t) return;
    // A tile spans several cache lines; a prefetch never faults.
    const char* p = reinterpret_cast<const char*>(t);
    for (size_t k = 0; k < sizeof(MapTile); k += 64) __builtin_prefetch(p + k);
    // A tile need not start on a cache line, so its last byte can lie in a line that the steps of
    // 64 miss.
    __builtin_prefetch(p + sizeof(MapTile) - 1);
#else
    (void)type;
    (void)j;
#endif
}

bool Bd_Idle(const MapTile* t) { return t->nBuildPhase > 2 && !t->bWorking; }

Building* Bd_Model(CMyD3DApplication* app, Building* type, const MapTile* t) {
    if (!Bd_Building(t)) return type;
    // While it is being built, a building is drawn with the shared model of its phase. The result
    // may be null, so callers must check it.
    return app->apConstructionModels ? app->apConstructionModels[t->nBuildPhase] : nullptr;
}

bool Bd_InRange(const MapTile* t) {
    // The margin of 2 lets tiles just past the view distance through, and any render mode other
    // than 0 ignores distance.
    return t->fCameraDistance <= g_fEffectsViewDistance + 2 || g_nRenderMode != 0;
}

int Bd_Frame(int k, int n) {
    const int r = k % n;
    // The remainder takes the sign of k, so k = -1 with n = 4 gives -1 and then frame 3. n must
    // not be 0, which Bd_FrameTexture checks before calling.
    return r < 0 ? r + n : r;
}

IDirect3DTexture8* Bd_FrameTexture(IDirect3DTexture8* const* frames, int n, int k) {
    return frames && n > 0 ? frames[Bd_Frame(k, n)] : nullptr;
}

D3DMATRIX Bd_World(const MapTile* t) {
    D3DMATRIX m;
    memcpy(&m, t->mWorld, sizeof m);
    return m;
}

void set_world(CMyD3DApplication* app, int type, const MapTile* t) {
    D3DXMATRIX world;
    memcpy(&world, t->mWorld, sizeof world);
    const Building* b = Building_Type(type);
    // Construction models are shared by all types, so they are stretched to this building's size.
    // The scale is the left factor and so acts before the tile's own rotation and position.
    if (Bd_Building(t) && b) {
        D3DXMATRIX scale;
        D3DXMatrixScaling(&scale, b->fSizeX * KOR_STAGE_SCALE, b->fHeight * KOR_STAGE_SCALE,
                          b->fSizeZ * KOR_STAGE_SCALE);
        D3DXMATRIX given = world;
        D3DXMatrixMultiply(&world, &scale, &given);
    }
    app->pd3dDevice->SetTransform(D3DTS_WORLD, &world);
}

int cons_material_on(CMyD3DApplication* app, const MapTile* t) {
    app->pd3dDevice->SetRenderState(D3DRS_AMBIENT, 0x222222);
    app->pd3dDevice->SetMaterial(t->bWorkingEnabled ? &app->mtrlInactive : &app->mtrlInactiveNoSupply);
    return 1;
}

void Bd_AlphaBlendOn(CMyD3DApplication* app) {
    IDirect3DDevice8* device = app->pd3dDevice;
    // Fog is switched on only in render mode 0; in other modes it keeps its current state.
    if (g_nRenderMode == 0) device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
}

void Bd_MaterialOff(CMyD3DApplication* app) {
    app->pd3dDevice->SetRenderState(D3DRS_AMBIENT, 0x666666);
    app->pd3dDevice->SetMaterial(&g_mtrlDefault);
}

void draw_part(CMyD3DApplication* app, int type, const MapTile* t, ModelPart ModelSet::*part) {
    Building* b = Building_Type(type);
    Building* model = b ? Bd_Model(app, b, t) : nullptr;
    if (!model) return;
    // The polygon count grows only when the part was really submitted.
    if (Bd_DrawPart(app, model->models.*part)) g_nPolyCount += (int)(model->models.*part).nFaces;
}

bool Bd_DrawPart(CMyD3DApplication* app, const ModelPart& p) {
    if (p.nVertices == 0 || !p.pVB || !p.pIB) return false;
    IDirect3DDevice8* device = app->pd3dDevice;
    device->SetIndices(p.pIB, 0);
    device->SetStreamSource(0, p.pVB, 32);
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, p.nVertices, 0, p.nFaces);
    return true;
}

void draw_tween(CMyD3DApplication* app, const ModelSet* set, float s) {
    if (set->nTweenVertices == 0 || !set->apKeyFrame[0] || !set->apKeyFrame[1] || !set->pTweenUV) return;
    IDirect3DDevice8* device = app->pd3dDevice;
    // A negative s swings towards the third key frame when the set has one. s only selects the
    // buffer here, so the blend weight itself has to be set by the caller.
    IDirect3DVertexBuffer8* first = set->bHasKeyFrame3 && s < 0 ? set->apKeyFrame[2] : set->apKeyFrame[0];
    g_nPolyCount += (int)set->nTweenFaces;
    device->SetStreamSource(0, first, 24);
    device->SetStreamSource(1, set->apKeyFrame[1], 24);
    device->SetStreamSource(2, set->pTweenUV, 8);
    device->SetIndices(set->pTweenIB, 0);
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, set->nTweenVertices, 0, set->nTweenFaces);
}

void Bd_NightFrame(CMyD3DApplication* app, const Building* model, const MapTile* t) {
    // A model without night frames gives null, which clears stage 1 instead of leaving the
    // previous building's texture there.
    app->pd3dDevice->SetTexture(1, Bd_FrameTexture(model->ppNightFrames, model->nNightFrames, t->nNightFrame));
}
