// Fog by Direct3D 8's equations: table fog per pixel (on depth, or on w under a
// perspective projection), vertex fog (planar and range), and the fog of
// pre-transformed vertices taken from their specular alpha.
#include "d3d8_fixture.h"

#include <cmath>
#include <cstring>

namespace {

const DWORD kFogColor = 0x000000FF;  // blue fog over a red quad
const DWORD kQuad = 0xFFFF0000;

DWORD FloatBits(float f) {
    DWORD d;
    memcpy(&d, &f, 4);
    return d;
}

DWORD Fogged(float f) {
    DWORD r = (DWORD)(255.0f * f + 0.5f), b = (DWORD)(255.0f * (1.0f - f) + 0.5f);
    return 0xFF000000u | (r << 16) | b;
}

enum Kind { TABLE_Z, TABLE_W, VERTEX, VERTEX_RANGE };

struct FogCase {
    const char* name;
    Kind kind;
    D3DFOGMODE mode;
    float start, end, density;
    float want;  // the factor: 1 clear, 0 all fog
};

// The quad's corners sit at (±1, ±1, 10) in camera space under a perspective
// projection (near 1, far 20), or at depth 0.5 under the identity projection.
const float kEyeZ = 10.0f;
const float kDepth = 0.5f;
const float kRange = std::sqrt(102.0f);

const FogCase kFogCases[] = {
    {"table_linear_on_depth", TABLE_Z, D3DFOG_LINEAR, 0.25f, 0.75f, 0, 0.5f},
    {"table_exp_on_depth", TABLE_Z, D3DFOG_EXP, 0, 0, 2.0f, std::exp(-kDepth * 2.0f)},
    {"table_exp2_on_depth", TABLE_Z, D3DFOG_EXP2, 0, 0, 2.0f, std::exp(-(kDepth * 2.0f) * (kDepth * 2.0f))},
    {"table_linear_on_w", TABLE_W, D3DFOG_LINEAR, 5.0f, 15.0f, 0, 0.5f},
    {"table_exp_on_w", TABLE_W, D3DFOG_EXP, 0, 0, 0.1f, std::exp(-kEyeZ * 0.1f)},
    {"table_exp2_on_w", TABLE_W, D3DFOG_EXP2, 0, 0, 0.1f, std::exp(-1.0f)},
    {"vertex_linear", VERTEX, D3DFOG_LINEAR, 6.0f, 14.0f, 0, 0.5f},
    {"vertex_linear_past_the_end", VERTEX, D3DFOG_LINEAR, 2.0f, 8.0f, 0, 0.0f},
    {"vertex_exp", VERTEX, D3DFOG_EXP, 0, 0, 0.05f, std::exp(-kEyeZ * 0.05f)},
    {"vertex_range", VERTEX_RANGE, D3DFOG_LINEAR, 0.0f, 2 * kRange, 0, 0.5f},
};

class D3D8FogTest : public D3D8Test, public ::testing::WithParamInterface<FogCase> {};

}  // namespace

TEST_P(D3D8FogTest, FactorAtAKnownDistance) {
    const FogCase& c = GetParam();
    D3DMATRIX id = {};
    id._11 = id._22 = id._33 = id._44 = 1.0f;
    m_pDev->SetTransform(D3DTS_WORLD, &id);
    m_pDev->SetTransform(D3DTS_VIEW, &id);
    D3DMATRIX proj = id;
    float z = kDepth;
    if (c.kind != TABLE_Z) {
        // Left-handed perspective: x and y scaled by 10 so the quad at z = 10 fills the view.
        proj = {};
        proj._11 = proj._22 = 10.0f;
        proj._33 = 20.0f / 19.0f;
        proj._34 = 1.0f;
        proj._43 = -20.0f / 19.0f;
        z = kEyeZ;
    }
    m_pDev->SetTransform(D3DTS_PROJECTION, &proj);
    m_pDev->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_pDev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    m_pDev->SetRenderState(D3DRS_FOGENABLE, TRUE);
    m_pDev->SetRenderState(D3DRS_FOGCOLOR, kFogColor);
    m_pDev->SetRenderState(D3DRS_FOGSTART, FloatBits(c.start));
    m_pDev->SetRenderState(D3DRS_FOGEND, FloatBits(c.end));
    m_pDev->SetRenderState(D3DRS_FOGDENSITY, FloatBits(c.density));
    const bool bTable = c.kind == TABLE_Z || c.kind == TABLE_W;
    m_pDev->SetRenderState(D3DRS_FOGTABLEMODE, bTable ? c.mode : D3DFOG_NONE);
    m_pDev->SetRenderState(D3DRS_FOGVERTEXMODE, bTable ? D3DFOG_NONE : c.mode);
    m_pDev->SetRenderState(D3DRS_RANGEFOGENABLE, c.kind == VERTEX_RANGE);
    const ColorVertex v[4] = {{-1, 1, z, kQuad}, {1, 1, z, kQuad}, {-1, -1, z, kQuad}, {1, -1, z, kQuad}};
    ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
    m_pDev->SetVertexShader(kColorFvf);
    ASSERT_EQ(m_pDev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(ColorVertex)), D3D_OK);
    m_pDev->EndScene();
    EXPECT_TRUE(ColorNear(Pixel(32, 32), Fogged(c.want), 2));
}

INSTANTIATE_TEST_SUITE_P(Fog, D3D8FogTest, ::testing::ValuesIn(kFogCases),
                         [](const ::testing::TestParamInfo<FogCase>& i) { return std::string(i.param.name); });

TEST_F(D3D8Test, PreTransformedFogComesFromTheSpecularAlpha) {
    m_pDev->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_pDev->SetRenderState(D3DRS_FOGENABLE, TRUE);
    m_pDev->SetRenderState(D3DRS_FOGCOLOR, kFogColor);
    m_pDev->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);  // ignored for these vertices
    ScreenVertex v[4] = {{-0.5f, -0.5f, 0.5f, 1, kQuad, 0x40000000, 0, 0},
                         {63.5f, -0.5f, 0.5f, 1, kQuad, 0x40000000, 0, 0},
                         {-0.5f, 63.5f, 0.5f, 1, kQuad, 0x40000000, 0, 0},
                         {63.5f, 63.5f, 0.5f, 1, kQuad, 0x40000000, 0, 0}};
    ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
    m_pDev->SetVertexShader(kScreenFvf);
    m_pDev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(ScreenVertex));
    m_pDev->EndScene();
    EXPECT_TRUE(ColorNear(Pixel(32, 32), Fogged(0x40 / 255.0f), 2));
}
