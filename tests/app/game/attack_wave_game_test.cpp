// The second demo mission played through the program's own main loop under both rule
// sets: started from the mission list once the first is won, the demo colony laid out
// along the ridge with a defence tower at its eastern end, and the frames run at a
// fixed clock and seed until the mission is decided. The script's raiders come in from
// the east, the tower's torpedoes shoot both down, the colony stands and the mission
// is won before its deadline; its box leads back to the main menu.
#include <gtest/gtest.h>

#include <string>

#include "app/game/scripted_game.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/missions/mission.h"
#include "colony/placing/placing.h"
#include "creatures/store/terrain_objects.h"
#include "creatures/types/object_types.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/map/map_tile.h"

namespace {

class AttackWaveGame : public ScriptedGame, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ScriptedGame::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        KorSet_SetStr("game.rules", GetParam() ? "fixed" : "original");
    }
    void TearDown() override {
        ScriptedGame::TearDown();
        g_bFixedRules = 0;
    }

    static int Enemies() {
        int n = 0;
        for (int b = 0; b < KOR_BUCKETS; ++b)
            for (TerrainObject* o = TerrainObjects_Head(&g_TerrainObjects, b); o; o = o->pNext)
                if (o->nType >= 0 && o->nType < g_TerrainObjects.nTypes && g_TerrainObjects.ppTypes[o->nType]->bEnemy)
                    ++n;
        return n;
    }
    // The second mission from the main menu, as a player who has won the first.
    void StartSecondMission() {
        LeaveTitle();
        ClickButton("_mainmenu", "mainmenu_start");
        ASSERT_TRUE(Shown("_player"));
        Mission* first = MissionList_Find(&g_MissionList, "ID_mission1");
        ASSERT_NE(first, nullptr);
        first->bCompleted = 1;
        ClickButton("_player", "ID_mission2");
        ASSERT_STREQ(MissionList_GetCurrentId(&g_MissionList), "ID_mission2");
        ClickButton("_player", "start_mission");
        Frame();
        ASSERT_EQ(g_bAtMainMenu, 0);
        ASSERT_NE(g_ppMapRows, nullptr) << "the mission's start file";
    }
};

TEST_P(AttackWaveGame, TheDefenceTowerShootsDownTheRaidersAndTheMissionIsWon) {
    StartSecondMission();
    if (HasFatalFailure()) return;
    zr_srand(2040);

    // Power, water and oxygen for the dome, whose people and the plant's power work
    // the tower, in a row on the flat top of the ridge (row 10), joined by tubes; laid
    // out before the first second's check of the objectives, which loses a mission to
    // kill all enemies while no building they aim at stands.
    const int tube = ById(1), plant = ById(10), water = ById(11), oxygen = ById(12), dome = ById(20),
              tower = ById(50);
    const int line[] = {plant, tube, water, tube, oxygen, tube, dome, tube, tower};
    const int row = 10, col = 3, towerCol = col + 8;
    for (int i = 0; i < 9; ++i) {
        ASSERT_GE(line[i], 0);
        ASSERT_EQ(App_PlaceBuilding(&g_App, line[i], row, col + i, line[i] == tube ? 1 : 0), KOR_SITE_OK) << i;
    }
    ASSERT_EQ(g_ppBuildings[tower]->bArmed, 1) << "the torpedo is a shot type";

    // 30 ms frames: one object step each, the triggers every ninth or so.
    int most = 0, frames = 0;
    float firstKill = 0.0f;
    for (; frames < 3000 && MissionList_GetResult(&g_MissionList) == 0; ++frames) {
        Frame(30);
        if (HasFatalFailure()) return;
        const int now = Enemies();
        if (now > most) most = now;
        if (firstKill == 0.0f) firstKill = g_Colony.fKillScore;
    }
    Frame(30);  // the box of the decided mission
    EXPECT_EQ(most, 2) << "the script's wave of two raiders";
    EXPECT_EQ(Enemies(), 0);
    EXPECT_EQ(g_nEnemyObjects, 0);
    EXPECT_GT(firstKill, 0.0f) << "shot down, not flown away";
    EXPECT_FLOAT_EQ(g_Colony.fKillScore, 2.0f * firstKill) << "both";
    EXPECT_EQ(MissionList_GetResult(&g_MissionList), 1) << "won after " << frames << " frames";
    EXPECT_TRUE(Shown("mission_complete"));

    // The colony stands: every building still placed, the tower still working.
    for (int t : {plant, water, oxygen, dome, tower}) EXPECT_EQ(g_ppBuildings[t]->nPlaced, 1) << t;
    EXPECT_EQ(g_ppBuildings[tube]->nPlaced, 4);
    EXPECT_EQ(g_ppMapRows[row][towerCol].bWorking, 1);
    EXPECT_GT(g_fMoney, 0.0f);

    // The won box leads back to the main menu.
    ClickButton("mission_complete", "back_main");
    Frame();
    EXPECT_EQ(g_bAtMainMenu, 1);
}

INSTANTIATE_TEST_SUITE_P(Rules, AttackWaveGame, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? std::string("fixed") : std::string("original"); });

}  // namespace
