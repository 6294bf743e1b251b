// Texture stages, blending and the alpha test by Direct3D 8's equations, on an
// A8R8G8B8 back buffer so that alpha can be read back.
#include "d3d8_fixture.h"

#include <algorithm>
#include <cmath>

namespace {

// The alphas 0x80, 0x40 and 0xC0 of the stage 0 texture, diffuse and factor colours differ, so an
// operation that takes its blend weight from the wrong source gives a clearly different result.
const DWORD kTex = 0x80C04020, kTex1 = 0xFF8080FF, kDiffuse = 0x40608040, kFactor = 0xC0204060,
            kSpecular = 0x00102030;

struct Rgba {
    float c[4];  // r, g, b, a in 0..1
};

Rgba Of(DWORD v) {
    return {{((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, (v >> 24) / 255.0f}};
}

// Reverse of Of, clamping first and then rounding to the nearest step: 0.5 gives 127.5 + 0.5 =
// 128, or 0x80. Without the clamp, a value over 1 would spill into the neighbouring channel.
DWORD Pack(const Rgba& x) {
    auto q = [](float v) { return (DWORD)(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f); };
    return (q(x.c[3]) << 24) | (q(x.c[0]) << 16) | (q(x.c[1]) << 8) | q(x.c[2]);
}

// The value of a stage argument for the reference.
Rgba Arg(DWORD a, const Rgba& cur, const Rgba& tex) {
    Rgba v;
    switch (a & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE: v = Of(kDiffuse); break;
    case D3DTA_CURRENT: v = cur; break;
    case D3DTA_TEXTURE: v = tex; break;
    case D3DTA_TFACTOR: v = Of(kFactor); break;
    default: v = Of(kSpecular); break;
    }
    // Complement comes before replication, so with both flags set the inverted alpha is what fills
    // the colour channels.
    if (a & D3DTA_COMPLEMENT)
        for (float& c : v.c)
            c = 1.0f - c;
    if (a & D3DTA_ALPHAREPLICATE)
        v.c[0] = v.c[1] = v.c[2] = v.c[3];
    return v;
}

// One operation on one channel i, as the Direct3D 8 documentation gives it.
float Op(DWORD op, const Rgba& a1, const Rgba& a2, const Rgba& a0, const Rgba& cur, const Rgba& tex, int i) {
    // Whole colours are passed in, not just channel i, because several operations read the alpha
    // of arg1, of the texture or of the current colour. Results are not clamped here; Expected
    // does that.
    float x = a1.c[i], y = a2.c[i];
    switch (op) {
    case D3DTOP_SELECTARG1: return x;
    case D3DTOP_SELECTARG2: return y;
    case D3DTOP_MODULATE: return x * y;
    case D3DTOP_MODULATE2X: return 2 * x * y;
    case D3DTOP_MODULATE4X: return 4 * x * y;
    case D3DTOP_ADD: return x + y;
    case D3DTOP_ADDSIGNED: return x + y - 0.5f;
    case D3DTOP_ADDSIGNED2X: return 2 * (x + y - 0.5f);
    case D3DTOP_SUBTRACT: return x - y;
    case D3DTOP_ADDSMOOTH: return x + y - x * y;
    // In the blenddiffusealpha row the weight is 0x40 / 255 = 0.251, so red is 192 * 0.251 + 32 *
    // 0.749 = 72.
    case D3DTOP_BLENDDIFFUSEALPHA: return x * Of(kDiffuse).c[3] + y * (1 - Of(kDiffuse).c[3]);
    case D3DTOP_BLENDTEXTUREALPHA: return x * tex.c[3] + y * (1 - tex.c[3]);
    case D3DTOP_BLENDFACTORALPHA: return x * Of(kFactor).c[3] + y * (1 - Of(kFactor).c[3]);
    case D3DTOP_BLENDTEXTUREALPHAPM: return x + y * (1 - tex.c[3]);
    case D3DTOP_BLENDCURRENTALPHA: return x * cur.c[3] + y * (1 - cur.c[3]);
    case D3DTOP_MODULATEALPHA_ADDCOLOR: return x + a1.c[3] * y;
    case D3DTOP_MODULATECOLOR_ADDALPHA: return x * y + a1.c[3];
    case D3DTOP_MODULATEINVALPHA_ADDCOLOR: return (1 - a1.c[3]) * y + x;
    case D3DTOP_MODULATEINVCOLOR_ADDALPHA: return (1 - x) * y + a1.c[3];
    case D3DTOP_DOTPRODUCT3: {
        // The sum runs over red, green and blue whatever i is, so each channel gets the same
        // value. The factor 4 comes from expanding both arguments from 0..1 to -1..1, as (2a -
        // 1)(2b - 1) = 4(a - 0.5)(b - 0.5). For kTex and kDiffuse it is 0.246, or 63 of 255.
        float d = 0;
        for (int k = 0; k < 3; ++k)
            d += (a1.c[k] - 0.5f) * (a2.c[k] - 0.5f);
        return 4 * d;
    }
    // Arg0 is the addend here and the weight of arg1 in the LERP below, where red is 192 * 0.125 +
    // 96 * 0.875 = 108.
    case D3DTOP_MULTIPLYADD: return a0.c[i] + x * y;
    case D3DTOP_LERP: return a0.c[i] * x + (1 - a0.c[i]) * y;
    default: return cur.c[i];
    }
}

// Brings a result back into 0..1: modulate4x on red gives 4 * 0.753 * 0.376 = 1.13 and becomes 1,
// while subtract on green goes negative and becomes 0.
float Sat(float v) {
    return std::min(std::max(v, 0.0f), 1.0f);
}

// One row of the stage table. The arguments stand in the order 1, 2, 0, for colour first and then
// for alpha. The same values go into the device's stage states and into Expected, so both see one
// set-up.
struct StageCase {
    const char* name;
    DWORD cop, c1, c2, c0, aop, a1, a2, a0;
    bool bSecondStage;  // stage 0 passes the diffuse colour on; the case is stage 1's
};

// The reference of a case: stage 0 (or stage 0 selecting diffuse, then stage 1).
DWORD Expected(const StageCase& k) {
    // The current colour is the diffuse one in either case: stage 0 has no stage before it, and
    // for a stage 1 case StageOperation makes stage 0 select diffuse.
    Rgba cur = Of(kDiffuse);
    Rgba tex = Of(k.bSecondStage ? kTex1 : kTex);
    Rgba r;
    for (int i = 0; i < 3; ++i)
        r.c[i] = Sat(Op(k.cop, Arg(k.c1, cur, tex), Arg(k.c2, cur, tex), Arg(k.c0, cur, tex), cur, tex, i));
    // DOTPRODUCT3 writes its result to alpha too and the alpha operation is ignored, so the
    // SELECTARG1 in that row has no effect.
    if (k.cop == D3DTOP_DOTPRODUCT3)
        r.c[3] = r.c[0];
    else
        r.c[3] = Sat(Op(k.aop, Arg(k.a1, cur, tex), Arg(k.a2, cur, tex), Arg(k.a0, cur, tex), cur, tex, 3));
    return Pack(r);
}

const DWORD T = D3DTA_TEXTURE, D = D3DTA_DIFFUSE, C = D3DTA_CURRENT, F = D3DTA_TFACTOR, S = D3DTA_SPECULAR;
// Only MULTIPLYADD and LERP read arg0, and their rows give the factor colour there; in the other
// rows the C in that place is a filler.
const StageCase kStageCases[] = {
    {"selectarg1", D3DTOP_SELECTARG1, T, D, C, D3DTOP_SELECTARG1, T, D, C, false},
    {"selectarg2", D3DTOP_SELECTARG2, T, D, C, D3DTOP_SELECTARG2, T, D, C, false},
    {"modulate", D3DTOP_MODULATE, T, D, C, D3DTOP_MODULATE, T, D, C, false},
    {"modulate2x", D3DTOP_MODULATE2X, T, D, C, D3DTOP_MODULATE2X, T, D, C, false},
    {"modulate4x", D3DTOP_MODULATE4X, T, D, C, D3DTOP_MODULATE4X, T, D, C, false},
    {"add", D3DTOP_ADD, T, D, C, D3DTOP_ADD, T, D, C, false},
    {"addsigned", D3DTOP_ADDSIGNED, T, D, C, D3DTOP_ADDSIGNED, T, D, C, false},
    {"addsigned2x", D3DTOP_ADDSIGNED2X, T, D, C, D3DTOP_ADDSIGNED2X, T, D, C, false},
    {"subtract", D3DTOP_SUBTRACT, T, D, C, D3DTOP_SUBTRACT, T, D, C, false},
    {"addsmooth", D3DTOP_ADDSMOOTH, T, D, C, D3DTOP_ADDSMOOTH, T, D, C, false},
    {"blenddiffusealpha", D3DTOP_BLENDDIFFUSEALPHA, T, F, C, D3DTOP_SELECTARG1, D, D, C, false},
    {"blendtexturealpha", D3DTOP_BLENDTEXTUREALPHA, T, D, C, D3DTOP_SELECTARG1, T, D, C, false},
    {"blendfactoralpha", D3DTOP_BLENDFACTORALPHA, T, D, C, D3DTOP_BLENDFACTORALPHA, T, D, C, false},
    {"blendtexturealphapm", D3DTOP_BLENDTEXTUREALPHAPM, T, D, C, D3DTOP_SELECTARG2, T, D, C, false},
    {"modulatealpha_addcolor", D3DTOP_MODULATEALPHA_ADDCOLOR, T, D, C, D3DTOP_SELECTARG1, T, D, C, false},
    {"modulatecolor_addalpha", D3DTOP_MODULATECOLOR_ADDALPHA, T, D, C, D3DTOP_SELECTARG1, T, D, C, false},
    {"modulateinvalpha_addcolor", D3DTOP_MODULATEINVALPHA_ADDCOLOR, T, D, C, D3DTOP_SELECTARG1, T, D, C, false},
    {"modulateinvcolor_addalpha", D3DTOP_MODULATEINVCOLOR_ADDALPHA, T, D, C, D3DTOP_SELECTARG1, T, D, C, false},
    {"dotproduct3", D3DTOP_DOTPRODUCT3, T, D, C, D3DTOP_SELECTARG1, T, D, C, false},
    {"multiplyadd", D3DTOP_MULTIPLYADD, T, D, F, D3DTOP_MULTIPLYADD, T, D, F, false},
    {"lerp", D3DTOP_LERP, T, D, F, D3DTOP_LERP, T, D, F, false},
    {"tfactor_and_specular", D3DTOP_ADD, F, S, C, D3DTOP_SELECTARG1, F, S, C, false},
    {"complement", D3DTOP_SELECTARG1, T | D3DTA_COMPLEMENT, D, C, D3DTOP_SELECTARG1, D | D3DTA_COMPLEMENT, D, C,
     false},
    {"alphareplicate", D3DTOP_MODULATE, T | D3DTA_ALPHAREPLICATE, D, C, D3DTOP_SELECTARG2, T, D, C, false},
    {"stage1_modulate2x_current", D3DTOP_MODULATE2X, T, C, C, D3DTOP_SELECTARG2, T, C, C, true},
    {"stage1_add_current", D3DTOP_ADD, T, C, C, D3DTOP_SELECTARG1, T, C, C, true},
    {"stage1_addsigned_current", D3DTOP_ADDSIGNED, T, C, C, D3DTOP_MODULATE, T, C, C, true},
    {"stage1_blendcurrentalpha", D3DTOP_BLENDCURRENTALPHA, T, F, C, D3DTOP_SELECTARG2, T, C, C, true},
};

// Shared by the stage, blend and alpha tests: it makes a device whose back buffer stores alpha,
// which the destination-alpha blend factors read as well. A failed assertion in SetUp keeps the
// test body from running.
class D3D8AlphaDeviceTest : public D3D8Test {
protected:
    void SetUp() override {
        D3D8Test::SetUp();
        D3DPRESENT_PARAMETERS pp = D3D8Test_Params(m_pWindow, kW, kH);
        pp.BackBufferFormat = D3DFMT_A8R8G8B8;
        ASSERT_EQ(MakeDevice(&pp), D3D_OK);
        m_pDev->SetRenderState(D3DRS_LIGHTING, FALSE);
    }
    // A full-screen pre-transformed quad with the test's diffuse and specular colours.
    void Quad(DWORD diffuse = kDiffuse) {
        // Direct3D 8 puts pixel centres at whole coordinates, so edges at -0.5 and 63.5 cover
        // pixels 0 to 63 exactly. The specular colour rides on every vertex to give D3DTA_SPECULAR
        // a known value.
        const ScreenVertex v[4] = {{-0.5f, -0.5f, 0.5f, 1, diffuse, kSpecular, 0, 0},
                                   {63.5f, -0.5f, 0.5f, 1, diffuse, kSpecular, 1, 0},
                                   {-0.5f, 63.5f, 0.5f, 1, diffuse, kSpecular, 0, 1},
                                   {63.5f, 63.5f, 0.5f, 1, diffuse, kSpecular, 1, 1}};
        m_pDev->SetVertexShader(kScreenFvf);
        m_pDev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(ScreenVertex));
    }
};

class D3D8StageTest : public D3D8AlphaDeviceTest, public ::testing::WithParamInterface<StageCase> {};

}  // namespace

// Sets one stage up from the table row, draws Quad and compares the centre pixel with Expected for
// the same row. The stage after the tested one keeps its default, disabled, so the tested stage
// decides the output.
TEST_P(D3D8StageTest, StageOperation) {
    const StageCase& k = GetParam();
    // One texel in one colour, so neither filtering nor coordinates can change what is sampled.
    IDirect3DTexture8* t0 = MakeTexture(1, 1, D3DFMT_A8R8G8B8, [](UINT, UINT) -> DWORD { return kTex; });
    IDirect3DTexture8* t1 = MakeTexture(1, 1, D3DFMT_A8R8G8B8, [](UINT, UINT) -> DWORD { return kTex1; });
    ASSERT_TRUE(t0 && t1);
    m_pDev->SetRenderState(D3DRS_TEXTUREFACTOR, kFactor);
    DWORD stage = k.bSecondStage ? 1 : 0;
    // Stage 0 hands colour and alpha of the vertex to stage 1; no texture is bound to it, as
    // selecting diffuse needs none.
    if (k.bSecondStage) {
        m_pDev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        m_pDev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        m_pDev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        m_pDev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        m_pDev->SetTexture(1, t1);
    } else {
        m_pDev->SetTexture(0, t0);
    }
    m_pDev->SetTextureStageState(stage, D3DTSS_COLOROP, k.cop);
    m_pDev->SetTextureStageState(stage, D3DTSS_COLORARG1, k.c1);
    m_pDev->SetTextureStageState(stage, D3DTSS_COLORARG2, k.c2);
    m_pDev->SetTextureStageState(stage, D3DTSS_COLORARG0, k.c0);
    m_pDev->SetTextureStageState(stage, D3DTSS_ALPHAOP, k.aop);
    m_pDev->SetTextureStageState(stage, D3DTSS_ALPHAARG1, k.a1);
    m_pDev->SetTextureStageState(stage, D3DTSS_ALPHAARG2, k.a2);
    m_pDev->SetTextureStageState(stage, D3DTSS_ALPHAARG0, k.a0);
    // Stage 1 would by default read coordinate set 1, and the quad's vertices carry a single set.
    m_pDev->SetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, 0);
    ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
    Quad();
    m_pDev->EndScene();
    m_pDev->SetTexture(0, nullptr);
    m_pDev->SetTexture(1, nullptr);
    t0->Release();
    t1->Release();
    // The addsigned row on red is 192 + 96 - 127.5 = 160.5, which can round either way; the
    // tolerance of 2 allows for such steps.
    EXPECT_TRUE(ColorNear(Pixel(32, 32), Expected(k), 2, true));
}

// The name becomes the test's suffix, so names within a table must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stages, D3D8StageTest, ::testing::ValuesIn(kStageCases),
                         [](const ::testing::TestParamInfo<StageCase>& i) { return std::string(i.param.name); });

TEST_F(D3D8AlphaDeviceTest, AStageWithoutItsTexturePassesTheColourOn) {
    m_pDev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
    m_pDev->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    m_pDev->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
    Quad(0xFF804020);  // stage 0 modulates with no texture either
    m_pDev->EndScene();
    // The vertex colour must come out unchanged. If the missing texture were read as white, stage
    // 1 would double the colour to 0xFF8040; read as black, it would give 0.
    EXPECT_TRUE(ColorNear(Pixel(32, 32), 0xFF804020, 1, true));
}

struct BlendCase {
    const char* name;
    DWORD src, dst, op;
};

class D3D8BlendTest : public D3D8AlphaDeviceTest, public ::testing::WithParamInterface<BlendCase> {};

namespace {

// The factor of a blend mode on channel i, for source s and destination d.
float Factor(DWORD f, const Rgba& s, const Rgba& d, int i) {
    switch (f) {
    case D3DBLEND_ZERO: return 0;
    case D3DBLEND_ONE: return 1;
    case D3DBLEND_SRCCOLOR: return s.c[i];
    case D3DBLEND_INVSRCCOLOR: return 1 - s.c[i];
    case D3DBLEND_SRCALPHA: return s.c[3];
    case D3DBLEND_INVSRCALPHA: return 1 - s.c[3];
    case D3DBLEND_DESTALPHA: return d.c[3];
    case D3DBLEND_INVDESTALPHA: return 1 - d.c[3];
    case D3DBLEND_DESTCOLOR: return d.c[i];
    case D3DBLEND_INVDESTCOLOR: return 1 - d.c[i];
    // With the test's colours this is min(0.753, 1 - 0.502) = 0.498 for red, green and blue. The
    // BOTH modes do not get here, since BlendFactors replaces them first.
    default: return i == 3 ? 1 : std::min(s.c[3], 1 - d.c[3]);  // SRCALPHASAT
    }
}

}  // namespace

TEST_P(D3D8BlendTest, BlendFactors) {
    const BlendCase& k = GetParam();
    const DWORD dest = 0x80406080, src = 0xC0C08040;
    // The clear supplies the destination, alpha included; Quad then blends one layer over it with
    // its vertex colour as the source, as no texture is bound.
    m_pDev->Clear(0, nullptr, D3DCLEAR_TARGET, dest, 1.0f, 0);
    m_pDev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_pDev->SetRenderState(D3DRS_SRCBLEND, k.src);
    m_pDev->SetRenderState(D3DRS_DESTBLEND, k.dst);
    m_pDev->SetRenderState(D3DRS_BLENDOP, k.op);
    ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
    Quad(src);
    m_pDev->EndScene();
    Rgba s = Of(src), d = Of(dest), r;
    DWORD sf = k.src, df = k.dst;
    // The BOTH modes set both factors at once, so the D3DBLEND_ZERO in those rows is ignored. For
    // bothsrcalpha red is 192 * 0.753 + 64 * 0.247 = 160; with a zero destination factor it would
    // be 145.
    if (sf == D3DBLEND_BOTHSRCALPHA)
        sf = D3DBLEND_SRCALPHA, df = D3DBLEND_INVSRCALPHA;
    else if (sf == D3DBLEND_BOTHINVSRCALPHA)
        sf = D3DBLEND_INVSRCALPHA, df = D3DBLEND_SRCALPHA;
    for (int i = 0; i < 4; ++i) {
        float a = s.c[i] * Factor(sf, s, d, i), b = d.c[i] * Factor(df, s, d, i);
        // MIN and MAX work on the unweighted colours. SUBTRACT is source minus destination and
        // REVSUBTRACT the reverse: blue, 0x40 over 0x80, gives 0 after clamping for the first and
        // 0x40 for the second.
        float v = k.op == D3DBLENDOP_SUBTRACT      ? a - b
                  : k.op == D3DBLENDOP_REVSUBTRACT ? b - a
                  : k.op == D3DBLENDOP_MIN         ? std::min(s.c[i], d.c[i])
                  : k.op == D3DBLENDOP_MAX         ? std::max(s.c[i], d.c[i])
                                                   : a + b;
        r.c[i] = Sat(v);
    }
    EXPECT_TRUE(ColorNear(Pixel(32, 32), Pack(r), 2, true));
}

INSTANTIATE_TEST_SUITE_P(
    Blends, D3D8BlendTest,
    ::testing::Values(BlendCase{"one_zero", D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLENDOP_ADD},
                      BlendCase{"zero_one", D3DBLEND_ZERO, D3DBLEND_ONE, D3DBLENDOP_ADD},
                      BlendCase{"srcalpha_invsrcalpha", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
                      BlendCase{"srcalpha_one", D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD},
                      BlendCase{"srccolor_one", D3DBLEND_SRCCOLOR, D3DBLEND_ONE, D3DBLENDOP_ADD},
                      BlendCase{"invsrccolor_srccolor", D3DBLEND_INVSRCCOLOR, D3DBLEND_SRCCOLOR, D3DBLENDOP_ADD},
                      BlendCase{"destcolor_zero", D3DBLEND_DESTCOLOR, D3DBLEND_ZERO, D3DBLENDOP_ADD},
                      BlendCase{"invdestcolor_destalpha", D3DBLEND_INVDESTCOLOR, D3DBLEND_DESTALPHA, D3DBLENDOP_ADD},
                      BlendCase{"destalpha_invdestalpha", D3DBLEND_DESTALPHA, D3DBLEND_INVDESTALPHA,
                                D3DBLENDOP_ADD},
                      BlendCase{"srcalphasat_one", D3DBLEND_SRCALPHASAT, D3DBLEND_ONE, D3DBLENDOP_ADD},
                      BlendCase{"bothsrcalpha", D3DBLEND_BOTHSRCALPHA, D3DBLEND_ZERO, D3DBLENDOP_ADD},
                      BlendCase{"bothinvsrcalpha", D3DBLEND_BOTHINVSRCALPHA, D3DBLEND_ZERO, D3DBLENDOP_ADD},
                      BlendCase{"subtract", D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_SUBTRACT},
                      BlendCase{"revsubtract", D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT},
                      BlendCase{"min", D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_MIN},
                      BlendCase{"max", D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_MAX}),
    [](const ::testing::TestParamInfo<BlendCase>& i) { return std::string(i.param.name); });

// The alpha member is the quad's vertex alpha, 0 to 255, to be compared with the reference 0x80;
// bDrawn says whether the quad should pass.
struct AlphaTestCase {
    const char* name;
    DWORD func;
    DWORD alpha;
    bool bDrawn;
};

class D3D8AlphaTest : public D3D8AlphaDeviceTest, public ::testing::WithParamInterface<AlphaTestCase> {};

TEST_P(D3D8AlphaTest, AlphaAgainstAlphaRef) {
    const AlphaTestCase& k = GetParam();
    m_pDev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    m_pDev->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    m_pDev->SetRenderState(D3DRS_ALPHAREF, 0x80);
    m_pDev->SetRenderState(D3DRS_ALPHAFUNC, k.func);
    ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
    Quad((k.alpha << 24) | 0x00FFFFFF);
    m_pDev->EndScene();
    EXPECT_TRUE(ColorNear(Pixel(32, 32), k.bDrawn ? 0xFFFFFF : 0, 0));
}

// Alpha is the left side of the comparison, so LESS draws at 0x7F. Apart from never and always,
// the rows use 0x7F, 0x80 and 0x81, one step apart, so a reference off by one would flip some of
// them.
INSTANTIATE_TEST_SUITE_P(AlphaTest, D3D8AlphaTest,
                         ::testing::Values(AlphaTestCase{"greaterequal_at_ref", D3DCMP_GREATEREQUAL, 0x80, true},
                                           AlphaTestCase{"greaterequal_below", D3DCMP_GREATEREQUAL, 0x7F, false},
                                           AlphaTestCase{"greater_at_ref", D3DCMP_GREATER, 0x80, false},
                                           AlphaTestCase{"greater_above", D3DCMP_GREATER, 0x81, true},
                                           AlphaTestCase{"less_below", D3DCMP_LESS, 0x7F, true},
                                           AlphaTestCase{"lessequal_above", D3DCMP_LESSEQUAL, 0x81, false},
                                           AlphaTestCase{"equal_at_ref", D3DCMP_EQUAL, 0x80, true},
                                           AlphaTestCase{"notequal_at_ref", D3DCMP_NOTEQUAL, 0x80, false},
                                           AlphaTestCase{"never", D3DCMP_NEVER, 0xFF, false},
                                           AlphaTestCase{"always", D3DCMP_ALWAYS, 0x00, true}),
                         [](const ::testing::TestParamInfo<AlphaTestCase>& i) { return std::string(i.param.name); });
