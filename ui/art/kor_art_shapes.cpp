// Pills, box frames, flat rectangles and pictures over pixel corners.
#include "ui/art/kor_art.h"
#include "ui/art/kor_art_local.h"
#include "ui/menu/menu.h"

namespace {

// End caps of width e (at most half the rectangle) and a middle stretched from one
// atlas column; the right cap from its own columns (or mirrored).
void ThreePieces(IDirect3DDevice8* d, float x0, float y0, float x1, float y1, float e, float ax, float ay0,
                 float ay1, float capW, float imageW, float middle, bool mirror, uint32_t colour) {
    // Draws pills, box frames, flat rectangles and pictures between pixel corners, each between a
    // KorArt_Begin and a KorArt_End that brings the earlier states back. Pill and box go through
    // ThreePieces and need the built atlas; flat and picture draw one quad and do not. A missing
    // device or vertex buffer makes each of them return before any state is touched.
    if (e > (x1 - x0) / 2.0f) e = (x1 - x0) / 2.0f;
    KorArt_AtlasQuad(d, x0, y0, x0 + e, y1, ax, ay0, ax + capW, ay1, colour);
    // With the caps limited to half the width, a narrow shape has no middle: a pill 40 wide and 48
    // high gets two caps of 20 instead of 34.
    if (x1 - e > x0 + e) {
        // Both sides sample the same atlas column, so any length can be filled without distorting
        // the art.
        KorArt_AtlasQuad(d, x0 + e, y0, x1 - e, y1, ax + middle, ay0, ax + middle, ay1, colour);
    }
    if (mirror) {
        // Swapped horizontal coordinates turn the left cap round.
        KorArt_AtlasQuad(d, x1 - e, y0, x1, y1, ax + capW, ay0, ax, ay1, colour);
    } else {
        KorArt_AtlasQuad(d, x1 - e, y0, x1, y1, ax + imageW - capW, ay0, ax + imageW, ay1, colour);
    }
}

}  // namespace

void KorArt_Pill(IDirect3DDevice8* device, float x0, float y0, float x1, float y1, int highlighted, uint32_t colour) {
    if (!KorArt_IsBuilt() || !g_pMenuVB || !device) return;
    KorArtState st;
    KorArt_Begin(&st, device, KOR_ART_TEXTURED, KorArt_Atlas());
    // The cap width follows the height to keep the art's proportions: 48 high gives 34, 24 high
    // gives 17.
    ThreePieces(device, x0, y0, x1, y1, (y1 - y0) * 34.0f / 48.0f, highlighted ? KOR_ART_PILL_HI_X : 0.0f,
                KOR_ART_PILL_Y, KOR_ART_PILL_Y + 48.0f, 34.0f, 164.0f, 34.5f, false, colour);
    KorArt_End(&st);
}

void KorArt_Box(IDirect3DDevice8* device, float x0, float y0, float x1, float y1) {
    if (!KorArt_IsBuilt() || !g_pMenuVB || !device) return;
    KorArtState st;
    KorArt_Begin(&st, device, KOR_ART_TEXTURED, KorArt_Atlas());
    ThreePieces(device, x0, y0, x1, y1, (y1 - y0) * 10.0f / 41.0f, 0.0f, KOR_ART_BOX_Y, KOR_ART_BOX_Y + 41.0f, 10.0f,
                24.0f, 10.5f, true, 0xffffffffu);
    KorArt_End(&st);
}

void KorArt_Flat(IDirect3DDevice8* device, float x0, float y0, float x1, float y1, uint32_t colour) {
    if (!g_pMenuVB || !device) return;
    KorArtState st;
    KorArt_Begin(&st, device, KOR_ART_FLAT, nullptr);
    KorArt_Quad(device, x0, y0, x1, y1, 0.0f, 0.0f, 0.0f, 0.0f, colour);
    KorArt_End(&st);
}

void KorArt_Picture(IDirect3DDevice8* device, IDirect3DTexture8* texture, float x0, float y0, float x1, float y1,
                    float tu0, float tv0, float tu1, float tv1, uint32_t colour, int additive) {
    if (!g_pMenuVB || !device || !texture) return;
    KorArtState st;
    KorArt_Begin(&st, device, KOR_ART_TEXTURED, texture);
    // Address modes and blend factors are saved here and put back before KorArt_End. Wrapping lets
    // coordinates outside 0 to 1 repeat the picture.
    DWORD addrU = 0, addrV = 0, src = 0, dst = 0;
    device->GetTextureStageState(0, D3DTSS_ADDRESSU, &addrU);
    device->GetTextureStageState(0, D3DTSS_ADDRESSV, &addrV);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
    if (additive) {
        device->GetRenderState(D3DRS_SRCBLEND, &src);
        device->GetRenderState(D3DRS_DESTBLEND, &dst);
        // These factors add the picture, weighted by its alpha, to the screen, so black areas
        // change nothing.
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    }
    KorArt_Quad(device, x0, y0, x1, y1, tu0, tv0, tu1, tv1, colour);
    // The factors were read only for an additive draw; restoring them otherwise would write zeros.
    if (additive) {
        device->SetRenderState(D3DRS_SRCBLEND, src);
        device->SetRenderState(D3DRS_DESTBLEND, dst);
    }
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, addrU);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, addrV);
    KorArt_End(&st);
}
