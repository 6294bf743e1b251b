// The demo missions' start files come from the game's own save writer: each starts its
// mission on the prepared map, saves back byte for byte and holds every key the writer
// writes into a mission start file. The first starts on an empty map; the second with
// its guarded colony finished and working, the defence tower at its west end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/demostarts/demo_starts.h"
#include "app/object/app_object.h"
#include "app/services/install_services.h"
#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/missions/mission.h"
#include "colony/placing/placing.h"
#include "colony/saves/save_file.h"
#include "colony/tables/type_tables.h"
#include "creatures/store/terrain_objects.h"
#include "fixtures/d3d_app_env.h"
#include "seafloor/map/map_tile.h"
#include "tools/demodata/demodata.h"

namespace {

// The keys of a mission start file, in the order written; the building keys stand
// once for every building type's block.
const char* const kKeys[] = {
    "[SAVE_FORMAT]", "[CAMERA]", "[MAP_SIZE]", "[CURRENT_MISSION]", "[COLONY_NUM_RESOURCES]",
    "[COLONY_NUM_TREASURE]", "[COLONY_TIME]", "[COLONY_ID_POSTAVLJENIH]", "[COLONY_ID_GRUPE]", "[COLONY_DATA]",
    "[COLONY_DATA_PERCENT]", "[COLONY_DATA_BASIC]", "[COLONY_DATA_DEFICIT]", "[COLONY_DATA_TOTAL_REQ]",
    "[MAP_OBJEKT]", "[MAP_ID]", "[MAP_ID_POSTAVLJENIH]", "[MAP_TIP_POLJA]", "[MAP_KOLICINA_RESURSA]",
    "[MAP_TREASURE]", "[MAP_TREASURE_VISIBLE]", "[MAP_DOCKING]", "[MAP_POLJE_NAKOSENO]",
    "[MAP_VRIJEME_POSTAVLJANJA]", "[MAP_FAZA_IZGRADNJE]", "[MAP_SPOJENO_S]", "[MAP_SPOJENO_V]", "[MAP_SPOJENO_K]",
    "[MAP_SPOJENO_LJ]", "[MAP_ID_GRUPE]", "[MAP_KUT_ANTENA]", "[MAP_FAZA_ANIMACIJE]", "[MAP_FAZA_REKLAME]",
    "[MAP_VRIJEME_REKLAME]", "[MAP_FAZA_REKLAME_S]", "[MAP_VRIJEME_REKLAME_S]", "[MAP_VRIJEME_TEXTURE_NIGHT]",
    "[MAP_TRENUNTNA_TEXTURA_NIGHT]", "[MAP_ROTIRAN]", "[MAP_VRIJEME_POMAKA]", "[MAP_D]", "[MAP_VIDLJIV]",
    "[MAP_WORKING]", "[MAP_WORKING_ENABLED]", "[MAP_INDEX_INFO]", "[MAP_INDEX_SVJETLA]", "[TOCKE_ZEMLJISTA]",
    "[BUILDING_OBJECT_ID]", "[BUILDING_OBJEKTI_NA_MAPI]", "[BUILDING_BROJ_AKTIVNIH_OBJEKATA_NA_MAPI]",
    "[BUILDING_COST]", "[BUILDING_COST_PERCENT_MODIFIER]", "[BUILDING_COST_MODIFIER]", "[BUILDING_BUILD_TIME]",
    "[BUILDING_BUILD_TIME_PERCENT_MODIFIER]", "[BUILDING_BUILD_TIME_MODIFIER]", "[BUILDING_SERVICE_LIFE]",
    "[BUILDING_SERVICE_LIFE_PERCENT_MODIFIER]", "[BUILDING_SERVICE_LIFE_MODIFIER]", "[END_BUILDING]",
    "[INDEXI_ZEMLJISTA]", "[COLONY_EXPENSES_INV]", "[COLONY_EXPENSES_INCOME]", "[COLONY_NO_DATA]", "[GAME_SPEED]",
    "[COLONY_SUM_DATA]", "[COLONY_RESOURCES_DATA]", "[COLONY_TREASURE_DATA]", "[COLONY_TIME_DATA]",
    "[PLAYER_NAME]", "[ID_GENERATOR]", "[RESEARCH_DATA]", "[LOAN_DATA]", "[COLONY_PERSONEL_DATA]",
    "[WEAPONS_DATA]", "[END_SAVE_MISSION]"};
// Keys of saved games only, and the sandbox entry a mission has none of.
const char* const kAbsent[] = {"[MESSAGE_DATA_MISSION]", "[CURRENT_SANDBOX]", "[COLONY_GENERAL_DATA]",
                               "[COLONY_GENERAL_DATA_1]", "[MESSAGE_DATA_ADVISORS]", "[MESSAGE_DATA_COMMENTS]",
                               "[MESSAGE_DATA_REQUEST]"};

// The mission, its start file, the height of the map's first corner, the building
// type ids along row 10 from column 0 (none: an empty map).
struct Start {
    const char* id;
    const char* file;
    float fCorner;
    std::vector<int32_t> colony;
};
const Start kStarts[] = {{"ID_mission1", "ID_mission1.msf", 1.6f * 6, {}},
                         {"ID_mission2", "ID_mission2.msf", 1.6f * 3, {50, 1, 20, 1, 12, 1, 11, 1, 10}}};
const int kColonyRow = 10, kColonyCol = 0;

class DemoStarts : public KorD3DAppTest {
protected:
    void SetUp() override {
        KorD3DAppTest::SetUp();
        App_InstallServices();
        const DemoFolders folders{m_dir.Join("game"), m_dir.Join("user")};
        for (auto write : {Demo_WriteLayout, Demo_WriteTables, Demo_WriteBuildings, Demo_WriteObjects, Demo_WriteMessages})
            ASSERT_TRUE(write(folders));
        CMyD3DApplication_Construct(&g_App);
        ASSERT_EQ(KorDemoStarts_WriteAll(&g_App), 1);
        LoadTypeTables();
        CMyD3DApplication_LoadBuildingTypes();
        MissionList_Load(&g_MissionList, "missions.txt");
    }
    void TearDown() override {
        TerrainObjects_DeleteAll(&g_TerrainObjects);
        CMyD3DApplication_FreeMap(&g_App);
        MissionList_Free(&g_MissionList);
        BuildingTypes_Free();
        TypeTables_Free();
        KorD3DAppTest::TearDown();
    }
    std::string File(const std::string& name) const { return m_dir.ReadFile("user/missions/" + name); }
};

TEST_F(DemoStarts, each_file_starts_its_mission_and_saves_back_the_same) {
    for (const Start& s : kStarts) {
        SCOPED_TRACE(s.id);
        // As the main menu starts the mission, then reads its start file.
        App_NewGame(&g_App);
        CMyD3DApplication_FreeMap(&g_App);
        ASSERT_EQ(MissionList_Select(&g_MissionList, s.id), 0);
        MissionList_StartCurrent(&g_MissionList);
        const float funds = g_fMoney;
        EXPECT_EQ(SaveFile_Check(s.file, 1), 1);
        ASSERT_EQ(SaveFile_Read(&g_App, s.file, 1), 1);
        EXPECT_EQ(g_nMapSize, 21);
        EXPECT_EQ(g_fMoney, funds) << "the mission's own funds";
        EXPECT_STREQ(MissionList_GetCurrentId(&g_MissionList), s.id);
        EXPECT_FLOAT_EQ(g_App.pTerrainVertices[0].vPos[1], s.fCorner);
        int placed = 0;
        for (int i = 0; i < g_nBuildings; ++i) placed += g_ppBuildings[i]->nPlaced;
        EXPECT_EQ(placed, (int)s.colony.size());
        for (size_t i = 0; i < s.colony.size(); ++i) {
            const MapTile& tile = g_ppMapRows[kColonyRow][kColonyCol + i];
            SCOPED_TRACE(i);
            EXPECT_EQ(tile.lBuildingId, s.colony[i]);
            EXPECT_EQ(tile.nBuildPhase, 3) << "finished";
            EXPECT_EQ(tile.bWorking, 1);
        }
        for (int b = 0; b < KOR_BUCKETS; ++b) EXPECT_EQ(TerrainObjects_Head(&g_TerrainObjects, b), nullptr);

        ASSERT_EQ(SaveFile_Write(&g_App, "again.msf", 1), 1);
        EXPECT_TRUE(File(s.file) == File("again.msf")) << "the file and its save after a load differ";
    }
}

TEST_F(DemoStarts, each_file_holds_every_key_of_a_mission_start_file) {
    for (const Start& s : kStarts) {
        SCOPED_TRACE(s.id);
        std::istringstream words(File(s.file));
        std::string word;
        int found[sizeof kKeys / sizeof kKeys[0]] = {};
        bool absent = true;
        while (words >> word) {
            for (size_t k = 0; k < sizeof kKeys / sizeof kKeys[0]; ++k) found[k] += word == kKeys[k];
            for (const char* key : kAbsent) absent = absent && word != key;
        }
        for (size_t k = 0; k < sizeof kKeys / sizeof kKeys[0]; ++k) EXPECT_GE(found[k], 1) << kKeys[k];
        EXPECT_EQ(found[sizeof kKeys / sizeof kKeys[0] - 1], 1) << "one end key";
        EXPECT_TRUE(absent) << "a saved game's key in a mission start file";
    }
}

}  // namespace
