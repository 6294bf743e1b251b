// Texture sampling: address modes, point, linear and anisotropic filters, mip levels
// with their bias and limit, coordinate sets and texture transforms.
#include "d3d8_fixture.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace {

// Draws textured quads into the fixture's render target and compares pixels with colours that tell
// one texel or mip level from another. D3D8SamplerTest turns lighting off and clears to black,
// LevelTexture builds a mip chain with one colour per level, and Quad draws with whatever stage
// states the test has set. Tests therefore set texture and states first, draw, read Pixel, and
// unbind the texture before they release it. Several change one state at a time and redraw, so
// earlier states carry over into later steps.
const DWORD kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// SetTextureStageState takes a DWORD while the mip bias is a float, so the bits are passed
// unchanged: 1.0f becomes 0x3F800000. A numeric cast would send 1, which read as a float is almost
// zero.
DWORD FloatBits(float f) {
    DWORD d;
    memcpy(&d, &f, 4);
    return d;
}

DWORD RedGreen(UINT x, UINT) {
    return x == 0 ? kRed : kGreen;
}

class D3D8SamplerTest : public D3D8Test {
protected:
    void SetUp() override {
        D3D8Test::SetUp();
        m_pDev->SetRenderState(D3DRS_LIGHTING, FALSE);
        m_pDev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    }
    // A square texture of the given side whose levels are each one colour.
    IDirect3DTexture8* LevelTexture(UINT side, const DWORD* levelColor, UINT levels) {
        // The caller owns the returned texture, and levelColor must hold at least as many entries
        // as there are levels.
        IDirect3DTexture8* t = nullptr;
        if (FAILED(m_pDev->CreateTexture(side, side, levels, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &t)))
            return nullptr;
        for (UINT l = 0; l < levels; ++l) {
            D3DLOCKED_RECT lr;
            D3DSURFACE_DESC d;
            t->GetLevelDesc(l, &d);
            if (FAILED(t->LockRect(l, &lr, nullptr, 0)))
                continue;
            // Rows are Pitch bytes apart, which may be more than Width times 4, so the row offset
            // is taken in bytes before the cast to DWORD.
            for (UINT y = 0; y < d.Height; ++y)
                for (UINT x = 0; x < d.Width; ++x)
                    ((DWORD*)((BYTE*)lr.pBits + y * lr.Pitch))[x] = levelColor[l];
            t->UnlockRect(l);
        }
        return t;
    }
    // A full-screen pre-transformed quad with u from 0 to u1 and v from 0 to 1.
    void Quad(float u1, float x1 = 64.0f, float y1 = 64.0f) {
        // The shift by half a pixel lines the quad up with pixel centres, which Direct3D 8 puts at
        // whole coordinates: at the default width pixel i samples u = (i + 0.5) / 64 * u1. White
        // diffuse leaves the texel colour as it is.
        const ScreenVertex v[4] = {{-0.5f, -0.5f, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0},
                                   {x1 - 0.5f, -0.5f, 0.5f, 1, 0xFFFFFFFF, 0, u1, 0},
                                   {-0.5f, y1 - 0.5f, 0.5f, 1, 0xFFFFFFFF, 0, 0, 1},
                                   {x1 - 0.5f, y1 - 0.5f, 0.5f, 1, 0xFFFFFFFF, 0, u1, 1}};
        m_pDev->BeginScene();
        m_pDev->SetVertexShader(kScreenFvf);
        m_pDev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(ScreenVertex));
        m_pDev->EndScene();
    }
};

struct AddressCase {
    const char* name;
    DWORD mode;
    DWORD want[4];  // the quarters of the quad, left to right, for u from 0 to 2
};

class D3D8AddressTest : public D3D8SamplerTest, public ::testing::WithParamInterface<AddressCase> {};

}  // namespace

TEST_P(D3D8AddressTest, AddressMode) {
    const AddressCase& c = GetParam();
    IDirect3DTexture8* t = MakeTexture(2, 1, D3DFMT_X8R8G8B8, RedGreen);
    ASSERT_NE(t, nullptr);
    m_pDev->SetTexture(0, t);
    m_pDev->SetTextureStageState(0, D3DTSS_ADDRESSU, c.mode);
    m_pDev->SetTextureStageState(0, D3DTSS_BORDERCOLOR, kBlue);
    Quad(2.0f);
    m_pDev->SetTexture(0, nullptr);
    t->Release();
    // With u1 = 2 the pixels 8, 24, 40 and 56 have u = 0.266, 0.766, 1.266 and 1.766, so the last
    // two lie beyond the texture and depend on the mode.
    for (int q = 0; q < 4; ++q)
        EXPECT_TRUE(ColorNear(Pixel(8 + 16 * q, 32), c.want[q], 0)) << "quarter " << q;
}

// Mirror reverses the second copy, giving green then red. Mirroronce reflects around 0 and clamps
// beyond 1, so for these positive coordinates it expects the same as clamp. Blue appears in the
// border row alone, though the border colour is set in every case.
INSTANTIATE_TEST_SUITE_P(Address, D3D8AddressTest,
                         ::testing::Values(AddressCase{"wrap", D3DTADDRESS_WRAP, {kRed, kGreen, kRed, kGreen}},
                                           AddressCase{"mirror", D3DTADDRESS_MIRROR, {kRed, kGreen, kGreen, kRed}},
                                           AddressCase{"clamp", D3DTADDRESS_CLAMP, {kRed, kGreen, kGreen, kGreen}},
                                           AddressCase{"border", D3DTADDRESS_BORDER, {kRed, kGreen, kBlue, kBlue}},
                                           AddressCase{"mirroronce", D3DTADDRESS_MIRRORONCE,
                                                       {kRed, kGreen, kGreen, kGreen}}),
                         [](const ::testing::TestParamInfo<AddressCase>& i) { return std::string(i.param.name); });

TEST_F(D3D8SamplerTest, PointAndLinearMagnification) {
    IDirect3DTexture8* t = MakeTexture(2, 1, D3DFMT_X8R8G8B8, RedGreen);
    ASSERT_NE(t, nullptr);
    m_pDev->SetTexture(0, t);
    // Clamp keeps the edge pure in the linear step: at pixel 4 the filter reaches left of texel 0,
    // where wrapping would mix in green.
    m_pDev->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    Quad(1.0f);
    EXPECT_TRUE(ColorNear(Pixel(31, 10), kRed, 0));
    EXPECT_TRUE(ColorNear(Pixel(32, 10), kGreen, 0));
    // Pixel 32 samples u = 32.5 / 64 = 0.508, a little right of the middle, so green gets a weight
    // of about 0.516 and red and green come near 123 and 131. The tolerance of 4 allows for that.
    m_pDev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    Quad(1.0f);
    // Texel centres at u 0.25 and 0.75: halfway between them both colours mix evenly.
    EXPECT_TRUE(ColorNear(Pixel(32, 10), 0xFF7F7F00, 4));
    EXPECT_TRUE(ColorNear(Pixel(4, 10), kRed, 0));
    m_pDev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_ANISOTROPIC);
    m_pDev->SetTextureStageState(0, D3DTSS_MAXANISOTROPY, 8);
    Quad(1.0f);
    EXPECT_TRUE(ColorNear(Pixel(32, 10), 0xFF7F7F00, 4));
    m_pDev->SetTexture(0, nullptr);
    t->Release();
}

TEST_F(D3D8SamplerTest, MipLevelsWithBiasAndLimit) {
    const DWORD levelColor[4] = {kRed, kGreen, kBlue, 0xFFFFFFFF};
    IDirect3DTexture8* t = LevelTexture(8, levelColor, 4);
    ASSERT_NE(t, nullptr);
    m_pDev->SetTexture(0, t);
    m_pDev->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_POINT);
    Quad(1.0f, 4.0f, 4.0f);  // 8 texels on 4 pixels: level 1
    EXPECT_TRUE(ColorNear(Pixel(1, 1), kGreen, 0));
    // The size alone asks for log2(8 / 4) = 1; the bias adds 1 and gives level 2, blue.
    m_pDev->SetTextureStageState(0, D3DTSS_MIPMAPLODBIAS, FloatBits(1.0f));
    Quad(1.0f, 4.0f, 4.0f);
    EXPECT_TRUE(ColorNear(Pixel(1, 1), kBlue, 0));
    // The bias goes back to 0 so that the limit is tested alone. D3DTSS_MAXMIPLEVEL names the
    // largest level allowed, so 3 forces the 1 by 1 level although the size asks for level 1.
    m_pDev->SetTextureStageState(0, D3DTSS_MIPMAPLODBIAS, 0);
    m_pDev->SetTextureStageState(0, D3DTSS_MAXMIPLEVEL, 3);
    Quad(1.0f, 4.0f, 4.0f);
    EXPECT_TRUE(ColorNear(Pixel(1, 1), 0xFFFFFFFF, 0)) << "no level above the limit";
    m_pDev->SetTextureStageState(0, D3DTSS_MAXMIPLEVEL, 0);
    m_pDev->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
    Quad(1.0f, 4.0f, 4.0f);
    EXPECT_TRUE(ColorNear(Pixel(1, 1), kRed, 0)) << "without mip filtering only level 0";
    m_pDev->SetTexture(0, nullptr);
    t->Release();
}

namespace {

// The GL renderer of the fixture's context names a Mesa software rasteriser.
bool SoftwareRasteriser() {
    using GetStringFn = const unsigned char* (*)(unsigned int);
    // The string can be read only while a GL context is current. If the function or the string is
    // not to be had, the answer is false and the test that asks is skipped.
    auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
    const char* r = getString ? reinterpret_cast<const char*>(getString(0x1F01 /* GL_RENDERER */)) : nullptr;
    return r && (strstr(r, "llvmpipe") || strstr(r, "softpipe"));
}

}  // namespace

TEST_F(D3D8SamplerTest, AnAnisotropicFilterSamplesAsTheLinearOneOnASoftwareRasteriser) {
    if (!SoftwareRasteriser())
        GTEST_SKIP() << "a hardware renderer filters anisotropically";
    // Each level its own colour: sixteen texels a pixel across, one down, picks level 4
    // for the linear filter and a finer one for a true anisotropic filter.
    DWORD levelColor[7];
    // The step of 0x24 per channel reaches 0xD8 at level 6, so no channel carries into the next
    // and all seven greys differ.
    for (UINT l = 0; l < 7; ++l)
        levelColor[l] = 0xFF000000u | (l * 0x242424u);
    IDirect3DTexture8* t = LevelTexture(64, levelColor, 7);
    ASSERT_NE(t, nullptr);
    m_pDev->SetTexture(0, t);
    m_pDev->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_POINT);
    m_pDev->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    // Across, 16 repeats of 64 texels fall on 64 pixels, 16 texels a pixel, and log2(16) = 4. The
    // repeats do not disturb the result, as each level is one colour.
    Quad(16.0f);
    const DWORD linear = Pixel(32, 32);
    EXPECT_TRUE(ColorNear(linear, 0xFF000000u | (4 * 0x242424u), 0));
    m_pDev->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_ANISOTROPIC);
    m_pDev->SetTextureStageState(0, D3DTSS_MAXANISOTROPY, 16);
    Quad(16.0f);
    EXPECT_TRUE(ColorNear(Pixel(32, 32), linear, 0));
    m_pDev->SetTexture(0, nullptr);
    t->Release();
}

TEST_F(D3D8SamplerTest, CoordinateSetAndTransform) {
    IDirect3DTexture8* t = MakeTexture(2, 1, D3DFMT_X8R8G8B8, RedGreen);
    ASSERT_NE(t, nullptr);
    m_pDev->SetTexture(0, t);
    ClipSpaceTransforms();
    m_pDev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // Two coordinate sets: set 0 is all 0 (red), set 1 runs across the quad.
    struct V {
        float x, y, z;
        float u0, v0, u1, v1;
    };
    const V v[4] = {{-1, 1, 0.5f, 0, 0, 0, 0}, {1, 1, 0.5f, 0, 0, 1, 0}, {-1, -1, 0.5f, 0, 0, 0, 1},
                    {1, -1, 0.5f, 0, 0, 1, 1}};
    auto draw = [&] {
        m_pDev->BeginScene();
        m_pDev->SetVertexShader(D3DFVF_XYZ | D3DFVF_TEX2);
        m_pDev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(V));
        m_pDev->EndScene();
    };
    draw();
    EXPECT_TRUE(ColorNear(Pixel(48, 32), kRed, 0)) << "set 0";
    m_pDev->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 1);
    draw();
    EXPECT_TRUE(ColorNear(Pixel(16, 32), kRed, 0));
    EXPECT_TRUE(ColorNear(Pixel(48, 32), kGreen, 0)) << "set 1";
    // Two-component coordinates meet the matrix as (u, v, 1, 0): row 3 translates.
    D3DMATRIX m = {};
    m._11 = 2.0f, m._22 = 1.0f, m._33 = 1.0f, m._44 = 1.0f;
    m._31 = 0.5f;
    m_pDev->SetTransform(D3DTS_TEXTURE0, &m);
    m_pDev->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    draw();
    // u' = 2u + 0.5 wraps: red, green, red, green from x = 0 in eighths shifted by a quarter.
    EXPECT_TRUE(ColorNear(Pixel(4, 32), kGreen, 0));
    EXPECT_TRUE(ColorNear(Pixel(12, 32), kGreen, 0));
    EXPECT_TRUE(ColorNear(Pixel(20, 32), kRed, 0));
    EXPECT_TRUE(ColorNear(Pixel(36, 32), kGreen, 0));
    m_pDev->SetTexture(0, nullptr);
    t->Release();
}
