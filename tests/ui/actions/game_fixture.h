// A small running game for the in-game interface's tests, on the menu test world:
// three building types, a 4 by 4 map with the cursor on tile (1, 2), the four loan
// slots, a profile with two characters, two research types, two goods and one
// treasure, 100000 in money on day 0, under the rule set Rules() gives.
#pragma once

#include <string>
#include <vector>

#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/tables/type_tables.h"
#include "seafloor/map/map_tile.h"
#include "ui/menu/menu_fixture.h"

// The sounds played, in order.
extern std::vector<std::string> g_KorPlayedSounds;

class GameTest : public MenuTest {
protected:
    virtual int Rules() const { return 0; }
    void SetUp() override;
    void TearDown() override;

public:
    // Open to the tables of cases, which work on the fixture from outside.
    using MenuTest::AddButton;
    using MenuTest::AddMenu;
    using MenuTest::device;
    using MenuTest::dir;
    using MenuTest::head;
    using MenuTest::Order;

    // Puts a building of type index on the cursor tile, working or not.
    MapTile* BuildAtCursor(int type, int working);
    MapTile* CursorTile() { return &g_ppMapRows[1][2]; }
    // The events posted to the scripts' queue as "code|a|b|c"; the queue is emptied.
    std::vector<std::string> TakeEvents();

    Building types[3] = {};
    Building* typeTable[3] = {};
    Loan loans[KOR_LOAN_SLOTS] = {};
    CharacterType characters[2] = {};
    Modifier skillModifier = {};
    ResearchType research[2] = {};
    ColonyGoods goods[2] = {};
    ColonyGoods treasures[1] = {};
    std::vector<MapTile> tiles;
    std::vector<MapTile*> rows;
};

// The same under each rule set: the parameter is g_bFixedRules.
class GameRules : public GameTest, public ::testing::WithParamInterface<int> {
protected:
    int Rules() const override { return GetParam(); }
};
