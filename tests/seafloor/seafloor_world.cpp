// The sea-floor test world.
#include "seafloor/seafloor_world.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "app/input/kor_controls.h"
#include "app/object/app_globals.h"
#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/tools/tool_state.h"
#include "fixtures/seafloor_map.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_rows.h"
#include "ui/menu/menu.h"

// Builds the state a sea-floor test starts from and takes it down again. SetUp needs the folders
// before the paths, and the application object before KorTestApp_Init ties it to the fake device.
// NewMap and FlatMap then replace the current map, while the table helpers replace the building
// and colony tables, all held in globals or in app. TearDown frees these before it counts the
// device's live resources.
void SeafloorTest::SetUp() {
    ASSERT_TRUE(dir.MakeDir("game"));
    ASSERT_TRUE(dir.MakeDir("user"));
    ASSERT_TRUE(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()));
    KorSettings_Reset();
    app.reset(new CMyD3DApplication());
    KorTestApp_Init(app.get(), &device);

    g_nMapSize = KOR_MAP_SIZE_DEFAULT;
    g_ppMapRows = nullptr;
    g_fKorSeaLevel = 50.0f;
    g_dwFogColor = 0xFF0060A0;
    g_tNow = 0;
    g_nRandSeed = 1;
    g_nKorZoomSpeed = 100;
    g_nCursorMode = 0;
    g_nSelectedBuilding = -1;
    g_bInteriorView = 0;
    g_fCamera0 = g_fCamera1 = g_fCamera2 = g_fCamera3 = g_fCamera4 = g_fCamera5 = g_fCamera6 = 0.0f;
    g_fCursorTileCol = g_fCursorTileRow = -1.0f;
}

void SeafloorTest::TearDown() {
    FreeMap();
    FreeTables();
    KorSettings_Reset();
    // This count has to come after FreeMap, because buffers the map still holds would be reported
    // as leaks.
    EXPECT_EQ(device.LiveResources(), 0);
}

std::string SeafloorTest::Log(const char* name) const {
    std::string text = dir.ReadFile(std::string("user/logs/") + name), out;
    for (char ch : text) {
        if (ch != '\r') out += ch;
    }
    return out;
}

void SeafloorTest::NewMap(int n, DWORD now) {
    FreeMap();
    // The size and the clock must be in place before CreateNewMap runs, since it gets neither as
    // an argument.
    g_nMapSize = n;
    g_tNow = now;
    CMyD3DApplication_CreateNewMap(app.get());
}

void SeafloorTest::FlatMap(int n, int level) {
    FreeMap();
    g_nMapSize = n;
    g_ppMapRows = KorMap_NewRows(n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) g_ppMapRows[r][c].nHeight = level;
    // n tiles in a row need n + 1 corners, so a map of 11 tiles has 12 x 12 = 144 vertices.
    app->nTerrainVertices = (n + 1) * (n + 1);
    app->pTerrainVertices = (TerrainVertex*)calloc((size_t)app->nTerrainVertices, sizeof(TerrainVertex));
    App_BuildTerrainVertices(app.get());
}

void SeafloorTest::FreeMap() { KorTestMap_Free(app.get()); }

namespace {

// A colony table of the given entries, the text of each written by put.
template <class Put>
ColonyGoods* make_table(const std::vector<std::string>& texts, ColonyGoods* old, int* count, Put put) {
    // The previous table is freed first, so the caller must store the returned pointer at once, as
    // both setters do.
    free(old);
    *count = (int)texts.size();
    // The extra entry keeps the size above zero for an empty list, and calloc leaves the unused
    // fields of each entry zero.
    ColonyGoods* table = (ColonyGoods*)calloc(texts.size() + 1, sizeof(ColonyGoods));
    for (size_t i = 0; i < texts.size(); ++i) put(table[i], texts[i].c_str());
    return table;
}

}  // namespace

void SeafloorTest::SetGoods(const std::vector<std::string>& names) {
    g_Colony.pGoods = make_table(names, g_Colony.pGoods, &g_Colony.nGoods, [](ColonyGoods& g, const char* s) {
        snprintf(g.szName, sizeof g.szName, "%s", s);
    });
}

void SeafloorTest::SetTreasures(const std::vector<std::string>& keys) {
    g_Colony.pTreasures =
        make_table(keys, g_Colony.pTreasures, &g_Colony.nTreasures,
                   [](ColonyGoods& g, const char* s) { snprintf(g.szKey, sizeof g.szKey, "%s", s); });
}

::testing::AssertionResult SeafloorTest::EveryTileOnce() const {
    const int n = g_nMapSize;
    std::set<int> seen;
    for (int i = 0; i < KOR_LAND_TEXTURES; ++i) {
        const TerrainIndexList& l = app->aTerrainIndexLists[i];
        if (l.nCount % 6) return ::testing::AssertionFailure() << "list " << i << " holds part of a tile";
        for (unsigned k = 0; k < l.nCount; k += 6) {
            const uint16_t* p = l.pIndices + k;
            int a = p[0];
            // Corners are numbered row by row with n + 1 to a row, so a + n + 1 lies one row
            // further on. With n = 11 and a = 65 the six indices are 65, 77, 78, 65, 78, 66: two
            // triangles sharing the edge A to C.
            const int want[6] = {a, a + n + 1, a + n + 2, a, a + n + 2, a + 1};
            for (int j = 0; j < 6; ++j) {
                if (p[j] != (uint16_t)want[j]) {
                    return ::testing::AssertionFailure() << "list " << i << " group " << k / 6 << " index " << j;
                }
            }
            // The last corner of a row has no tile beyond it; a group starting there would join
            // the ends of two rows.
            if (a % (n + 1) == n) return ::testing::AssertionFailure() << "a far-column corner starts a tile";
            if (!seen.insert(a).second) return ::testing::AssertionFailure() << "corner " << a << " twice";
        }
    }
    // Repeated corners have already failed above, so the size of the set is the number of
    // different tiles listed.
    if (seen.size() != (size_t)n * n) return ::testing::AssertionFailure() << seen.size() << " tiles listed";
    return ::testing::AssertionSuccess();
}

void SeafloorTest::SetBuildingType(float height, const char* function) {
    // This also drops the goods and treasure tables, so a test that needs them must call SetGoods
    // or SetTreasures after this method.
    FreeTables();
    g_ppBuildings = (Building**)calloc(1, sizeof(Building*));
    g_ppBuildings[0] = (Building*)calloc(1, sizeof(Building));
    g_ppBuildings[0]->fHeight = height;
    snprintf(g_ppBuildings[0]->szFunction, sizeof g_ppBuildings[0]->szFunction, "%s", function);
    g_nBuildings = 1;
}

void SeafloorTest::PlaceBuilding(int row, int col) {
    // 0 is the index into g_ppBuildings, so SetBuildingType has to fill that entry for the tile to
    // refer to a type.
    Tile(row, col).nBuilding = 0;
    Tile(row, col).lBuildingId = 0;
}

void SeafloorTest::FreeTables() {
    if (g_ppBuildings) {
        for (int i = 0; i < g_nBuildings; ++i) {
            // pPositions belongs to the entry and must go before it. The pointers and counts are
            // cleared below, which lets this method run again without freeing anything twice.
            if (g_ppBuildings[i]) free(g_ppBuildings[i]->pPositions);
            free(g_ppBuildings[i]);
        }
        free(g_ppBuildings);
    }
    g_ppBuildings = nullptr;
    g_nBuildings = 0;
    free(g_Colony.pGoods);
    free(g_Colony.pTreasures);
    g_Colony.pGoods = g_Colony.pTreasures = nullptr;
    g_Colony.nGoods = g_Colony.nTreasures = 0;
}
