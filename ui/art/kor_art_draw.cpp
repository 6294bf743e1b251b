// How the art draws: one quad at a time through the menus' quad buffer, on stage 0
// with the states the art needs, the previous states put back after each call.
#include "ui/art/kor_art_local.h"
#include "ui/menu/menu.h"
#include "ui/menu/menu_local.h"

namespace {

// Begin and End both walk this table, and aStage[i] belongs to kStages[i]. A further stage state
// set in Begin needs an entry here to be put back.
const D3DTEXTURESTAGESTATETYPE kStages[9] = {D3DTSS_COLOROP,   D3DTSS_COLORARG1, D3DTSS_COLORARG2,
                                             D3DTSS_ALPHAOP,   D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2,
                                             D3DTSS_MINFILTER, D3DTSS_MAGFILTER, D3DTSS_MIPFILTER};

}  // namespace

// Saves the states in s, then sets up stage 0 for the quads that follow. s must live until
// KorArt_End. The texture, vertex format and stream source are not among the saved values, so they
// stay as set here.
void KorArt_Begin(KorArtState* s, IDirect3DDevice8* d, KorArtMode mode, IDirect3DBaseTexture8* texture) {
    s->pDevice = d;
    for (int i = 0; i < 9; ++i) {
        // Zeroed first so that End has a defined value to write if the query fails.
        s->aStage[i] = 0;
        d->GetTextureStageState(0, kStages[i], &s->aStage[i]);
    }
    s->dwAlphaTest = s->dwBlend = 0;
    d->GetRenderState(D3DRS_ALPHATESTENABLE, &s->dwAlphaTest);
    d->GetRenderState(D3DRS_ALPHABLENDENABLE, &s->dwBlend);
    const bool tex = mode == KOR_ART_TEXTURED;
    // When textured, colour and alpha are both multiplied by the vertex colour, so one value tints
    // and fades. Otherwise the vertex colour is used alone.
    d->SetTextureStageState(0, D3DTSS_COLOROP, tex ? D3DTOP_MODULATE : D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, tex ? D3DTA_TEXTURE : D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, tex ? D3DTOP_MODULATE : D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, tex ? D3DTA_TEXTURE : D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    d->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
    // With alpha testing off, faint edge pixels are blended instead of dropped.
    d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetTexture(0, tex ? texture : nullptr);
    d->SetVertexShader(KOR_MENU_FVF);
    d->SetStreamSource(0, g_pMenuVB, sizeof(MenuVertex));
}

void KorArt_End(KorArtState* s) {
    IDirect3DDevice8* d = s->pDevice;
    for (int i = 0; i < 9; ++i) d->SetTextureStageState(0, kStages[i], s->aStage[i]);
    d->SetRenderState(D3DRS_ALPHATESTENABLE, s->dwAlphaTest);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, s->dwBlend);
}

// Draws with whatever KorArt_Begin set up, so it belongs between Begin and End.
void KorArt_Quad(IDirect3DDevice8* d, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 uint32_t colour) {
    const MenuVertex quad[4] = {
        {x0 - 0.5f, y0 - 0.5f, 0.0f, 0.5f, colour, 0, u0, v0},
        {x1 - 0.5f, y0 - 0.5f, 0.0f, 0.5f, colour, 0, u1, v0},
        {x1 - 0.5f, y1 - 0.5f, 0.0f, 0.5f, colour, 0, u1, v1},
        {x0 - 0.5f, y1 - 0.5f, 0.0f, 0.5f, colour, 0, u0, v1},
    };
    quad_upload(quad);
    // The corners go round the rectangle, so a fan from the first one makes its two triangles.
    d->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
}

// The source rectangle is in atlas pixels and is divided by the atlas size here.
void KorArt_AtlasQuad(IDirect3DDevice8* d, float x0, float y0, float x1, float y1, float ax0, float ay0, float ax1,
                      float ay1, uint32_t colour) {
    KorArt_Quad(d, x0, y0, x1, y1, ax0 / KOR_ART_W, ay0 / KOR_ART_H, ax1 / KOR_ART_W, ay1 / KOR_ART_H, colour);
}
