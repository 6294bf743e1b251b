// Point sprite sizes by Direct3D's formula, tweening between two streams, and
// ProcessVertices of the terrain's two-stream declaration, vertex by vertex.
#include "d3d8_fixture.h"

#include <cmath>
#include <cstring>

namespace {

// Float render states are passed as the bit pattern in a DWORD, not converted: 1.0f goes in as
// 0x3F800000.
DWORD FloatBits(float f) {
    DWORD d;
    memcpy(&d, &f, 4);
    return d;
}

// Left-handed perspective with a 90 degree view, near 1 and far 100.
D3DMATRIX Perspective() {
    // w becomes the camera-space z through _34; depth is 0 at z = 1 and (100 * 100 - 100) / 99 /
    // 100 = 1 at z = 100.
    D3DMATRIX p = {};
    p._11 = p._22 = 1.0f;
    p._33 = 100.0f / 99.0f;
    p._34 = 1.0f;
    p._43 = -100.0f / 99.0f;
    return p;
}

D3DMATRIX Identity() {
    D3DMATRIX m = {};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

// One point sprite set-up. The distance is the z of the vertex, size goes to the vertex or to the
// POINTSIZE state by bVertexSize, and min and max clamp the result: in scaled_clamped_to_min 64 *
// 1 / 40 = 1.6 is raised to 4.
struct PointCase {
    const char* name;
    bool bScale;
    float distance, size, min, max;
    bool bVertexSize;
    float want;  // pixels across
};

// With A = B = 0 and C = 1 the size is Vh * size / distance (Vh = 64), clamped.
const PointCase kPointCases[] = {
    {"scaled_near", true, 2.0f, 1.0f, 1.0f, 64.0f, false, 32.0f},
    {"scaled_far", true, 8.0f, 1.0f, 1.0f, 64.0f, false, 8.0f},
    {"scaled_clamped_to_max", true, 2.0f, 1.0f, 1.0f, 10.0f, false, 10.0f},
    {"scaled_clamped_to_min", true, 40.0f, 1.0f, 4.0f, 64.0f, false, 4.0f},
    {"vertex_size", true, 8.0f, 3.0f, 1.0f, 64.0f, true, 24.0f},
    {"unscaled_in_pixels", false, 8.0f, 6.0f, 1.0f, 64.0f, false, 6.0f},
};

class D3D8PointTest : public D3D8Test, public ::testing::WithParamInterface<PointCase> {};

}  // namespace

TEST_P(D3D8PointTest, SpriteSize) {
    const PointCase& c = GetParam();
    // With identity world and view the vertex's z is its distance from the eye, as x and y are 0;
    // it lands in the middle of the viewport.
    D3DMATRIX id = Identity(), proj = Perspective();
    m_pDev->SetTransform(D3DTS_WORLD, &id);
    m_pDev->SetTransform(D3DTS_VIEW, &id);
    m_pDev->SetTransform(D3DTS_PROJECTION, &proj);
    m_pDev->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_pDev->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
    m_pDev->SetRenderState(D3DRS_POINTSCALEENABLE, c.bScale);
    // The 99 is a decoy for the vertex-size case: if the device used it, the size would be 64 * 99
    // / 8 = 792, clamped to 64, and not 24.
    m_pDev->SetRenderState(D3DRS_POINTSIZE, FloatBits(c.bVertexSize ? 99.0f : c.size));
    m_pDev->SetRenderState(D3DRS_POINTSIZE_MIN, FloatBits(c.min));
    m_pDev->SetRenderState(D3DRS_POINTSIZE_MAX, FloatBits(c.max));
    m_pDev->SetRenderState(D3DRS_POINTSCALE_A, FloatBits(0.0f));
    m_pDev->SetRenderState(D3DRS_POINTSCALE_B, FloatBits(0.0f));
    m_pDev->SetRenderState(D3DRS_POINTSCALE_C, FloatBits(1.0f));
    m_pDev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
    if (c.bVertexSize) {
        // The members must lie in the order the vertex format fixes: position, point size,
        // diffuse.
        struct V {
            float x, y, z, size;
            DWORD c;
        } v = {0, 0, c.distance, c.size, 0xFFFFFFFF};
        m_pDev->SetVertexShader(D3DFVF_XYZ | D3DFVF_PSIZE | D3DFVF_DIFFUSE);
        ASSERT_EQ(m_pDev->DrawPrimitiveUP(D3DPT_POINTLIST, 1, &v, sizeof(v)), D3D_OK);
    } else {
        ColorVertex v = {0, 0, c.distance, 0xFFFFFFFF};
        m_pDev->SetVertexShader(kColorFvf);
        ASSERT_EQ(m_pDev->DrawPrimitiveUP(D3DPT_POINTLIST, 1, &v, sizeof(v)), D3D_OK);
    }
    m_pDev->EndScene();
    // Counts the lit pixels of row 32, which passes through the sprite's centre. The background
    // was cleared to black, so the count is the width, give or take the edge pixel that the
    // tolerance of 1 allows.
    int across = 0;
    for (UINT x = 0; x < kW; ++x)
        across += (Pixel(x, 32) & 0xFFFFFF) != 0;
    EXPECT_NEAR(across, c.want, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Points, D3D8PointTest, ::testing::ValuesIn(kPointCases),
                         [](const ::testing::TestParamInfo<PointCase>& i) { return std::string(i.param.name); });

// The 32-pixel sprite centred on (32, 32) spans 16 to 48, so each of the 2 by 2 texels fills 16 by
// 16 pixels. The points (24, 24), (40, 24) and (30, 40) fall in the red, green and blue parts. The
// vertex's own coordinates are 0, so without generated ones the whole sprite would be red.
TEST_F(D3D8Test, SpriteTextureRunsFromTopLeft) {
    IDirect3DTexture8* t = MakeTexture(2, 2, D3DFMT_X8R8G8B8, [](UINT x, UINT y) -> DWORD {
        return y == 0 ? (x == 0 ? 0xFFFF0000 : 0xFF00FF00) : 0xFF0000FF;
    });
    ASSERT_NE(t, nullptr);
    m_pDev->SetTexture(0, t);
    m_pDev->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_pDev->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
    m_pDev->SetRenderState(D3DRS_POINTSIZE, FloatBits(32.0f));
    const ScreenVertex v = {32.0f, 32.0f, 0.5f, 1.0f, 0xFFFFFFFF, 0, 0, 0};
    ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
    m_pDev->SetVertexShader(kScreenFvf);
    m_pDev->DrawPrimitiveUP(D3DPT_POINTLIST, 1, &v, sizeof(v));
    m_pDev->EndScene();
    m_pDev->SetTexture(0, nullptr);
    t->Release();
    EXPECT_TRUE(ColorNear(Pixel(24, 24), 0xFFFF0000, 0));
    EXPECT_TRUE(ColorNear(Pixel(40, 24), 0xFF00FF00, 0));
    EXPECT_TRUE(ColorNear(Pixel(30, 40), 0xFF0000FF, 0));
}

namespace {

// The blend mode and factor drive the tween. The quad is 16 of the 64 pixels wide and column is
// its middle: the first key frame spans 0 to 16, the second 48 to 64, and halfway between them it
// is 24 to 40.
struct TweenCase {
    const char* name;
    DWORD blend;
    float factor;
    UINT column;  // the column the quad covers
};

class D3D8TweenTest : public D3D8Test, public ::testing::WithParamInterface<TweenCase> {};

}  // namespace

TEST_P(D3D8TweenTest, PositionBetweenTheKeyFrames) {
    const TweenCase& c = GetParam();
    ClipSpaceTransforms();
    // The tween declaration: stream 0 position and normal, stream 1 the second ones,
    // stream 2 the texture coordinates.
    const DWORD decl[] = {D3DVSD_STREAM(0),
                          D3DVSD_REG(D3DVSDE_POSITION, D3DVSDT_FLOAT3),
                          D3DVSD_REG(D3DVSDE_NORMAL, D3DVSDT_FLOAT3),
                          D3DVSD_STREAM(1),
                          D3DVSD_REG(D3DVSDE_POSITION2, D3DVSDT_FLOAT3),
                          D3DVSD_REG(D3DVSDE_NORMAL2, D3DVSDT_FLOAT3),
                          D3DVSD_STREAM(2),
                          D3DVSD_REG(D3DVSDE_TEXCOORD0, D3DVSDT_FLOAT2),
                          D3DVSD_END()};
    DWORD shader = 0;
    // The null function means fixed-function processing with this declaration; the software usage
    // goes with the software vertex processing switched on below.
    ASSERT_EQ(m_pDev->CreateVertexShader(decl, nullptr, &shader, D3DUSAGE_SOFTWAREPROCESSING), D3D_OK);
    const float key1[4][6] = {{-1, 1, 0.5f, 0, 0, -1}, {-0.5f, 1, 0.5f, 0, 0, -1}, {-1, -1, 0.5f, 0, 0, -1},
                              {-0.5f, -1, 0.5f, 0, 0, -1}};
    const float key2[4][6] = {{0.5f, 1, 0.5f, 0, 0, -1}, {1, 1, 0.5f, 0, 0, -1}, {0.5f, -1, 0.5f, 0, 0, -1},
                              {1, -1, 0.5f, 0, 0, -1}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    IDirect3DVertexBuffer8* vb[3] = {};
    const void* data[3] = {key1, key2, uv};
    const UINT size[3] = {sizeof(key1), sizeof(key2), sizeof(uv)}, stride[3] = {24, 24, 8};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(m_pDev->CreateVertexBuffer(size[i], D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &vb[i]), D3D_OK);
        BYTE* p = nullptr;
        vb[i]->Lock(0, 0, &p, 0);
        memcpy(p, data[i], size[i]);
        vb[i]->Unlock();
        m_pDev->SetStreamSource(i, vb[i], stride[i]);
    }
    m_pDev->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_pDev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    m_pDev->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, TRUE);
    // With blending disabled, a factor of 1 must be ignored and the first key frame drawn, at
    // column 8.
    m_pDev->SetRenderState(D3DRS_VERTEXBLEND, c.blend);
    m_pDev->SetRenderState(D3DRS_TWEENFACTOR, FloatBits(c.factor));
    m_pDev->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
    m_pDev->SetVertexShader(shader);
    ASSERT_EQ(m_pDev->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    m_pDev->EndScene();
    for (int i = 0; i < 3; ++i) {
        m_pDev->SetStreamSource(i, nullptr, 0);
        vb[i]->Release();
    }
    // Another vertex format is selected before the delete, so the device is not left with a
    // deleted shader as its current one.
    m_pDev->SetVertexShader(kModelFvf);
    m_pDev->DeleteVertexShader(shader);
    // The declaration has no diffuse element, so the vertices default to white. Checking the other
    // two columns for black catches a quad that is too wide or in the wrong place.
    for (UINT x : {8u, 32u, 56u})
        EXPECT_TRUE(ColorNear(Pixel(x, 32), x == c.column ? 0xFFFFFFFF : 0xFF000000, 0)) << "column " << x;
}

INSTANTIATE_TEST_SUITE_P(Tween, D3D8TweenTest,
                         ::testing::Values(TweenCase{"factor_0", D3DVBF_TWEENING, 0.0f, 8},
                                           TweenCase{"factor_half", D3DVBF_TWEENING, 0.5f, 32},
                                           TweenCase{"factor_1", D3DVBF_TWEENING, 1.0f, 56},
                                           TweenCase{"blend_off_ignores_the_factor", D3DVBF_DISABLE, 1.0f, 8}),
                         [](const ::testing::TestParamInfo<TweenCase>& i) { return std::string(i.param.name); });

// ProcessVertices of the terrain declaration into format 0x2C4, checked against the
// transform, the directional light and linear vertex fog worked out here.
TEST_F(D3D8Test, ProcessVerticesOfTheTerrainDeclaration) {
    // Stream 0 has the layout of ModelVertex, 32 bytes; stream 1 adds a second coordinate set of 8
    // bytes per vertex.
    const DWORD decl[] = {D3DVSD_STREAM(0),
                          D3DVSD_REG(D3DVSDE_POSITION, D3DVSDT_FLOAT3),
                          D3DVSD_REG(D3DVSDE_NORMAL, D3DVSDT_FLOAT3),
                          D3DVSD_REG(D3DVSDE_TEXCOORD0, D3DVSDT_FLOAT2),
                          D3DVSD_STREAM(1),
                          D3DVSD_REG(D3DVSDE_TEXCOORD1, D3DVSDT_FLOAT2),
                          D3DVSD_END()};
    DWORD shader = 0;
    ASSERT_EQ(m_pDev->CreateVertexShader(decl, nullptr, &shader, D3DUSAGE_SOFTWAREPROCESSING), D3D_OK);
    // The normals give N.L of 1, 0.8 and 0 under the light from above. The world translation adds
    // 5 to the depths, making them 5, 9 and 15, for fog factors of 1, 0.8 and 0.5.
    const ModelVertex src[3] = {{0, 0, 0, 0, 1, 0, 0.25f, 0.5f}, {2, 0, 4, 0.6f, 0.8f, 0, 1, 0}, {-3, 1, 10, 0, 0, -1, 2, 3}};
    const float caustic[3][2] = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}};
    IDirect3DVertexBuffer8 *vb0 = nullptr, *vb1 = nullptr, *out = nullptr;
    ASSERT_EQ(m_pDev->CreateVertexBuffer(sizeof(src), D3DUSAGE_SOFTWAREPROCESSING, kModelFvf, D3DPOOL_SYSTEMMEM, &vb0),
              D3D_OK);
    ASSERT_EQ(m_pDev->CreateVertexBuffer(sizeof(caustic), D3DUSAGE_SOFTWAREPROCESSING, 0, D3DPOOL_SYSTEMMEM, &vb1),
              D3D_OK);
    // Room for four vertices of 40 bytes. The successful call writes three from index 1, so a
    // nonzero destination index is exercised and the buffer is filled exactly to its end.
    ASSERT_EQ(m_pDev->CreateVertexBuffer(4 * 40, D3DUSAGE_SOFTWAREPROCESSING, 0x2C4, D3DPOOL_SYSTEMMEM, &out), D3D_OK);
    BYTE* p = nullptr;
    vb0->Lock(0, 0, &p, 0);
    memcpy(p, src, sizeof(src));
    vb0->Unlock();
    vb1->Lock(0, 0, &p, 0);
    memcpy(p, caustic, sizeof(caustic));
    vb1->Unlock();

    D3DMATRIX world = Identity(), view = Identity(), proj = Perspective();
    world._42 = -2.0f, world._43 = 5.0f;  // a translation: world row 4
    m_pDev->SetTransform(D3DTS_WORLD, &world);
    m_pDev->SetTransform(D3DTS_VIEW, &view);
    m_pDev->SetTransform(D3DTS_PROJECTION, &proj);
    D3DLIGHT8 l = {};
    l.Type = D3DLIGHT_DIRECTIONAL;
    l.Diffuse = {1.0f, 0.5f, 0.25f, 1.0f};
    l.Direction = {0.0f, -1.0f, 0.0f};
    m_pDev->SetLight(0, &l);
    m_pDev->LightEnable(0, TRUE);
    D3DMATERIAL8 m = {};
    m.Diffuse = {1, 1, 1, 0.5f};
    m.Ambient = {1, 1, 1, 1};
    m_pDev->SetMaterial(&m);
    m_pDev->SetRenderState(D3DRS_AMBIENT, 0x00202020);
    m_pDev->SetRenderState(D3DRS_FOGENABLE, TRUE);
    m_pDev->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    m_pDev->SetRenderState(D3DRS_FOGSTART, FloatBits(5.0f));
    m_pDev->SetRenderState(D3DRS_FOGEND, FloatBits(25.0f));
    m_pDev->SetVertexShader(shader);
    m_pDev->SetStreamSource(0, vb0, sizeof(ModelVertex));
    m_pDev->SetStreamSource(1, vb1, 8);
    EXPECT_EQ(m_pDev->ProcessVertices(0, 1, 3, out, 0), D3DERR_INVALIDCALL) << "hardware processing is on";
    m_pDev->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, TRUE);
    // Index 2 plus three vertices would need five places in the four-vertex buffer.
    EXPECT_EQ(m_pDev->ProcessVertices(0, 2, 3, out, 0), D3DERR_INVALIDCALL) << "past the destination";
    ASSERT_EQ(m_pDev->ProcessVertices(0, 1, 3, out, 0), D3D_OK);

    // Memory layout of format 0x2C4: transformed position, two colours and two coordinate pairs,
    // ten four-byte fields.
    struct Out {
        float x, y, z, rhw;
        DWORD diffuse, specular;
        float u0, v0, u1, v1;
    };
    static_assert(sizeof(Out) == 40, "0x2C4");
    ASSERT_EQ(out->Lock(0, 0, &p, D3DLOCK_READONLY), D3D_OK);
    // The call wrote from index 1, so the results start one vertex in.
    const Out* o = reinterpret_cast<const Out*>(p) + 1;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Camera space is the world position moved by the translation.
        float ex = src[i].x, ey = src[i].y - 2.0f, ez = src[i].z + 5.0f;
        float cz = ez * 100.0f / 99.0f - 100.0f / 99.0f, w = ez;
        // Vertex 0 is at (0, -2, 5) in camera space: rhw is 0.2, x is 32 and y is (1 + 0.4) * 32 =
        // 44.8, as screen y grows downward.
        EXPECT_NEAR(o[i].rhw, 1.0f / w, 1e-5f);
        EXPECT_NEAR(o[i].x, (1.0f + ex / w) * 32.0f, 1e-3f);
        EXPECT_NEAR(o[i].y, (1.0f - ey / w) * 32.0f, 1e-3f);
        EXPECT_NEAR(o[i].z, cz / w, 1e-5f);
        // Diffuse: ambient 0x20 grey plus the light times N.L (the light shines down).
        float ndl = std::max(src[i].ny, 0.0f), g = 0x20 / 255.0f;
        DWORD want = ((DWORD)(0.5f * 255 + 0.5f) << 24) | ((DWORD)(std::min(g + ndl, 1.0f) * 255 + 0.5f) << 16) |
                     ((DWORD)(std::min(g + 0.5f * ndl, 1.0f) * 255 + 0.5f) << 8) |
                     (DWORD)(std::min(g + 0.25f * ndl, 1.0f) * 255 + 0.5f);
        EXPECT_TRUE(ColorNear(o[i].diffuse, want, 1, true));
        // The fog factor goes out in the specular alpha, 255 meaning no fog: 255, 204 and 127.5
        // for the three vertices, the last able to round either way.
        float fog = std::min(std::max((25.0f - ez) / 20.0f, 0.0f), 1.0f);
        EXPECT_NEAR((double)(o[i].specular >> 24), fog * 255.0, 1.0);
        // Compared exactly, because the coordinates are to be copied without arithmetic.
        EXPECT_EQ(o[i].u0, src[i].u);
        EXPECT_EQ(o[i].v0, src[i].v);
        EXPECT_EQ(o[i].u1, caustic[i][0]);
        EXPECT_EQ(o[i].v1, caustic[i][1]);
    }
    out->Unlock();
    m_pDev->SetStreamSource(0, nullptr, 0);
    m_pDev->SetStreamSource(1, nullptr, 0);
    m_pDev->SetVertexShader(kModelFvf);
    m_pDev->DeleteVertexShader(shader);
    vb0->Release();
    vb1->Release();
    out->Release();
}
