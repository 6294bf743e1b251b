// Direct3D 8's default device state and the state lists of typed state blocks.
#include "compat/d3d8/d3d8_local.h"

#include <cstring>

namespace {

// Render states are stored as DWORDs, so float states carry the bit pattern and not a converted
// number: 1.0f becomes 0x3F800000, not 1.
DWORD FloatBits(float f) {
    DWORD d;
    memcpy(&d, &f, 4);
    return d;
}

// The render states of a pixel state block. The shade mode and the fog start, end and density are
// in the vertex list too; a block of all states sets those mask bits twice, with no further
// effect.
const D3DRENDERSTATETYPE kPixelStates[] = {
    D3DRS_ZENABLE, D3DRS_FILLMODE, D3DRS_SHADEMODE, D3DRS_LINEPATTERN, D3DRS_ZWRITEENABLE,
    D3DRS_ALPHATESTENABLE, D3DRS_LASTPIXEL, D3DRS_SRCBLEND, D3DRS_DESTBLEND, D3DRS_ZFUNC, D3DRS_ALPHAREF,
    D3DRS_ALPHAFUNC, D3DRS_DITHERENABLE, D3DRS_FOGSTART, D3DRS_FOGEND, D3DRS_FOGDENSITY, D3DRS_EDGEANTIALIAS,
    D3DRS_ALPHABLENDENABLE, D3DRS_ZBIAS, D3DRS_STENCILENABLE, D3DRS_STENCILFAIL, D3DRS_STENCILZFAIL,
    D3DRS_STENCILPASS, D3DRS_STENCILFUNC, D3DRS_STENCILREF, D3DRS_STENCILMASK, D3DRS_STENCILWRITEMASK,
    D3DRS_TEXTUREFACTOR, D3DRS_WRAP0, D3DRS_WRAP1, D3DRS_WRAP2, D3DRS_WRAP3, D3DRS_WRAP4, D3DRS_WRAP5,
    D3DRS_WRAP6, D3DRS_WRAP7, D3DRS_COLORWRITEENABLE, D3DRS_BLENDOP,
};

// The render states of a vertex state block, chosen in KorState_TypeMask. A state missing from
// both lists is captured by no typed block, not even one of all states.
const D3DRENDERSTATETYPE kVertexStates[] = {
    D3DRS_SHADEMODE, D3DRS_SPECULARENABLE, D3DRS_CULLMODE, D3DRS_FOGENABLE, D3DRS_FOGVERTEXMODE,
    D3DRS_FOGCOLOR, D3DRS_FOGTABLEMODE, D3DRS_FOGSTART, D3DRS_FOGEND, D3DRS_FOGDENSITY, D3DRS_RANGEFOGENABLE,
    D3DRS_AMBIENT, D3DRS_COLORVERTEX, D3DRS_CLIPPING, D3DRS_LIGHTING, D3DRS_NORMALIZENORMALS,
    D3DRS_LOCALVIEWER, D3DRS_EMISSIVEMATERIALSOURCE, D3DRS_AMBIENTMATERIALSOURCE,
    D3DRS_DIFFUSEMATERIALSOURCE, D3DRS_SPECULARMATERIALSOURCE, D3DRS_VERTEXBLEND, D3DRS_CLIPPLANEENABLE,
    D3DRS_SOFTWAREVERTEXPROCESSING, D3DRS_POINTSIZE, D3DRS_POINTSIZE_MIN, D3DRS_POINTSPRITEENABLE,
    D3DRS_POINTSCALEENABLE, D3DRS_POINTSCALE_A, D3DRS_POINTSCALE_B, D3DRS_POINTSCALE_C,
    D3DRS_MULTISAMPLEANTIALIAS, D3DRS_MULTISAMPLEMASK, D3DRS_PATCHEDGESTYLE, D3DRS_PATCHSEGMENTS,
    D3DRS_POINTSIZE_MAX, D3DRS_INDEXEDVERTEXBLENDENABLE, D3DRS_TWEENFACTOR, D3DRS_POSITIONORDER,
    D3DRS_NORMALORDER,
};

// The stage states that shape texture coordinates, and so belong to vertex processing.
const D3DTEXTURESTAGESTATETYPE kVertexStageStates[] = {D3DTSS_TEXCOORDINDEX, D3DTSS_TEXTURETRANSFORMFLAGS};

}  // namespace

// Brings the whole device state back to its starting values and drops the bound textures, streams
// and indices. The device uses it on creation, on Reset and in its destructor. It touches no GL
// state, so a caller that goes on drawing must mark cached pipeline state as stale afterwards.
void KorState_Defaults(KorDeviceState* s, bool bDepth, bool bSoftware, UINT width, UINT height) {
    // Zero is the default of each state not set below, such as fog, alpha blending and alpha
    // testing, which start off.
    memset(s->rs, 0, sizeof(s->rs));
    DWORD* rs = s->rs;
    // Depth testing starts on only if the device has an automatic depth buffer.
    rs[D3DRS_ZENABLE] = bDepth ? D3DZB_TRUE : D3DZB_FALSE;
    rs[D3DRS_FILLMODE] = D3DFILL_SOLID;
    rs[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    rs[D3DRS_ZWRITEENABLE] = TRUE;
    rs[D3DRS_LASTPIXEL] = TRUE;
    rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    rs[D3DRS_CULLMODE] = D3DCULL_CCW;
    rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_FOGEND] = FloatBits(1.0f);
    rs[D3DRS_FOGDENSITY] = FloatBits(1.0f);
    rs[D3DRS_STENCILFAIL] = D3DSTENCILOP_KEEP;
    rs[D3DRS_STENCILZFAIL] = D3DSTENCILOP_KEEP;
    rs[D3DRS_STENCILPASS] = D3DSTENCILOP_KEEP;
    rs[D3DRS_STENCILFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_STENCILMASK] = 0xFFFFFFFF;
    rs[D3DRS_STENCILWRITEMASK] = 0xFFFFFFFF;
    rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFF;
    rs[D3DRS_CLIPPING] = TRUE;
    rs[D3DRS_LIGHTING] = TRUE;
    rs[D3DRS_COLORVERTEX] = TRUE;
    rs[D3DRS_LOCALVIEWER] = TRUE;
    rs[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
    rs[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
    rs[D3DRS_AMBIENTMATERIALSOURCE] = D3DMCS_MATERIAL;
    rs[D3DRS_EMISSIVEMATERIALSOURCE] = D3DMCS_MATERIAL;
    rs[D3DRS_SOFTWAREVERTEXPROCESSING] = bSoftware ? TRUE : FALSE;
    rs[D3DRS_POINTSIZE] = FloatBits(1.0f);
    rs[D3DRS_POINTSIZE_MIN] = FloatBits(1.0f);
    rs[D3DRS_POINTSCALE_A] = FloatBits(1.0f);
    rs[D3DRS_MULTISAMPLEANTIALIAS] = TRUE;
    rs[D3DRS_MULTISAMPLEMASK] = 0xFFFFFFFF;
    rs[D3DRS_PATCHSEGMENTS] = FloatBits(1.0f);
    rs[D3DRS_POINTSIZE_MAX] = FloatBits(64.0f);
    rs[D3DRS_COLORWRITEENABLE] = 0x0000000F;
    rs[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
    rs[D3DRS_POSITIONORDER] = D3DORDER_CUBIC;
    rs[D3DRS_NORMALORDER] = D3DORDER_LINEAR;

    for (int i = 0; i < KOR_STAGES; ++i) {
        DWORD* t = s->tss[i];
        memset(t, 0, sizeof(s->tss[i]));
        // Only stage 0 works at first, multiplying the texture by the current colour. A disabled
        // colour operation ends the chain, so the later stages do nothing until they are set.
        t[D3DTSS_COLOROP] = i == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        t[D3DTSS_ALPHAOP] = i == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        t[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        t[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        t[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        t[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        t[D3DTSS_COLORARG0] = D3DTA_CURRENT;
        t[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
        t[D3DTSS_RESULTARG] = D3DTA_CURRENT;
        // Each stage starts with the coordinate set of its own number, so stage 2 reads set 2.
        // Zero from the memset would point them all at set 0.
        t[D3DTSS_TEXCOORDINDEX] = (DWORD)i;
        t[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
        t[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
        t[D3DTSS_ADDRESSW] = D3DTADDRESS_WRAP;
        t[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
        t[D3DTSS_MINFILTER] = D3DTEXF_POINT;
        t[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
        t[D3DTSS_MAXANISOTROPY] = 1;
        t[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
        // Setting null gives up the reference held by the binding. Reset depends on this when it
        // counts the resources still alive.
        s->textures[i].Set(nullptr);
    }
    s->view = s->proj = KorMatrix_Identity();
    for (D3DMATRIX& m : s->tex)
        m = KorMatrix_Identity();
    for (D3DMATRIX& m : s->world)
        m = KorMatrix_Identity();
    s->lights.clear();
    memset(&s->material, 0, sizeof(s->material));
    // The viewport starts over the whole back buffer with the full depth range; Clear is limited
    // to it as well.
    s->viewport = {0, 0, width, height, 0.0f, 1.0f};
    memset(s->clip, 0, sizeof(s->clip));
    for (KorStream& st : s->streams) {
        st.vb.Set(nullptr);
        st.stride = 0;
    }
    s->indices.Set(nullptr);
    s->baseVertex = 0;
    s->vertexShader = 0;
    s->pixelShader = 0;
}

// Marks what a state block of this type records, starting from an empty mask, so a type other than
// the three handled here records nothing.
void KorState_TypeMask(D3DSTATEBLOCKTYPE type, const KorDeviceState& s, KorStateMask* m) {
    *m = KorStateMask();
    const bool all = type == D3DSBT_ALL;
    if (all || type == D3DSBT_PIXELSTATE) {
        for (D3DRENDERSTATETYPE r : kPixelStates)
            m->rs.set(r);
        // Stage states lie in one flat bit set at stage * KOR_TSS_COUNT + state. Value 12 is
        // skipped because the enumeration has a gap there, between the texture coordinate index
        // (11) and the first address mode (13).
        for (int i = 0; i < KOR_STAGES; ++i)
            for (int t = D3DTSS_COLOROP; t <= D3DTSS_RESULTARG; ++t)
                if (t != 12)
                    m->tss.set(i * KOR_TSS_COUNT + t);
        m->pixelShader = true;
    }
    if (all || type == D3DSBT_VERTEXSTATE) {
        for (D3DRENDERSTATETYPE r : kVertexStates)
            m->rs.set(r);
        for (int i = 0; i < KOR_STAGES; ++i)
            for (D3DTEXTURESTAGESTATETYPE t : kVertexStageStates)
                m->tss.set(i * KOR_TSS_COUNT + t);
        // Takes only the lights that exist in the state now; one added to the device later is not
        // part of this mask.
        for (const auto& l : s.lights)
            m->lights[l.first] = true;
        m->vertexShader = true;
    }
    // Transforms, material, viewport, clip planes and bound resources belong to neither smaller
    // type, so only a block of all states holds them.
    if (all) {
        m->view = m->proj = true;
        m->tex.set();
        m->world.set();
        m->material = m->viewport = true;
        m->clip.set();
        m->textures.set();
        m->streams.set();
        m->indices = true;
    }
}
