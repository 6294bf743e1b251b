// The demo data's benchmark save loads whole: a 254 by 254 map covered by a finished
// colony of every demo type of "buildings.inf", whose instances stand on their tiles.
#include "colony/saves/save_world.h"

#include <set>

#include "colony/placing/placing.h"
#include "tools/demodata/demodata.h"

#include <gtest/gtest.h>

namespace {

using DemoBenchSave = SaveWorld;

TEST_F(DemoBenchSave, loads_a_full_colony_on_the_largest_map) {
    ASSERT_TRUE(Demo_WriteBenchSave(DemoFolders{dir.Join("game"), dir.Join("user")}));
    EXPECT_EQ(SaveFile_Check("bench.sav", 0), 1);
    ASSERT_EQ(SaveFile_Read(&app, "bench.sav", 0), 1);
    EXPECT_EQ(g_nMapSize, 254);
    EXPECT_EQ(app.nTerrainVertices, 255 * 255);
    ASSERT_EQ(app.nLandTextures, 1);
    EXPECT_EQ(app.aTerrainIndexLists[0].nCount, 6u * 254 * 254);

    int placed = 0;
    std::set<int32_t> types;
    for (int i = 0; i < g_nBuildings; ++i) {
        const Building* b = g_ppBuildings[i];
        if (b->nPlaced > 0) types.insert(b->lId);
        EXPECT_EQ(b->nActive, b->nPlaced) << b->lId;
        for (int n = 0; n < b->nPlaced; ++n) {
            const MapTile& t = At(b->pPositions[n].nRow, b->pPositions[n].nCol);
            ASSERT_EQ(t.nBuilding, i);
            EXPECT_EQ(t.bOrigin, 1);
            EXPECT_EQ(t.nBuildPhase, 3);
            EXPECT_EQ(t.bWorking, 1);
            EXPECT_EQ(t.lGroupId, 1);
        }
        placed += b->nPlaced;
    }
    // Every block of three by three tiles holds a building and five tube tiles.
    EXPECT_EQ(placed, 84 * 84 * 6);
    EXPECT_EQ(types, (std::set<int32_t>{1, 2, 3, 10, 11, 12, 20, 30, 40, 50}));
    int origins = 0;
    for (int r = 0; r < g_nMapSize; ++r)
        for (int c = 0; c < g_nMapSize; ++c) origins += At(r, c).bOrigin && At(r, c).nBuilding >= 0;
    EXPECT_EQ(origins, placed);
    // The open edge of the map holds nothing.
    EXPECT_EQ(At(253, 253).nBuilding, -1);
    EXPECT_EQ(g_lColonyIdPostavljenih, placed);
}

}  // namespace
