// A whole new map: its counts, its buffers, its index lists and its log lines.
#include <cmath>
#include <cstring>

#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/seafloor_world.h"

namespace {

// Builds whole maps on a fake device and compares the vertices, index lists, buffers, fog and log
// with values worked out from the map size. The base fixture supplies the app, the device and the
// NewMap helper, and the tests then read the results from app. Inputs such as the sea level and
// the view distance are globals that must be set before NewMap, because the build reads them as it
// runs.
class MapBuildTest : public SeafloorTest {};

// A game left for the main menu keeps its map behind it, and starting a mission sets
// the new map's size first: the new map frees the old grid whole all the same.
TEST_F(MapBuildTest, ANewMapFreesTheGridLeftInPlaceWhateverTheSizeSays) {
    // One old grid is smaller than the new 61 and one is larger. Freeing by g_nMapSize would run
    // past the rows of the first and leave rows of the second behind.
    for (int inPlace : {21, 101}) {
        NewMap(inPlace);
        g_nMapSize = 61;
        CMyD3DApplication_CreateNewMap(app.get());
        ASSERT_NE(g_ppMapRows, nullptr);
        // 61 tiles have 62 corners a side, and 62 * 62 is 3844.
        EXPECT_EQ(app->nTerrainVertices, 3844) << inPlace;
        EXPECT_TRUE(EveryTileOnce()) << inPlace;
    }
}

TEST_F(MapBuildTest, DefaultMapHasTheSizesOfItsGridMeshAndBuffers) {
    NewMap(61);
    ASSERT_NE(g_ppMapRows, nullptr);
    EXPECT_EQ(app->nTerrainVertices, 3844);
    unsigned indices = 0;
    for (int i = 0; i < KOR_LAND_TEXTURES; ++i) {
        indices += app->aTerrainIndexLists[i].nCount;
        ASSERT_NE(app->apLandIB[i], nullptr);
        EXPECT_EQ(IB(app->apLandIB[i])->Indices16(),
                  std::vector<uint16_t>(app->aTerrainIndexLists[i].pIndices,
                                        app->aTerrainIndexLists[i].pIndices + app->aTerrainIndexLists[i].nCount));
        EXPECT_EQ(IB(app->apLandIB[i])->nPool, D3DPOOL_SYSTEMMEM);
    }
    // Each of the 61 * 61 = 3721 tiles is two triangles, so six indices, shared out among the land
    // textures' lists.
    EXPECT_EQ(indices, 22326u);
    EXPECT_TRUE(EveryTileOnce());

    ASSERT_NE(app->pGridIB, nullptr);
    std::vector<uint16_t> grid = IB(app->pGridIB)->Indices16();
    // There are 62 * 61 lines each way, 7564 in all, with two indices a line.
    ASSERT_EQ(grid.size(), 15128u);
    EXPECT_EQ(grid[0], 0);
    EXPECT_EQ(grid[1], 1);
    // The 62 rows of 61 lines first, then the 62 columns of 61 lines.
    EXPECT_EQ(grid[2 * 62 * 61], 0);
    // The first column line runs from vertex 0 to the vertex one row on, which is 62.
    EXPECT_EQ(grid[2 * 62 * 61 + 1], 62);

    // The vertex counts are multiplied by the stride: 32 bytes for position, normal and one
    // texture pair, 8 for the caustic pair alone, and 40 for a transformed vertex with two colours
    // and two pairs. The outer buffer has 24 ring points and 4 water corners.
    struct Want {
        IDirect3DVertexBuffer8* vb;
        size_t bytes;
        DWORD usage, fvf;
        D3DPOOL pool;
    } wants[] = {
        {app->pTerrainHWVB, 3844 * 32, D3DUSAGE_WRITEONLY, 0x112, D3DPOOL_MANAGED},
        {app->pTerrainVB, 3844 * 32, D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING, 0x112, D3DPOOL_SYSTEMMEM},
        {app->pCausticUVVB, 3844 * 8, D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING, 0, D3DPOOL_SYSTEMMEM},
        {app->pTerrainProcessedVB, 3844 * 40, D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING, 0x2C4,
         D3DPOOL_SYSTEMMEM},
        {app->pOuterVB, 28 * 32, D3DUSAGE_WRITEONLY, 0x112, D3DPOOL_MANAGED},
    };
    for (const Want& w : wants) {
        ASSERT_NE(w.vb, nullptr);
        EXPECT_EQ(VB(w.vb)->bytes.size(), w.bytes);
        EXPECT_EQ(VB(w.vb)->nUsage, w.usage);
        EXPECT_EQ(VB(w.vb)->nFormat, w.fvf);
        EXPECT_EQ(VB(w.vb)->nPool, w.pool);
        // Each lock must have been matched by an unlock.
        EXPECT_EQ(VB(w.vb)->nLockDepth, 0);
    }
}

TEST_F(MapBuildTest, BuffersHoldTheVerticesTheRingAndTheWaterQuad) {
    // The water quad takes its height from this when the map is built, so it has to be set first.
    g_fKorSeaLevel = 120.0f;
    NewMap(21);
    const int count = 22 * 22;
    auto stream = VB(app->pTerrainHWVB)->As<float>();
    auto soft = VB(app->pTerrainVB)->As<float>();
    auto uv = VB(app->pCausticUVVB)->As<float>();
    ASSERT_EQ(stream.size(), (size_t)count * 8);
    for (int i = 0; i < count; ++i) {
        const TerrainVertex& v = app->pTerrainVertices[i];
        // The first 32 bytes of a TerrainVertex are exactly what the stream holds. The caustic
        // pair isn't part of them and goes into its own buffer.
        ASSERT_EQ(memcmp(&stream[i * 8], &v, 32), 0) << "vertex " << i;
        ASSERT_EQ(memcmp(&soft[i * 8], &v, 32), 0) << "vertex " << i;
        ASSERT_EQ(uv[i * 2], v.fCausticU);
        ASSERT_EQ(uv[i * 2 + 1], v.fCausticV);
    }
    EXPECT_FLOAT_EQ(Corner(3, 5).fCausticU, 5 * 0.05f);

    // This is half the map's width: 21 tiles of 3 units are 63. The ring runs from -f to 3f in
    // steps of f around the map at 0 to 2f. Its middle point at (f, f) is left out, so that row
    // has four points, and index 12 is already at 2f.
    const float f = 1.5f * 21;
    auto ring = VB(app->pOuterVB)->As<float>();
    struct Point {
        int index;
        float x, y, z, u, v;
    } points[] = {
        {0, -f, 0, -f, 0, 0},       {4, 3 * f, 0, -f, 32, 0},  {10, -f, 0, f, 0, 16},
        {11, 0, 0, f, 8, 16},       {12, 2 * f, 0, f, 24, 16}, {23, 3 * f, 0, 3 * f, 32, 32},
        {24, -f, 120, -f, 0, 0},    {25, 3 * f, 120, -f, 4, 0}, {26, -f, 120, 3 * f, 0, 4},
        {27, 3 * f, 120, 3 * f, 4, 4},
    };
    for (const Point& p : points) {
        const float* v = &ring[p.index * 8];
        EXPECT_FLOAT_EQ(v[0], p.x) << p.index;
        EXPECT_FLOAT_EQ(v[1], p.y) << p.index;
        EXPECT_FLOAT_EQ(v[2], p.z) << p.index;
        EXPECT_EQ(v[4], 1.0f) << p.index;
        EXPECT_FLOAT_EQ(v[6], p.u) << p.index;
        EXPECT_FLOAT_EQ(v[7], p.v) << p.index;
    }
    std::vector<uint16_t> outer = IB(app->pOuterIB)->Indices16();
    // The ring has 16 cells less the 4 under the map: 12 * 6 = 72 indices, and the water quad adds
    // 6.
    ASSERT_EQ(outer.size(), 78u);
    EXPECT_EQ(std::vector<uint16_t>(outer.begin(), outer.begin() + 6), (std::vector<uint16_t>{0, 5, 6, 0, 6, 1}));
    EXPECT_EQ(std::vector<uint16_t>(outer.end() - 6, outer.end()), (std::vector<uint16_t>{24, 27, 26, 24, 25, 27}));
}

TEST_F(MapBuildTest, ViewAndFogFollowTheViewDistance) {
    g_fEffectsViewDistance = 180.0f;
    NewMap(21);
    EXPECT_FLOAT_EQ(app->fFogStart, 15.0f);
    // The fog is full 15 units before the far plane at 180, so ground is hidden before it is cut
    // off.
    EXPECT_FLOAT_EQ(app->fFogEnd, 165.0f);
    EXPECT_FLOAT_EQ(app->fFogDensity, 2.3f / 165.0f);
    EXPECT_EQ(device.RenderState(D3DRS_FOGCOLOR), 0xFF0060A0u);
    EXPECT_FLOAT_EQ(device.RenderStateFloat(D3DRS_FOGSTART), 15.0f);
    EXPECT_FLOAT_EQ(device.RenderStateFloat(D3DRS_FOGEND), 165.0f);
    EXPECT_FLOAT_EQ(device.RenderStateFloat(D3DRS_FOGDENSITY), 2.3f / 165.0f);
    D3DXMATRIX want;
    D3DXMatrixPerspectiveFovLH(&want, 0.75f, 800.0f / 600.0f, 1.0f, 180.0f);
    // Comparing bytes needs the same function with exactly the same arguments, including the 800
    // by 600 aspect.
    EXPECT_EQ(memcmp(&want, &app->matProj, sizeof want), 0);
    EXPECT_EQ(device.Count("SetTransform"), 0) << "the projection is not given to the device here";
}

TEST_F(MapBuildTest, EveryStepIsMarkedInTheLaunchLog) {
    NewMap(21);
    std::string log = LaunchLog();
    size_t at = 0;
    for (const char* line : {"pm1", "pm2", "pm3", "pm4", "pm5", "pm6", "pm7", "pm8", "pm9", "pm10", "pm11", "pm12",
                             "pm13", "pm14", "pm15", "pm16", "nib1", "nib2", "nib3", "nib4", "nib5", "nib6", "pm17",
                             "land graphics - OK"}) {
        // The newline keeps pm1 from matching pm10, and starting from the last hit makes the order
        // count.
        size_t found = log.find(std::string(line) + "\n", at);
        ASSERT_NE(found, std::string::npos) << line << " after offset " << at;
        at = found;
    }
}

TEST_F(MapBuildTest, BuffersThatCannotBeMadeOrLockedAreSkipped) {
    device.Fail("CreateVertexBuffer");
    device.Fail("CreateIndexBuffer");
    NewMap(21);
    EXPECT_EQ(app->pTerrainHWVB, nullptr);
    EXPECT_EQ(app->pOuterIB, nullptr);
    EXPECT_EQ(app->apLandIB[0], nullptr);
    // The index lists don't depend on the buffers and must be complete without them.
    EXPECT_TRUE(EveryTileOnce());

    device.Heal();
    device.Fail("Lock");
    NewMap(21);
    ASSERT_NE(app->pTerrainHWVB, nullptr);
    // The buffer exists, but a refused lock must leave it unwritten, so its bytes are still zero.
    EXPECT_EQ(VB(app->pTerrainHWVB)->nLocks, 0);
    EXPECT_EQ(VB(app->pTerrainHWVB)->bytes, std::vector<BYTE>(22 * 22 * 32, 0));
}

TEST_F(MapBuildTest, TheSameSeedDealsTheSameLandTextures) {
    NewMap(25, 777);
    std::vector<std::vector<uint16_t>> first;
    for (int i = 0; i < KOR_LAND_TEXTURES; ++i) {
        const TerrainIndexList& l = app->aTerrainIndexLists[i];
        // The lists are copied because the second build replaces them. It also starts from what
        // the first left behind, which must not affect the deal.
        first.emplace_back(l.pIndices, l.pIndices + l.nCount);
    }
    NewMap(25, 777);
    for (int i = 0; i < KOR_LAND_TEXTURES; ++i) {
        const TerrainIndexList& l = app->aTerrainIndexLists[i];
        EXPECT_EQ(std::vector<uint16_t>(l.pIndices, l.pIndices + l.nCount), first[i]) << "list " << i;
    }
}

TEST_F(MapBuildTest, MapSizeIsHeldToSixteenBitIndices) {
    NewMap(400);
    EXPECT_EQ(g_nMapSize, 255);
    // 255 tiles give 256 * 256 corners, so the last index is 65535, the highest that 16 bits hold.
    // The size is cut down in g_nMapSize itself, so later readers see 255.
    EXPECT_EQ(app->nTerrainVertices, 65536);
    EXPECT_TRUE(EveryTileOnce());
}

}  // namespace
