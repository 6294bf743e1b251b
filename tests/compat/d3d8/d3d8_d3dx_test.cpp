// The D3DX replacement on the Direct3D 8 stand-in: a mesh loaded from an X file and
// converted as the game's models are, and a colour-keyed texture loaded from a BMP,
// both drawn and checked on the back buffer.
#include "d3d8_fixture.h"

#include "fixtures/temp_dir.h"
#include "platform/d3dx/d3dx8.h"
#include "tools/writers/bmp_writer.h"
#include "tools/writers/xfile_writer.h"

namespace {

// Takes a mesh and a texture from file to screen: each test writes its input into a temporary
// directory, loads it through the D3DX functions, draws it and reads single pixels back. The
// fixture clears the target to a dark grey and opens the scene before the test body, so a pixel
// that still has this colour was not covered, or was covered by something fully transparent.
// Resources are unbound from the device before their last release.
const DWORD kClear = 0xFF202020;

class D3DXOnD3D8Test : public D3D8Test {
protected:
    void SetUp() override {
        D3D8Test::SetUp();
        ASSERT_EQ(m_pDev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClear, 1.0f, 0), D3D_OK);
        ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
        m_pDev->SetRenderState(D3DRS_LIGHTING, FALSE);
        m_pDev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    }
    void TearDown() override {
        // The scene opened in SetUp must be ended before the base class takes the device down; the
        // pointer is null if no device was made.
        if (m_pDev)
            m_pDev->EndScene();
        D3D8Test::TearDown();
    }
    KorTestDir m_dir;
};

TEST_F(D3DXOnD3D8Test, MeshFromAnXFileDrawsItsSubset) {
    // A square in the middle of clip space, one quad face of material 0.
    XMesh square;
    // In a 64 by 64 view, clip coordinates from -0.5 to 0.5 cover pixels 16 to 48, so 20, 44 lies
    // inside the square and 60, 32 outside.
    square.positions = {{-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}};
    square.faces = {{0, 1, 2, 3}};
    square.uv = {0, 1, 1, 1, 1, 0, 0, 0};
    square.materials = {XMaterial()};
    square.faceMaterials = {0};
    XTokens t;
    XFile_AddMesh(t, square);
    ASSERT_TRUE(m_dir.WriteFile("square.x", XFile_Bin(t)));

    ID3DXMesh* mesh = nullptr;
    ID3DXBuffer* materials = nullptr;
    DWORD count = 0;
    ASSERT_EQ(D3DXLoadMeshFromX(m_dir.Join("square.x").c_str(), D3DXMESH_SYSTEMMEM, m_pDev, nullptr, &materials,
                                &count, &mesh),
              S_OK);
    EXPECT_EQ(count, 1u);
    ID3DXMesh* model = nullptr;
    // D3DXComputeNormals needs a vertex format with room for normals, so the mesh is cloned into
    // the model format first. The clone has its own buffers and outlives the loaded mesh.
    ASSERT_EQ(mesh->CloneMeshFVF(D3DXMESH_SYSTEMMEM, kModelFvf, m_pDev, &model), S_OK);
    ASSERT_EQ(D3DXComputeNormals(model), S_OK);
    mesh->Release();
    materials->Release();

    ClipSpaceTransforms();
    // Drawn before subset 0, while the centre is still clear, so a face drawn by mistake would
    // show. An attribute without faces is a success, not an error.
    EXPECT_EQ(model->DrawSubset(1), S_OK);  // no face has attribute 1
    EXPECT_TRUE(ColorNear(Pixel(32, 32), kClear, 0));
    EXPECT_EQ(model->DrawSubset(0), S_OK);
    EXPECT_TRUE(ColorNear(Pixel(32, 32), 0xFFFFFFFF, 0));
    EXPECT_TRUE(ColorNear(Pixel(20, 44), 0xFFFFFFFF, 0));
    EXPECT_TRUE(ColorNear(Pixel(4, 4), kClear, 0));
    EXPECT_TRUE(ColorNear(Pixel(60, 32), kClear, 0));
    // DrawSubset leaves the mesh's buffers set on the device, which would go on referring to them
    // after the release.
    m_pDev->SetStreamSource(0, nullptr, 0);
    m_pDev->SetIndices(nullptr, 0);
    model->Release();
}

TEST_F(D3DXOnD3D8Test, ColourKeyedTextureShowsThroughWhereItWasBlack) {
    // Red, black (the key), blue and white texels, top row first.
    ASSERT_TRUE(m_dir.WriteFile("quad.bmp", Bmp_Write(2, 2, {0xFF0000, 0x000000, 0x0000FF, 0xFFFFFF}, BmpSpec())));
    IDirect3DTexture8* tex = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileExA(m_pDev, m_dir.Join("quad.bmp").c_str(), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0,
                                           D3DFMT_UNKNOWN, D3DPOOL_MANAGED, 0x70004, 0x70004, 0xFF000000, nullptr,
                                           nullptr, &tex),
              S_OK);
    D3DSURFACE_DESC desc;
    ASSERT_EQ(tex->GetLevelDesc(0, &desc), D3D_OK);
    // The key works by giving matching texels alpha 0, so the texture needs a format with an alpha
    // channel.
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    m_pDev->SetTexture(0, tex);
    // With this blend a texel of alpha 0 adds nothing and keeps the whole of the background, which
    // is why the black quarter reads as the clear colour.
    m_pDev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_pDev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_pDev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Two texels over 64 pixels make each 32 wide, with centres at 16 and 48. The pixels are read
    // there, where filtering mixes in next to nothing of the neighbours.
    ScreenRect(0, 0, 64, 64, 0xFFFFFFFF);
    m_pDev->SetTexture(0, nullptr);
    tex->Release();
    EXPECT_TRUE(ColorNear(Pixel(16, 16), 0xFFFF0000, 1));
    EXPECT_TRUE(ColorNear(Pixel(48, 16), kClear, 1));
    EXPECT_TRUE(ColorNear(Pixel(16, 48), 0xFF0000FF, 1));
    EXPECT_TRUE(ColorNear(Pixel(48, 48), 0xFFFFFFFF, 1));
}

}  // namespace
