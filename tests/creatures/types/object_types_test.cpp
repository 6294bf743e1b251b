// Reading "terrain_objects.inf": defaults, each kind of value, bad values, counts held
// to their bounds, and the links to child types, variants and armed buildings.
#include "creatures/objects_fixture.h"

#include "colony/buildings/building.h"
#include "creatures/types/object_types.h"
#include "platform/runtime/kor_path.h"
#include "tools/demodata/demodata.h"

#include <functional>

namespace {

// Loads short definition texts into the fixture's store through Types and checks the records that
// come out. Weapon and building tables have to be in place before Types runs, because loading
// resolves weapon names and arms buildings from them. Most single-keyword behaviour sits in a
// table of cases run by one parameterized test. Links between types, arming and loading from disk
// have tests of their own, and variant links need a further call once the types are loaded.
class ObjectTypesTest : public ObjectsTest {};

TEST_F(ObjectTypesTest, empty_block_has_every_default) {
    Types("[OBJECT_BEGIN]");
    // Stops the test when no block was kept, since the next line dereferences the first entry.
    ASSERT_EQ(store.nTypes, 1);
    const TerrainObjectType& t = *store.ppTypes[0];
    EXPECT_STREQ(t.szModel, "model");
    EXPECT_STREQ(t.szTexture, "texture");
    EXPECT_STREQ(t.szSound, "sound");
    EXPECT_STREQ(t.szParticlesTexture, "particles_texture");
    EXPECT_STREQ(t.szChildObject, "NONE");
    EXPECT_STREQ(t.szName, "");
    EXPECT_EQ(t.nObjectType, 0);
    EXPECT_EQ(t.nAppearAt, 0);
    EXPECT_EQ(t.nAppearAtMax, 50);
    EXPECT_EQ(t.nObjectsOnMap, 1);
    EXPECT_EQ(t.anMorale[0], -10000);
    EXPECT_EQ(t.anEnvironment[1], 10000);
    EXPECT_EQ(t.vExtent[1], 6.0f);
    EXPECT_EQ(t.fVolume, 100.0f);
    EXPECT_EQ(t.fMovingSpeed, 20.0f);
    EXPECT_EQ(t.fServiceLife, 10.0f);
    EXPECT_EQ(t.nTextures, 1);
    EXPECT_EQ(t.nParticles, 1);
    EXPECT_EQ(t.bAutogenerate, 1);
    EXPECT_EQ(t.bIsAlive, 1);
    EXPECT_EQ(t.lPrereqBuilding, -1);
    EXPECT_EQ(t.nPreReqResearch, -1);
    // Links are indexes into ppTypes, where 0 is a valid entry, so "no link" has to be -1.
    EXPECT_EQ(t.nChildType, -1);
    EXPECT_EQ(t.nVariant1, -1);
    EXPECT_EQ(t.pDockRows, nullptr);
    EXPECT_EQ(t.pNextLoaded, nullptr);
}

// One row of the table: the text to load and the check to run on the store afterwards.
struct ParseCase {
    const char* name;
    std::string text;
    std::function<void(const TerrainObjects&)> check;
};

class TypeParse : public ObjectTypesTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(TypeParse, reads) {
    // "Harpoon" is there twice so that a lookup by name has to choose between entries 1 and 2. The
    // table goes in before Types, which turns weapon names into indexes.
    Weapons({MakeWeapon("none", 1, 1), MakeWeapon("Harpoon", 2, 5), MakeWeapon("Harpoon", 3, 6)});
    Types(GetParam().text);
    GetParam().check(store);
}

// Does no range check: i must be below nTypes, so a case where a block might be dropped should
// assert the count first.
const TerrainObjectType& T(const TerrainObjects& s, int i) { return *s.ppTypes[i]; }

std::string Repeat(const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

const ParseCase kParseCases[] = {
    {"name_words_joined", "[OBJECT_BEGIN] [OBJECT_NAME_START] Big  Red\tFish [OBJECT_NAME_END] [ENEMY] 1",
     [](const TerrainObjects& s) {
         // The double space and the tab in the text each come out as one space, because the name
         // is rebuilt word by word.
         EXPECT_STREQ(T(s, 0).szName, "Big Red Fish");
         EXPECT_EQ(T(s, 0).bEnemy, 1);
     }},
    {"name_cut_at_127", "[OBJECT_BEGIN] [OBJECT_NAME_START] " + Repeat("abcdefghij ", 20),
     [](const TerrainObjects& s) { EXPECT_EQ(std::string(T(s, 0).szName), Repeat("abcdefghij ", 11) + "abcde"); }},
    {"name_of_no_words", "[OBJECT_BEGIN] [OBJECT_NAME_START] [OBJECT_NAME_END] [OBJECT_TYPE] 1",
     [](const TerrainObjects& s) {
         // An end marker straight after the start gives an empty name, and the keyword behind it
         // is still read.
         EXPECT_STREQ(T(s, 0).szName, "");
         EXPECT_EQ(T(s, 0).nObjectType, 1);
     }},
    {"dock_rows_end_at_minus_1", "[OBJECT_BEGIN] [DOCK_WITH] 12 1 0 0 0 1 2 3 20 2 1 1 1 4 5 6 -1 [ALTITUDE] 2.5",
     [](const TerrainObjects& s) {
         const TerrainObjectType& t = T(s, 0);
         // A row is eight numbers: building id, mode, three for vA and three for vB. So 12 1 0 0 0
         // 1 2 3 gives id 12, mode 1, vA (0,0,0) and vB (1,2,3). A -1 where the next id would
         // stand ends the list.
         ASSERT_EQ(t.nDockRows, 2);
         EXPECT_EQ(t.pDockRows[0].lBuildingId, 12);
         EXPECT_EQ(t.pDockRows[0].nMode, 1);
         EXPECT_EQ(t.pDockRows[0].vA[0], 0.0f);
         EXPECT_EQ(t.pDockRows[0].vB[2], 3.0f);
         EXPECT_EQ(t.pDockRows[1].lBuildingId, 20);
         EXPECT_EQ(t.pDockRows[1].vB[0], 4.0f);
         EXPECT_EQ(t.fAltitude, 2.5f);
     }},
    {"dock_rows_start_again", "[OBJECT_BEGIN] [DOCK_WITH] 12 1 0 0 0 1 2 3 -1 [DOCK_WITH] 30 0 0 0 0 0 0 0 -1",
     [](const TerrainObjects& s) {
         // A second list replaces the first instead of adding to it: the row for 12 is gone and 30
         // is row 0.
         ASSERT_EQ(T(s, 0).nDockRows, 1);
         EXPECT_EQ(T(s, 0).pDockRows[0].lBuildingId, 30);
     }},
    {"move_near_by_in_order", "[OBJECT_BEGIN] [MOVE_NEAR_BY] 4 7 9 -1 [MOVE_NEAR_BY] 5 6 word [PATH_TYPE] 3",
     [](const TerrainObjects& s) {
         // The later list again wins, and here it is ended by a word that is no number instead of
         // by -1, leaving 5 and 6.
         ASSERT_EQ(T(s, 0).nMoveNearBy, 2);
         EXPECT_EQ(T(s, 0).plMoveNearBy[0], 5);
         EXPECT_EQ(T(s, 0).plMoveNearBy[1], 6);
         EXPECT_EQ(T(s, 0).nPathType, 3);
     }},
    {"repeated_keyword_keeps_last", "[OBJECT_BEGIN] [PATH_TYPE] 3 [PATH_TYPE] 9 [MODEL_NAME] a [MODEL_NAME] b",
     [](const TerrainObjects& s) {
         EXPECT_EQ(T(s, 0).nPathType, 9);
         EXPECT_STREQ(T(s, 0).szModel, "b");
     }},
    {"bad_value_skipped_word_by_word", "[OBJECT_BEGIN] [PATH_TYPE] abc [ENEMY] 1 [WEAPON_POSITION] 1 2 x [COST] 7.5",
     [](const TerrainObjects& s) {
         // "abc" is no number, so the field stays 0 and reading picks up again at the next
         // keyword.
         EXPECT_EQ(T(s, 0).nPathType, 0);
         EXPECT_EQ(T(s, 0).bEnemy, 1);
         // Components are stored as they are read: 1 and 2 are kept, the "x" leaves the third at
         // 0, and [COST] is still found.
         EXPECT_EQ(T(s, 0).vWeaponPosition[1], 2.0f);
         EXPECT_EQ(T(s, 0).vWeaponPosition[2], 0.0f);
         EXPECT_EQ(T(s, 0).fCost, 7.5f);
     }},
    {"keywords_before_first_block_and_after_end_ignored",
     "[MODEL_NAME] stray [OBJECT_BEGIN] [PREREQUISIT_MORALE] -5 20 [END] [OBJECT_BEGIN]",
     [](const TerrainObjects& s) {
         // [END] stops the reading, so the second [OBJECT_BEGIN] adds no type; "stray" has no
         // block to go to and leaves the default model name.
         ASSERT_EQ(s.nTypes, 1);
         EXPECT_STREQ(T(s, 0).szModel, "model");
         EXPECT_EQ(T(s, 0).anMorale[0], -5);
         EXPECT_EQ(T(s, 0).anMorale[1], 20);
     }},
    {"weapon_first_of_the_name", "[OBJECT_BEGIN] [WEAPON] Harpoon [OBJECT_BEGIN] [WEAPON] Nothing",
     [](const TerrainObjects& s) {
         // Both entries 1 and 2 are called Harpoon and the lower index is taken. An unknown name
         // gives 0, the "none" entry.
         EXPECT_EQ(T(s, 0).nWeapon, 1);
         EXPECT_EQ(T(s, 1).nWeapon, 0);
     }},
    {"long_model_cut_to_63", "[OBJECT_BEGIN] [MODEL_NAME] " + std::string(70, 'm') + " [LOOP_SOUND] 1",
     [](const TerrainObjects& s) {
         // The seven letters over the limit are dropped with the word, so they do not get in the
         // way of the next keyword.
         EXPECT_EQ(std::string(T(s, 0).szModel), std::string(63, 'm'));
         EXPECT_EQ(T(s, 0).bLoopSound, 1);
     }},
    {"missing_text_value_is_empty", "[OBJECT_BEGIN] [SOUND_NAME]",
     [](const TerrainObjects& s) { EXPECT_STREQ(T(s, 0).szSound, ""); }},
    {"counts_held_to_bounds",
     "[OBJECT_BEGIN] [NO_TEXTURES] 999999 [NO_PARTICLES] 70000 [NUM_PARTICLES_TEXTURE] 5000 [OBJECTS_ON_MAP] 2000000000 "
     "[OBJECT_BEGIN] [NO_TEXTURES] -5 [NO_PARTICLES] -1 [NUM_PARTICLES_TEXTURE] -2 [OBJECTS_ON_MAP] -3 "
     "[OBJECT_BEGIN] [NO_TEXTURES] 0 [NO_PARTICLES] 150 [NUM_PARTICLES_TEXTURE] 4 [OBJECTS_ON_MAP] 12",
     [](const TerrainObjects& s) {
         // The three blocks hold values above the bounds, below zero and within range, in that
         // order.
         EXPECT_EQ(T(s, 0).nTextures, KOR_TYPE_MAX_TEXTURES);
         EXPECT_EQ(T(s, 0).nParticles, 200);
         EXPECT_EQ(T(s, 0).nParticlesTextures, KOR_TYPE_MAX_PARTICLE_TEXTURES);
         EXPECT_EQ(T(s, 0).nObjectsOnMap, KOR_TYPE_MAX_ON_MAP);
         EXPECT_EQ(T(s, 1).nTextures, 0);
         // The particle count differs from the other three: -1 ends at the upper bound, not at 0,
         // because it is taken as an unsigned 16-bit number before it is limited.
         EXPECT_EQ(T(s, 1).nParticles, 200);  // 65535 as the particle system reads it
         EXPECT_EQ(T(s, 1).nParticlesTextures, 0);
         EXPECT_EQ(T(s, 1).nObjectsOnMap, 0);
         // A written 0 is kept and does not fall back to the default of 1.
         EXPECT_EQ(T(s, 2).nTextures, 0);
         EXPECT_EQ(T(s, 2).nParticles, 150);
         EXPECT_EQ(T(s, 2).nParticlesTextures, 4);
         EXPECT_EQ(T(s, 2).nObjectsOnMap, 12);
     }},
};

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keywords, TypeParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectTypesTest, children_link_to_the_first_model_disabled_included) {
    Types("[OBJECT_BEGIN] [MODEL_NAME] mother [CHILD_OBJECT] calf\n"
          "[OBJECT_BEGIN] [MODEL_NAME] calf [DISABLE] 1 [CHILD_OBJECT] Mother\n"
          "[OBJECT_BEGIN] [MODEL_NAME] calf [CHILD_OBJECT] calf\n"
          "[OBJECT_BEGIN] [MODEL_NAME] lone\n");
    // Two types are called calf, at 1 and 2. The search takes index 1 although that type is
    // disabled, and even the calf at 2 links there and not to itself.
    EXPECT_EQ(store.ppTypes[0]->nChildType, 1);
    EXPECT_EQ(store.ppTypes[1]->nChildType, -1);  // names are compared exactly
    EXPECT_EQ(store.ppTypes[2]->nChildType, 1);
    // Without [CHILD_OBJECT] the child name stays "NONE", which matches no model here.
    EXPECT_EQ(store.ppTypes[3]->nChildType, -1);
}

TEST_F(ObjectTypesTest, variants_link_base_and_numbered_names_in_table_order) {
    Types("[OBJECT_BEGIN] [MODEL_NAME] eel_2\n"
          "[OBJECT_BEGIN] [MODEL_NAME] eel\n"
          "[OBJECT_BEGIN] [MODEL_NAME] eel_1\n"
          "[OBJECT_BEGIN] [MODEL_NAME] eel_1 [DISABLE] 1\n"
          "[OBJECT_BEGIN] [MODEL_NAME] _1\n"
          "[OBJECT_BEGIN] [MODEL_NAME] crab\n");
    TerrainObjects_LinkVariants(&store);
    // Pairs both links so that one comparison covers their values and their order.
    auto links = [&](int i) { return std::make_pair(store.ppTypes[i]->nVariant1, store.ppTypes[i]->nVariant2); };
    EXPECT_EQ(links(0), std::make_pair(1, 2));
    EXPECT_EQ(links(1), std::make_pair(0, 2));
    // eel_1 at index 2 gets eel_2 (0) before its base eel (1): the position in the table decides,
    // not the number in the name. The disabled eel_1 at 3 is not linked by the others either.
    EXPECT_EQ(links(2), std::make_pair(0, 1));
    EXPECT_EQ(links(3), std::make_pair(-1, -1));  // disabled
    EXPECT_EQ(links(4), std::make_pair(-1, -1));  // too short to be numbered: looks for "_1_1"
    EXPECT_EQ(links(5), std::make_pair(-1, -1));
}

TEST_F(ObjectTypesTest, homing_shots_arm_the_buildings_that_fire_them) {
    Weapons({MakeWeapon("none", 1, 1), MakeWeapon("Dart", 2, 5), MakeWeapon("Spear", 2, 5)});
    // Zeroed, so bArmed starts at 0 and a 1 below can only come from loading the types.
    Building dart = {}, spear = {}, unarmed = {};
    dart.nWeapon = 1;
    spear.nWeapon = 2;
    unarmed.nWeapon = 0;
    Building* table[] = {&dart, &spear, &unarmed};
    // Must be set before Types, since arming happens during the load.
    g_ppBuildings = table;
    g_nBuildings = 3;
    Types("[OBJECT_BEGIN] [MODEL_NAME] Dart [PATH_TYPE] 7\n"
          "[OBJECT_BEGIN] [MODEL_NAME] Spear [PATH_TYPE] 6\n"
          "[OBJECT_BEGIN] [MODEL_NAME] none [PATH_TYPE] 8\n");
    // The table and its buildings are locals, so the globals are cleared before they go out of
    // scope.
    g_ppBuildings = nullptr;
    g_nBuildings = 0;
    // Dart is weapon 1 and its type has path type 7, which arms the building. Spear matches by
    // name too, but path type 6 does not arm.
    EXPECT_EQ(dart.bArmed, 1);
    EXPECT_EQ(spear.bArmed, 0);
    // Weapon 0 means no weapon, so a type that shares its name arms nothing.
    EXPECT_EQ(unarmed.bArmed, 0);
}

TEST_F(ObjectTypesTest, missing_file_keeps_no_types_and_the_demo_file_loads) {
    ASSERT_EQ(KorDir_Set(KorPath_GameDir()), 1);
    // The demo files are not written yet, so the load reports 0 and leaves the store empty.
    EXPECT_EQ(TerrainObjects_LoadTypes(&store), 0);
    EXPECT_EQ(store.nTypes, 0);
    ASSERT_TRUE(Demo_WriteObjects(DemoFolders{dir.Join("game"), ""}));
    ASSERT_EQ(KorDir_Set(KorPath_GameDir()), 1);
    ASSERT_EQ(TerrainObjects_LoadTypes(&store), 1);
    const TerrainObjectType* sub = Type("supply_sub");
    ASSERT_NE(sub, nullptr);
    EXPECT_GT(sub->nDockRows, 0);
    EXPECT_EQ(WP3_BucketOf(Type("raider")), KOR_BUCKET_ENEMY);
    // Any index from 0 up shows that the raider's child name was found among the loaded types.
    EXPECT_GE(Type("raider")->nChildType, 0);
    // Streaming the model name tells which one is absent, as all of them share one expectation.
    for (const char* model : {"darter", "treasure", "treasure1", "demolished", "Pulse_laser"})
        EXPECT_NE(Type(model), nullptr) << model;
}

}  // namespace
