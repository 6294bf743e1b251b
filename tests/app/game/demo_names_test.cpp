// The object names of the demo data set, as the program loaded them at start-up: what
// a building makes and what it fires, and what an object type spawns and fires, each
// name an object type of the set (a name without one would make nothing, silently).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/game/scripted_game.h"
#include "colony/buildings/building.h"
#include "colony/tables/type_tables.h"
#include "creatures/store/terrain_objects.h"

namespace {

using DemoNames = ScriptedGame;

// The first object type with that model name; null when none has it.
const TerrainObjectType* TypeNamed(const char* model) {
    for (int i = 0; i < g_TerrainObjects.nTypes; ++i)
        if (strcmp(g_TerrainObjects.ppTypes[i]->szModel, model) == 0) return g_TerrainObjects.ppTypes[i];
    return nullptr;
}
bool FliesAsShot(const TerrainObjectType* t) { return t && ((t->nPathType >= 6 && t->nPathType <= 8) || t->nPathType == 10); }
const char* WeaponName(int w) { return w > 0 && w < g_nWeapons ? g_pWeapons[w].szName : ""; }

TEST_F(DemoNames, EveryChildAndWeaponABuildingOrObjectNamesIsAnObjectType) {
    ASSERT_GT(g_nBuildings, 0);
    ASSERT_GT(g_TerrainObjects.nTypes, 0);
    int children = 0, armed = 0;
    for (int i = 0; i < g_nBuildings; ++i) {
        const Building* b = g_ppBuildings[i];
        if (strcmp(b->szChildObject, "NONE") != 0) {
            ++children;
            const TerrainObjectType* child = TypeNamed(b->szChildObject);
            ASSERT_NE(child, nullptr) << b->szModel << " makes " << b->szChildObject;
            // A made vehicle fights with its own weapon when it has one.
            if (child->nWeapon > 0) {
                EXPECT_TRUE(FliesAsShot(TypeNamed(WeaponName(child->nWeapon)))) << b->szChildObject;
            }
        }
        if (b->nWeapon > 0) {
            EXPECT_TRUE(FliesAsShot(TypeNamed(WeaponName(b->nWeapon)))) << b->szModel << " fires " << WeaponName(b->nWeapon);
            EXPECT_EQ(b->bArmed, 1) << b->szModel;
            ++armed;
        }
    }
    EXPECT_GE(children, 1) << "the defence tower makes its patrol submarine";
    EXPECT_GE(armed, 1) << "the defence tower fires torpedoes";

    for (int i = 0; i < g_TerrainObjects.nTypes; ++i) {
        const TerrainObjectType* t = g_TerrainObjects.ppTypes[i];
        if (strcmp(t->szChildObject, "NONE") != 0) {
            EXPECT_GE(t->nChildType, 0) << t->szModel << " spawns " << t->szChildObject;
        }
        if (t->nWeapon > 0) {
            EXPECT_TRUE(FliesAsShot(TypeNamed(WeaponName(t->nWeapon)))) << t->szModel;
        }
    }
}

}  // namespace
