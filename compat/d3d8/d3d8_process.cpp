// ProcessVertices: Direct3D 8's software vertex processing on the processor, from
// the current streams into a buffer of pre-transformed vertices.
#include "compat/d3d8/d3d8_device.h"

#include <cmath>
#include <cstring>

namespace {

// One input of one vertex as four floats (missing components 0, w 1).
void ReadFloats(const KorVertexInputDesc& d, const BYTE* p, float out[4]) {
    // Filled first because the cases below write just the components the type has; a FLOAT2 leaves
    // z at 0 and w at 1.
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
    switch (d.type) {
    case D3DVSDT_FLOAT1:
    case D3DVSDT_FLOAT2:
    case D3DVSDT_FLOAT3:
    case D3DVSDT_FLOAT4:
        memcpy(out, p, KorVertex_TypeSize(d.type));
        break;
    case D3DVSDT_SHORT2:
    case D3DVSDT_SHORT4:
        // The values stay whole numbers, so a stored 300 becomes 300.0.
        for (UINT i = 0; i < (d.type == D3DVSDT_SHORT2 ? 2u : 4u); ++i) {
            int16_t v;
            memcpy(&v, p + 2 * i, 2);
            out[i] = v;
        }
        break;
    // Remaining types are read as four unsigned bytes without scaling, so 255 becomes 255.0.
    // Diffuse and specular go through ReadColor instead, which keeps them packed.
    default:
        for (int i = 0; i < 4; ++i)
            out[i] = p[i];
        break;
    }
}

DWORD ReadColor(const BYTE* p) {
    DWORD c;
    memcpy(&c, p, 4);
    return c;
}

// Render states carry floats as raw bits in a DWORD, so the bits are copied, not converted:
// 0x3F800000 gives 1.0.
float FloatOf(DWORD d) {
    float f;
    memcpy(&f, &d, 4);
    return f;
}

}  // namespace

// Each refusal comes before the first write, so a failed call leaves the destination unchanged.
// Matrices, lights and fog choice are worked out once, then reused for each vertex.
HRESULT KorDevice8::ProcessVertices(UINT SrcStartIndex, UINT DestIndex, UINT VertexCount,
                                    IDirect3DVertexBuffer8* pDestBuffer, DWORD Flags) {
    (void)Flags;
    KorVertexBuffer8* dst = static_cast<KorVertexBuffer8*>(pDestBuffer);
    const KorVertexLayout* src = CurrentLayout();
    if (!dst || dst->Device() != this || !src || src->bPretransformed || !SoftwareProcessing())
        return D3DERR_INVALIDCALL;
    // The destination's FVF decides what is written. It must hold a pre-transformed position,
    // since 16 bytes of x, y, z and rhw go to that offset.
    KorVertexLayout out;
    if (!KorFvf_Layout(dst->Fvf(), &out) || !out.bPretransformed)
        return D3DERR_INVALIDCALL;
    // Must come before the source check, where SrcStartIndex + VertexCount - 1 would wrap for a
    // count and start of 0.
    if (VertexCount == 0)
        return D3D_OK;
    const UINT outStride = out.streamSize[0];
    // Widened to 64 bits so that a huge DestIndex cannot wrap past the check.
    if (((uint64_t)DestIndex + VertexCount) * outStride > dst->Size())
        return D3DERR_INVALIDCALL;
    const BYTE* base[KOR_STREAMS] = {};
    UINT stride[KOR_STREAMS] = {};
    for (int s = 0; s < KOR_STREAMS; ++s) {
        if (!src->streamSize[s])
            continue;
        KorVertexBuffer8* vb = m_state.streams[s].vb.Get();
        stride[s] = m_state.streams[s].stride;
        // The last vertex needs its own bytes but not a full stride: 3 vertices from index 0 with
        // stride 32 and size 24 need 2 * 32 + 24 = 88 bytes.
        if (!vb || ((uint64_t)SrcStartIndex + VertexCount - 1) * stride[s] + src->streamSize[s] > vb->Size())
            return D3DERR_INVALIDCALL;
        base[s] = vb->Bytes();
    }

    const KorDeviceState& st = m_state;
    const D3DMATRIX wv = KorMatrix_Multiply(st.world[0], st.view);
    float nm[9];
    KorMatrix_NormalMatrix(wv, nm);
    const D3DLIGHT8* active[KOR_MAX_ACTIVE_LIGHTS];
    const int nLights = KorPipeline_ActiveLights(st, active);
    KorEyeLight lights[KOR_MAX_ACTIVE_LIGHTS];
    for (int i = 0; i < nLights; ++i)
        KorLight_ToEye(*active[i], st.view, &lights[i]);
    // Tweening needs both the render state and a second position in the layout; otherwise the
    // factor goes unused.
    const bool bTween = st.rs[D3DRS_VERTEXBLEND] == D3DVBF_TWEENING && src->in[KOR_VI_POSITION2].bPresent;
    const float tween = FloatOf(st.rs[D3DRS_TWEENFACTOR]);
    const bool bFog = st.rs[D3DRS_FOGENABLE] && st.rs[D3DRS_FOGTABLEMODE] == D3DFOG_NONE &&
                      st.rs[D3DRS_FOGVERTEXMODE] != D3DFOG_NONE;
    const D3DVIEWPORT8& vp = st.viewport;

    BYTE* outBytes = dst->Bytes() + (size_t)DestIndex * outStride;
    for (UINT v = 0; v < VertexCount; ++v) {
        // Call this just for inputs that are present, as the base of a stream the layout does not
        // use is null.
        auto at = [&](int input) {
            const KorVertexInputDesc& d = src->in[input];
            return base[d.stream] + (size_t)(SrcStartIndex + v) * stride[d.stream] + d.offset;
        };
        float pos[4], nrm[4] = {0, 0, 0, 0};
        ReadFloats(src->in[KOR_VI_POSITION], at(KOR_VI_POSITION), pos);
        const bool bNormal = src->in[KOR_VI_NORMAL].bPresent;
        if (bNormal)
            ReadFloats(src->in[KOR_VI_NORMAL], at(KOR_VI_NORMAL), nrm);
        if (bTween) {
            float p2[4], n2[4] = {0, 0, 0, 0};
            ReadFloats(src->in[KOR_VI_POSITION2], at(KOR_VI_POSITION2), p2);
            // Without a second normal the first serves as both ends, so the blend below leaves it
            // unchanged.
            if (bNormal && src->in[KOR_VI_NORMAL2].bPresent)
                ReadFloats(src->in[KOR_VI_NORMAL2], at(KOR_VI_NORMAL2), n2);
            else
                memcpy(n2, nrm, sizeof(n2));
            for (int c = 0; c < 3; ++c) {
                pos[c] += (p2[c] - pos[c]) * tween;
                nrm[c] += (n2[c] - nrm[c]) * tween;
            }
        }
        // The position's w is taken as 1 whatever the stream holds.
        KorVec4 eye = KorMatrix_Transform({pos[0], pos[1], pos[2], 1.0f}, wv);
        KorVec4 clip = KorMatrix_Transform(eye, st.proj);
        // The viewport transform to screen pixels; a vertex on the eye plane keeps rhw 0.
        float rhw = clip.w != 0.0f ? 1.0f / clip.w : 0.0f;
        // With X 0, Width 640, clip.x 2 and clip.w 4, rhw is 0.25 and sx is 1.5 * 320 = 480. The y
        // term is subtracted because clip space points up and screen rows run down.
        float sx = vp.X + (1.0f + clip.x * rhw) * vp.Width * 0.5f;
        float sy = vp.Y + (1.0f - clip.y * rhw) * vp.Height * 0.5f;
        float sz = vp.MinZ + clip.z * rhw * (vp.MaxZ - vp.MinZ);

        KorLitInput in = {};
        in.eye[0] = eye.x, in.eye[1] = eye.y, in.eye[2] = eye.z;
        in.bNormal = bNormal;
        // The normal is multiplied as a row vector and keeps whatever length the matrix gives it.
        for (int r = 0; r < 3; ++r)
            in.normal[r] = nrm[0] * nm[r] + nrm[1] * nm[3 + r] + nrm[2] * nm[6 + r];
        in.bDiffuse = src->in[KOR_VI_DIFFUSE].bPresent;
        in.bSpecular = src->in[KOR_VI_SPECULAR].bPresent;
        if (in.bDiffuse)
            in.diffuse = ReadColor(at(KOR_VI_DIFFUSE));
        if (in.bSpecular)
            in.specular = ReadColor(at(KOR_VI_SPECULAR));
        DWORD diffuse, specular;
        KorLight_Vertex(st, lights, nLights, in, &diffuse, &specular);
        // Runs after lighting, because the fog factor replaces the alpha byte of the finished
        // specular colour. A factor of 0.5 gives 128, stored as 0x80 in the top byte.
        if (bFog) {
            float d = st.rs[D3DRS_RANGEFOGENABLE] ? std::sqrt(eye.x * eye.x + eye.y * eye.y + eye.z * eye.z) : eye.z;
            float f = KorFog_Factor(st.rs[D3DRS_FOGVERTEXMODE], d, FloatOf(st.rs[D3DRS_FOGSTART]),
                                    FloatOf(st.rs[D3DRS_FOGEND]), FloatOf(st.rs[D3DRS_FOGDENSITY]));
            specular = (specular & 0x00FFFFFFu) | ((DWORD)(f * 255.0f + 0.5f) << 24);
        }

        BYTE* o = outBytes + (size_t)v * outStride;
        // Fields of the destination format that get no value below, such as a texture set the
        // source lacks, are left as zero.
        memset(o, 0, outStride);
        const float screen[4] = {sx, sy, sz, rhw};
        memcpy(o + out.in[KOR_VI_POSITION].offset, screen, 16);
        if (out.in[KOR_VI_DIFFUSE].bPresent)
            memcpy(o + out.in[KOR_VI_DIFFUSE].offset, &diffuse, 4);
        if (out.in[KOR_VI_SPECULAR].bPresent)
            memcpy(o + out.in[KOR_VI_SPECULAR].offset, &specular, 4);
        // The render state supplies the size unless the source vertex has its own, which then
        // overwrites it.
        if (out.in[KOR_VI_PSIZE].bPresent) {
            float ps[4] = {FloatOf(st.rs[D3DRS_POINTSIZE]), 0, 0, 0};
            if (src->in[KOR_VI_PSIZE].bPresent)
                ReadFloats(src->in[KOR_VI_PSIZE], at(KOR_VI_PSIZE), ps);
            memcpy(o + out.in[KOR_VI_PSIZE].offset, ps, 4);
        }
        for (int t = 0; t < 8; ++t) {
            const KorVertexInputDesc& od = out.in[KOR_VI_TEX0 + t];
            const KorVertexInputDesc& sd = src->in[KOR_VI_TEX0 + t];
            if (!od.bPresent || !sd.bPresent)
                continue;
            float tc[4];
            ReadFloats(sd, at(KOR_VI_TEX0 + t), tc);
            UINT n = KorVertex_TypeSize(od.type);
            UINT have = KorVertex_TypeSize(sd.type);
            memcpy(o + od.offset, tc, n < have ? n : have);
        }
    }
    // Records the written bytes so that the next GlBuffer call uploads them: 5 vertices at index
    // 10 with stride 32 mark 320 to 480. The size check above keeps these products within a UINT.
    dst->MarkDirty(DestIndex * outStride, (DestIndex + VertexCount) * outStride);
    return D3D_OK;
}
