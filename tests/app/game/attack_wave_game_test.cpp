// The second demo mission played through the program's own main loop under both rule
// sets: started from the mission list once the first is won, on its start file's
// colony along the ridge with a defence tower at its western end, and the frames run
// at a fixed clock and seed until the mission is decided. A player who only waits at
// the fastest speed sees the script's raiders come over the map toward the colony;
// the tower's torpedoes shoot both down, the colony stands and the mission is won
// before its deadline; its box leads back to the main menu. The patrol submarine the
// tower makes, launched from the tile panel, leaves it and goes after the raiders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "app/game/scripted_game.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/missions/mission.h"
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

    // The enemies, or those of one model.
    static int Enemies(const char* model = nullptr) {
        int n = 0;
        for (int b = 0; b < KOR_BUCKETS; ++b)
            for (TerrainObject* o = TerrainObjects_Head(&g_TerrainObjects, b); o; o = o->pNext)
                if (o->nType >= 0 && o->nType < g_TerrainObjects.nTypes && g_TerrainObjects.ppTypes[o->nType]->bEnemy &&
                    (!model || strcmp(g_TerrainObjects.ppTypes[o->nType]->szModel, model) == 0))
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
    // The start file's colony on the flat top of the ridge (row 10): power, water and
    // oxygen for the dome, whose people and the plant's power work the tower, joined by
    // tubes, every one finished and working.
    void ExpectColony() {
        const int tube = ById(1);
        const int line[] = {ById(50), tube, ById(20), tube, ById(12), tube, ById(11), tube, ById(10)};
        for (int i = 0; i < 9; ++i) {
            ASSERT_GE(line[i], 0);
            EXPECT_EQ(g_ppMapRows[row][col + i].nBuilding, line[i]) << i;
            EXPECT_EQ(g_ppMapRows[row][col + i].bWorking, 1) << i;
        }
    }
    // Whether an enemy is over the map.
    static bool EnemyOnMap() {
        const float side = (float)g_nMapSize * KOR_TILE_SIZE;
        for (int b = 0; b < KOR_BUCKETS; ++b)
            for (TerrainObject* o = TerrainObjects_Head(&g_TerrainObjects, b); o; o = o->pNext)
                if (o->nType >= 0 && o->nType < g_TerrainObjects.nTypes && g_TerrainObjects.ppTypes[o->nType]->bEnemy &&
                    o->vPos[0] >= 0.0f && o->vPos[0] <= side && o->vPos[2] >= 0.0f && o->vPos[2] <= side)
                    return true;
        return false;
    }
    // Where every enemy was first seen, by id.
    static void NoteFirstSeen(std::map<int32_t, std::pair<float, float>>* seen) {
        for (int b = 0; b < KOR_BUCKETS; ++b)
            for (TerrainObject* o = TerrainObjects_Head(&g_TerrainObjects, b); o; o = o->pNext)
                if (o->nType >= 0 && o->nType < g_TerrainObjects.nTypes && g_TerrainObjects.ppTypes[o->nType]->bEnemy)
                    seen->emplace(o->lId, std::make_pair(o->vPos[0], o->vPos[2]));
    }
    // Whether every enemy seen before has come from there straight toward the middle of
    // the map (within 25 degrees): heading for the colony rather than past it.
    static bool HeadingForTheMiddle(const std::map<int32_t, std::pair<float, float>>& seen) {
        const float middle = (float)g_nMapSize * KOR_TILE_SIZE / 2.0f;
        int moved = 0;
        for (const auto& s : seen) {
            const TerrainObject* o = Object(s.first);
            if (!o) continue;
            const float dx = o->vPos[0] - s.second.first, dz = o->vPos[2] - s.second.second;
            const float mx = middle - s.second.first, mz = middle - s.second.second;
            const float step = std::sqrt(dx * dx + dz * dz), way = std::sqrt(mx * mx + mz * mz);
            if (step < 1.0f) continue;
            if ((dx * mx + dz * mz) / (step * way) < 0.9f) return false;
            ++moved;
        }
        return moved > 0;
    }

    // The view scrolled west over the tower, which stands at the map's edge, and the
    // tower picked on the screen, so that the tile panel is about it.
    void PickTower() {
        g_fCamera0 -= 30.0f;
        g_fCamera3 -= 30.0f;
        Frame();
        const std::pair<float, float> at = ScreenOf(row, towerCol);
        ASSERT_GE(at.first, 0.0f) << "the tower is in view";
        Click(at.first, at.second);
        ASSERT_EQ((int)g_fCursorTileRow, row);
        ASSERT_EQ((int)g_fCursorTileCol, towerCol);
        ASSERT_TRUE(Shown("inf"));
    }
    // A switch of the tile panel the demo menus do not show, sent as its click.
    static void TileSwitch(const char* name) {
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

    static constexpr int row = 10, col = 0, towerCol = col;
};

// A player who starts the mission and only waits at the fastest speed wins it: the
// start file's tower holds the colony.
TEST_P(AttackWaveGame, TheDefenceTowerShootsDownTheRaidersAndAPlayerWhoOnlyWaitsWins) {
    StartSecondMission();
    if (HasFatalFailure()) return;
    ExpectColony();
    if (HasFatalFailure()) return;
    const int tube = ById(1), plant = ById(10), water = ById(11), oxygen = ById(12), dome = ById(20),
              tower = ById(50);
    ASSERT_EQ(g_ppBuildings[tower]->bArmed, 1) << "the torpedo is a shot type";

    ClickButton("bar", "gamespeed_4");
    // 30 ms frames: one object step each, the triggers every ninth or so. A raider is
    // shot down when one leaves with the kill score up by at least its own worth (its
    // drones count less).
    const float raiderWorth = 25.0f;
    int most = 0, frames = 0, raiders = 0, shot = 0;
    float score = 0.0f;
    std::map<int32_t, std::pair<float, float>> seen;
    bool heading = false, entered = false;
    for (; frames < 6000 && MissionList_GetResult(&g_MissionList) == 0; ++frames) {
        Frame(30);
        if (HasFatalFailure()) return;
        const int now = Enemies("raider");
        most = std::max(most, now);
        if (now < raiders && g_Colony.fKillScore - score >= raiderWorth * (float)(raiders - now)) shot += raiders - now;
        if (g_Colony.fKillScore == 0.0f) {
            NoteFirstSeen(&seen);
            heading = heading || HeadingForTheMiddle(seen);
            entered = entered || EnemyOnMap();
        }
        raiders = now;
        score = g_Colony.fKillScore;
    }
    Frame(30);  // the box of the decided mission
    EXPECT_EQ(most, 2) << "the script's wave of two raiders";
    EXPECT_TRUE(heading) << "the raiders came toward the colony";
    EXPECT_TRUE(entered) << "an enemy came over the map before the first was shot down";
    EXPECT_EQ(Enemies(), 0);
    EXPECT_EQ(g_nEnemyObjects, 0);
    EXPECT_EQ(shot, 2) << "shot down, not flown away";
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

// The tile panel's "make" on the working tower, clicked on the panel, launches its
// patrol submarine, paid for; with the tower switched off, the submarine leaves the
// tower along its way out and goes after a raider.
TEST_P(AttackWaveGame, TheTowersPatrolSubmarineLeavesItAndHuntsTheRaiders) {
    StartSecondMission();
    if (HasFatalFailure()) return;
    ASSERT_EQ(g_ppMapRows[row][towerCol].bWorking, 1);
    // Two seconds on, so that torpedoes the tower fired as it started (when the raiders
    // came first) are out of the way: the tower's shots hit any object but its own.
    for (int f = 0; f < 70; ++f) Frame(30);

    PickTower();
    if (HasFatalFailure()) return;
    const float money = g_fMoney;
    ClickButton("inf", "make");
    TileSwitch("inf_off");
    const TerrainObject* sub = nullptr;
    for (int b = 0; b < KOR_BUCKETS; ++b)
        for (TerrainObject* o = TerrainObjects_Head(&g_TerrainObjects, b); o; o = o->pNext)
            if (const TerrainObjectType* t = TerrainObjects_TypeOf(&g_TerrainObjects, o))
                if (strcmp(t->szModel, "patrol_sub") == 0) sub = o;
    ASSERT_NE(sub, nullptr) << "made";
    const TerrainObjectType* type = TerrainObjects_TypeOf(&g_TerrainObjects, sub);
    EXPECT_TRUE(sub->nState == 30 || sub->nState >= 40) << "leaving the tower or already hunting";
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
