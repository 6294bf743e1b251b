// Sequences the game runs as a whole: the warm-up of every vertex layout after a
// device restore, and drawing text through two recorded state blocks.
#include "d3d8_fixture.h"

#include <cstring>

// Two long call sequences run on the device that the D3D8Test fixture supplies. The first draws
// through five fixed-function formats and two declared layouts, with software vertex processing
// off and then on, and gives back what it made before Reset. Its zeroed vertices leave nothing to
// look at, so it judges return codes alone. The second records the same text states in two blocks,
// uses one to save the caller's states and the other to set its own, and checks pixels as well as
// the restored states.
TEST_F(D3D8Test, WarmUpOfEveryLayoutThenReset) {
    const DWORD terrain[] = {D3DVSD_STREAM(0), D3DVSD_REG(D3DVSDE_POSITION, D3DVSDT_FLOAT3),
                             D3DVSD_REG(D3DVSDE_NORMAL, D3DVSDT_FLOAT3), D3DVSD_REG(D3DVSDE_TEXCOORD0, D3DVSDT_FLOAT2),
                             D3DVSD_STREAM(1), D3DVSD_REG(D3DVSDE_TEXCOORD1, D3DVSDT_FLOAT2), D3DVSD_END()};
    const DWORD tween[] = {D3DVSD_STREAM(0), D3DVSD_REG(D3DVSDE_POSITION, D3DVSDT_FLOAT3),
                           D3DVSD_REG(D3DVSDE_NORMAL, D3DVSDT_FLOAT3), D3DVSD_STREAM(1),
                           D3DVSD_REG(D3DVSDE_POSITION2, D3DVSDT_FLOAT3), D3DVSD_REG(D3DVSDE_NORMAL2, D3DVSDT_FLOAT3),
                           D3DVSD_STREAM(2), D3DVSD_REG(D3DVSDE_TEXCOORD0, D3DVSDT_FLOAT2), D3DVSD_END()};
    DWORD hTerrain = 0, hTween = 0;
    ASSERT_EQ(m_pDev->CreateVertexShader(terrain, nullptr, &hTerrain, D3DUSAGE_SOFTWAREPROCESSING), D3D_OK);
    ASSERT_EQ(m_pDev->CreateVertexShader(tween, nullptr, &hTween, D3DUSAGE_SOFTWAREPROCESSING), D3D_OK);
    const DWORD usage = D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING;
    IDirect3DVertexBuffer8 *a = nullptr, *b = nullptr;
    // The size holds exactly three vertices of the widest format below: 3 times 40 is 120 bytes. A
    // wider format or a second triangle needs a larger size here and in the memset.
    ASSERT_EQ(m_pDev->CreateVertexBuffer(120, usage, 0, D3DPOOL_DEFAULT, &a), D3D_OK);
    ASSERT_EQ(m_pDev->CreateVertexBuffer(120, usage, 0x2C4, D3DPOOL_DEFAULT, &b), D3D_OK);
    BYTE* p = nullptr;
    ASSERT_EQ(a->Lock(0, 0, &p, 0), D3D_OK);
    memset(p, 0, 120);
    a->Unlock();
    const struct {
        DWORD fvf;
        UINT stride;
    } formats[] = {{0x112, 32}, {0x1C4, 32}, {0x2C4, 40}, {0x42, 16}, {0x144, 28}};
    ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
    for (DWORD software : {FALSE, TRUE}) {
        m_pDev->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, software);
        for (const auto& f : formats) {
            EXPECT_EQ(m_pDev->SetVertexShader(f.fvf), D3D_OK);
            m_pDev->SetStreamSource(0, a, f.stride);
            EXPECT_EQ(m_pDev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK) << std::hex << f.fvf;
            if (f.fvf == 0x42) {
                EXPECT_EQ(m_pDev->DrawPrimitive(D3DPT_POINTLIST, 0, 1), D3D_OK);
            }
        }
        m_pDev->SetVertexShader(hTerrain);
        m_pDev->SetStreamSource(0, a, 32);
        m_pDev->SetStreamSource(1, a, 8);
        EXPECT_EQ(m_pDev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
        // ProcessVertices belongs to software vertex processing, so it is called only in the
        // second pass of the loop.
        if (software) {
            EXPECT_EQ(m_pDev->ProcessVertices(0, 0, 3, b, 0), D3D_OK);
        }
        m_pDev->SetVertexShader(hTween);
        m_pDev->SetStreamSource(0, a, 24);
        m_pDev->SetStreamSource(1, a, 24);
        m_pDev->SetStreamSource(2, a, 8);
        EXPECT_EQ(m_pDev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
        // Streams 1 and 2 are unbound so that the next pass starts its single-stream formats with
        // stream 0 alone, and so that no binding keeps the buffer referenced after the loop.
        m_pDev->SetStreamSource(1, nullptr, 0);
        m_pDev->SetStreamSource(2, nullptr, 0);
    }
    EXPECT_EQ(m_pDev->EndScene(), D3D_OK);
    // The last binding has to go before the releases below, which expect a count of zero. Both
    // buffers live in D3DPOOL_DEFAULT, and Direct3D 8 refuses Reset while such a resource still
    // exists.
    m_pDev->SetStreamSource(0, nullptr, 0);
    m_pDev->SetVertexShader(0x112);
    EXPECT_EQ(b->Release(), 0u);
    EXPECT_EQ(a->Release(), 0u);
    // Invalidate: the handles are deleted and kept; a restore makes new ones.
    EXPECT_EQ(m_pDev->DeleteVertexShader(hTerrain), D3D_OK);
    EXPECT_EQ(m_pDev->DeleteVertexShader(hTween), D3D_OK);
    D3DPRESENT_PARAMETERS pp = D3D8Test_Params(m_pWindow, kW, kH);
    EXPECT_EQ(m_pDev->Reset(&pp), D3D_OK);
}

TEST_F(D3D8Test, TextThroughRecordedStateBlocks) {
    // A 4 by 4 atlas whose left half is an opaque white glyph.
    IDirect3DTexture8* atlas = MakeTexture(4, 4, D3DFMT_A4R4G4B4,
                                           [](UINT x, UINT) -> DWORD { return x < 2 ? 0xFFFFFFFF : 0x00FFFFFF; });
    ASSERT_NE(atlas, nullptr);
    IDirect3DVertexBuffer8* vb = nullptr;
    ASSERT_EQ(m_pDev->CreateVertexBuffer(300 * 28, D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, 0, D3DPOOL_SYSTEMMEM, &vb),
              D3D_OK);
    DWORD blocks[2] = {};
    for (DWORD& block : blocks) {
        // Between Begin and End the Set calls are recorded into the block and do not change the
        // device, so both passes leave the caller's states as they were.
        ASSERT_EQ(m_pDev->BeginStateBlock(), D3D_OK);
        m_pDev->SetTexture(0, atlas);
        m_pDev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        m_pDev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        m_pDev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        m_pDev->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
        m_pDev->SetRenderState(D3DRS_ALPHAREF, 8);
        m_pDev->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        m_pDev->SetRenderState(D3DRS_ZENABLE, FALSE);
        m_pDev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        m_pDev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        m_pDev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        m_pDev->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
        m_pDev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
        ASSERT_EQ(m_pDev->EndStateBlock(&block), D3D_OK);
    }
    m_pDev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
    m_pDev->SetRenderState(D3DRS_LIGHTING, FALSE);
    // Capture overwrites the values in block 0 with the device's current ones, for just the states
    // that block recorded. It must come before block 1 is applied, or the text states would be
    // saved in place of the caller's. Lighting is not in the blocks, so it stays off afterwards.
    ASSERT_EQ(m_pDev->CaptureStateBlock(blocks[0]), D3D_OK);
    ASSERT_EQ(m_pDev->ApplyStateBlock(blocks[1]), D3D_OK);
    m_pDev->SetVertexShader(0x144);
    m_pDev->SetStreamSource(0, vb, 28);
    BYTE* p = nullptr;
    ASSERT_EQ(vb->Lock(0, 0, &p, D3DLOCK_DISCARD), D3D_OK);
    struct Glyph {
        float x, y, z, rhw;
        DWORD c;
        float u, v;
    };
    const DWORD yellow = 0xFFFFFF00;
    // Six vertices of 28 bytes make two clockwise triangles. The edges at 9.5 and 25.5 cover
    // pixels 10 to 25, because Direct3D 8 puts pixel centres at whole coordinates.
    const Glyph g[6] = {{9.5f, 25.5f, 0.9f, 1, yellow, 0, 1}, {9.5f, 9.5f, 0.9f, 1, yellow, 0, 0},
                        {25.5f, 25.5f, 0.9f, 1, yellow, 1, 1}, {25.5f, 9.5f, 0.9f, 1, yellow, 1, 0},
                        {25.5f, 25.5f, 0.9f, 1, yellow, 1, 1}, {9.5f, 9.5f, 0.9f, 1, yellow, 0, 0}};
    memcpy(p, g, sizeof(g));
    vb->Unlock();
    ASSERT_EQ(m_pDev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    ASSERT_EQ(m_pDev->ApplyStateBlock(blocks[0]), D3D_OK);
    m_pDev->EndScene();
    // Pixel 12 has u = (12 - 9.5) / 16 = 0.156, in texel 0, whose opaque white the diffuse colour
    // turns yellow. Pixel 22 has u = 0.781, in texel 3, whose alpha 0 fails the test against 8.
    EXPECT_TRUE(ColorNear(Pixel(12, 16), yellow, 0)) << "the glyph";
    EXPECT_TRUE(ColorNear(Pixel(22, 16), 0xFF000000, 0)) << "alpha-tested away";
    DWORD v = 1;
    m_pDev->GetRenderState(D3DRS_ALPHABLENDENABLE, &v);
    EXPECT_EQ(v, 0u) << "the caller's states are back";
    IDirect3DBaseTexture8* t = reinterpret_cast<IDirect3DBaseTexture8*>(1);
    m_pDev->GetTexture(0, &t);
    EXPECT_EQ(t, nullptr);
    m_pDev->SetStreamSource(0, nullptr, 0);
    // Block 1 recorded the atlas, so the blocks are deleted before the atlas release that expects
    // no reference left.
    for (DWORD block : blocks)
        m_pDev->DeleteStateBlock(block);
    vb->Release();
    EXPECT_EQ(atlas->Release(), 0u);
}
