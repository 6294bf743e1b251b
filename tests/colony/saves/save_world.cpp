// The saved-game tests' colony on the demo data.
#include "colony/saves/save_world.h"

#include "colony/saves/save_ext.h"
#include "colony/tables/type_tables.h"
#include "platform/runtime/kor_path.h"
#include "tools/demodata/demodata.h"

// Builds and clears the small colony that the saved-game tests write and read back. SetUp writes
// the demo tables and building types under the base fixture's folder before loading them, so the
// base must be set up first. A test then calls MakeMap to fill app with terrain, and TearDownGame
// empties the game between a save and a load. Saved and PutSave reach the save files directly,
// past the game's own reader and writer.
void SaveWorld::SetUp() {
    ColonyDataTest::SetUp();
    KorTestColony_Begin();
    SaveExt_ResetRegistry();
    memset(&app, 0, sizeof app);
    app.nLandTextures = 3;
    DemoFolders folders{dir.Join("game"), dir.Join("user")};
    ASSERT_TRUE(Demo_WriteTables(folders));
    ASSERT_TRUE(Demo_WriteBuildings(folders));
    LoadTypeTables();
    CMyD3DApplication_LoadBuildingTypes();
    ASSERT_GT(g_nBuildings, 0);
    free(g_pPlayerProfile);
    g_pPlayerProfile = Profile_New();
    ASSERT_NE(g_pPlayerProfile, nullptr);
}

void SaveWorld::TearDown() {
    TearDownGame();
    free(app.pTerrainVertices);
    free(g_pPlayerProfile);
    g_pPlayerProfile = nullptr;
    SaveExt_ResetRegistry();
    KorTestColony_End();
    ColonyDataTest::TearDown();
}

bool SaveWorld::MakeMap(int n) {
    if (!KorTestColony_MakeMap(n)) return false;
    const int side = n + 1;
    // SetUp zeroed app, so this frees nothing on the first map and the old corners on a later one.
    free(app.pTerrainVertices);
    app.pTerrainVertices = static_cast<TerrainVertex*>(calloc((size_t)(side * side), sizeof(TerrainVertex)));
    if (!app.pTerrainVertices) return false;
    app.nTerrainVertices = side * side;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            TerrainVertex& v = app.pTerrainVertices[r * side + c];
            v.vPos[0] = 3.0f * (float)c;
            v.vPos[2] = 3.0f * (float)r;
            // The remainder is 0 to 4, so heights run from 4.8 to 5.3; row 1, column 2 gives 13 %
            // 5 = 3, hence 5.175.
            v.vPos[1] = 4.8f + 0.125f * (float)((r * 7 + c * 3) % 5);
        }
    for (int i = 0; i < app.nLandTextures; ++i) {
        TerrainIndexList& l = app.aTerrainIndexLists[i];
        l.nCount = 6 * (unsigned)(i + 1);
        l.pIndices = static_cast<uint16_t*>(calloc(l.nCount, sizeof(uint16_t)));
        if (!l.pIndices) return false;
        // The modulo keeps each index on an existing corner: with n = 21 there are 484, so j = 14
        // in list 0 gives 518 % 484 = 34.
        for (unsigned j = 0; j < l.nCount; ++j) l.pIndices[j] = (uint16_t)((j * 37 + (unsigned)i) % (unsigned)(side * side));
    }
    // The tile levels follow the corners, as after every change of the terrain.
    App_UpdateTerrainNormals(&app);
    return true;
}

std::string SaveWorld::Saved(const std::string& name, int kind) const {
    const std::string text = dir.ReadFile(std::string("user/") + (kind ? "missions/" : "save_game/") + name);
    std::string lf;
    // Only a CR directly before an LF is dropped; a lone CR stays, so comparisons still see it.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lf += text[i];
    return lf;
}

void SaveWorld::PutSave(const std::string& name, const std::string& text, int kind) const {
    ASSERT_TRUE(dir.WriteFile(std::string("user/") + (kind ? "missions/" : "save_game/") + name, text));
}

void SaveWorld::TearDownGame() { KorTestColony_ClearForLoad(&app); }
