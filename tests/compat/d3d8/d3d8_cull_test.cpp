// Triangle and line lists from buffers: the runs of large draws and the small draws
// the layer leaves out as out of view must never hold a triangle that reaches the
// picture, and the boxes it remembers must follow every change of the buffers and of
// the draw.
#include "d3d8_fixture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const DWORD kClear = 0xFF202020, kGreen = 0xFF00FF00;
const UINT kTriangles = 600;  // large enough to be culled by runs
const UINT kSmall = 40;       // a draw small enough to be left out whole or drawn whole

// kTriangles small triangles far to the right of the view, in clip space (w = 1).
std::vector<ColorVertex> OffView() {
    std::vector<ColorVertex> v;
    for (UINT t = 0; t < kTriangles; ++t) {
        const float x = 3.0f + 0.01f * (float)t;
        v.push_back({x, 0.0f, 0.5f, kGreen});
        v.push_back({x + 0.005f, 0.0f, 0.5f, kGreen});
        v.push_back({x, 0.005f, 0.5f, kGreen});
    }
    return v;
}

class D3D8OutOfViewTest : public D3D8Test {
protected:
    void SetUp() override {
        D3D8Test::SetUp();
        ClipSpaceTransforms();
        m_pDev->SetRenderState(D3DRS_LIGHTING, FALSE);
        m_pDev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        m_pDev->SetVertexShader(kColorFvf);
    }
    void TearDown() override {
        m_pDev->SetStreamSource(0, nullptr, 0);
        m_pDev->SetIndices(nullptr, 0);
        for (IDirect3DResource8* r : m_resources)
            r->Release();
        D3D8Test::TearDown();
    }
    IDirect3DVertexBuffer8* Vertices(const std::vector<ColorVertex>& v) {
        IDirect3DVertexBuffer8* vb = nullptr;
        EXPECT_EQ(m_pDev->CreateVertexBuffer((UINT)(v.size() * sizeof(ColorVertex)), D3DUSAGE_WRITEONLY, kColorFvf,
                                             D3DPOOL_MANAGED, &vb),
                  D3D_OK);
        if (vb) {
            Write(vb, 0, v.data(), (UINT)(v.size() * sizeof(ColorVertex)));
            m_resources.push_back(vb);
        }
        return vb;
    }
    IDirect3DIndexBuffer8* Indices(D3DFORMAT format, UINT n) {
        IDirect3DIndexBuffer8* ib = nullptr;
        const UINT size = format == D3DFMT_INDEX32 ? 4 : 2;
        EXPECT_EQ(m_pDev->CreateIndexBuffer(n * size, D3DUSAGE_WRITEONLY, format, D3DPOOL_MANAGED, &ib), D3D_OK);
        if (!ib)
            return nullptr;
        for (uint32_t i = 0; i < n; ++i)
            SetIndex(ib, size, i, i);
        m_resources.push_back(ib);
        return ib;
    }
    template <class B>
    static void Write(B* buffer, UINT offset, const void* data, UINT size) {
        BYTE* p = nullptr;
        ASSERT_EQ(buffer->Lock(offset, size, &p, 0), D3D_OK);
        memcpy(p, data, size);
        buffer->Unlock();
    }
    static void SetIndex(IDirect3DIndexBuffer8* ib, UINT size, UINT at, uint32_t value) {
        const uint16_t v16 = (uint16_t)value;
        Write(ib, at * size, size == 4 ? (const void*)&value : (const void*)&v16, size);
    }
    // Clears, draws the whole list and tells whether the centre of the view was covered.
    bool CentreDrawn(UINT start = 0, UINT triangles = kTriangles) {
        EXPECT_EQ(m_pDev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClear, 1.0f, 0), D3D_OK);
        EXPECT_EQ(m_pDev->BeginScene(), D3D_OK);
        EXPECT_EQ(m_pDev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3 * kTriangles, start, triangles), D3D_OK);
        m_pDev->EndScene();
        return ColorNear(Pixel(kW / 2, kH / 2), kGreen, 0);
    }
    // A world matrix that brings triangle t of OffView() over the centre of the view, larger.
    void BringIntoView(UINT t) {
        D3DMATRIX world = {};
        world._11 = world._22 = 400.0f;
        world._33 = world._44 = 1.0f;
        world._41 = -400.0f * (3.0f + 0.01f * (float)t) - 0.5f;
        world._42 = -0.5f;
        m_pDev->SetTransform(D3DTS_WORLD, &world);
    }
    std::vector<IDirect3DResource8*> m_resources;
};

class D3D8OutOfViewFormatTest : public D3D8OutOfViewTest, public ::testing::WithParamInterface<D3DFORMAT> {};

// Each case puts one triangle of the list where it reaches the centre of the view.
struct Reach {
    const char* name;
    UINT triangle;  // which one of the list
    ColorVertex v[3];
};

const Reach kReaches[] = {
    {"last_triangle_in_view", kTriangles - 1, {{-0.5f, -0.5f, 0.5f, kGreen}, {0.5f, -0.5f, 0.5f, kGreen}, {0.0f, 0.5f, 0.5f, kGreen}}},
    {"first_triangle_in_view", 0, {{-0.5f, -0.5f, 0.5f, kGreen}, {0.5f, -0.5f, 0.5f, kGreen}, {0.0f, 0.5f, 0.5f, kGreen}}},
    // Every corner lies outside the view, the triangle covers all of it.
    {"corners_round_the_view", 300, {{-9.0f, -9.0f, 0.5f, kGreen}, {30.0f, -9.0f, 0.5f, kGreen}, {-9.0f, 30.0f, 0.5f, kGreen}}},
    // A thin sliver whose corners lie left and right of the view, crossing its centre.
    {"sliver_across_the_view", 17, {{-4.0f, -0.2f, 0.5f, kGreen}, {4.0f, -0.2f, 0.5f, kGreen}, {4.0f, 0.3f, 0.5f, kGreen}}},
};

}  // namespace

TEST_P(D3D8OutOfViewFormatTest, ATriangleThatReachesThePictureIsDrawn) {
    for (const Reach& r : kReaches) {
        SCOPED_TRACE(r.name);
        std::vector<ColorVertex> v = OffView();
        memcpy(&v[3 * r.triangle], r.v, sizeof(r.v));
        ASSERT_EQ(m_pDev->SetStreamSource(0, Vertices(v), sizeof(ColorVertex)), D3D_OK);
        ASSERT_EQ(m_pDev->SetIndices(Indices(GetParam(), 3 * kTriangles), 0), D3D_OK);
        EXPECT_TRUE(CentreDrawn());
        for (UINT n : {1u, kSmall, 255u}) {
            const UINT first = std::min(r.triangle, kTriangles - n);
            EXPECT_TRUE(CentreDrawn(3 * first, n)) << "a small draw of " << n << " triangles from " << first;
        }
    }
}

TEST_P(D3D8OutOfViewFormatTest, ChangedBuffersAndDrawsAreFollowed) {
    IDirect3DVertexBuffer8* vb = Vertices(OffView());
    IDirect3DIndexBuffer8* ib = Indices(GetParam(), 3 * kTriangles);
    ASSERT_TRUE(vb && ib);
    m_pDev->SetStreamSource(0, vb, sizeof(ColorVertex));
    m_pDev->SetIndices(ib, 0);
    EXPECT_FALSE(CentreDrawn()) << "nothing of the list is in view";

    // A vertex rewritten into view.
    const ColorVertex in[3] = {{-0.5f, -0.5f, 0.5f, kGreen}, {0.5f, -0.5f, 0.5f, kGreen}, {0.0f, 0.5f, 0.5f, kGreen}};
    Write(vb, 3 * 200 * sizeof(ColorVertex), in, sizeof(in));
    EXPECT_TRUE(CentreDrawn()) << "after a write of the vertex buffer";

    // The same indices over another vertex buffer, then the first again.
    IDirect3DVertexBuffer8* other = Vertices(OffView());
    m_pDev->SetStreamSource(0, other, sizeof(ColorVertex));
    EXPECT_FALSE(CentreDrawn()) << "another vertex buffer";
    m_pDev->SetStreamSource(0, vb, sizeof(ColorVertex));
    EXPECT_TRUE(CentreDrawn()) << "the first vertex buffer again";

    // A draw of part of the list: only the triangles of its range count.
    EXPECT_FALSE(CentreDrawn(3 * 300, 300)) << "a range without the triangle in view";
    EXPECT_TRUE(CentreDrawn(3 * 150, 300)) << "a range with it";

    // Indices rewritten: the triangle in view is no longer referenced, then again through the base vertex.
    const uint32_t size = GetParam() == D3DFMT_INDEX32 ? 4 : 2;
    for (UINT i = 0; i < 3; ++i)
        SetIndex(ib, size, 3 * 200 + i, i);
    EXPECT_FALSE(CentreDrawn()) << "after a write of the index buffer";
    m_pDev->SetIndices(ib, 3 * 100);
    EXPECT_TRUE(CentreDrawn(0, kTriangles - 100)) << "a base vertex that brings it into the list again";

    // A world matrix that brings one triangle of the range into view, larger.
    m_pDev->SetIndices(ib, 0);
    BringIntoView(350);
    EXPECT_TRUE(CentreDrawn(3 * 300, 100)) << "moved by the world matrix";
    EXPECT_FALSE(CentreDrawn(3 * 360, 100)) << "a range without that triangle";
}

TEST_P(D3D8OutOfViewFormatTest, ChangedBuffersAndSmallDrawsAreFollowed) {
    IDirect3DVertexBuffer8* vb = Vertices(OffView());
    IDirect3DIndexBuffer8* ib = Indices(GetParam(), 3 * kTriangles);
    ASSERT_TRUE(vb && ib);
    m_pDev->SetStreamSource(0, vb, sizeof(ColorVertex));
    m_pDev->SetIndices(ib, 0);
    const UINT first = 200 - kSmall / 2;
    EXPECT_FALSE(CentreDrawn(3 * first, kSmall)) << "nothing of the draw is in view";

    const ColorVertex in[3] = {{-0.5f, -0.5f, 0.5f, kGreen}, {0.5f, -0.5f, 0.5f, kGreen}, {0.0f, 0.5f, 0.5f, kGreen}};
    Write(vb, 3 * 200 * sizeof(ColorVertex), in, sizeof(in));
    EXPECT_TRUE(CentreDrawn(3 * first, kSmall)) << "after a write of the vertex buffer";

    IDirect3DVertexBuffer8* other = Vertices(OffView());
    m_pDev->SetStreamSource(0, other, sizeof(ColorVertex));
    EXPECT_FALSE(CentreDrawn(3 * first, kSmall)) << "another vertex buffer";
    m_pDev->SetStreamSource(0, vb, sizeof(ColorVertex));
    EXPECT_TRUE(CentreDrawn(3 * first, kSmall)) << "the first vertex buffer again";

    // More ranges of the one buffer than it keeps boxes for, twice over: each draw is
    // judged by its own range.
    for (int pass = 0; pass < 2; ++pass)
        for (UINT t = 180; t < 220; ++t)
            EXPECT_EQ(CentreDrawn(3 * t, 1), t == 200) << "the one triangle " << t << ", pass " << pass;

    const uint32_t size = GetParam() == D3DFMT_INDEX32 ? 4 : 2;
    for (UINT i = 0; i < 3; ++i)
        SetIndex(ib, size, 3 * 200 + i, i);
    EXPECT_FALSE(CentreDrawn(3 * first, kSmall)) << "after a write of the index buffer";
    m_pDev->SetIndices(ib, 3 * 100);
    EXPECT_TRUE(CentreDrawn(3 * (first - 100), kSmall)) << "a base vertex that brings it into the draw again";

    // A world matrix that brings one triangle of the draw into view, larger.
    m_pDev->SetIndices(ib, 0);
    BringIntoView(350);
    EXPECT_TRUE(CentreDrawn(3 * (350 - kSmall / 2), kSmall)) << "moved by the world matrix";
    EXPECT_FALSE(CentreDrawn(3 * 400, kSmall)) << "a draw without that triangle";
}

TEST_P(D3D8OutOfViewFormatTest, ATriangleThatReachesTheEdgeOfThePictureIsDrawn) {
    // Every triangle left of and above the view, so that the runs' boxes lie outside
    // it too, but one that covers the leftmost column.
    std::vector<ColorVertex> v;
    for (UINT t = 0; t < kTriangles; ++t) {
        const float y = 2.0f + 0.001f * (float)t;
        v.push_back({-3.0f, y, 0.5f, kGreen});
        v.push_back({-0.97f, y, 0.5f, kGreen});
        v.push_back({-0.97f, y + 0.5f, 0.5f, kGreen});
    }
    const ColorVertex edge[3] = {{-3.0f, -0.5f, 0.5f, kGreen}, {-0.97f, -0.5f, 0.5f, kGreen},
                                 {-0.97f, 0.5f, 0.5f, kGreen}};
    memcpy(&v[3 * 100], edge, sizeof(edge));
    m_pDev->SetStreamSource(0, Vertices(v), sizeof(ColorVertex));
    m_pDev->SetIndices(Indices(GetParam(), 3 * kTriangles), 0);
    // The whole list, drawn by runs, and a small draw round the triangle.
    for (UINT first : {0u, 100 - kSmall / 2}) {
        const UINT n = first ? kSmall : kTriangles;
        ASSERT_EQ(m_pDev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClear, 1.0f, 0), D3D_OK);
        ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
        EXPECT_EQ(m_pDev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3 * kTriangles, 3 * first, n), D3D_OK);
        m_pDev->EndScene();
        EXPECT_TRUE(ColorNear(Pixel(0, kH / 2), kGreen, 0)) << n << " triangles";
        EXPECT_TRUE(ColorNear(Pixel(2, kH / 2), kClear, 0)) << n << " triangles";
    }
}

TEST_P(D3D8OutOfViewFormatTest, ALineAcrossTheViewIsDrawn) {
    // kTriangles * 3 / 2 lines, all far to the right but one through the centre row,
    // whose ends lie left and right of the view.
    std::vector<ColorVertex> v = OffView();
    const float row = 1.0f - 2.0f * ((float)(kH / 2) + 0.5f) / (float)kH;
    v[2 * 400] = {-4.0f, row, 0.5f, kGreen};
    v[2 * 400 + 1] = {4.0f, row, 0.5f, kGreen};
    m_pDev->SetStreamSource(0, Vertices(v), sizeof(ColorVertex));
    m_pDev->SetIndices(Indices(GetParam(), 3 * kTriangles), 0);
    // Large draws by runs, small ones whole: {first line, lines, whether line 400 is among them}.
    const struct {
        UINT first, lines;
        bool bIn;
    } kDraws[] = {{0, 3 * kTriangles / 2 - 401, true}, {401, 3 * kTriangles / 2 - 401, false}, {390, 20, true},
                  {401, 20, false}};
    for (const auto& d : kDraws) {
        ASSERT_EQ(m_pDev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClear, 1.0f, 0), D3D_OK);
        ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
        EXPECT_EQ(m_pDev->DrawIndexedPrimitive(D3DPT_LINELIST, 0, 3 * kTriangles, 2 * d.first, d.lines), D3D_OK);
        m_pDev->EndScene();
        EXPECT_EQ(ColorNear(Pixel(kW / 2, kH / 2), kGreen, 0), d.bIn) << d.lines << " lines from " << d.first;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, D3D8OutOfViewFormatTest, ::testing::Values(D3DFMT_INDEX16, D3DFMT_INDEX32),
                         [](const ::testing::TestParamInfo<D3DFORMAT>& i) {
                             return std::string(i.param == D3DFMT_INDEX32 ? "index32" : "index16");
                         });
