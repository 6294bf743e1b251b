// The second demo mission played through the program's own main loop under both rule
// sets: started from the mission list once the first is won, the demo colony laid out
// along the ridge with a defence tower at its eastern end, and the frames run at a
// fixed clock and seed until the mission is decided. The script's raiders come in from
// the east, the tower's torpedoes shoot both down, the colony stands and the mission
// is won before its deadline; its box leads back to the main menu. The patrol
// submarine the tower makes leaves it and goes after the raiders.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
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
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"
#include "tools/demodata/demodata.h"
#include "ui/actions/actions.h"
#include "ui/menu/menu.h"

namespace {

class AttackWaveGame : public ScriptedGame, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ScriptedGame::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The objects' models, whose boxes the steering and the hits measure.
        ASSERT_TRUE(Demo_WriteObjectModels(DemoFolders{m_dir.Join("game"), m_dir.Join("user")}));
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
        zr_srand(2040);
    }
    // Power, water and oxygen for the dome, whose people and the plant's power work
    // the tower, in a row on the flat top of the ridge (row 10), joined by tubes; laid
    // out before the first second's check of the objectives, which loses a mission to
    // kill all enemies while no building they aim at stands.
    void LayOutColony() {
        const int tube = ById(1);
        const int line[] = {ById(10), tube, ById(11), tube, ById(12), tube, ById(20), tube, ById(50)};
        for (int i = 0; i < 9; ++i) {
            ASSERT_GE(line[i], 0);
            ASSERT_EQ(App_PlaceBuilding(&g_App, line[i], row, col + i, line[i] == tube ? 1 : 0), KOR_SITE_OK) << i;
        }
    }

    // A button of the tile panel clicked while the cursor is on the tower.
    static void TileClick(const char* name) {
        g_fCursorTileRow = (float)row + 0.5f;
        g_fCursorTileCol = (float)towerCol + 0.5f;
        CButton button{};
        snprintf(button.szName, sizeof button.szName, "%s", name);
        BOOL leftClick = TRUE;
        InGame_OnClick(Menu_Find(g_App.pMenus, "inf"), &button, &leftClick, &g_App.pMenus);
    }
    static TerrainObject* Object(int32_t id) {
        for (int b = 0; b < KOR_BUCKETS; ++b)
            for (TerrainObject* o = TerrainObjects_Head(&g_TerrainObjects, b); o; o = o->pNext)
                if (o->lId == id) return o;
        return nullptr;
    }

    static const int row = 10, col = 3, towerCol = col + 8;
};

TEST_P(AttackWaveGame, TheDefenceTowerShootsDownTheRaidersAndTheMissionIsWon) {
    StartSecondMission();
    if (HasFatalFailure()) return;
    LayOutColony();
    if (HasFatalFailure()) return;
    const int tube = ById(1), plant = ById(10), water = ById(11), oxygen = ById(12), dome = ById(20),
              tower = ById(50);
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

// The tile panel's "make" on the working tower launches its patrol submarine, paid
// for; with the tower switched off from the same panel, the submarine leaves the tower
// along its way out and goes after a raider.
TEST_P(AttackWaveGame, TheTowersPatrolSubmarineLeavesItAndHuntsTheRaiders) {
    StartSecondMission();
    if (HasFatalFailure()) return;
    LayOutColony();
    if (HasFatalFailure()) return;
    for (int f = 0; f < 600 && !g_ppMapRows[row][towerCol].bWorking; ++f) Frame(30);
    ASSERT_EQ(g_ppMapRows[row][towerCol].bWorking, 1);
    // Two seconds on, so that torpedoes the tower fired as it started (when the raiders
    // came first) are out of the way: the tower's shots hit any object but its own.
    for (int f = 0; f < 70; ++f) Frame(30);

    const float money = g_fMoney;
    TileClick("make");
    TileClick("inf_off");
    const TerrainObject* sub = nullptr;
    for (int b = 0; b < KOR_BUCKETS; ++b)
        for (TerrainObject* o = TerrainObjects_Head(&g_TerrainObjects, b); o; o = o->pNext)
            if (const TerrainObjectType* t = TerrainObjects_TypeOf(&g_TerrainObjects, o))
                if (strcmp(t->szModel, "patrol_sub") == 0) sub = o;
    ASSERT_NE(sub, nullptr) << "made";
    const TerrainObjectType* type = TerrainObjects_TypeOf(&g_TerrainObjects, sub);
    EXPECT_EQ(sub->nState, 30) << "leaving the tower";
    EXPECT_FLOAT_EQ(g_fMoney, money - type->fCost);
    EXPECT_GT(sub->lAmmunition, 0) << "armed";
    const int32_t id = sub->lId;

    bool left = false, hunted = false;
    for (int f = 0; f < 2000 && !hunted; ++f) {
        Frame(30);
        if (HasFatalFailure()) return;
        sub = Object(id);
        if (!sub) break;
        left = left || sub->nState != 30;
        hunted = hunted || sub->nState == 41 || sub->nState == 42;
    }
    ASSERT_NE(sub, nullptr) << "still there";
    EXPECT_TRUE(left);
    EXPECT_TRUE(hunted) << "chased a raider";
    EXPECT_EQ(g_ppMapRows[row][towerCol].bWorking, 0) << "the tower stayed off";
}

INSTANTIATE_TEST_SUITE_P(Rules, AttackWaveGame, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? std::string("fixed") : std::string("original"); });

}  // namespace
