// The device states around a ground draw: the light clamp, the caustic weighting's
// stages, the rock and silt passes, and the restore of all that was saved.
#include <cstring>

#include "seafloor/environment/kor_environment.h"
#include "seafloor/ground/kor_ground.h"
#include "seafloor/ground/kor_ground_local.h"
#include "app/object/app_globals.h"
#include "platform/runtime/kor_settings.h"

using namespace kor_ground;

namespace {

// Wraps a ground draw in saved and restored device state. KorGround_Begin first dims the material
// through KorGround_Light, then saves states and may set up the caustic stages; KorGround_Layers
// redraws the ground once for rock and once for silt; KorGround_End puts everything back. The
// calls share g_ground, where bLit and bSaved record what End has to undo. A stage state changed
// here must appear in this list, or it would outlive the ground draw.
const D3DTEXTURESTAGESTATETYPE kStageList[kStageStates] = {
    D3DTSS_COLOROP,  D3DTSS_COLORARG1, D3DTSS_COLORARG2, D3DTSS_ALPHAOP,   D3DTSS_ALPHAARG1,
    D3DTSS_ALPHAARG2, D3DTSS_TEXCOORDINDEX, D3DTSS_ADDRESSU, D3DTSS_ADDRESSV, D3DTSS_MAGFILTER,
    D3DTSS_MINFILTER, D3DTSS_MIPFILTER, D3DTSS_TEXTURETRANSFORMFLAGS,
};
// Same rule as the stage list: a render state changed by a pass belongs here, since End restores
// only what is listed.
const D3DRENDERSTATETYPE kRenderList[kRenderStates] = {
    D3DRS_ZWRITEENABLE, D3DRS_ALPHATESTENABLE, D3DRS_SRCBLEND,         D3DRS_DESTBLEND,    D3DRS_ZFUNC,
    D3DRS_ALPHAREF,     D3DRS_ALPHAFUNC,       D3DRS_ALPHABLENDENABLE, D3DRS_TEXTUREFACTOR,
};

enum Matrix { kNone, kGridMatrix, kCausticMatrix, kLayerMatrix };

// One stage: texture, colour operation with its two arguments, alpha operation with
// its second argument (the first is always the texture), addressing and transform.
struct Stage {
    DWORD colorOp, colorArg1, colorArg2;
    DWORD alphaOp, alphaArg2;
    bool clamp;
    Matrix matrix;
};

D3DMATRIX matrix_of(Matrix which) {
    D3DMATRIX m;
    memset(&m, 0, sizeof m);
    m._44 = 1.0f;
    const Grid& g = g_ground.grid;
    if (which == kGridMatrix) {
        const float t = (float)g.nSide;
        // Maps a corner number to the centre of its texel: u = (i + P + 0.5) / T. With T = 64 and
        // P = 16, corner 0 gives 16.5 / 64, the middle of texel 16, so a corner reads its own
        // weight unmixed with its neighbours.
        m._11 = m._22 = 1.0f / t;
        // A two-component coordinate takes its translation from the third row.
        m._31 = m._32 = ((float)g.nOffset + 0.5f) / t;
        m._33 = 1.0f;
    } else if (which == kCausticMatrix) {
        m._11 = m._22 = m._33 = KorEnv_CausticScale();
    } else {
        m._11 = m._22 = m._33 = 0.5f;  // a layer texture spans two tiles
    }
    return m;
}

// Writes every state in kStageList, so nothing set by an earlier draw leaks into the pass. All
// stages read coordinate set 0 and differ only by their texture matrix.
void set_stage(IDirect3DDevice8* d, DWORD stage, IDirect3DBaseTexture8* texture, const Stage& s) {
    d->SetTexture(stage, texture);
    d->SetTextureStageState(stage, D3DTSS_COLOROP, s.colorOp);
    d->SetTextureStageState(stage, D3DTSS_COLORARG1, s.colorArg1);
    d->SetTextureStageState(stage, D3DTSS_COLORARG2, s.colorArg2);
    d->SetTextureStageState(stage, D3DTSS_ALPHAOP, s.alphaOp);
    d->SetTextureStageState(stage, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(stage, D3DTSS_ALPHAARG2, s.alphaArg2);
    d->SetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, 0);
    const DWORD address = s.clamp ? D3DTADDRESS_CLAMP : D3DTADDRESS_WRAP;
    d->SetTextureStageState(stage, D3DTSS_ADDRESSU, address);
    d->SetTextureStageState(stage, D3DTSS_ADDRESSV, address);
    d->SetTextureStageState(stage, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    d->SetTextureStageState(stage, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    d->SetTextureStageState(stage, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    d->SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS,
                            s.matrix != kNone ? D3DTTFF_COUNT2 : D3DTTFF_DISABLE);
    // Without a matrix the transform flag is disabled, so whatever transform the stage still holds
    // has no effect.
    if (s.matrix != kNone) {
        D3DMATRIX m = matrix_of(s.matrix);
        d->SetTransform((D3DTRANSFORMSTATETYPE)(D3DTS_TEXTURE0 + stage), &m);
    }
}

void disable_stage(IDirect3DDevice8* d, DWORD stage) {
    d->SetTexture(stage, nullptr);
    d->SetTextureStageState(stage, D3DTSS_COLOROP, D3DTOP_DISABLE);
    d->SetTextureStageState(stage, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

// Does no checking of its own; call it only when caustics_now has held for this draw.
IDirect3DTexture8* caustic_frame(const CMyD3DApplication* app) { return app->apCausticTextures[g_nCausticFrame]; }

// Stages 0 and 1: the caustic texel where the weight is 1, a grey that doubles to no
// change where it is 0.
void set_caustic_weighting(CMyD3DApplication* app) {
    IDirect3DDevice8* d = app->pd3dDevice;
    d->SetRenderState(D3DRS_TEXTUREFACTOR, 0x80808080u);
    // Stage 0 outputs the constant grey as colour and the weight as alpha. Stage 1 then blends by
    // that alpha: texel * w + grey * (1 - w). With w = 0.5 and a texel of 200 the result is 164,
    // which a later MODULATE2X turns into a factor of about 1.29.
    set_stage(d, 0, g_ground.apWeights[kCaustic],
              Stage{D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_CURRENT, true,
                    kGridMatrix});
    set_stage(d, 1, caustic_frame(app),
              Stage{D3DTOP_BLENDCURRENTALPHA, D3DTA_TEXTURE, D3DTA_TFACTOR, D3DTOP_DISABLE, D3DTA_CURRENT, false,
                    kCausticMatrix});
}

// Asks for all three planes whichever settings are on, and refuses while one still waits for
// upload, so a draw can't use stale weights.
bool textures_ready(void) {
    for (int k = 0; k < kPlanes; ++k) {
        if (!g_ground.apWeights[k] || g_ground.abUpload[k]) return false;
    }
    return true;
}

bool caustics_now(const CMyD3DApplication* app) {
    // The order matters: the array pointer and the frame's range are tested before the array is
    // indexed.
    return g_bCaustics && g_bMainLight && app->nCausticTextures >= 1 && app->apCausticTextures &&
           g_nCausticFrame >= 0 && g_nCausticFrame < app->nCausticTextures && app->apCausticTextures[g_nCausticFrame];
}

void save_states(IDirect3DDevice8* d) {
    for (DWORD s = 0; s < (DWORD)kSavedStages; ++s) {
        for (int k = 0; k < kStageStates; ++k) {
            // Cleared first, so a failed read leaves 0 rather than a value from an earlier draw.
            g_ground.aStages[s][k] = 0;
            d->GetTextureStageState(s, kStageList[k], &g_ground.aStages[s][k]);
        }
    }
    for (int k = 0; k < kRenderStates; ++k) {
        g_ground.aRender[k] = 0;
        d->GetRenderState(kRenderList[k], &g_ground.aRender[k]);
    }
    for (DWORD s = 0; s < (DWORD)kTextureStages; ++s) {
        g_ground.apTextures[s] = nullptr;
        // GetTexture adds a reference, which g_ground owns until KorGround_End releases it.
        if (FAILED(d->GetTexture(s, &g_ground.apTextures[s]))) g_ground.apTextures[s] = nullptr;
        D3DMATRIX& m = g_ground.aTransforms[s];
        if (FAILED(d->GetTransform((D3DTRANSFORMSTATETYPE)(D3DTS_TEXTURE0 + s), &m))) {
            // Falls back to the identity, so End has a usable matrix to set.
            memset(&m, 0, sizeof m);
            m._11 = m._22 = m._33 = m._44 = 1.0f;
        }
    }
    g_ground.bSaved = true;
}

}  // namespace

void KorGround_Light(CMyD3DApplication* app) {
    // A second call while bLit is set must do nothing: it would save the dimmed material as the
    // original and dim it again.
    if (!app || !KorGround_TrueShading() || !g_bMainLight || !app->pd3dDevice || g_ground.bLit) return;
    IDirect3DDevice8* d = app->pd3dDevice;
    D3DMATERIAL8 m;
    memset(&m, 0, sizeof m);
    DWORD ambientState = 0;
    if (FAILED(d->GetMaterial(&m))) return;
    d->GetRenderState(D3DRS_AMBIENT, &ambientState);
    const D3DLIGHT8& sun = app->sunLight;
    const float state[3] = {(float)((ambientState >> 16) & 0xFF) / 255.0f, (float)((ambientState >> 8) & 0xFF) / 255.0f,
                            (float)(ambientState & 0xFF) / 255.0f};
    // The part of the lighting that is the same at every slope: global and light ambient times the
    // material's ambient, plus emission.
    const float ambient[3] = {(state[0] + sun.Ambient.r) * m.Ambient.r + m.Emissive.r,
                              (state[1] + sun.Ambient.g) * m.Ambient.g + m.Emissive.g,
                              (state[2] + sun.Ambient.b) * m.Ambient.b + m.Emissive.b};
    const float diffuse[3] = {sun.Diffuse.r * m.Diffuse.r, sun.Diffuse.g * m.Diffuse.g, sun.Diffuse.b * m.Diffuse.b};
    float f[3];
    // The sun's direction points downwards, so its negated y is the cosine term on flat ground,
    // and the factors are chosen for that case.
    KorGround_LightScale(ambient, diffuse, -sun.Direction.y, f);
    // If no channel would exceed full brightness, the material stays untouched and End has nothing
    // to restore.
    if (!(f[0] < 1.0f || f[1] < 1.0f || f[2] < 1.0f)) return;
    g_ground.material = m;
    m.Diffuse.r *= f[0];
    m.Diffuse.g *= f[1];
    m.Diffuse.b *= f[2];
    d->SetMaterial(&m);
    g_ground.bLit = true;
}

int KorGround_Begin(CMyD3DApplication* app) {
    // An earlier Begin must have had its End by now; clearing the flag drops the record of its
    // saved states and texture references.
    g_ground.bSaved = false;
    if (!app) return 0;
    KorGround_Light(app);
    if (!app->pd3dDevice || !LayersPossible(app)) return 0;
    const Grid& g = g_ground.grid;
    // A grid made for another map size would put the weights on the wrong corners.
    if (!g.bExists || g.nMap != g_nMapSize || !textures_ready()) return 0;
    g_ground.bCausticsNow = caustics_now(app);
    IDirect3DDevice8* d = app->pd3dDevice;
    save_states(d);
    // Returning 0 here still leaves the states saved, which KorGround_Layers requires and
    // KorGround_End undoes.
    if (!CausticWeighting() || !g_ground.bCausticsNow) return 0;
    set_caustic_weighting(app);
    // The texture is left null although the operation reads one: the returned 2 names this stage.
    // It doubles the product with the caustic colour, and stage 3 applies the vertex lighting.
    set_stage(d, 2, nullptr,
              Stage{D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_SELECTARG2, D3DTA_CURRENT, false, kNone});
    set_stage(d, 3, nullptr,
              Stage{D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_DIFFUSE, D3DTOP_SELECTARG2, D3DTA_DIFFUSE, false, kNone});
    disable_stage(d, 4);
    return 2;
}

void KorGround_Layers(CMyD3DApplication* app, KorGroundDrawFn draw) {
    // bSaved shows that Begin passed its checks, so the weight textures exist and End will restore
    // what is changed below.
    if (!app || !app->pd3dDevice || !draw || !g_ground.bSaved || !RockAndSilt()) return;
    if (!g_ground.pRock || !g_ground.pSilt || g_ground.bLayerFailed) return;
    IDirect3DDevice8* d = app->pd3dDevice;
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // The layers lie on ground already drawn, so depth is left alone, and LESSEQUAL lets pixels at
    // equal depth through.
    d->SetRenderState(D3DRS_ZWRITEENABLE, 0);
    d->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    // Pixels whose weight rounds to 0 are dropped before blending, since they would change
    // nothing.
    d->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    d->SetRenderState(D3DRS_ALPHAREF, 1);
    d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    const Stage layer{D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, false,
                      kLayerMatrix};
    // Passes the colour through and replaces the alpha with the layer's weight, which the blend
    // uses: a weight of 0.4 gives 40 percent layer over 60 percent ground.
    const Stage weight{D3DTOP_SELECTARG1, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTOP_SELECTARG1, D3DTA_CURRENT, true,
                       kGridMatrix};
    IDirect3DTexture8* layers[2] = {g_ground.pRock, g_ground.pSilt};
    IDirect3DTexture8* weights[2] = {g_ground.apWeights[kRock], g_ground.apWeights[kSilt]};
    for (int i = 0; i < 2; ++i) {
        // Three chains with one outcome, lit layer colour and weight as alpha: no caustics,
        // caustics everywhere, or caustics faded by their own weight.
        if (!g_ground.bCausticsNow) {
            set_stage(d, 0, layers[i], layer);
            set_stage(d, 1, weights[i], weight);
            for (DWORD s = 2; s <= 4; ++s) disable_stage(d, s);
        } else if (!CausticWeighting()) {
            set_stage(d, 0, layers[i], layer);
            set_stage(d, 1, caustic_frame(app),
                      Stage{D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_SELECTARG2, D3DTA_CURRENT, false,
                            kCausticMatrix});
            set_stage(d, 2, weights[i], weight);
            disable_stage(d, 3);
            disable_stage(d, 4);
        } else {
            set_caustic_weighting(app);
            set_stage(d, 2, layers[i],
                      Stage{D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_SELECTARG2, D3DTA_CURRENT, false,
                            kLayerMatrix});
            // The alpha up to here is the caustic weight; this stage must replace it with the
            // layer's weight, or the blend would follow the caustics.
            set_stage(d, 3, weights[i],
                      Stage{D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_CURRENT, true,
                            kGridMatrix});
            disable_stage(d, 4);
        }
        // Silt is blended over rock. The render states are set once before the loop, so the
        // callback must leave them as they are.
        draw(app);
    }
}

void KorGround_End(CMyD3DApplication* app) {
    IDirect3DDevice8* d = app ? app->pd3dDevice : nullptr;
    // Handled apart from bSaved, because the material may be dimmed when Begin saved no states.
    if (g_ground.bLit) {
        if (d) d->SetMaterial(&g_ground.material);
        g_ground.bLit = false;
    }
    if (!g_ground.bSaved) return;
    g_ground.bSaved = false;
    for (DWORD s = 0; s < (DWORD)kTextureStages; ++s) {
        if (d) {
            d->SetTexture(s, g_ground.apTextures[s]);
            d->SetTransform((D3DTRANSFORMSTATETYPE)(D3DTS_TEXTURE0 + s), &g_ground.aTransforms[s]);
        }
        // Balances GetTexture in save_states, and has to happen even when the device is gone.
        if (g_ground.apTextures[s]) g_ground.apTextures[s]->Release();
        g_ground.apTextures[s] = nullptr;
    }
    if (!d) return;
    for (DWORD s = 0; s < (DWORD)kSavedStages; ++s) {
        for (int k = 0; k < kStageStates; ++k) d->SetTextureStageState(s, kStageList[k], g_ground.aStages[s][k]);
    }
    for (int k = 0; k < kRenderStates; ++k) d->SetRenderState(kRenderList[k], g_ground.aRender[k]);
}
