// Drawing the backdrop ring: its own states around one draw from memory, and a
// depth-only pass that keeps the map's fogged ground in front of the picture.
#include <cstring>

#include "platform/runtime/kor_settings.h"
#include "seafloor/backdrop/kor_backdrop_local.h"
#include "seafloor/map/map_tile.h"

using namespace kor_backdrop;

namespace {

// save and restore walk this table by index. A render state newly set by the draw must be added
// here, or it would stay changed for whatever is drawn next.
const D3DRENDERSTATETYPE kRenderStates[] = {
    D3DRS_ZENABLE,  D3DRS_ZWRITEENABLE, D3DRS_ALPHATESTENABLE,    D3DRS_SRCBLEND,  D3DRS_DESTBLEND,
    D3DRS_ALPHAREF, D3DRS_ALPHAFUNC,    D3DRS_CULLMODE,           D3DRS_ALPHABLENDENABLE,
    D3DRS_FOGENABLE, D3DRS_TEXTUREFACTOR, D3DRS_LIGHTING,
};
const int kRenderCount = (int)(sizeof kRenderStates / sizeof kRenderStates[0]);

struct StageState {
    DWORD stage;
    D3DTEXTURESTAGESTATETYPE type;
};
// The same rule holds here for each stage and type that set_states changes.
const StageState kStageStates[] = {
    {0, D3DTSS_COLOROP},   {0, D3DTSS_COLORARG1},     {0, D3DTSS_COLORARG2}, {0, D3DTSS_ALPHAOP},
    {0, D3DTSS_ALPHAARG1}, {0, D3DTSS_TEXCOORDINDEX}, {0, D3DTSS_ADDRESSU},  {0, D3DTSS_ADDRESSV},
    {0, D3DTSS_TEXTURETRANSFORMFLAGS},
    {1, D3DTSS_COLOROP},   {1, D3DTSS_COLORARG1},     {1, D3DTSS_COLORARG2}, {1, D3DTSS_ALPHAOP},
    {1, D3DTSS_ALPHAARG1},
    {2, D3DTSS_COLOROP},   {2, D3DTSS_ALPHAOP},
};
const int kStageCount = (int)(sizeof kStageStates / sizeof kStageStates[0]);

// What the draw changes, as the device had it.
struct Saved {
    DWORD render[kRenderCount];
    DWORD stage[kStageCount];
    DWORD shader;
    D3DMATRIX world;
    // GetTexture adds a reference to each, so every save needs exactly one restore to give them
    // back.
    IDirect3DBaseTexture8* textures[2];  // references taken by the save
};

D3DMATRIX identity(void) {
    D3DMATRIX m;
    memset(&m, 0, sizeof m);
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

void save(IDirect3DDevice8* d, Saved* s) {
    for (int i = 0; i < kRenderCount; ++i) {
        // Gives restore a defined value when the device does not answer the query.
        s->render[i] = 0;
        d->GetRenderState(kRenderStates[i], &s->render[i]);
    }
    for (int i = 0; i < kStageCount; ++i) {
        s->stage[i] = 0;
        d->GetTextureStageState(kStageStates[i].stage, kStageStates[i].type, &s->stage[i]);
    }
    s->shader = 0;
    d->GetVertexShader(&s->shader);
    if (FAILED(d->GetTransform(D3DTS_WORLD, &s->world))) s->world = identity();
    for (DWORD t = 0; t < 2; ++t) {
        s->textures[t] = nullptr;
        if (FAILED(d->GetTexture(t, &s->textures[t]))) s->textures[t] = nullptr;
    }
}

void restore(IDirect3DDevice8* d, Saved* s) {
    d->SetVertexShader(s->shader);
    for (DWORD t = 0; t < 2; ++t) {
        // The device takes its own reference here, so the saved one may be released only
        // afterwards.
        d->SetTexture(t, s->textures[t]);
        if (s->textures[t]) s->textures[t]->Release();
    }
    for (int i = 0; i < kStageCount; ++i) d->SetTextureStageState(kStageStates[i].stage, kStageStates[i].type, s->stage[i]);
    for (int i = 0; i < kRenderCount; ++i) d->SetRenderState(kRenderStates[i], s->render[i]);
    d->SetTransform(D3DTS_WORLD, &s->world);
}

void set_states(IDirect3DDevice8* d, bool maskFollows) {
    // The ring's vertices are already in world coordinates.
    D3DMATRIX world = identity();
    d->SetTransform(D3DTS_WORLD, &world);
    d->SetRenderState(D3DRS_ZENABLE, 1);
    // When the mask pass follows, this pass must leave the depth alone: depth written here would
    // also cover the map, where the terrain has to show.
    d->SetRenderState(D3DRS_ZWRITEENABLE, maskFollows ? 0 : 1);
    d->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    d->SetRenderState(D3DRS_ALPHAREF, 0);
    // Drops texels of alpha 0, which would otherwise still write depth.
    d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // The ring stands at the fog end, where fog would cover it completely; haze and tint take its
    // place.
    d->SetRenderState(D3DRS_FOGENABLE, 0);
    d->SetRenderState(D3DRS_LIGHTING, 0);
    d->SetTexture(0, g_state.pTexture);
    // Colour comes from the picture alone and opacity from the vertices alone, so alpha in the
    // picture file has no effect.
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    // Mirroring makes neighbouring repeats meet at the same picture edge, so the picture need not
    // tile.
    d->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_MIRROR);
    d->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    d->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    d->SetTexture(1, nullptr);
    d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    d->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    d->SetVertexShader(KOR_BACKDROP_FVF);
}

// The far plane of a left-handed perspective projection, 0 for another kind.
float far_plane(const D3DMATRIX& proj) {
    // Solves _33 = f / (f - n) and _43 = -n * _33. With _33 = 1.01 and _43 = -1.01 the near plane
    // is 1 and the far plane 1.01 / 0.01 = 101. KorBackdrop_FitFar moves nothing for a result of
    // 0.
    if (!(proj._33 > 1.0f)) return 0.0f;
    float nearPlane = -proj._43 / proj._33;
    return nearPlane * proj._33 / (proj._33 - 1.0f);
}

}  // namespace

void KorBackdrop_Draw(IDirect3DDevice8* device, float eyeX, float eyeY, float eyeZ, float fogEnd) {
    if (!KorSet_Int("graphics.backdrop") || !device) return;
    if (g_state.nState != kToLoad && g_state.nState != kLoaded) return;
    // The tint is baked into the texels, so a new fog colour needs the picture loaded afresh.
    if (g_state.nState == kLoaded && g_state.dwTintedFor != g_dwFogColor) {
        DropTexture();
        g_state.nState = kToLoad;
    }
    if (g_state.nState == kToLoad) Load(device);
    if (g_state.nState != kLoaded) return;

    const BackdropEntry& e = g_state.entry;
    // Rebuilt for each draw, because the ring follows the eye and the fog end; the sea level cuts
    // its top.
    int count = KorBackdrop_BuildRing(g_state.aRing, eyeX, eyeZ, fogEnd, g_fKorSeaLevel, e.fAspect, e.nRepeats,
                                      e.fHaze, e.fFade);
    if (count <= 0) return;

    // If a transform cannot be read, the identity stays; its _33 of 1 makes far_plane answer 0.
    D3DMATRIX view = identity(), proj = identity();
    device->GetTransform(D3DTS_VIEW, &view);
    device->GetTransform(D3DTS_PROJECTION, &proj);
    const float eye[3] = {eyeX, eyeY, eyeZ};
    // The view matrix multiplies row vectors, so its third column yields the depth.
    const float depthRow[4] = {view._13, view._23, view._33, view._43};
    KorBackdrop_FitFar(g_state.aRing, count, eye, depthRow, far_plane(proj));

    const bool mask = !KorSet_Int("graphics.backdrop_over_map") && g_ppMapRows;
    if (mask) {
        // Copied after the fit, so both passes share positions and the depth written belongs to
        // the picture drawn; only the alpha differs.
        memcpy(g_state.aMasked, g_state.aRing, sizeof(BackdropVertex) * (size_t)count);
        const float side = KOR_TILE_SIZE * (float)g_nMapSize;
        // The map is a square from the origin. A fog end of 200 gives a margin of 30.
        KorBackdrop_MaskMap(g_state.aMasked, count, 0.0f, 0.0f, side, side, 0.15f * fogEnd);
    }

    Saved saved;
    save(device, &saved);
    set_states(device, mask);
    device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, (UINT)count / 3, g_state.aRing, sizeof(BackdropVertex));
    if (mask) {
        // Depth only, where the masked copy is opaque: the map's own ground stays in front.
        device->SetRenderState(D3DRS_ZWRITEENABLE, 1);
        // Zero and one keep the colours already drawn. The alpha test still drops the masked-out
        // part, so no depth is written there and terrain behind the ring can still appear.
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
        device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, (UINT)count / 3, g_state.aMasked, sizeof(BackdropVertex));
    }
    // Nothing may return between save and here, or the states and texture references would be left
    // behind.
    restore(device, &saved);
}
