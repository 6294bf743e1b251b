// The pipeline key of a draw, the program cache and the uniforms of Direct3D's
// fixed-function state.
#include "compat/d3d8/d3d8_pipeline.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Turns Direct3D's fixed-function state into GLSL programs and feeds them. For a draw,
// KorPipeline_BuildKey reduces the state and vertex layout to a small byte key,
// KorPipelineCache::Get finds or builds the program for that key, and KorPipeline_Uniforms uploads
// the values the key leaves out. The key holds what changes shader text; values such as colours
// and matrices stay uniforms, so changing them does not cause a compile. Version counters in the
// cache, compared with the copy each program keeps, decide which uniform groups are sent again.
// The program must be bound while its uniforms are uploaded.
float FloatOf(DWORD d) {
    float f;
    memcpy(&f, &d, 4);
    return f;
}

// Unpacks a D3DCOLOR, whose bytes from the top are alpha, red, green and blue, into RGBA order.
// 0x80FF4000 becomes red 1.0, green 64/255 = 0.251, blue 0 and alpha 128/255 = 0.502.
void ColorOf(DWORD c, float out[4]) {
    out[0] = ((c >> 16) & 255) / 255.0f;
    out[1] = ((c >> 8) & 255) / 255.0f;
    out[2] = (c & 255) / 255.0f;
    out[3] = (c >> 24) / 255.0f;
}

// Types not named here count as four components, packed colours and SHORT4 among them.
uint8_t Components(BYTE type) {
    switch (type) {
    case D3DVSDT_FLOAT1: return 1;
    case D3DVSDT_FLOAT2:
    case D3DVSDT_SHORT2: return 2;
    case D3DVSDT_FLOAT3: return 3;
    default: return 4;
    }
}

// A material source: the vertex colour it names when the vertex has it, else the material.
uint8_t MaterialSource(DWORD source, bool bColorVertex, bool bDiffuse, bool bSpecular) {
    // With COLORVERTEX off, the vertex colours are ignored for lighting whatever source the state
    // names.
    if (!bColorVertex)
        return 0;
    if (source == D3DMCS_COLOR1 && bDiffuse)
        return 1;
    if (source == D3DMCS_COLOR2 && bSpecular)
        return 2;
    return 0;
}

// Relies on the operations being numbered without gaps from DISABLE (1) to LERP (26); a value
// outside, such as 0, is treated by the caller like a disabled one.
bool ValidOp(DWORD op) {
    return op >= D3DTOP_DISABLE && op <= D3DTOP_LERP;
}

// A stage that reads a texture it does not have passes the current colour on, as
// the hardware does.
bool ReadsMissingTexture(DWORD op, DWORD a1, DWORD a2, DWORD a0) {
    // The mask drops the COMPLEMENT and ALPHAREPLICATE modifiers, so an inverted texture argument
    // still counts as a texture. An argument matters only if the operation reads it: SELECTARG2
    // skips the first, SELECTARG1 the second, and argument 0 is read just by MULTIPLYADD and LERP.
    const DWORD sel = D3DTA_SELECTMASK;
    if ((a1 & sel) == D3DTA_TEXTURE && op != D3DTOP_SELECTARG2)
        return true;
    if ((a2 & sel) == D3DTA_TEXTURE && op != D3DTOP_SELECTARG1)
        return true;
    if ((a0 & sel) == D3DTA_TEXTURE && (op == D3DTOP_MULTIPLYADD || op == D3DTOP_LERP))
        return true;
    return false;
}

// A location is -1 when the linked program has no active uniform of that name, and then there is
// nothing to send. n counts vec4s, not floats.
void Upload4(GLint loc, const float* v, int n) {
    if (loc >= 0)
        g_Gl.Uniform4fv(loc, n, v);
}

}  // namespace

// Both the key and the light uniforms are built from this list, so lightType[i] and slot i of the
// uniform arrays describe the same light. Disabled lights leave no gap: with 0 and 5 on and 3 off,
// slots 0 and 1 hold lights 0 and 5. The caller provides room for KOR_MAX_ACTIVE_LIGHTS pointers;
// they point into s.lights and last only while those entries do.
int KorPipeline_ActiveLights(const KorDeviceState& s, const D3DLIGHT8** out) {
    int n = 0;
    for (const auto& e : s.lights) {
        if (!e.second.bEnabled)
            continue;
        out[n++] = &e.second.light;
        if (n == KOR_MAX_ACTIVE_LIGHTS)
            break;
    }
    return n;
}

void KorPipeline_BuildKey(const KorDeviceState& s, const KorVertexLayout& l, bool bPoints, KorPipelineKey* k) {
    // The cache compares keys byte by byte, so fields that do not apply must stay zero; otherwise
    // equal draws would compile separate programs.
    memset(k, 0, sizeof(*k));
    const DWORD* rs = s.rs;
    // Pre-transformed vertices skip the vertex stage's work, so normals, tweening, lighting,
    // texture transforms, point scaling and clip planes are all keyed off for them.
    k->pretransformed = l.bPretransformed;
    k->normal = l.in[KOR_VI_NORMAL].bPresent && !l.bPretransformed;
    k->diffuse = l.in[KOR_VI_DIFFUSE].bPresent;
    k->specular = l.in[KOR_VI_SPECULAR].bPresent;
    k->psize = l.in[KOR_VI_PSIZE].bPresent;
    k->tween = !l.bPretransformed && rs[D3DRS_VERTEXBLEND] == D3DVBF_TWEENING && l.in[KOR_VI_POSITION2].bPresent;
    for (int i = 0; i < 8; ++i)
        if (l.in[KOR_VI_TEX0 + i].bPresent)
            k->texSize[i] = Components(l.in[KOR_VI_TEX0 + i].type);

    k->lighting = rs[D3DRS_LIGHTING] && !l.bPretransformed;
    k->specularEnable = rs[D3DRS_SPECULARENABLE] != 0;
    if (k->lighting) {
        const D3DLIGHT8* lights[KOR_MAX_ACTIVE_LIGHTS];
        k->nLights = (uint8_t)KorPipeline_ActiveLights(s, lights);
        for (int i = 0; i < k->nLights; ++i)
            k->lightType[i] = (uint8_t)lights[i]->Type;
        k->localViewer = rs[D3DRS_LOCALVIEWER] != 0;
        k->normalize = rs[D3DRS_NORMALIZENORMALS] != 0;
        bool cv = rs[D3DRS_COLORVERTEX] != 0;
        // The sources are resolved against the vertex here, so diffuse and specular must already
        // be set in the key. A source naming an absent colour falls back to the material.
        k->diffSrc = MaterialSource(rs[D3DRS_DIFFUSEMATERIALSOURCE], cv, k->diffuse, k->specular);
        k->ambSrc = MaterialSource(rs[D3DRS_AMBIENTMATERIALSOURCE], cv, k->diffuse, k->specular);
        k->specSrc = MaterialSource(rs[D3DRS_SPECULARMATERIALSOURCE], cv, k->diffuse, k->specular);
        k->emisSrc = MaterialSource(rs[D3DRS_EMISSIVEMATERIALSOURCE], cv, k->diffuse, k->specular);
    }

    if (rs[D3DRS_FOGENABLE]) {
        // Table fog takes precedence over vertex fog. With neither mode valid, or only a vertex
        // mode on pre-transformed vertices, fog is still on and kind 3 takes the factor from the
        // specular alpha.
        DWORD table = rs[D3DRS_FOGTABLEMODE], vertex = rs[D3DRS_FOGVERTEXMODE];
        if (table >= D3DFOG_EXP && table <= D3DFOG_LINEAR) {
            k->fogKind = 2;
            k->fogMode = (uint8_t)table;
            // A perspective projection makes table fog eye-relative (w); others use depth.
            k->wFog = s.proj._34 != 0.0f;
        } else if (!l.bPretransformed && vertex >= D3DFOG_EXP && vertex <= D3DFOG_LINEAR) {
            k->fogKind = 1;
            k->fogMode = (uint8_t)vertex;
            k->rangeFog = rs[D3DRS_RANGEFOGENABLE] != 0;
        } else {
            k->fogKind = 3;
        }
    }

    for (int i = 0; i < KOR_STAGES; ++i) {
        const DWORD* t = s.tss[i];
        DWORD cop = t[D3DTSS_COLOROP];
        // The first disabled stage ends the cascade: with stages 0 and 1 working, 2 disabled and 3
        // set, nStages is 2 and stage 3 stays zero in the key.
        if (cop == D3DTOP_DISABLE || !ValidOp(cop))
            break;
        KorStageKey& st = k->stage[i];
        const bool bTex = s.textures[i].Get() != nullptr;
        DWORD c1 = t[D3DTSS_COLORARG1], c2 = t[D3DTSS_COLORARG2], c0 = t[D3DTSS_COLORARG0];
        DWORD aop = t[D3DTSS_ALPHAOP], a1 = t[D3DTSS_ALPHAARG1], a2 = t[D3DTSS_ALPHAARG2], a0 = t[D3DTSS_ALPHAARG0];
        // SELECTARG1 of CURRENT hands the previous result on. A stage modulating an unbound
        // texture with diffuse therefore changes nothing.
        if (!bTex && ReadsMissingTexture(cop, c1, c2, c0))
            cop = D3DTOP_SELECTARG1, c1 = D3DTA_CURRENT;
        // A disabled alpha operation under a working colour one passes the alpha on.
        if (aop == D3DTOP_DISABLE || !ValidOp(aop) || (!bTex && ReadsMissingTexture(aop, a1, a2, a0)))
            aop = D3DTOP_SELECTARG1, a1 = D3DTA_CURRENT;
        st.colorOp = (uint8_t)cop, st.colorArg1 = (uint8_t)c1, st.colorArg2 = (uint8_t)c2, st.colorArg0 = (uint8_t)c0;
        st.alphaOp = (uint8_t)aop, st.alphaArg1 = (uint8_t)a1, st.alphaArg2 = (uint8_t)a2, st.alphaArg0 = (uint8_t)a0;
        st.resultTemp = (t[D3DTSS_RESULTARG] & D3DTA_SELECTMASK) == D3DTA_TEMP;
        // TEXCOORDINDEX packs two values: the coordinate set in the low bits and the generation
        // mode from bit 16. 0x00020001 gives set 1 and texGen 2, camera-space position.
        st.texCoord = (uint8_t)(t[D3DTSS_TEXCOORDINDEX] & 7);
        st.texGen = (uint8_t)((t[D3DTSS_TEXCOORDINDEX] >> 16) & 3);
        DWORD ttf = t[D3DTSS_TEXTURETRANSFORMFLAGS];
        // Pre-transformed vertices and COUNT1 leave the coordinates as they are.
        if (!l.bPretransformed && (ttf & 0xFF) >= D3DTTFF_COUNT2 && (ttf & 0xFF) <= D3DTTFF_COUNT4) {
            // The low byte is the component count and PROJECTED is a flag above it: COUNT3 |
            // PROJECTED is 3 + 256 = 259, giving texCount 3 and texProjected 1.
            st.texCount = (uint8_t)(ttf & 0xFF);
            st.texProjected = (ttf & D3DTTFF_PROJECTED) != 0;
        }
        st.hasTexture = bTex;
        st.lodBias = t[D3DTSS_MIPMAPLODBIAS] != 0;
        k->nStages = (uint8_t)(i + 1);
    }

    if (rs[D3DRS_ALPHATESTENABLE]) {
        DWORD f = rs[D3DRS_ALPHAFUNC];
        // ALWAYS passes every pixel, so it is keyed as 0 like a disabled test and shares that
        // program.
        if (f >= D3DCMP_NEVER && f < D3DCMP_ALWAYS)
            k->alphaFunc = (uint8_t)f;
    }
    k->point = bPoints;
    k->pointSprite = bPoints && rs[D3DRS_POINTSPRITEENABLE] != 0;
    k->pointScale = bPoints && rs[D3DRS_POINTSCALEENABLE] != 0 && !l.bPretransformed;
    if (!l.bPretransformed)
        k->clipMask = (uint8_t)(rs[D3DRS_CLIPPLANEENABLE] & ((1u << KOR_CLIP_PLANES) - 1));
}

// ---- the cache ----

KorPipelineCache::~KorPipelineCache() {
    Clear();
}

// Deletes GL programs, so it needs a working context, also when the destructor calls it. Pointers
// returned by Get are invalid afterwards; the dirty flag goes up because the remembered key no
// longer has a program behind it.
void KorPipelineCache::Clear() {
    for (auto& e : m_programs)
        if (e.second->program)
            g_Gl.DeleteProgram(e.second->program);
    m_programs.clear();
    m_pCurrent = nullptr;
    m_boundProgram = 0;
    m_bKeyDirty = true;
}

namespace {

// Returns 0 on failure after printing the log; the caller then skips linking but still frees the
// other shader.
GLuint Compile(GLenum type, const std::string& src) {
    GLuint sh = g_Gl.CreateShader(type);
    const char* p = src.c_str();
    g_Gl.ShaderSource(sh, 1, &p, nullptr);
    g_Gl.CompileShader(sh);
    GLint ok = 0;
    g_Gl.GetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        g_Gl.GetShaderInfoLog(sh, sizeof(log), nullptr, log);
        fprintf(stderr, "d3d8: shader does not compile: %s\n", log);
        g_Gl.DeleteShader(sh);
        return 0;
    }
    return sh;
}

}  // namespace

KorProgram* KorPipelineCache::Get(const KorPipelineKey& key) {
    // The explicit length matters because the key contains zero bytes, at which a plain C string
    // would end.
    std::string id(reinterpret_cast<const char*>(&key), sizeof(key));
    auto it = m_programs.find(id);
    if (it != m_programs.end())
        return it->second->program ? it->second.get() : nullptr;
    auto p = std::make_unique<KorProgram>();
    GLuint vs = Compile(GL_VERTEX_SHADER, KorShader_VertexSource(key));
    GLuint fs = Compile(GL_FRAGMENT_SHADER, KorShader_FragmentSource(key));
    if (vs && fs) {
        GLuint prog = g_Gl.CreateProgram();
        g_Gl.AttachShader(prog, vs);
        g_Gl.AttachShader(prog, fs);
        // The order must follow the KOR_VI_ indices, since each name is bound to its position as
        // attribute location. That must happen before linking, which is when the bindings take
        // effect.
        static const char* const kAttribs[KOR_VI_COUNT] = {"a_pos",  "a_normal", "a_diffuse", "a_specular",
                                                            "a_psize", "a_tex0",  "a_tex1",    "a_tex2",
                                                            "a_tex3", "a_tex4",  "a_tex5",    "a_tex6",
                                                            "a_tex7", "a_pos2",  "a_normal2"};
        for (GLuint i = 0; i < KOR_VI_COUNT; ++i)
            g_Gl.BindAttribLocation(prog, i, kAttribs[i]);
        g_Gl.LinkProgram(prog);
        GLint ok = 0;
        g_Gl.GetProgramiv(prog, GL_LINK_STATUS, &ok);
        if (ok) {
            p->program = prog;
        } else {
            char log[2048];
            g_Gl.GetProgramInfoLog(prog, sizeof(log), nullptr, log);
            fprintf(stderr, "d3d8: program does not link: %s\n", log);
            g_Gl.DeleteProgram(prog);
        }
    }
    // After linking, the program no longer needs the shader objects; GL keeps an attached shader
    // until the program itself goes.
    if (vs)
        g_Gl.DeleteShader(vs);
    if (fs)
        g_Gl.DeleteShader(fs);
    if (p->program) {
        GLuint prog = p->program;
        auto loc = [&](const char* name) { return g_Gl.GetUniformLocation(prog, name); };
        p->uWv = loc("u_wv"), p->uProj = loc("u_proj"), p->uNm = loc("u_nm");
        p->uHalfPixel = loc("u_halfPixel"), p->uViewport = loc("u_viewport"), p->uTween = loc("u_tween");
        p->uLDiffuse = loc("u_lDiffuse"), p->uLSpecular = loc("u_lSpecular"), p->uLAmbient = loc("u_lAmbient");
        p->uLPos = loc("u_lPos"), p->uLDir = loc("u_lDir"), p->uLAtt = loc("u_lAtt"), p->uLSpot = loc("u_lSpot");
        p->uMDiffuse = loc("u_mDiffuse"), p->uMAmbient = loc("u_mAmbient"), p->uMSpecular = loc("u_mSpecular");
        p->uMEmissive = loc("u_mEmissive"), p->uMPower = loc("u_mPower"), p->uGlobalAmbient = loc("u_globalAmbient");
        p->uFog = loc("u_fog"), p->uFogColor = loc("u_fogColor");
        p->uTFactor = loc("u_tfactor"), p->uAlphaRef = loc("u_alphaRef");
        p->uPoint = loc("u_point"), p->uPointScale = loc("u_pointScale"), p->uLodBias = loc("u_lodBias");
        for (int i = 0; i < KOR_STAGES; ++i) {
            char name[16];
            snprintf(name, sizeof(name), "u_texMat%d", i);
            p->uTexMat[i] = loc(name);
        }
        // Uniform1i acts on the program in use, so it must be bound before the samplers are set.
        // Recording it in m_boundProgram keeps the tracked binding true. Only a fresh build binds;
        // a cache hit leaves the binding alone.
        g_Gl.UseProgram(prog);
        m_boundProgram = prog;
        for (int i = 0; i < KOR_STAGES; ++i) {
            char name[16];
            snprintf(name, sizeof(name), "s_tex%d", i);
            GLint l = loc(name);
            if (l >= 0)
                g_Gl.Uniform1i(l, i);
        }
        // The cache's counters start at 1, so zeros here make the first KorPipeline_Uniforms call
        // upload every group.
        memset(p->versions, 0, sizeof(p->versions));
    }
    KorProgram* raw = p.get();
    m_programs.emplace(std::move(id), std::move(p));
    return raw->program ? raw : nullptr;
}

// ---- uniforms ----

void KorPipeline_Uniforms(KorProgram* p, const KorPipelineKey& key, const KorDeviceState& s, const uint32_t* v) {
    const DWORD* rs = s.rs;
    if (p->versions[KOR_UG_MATRIX] != v[KOR_UG_MATRIX]) {
        p->versions[KOR_UG_MATRIX] = v[KOR_UG_MATRIX];
        // Direct3D multiplies row vectors, so world comes before view. Its row-major layout
        // matches GL's column-major one for column vectors, hence GL_FALSE: no transpose is
        // needed.
        D3DMATRIX wv = KorMatrix_Multiply(s.world[0], s.view);
        if (p->uWv >= 0)
            g_Gl.UniformMatrix4fv(p->uWv, 1, GL_FALSE, &wv._11);
        if (p->uProj >= 0)
            g_Gl.UniformMatrix4fv(p->uProj, 1, GL_FALSE, &s.proj._11);
        if (p->uNm >= 0) {
            float nm[9];
            KorMatrix_NormalMatrix(wv, nm);
            g_Gl.UniformMatrix3fv(p->uNm, 1, GL_FALSE, nm);
        }
        const D3DVIEWPORT8& vp = s.viewport;
        // Clip space is 2 wide, so 1/Width is half a pixel: for 800 pixels one pixel is 0.0025 and
        // this gives 0.00125.
        if (p->uHalfPixel >= 0)
            g_Gl.Uniform2f(p->uHalfPixel, 1.0f / (float)vp.Width, 1.0f / (float)vp.Height);
        if (p->uViewport >= 0)
            g_Gl.Uniform4f(p->uViewport, (float)vp.X, (float)vp.Y, (float)vp.Width, (float)vp.Height);
    }
    // Lights are sent in eye space, so a change of the view matrix must bump this group as well as
    // the matrix group.
    if (p->versions[KOR_UG_LIGHT] != v[KOR_UG_LIGHT]) {
        p->versions[KOR_UG_LIGHT] = v[KOR_UG_LIGHT];
        if (key.nLights) {
            const D3DLIGHT8* lights[KOR_MAX_ACTIVE_LIGHTS];
            int n = KorPipeline_ActiveLights(s, lights);
            // Each array holds eight vec4s, so KOR_MAX_ACTIVE_LIGHTS must not exceed 8 unless
            // these grow too.
            float dif[32], spe[32], amb[32], pos[32], dir[32], att[32], spot[32];
            for (int i = 0; i < n; ++i) {
                KorEyeLight e;
                KorLight_ToEye(*lights[i], s.view, &e);
                memcpy(&dif[4 * i], e.diffuse, 16), memcpy(&spe[4 * i], e.specular, 16);
                memcpy(&amb[4 * i], e.ambient, 16);
                pos[4 * i] = e.pos[0], pos[4 * i + 1] = e.pos[1], pos[4 * i + 2] = e.pos[2], pos[4 * i + 3] = 1;
                dir[4 * i] = e.dir[0], dir[4 * i + 1] = e.dir[1], dir[4 * i + 2] = e.dir[2], dir[4 * i + 3] = 0;
                // The range travels in the fourth component of the attenuation.
                att[4 * i] = e.att0, att[4 * i + 1] = e.att1, att[4 * i + 2] = e.att2, att[4 * i + 3] = e.range;
                spot[4 * i] = e.cosTheta, spot[4 * i + 1] = e.cosPhi, spot[4 * i + 2] = e.falloff, spot[4 * i + 3] = 0;
            }
            Upload4(p->uLDiffuse, dif, n), Upload4(p->uLSpecular, spe, n), Upload4(p->uLAmbient, amb, n);
            Upload4(p->uLPos, pos, n), Upload4(p->uLDir, dir, n), Upload4(p->uLAtt, att, n);
            Upload4(p->uLSpot, spot, n);
        }
    }
    if (p->versions[KOR_UG_MATERIAL] != v[KOR_UG_MATERIAL]) {
        p->versions[KOR_UG_MATERIAL] = v[KOR_UG_MATERIAL];
        const D3DMATERIAL8& m = s.material;
        Upload4(p->uMDiffuse, &m.Diffuse.r, 1), Upload4(p->uMAmbient, &m.Ambient.r, 1);
        Upload4(p->uMSpecular, &m.Specular.r, 1), Upload4(p->uMEmissive, &m.Emissive.r, 1);
        if (p->uMPower >= 0)
            g_Gl.Uniform1f(p->uMPower, m.Power);
        float ga[4];
        ColorOf(rs[D3DRS_AMBIENT], ga);
        Upload4(p->uGlobalAmbient, ga, 1);
    }
    if (p->versions[KOR_UG_FOG] != v[KOR_UG_FOG]) {
        p->versions[KOR_UG_FOG] = v[KOR_UG_FOG];
        // Render states hold floats as raw bits, so they are reinterpreted, not converted:
        // 0x3F800000 means 1.0.
        if (p->uFog >= 0)
            g_Gl.Uniform4f(p->uFog, FloatOf(rs[D3DRS_FOGSTART]), FloatOf(rs[D3DRS_FOGEND]),
                           FloatOf(rs[D3DRS_FOGDENSITY]), 0.0f);
        float fc[4];
        ColorOf(rs[D3DRS_FOGCOLOR], fc);
        Upload4(p->uFogColor, fc, 1);
    }
    if (p->versions[KOR_UG_MISC] != v[KOR_UG_MISC]) {
        p->versions[KOR_UG_MISC] = v[KOR_UG_MISC];
        float tf[4];
        ColorOf(rs[D3DRS_TEXTUREFACTOR], tf);
        Upload4(p->uTFactor, tf, 1);
        // The reference keeps its 0 to 255 scale, unlike the colours, which ColorOf divides by
        // 255.
        if (p->uAlphaRef >= 0)
            g_Gl.Uniform1f(p->uAlphaRef, (float)(rs[D3DRS_ALPHAREF] & 0xFF));
        if (p->uTween >= 0)
            g_Gl.Uniform1f(p->uTween, FloatOf(rs[D3DRS_TWEENFACTOR]));
        if (p->uPoint >= 0) {
            D3DCAPS8 caps;
            KorCaps_Fill(&caps);
            // The maximum is held to the reported cap: a POINTSIZE_MAX of 100 is sent as 64.
            float mx = std::min(FloatOf(rs[D3DRS_POINTSIZE_MAX]), caps.MaxPointSize);
            g_Gl.Uniform4f(p->uPoint, FloatOf(rs[D3DRS_POINTSIZE]), FloatOf(rs[D3DRS_POINTSIZE_MIN]), mx, 0.0f);
        }
        // The viewport height goes along here, so a viewport change must bump this group as well
        // as the matrix group.
        if (p->uPointScale >= 0)
            g_Gl.Uniform4f(p->uPointScale, FloatOf(rs[D3DRS_POINTSCALE_A]), FloatOf(rs[D3DRS_POINTSCALE_B]),
                           FloatOf(rs[D3DRS_POINTSCALE_C]), (float)s.viewport.Height);
        if (p->uLodBias >= 0) {
            float bias[KOR_STAGES];
            for (int i = 0; i < KOR_STAGES; ++i)
                bias[i] = FloatOf(s.tss[i][D3DTSS_MIPMAPLODBIAS]);
            g_Gl.Uniform1fv(p->uLodBias, KOR_STAGES, bias);
        }
        // Texture matrices belong to this group, not the matrix one, and only stages in the key
        // are sent.
        for (int i = 0; i < key.nStages; ++i)
            if (p->uTexMat[i] >= 0)
                g_Gl.UniformMatrix4fv(p->uTexMat[i], 1, GL_FALSE, &s.tex[i]._11);
    }
}
