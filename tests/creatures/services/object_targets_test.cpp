// Choosing targets: the nearest enemy of another side (moving ones first, ties kept
// by list order, reservations skipped and given up after 12 s), a building or a
// point for an attacker, and the cost of an object's type.
#include "creatures/objects_fixture.h"

#include <cstdlib>

#include "colony/buildings/building.h"
#include "creatures/services/object_services.h"
#include "platform/runtime/kor_clock.h"

namespace {

class ObjectTargetsTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        Types("[OBJECT_BEGIN] [MODEL_NAME] raider [OBJECT_TYPE] 1 [ENEMY] 1 [COST] 750\n"
              "[OBJECT_BEGIN] [MODEL_NAME] mine [ENEMY] 1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] shot [OBJECT_TYPE] 1\n");
        shot = Make("shot", 0, 0, 0);
        shot->lOwnerId = 7;
    }
    void TearDown() override {
        for (Building* b : buildings) {
            free(b->pPositions);
            free(b);
        }
        g_ppBuildings = nullptr;
        g_nBuildings = 0;
        ObjectsTest::TearDown();
    }
    TerrainObject* Enemy(const char* model, float x, int32_t owner = 1) {
        TerrainObject* o = Make(model, x, 0, 0);
        o->lOwnerId = owner;
        return o;
    }
    // A building type of footprint x by z placed at the given tiles.
    Building* Placed(float x, float z, float height, int enemyTarget, std::vector<BuildingPosition> at) {
        Building* b = static_cast<Building*>(calloc(1, sizeof(Building)));
        b->fSizeX = x, b->fSizeZ = z, b->fHeight = height;
        b->bEnemyTarget = enemyTarget;
        b->nPlaced = (int)at.size();
        b->pPositions = static_cast<BuildingPosition*>(calloc(at.size() + 1, sizeof(BuildingPosition)));
        for (size_t i = 0; i < at.size(); ++i) b->pPositions[i] = at[i];
        buildings.push_back(b);
        g_ppBuildings = buildings.data();
        g_nBuildings = (int)buildings.size();
        return b;
    }

    TerrainObject* shot = nullptr;
    std::vector<Building*> buildings;
};

TEST_F(ObjectTargetsTest, nearest_enemy_of_another_side) {
    Enemy("raider", 30);
    TerrainObject* nearest = Enemy("raider", 10);
    Enemy("raider", 5, 7);   // the shot's own side
    Enemy("mine", 2);        // static: only when no moving enemy is left
    TerrainObjects_FindTarget(&store, shot, 0);
    EXPECT_EQ(shot->pTarget, nearest);
    EXPECT_EQ(shot->lTargetId, nearest->lId);
    EXPECT_EQ(shot->bLocked, 1);
    EXPECT_EQ(nearest->bTargeted, 0);
}

TEST_F(ObjectTargetsTest, of_two_at_one_distance_the_first_stays) {
    TerrainObject* first = Enemy("raider", 10);
    Enemy("raider", -10);
    TerrainObjects_FindTarget(&store, shot, 0);
    EXPECT_EQ(shot->pTarget, first);
}

TEST_F(ObjectTargetsTest, static_enemies_when_no_moving_one_and_none_at_all) {
    TerrainObject* mine = Enemy("mine", 40);
    TerrainObjects_FindTarget(&store, shot, 0);
    EXPECT_EQ(shot->pTarget, mine);
    TerrainObjects_Delete(&store, mine);
    shot->bLocked = 0;
    TerrainObjects_FindTarget(&store, shot, 0);
    EXPECT_EQ(shot->pTarget, nullptr);
    EXPECT_EQ(shot->bLocked, 0);  // left as it was
}

TEST_F(ObjectTargetsTest, reservations_are_skipped_and_given_up_after_12_seconds) {
    TerrainObject* a = Enemy("raider", 10);
    TerrainObject* b = Enemy("raider", 20);
    TerrainObjects_FindTarget(&store, shot, 1);
    ASSERT_EQ(shot->pTarget, a);
    EXPECT_EQ(a->bTargeted, 1);
    TerrainObject* second = Make("shot", 0, 0, 0);
    TerrainObjects_FindTarget(&store, second, 1);
    EXPECT_EQ(second->pTarget, b);
    // 13 s after its creation the reservation of a is given up, yet not taken now.
    g_tNow = (DWORD)(a->tCreated + 13000);
    TerrainObject* third = Make("shot", 0, 0, 0);
    TerrainObjects_FindTarget(&store, third, 1);
    EXPECT_EQ(a->bTargeted, 0);
    EXPECT_EQ(a->tCreated, (int)g_tNow - 1100);
    EXPECT_EQ(third->pTarget, nullptr);  // b is still reserved (its 12 s are not up)
    TerrainObjects_FindTarget(&store, third, 1);
    EXPECT_EQ(third->pTarget, a);
}

TEST_F(ObjectTargetsTest, attacker_heads_for_a_placed_enemy_target_building) {
    Placed(6, 3, 2, 0, {{1, 1, 0}});                   // placed but not a target
    Placed(6, 3, 5, 1, {{4, 8, 0}});                   // 2 by 1 tiles at row 8, column 4
    Placed(3, 3, 1, 1, {});                            // a target, never placed
    Tile(8, 4).nRotation = 1;                          // quarter turn: the halves swap
    Tile(9, 4).nHeight = 2;                            // the tile under the centre (13.5, 27)
    TerrainObject* raider = Enemy("raider", 0);
    TerrainObject_PickEnemyTarget(raider);
    EXPECT_EQ(raider->bLocked, 1);
    EXPECT_FLOAT_EQ(raider->vHome[0], 4 * 3 + 1.5f);
    EXPECT_FLOAT_EQ(raider->vHome[2], 8 * 3 + 3.0f);
    EXPECT_FLOAT_EQ(raider->vHome[1], 2 * 1.6f + 0.4f * 5);
}

TEST_F(ObjectTargetsTest, without_buildings_a_point_3_tiles_in_and_5_above_the_floor) {
    TerrainObject* raider = Enemy("raider", 0);
    for (int i = 0; i < 50; ++i) {
        TerrainObject_PickEnemyTarget(raider);
        EXPECT_EQ(raider->bLocked, 0);
        for (float c : {raider->vHome[0], raider->vHome[2]}) {
            EXPECT_GE(c, 9.0f);
            EXPECT_LE(c, (float)(g_nMapSize - 4) * 3.0f);
        }
        EXPECT_FLOAT_EQ(raider->vHome[1], 5.0f);
    }
}

TEST_F(ObjectTargetsTest, no_point_on_maps_of_6_tiles_or_fewer) {
    const int size = g_nMapSize;
    TerrainObject* raider = Enemy("raider", 0);
    for (int n : {6, 3, 0}) {
        g_nMapSize = n;
        raider->vHome[0] = 1, raider->vHome[1] = 2, raider->vHome[2] = 3;
        raider->bLocked = 1;
        TerrainObject_PickEnemyTarget(raider);
        EXPECT_EQ(raider->bLocked, 0) << n;
        EXPECT_EQ(raider->vHome[0], 1.0f) << n;
        EXPECT_EQ(raider->vHome[2], 3.0f) << n;
    }
    g_nMapSize = size;
}

TEST_F(ObjectTargetsTest, cost_of_the_type) {
    TerrainObject* raider = Enemy("raider", 0);
    EXPECT_FLOAT_EQ(TerrainObjects_GetCost(&store, raider), 750.0f);
    raider->nType = -1;
    EXPECT_FLOAT_EQ(TerrainObjects_GetCost(&store, raider), 0.0f);
    EXPECT_FLOAT_EQ(TerrainObjects_GetCost(&store, nullptr), 0.0f);
}

}  // namespace
