// The object tick's world: the object tests' store and map, two building types (one
// walkable), the top view (objects are not visible and keep their distance), and the
// sounds, sound moves and effects the tick asks the application for.
#pragma once

#include "creatures/objects_fixture.h"

#include "colony/buildings/building.h"

#include <string>
#include <vector>

class ObjectTickTest : public ObjectsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts building type index on the ground tile (-1 clears it).
    void Build(int row, int col, int index);
    // Seeds the game generator so that its next draw is r.
    static void SeedFor(int r);
    // One tick of every list, after the clock moved on by ms.
    void Tick(int ms = 33);

    Building buildings[2] = {};
    Building* apBuildings[2] = {&buildings[0], &buildings[1]};
};

// What the application was asked for, in order ("sound <file> <class> <owner>",
// "effect <kind> <count> <scale>", "move <owner>").
extern std::vector<std::string> g_tickCalls;
// The calls that begin with prefix.
std::vector<std::string> TickCalls(const char* prefix);
