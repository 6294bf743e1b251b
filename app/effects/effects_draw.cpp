// The explosion billboards: three crossed squares in one shared buffer, each node
// drawn with its frame, scaled and placed by its own world matrix, added to the
// picture by colour and darker the farther it is from the camera.
#include "app/effects/effects.h"

#include <cmath>
#include <cstring>

#include "app/object/app_globals.h"
#include "colony/services/game_services.h"
#include "creatures/particles/particles.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"

namespace {

const DWORD kEffectFVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
const UINT kEffectBytes = KOR_EFFECT_VERTICES * KOR_EFFECT_VERTEX_BYTES;

// The corners of square A (x = 0), B (z = 0) and C (y = 0), in drawing order.
const float kCorners[KOR_EFFECT_VERTICES][3] = {
    {0, -1.5f, -1.5f}, {0, 1.5f, -1.5f},  {0, 1.5f, 1.5f},    {0, -1.5f, 1.5f},
    {-1.5f, -1.5f, 0}, {-1.5f, 1.5f, 0},  {1.5f, 1.5f, 0},    {1.5f, -1.5f, 0},
    {-1.5f, 0, -1.5f}, {-1.5f, 0, 1.5f},  {1.5f, 0, 1.5f},    {1.5f, 0, -1.5f},
};
const float kCornerUV[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

IDirect3DTexture8* Frame(IDirect3DTexture8** frames, int count, int frame) {
    return frames && frame >= 0 && frame < count ? frames[frame] : nullptr;
}

void SetNodeMaterial(IDirect3DDevice8* d, const EffectNode* n) {
    const float dx = n->x - g_fCamera0, dy = n->y - g_fCamera1, dz = n->z - g_fCamera2;
    // Not held at 0: far away the colour goes negative, which adds nothing.
    const float t = 0.99f - sqrtf(dx * dx + dy * dy + dz * dz) / g_fEffectsViewDistance;
    D3DMATERIAL8 m;
    memset(&m, 0, sizeof(m));
    m.Diffuse.r = m.Diffuse.g = m.Diffuse.b = m.Diffuse.a = t;
    m.Ambient.r = m.Ambient.g = m.Ambient.b = m.Ambient.a = 0.6f * t;
    d->SetMaterial(&m);
}

void SetNodeWorld(IDirect3DDevice8* d, const EffectNode* n) {
    D3DXMATRIX scale, move, world;
    D3DXMatrixScaling(&scale, 2.0f * n->fScale, 2.0f * n->fScale, 2.0f * n->fScale);
    D3DXMatrixTranslation(&move, n->x, n->y, n->z);
    D3DXMatrixMultiply(&world, &scale, &move);
    d->SetTransform(D3DTS_WORLD, &world);
}

}  // namespace

void App_FillEffectVertexBuffer(CMyD3DApplication* app) {
    if (!app || !app->pEffectVB)
        return;
    D3DVERTEXBUFFER_DESC desc{};
    if (FAILED(app->pEffectVB->GetDesc(&desc)) || desc.Size < kEffectBytes)
        return;
    float vertices[KOR_EFFECT_VERTICES][8];
    const float up[3] = {0.0f, 1.0f, 0.0f};
    for (int i = 0; i < KOR_EFFECT_VERTICES; ++i)
        Vertex_Construct(vertices[i], kCorners[i], up, kCornerUV[i % 4][0], kCornerUV[i % 4][1]);
    BYTE* out = nullptr;
    if (FAILED(app->pEffectVB->Lock(0, 0, &out, 0)) || !out)
        return;
    memcpy(out, vertices, kEffectBytes);
    app->pEffectVB->Unlock();
}

void CMyD3DApplication_DrawEffects(CMyD3DApplication* app) {
    IDirect3DDevice8* d = app ? app->pd3dDevice : nullptr;
    if (!d)
        return;
    if (app->dwBehaviorFlags & D3DCREATE_MIXED_VERTEXPROCESSING)
        d->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, FALSE);
    d->SetRenderState(D3DRS_FOGENABLE, FALSE);
    d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCCOLOR);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    d->SetRenderState(D3DRS_AMBIENT, 0xBBBBBBBB);
    d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    d->SetTexture(1, nullptr);
    d->SetVertexShader(kEffectFVF);
    for (const EffectNode* n = app->pEffectNodes; n; n = n->pNext) {
        IDirect3DTexture8* texture;
        UINT vertices;
        if (n->nKind == 7) {
            texture = Frame(app->apExplosionFrames, app->nExplosionFrames, n->nFrame);
            vertices = 8;  // squares A and B
        } else if (n->nKind == 10) {
            texture = Frame(app->apAirExplosionFrames, app->nAirExplosionFrames, n->nFrame);
            vertices = 12;  // and the flat square C
        } else {
            continue;
        }
        if (!app->pEffectVB || !app->pEffectIB)
            continue;
        SetNodeMaterial(d, n);
        SetNodeWorld(d, n);
        d->SetIndices(app->pEffectIB, 0);
        d->SetStreamSource(0, app->pEffectVB, KOR_EFFECT_VERTEX_BYTES);
        d->SetTexture(0, texture);
        // Each square is drawn from both sides: four triangles of its four corners.
        d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, vertices, 0, vertices);
    }
    if (g_nRenderMode == 0)
        d->SetRenderState(D3DRS_FOGENABLE, TRUE);
    d->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    d->SetTexture(0, nullptr);
    d->SetRenderState(D3DRS_AMBIENT, 0x666666);
    d->SetMaterial(&g_mtrlDefault);
}
