// Creating objects on tiles, remains, disaster objects, children and shots; the hits
// of shots; treasure heights and the colony windows of types.
#include "creatures/objects_fixture.h"

#include "app/object/app_globals.h"
#include "colony/economy/colony.h"
#include "colony/services/game_services.h"
#include "creatures/spawn/object_spawn.h"

namespace {

// Checks how objects come to exist and what they do to one another, on a fixture with a small
// table of weapons and types. Tests of creation go through the spawn calls, which find a type by
// model name and fill the object from it. Tests of hits, firing and children mostly place objects
// directly and set the few fields that matter, then make one call at a chosen position or clock
// time. State is shared through the store and globals such as g_tNow, g_nEnemyObjects and
// g_Colony, so a test sets the clock or count it depends on before the call.
class SpawnTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        // Dart fires 2 shots a second for 5 damage, and Still has the same damage but a rate of 0.
        // The firing test rests on these numbers.
        Weapons({MakeWeapon("none", 1, 0), MakeWeapon("Dart", 2.0f, 5.0f), MakeWeapon("Still", 0.0f, 5.0f)});
        // The order matters: "Fish" must stay at index 0 ahead of "fish", and the disabled "rock"
        // at 2 ahead of "ROCK" at 3, because tests compare nType with these indices.
        Types("[OBJECT_BEGIN] [MODEL_NAME] Fish [OBJECT_TYPE] 1 [ALTITUDE] 2.0\n"
              "[OBJECT_BEGIN] [MODEL_NAME] fish [OBJECT_TYPE] 1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] rock [DISABLE] 1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] ROCK\n"
              "[OBJECT_BEGIN] [MODEL_NAME] Dart [OBJECT_TYPE] 1 [PATH_TYPE] 6 [ENABLE_FOR_AUTOGENERATE_MAP] 0\n"
              "[OBJECT_BEGIN] [MODEL_NAME] Still [OBJECT_TYPE] 1 [PATH_TYPE] 10\n"
              "[OBJECT_BEGIN] [MODEL_NAME] raider [OBJECT_TYPE] 1 [ENEMY] 1 [WEAPON] Dart [AMUNITION] 3\n"
              "  [WEAPON_POSITION] 0 1 2 [CHILD_OBJECT] Fish [NO_CHILD_OBJECTS] 2 [CHILD_POSITION] 0 -1 0\n"
              "  [SERVICE_LIFE] 25 [ACTIVE_LIGHT] 1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] gunboat [OBJECT_TYPE] 1 [WEAPON] Still [AMUNITION] 3\n"
              "[OBJECT_BEGIN] [MODEL_NAME] treasure [ALTITUDE] 0.5\n"
              "[OBJECT_BEGIN] [MODEL_NAME] demolished\n"
              "[OBJECT_BEGIN] [MODEL_NAME] disaster_3 [OBJECT_TYPE] 1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] glow [USE_PARTICLES] 1\n");
    }

    // A shot of the dart type at a point, made by owner.
    TerrainObject* Shot(float x, float z, int32_t owner, float damage = 5.0f, float hitPoints = 10.0f) {
        TerrainObject* s = Make("Dart", x, 0, z);
        s->lOwnerId = owner;
        // Damage and hit points are set by hand, so a hit can be worked out from the arguments
        // alone.
        s->fDamage = damage;
        s->fHitPoints = hitPoints;
        return s;
    }
};

// The tile asked for, and the tile the object must end on after clamping.
struct TileCase {
    const char* name;
    int row, col, wantRow, wantCol;
};

class AddOnTile : public SpawnTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(AddOnTile, clamps_to_the_map_and_stands_on_the_tile) {
    const TileCase& c = GetParam();
    // The height goes on the expected tile, not the requested one, so a height read before
    // clamping would show up in vPos[1].
    Tile(c.wantRow, c.wantCol).nHeight = 3;
    TerrainObject* o = TerrainObjects_AddObjectAt(&store, c.row, c.col, "fish", 0, 1);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->nType, 0);  // the first type whose model matches ignoring case
    // Columns run along x and rows along z, with the object at the middle of a 3 unit tile: row 4,
    // column 7 gives x = 22.5 and z = 13.5.
    EXPECT_FLOAT_EQ(o->vPos[0], c.wantCol * 3 + 1.5f);
    // The type's altitude is added to the ground, at 1.6 per height step: 2 + 3 * 1.6 = 6.8.
    EXPECT_FLOAT_EQ(o->vPos[1], 2.0f + 3 * 1.6f);
    EXPECT_FLOAT_EQ(o->vPos[2], c.wantRow * 3 + 1.5f);
    EXPECT_EQ(o->fAltitude, 2.0f);
    EXPECT_EQ(o->bProtected, 1);
    EXPECT_EQ(List(KOR_BUCKET_MOVING).back(), o);
}

INSTANTIATE_TEST_SUITE_P(Tiles, AddOnTile,
                         ::testing::Values(TileCase{"inside", 4, 7, 4, 7}, TileCase{"before_first_row", -5, 3, 0, 3},
                                           TileCase{"past_last_tile", 99, 21, 20, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpawnTest, disabled_and_unknown_models_make_nothing) {
    TerrainObject* rock = TerrainObjects_AddObjectAt(&store, 0, 0, "rock", 0, 0);
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->nType, 3);  // the disabled "rock" is passed over for "ROCK"
    EXPECT_EQ(TerrainObjects_AddObjectAt(&store, 0, 0, "whale", 0, 0), nullptr);
    EXPECT_EQ(TerrainObjects_AddObjectAt(&store, 0, 0, nullptr, 0, 0), nullptr);
}

TEST_F(SpawnTest, new_object_takes_weapon_damage_light_ammunition_and_children) {
    TerrainObject* dart = TerrainObjects_AddObjectAt(&store, 1, 1, "Dart", 1, 0);
    EXPECT_EQ(dart->fDamage, 5.0f);
    // Both spellings find the same type, so the damage lookup must go by the name passed in, not
    // by the type's own model name.
    TerrainObject* dart2 = TerrainObjects_AddObjectAt(&store, 1, 1, "dart", 1, 0);
    EXPECT_EQ(dart2->fDamage, 0.0f);  // the weapon's name is compared exactly
    TerrainObject* raider = TerrainObjects_AddObjectAt(&store, 1, 1, "raider", 0, 0);
    // The light takes the next free id, 10, and moves the counter on to 11.
    EXPECT_EQ(raider->nLight, 10);
    EXPECT_EQ(g_nNextLightId, 11);
    EXPECT_EQ(raider->lAmmunition, 3);
    EXPECT_EQ(raider->lChildrenLeft, 2);
    EXPECT_EQ(g_nEnemyObjects, 1);
    EXPECT_EQ(List(KOR_BUCKET_ENEMY).size(), 1u);
}

struct StateCase {
    const char* name;
    const char* keys;
    int state;
};

class FirstState : public SpawnTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(FirstState, later_rules_win) {
    // Replaces the fixture's types with a single one, built from the keys of the case.
    Types(std::string("[OBJECT_BEGIN] [MODEL_NAME] unit ") + GetParam().keys);
    TerrainObject* o = TerrainObjects_AddObjectAt(&store, 0, 0, "unit", 0, 0);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->nState, GetParam().state);
}

// A plain type starts at 0, places to visit or dock raise that to 1, an enemy or path 9 or 11 to
// 20, and path 12 to 40. Two cases set two rules at once: path 9 beats MOVE_NEAR_BY, and path 12
// beats ENEMY.
INSTANTIATE_TEST_SUITE_P(
    States, FirstState,
    ::testing::Values(StateCase{"roamer", "", 0}, StateCase{"visitor", "[MOVE_NEAR_BY] 4 -1", 1},
                      StateCase{"docker", "[DOCK_WITH] 4 0 0 0 0 0 0 0 -1", 1},
                      StateCase{"attacker_path", "[MOVE_NEAR_BY] 4 -1 [PATH_TYPE] 9", 20},
                      StateCase{"enemy", "[ENEMY] 1", 20}, StateCase{"attacker_path_11", "[PATH_TYPE] 11", 20},
                      StateCase{"hunter_over_enemy", "[ENEMY] 1 [PATH_TYPE] 12", 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpawnTest, remains_and_disaster_objects) {
    Tile(2, 3).nHeight = 2;
    TerrainObjects_AddDemolished(&store, 8.0f, 5.0f);  // tile (trunc(5/3 + .5), trunc(8/3 + .5)) = (2, 3)
    ASSERT_EQ(List(KOR_BUCKET_STATIC).size(), 1u);
    TerrainObject* remains = List(KOR_BUCKET_STATIC)[0];
    // The remains shift by half a tile on both axes, 8 + 1.5 and 5 + 1.5, and that point still
    // lies over tile (2, 3), whose height they take.
    EXPECT_FLOAT_EQ(remains->vPos[0], 9.5f);
    EXPECT_FLOAT_EQ(remains->vPos[1], 2 * 1.6f + 0.05f);
    EXPECT_FLOAT_EQ(remains->vPos[2], 6.5f);
    EXPECT_EQ(remains->nState, 0);

    ASSERT_EQ(TerrainObjects_CreateGrid(&store), 1);
    // Number 3 selects the model "disaster_3" and the tag "d3". The result is an object id, not a
    // pointer, so it has to be looked up.
    int32_t id = TerrainObjects_AddDisaster(&store, 10, 20, 30, 3);
    TerrainObject* d = TerrainObjects_FindById(&store, id);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->szTag, "d3");
    EXPECT_EQ(d->vPos[1], 20.0f);
    TerrainObjects_PlaceInGrid(&store, d);
    // Every cell is searched because the object must be in none of them, even after being placed
    // explicitly.
    for (int r = 0; r < store.nGridCells; ++r)
        for (int c = 0; c < store.nGridCells; ++c) ASSERT_NE(store.pppGrid[r][c], d);
    // The type table has no disaster 0 or 4, and the answer is -1 instead of an id.
    EXPECT_EQ(TerrainObjects_AddDisaster(&store, 0, 0, 0, 0), -1);
    EXPECT_EQ(TerrainObjects_AddDisaster(&store, 0, 0, 0, 4), -1);
}

TEST_F(SpawnTest, shot_never_hits_its_maker_or_a_shot_of_the_same_maker) {
    TerrainObject* maker = Make("fish", 10, 0, 10);
    TerrainObject* sibling = Make("fish", 10, 0, 10.5f);
    sibling->lOwnerId = maker->lId;
    TerrainObject* shot = Shot(10, 10, maker->lId);
    // Both fish are well within reach, so ownership alone spares them: one is the maker, the other
    // carries the maker's id as its owner. The same shot at the same place hits the maker once its
    // owner changes.
    EXPECT_EQ(TerrainObjects_Collide(&store, shot), 0);
    EXPECT_EQ(maker->fHitPoints, 10.0f);
    EXPECT_EQ(sibling->fHitPoints, 10.0f);
    // A building's shot (-2) hits them.
    shot->lOwnerId = -2;
    TerrainObjects_Collide(&store, shot);
    EXPECT_LT(maker->fHitPoints, 10.0f);
}

TEST_F(SpawnTest, hit_points_fall_both_ways) {
    TerrainObject* target = Make("fish", 10, 0, 10);
    target->fHitPoints = 3.0f;
    target->fDamage = 1.0f;
    TerrainObject* shot = Shot(10, 11.8f, -2, 5.0f, 10.0f);
    // The target is destroyed; a moving creature of the map is parked, the shot goes on.
    EXPECT_EQ(TerrainObjects_Collide(&store, shot), 0);
    // The shot pays the 3 hit points the target had left, not its full damage of 5, and then the
    // target's own damage of 1, leaving 6.
    EXPECT_FLOAT_EQ(shot->fHitPoints, 10.0f - 3.0f - 1.0f);
    // The overkill is kept, 3 - 5 = -2, and nothing resets it when the fish is moved off the map.
    EXPECT_FLOAT_EQ(target->fHitPoints, -2.0f);
    EXPECT_EQ(target->vPos[0], -20.0f);
    EXPECT_EQ(target->vPos[1], 60.0f);
}

TEST_F(SpawnTest, two_hits_in_one_step_in_list_order) {
    TerrainObject* first = Make("fish", 10, 0, 10);
    TerrainObject* second = Make("fish", 10.5f, 0, 10);
    TerrainObject* shot = Shot(10.2f, 10, -2, 2.0f, 10.0f);
    // The pass does not stop at the first hit. The fish are 0.2 and 0.3 units away, and each costs
    // the shot 2 hit points, the damage it deals: 10 - 2 - 2 = 6.
    EXPECT_EQ(TerrainObjects_Collide(&store, shot), 0);
    EXPECT_FLOAT_EQ(first->fHitPoints, 8.0f);
    EXPECT_FLOAT_EQ(second->fHitPoints, 8.0f);
    EXPECT_FLOAT_EQ(shot->fHitPoints, 6.0f);
}

TEST_F(SpawnTest, destroyed_enemy_is_removed_and_scored_and_a_spent_shot_goes) {
    TerrainObject* raider = Make("raider", 10, 0, 10);
    g_nEnemyObjects = 1;
    raider->fHitPoints = 1.0f;
    TerrainObject* shot = Shot(10, 10, -2, 5.0f, 1.0f);
    // The id is saved first because the call deletes the shot, after which the pointer must not be
    // read.
    int32_t shotId = shot->lId;
    // A result of 1 means the shot itself is gone: its single hit point is used up by the raider's
    // last one.
    EXPECT_EQ(TerrainObjects_Collide(&store, shot), 1);
    EXPECT_TRUE(List(KOR_BUCKET_ENEMY).empty());
    EXPECT_EQ(g_nEnemyObjects, 0);
    // The score rises by the type's SERVICE_LIFE of 25. Unlike the fish, a destroyed enemy leaves
    // its list and the enemy count.
    EXPECT_FLOAT_EQ(g_Colony.fKillScore, 25.0f);
    EXPECT_EQ(TerrainObjects_FindById(&store, shotId), nullptr);
}

TEST_F(SpawnTest, fire_rate_spaces_the_shots_and_a_rate_of_zero_never_fires) {
    TerrainObject* raider = Make("raider", 10, 4, 10);
    // Five rounds keep the results that report rounds left, 4 and 3, distinct from the 1 that
    // means the weapon held its fire.
    raider->lAmmunition = 5;
    raider->vStep[2] = 1.0f;
    raider->fYaw = 0.5f;
    EXPECT_EQ(TerrainObjects_FireWeapon(&store, raider), 1);  // not locked
    raider->bLocked = 1;
    g_tNow = 50000;
    EXPECT_EQ(TerrainObjects_FireWeapon(&store, raider), 4);
    TerrainObject* shot = List(KOR_BUCKET_MOVING).back();
    // The shot inherits the raider's owner, not the raider's own id, so both count as the same
    // side.
    EXPECT_EQ(shot->lOwnerId, raider->lOwnerId);
    // WEAPON_POSITION 0 1 2 is added to the raider's place: y = 4 + 1 and z = 10 + 2.
    EXPECT_FLOAT_EQ(shot->vPos[1], 5.0f);
    EXPECT_FLOAT_EQ(shot->vPos[2], 12.0f);
    EXPECT_EQ(shot->vStep[2], 1.0f);
    EXPECT_EQ(shot->fYaw, 0.5f);
    EXPECT_EQ(shot->fDamage, 5.0f);
    // At 2 shots a second the gap is 500 ms, so 499 ms after the first shot is too early and
    // exactly 500 ms is enough.
    g_tNow = 50499;
    EXPECT_EQ(TerrainObjects_FireWeapon(&store, raider), 1);  // two shots a second
    g_tNow = 50500;
    EXPECT_EQ(TerrainObjects_FireWeapon(&store, raider), 3);
    raider->lAmmunition = 0;
    g_tNow = 52000;
    EXPECT_EQ(TerrainObjects_FireWeapon(&store, raider), 0);

    TerrainObject* gunboat = Make("gunboat", 0, 0, 0);
    gunboat->lAmmunition = 3;
    gunboat->bLocked = 1;
    // Ten tries a second apart all hold fire, though the gunboat is locked and has ammunition.
    for (g_tNow = 60000; g_tNow < 70000; g_tNow += 1000) EXPECT_EQ(TerrainObjects_FireWeapon(&store, gunboat), 1);
    // A type without a weapon answers -1, which differs from 0 for an empty magazine.
    EXPECT_EQ(TerrainObjects_FireWeapon(&store, Make("fish", 0, 0, 0)), -1);
}

TEST_F(SpawnTest, children_come_a_second_apart_from_the_parents_place) {
    TerrainObject* raider = Make("raider", 10, 4, 10);
    raider->lChildrenLeft = 2;
    raider->lOwnerId = 555;
    g_tNow = 50000;
    // The result is the number of children left, also when none was made because a second has not
    // passed. The call at 50999 therefore returns 1 again, and the one at 51000 returns 0.
    EXPECT_EQ(TerrainObjects_SpawnChild(&store, raider), 1);
    TerrainObject* child = List(KOR_BUCKET_MOVING).back();
    EXPECT_EQ(child->lOwnerId, 555);
    // CHILD_POSITION 0 -1 0 puts the child one unit below the parent: 4 - 1 = 3.
    EXPECT_FLOAT_EQ(child->vPos[1], 3.0f);
    g_tNow = 50999;
    EXPECT_EQ(TerrainObjects_SpawnChild(&store, raider), 1);
    EXPECT_EQ(raider->lChildrenLeft, 1);
    g_tNow = 51000;
    EXPECT_EQ(TerrainObjects_SpawnChild(&store, raider), 0);
    EXPECT_EQ(TerrainObjects_SpawnChild(&store, raider), 0);
    EXPECT_EQ(TerrainObjects_SpawnChild(&store, Make("fish", 0, 0, 0)), -1);
}

TEST_F(SpawnTest, treasure_lies_buried_until_found) {
    Tile(4, 5).nHeight = 2;
    Tile(4, 5).bTreasureVisible = 0;
    TerrainObject* t = TerrainObjects_AddObjectAt(&store, 4, 5, "treasure", 0, 0);
    TerrainObject* off = Make("treasure", -30, 7, -30);
    TerrainObjects_UpdateTreasureHeights(&store);
    // Buried treasure lies two height steps of 1.6 below the tile's lowest point.
    EXPECT_FLOAT_EQ(t->vPos[1], Game_TileMinHeight(4, 5) - 3.2f);
    // Element 13 is the y translation of the world matrix, which has to follow vPos or the
    // treasure would be drawn at its old height.
    EXPECT_FLOAT_EQ(t->pmWorld[13], t->vPos[1]);
    Tile(4, 5).bTreasureVisible = 1;
    TerrainObjects_UpdateTreasureHeights(&store);
    EXPECT_FLOAT_EQ(t->vPos[1], 2 * 1.6f + 0.5f);
    Tile(4, 5).bTreasureVisible = 2;
    // An arbitrary height makes a write visible: state 2 must leave it alone, whereas the earlier
    // 3.7 could have been written again unnoticed.
    t->vPos[1] = 42.0f;
    TerrainObjects_UpdateTreasureHeights(&store);
    EXPECT_EQ(t->vPos[1], 42.0f);
    // This one lies outside the map, with no tile to take a height from, and keeps its own.
    EXPECT_EQ(off->vPos[1], 7.0f);
}

TEST_F(SpawnTest, type_status_windows) {
    Types("[OBJECT_BEGIN] [PREREQUISIT_MORALE] 10 20 [PREREQUISIT_ENVIRONMENT] 0 5\n"
          "[OBJECT_BEGIN] [RANDOM_MAE] 1\n");
    // Morale sits on the lower bound and is admitted; at the upper bound of 20 it is not, so a
    // window includes its start and excludes its end.
    g_ColonyStats.fMorale = 10.0f;
    g_ColonyStats.fEnvironment = 4.9f;
    EXPECT_EQ(TerrainObjects_TypeStatus(&store, 0), 1);
    g_ColonyStats.fMorale = 20.0f;
    EXPECT_EQ(TerrainObjects_TypeStatus(&store, 0), 0);
    // RANDOM_MAE gives a status of its own, 2, apart from 1 for admitted and 0 for not admitted.
    EXPECT_EQ(TerrainObjects_TypeStatus(&store, 1), 2);
    EXPECT_EQ(TerrainObjects_TypeStatus(&store, -1), -1);
    // Two types are loaded, so index 2 is the first one past the end.
    EXPECT_EQ(TerrainObjects_TypeStatus(&store, 2), -1);
}

}  // namespace
