// Building models: every kind of part from a small set of files, the fallbacks of
// missing and damaged files, reloading on a new device, releasing, the construction
// and tool models of each device and the saved game's call for a placed type.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <limits>
#include <cstring>
#include <string>

#include "app/models/building_models.h"
#include "app/object/app_object.h"
#include "colony/harness/colony_harness.h"
#include "colony/saves/save_hooks.h"
#include "fakes/fake_d3d8.h"
#include "fixtures/seafloor_map.h"
#include "fixtures/model_files.h"
#include "platform/runtime/kor_path.h"
#include "tools/demodata/demodata.h"

namespace {

// The folders and path roots come first because model files are looked up through them, then the
// colony and its map, and last the application with its fake device. TearDown goes the other way
// and runs before the members are destroyed, so the device still exists while the application lets
// go of its buffers.
class BuildingModelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        KorTestModel_Folders(dir);
        KorTestColony_Begin();
        ASSERT_EQ(KorTestColony_MakeMap(KOR_TEST_MAP_SIZE), 1);
        KorTestModel_AppBegin(&app, &device);
    }
    void TearDown() override {
        KorTestModel_AppEnd(&app);
        KorTestColony_End();
    }
    void Write(const std::string& name, const std::string& bytes) { ASSERT_TRUE(KorTestModel_Write(dir, name, bytes)); }
    // Every file a model set may have, for base name "full".
    void WriteFullSet() {
        Write("full.x", KorTestModel_Box(-1.4f, 1.4f, 0, 2.0f, -4.4f, 4.4f));
        Write("full.bmp", KorTestModel_Picture(0x808080));
        // The numbered pictures become frame lists whose lengths the tests check: two night frames
        // (n0, n1), three sign frames (d0 to d2) and one frame for the second sign (s0).
        for (const char* f : {"fulln0.bmp", "fulln1.bmp", "fulld0.bmp", "fulld1.bmp", "fulld2.bmp", "fulls0.bmp"})
            Write(f, KorTestModel_Picture(0x4060A0));
        // Three key frames with the same vertex count as the main box, which a tween needs.
        for (const char* f : {"fulla1.x", "fulla2.x", "fulla3.x"}) Write(f, KorTestModel_Box(-1, 1, 0, 1, -1, 1));
        for (const char* f : {"fullr.x", "fullt.x", "fullp.x", "fulld.x", "fulls.x"}) Write(f, KorTestModel_Quad(1, 1));
        // This picture does not follow the base name "full", so it has to be written separately
        // from the rest of the set.
        Write("desc_p_0.bmp", KorTestModel_Picture(0xFFFFFF));
    }
    std::string LaunchLog() { return dir.ReadFile("user/logs/launch.log"); }
    // The cast is valid because the buffers come from a KorFakeDevice; it opens up the pool,
    // format and bytes that the fake recorded.
    static KorFakeVertexBuffer* VB(IDirect3DVertexBuffer8* vb) { return static_cast<KorFakeVertexBuffer*>(vb); }

    KorTestDir dir;
    KorFakeDevice device;
    CMyD3DApplication app;
};

TEST_F(BuildingModelsTest, EveryPartOfASetLoadsWithItsFramesAndTheFootprintItSpans) {
    const int type = KorTestColony_AddType("full", 1, 100);
    WriteFullSet();
    ASSERT_EQ(CMyD3DApplication_LoadBuildingModels(&app, type), 1);
    const Building* b = KorTestColony_Type(type);
    const ModelSet& s = b->models;
    EXPECT_EQ(b->bModelsLoaded, 1);
    EXPECT_NE(b->pTexture, nullptr);
    EXPECT_NE(b->pPicture, nullptr);
    EXPECT_EQ(b->nNightFrames, 2);
    EXPECT_EQ(s.main.nVertices, 8u);
    EXPECT_EQ(s.main.nFaces, 12u);
    EXPECT_EQ(VB(s.main.pVB)->nPool, D3DPOOL_MANAGED);
    // The format is position, normal and one texture coordinate pair: 12 + 12 + 8 = 32 bytes a
    // vertex, which gives the 8 * 32 bytes expected on the next line.
    EXPECT_EQ(VB(s.main.pVB)->nFormat, 0x112u);
    EXPECT_EQ(VB(s.main.pVB)->bytes.size(), 8u * 32);
    EXPECT_EQ(s.nTweenVertices, 8u);
    EXPECT_EQ(s.nTweenFaces, 12u);
    EXPECT_EQ(s.bHasKeyFrame3, 1);
    // A key frame holds 24 bytes a vertex, and the texture coordinates, which all frames share,
    // sit once in pTweenUV at 8 bytes each. Together they make up the 32 bytes of a main vertex.
    for (IDirect3DVertexBuffer8* frame : s.apKeyFrame) {
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(VB(frame)->nPool, D3DPOOL_SYSTEMMEM);
        EXPECT_EQ(VB(frame)->bytes.size(), 8u * 24);
    }
    EXPECT_EQ(VB(s.pTweenUV)->bytes.size(), 8u * 8);
    for (const ModelPart* p : {&s.rotor, &s.glow, &s.extra, &s.sign, &s.sign2}) EXPECT_EQ(p->nVertices, 4u);
    EXPECT_EQ(s.nSignFrames, 3);
    EXPECT_EQ(s.nSign2Frames, 1);
    // x spans 2.8 and z 8.8: one tile by three; y 0..2.
    EXPECT_FLOAT_EQ(b->fSizeX, 3.0f);
    EXPECT_FLOAT_EQ(b->fSizeZ, 9.0f);
    // The model is 2.0 high and 0.2 is added to it. The 1e30 case further down shows that this is
    // an addition and not ten per cent, which would give 1.1e30.
    EXPECT_FLOAT_EQ(b->fHeight, 2.2f);
    EXPECT_EQ(CMyD3DApplication_LoadBuildingModels(&app, type), 0) << "loaded once only";
}

// Loading returns 1 and marks the type as loaded even when nothing usable was found, so a broken
// set is not tried again and again. "bad.x" has a proper X header with rubbish behind it, while
// "badr.x" fails at the header already.
TEST_F(BuildingModelsTest, MissingAndDamagedFilesLeaveEmptyPartsTheDefaultFootprintAndALogLine) {
    const int none = KorTestColony_AddType("none", 1, 100);
    const int bad = KorTestColony_AddType("bad", 1, 100);
    Write("bad.x", "xof 0303bin 0032\x01\x02garbage");
    Write("badr.x", "not a model at all");
    ASSERT_EQ(CMyD3DApplication_LoadBuildingModels(&app, none), 1);
    ASSERT_EQ(CMyD3DApplication_LoadBuildingModels(&app, bad), 1);
    for (int type : {none, bad}) {
        const Building* b = KorTestColony_Type(type);
        EXPECT_EQ(b->models.main.nVertices, 0u);
        EXPECT_EQ(b->models.main.pVB, nullptr);
        EXPECT_EQ(b->models.rotor.pVB, nullptr);
        EXPECT_EQ(b->pTexture, nullptr);
        // The list exists with a count of one, but its entry is null. Code that walks the night
        // frames has to test the entry and cannot rely on the count.
        ASSERT_EQ(b->nNightFrames, 1) << "one empty night frame";
        EXPECT_EQ(b->ppNightFrames[0], nullptr);
        // The default footprint is a single tile, 3 by 3 units, with a height of 1.6.
        EXPECT_FLOAT_EQ(b->fSizeX, 3.0f);
        EXPECT_FLOAT_EQ(b->fSizeZ, 3.0f);
        EXPECT_FLOAT_EQ(b->fHeight, 1.6f);
        EXPECT_EQ(b->bModelsLoaded, 1);
    }
    // Damage is logged for the main model and for an optional part alike, but absence is logged
    // just for the main model. Sets seldom have every part, so a line for each one not there would
    // bury the real problems.
    const std::string log = LaunchLog();
    EXPECT_NE(log.find("Model file missing: none.x"), std::string::npos) << log;
    EXPECT_NE(log.find("Model file damaged: bad.x"), std::string::npos) << log;
    EXPECT_NE(log.find("Model file damaged: badr.x"), std::string::npos) << log;
    EXPECT_EQ(log.find("noner.x"), std::string::npos) << "a part that is not there is normal";
}

// A footprint comes from the spread of the vertices, so extreme models must not turn into absurd
// tile counts. "long" spans 1.08e8 along z and is cut to 762, which is 254 tiles of 3 units, and
// "vast" is cut on both sides while its height stays as it is. "spill" has finite corners, but
// 3e38 minus -3e38 is more than a float can hold and becomes infinite. It ends up like "edge",
// whose corners are infinite themselves: both take the whole default footprint, including the
// height of 1.6 in place of 2.2.
TEST_F(BuildingModelsTest, AModelWiderThanTheLargestMapOrReachingInfinityKeepsAFootprintOfTheMap) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        std::string model;
        float sizeX, sizeZ, height;
    } kCases[] = {
        {"long", KorTestModel_Box(-1.4f, 1.4f, 0, 2.0f, -5.4e7f, 5.4e7f), 3.0f, 762.0f, 2.2f},
        {"vast", KorTestModel_Box(-1e30f, 1e30f, 0, 1e30f, -1e30f, 1e30f), 762.0f, 762.0f, 1e30f},
        {"spill", KorTestModel_Box(-3e38f, 3e38f, 0, 2.0f, -1, 1), 3.0f, 3.0f, 1.6f},
        {"edge", KorTestModel_Box(-inf, inf, 0, 2.0f, -1, 1), 3.0f, 3.0f, 1.6f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const int type = KorTestColony_AddType(c.name, 1, 100);
        Write(std::string(c.name) + ".x", c.model);
        ASSERT_EQ(CMyD3DApplication_LoadBuildingModels(&app, type), 1);
        const Building* b = KorTestColony_Type(type);
        EXPECT_EQ(b->models.main.nVertices, 8u) << "the model itself still loads";
        EXPECT_FLOAT_EQ(b->fSizeX, c.sizeX);
        EXPECT_FLOAT_EQ(b->fSizeZ, c.sizeZ);
        EXPECT_FLOAT_EQ(b->fHeight, c.height);
    }
}

// Three ways for a tween to be incomplete. "short" has a second frame with 4 vertices against 8 in
// the first. "lone" has a third frame but no first or second. "third" has a good pair and a third
// frame that is too small, and it has no main model at all. In each case the load as a whole still
// returns 1.
TEST_F(BuildingModelsTest, ShortKeyFramesAreRefusedAndAThirdFrameWithoutTweenMakesNoBuffer) {
    const int shortTween = KorTestColony_AddType("short", 1, 100);
    Write("short.x", KorTestModel_Box(-1, 1, 0, 1, -1, 1));
    Write("shorta1.x", KorTestModel_Box(-1, 1, 0, 1, -1, 1));
    Write("shorta2.x", KorTestModel_Quad(1, 0));  // 4 vertices for 8
    const int lone = KorTestColony_AddType("lone", 1, 100);
    Write("lone.x", KorTestModel_Box(-1, 1, 0, 1, -1, 1));
    Write("lonea3.x", KorTestModel_Box(-1, 1, 0, 1, -1, 1));
    const int shortThird = KorTestColony_AddType("third", 1, 100);
    Write("thirda1.x", KorTestModel_Box(-1, 1, 0, 1, -1, 1));
    Write("thirda2.x", KorTestModel_Box(-1, 1, 0, 1, -1, 1));
    Write("thirda3.x", KorTestModel_Quad(1, 0));
    for (int type : {shortTween, lone, shortThird}) ASSERT_EQ(CMyD3DApplication_LoadBuildingModels(&app, type), 1);

    // Without a valid first pair there is no tween, so even the sound files, "shorta1.x" and
    // "lonea3.x", leave no buffer behind.
    for (int type : {shortTween, lone}) {
        const ModelSet& s = KorTestColony_Type(type)->models;
        EXPECT_EQ(s.nTweenVertices, 0u);
        EXPECT_EQ(s.bHasKeyFrame3, 0);
        for (IDirect3DVertexBuffer8* frame : s.apKeyFrame) EXPECT_EQ(frame, nullptr);
        EXPECT_EQ(s.pTweenIB, nullptr);
        EXPECT_EQ(s.main.nVertices, 8u) << "the rest of the set still loads";
    }
    std::cerr << LaunchLog();
    // Here the first two frames match, so the tween stays and just the third frame is dropped.
    const ModelSet& third = KorTestColony_Type(shortThird)->models;
    EXPECT_EQ(third.nTweenVertices, 8u);
    EXPECT_EQ(third.bHasKeyFrame3, 0);
    EXPECT_EQ(third.apKeyFrame[2], nullptr);
    // rfind with position 0 tests whether the line starts with the text. A creation line that
    // begins with size 0 would mean that a buffer was asked for before the frame had been checked.
    for (const std::string& line : device.Log()) {
        EXPECT_NE(line.rfind("CreateVertexBuffer 0 ", 0), 0u) << "no empty buffer: " << line;
        EXPECT_NE(line.rfind("CreateIndexBuffer 0 ", 0), 0u) << line;
    }
    // The file itself is a readable model; it is reported as damaged because its vertex count does
    // not fit the first frame.
    EXPECT_NE(LaunchLog().find("Model file damaged: shorta2.x"), std::string::npos);
}

// Instances are placed before the models are loaded, when the size of the type is not yet known.
// The load measures the model and then fills in the matrix of each placed tile, so it also picks
// up the tile height changed in between.
TEST_F(BuildingModelsTest, PlacedInstancesGetTheirWorldMatrixFromTileHeightAndRotation) {
    const int type = KorTestColony_AddType("wide", 1, 100);
    Write("wide.x", KorTestModel_Box(-1.4f, 1.4f, 0, 1, -2.9f, 2.9f));  // 3 by 6
    // The first coordinate runs along z and the second along x, and the fourth argument is the
    // rotation. This instance is turned, the next one is straight.
    ASSERT_EQ(KorTestColony_Place(type, 20, 10, 1, 1), 1);
    ASSERT_EQ(KorTestColony_Place(type, 2, 4, 0, 1), 1);
    KorTestColony_Tile(20, 10)->nHeight = 2;
    ASSERT_EQ(CMyD3DApplication_LoadBuildingModels(&app, type), 1);
    const Building* b = KorTestColony_Type(type);
    ASSERT_FLOAT_EQ(b->fSizeX, 3.0f);
    ASSERT_FLOAT_EQ(b->fSizeZ, 6.0f);
    const float* turned = KorTestColony_Tile(20, 10)->mWorld;
    // Elements 12 to 14 hold the position. Turned by a quarter, the 6 unit depth lies along x, so
    // the centre is 10 * 3 + 3 = 33 there and 20 * 3 + 1.5 = 61.5 along z.
    EXPECT_NEAR(turned[12], 10 * 3 + 3.0f, 1e-4);  // half the depth along x
    // A height step is 1.6 units, and the model stands 0.04 above the ground: 2 * 1.6 + 0.04 =
    // 3.24.
    EXPECT_NEAR(turned[13], 2 * 1.6f + 0.04f, 1e-4);
    EXPECT_NEAR(turned[14], 20 * 3 + 1.5f, 1e-4);
    EXPECT_NEAR(turned[0], 0.0f, 1e-6);  // a quarter turn about y
    EXPECT_NEAR(turned[2], -1.0f, 1e-6);
    const float* straight = KorTestColony_Tile(2, 4)->mWorld;
    // Not turned, the halves change places: 4 * 3 + 1.5 = 13.5 along x and 2 * 3 + 3 = 9 along z.
    EXPECT_NEAR(straight[12], 4 * 3 + 1.5f, 1e-4);
    EXPECT_NEAR(straight[14], 2 * 3 + 3.0f, 1e-4);
    EXPECT_NEAR(straight[0], 1.0f, 1e-6);
}

TEST_F(BuildingModelsTest, ANewDeviceReloadsTheSameSetsAndTheOldDeviceKeepsNothing) {
    const int type = KorTestColony_AddType("full", 1, 100);
    const int unused = KorTestColony_AddType("none", 1, 100);
    WriteFullSet();
    ASSERT_EQ(CMyD3DApplication_LoadBuildingModels(&app, type), 1);
    // A plain copy of the record. Its counts stay good for comparison, but its pointers refer to
    // buffers that the restore releases, so they must not be followed afterwards.
    Building before = *KorTestColony_Type(type);

    KorFakeDevice second;
    // The device pointer is exchanged before the restore, as after a real device change. The old
    // buffers must therefore be released through their own interfaces, without help from the
    // application's current device.
    app.pd3dDevice = &second;
    EXPECT_EQ(CMyD3DApplication_RestoreBuildingModels(&app), 1);
    EXPECT_EQ(device.LiveResources(), 0) << "the first device's buffers and textures were released";
    const Building* b = KorTestColony_Type(type);
    EXPECT_EQ(b->bModelsLoaded, 1);
    EXPECT_EQ(b->models.main.nVertices, before.models.main.nVertices);
    EXPECT_EQ(b->models.nTweenVertices, before.models.nTweenVertices);
    EXPECT_EQ(b->models.bHasKeyFrame3, 1);
    EXPECT_EQ(b->models.nSignFrames, before.models.nSignFrames) << "the frame lists start again from 0";
    EXPECT_EQ(b->nNightFrames, before.nNightFrames);
    EXPECT_NE(b->pPicture, nullptr);
    // The restore goes by bModelsLoaded, so a type that nobody has used yet does not cost any
    // memory on the new device.
    EXPECT_EQ(KorTestColony_Type(unused)->bModelsLoaded, 0) << "an unused type stays unloaded";

    // Releasing clears the pointers, counts and loaded flag but keeps the Building record itself,
    // which is why b may still be read here. With the flag at 0 the type can be loaded again
    // later.
    Buildings_ReleaseDeviceObjects();
    EXPECT_EQ(second.LiveResources(), 0);
    EXPECT_EQ(b->bModelsLoaded, 0);
    EXPECT_EQ(b->models.main.pVB, nullptr);
    EXPECT_EQ(b->models.apKeyFrame[0], nullptr);
    EXPECT_EQ(b->ppNightFrames, nullptr);
    EXPECT_EQ(b->models.nSignFrames, 0);
    // The second device goes out of scope at the end of this test, so the application must point
    // at the fixture's device again before TearDown uses it.
    app.pd3dDevice = &device;
}

// The files are uneven on purpose: stage 0 has a model and a picture, stage 1 just a model and
// stage 2 just two key frames. Of the tools, raise and demolish have files and the one between
// them has none.
TEST_F(BuildingModelsTest, ConstructionAndToolModelsAreMadeAgainWithoutLeakingPerDevice) {
    Write("c0.x", KorTestModel_Box(-1.5f, 1.5f, 0, 1.6f, -1.5f, 1.5f));
    Write("c0.bmp", KorTestModel_Picture(0x606060));
    Write("c1.x", KorTestModel_Box(-1.5f, 1.5f, 0, 1.6f, -1.5f, 1.5f));
    Write("c2a1.x", KorTestModel_Box(-1, 1, 0, 1, -1, 1));
    Write("c2a2.x", KorTestModel_Box(-1, 1, 0, 2, -1, 1));
    for (const char* tool : {"raise", "demolish", "hunting"}) {
        ASSERT_TRUE(dir.WriteFile(std::string("game/other_graphics/") + tool + ".x", KorTestModel_Quad(1, 0)));
        ASSERT_TRUE(dir.WriteFile(std::string("game/other_graphics/") + tool + "_a1.x", KorTestModel_Quad(1, 0)));
        ASSERT_TRUE(dir.WriteFile(std::string("game/other_graphics/") + tool + "_a2.x", KorTestModel_Quad(1, 1)));
    }
    CMyD3DApplication_LoadConstructionModels(&app);
    // Taken after the first load as the level to return to. If the second load dropped the old
    // records without releasing their buffers, the count would come out higher.
    const int live = device.LiveResources();
    for (int i = 0; i < 3; ++i) ASSERT_NE(app.apConstructionModels[i], nullptr);
    EXPECT_EQ(app.apConstructionModels[0]->models.main.nVertices, 8u);
    EXPECT_NE(app.apConstructionModels[0]->pTexture, nullptr);
    EXPECT_EQ(app.apConstructionModels[2]->models.nTweenVertices, 8u);
    // A tween does not depend on a main model: stage 2 has 8 tween vertices and no main vertices.
    EXPECT_EQ(app.apConstructionModels[2]->models.main.nVertices, 0u);
    EXPECT_EQ(app.apToolModels[0]->models.main.nVertices, 4u);
    EXPECT_EQ(app.apToolModels[0]->models.nTweenVertices, 4u);
    // The record exists even though its files do not, so the tool slots can be read without a null
    // test and simply hold an empty model.
    EXPECT_EQ(app.apToolModels[1]->models.main.nVertices, 0u) << "no lower tool files";
    EXPECT_EQ(app.apToolModels[2]->models.nTweenVertices, 4u);
    ASSERT_NE(app.pHuntingModel, nullptr);
    EXPECT_EQ(app.pHuntingModel->models.main.nVertices, 4u);
    EXPECT_EQ(app.apConstructionModels[0]->lId, -1) << "records start with the building-type defaults";

    CMyD3DApplication_LoadConstructionModels(&app);
    EXPECT_EQ(device.LiveResources(), live) << "the previous records' buffers were released";
}

// The save reader works with the current folder while it loads, and the hook is called in the
// middle of that. Any folder change made for the model load must be undone before the hook
// returns, or the reader would go on in the wrong place.
TEST_F(BuildingModelsTest, ALoadedGamesPlacedTypeGetsItsModelsAndTheReaderKeepsItsFolder) {
    const int type = KorTestColony_AddType("full", 1, 100);
    WriteFullSet();
    ASSERT_TRUE(KorDir_Set(dir.Join("game").c_str()));
    char before[KOR_PATH_SIZE];
    KorDir_Get(sizeof before, before);
    SF_Hook_BuildingPlaced(&app, type);
    EXPECT_EQ(KorTestColony_Type(type)->bModelsLoaded, 1);
    EXPECT_EQ(KorTestColony_Type(type)->models.main.nVertices, 8u);
    char after[KOR_PATH_SIZE];
    KorDir_Get(sizeof after, after);
    EXPECT_STREQ(after, before);
}

// Types are numbered from 0 in the order of the table, and the checks after the loop use those
// numbers: 2 is relay_mast, 3 power_plant, 5 oxygen_plant and 8 research_lab. A new row in the
// middle would shift them.
TEST_F(BuildingModelsTest, TheDemoSetHasModelsForEveryTypeItsStagesAndTheTools) {
    const DemoFolders folders{dir.Join("game"), ""};
    ASSERT_TRUE(Demo_WriteModels(folders));
    ASSERT_TRUE(Demo_WriteBuildingModels(folders));
    struct Case {
        const char* model;
        float size;  // footprint side in world units
    };
    const Case cases[] = {{"tube_straight", 3}, {"tube_junction", 3}, {"relay_mast", 3}, {"power_plant", 6},
                          {"water_filter", 3},  {"oxygen_plant", 3},  {"habitat_dome", 6}, {"gold_mine", 6},
                          {"research_lab", 6},  {"defence_tower", 3}, {"kelp_garden", 3}};
    for (const Case& c : cases) {
        const int type = KorTestColony_AddType(c.model, 1, 100);
        ASSERT_EQ(CMyD3DApplication_LoadBuildingModels(&app, type), 1) << c.model;
        const Building* b = KorTestColony_Type(type);
        EXPECT_GT(b->models.main.nFaces, 0u) << c.model;
        EXPECT_NE(b->pTexture, nullptr) << c.model;
        EXPECT_FLOAT_EQ(b->fSizeX, c.size) << c.model;
        EXPECT_FLOAT_EQ(b->fSizeZ, c.size) << c.model;
        // The mod's type is named by its model in the game; here it is the eleventh.
        if (type < 10) EXPECT_NE(b->pPicture, nullptr) << c.model << " has a panel picture";
    }
    EXPECT_GT(KorTestColony_Type(5)->models.nTweenVertices, 0u) << "the oxygen plant is animated";
    EXPECT_EQ(KorTestColony_Type(3)->nNightFrames, 3) << "the power plant lights up by night";
    EXPECT_GT(KorTestColony_Type(3)->models.glow.nFaces, 0u);
    EXPECT_GT(KorTestColony_Type(2)->models.rotor.nFaces, 0u);
    EXPECT_EQ(KorTestColony_Type(8)->models.nSignFrames, 3);
    EXPECT_EQ(KorTestColony_Type(8)->models.nSign2Frames, 1);

    CMyD3DApplication_LoadConstructionModels(&app);
    // The same index serves two unrelated arrays here, the construction stages and the tools,
    // because this test reads three of each.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(app.apConstructionModels[i]->models.main.nFaces, 0u) << "stage " << i;
        EXPECT_FLOAT_EQ(app.apConstructionModels[i]->fSizeX, 3.0f) << "stage " << i;
        EXPECT_GT(app.apToolModels[i]->models.main.nFaces, 0u) << "tool " << i;
        EXPECT_GT(app.apToolModels[i]->models.nTweenVertices, 0u) << "tool " << i;
    }
    EXPECT_GT(app.pHuntingModel->models.nTweenVertices, 0u);
    // Both the missing and the damaged message start with these words, so one search covers the
    // whole demo set.
    EXPECT_EQ(LaunchLog().find("Model file"), std::string::npos) << LaunchLog();
}

}  // namespace
