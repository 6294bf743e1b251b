// The demo set's models load as meshes whose extents give the footprints the demo
// buildings are meant to have, and their textures load with the colour key.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "fakes/fake_d3d8.h"
#include "fixtures/temp_dir.h"
#include "platform/d3dx/d3dx8.h"
#include "platform/d3dx/d3dx_mesh_local.h"
#include "tools/demodata/demodata.h"

namespace {

// Writes the demo models to a temporary folder, then loads each one back through the D3DX
// functions on a fake device. The vertex extents are turned into a footprint in tiles and checked
// for position, and the first material must name the bitmap that is then loaded as a texture. The
// files must be written before any load.
struct ModelCase {
    const char* name;
    int tilesX, tilesZ;  // footprint in tiles, from the extents as the building loader takes them
};

class DemoModels : public ::testing::TestWithParam<ModelCase> {};

TEST_P(DemoModels, load_with_their_footprint_and_texture) {
    KorTestDir dir;
    DemoFolders folders{dir.Join("game"), ""};
    ASSERT_TRUE(Demo_WriteModels(folders));
    KorFakeDevice device;
    std::string base = dir.Join("game/building_graphics/") + GetParam().name;

    ID3DXMesh* mesh = nullptr;
    ID3DXBuffer* materials = nullptr;
    DWORD count = 0;
    ASSERT_EQ(S_OK, D3DXLoadMeshFromX((base + ".x").c_str(), D3DXMESH_SYSTEMMEM, &device, nullptr, &materials,
                                      &count, &mesh));
    EXPECT_EQ((DWORD)(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1), mesh->GetFVF());
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    BYTE* data = nullptr;
    ASSERT_EQ(S_OK, mesh->LockVertexBuffer(D3DLOCK_READONLY, &data));
    for (DWORD v = 0; v < mesh->GetNumVertices(); ++v) {
        float p[3];
        // This vertex format takes 32 bytes: 12 for the position, 12 for the normal, 8 for one
        // texture coordinate pair. The position comes first.
        memcpy(p, data + (size_t)v * 32, sizeof(p));
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::fmin(lo[i], p[i]);
            hi[i] = std::fmax(hi[i], p[i]);
        }
    }
    mesh->UnlockVertexBuffer();
    // A tile is 3 units, and an overhang of up to 0.4 tile adds none: an extent of 4 gives
    // ceil(0.93) = 1, an extent of 5 gives ceil(1.27) = 2.
    EXPECT_EQ(GetParam().tilesX, (int)std::ceil((hi[0] - lo[0]) / 3 - 0.4f));
    EXPECT_EQ(GetParam().tilesZ, (int)std::ceil((hi[2] - lo[2]) / 3 - 0.4f));
    EXPECT_GE(lo[1], 0.0f);  // standing on the ground
    EXPECT_NEAR(0.0f, lo[0] + hi[0], 1e-4f);  // centred on the footprint
    EXPECT_NEAR(0.0f, lo[2] + hi[2], 1e-4f);

    ASSERT_GE(count, 1u);
    const D3DXMATERIAL* m = (const D3DXMATERIAL*)materials->GetBufferPointer();
    ASSERT_NE(nullptr, m[0].pTextureFilename);
    EXPECT_EQ(std::string(GetParam().name) + ".bmp", m[0].pTextureFilename);
    IDirect3DTexture8* tex = nullptr;
    // 0xFF000000 is the colour key, opaque black. A failure here does not end the test, so the
    // material buffer and mesh below are still released; hence the null check on the texture.
    EXPECT_EQ(S_OK, D3DXCreateTextureFromFileExA(&device, (base + ".bmp").c_str(), D3DX_DEFAULT, D3DX_DEFAULT, 3, 0,
                                                 D3DFMT_UNKNOWN, D3DPOOL_MANAGED, 0x70004, 0x70004, 0xFF000000,
                                                 nullptr, nullptr, &tex));
    if (tex)
        tex->Release();
    materials->Release();
    mesh->Release();
}

INSTANTIATE_TEST_SUITE_P(Set, DemoModels,
                         ::testing::Values(ModelCase{"habitat_dome", 2, 2}, ModelCase{"tube_straight", 1, 1},
                                           ModelCase{"kelp_garden", 1, 1}),
                         [](const ::testing::TestParamInfo<ModelCase>& i) { return std::string(i.param.name); });

}  // namespace
