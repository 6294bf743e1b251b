// Bending the sea floor: the tiles it accepts, the buildings it destroys and the
// corners it moves.
#include <string>
#include <vector>

#include "colony/harness/services_world.h"
#include "colony/services/game_services.h"

namespace {

using RaiseTerrain = ServicesWorld;

// Every corner height, row by row.
std::vector<float> Heights() {
    // Heights are the second component of a vertex. The order is that of the vertex array, which
    // the corner test below relies on when it builds its expected list.
    std::vector<float> h;
    for (int i = 0; i < g_App.nTerrainVertices; ++i)
        h.push_back(g_App.pTerrainVertices[i].vPos[1]);
    return h;
}

TEST_F(RaiseTerrain, tiles_near_the_edge_are_refused) {
    const int n = KOR_TEST_MAP_SIZE;
    // The first four tiles lie just outside the accepted range, as row 2 and tile (n - 3, n - 3)
    // are accepted in the next test. The last two are off the map altogether.
    const int tiles[][2] = {{1, 5}, {5, 1}, {n - 2, 5}, {5, n - 2}, {-3, 5}, {5, n + 4}};
    const std::vector<float> before = Heights();
    for (const auto& t : tiles)
        EXPECT_EQ(Game_RaiseTerrain(g_App.pTerrainVertices, t[0], t[1], 0, 2), 0) << t[0] << "," << t[1];
    // Tile (5, 5) would be accepted, so the refusal is due to the null vertices.
    EXPECT_EQ(Game_RaiseTerrain(nullptr, 5, 5, 0, 2), 0);
    // A refusal has to come before any side effect: no recorded call and no moved corner.
    EXPECT_TRUE(g_KorFakes.calls.empty());
    EXPECT_EQ(Heights(), before);
}

TEST_F(RaiseTerrain, row_two_destroys_the_buildings_of_rows_one_to_three) {
    // Covers 5 by 5 tiles around (2, 7). The inner nine must go and the outer ring of 16 must
    // stay.
    Cover(0, 5, 4, 9);
    ASSERT_EQ(Game_RaiseTerrain(g_App.pTerrainVertices, 2, 7, 0, 2), 1);
    for (int r = 0; r <= 4; ++r)
        for (int c = 5; c <= 9; ++c)
            EXPECT_EQ(Built(r, c), r < 1 || r > 3 || c < 6 || c > 8) << r << "," << c;
    EXPECT_EQ(KorFakes_Calls("clear"), std::vector<std::string>{"clear 2 7 -1 0"});
    // The far side still works.
    g_KorFakes.calls.clear();
    EXPECT_EQ(Game_RaiseTerrain(g_App.pTerrainVertices, KOR_TEST_MAP_SIZE - 3, KOR_TEST_MAP_SIZE - 3, 0, 1), 1);
}

TEST_F(RaiseTerrain, with_an_upper_layer_its_tube_goes_first_on_each_tile) {
    Cover(3, 3, 6, 6);
    // The upper grid exists but its row pointers are null, so the step that removes tubes has to
    // cope with missing rows.
    MapTile* rows[KOR_TEST_MAP_SIZE] = {};
    g_ppMapLayer1 = rows;
    const int done = Game_RaiseTerrain(g_App.pTerrainVertices, 5, 5, 1, -1);
    // Reset before the ASSERT, which would leave the test on failure with the global pointing at a
    // dead local array.
    g_ppMapLayer1 = nullptr;
    ASSERT_EQ(done, 1);
    // With an upper grid that holds no tubes, the ground buildings still go.
    for (int r = 4; r <= 6; ++r)
        for (int c = 4; c <= 6; ++c)
            EXPECT_FALSE(Built(r, c)) << r << "," << c;
    EXPECT_TRUE(Built(3, 3));
}

TEST_F(RaiseTerrain, the_corner_chooses_the_vertices) {
    // Corner 0 moves the four vertices of the tile; 1 to 4 move one each, in the order (row, col),
    // (row + 1, col), (row + 1, col + 1), (row, col + 1). Other values move none, yet the call
    // still returns 1.
    const struct {
        int corner;
        std::vector<std::pair<int, int>> moved;  // (row, col) of the vertices that move
    } cases[] = {
        {0, {{5, 8}, {5, 9}, {6, 8}, {6, 9}}},
        {1, {{5, 8}}},
        {2, {{6, 8}}},
        {3, {{6, 9}}},
        {4, {{5, 9}}},
        {5, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        // Flattened again for each case, since the one before may have moved corners.
        for (int i = 0; i < g_App.nTerrainVertices; ++i)
            g_App.pTerrainVertices[i].vPos[1] = 0.0f;
        const int type = Cover(4, 7, 6, 9);
        ASSERT_EQ(Game_RaiseTerrain(g_App.pTerrainVertices, 5, 8, c.corner, -3), 1) << c.corner;
        EXPECT_EQ(KorTestColony_Type(type)->nPlaced, 0) << c.corner;  // the buildings go whatever the corner
        std::vector<float> expected(g_App.nTerrainVertices, 0.0f);
        // A row has one vertex more than it has tiles, so vertex (6, 9) is at 6 * (size + 1) + 9.
        // Three steps down at 1.6 a step give -4.8.
        for (const auto& m : c.moved)
            expected[m.first * (KOR_TEST_MAP_SIZE + 1) + m.second] = -3.0f * 1.6f;
        EXPECT_EQ(Heights(), expected) << c.corner;
    }
}

}  // namespace
