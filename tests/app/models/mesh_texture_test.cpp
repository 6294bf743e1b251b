// Meshes loaded through the media lookup with their materials and textures, the
// conversion to the game's vertex format, and textures from picture files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/models/d3d_mesh.h"
#include "app/models/d3d_util.h"
#include "fakes/fake_d3d8.h"
#include "fixtures/temp_dir.h"
#include "platform/d3dx/d3dx8.h"
#include "tools/writers/bmp_writer.h"
#include "tools/writers/xfile_writer.h"

namespace {

// A unit square lying flat at y = 0, as two triangles sharing the diagonal from vertex 0 to vertex
// 2. The uv list is flat, two numbers a vertex, so its 8 values cover 4 vertices.
XMesh Square() {
    XMesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    m.faces = {{0, 1, 2}, {0, 2, 3}};
    m.uv = {0, 0, 1, 0, 1, 1, 0, 1};
    return m;
}

XMaterial Material(float r, float g, float b, const std::string& texture) {
    XMaterial m;
    m.diffuse[0] = r, m.diffuse[1] = g, m.diffuse[2] = b, m.diffuse[3] = 1;
    m.texture = texture;
    return m;
}

// The pixel list must have width times height entries: 4 * 4 = 16.
std::string Picture() { return Bmp_Write(4, 4, std::vector<uint32_t>(16, 0x336699), BmpSpec()); }

// Each test starts with a constructed, empty mesh. The destructor function runs in TearDown,
// before the members go, so the mesh lets go of its buffers while the fake device is still there.
class KorMeshTest : public ::testing::Test {
protected:
    void SetUp() override { CD3DMesh_ctor(&mesh, "CD3DFile_Mesh"); }
    void TearDown() override { CD3DMesh_dtor(&mesh); }
    // Returns the full path so that a test can hand the result straight to CD3DMesh_Create without
    // depending on the current folder.
    std::string Write(const std::string& name, const XMesh& m) {
        XTokens t;
        XFile_AddMesh(t, m);
        dir.WriteFile(name, XFile_Bin(t));
        return dir.Join(name);
    }
    KorTestDir dir;
    KorFakeDevice device;
    CD3DMesh mesh;
};

TEST_F(KorMeshTest, MaterialsTakeTheirDiffuseAsAmbientAndAMissingTextureStaysEmpty) {
    XMesh m = Square();
    // One material number for each face, so both materials are in use. The second one names a
    // picture that does not exist, and the mesh must still load, with a null in that texture slot.
    m.faceMaterials = {0, 1};
    m.materials = {Material(0.5f, 0.25f, 1.0f, dir.Join("panel.bmp")), Material(1, 1, 1, dir.Join("missing.bmp"))};
    ASSERT_TRUE(dir.WriteFile("panel.bmp", Picture()));
    ASSERT_EQ(CD3DMesh_Create(&mesh, &device, Write("square.x", m).c_str()), S_OK);
    EXPECT_STREQ(mesh.szName, "CD3DFile_Mesh");
    ASSERT_NE(mesh.pSysMemMesh, nullptr);
    ASSERT_EQ(mesh.dwNumMaterials, 2u);
    // Three different values are used so that swapped colour channels would be noticed.
    EXPECT_FLOAT_EQ(mesh.pMaterials[0].Ambient.r, 0.5f);
    EXPECT_FLOAT_EQ(mesh.pMaterials[0].Ambient.g, 0.25f);
    EXPECT_FLOAT_EQ(mesh.pMaterials[0].Ambient.b, 1.0f);
    EXPECT_NE(mesh.ppTextures[0], nullptr);
    EXPECT_EQ(mesh.ppTextures[1], nullptr);
}

TEST_F(KorMeshTest, AMissingFileLeavesTheMeshEmptyAndConvertingItDoesNothing) {
    EXPECT_TRUE(FAILED(CD3DMesh_Create(&mesh, &device, dir.Join("none.x").c_str())));
    EXPECT_EQ(mesh.pSysMemMesh, nullptr);
    EXPECT_EQ(mesh.dwNumMaterials, 0u);
    EXPECT_EQ(mesh.pMaterials, nullptr);
    EXPECT_EQ(mesh.ppTextures, nullptr);
    // Converting an empty mesh counts as success, so a caller may convert without first checking
    // whether the file was there.
    EXPECT_EQ(CD3DMesh_SetFVF(&mesh, &device, KOR_MESH_FVF), S_OK);
    EXPECT_EQ(mesh.pSysMemMesh, nullptr);
}

// Destroy returns the mesh to its empty state without ending its life: the same object can load
// again with no new constructor call.
TEST_F(KorMeshTest, ConvertedToTheGameFormatAndLoadedAgainAfterDestroy) {
    const std::string file = Write("square.x", Square());
    ASSERT_EQ(CD3DMesh_Create(&mesh, &device, file.c_str()), S_OK);
    ASSERT_EQ(CD3DMesh_SetFVF(&mesh, &device, KOR_MESH_FVF), S_OK);
    EXPECT_EQ(mesh.pSysMemMesh->GetFVF(), (DWORD)KOR_MESH_FVF);
    EXPECT_EQ(mesh.pSysMemMesh->GetNumVertices(), 4u);
    EXPECT_EQ(CD3DMesh_Destroy(&mesh), S_OK);
    EXPECT_EQ(mesh.pSysMemMesh, nullptr);
    EXPECT_EQ(mesh.dwNumMaterials, 0u);
    EXPECT_EQ(CD3DMesh_Destroy(&mesh), S_OK);  // twice is harmless
    ASSERT_EQ(CD3DMesh_Create(&mesh, &device, file.c_str()), S_OK);
    EXPECT_EQ(mesh.pSysMemMesh->GetNumFaces(), 2u);
}

// The converted copy has to exist before the loaded mesh is given up. With buffer creation made to
// fail, the same pointer and the same format must still be in place, leaving the mesh usable in
// its old format.
TEST_F(KorMeshTest, AFailedConversionKeepsTheLoadedMesh) {
    ASSERT_EQ(CD3DMesh_Create(&mesh, &device, Write("square.x", Square()).c_str()), S_OK);
    ID3DXMesh* before = mesh.pSysMemMesh;
    const DWORD fvf = before->GetFVF();
    device.Fail("CreateVertexBuffer");
    EXPECT_EQ(CD3DMesh_SetFVF(&mesh, &device, KOR_MESH_FVF), E_FAIL);
    EXPECT_EQ(mesh.pSysMemMesh, before);
    EXPECT_EQ(mesh.pSysMemMesh->GetFVF(), fvf);
}

TEST_F(KorMeshTest, TexturesLoadFromPictureFilesAndAMissingOneIsNull) {
    ASSERT_TRUE(dir.WriteFile("blue.bmp", Picture()));
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(D3DUtil_CreateTexture(&device, dir.Join("blue.bmp").c_str(), &texture, 1), S_OK);
    ASSERT_NE(texture, nullptr);
    texture->Release();
    // The device's address merely serves as a value that is not null and must never be used as a
    // texture. The failing call has to overwrite it, or a caller that tests the pointer would draw
    // with rubbish.
    texture = reinterpret_cast<IDirect3DTexture8*>(&device);  // a stale value is cleared
    EXPECT_TRUE(FAILED(D3DUtil_CreateTextureColorKey(&device, dir.Join("none.bmp").c_str(), &texture,
                                                     0xFF000000u, 1)));
    EXPECT_EQ(texture, nullptr);
    EXPECT_TRUE(FAILED(D3DUtil_CreateTexture(&device, nullptr, &texture, 1)));
    EXPECT_EQ(texture, nullptr);
}

}  // namespace
