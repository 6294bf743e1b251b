// Building types added by mods: the checks on each record, the list of added types,
// the lines in "launch.log", and what the added types' names give.
#include "colony/buildings/building.h"
#include "colony/tables/type_tables.h"
#include "colony/colony_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Loads a base table of two types together with mod files and checks three results: the table, the
// list of added types and the launch log. Every test that adds a mod writes its files first, then
// calls EnableMods, then loads the building types. Accepted records go behind the base types, so
// indices 0 and 1 stay the base types and the first added type is at 2.
const char kBase[] =
    "[OBJECT_START] [ID] 1 [MODEL_NAME] Habitat [OBJECT_NAME] Habitat dome [OBJECT_NAME_END] [COST] 100\n"
    "[OBJECT_START] [ID] 2 [MODEL_NAME] tube [END]\n";

class ModBuildingsTest : public ColonyDataTest {
protected:
    void SetUp() override {
        ColonyDataTest::SetUp();
        Game("buildings.inf", kBase);
    }
    // Writes a mod with its display name and building file.
    void AddMod(const std::string& folder, const std::string& name, const std::string& file) {
        // The log and KorBuildings_Mod show this display name, not the folder's name.
        Mod(folder, "mod.txt", "name = " + name + "\n");
        Mod(folder, "buildings.add.txt", file);
    }
    // Gives the model names in table order, so one comparison checks the count, the order and the
    // absence of gaps.
    std::vector<std::string> Models() const {
        std::vector<std::string> models;
        for (int i = 0; i < g_nBuildings; ++i)
            models.push_back(g_ppBuildings[i]->szModel);
        return models;
    }
};

struct ModCase {
    const char* name;
    std::string file;
    std::vector<std::string> models;  // the whole table after loading
    std::string log;                  // "launch.log"
    friend std::ostream& operator<<(std::ostream& os, const ModCase& c) { return os << c.name; }
};

// Joins the mod helpers with the case table, so that each case starts from the two base types
// alone.
class ModBuildingsCaseTest : public ModBuildingsTest, public ::testing::WithParamInterface<ModCase> {};

TEST_P(ModBuildingsCaseTest, checks_each_record) {
    const ModCase& c = GetParam();
    AddMod("m", "Mod M", c.file);
    ASSERT_EQ(EnableMods(), 1);
    CMyD3DApplication_LoadBuildingTypes();
    EXPECT_EQ(Models(), c.models);
    EXPECT_EQ(LaunchLog(), c.log);
    // A mod file never changes a type it did not start.
    EXPECT_EQ(g_ppBuildings[0]->fCost, 100.0f);
    // Together with the cost this catches keys that stand before a mod's first record and could
    // otherwise be written to a type already loaded.
    EXPECT_STREQ(g_ppBuildings[0]->szName, "Habitat dome");
}

// The [ID] is checked first, so a record that lacks both keys is reported for the id alone. Model
// names are compared without regard to case. A slash, a backslash, a colon or ".." makes a name
// unusable, since file names are built from it. In the last case the records fail or pass in turn:
// 80 has no name, 81 is kept, the second 81 repeats an id, 82 repeats "one", and 83 is kept and
// moves up to index 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModBuildingsCaseTest,
    ::testing::Values(
        ModCase{"keys_before_the_first_record_change_nothing",
                "[COST] 5 [OBJECT_NAME] x [OBJECT_NAME_END] [OBJECT_START] [ID] 50 [MODEL_NAME] pump "
                "[OBJECT_NAME] Deep pump [OBJECT_NAME_END]",
                {"Habitat", "tube", "pump"}, "BUILDINGS: 1 added by mods\n  pump, id 50, \"Deep pump\" (Mod M)\n"},
        ModCase{"id_taken", "[OBJECT_START] [ID] 1 [MODEL_NAME] pump", {"Habitat", "tube"},
                "BUILDINGS: 0 added by mods, 1 skipped\n  skipped pump: its [ID] is taken\n"},
        ModCase{"model_name_taken_in_another_case", "[OBJECT_START] [ID] 60 [MODEL_NAME] hABITAT",
                {"Habitat", "tube"}, "BUILDINGS: 0 added by mods, 1 skipped\n  skipped hABITAT: its [MODEL_NAME] is taken\n"},
        ModCase{"neither_id_nor_model_name", "[OBJECT_START] [GROUP] 2", {"Habitat", "tube"},
                "BUILDINGS: 0 added by mods, 1 skipped\n  skipped (no model name): no [ID]\n"},
        ModCase{"no_model_name", "[OBJECT_START] [ID] 70", {"Habitat", "tube"},
                "BUILDINGS: 0 added by mods, 1 skipped\n  skipped (no model name): no [MODEL_NAME]\n"},
        ModCase{"model_names_that_are_no_plain_file_names",
                "[OBJECT_START] [ID] 71 [MODEL_NAME] ..\\evil [OBJECT_START] [ID] 72 [MODEL_NAME] a/b "
                "[OBJECT_START] [ID] 73 [MODEL_NAME] c:d [OBJECT_START] [ID] 74 [MODEL_NAME] up..",
                {"Habitat", "tube"},
                "BUILDINGS: 0 added by mods, 4 skipped\n"
                "  skipped ..\\evil: its [MODEL_NAME] is not a plain file name\n"
                "  skipped a/b: its [MODEL_NAME] is not a plain file name\n"
                "  skipped c:d: its [MODEL_NAME] is not a plain file name\n"
                "  skipped up..: its [MODEL_NAME] is not a plain file name\n"},
        ModCase{"kept_records_close_the_gaps",
                "[OBJECT_START] [ID] 80 [OBJECT_START] [ID] 81 [MODEL_NAME] one [OBJECT_START] [ID] 81 "
                "[MODEL_NAME] dup [OBJECT_START] [ID] 82 [MODEL_NAME] ONE [OBJECT_START] [ID] 83 [MODEL_NAME] two",
                {"Habitat", "tube", "one", "two"},
                "BUILDINGS: 2 added by mods, 3 skipped\n  one, id 81, \"\" (Mod M)\n  two, id 83, \"\" (Mod M)\n"
                "  skipped (no model name): no [MODEL_NAME]\n  skipped dup: its [ID] is taken\n"
                "  skipped ONE: its [MODEL_NAME] is taken\n"}),
    [](const ::testing::TestParamInfo<ModCase>& info) { return std::string(info.param.name); });

TEST_F(ModBuildingsTest, the_65th_added_type_is_skipped) {
    std::string file;
    // The ids run from 100 to 165, so the 64th and last accepted type is m63 with id 163.
    for (int i = 0; i < 66; ++i)
        file += "[OBJECT_START] [ID] " + std::to_string(100 + i) + " [MODEL_NAME] m" + std::to_string(i) + "\n";
    AddMod("big", "Big", file);
    ASSERT_EQ(EnableMods(), 1);
    CMyD3DApplication_LoadBuildingTypes();
    // The limit of 64 counts added types only; the two base types do not use it up.
    EXPECT_EQ(g_nBuildings, 2 + 64);
    EXPECT_EQ(KorBuildings_Count(), 64);
    std::string log = LaunchLog();
    // A search backwards from position 0 can match only at the start, so this tests that the log
    // begins with the line.
    EXPECT_EQ(log.rfind("BUILDINGS: 64 added by mods, 2 skipped\n", 0), 0u) << log;
    EXPECT_NE(log.find("  m63, id 163, \"\" (Big)\n"), std::string::npos);
    EXPECT_NE(log.find("  skipped m64: too many added buildings\n  skipped m65: too many added buildings\n"),
              std::string::npos);
}

TEST_F(ModBuildingsTest, the_mod_read_first_keeps_a_shared_id) {
    AddMod("alpha", "Alpha", "[OBJECT_START] [ID] 9 [MODEL_NAME] pump");
    // Only the record with the shared id is lost; silo, from the same file, is still added.
    AddMod("beta", "Beta", "[OBJECT_START] [ID] 9 [MODEL_NAME] pump2 [OBJECT_START] [ID] 10 [MODEL_NAME] silo");
    ASSERT_EQ(EnableMods(), 2);
    CMyD3DApplication_LoadBuildingTypes();
    EXPECT_EQ(Models(), (std::vector<std::string>{"Habitat", "tube", "pump", "silo"}));
    EXPECT_EQ(LaunchLog(), "BUILDINGS: 2 added by mods, 1 skipped\n  pump, id 9, \"\" (Alpha)\n"
                           "  silo, id 10, \"\" (Beta)\n  skipped pump2: its [ID] is taken\n");
    // KorBuildings_Mod takes an index of the whole table. It gives null for a base type, such as
    // 0, and for an index past the end, such as 4.
    EXPECT_STREQ(KorBuildings_Mod(2), "Alpha");
    EXPECT_STREQ(KorBuildings_Mod(3), "Beta");
    EXPECT_EQ(KorBuildings_Mod(0), nullptr);
    EXPECT_EQ(KorBuildings_Mod(4), nullptr);
    // KorBuildings_Index takes a position in the list of added types: position 1 is silo, at table
    // index 3. Positions outside the list give -1.
    EXPECT_EQ(KorBuildings_Index(1), 3);
    EXPECT_EQ(KorBuildings_Index(2), -1);
    EXPECT_EQ(KorBuildings_Index(-1), -1);
}

TEST_F(ModBuildingsTest, accepted_types_get_a_value_per_personnel_kind_and_disaster) {
    Game("personel_type.inf", "[PERSONEL_TYPE] Engineers [PERSONEL_TYPE] Guards");
    Game("disasters.inf", "[DISASTER] d2 Seaquake");
    // The arrays checked below are sized by these tables, so they must be loaded before the
    // building types.
    LoadTypeTables();
    AddMod("m", "M", "[OBJECT_START] [ID] 9 [MODEL_NAME] pump");
    ASSERT_EQ(EnableMods(), 1);
    CMyD3DApplication_LoadBuildingTypes();
    const Building& pump = *g_ppBuildings[2];
    // The record has no personnel block, yet it gets an array with a zero for each kind, so code
    // that indexes by personnel type can read it.
    ASSERT_EQ(pump.nPersonnel, 2);
    EXPECT_EQ(pump.plPersonnel[1], 0);
    ASSERT_EQ(pump.nDisasterMods, 1);
    EXPECT_EQ(pump.pnDisasterMods[0], 0);
    // Types of "buildings.inf" without the blocks keep none.
    EXPECT_EQ(g_ppBuildings[0]->plPersonnel, nullptr);
}

TEST_F(ModBuildingsTest, descriptions_of_added_types_are_wrapped) {
    const std::string text = "A pump that lifts water from the deepest trenches of the sea floor.";
    // The same text goes to a base type and to an added one, so any difference comes from where
    // the type was defined.
    Game("building_desc/tube.txt", text);
    AddMod("m", "M", "[OBJECT_START] [ID] 9 [MODEL_NAME] pump");
    Mod("m", "building_desc/pump.txt", text);
    ASSERT_EQ(EnableMods(), 1);
    CMyD3DApplication_LoadBuildingTypes();
    EXPECT_EQ(std::string(g_ppBuildings[1]->pszDescription), text);
    // The first line has 52 characters; with "the" it would have 56, one more than fits, so the
    // break falls before that word.
    EXPECT_EQ(std::string(g_ppBuildings[2]->pszDescription),
              "A pump that lifts water from the deepest trenches of\nthe sea floor.");
    char name[32];
    // An added type is pictured by its model name, since its table index can change with the
    // enabled mods.
    EXPECT_STREQ(KorBuildings_PictureName(2, name, sizeof name), "desc_p_pump.bmp");
    // The number is the table index 1, not the [ID], which is 2 for this type.
    EXPECT_STREQ(KorBuildings_PictureName(1, name, sizeof name), "desc_p_1.bmp");
    // Eight bytes leave room for seven characters and the terminator; the name is cut, not
    // refused.
    EXPECT_STREQ(KorBuildings_PictureName(2, name, 8), "desc_p_");
}

TEST_F(ModBuildingsTest, no_mod_file_writes_no_line) {
    CMyD3DApplication_LoadBuildingTypes();
    EXPECT_EQ(g_nBuildings, 2);
    EXPECT_EQ(KorBuildings_Count(), 0);
    // The log stays empty instead of reporting that 0 buildings were added; that line needs a mod
    // file with at least a skipped record.
    EXPECT_EQ(LaunchLog(), "");
}

}  // namespace
