// A small world for the object tests: a store with types read from a text, a flat
// map of 21 by 21 tiles, a weapons table, the game and user folders in a temporary
// folder, a fake clock and the shared counters set to known values.
#pragma once

#include "creatures/store/terrain_objects.h"
#include "colony/tables/type_tables.h"
#include "fakes/fake_clock.h"
#include "fixtures/temp_dir.h"
#include "seafloor/map/map_tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ObjectsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the store's types by those of a "terrain_objects.inf" text.
    void Types(const std::string& text);
    // Index of the first type with that model, -1 when none.
    int TypeIndex(const char* model) const;
    TerrainObjectType* Type(const char* model) const;
    // Sets the weapons table: names with their rate and damage.
    void Weapons(const std::vector<WeaponType>& weapons);
    // A new object of the type at a world position, appended to its list.
    TerrainObject* Make(const char* model, float x, float y, float z);
    // The objects of a list in order.
    std::vector<TerrainObject*> List(int bucket) const;
    MapTile& Tile(int row, int col) { return g_ppMapRows[row][col]; }

    TerrainObjects store = {};
    KorTestDir dir;
    std::unique_ptr<KorFakeClock> clock;
    std::vector<WeaponType> weapons;
};

WeaponType MakeWeapon(const char* name, float rate, float damage);
