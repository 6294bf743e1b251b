// The population of a new map: the planned counts per group for each map size and
// rule, the placement on the map, the treasure, the decor beyond the edge, and the
// same population for a new game and for a loaded save of it.
#include "creatures/objects_fixture.h"

#include "colony/economy/colony.h"
#include "colony/missions/mission.h"
#include "colony/saves/save_ext.h"
#include "creatures/spawn/object_spawn.h"
#include "creatures/wildlife/kor_wildlife.h"
#include "creatures/types/object_types.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "tools/demodata/demodata.h"

#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

namespace {

// One type of each group (three of fish), and one of none.
const char* const kTypes =
    "[OBJECT_BEGIN] [MODEL_NAME] pf_small [OBJECT_TYPE] 1 [OBJECTS_ON_MAP] 5 [ALTITUDE] 4\n"
    "[OBJECT_BEGIN] [MODEL_NAME] pf_big [OBJECT_TYPE] 1 [OBJECTS_ON_MAP] 5\n"
    "[OBJECT_BEGIN] [MODEL_NAME] b12pf [OBJECT_TYPE] 1 [OBJECTS_ON_MAP] 5\n"
    "[OBJECT_BEGIN] [MODEL_NAME] orca [OBJECT_TYPE] 1 [OBJECTS_ON_MAP] 2\n"
    "[OBJECT_BEGIN] [MODEL_NAME] shark [OBJECT_TYPE] 1 [OBJECTS_ON_MAP] 3\n"
    "[OBJECT_BEGIN] [MODEL_NAME] coral [OBJECTS_ON_MAP] 10 [ALTITUDE] 0.5\n"
    "[OBJECT_BEGIN] [MODEL_NAME] anchor [OBJECTS_ON_MAP] 1\n"
    "[OBJECT_BEGIN] [MODEL_NAME] rays [OBJECTS_ON_MAP] 4\n"
    "[OBJECT_BEGIN] [MODEL_NAME] volcano [OBJECTS_ON_MAP] 2\n"
    "[OBJECT_BEGIN] [MODEL_NAME] rock [OBJECTS_ON_MAP] 6\n"
    // Never planned: not for maps, disabled, inside buildings, too deep, a colony too poor.
    "[OBJECT_BEGIN] [MODEL_NAME] pf_tame [OBJECT_TYPE] 1 [ENABLE_FOR_AUTOGENERATE_MAP] 0\n"
    "[OBJECT_BEGIN] [MODEL_NAME] pf_gone [OBJECT_TYPE] 1 [DISABLE] 1\n"
    "[OBJECT_BEGIN] [MODEL_NAME] diver_in [INSIDE_BUILDING] 1\n"
    "[OBJECT_BEGIN] [MODEL_NAME] pf_deep [OBJECT_TYPE] 1 [APPEAR_AT] 60 [APPEAR_AT_MAX] 90\n"
    "[OBJECT_BEGIN] [MODEL_NAME] pf_rich [OBJECT_TYPE] 1 [PREREQUISIT_MORALE] 50 100\n"
    "[OBJECT_BEGIN] [MODEL_NAME] treasure [ENABLE_FOR_AUTOGENERATE_MAP] 0\n";

// Gives the tests a store with the kTypes table, default settings and a one-entry sandbox list
// whose scenario is 61 tiles wide, the size that the "area" density scales from. A test sets
// sandbox settings, calls KorWildlife_StartNewGame to turn them into rules, then either counts the
// plan through Planned or really places objects with TerrainObjects_PopulateMap and reads the
// lists. Settings, rules, map and mission list are globals, so TearDown has to put them back for
// the next test.
class Populate : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        Types(kTypes);
        // Both resets come before the registration, so that the wildlife settings and its save
        // block are set up afresh for this test. Set needs the sandbox names to be known, and the
        // save test looks up the "wildlife" block by name.
        KorSettings_Reset();
        SaveExt_ResetRegistry();
        KorWildlife_RegisterSettings();
        snprintf(scenario.szId, sizeof scenario.szId, "ID_sb");
        scenario.nMapSize = 61;
        g_SandboxList = MissionList{};
        // The list points at a member of this fixture, which dies with the test; TearDown
        // therefore empties the list so that no global keeps a dangling pointer.
        g_SandboxList.pHead = g_SandboxList.pCurrent = &scenario;
        // At depth 50 pf_deep, which appears from 60 to 90, stays out of the plan.
        g_nMapDepth = 50;
    }
    void TearDown() override {
        KorWildlife_StartNewGame(0);
        g_SandboxList = MissionList{};
        SaveExt_ResetRegistry();
        KorSettings_Reset();
        MakeMap(21);
        ObjectsTest::TearDown();
    }
    // Replaces the map by a flat one of n tiles (none for 0).
    void MakeMap(int n) {
        // The old rows are freed with the old g_nMapSize, so the size may change only after this
        // loop. A test that alters g_nMapSize by itself must restore it before MakeMap runs again,
        // or the loop walks past the rows that exist.
        for (int r = 0; r < g_nMapSize; ++r) free(g_ppMapRows[r]);
        free(g_ppMapRows);
        g_nMapSize = n;
        g_ppMapRows = (MapTile**)calloc((size_t)n, sizeof(MapTile*));
        for (int r = 0; r < n; ++r) {
            g_ppMapRows[r] = (MapTile*)calloc((size_t)n, sizeof(MapTile));
            // The text "-1" means that nothing is hidden on the tile, so populating such a map
            // adds no treasure objects to the planned ones.
            for (int c = 0; c < n; ++c) strcpy(g_ppMapRows[r][c].szTreasure, "-1");
        }
    }
    // Reads the setting back at once, so a misspelt name or a refused value fails here and not
    // later as a puzzling count. The assertion leaves this helper only; the calling test runs on.
    static void Set(const char* name, const char* text) {
        KorSet_SetStr(name, text);
        ASSERT_STREQ(KorSet_Str(name), text);
    }

    // The planned objects of each group ("none" for a type of no group).
    static std::map<std::string, int> Planned(TerrainObjects* store, const int* rules, int depth = 50) {
        std::map<std::string, int> out;
        // The lambda captures nothing and receives the result map through the user pointer. A key
        // is created when its first object is planned, so a group with no objects is missing from
        // the map and does not appear with 0.
        auto count = [](TerrainObjects* s, int type, void* user) {
            int g = ToRules_GroupOfModel(s->ppTypes[type]->szModel);
            (*(std::map<std::string, int>*)user)[g < 0 ? "none" : ToRules_GroupKey(g)]++;
        };
        int total = TerrainObjects_PlanAutogen(store, rules, depth, count, &out);
        int sum = 0;
        for (const auto& kv : out) sum += kv.second;
        // The planner's return value must equal the number of times it called back, one call per
        // planned object.
        EXPECT_EQ(total, sum);
        return out;
    }
    // Every object of the four lists: type, tile and height.
    std::string Digest() const {
        // List order is kept and the positions are printed with the stream's default six
        // significant digits, so two digests match when the same types stand at the same places in
        // the same order. Yaw and step are not part of it.
        std::ostringstream out;
        for (int b = 0; b < KOR_BUCKETS; ++b)
            for (TerrainObject* o : List(b))
                out << store.ppTypes[o->nType]->szModel << "@" << o->vPos[0] << "," << o->vPos[1] << ","
                    << o->vPos[2] << " ";
        return out.str();
    }

    Mission scenario = {};
};

using Counts = std::map<std::string, int>;

// One choice of settings with the plan expected from it. The maps are compared whole, so a group
// that should have no objects must be left out of counts: the 21-tile case lists no whales, since
// 2 * (21/61)^2 is 0.24 and rounds to 0.
struct SizeCase {
    const char* name;
    int size;
    const char* fish;
    const char* density;
    Counts counts;
};

class PlanBySize : public Populate, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PlanBySize, counts_each_group_by_the_rules_of_the_new_game) {
    const SizeCase& c = GetParam();
    Set("sandbox.fish", c.fish);
    // Any case that changes the fish also switches the sharks off, which spares SizeCase a field
    // of its own for them.
    Set("sandbox.sharks", strcmp(c.fish, "preset") == 0 ? "preset" : "off");
    Set("sandbox.density", c.density);
    g_nMapSize = c.size;  // the rules read the size only; the map itself is not used
    KorWildlife_StartNewGame(1);
    // The fixture's map still has 21 rows, and TearDown frees that many. Restoring the size before
    // the rules are used also shows that StartNewGame took the size in: the counts still follow
    // c.size.
    g_nMapSize = 21;
    // Rounding works on the running total of a group, not on single types. Half of three fish
    // types with 5 each is 7.5, so 8, where rounding each 2.5 up would give 9. On 100 tiles the
    // area factor is (100/61)^2 = 2.69, and 15 fish become 40.3, so 40, not three times 13. Types
    // of no group keep their 6 at any size.
    EXPECT_EQ(Planned(&store, KorWildlife_Rules()), c.counts);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PlanBySize,
    ::testing::Values(
        SizeCase{"preset", 100, "preset", "preset",
                 Counts{{"fish", 15}, {"whales", 2}, {"sharks", 3}, {"plants", 10}, {"wrecks", 1}, {"seabed", 6},
                        {"none", 6}}},
        SizeCase{"half_the_fish_no_sharks", 100, "50", "preset",
                 Counts{{"fish", 8}, {"whales", 2}, {"plants", 10}, {"wrecks", 1}, {"seabed", 6}, {"none", 6}}},
        SizeCase{"area_on_the_presets_size", 61, "preset", "area",
                 Counts{{"fish", 15}, {"whales", 2}, {"sharks", 3}, {"plants", 10}, {"wrecks", 1}, {"seabed", 6},
                        {"none", 6}}},
        SizeCase{"area_100", 100, "preset", "area",
                 Counts{{"fish", 40}, {"whales", 5}, {"sharks", 8}, {"plants", 27}, {"wrecks", 3}, {"seabed", 16},
                        {"none", 6}}},
        SizeCase{"area_254", 254, "preset", "area",
                 Counts{{"fish", 260}, {"whales", 35}, {"sharks", 52}, {"plants", 173}, {"wrecks", 17},
                        {"seabed", 104}, {"none", 6}}},
        SizeCase{"area_21", 21, "preset", "area",
                 Counts{{"fish", 2}, {"plants", 1}, {"seabed", 1}, {"none", 6}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Populate, planning_follows_depth_and_the_colonys_moods) {
    Counts base = Planned(&store, nullptr);
    EXPECT_EQ(base["fish"], 15);
    g_ColonyStats.fMorale = 60.0f;  // the rich fish come
    // pf_rich asks for a morale from 50 up to 100 and names no count, so it adds a single object
    // to the 15.
    EXPECT_EQ(Planned(&store, nullptr)["fish"], 16);
    g_ColonyStats.fMorale = 100.0f;  // the window's top is left out
    EXPECT_EQ(Planned(&store, nullptr)["fish"], 15);
    // At 70 the window of pf_deep is open and the other fish are out of theirs, which leaves its
    // one object.
    EXPECT_EQ(Planned(&store, nullptr, 70)["fish"], 1);  // only the deep ones
    // Without a store the plan is empty and the result is 0, not a crash.
    EXPECT_EQ(TerrainObjects_PlanAutogen(nullptr, nullptr, 50, [](TerrainObjects*, int, void*) {}, nullptr), 0);
}

// The two totals follow from kTypes. Moving are 15 fish, 2 orcas and 3 sharks, 20 in all; standing
// are 10 corals, 1 anchor, 4 rays, 2 volcanoes and 6 rocks, 23 in all. They depend on the map size
// only through the margins, as no density rule is set.
struct MapCase {
    int size;
    int moving, standing;
};

class MapSizes : public Populate, public ::testing::WithParamInterface<MapCase> {};

TEST_P(MapSizes, place_within_the_margins_or_nothing_on_maps_too_small) {
    MakeMap(GetParam().size);
    TerrainObjects_PopulateMap(&store);
    EXPECT_EQ((int)List(KOR_BUCKET_MOVING).size(), GetParam().moving);
    EXPECT_EQ((int)List(KOR_BUCKET_STATIC).size(), GetParam().standing);
    int n = GetParam().size;
    for (TerrainObject* o : List(KOR_BUCKET_MOVING)) {
        int col = (int)(o->vPos[0] / 3.0f), row = (int)(o->vPos[2] / 3.0f);
        // Moving objects keep five tiles from the edge, so 11 tiles is the smallest map that takes
        // them, with tile 5 as the one choice; on 10 tiles the range 5 to 4 is empty. Standing
        // objects keep two tiles, so 8 tiles leave them 2 to 5, while 3 tiles leave nothing.
        EXPECT_TRUE(col >= 5 && col <= n - 6 && row >= 5 && row <= n - 6) << row << "," << col;
        // Whatever the heading, the horizontal step has the same length, 0.02.
        EXPECT_NEAR(std::hypot(o->vStep[0], o->vStep[2]), 0.02f, 1e-6);
        // On the 11-tile map all 20 moving objects share one tile and cannot all get a grid cell
        // near it, so the grid is checked on larger maps only.
        if (n > 20) {
            EXPECT_EQ(store.pppGrid[o->nGridRow][o->nGridCol], o);  // room for each
        }
    }
    for (TerrainObject* o : List(KOR_BUCKET_STATIC)) {
        int col = (int)(o->vPos[0] / 3.0f), row = (int)(o->vPos[2] / 3.0f);
        EXPECT_TRUE(col >= 2 && col <= n - 3 && row >= 2 && row <= n - 3) << row << "," << col;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MapSizes,
                         ::testing::Values(MapCase{3, 0, 0}, MapCase{8, 0, 23}, MapCase{10, 0, 23},
                                           MapCase{11, 20, 23}, MapCase{61, 20, 23}));

TEST_F(Populate, moving_objects_fly_at_their_altitude_give_or_take_ten_per_cent) {
    // place_on_map is called directly here, without TerrainObjects_PopulateMap, so the test
    // creates the grid for the moving object itself.
    TerrainObjects_CreateGrid(&store);
    zr_srand(3);
    place_on_map(&store, TypeIndex("pf_small"), nullptr);
    TerrainObject* o = List(KOR_BUCKET_MOVING).at(0);
    EXPECT_GE(o->fAltitude, 4.0f * 0.9f - 1e-5f);
    EXPECT_LE(o->fAltitude, 4.0f * 1.1f + 1e-5f);
    // The height is the drawn altitude plus 8: an altitude of 4 varies from 3.6 to 4.4, which puts
    // the fish between 11.6 and 12.4. The remainder of 1.5 below means the centre of a 3-unit
    // tile.
    EXPECT_FLOAT_EQ(o->vPos[1], o->fAltitude + 8.0f);
    EXPECT_EQ(std::fmod(o->vPos[0], 3.0f), 1.5f);
}

TEST_F(Populate, a_standing_object_on_an_all_sloped_map_stays_at_its_30001st_pick) {
    for (int r = 0; r < g_nMapSize; ++r)
        for (int c = 0; c < g_nMapSize; ++c) g_ppMapRows[r][c].bSloped = 1;
    // One raised tile lets the height formula be checked if the last pick happens to land there: a
    // tile height of 2 adds 3.2 to the coral's own altitude of 0.5.
    g_ppMapRows[4][4].nHeight = 2;
    zr_srand(11);
    for (int i = 0; i < 4; ++i) zr_rand();  // the new object's own draws
    int row = 0, col = 0;
    // Replays the search draw by draw. On 21 tiles the range is 2 to 18, hence % 17 + 2, and the
    // row is drawn before the column. Every tile is sloped, so no pick is accepted and the search
    // gives up with the last one. A change in the number or order of draws shifts the whole
    // sequence and breaks the comparison.
    for (int pick = 0; pick < 30001; ++pick) {
        row = zr_rand() % 17 + 2;
        col = zr_rand() % 17 + 2;
    }
    // The very next draw after the search becomes the yaw, so this value also proves that exactly
    // 30001 picks were made.
    int after = zr_rand();
    zr_srand(11);
    place_on_map(&store, TypeIndex("coral"), nullptr);
    TerrainObject* o = List(KOR_BUCKET_STATIC).at(0);
    EXPECT_EQ(o->vPos[0], col * 3.0f + 1.5f);
    EXPECT_EQ(o->vPos[2], row * 3.0f + 1.5f);
    EXPECT_EQ(o->vPos[1], 0.5f + (row == 4 && col == 4 ? 3.2f : 0.0f));
    EXPECT_FLOAT_EQ(o->fYaw, (float)(after % 629) * 0.01f);
}

TEST_F(Populate, refuses_type_indices_outside_the_table) {
    place_on_map(&store, -1, nullptr);
    // store.nTypes is the first index past the end of the table; the last valid one is one less.
    place_on_map(&store, store.nTypes, nullptr);
    for (int b = 0; b < KOR_BUCKETS; ++b) EXPECT_TRUE(List(b).empty());
}

TEST_F(Populate, every_hidden_treasure_gets_its_object) {
    snprintf(g_ppMapRows[3][4].szTreasure, 32, "pearl");
    snprintf(g_ppMapRows[9][1].szTreasure, 32, "%s", "");
    TerrainObjects_PopulateMap(&store);
    int treasures = 0;
    for (TerrainObject* o : List(KOR_BUCKET_STATIC)) treasures += o->nType == TypeIndex("treasure");
    // The treasure type is closed to the planner, so these two objects come from the tiles'
    // treasure texts alone, one for each tile changed above.
    EXPECT_EQ(treasures, 2);
}

TEST_F(Populate, a_new_game_and_its_loaded_save_get_the_same_population) {
    MakeMap(100);
    Set("sandbox.fish", "50");
    Set("sandbox.plants", "off");
    Set("sandbox.density", "area");
    KorWildlife_StartNewGame(1);
    // The same seed is set before each of the three populations, so a difference in the digest can
    // come only from the rules in force.
    zr_srand(77);
    TerrainObjects_PopulateMap(&store);
    const std::string fresh = Digest();
    // Area scaling and the fish setting multiply before rounding: 15 * 2.69 * 0.5 is 20.2, so 20
    // fish; 2 and 3 scale to 5 whales and 8 sharks.
    EXPECT_EQ(List(KOR_BUCKET_MOVING).size(), 20u + 5u + 8u);  // fish, whales, sharks
    KorTestDir dir;
    FILE* f = fopen(dir.Join("block.txt").c_str(), "wb");
    ASSERT_TRUE(f);
    SaveExt_Find("wildlife")->pfnWrite(f, KOR_SAVE_KIND_GAME);
    fclose(f);
    TerrainObjects_DeleteAll(&store);

    KorWildlife_StartNewGame(0);  // the game before the load was a mission
    // The reset and the mission start above go before the read, so the block is loaded over a
    // state that differs from the fresh game's. AfterSelect follows the read, since it decides
    // whether the loaded choices apply: 1 brings them into force, 0 below sets them aside.
    SaveExt_ResetAll(KOR_SAVE_KIND_GAME);
    f = fopen(dir.Join("block.txt").c_str(), "rb");
    ASSERT_TRUE(f);
    SaveExt_Find("wildlife")->pfnRead(f, 1, KOR_SAVE_KIND_GAME);
    fclose(f);
    KorWildlife_AfterSelect(1);
    zr_srand(77);
    TerrainObjects_PopulateMap(&store);
    EXPECT_EQ(Digest(), fresh);

    TerrainObjects_DeleteAll(&store);
    KorWildlife_AfterSelect(0);  // as a mission save: the plain population
    zr_srand(77);
    TerrainObjects_PopulateMap(&store);
    EXPECT_NE(Digest(), fresh);
}

TEST_F(Populate, the_demo_sea_floor_follows_a_sandboxs_wildlife_choices) {
    // The fixture has already loaded kTypes; that table is released before the demo's table takes
    // its place.
    TerrainObjects_FreeTypes(&store);
    ASSERT_TRUE(Demo_WriteObjects(DemoFolders{dir.Join("game"), ""}));
    // TerrainObjects_LoadTypes takes no path, so the working directory has to be the game folder
    // where the demo files were just written.
    ASSERT_EQ(KorDir_Set(KorPath_GameDir()), 1);
    ASSERT_EQ(TerrainObjects_LoadTypes(&store), 1);
    const Counts plain = Planned(&store, nullptr);
    EXPECT_EQ(plain, (Counts{{"fish", 8}, {"sharks", 2}, {"plants", 32}, {"wrecks", 2}, {"seabed", 1}, {"none", 18}}));
    // The demo's wildlife preset: twice the fish, half again the plants, no sharks.
    Set("sandbox.fish", "200");
    Set("sandbox.sharks", "off");
    Set("sandbox.plants", "150");
    KorWildlife_StartNewGame(1);
    // 8 fish double to 16, 32 plants grow to 48, and the sharks' key vanishes. The groups without
    // a changed setting keep the plain counts.
    EXPECT_EQ(Planned(&store, KorWildlife_Rules()),
              (Counts{{"fish", 16}, {"plants", 48}, {"wrecks", 2}, {"seabed", 1}, {"none", 18}}));
}

// Flat ground at height 2 whose steepness rises past 1.6 west of x = -60.
float FlatHeight(void*, float, float) { return 2.0f; }
// x = -60 lies 20 tiles west of the map at 3 units a tile. A band of 32 tiles reaches to -96, so
// part of the ring is steep and the scatter has to avoid it.
float WestSteep(void*, float x, float) { return x < -60.0f ? 5.0f : 0.0f; }

class Outer : public Populate {
protected:
    // Both buffers are cleared on each call, so results of an earlier scatter must be copied
    // before the next. They always hold 2000 objects; capacity only changes how much room the
    // function is told it has.
    int Make(const int* rules, int band, uint32_t seed, int capacity = 2000) {
        objects.assign(2000, TerrainObject{});
        matrices.assign(2000 * 16, 0.0f);
        TerrainObjectsGround ground = {FlatHeight, WestSteep, nullptr};
        return TerrainObjects_MakeOuter(&store, rules, 50, 61, band, seed, &ground, objects.data(), matrices.data(),
                                        capacity);
    }
    std::map<std::string, int> Models(int n) const {
        std::map<std::string, int> out;
        for (int i = 0; i < n; ++i) out[store.ppTypes[objects[i].nType]->szModel]++;
        return out;
    }
    std::vector<TerrainObject> objects;
    std::vector<float> matrices;
};

TEST_F(Outer, the_hash_is_lowbias32_of_the_seed_index_and_salt) {
    EXPECT_EQ(KorWildlife_Unit(0, 0, 0), 0.0f);
    // The results are whole 24-bit numbers over 2^24, which a float holds exactly, so they lie
    // from 0 up to but not including 1 and can be compared without tolerance.
    EXPECT_EQ(KorWildlife_Unit(1, 2, 3), 14080748.0f / 16777216.0f);
    EXPECT_EQ(KorWildlife_Unit(12345, 0, 101), 2424076.0f / 16777216.0f);
}

TEST_F(Outer, decor_is_plants_seabed_and_wrecks_outside_the_map_the_same_every_time) {
    int n = Make(nullptr, 32, 99);
    // The ring of 32 tiles around 61 holds (125^2 - 61^2) / 61^2 = 3.2 maps' worth.
    auto models = Models(n);
    // Rays count as seabed in the plan, yet they are left out of the decor; the volcano alone
    // stands for that group here.
    EXPECT_EQ(models.count("rays"), 0u);
    EXPECT_EQ(models.count("rock"), 0u);
    EXPECT_EQ(models.count("pf_small"), 0u);
    // The counts are the types' own numbers times 3.2, rounded: 10 gives 32, 1 gives 3 and 2 gives
    // 6.4, so 6.
    EXPECT_EQ(models["coral"], 32);
    EXPECT_EQ(models["anchor"], 3);
    EXPECT_EQ(models["volcano"], 6);
    for (int i = 0; i < n; ++i) {
        const TerrainObject& o = objects[i];
        float tx = o.vPos[0] / 3.0f, tz = o.vPos[2] / 3.0f;
        // The distance past the edge in tiles, taken on the axis where it is larger; a point over
        // the map gives 0. For tx = -5 and tz = 30 it is 5. Decor keeps four tiles clear of the
        // map, which is why a band of 4 yields nothing in the next test.
        float out = std::fmax(tx < 0 ? -tx : (tx > 61 ? tx - 61 : 0), tz < 0 ? -tz : (tz > 61 ? tz - 61 : 0));
        EXPECT_GE(out, 4.0f - 1e-4f);
        EXPECT_GE(o.vPos[0], -60.0f);  // never on steep ground
        // Object i uses the i-th block of 16 floats in the caller's array. The id stays -1 because
        // decor lives in that caller's array and draws no number from the store's generator.
        EXPECT_EQ(o.pmWorld, &matrices[16 * i]);
        EXPECT_EQ(o.lId, -1);
        EXPECT_EQ(o.fCameraDistance, 1000.0f);
    }
    EXPECT_FLOAT_EQ(objects[0].vPos[1], 2.0f + 0.5f);
    // A copy is needed because the next Make overwrites objects. Positions are then compared byte
    // for byte, without tolerance.
    std::vector<TerrainObject> first(objects.begin(), objects.begin() + n);
    ASSERT_EQ(Make(nullptr, 32, 99), n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(memcmp(first[i].vPos, objects[i].vPos, sizeof first[i].vPos), 0);
        EXPECT_EQ(first[i].fYaw, objects[i].fYaw);
    }
    Make(nullptr, 32, 100);  // another seed, another scatter
    EXPECT_NE(memcmp(first[0].vPos, objects[0].vPos, sizeof first[0].vPos), 0);
}

TEST_F(Outer, follows_the_rules_and_refuses_small_bands_and_missing_arguments) {
    const int rules[KOR_WILD_RULES] = {-1, -1, -1, -1, -1, 0, 200, -1, 0, 0};
    auto models = Models(Make(rules, 32, 99));
    EXPECT_EQ(models.count("coral"), 0u);
    // The 200 doubles the volcanoes before rounding: 2 * 3.2 * 2 is 12.8, so 13, where doubling
    // the rounded 6 would give 12. The 0 for plants removes the corals.
    EXPECT_EQ(models["volcano"], 13);
    EXPECT_EQ(Make(nullptr, 4, 99), 0);
    // When the room runs out the scatter stops at the capacity and returns the number written,
    // here 5.
    EXPECT_EQ(Make(nullptr, 32, 99, 5), 5);
    TerrainObjectsGround ground = {FlatHeight, WestSteep, nullptr};
    EXPECT_EQ(TerrainObjects_MakeOuter(&store, nullptr, 50, 1, 32, 1, &ground, objects.data(), nullptr, 10), 0);
    EXPECT_EQ(TerrainObjects_MakeOuter(&store, nullptr, 50, 61, 32, 1, nullptr, objects.data(), nullptr, 10), 0);
    EXPECT_EQ(TerrainObjects_MakeOuter(nullptr, nullptr, 50, 61, 32, 1, &ground, objects.data(), nullptr, 10), 0);
}

}  // namespace
