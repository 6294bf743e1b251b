// Drawing, checked on pixels of the back buffer: clears, textures of every format,
// pre-transformed and transformed geometry, depth, culling, primitive types, locks.
#include "d3d8_fixture.h"

#include <cstring>

namespace {

// An opaque dark grey that no test here draws with, so a pixel of this colour was left alone since
// SetUp.
const DWORD kClear = 0xFF202020;

// The low bits of x and y pick the colour: (0, 0) is red, (1, 0) green, (0, 1) blue and (1, 1)
// white. Larger textures would repeat this 2x2 pattern.
DWORD Quadrants(UINT x, UINT y) {
    // Channels are either 0 or 0xFF, values that formats with fewer bits can also hold without
    // loss.
    static const DWORD c[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    return c[(y & 1) * 2 + (x & 1)];
}

// The tests on this fixture start inside an open scene, on a cleared target with depth 1.0 and
// with lighting off. They can draw at once and must not call BeginScene themselves.
class D3D8DrawTest : public D3D8Test {
protected:
    void SetUp() override {
        D3D8Test::SetUp();
        ASSERT_EQ(m_pDev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClear, 1.0f, 0), D3D_OK);
        ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
        // Lighting is on by default and would replace the vertex colours of untransformed
        // geometry, which the tests compare exactly.
        m_pDev->SetRenderState(D3DRS_LIGHTING, FALSE);
    }
    // The scene is closed before the base class takes the device down. The check covers a SetUp
    // that ended without a device, since TearDown runs even then.
    void TearDown() override {
        if (m_pDev)
            m_pDev->EndScene();
        D3D8Test::TearDown();
    }
    // A pre-transformed triangle of one colour.
    void Tri(float x0, float y0, float x1, float y1, float x2, float y2, DWORD c, float z = 0.5f) {
        const ScreenVertex v[3] = {{x0, y0, z, 1, c, 0, 0, 0}, {x1, y1, z, 1, c, 0, 0, 0}, {x2, y2, z, 1, c, 0, 0, 0}};
        m_pDev->SetVertexShader(kScreenFvf);
        // A fatal failure here leaves this helper but not the test that called it, which goes on
        // to its pixel checks.
        ASSERT_EQ(m_pDev->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(ScreenVertex)), D3D_OK);
    }
};

}  // namespace

// The right and bottom edges of a clear rectangle are exclusive: the one ending at 8 fills pixel 5
// and leaves pixel 8. With no rectangles, Clear fills the viewport, so pixel 31, one column to its
// left, keeps the old colour.
TEST_F(D3D8DrawTest, ClearFillsTheViewportCutByItsRectangles) {
    const D3DRECT r = {4, 4, 8, 8};
    ASSERT_EQ(m_pDev->Clear(1, &r, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
    D3DVIEWPORT8 vp = {32, 32, 32, 32, 0.0f, 1.0f};
    ASSERT_EQ(m_pDev->SetViewport(&vp), D3D_OK);
    ASSERT_EQ(m_pDev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0), D3D_OK);
    EXPECT_TRUE(ColorNear(Pixel(5, 5), 0xFF00FF00, 0));
    EXPECT_TRUE(ColorNear(Pixel(8, 8), kClear, 0));
    EXPECT_TRUE(ColorNear(Pixel(40, 40), 0xFF0000FF, 0));
    EXPECT_TRUE(ColorNear(Pixel(31, 40), kClear, 0));
    // A count of 1 promises a rectangle, so a null pointer with it is an error and not a request
    // to clear everything.
    EXPECT_EQ(m_pDev->Clear(1, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3DERR_INVALIDCALL);
}

// The checks sit on both sides of the edges. A rectangle from 10 to 20 covers pixels 10 to 19, so
// a shift of half a pixel in the vertex mapping would show up as a wrong first or last row or
// column.
TEST_F(D3D8DrawTest, PreTransformedRectanglesCoverTheirPixelsExactly) {
    ScreenRect(10, 10, 20, 20, 0xFFFF0000);
    EXPECT_TRUE(ColorNear(Pixel(10, 10), 0xFFFF0000, 0));
    EXPECT_TRUE(ColorNear(Pixel(19, 19), 0xFFFF0000, 0));
    EXPECT_TRUE(ColorNear(Pixel(9, 15), kClear, 0));
    EXPECT_TRUE(ColorNear(Pixel(20, 15), kClear, 0));
    EXPECT_TRUE(ColorNear(Pixel(15, 20), kClear, 0));
}

// Local to this file: another test file of this program has its own FormatCase.
namespace {

struct FormatCase {
    const char* name;
    D3DFORMAT format;
};

class D3D8TextureFormatTest : public D3D8DrawTest, public ::testing::WithParamInterface<FormatCase> {};

}  // namespace

// The 2x2 texture is stretched over 64x64 pixels, 32 for each texel. The sampled pixels 16 and 48
// lie in the middle of the texels, away from the borders between them.
TEST_P(D3D8TextureFormatTest, TexturedQuadShowsEveryTexel) {
    IDirect3DTexture8* t = MakeTexture(2, 2, GetParam().format, Quadrants);
    ASSERT_NE(t, nullptr);
    m_pDev->SetTexture(0, t);
    ScreenRect(0, 0, 64, 64, 0xFFFFFFFF);
    // Unbinding and releasing come before the pixels are read, so the result of a draw already
    // made may not depend on the texture still being held.
    m_pDev->SetTexture(0, nullptr);
    t->Release();
    EXPECT_TRUE(ColorNear(Pixel(16, 16), 0xFFFF0000, 1));
    EXPECT_TRUE(ColorNear(Pixel(48, 16), 0xFF00FF00, 1));
    EXPECT_TRUE(ColorNear(Pixel(16, 48), 0xFF0000FF, 1));
    EXPECT_TRUE(ColorNear(Pixel(48, 48), 0xFFFFFFFF, 1));
}

INSTANTIATE_TEST_SUITE_P(Formats, D3D8TextureFormatTest,
                         ::testing::Values(FormatCase{"r8g8b8", D3DFMT_R8G8B8}, FormatCase{"a8r8g8b8", D3DFMT_A8R8G8B8},
                                           FormatCase{"x8r8g8b8", D3DFMT_X8R8G8B8}, FormatCase{"r5g6b5", D3DFMT_R5G6B5},
                                           FormatCase{"x1r5g5b5", D3DFMT_X1R5G5B5},
                                           FormatCase{"a1r5g5b5", D3DFMT_A1R5G5B5},
                                           FormatCase{"a4r4g4b4", D3DFMT_A4R4G4B4}),
                         [](const ::testing::TestParamInfo<FormatCase>& i) { return std::string(i.param.name); });

TEST_F(D3D8DrawTest, TextureAlphaReachesTheBlend) {
    // The 4-bit alpha stores 8, which widens to 8 * 17 = 136 = 0x88, so this format loses nothing
    // of the chosen value.
    IDirect3DTexture8* t = MakeTexture(1, 1, D3DFMT_A4R4G4B4, [](UINT, UINT) -> DWORD { return 0x88FFFFFF; });
    ASSERT_NE(t, nullptr);
    m_pDev->SetTexture(0, t);
    m_pDev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_pDev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_pDev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    ScreenRect(0, 0, 64, 64, 0xFFFFFFFF);
    m_pDev->SetTexture(0, nullptr);
    t->Release();
    // 0x88 of white over 0x20 grey: 0x20 + (0xFF - 0x20) * 0x88 / 0xFF.
    EXPECT_TRUE(ColorNear(Pixel(8, 8), 0xFF979797, 2));
}

// Depth starts at 1.0 and the default test passes nearer or equal values. Red at 0.8 fills all,
// green at 0.2 takes the left half, and blue at 0.5 beats red on the right but not green on the
// left.
TEST_F(D3D8DrawTest, DepthTestKeepsTheNearest) {
    ScreenRect(0, 0, 64, 64, 0xFFFF0000, 0.8f);
    ScreenRect(0, 0, 32, 64, 0xFF00FF00, 0.2f);
    ScreenRect(0, 0, 64, 64, 0xFF0000FF, 0.5f);
    EXPECT_TRUE(ColorNear(Pixel(10, 10), 0xFF00FF00, 0));
    EXPECT_TRUE(ColorNear(Pixel(50, 10), 0xFF0000FF, 0));
    // With the test reversed, 0.3 passes over the 0.2 stored on the left.
    m_pDev->SetRenderState(D3DRS_ZFUNC, D3DCMP_GREATER);
    ScreenRect(0, 0, 64, 64, 0xFFFFFF00, 0.3f);
    EXPECT_TRUE(ColorNear(Pixel(10, 10), 0xFFFFFF00, 0));
    m_pDev->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    // The normal comparison comes back so that 0.9 would fail against the stored depth if the test
    // still ran. The white pixel therefore proves that ZENABLE turned it off.
    m_pDev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    ScreenRect(0, 0, 64, 64, 0xFFFFFFFF, 0.9f);
    EXPECT_TRUE(ColorNear(Pixel(10, 10), 0xFFFFFFFF, 0));
}

struct CullCase {
    const char* name;
    DWORD cull;
    bool bClockwise;  // on the screen, y down
    bool bDrawn;
};

class D3D8CullTest : public D3D8DrawTest, public ::testing::WithParamInterface<CullCase> {};

// Both triangles have the same corners in opposite order and cover pixel (10, 10). With y down,
// going from the top left to the right and then to the bottom left is clockwise.
TEST_P(D3D8CullTest, WindingOnTheScreenDecides) {
    const CullCase& c = GetParam();
    m_pDev->SetRenderState(D3DRS_CULLMODE, c.cull);
    if (c.bClockwise)
        Tri(0, 0, 64, 0, 0, 64, 0xFF00FF00);
    else
        Tri(0, 0, 0, 64, 64, 0, 0xFF00FF00);
    EXPECT_TRUE(ColorNear(Pixel(10, 10), c.bDrawn ? 0xFF00FF00 : kClear, 0));
}

INSTANTIATE_TEST_SUITE_P(Culling, D3D8CullTest,
                         ::testing::Values(CullCase{"ccw_culls_ccw", D3DCULL_CCW, false, false},
                                           CullCase{"ccw_keeps_cw", D3DCULL_CCW, true, true},
                                           CullCase{"cw_culls_cw", D3DCULL_CW, true, false},
                                           CullCase{"cw_keeps_ccw", D3DCULL_CW, false, true},
                                           CullCase{"none_keeps_both", D3DCULL_NONE, false, true}),
                         [](const ::testing::TestParamInfo<CullCase>& i) { return std::string(i.param.name); });

struct PrimCase {
    const char* name;
    D3DPRIMITIVETYPE type;
    // A count of primitives, not vertices. Six vertices are enough for all cases: a strip of 4
    // triangles uses 4 + 2 = 6, a fan of 3 uses 5, and a list of 2 uses 6.
    UINT nPrims;
    UINT px, py;  // a pixel the primitives cover
    UINT qx, qy;  // a pixel they leave
};

class D3D8PrimitiveTest : public D3D8DrawTest, public ::testing::WithParamInterface<PrimCase> {};

TEST_P(D3D8PrimitiveTest, ListsStripsAndFans) {
    const PrimCase& c = GetParam();
    // Six vertices: a strip of two quads across the top, or a fan around (32, 32).
    ScreenVertex v[6];
    // The strip covers 64x16 pixels at the top. Pixel (60, 8) is in its second quad, so it needs
    // the later triangles, and (32, 30) lies below.
    const float strip[6][2] = {{0, 0}, {0, 16}, {32, 0}, {32, 16}, {64, 0}, {64, 16}};
    // Three fan triangles fill the top, right and bottom around the centre. The left one would
    // need a fourth, so (4, 32) stays clear while (32, 60) is covered by the third.
    const float fan[6][2] = {{32, 32}, {0, 0}, {64, 0}, {64, 64}, {0, 64}, {0, 0}};
    const float list[6][2] = {{0, 0}, {32, 0}, {0, 32}, {40, 40}, {63, 40}, {40, 63}};
    // The first pair is a line at y = 50 and the second one at y = 60. The list of two draws both,
    // while the strip of one stops after the first and leaves (30, 60) clear.
    const float lines[6][2] = {{2, 50}, {60, 50}, {2, 60}, {60, 60}, {5, 5}, {5, 5}};
    const float points[6][2] = {{3, 3}, {7, 7}, {11, 11}, {15, 15}, {19, 19}, {23, 23}};
    const float (*src)[2] = c.type == D3DPT_TRIANGLEFAN         ? fan
                            : c.type == D3DPT_TRIANGLESTRIP     ? strip
                            : c.type == D3DPT_TRIANGLELIST      ? list
                            : c.type == D3DPT_POINTLIST         ? points
                                                                : lines;
    for (int i = 0; i < 6; ++i)
        v[i] = {src[i][0], src[i][1], 0.5f, 1.0f, 0xFF00FF00, 0, 0, 0};
    // The strip's first triangle runs counter-clockwise on the screen, so the default cull mode
    // would drop triangles this test expects to see.
    m_pDev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    m_pDev->SetVertexShader(kScreenFvf);
    ASSERT_EQ(m_pDev->DrawPrimitiveUP(c.type, c.nPrims, v, sizeof(ScreenVertex)), D3D_OK);
    EXPECT_TRUE(ColorNear(Pixel(c.px, c.py), 0xFF00FF00, 0)) << "covered";
    EXPECT_TRUE(ColorNear(Pixel(c.qx, c.qy), kClear, 0)) << "left";
}

// Each case pairs a covered pixel with one that is left. For points these are neighbours, (19, 19)
// and (20, 19), which holds a point to one pixel in width.
INSTANTIATE_TEST_SUITE_P(
    Primitives, D3D8PrimitiveTest,
    ::testing::Values(PrimCase{"triangle_list", D3DPT_TRIANGLELIST, 2, 48, 48, 40, 20},
                      PrimCase{"triangle_strip", D3DPT_TRIANGLESTRIP, 4, 60, 8, 32, 30},
                      PrimCase{"triangle_fan", D3DPT_TRIANGLEFAN, 3, 32, 60, 4, 32},
                      PrimCase{"line_list", D3DPT_LINELIST, 2, 30, 60, 30, 55},
                      PrimCase{"line_strip", D3DPT_LINESTRIP, 1, 30, 50, 30, 60},
                      PrimCase{"point_list", D3DPT_POINTLIST, 6, 19, 19, 20, 19}),
    [](const ::testing::TestParamInfo<PrimCase>& i) { return std::string(i.param.name); });

// The first quad spans y from 0 to 1 in clip space and has to land in the upper half of the
// target: row 10 is red and row 50 is not. A flipped y axis would swap the two.
TEST_F(D3D8DrawTest, TransformedGeometryHasClipSpaceYUp) {
    ClipSpaceTransforms();
    const ColorVertex top[4] = {{-1, 1, 0.5f, 0xFFFF0000}, {1, 1, 0.5f, 0xFFFF0000}, {-1, 0, 0.5f, 0xFFFF0000},
                                {1, 0, 0.5f, 0xFFFF0000}};
    m_pDev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    m_pDev->SetVertexShader(kColorFvf);
    ASSERT_EQ(m_pDev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, top, sizeof(ColorVertex)), D3D_OK);
    EXPECT_TRUE(ColorNear(Pixel(32, 10), 0xFFFF0000, 0));
    EXPECT_TRUE(ColorNear(Pixel(32, 50), kClear, 0));
    // A viewport maps clip space into its rectangle only.
    D3DVIEWPORT8 vp = {32, 32, 32, 32, 0.0f, 1.0f};
    m_pDev->SetViewport(&vp);
    // This quad spans all of clip space, yet it fills just the 32x32 viewport at the bottom right.
    // Pixel (16, 48) is outside it and also below the red quad, so it still shows the clear
    // colour.
    const ColorVertex all[4] = {{-1, 1, 0.5f, 0xFF0000FF}, {1, 1, 0.5f, 0xFF0000FF}, {-1, -1, 0.5f, 0xFF0000FF},
                                {1, -1, 0.5f, 0xFF0000FF}};
    ASSERT_EQ(m_pDev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, all, sizeof(ColorVertex)), D3D_OK);
    EXPECT_TRUE(ColorNear(Pixel(48, 48), 0xFF0000FF, 0));
    EXPECT_TRUE(ColorNear(Pixel(16, 48), kClear, 0));
}

TEST_F(D3D8DrawTest, DiscardLockRewritesADynamicBuffer) {
    IDirect3DVertexBuffer8* vb = nullptr;
    ASSERT_EQ(m_pDev->CreateVertexBuffer(4 * sizeof(ScreenVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, kScreenFvf,
                                         D3DPOOL_DEFAULT, &vb),
              D3D_OK);
    // The second pass uses the same depth as the first and is still drawn, because the default
    // depth test accepts equal values. Its colour shows that the draw read the rewritten vertices
    // and not the discarded ones.
    for (DWORD color : {0xFFFF0000u, 0xFF00FF00u}) {
        BYTE* p = nullptr;
        ASSERT_EQ(vb->Lock(0, 0, &p, D3DLOCK_DISCARD), D3D_OK);
        // Pixel centres of pre-transformed vertices lie on whole coordinates, so corners at -0.5
        // and 63.5 cover pixels 0 to 63 exactly.
        const ScreenVertex v[4] = {{-0.5f, -0.5f, 0.5f, 1, color, 0, 0, 0}, {63.5f, -0.5f, 0.5f, 1, color, 0, 0, 0},
                                   {-0.5f, 63.5f, 0.5f, 1, color, 0, 0, 0}, {63.5f, 63.5f, 0.5f, 1, color, 0, 0, 0}};
        memcpy(p, v, sizeof(v));
        vb->Unlock();
        m_pDev->SetVertexShader(kScreenFvf);
        m_pDev->SetStreamSource(0, vb, sizeof(ScreenVertex));
        ASSERT_EQ(m_pDev->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        EXPECT_TRUE(ColorNear(Pixel(30, 30), color, 0));
    }
    m_pDev->SetStreamSource(0, nullptr, 0);
    vb->Release();
}

struct IndexCase {
    const char* name;
    D3DFORMAT format;
    D3DPOOL pool;
};

class D3D8IndexTest : public D3D8DrawTest, public ::testing::WithParamInterface<IndexCase> {};

// The quad's four corners sit at positions 2 to 5 of the vertex buffer while the indices count
// from 0. The cases change the index width and the pool both buffers live in.
TEST_P(D3D8IndexTest, IndexedQuadWithBaseVertex) {
    const IndexCase& c = GetParam();
    // Two dummy vertices first: the base vertex index skips them.
    ScreenVertex v[6] = {};
    const float corner[4][2] = {{-0.5f, -0.5f}, {63.5f, -0.5f}, {-0.5f, 63.5f}, {63.5f, 63.5f}};
    for (int i = 0; i < 4; ++i)
        v[i + 2] = {corner[i][0], corner[i][1], 0.5f, 1, 0xFF0000FF, 0, 0, 0};
    IDirect3DVertexBuffer8* vb = nullptr;
    IDirect3DIndexBuffer8* ib = nullptr;
    ASSERT_EQ(m_pDev->CreateVertexBuffer(sizeof(v), D3DUSAGE_WRITEONLY, kScreenFvf, c.pool, &vb), D3D_OK);
    const UINT isz = c.format == D3DFMT_INDEX32 ? 4 : 2;
    ASSERT_EQ(m_pDev->CreateIndexBuffer(6 * isz, D3DUSAGE_WRITEONLY, c.format, c.pool, &ib), D3D_OK);
    BYTE* p = nullptr;
    vb->Lock(0, 0, &p, 0);
    memcpy(p, v, sizeof(v));
    vb->Unlock();
    const uint32_t idx[6] = {0, 1, 2, 2, 1, 3};
    ib->Lock(0, 0, &p, 0);
    // The source indices are 32 bits wide and isz bytes of each are copied. For 16-bit buffers
    // that is the low half, which comes first in little-endian memory.
    for (int i = 0; i < 6; ++i)
        memcpy(p + i * isz, &idx[i], isz);
    ib->Unlock();
    m_pDev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    m_pDev->SetVertexShader(kScreenFvf);
    m_pDev->SetStreamSource(0, vb, sizeof(ScreenVertex));
    // The base of 2 is added to each index, so indices 0 to 3 read vertices 2 to 5. Without it the
    // triangles would use the two zeroed vertices at the front.
    m_pDev->SetIndices(ib, 2);
    // The vertex range of 0 and 4 is given in terms of the indices, before the base is added.
    ASSERT_EQ(m_pDev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3D_OK);
    // Both pixels lie just past the diagonal x + y = 63, so they belong to the second triangle and
    // need the last index.
    EXPECT_TRUE(ColorNear(Pixel(5, 60), 0xFF0000FF, 0));
    EXPECT_TRUE(ColorNear(Pixel(60, 5), 0xFF0000FF, 0));
    m_pDev->SetIndices(nullptr, 0);
    m_pDev->SetStreamSource(0, nullptr, 0);
    vb->Release();
    ib->Release();
}

INSTANTIATE_TEST_SUITE_P(Indices, D3D8IndexTest,
                         ::testing::Values(IndexCase{"index16_managed", D3DFMT_INDEX16, D3DPOOL_MANAGED},
                                           IndexCase{"index32_default", D3DFMT_INDEX32, D3DPOOL_DEFAULT},
                                           IndexCase{"index16_system", D3DFMT_INDEX16, D3DPOOL_SYSTEMMEM}),
                         [](const ::testing::TestParamInfo<IndexCase>& i) { return std::string(i.param.name); });

TEST_F(D3D8DrawTest, BackBufferCopiesIntoAnImageSurface) {
    ScreenRect(0, 0, 8, 8, 0xFF336699);
    IDirect3DSurface8* bb = nullptr;
    IDirect3DSurface8* img = nullptr;
    ASSERT_EQ(m_pDev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb), D3D_OK);
    ASSERT_EQ(m_pDev->CreateImageSurface(8, 8, D3DFMT_X8R8G8B8, &img), D3D_OK);
    RECT r = {0, 0, 8, 8};
    POINT at = {0, 0};
    ASSERT_EQ(m_pDev->CopyRects(bb, &r, 1, img, &at), D3D_OK);
    D3DLOCKED_RECT lr;
    ASSERT_EQ(img->LockRect(&lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    // With rows of 8 pixels, element 9 is row 1, column 1. The rectangle fills the whole copied
    // area, so it has the drawn colour.
    EXPECT_TRUE(ColorNear(((DWORD*)lr.pBits)[9], 0xFF336699, 0));
    img->UnlockRect();
    EXPECT_EQ(img->Release(), 0u);
    bb->Release();
}

// The near quad at 0.2 is drawn but leaves the depth buffer at 1.0, so the far one at 0.8 passes.
// Had 0.2 been stored, the pixel would stay red.
TEST_F(D3D8DrawTest, WithoutDepthWritesAFarQuadStillShows) {
    m_pDev->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    ScreenRect(0, 0, 64, 64, 0xFFFF0000, 0.2f);
    m_pDev->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    ScreenRect(0, 0, 64, 64, 0xFF00FF00, 0.8f);
    EXPECT_TRUE(ColorNear(Pixel(32, 32), 0xFF00FF00, 0));
}

// The corners are red, green and blue. Both pixels lie well away from the red corner, where smooth
// shading would mix in much green or blue, so pure red shows that the first vertex colours the
// whole triangle.
TEST_F(D3D8DrawTest, FlatShadingTakesTheFirstVertex) {
    m_pDev->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
    m_pDev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    const ScreenVertex v[3] = {{0, 0, 0.5f, 1, 0xFFFF0000, 0, 0, 0},
                               {64, 0, 0.5f, 1, 0xFF00FF00, 0, 0, 0},
                               {0, 64, 0.5f, 1, 0xFF0000FF, 0, 0, 0}};
    m_pDev->SetVertexShader(kScreenFvf);
    ASSERT_EQ(m_pDev->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(ScreenVertex)), D3D_OK);
    EXPECT_TRUE(ColorNear(Pixel(30, 4), 0xFFFF0000, 0));
    EXPECT_TRUE(ColorNear(Pixel(4, 30), 0xFFFF0000, 0));
}

// This test uses the base fixture because it needs a device of its own with four samples. It
// therefore clears, opens the scene and turns lighting off itself.
TEST_F(D3D8Test, MultisampledBackBufferResolvesForCopies) {
    D3DPRESENT_PARAMETERS pp = D3D8Test_Params(m_pWindow, kW, kH);
    pp.Flags = 0;  // a multisampled back buffer is not lockable
    pp.MultiSampleType = D3DMULTISAMPLE_4_SAMPLES;
    ASSERT_EQ(MakeDevice(&pp), D3D_OK);
    m_pDev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
    m_pDev->SetRenderState(D3DRS_LIGHTING, FALSE);
    ScreenRect(0, 0, 32, 64, 0xFFFFFFFF);
    m_pDev->EndScene();
    IDirect3DSurface8* bb = nullptr;
    IDirect3DSurface8* img = nullptr;
    ASSERT_EQ(m_pDev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb), D3D_OK);
    D3DLOCKED_RECT lr;
    EXPECT_EQ(bb->LockRect(&lr, nullptr, D3DLOCK_READONLY), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_pDev->CreateImageSurface(kW, kH, D3DFMT_X8R8G8B8, &img), D3D_OK);
    // No rectangles and a count of 0 copy the whole surface. The copy is also the way to read a
    // multisampled back buffer, since its lock was just refused.
    ASSERT_EQ(m_pDev->CopyRects(bb, nullptr, 0, img, nullptr), D3D_OK);
    ASSERT_EQ(img->LockRect(&lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    const DWORD* row = (const DWORD*)((const BYTE*)lr.pBits + 32 * lr.Pitch);
    // Columns 10 and 50 are far from the edge at 32, so all samples of a pixel agree and the
    // averaged colour is exact.
    EXPECT_TRUE(ColorNear(row[10], 0xFFFFFFFF, 0));
    EXPECT_TRUE(ColorNear(row[50], 0xFF000000, 0));
    img->UnlockRect();
    img->Release();
    bb->Release();
    EXPECT_EQ(m_pDev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_F(D3D8DrawTest, ManagedTexturesComeBackAfterTheyAreDiscarded) {
    IDirect3DTexture8* t = MakeTexture(2, 2, D3DFMT_A8R8G8B8, Quadrants);
    ASSERT_NE(t, nullptr);
    m_pDev->SetTexture(0, t);
    ScreenRect(0, 0, 64, 64, 0xFFFFFFFF);
    // Zero asks for all managed textures to be discarded. The texture stays bound and the test
    // does not fill it again, so the second quad needs the device to restore the texels from its
    // own copy.
    EXPECT_EQ(m_pDev->ResourceManagerDiscardBytes(0), D3D_OK);
    // The clear wipes the first quad, so the pixel read at the end can only come from the second.
    // Depth is not cleared, but the same depth passes the default test again.
    m_pDev->Clear(0, nullptr, D3DCLEAR_TARGET, kClear, 1.0f, 0);
    ScreenRect(0, 0, 64, 64, 0xFFFFFFFF);
    m_pDev->SetTexture(0, nullptr);
    t->Release();
    EXPECT_TRUE(ColorNear(Pixel(48, 16), 0xFF00FF00, 0));
    EXPECT_GT(m_pDev->GetAvailableTextureMem(), 0u);
}

// The same indices are drawn twice from memory. Declaring 3 vertices makes index 3 invalid, and
// declaring 4 makes it the last valid one.
TEST_F(D3D8DrawTest, IndexedDrawFromMemoryChecksItsIndices) {
    const ScreenVertex v[4] = {{-0.5f, -0.5f, 0.5f, 1, 0xFFFF00FF, 0, 0, 0}, {63.5f, -0.5f, 0.5f, 1, 0xFFFF00FF, 0, 0, 0},
                               {-0.5f, 63.5f, 0.5f, 1, 0xFFFF00FF, 0, 0, 0}, {63.5f, 63.5f, 0.5f, 1, 0xFFFF00FF, 0, 0, 0}};
    const WORD idx[6] = {0, 1, 2, 2, 1, 3};
    m_pDev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    m_pDev->SetVertexShader(kScreenFvf);
    EXPECT_EQ(m_pDev->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 3, 2, idx, D3DFMT_INDEX16, v, sizeof(ScreenVertex)),
              D3DERR_INVALIDCALL)
        << "index 3 lies past the vertices given";
    ASSERT_EQ(m_pDev->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, idx, D3DFMT_INDEX16, v, sizeof(ScreenVertex)),
              D3D_OK);
    EXPECT_TRUE(ColorNear(Pixel(60, 60), 0xFFFF00FF, 0));
    // The marker values are there to be overwritten: a null pointer afterwards was written by
    // GetIndices and is not a leftover from the initialisation.
    IDirect3DIndexBuffer8* ib = reinterpret_cast<IDirect3DIndexBuffer8*>(1);
    UINT base = 7;
    m_pDev->GetIndices(&ib, &base);
    EXPECT_EQ(ib, nullptr) << "a draw from memory leaves no index buffer set";
}
