// Drawing: checks of every draw against its buffers, the vertex streams as GL
// attributes, the GL state of the render states, texture samplers, and the draws.
#include "compat/d3d8/d3d8_device.h"

#include <algorithm>
#include <cstring>

namespace {

// Indices a primitive type needs for a primitive count; 0 for an unknown type.
UINT IndexCount(D3DPRIMITIVETYPE type, UINT n) {
    // Lists need separate vertices for each primitive, while strips and fans share them: 4
    // triangles take 12 indices as a list but 6 as a strip. The public draws also pass n = 1 just
    // to test the type, since each known type then gives a non-zero count.
    switch (type) {
    case D3DPT_POINTLIST: return n;
    case D3DPT_LINELIST: return 2 * n;
    case D3DPT_LINESTRIP: return n + 1;
    case D3DPT_TRIANGLELIST: return 3 * n;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return n + 2;
    default: return 0;
    }
}

// There is no failure value: a type not named here becomes a fan, so unknown types must be
// rejected through IndexCount before this is called.
GLenum GlMode(D3DPRIMITIVETYPE type) {
    switch (type) {
    case D3DPT_POINTLIST: return GL_POINTS;
    case D3DPT_LINELIST: return GL_LINES;
    case D3DPT_LINESTRIP: return GL_LINE_STRIP;
    case D3DPT_TRIANGLELIST: return GL_TRIANGLES;
    case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    default: return GL_TRIANGLE_FAN;
    }
}

GLenum GlCompare(DWORD f) {
    switch (f) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
    }
}

// D3DBLEND_BOTHSRCALPHA and D3DBLEND_BOTHINVSRCALPHA set two factors at once and so fall to GL_ONE
// here; ApplyRasterState replaces both factors when it meets them.
GLenum GlBlend(DWORD b) {
    switch (b) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
    }
}

GLenum GlBlendOp(DWORD op) {
    switch (op) {
    case D3DBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN: return GL_MIN;
    case D3DBLENDOP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

// The names cross over. GL_INCR stops at the largest stencil value, so it matches INCRSAT, while
// Direct3D's plain INCR goes from 255 back to 0 and needs GL_INCR_WRAP. The two decrements are
// paired the same way.
GLenum GlStencilOp(DWORD op) {
    switch (op) {
    case D3DSTENCILOP_ZERO: return GL_ZERO;
    case D3DSTENCILOP_REPLACE: return GL_REPLACE;
    case D3DSTENCILOP_INCRSAT: return GL_INCR;
    case D3DSTENCILOP_DECRSAT: return GL_DECR;
    case D3DSTENCILOP_INVERT: return GL_INVERT;
    case D3DSTENCILOP_INCR: return GL_INCR_WRAP;
    case D3DSTENCILOP_DECR: return GL_DECR_WRAP;
    default: return GL_KEEP;
    }
}

GLint GlWrap(DWORD a) {
    switch (a) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    // Without the GL mode for it, mirror-once becomes plain mirroring. The two agree for
    // coordinates from -1 to 1; beyond that the fallback repeats instead of holding the edge.
    case D3DTADDRESS_MIRRORONCE: return g_Gl.bMirrorClamp ? GL_MIRROR_CLAMP_TO_EDGE : GL_MIRRORED_REPEAT;
    default: return GL_REPEAT;
    }
}

// The size, type and normalized arguments that VertexAttribPointer takes for one vertex element.
struct GlAttribType {
    GLint size;
    GLenum type;
    GLboolean normalized;
};

GlAttribType AttribType(BYTE t) {
    switch (t) {
    case D3DVSDT_FLOAT1: return {1, GL_FLOAT, GL_FALSE};
    case D3DVSDT_FLOAT2: return {2, GL_FLOAT, GL_FALSE};
    case D3DVSDT_FLOAT3: return {3, GL_FLOAT, GL_FALSE};
    case D3DVSDT_FLOAT4: return {4, GL_FLOAT, GL_FALSE};
    // Normalized, so a byte of 255 reaches the shader as 1.0, while UBYTE4 keeps it as 255.0. The
    // components arrive in memory order, which for a D3DCOLOR is blue, green, red, alpha; no swap
    // is made here.
    case D3DVSDT_D3DCOLOR: return {4, GL_UNSIGNED_BYTE, GL_TRUE};
    case D3DVSDT_UBYTE4: return {4, GL_UNSIGNED_BYTE, GL_FALSE};
    case D3DVSDT_SHORT2: return {2, GL_SHORT, GL_FALSE};
    default: return {4, GL_SHORT, GL_FALSE};
    }
}

// Stores the wanted value as it answers, so a caller that gets true has to make the GL call, or
// the cache no longer matches GL. With bValid false the old value is ignored and even an equal one
// counts as changed.
template <class T>
bool Differs(T& cached, T want, bool bValid) {
    if (bValid && cached == want)
        return false;
    cached = want;
    return true;
}

void Toggle(GLenum cap, bool on) {
    if (on)
        g_Gl.Enable(cap);
    else
        g_Gl.Disable(cap);
}

}  // namespace

// The vertex inputs as GL attributes, each stream checked to hold every vertex the
// draw reads (base + lastVertex); stream 0 comes from memory for the UP draws.
bool KorDevice8::BindStreams(const KorVertexLayout& layout, UINT base, UINT lastVertex, const void* upVertices,
                             UINT upStride) {
    // One bit for each input in use. Arrays are enabled and disabled only after every stream has
    // passed its check, so an early false leaves attribMask in step with GL.
    GLuint want = 0;
    for (int i = 0; i < KOR_VI_COUNT; ++i) {
        const KorVertexInputDesc& d = layout.in[i];
        if (!d.bPresent)
            continue;
        const UINT s = d.stream;
        const BYTE* bytes;
        GLuint buffer = 0;
        UINT stride;
        if (upVertices && s == 0) {
            // Memory from the application comes without a size, so no range check is made in this
            // branch. Inputs on other streams still come from their bound buffers and are checked.
            bytes = static_cast<const BYTE*>(upVertices);
            stride = upStride;
        } else {
            KorVertexBuffer8* vb = m_state.streams[s].vb.Get();
            if (!vb)
                return false;
            stride = m_state.streams[s].stride;
            // The last vertex needs only the bytes the layout reads, not a full stride: base 100,
            // last vertex 49, stride 32 and 24 bytes read need 149 * 32 + 24 = 4792 bytes. The
            // 64-bit sum keeps large indices from wrapping round to a small, passing size.
            uint64_t need = ((uint64_t)base + lastVertex) * stride + layout.streamSize[s];
            if (need > vb->Size())
                return false;
            // A result of 0 means there is no GL buffer for this data, and the attribute then
            // points straight at the bytes held in memory.
            buffer = vb->GlBuffer(GL_ARRAY_BUFFER, vb->Pool(), vb->Usage());
            bytes = buffer ? nullptr : vb->Bytes();
        }
        GlAttribType t = AttribType(d.type);
        // The base vertex goes into the pointer because the GL draws used here take no base of
        // their own: base 100, stride 32 and element offset 12 give 3212.
        size_t offset = (size_t)base * stride + d.offset;
        // VertexAttribPointer records the buffer bound at the time of the call, so the binding
        // comes first. With a buffer bound GL reads the pointer as an offset into it; with 0 bound
        // it is a real address, which is why 0 is bound too.
        g_Gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
        g_Gl.VertexAttribPointer((GLuint)i, t.size, t.type, t.normalized, (GLsizei)stride,
                                 buffer ? reinterpret_cast<const void*>(offset) : bytes + offset);
        want |= 1u << i;
    }
    // Only the differences are sent: with have = 0111 and want = 0101 in binary, just input 1 is
    // disabled. An input left enabled would let GL fetch through a pointer from an earlier draw.
    const GLuint have = m_gl.attribMask;
    for (int i = 0; i < KOR_VI_COUNT; ++i) {
        GLuint bit = 1u << i;
        if ((want & bit) && !(have & bit))
            g_Gl.EnableVertexAttribArray((GLuint)i);
        else if (!(want & bit) && (have & bit))
            g_Gl.DisableVertexAttribArray((GLuint)i);
    }
    m_gl.attribMask = want;
    return true;
}

// Compares each wanted value with m_gl, the copy of what was last sent, and calls GL only for
// changes. It has to run before Draw selects the program, because the rebuild below resets
// m_boundProgram.
void KorDevice8::ApplyRasterState(const KorPipelineKey& key) {
    KorGlCache& c = m_gl;
    const bool v = c.bValid;
    const DWORD* rs = m_state.rs;
    // With the cache invalid, nothing is assumed about the context. This block sets the state that
    // the rest of the method relies on but does not send again.
    if (!v) {
        g_Gl.BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        g_Gl.Enable(GL_SCISSOR_TEST);
        g_Gl.Enable(GL_VERTEX_PROGRAM_POINT_SIZE);
        g_Gl.PointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);
        if (g_Gl.ProvokingVertex)
            g_Gl.ProvokingVertex(GL_FIRST_VERTEX_CONVENTION);  // flat shading takes the first vertex
        // GL transforms a clip plane by the modelview matrix when it is given. The identity keeps
        // the camera-space planes below as computed.
        g_Gl.MatrixMode(GL_MODELVIEW);
        g_Gl.LoadIdentity();
        g_Gl.FrontFace(GL_CCW);
        // No program has this name, so Draw's comparison fails and UseProgram is called again.
        m_pipeline.m_boundProgram = 0;
        for (GLuint i = 0; i < KOR_VI_COUNT; ++i)
            g_Gl.DisableVertexAttribArray(i);
        c.attribMask = 0;
    }
    const D3DVIEWPORT8& vp = m_state.viewport;
    // Y is passed on without a flip, since the picture is stored upside down for GL and Direct3D's
    // top rows are GL's bottom rows.
    GLint rect[4] = {(GLint)vp.X, (GLint)vp.Y, (GLint)vp.Width, (GLint)vp.Height};
    if (!v || memcmp(c.viewport, rect, sizeof(rect)) != 0) {
        memcpy(c.viewport, rect, sizeof(rect));
        // The scissor follows the viewport because GL clips primitives to the viewport but lets
        // wide points and lines spill over its edge.
        memcpy(c.scissor, rect, sizeof(rect));
        g_Gl.Viewport(rect[0], rect[1], rect[2], rect[3]);
        g_Gl.Scissor(rect[0], rect[1], rect[2], rect[3]);
    }
    // Pre-transformed depth is final; others map into the viewport's depth range.
    float range[2] = {key.pretransformed ? 0.0f : vp.MinZ, key.pretransformed ? 1.0f : vp.MaxZ};
    if (!v || memcmp(c.depthRange, range, sizeof(range)) != 0) {
        memcpy(c.depthRange, range, sizeof(range));
        g_Gl.DepthRange(range[0], range[1]);
    }
    // The back buffer is drawn upside down to GL, which turns Direct3D's clockwise into GL's front.
    DWORD cull = rs[D3DRS_CULLMODE];
    if (Differs(c.cullOn, cull == D3DCULL_CW || cull == D3DCULL_CCW, v))
        Toggle(GL_CULL_FACE, c.cullOn);
    // D3DCULL_CW removes clockwise triangles, which are front faces here, hence GL_FRONT. The face
    // is compared only while culling is on.
    if (c.cullOn && Differs(c.cull, (GLenum)(cull == D3DCULL_CW ? GL_FRONT : GL_BACK), v))
        g_Gl.CullFace(c.cull);
    DWORD fill = rs[D3DRS_FILLMODE];
    if (Differs(c.polygonMode, (GLenum)(fill == D3DFILL_POINT ? GL_POINT : fill == D3DFILL_WIREFRAME ? GL_LINE : GL_FILL),
                v))
        g_Gl.PolygonMode(GL_FRONT_AND_BACK, c.polygonMode);
    if (Differs(c.shade, (GLenum)(rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH), v))
        g_Gl.ShadeModel(c.shade);
    // The depth test needs the render state, a depth buffer asked for in the present parameters
    // and one really attached; if one of them is absent, the draw goes on without the test.
    bool depthOn = rs[D3DRS_ZENABLE] != D3DZB_FALSE && m_pp.EnableAutoDepthStencil && m_bDepthAttached;
    if (Differs(c.depthOn, depthOn, v))
        Toggle(GL_DEPTH_TEST, depthOn);
    if (Differs(c.depthWrite, rs[D3DRS_ZWRITEENABLE] != 0, v))
        g_Gl.DepthMask(c.depthWrite ? GL_TRUE : GL_FALSE);
    if (Differs(c.depthFunc, GlCompare(rs[D3DRS_ZFUNC]), v))
        g_Gl.DepthFunc(c.depthFunc);
    if (Differs(c.blendOn, rs[D3DRS_ALPHABLENDENABLE] != 0, v))
        Toggle(GL_BLEND, c.blendOn);
    GLenum src = GlBlend(rs[D3DRS_SRCBLEND]), dst = GlBlend(rs[D3DRS_DESTBLEND]);
    // These two source values also decide the destination factor, so whatever D3DRS_DESTBLEND
    // holds is overridden.
    if (rs[D3DRS_SRCBLEND] == D3DBLEND_BOTHSRCALPHA)
        src = GL_SRC_ALPHA, dst = GL_ONE_MINUS_SRC_ALPHA;
    else if (rs[D3DRS_SRCBLEND] == D3DBLEND_BOTHINVSRCALPHA)
        src = GL_ONE_MINUS_SRC_ALPHA, dst = GL_SRC_ALPHA;
    // Both comparisons run before the test. Written as one || expression, a changed source would
    // skip the second call and leave blendDst out of date when BlendFunc sends it. The stencil
    // groups below follow the same pattern.
    bool bs = Differs(c.blendSrc, src, v);
    bool bd = Differs(c.blendDst, dst, v);
    if (bs || bd)
        g_Gl.BlendFunc(c.blendSrc, c.blendDst);
    if (Differs(c.blendOp, GlBlendOp(rs[D3DRS_BLENDOP]), v))
        g_Gl.BlendEquation(c.blendOp);
    // Of the depth formats accepted, only D24S8 carries stencil bits, so the stencil test stays
    // off for the others whatever the render state says.
    bool stencilOn = rs[D3DRS_STENCILENABLE] && m_pp.EnableAutoDepthStencil &&
                     m_pp.AutoDepthStencilFormat == D3DFMT_D24S8 && m_bDepthAttached;
    if (Differs(c.stencilOn, stencilOn, v))
        Toggle(GL_STENCIL_TEST, stencilOn);
    if (stencilOn) {
        bool f1 = Differs(c.stencilFunc, GlCompare(rs[D3DRS_STENCILFUNC]), v);
        // The stencil buffer has 8 bits, so only the low byte of the reference counts: 0x1FF is
        // sent as 0xFF.
        bool f2 = Differs(c.stencilRef, (GLint)(rs[D3DRS_STENCILREF] & 0xFF), v);
        bool f3 = Differs(c.stencilMask, (GLuint)rs[D3DRS_STENCILMASK], v);
        if (f1 || f2 || f3)
            g_Gl.StencilFunc(c.stencilFunc, c.stencilRef, c.stencilMask);
        bool o1 = Differs(c.stencilFail, GlStencilOp(rs[D3DRS_STENCILFAIL]), v);
        bool o2 = Differs(c.stencilZFail, GlStencilOp(rs[D3DRS_STENCILZFAIL]), v);
        bool o3 = Differs(c.stencilPass, GlStencilOp(rs[D3DRS_STENCILPASS]), v);
        if (o1 || o2 || o3)
            g_Gl.StencilOp(c.stencilFail, c.stencilZFail, c.stencilPass);
        if (Differs(c.stencilWriteMask, (GLuint)rs[D3DRS_STENCILWRITEMASK], v))
            g_Gl.StencilMask(c.stencilWriteMask);
    }
    // For a back buffer without alpha, a full mask of 0xF becomes 0x7, so draws write colour and
    // leave the stored alpha alone.
    GLuint mask = rs[D3DRS_COLORWRITEENABLE] & 0xF;
    if (m_pp.BackBufferFormat != D3DFMT_A8R8G8B8)
        mask &= ~(GLuint)D3DCOLORWRITEENABLE_ALPHA;  // the alpha of the storage stays 1.0
    if (Differs(c.colorMask, mask, v))
        g_Gl.ColorMask((mask & D3DCOLORWRITEENABLE_RED) != 0, (mask & D3DCOLORWRITEENABLE_GREEN) != 0,
                       (mask & D3DCOLORWRITEENABLE_BLUE) != 0, (mask & D3DCOLORWRITEENABLE_ALPHA) != 0);
    if (Differs(c.dither, rs[D3DRS_DITHERENABLE] != 0, v))
        Toggle(GL_DITHER, c.dither);
    // A ZBIAS of 4 becomes an offset of -4 units, the smallest depth steps GL can resolve. The
    // slope factor stays 0, so the shift does not depend on the polygon's tilt.
    float bias = (float)rs[D3DRS_ZBIAS];
    if (Differs(c.offsetOn, bias != 0.0f, v))
        Toggle(GL_POLYGON_OFFSET_FILL, c.offsetOn);
    if (c.offsetOn && Differs(c.offsetUnits, bias, v))
        g_Gl.PolygonOffset(0.0f, -bias);  // a larger bias draws nearer
    if (Differs(c.pointSprite, key.pointSprite != 0, v))
        Toggle(GL_POINT_SPRITE, c.pointSprite);
    // With planes in use they are sent on every draw, because a plane or the view matrix can
    // change while the mask stays the same. When the mask drops to 0, the loop runs once to switch
    // them all off.
    if (Differs(c.clipMask, (GLuint)key.clipMask, v) || key.clipMask) {
        for (int i = 0; i < KOR_CLIP_PLANES; ++i) {
            bool on = (key.clipMask >> i) & 1;
            Toggle(GL_CLIP_PLANE0 + i, on);
            if (!on)
                continue;
            // Planes are given in world space; the shader clips in camera space.
            D3DMATRIX inv;
            // A view matrix without an inverse leaves the planes as they were given.
            if (!KorMatrix_Inverse(m_state.view, &inv))
                inv = KorMatrix_Identity();
            const float* p = m_state.clip[i];
            GLdouble e[4];
            // With row vectors, a camera-space point times the inverse view is the world point.
            // Putting that into the plane equation gives each coefficient as a row of the inverse
            // dotted with the plane, so the signed distance of a point is unchanged.
            for (int r = 0; r < 4; ++r)
                e[r] = inv.m[r][0] * p[0] + inv.m[r][1] * p[1] + inv.m[r][2] * p[2] + inv.m[r][3] * p[3];
            g_Gl.ClipPlane(GL_CLIP_PLANE0 + i, e);
        }
    }
    // From here on only differences are sent, so code that changes this GL state elsewhere has to
    // clear bValid or update the cache.
    c.bValid = true;
}

void KorDevice8::ApplySamplers(const KorPipelineKey& key) {
    for (int i = 0; i < key.nStages; ++i) {
        if (!key.stage[i].hasTexture)
            continue;
        // The pointer is used without a null check; this relies on hasTexture being set only for
        // stages that have a texture.
        KorTexture8* t = m_state.textures[i].Get();
        const DWORD* ts = m_state.tss[i];
        g_Gl.ActiveTexture(GL_TEXTURE0 + i);
        // The result is not needed, but the call is: the parameter calls below act on whatever
        // texture is bound to the active unit, so it has to leave this one bound there.
        t->GlTexture();
        // GL keeps filters and wrap modes in the texture object, not in the unit, so the cache
        // belongs to the texture and stays right when it moves to another stage.
        KorTexture8::SamplerCache& sc = t->m_sampler;
        DWORD minF = ts[D3DTSS_MINFILTER], magF = ts[D3DTSS_MAGFILTER], mipF = ts[D3DTSS_MIPFILTER];
        bool minLinear = minF == D3DTEXF_LINEAR || minF == D3DTEXF_ANISOTROPIC || minF > D3DTEXF_ANISOTROPIC;
        GLint minGl = minLinear ? GL_LINEAR : GL_NEAREST;
        // GL folds both Direct3D filters into one value: linear MINFILTER with point MIPFILTER
        // gives GL_LINEAR_MIPMAP_NEAREST. With no mip filter the plain value stays and only the
        // base level is sampled.
        if (mipF == D3DTEXF_POINT)
            minGl = minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        else if (mipF >= D3DTEXF_LINEAR)
            minGl = minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        GLint magGl = magF == D3DTEXF_POINT || magF == D3DTEXF_NONE ? GL_NEAREST : GL_LINEAR;
        if (sc.minFilter != minGl)
            g_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sc.minFilter = minGl);
        if (sc.magFilter != magGl)
            g_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sc.magFilter = magGl);
        GLint ws = GlWrap(ts[D3DTSS_ADDRESSU]), wt = GlWrap(ts[D3DTSS_ADDRESSV]);
        if (sc.wrapS != ws)
            g_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, sc.wrapS = ws);
        if (sc.wrapT != wt)
            g_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, sc.wrapT = wt);
        GLint top = (GLint)t->GetLevelCount() - 1;
        // The coarser of the stage's limit and the texture's own LOD wins, held to the last level:
        // with 4 levels, MAXMIPLEVEL 1 and LOD 5, the base is 3.
        GLint base = std::min<GLint>((GLint)std::max<DWORD>(ts[D3DTSS_MAXMIPLEVEL], t->GetLOD()), top);
        if (sc.baseLevel != base)
            g_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, sc.baseLevel = base);
        // The border colour matters only when a border wrap mode is used, so it is not sent
        // otherwise. bBorderSet forces the first upload even if the cached colour happens to
        // match.
        if ((ws == GL_CLAMP_TO_BORDER || wt == GL_CLAMP_TO_BORDER) &&
            (!sc.bBorderSet || sc.border != ts[D3DTSS_BORDERCOLOR])) {
            DWORD b = ts[D3DTSS_BORDERCOLOR];
            float col[4] = {((b >> 16) & 255) / 255.0f, ((b >> 8) & 255) / 255.0f, (b & 255) / 255.0f,
                            (b >> 24) / 255.0f};
            g_Gl.TexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, col);
            sc.border = b;
            sc.bBorderSet = true;
        }
        if (g_Gl.bAnisotropy) {
            // Direct3D applies MAXANISOTROPY only under an anisotropic filter.
            float a = 1.0f;
            // The ratio is kept between 1 and what GL allows: a setting of 0 becomes 1, and 16
            // becomes 8 where GL's limit is 8.
            if (minF == D3DTEXF_ANISOTROPIC || magF == D3DTEXF_ANISOTROPIC)
                a = std::min((float)std::max<DWORD>(ts[D3DTSS_MAXANISOTROPY], 1), g_Gl.fMaxAnisotropy);
            if (sc.aniso != a)
                g_Gl.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, sc.aniso = a);
        }
    }
    // Leaves unit 0 active, so a later texture bind that names no unit does not replace the
    // texture of the last stage.
    g_Gl.ActiveTexture(GL_TEXTURE0);
}

// Everything a draw shares: the program of the state, its uniforms, the GL state,
// the samplers and the streams. False when the draw cannot be made.
HRESULT KorDevice8::Draw(D3DPRIMITIVETYPE type, UINT primCount, UINT startVertex, const void* upVertices,
                         UINT upStride, const void* indices, UINT indexSize, UINT firstIndex, GLuint indexBuffer,
                         UINT minIndex, UINT numVertices) {
    (void)minIndex, (void)numVertices;
    const UINT count = IndexCount(type, primCount);
    if (!count && primCount)
        return D3DERR_INVALIDCALL;
    const KorVertexLayout* layout = CurrentLayout();
    if (!layout)
        return D3DERR_INVALIDCALL;
    // The GL calls below act on the current context, so this comes before the first of them.
    MakeCurrent();
    // Triangles in point fill mode also come out as points and need the same kind of program as a
    // point list.
    const bool bPoints = type == D3DPT_POINTLIST || m_state.rs[D3DRS_FILLMODE] == D3DFILL_POINT;
    // The primitive type is not part of the tracked state, so going from triangles to points has
    // to be noticed here even when the key is not dirty. A missing program also leads back in, so
    // a failed lookup is tried again on the next draw.
    if (m_pipeline.m_bKeyDirty || m_pipeline.m_key.point != (uint8_t)bPoints || !m_pipeline.m_pCurrent) {
        KorPipelineKey key;
        KorPipeline_BuildKey(m_state, *layout, bPoints, &key);
        // A state change often yields the same key, and then the current program is kept without a
        // lookup.
        if (!m_pipeline.m_pCurrent || memcmp(&key, &m_pipeline.m_key, sizeof(key)) != 0) {
            m_pipeline.m_key = key;
            m_pipeline.m_pCurrent = m_pipeline.Get(key);
        }
        m_pipeline.m_bKeyDirty = false;
    }
    KorProgram* prog = m_pipeline.m_pCurrent;
    if (!prog)
        return D3DERR_INVALIDCALL;
    ApplyRasterState(m_pipeline.m_key);
    if (m_pipeline.m_boundProgram != prog->program) {
        g_Gl.UseProgram(prog->program);
        m_pipeline.m_boundProgram = prog->program;
    }
    KorPipeline_Uniforms(prog, m_pipeline.m_key, m_state, m_pipeline.Versions());
    ApplySamplers(m_pipeline.m_key);

    const GLenum mode = GlMode(type);
    if (!indexSize) {
        // The base is 0 because DrawArrays adds startVertex itself. Starting at 10 with 6
        // vertices, the last one read is 15.
        if (!BindStreams(*layout, 0, startVertex + count - 1, upVertices, upStride))
            return D3DERR_INVALIDCALL;
        g_Gl.DrawArrays(mode, (GLint)startVertex, (GLsizei)count);
        return D3D_OK;
    }
    // Indexed: the caller checked the index range; numVertices holds the largest index.
    const UINT base = upVertices ? 0 : m_state.baseVertex;
    if (!BindStreams(*layout, base, numVertices, upVertices, upStride))
        return D3DERR_INVALIDCALL;
    // Binding 0 matters for indices in memory: with a buffer still bound, GL would take the
    // address for an offset into it.
    g_Gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const GLenum glType = indexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    const size_t offset = (size_t)firstIndex * indexSize;
    const void* ptr = indexBuffer ? reinterpret_cast<const void*>(offset) : static_cast<const BYTE*>(indices) + offset;
    g_Gl.DrawRangeElements(mode, 0, numVertices, (GLsizei)count, glType, ptr);
    return D3D_OK;
}

HRESULT KorDevice8::DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) {
    // Drawing is refused outside a scene, and an unknown type fails even with a count of 0; a
    // known type with nothing to draw succeeds.
    if (!m_bInScene || !IndexCount(PrimitiveType, 1))
        return D3DERR_INVALIDCALL;
    if (PrimitiveCount == 0)
        return D3D_OK;
    return Draw(PrimitiveType, PrimitiveCount, StartVertex, nullptr, 0, nullptr, 0, 0, 0, 0, 0);
}

// Triangle and line lists placed by the fixed-function transform of one world matrix,
// drawn filled, from buffers not being written.
bool KorDevice8::CullsOutOfView(D3DPRIMITIVETYPE type, const KorVertexLayout& layout, KorIndexBuffer8* ib,
                                UINT startIndex) {
    const KorVertexInputDesc& pos = layout.in[KOR_VI_POSITION];
    // Indices per primitive for the two list types; 0 rules out points, strips and fans, where
    // leaving out one primitive would disturb its neighbours.
    const UINT per = type == D3DPT_TRIANGLELIST ? 3 : type == D3DPT_LINELIST ? 2 : 0;
    if (!per || startIndex % per != 0 ||
        layout.bPretransformed || !pos.bPresent || pos.type != D3DVSDT_FLOAT3 ||
        m_state.rs[D3DRS_VERTEXBLEND] != D3DVBF_DISABLE || m_state.rs[D3DRS_FILLMODE] != D3DFILL_SOLID)
        return false;
    KorVertexBuffer8* vb = m_state.streams[pos.stream].vb.Get();
    // The index buffer is not tested for null, so the caller has to have checked it.
    return vb && !vb->Locked() && !ib->Locked();
}

HRESULT KorDevice8::DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT minIndex, UINT NumVertices,
                                         UINT startIndex, UINT primCount) {
    if (!m_bInScene || !IndexCount(PrimitiveType, 1))
        return D3DERR_INVALIDCALL;
    if (primCount == 0)
        return D3D_OK;
    KorIndexBuffer8* ib = m_state.indices.Get();
    const KorVertexLayout* layout = CurrentLayout();
    if (!ib || !layout)
        return D3DERR_INVALIDCALL;
    const UINT count = IndexCount(PrimitiveType, primCount);
    const UINT nIndices = ib->Size() / ib->IndexSize();
    if ((uint64_t)startIndex + count > nIndices)
        return D3DERR_INVALIDCALL;
    // The largest index decides which vertices are read; the whole buffer's is kept,
    // and only when that one is out of range is the drawn range scanned.
    UINT maxIndex = ib->MaxIndexAll();
    // Tells whether vertex m lies inside each stream the layout reads, with the sum BindStreams
    // uses. A streamSize of 0 marks a stream that is not read, and it may be unset.
    auto fits = [&](UINT m) {
        for (int s = 0; s < KOR_STREAMS; ++s) {
            if (!layout->streamSize[s])
                continue;
            KorVertexBuffer8* vb = m_state.streams[s].vb.Get();
            if (!vb || ((uint64_t)m_state.baseVertex + m) * m_state.streams[s].stride + layout->streamSize[s] >
                           vb->Size())
                return false;
        }
        return true;
    };
    // A buffer shared by several meshes can hold indices too large for the current streams. That
    // alone must not refuse a draw whose own range stays within them.
    if (!fits(maxIndex)) {
        maxIndex = ib->MaxIndex(startIndex, count);
        if (!fits(maxIndex))
            return D3DERR_INVALIDCALL;
    }
    MakeCurrent();
    (void)minIndex, (void)NumVertices;
    if (CullsOutOfView(PrimitiveType, *layout, ib, startIndex)) {
        const KorVertexInputDesc& pos = layout->in[KOR_VI_POSITION];
        const KorStream& st = m_state.streams[pos.stream];
        // Row vectors are multiplied from the left, so the order is world, view, projection.
        const D3DMATRIX wvp = KorMatrix_Multiply(KorMatrix_Multiply(m_state.world[0], m_state.view), m_state.proj);
        // A small draw is left out whole or drawn whole; a large one by runs.
        if (primCount < KOR_CULL_MIN_PRIMITIVES) {
            if (KorCull_Outside(ib, st.vb.Get(), m_state.baseVertex, st.stride, pos.offset, wvp, startIndex, count))
                return D3D_OK;
        } else {
            const UINT kept = KorCull_List(ib, st.vb.Get(), m_state.baseVertex, st.stride, pos.offset, wvp, startIndex,
                                           count, &m_cullIndices);
            if (kept == 0)
                return D3D_OK;
            // count / primCount is the number of indices per primitive: 36 kept out of 300 for 100
            // triangles makes 12 triangles. The kept indices lie in memory from 0, hence no index
            // buffer and no first index. If all are kept, the draw below uses the index buffer
            // itself.
            if (kept < count)
                return Draw(PrimitiveType, kept / (count / primCount), 0, nullptr, 0, m_cullIndices.data(),
                            ib->IndexSize(), 0, 0, 0, maxIndex);
        }
    }
    GLuint glib = ib->GlBuffer(GL_ELEMENT_ARRAY_BUFFER, ib->Pool(), ib->Usage());
    return Draw(PrimitiveType, primCount, 0, nullptr, 0, glib ? nullptr : ib->Bytes(), ib->IndexSize(), startIndex,
                glib, 0, maxIndex);
}

HRESULT KorDevice8::DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount,
                                    CONST void* pVertexStreamZeroData, UINT VertexStreamZeroStride) {
    if (!m_bInScene || !pVertexStreamZeroData || VertexStreamZeroStride == 0 || !IndexCount(PrimitiveType, 1))
        return D3DERR_INVALIDCALL;
    // A count of 0 succeeds without drawing but still goes on to unset stream 0; only the argument
    // errors above leave the stream as it was.
    HRESULT hr = PrimitiveCount ? Draw(PrimitiveType, PrimitiveCount, 0, pVertexStreamZeroData,
                                       VertexStreamZeroStride, nullptr, 0, 0, 0, 0, 0)
                                : D3D_OK;
    // Stream 0 is left unset after a draw from memory.
    m_state.streams[0].vb.Set(nullptr);
    m_state.streams[0].stride = 0;
    return hr;
}

HRESULT KorDevice8::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT MinVertexIndex,
                                           UINT NumVertexIndices, UINT PrimitiveCount, CONST void* pIndexData,
                                           D3DFORMAT IndexDataFormat, CONST void* pVertexStreamZeroData,
                                           UINT VertexStreamZeroStride) {
    if (!m_bInScene || !pIndexData || !pVertexStreamZeroData || VertexStreamZeroStride == 0 ||
        (IndexDataFormat != D3DFMT_INDEX16 && IndexDataFormat != D3DFMT_INDEX32) || !IndexCount(PrimitiveType, 1))
        return D3DERR_INVALIDCALL;
    HRESULT hr = D3D_OK;
    if (PrimitiveCount) {
        const UINT count = IndexCount(PrimitiveType, PrimitiveCount);
        const UINT size = IndexDataFormat == D3DFMT_INDEX32 ? 4 : 2;
        // Memory indices have no stored maximum, so they are all scanned on each call. With
        // MinVertexIndex 10 and NumVertexIndices 20, an index of 29 passes and 30 fails.
        UINT maxIndex = 0;
        for (UINT i = 0; i < count; ++i) {
            UINT v = size == 4 ? static_cast<const uint32_t*>(pIndexData)[i] : static_cast<const uint16_t*>(pIndexData)[i];
            maxIndex = std::max(maxIndex, v);
        }
        // The vertices given are those from 0 to MinVertexIndex + NumVertexIndices - 1.
        if ((uint64_t)maxIndex >= (uint64_t)MinVertexIndex + NumVertexIndices)
            hr = D3DERR_INVALIDCALL;
        else
            hr = Draw(PrimitiveType, PrimitiveCount, 0, pVertexStreamZeroData, VertexStreamZeroStride, pIndexData,
                      size, 0, 0, 0, maxIndex);
    }
    // Runs after a refused draw as well as a successful one. The index buffer is unset too, so the
    // next indexed draw from buffers needs its indices and stream 0 set again.
    m_state.streams[0].vb.Set(nullptr);
    m_state.streams[0].stride = 0;
    m_state.indices.Set(nullptr);
    return hr;
}
