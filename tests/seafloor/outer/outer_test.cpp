// The outer land: ring offsets, the mesh's lines, vertices, seam, textures and
// batches, its height and steepness queries, and the module's build, draw calls,
// generation and decor visibility.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/runtime/kor_settings.h"
#include "seafloor/outer/kor_outer.h"
#include "seafloor/outer/kor_outer_local.h"
#include "seafloor/seafloor_world.h"

namespace {

// Builds the land around the map and checks it at three depths: the ring offsets alone, a mesh
// built straight from a height function, and the module that owns a mesh and draws it. The mesh
// tests use this tilted plane, since interpolation reproduces a plane exactly and expected heights
// can be worked out by hand. The module tests share one global state, which their fixture resets
// before and after each test. There KorOuter_NewGame comes first, then the first
// KorOuter_DrawGround builds the mesh and buffers, and the surface, height and decor calls rely on
// that mesh.
float Plane(void*, float row, float col) { return 0.25f * row + 0.5f * col; }

std::vector<int> Offsets(int width) {
    std::vector<int> out(KOR_OUTER_MAX_RINGS);
    // The array starts at full capacity because the function writes into it, then is cut to the
    // number of rings returned.
    out.resize((size_t)KorOuter_RingOffsets(width, out.data()));
    return out;
}

TEST(OuterRings, WidenWithDistance) {
    auto o = Offsets(85);
    ASSERT_EQ(o.size(), 32u);
    // The first twelve rings are one tile apart and the gaps grow from there. The last offset is
    // the first to reach the width asked for: 68 is met exactly, while 85 runs on to 92.
    EXPECT_EQ(o[11], 12);
    EXPECT_EQ(o[12], 14);
    EXPECT_EQ(o[19], 28);
    EXPECT_EQ(o[20], 32);
    EXPECT_EQ(o.back(), 92);
    EXPECT_EQ(Offsets(68).size(), 29u);
    EXPECT_EQ(Offsets(68).back(), 68);
    auto wide = Offsets(1100);
    EXPECT_EQ(wide.size(), 71u);
    EXPECT_EQ(wide.back(), 1116);
    // A width beyond reach stops at the capacity of the array.
    EXPECT_EQ(Offsets(100000).size(), (size_t)KOR_OUTER_MAX_RINGS);
    EXPECT_EQ(Offsets(0).size(), 0u);
}

class OuterMeshTest : public ::testing::Test {
protected:
    // Also runs after a refused build, which is why the mesh starts out zeroed.
    void TearDown() override { KorOuter_Free(&mesh); }
    OuterMesh mesh{};
};

TEST_F(OuterMeshTest, SixtyOneTilesOutToEightyFive) {
    ASSERT_EQ(KorOuter_Build(&mesh, 61, 85, 17, 7u, Plane, nullptr), 1);
    EXPECT_EQ(mesh.nRings, 32);
    EXPECT_EQ(mesh.nWidth, 92);
    // 32 rings on each side and the 62 lines of the map's 61 tiles make 126.
    EXPECT_EQ(mesh.nLines, 126);
    // The full grid of 126 by 126 less the 60 by 60 vertices strictly inside the map: 15876 - 3600
    // = 12276. The map's border vertices stay, and those 4 * 61 = 244 are the seam.
    EXPECT_EQ(mesh.nVertices, 12276);
    EXPECT_EQ(mesh.nSeam, 244);
    EXPECT_EQ(mesh.pLines[0], -92);
    EXPECT_EQ(mesh.pLines[31], -1);
    EXPECT_EQ(mesh.pLines[32], 0);
    EXPECT_EQ(mesh.pLines[93], 61);
    EXPECT_EQ(mesh.pLines[125], 61 + 92);
    // Every cell outside the map is in exactly one texture's triangles.
    int indices = 0;
    for (int t = 0; t < mesh.nTextures; ++t) {
        indices += mesh.anIndices[t];
        int counted = 0;
        for (int b = 0; b < mesh.anBatches[t]; ++b) {
            const OuterBatch& batch = mesh.apBatches[t][b];
            // Batches follow one another in the index list without gaps, each starting where the
            // last one ended.
            EXPECT_EQ(batch.nFirst, counted);
            // Indices count from the batch's base vertex, so a span of at most 0xffff lets 16 bits
            // reach a mesh of any size.
            ASSERT_LE(batch.nSpan, 0xffff);
            ASSERT_LE(batch.nBase + batch.nSpan, mesh.nVertices);
            for (int i = 0; i < 3 * batch.nTriangles; ++i) {
                ASSERT_LT(mesh.apIndices[t][batch.nFirst + i], batch.nSpan);
            }
            counted += 3 * batch.nTriangles;
        }
        EXPECT_EQ(counted, mesh.anIndices[t]);
    }
    // 126 lines make 125 cells a side. Less the map's own 61 by 61 that leaves 11904 cells of two
    // triangles, 71424 indices.
    EXPECT_EQ(indices, 6 * (125 * 125 - 61 * 61));
}

TEST_F(OuterMeshTest, HeightsComeFromTheFunctionOutsideAndZeroOnTheSeam) {
    ASSERT_EQ(KorOuter_Build(&mesh, 8, 20, 3, 1u, Plane, nullptr), 1);
    // A point on the outer land, bilinear on a plane: exact.
    EXPECT_NEAR(KorOuter_HeightAt(&mesh, -7.5f, -4.5f), 1.6f * (0.25f * -1.5f + 0.5f * -2.5f), 1e-4);
    // x comes first and z second, with 3 units to a tile and 1.6 to a level. Here x 60 is column
    // 20 and z 12 is row 4, so the height is 1.6 * (1 + 10) = 17.6.
    EXPECT_NEAR(KorOuter_HeightAt(&mesh, 60.0f, 12.0f), 1.6f * (0.25f * 4.0f + 0.5f * 20.0f), 1e-4);
    // The map itself and beyond the last line are not covered.
    EXPECT_EQ(KorOuter_HeightAt(&mesh, 12.0f, 12.0f), 0.0f);
    // The slope query answers 1e9 where there is no outer land, too steep for any limit. A height
    // of 0 cannot tell the two apart, since land may lie at 0 as well.
    EXPECT_EQ(KorOuter_SlopeAt(&mesh, 12.0f, 12.0f), 1e9f);
    const float last = 3.0f * (float)mesh.pLines[mesh.nLines - 1];
    // The last line itself is already outside; a hundredth of a unit before it still counts as
    // land.
    EXPECT_EQ(KorOuter_SlopeAt(&mesh, last, 12.0f), 1e9f);
    EXPECT_LT(KorOuter_SlopeAt(&mesh, last - 0.01f, 12.0f), 1e9f);
    // Comparisons with NaN are false, so a range test has to be written to turn it away rather
    // than let it through.
    EXPECT_EQ(KorOuter_SlopeAt(&mesh, NAN, 12.0f), 1e9f);
    EXPECT_EQ(KorOuter_SlopeAt(nullptr, 1.0f, 1.0f), 1e9f);
    float a, b, c, d;
    // Cells count from the outermost line, so nRings + 2 is cell 2 of the map. The four results
    // start unset and must be written even though there is no cell.
    KorOuter_Corners(&mesh, mesh.nRings + 2, mesh.nRings + 2, &a, &b, &c, &d);
    EXPECT_EQ(a + b + c + d, 0.0f) << "inside the map: no cell";
}

TEST_F(OuterMeshTest, TheSeamCopiesTheMapEdgeAndSmoothsItsNormals) {
    ASSERT_EQ(KorOuter_Build(&mesh, 4, 6, 2, 3u, Plane, nullptr), 1);
    std::vector<float> map(25 * 10, 0.0f);
    // Each height equals its vertex number, so a seam vertex copied from the wrong place is seen
    // at once.
    for (int i = 0; i < 25; ++i) map[(size_t)i * 10 + 1] = (float)i;  // y of map vertex i
    // The pointer goes to the first y and the stride is in floats, ten to a vertex. The result is
    // 1 when a height changed, which tells the caller to upload the vertices again.
    EXPECT_EQ(KorOuter_SetSeam(&mesh, &map[1], 10), 1);
    EXPECT_EQ(KorOuter_SetSeam(&mesh, &map[1], 10), 0) << "nothing changed";
    for (int s = 0; s < mesh.nSeam; ++s) {
        EXPECT_EQ(mesh.pVertices[mesh.pSeam[s]].y, (float)mesh.pSeamMap[s]);
        const OuterVertex& v = mesh.pVertices[mesh.pSeam[s]];
        // Seam vertices carry the map's column in u and its row in v. With five vertices a side,
        // row 4 and column 2 is map vertex 22.
        EXPECT_EQ(mesh.pSeamMap[s], (int)v.v * 5 + (int)v.u);
        EXPECT_NEAR(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz, 1.0f, 1e-5);
    }
}

TEST_F(OuterMeshTest, RefusesWhatCannotBeBuilt) {
    EXPECT_EQ(KorOuter_Build(&mesh, 1, 10, 3, 0, Plane, nullptr), 0);
    EXPECT_EQ(KorOuter_Build(&mesh, 10, 0, 3, 0, Plane, nullptr), 0);
    EXPECT_EQ(KorOuter_Build(&mesh, 10, 10, 0, 0, Plane, nullptr), 0);
    EXPECT_EQ(KorOuter_Build(&mesh, 10, 10, 3, 0, nullptr, nullptr), 0);
    // A refused build leaves nothing allocated.
    EXPECT_EQ(mesh.pVertices, nullptr);
    KorOuter_Free(nullptr);
    // Too many textures is not an error: the number is held to the most a mesh can have.
    EXPECT_EQ(KorOuter_Build(&mesh, 10, 10, 99, 0, Plane, nullptr), 1);
    EXPECT_EQ(mesh.nTextures, KOR_OUTER_TEXTURES);
}

class OuterTest : public SeafloorTest {
protected:
    void SetUp() override {
        SeafloorTest::SetUp();
        KorOuter_RegisterSettings();
        // Clears whatever an earlier test left in the global state. The flag is then put back by
        // hand, because the new-game call leaves a game set.
        KorOuter_NewGame(nullptr);
        kor_outer::g_outer.bGameSet = false;  // as before the first game
        app->nLandTextures = 17;
        g_fEffectsViewDistance = 180.0f;
        g_fKorSeaLevel = 50.0f;
    }
    void TearDown() override {
        KorOuter_NewGame(nullptr);
        kor_outer::g_outer.bGameSet = false;
        SeafloorTest::TearDown();
    }
    const OuterMesh& Mesh() const { return kor_outer::g_outer.mesh; }
};

TEST_F(OuterTest, NothingWithoutAGameOrWithTheSettingOff) {
    FlatMap(61, 0);
    // Zero means that nothing was drawn, which is the answer for each missing condition: no game,
    // the setting off, or no map.
    EXPECT_EQ(KorOuter_DrawGround(app.get()), 0) << "no game yet";
    KorOuter_NewGame("land:Tx_c_");
    KorSet_SetInt("graphics.outer_terrain", 0);
    EXPECT_EQ(KorOuter_DrawGround(app.get()), 0);
    EXPECT_EQ(KorOuter_DrawSurface(&device), 0);
    int height = 0;
    float h = 0.0f;
    height = KorOuter_GroundHeightAt(-10.0f, -10.0f, &h);
    EXPECT_EQ(height, 0);
    KorSet_SetInt("graphics.outer_terrain", 1);
    FreeMap();
    EXPECT_EQ(KorOuter_DrawGround(app.get()), 0) << "no map";
}

TEST_F(OuterTest, BuildsWhatTheViewNeedsAndDrawsItWithTheLayers) {
    FlatMap(61, 0);
    KorOuter_NewGame("land:Tx_c_");
    ASSERT_EQ(KorOuter_DrawGround(app.get()), 1);
    // The view distance of 180 units is 60 tiles. The 85 built for is a quarter more than the 68
    // needed, and the rings end at 92.
    EXPECT_EQ(Mesh().nWidth, 92) << "68 tiles needed, built for 85";
    EXPECT_EQ(Mesh().nRings, 32);
    EXPECT_EQ(Mesh().nVertices, 12276);
    EXPECT_NE(ExitLog().find("outer terrain: 92 tiles out, 12276 vertices, 0 decor objects (style 5, seed "),
              std::string::npos)
        << ExitLog();
    EXPECT_GT(device.Count("DrawIndexedPrimitive 4 0 "), 0);
    EXPECT_EQ(device.pIndices, nullptr) << "the indices are cleared after";

    // Once built, a frame draws without building or uploading again.
    const uint32_t generation = KorOuter_Generation();
    device.ClearLog();
    ASSERT_EQ(KorOuter_DrawGround(app.get()), 1);
    EXPECT_EQ(device.Count("CreateVertexBuffer"), 0);
    EXPECT_EQ(device.Count("VB.Lock"), 0);
    EXPECT_EQ(KorOuter_Generation(), generation);

    // Terraforming at the edge: only the vertices go up again.
    Corner(0, 5).vPos[1] = 1.6f;
    device.ClearLog();
    ASSERT_EQ(KorOuter_DrawGround(app.get()), 1);
    EXPECT_EQ(device.Count("CreateVertexBuffer"), 0);
    EXPECT_EQ(KorOuter_Generation(), generation);
}

TEST_F(OuterTest, ASmallerViewBuildsLessAndAWiderOneGrowsIt) {
    FlatMap(61, 0);
    g_fEffectsViewDistance = 90.0f;
    KorOuter_NewGame("a");
    ASSERT_EQ(KorOuter_DrawGround(app.get()), 1);
    EXPECT_EQ(Mesh().nRings, 29);
    EXPECT_EQ(Mesh().nWidth, 68);
    const uint32_t before = KorOuter_Generation();
    // 300 units is 100 tiles, beyond the 68 the first mesh reaches, so it has to be built again.
    g_fEffectsViewDistance = 300.0f;
    ASSERT_EQ(KorOuter_DrawGround(app.get()), 1);
    EXPECT_GT(Mesh().nWidth, 68);
    EXPECT_NE(KorOuter_Generation(), before);
    g_fEffectsViewDistance = 90.0f;
    const int width = Mesh().nWidth;
    ASSERT_EQ(KorOuter_DrawGround(app.get()), 1);
    EXPECT_EQ(Mesh().nWidth, width) << "never shrinks";
}

TEST_F(OuterTest, AFarViewOnASmallMapIsCapped) {
    FlatMap(25, 0);
    // 3000 units is 1000 tiles, far more than the 25 of the map itself.
    g_fEffectsViewDistance = 3000.0f;
    KorOuter_NewGame("a");
    ASSERT_EQ(KorOuter_DrawGround(app.get()), 1);
    EXPECT_EQ(Mesh().nRings, 71);
    EXPECT_EQ(Mesh().nWidth, 1116);
    const uint32_t generation = KorOuter_Generation();
    ASSERT_EQ(KorOuter_DrawGround(app.get()), 1);
    EXPECT_EQ(KorOuter_Generation(), generation) << "not rebuilt for width again";
}

TEST_F(OuterTest, TheSameKeyAndSizeGiveTheSameLand) {
    FlatMap(21, 0);
    KorOuter_NewGame("land:Tx_d1_");
    ASSERT_EQ(KorOuter_DrawGround(app.get()), 1);
    // A copy, because the next game replaces the mesh that these pointers lead to.
    std::vector<OuterVertex> first(Mesh().pVertices, Mesh().pVertices + Mesh().nVertices);
    KorOuter_NewGame("land:Tx_d1_");
    ASSERT_EQ(KorOuter_DrawGround(app.get()), 1);
    ASSERT_EQ((size_t)Mesh().nVertices, first.size());
    // Compared byte for byte: the same key must repeat the land exactly, not just nearly.
    EXPECT_EQ(memcmp(first.data(), Mesh().pVertices, first.size() * sizeof(OuterVertex)), 0);
    float top = -1e9f;
    for (const OuterVertex& v : first) top = fmaxf(top, v.y);
    // The sea level is set to 50 and the land must stay 8 below it, so no vertex may rise above
    // 42.
    EXPECT_LE(top, 50.0f - 8.0f + 1e-3f) << "held below the sea";
    KorOuter_NewGame("land:Tx_p1_");
    ASSERT_EQ(KorOuter_DrawGround(app.get()), 1);
    EXPECT_NE(memcmp(first.data(), Mesh().pVertices, first.size() * sizeof(OuterVertex)), 0);
}

TEST_F(OuterTest, GenerationAndGroundHeightFollowTheSetting) {
    FlatMap(21, 0);
    KorOuter_NewGame("a");
    const uint32_t none = KorOuter_Generation();
    ASSERT_EQ(KorOuter_DrawGround(app.get()), 1);
    const uint32_t built = KorOuter_Generation();
    EXPECT_NE(built, none);
    // An odd starting value, so a height that was never written is not mistaken for a result.
    float h = 123.0f;
    EXPECT_EQ(KorOuter_GroundHeightAt(-20.0f, -20.0f, &h), 1);
    EXPECT_FLOAT_EQ(h, KorOuter_HeightAt(&Mesh(), -20.0f, -20.0f));
    EXPECT_EQ(KorOuter_GroundHeightAt(30.0f, 30.0f, &h), 0) << "the map itself";
    KorSet_SetInt("graphics.outer_terrain", 0);
    // Switching the setting off changes the number without a rebuild, so anything that remembers
    // ground heights by generation learns that the outer land is gone.
    EXPECT_NE(KorOuter_Generation(), built);
    EXPECT_EQ(KorOuter_GroundHeightAt(-20.0f, -20.0f, &h), 0);
    EXPECT_EQ(KorOuter_DrawGround(app.get()), 0);
    EXPECT_EQ(KorOuter_DrawSurface(&device), 0);
}

TEST_F(OuterTest, BufferFailuresFallBackForTheFrameAndTryAgain) {
    FlatMap(21, 0);
    KorOuter_NewGame("a");
    // A refused buffer costs just the frame: the call returns 0, and once the device works again
    // the next one succeeds without a new game.
    device.Fail("CreateVertexBuffer");
    EXPECT_EQ(KorOuter_DrawGround(app.get()), 0);
    device.Heal();
    device.Fail("CreateIndexBuffer");
    EXPECT_EQ(KorOuter_DrawGround(app.get()), 0);
    device.Heal();
    EXPECT_EQ(KorOuter_DrawGround(app.get()), 1);
    // Releasing drops the device's buffers but keeps the mesh, so the next frame can fill new ones
    // without generating the land again.
    KorOuter_Release();
    EXPECT_EQ(kor_outer::g_outer.pVB, nullptr);
    device.ClearLog();
    EXPECT_EQ(KorOuter_DrawGround(app.get()), 1);
    EXPECT_EQ(device.Count("CreateVertexBuffer"), 1) << "made again from the mesh";
}

TEST_F(OuterTest, NoLandTexturesNoOuterLandUntilTheNextGame) {
    FlatMap(21, 0);
    app->nLandTextures = 0;
    KorOuter_NewGame("a");
    EXPECT_EQ(KorOuter_DrawGround(app.get()), 0);
    // The textures are back, but the failure has been remembered. Unlike a refused buffer, it is
    // not tried again on the next frame.
    app->nLandTextures = 17;
    EXPECT_EQ(KorOuter_DrawGround(app.get()), 0) << "failed until the next new game";
    KorOuter_NewGame("a");
    EXPECT_EQ(KorOuter_DrawGround(app.get()), 1);
}

TEST_F(OuterTest, TheWaterSurfaceCoversTheOuterLand) {
    FlatMap(21, 0);
    KorOuter_NewGame("a");
    EXPECT_EQ(KorOuter_DrawSurface(&device), 0) << "no mesh yet";
    ASSERT_EQ(KorOuter_DrawGround(app.get()), 1);
    device.ClearLog();
    EXPECT_EQ(KorOuter_DrawSurface(&device), 1);
    // A single quad: two triangles from a triangle list, with vertices of 32 bytes.
    EXPECT_EQ(device.Count("DrawPrimitiveUP 4 2 32"), 1);
    EXPECT_EQ(KorOuter_DrawSurface(nullptr), 0);
}

TEST_F(OuterTest, DecorInViewIsMarkedByDistanceAndDirection) {
    FlatMap(21, 0);
    KorOuter_NewGame("a");
    ASSERT_EQ(KorOuter_DrawGround(app.get()), 1);
    auto& o = kor_outer::g_outer;
    ASSERT_NE(o.pDecor, nullptr);
    const float at[4][2] = {{50, 0}, {-50, 0}, {5, -5}, {500, 0}};
    // Four objects placed by hand in the module's own array, at x and z around a viewer at the
    // origin.
    for (int i = 0; i < 4; ++i) {
        o.pDecor[i].vPos[0] = at[i][0];
        o.pDecor[i].vPos[2] = at[i][1];
    }
    o.nDecor = 4;
    // Looks along x to a distance of 100. The direction has length 2, yet the distance noted for
    // the first object must still be 50.
    KorOuter_DrawDecor(app.get(), 0.0f, 0.0f, 2.0f, 0.0f, 100.0f);
    EXPECT_EQ(o.pDecor[0].bVisible, 1) << "ahead";
    EXPECT_EQ(o.pDecor[1].bVisible, 0) << "behind";
    EXPECT_EQ(o.pDecor[2].bVisible, 1) << "near";
    EXPECT_EQ(o.pDecor[3].bVisible, 0) << "beyond the fog";
    EXPECT_FLOAT_EQ(o.pDecor[0].fCameraDistance, 50.0f);
    KorOuter_DrawDecor(app.get(), 0.0f, 0.0f, 0.0f, 0.0f, 100.0f);
    EXPECT_EQ(o.pDecor[1].bVisible, 1) << "no direction: all round";
    // The objects placed by hand are dropped again before the teardown resets the module.
    o.nDecor = 0;
}

}  // namespace
