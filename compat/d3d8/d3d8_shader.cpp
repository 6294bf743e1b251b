// GLSL 1.20 sources of a pipeline key: Direct3D 8's transform, lighting, texture
// coordinates, point size and vertex fog in the vertex shader; texture stages,
// specular add, fog and alpha test in the fragment shader.
#include "compat/d3d8/d3d8_pipeline.h"

#include <cstdio>

namespace {

// Output is cut at 255 characters, so use it for short pieces and join longer text with string
// addition. The format must take exactly one int.
std::string Fmt(const char* f, int a) {
    char b[256];
    snprintf(b, sizeof(b), f, a);
    return b;
}

std::string Fmt2(const char* f, int a, int c) {
    char b[256];
    snprintf(b, sizeof(b), f, a, c);
    return b;
}

// dif and spe are locals of the generated main. They hold defaults when the vertex has no such
// colour, so either name can be used for any key.
const char* MaterialExpr(uint8_t src, const char* material) {
    return src == 1 ? "dif" : src == 2 ? "spe" : material;
}

// The distance-to-factor expression of a fog mode, on a float named d.
std::string FogExpr(uint8_t mode) {
    switch (mode) {
    // u_fog.x is the start and u_fog.y the end: with 10 and 50, a distance of 20 gives 30 / 40 =
    // 0.75. Equal bounds would divide by zero, so they become a hard step.
    case D3DFOG_LINEAR:
        return "(u_fog.y != u_fog.x ? (u_fog.y - d) / (u_fog.y - u_fog.x) : (d < u_fog.y ? 1.0 : 0.0))";
    case D3DFOG_EXP:
        return "exp(-d * u_fog.z)";
    // Squared exponential: distance 2 with density 0.5 gives exp(-1), about 0.37.
    default:
        return "exp(-(d * u_fog.z) * (d * u_fog.z))";
    }
}

// Texture coordinates widened to four components the way Direct3D feeds them to a
// texture transform: the component after the last given one is 1.
std::string Widen(int size, const std::string& a) {
    // The 1 lets a matrix row act as a translation: for two coordinates (u, v, 1, 0) the third row
    // shifts u and v.
    switch (size) {
    case 1: return "vec4(" + a + ".x, 1.0, 0.0, 0.0)";
    case 2: return "vec4(" + a + ".xy, 1.0, 0.0)";
    case 3: return "vec4(" + a + ".xyz, 1.0)";
    default: return a;
    }
}

}  // namespace

// Declares just the inputs the key uses. The steps are emitted in a fixed order because later ones
// read locals of earlier ones: position sets eye, n and clipW, lighting sets the colours, then
// coordinates, fog and point size follow. Varyings must be declared under the same conditions as
// in KorShader_FragmentSource, or the two shaders will not link.
std::string KorShader_VertexSource(const KorPipelineKey& k) {
    std::string s = "#version 120\n";
    s += "attribute vec4 a_pos;\n";
    if (k.normal)
        s += "attribute vec3 a_normal;\n";
    if (k.diffuse)
        s += "attribute vec4 a_diffuse;\n";
    if (k.specular)
        s += "attribute vec4 a_specular;\n";
    if (k.psize && k.point)
        s += "attribute float a_psize;\n";
    for (int i = 0; i < 8; ++i)
        if (k.texSize[i])
            s += Fmt("attribute vec4 a_tex%d;\n", i);
    if (k.tween) {
        s += "attribute vec4 a_pos2;\n";
        if (k.normal)
            s += "attribute vec3 a_normal2;\n";
        s += "uniform float u_tween;\n";
    }
    s += "uniform mat4 u_wv;\nuniform mat4 u_proj;\nuniform mat3 u_nm;\nuniform vec2 u_halfPixel;\n"
         "uniform vec4 u_viewport;\n";
    // GLSL does not allow arrays of length zero, so without lights none of these are declared.
    if (k.nLights) {
        std::string n = std::to_string(k.nLights);
        for (const char* name : {"u_lDiffuse", "u_lSpecular", "u_lAmbient", "u_lPos", "u_lDir", "u_lAtt", "u_lSpot"})
            s += std::string("uniform vec4 ") + name + "[" + n + "];\n";
    }
    if (k.lighting)
        s += "uniform vec4 u_mDiffuse;\nuniform vec4 u_mAmbient;\nuniform vec4 u_mSpecular;\n"
             "uniform vec4 u_mEmissive;\nuniform float u_mPower;\nuniform vec4 u_globalAmbient;\n";
    // Kind 1 is computed per vertex here, kind 2 per pixel in the fragment shader, and kind 3
    // takes its factor from the specular alpha.
    if (k.fogKind == 1)
        s += "uniform vec4 u_fog;\n";
    if (k.point)
        s += "uniform vec4 u_point;\nuniform vec4 u_pointScale;\n";
    for (int i = 0; i < k.nStages; ++i) {
        if (k.stage[i].texCount)
            s += Fmt("uniform mat4 u_texMat%d;\n", i);
        s += Fmt("varying vec4 v_tc%d;\n", i);
    }
    if (k.fogKind == 1 || k.fogKind == 3)
        s += "varying float v_fog;\n";
    if (k.fogKind == 2 && k.wFog)
        s += "varying float v_fogDepth;\n";
    // A zero vector is returned as it is, since dividing by its length would give undefined
    // values.
    s += "vec3 kor_norm(vec3 v) { float l = length(v); return l > 0.0 ? v / l : v; }\n";
    s += "void main() {\n";
    // A D3DCOLOR lies in memory as blue, green, red, alpha, so the swizzle brings red to the
    // front. A missing diffuse colour is white and a missing specular one is zero.
    s += k.diffuse ? "  vec4 dif = a_diffuse.zyxw;\n" : "  vec4 dif = vec4(1.0);\n";
    s += k.specular ? "  vec4 spe = a_specular.zyxw;\n" : "  vec4 spe = vec4(0.0);\n";
    // Defaults for vertices without a normal or an eye-space position, so that the lighting,
    // coordinate and fog text below compiles for any key.
    s += "  vec4 eye = vec4(0.0, 0.0, 0.0, 1.0);\n  vec3 n = vec3(0.0);\n";
    // The stored w is the reciprocal, so it is inverted and multiplied into the position. GL's
    // divide then restores the screen point while varyings are still interpolated with
    // perspective. In a viewport at 0 of width 640, x = 319.5 lands on 0, the centre.
    if (k.pretransformed) {
        // Screen positions: Direct3D's pixel centres lie on whole numbers, GL's on halves.
        s += "  float w = a_pos.w != 0.0 ? 1.0 / a_pos.w : 1.0;\n"
             "  vec2 ndc = vec2((a_pos.x + 0.5 - u_viewport.x) * 2.0 / u_viewport.z - 1.0,\n"
             "                  (a_pos.y + 0.5 - u_viewport.y) * 2.0 / u_viewport.w - 1.0);\n"
             "  gl_Position = vec4(ndc * w, (a_pos.z * 2.0 - 1.0) * w, w);\n"
             "  float clipW = w;\n";
    } else {
        // The half-pixel shift below is multiplied by w so that it survives the perspective divide
        // unchanged, and 2z - w stretches depth 0..w to GL's -w..w.
        s += "  vec3 pos = a_pos.xyz;\n";
        if (k.tween)
            s += "  pos = mix(pos, a_pos2.xyz, u_tween);\n";
        if (k.normal) {
            s += "  vec3 nrm = a_normal;\n";
            if (k.tween)
                s += "  nrm = mix(nrm, a_normal2, u_tween);\n";
            s += "  n = u_nm * nrm;\n";
            // Without this, a world matrix that scales also changes the length of n, and with it
            // the brightness of the lighting.
            if (k.normalize)
                s += "  n = kor_norm(n);\n";
        }
        // Direct3D's clip space: y up, depth 0..w; the back buffer's row 0 is its top.
        s += "  eye = u_wv * vec4(pos, 1.0);\n"
             "  vec4 c = u_proj * eye;\n"
             "  gl_Position = vec4(c.x + c.w * u_halfPixel.x, -c.y + c.w * u_halfPixel.y, 2.0 * c.z - c.w, c.w);\n"
             "  float clipW = c.w;\n";
        // GL tests user clip planes against this value, so the planes have to be given in eye
        // space. Pre-transformed vertices do not write it.
        if (k.clipMask)
            s += "  gl_ClipVertex = eye;\n";
    }
    if (k.lighting) {
        s += std::string("  vec4 md = ") + MaterialExpr(k.diffSrc, "u_mDiffuse") + ";\n";
        s += std::string("  vec4 ma = ") + MaterialExpr(k.ambSrc, "u_mAmbient") + ";\n";
        s += std::string("  vec4 ms = ") + MaterialExpr(k.specSrc, "u_mSpecular") + ";\n";
        s += std::string("  vec4 me = ") + MaterialExpr(k.emisSrc, "u_mEmissive") + ";\n";
        s += "  vec3 amb = u_globalAmbient.rgb;\n  vec3 dsum = vec3(0.0);\n  vec3 ssum = vec3(0.0);\n";
        for (int i = 0; i < k.nLights; ++i) {
            std::string I = std::to_string(i);
            // Each light gets its own block, so L, k, d and dist can be declared again for the
            // next one. The k in the generated text is the attenuation, not the key.
            s += "  {\n    vec3 L;\n    float k = 1.0;\n";
            // L points from the vertex towards the light, hence the negated direction. There is no
            // distance, so the attenuation stays 1.
            if (k.lightType[i] == D3DLIGHT_DIRECTIONAL) {
                s += "    L = -u_lDir[" + I + "].xyz;\n";
            } else {
                // u_lAtt holds the constant, linear and squared terms in x, y, z and the range in
                // w. Terms 1, 0.5, 0 at distance 2 give 1 / 2 = 0.5; beyond the range the light
                // gives nothing. The max prevents a division by zero when the terms add up to 0.
                s += "    vec3 d = u_lPos[" + I + "].xyz - eye.xyz;\n    float dist = length(d);\n"
                     "    L = kor_norm(d);\n"
                     "    k = dist > u_lAtt[" + I + "].w ? 0.0 : 1.0 / max(u_lAtt[" + I + "].x + u_lAtt[" + I +
                     "].y * dist + u_lAtt[" + I + "].z * dist * dist, 1e-6);\n";
                // rho is the cosine of the angle off the spot's axis, u_lSpot.x the inner cosine
                // and y the outer. With 0.9, 0.7 and exponent 1, a rho of 0.8 gives 0.5. If both
                // cosines are equal, one of the first two branches is taken and the division is
                // never reached.
                if (k.lightType[i] == D3DLIGHT_SPOT)
                    s += "    float rho = -dot(u_lDir[" + I + "].xyz, L);\n"
                         "    k *= rho > u_lSpot[" + I + "].x ? 1.0 : (rho <= u_lSpot[" + I + "].y ? 0.0 :\n"
                         "         pow((rho - u_lSpot[" + I + "].y) / (u_lSpot[" + I + "].x - u_lSpot[" + I +
                         "].y), u_lSpot[" + I + "].z));\n";
            }
            s += "    amb += u_lAmbient[" + I + "].rgb * k;\n";
            // A vertex without a normal receives just the ambient part of each light.
            if (k.normal) {
                s += "    float ndl = max(dot(n, L), 0.0);\n    dsum += u_lDiffuse[" + I + "].rgb * ndl * k;\n";
                // Surfaces turned away from the light get no highlight. GLSL leaves pow(0, 0)
                // undefined, so a power of 0 uses the factor 1 directly.
                if (k.specularEnable) {
                    s += std::string("    if (ndl > 0.0) {\n      vec3 h = kor_norm(") +
                         (k.localViewer ? "kor_norm(-eye.xyz) + L" : "L + vec3(0.0, 0.0, 1.0)") +
                         ");\n      float ndh = max(dot(n, h), 0.0);\n"
                         "      ssum += u_lSpecular[" + I + "].rgb * (u_mPower > 0.0 ? pow(ndh, u_mPower) : 1.0) * k;\n"
                         "    }\n";
                }
            }
            s += "  }\n";
        }
        // Alpha comes from the chosen material colours alone and is not changed by lights. Fog
        // kind 3 later reads this specular alpha.
        s += "  gl_FrontColor = vec4(me.rgb + ma.rgb * amb + md.rgb * dsum, md.a);\n"
             "  gl_FrontSecondaryColor = vec4(ms.rgb * ssum, ms.a);\n";
    } else {
        s += "  gl_FrontColor = dif;\n  gl_FrontSecondaryColor = spe;\n";
    }
    for (int i = 0; i < k.nStages; ++i) {
        const KorStageKey& st = k.stage[i];
        std::string t;
        // Generated coordinates use the eye-space normal (1), the position (2) or the reflection
        // of the view direction about the normal (3). Otherwise the stage reads the vertex set its
        // texCoord names.
        switch (st.texGen) {
        case 1: t = "vec4(n, 1.0)"; break;
        case 2: t = "vec4(eye.xyz, 1.0)"; break;
        case 3: t = "vec4(reflect(kor_norm(eye.xyz), n), 1.0)"; break;
        default:
            // Widening matters just ahead of a matrix, so without a transform the attribute goes
            // through unchanged. A set the vertex lacks reads as 0, 0, 0, 1.
            if (k.texSize[st.texCoord]) {
                std::string a = Fmt("a_tex%d", st.texCoord);
                t = st.texCount ? Widen(k.texSize[st.texCoord], a) : a;
            } else {
                t = "vec4(0.0, 0.0, 0.0, 1.0)";
            }
        }
        if (st.texCount)
            t = Fmt("u_texMat%d * ", i) + t;
        s += Fmt("  v_tc%d = ", i) + t + ";\n";
    }
    // The clamp is needed because linear fog passes 1 in front of the start: bounds 10 and 50 at
    // distance 5 give 1.125. This d does not clash with those of the lights, which live in inner
    // blocks.
    if (k.fogKind == 1) {
        s += std::string("  float d = ") + (k.rangeFog ? "length(eye.xyz)" : "eye.z") + ";\n";
        s += "  v_fog = clamp(" + FogExpr(k.fogMode) + ", 0.0, 1.0);\n";
    } else if (k.fogKind == 3) {
        // Without a fog mode the specular alpha is the fog factor; a vertex without one is clear.
        s += (k.specular || k.lighting) ? "  v_fog = gl_FrontSecondaryColor.a;\n" : "  v_fog = 1.0;\n";
    } else if (k.fogKind == 2 && k.wFog) {
        s += "  v_fogDepth = clipW;\n";
    }
    // The vertex's own size wins over u_point.x. Scaling divides by the square root of a quadratic
    // in distance: size 2, u_pointScale.w 100, terms 0, 0, 1 and distance 4 give 200 / 4 = 50. The
    // limits u_point.y and z apply last, to unscaled sizes too.
    if (k.point) {
        s += k.psize ? "  float ps = a_psize;\n" : "  float ps = u_point.x;\n";
        if (k.pointScale)
            s += "  float de = length(eye.xyz);\n"
                 "  ps = u_pointScale.w * ps * sqrt(1.0 / max(u_pointScale.x + u_pointScale.y * de +"
                 " u_pointScale.z * de * de, 1e-20));\n";
        s += "  gl_PointSize = min(max(ps, u_point.y), u_point.z);\n";
    }
    s += "}\n";
    return s;
}

namespace {

// An argument of a stage as a vec4 expression.
std::string Arg(uint8_t a, int stage) {
    // The returned names are locals and uniforms of the generated fragment main, so they must
    // match what KorShader_FragmentSource declares. The complement is applied before alpha
    // replication, so with both flags an alpha of 0.25 becomes 0.75 in all four channels.
    std::string v;
    switch (a & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE: v = "diffuse"; break;
    case D3DTA_CURRENT: v = "cur"; break;
    case D3DTA_TEXTURE: v = Fmt("tex%d", stage); break;
    case D3DTA_TFACTOR: v = "u_tfactor"; break;
    case D3DTA_SPECULAR: v = "specular"; break;
    case D3DTA_TEMP: v = "tmp"; break;
    default: v = "vec4(0.0)"; break;
    }
    if (a & D3DTA_COMPLEMENT)
        v = "(vec4(1.0) - " + v + ")";
    if (a & D3DTA_ALPHAREPLICATE)
        v = "vec4((" + v + ").a)";
    return v;
}

// One operation on the channels sel ("rgb" or "a") of its arguments.
std::string Op(uint8_t op, const std::string& a1, const std::string& a2, const std::string& a0, const char* sel,
               int stage) {
    // The parentheses let a selector follow a compound argument such as a complement.
    auto c = [&](const std::string& x) { return "(" + x + ")." + sel; };
    std::string A1 = c(a1), A2 = c(a2), A0 = c(a0);
    std::string tex = Fmt("tex%d", stage);
    bool bRgb = sel[0] == 'r';
    switch (op) {
    case D3DTOP_SELECTARG1: return A1;
    case D3DTOP_SELECTARG2: return A2;
    case D3DTOP_MODULATE: return A1 + " * " + A2;
    case D3DTOP_MODULATE2X: return "2.0 * " + A1 + " * " + A2;
    case D3DTOP_MODULATE4X: return "4.0 * " + A1 + " * " + A2;
    case D3DTOP_ADD: return A1 + " + " + A2;
    case D3DTOP_ADDSIGNED: return A1 + " + " + A2 + " - 0.5";
    case D3DTOP_ADDSIGNED2X: return "2.0 * (" + A1 + " + " + A2 + " - 0.5)";
    case D3DTOP_SUBTRACT: return A1 + " - " + A2;
    case D3DTOP_ADDSMOOTH: return A1 + " + " + A2 + " - " + A1 + " * " + A2;
    // mix returns its second value at factor 1, so the arguments are swapped: full alpha selects
    // argument 1.
    case D3DTOP_BLENDDIFFUSEALPHA: return "mix(" + A2 + ", " + A1 + ", diffuse.a)";
    case D3DTOP_BLENDTEXTUREALPHA: return "mix(" + A2 + ", " + A1 + ", " + tex + ".a)";
    case D3DTOP_BLENDFACTORALPHA: return "mix(" + A2 + ", " + A1 + ", u_tfactor.a)";
    case D3DTOP_BLENDTEXTUREALPHAPM: return A1 + " + " + A2 + " * (1.0 - " + tex + ".a)";
    case D3DTOP_BLENDCURRENTALPHA: return "mix(" + A2 + ", " + A1 + ", cur.a)";
    // These four need the alpha of argument 1 beside its colour, so they use the whole a1 rather
    // than the selected A1. On the alpha channel they pass argument 1 through.
    case D3DTOP_MODULATEALPHA_ADDCOLOR:
        return bRgb ? A1 + " + (" + a1 + ").a * " + A2 : A1;
    case D3DTOP_MODULATECOLOR_ADDALPHA:
        return bRgb ? A1 + " * " + A2 + " + (" + a1 + ").a" : A1;
    case D3DTOP_MODULATEINVALPHA_ADDCOLOR:
        return bRgb ? "(1.0 - (" + a1 + ").a) * " + A2 + " + " + A1 : A1;
    case D3DTOP_MODULATEINVCOLOR_ADDALPHA:
        return bRgb ? "(vec3(1.0) - " + A1 + ") * " + A2 + " + (" + a1 + ").a" : A1;
    // Subtracting 0.5 twice and multiplying by 4 equals a dot product of vectors expanded from
    // 0..1 to -1..1. Two arguments of (0.5, 0.5, 1) give 4 * 0.25 = 1.
    case D3DTOP_DOTPRODUCT3: {
        std::string d = "4.0 * dot((" + a1 + ").rgb - 0.5, (" + a2 + ").rgb - 0.5)";
        return bRgb ? "vec3(" + d + ")" : d;
    }
    case D3DTOP_MULTIPLYADD: return A0 + " + " + A1 + " * " + A2;
    case D3DTOP_LERP: return "mix(" + A2 + ", " + A1 + ", " + A0 + ")";
    default: return bRgb ? "cur.rgb" : "cur.a";  // bump mapping and pre-modulation pass the colour on
    }
}

// Null tells the caller to discard each fragment. A test that passes everything must therefore
// reach the key as alphaFunc 0, as any value without a case here yields null.
const char* CompareOp(uint8_t f) {
    switch (f) {
    case D3DCMP_LESS: return "<";
    case D3DCMP_EQUAL: return "==";
    case D3DCMP_LESSEQUAL: return "<=";
    case D3DCMP_GREATER: return ">";
    case D3DCMP_NOTEQUAL: return "!=";
    case D3DCMP_GREATEREQUAL: return ">=";
    default: return nullptr;  // NEVER
    }
}

}  // namespace

// Stages run in order and hand their result on through cur or tmp. Specular and fog then change
// only the colour, so the alpha test at the end sees the alpha the stages produced.
std::string KorShader_FragmentSource(const KorPipelineKey& k) {
    std::string s = "#version 120\n";
    for (int i = 0; i < k.nStages; ++i) {
        if (k.stage[i].hasTexture)
            s += Fmt("uniform sampler2D s_tex%d;\n", i);
        s += Fmt("varying vec4 v_tc%d;\n", i);
    }
    s += "uniform vec4 u_tfactor;\nuniform float u_alphaRef;\nuniform vec4 u_fog;\nuniform vec4 u_fogColor;\n"
         "uniform float u_lodBias[8];\n";
    if (k.fogKind == 1 || k.fogKind == 3)
        s += "varying float v_fog;\n";
    if (k.fogKind == 2 && k.wFog)
        s += "varying float v_fogDepth;\n";
    s += "void main() {\n  vec4 diffuse = gl_Color;\n  vec4 specular = gl_SecondaryColor;\n"
         "  vec4 cur = diffuse;\n  vec4 tmp = vec4(0.0);\n";
    for (int i = 0; i < k.nStages; ++i) {
        const KorStageKey& st = k.stage[i];
        if (st.hasTexture) {
            // Projection divides by the last component the transform produces: a texCount of 3
            // picks z. The count must be 1 to 4 here, as it indexes the string. Point sprites
            // ignore the stage's coordinates altogether.
            std::string coord;
            if (k.pointSprite)
                coord = "gl_PointCoord";
            else if (st.texProjected)
                coord = Fmt2("v_tc%d.xy / v_tc%d.", i, i) + "xyzw"[st.texCount - 1];
            else
                coord = Fmt("v_tc%d.xy", i);
            // A bias of 0 takes the plain lookup, which the rasterizer does faster.
            std::string bias = st.lodBias ? Fmt(", u_lodBias[%d]", i) : std::string();
            s += Fmt("  vec4 tex%d = texture2D(", i) + Fmt("s_tex%d, ", i) + coord + bias + ");\n";
        } else {
            // White is neutral when multiplied, so a modulate stage without a texture passes its
            // other argument on.
            s += Fmt("  vec4 tex%d = vec4(1.0);\n", i);
        }
        std::string c1 = Arg(st.colorArg1, i), c2 = Arg(st.colorArg2, i), c0 = Arg(st.colorArg0, i);
        std::string a1 = Arg(st.alphaArg1, i), a2 = Arg(st.alphaArg2, i), a0 = Arg(st.alphaArg0, i);
        // Each stage saturates before the next: 2 * 0.8 * 0.9 = 1.44 becomes 1. Colour and alpha
        // go to rc and ra first, so both read cur as the previous stage left it.
        s += "  {\n    vec3 rc = clamp(" + Op(st.colorOp, c1, c2, c0, "rgb", i) + ", 0.0, 1.0);\n";
        if (st.colorOp == D3DTOP_DOTPRODUCT3)
            s += "    float ra = rc.r;\n";  // the dot product goes into alpha too
        else
            s += "    float ra = clamp(" + Op(st.alphaOp, a1, a2, a0, "a", i) + ", 0.0, 1.0);\n";
        // A result sent to tmp leaves cur untouched for the next stage, which can read tmp through
        // D3DTA_TEMP.
        s += st.resultTemp ? "    tmp = vec4(rc, ra);\n" : "    cur = vec4(rc, ra);\n";
        s += "  }\n";
    }
    if (k.specularEnable)
        s += "  cur.rgb = clamp(cur.rgb + specular.rgb, 0.0, 1.0);\n";
    if (k.fogKind == 1 || k.fogKind == 3) {
        s += "  cur.rgb = mix(u_fogColor.rgb, cur.rgb, clamp(v_fog, 0.0, 1.0));\n";
    } else if (k.fogKind == 2) {
        // Per-pixel fog measures either the interpolated clip w or the window depth, which runs
        // from 0 to 1, so the fog bounds must be on the matching scale.
        s += std::string("  float d = ") + (k.wFog ? "v_fogDepth" : "gl_FragCoord.z") + ";\n";
        s += "  cur.rgb = mix(u_fogColor.rgb, cur.rgb, clamp(" + FogExpr(k.fogMode) + ", 0.0, 1.0));\n";
    }
    // Alpha is rounded to a whole number from 0 to 255 so that equality tests work: 0.5 becomes
    // 128. u_alphaRef has to be on that scale as well.
    if (k.alphaFunc) {
        const char* cmp = CompareOp(k.alphaFunc);
        if (cmp)
            s += std::string("  if (!(floor(cur.a * 255.0 + 0.5) ") + cmp + " u_alphaRef)) discard;\n";
        else
            s += "  discard;\n";
    }
    s += "  gl_FragColor = cur;\n}\n";
    return s;
}
