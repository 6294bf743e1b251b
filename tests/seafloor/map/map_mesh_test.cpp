// The mesh kept in step with the heights: levels, sloped flags, the far row and
// column, difference normals, and painting tiles into land-texture lists.
#include <cmath>

#include "platform/runtime/kor_settings.h"
#include "seafloor/ground/kor_ground.h"
#include "seafloor/seafloor_world.h"

namespace {

// Checks the terrain mesh in both directions: corner heights turned into tile levels and sloped
// flags, and tile levels turned back into vertices. The tests set corners or tiles by hand on a
// flat map, run one App_ update, then read the tiles, normals or index lists it changed. The
// painting tests need a full new map instead, because they follow a tile through the land-texture
// lists and compare those lists with their index buffers. ListOf ties the two views together by
// finding a tile through the vertex index of its corner A.
class MapMeshTest : public SeafloorTest {
protected:
    // The tile's four corners A, B, C, D (next along z, opposite, next along x).
    void SetCorners(int row, int col, float a, float b, float c, float d) {
        Corner(row, col).vPos[1] = a;
        Corner(row + 1, col).vPos[1] = b;
        Corner(row + 1, col + 1).vPos[1] = c;
        Corner(row, col + 1).vPos[1] = d;
    }
    // The list that holds the tile, -1 none (-2 more than one).
    int ListOf(int row, int col) {
        int a = row * (g_nMapSize + 1) + col, found = -1;
        for (int i = 0; i < KOR_LAND_TEXTURES; ++i) {
            const TerrainIndexList& l = app->aTerrainIndexLists[i];
            // A tile is six indices, two triangles, and the first of them is its corner A, so
            // stepping by six looks at each tile once. On a map of 21 tiles, tile (7, 9) is found
            // by vertex 7 * 22 + 9 = 163.
            for (unsigned k = 0; k < l.nCount; k += 6) {
                if (l.pIndices[k] == a) found = found == -1 ? i : -2;
            }
        }
        return found;
    }
};

struct LevelCase {
    const char* name;
    float a, b, c, d;
    int level;
    int sloped;
};

class LevelsFromCorners : public MapMeshTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelsFromCorners, LevelIsTheHighestCornerAndSlopeNeedsMoreThanAHundredth) {
    const LevelCase& k = GetParam();
    FlatMap(4, 0);
    SetCorners(1, 1, k.a, k.b, k.c, k.d);
    App_HeightsFromVertices(app.get());
    EXPECT_EQ(Tile(1, 1).nHeight, k.level);
    EXPECT_EQ(Tile(1, 1).bSloped, k.sloped);
    EXPECT_FLOAT_EQ(App_TileMaxHeight(app.get(), 1, 1), fmaxf(fmaxf(k.a, k.b), fmaxf(k.c, k.d)));
    EXPECT_FLOAT_EQ(App_TileMinHeight(app.get(), 1, 1), fminf(fminf(k.a, k.b), fminf(k.c, k.d)));
}

// Levels are 1.6 units apart. A highest corner of 4.82 is 3.01 levels and counts as 3, and
// deep_slope takes its -2 from the corner at -3.2, not from the lower ones at -4.8. For the flag,
// a spread of 0.02 is a slope and one of 0.005 is not.
INSTANTIATE_TEST_SUITE_P(
    Tiles, LevelsFromCorners,
    ::testing::Values(LevelCase{"level_three", 4.8f, 4.8f, 4.8f, 4.8f, 3, 0},
                      LevelCase{"below_ground", -1.6f, -1.6f, -1.6f, -1.6f, -1, 0},
                      LevelCase{"one_corner_up_a_little", 4.8f, 4.8f, 4.8f, 4.82f, 3, 1},
                      LevelCase{"within_a_hundredth", 4.8f, 4.805f, 4.8f, 4.8f, 3, 0},
                      LevelCase{"counted_at_its_highest", 0.0f, 1.6f, 3.2f, 1.6f, 2, 1},
                      LevelCase{"deep_slope", -4.8f, -3.2f, -4.8f, -4.8f, -2, 1}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST_F(MapMeshTest, ASlopedTileStaysSlopedWhenMadeLevelAgain) {
    FlatMap(4, 0);
    SetCorners(2, 2, 1.6f, 0.0f, 0.0f, 0.0f);
    App_UpdateTerrainNormals(app.get());
    ASSERT_EQ(Tile(2, 2).bSloped, 1);
    // The corners are level again, so a flag worked out afresh would be 0. The update may set the
    // flag but does not clear it, while the level does follow the corners back to 0.
    SetCorners(2, 2, 0.0f, 0.0f, 0.0f, 0.0f);
    App_UpdateTerrainNormals(app.get());
    EXPECT_EQ(Tile(2, 2).bSloped, 1);
    EXPECT_EQ(Tile(2, 2).nHeight, 0);
}

TEST_F(MapMeshTest, FarRowAndColumnRepeatTheLastTiles) {
    FlatMap(5, 0);
    for (int r = 0; r < 5; ++r) {
        // A different level on each tile, so a vertex that reads the wrong row or column shows up.
        for (int c = 0; c < 5; ++c) Tile(r, c).nHeight = r * 5 + c;
    }
    App_BuildTerrainVertices(app.get());
    for (int r = 0; r <= 5; ++r) {
        for (int c = 0; c <= 5; ++c) {
            const TerrainVertex& v = Corner(r, c);
            // There are six vertices a side for five tiles, so the last row and column have no
            // tile of their own and use the one before. Vertex (5, 2) takes tile (4, 2), level 22,
            // and lies at 35.2.
            int level = (r < 5 ? r : 4) * 5 + (c < 5 ? c : 4);
            EXPECT_FLOAT_EQ(v.vPos[1], level * 1.6f) << r << "," << c;
            EXPECT_EQ(v.vPos[0], 3.0f * c);
            EXPECT_EQ(v.vPos[2], 3.0f * r);
            EXPECT_EQ(v.fU, (float)c);
            EXPECT_EQ(v.fV, (float)r);
            EXPECT_EQ(v.vNormal[1], 1.0f);
        }
    }
}

TEST_F(MapMeshTest, DifferenceNormalsAndTheBuildingCorner) {
    FlatMap(6, 0);
    Corner(3, 2).vPos[1] = 1.6f;
    SetBuildingType(1.6f);
    PlaceBuilding(0, 4);  // its corner (1, 4) is in vertex row 1
    PlaceBuilding(3, 4);  // its corner (4, 4)
    App_UpdateTerrainNormals(app.get());
    // The z part is the height one row back minus the vertex's own, times 0.5; the x part is its
    // own height minus the next column's, times 0.375. The raised vertex therefore gets z -0.8 and
    // x 0.6, and the flat ones beside it get z 0.8 and x -0.6.
    EXPECT_FLOAT_EQ(Corner(3, 2).vNormal[2], (0.0f - 1.6f) * 0.5f);
    EXPECT_FLOAT_EQ(Corner(4, 2).vNormal[2], (1.6f - 0.0f) * 0.5f);
    EXPECT_FLOAT_EQ(Corner(3, 1).vNormal[0], (0.0f - 1.6f) * 0.375f);
    EXPECT_FLOAT_EQ(Corner(3, 2).vNormal[0], (1.6f - 0.0f) * 0.375f);
    EXPECT_EQ(Corner(3, 0).vNormal[0], 0.0f) << "column 0 keeps its x";
    EXPECT_EQ(Corner(1, 4).vNormal[2], 0.7f);
    EXPECT_EQ(Corner(4, 4).vNormal[2], 0.7f);

    // The buildings are taken off the tiles alone, so the 0.7 they left in the normals stays until
    // an update writes over it.
    Tile(0, 4).nBuilding = -1;
    Tile(3, 4).nBuilding = -1;
    App_UpdateTerrainNormals(app.get());
    EXPECT_EQ(Corner(4, 4).vNormal[2], 0.0f) << "the difference again";
    EXPECT_EQ(Corner(1, 4).vNormal[2], 0.7f) << "vertex row 1 has no difference rule";
    // The refresh also resets the normals that the difference rule skips, which is how the old 0.7
    // in row 1 goes away.
    App_RefreshTerrainNormals(app.get());
    EXPECT_EQ(Corner(1, 4).vNormal[2], 0.0f);
}

TEST_F(MapMeshTest, TrueShadingGivesUnitNormalsOfTheSlope) {
    FlatMap(6, 0);
    Corner(2, 3).vPos[1] = 3.0f;  // a spike: its neighbours lean away from it
    // The setting has to be registered before it can be set, hence the check that SetInt returns
    // 1.
    KorGround_RegisterSettings();
    ASSERT_EQ(KorSet_SetInt("graphics.terrain_shading", 1), 1);
    App_UpdateTerrainNormals(app.get());
    const float slope = 3.0f / 6.0f;  // a central difference over two 3-unit steps
    const float len = std::sqrt(1.0f + slope * slope);
    const float* east = Corner(2, 4).vNormal;  // the spike lies west of it
    // At (2, 4) the heights on either side are 3 and 0, a slope of 0.5, which scaled to unit
    // length gives x 0.447 and y 0.894.
    EXPECT_FLOAT_EQ(east[0], slope / len);
    EXPECT_FLOAT_EQ(east[1], 1.0f / len);
    EXPECT_FLOAT_EQ(east[2], 0.0f);
    const float* north = Corner(1, 3).vNormal;  // the spike lies one row further along z
    EXPECT_FLOAT_EQ(north[2], -slope / len);
    EXPECT_FLOAT_EQ(Corner(2, 3).vNormal[1], 1.0f) << "the top of the spike is level";
    EXPECT_FLOAT_EQ(Corner(0, 0).vNormal[1], 1.0f);
}

TEST_F(MapMeshTest, PaintingMovesATileOnceIntoThePaintList) {
    NewMap(21);
    const int row = 7, col = 9;
    int from = ListOf(row, col);
    ASSERT_GE(from, 0);
    // The next list, wrapping round at the end, so the target exists and differs from the list the
    // tile is in.
    app->nPaintTexture = (from + 1) % KOR_LAND_TEXTURES;
    unsigned toCount = app->aTerrainIndexLists[app->nPaintTexture].nCount;
    unsigned fromCount = app->aTerrainIndexLists[from].nCount;
    App_PaintTile(app.get(), row, col);
    // The second call finds the tile already in the paint list. Adding it again would raise the
    // count by 12 and make ListOf return -2.
    App_PaintTile(app.get(), row, col);
    EXPECT_EQ(ListOf(row, col), app->nPaintTexture);
    EXPECT_TRUE(EveryTileOnce());
    EXPECT_EQ(app->aTerrainIndexLists[app->nPaintTexture].nCount, toCount + 6);
    EXPECT_EQ(app->aTerrainIndexLists[from].nCount, fromCount - 6);
    for (int list : {from, (int)app->nPaintTexture}) {
        const TerrainIndexList& l = app->aTerrainIndexLists[list];
        ASSERT_NE(app->apLandIB[list], nullptr);
        // Both buffers must match their lists in memory: the one that gained the tile and the one
        // that lost it.
        EXPECT_EQ(IB(app->apLandIB[list])->Indices16(), std::vector<uint16_t>(l.pIndices, l.pIndices + l.nCount));
        EXPECT_EQ(IB(app->apLandIB[list])->nPool, D3DPOOL_SYSTEMMEM);
    }
}

TEST_F(MapMeshTest, PaintingOutsideTheMapPaintsTheNearestEdgeTile) {
    NewMap(21);
    app->nPaintTexture = 16;
    // Row -5 is held to 0 and column 40 to 20, the last tile of a map 21 wide.
    App_PaintTile(app.get(), -5, 40);
    EXPECT_EQ(ListOf(0, 20), 16);
    App_PaintTile(app.get(), 99, -3);
    EXPECT_EQ(ListOf(20, 0), 16);
    EXPECT_TRUE(EveryTileOnce());
    app->nPaintTexture = 17;  // no such list: nothing moves
    App_PaintTile(app.get(), 5, 5);
    EXPECT_GE(ListOf(5, 5), 0);
}

}  // namespace
