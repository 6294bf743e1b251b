// A colony of the demo data saved, read back and saved again gives the same file, on
// the smallest and the default map, tubes over tubes and buildings, raised and sloped
// ones included; a mission start file leaves out the date, the money and the messages
// and rebases the placement days.
#include "colony/saves/save_world.h"

#include "colony/harness/fake_services.h"

#include "app/object/app_globals.h"
#include "colony/calendar/calendar.h"
#include "colony/economy/colony.h"
#include "colony/layers/layers.h"
#include "colony/missions/mission.h"
#include "colony/placing/placing.h"
#include "colony/saves/kor_modsave.h"
#include "colony/tables/type_tables.h"
#include "creatures/store/terrain_objects.h"
#include "creatures/types/object_types.h"
#include "tools/demodata/demodata.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"
#include "seafloor/environment/kor_environment.h"
#include "seafloor/sandbox/kor_sandbox.h"
#include "seafloor/sea/kor_sea.h"
#include "creatures/wildlife/kor_wildlife.h"
#include "platform/runtime/kor_mods.h"

#include <gtest/gtest.h>

namespace {

// Where two files first differ, for a readable failure.
std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return "";
    size_t from = i > 60 ? i - 60 : 0;
    return "at byte " + std::to_string(i) + ":\n<<" + a.substr(from, 120) + ">>\n<<" + b.substr(from, 120) + ">>";
}

class SaveRoundTrip : public SaveWorld, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        SaveWorld::SetUp();
        KorSandbox_RegisterSaveExt();
        KorModSave_Register();
        KorSea_RegisterSaveExt();
        KorRaise_Register();
        KorEnvironment_RegisterSaveExt();
        KorLayer_Register();
    }

    // A colony with working buildings joined by tubes, upper-layer tubes over a tube
    // and over a building, a raised and a sloped tube, odd tile values, deposits,
    // treasure, a loan, research and the figures of a game under way.
    void BuildColony(int n) {
        ASSERT_TRUE(MakeMap(n));
        g_fCamera0 = g_fCamera2 = 31.5f;
        g_fCamera1 = 20.0f;
        g_fEffectsViewDistance = 180.0f;
        App_NewGame(nullptr);
        const int tube = ById(1), plant = ById(10), water = ById(11), oxygen = ById(12), dome = ById(20);
        const int line[] = {plant, tube, water, tube, oxygen, tube, dome};
        for (int i = 0; i < 7; ++i)
            ASSERT_EQ(App_PlaceBuilding(nullptr, line[i], 10, 4 + i, line[i] == tube ? 1 : 0), KOR_SITE_OK) << i;
        At(10, 4).nBuildPhase = 3;
        At(10, 4).bWorking = 1;
        // Upper tubes at stack level 2 over the tube at (10, 5) and 3 over the plant's
        // origin; a ground tube raised to 4; a straight tube raised to 2 and sloped.
        const struct { int level, row, col; } placed[] = {{2, 10, 5}, {3, 10, 4}, {4, 12, 5}, {2, 14, 5}};
        for (const auto& p : placed) {
            KorRaise_Step(p.level - g_nKorRaisePlace);
            ASSERT_EQ(App_PlaceBuilding(nullptr, tube, p.row, p.col, 0), KOR_SITE_OK) << p.row << "," << p.col;
        }
        KorRaise_Step(-KOR_STACK_MAX);
        KorRaise_SetSlope(14, 5, 9);
        ASSERT_EQ(KorRaise_Slope(14, 5), 9);
        ASSERT_EQ(KorLayer_StackLevel(10, 5), 2);
        ASSERT_EQ(KorLayer_StackLevel(10, 4), 3);
        KorLayer_Tile(1, 10, 4)->nBuildPhase = 3;
        KorLayer_Tile(1, 10, 4)->fPlacedDay = 99.5f;
        At(2, 3).tSignFrame = 123456;
        At(2, 3).tNightFrame = -7;
        At(2, 3).fAntennaAngle = 1.2345f;
        At(3, 3).fPlacedDay = 40.0f;
        snprintf(At(5, 5).szTreasure, sizeof At(5, 5).szTreasure, "%s", "");
        snprintf(At(5, 6).szTreasure, sizeof At(5, 6).szTreasure, "%s", "pearl");
        At(5, 6).bTreasureVisible = 1;
        KorTestColony_SetDeposit(6, 6, 0, 0.65f);
        g_fToday = 123.5f;
        g_fMoney = 98765.25f;
        g_fDayLength = 750.0f;
        g_fGeneralData1 = 1.25f;
        g_fKorSeaLevel = 62.5f;
        g_pLoans[1].fAmount = 30000.0f;
        g_pLoans[1].bActive = 1;
        if (g_nResearch > 0) g_pResearch[0].nState = 1;
        if (g_nWeapons > 0) g_pWeapons[0].lStock = 77;
        g_Colony.aCategory5to9[2].fMorale = 3.5f;
        snprintf(g_pPlayerProfile->szName, sizeof g_pPlayerProfile->szName, "%s", "Tester");
        // Two moving objects with ids past the generator's.
        ASSERT_TRUE(Demo_WriteObjects(DemoFolders{dir.Join("game"), dir.Join("user")}));
        if (!g_TerrainObjects.apLists) TerrainObjects_Construct(&g_TerrainObjects);
        ASSERT_EQ(TerrainObjects_LoadTypes(&g_TerrainObjects), 1);
        for (int i = 0; i < 2; ++i) {
            TerrainObject* o = WP3_AppendObject(&g_TerrainObjects, WP3_BucketOf(g_TerrainObjects.ppTypes[0]));
            ASSERT_NE(o, nullptr);
            o->nType = 0;
            o->lId = 500 + i;
            o->vPos[0] = 10.5f + (float)i;
            o->vPos[1] = 6.25f;
            o->vPos[2] = 12.0f;
            o->fHitPoints = 7.5f;
            if (!g_TerrainObjects.pppGrid) TerrainObjects_CreateGrid(&g_TerrainObjects);
            TerrainObjects_PlaceInGrid(&g_TerrainObjects, o);
        }
        g_lIdGenerator = 600;
        // Info texts the player never chose in this order, on buildings, on a bare tile
        // and on an upper tube.
        for (int i = 0; i < 4; ++i) At(10, 4 + i).nInfoText = 1 + i;
        At(0, 0).nInfoText = 4;
        KorLayer_Tile(1, 10, 4)->nInfoText = 2;
        // The demo lists' messages shown and queued, and the first demo mission current.
        ASSERT_TRUE(Demo_WriteMessages(DemoFolders{dir.Join("game"), dir.Join("user")}));
        LoadTextList(&g_Advisors, "advisors.txt");
        LoadTextList(&g_SpecialRequests, "special_requests.txt");
        ASSERT_GT(g_SpecialRequests.nMessages, 0);
        ASSERT_GT(g_Advisors.nMessages, 1);
        TextList_Show(&g_Advisors, 1, 0);
        TextList_Show(&g_Advisors, 1, 0);
        TextList_Show(&g_SpecialRequests, 0, 0);
        MissionList_Load(&g_MissionList, "missions.txt");
        ASSERT_EQ(MissionList_Select(&g_MissionList, "ID_mission1"), 0);
    }
    // One object of every type a save keeps, each with a light index of its own, also
    // the types that have no light and one below the lights' base; a treasure lies as
    // the game keeps it, under its tile's lowest corner.
    void AddObjectOfEveryType() {
        for (int t = 0; t < g_TerrainObjects.nTypes; ++t) {
            const TerrainObjectType* type = g_TerrainObjects.ppTypes[t];
            if (type->bDisabled || type->bInsideBuilding) continue;
            TerrainObject* o = WP3_AppendObject(&g_TerrainObjects, WP3_BucketOf(type));
            ASSERT_NE(o, nullptr);
            o->nType = t;
            o->lId = 520 + t;
            o->vPos[0] = 4.25f + 4.0f * (float)t;  // a grid cell of its own
            o->vPos[2] = 30.5f;
            o->nLight = 3 + 7 * t;
            TerrainObjects_PlaceInGrid(&g_TerrainObjects, o);
        }
        TerrainObjects_UpdateTreasureHeights(&g_TerrainObjects);
    }
    void TearDown() override {
        TextList_Destroy(&g_Advisors);
        TextList_Destroy(&g_SpecialRequests);
        MissionList_Free(&g_MissionList);
        TearDownGame();
        TerrainObjects_FreeTypes(&g_TerrainObjects);
        TerrainObjects_FreeGrid(&g_TerrainObjects);
        SaveWorld::TearDown();
    }
};

TEST_P(SaveRoundTrip, second_save_is_byte_identical) {
    BuildColony(GetParam());
    AddObjectOfEveryType();
    ASSERT_EQ(SaveFile_Write(&app, "one.sav", 0), 1);
    const std::string first = Saved("one.sav");
    ASSERT_NE(first.find("[END_SAVE_MISSION]"), std::string::npos);
    EXPECT_NE(first.find("[EXT] sea 1"), std::string::npos);
    EXPECT_NE(first.find("[CURRENT_MISSION] ID_mission1\n[MESSAGE_DATA_MISSION] \n[MISSION_MESSAGE_DATA]"),
              std::string::npos);
    EXPECT_NE(first.find("[MESSAGE_DATA_ADVISORS] \n[MISSION_MESSAGE_DATA]"), std::string::npos);

    TearDownGame();
    g_fMoney = 0.0f;
    g_fToday = 0.0f;
    g_fKorSeaLevel = 50.0f;
    // Levels left from before the load are replaced by the file's.
    KorLayer_SetStack(10, 5, 7);
    KorRaise_Set(12, 5, 1);
    KorRaise_SetSlope(14, 5, 0);
    ASSERT_EQ(SaveFile_Read(&app, "one.sav", 0), 1);
    EXPECT_EQ(SaveFile_FormatRead(), 2);
    EXPECT_EQ(g_nMapSize, GetParam());
    EXPECT_EQ(g_fMoney, 98765.25f);
    EXPECT_EQ(g_fToday, 123.5f);
    EXPECT_EQ(g_fKorSeaLevel, 62.5f);
    EXPECT_EQ(At(2, 3).tSignFrame, 123456);  // an int written as a float comes back exactly
    EXPECT_STREQ(At(5, 5).szTreasure, "");
    EXPECT_STREQ(At(5, 6).szTreasure, "pearl");
    EXPECT_EQ(At(10, 4).nBuilding, ById(10));
    EXPECT_EQ(g_ppBuildings[ById(1)]->nPlaced, 7);  // the line's three, two raised, two upper
    EXPECT_EQ(g_pLoans[1].fAmount, 30000.0f);
    EXPECT_STREQ(g_pPlayerProfile->szName, "Tester");
    const TerrainObject* o = TerrainObjects_FindById(&g_TerrainObjects, 501);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->vPos[0], 11.5f);
    EXPECT_EQ(o->fHitPoints, 7.5f);
    ASSERT_NE(g_MissionList.pCurrent, nullptr);
    EXPECT_STREQ(g_MissionList.pCurrent->szId, "ID_mission1");
    EXPECT_EQ(g_Advisors.ppMessages[1]->nShown, 2);
    EXPECT_EQ(g_Advisors.ppMessages[1]->nQueued, 2);
    EXPECT_EQ(g_SpecialRequests.ppMessages[0]->nQueued, 1);
    // The upper layer, the stack levels, the raise levels and the slope (the upper tube
    // over the ground one was placed with it, on the same day).
    for (const char* block : {"[EXT] layers 1", "[EXT] stacked 1", "[EXT] raised 1", "[EXT] sloped 1"})
        EXPECT_NE(first.find(block), std::string::npos) << block;
    const struct { int row, col, stack, phase; float day; } upper[] = {{10, 5, 2, 0, At(10, 5).fPlacedDay},
                                                                       {10, 4, 3, 3, 99.5f}};
    for (const auto& u : upper) {
        const MapTile* t = KorLayer_Tile(1, u.row, u.col);
        ASSERT_NE(t, nullptr) << u.row << "," << u.col;
        EXPECT_TRUE(KorLayer_IsTube(t->nBuilding)) << u.col;
        EXPECT_EQ(t->bOrigin, 1) << u.col;
        EXPECT_EQ(t->nBuildPhase, u.phase) << u.col;
        EXPECT_EQ(t->fPlacedDay, u.day) << u.col;
        EXPECT_EQ(KorLayer_StackLevel(u.row, u.col), u.stack) << u.col;
        EXPECT_GE(KorPos_Find(t->nBuilding, u.row, u.col, 1), 0) << u.col;
    }
    EXPECT_EQ(KorLayer_Tile(1, 12, 5)->nBuilding, -1);
    EXPECT_TRUE(KorLayer_IsTube(At(10, 5).nBuilding));
    EXPECT_EQ(KorRaise_Level(10, 5), 0);
    EXPECT_EQ(KorRaise_Level(12, 5), 4);
    EXPECT_EQ(KorRaise_Slope(12, 5), 0);
    EXPECT_EQ(KorRaise_Level(14, 5), 2);
    EXPECT_EQ(KorRaise_Slope(14, 5), 9);

    for (int i = 0; i < 4; ++i) EXPECT_EQ(At(10, 4 + i).nInfoText, 1 + i) << i;
    EXPECT_EQ(At(0, 0).nInfoText, 4);
    EXPECT_EQ(KorLayer_Tile(1, 10, 4)->nInfoText, 2);
    int objects = 0;
    for (int t = 0; t < g_TerrainObjects.nTypes; ++t) {
        const TerrainObjectType* type = g_TerrainObjects.ppTypes[t];
        if (type->bDisabled || type->bInsideBuilding) continue;
        const TerrainObject* typed = TerrainObjects_FindById(&g_TerrainObjects, 520 + t);
        ASSERT_NE(typed, nullptr) << t;
        EXPECT_EQ(typed->nType, t);
        EXPECT_EQ(typed->nLight, 3 + 7 * t) << t;
        EXPECT_EQ(typed->vPos[0], 4.25f + 4.0f * (float)t);
        ++objects;
    }
    EXPECT_GT(objects, 10);
    EXPECT_GT(g_nNextLightId, 3 + 7 * (g_TerrainObjects.nTypes - 1));

    ASSERT_EQ(SaveFile_Write(&app, "two.sav", 0), 1);
    const std::string second = Saved("two.sav");
    EXPECT_EQ(second.size(), first.size());
    EXPECT_EQ(FirstDifference(first, second), "");
}

INSTANTIATE_TEST_SUITE_P(MapSizes, SaveRoundTrip, ::testing::Values(21, 61),
                         [](const ::testing::TestParamInfo<int>& info) { return "n" + std::to_string(info.param); });

class SandboxRoundTrip : public SaveRoundTrip {
protected:
    void TearDown() override {
        KorWildlife_StartNewGame(0);
        g_SandboxList = MissionList{};
        KorMods_Free();
        KorSettings_Reset();
        SaveRoundTrip::TearDown();
    }
    Mission scenario = {};
};

// A sandbox game made with a mod writes every block a file may hold; each comes back
// and is written again as it was.
TEST_F(SandboxRoundTrip, a_sandbox_game_with_a_mod_keeps_every_block) {
    KorSettings_Reset();
    KorSandbox_RegisterSettings();
    KorSea_Register();
    KorEnvironment_RegisterSettings();
    KorWildlife_RegisterSettings();
    Mod("alpha", "mod.txt", "name=Alpha Pack\nversion=1\n");
    ASSERT_GE(EnableMods(), 1);
    KorSet_SetStr("sandbox.seed", "12345");
    KorSet_SetStr("sandbox.fish", "300");
    KorSet_SetStr("environment.time_of_day", "noon");
    // The menu starts the sandbox's choices before the colony is built.
    KorSandbox_StartNewGame(1);
    KorEnvironment_StartNewGame(1);
    KorWildlife_StartNewGame(1);
    BuildColony(21);
    AddObjectOfEveryType();
    snprintf(scenario.szId, sizeof scenario.szId, "ID_reef");
    g_MissionList.pCurrent = nullptr;
    g_SandboxList = MissionList{};
    g_SandboxList.pHead = g_SandboxList.pCurrent = &scenario;
    ASSERT_EQ(SaveFile_Write(&app, "all.sav", 0), 1);
    const std::string first = Saved("all.sav");
    for (const char* block : {"sandbox", "mods", "sea", "wildlife", "environment", "raised", "sloped", "layers",
                              "stacked"})
        EXPECT_NE(first.find(std::string("\n[EXT] ") + block + " 1\n"), std::string::npos) << block;

    // A mission played since: none of the sandbox's choices stay in force.
    KorSandbox_StartNewGame(0);
    KorEnvironment_StartNewGame(0);
    KorWildlife_StartNewGame(0);
    TearDownGame();
    ASSERT_EQ(SaveFile_Read(&app, "all.sav", 0), 1);
    EXPECT_EQ(g_SandboxList.pCurrent, &scenario);
    uint32_t seed = 0;
    EXPECT_EQ(KorSandbox_GameSeed(&seed), 1);
    EXPECT_EQ(seed, 12345u);
    ASSERT_EQ(SaveFile_Write(&app, "again.sav", 0), 1);
    EXPECT_EQ(FirstDifference(first, Saved("again.sav")), "");
}

TEST_F(SaveRoundTrip, id_generator_continues_past_the_objects_read) {
    BuildColony(21);
    g_lIdGenerator = 300;
    ASSERT_EQ(SaveFile_Write(&app, "ids.sav", 0), 1);
    TearDownGame();
    ASSERT_EQ(SaveFile_Read(&app, "ids.sav", 0), 1);
    EXPECT_EQ(g_lIdGenerator, 502);
}

TEST_F(SaveRoundTrip, looping_sounds_of_the_objects_read_play_again) {
    BuildColony(21);
    // The demo's supply submarine hums in a loop; the darters are silent.
    int sub = -1;
    for (int i = 0; i < g_TerrainObjects.nTypes; ++i)
        if (strcmp(g_TerrainObjects.ppTypes[i]->szModel, "supply_sub") == 0) sub = i;
    ASSERT_GE(sub, 0);
    TerrainObjects_FindById(&g_TerrainObjects, 501)->nType = sub;
    ASSERT_EQ(SaveFile_Write(&app, "hum.sav", 0), 1);
    TearDownGame();
    KorFakes_Reset();
    ASSERT_EQ(SaveFile_Read(&app, "hum.sav", 0), 1);
    const std::vector<std::string> played = KorFakes_Calls("sound3d");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], "sound3d engine_hum.wav owner=501");
}

using MissionStartFile = SaveRoundTrip;

// The mission named in the file is started again: its own funds apply, not the
// file's money (the first demo mission starts with 5000 and no start date).
TEST_F(MissionStartFile, leaves_out_date_money_and_messages_and_rebases_placement_days) {
    BuildColony(21);
    g_fToday = 100.0f;
    At(3, 3).fPlacedDay = 40.0f;
    At(3, 4).fPlacedDay = 0.0f;
    ASSERT_EQ(SaveFile_Write(&app, "m1.msf", 1), 1);
    const std::string text = Saved("m1.msf", 1);
    for (const char* absent : {"[COLONY_GENERAL_DATA]", "[COLONY_GENERAL_DATA_1]", "[MESSAGE_DATA"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    EXPECT_NE(text.find("[COLONY_TIME] 100.000000"), std::string::npos);

    TearDownGame();
    g_fToday = 500.0f;  // the mission's start date
    g_fMoney = 4242.0f;
    ASSERT_EQ(SaveFile_Read(&app, "m1.msf", 1), 1);
    EXPECT_EQ(g_fToday, 500.0f);
    EXPECT_EQ(g_fMoney, 5000.0f);
    EXPECT_EQ(At(3, 3).fPlacedDay, 440.0f);
    EXPECT_EQ(At(3, 4).fPlacedDay, 0.0f);
}

TEST_F(MissionStartFile, saved_game_read_as_mission_keeps_the_missions_money) {
    BuildColony(21);
    ASSERT_EQ(SaveFile_Write(&app, "g.sav", 0), 1);
    ASSERT_TRUE(dir.WriteFile("user/missions/g.msf", Saved("g.sav")));
    TearDownGame();
    g_fMoney = 4242.0f;
    g_fToday = 7.0f;
    ASSERT_EQ(SaveFile_Read(&app, "g.msf", 1), 1);
    EXPECT_EQ(g_fMoney, 5000.0f);
    EXPECT_EQ(g_fToday, 7.0f);
}

}  // namespace

namespace {

class SaveMission : public SaveWorld {
protected:
    void SetUp() override {
        SaveWorld::SetUp();
        mission = static_cast<Mission*>(calloc(1, sizeof(Mission)));
        snprintf(mission->szId, sizeof mission->szId, "ID_deep");
        g_MissionList.pHead = g_MissionList.pCurrent = mission;
    }
    void TearDown() override {
        g_MissionList.pHead = g_MissionList.pCurrent = nullptr;
        free(mission);
        SaveWorld::TearDown();
    }
    Mission* mission = nullptr;
};

TEST_F(SaveMission, the_current_mission_is_named_and_selected_again) {
    ASSERT_TRUE(MakeMap(21));
    ASSERT_EQ(SaveFile_Write(&app, "c.sav", 0), 1);
    EXPECT_NE(Saved("c.sav").find("[MAP_SIZE] 21\n[CURRENT_MISSION] ID_deep\n[MESSAGE_DATA_MISSION] \n"),
              std::string::npos);
    ASSERT_EQ(SaveFile_Write(&app, "c.msf", 1), 1);
    EXPECT_NE(Saved("c.msf", 1).find("[CURRENT_MISSION] ID_deep\n[COLONY_NUM_RESOURCES]"), std::string::npos);
    g_MissionList.pCurrent = nullptr;
    TearDownGame();
    ASSERT_EQ(SaveFile_Read(&app, "c.sav", 0), 1);
    EXPECT_EQ(g_MissionList.pCurrent, mission);
    EXPECT_EQ(g_nMapSize, 21);
}

}  // namespace
