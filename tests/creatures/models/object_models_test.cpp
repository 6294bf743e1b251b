// The object types' models: every part and texture series from its files into device
// buffers, the box they span, the fallbacks for missing files, the preload's loading
// text, the release of every device object and the reload after a device reset.
#include "creatures/objects_fixture.h"

#include <algorithm>
#include <string>

#include "creatures/model_files.h"
#include "creatures/models/object_models.h"
#include "creatures/types/object_types.h"
#include "fakes/fake_d3d8.h"
#include "tools/demodata/demodata.h"

namespace {

// Loads object types through a fake Direct3D device and checks what ends up in their buffers,
// textures and boxes. SetUp defines six types by text and points the store at the device; a test
// then writes the files it wants found, loads a type by its model name and reads the type, the
// device's count of live resources and the texture log. Tests that release the device objects set
// the store's device pointer again before they load or reload. TearDown releases the device
// objects while types, services and device still exist.
class ObjectModelsTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        files = std::make_unique<KorModelFiles>(dir);
        // Each type stands for one case: sub has two numbered textures, bare has none, spark is
        // particles only, flat and fish rely on the defaults, and half has a texture name that
        // leaves no room for its number.
        Types("[OBJECT_BEGIN] [MODEL_NAME] sub [OBJECT_TEXTURE] subtex [OBJECT_TYPE] 1 [NO_TEXTURES] 2\n"
              "[OBJECT_BEGIN] [MODEL_NAME] bare [NO_TEXTURES] 0\n"
              "[OBJECT_BEGIN] [MODEL_NAME] spark [USE_PARTICLES] 1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] flat\n"
              "[OBJECT_BEGIN] [MODEL_NAME] fish\n"
              "[OBJECT_BEGIN] [MODEL_NAME] half [OBJECT_TEXTURE] "
              "a_texture_name_that_is_just_too_long_for_its_numbered_file\n");
        // The store gets the address of the pointer and not the device itself, so pDevice has to
        // be a member that lives as long as the store uses it.
        store.ppDevice = &pDevice;
    }
    void TearDown() override {
        // This must come before the base class frees the types, because the pointers to the
        // buffers and textures are kept in them.
        TerrainObjects_DeleteDeviceObjects(&store);
        files.reset();
        ObjectsTest::TearDown();
    }
    // The sub's full set of files: every part, two textures with one night texture,
    // sign frames 0, 1 and 3, one frame of the second sign.
    void SubFiles() {
        // The sizes differ so that the box shows where it came from: width 2 and depth 4 occur
        // only in sub.x, height 3 only in sub_a2.x.
        files->Box("sub.x", 2, 1, 4);
        files->Box("sub_a1.x", 1, 1, 1);
        files->Box("sub_a2.x", 1, 3, 1);
        files->Box("sub_r.x", 1, 0.5f, 1);
        files->Box("sub_t.x", 1, 1, 1);
        files->Box("sub_d.x", 1, 1, 1);
        files->Box("sub_s.x", 1, 1, 1);
        for (const char* t : {"subtex_0.bmp", "subtex_1.bmp", "subtex_0_n.bmp", "subtex_d_0.bmp", "subtex_d_1.bmp",
                              "subtex_d_3.bmp", "sub_s_0.bmp"})
            files->Texture(t);
    }
    void Load(const char* model) { TerrainObjects_LoadTypeModels(&store, TypeIndex(model)); }
    // The cast is unchecked, so it holds only for buffers that the fake device made.
    static KorFakeVertexBuffer* Vb(IDirect3DVertexBuffer8* vb) { return static_cast<KorFakeVertexBuffer*>(vb); }
    static KorFakeIndexBuffer* Ib(IDirect3DIndexBuffer8* ib) { return static_cast<KorFakeIndexBuffer*>(ib); }
    static bool Loaded(const std::string& name) {
        return std::find(g_KorModelTextures.begin(), g_KorModelTextures.end(), name) != g_KorModelTextures.end();
    }

    KorFakeDevice device;
    IDirect3DDevice8* pDevice = &device;
    std::unique_ptr<KorModelFiles> files;
};

TEST_F(ObjectModelsTest, every_part_and_texture_series_loads_into_its_buffers) {
    SubFiles();
    Load("sub");
    const TerrainObjectType* t = Type("sub");
    ASSERT_EQ(t->bModelsLoaded, 1);
    const ModelSet& m = t->models;
    for (const ModelPart* part : {&m.main, &m.rotor, &m.glow, &m.sign, &m.sign2}) {
        ASSERT_NE(part->pVB, nullptr);
        // A box has 8 corners and 6 quads; each quad splits into 2 triangles, giving 12 faces and
        // 12 * 3 = 36 indices. A vertex takes 32 bytes: 12 for the position, 12 for the normal and
        // 8 for one pair of texture coordinates.
        EXPECT_EQ(part->nVertices, 8u);
        EXPECT_EQ(part->nFaces, 12u);
        EXPECT_EQ(Vb(part->pVB)->bytes.size(), 8u * 32);
        EXPECT_EQ(Vb(part->pVB)->nFormat, (DWORD)(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1));
        EXPECT_EQ(Vb(part->pVB)->nPool, D3DPOOL_MANAGED);
        EXPECT_EQ(Vb(part->pVB)->nUsage, (DWORD)D3DUSAGE_WRITEONLY);
        EXPECT_EQ(Ib(part->pIB)->nFormat, (DWORD)D3DFMT_INDEX16);
        EXPECT_EQ(Ib(part->pIB)->Indices16().size(), 36u);
    }
    EXPECT_EQ(m.extra.pVB, nullptr);  // objects have no extra part
    // The tween part: two key frames of position and normal, one coordinate stream.
    EXPECT_EQ(m.nTweenVertices, 8u);
    EXPECT_EQ(m.nTweenFaces, 12u);
    ASSERT_NE(m.apKeyFrame[1], nullptr);
    // SubFiles writes no third frame, so the last slot stays null and the flag 0.
    EXPECT_EQ(m.apKeyFrame[2], nullptr);
    EXPECT_EQ(m.bHasKeyFrame3, 0);
    for (IDirect3DVertexBuffer8* vb : {m.apKeyFrame[0], m.apKeyFrame[1]}) {
        // 24 bytes are 6 floats, position and normal; the 8 bytes of texture coordinates lie in
        // pTweenUV, once for both frames.
        EXPECT_EQ(Vb(vb)->bytes.size(), 8u * 24);
        EXPECT_EQ(Vb(vb)->nPool, D3DPOOL_SYSTEMMEM);
        // In Direct3D 8 a format of 0 means a vertex buffer without a fixed vertex format.
        EXPECT_EQ(Vb(vb)->nFormat, 0u);
        EXPECT_EQ(Vb(vb)->nUsage, (DWORD)(D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING));
    }
    EXPECT_EQ(Vb(m.pTweenUV)->bytes.size(), 8u * 8);
    EXPECT_EQ(Ib(m.pTweenIB)->nPool, D3DPOOL_SYSTEMMEM);
    // Textures: day 0 and 1, night 0 only; sign frames stop at the gap before 3; the
    // second sign's frames are named by the model and have no colour key.
    EXPECT_NE(t->ppTextures[0], nullptr);
    EXPECT_NE(t->ppTextures[1], nullptr);
    EXPECT_NE(t->ppNightTextures[0], nullptr);
    EXPECT_EQ(t->ppNightTextures[1], nullptr);
    EXPECT_EQ(m.nSignFrames, 2);
    EXPECT_EQ(m.nSign2Frames, 1);
    EXPECT_TRUE(Loaded("subtex_d_1.bmp key"));
    // The file of frame 3 does exist, so its absence from the log shows that the search ended at
    // the missing frame 2 and did not skip over it.
    EXPECT_FALSE(Loaded("subtex_d_3.bmp key"));
    // Loaded compares whole entries, so this would fail if the texture had been loaded with the
    // key.
    EXPECT_TRUE(Loaded("sub_s_0.bmp"));
    EXPECT_TRUE(Loaded("subtex_0.bmp key"));
    // The box spans every part, the second key frame's height included.
    EXPECT_FLOAT_EQ(t->vExtent[0], 2.0f);
    // Without the second key frame the height would be 1. With it the centre lies at 3 / 2 = 1.5
    // and the volume is 2 * 3 * 4 = 24.
    EXPECT_FLOAT_EQ(t->vExtent[1], 3.0f);
    EXPECT_FLOAT_EQ(t->vExtent[2], 4.0f);
    EXPECT_FLOAT_EQ(t->vCentre[1], 1.5f);
    EXPECT_FLOAT_EQ(t->fVolume, 24.0f);
    // A second load of a loaded type does nothing.
    const int live = device.LiveResources();
    Load("sub");
    EXPECT_EQ(device.LiveResources(), live);
}

TEST_F(ObjectModelsTest, missing_files_leave_empty_parts_and_the_fallback_box) {
    Load("fish");
    const TerrainObjectType* t = Type("fish");
    EXPECT_EQ(t->bModelsLoaded, 1);
    EXPECT_EQ(t->models.main.pVB, nullptr);
    EXPECT_EQ(t->models.nTweenFaces, 0u);
    // The array exists even when its files do not; the null is in the entry, not in the array.
    ASSERT_NE(t->ppTextures, nullptr);
    EXPECT_EQ(t->ppTextures[0], nullptr);
    for (float e : t->vExtent) EXPECT_FLOAT_EQ(e, 20000.0f);
    // No textures: still one (empty) entry, and nothing asked of the loader.
    Load("bare");
    ASSERT_NE(Type("bare")->ppTextures, nullptr);
    EXPECT_EQ(Type("bare")->ppTextures[0], nullptr);
    // The log takes only files that were found, so the missing textures of fish leave no entry
    // either.
    EXPECT_TRUE(g_KorModelTextures.empty());
    // Particles only: never loaded. Unknown indices: nothing.
    Load("spark");
    EXPECT_EQ(Type("spark")->bModelsLoaded, 0);
    // These are the indices just before the first type and just after the last; the calls have to
    // return without reading the type array there.
    TerrainObjects_LoadTypeModels(&store, -1);
    TerrainObjects_LoadTypeModels(&store, store.nTypes);
    // A texture name too long for its numbered file name gives no texture.
    files->Texture("a_texture_name_that_is_just_too_long_for_its_numbered_file_0.bmp");
    // The file was written under its full name, so a loader asked for that name would have found
    // and logged it.
    Load("half");
    EXPECT_EQ(Type("half")->ppTextures[0], nullptr);
    EXPECT_TRUE(g_KorModelTextures.empty());
}

TEST_F(ObjectModelsTest, tween_needs_both_frames_and_repeats_missing_second_frame_vertices) {
    files->Box("fish_a1.x", 1, 1, 1);
    // With only the first frame on disk no tween part is built at all, not even its first buffer.
    Load("fish");
    EXPECT_EQ(Type("fish")->models.nTweenFaces, 0u);
    EXPECT_EQ(Type("fish")->models.apKeyFrame[0], nullptr);
    TerrainObjects_DeleteDeviceObjects(&store);
    // Deleting the device objects leaves bModelsLoaded set, and a type marked as loaded is not
    // loaded again. The types are therefore released too, or the second Load would not see the new
    // file.
    TerrainObjects_ReleaseAllTypes(&store);
    store.ppDevice = &pDevice;
    XMesh small;
    // Three vertices stand against the eight of the first frame, so vertices 0 to 2 come from this
    // mesh and 3 to 7 have to be filled from the first frame.
    small.positions = {{5, 5, 5}, {6, 5, 5}, {5, 6, 5}};
    small.faces = {{0, 1, 2}};
    files->Mesh("fish_a2.x", small);
    Load("fish");
    const ModelSet& m = Type("fish")->models;
    ASSERT_EQ(m.nTweenVertices, 8u);
    const std::vector<float> a = Vb(m.apKeyFrame[0])->As<float>();
    const std::vector<float> b = Vb(m.apKeyFrame[1])->As<float>();
    EXPECT_EQ(b[0], 5.0f);
    // A vertex is 6 floats, so the repeated part runs from float 3 * 6 = 18 to float 47.
    for (int v = 3; v < 8; ++v)
        for (int f = 0; f < 6; ++f) EXPECT_EQ(b[v * 6 + f], a[v * 6 + f]) << v;
}

TEST_F(ObjectModelsTest, flat_model_gets_least_height_which_a_reload_doubles) {
    // A height of 0 puts all corners in one plane; the type still gets a height of 0.05 with its
    // centre at half of that.
    files->Box("flat.x", 2, 0, 2);
    Load("flat");
    const TerrainObjectType* t = Type("flat");
    EXPECT_FLOAT_EQ(t->vExtent[1], 0.05f);
    EXPECT_FLOAT_EQ(t->vCentre[1], 0.025f);
    TerrainObjects_DeleteDeviceObjects(&store);
    store.ppDevice = &pDevice;
    TerrainObjects_ReloadTypeModels(&store, nullptr);
    // The result depends on the earlier load: the height goes from 0.05 to 0.1, and the centre
    // moves along to 0.05.
    EXPECT_FLOAT_EQ(t->vExtent[1], 0.1f);
    EXPECT_FLOAT_EQ(t->vCentre[1], 0.05f);
}

TEST_F(ObjectModelsTest, mesh_beyond_16_bit_indices_is_refused) {
    XMesh big;
    // One more than the largest 16-bit number. The last index, 65535, would still fit, so it is
    // the vertex count that is at its limit here.
    const uint32_t n = 65536;
    // The vertices form a grid of 256 by 256 that is 255 wide, so a box that took it in could not
    // be mistaken for the rotor's width of 1.
    for (uint32_t i = 0; i < n; ++i) big.positions.push_back({(float)(i % 256), 0.0f, (float)(i / 256)});
    for (uint32_t i = 0; i + 2 < n; i += 3) big.faces.push_back({i, i + 1, i + 2});
    // The loop ends with the triangle 65532, 65533, 65534, since 65536 is not a multiple of 3.
    // This extra face brings in the last vertex, 65535.
    big.faces.push_back({n - 3, n - 2, n - 1});
    files->Mesh("fish.x", big);
    // A valid second part shows that refusing one mesh does not stop the rest of the type from
    // loading.
    files->Box("fish_r.x", 1, 1, 1);
    Load("fish");
    const TerrainObjectType* t = Type("fish");
    EXPECT_EQ(t->models.main.pVB, nullptr);
    EXPECT_EQ(t->models.main.nFaces, 0u);
    EXPECT_NE(t->models.rotor.pVB, nullptr);
    EXPECT_FLOAT_EQ(t->vExtent[0], 1.0f);  // the refused mesh does not widen the box
}

TEST_F(ObjectModelsTest, release_frees_every_buffer_and_a_device_reset_reloads_the_loaded_types) {
    SubFiles();
    // The file of flat exists but the type is never loaded, so its empty model after the reload is
    // due to the flag and not to a missing file.
    files->Box("flat.x", 1, 1, 1);
    Load("sub");
    Load("spark");
    ASSERT_GT(device.LiveResources(), 0);
    TerrainObjects_DeleteDeviceObjects(&store);
    EXPECT_EQ(device.LiveResources(), 0);
    const TerrainObjectType* sub = Type("sub");
    EXPECT_EQ(sub->bModelsLoaded, 1);  // remembered for the reload
    EXPECT_EQ(sub->models.main.pVB, nullptr);
    EXPECT_EQ(sub->models.nSignFrames, 0);
    EXPECT_EQ(sub->ppTextures, nullptr);
    store.ppDevice = &pDevice;
    TerrainObjects_ReloadTypeModels(&store, nullptr);
    EXPECT_NE(sub->models.main.pVB, nullptr);
    EXPECT_NE(sub->models.apKeyFrame[1], nullptr);
    EXPECT_EQ(sub->models.nSignFrames, 2);
    EXPECT_NE(sub->ppTextures[1], nullptr);
    EXPECT_EQ(Type("flat")->bModelsLoaded, 0);  // never used, not loaded
    EXPECT_EQ(Type("flat")->models.main.pVB, nullptr);
    EXPECT_EQ(Type("spark")->bModelsLoaded, 0);
    // A reload over loaded types keeps no second copy.
    const int live = device.LiveResources();
    TerrainObjects_ReloadTypeModels(&store, nullptr);
    EXPECT_EQ(device.LiveResources(), live);
}

TEST_F(ObjectModelsTest, reload_of_a_single_type) {
    // The six types of SetUp go first, so that the reload runs over a list whose first type is
    // also its last.
    TerrainObjects_FreeTypes(&store);
    Types("[OBJECT_BEGIN] [MODEL_NAME] flat\n");
    files->Box("flat.x", 1, 1, 1);
    Load("flat");
    TerrainObjects_DeleteDeviceObjects(&store);
    store.ppDevice = &pDevice;
    TerrainObjects_ReloadTypeModels(&store, nullptr);
    EXPECT_NE(Type("flat")->models.main.pVB, nullptr);
}

TEST_F(ObjectModelsTest, preload_of_the_one_object_shows_100_percent) {
    SubFiles();
    // The preload needs an object in the world; with a single one the first progress step is also
    // the last, so one text of 100% and one presented frame are expected.
    Make("sub", 3, 0, 3);
    TerrainObjects_LoadAllModels(&store, &pDevice, nullptr);
    EXPECT_EQ(Type("sub")->bModelsLoaded, 1);
    ASSERT_EQ(g_KorModelTexts.size(), 1u);
    EXPECT_EQ(g_KorModelTexts[0], "LOADING...  100%");
    EXPECT_EQ(device.Count("Clear"), 1);
    EXPECT_EQ(device.Count("Present"), 1);
}

TEST_F(ObjectModelsTest, every_demo_type_has_a_model_and_a_texture) {
    const DemoFolders folders{dir.Join("game"), dir.Join("user")};
    ASSERT_TRUE(Demo_WriteObjects(folders));
    ASSERT_TRUE(Demo_WriteObjectModels(folders));
    ASSERT_EQ(TerrainObjects_LoadTypes(&store), 1);
    int models = 0;
    for (int i = 0; i < store.nTypes; ++i) {
        const TerrainObjectType* t = store.ppTypes[i];
        // Loading leaves particle types without a mesh, so they would fail the face check below.
        if (t->nUseParticles == 1) continue;
        TerrainObjects_LoadTypeModels(&store, i);
        ++models;
        // The sum lets a type pass with a still mesh, a tween mesh or both.
        EXPECT_GT(t->models.main.nFaces + t->models.nTweenFaces, 0u) << t->szModel;
        EXPECT_NE(t->ppTextures[0], nullptr) << t->szModel;
        // The fallback box measures 20000, so a width below 10 shows that a real mesh set it.
        EXPECT_LT(t->vExtent[0], 10.0f) << t->szModel;
    }
    // A lower bound keeps the loop from passing on an empty list and leaves room for more demo
    // types.
    EXPECT_GE(models, 13);
    const TerrainObjectType* sub = Type("supply_sub");
    ASSERT_NE(sub, nullptr);
    EXPECT_GT(sub->models.rotor.nFaces, 0u);
    EXPECT_EQ(sub->models.nSignFrames, 2);
    EXPECT_NE(sub->ppNightTextures[0], nullptr);
    EXPECT_GT(Type("lanternfish")->models.glow.nFaces, 0u);
    EXPECT_GT(Type("raider")->models.glow.nFaces, 0u);
}

}  // namespace
