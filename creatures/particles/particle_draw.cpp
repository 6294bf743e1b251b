// Drawing particle systems as textured point sprites from the one shared buffer:
// the states around the whole pass, and per system the states of its kind and up to
// five point lists, each with its own texture frame.
#include "creatures/particles/particles.h"

#include <cstring>

#include "colony/services/app_state.h"
#include "platform/d3d8.h"

namespace {

// Copies one system's particles to the start of the shared vertex buffer and draws them from there
// before the next system overwrites them. PART_Draw belongs between PART_BeginDraw, which sets the
// states of the pass, and PART_EndDraw. Around each system's draw calls, KindStatesBefore changes
// what its kind needs and KindStatesAfter returns to the pass's values, so a state added to the
// first needs its counterpart in the second.
const DWORD kParticleFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE;

// Direct3D takes float states as the raw bits in a DWORD: 1.0f must arrive as 0x3F800000, while a
// plain cast would pass 1, a size of almost zero.
void SetFloat(IDirect3DDevice8* d, D3DRENDERSTATETYPE state, float value) {
    DWORD bits;
    memcpy(&bits, &value, sizeof(bits));
    d->SetRenderState(state, bits);
}

// The cached texture of a frame; none for an index the emptied cache no longer holds.
IDirect3DTexture8* FrameTexture(const ParticleSystem* s, int frame) {
    // Only the cache index is checked here; the frame itself must lie below nFrames, which
    // PART_Draw ensures with its modulo.
    int at = s->pTexIdx[frame];
    return at < g_nParticleTextures ? g_pParticleTextures[at].pTexture : nullptr;
}

void KindStatesBefore(const ParticleSystem* s, IDirect3DDevice8* d) {
    switch (s->nKind) {
    case 0:
        SetFloat(d, D3DRS_POINTSIZE, 1.0f);
        // Kind 0 blends over the background instead of adding to it and writes depth; the alpha
        // test keeps rejected texels from leaving depth behind.
        d->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
        d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        d->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
        if (g_nRenderMode == 0)
            d->SetRenderState(D3DRS_FOGENABLE, TRUE);
        break;
    case 2:
        SetFloat(d, D3DRS_POINTSIZE, 0.8f);
        // Doubles the product of the stage's two colours, so 0.5 times 0.8 gives 0.8 instead of
        // 0.4.
        d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
        break;
    case 4:
        d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
        break;
    case 5:
    case 8:
        SetFloat(d, D3DRS_POINTSIZE, 0.7f);
        break;
    case 7:
        SetFloat(d, D3DRS_POINTSIZE, 8.0f);
        break;
    case 9:
        SetFloat(d, D3DRS_POINTSIZE, 6.0f);
        break;
    default:
        break;
    }
}

void KindStatesAfter(const ParticleSystem* s, IDirect3DDevice8* d) {
    switch (s->nKind) {
    case 0:
        d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
        d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
        d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
        d->SetRenderState(D3DRS_FOGENABLE, FALSE);
        break;
    case 2:
    case 7:
        SetFloat(d, D3DRS_POINTSIZE, 1.0f);
        // KindStatesBefore leaves the colour operation alone for kind 7, so for that kind only the
        // point size really needs undoing.
        d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        break;
    case 4:
        d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        break;
    case 5:
    case 8:
    case 9:
        SetFloat(d, D3DRS_POINTSIZE, 1.0f);
        break;
    default:
        break;
    }
}

}  // namespace

void PART_BeginDraw(IDirect3DDevice8* d, float maxPointSize) {
    (void)maxPointSize;
    // The size limit passed in has no effect; the pass clamps sizes to 1 .. 50 pixels below.
    if (!d)
        return;
    d->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, TRUE);
    d->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
    d->SetRenderState(D3DRS_POINTSCALEENABLE, TRUE);
    SetFloat(d, D3DRS_POINTSIZE_MIN, 1.0f);
    SetFloat(d, D3DRS_POINTSIZE_MAX, 50.0f);
    SetFloat(d, D3DRS_POINTSIZE, 1.0f);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    // Size on screen is viewport height * size / sqrt(A + B*d + C*d*d). At distance 10 the sum is
    // 331.5 and its root about 18.2, so size 1 on a 600-line viewport covers about 33 pixels; at
    // distance 1 it would be about 206 and is clamped to 50.
    SetFloat(d, D3DRS_POINTSCALE_A, 2.5f);
    SetFloat(d, D3DRS_POINTSCALE_B, 3.0f);
    SetFloat(d, D3DRS_POINTSCALE_C, 2.99f);
    d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_FOGENABLE, FALSE);
}

void PART_Draw(ParticleSystem* s, IDirect3DDevice8* d) {
    if (!s || !d || !s->pParticles || s->nCount == 0 || s->nKind == 6 || !g_pParticleVB)
        return;
    const UINT bytes = (UINT)s->nCount * (UINT)sizeof(ParticleVertex);
    D3DVERTEXBUFFER_DESC desc{};
    // A system larger than the buffer is skipped whole rather than drawn in part.
    if (FAILED(g_pParticleVB->GetDesc(&desc)) || desc.Size < bytes)
        return;
    BYTE* out = nullptr;
    if (FAILED(g_pParticleVB->Lock(0, bytes, &out, 0)) || !out)
        return;
    memcpy(out, s->pParticles, bytes);
    g_pParticleVB->Unlock();
    KindStatesBefore(s, d);
    d->SetStreamSource(0, g_pParticleVB, sizeof(ParticleVertex));
    d->SetVertexShader(kParticleFVF);
    if (s->nFrames > 0 && s->pTexIdx) {
        // Taking the smaller count gives each group at least one point and, as nCount is not 0
        // here, keeps the division below valid. With 13 particles and 5 frames, five groups of 2
        // are drawn and the last 3 points follow from index 10.
        int groups = s->nFrames < s->nCount ? s->nFrames : s->nCount;
        if (groups > 5)
            groups = 5;
        const int per = s->nCount / groups;
        for (int j = 0; j < groups; ++j) {
            // The frames wrap around: with 3 frames and nFrame at 2, the groups use frames 2, 0
            // and 1.
            d->SetTexture(0, FrameTexture(s, (s->nFrame + j) % s->nFrames));
            d->DrawPrimitive(D3DPT_POINTLIST, (UINT)(j * per), (UINT)per);
        }
        // The points the groups leave over take the last group's frame.
        const int rest = s->nCount - groups * per;
        if (rest > 0)
            d->DrawPrimitive(D3DPT_POINTLIST, (UINT)(groups * per), (UINT)rest);
    } else {
        d->SetTexture(0, nullptr);
        d->DrawPrimitive(D3DPT_POINTLIST, 0, s->nCount);
    }
    KindStatesAfter(s, d);
}

void PART_EndDraw(IDirect3DDevice8* d) {
    if (!d)
        return;
    d->SetRenderState(D3DRS_POINTSPRITEENABLE, FALSE);
    d->SetRenderState(D3DRS_POINTSCALEENABLE, FALSE);
    d->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    if (g_nRenderMode == 0)
        d->SetRenderState(D3DRS_FOGENABLE, TRUE);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, FALSE);
}
