// Whether a type may be built (each prerequisite alone), and research that becomes
// available when the colony can afford it.
#include <functional>

#include "colony/placing/placing_world.h"
#include "colony/tables/type_tables.h"

namespace {

// A mine costing 100 that needs nothing; arrange adds one prerequisite and its state.
struct BuildCase {
    const char* name;
    // Receives the mine's entry in the type table and may also change globals such as money, date
    // or population.
    std::function<void(Building& mine)> arrange;
    int expected;
};

class CanBuild : public PlacingWorld, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(CanBuild, each_prerequisite) {
    const int mine = Type("mine", 100.0f);
    GetParam().arrange(*KorTestColony_Type(mine));
    // Both functions must give the same answer in each case, so a new prerequisite has to reach
    // both.
    EXPECT_EQ(App_CanBuild(mine), GetParam().expected);
    EXPECT_EQ(IsBuildingAvailable(mine), GetParam().expected);
}

// A required type (id 50) with that many working instances.
void RequireWorking(Building& mine, int working) {
    const int plant = KorTestColony_AddType("plant", 1, 1.0f);
    // Requirements name a type by its lId, not by its table index; 50 is chosen apart from the
    // index so that mixing them up shows.
    KorTestColony_Type(plant)->lId = 50;
    KorTestColony_Type(plant)->nActive = working;
    mine.plReqBuildings = static_cast<int32_t*>(malloc(sizeof(int32_t)));
    mine.plReqBuildings[0] = 50;
    mine.nReqBuildings = 1;
}

// Puts one research type in the table under the name known and makes the mine ask for required.
// Different spellings test the name matching. A state of 1 is bought, 0 available, -1 locked, and
// only bought satisfies the mine.
void RequireResearch(Building& mine, const char* required, const char* known, int state) {
    KorTestColony_AddResearch(known, 0.0f, state);
    snprintf(mine.szReqResearch, sizeof mine.szReqResearch, "%s", required);
}

// Missing entries are treated in two ways: a research name not in the table does not block the
// mine, but a building id that no type has does. The name "none" means no requirement, even when a
// locked research is called that.
const BuildCase kBuildCases[] = {
    {"nothing_required", [](Building&) {}, 1},
    {"money_equal_to_the_cost", [](Building&) { g_fMoney = 100.0f; }, 1},
    {"money_short_of_the_cost", [](Building&) { g_fMoney = 99.0f; }, 0},
    {"b0_not_yet_placed", [](Building& m) { strcpy(m.szModel, "b0"); }, 1},
    {"b0_already_placed",
     [](Building& m) {
         strcpy(m.szModel, "b0");
         // The limit of one applies to the model b0 alone; another model with two placed may still
         // be built.
         m.nPlaced = 1;
     },
     0},
    {"other_model_placed_twice", [](Building& m) { m.nPlaced = 2; }, 1},
    {"not_player_buildable", [](Building& m) { m.bPlayerBuildable = 0; }, 0},
    {"months_not_yet_elapsed",
     [](Building& m) {
         m.lReqMonths = 2;
         // A month counts as 30 days: 2 months need day 60, so 59 is too early and 60 itself is
         // enough.
         g_fToday = 59.0f;
     },
     0},
    {"months_elapsed",
     [](Building& m) {
         m.lReqMonths = 2;
         g_fToday = 60.0f;
     },
     1},
    {"research_bought_names_compared_without_case",
     [](Building& m) { RequireResearch(m, "hulls", "HULLS", 1); }, 1},
    {"research_only_available", [](Building& m) { RequireResearch(m, "Hulls", "Hulls", 0); }, 0},
    {"research_unknown_passes", [](Building& m) { RequireResearch(m, "Sonar", "Hulls", -1); }, 1},
    {"research_none_in_any_case", [](Building& m) { RequireResearch(m, "none", "none", -1); }, 1},
    {"population_short",
     [](Building& m) {
         m.lReqPopulation = 30;
         // The required population is inclusive: 29 of 30 fails, 30 passes.
         g_ColonyStats.lPopulation = 29;
     },
     0},
    {"population_reached",
     [](Building& m) {
         m.lReqPopulation = 30;
         g_ColonyStats.lPopulation = 30;
     },
     1},
    {"required_building_not_working", [](Building& m) { RequireWorking(m, 0); }, 0},
    {"required_building_working", [](Building& m) { RequireWorking(m, 1); }, 1},
    {"required_id_names_no_type",
     [](Building& m) {
         RequireWorking(m, 1);
         // The plant with id 50 keeps working, but the mine now asks for 51, so a working building
         // of another type must not count.
         m.plReqBuildings[0] = 51;
     },
     0},
};

INSTANTIATE_TEST_SUITE_P(Prerequisites, CanBuild, ::testing::ValuesIn(kBuildCases),
                         [](const ::testing::TestParamInfo<BuildCase>& i) { return std::string(i.param.name); });

TEST_F(PlacingWorld, can_build_refuses_an_index_outside_the_table) {
    // With a single type in the table, index 0 is the only valid one, and 1 is the first past the
    // end.
    Type("mine", 1.0f);
    EXPECT_EQ(App_CanBuild(-1), 0);
    EXPECT_EQ(App_CanBuild(1), 0);
}

// A research type costing 500 in a state, with the first required building's id and
// the working instances of a type of id 50 (-1: no such type).
struct ResearchCase {
    const char* name;
    // -1 is locked, 0 available and 1 bought; the function under test may only move -1 to 0.
    int state;
    float money;
    int32_t requiredId;  // 0: no list
    int working;
    int expected;
};

class Unlock : public PlacingWorld, public ::testing::WithParamInterface<ResearchCase> {};

TEST_P(Unlock, locked_research_the_money_covers) {
    const ResearchCase& c = GetParam();
    // A count of -1 leaves the plant out entirely, which is not the same as 0, a plant that exists
    // but has no working instance.
    if (c.working >= 0) {
        const int plant = KorTestColony_AddType("plant", 1, 1.0f);
        KorTestColony_Type(plant)->lId = 50;
        KorTestColony_Type(plant)->nActive = c.working;
    }
    const int r = KorTestColony_AddResearch("Sonar", 500.0f, c.state);
    if (c.requiredId) {
        ResearchType& res = g_pResearch[r];
        res.plReqBuildings = static_cast<int32_t*>(malloc(2 * sizeof(int32_t)));
        res.plReqBuildings[0] = c.requiredId;
        // No type has id 77, so the case whose working plant unlocks the research also shows that
        // this entry is not consulted.
        res.plReqBuildings[1] = 77;  // only the first is looked at
        res.nReqBuildings = 2;
    }
    g_fMoney = c.money;
    UnlockAffordableResearch();
    EXPECT_EQ(g_pResearch[r].nState, c.expected);
}

// Money equal to the cost is enough: 500 unlocks, 499 does not. A first required id that names no
// type does not block research, unlike the same situation for a building in App_CanBuild. Bought
// research stays bought even with no money.
const ResearchCase kResearchCases[] = {
    {"affordable_without_requirements", -1, 500.0f, 0, -1, 0},
    {"too_dear", -1, 499.0f, 0, -1, -1},
    {"required_type_working", -1, 500.0f, 50, 1, 0},
    {"required_type_idle", -1, 500.0f, 50, 0, -1},
    {"required_id_names_no_type", -1, 500.0f, 60, 1, 0},
    {"available_stays", 0, 500.0f, 0, -1, 0},
    {"bought_stays", 1, 0.0f, 0, -1, 1},
};

INSTANTIATE_TEST_SUITE_P(Research, Unlock, ::testing::ValuesIn(kResearchCases),
                         [](const ::testing::TestParamInfo<ResearchCase>& i) { return std::string(i.param.name); });

}  // namespace
