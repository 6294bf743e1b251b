// Armed buildings firing at enemies: the conditions, the rate, the cost and the shot.
#include <string>
#include <vector>

#include "colony/economy/colony.h"
#include "colony/harness/services_world.h"
#include "colony/tools/tool_state.h"
#include "colony/weapons/weapons.h"
#include "creatures/spawn/object_spawn.h"

namespace {

// Calls Building_FireWeapon on a prepared colony and judges it by the shots in the object store,
// the money and the tile's time of last shot. The fixture sets up a world in which a shot is due:
// an armed tower on tile 5, 5, money for its weapon and one enemy in reach. Tests then change one
// thing and call again. A refused shot leaves money and time alone, while a shot that fails on
// creation still uses up the time.
class Weapons : public ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        const int w = KorTestColony_AddWeapon("Torpedo", 0, 0.0f, 0.0f);
        g_pWeapons[w].fRate = 2.0f;
        g_pWeapons[w].fShotCost = 15.0f;
        tower = KorTestColony_AddType("tower", 1, 100.0f);
        Building* b = KorTestColony_Type(tower);
        b->nWeapon = w;
        b->bArmed = 1;
        b->fSizeX = 3.0f;
        b->fSizeZ = 6.0f;
        ASSERT_EQ(KorTestColony_Place(tower, 5, 5, 0, 1), 1);
        At(5, 5).nHeight = 2;
        // The clock stands at 100000 in these tests, so a last shot at 0 is long past the interval
        // of 1000 / 2 = 500 and the first call may fire.
        At(5, 5).tLastShot = 0;
        g_fMoney = 100.0f;
        enemy = TerrainObjects_AddObjectAt(&g_TerrainObjects, 8, 8, "raider", 0, 0);
        ASSERT_NE(enemy, nullptr);
        ASSERT_EQ(g_nEnemyObjects, 1);
        // Setting up the world may record calls too; clearing them leaves just those made by the
        // shot.
        g_KorFakes.calls.clear();
    }
    // The shots in the store (objects of the weapon's type).
    static std::vector<TerrainObject*> Shots() {
        std::vector<TerrainObject*> shots;
        // The store is a table of chained lists, so each bucket's chain is followed to its end.
        for (int b = 0; b < KOR_BUCKETS; ++b)
            for (TerrainObject* o = TerrainObjects_Head(&g_TerrainObjects, b); o; o = o->pNext)
                if (o->nType == 8)
                    shots.push_back(o);
        return shots;
    }

public:
    // Public because the arrange functions below reach these members through a Weapons pointer,
    // which a class derived from it may not do with protected members.
    int tower = -1;
    TerrainObject* enemy = nullptr;
};

TEST_F(Weapons, a_shot_leaves_the_building_pointing_up_and_costs_money) {
    Building_FireWeapon(5, 5);

    const std::vector<TerrainObject*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    const TerrainObject* s = shots[0];
    EXPECT_EQ(g_fMoney, 85.0f);
    EXPECT_EQ(At(5, 5).tLastShot, 100000);
    EXPECT_EQ(s->lOwnerId, -2);
    // Tile 5 begins at 15, and the shot starts a quarter of the building's size further on: 3 / 4
    // = 0.75 across and 6 / 4 = 1.5 in depth.
    EXPECT_FLOAT_EQ(s->vPos[0], 15.0f + 0.75f);
    EXPECT_FLOAT_EQ(s->vPos[1], 3.2f + 1.0f);
    EXPECT_FLOAT_EQ(s->vPos[2], 15.0f + 1.5f);
    EXPECT_EQ(s->vStep[0], 0.0f);
    EXPECT_EQ(s->vStep[1], 0.04f);
    EXPECT_EQ(s->vStep[2], 0.00001f);
    // An upward step goes with a negative pitch, here about a millionth short of minus half pi.
    EXPECT_NEAR(s->fPitch, -1.5707953f, 1e-6);
    EXPECT_EQ(s->fYaw, 0.0f);
    EXPECT_EQ(s->lLastHitPlacement, At(5, 5).lPlacementId);
    EXPECT_EQ(s->pmWorld[13], s->vPos[1]);  // the matrix follows the new position
    EXPECT_EQ(KorFakes_Calls("target"), std::vector<std::string>{"target " + std::to_string(s->lId) + " 1"});
}

TEST_F(Weapons, a_turned_building_swaps_its_width_and_depth) {
    At(5, 5).nRotation = 3;
    Building_FireWeapon(5, 5);
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_FLOAT_EQ(Shots()[0]->vPos[0], 15.0f + 1.5f);
    EXPECT_FLOAT_EQ(Shots()[0]->vPos[2], 15.0f + 0.75f);
}

// Each case breaks a single condition of a world that would otherwise fire, so a shot points to
// the check that is missing. The debt case shows that negative money blocks even a weapon that
// costs nothing.
TEST_F(Weapons, nothing_fires_unless_every_condition_holds) {
    const struct {
        const char* name;
        void (*arrange)(Weapons*);
    } cases[] = {
        {"no_enemies_counted", [](Weapons*) { g_nEnemyObjects = 0; }},
        {"empty_tile", [](Weapons*) { At(5, 5).nBuilding = -1; }},
        {"money_below_the_cost", [](Weapons*) { g_fMoney = 14.9f; }},
        {"debt_with_a_free_weapon", [](Weapons*) { g_pWeapons[0].fShotCost = 0.0f, g_fMoney = -1.0f; }},
        {"enemy_too_far", [](Weapons* t) { t->enemy->vPos[0] = 80.0f, t->enemy->vPos[2] = 80.0f; }},
        {"enemy_already_targeted", [](Weapons* t) { t->enemy->bTargeted = 1; }},
        {"camera_inside_this_building",
         [](Weapons*) { g_bInteriorView = 1, g_fCursorTileRow = 5.0f, g_fCursorTileCol = 5.0f; }},
        {"weapon_not_in_the_table", [](Weapons* t) { KorTestColony_Type(t->tower)->nWeapon = 3; }},
        {"rate_zero", [](Weapons*) { g_pWeapons[0].fRate = 0.0f; }},
    };
    for (const auto& c : cases) {
        TearDown();  // each case on a fresh fixture; the last one the fixture's TearDown ends
        SetUp();
        c.arrange(this);
        // Read after arrange, since two of the cases change the money themselves.
        const float money = g_fMoney;
        Building_FireWeapon(5, 5);
        EXPECT_TRUE(Shots().empty()) << c.name;
        EXPECT_EQ(g_fMoney, money) << c.name;
        EXPECT_EQ(At(5, 5).tLastShot, 0) << c.name;
    }
}

// The view holds fire only if both row and column match the building; here the row matches and the
// column does not.
TEST_F(Weapons, interior_view_of_another_building_does_not_stop_the_shot) {
    g_bInteriorView = 1;
    g_fCursorTileRow = 5.0f;
    g_fCursorTileCol = 6.0f;
    Building_FireWeapon(5, 5);
    EXPECT_EQ(Shots().size(), 1u);
}

// Rate 10 means one shot per 1000 / 10 = 100 time units. The first tower fires at 100000, is
// refused at 100099 and fires again at exactly 100100; the second fires at 100099.
TEST_F(Weapons, the_rate_spaces_the_shots_per_building) {
    g_pWeapons[0].fRate = 10.0f;
    ASSERT_EQ(KorTestColony_Place(tower, 5, 7, 0, 1), 1);
    At(5, 7).tLastShot = 0;
    Building_FireWeapon(5, 5);
    g_tNow += 99;
    Building_FireWeapon(5, 5);
    Building_FireWeapon(5, 7);  // the second building keeps its own time
    EXPECT_EQ(Shots().size(), 2u);
    g_tNow += 1;
    Building_FireWeapon(5, 5);
    EXPECT_EQ(Shots().size(), 3u);
    EXPECT_EQ(At(5, 5).tLastShot, 100100);
    EXPECT_EQ(At(5, 7).tLastShot, 100099);
}

// Money is taken only for a shot that exists, but the time is set regardless, so the next attempt
// waits a full interval.
TEST_F(Weapons, a_shot_that_cannot_be_made_costs_nothing_but_resets_the_time) {
    g_TerrainObjects.ppTypes[8]->bDisabled = 1;
    Building_FireWeapon(5, 5);
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(g_fMoney, 100.0f);
    EXPECT_EQ(At(5, 5).tLastShot, 100000);
}

TEST_F(Weapons, tiles_off_the_map_are_ignored) {
    // Row and column are each tried one below the first tile and one past the last,
    // KOR_TEST_MAP_SIZE - 1.
    const int tiles[][2] = {{-1, 5}, {5, -1}, {KOR_TEST_MAP_SIZE, 5}, {5, KOR_TEST_MAP_SIZE}};
    for (const auto& t : tiles)
        Building_FireWeapon(t[0], t[1]);
    EXPECT_TRUE(Shots().empty());
}

}  // namespace
