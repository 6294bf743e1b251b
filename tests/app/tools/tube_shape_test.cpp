// Tubes being placed follow their neighbours: a straight tube turns along them or
// becomes a junction, a junction becomes a straight tube again, a ramp turns the
// straight tube down its slope; a table without the wanted type changes nothing.
#include "app/tools/tools_world.h"

namespace {

// Surrounds tile (10, 10) with houses or slopes it, runs one frame with a piece selected, and
// checks which type and rotation the frame left. Types have to be added before the frame, because
// the switch between straight tube and junction looks them up in the type table.
class TubeShape : public ToolsWorld {
protected:
    // Places a one-tile house beside (10, 10) for each letter; an empty string places none.
    void Neighbours(const char* sides) {
        const int house = Type("house", 300.0f);
        for (const char* s = sides; *s; ++s) {
            // Up and down move the row, left and right the column: 'u' gives tile (9, 10), 'r'
            // gives (10, 11).
            const int dr = *s == 'u' ? -1 : *s == 'd' ? 1 : 0, dc = *s == 'l' ? -1 : *s == 'r' ? 1 : 0;
            KorTestColony_Place(house, 10 + dr, 10 + dc, 0, 1);
        }
    }
};

TEST_F(TubeShape, StraightAndJunctionFollowTheNeighbours) {
    struct Case {
        const char* sides;
        bool startJunction;
        bool endJunction;
        int rotation;
    } cases[] = {
        {"", false, false, 3},   {"l", false, false, 1},  {"lr", false, false, 1}, {"u", false, false, 0},
        {"ud", false, false, 0}, {"lu", false, true, 0},  {"", true, true, 3},     {"r", true, false, 1},
        {"d", true, false, 0},   {"rd", true, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("sides '") + c.sides + (c.startJunction ? "' from a junction" : "'"));
        // Each case needs a fresh map and type table, or the houses of earlier cases would count
        // as neighbours.
        TearDown();
        SetUp();
        const int straight = Type("tube", 10.0f, "Connection_2");
        const int junction = Type("junction", 12.0f, "Connection_4");
        Neighbours(c.sides);
        g_nCursorMode = 1;
        g_nSelectedBuilding = c.startJunction ? junction : straight;
        // Turning gives only 0 or 1, so a 3 in the table means that the rotation was not touched.
        g_nPlaceRotation = 3;
        At(10, 10);
        Frame(0, false, false, 1);
        EXPECT_EQ(g_nSelectedBuilding, c.endJunction ? junction : straight);
        EXPECT_EQ(g_nPlaceRotation, c.rotation);
    }
}

TEST_F(TubeShape, MissingTypesKeepTheSelection) {
    const int junction = Type("junction", 12.0f, "Connection_4");
    // With a straight type in the table this neighbour would turn the junction into a tube with
    // rotation 1.
    Neighbours("r");
    g_nCursorMode = 1;
    g_nSelectedBuilding = junction;
    g_nPlaceRotation = 2;
    At(10, 10);
    Frame();
    EXPECT_EQ(g_nSelectedBuilding, junction);
    EXPECT_EQ(g_nPlaceRotation, 2);
}

TEST_F(TubeShape, ARampTurnsTheStraightTubeDownItsSlope) {
    const int junction = Type("junction", 12.0f, "Connection_4");
    const int straight = Type("tube", 10.0f, "Connection_2");
    // The far corners one level up: the tile rises by one level across it.
    for (int r : {10, 11}) g_App.pTerrainVertices[r * (g_nMapSize + 1) + 11].vPos[1] += 1.6f;
    // The normals come from the corner heights, so they are computed again after the corners move.
    App_UpdateTerrainNormals(&g_App);
    const int direction = KorRaise_RampTile(10, 10);
    ASSERT_NE(direction, 0);
    g_nCursorMode = 1;
    // With no neighbours a junction on flat ground stays one, so the change below comes from the
    // ramp alone.
    g_nSelectedBuilding = junction;
    At(10, 10);
    Frame();
    EXPECT_EQ(g_nSelectedBuilding, straight);
    // Directions 1 and 2 give rotation 1, the higher ones 0.
    EXPECT_EQ(g_nPlaceRotation, direction < 3 ? 1 : 0);
}

TEST_F(TubeShape, OtherBuildingsAndToolsAreLeftAlone) {
    const int house = Type("house", 300.0f);
    Type("tube", 10.0f, "Connection_2");
    Neighbours("l");
    g_nSelectedBuilding = house;
    g_nPlaceRotation = 3;
    At(10, 10);
    for (int mode : {1, -1}) {
        g_nCursorMode = mode;
        Frame();
        EXPECT_EQ(g_nSelectedBuilding, house);
        EXPECT_EQ(g_nPlaceRotation, 3);
    }
}

}  // namespace
