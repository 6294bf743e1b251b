// The device: reference counts, loss and Reset, stored state, locks, and calls with
// missing or stale objects that fail soft.
#include "d3d8_fixture.h"

#include <cstring>

namespace {

DWORD White(UINT, UINT) {
    return 0xFFFFFFFF;
}

}  // namespace

// AddRef and Release return the new count, so a pair of them reads a count and leaves it as it
// was. The expected numbers depend on what was created and released earlier in the test, so the
// order of the calls matters.
TEST_F(D3D8Test, ResourcesHoldTheDeviceAndBindingsDoNotCount) {
    IDirect3DTexture8* t = MakeTexture(4, 4, D3DFMT_A8R8G8B8, White);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(m_pDev->AddRef(), 3u);  // the caller, and the texture
    EXPECT_EQ(m_pDev->Release(), 2u);
    ASSERT_EQ(m_pDev->SetTexture(0, t), D3D_OK);
    EXPECT_EQ(t->AddRef(), 2u);
    EXPECT_EQ(t->Release(), 1u);
    // The level and its texture share one count: the texture's own 1 becomes 2 with
    // GetSurfaceLevel, and the AddRef on the texture then reads 3. Releasing the level brings it
    // back to 1.
    IDirect3DSurface8* level = nullptr;
    ASSERT_EQ(t->GetSurfaceLevel(0, &level), D3D_OK);
    EXPECT_EQ(t->AddRef(), 3u);  // a level's references are the texture's
    t->Release();
    EXPECT_EQ(level->Release(), 1u);
    // GetTexture hands out the bound texture with a reference added for the caller. Without the
    // Release below, the final count of 0 would not be reached.
    IDirect3DBaseTexture8* got = nullptr;
    ASSERT_EQ(m_pDev->GetTexture(0, &got), D3D_OK);
    EXPECT_EQ(got, t);
    got->Release();
    // Released while bound: the count is 0 for the caller, the device still draws with it.
    EXPECT_EQ(t->Release(), 0u);
    // The caller has given up its last reference, so t is not used from here on. Clearing the
    // stage ends the device's use of the texture.
    EXPECT_EQ(m_pDev->SetTexture(0, nullptr), D3D_OK);
    IDirect3D8* d3d = nullptr;
    ASSERT_EQ(m_pDev->GetDirect3D(&d3d), D3D_OK);
    EXPECT_EQ(d3d, m_pD3D);
    // GetDirect3D added a reference to the object the fixture already knows. Two references remain
    // once this one is dropped.
    EXPECT_EQ(d3d->Release(), 2u);
}

// Reset is tried three times: with a vertex buffer of the default pool held, with a back buffer
// held, and with neither. Only the last may succeed. The managed texture is held all through and
// must neither block Reset nor lose its texels.
TEST_F(D3D8Test, ResetRefusesWhileDefaultPoolResourcesAreHeldAndKeepsManagedOnes) {
    IDirect3DTexture8* managed = MakeTexture(2, 2, D3DFMT_A8R8G8B8, [](UINT, UINT) -> DWORD { return 0xFF00FF00; });
    IDirect3DVertexBuffer8* vb = nullptr;
    ASSERT_EQ(m_pDev->CreateVertexBuffer(64, D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &vb), D3D_OK);
    D3DPRESENT_PARAMETERS pp = D3D8Test_Params(m_pWindow, 32, 32);
    EXPECT_EQ(m_pDev->Reset(&pp), D3DERR_INVALIDCALL);
    // A refused Reset is not without effect: the device stays in the state that asks for a Reset
    // until one succeeds.
    EXPECT_EQ(m_pDev->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    IDirect3DSurface8* bb = nullptr;
    vb->Release();
    // The vertex buffer is gone by now, so the back buffer's reference is the one thing left that
    // can refuse the next Reset. GetBackBuffer still works while the device waits to be reset.
    ASSERT_EQ(m_pDev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb), D3D_OK);
    EXPECT_EQ(m_pDev->Reset(&pp), D3DERR_INVALIDCALL) << "a held back buffer also refuses";
    bb->Release();
    ASSERT_EQ(m_pDev->Reset(&pp), D3D_OK);
    EXPECT_EQ(m_pDev->TestCooperativeLevel(), D3D_OK);
    // Nothing in the test sets a viewport, so the width of 32 comes from Reset, which fits the
    // viewport to the new back buffer.
    D3DVIEWPORT8 vp;
    m_pDev->GetViewport(&vp);
    EXPECT_EQ(vp.Width, 32u);
    DWORD lighting = 0;
    m_pDev->GetRenderState(D3DRS_LIGHTING, &lighting);
    EXPECT_EQ(lighting, (DWORD)TRUE) << "Reset puts the states back to their defaults";
    D3DLOCKED_RECT lr;
    ASSERT_EQ(managed->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(*(DWORD*)lr.pBits, 0xFF00FF00u);
    managed->UnlockRect(0);
    managed->Release();
}

// The test walks a device through its states: lost, then ready to be reset, then working. Reset is
// refused in the first state and accepted in the second, and Present works again after it.
TEST_F(D3D8Test, ALostDeviceFailsPresentUntilReset) {
    ForceLostFn lose = D3D8Test_ForceLost();
    ASSERT_NE(lose, nullptr);
    // The second argument tells whether the device can come back. With FALSE, TestCooperativeLevel
    // reports a lost device and Reset fails with the same code; with TRUE it reports that a Reset
    // is due.
    lose(m_pDev, FALSE);
    EXPECT_EQ(m_pDev->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(m_pDev->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    D3DPRESENT_PARAMETERS pp = D3D8Test_Params(m_pWindow, kW, kH);
    EXPECT_EQ(m_pDev->Reset(&pp), D3DERR_DEVICELOST);
    lose(m_pDev, TRUE);
    EXPECT_EQ(m_pDev->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    ASSERT_EQ(m_pDev->Reset(&pp), D3D_OK);
    EXPECT_EQ(m_pDev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

// Values go in through the setters and come back through the getters with no draw between them, so
// this covers the stored state and not its effect on pixels.
TEST_F(D3D8Test, StatesAreStoredAndReadBack) {
    m_pDev->SetRenderState(D3DRS_FOGCOLOR, 0x00123456);
    m_pDev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADDSIGNED);
    D3DMATRIX m = {};
    m._11 = 2.0f, m._44 = 1.0f;
    m_pDev->SetTransform(D3DTS_TEXTURE1, &m);
    D3DMATERIAL8 mat = {};
    mat.Power = 7.0f;
    m_pDev->SetMaterial(&mat);
    DWORD v = 0;
    D3DMATRIX got;
    D3DMATERIAL8 gotMat;
    m_pDev->GetRenderState(D3DRS_FOGCOLOR, &v);
    EXPECT_EQ(v, 0x00123456u);
    m_pDev->GetTextureStageState(1, D3DTSS_COLOROP, &v);
    EXPECT_EQ(v, (DWORD)D3DTOP_ADDSIGNED);
    // Stage 3 was not touched above, so this reads a default. The default differs from stage to
    // stage, so filling all stages with one value would break it.
    m_pDev->GetTextureStageState(3, D3DTSS_TEXCOORDINDEX, &v);
    EXPECT_EQ(v, 3u) << "each stage's coordinate index defaults to its number";
    m_pDev->GetTransform(D3DTS_TEXTURE1, &got);
    EXPECT_EQ(got._11, 2.0f);
    m_pDev->GetMaterial(&gotMat);
    EXPECT_EQ(gotMat.Power, 7.0f);
    D3DMATRIX s = m;  // MultiplyTransform puts the given matrix first
    // With 2 in _11 of both matrices and zeros in the rest of that row and column, the product has
    // 2 * 2 = 4 there. A call that replaced the matrix would leave 2.
    m_pDev->MultiplyTransform(D3DTS_TEXTURE1, &s);
    m_pDev->GetTransform(D3DTS_TEXTURE1, &got);
    EXPECT_EQ(got._11, 4.0f);
    // Stages run from 0 to 7, so 8 is the first one out of range.
    EXPECT_EQ(m_pDev->SetTextureStageState(8, D3DTSS_COLOROP, D3DTOP_ADD), D3DERR_INVALIDCALL);
}

// Light indices are sparse: 4000 works with no lower light set, so an index is a key and not a
// position in a small fixed array. Reading an index that was neither set nor enabled is an error.
TEST_F(D3D8Test, LightsOfAnyIndexAndUnknownOnesFailSoft) {
    D3DLIGHT8 l = {};
    l.Type = D3DLIGHT_DIRECTIONAL;
    l.Direction.y = -1.0f;
    EXPECT_EQ(m_pDev->SetLight(4000, &l), D3D_OK);
    EXPECT_EQ(m_pDev->LightEnable(4000, TRUE), D3D_OK);
    BOOL on = FALSE;
    EXPECT_EQ(m_pDev->GetLightEnable(4000, &on), D3D_OK);
    EXPECT_TRUE(on);
    D3DLIGHT8 got;
    EXPECT_EQ(m_pDev->GetLight(12, &got), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_pDev->GetLightEnable(12, &on), D3DERR_INVALIDCALL);
    // Enabling a light never set makes Direct3D's default one.
    EXPECT_EQ(m_pDev->LightEnable(12, TRUE), D3D_OK);
    ASSERT_EQ(m_pDev->GetLight(12, &got), D3D_OK);
    // The light made by LightEnable is directional and points along +z, so it already passes the
    // rule that a directional light needs a direction.
    EXPECT_EQ(got.Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_EQ(got.Direction.z, 1.0f);
    // The x and z parts are zero from the initialiser, so clearing y leaves a direction of length
    // zero.
    l.Direction.y = 0.0f;
    EXPECT_EQ(m_pDev->SetLight(5, &l), D3DERR_INVALIDCALL) << "a directional light needs a direction";
}

// The test builds up the state a draw needs piece by piece and checks the return codes, not
// pixels. Later steps rely on the stream, indices and shader set by earlier ones, so the order has
// to stay.
TEST_F(D3D8Test, DrawsWithMissingOrStaleObjectsFailSoft) {
    ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
    m_pDev->SetVertexShader(kModelFvf);
    EXPECT_EQ(m_pDev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL) << "no stream";
    EXPECT_EQ(m_pDev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1), D3DERR_INVALIDCALL) << "no indices";
    IDirect3DVertexBuffer8* vb = nullptr;
    // The buffer holds exactly three vertices. A one-triangle draw from vertex 1 would need
    // vertices 1 to 3 and is refused, while the same draw from vertex 0 fits.
    ASSERT_EQ(m_pDev->CreateVertexBuffer(3 * sizeof(ModelVertex), 0, kModelFvf, D3DPOOL_MANAGED, &vb), D3D_OK);
    m_pDev->SetStreamSource(0, vb, sizeof(ModelVertex));
    EXPECT_EQ(m_pDev->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 1), D3DERR_INVALIDCALL) << "past the buffer";
    EXPECT_EQ(m_pDev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    IDirect3DIndexBuffer8* ib = nullptr;
    ASSERT_EQ(m_pDev->CreateIndexBuffer(6, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib), D3D_OK);
    BYTE* p = nullptr;
    ASSERT_EQ(ib->Lock(0, 0, &p, 0), D3D_OK);
    // Index 9 points past the three vertices although the index buffer itself is long enough. The
    // refusal therefore depends on the index values, not just on buffer sizes.
    const WORD bad[3] = {0, 1, 9};
    memcpy(p, bad, sizeof(bad));
    ib->Unlock();
    m_pDev->SetIndices(ib, 0);
    EXPECT_EQ(m_pDev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1), D3DERR_INVALIDCALL) << "index past";
    // Starting at index 1, a triangle needs indices 1 to 3, which end at byte 8 of a 6-byte
    // buffer.
    EXPECT_EQ(m_pDev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 1, 1), D3DERR_INVALIDCALL) << "too few";
    // A declaration with no shader function describes the vertex layout alone: one position of
    // three floats from stream 0.
    const DWORD decl[] = {D3DVSD_STREAM(0), D3DVSD_REG(D3DVSDE_POSITION, D3DVSDT_FLOAT3), D3DVSD_END()};
    DWORD shader = 0;
    ASSERT_EQ(m_pDev->CreateVertexShader(decl, nullptr, &shader, 0), D3D_OK);
    // SetVertexShader takes both handles and flexible vertex formats in the same DWORD, so the low
    // bit has to tell them apart.
    EXPECT_EQ(shader & 1u, 1u) << "handles are odd, flexible formats even";
    ASSERT_EQ(m_pDev->SetVertexShader(shader), D3D_OK);
    // The shader is deleted while it is the current one. That succeeds, but the device then holds
    // a handle that names nothing, and a draw has to notice this. Deleting it twice or setting it
    // again fails as well.
    ASSERT_EQ(m_pDev->DeleteVertexShader(shader), D3D_OK);
    EXPECT_EQ(m_pDev->DeleteVertexShader(shader), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_pDev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL) << "stale shader";
    EXPECT_EQ(m_pDev->SetVertexShader(shader), D3DERR_INVALIDCALL);
    // Null objects are the normal way to unbind and succeed, unlike the null vertex pointer given
    // to DrawPrimitiveUP below.
    EXPECT_EQ(m_pDev->SetTexture(0, nullptr), D3D_OK);
    EXPECT_EQ(m_pDev->SetStreamSource(0, nullptr, 0), D3D_OK);
    EXPECT_EQ(m_pDev->SetIndices(nullptr, 0), D3D_OK);
    EXPECT_EQ(m_pDev->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, nullptr, 32), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_pDev->EndScene(), D3D_OK);
    // The scene was closed on the line before, so this second EndScene has no BeginScene to match.
    EXPECT_EQ(m_pDev->EndScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_pDev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL) << "outside a scene";
    vb->Release();
    ib->Release();
}

namespace {

// A triangle of three 16-byte vertices from a buffer of vertexBytes, through an index
// buffer of indexBytes holding 0, 1, 2 (none for 0): what fits exactly draws, a buffer
// one byte short is refused.
struct DrawLimitCase {
    const char* name;
    // The triangle needs 3 * 16 = 48 bytes of vertices and, when indexed, 3 * 2 = 6 bytes of
    // indices. The cases sit on those sizes and one byte below.
    UINT vertexBytes, indexBytes;
    HRESULT want;
};

class D3D8DrawLimitTest : public D3D8Test, public ::testing::WithParamInterface<DrawLimitCase> {};

TEST_P(D3D8DrawLimitTest, BuffersThatFitExactlyDrawAndOneByteShortAreRefused) {
    const DrawLimitCase& c = GetParam();
    IDirect3DVertexBuffer8* vb = nullptr;
    // The buffer is created without a vertex format, so its size is tied to no vertex layout. The
    // stride given to SetStreamSource is what the draw measures it by.
    ASSERT_EQ(m_pDev->CreateVertexBuffer(c.vertexBytes, 0, 0, D3DPOOL_MANAGED, &vb), D3D_OK);
    IDirect3DIndexBuffer8* ib = nullptr;
    // A size of 0 leaves ib null, and that null later picks the draw without indices.
    if (c.indexBytes) {
        ASSERT_EQ(m_pDev->CreateIndexBuffer(c.indexBytes, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib), D3D_OK);
        BYTE* p = nullptr;
        ASSERT_EQ(ib->Lock(0, 0, &p, 0), D3D_OK);
        const WORD indices[3] = {0, 1, 2};
        // The copy is limited to the buffer's own size. In the 5-byte case the last index is cut
        // in half, and copying all 6 bytes would write past the locked memory.
        memcpy(p, indices, c.indexBytes);
        ib->Unlock();
        m_pDev->SetIndices(ib, 0);
    }
    m_pDev->SetVertexShader(kColorFvf);
    m_pDev->SetStreamSource(0, vb, sizeof(ColorVertex));
    ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
    if (ib)
        EXPECT_EQ(m_pDev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1), c.want);
    else
        EXPECT_EQ(m_pDev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), c.want);
    ASSERT_EQ(m_pDev->EndScene(), D3D_OK);
    // The buffers are unbound before they are released, so the device is left with no binding to
    // an object the test has given up.
    m_pDev->SetStreamSource(0, nullptr, 0);
    m_pDev->SetIndices(nullptr, 0);
    vb->Release();
    if (ib)
        ib->Release();
}

INSTANTIATE_TEST_SUITE_P(Limits, D3D8DrawLimitTest,
                         ::testing::Values(DrawLimitCase{"vertices_fit_exactly", 48, 0, D3D_OK},
                                           DrawLimitCase{"vertices_one_byte_short", 47, 0, D3DERR_INVALIDCALL},
                                           DrawLimitCase{"indexed_vertices_fit_exactly", 48, 6, D3D_OK},
                                           DrawLimitCase{"indexed_vertices_one_byte_short", 47, 6, D3DERR_INVALIDCALL},
                                           DrawLimitCase{"indices_one_byte_short", 48, 5, D3DERR_INVALIDCALL}),
                         [](const ::testing::TestParamInfo<DrawLimitCase>& i) { return std::string(i.param.name); });

}  // namespace

struct LockCase {
    const char* name;
    // The buffer is 256 bytes long. A size of 0 with offset 0 locks all of it, and the offset is
    // checked even when the size is 0: 257 and 300 are refused.
    UINT offset, size;
    DWORD flags;
    HRESULT want;
};

class D3D8LockTest : public D3D8Test, public ::testing::WithParamInterface<LockCase> {};

// One lock is tried on a fresh buffer for each case. The buffer is dynamic because one case
// discards and another promises not to overwrite data in use.
TEST_P(D3D8LockTest, VertexBufferLockRanges) {
    const LockCase& c = GetParam();
    IDirect3DVertexBuffer8* vb = nullptr;
    ASSERT_EQ(m_pDev->CreateVertexBuffer(256, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &vb), D3D_OK);
    // The pointer starts as a non-null marker, so the check for null after a refused lock proves
    // that Lock cleared it and did not merely leave it alone.
    BYTE* p = reinterpret_cast<BYTE*>(1);
    EXPECT_EQ(vb->Lock(c.offset, c.size, &p, c.flags), c.want);
    if (c.want == D3D_OK) {
        EXPECT_NE(p, nullptr);
        EXPECT_EQ(vb->Unlock(), D3D_OK);
    } else {
        EXPECT_EQ(p, nullptr);
    }
    // No lock is open here on either path: a successful one was just undone, and a refused one
    // never began. Unlock has to fail in both.
    EXPECT_EQ(vb->Unlock(), D3DERR_INVALIDCALL);
    vb->Release();
}

// The tail case ends at 128 + 128 = 256 and just fits, while 129 + 128 = 257 is one byte too long.
INSTANTIATE_TEST_SUITE_P(Locks, D3D8LockTest,
                         ::testing::Values(LockCase{"whole", 0, 0, 0, D3D_OK},
                                           LockCase{"discard", 0, 0, D3DLOCK_DISCARD, D3D_OK},
                                           LockCase{"nooverwrite_tail", 128, 128, D3DLOCK_NOOVERWRITE, D3D_OK},
                                           LockCase{"readonly", 16, 16, D3DLOCK_READONLY, D3D_OK},
                                           LockCase{"past_the_end", 200, 100, 0, D3DERR_INVALIDCALL},
                                           LockCase{"one_byte_past_the_end", 129, 128, 0, D3DERR_INVALIDCALL},
                                           LockCase{"offset_one_past_the_end", 257, 0, 0, D3DERR_INVALIDCALL},
                                           LockCase{"offset_past_the_end", 300, 0, 0, D3DERR_INVALIDCALL}),
                         [](const ::testing::TestParamInfo<LockCase>& i) { return std::string(i.param.name); });

TEST_F(D3D8Test, TexturesHaveEveryLevelAndDefaultPoolOnesAreNotLockable) {
    IDirect3DTexture8* t = nullptr;
    // Zero levels asks for the full chain. Each side is halved and stops at 1: 16x4, 8x2, 4x1,
    // 2x1, 1x1, which makes five levels with 1x1 as level 4.
    ASSERT_EQ(m_pDev->CreateTexture(16, 4, 0, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &t), D3D_OK);
    EXPECT_EQ(t->GetLevelCount(), 5u);
    D3DSURFACE_DESC d;
    ASSERT_EQ(t->GetLevelDesc(4, &d), D3D_OK);
    EXPECT_EQ(d.Width, 1u);
    EXPECT_EQ(d.Height, 1u);
    D3DLOCKED_RECT lr;
    ASSERT_EQ(t->LockRect(2, &lr, nullptr, 0), D3D_OK);
    // Level 2 is 4 texels wide at 2 bytes each, so its rows are 8 bytes apart.
    EXPECT_EQ(lr.Pitch, 8);
    EXPECT_EQ(t->LockRect(2, &lr, nullptr, 0), D3DERR_INVALIDCALL) << "already locked";
    t->UnlockRect(2);
    // The texture is 16 wide, so a right edge of 17 is one texel too far. Level 0 is not locked at
    // this point, which leaves the rectangle as the reason for the refusal.
    RECT outside = {0, 0, 17, 1};
    EXPECT_EQ(t->LockRect(0, &lr, &outside, 0), D3DERR_INVALIDCALL);
    // SetPriority returns the previous priority, here the initial 0, and not the new one.
    EXPECT_EQ(t->SetPriority(3), 0u);
    EXPECT_EQ(t->GetPriority(), 3u);
    t->Release();
    IDirect3DTexture8* def = nullptr;
    ASSERT_EQ(m_pDev->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &def), D3D_OK);
    EXPECT_EQ(def->LockRect(0, &lr, nullptr, 0), D3DERR_INVALIDCALL);
    IDirect3DTexture8* sys = MakeTexture(4, 4, D3DFMT_A8R8G8B8, White);
    // Size, format and level count match the default-pool texture, so the two UpdateTexture calls
    // differ in the pool of their source. This is how a texture that cannot be locked gets its
    // texels.
    IDirect3DTexture8* sysmem = nullptr;
    ASSERT_EQ(m_pDev->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &sysmem), D3D_OK);
    EXPECT_EQ(m_pDev->UpdateTexture(sysmem, def), D3D_OK);
    EXPECT_EQ(m_pDev->UpdateTexture(sys, def), D3DERR_INVALIDCALL) << "the source must be in system memory";
    sys->Release();
    sysmem->Release();
    def->Release();
    // An 8x8 texture has four levels, 8, 4, 2 and 1, so a fifth is refused. The next call has a
    // valid size and level count and is refused for its compressed format.
    EXPECT_EQ(m_pDev->CreateTexture(8, 8, 5, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_pDev->CreateTexture(8, 8, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &t), D3DERR_INVALIDCALL);
}

// Each check has a partner on the other side of the limit: 6 levels against 5, level 5 against
// level 4, and a buffer one byte short of a vertex against one that holds it exactly.
TEST_F(D3D8Test, LevelsAndSizesAreCheckedAtTheirLimits) {
    IDirect3DTexture8* t = nullptr;
    ASSERT_EQ(m_pDev->CreateTexture(16, 4, 6, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_pDev->CreateTexture(16, 4, 5, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t), D3D_OK);
    // Levels are numbered from 0, so the count itself is the first invalid index and count - 1 the
    // last valid one.
    const UINT count = t->GetLevelCount();
    ASSERT_EQ(count, 5u);
    D3DSURFACE_DESC d;
    D3DLOCKED_RECT lr;
    IDirect3DSurface8* s = reinterpret_cast<IDirect3DSurface8*>(1);
    EXPECT_EQ(t->GetLevelDesc(count, &d), D3DERR_INVALIDCALL);
    EXPECT_EQ(t->GetSurfaceLevel(count, &s), D3DERR_INVALIDCALL);
    EXPECT_EQ(t->LockRect(count, &lr, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(t->UnlockRect(count), D3DERR_INVALIDCALL);
    // This has to be an ASSERT: s still may not hold a real surface after the refused call above,
    // and the next line calls through it.
    ASSERT_EQ(t->GetSurfaceLevel(count - 1, &s), D3D_OK);
    s->Release();
    ASSERT_EQ(t->LockRect(count - 1, &lr, nullptr, 0), D3D_OK);
    EXPECT_EQ(t->UnlockRect(count - 1), D3D_OK);
    t->Release();
    // A buffer of a flexible format holds at least one vertex: 32 bytes of kScreenFvf.
    IDirect3DVertexBuffer8* vb = nullptr;
    EXPECT_EQ(m_pDev->CreateVertexBuffer(sizeof(ScreenVertex) - 1, 0, kScreenFvf, D3DPOOL_MANAGED, &vb),
              D3DERR_INVALIDCALL);
    ASSERT_EQ(m_pDev->CreateVertexBuffer(sizeof(ScreenVertex), 0, kScreenFvf, D3DPOOL_MANAGED, &vb), D3D_OK);
    vb->Release();
}

namespace {

// A 16-bit back buffer written through a lock and read back through the front buffer:
// every channel widened to 8 bits by repeating its top bits, so full intensity is 255.
struct WidenCase {
    const char* name;
    D3DFORMAT format;
    WORD stored;
    DWORD want;
};

class D3D8WidenTest : public D3D8Test, public ::testing::WithParamInterface<WidenCase> {};

// The device is made again with the format under test, every pixel is filled through a back buffer
// lock, and one pixel is read from a 32-bit copy. Nothing is drawn or presented in between, so the
// conversion alone decides the result.
TEST_P(D3D8WidenTest, SixteenBitBackBuffersWidenEveryChannel) {
    const WidenCase& c = GetParam();
    D3DPRESENT_PARAMETERS pp = D3D8Test_Params(m_pWindow, kW, kH);
    pp.BackBufferFormat = c.format;
    ASSERT_EQ(MakeDevice(&pp), D3D_OK);
    IDirect3DSurface8* bb = nullptr;
    ASSERT_EQ(m_pDev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb), D3D_OK);
    D3DLOCKED_RECT lr;
    ASSERT_EQ(bb->LockRect(&lr, nullptr, 0), D3D_OK);
    for (UINT y = 0; y < kH; ++y)
        for (UINT x = 0; x < kW; ++x) memcpy((BYTE*)lr.pBits + (size_t)y * lr.Pitch + x * 2, &c.stored, 2);
    bb->UnlockRect();
    bb->Release();
    IDirect3DSurface8* img = nullptr;
    ASSERT_EQ(m_pDev->CreateImageSurface(kW, kH, D3DFMT_A8R8G8B8, &img), D3D_OK);
    ASSERT_EQ(m_pDev->GetFrontBuffer(img), D3D_OK);
    ASSERT_EQ(img->LockRect(&lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    // All pixels hold the same value, so row 7 and column 5 stand for the whole image.
    const DWORD* row = (const DWORD*)((const BYTE*)lr.pBits + 7 * lr.Pitch);
    EXPECT_EQ(row[5], c.want);
    img->UnlockRect();
    img->Release();
}

// 0x8410 holds red 16, green 32 and blue 16. Five bits widen as 16 << 3 | 16 >> 2 = 0x84, six bits
// as 32 << 2 | 32 >> 4 = 0x82. In the X1 format the unused top bit is 0 in both cases, yet alpha
// reads 0xFF.
INSTANTIATE_TEST_SUITE_P(Formats, D3D8WidenTest,
                         ::testing::Values(WidenCase{"r5g6b5_white", D3DFMT_R5G6B5, 0xFFFF, 0xFFFFFFFF},
                                           WidenCase{"r5g6b5_half", D3DFMT_R5G6B5, 0x8410, 0xFF848284},
                                           WidenCase{"x1r5g5b5_white", D3DFMT_X1R5G5B5, 0x7FFF, 0xFFFFFFFF},
                                           WidenCase{"x1r5g5b5_half", D3DFMT_X1R5G5B5, 0x4210, 0xFF848484}),
                         [](const ::testing::TestParamInfo<WidenCase>& i) { return std::string(i.param.name); });

}  // namespace

TEST_F(D3D8Test, StateBlocksRecordCaptureAndApply) {
    DWORD block = 0;
    // Until EndStateBlock, the setters write into the block and not into the device. The block
    // then covers just the two states set here.
    ASSERT_EQ(m_pDev->BeginStateBlock(), D3D_OK);
    m_pDev->SetRenderState(D3DRS_ALPHAREF, 8);
    m_pDev->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    ASSERT_EQ(m_pDev->EndStateBlock(&block), D3D_OK);
    DWORD v = 0;
    m_pDev->GetRenderState(D3DRS_ALPHAREF, &v);
    EXPECT_EQ(v, 0u) << "recording does not change the device";
    // Both states now differ from what the block would give, so applying it shows two things at
    // once: 99 becomes 8, and the depth function, which was not recorded, stays.
    m_pDev->SetRenderState(D3DRS_ALPHAREF, 99);
    m_pDev->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    ASSERT_EQ(m_pDev->ApplyStateBlock(block), D3D_OK);
    m_pDev->GetRenderState(D3DRS_ALPHAREF, &v);
    EXPECT_EQ(v, 8u);
    m_pDev->GetRenderState(D3DRS_ZFUNC, &v);
    EXPECT_EQ(v, (DWORD)D3DCMP_ALWAYS) << "states outside the block are left";
    m_pDev->SetRenderState(D3DRS_ALPHAREF, 50);
    // Capture keeps the block's list of states and takes their current values, so 50 replaces the
    // recorded 8. The value 1 set next makes sure that the 50 read back comes from the block.
    ASSERT_EQ(m_pDev->CaptureStateBlock(block), D3D_OK);
    m_pDev->SetRenderState(D3DRS_ALPHAREF, 1);
    m_pDev->ApplyStateBlock(block);
    m_pDev->GetRenderState(D3DRS_ALPHAREF, &v);
    EXPECT_EQ(v, 50u);
    ASSERT_EQ(m_pDev->DeleteStateBlock(block), D3D_OK);
    EXPECT_EQ(m_pDev->ApplyStateBlock(block), D3DERR_INVALIDCALL);
    DWORD all = 0;
    // CreateStateBlock takes its values at once, while the cull mode is still the default CCW.
    // Applying the block therefore undoes the change to NONE that follows.
    ASSERT_EQ(m_pDev->CreateStateBlock(D3DSBT_ALL, &all), D3D_OK);
    m_pDev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    m_pDev->ApplyStateBlock(all);
    m_pDev->GetRenderState(D3DRS_CULLMODE, &v);
    EXPECT_EQ(v, (DWORD)D3DCULL_CCW);
    m_pDev->DeleteStateBlock(all);
}
