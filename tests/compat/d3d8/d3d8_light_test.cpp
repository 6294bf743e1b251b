// Lighting by Direct3D 8's equations, on a quad whose four corners are lit alike
// (the light on the quad's axis), so every pixel shows the vertex colour.
#include "d3d8_fixture.h"

#include <algorithm>
#include <cmath>

namespace {

// Each lighting case works out its expected colour on the CPU with Lit, Atten and SpotFactor, then
// the test draws a small quad through the fixed-function pipeline and compares two pixels. The
// helpers assume the one material that the test body sets, so the numbers in Lit and that material
// must change together. A second suite decides between vertex colour and material as the diffuse
// source, with expected colours written out by hand, and a last test draws with lighting off and
// no vertex colour.
struct Rgb {
    float r, g, b;
};

// Clamps each channel to 0..1 and rounds to the nearest byte: 0.65 gives 165.75 + 0.5, cut to 166.
// The clamp matters where the sum passes 1, as red does in point_specular with about 1.25.
DWORD Pack(Rgb c, float a = 1.0f) {
    auto q = [](float v) { return (DWORD)(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f); };
    return (q(a) << 24) | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
}

struct LightCase {
    const char* name;
    D3DLIGHT8 light;
    DWORD ambient;        // D3DRS_AMBIENT
    bool bSpecular;       // SPECULARENABLE, material specular white, power 4
    float normalLength;   // the quad's normal (0, 0, -1) times this
    bool bNormalize;
    // The expected colour, worked out from the equations for a corner at (±0.5, ±0.5, 1)
    // seen from the origin.
    Rgb want;
};

// Corner geometry shared by the cases: distance from the origin and the cosine
// between the axis and a corner.
const float kCornerDist = std::sqrt(1.5f);
// A corner lies at distance 1.2247, so this is 0.8165, an angle of about 35.3 degrees. The same
// number serves as N·L for a light at the origin and as the cosine between a spot's axis and a
// corner.
const float kCornerCos = 1.0f / std::sqrt(1.5f);

// The zeroed struct leaves Position at the origin, which is also the eye, and the linear and
// quadratic attenuation at zero, so a light does not fade with distance unless PointAt says so.
D3DLIGHT8 Light(D3DLIGHTTYPE type) {
    D3DLIGHT8 l = {};
    l.Type = type;
    l.Diffuse = {0.8f, 0.6f, 0.4f, 1.0f};
    l.Ambient = {0.1f, 0.1f, 0.1f, 1.0f};
    l.Specular = {1.0f, 1.0f, 1.0f, 1.0f};
    l.Direction = {0.0f, 0.0f, 1.0f};
    l.Range = 100.0f;
    l.Attenuation0 = 1.0f;
    return l;
}

D3DLIGHT8 PointAt(float a0, float a1, float a2, float range) {
    D3DLIGHT8 l = Light(D3DLIGHT_POINT);
    l.Attenuation0 = a0, l.Attenuation1 = a1, l.Attenuation2 = a2, l.Range = range;
    return l;
}

D3DLIGHT8 Spot(float theta, float phi, float falloff) {
    D3DLIGHT8 l = Light(D3DLIGHT_SPOT);
    l.Theta = theta, l.Phi = phi, l.Falloff = falloff;
    return l;
}

D3DLIGHT8 Tilted() {
    D3DLIGHT8 l = Light(D3DLIGHT_DIRECTIONAL);
    // A unit vector, since 0.36 + 0.64 = 1; against the normal (0, 0, -1) it gives N·L = 0.8, the
    // value the tilted case passes to Lit.
    l.Direction = {0.0f, -0.6f, 0.8f};
    return l;
}

// Material: diffuse white, ambient (0.5, 0.5, 0.5), emissive (0.1, 0, 0).
Rgb Lit(float ndl, float att, float spot, Rgb globalAmbient, float spec = 0.0f) {
    const Rgb ld = {0.8f, 0.6f, 0.4f};
    float k = att * spot;
    float amb = 0.1f * k;
    // Attenuation and spot factor scale the light's ambient and diffuse parts but not the emissive
    // or global ambient ones. spec is added unscaled, which fits point_specular, whose two factors
    // are both 1. Red for the head-on directional light is 0.1 + 0.05 + 0.8 = 0.95.
    return {0.1f + 0.5f * (globalAmbient.r + amb) + ld.r * ndl * k + spec,
            0.5f * (globalAmbient.g + amb) + ld.g * ndl * k + spec,
            0.5f * (globalAmbient.b + amb) + ld.b * ndl * k + spec};
}

float Atten(float a0, float a1, float a2) {
    return 1.0f / (a0 + a1 * kCornerDist + a2 * kCornerDist * kCornerDist);
}

float SpotFactor(float theta, float phi, float falloff) {
    // Theta and phi are full cone angles, hence the halves. For 40 and 90 degrees the factor is
    // (0.8165 - 0.7071) / (0.9397 - 0.7071) = 0.470, squared by the falloff to 0.221. Equal angles
    // do not reach the division, as one of the first two tests then holds.
    float ct = std::cos(theta / 2), cp = std::cos(phi / 2), rho = kCornerCos;
    return rho > ct ? 1.0f : rho <= cp ? 0.0f : std::pow((rho - cp) / (ct - cp), falloff);
}

const Rgb kNoAmbient = {0, 0, 0};
const Rgb kGrey = {0x40 / 255.0f, 0x40 / 255.0f, 0x40 / 255.0f};
const float kPi = 3.14159265f;

// The rows compute their colours when the program's globals are initialised, in order of
// definition, so the constants used by the helpers must stay above the table. The names become
// test names, so they have to be unique and built from letters, digits and underscores. In
// point_out_of_range the corner distance 1.2247 exceeds the range 1, which leaves only emissive
// and global ambient.
const LightCase kLightCases[] = {
    {"directional_head_on", Light(D3DLIGHT_DIRECTIONAL), 0, false, 1, false, Lit(1, 1, 1, kNoAmbient)},
    {"directional_tilted", Tilted(), 0, false, 1, false, Lit(0.8f, 1, 1, kNoAmbient)},
    {"directional_with_ambient_state", Light(D3DLIGHT_DIRECTIONAL), 0x404040, false, 1, false, Lit(1, 1, 1, kGrey)},
    {"point_attenuated", PointAt(0.5f, 0.2f, 0.1f, 100), 0, false, 1, false,
     Lit(kCornerCos, Atten(0.5f, 0.2f, 0.1f), 1, kNoAmbient)},
    {"point_out_of_range", PointAt(1, 0, 0, 1.0f), 0x404040, false, 1, false, Lit(0, 0, 0, kGrey)},
    {"spot_in_penumbra", Spot(40 * kPi / 180, 90 * kPi / 180, 2.0f), 0, false, 1, false,
     Lit(kCornerCos, 1, SpotFactor(40 * kPi / 180, 90 * kPi / 180, 2.0f), kNoAmbient)},
    {"spot_inside_the_cone", Spot(90 * kPi / 180, 120 * kPi / 180, 1.0f), 0, false, 1, false,
     Lit(kCornerCos, 1, 1, kNoAmbient)},
    {"spot_outside_the_cone", Spot(10 * kPi / 180, 20 * kPi / 180, 1.0f), 0x404040, false, 1, false,
     Lit(0, 0, 0, kGrey)},
    // Local viewer and light at the eye: the halfway vector is the view vector.
    {"point_specular", PointAt(1, 0, 0, 100), 0, true, 1, false,
     Lit(kCornerCos, 1, 1, kNoAmbient, std::pow(kCornerCos, 4.0f))},
    {"normals_left_long", Light(D3DLIGHT_DIRECTIONAL), 0, false, 0.25f, false, Lit(0.25f, 1, 1, kNoAmbient)},
    {"normals_normalized", Light(D3DLIGHT_DIRECTIONAL), 0, false, 0.25f, true, Lit(1, 1, 1, kNoAmbient)},
};

class D3D8LightTest : public D3D8Test, public ::testing::WithParamInterface<LightCase> {};

}  // namespace

TEST_P(D3D8LightTest, QuadShowsTheLitColour) {
    const LightCase& c = GetParam();
    ClipSpaceTransforms();
    // Index 7 is set with no lights defined below it, since Direct3D accepts sparse light indices.
    ASSERT_EQ(m_pDev->SetLight(7, &c.light), D3D_OK);
    ASSERT_EQ(m_pDev->LightEnable(7, TRUE), D3D_OK);
    D3DMATERIAL8 m = {};
    m.Diffuse = {1, 1, 1, 1};
    m.Ambient = {0.5f, 0.5f, 0.5f, 1};
    m.Emissive = {0.1f, 0, 0, 0};
    m.Specular = {1, 1, 1, 1};
    m.Power = 4.0f;
    m_pDev->SetMaterial(&m);
    m_pDev->SetRenderState(D3DRS_AMBIENT, c.ambient);
    m_pDev->SetRenderState(D3DRS_SPECULARENABLE, c.bSpecular);
    m_pDev->SetRenderState(D3DRS_NORMALIZENORMALS, c.bNormalize);
    m_pDev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    m_pDev->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    // Projection identity: eye space is clip space, and z = 1 still lies in the volume.
    const float n = -c.normalLength;
    const ModelVertex v[4] = {{-0.5f, 0.5f, 1, 0, 0, n, 0, 0},
                              {0.5f, 0.5f, 1, 0, 0, n, 0, 0},
                              {-0.5f, -0.5f, 1, 0, 0, n, 0, 0},
                              {0.5f, -0.5f, 1, 0, 0, n, 0, 0}};
    m_pDev->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
    m_pDev->SetVertexShader(kModelFvf);
    ASSERT_EQ(m_pDev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(ModelVertex)), D3D_OK);
    m_pDev->EndScene();
    // One pixel at the centre and one towards the lower left corner: they would differ if the
    // corners were lit unequally.
    EXPECT_TRUE(ColorNear(Pixel(32, 32), Pack(c.want), 2));
    EXPECT_TRUE(ColorNear(Pixel(20, 44), Pack(c.want), 2));
}

INSTANTIATE_TEST_SUITE_P(Lights, D3D8LightTest, ::testing::ValuesIn(kLightCases),
                         [](const ::testing::TestParamInfo<LightCase>& i) { return std::string(i.param.name); });

struct SourceCase {
    const char* name;
    bool bVertexColor;
    DWORD colorVertex;  // D3DRS_COLORVERTEX
    DWORD want;
};

class D3D8MaterialSourceTest : public D3D8Test, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(D3D8MaterialSourceTest, Color1FallsBackToTheMaterial) {
    const SourceCase& c = GetParam();
    ClipSpaceTransforms();
    D3DLIGHT8 l = Light(D3DLIGHT_DIRECTIONAL);
    // With white light head-on and no ambient, the lit colour equals whichever diffuse source
    // wins: red from the vertices or blue from the material.
    l.Diffuse = {1, 1, 1, 1};
    l.Ambient = {0, 0, 0, 0};
    m_pDev->SetLight(0, &l);
    m_pDev->LightEnable(0, TRUE);
    D3DMATERIAL8 m = {};
    m.Diffuse = {0, 0, 1, 1};  // blue material
    m_pDev->SetMaterial(&m);
    m_pDev->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    m_pDev->SetRenderState(D3DRS_COLORVERTEX, c.colorVertex);
    m_pDev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    struct V {
        float x, y, z, nx, ny, nz;
        DWORD c;
    };
    const V v[4] = {{-1, 1, 0.5f, 0, 0, -1, 0xFFFF0000},
                    {1, 1, 0.5f, 0, 0, -1, 0xFFFF0000},
                    {-1, -1, 0.5f, 0, 0, -1, 0xFFFF0000},
                    {1, -1, 0.5f, 0, 0, -1, 0xFFFF0000}};
    ModelVertex plain[4];
    for (int i = 0; i < 4; ++i)
        plain[i] = {v[i].x, v[i].y, v[i].z, 0, 0, -1, 0, 0};
    ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
    if (c.bVertexColor) {
        m_pDev->SetVertexShader(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE);
        m_pDev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(V));
    } else {
        m_pDev->SetVertexShader(kModelFvf);
        m_pDev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, plain, sizeof(ModelVertex));
    }
    m_pDev->EndScene();
    EXPECT_TRUE(ColorNear(Pixel(32, 32), c.want, 1));
}

// Only the first row expects red. The third has vertex colours too, yet with D3DRS_COLORVERTEX off
// they are ignored and the material's blue wins.
INSTANTIATE_TEST_SUITE_P(Sources, D3D8MaterialSourceTest,
                         ::testing::Values(SourceCase{"vertex_colour", true, TRUE, 0xFFFF0000},
                                           SourceCase{"no_vertex_colour", false, TRUE, 0xFF0000FF},
                                           SourceCase{"colour_vertex_off", true, FALSE, 0xFF0000FF}),
                         [](const ::testing::TestParamInfo<SourceCase>& i) { return std::string(i.param.name); });

TEST_F(D3D8Test, UnlitVerticesWithoutColourAreWhite) {
    ClipSpaceTransforms();
    m_pDev->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_pDev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // One triangle reaching out to 3 and -3 covers the whole clip square, its long edge passing
    // through the corner (1, -1). For a format without a diffuse component Direct3D uses opaque
    // white.
    const ModelVertex v[3] = {{-1, 1, 0.5f, 0, 0, -1, 0, 0}, {3, 1, 0.5f, 0, 0, -1, 0, 0}, {-1, -3, 0.5f, 0, 0, -1, 0, 0}};
    ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
    m_pDev->SetVertexShader(kModelFvf);
    m_pDev->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(ModelVertex));
    m_pDev->EndScene();
    EXPECT_TRUE(ColorNear(Pixel(32, 32), 0xFFFFFFFF, 0));
}
