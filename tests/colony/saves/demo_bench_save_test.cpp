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

namespace {

// FNV-1a over a saved file's bytes (line ends read as LF), to pin its text whole.
uint64_t Digest(const std::string& text) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The text of a saved file from one key up to another.
std::string Between(const std::string& saved, const char* from, const char* to) {
    const size_t a = saved.find(from), b = saved.find(to);
    EXPECT_NE(a, std::string::npos) << from;
    EXPECT_NE(b, std::string::npos) << to;
    return a < b && b != std::string::npos ? saved.substr(a, b - a) : std::string();
}

TEST_F(DemoBenchSave, saved_again_gives_the_same_bytes_as_ever) {
    ASSERT_TRUE(Demo_WriteBenchSave(DemoFolders{dir.Join("game"), dir.Join("user")}));
    ASSERT_EQ(SaveFile_Read(&app, "bench.sav", 0), 1);
    ASSERT_EQ(SaveFile_Write(&app, "again.sav", 0), 1);
    // The map's part: the tile keys, corners, instances, index lists and objects.
    const std::string text = Between(Saved("again.sav"), "[MAP_OBJEKT]", "[COLONY_EXPENSES_INV]");
    EXPECT_EQ(text.size(), 12506965u);
    EXPECT_EQ(Digest(text), 0x62f43d7252371232ull) << std::hex << Digest(text);
}

// Values at every edge of the number formats: negative, below a thousandth, halfway
// between two printed values, large, and ints printed as floats.
TEST_F(DemoBenchSave, odd_tile_values_print_as_ever) {
    ASSERT_TRUE(MakeMap(21));
    const float floats[] = {0.0f,     -0.0f,     0.0005f,  -0.0004f, 0.0625f,  0.1875f, 1.0f / 3.0f,
                            -2.5f,    1234.5f,   0.03125f, 1e7f,     -3e9f,    1e-30f,  123456.789f,
                            2.0005f,  -0.125f,   0.015625f, 99.9995f, 7.0f,    1e20f,   -1e-3f};
    const int ints[] = {0, -1, 7, -2147483647 - 1, 2147483647, 1000000, -99, 42};
    const int nf = (int)(sizeof floats / sizeof floats[0]), ni = (int)(sizeof ints / sizeof ints[0]);
    for (int r = 0; r < 21; ++r)
        for (int c = 0; c < 21; ++c) {
            MapTile& t = At(r, c);
            const int k = r * 21 + c;
            t.fPlacedDay = floats[k % nf];
            t.fAntennaAngle = floats[(k + 3) % nf];
            t.fAnimPhase = floats[(k + 5) % nf];
            t.fCameraDistance = floats[(k + 7) % nf];
            t.tSignFrame = ints[k % ni];
            t.tAnimStep = ints[(k + 1) % ni];
            t.lGroupPower = ints[(k + 2) % ni];
            t.nInfoText = ints[(k + 3) % ni];
            t.lLightIndex = ints[(k + 4) % ni];
            if (t.pfDeposits)
                for (int g = 0; g < g_Colony.nGoods; ++g) t.pfDeposits[g] = floats[(k + g) % nf];
        }
    for (int i = 0; i < app.nTerrainVertices; ++i) app.pTerrainVertices[i].vPos[1] = floats[i % nf];
    ASSERT_EQ(SaveFile_Write(&app, "odd.sav", 0), 1);
    // The tile keys and the corners, which hold nothing but these values.
    const std::string text = Between(Saved("odd.sav"), "[MAP_OBJEKT]", "[BUILDING_OBJECT_ID]");
    EXPECT_NE(text.find(" -0.000 "), std::string::npos);
    EXPECT_EQ(Digest(text), 0x77f3d4238b781af2ull) << std::hex << Digest(text);
}

}  // namespace
