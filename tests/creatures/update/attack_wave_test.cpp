// The demo's raiders come in as the second mission's wave does and the demo's defence
// tower, firing whenever the building pass would ask it to, drives them all off.
#include "creatures/update/object_tick_fixture.h"

#include "colony/economy/colony.h"
#include "colony/weapons/weapons.h"
#include "creatures/spawn/object_spawn.h"
#include "creatures/types/object_types.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_runtime.h"
#include "tools/demodata/demodata.h"

#include <cmath>

namespace {

class AttackWave : public ObjectTickTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ObjectTickTest::SetUp();
        TerrainObjects_FreeTypes(&store);
        ASSERT_TRUE(Demo_WriteObjects(DemoFolders{dir.Join("game"), ""}));
        ASSERT_EQ(KorDir_Set(KorPath_GameDir()), 1);
        ASSERT_EQ(TerrainObjects_LoadTypes(&store), 1);
        // The demo's weapons table: none, the tower's torpedo and the raiders' laser.
        Weapons({MakeWeapon("None", 1.0f, 0.0f), MakeWeapon("Torpedo", 2.0f, 40.0f), MakeWeapon("Pulse_laser", 8.0f, 6.0f)});
        weapons[1].fShotCost = 15.0f;
        g_bFixedRules = GetParam();
        Building& tower = buildings[0];
        tower.lId = 50;
        tower.fSizeX = tower.fSizeZ = 3.0f;
        tower.fHeight = 3.2f;
        tower.nWeapon = 1;  // the torpedo
        tower.bArmed = tower.bEnemyTarget = 1;
        tower.pPositions = &towerAt;
        tower.nPlaced = 1;
        Build(10, 10, 0);
        Tile(10, 10).lBuildingId = 50;
        Tile(10, 10).lPlacementId = 3;
        Tile(10, 10).bWorking = 1;
        g_fMoney = 100000.0f;
        g_TerrainObjects = store;  // the tower fires into the game's own store
    }
    void TearDown() override {
        store = g_TerrainObjects;
        g_TerrainObjects = TerrainObjects{};
        buildings[0] = Building{};
        g_bFixedRules = 0;
        ObjectTickTest::TearDown();
    }

    int Enemies() const {
        int n = 0;
        for (int b = 0; b < KOR_BUCKETS; ++b)
            for (TerrainObject* o = g_TerrainObjects.apLists[b]; o; o = o->pNext)
                if (g_TerrainObjects.ppTypes[o->nType]->bEnemy) ++n;
        return n;
    }

    BuildingPosition towerAt = {10, 10, 0};
};

TEST_P(AttackWave, the_defence_tower_drives_off_the_raiders) {
    zr_srand(2040);
    // Two raiders from the ring point east of the map, heading in.
    for (int i = 0; i < 2; ++i) {
        TerrainObject* o = TerrainObjects_AddObjectAt(&g_TerrainObjects, 0, 0, "raider", 0, 0);
        ASSERT_NE(o, nullptr);
        o->vPos[0] = 75.6f + 7.0f * (float)i;
        o->vPos[1] = 11.0f;
        o->vPos[2] = 31.5f + 5.0f * (float)i;
        o->fYaw = 3.14159265f;
        o->tLastUpdate = (int)g_tNow;
        TerrainObject_UpdateMatrix(o, 1);
    }
    ASSERT_EQ(Enemies(), 2);
    int t = 0;
    for (; t < 12000 && Enemies() > 0; ++t) {
        g_tNow += 30;
        TerrainObjects_ForEachBucket(&g_TerrainObjects, nullptr);
        Building_FireWeapon(10, 10);
    }
    EXPECT_EQ(Enemies(), 0) << "after " << t << " ticks";
    EXPECT_GT(g_Colony.fKillScore, 0.0f) << "shot down, not flown away";
    EXPECT_LT(g_fMoney, 100000.0f) << "the torpedoes cost";
    EXPECT_LT(t, 4000) << "within two minutes";
}

INSTANTIATE_TEST_SUITE_P(Rules, AttackWave, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? std::string("fixed") : std::string("original"); });

}  // namespace
