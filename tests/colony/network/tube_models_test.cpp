// Straight and junction tubes chosen from their neighbours, on small maps drawn as
// text: '|' a straight tube turned 0 (neighbours above and below), '-' turned 1, '!'
// turned 2, '~' turned 3, '+' a junction, '#' a plain building, '.' empty ground.
#include <vector>

#include "colony/placing/placing_world.h"

namespace {

using Layout = std::vector<std::string>;

// The straight, junction and plain types of the layouts.
struct TubeTypes {
    int straight, junction, hut;
};

TubeTypes MakeTypes(void) {
    // Braced initialisers run left to right, so the types enter the table in field order.
    TubeTypes t{KorTestColony_AddType("straight", 1, 1.0f), KorTestColony_AddType("junction", 1, 1.0f),
                KorTestColony_AddType("hut", 1, 1.0f)};
    // The function string, not the type's name, marks a tube as straight or junction. A test below
    // turns the junction's string to NONE and no straight can become a junction any more.
    strcpy(KorTestColony_Type(t.straight)->szFunction, "Connection_2");
    strcpy(KorTestColony_Type(t.junction)->szFunction, "Connection_4");
    return t;
}

// Places the layout with its top left corner at (2, 2), the bottom row first; tubes
// working when asked.
void Build(const TubeTypes& t, const Layout& rows, int working = 0) {
    // A character's position in this string is its rotation, so '~' at position 3 is a straight
    // turned 3. Read uses the same order, and the two must stay in step.
    const std::string straights = "|-!~";
    // The test in r-- > 0 comes before the decrement, so the unsigned index reaches row 0 and
    // stops without wrapping.
    for (size_t r = rows.size(); r-- > 0;) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const char ch = rows[r][c];
            const size_t turn = straights.find(ch);
            // Characters that match no type, '.' among them, give -1 and leave the tile empty.
            const int type = turn != std::string::npos ? t.straight : ch == '+' ? t.junction : ch == '#' ? t.hut : -1;
            const int rotation = turn == std::string::npos ? 0 : (int)turn;
            if (type >= 0) {
                // A failed ASSERT leaves Build alone; the calling test goes on with a partly built
                // layout.
                ASSERT_EQ(KorTestColony_Place(type, 2 + (int)r, 2 + (int)c, rotation, working), 1);
            }
        }
    }
}

// Turns the tiles back into text for comparison with a Layout. It starts from the same (2, 2)
// corner as Build, and a tile holding none of the three types stays '.'.
Layout Read(const TubeTypes& t, size_t rows, size_t cols) {
    Layout out(rows, std::string(cols, '.'));
    for (size_t r = 0; r < rows; ++r) {
        for (size_t c = 0; c < cols; ++c) {
            const MapTile& tile = *KorTestColony_Tile(2 + (int)r, 2 + (int)c);
            if (tile.nBuilding == t.hut)
                out[r][c] = '#';
            else if (tile.nBuilding == t.junction)
                out[r][c] = '+';
            else if (tile.nBuilding == t.straight)
                out[r][c] = "|-!~"[tile.nRotation & 3];
        }
    }
    return out;
}

class TubeModels : public PlacingRules {
protected:
    void SetUp() override {
        PlacingRules::SetUp();
        types = MakeTypes();
    }
    TubeTypes types{};
};

struct ModelCase {
    const char* name;
    // Both layouts need the same size and rows of equal length, because the result is read back
    // with the dimensions of before.
    Layout before, after;
};

class TubeModelChoice : public PlacingWorld, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(TubeModelChoice, one_pass) {
    const ModelCase& c = GetParam();
    const TubeTypes t = MakeTypes();
    Build(t, c.before);
    UpdateConnectionsOnce(&app);
    EXPECT_EQ(Read(t, c.before.size(), c.before[0].size()), c.after);
    App_UpdateConnections(&app);  // a second pass changes nothing more
    EXPECT_EQ(Read(t, c.before.size(), c.before[0].size()), c.after);
}

// Neighbours above or below alone call for turn 0, left or right alone for turn 1, and one on each
// axis for a junction. Without neighbours nothing changes. A straight already on the right axis
// keeps its turn: in "#~-#" the '~' stays 3, while '!' between left and right becomes '-'.
const ModelCase kModelCases[] = {
    {"straight_with_neighbours_left_and_above_becomes_a_junction", {".#.", "#|."}, {".#.", "#+."}},
    {"junction_with_only_a_left_neighbour_becomes_a_straight_turned_1", {"#+."}, {"#-."}},
    {"junction_with_only_vertical_neighbours_becomes_a_straight_turned_0", {"#", "+", "#"}, {"#", "|", "#"}},
    {"straight_between_left_and_right_turns_to_1", {"#|#"}, {"#-#"}},
    {"straight_turned_2_between_left_and_right_turns_to_1", {"#!#"}, {"#-#"}},
    {"straight_turned_3_between_above_and_below_turns_to_0", {"#", "~", "#"}, {"#", "|", "#"}},
    {"straights_along_their_axis_stay", {"#~-#"}, {"#~-#"}},
    {"lone_tubes_stay", {"|.-.!.+"}, {"|.-.!.+"}},
    {"junction_with_both_axes_stays", {".#.", "#+#"}, {".#.", "#+#"}},
    {"a_crossing_row_by_row", {".|.", "|||", ".|."}, {".|.", "-+-", ".|."}},
    {"a_column_of_turned_straights", {"-", "-", "-"}, {"|", "|", "|"}},
    {"a_tee", {"---", ".|."}, {"-+-", ".|."}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, TubeModelChoice, ::testing::ValuesIn(kModelCases),
                         [](const ::testing::TestParamInfo<ModelCase>& i) { return std::string(i.param.name); });

TEST_P(TubeModels, tubes_are_visited_row_by_row) {
    Build(types, {"-", "-", "-"});  // placed bottom row first
    UpdateConnectionsOnce(&app);
    const Building* b = KorTestColony_Type(types.straight);
    ASSERT_EQ(b->nPlaced, 3);
    for (int i = 0; i < 3; ++i) {
        // Placing went through rows 4, 3, 2. Each replacement drops the old instance and appends
        // the new one, so a pass from the top down leaves rows 2, 3, 4.
        EXPECT_EQ(b->pPositions[i].nRow, 2 + i);  // replaced in the order visited
        EXPECT_EQ(b->pPositions[i].nCol, 2);
    }
    const MapTile& t = At(3, 2);
    // The replaced tube's matrix must match turn 0; a quarter turn would put about 0 here. With
    // tiles 3 units wide, column 2 has its centre at 2.5 * 3 = 7.5 and row 3 at 3.5 * 3 = 10.5.
    EXPECT_FLOAT_EQ(t.mWorld[0], 1.0f);
    EXPECT_FLOAT_EQ(t.mWorld[12], 7.5f);
    EXPECT_FLOAT_EQ(t.mWorld[13], 0.04f);
    EXPECT_FLOAT_EQ(t.mWorld[14], 10.5f);
}

TEST_P(TubeModels, a_working_tube_that_changes_type_moves_its_count_under_the_fixed_rules) {
    Build(types, {".#.", "#|."}, 1);
    UpdateConnectionsOnce(&app);
    // The rule sets differ in nActive alone; the placed counts below move to the junction under
    // both.
    EXPECT_EQ(KorTestColony_Type(types.straight)->nActive, g_bFixedRules ? 0 : 1);
    EXPECT_EQ(KorTestColony_Type(types.junction)->nActive, g_bFixedRules ? 1 : 0);
    EXPECT_EQ(KorTestColony_Type(types.junction)->nPlaced, 1);
    EXPECT_EQ(KorTestColony_Type(types.straight)->nPlaced, 0);
}

TEST_P(TubeModels, without_a_junction_type_the_straight_stays) {
    // Has to come before the update, which looks for a junction type by its function string.
    strcpy(KorTestColony_Type(types.junction)->szFunction, "NONE");
    Build(types, {".#.", "#|."});
    UpdateConnectionsOnce(&app);
    // The parentheses keep the preprocessor from splitting the braced list at its comma into extra
    // macro arguments.
    EXPECT_EQ(Read(types, 2, 3), (Layout{".#.", "#|."}));
}

INSTANTIATE_TEST_SUITE_P(Rules, TubeModels, ::testing::Values(0, 1), RulesName);

TEST_F(PlacingWorld, add_instance_refuses_what_is_not_a_type_or_not_on_the_map) {
    const int tube = Type("tube", 1.0f, "Connection_2");
    // The three results differ: -1 for an index that is no type, 0 for a tile off the map, 1 for
    // an instance added. Refusals must leave nPlaced alone.
    EXPECT_EQ(App_AddInstance(tube + 1, 2, 2, 0), -1);
    EXPECT_EQ(App_AddInstance(tube, KOR_TEST_MAP_SIZE, 2, 0), 0);
    EXPECT_EQ(KorTestColony_Type(tube)->nPlaced, 0);
    EXPECT_EQ(App_AddInstance(tube, 2, 2, 1), 1);
    // Removal goes by the tile given, so a call for the neighbouring column must not take the
    // instance at (2, 2).
    App_RemoveInstanceAt(2, 3);  // no instance there
    EXPECT_EQ(KorTestColony_Type(tube)->nPlaced, 1);
    App_RemoveInstanceAt(2, 2);
    EXPECT_EQ(KorTestColony_Type(tube)->nPlaced, 0);
}

}  // namespace
