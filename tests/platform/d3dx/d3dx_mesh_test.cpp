// Meshes from X files on the recording fake device: merging, fans, normal splits,
// frames, materials, index sizes, drawing by attribute, cloning and normals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fakes/fake_d3d8.h"
#include "fixtures/temp_dir.h"
#include "platform/d3dx/d3dx8.h"
#include "platform/d3dx/d3dx_mesh_local.h"
#include "platform/d3dx/korx_xfile.h"
#include "tools/writers/xfile_writer.h"

namespace {

// Row-vector layout: a translation sits in elements 12 to 14, as the frame tests below fill them
// in. The nesting tests use this matrix so that depth is the one thing that varies.
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// References held on the device beyond the test's own.
ULONG Refs(KorFakeDevice& device) {
    // AddRef returns the raised count, so n - 1 is the count before this call, and the Release
    // puts it back. With no mesh alive the tests expect 1, and one loaded mesh makes it 2.
    ULONG n = device.AddRef();
    device.Release();
    return n - 1;
}

// Log lines that start with the call's name.
std::vector<std::string> Calls(const KorFakeDevice& device, const std::string& name) {
    // The space after the name keeps a longer call name with the same start from matching. A whole
    // line with its arguments works too, through the equality test, which is how the 32-bit index
    // test counts one exact call.
    std::vector<std::string> out;
    for (const std::string& line : device.Log())
        if (line.compare(0, name.size() + 1, name + " ") == 0 || line == name)
            out.push_back(line);
    return out;
}

// Shared fixture: a test writes an X file to a temporary folder, loads it on the fake device and
// then inspects the mesh or the device's log. The fixture owns one reference each to the loaded
// mesh and material buffer.
class MeshTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so m_device is still alive when the mesh
    // gives back its buffers and its device reference. A test that releases either object itself
    // must null the pointer, or it would be released twice here.
    ~MeshTest() override {
        if (m_materials)
            m_materials->Release();
        if (m_mesh)
            m_mesh->Release();
    }

    // Overwrites m_mesh and m_materials without releasing them. A test that loads again after a
    // success must first release and null both, as the material test does. The count pointer is
    // passed even when materials is false, so a test can see what the loader writes to it.
    HRESULT Load(const std::string& file, DWORD options = D3DXMESH_SYSTEMMEM, bool materials = true) {
        m_dir.WriteFile("model.x", file);
        return D3DXLoadMeshFromX(m_dir.Join("model.x").c_str(), options, &m_device, nullptr,
                                 materials ? &m_materials : nullptr, &m_nMaterials, &m_mesh);
    }
    // Goes through the binary writer and the real loader, so each mesh test also covers parsing of
    // the file format.
    HRESULT LoadMesh(const XMesh& mesh, DWORD options = D3DXMESH_SYSTEMMEM) {
        XTokens t;
        XFile_AddMesh(t, mesh);
        return Load(XFile_Bin(t), options);
    }

    // Vertex v's floats (the whole vertex) and the index list.
    std::vector<float> Vertex(ID3DXMesh* mesh, DWORD v) {
        // The stride comes from the mesh's own format, so the result's length varies: 3 floats for
        // a bare position, 6 with a normal, 8 with one texture coordinate pair as well. A colour
        // comes out as the float with the same bits and has to be copied back to an integer before
        // comparing.
        UINT stride = korx_fvf_size(mesh->GetFVF());
        BYTE* data = nullptr;
        EXPECT_EQ(S_OK, mesh->LockVertexBuffer(D3DLOCK_READONLY, &data));
        std::vector<float> out(stride / 4);
        memcpy(out.data(), data + (size_t)v * stride, stride);
        mesh->UnlockVertexBuffer();
        return out;
    }
    std::vector<uint32_t> Indices(ID3DXMesh* mesh) {
        IDirect3DIndexBuffer8* ib = nullptr;
        mesh->GetIndexBuffer(&ib);
        // Reads the fake's byte store directly instead of locking. The cast holds only for buffers
        // made by KorFakeDevice.
        const KorFakeIndexBuffer* fake = static_cast<KorFakeIndexBuffer*>(ib);
        size_t size = fake->nFormat == D3DFMT_INDEX32 ? 4 : 2;
        // The elements start at zero, so copying two bytes of a 16-bit index into the low half
        // gives the right value on a little-endian machine.
        std::vector<uint32_t> out(fake->bytes.size() / size);
        for (size_t i = 0; i < out.size(); ++i)
            memcpy(&out[i], fake->bytes.data() + i * size, size);
        // GetIndexBuffer handed out a reference. Keeping it would leave the buffer alive after the
        // mesh and upset the LiveResources checks.
        ib->Release();
        return out;
    }
    std::vector<DWORD> Attributes(ID3DXMesh* mesh) {
        DWORD* a = nullptr;
        mesh->LockAttributeBuffer(0, &a);
        // One DWORD per triangle, not per face of the file: a quad takes two entries. The values
        // are copied out before the unlock.
        std::vector<DWORD> out(a, a + mesh->GetNumFaces());
        mesh->UnlockAttributeBuffer();
        return out;
    }
    // Points into m_materials, so the result, and any reference taken from it, is good only until
    // that buffer is released. Needs a load that asked for materials and succeeded.
    const D3DXMATERIAL* Materials() { return (const D3DXMATERIAL*)m_materials->GetBufferPointer(); }

    KorTestDir m_dir;
    KorFakeDevice m_device;
    ID3DXMesh* m_mesh = nullptr;
    ID3DXBuffer* m_materials = nullptr;
    DWORD m_nMaterials = 0;
};

// Corners run counter-clockwise seen from +z. As one quad it loads as the triangles 0 1 2 and 0 2
// 3, which many expected index lists below rely on.
XMesh Square() {
    XMesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    m.faces = {{0, 1, 2, 3}};
    return m;
}

TEST_F(MeshTest, quad_becomes_a_fan_and_degenerate_triangles_are_dropped) {
    XMesh m = Square();
    m.positions.push_back({2, 2, 2});
    m.positions.push_back({3, 3, 3});
    m.positions.push_back({4, 4, 4});
    // Repeats vertex 5, so it has no area and is dropped. The quad gives two triangles and the
    // face after this one gives the third, hence 3 faces and 9 indices.
    m.faces.push_back({5, 5, 6});
    m.faces.push_back({4, 5, 6});
    ASSERT_EQ(S_OK, LoadMesh(m));
    EXPECT_EQ(3u, m_mesh->GetNumFaces());
    EXPECT_EQ(7u, m_mesh->GetNumVertices());
    EXPECT_EQ((DWORD)D3DFVF_XYZ, m_mesh->GetFVF());
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6}), Indices(m_mesh));
    EXPECT_EQ((std::vector<float>{1, 1, 0}), Vertex(m_mesh, 2));
}

TEST_F(MeshTest, cube_with_face_normals_splits_each_corner_three_ways) {
    // Each of the 8 corners touches three faces with different normals, and a vertex can hold only
    // one, so 8 x 3 = 24 vertices come out. The 6 quads make 12 triangles.
    XMesh cube = XMesh_Cube(2, true);
    ASSERT_EQ(S_OK, LoadMesh(cube));
    EXPECT_EQ(24u, m_mesh->GetNumVertices());
    EXPECT_EQ(12u, m_mesh->GetNumFaces());
    EXPECT_EQ((DWORD)(D3DFVF_XYZ | D3DFVF_NORMAL), m_mesh->GetFVF());
    // Every triangle's corners carry its face's normal.
    std::vector<uint32_t> idx = Indices(m_mesh);
    for (size_t t = 0; t < idx.size() / 3; ++t) {
        // Each quad yields two neighbouring triangles in file order, so triangles 0 and 1 belong
        // to face 0, 2 and 3 to face 1, and so on.
        const XVec3& expected = cube.normals[t / 2];
        for (int c = 0; c < 3; ++c) {
            std::vector<float> v = Vertex(m_mesh, idx[3 * t + c]);
            EXPECT_EQ(expected.x, v[3]);
            EXPECT_EQ(expected.y, v[4]);
            EXPECT_EQ(expected.z, v[5]);
        }
    }
}

TEST_F(MeshTest, cube_without_normals_keeps_its_eight_positions) {
    ASSERT_EQ(S_OK, LoadMesh(XMesh_Cube(2, false)));
    EXPECT_EQ(8u, m_mesh->GetNumVertices());
    EXPECT_EQ(12u, m_mesh->GetNumFaces());
    EXPECT_EQ((DWORD)D3DFVF_XYZ, m_mesh->GetFVF());
}

TEST_F(MeshTest, shared_normal_reuses_the_vertex_and_texture_coordinates_follow_copies) {
    XMesh m = Square();
    m.uv = {0, 0, 1, 0, 1, 1, 0, 1};
    m.normals = {{0, 0, -1}, {0, 0, 1}};
    // The first two faces use normal 0 throughout, so vertices 0 to 3 keep their numbers. The
    // third face wants normal 1 at corners 0, 1 and 2, which appends copies 4, 5 and 6. Vertex 6
    // is therefore corner 2 again: same position and texture coordinates, other normal.
    m.faces = {{0, 1, 2}, {0, 2, 3}, {0, 1, 2}};
    m.normalFaces = {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}};
    ASSERT_EQ(S_OK, LoadMesh(m));
    EXPECT_EQ((DWORD)(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1), m_mesh->GetFVF());
    // The third face needs copies of 0, 1 and 2 with the other normal.
    EXPECT_EQ(7u, m_mesh->GetNumVertices());
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6}), Indices(m_mesh));
    EXPECT_EQ((std::vector<float>{1, 1, 0, 0, 0, 1, 1, 1}), Vertex(m_mesh, 6));
}

TEST_F(MeshTest, frames_move_their_meshes_and_materials_follow_on) {
    XTokens t;
    for (int i = 0; i < 2; ++i) {
        // Part 0 stays in place and part 1 moves 10 along x, so its corner (1, 1, 0) ends up at
        // (11, 1, 0).
        float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, i * 10.0f, 0, 0, 1};
        XFile_BeginFrame(t, "Part" + std::to_string(i), m);
        XMesh mesh = Square();
        mesh.faces = {{0, 1, 2}, {0, 2, 3}};
        XMaterial a, b;
        a.texture = "part" + std::to_string(i) + ".bmp";
        mesh.materials = {a, b};
        // Material numbers are local to each mesh. On merging, the second mesh's numbers are
        // raised by the 2 materials before it, so 1, 0 becomes 3, 2; its vertex numbers are
        // likewise raised by 4.
        mesh.faceMaterials = {1, 0};
        XFile_AddMesh(t, mesh);
        t.Close();
    }
    ASSERT_EQ(S_OK, Load(XFile_Bin(t)));
    EXPECT_EQ(8u, m_mesh->GetNumVertices());
    EXPECT_EQ((std::vector<float>{11, 1, 0}), Vertex(m_mesh, 6));
    EXPECT_EQ((std::vector<float>{1, 1, 0}), Vertex(m_mesh, 2));
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}), Indices(m_mesh));
    EXPECT_EQ((std::vector<DWORD>{1, 0, 3, 2}), Attributes(m_mesh));
    ASSERT_EQ(4u, m_nMaterials);
    EXPECT_STREQ("part0.bmp", Materials()[0].pTextureFilename);
    EXPECT_EQ(nullptr, Materials()[1].pTextureFilename);
    EXPECT_STREQ("part1.bmp", Materials()[2].pTextureFilename);
}

TEST_F(MeshTest, a_frame_applies_its_own_transform_before_its_parents) {
    XTokens t;
    float move[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1};
    // With row vectors the point (1, 0, 0) picks out the first row, (0, 0, -1). The outer move
    // then gives (10, 0, -1). In the opposite order the point would first become (11, 0, 0) and
    // end at (0, 0, -11). The normal takes the turn but not the move.
    float turn[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};  // a quarter turn about y
    XFile_BeginFrame(t, "Outer", move);
    XFile_BeginFrame(t, "Inner", turn);
    XMesh m;
    m.positions = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    m.faces = {{0, 1, 2}};
    m.normals = {{1, 0, 0}};
    m.normalFaces = {{0, 0, 0}};
    XFile_AddMesh(t, m);
    t.Close().Close();
    ASSERT_EQ(S_OK, Load(XFile_Bin(t)));
    std::vector<float> v = Vertex(m_mesh, 0);
    EXPECT_EQ((std::vector<float>{10, 0, -1, 0, 0, -1}), v);  // moved point, turned unit normal
}

TEST_F(MeshTest, material_values_and_the_default_grey) {
    XMesh m = Square();
    XMaterial red;
    red.diffuse[0] = 1;
    red.diffuse[1] = 0.25f;
    red.diffuse[3] = 0.5f;
    red.power = 8;
    red.specular[2] = 0.75f;
    red.emissive[1] = 0.125f;
    m.materials = {red};
    m.faceMaterials = {0};
    ASSERT_EQ(S_OK, LoadMesh(m));
    ASSERT_EQ(1u, m_nMaterials);
    const D3DMATERIAL8& mat = Materials()[0].MatD3D;
    EXPECT_EQ(1.0f, mat.Diffuse.r);
    EXPECT_EQ(0.25f, mat.Diffuse.g);
    EXPECT_EQ(0.5f, mat.Diffuse.a);
    EXPECT_EQ(8.0f, mat.Power);
    EXPECT_EQ(0.75f, mat.Specular.b);
    // The writer's specular and emissive colours carry no alpha, and a material read from a file
    // gets 1 there. The default grey further down has 0 in the same fields, which tells the two
    // cases apart.
    EXPECT_EQ(1.0f, mat.Specular.a);
    EXPECT_EQ(0.125f, mat.Emissive.g);
    EXPECT_EQ(1.0f, mat.Emissive.a);
    EXPECT_EQ(0.0f, mat.Ambient.r);
    // The second load would overwrite both pointers, so the first pair is released here. The
    // reference mat dangles from this point on.
    m_mesh->Release();
    m_mesh = nullptr;
    m_materials->Release();
    m_materials = nullptr;

    // A mesh without a material list still yields one material, so attribute 0 has something to
    // refer to.
    ASSERT_EQ(S_OK, LoadMesh(Square()));
    ASSERT_EQ(1u, m_nMaterials);
    const D3DMATERIAL8& grey = Materials()[0].MatD3D;
    EXPECT_EQ(0.5f, grey.Diffuse.r);
    EXPECT_EQ(0.0f, grey.Diffuse.a);
    EXPECT_EQ(0.5f, grey.Specular.b);
    EXPECT_EQ(0.0f, grey.Specular.a);
    EXPECT_EQ(0.0f, grey.Emissive.a);
    EXPECT_EQ(nullptr, Materials()[0].pTextureFilename);
}

TEST_F(MeshTest, short_material_data_and_references) {
    XTokens t;
    t.Begin("Mesh").Int(3).FloatList({0, 0, 0, 1, 0, 0, 0, 1, 0}).IntList({1, 3, 0, 1, 2});
    // Announces two materials and one face number, 0. Only the inline material below becomes an
    // entry, so the resulting count follows what was found and not the announced 2.
    t.Begin("MeshMaterialList").IntList({2, 1, 0});
    // With too few values none of them are used: diffuse red stays 0 although the file says 1. The
    // specular and emissive alphas are still set to 1.
    t.Begin("Material").FloatList({1, 1, 1}).Close();  // fewer than 11 values
    t.Reference("Elsewhere");
    t.Close().Close();
    ASSERT_EQ(S_OK, Load(XFile_Bin(t)));
    ASSERT_EQ(1u, m_nMaterials);  // the reference is not followed
    const D3DMATERIAL8& mat = Materials()[0].MatD3D;
    EXPECT_EQ(0.0f, mat.Diffuse.r);
    EXPECT_EQ(1.0f, mat.Specular.a);
    EXPECT_EQ(1.0f, mat.Emissive.a);
}

TEST_F(MeshTest, no_materials_asked_for_leaves_the_count_zero) {
    XTokens t;
    XFile_AddMesh(t, Square());
    ASSERT_EQ(S_OK, Load(XFile_Bin(t), D3DXMESH_SYSTEMMEM, false));
    EXPECT_EQ(0u, m_nMaterials);
}

// The words are the material count, the number of face entries, then the entries. In {3, 2, 2, 1}
// two entries serve four faces, so faces 2 and 3 repeat the last one, 1. In {3, 3, 2} three
// entries are announced but one is present, and the faces without one get 0, not a repeat of 2.
// The 7 in {1, 1, 7} is kept although only one material is announced.
struct ListCase {
    const char* name;
    std::vector<uint32_t> words;  // the material list's integers
    std::vector<DWORD> expected;  // attributes of four one-triangle faces
};

class MeshMaterialList : public MeshTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(MeshMaterialList, gives_each_face_its_number) {
    XTokens t;
    t.Begin("Mesh").Int(3).FloatList({0, 0, 0, 1, 0, 0, 0, 1, 0});
    // Four triangles over the same three vertices, each in a different order of corners. None is
    // degenerate, so none is dropped and the attributes line up one to one with the list's faces.
    t.IntList({4, 3, 0, 1, 2, 3, 0, 2, 1, 3, 1, 0, 2, 3, 2, 1, 0});
    t.Begin("MeshMaterialList").IntList(GetParam().words).Close();
    t.Close();
    ASSERT_EQ(S_OK, Load(XFile_Bin(t)));
    EXPECT_EQ(GetParam().expected, Attributes(m_mesh));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, MeshMaterialList,
    ::testing::Values(ListCase{"one_number_each", {3, 4, 2, 0, 1, 2}, {2, 0, 1, 2}},
                      ListCase{"later_faces_take_the_last", {3, 2, 2, 1}, {2, 1, 1, 1}},
                      ListCase{"no_numbers_listed", {3, 0}, {0, 0, 0, 0}},
                      ListCase{"list_cut_short", {3, 3, 2}, {2, 0, 0, 0}},
                      ListCase{"fewer_than_two_words", {3}, {0, 0, 0, 0}},
                      ListCase{"numbers_used_as_they_are", {1, 1, 7}, {7, 7, 7, 7}}),
    [](const ::testing::TestParamInfo<ListCase>& i) { return std::string(i.param.name); });

// The second triangle uses the three highest vertex numbers, so indices cut to 16 bits would show
// up in the result. Needs at least 3 vertices, or the subtractions wrap.
XMesh Many(uint32_t vertices) {
    XMesh m;
    for (uint32_t i = 0; i < vertices; ++i)
        m.positions.push_back({(float)i, 0, 0});
    m.faces = {{0, 1, 2}, {vertices - 3, vertices - 2, vertices - 1}};
    return m;
}

TEST_F(MeshTest, sixteen_bit_indices_hold_at_most_65535_vertices) {
    EXPECT_EQ(D3DERR_INVALIDCALL, LoadMesh(Many(70000)));
    EXPECT_EQ(nullptr, m_mesh);
    // A refused load must leave no buffer behind on the device.
    EXPECT_EQ(0, m_device.LiveResources());
    ASSERT_EQ(S_OK, LoadMesh(Many(70000), D3DXMESH_SYSTEMMEM | D3DXMESH_32BIT));
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 69997, 69998, 69999}), Indices(m_mesh));
    // Six indices of four bytes make 24. The line is matched whole, so size, usage, format and
    // pool are all checked.
    EXPECT_EQ(1u, Calls(m_device, "CreateIndexBuffer 24 0x0 102 2").size());
}

// The log lines carry size, usage, format and pool in that order. The square has 6 indices of 2
// bytes, hence 12, and 4 vertices of 12 bytes, hence 48; these stay the same while usage and pool
// follow the options.
struct OptionCase {
    DWORD options;
    const char* indexBuffer;   // the expected CreateIndexBuffer line
    const char* vertexBuffer;  // the expected CreateVertexBuffer line
};

class MeshOptions : public MeshTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(MeshOptions, choose_usage_and_pool) {
    ASSERT_EQ(S_OK, LoadMesh(Square(), GetParam().options));
    // Comparing the whole list also proves that the load creates exactly one buffer of each kind.
    EXPECT_EQ((std::vector<std::string>{GetParam().indexBuffer}), Calls(m_device, "CreateIndexBuffer"));
    EXPECT_EQ((std::vector<std::string>{GetParam().vertexBuffer}), Calls(m_device, "CreateVertexBuffer"));
    EXPECT_EQ(GetParam().options, m_mesh->GetOptions());
}

INSTANTIATE_TEST_SUITE_P(
    Options, MeshOptions,
    ::testing::Values(OptionCase{0x110, "CreateIndexBuffer 12 0x0 101 2", "CreateVertexBuffer 48 0x0 0x2 2"},
                      OptionCase{0x220, "CreateIndexBuffer 12 0x0 101 1", "CreateVertexBuffer 48 0x0 0x2 1"},
                      OptionCase{0, "CreateIndexBuffer 12 0x0 101 0", "CreateVertexBuffer 48 0x0 0x2 0"},
                      OptionCase{0x18440, "CreateIndexBuffer 12 0x18 101 0", "CreateVertexBuffer 48 0x18 0x2 0"},
                      OptionCase{0x880, "CreateIndexBuffer 12 0x200 101 0", "CreateVertexBuffer 48 0x200 0x2 0"}));

TEST_F(MeshTest, draw_subset_draws_each_run_of_the_attribute) {
    XMesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.faces = {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}};
    XMaterial a;
    m.materials = {a, a};
    // Attribute 0 covers faces 0 and 1, then face 3. That is two runs: start index 0 with 2
    // triangles, and start index 3 x 3 = 9 with 1 triangle. Face 2 splits them because a draw call
    // needs consecutive indices.
    m.faceMaterials = {0, 0, 1, 0};
    ASSERT_EQ(S_OK, LoadMesh(m));
    m_device.ClearLog();
    EXPECT_EQ(S_OK, m_mesh->DrawSubset(0));
    EXPECT_EQ((std::vector<std::string>{"SetVertexShader 0x2", "SetStreamSource 0 12", "SetIndices 0",
                                        "DrawIndexedPrimitive 4 0 3 0 2", "DrawIndexedPrimitive 4 0 3 9 1"}),
              m_device.Log());
    IDirect3DVertexBuffer8* vb = nullptr;
    IDirect3DIndexBuffer8* ib = nullptr;
    m_mesh->GetVertexBuffer(&vb);
    m_mesh->GetIndexBuffer(&ib);
    EXPECT_EQ(vb, m_device.streams[0].first);
    EXPECT_EQ(ib, m_device.pIndices);
    vb->Release();
    ib->Release();
    m_device.ClearLog();
    // No face has attribute 5. That counts as success with nothing drawn.
    EXPECT_EQ(S_OK, m_mesh->DrawSubset(5));
    EXPECT_TRUE(Calls(m_device, "DrawIndexedPrimitive").empty());
    m_device.Fail("DrawIndexedPrimitive");
    m_device.ClearLog();
    EXPECT_EQ(D3DERR_INVALIDCALL, m_mesh->DrawSubset(0));
    EXPECT_EQ(1u, Calls(m_device, "DrawIndexedPrimitive").size());  // the first failure ends it
}

TEST_F(MeshTest, clone_to_another_format_then_compute_normals) {
    XMesh m = Square();
    m.faces = {{0, 1, 2, 3}};
    ASSERT_EQ(S_OK, LoadMesh(m));
    ID3DXMesh* clone = nullptr;
    DWORD fvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    // The target format adds parts the source lacks and switches to 32-bit indices. Fields without
    // a source are filled in: normals and texture coordinates with 0, the colour with opaque
    // white.
    ASSERT_EQ(S_OK, m_mesh->CloneMeshFVF(D3DXMESH_SYSTEMMEM | D3DXMESH_32BIT, fvf, &m_device, &clone));
    EXPECT_EQ(fvf, clone->GetFVF());
    EXPECT_EQ(Indices(m_mesh), Indices(clone));
    EXPECT_EQ(Attributes(m_mesh), Attributes(clone));
    std::vector<float> v = Vertex(clone, 2);
    // 3 floats of position, 3 of normal, 1 slot for the colour and 2 texture coordinates make 9.
    ASSERT_EQ(9u, v.size());
    EXPECT_EQ((std::vector<float>{1, 1, 0, 0, 0, 0}), std::vector<float>(v.begin(), v.begin() + 6));
    uint32_t diffuse;
    memcpy(&diffuse, &v[6], 4);
    EXPECT_EQ(0xFFFFFFFFu, diffuse);  // the source had no colour
    EXPECT_EQ(0.0f, v[7]);

    ASSERT_EQ(S_OK, D3DXComputeNormals(clone));
    for (DWORD i = 0; i < 4; ++i) {
        std::vector<float> n = Vertex(clone, i);
        EXPECT_EQ(0.0f, n[3]);
        EXPECT_EQ(0.0f, n[4]);
        // For triangle 0 1 2: (-1, 0, 0) x (-1, -1, 0) = (0, 0, 1). Vertices 0 and 2 lie in both
        // triangles and sum to (0, 0, 2), so they reach length 1 only after normalising.
        EXPECT_FLOAT_EQ(1.0f, n[5]) << i;  // (a - b) x (a - c) of a counter-clockwise square
    }
    clone->Release();
    EXPECT_EQ(D3DERR_INVALIDCALL, D3DXComputeNormals(m_mesh));  // no normals to fill
    EXPECT_EQ(D3DERR_INVALIDCALL, D3DXComputeNormals(nullptr));
}

TEST_F(MeshTest, compute_normals_weighs_larger_faces_more) {
    XMesh m;
    // Two faces share vertex 0: a big one facing -z and a small one facing +y.
    m.positions = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 1}};
    m.faces = {{0, 1, 2}, {0, 3, 1}};
    // A zero normal just gives the vertices a field to fill. All corners name the same one, so
    // vertex 0 is not split and both faces add to it.
    m.normals = {{0, 0, 0}};
    m.normalFaces = {{0, 0, 0}, {0, 0, 0}};
    ASSERT_EQ(S_OK, LoadMesh(m));
    ASSERT_EQ(S_OK, D3DXComputeNormals(m_mesh));
    std::vector<float> n = Vertex(m_mesh, 0);
    // (0, 0, 16) from the big face and (0, 4, 0) from the small one: mostly along z.
    EXPECT_GT(std::abs(n[5]), std::abs(n[4]));
    // The sum (0, 4, 16) has length of about 16.5, so the result is near (0, 0.24, 0.97).
    // Normalising each face before adding would have given equal y and z.
    EXPECT_NEAR(1.0f, n[3] * n[3] + n[4] * n[4] + n[5] * n[5], 1e-5f);
}

TEST_F(MeshTest, compute_normals_skips_triangles_with_indices_past_the_vertices) {
    XMesh m = Square();
    m.normals = {{0, 0, 1}};
    m.normalFaces = {{0, 0, 0, 0}};
    ASSERT_EQ(S_OK, LoadMesh(m));
    BYTE* data = nullptr;
    ASSERT_EQ(S_OK, m_mesh->LockIndexBuffer(0, &data));
    uint16_t outside = 999;  // a caller may write any index
    // Index 4 is the middle corner of the second triangle, which turns 0 2 3 into 0 999 3. The
    // load used 16-bit indices, hence 2 bytes per index. The whole triangle must be skipped, since
    // using 999 would reach beyond the 4 vertices.
    memcpy(data + 2 * 4, &outside, 2);
    m_mesh->UnlockIndexBuffer();
    ASSERT_EQ(S_OK, D3DXComputeNormals(m_mesh));
    EXPECT_EQ((std::vector<float>{1, 1, 0, 0, 0, 1}), Vertex(m_mesh, 2));  // from the first triangle alone
}

TEST_F(MeshTest, clone_to_sixteen_bits_and_failures) {
    ASSERT_EQ(S_OK, LoadMesh(Square(), D3DXMESH_SYSTEMMEM | D3DXMESH_32BIT));
    ID3DXMesh* clone = nullptr;
    ASSERT_EQ(S_OK, m_mesh->CloneMeshFVF(0, D3DFVF_XYZ, &m_device, &clone));
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 0, 2, 3}), Indices(clone));
    clone->Release();
    EXPECT_EQ(D3DERR_INVALIDCALL, m_mesh->CloneMeshFVF(0, D3DFVF_XYZ, nullptr, &clone));
    EXPECT_EQ(D3DERR_INVALIDCALL, m_mesh->CloneMeshFVF(0, D3DFVF_XYZ, &m_device, nullptr));
    // Taken after the first clone is gone, so only the source's buffers count. The same number
    // after the failed clone shows that whatever it had created was given back.
    int live = m_device.LiveResources();
    m_device.Fail("Lock");
    EXPECT_EQ(D3DERR_INVALIDCALL, m_mesh->CloneMeshFVF(0, D3DFVF_XYZ, &m_device, &clone));
    EXPECT_EQ(nullptr, clone);
    EXPECT_EQ(live, m_device.LiveResources());
}

TEST_F(MeshTest, reference_counts_and_the_slots_that_do_nothing) {
    ASSERT_EQ(S_OK, LoadMesh(Square()));
    EXPECT_EQ(2u, Refs(m_device));  // the mesh holds the device
    void* same = nullptr;
    GUID any{};
    EXPECT_EQ(S_OK, m_mesh->QueryInterface(any, &same));
    EXPECT_EQ((void*)m_mesh, same);
    // QueryInterface added a reference for its result, here the same pointer, so this Release
    // leaves the fixture's own.
    EXPECT_EQ(1u, m_mesh->Release());

    IDirect3DDevice8* dev = nullptr;
    EXPECT_EQ(S_OK, m_mesh->GetDevice(&dev));
    // GetDevice adds a reference too: one more than the 2 seen with the mesh alone.
    EXPECT_EQ(3u, Refs(m_device));
    dev->Release();

    DWORD decl[MAX_FVF_DECL_SIZE];
    EXPECT_EQ(E_NOTIMPL, m_mesh->GetDeclaration(decl));
    // A borrowed, non-null pointer, so the null afterwards proves that the call clears its output
    // even though it does nothing else. No reference is lost, as m_mesh still holds it.
    ID3DXMesh* out = m_mesh;
    EXPECT_EQ(E_NOTIMPL, m_mesh->CloneMesh(0, decl, &m_device, &out));
    EXPECT_EQ(nullptr, out);
    out = m_mesh;
    EXPECT_EQ(E_NOTIMPL, m_mesh->Optimize(0, nullptr, nullptr, nullptr, nullptr, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(E_NOTIMPL, m_mesh->OptimizeInplace(0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(E_NOTIMPL, m_mesh->GenerateAdjacency(0, nullptr));
    EXPECT_EQ(E_NOTIMPL, m_mesh->ConvertPointRepsToAdjacency(nullptr, nullptr));
    EXPECT_EQ(E_NOTIMPL, m_mesh->ConvertAdjacencyToPointReps(nullptr, nullptr));
    // Starts at a value other than 0 to show that the call really writes the count.
    DWORD entries = 9;
    EXPECT_EQ(S_OK, m_mesh->GetAttributeTable(nullptr, &entries));
    EXPECT_EQ(0u, entries);

    m_mesh->Release();
    m_mesh = nullptr;
    EXPECT_EQ(1u, Refs(m_device));
    EXPECT_EQ(0, m_device.LiveResources());
    m_materials->AddRef();
    // The AddRef and Release pair only reads the count: 1 is the fixture's reference, which the
    // destructor gives back.
    EXPECT_EQ(1u, m_materials->Release());  // the materials outlive the mesh
}

TEST_F(MeshTest, adjacency_out_is_cleared_and_compressed_files_load) {
    XTokens t;
    XFile_AddMesh(t, XMesh_Cube(1, true));
    m_dir.WriteFile("cube.x", XFile_Bzip(t, 100));
    // Any non-null value serves to show that the loader overwrites it. It is never used as a
    // buffer.
    ID3DXBuffer* adjacency = (ID3DXBuffer*)this;
    ASSERT_EQ(S_OK, D3DXLoadMeshFromX(m_dir.Join("cube.x").c_str(), D3DXMESH_SYSTEMMEM, &m_device, &adjacency,
                                      nullptr, nullptr, &m_mesh));
    EXPECT_EQ(nullptr, adjacency);
    EXPECT_EQ(24u, m_mesh->GetNumVertices());
}

// --- failures ---

struct FailCase {
    const char* name;
    std::function<std::string()> make;
    HRESULT expected;
};

class MeshLoadFails : public MeshTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(MeshLoadFails, with_its_code_and_every_out_cleared) {
    // Starts non-zero so that the 0 below has to come from the loader.
    m_nMaterials = 7;
    EXPECT_EQ(GetParam().expected, Load(GetParam().make()));
    EXPECT_EQ(nullptr, m_mesh);
    EXPECT_EQ(nullptr, m_materials);
    EXPECT_EQ(0u, m_nMaterials);
    EXPECT_EQ(0, m_device.LiveResources());
    EXPECT_EQ(1u, Refs(m_device));
}

// For files that the mesh writer cannot express, such as counts that disagree with the data. The
// body must close every object it begins.
std::string MeshFile(const std::function<void(XTokens&)>& body) {
    XTokens t;
    body(t);
    return XFile_Bin(t);
}

// Changes one thing in a square that loads without trouble, so the failure can only come from that
// change.
std::string SquareWith(const std::function<void(XMesh&)>& change) {
    XMesh m = Square();
    change(m);
    XTokens t;
    XFile_AddMesh(t, m);
    return XFile_Bin(t);
}

// Faults in the data itself give D3DXERR_INVALIDDATA. The last three entries differ: a readable
// file without a mesh gives E_FAIL, a mesh whose only triangle is degenerate and so dropped gives
// D3DERR_INVALIDCALL, and a broken file keeps the reader's own code.
const FailCase kFails[] = {
    {"face_of_two_vertices", [] { return SquareWith([](XMesh& m) { m.faces = {{0, 1}}; }); }, D3DXERR_INVALIDDATA},
    {"vertex_number_past_the_positions", [] { return SquareWith([](XMesh& m) { m.faces = {{0, 1, 4}}; }); },
     D3DXERR_INVALIDDATA},
    {"one_word", [] { return MeshFile([](XTokens& t) { t.Begin("Mesh").Int(0).Close(); }); }, D3DXERR_INVALIDDATA},
    {"positions_past_the_data",
     [] { return MeshFile([](XTokens& t) { t.Begin("Mesh").Int(1000).FloatList({1, 2, 3}).Close(); }); },
     D3DXERR_INVALIDDATA},
    {"faces_past_the_data",
     [] {
         return MeshFile([](XTokens& t) {
             // Announces the largest 32-bit number of faces while only one follows.
             t.Begin("Mesh").Int(3).FloatList({0, 0, 0, 1, 0, 0, 0, 1, 0}).IntList({0xFFFFFFFFu, 3, 0, 1, 2}).Close();
         });
     },
     D3DXERR_INVALIDDATA},
    {"face_past_the_data",
     [] {
         return MeshFile([](XTokens& t) {
             // A face of 0x40000000 corners at 4 bytes each is 2^32 bytes, which wraps to 0 in
             // 32-bit arithmetic. A bounds check done that way would let it through.
             t.Begin("Mesh").Int(3).FloatList({0, 0, 0, 1, 0, 0, 0, 1, 0}).IntList({1, 0x40000000u, 0, 1}).Close();
         });
     },
     D3DXERR_INVALIDDATA},
    {"normal_number_past_the_normals",
     [] {
         return SquareWith([](XMesh& m) {
             m.normals = {{0, 0, 1}};
             // With a single normal, the number 1 is the first one out of range.
             m.normalFaces = {{0, 0, 1, 0}};
         });
     },
     D3DXERR_INVALIDDATA},
    {"normal_faces_counted_differently",
     [] {
         return SquareWith([](XMesh& m) {
             m.normals = {{0, 0, 1}};
             // Two normal faces for the square's one face. The first matches, so it is the count
             // that decides.
             m.normalFaces = {{0, 0, 0, 0}, {0, 0, 0}};
         });
     },
     D3DXERR_INVALIDDATA},
    {"normal_face_of_other_size",
     [] {
         return SquareWith([](XMesh& m) {
             m.normals = {{0, 0, 1}};
             // The quad has four corners but only three normal numbers, so the last corner would
             // have none.
             m.normalFaces = {{0, 0, 0}};
         });
     },
     D3DXERR_INVALIDDATA},
    {"texture_coordinates_for_other_count", [] { return SquareWith([](XMesh& m) { m.uv = {0, 0, 1, 1}; }); },
     D3DXERR_INVALIDDATA},
    {"texture_coordinates_cut_short",
     [] {
         XTokens t;
         t.Begin("Mesh").Int(3).FloatList({0, 0, 0, 1, 0, 0, 0, 1, 0}).IntList({1, 3, 0, 1, 2});
         // The count of 3 agrees with the vertices, but three pairs need 6 floats and only 3 are
         // there.
         t.Begin("MeshTextureCoords").Int(3).FloatList({0, 0, 1}).Close().Close();
         return XFile_Bin(t);
     },
     D3DXERR_INVALIDDATA},
    {"empty_texture_coordinates",
     [] {
         XTokens t;
         t.Begin("Mesh").Int(3).FloatList({0, 0, 0, 1, 0, 0, 0, 1, 0}).IntList({1, 3, 0, 1, 2});
         // The object lacks even its count.
         t.Begin("MeshTextureCoords").Close().Close();
         return XFile_Bin(t);
     },
     D3DXERR_INVALIDDATA},
    {"frames_33_deep",
     [] {
         XTokens t;
         // Every frame is closed again and holds a valid mesh, so depth is the only reason to
         // refuse. frames_32_deep_still_load is the accepted counterpart.
         for (int i = 0; i < 34; ++i)
             XFile_BeginFrame(t, "", kIdentity);
         XFile_AddMesh(t, Square());
         for (int i = 0; i < 34; ++i)
             t.Close();
         return XFile_Bin(t);
     },
     D3DXERR_INVALIDDATA},
    {"no_mesh_at_all", [] { return MeshFile([](XTokens& t) { t.Begin("Header").Int(1).Close(); }); }, E_FAIL},
    {"mesh_without_triangles", [] { return SquareWith([](XMesh& m) { m.faces = {{1, 1, 2}}; }); },
     D3DERR_INVALIDCALL},
    {"damaged_file", [] { return std::string("xof 0303txt 0032"); }, KORX_XFILE_E_BADFILE},
};

INSTANTIATE_TEST_SUITE_P(Faults, MeshLoadFails, ::testing::ValuesIn(kFails),
                         [](const ::testing::TestParamInfo<FailCase>& i) { return std::string(i.param.name); });

TEST_F(MeshTest, frames_32_deep_still_load) {
    XTokens t;
    for (int i = 0; i < 32; ++i)
        XFile_BeginFrame(t, "", kIdentity);
    XFile_AddMesh(t, Square());
    for (int i = 0; i < 32; ++i)
        t.Close();
    EXPECT_EQ(S_OK, Load(XFile_Bin(t)));
}

TEST_F(MeshTest, argument_and_device_failures) {
    EXPECT_EQ(D3DERR_INVALIDCALL,
              D3DXLoadMeshFromX(nullptr, 0, &m_device, nullptr, nullptr, nullptr, &m_mesh));
    // No file "x" was written, yet the code is not the one for a failed open: the missing output
    // pointer is noticed first.
    EXPECT_EQ(D3DERR_INVALIDCALL, D3DXLoadMeshFromX("x", 0, &m_device, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(KORX_XFILE_E_OPEN, D3DXLoadMeshFromX(m_dir.Join("missing.x").c_str(), 0, &m_device, nullptr,
                                                   &m_materials, &m_nMaterials, &m_mesh));
    XTokens t;
    XFile_AddMesh(t, Square());
    m_dir.WriteFile("square.x", XFile_Bin(t));
    EXPECT_EQ(D3DERR_INVALIDCALL,
              D3DXLoadMeshFromX(m_dir.Join("square.x").c_str(), 0, nullptr, nullptr, nullptr, nullptr, &m_mesh));
    for (const char* call : {"CreateIndexBuffer", "CreateVertexBuffer", "Lock"}) {
        // A fresh device for each round keeps one injected failure from reaching the next. A
        // failing Lock comes after a buffer exists, so LiveResources at 0 shows the clean-up of a
        // half-built mesh.
        KorFakeDevice device;
        device.Fail(call);
        EXPECT_EQ(D3DERR_INVALIDCALL, D3DXLoadMeshFromX(m_dir.Join("square.x").c_str(), 0, &device, nullptr,
                                                             &m_materials, &m_nMaterials, &m_mesh))
            << call;
        EXPECT_EQ(nullptr, m_mesh);
        EXPECT_EQ(0, device.LiveResources()) << call;
        EXPECT_EQ(1u, Refs(device)) << call;
    }
}

TEST(FvfLayout, sizes_and_offsets_of_the_parts) {
    // 12 bytes of position, 12 of normal and 8 of texture coordinates make 32, and each offset is
    // the sum of the parts before it. A part the format lacks has offset -1, so callers must test
    // for that before using it.
    KorxFvfLayout l = korx_fvf_layout(0x112);
    EXPECT_EQ(32u, l.nSize);
    EXPECT_EQ(12, l.normal);
    EXPECT_EQ(24, l.texCoords);
    EXPECT_EQ(-1, l.diffuse);
    EXPECT_EQ(40u, korx_fvf_size(0x2C4));
    EXPECT_EQ(32u, korx_fvf_size(0x1C4));
    // Blend weights follow the position at 4 bytes each: 12 + 2 x 4 = 20, and 12 + 5 x 4 = 32
    // below.
    EXPECT_EQ(20u, korx_fvf_size(D3DFVF_XYZB2));
    EXPECT_EQ(32u, korx_fvf_size(D3DFVF_XYZB5));
    // Two sets: the first of three floats, the second of one.
    KorxFvfLayout t = korx_fvf_layout(D3DFVF_XYZ | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE3(0) | D3DFVF_TEXCOORDSIZE1(1));
    EXPECT_EQ(12 + 12 + 4u, t.nSize);
    // The parts keep a fixed order whatever the order of the flags: 16 bytes of position with w,
    // then point size, diffuse and specular at 4 each, ending at 28.
    l = korx_fvf_layout(D3DFVF_XYZRHW | D3DFVF_PSIZE | D3DFVF_DIFFUSE | D3DFVF_SPECULAR);
    EXPECT_EQ(16, l.pointSize);
    EXPECT_EQ(20, l.diffuse);
    EXPECT_EQ(24, l.specular);
    EXPECT_EQ(28u, l.nSize);
}

}  // namespace
