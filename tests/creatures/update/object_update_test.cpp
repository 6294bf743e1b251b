// The object tick: the static list, the objects inside buildings, the moving and
// enemy lists with the falling disaster objects, and a golden run of many ticks.
#include "creatures/update/object_tick_fixture.h"

#include "colony/disasters/disaster.h"
#include "colony/services/app_state.h"
#include "creatures/update/object_update.h"
#include "fakes/fake_d3d8.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_runtime.h"

#include <cmath>
#include <sstream>

namespace {

// The order fixes the type indices: rock is 0, fish 2, lamp 7 and looper 13, fourteen types in
// all. A type added or moved here shifts the tests that pass a bare index, and adding one also
// makes the 14 wrong that one test puts back into store.nTypes.
const char* const kTypes =
    "[OBJECT_BEGIN] [MODEL_NAME] rock [SOUND_NAME] clack\n"
    "[OBJECT_BEGIN] [MODEL_NAME] demolished\n"
    "[OBJECT_BEGIN] [MODEL_NAME] fish [OBJECT_TYPE] 1 [SOUND_NAME] blub\n"
    "[OBJECT_BEGIN] [MODEL_NAME] raider [OBJECT_TYPE] 1 [ENEMY] 1\n"
    "[OBJECT_BEGIN] [MODEL_NAME] bolt [OBJECT_TYPE] 1 [PATH_TYPE] 7\n"
    "[OBJECT_BEGIN] [MODEL_NAME] disaster_10 [OBJECT_TYPE] 1\n"
    "[OBJECT_BEGIN] [MODEL_NAME] disaster_11 [OBJECT_TYPE] 1\n"
    "[OBJECT_BEGIN] [MODEL_NAME] lamp [OBJECT_TYPE] 1 [ACTIVE_LIGHT] 1\n"
    // Inside-building types, one a dock row of each movement mode on building id 101.
    "[OBJECT_BEGIN] [MODEL_NAME] still [INSIDE_BUILDING] 1 [DOCK_WITH] 101 0 0 0 0 0 0 0 -1\n"
    "[OBJECT_BEGIN] [MODEL_NAME] runner [INSIDE_BUILDING] 1 [DOCK_WITH] 101 1 0 0 0 0 0 0 -1\n"
    "[OBJECT_BEGIN] [MODEL_NAME] walker [INSIDE_BUILDING] 1 [DOCK_WITH] 101 2 0 0 0 0 0 0 -1\n"
    "[OBJECT_BEGIN] [MODEL_NAME] circler [INSIDE_BUILDING] 1 [DOCK_WITH] 101 3 0 0 0 0 0 0 -1\n"
    "[OBJECT_BEGIN] [MODEL_NAME] shuttle [INSIDE_BUILDING] 1 [DOCK_WITH] 101 4 0 0 0 0 0 0 -1\n"
    "[OBJECT_BEGIN] [MODEL_NAME] looper [INSIDE_BUILDING] 1 [DOCK_WITH] 101 5 0 0 0 0 0 0 -1\n";

class TickTest : public ObjectTickTest {
protected:
    void SetUp() override {
        ObjectTickTest::SetUp();
        Types(kTypes);
    }

    // An inside-building object at home on tile (row, col), its dock row's points set.
    TerrainObject* Inside(const char* model, int row, int col, const float* a = nullptr, const float* b = nullptr) {
        // Tiles are 3.0 wide, columns run along x and rows along z. The object starts in the
        // middle of its tile while its home is the tile's corner: (5, 5) gives position 16.5 and
        // home 15.0 on both axes.
        TerrainObject* o = Make(model, col * 3.0f + 1.5f, 0.0f, row * 3.0f + 1.5f);
        o->vHome[0] = col * 3.0f;
        o->vHome[2] = row * 3.0f;
        // For these objects the state is the index of their dock row, and the types above have one
        // row, index 0.
        o->nState = 0;
        o->tLastUpdate = (int)g_tNow;
        // A tick of 30 ms has a step length of 30 x 0.02 = 0.6, and 0.6 x 0.02 = 0.012 is the
        // distance that the movement tests expect.
        o->vStep[2] = 0.02f;
        // The points are offsets from the home corner, so a missing one means the corner itself.
        for (int i = 0; i < 3; ++i) {
            o->vDockA[i] = a ? a[i] : 0.0f;
            o->vDockB[i] = b ? b[i] : 0.0f;
        }
        return o;
    }
    TerrainObject* Moving(const char* model, float x, float y, float z) {
        TerrainObject* o = Make(model, x, y, z);
        o->tLastUpdate = (int)g_tNow;
        o->bVisible = 0;  // as in the top view
        return o;
    }
    // Compares addresses and does not read o, so it can be asked about an object that the tick has
    // removed.
    bool Alive(const TerrainObject* o) const {
        for (int b = 0; b < KOR_BUCKETS; ++b)
            for (TerrainObject* p : List(b))
                if (p == o) return true;
        return false;
    }
};

TEST_F(TickTest, ambient_sound_window_covers_five_type_indices_from_r_mod_types) {
    store.nTypes = 3;  // r = 7: window 1, so types 0 and 1 may sound, type 2 may not
    TerrainObject* o = Make("rock", 0, 0, 0);
    o->fCameraDistance = 10.0f;
    for (int t = 0; t < 3; ++t) {
        // Shows whether the call drew a number: after the same seed, the number that follows the
        // call differs from the first of the sequence only if the call took that one.
        zr_srand(5);
        Wp2_AmbientDue(&store, o, t, 7);
        int next = zr_rand();
        zr_srand(5);
        int first = zr_rand();
        EXPECT_EQ(next != first, t < 2) << "type " << t << " draws its chance";
    }
    store.nTypes = 14;
}

TEST_F(TickTest, ambient_sound_without_types_or_past_the_table_draws_nothing) {
    TerrainObject* o = Make("rock", 0, 0, 0);
    o->fCameraDistance = 10.0f;
    zr_srand(5);
    int types = store.nTypes;
    store.nTypes = 0;
    EXPECT_EQ(Wp2_AmbientDue(&store, o, 0, 7), 0);
    store.nTypes = types;
    EXPECT_EQ(Wp2_AmbientDue(&store, o, types, 7), 0);
    EXPECT_EQ(Wp2_AmbientDue(&store, o, -1, 7), 0);
    o->fCameraDistance = 80.0f;  // too far
    EXPECT_EQ(Wp2_AmbientDue(&store, o, 0, 0), 0);
    // One comparison covers all four refused calls: had one of them drawn, the next number would
    // no longer be the first of seed 5.
    int next = zr_rand();
    zr_srand(5);
    EXPECT_EQ(next, zr_rand());
}

TEST_F(TickTest, ambient_sound_plays_once_with_the_distance_class_of_its_size) {
    // The recorded line is file, distance class and object id. Sizes 216, 30 and 8 give the
    // classes 1, 2 and 3, so a smaller object gets a higher class. A type without a [SOUND_NAME]
    // plays sound.wav.
    TerrainObject* o = Make("rock", 4, 5, 6);
    Wp2_PlayAmbient(o, Type("rock"), 216.0f, o->vPos);
    Type("still")->vExtent[0] = Type("still")->vExtent[1] = Type("still")->vExtent[2] = 2.0f;
    Wp2_PlayAmbient(o, Type("still"), 8.0f, o->vPos);
    Wp2_PlayAmbient(o, Type("fish"), 30.0f, o->vPos);
    std::string id = std::to_string(o->lId);
    EXPECT_EQ(g_tickCalls, (std::vector<std::string>{"sound clack.wav 1 " + id, "sound sound.wav 3 " + id,
                                                      "sound blub.wav 2 " + id}));
}

struct RemainsCase {
    int r;
    bool removed;
};

class Remains : public TickTest, public ::testing::WithParamInterface<RemainsCase> {};

TEST_P(Remains, go_all_at_once_when_the_ticks_draw_is_at_most_149) {
    TerrainObject* a = Make("demolished", 1, 0, 1);
    // The rock sits between the two remains, so the walk has to go on correctly after taking out a
    // neighbour on either side.
    TerrainObject* rock = Make("rock", 2, 0, 2);
    TerrainObject* b = Make("demolished", 3, 0, 3);
    SeedFor(GetParam().r);
    TerrainObjects_UpdateBucket(&store, KOR_BUCKET_STATIC, nullptr);
    EXPECT_EQ(Alive(a), !GetParam().removed);
    EXPECT_EQ(Alive(b), !GetParam().removed);
    EXPECT_TRUE(Alive(rock));
}

INSTANTIATE_TEST_SUITE_P(Draws, Remains, ::testing::Values(RemainsCase{149, true}, RemainsCase{150, false}));

TEST_F(TickTest, static_objects_animate_by_002_a_tick) {
    TerrainObject* rock = Make("rock", 2, 0, 2);
    float phase = rock->fAnimPhase;
    SeedFor(5000);
    TerrainObjects_UpdateBucket(&store, KOR_BUCKET_STATIC, nullptr);
    EXPECT_FLOAT_EQ(rock->fAnimPhase, phase + 0.02f);
}

// dt is the elapsed time the step should return, step the length it should store: 0.02 for each
// millisecond, so 30 ms gives 0.6 and the 5000 ms pause, cut to 200, gives 4.0.
struct StepCase {
    const char* name;
    int since;  // ms of the last update before now; negative: after now
    float dt, step;
};

class Steps : public TickTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, elapsed_time_is_absolute_and_at_most_200_ms) {
    TerrainObject* o = Make("runner", 0, 0, 0);
    o->tLastUpdate = (int)g_tNow - GetParam().since;
    EXPECT_EQ(Wp2_Step(o, Type("runner")), GetParam().dt);
    EXPECT_FLOAT_EQ(o->fStepLength, GetParam().step);
    // The stamp moves to now even when the clock ran backwards or the time was cut, so the excess
    // is not made up in the next tick.
    EXPECT_EQ(o->tLastUpdate, (int)g_tNow);
}

INSTANTIATE_TEST_SUITE_P(Clocks, Steps,
                         ::testing::Values(StepCase{"tick", 30, 30, 0.6f}, StepCase{"clock_back", -30, 30, 0.6f},
                                           StepCase{"pause", 5000, 200, 4.0f}, StepCase{"none", 0, 0, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// One tick of one inside-building object on the walkable building at (5, 5).
struct ModeCase {
    const char* name;
    const char* model;
    float a[3], b[3];
    bool moves;
    float dx, dz;  // where it stands after the tick, relative to where it started
};

class Modes : public TickTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(Modes, move_by_their_dock_row) {
    const ModeCase& c = GetParam();
    for (int col = 4; col <= 6; ++col) {
        Build(5, col, 1);
        Tile(5, col).lBuildingId = 101;
    }
    TerrainObject* o = Inside(c.model, 5, 5, c.a, c.b);
    float x = o->vPos[0], z = o->vPos[2];
    float matrix[16];
    memcpy(matrix, o->pmWorld, sizeof matrix);
    g_tNow += 30;
    UpdateBucket1(&store, nullptr, 5000);
    ASSERT_TRUE(Alive(o));
    EXPECT_NEAR(o->vPos[0] - x, c.dx, 1e-5) << c.name;
    EXPECT_NEAR(o->vPos[2] - z, c.dz, 1e-5) << c.name;
    EXPECT_EQ(memcmp(matrix, o->pmWorld, sizeof matrix) != 0, c.moves) << "the matrix is rebuilt when it moves";
}

// The looper stands beyond B and is put back at A: from 1.5 to 0 on x, from 1.5 to 0.2 on z, then
// one step of 0.012 onwards. The circler's radius is b[0]: at radius 1 a path of 0.012 turns it by
// 0.012 rad, which gives the small sine on x, about 0.000144 and well above the tolerance. A
// radius of 0.02, or two equal shuttle points, leaves the object where it is.
INSTANTIATE_TEST_SUITE_P(
    Rows, Modes,
    ::testing::Values(ModeCase{"still", "still", {}, {}, false, 0, 0},
                      ModeCase{"straight", "runner", {}, {}, true, 0, 0.012f},
                      ModeCase{"circle_too_small", "circler", {}, {0.02f, 0, 0}, false, 0, 0},
                      ModeCase{"circle", "circler", {}, {1.0f, 1.0f, 0}, true, 0.012f * std::sin(0.012f), 0.012f},
                      ModeCase{"shuttle_without_length", "shuttle", {1, 0, 1}, {1, 0, 1}, false, 0, 0},
                      // Started at the home point plus (1.5, 1.5): past both ends and nearer
                      // B, so it is put at B and steps towards A.
                      ModeCase{"shuttle_past_its_end", "shuttle", {0.5f, 0, 0}, {0.5f, 0, 1.0f}, true, -1.0f,
                               -0.5f - 0.012f},
                      ModeCase{"restart", "looper", {0, 0, 0.2f}, {0, 0, 0.5f}, true, -1.5f, -1.3f + 0.012f},
                      ModeCase{"walk_on", "walker", {}, {}, true, 0, 0.012f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickTest, walker_turns_by_pi_where_it_cannot_go_and_steps_back) {
    Build(5, 5, 1);
    Tile(5, 5).lBuildingId = 101;
    TerrainObject* o = Inside("walker", 5, 5);  // the tile ahead, (6, 5), holds nothing
    // One step from 17.9 would end at 17.912, still short of the tile's edge at 18.0, so the turn
    // comes from a look further ahead than the step. The reversed step is taken in the same tick,
    // hence 17.9 - 0.012.
    o->vPos[2] = 17.9f;
    float z = o->vPos[2];
    g_tNow += 30;
    UpdateBucket1(&store, nullptr, 5000);
    EXPECT_FLOAT_EQ(o->fYaw, 3.1415927f);
    EXPECT_NEAR(o->vStep[2], -0.02f, 1e-6);
    EXPECT_NEAR(o->vPos[2], z - 0.012f, 1e-5);
}

TEST_F(TickTest, walker_carries_its_home_onto_the_next_building_tile) {
    Build(5, 5, 1);
    Build(6, 5, 1);
    Tile(5, 5).lBuildingId = 101;
    TerrainObject* o = Inside("walker", 5, 5);
    Tile(5, 5).nBuilding = 1;
    Tile(6, 5).nBuilding = 0;  // another type, but walk-through: still not (building 0 is not)
    buildings[0].bWalkThrough = 1;
    // The step ends at 17.912, before the edge at 18.0, so the home changes while the object is
    // still on its old tile. The new home is the corner of (6, 5): z becomes 6 x 3 = 18 and x
    // stays at 15.
    o->vPos[2] = 17.9f;
    g_tNow += 30;
    UpdateBucket1(&store, nullptr, 5000);
    EXPECT_EQ(o->vHome[2], 18.0f);
    EXPECT_EQ(o->vHome[0], 15.0f);
}

struct GoneCase {
    const char* name;
    const char* model;
    int building;       // on the home tile, -1 none
    int32_t id;         // the tile's building id
    bool homeOffMap;
    bool alive;
};

class Gone : public TickTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(Gone, objects_go_with_their_building) {
    const GoneCase& c = GetParam();
    Build(5, 5, c.building);
    Tile(5, 5).lBuildingId = c.id;
    TerrainObject* o = Inside(c.model, 5, 5);
    // This is column -10. The object itself still stands on (5, 5), which has no building in that
    // case, so it survives only if the home decides and not the position.
    if (c.homeOffMap) o->vHome[0] = -30.0f;
    o->bVisible = 1;
    g_tNow += 30;
    UpdateBucket1(&store, nullptr, 5000);
    ASSERT_EQ(Alive(o), c.alive);
    if (c.homeOffMap) {
        EXPECT_EQ(o->bVisible, 1) << "visibility is left alone";
    }
}

// The walker stays although the tile's id is 100 and its dock row names 101, while the runner goes
// when the building's type index and id are both others.
INSTANTIATE_TEST_SUITE_P(
    Buildings, Gone,
    ::testing::Values(GoneCase{"same_type", "runner", 1, 101, false, true},
                      GoneCase{"demolished", "runner", -1, -1, false, false},
                      GoneCase{"replaced", "runner", 0, 100, false, false},
                      GoneCase{"walker_in_another_type", "walker", 1, 100, false, true},
                      GoneCase{"home_off_the_map", "runner", -1, -1, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickTest, invalid_dock_row_stands_still_and_the_hidden_tile_hides_it) {
    Build(5, 5, 1);
    Tile(5, 5).lBuildingId = 101;
    TerrainObject* o = Inside("runner", 5, 5);
    o->nState = 3;  // past the type's one row
    o->bVisible = 1;
    float z = o->vPos[2];
    g_tNow += 30;
    UpdateBucket1(&store, nullptr, 5000);
    EXPECT_EQ(o->vPos[2], z);
    EXPECT_EQ(o->bVisible, 0);  // the ground tile was not drawn
    EXPECT_EQ(TickCalls("move").size(), 1u);  // its sounds still follow it
}

struct ReachCase {
    const char* name;
    const char* model;
    float y, distance;
    bool removed;
};

class Reach : public TickTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(Reach, unseen_enemies_and_shots_far_off_or_high_up_go) {
    TerrainObject* o = Moving(GetParam().model, 10, GetParam().y, 10);  // the reach is 21 x 7.5
    o->fCameraDistance = GetParam().distance;
    Wp2_UpdateMoving(&store, WP3_BucketOf(Type(GetParam().model)), nullptr, 5000);
    EXPECT_EQ(!Alive(o), GetParam().removed);
}

// A distance of 21 x 7.5 = 157.5 is itself still within reach. Height 81 removes a shot but not an
// enemy, and the fish, neither enemy nor shot, stays even at 5000. The objects count as unseen
// because Moving leaves bVisible at 0.
INSTANTIATE_TEST_SUITE_P(Objects, Reach,
                         ::testing::Values(ReachCase{"enemy_far", "raider", 5, 157.6f, true},
                                           ReachCase{"enemy_near", "raider", 5, 157.5f, false},
                                           ReachCase{"enemy_high", "raider", 81, 10, false},
                                           ReachCase{"shot_high", "bolt", 81, 10, true},
                                           ReachCase{"shot_far", "bolt", 5, 157.6f, true},
                                           ReachCase{"fish_far", "fish", 5, 5000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickTest, a_disaster_object_out_of_reach_ends_its_disaster_first) {
    TerrainObject* o = Moving("raider", 10, 5, 10);
    snprintf(o->szTag, sizeof o->szTag, "d8");
    o->fCameraDistance = 1000.0f;
    // The record lives on this test's stack, so the global list has to let go of it before the
    // test ends. It is tied to the object by the id alone.
    ActiveDisaster d = {};
    d.lObjectId = o->lId;
    g_DisasterTypes.pActive = &d;
    Wp2_UpdateMoving(&store, KOR_BUCKET_ENEMY, nullptr, 5000);
    g_DisasterTypes.pActive = nullptr;
    EXPECT_FALSE(Alive(o));
    EXPECT_EQ(d.bExpire, 1);
}

TEST_F(TickTest, object_lights_follow_the_sun_angle) {
    KorFakeDevice device;
    IDirect3DDevice8* pDevice = &device;
    TerrainObject* o = Moving("lamp", 10, 5, 10);
    o->nLight = 12;
    // The night values come first, so that the two day values, which sit exactly on the limits,
    // also have to switch the lamp off again.
    for (float sun : {0.59f, 2.56f, 0.6f, 2.55f}) {
        g_fGeneralData1 = sun;
        // Cleared each round, so that an entry for light 12 proves a light set in this very tick.
        device.lights.clear();
        Wp2_UpdateMoving(&store, KOR_BUCKET_MOVING, &pDevice, 5000);
        bool night = sun < 0.6f || sun > 2.55f;
        EXPECT_EQ(device.lightEnabled[12], night ? TRUE : FALSE) << sun;
        EXPECT_EQ(device.lights.count(12), night ? 1u : 0u) << sun;
    }
    EXPECT_EQ(g_TerrainObjectLight.Type, D3DLIGHT_SPOT);
    EXPECT_EQ(g_TerrainObjectLight.Range, 18.0f);
    g_fGeneralData1 = 0.6f;
}

struct FallCase {
    const char* name;
    const char* tag;
    int level;
    float above;  // height above the strike height before the tick
    bool struck;
};

class Falls : public TickTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(Falls, strike_at_their_own_depth) {
    const FallCase& c = GetParam();
    Tile(10, 10).nHeight = c.level;
    const char* model = strcmp(c.tag, "d10") == 0 ? "disaster_10" : "disaster_11";
    // A level is 1.6 high, so level 2 puts the ground at 3.2: d11 strikes there and d10 at -2.8,
    // six below.
    float strike = c.level * 1.6f - (strcmp(c.tag, "d10") == 0 ? 6.0f : 0.0f);
    // 31.5 is the middle of tile 10. After a fall of 0.036 the 0.04 case is left 0.004 above the
    // strike height and the 0.03 case 0.006 below it.
    TerrainObject* o = Moving(model, 31.5f, strike + c.above, 31.5f);
    snprintf(o->szTag, sizeof o->szTag, "%s", c.tag);
    g_tNow += 30;  // 0.036 down
    Wp2_UpdateMoving(&store, KOR_BUCKET_MOVING, nullptr, 5000);
    EXPECT_EQ(!Alive(o), c.struck);
    EXPECT_EQ(!TickCalls("sound destroy_").empty(), c.struck);
}

INSTANTIATE_TEST_SUITE_P(Objects, Falls,
                         ::testing::Values(FallCase{"meteor_on_its_way", "d10", 2, 0.04f, false},
                                           FallCase{"meteor_six_below", "d10", 2, 0.03f, true},
                                           FallCase{"faller_on_its_way", "d11", 2, 0.04f, false},
                                           FallCase{"faller_at_the_ground", "d11", 2, 0.03f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickTest, meteor_strike_explodes_bubbles_and_ends_its_disaster) {
    TerrainObject* o = Moving("disaster_10", 31.5f, -5.99f, 31.5f);
    snprintf(o->szTag, sizeof o->szTag, "d10");
    ActiveDisaster d = {};
    d.lObjectId = o->lId;
    g_DisasterTypes.pActive = &d;
    g_tNow += 30;
    Wp2_UpdateMoving(&store, KOR_BUCKET_MOVING, nullptr, 5000);
    g_DisasterTypes.pActive = nullptr;
    EXPECT_EQ(d.bExpire, 1);
    EXPECT_EQ(TickCalls("effect"),
              (std::vector<std::string>{"effect 2 100 1", "effect 7 1 2", "effect 2 100 1", "effect 7 1 2",
                                        "effect 2 100 1", "effect 7 1 2", "effect 8 50 1"}));
    ASSERT_EQ(TickCalls("sound").size(), 1u);
    // The part of the name after destroy_ is left open. The id is -1 and not the meteor's own, so
    // the sound is not tied to the object that is being removed.
    EXPECT_EQ(TickCalls("sound")[0].substr(0, 14), "sound destroy_");
    EXPECT_NE(TickCalls("sound")[0].find(".wav 1 -1"), std::string::npos);
}

TEST_F(TickTest, falling_objects_off_the_map_or_on_an_unknown_building_are_refused_as_indices) {
    Tile(10, 10).nBuilding = 7;  // past the two building types: the ground rule applies
    TerrainObject* faller = Moving("disaster_11", 31.5f, 0.03f, 31.5f);
    snprintf(faller->szTag, sizeof faller->szTag, "d11");
    // Both x and z lie outside the map, so there is no tile to read. The meteor still strikes at
    // -6, as over ground of level 0, while the one at height 20 goes on falling.
    TerrainObject* meteor = Moving("disaster_10", -40.0f, -5.99f, 5000.0f);
    snprintf(meteor->szTag, sizeof meteor->szTag, "d10");
    TerrainObject* high = Moving("disaster_10", -40.0f, 20.0f, -40.0f);
    snprintf(high->szTag, sizeof high->szTag, "d10");
    g_tNow += 30;
    Wp2_UpdateMoving(&store, KOR_BUCKET_MOVING, nullptr, 5000);
    EXPECT_FALSE(Alive(faller));
    EXPECT_FALSE(Alive(meteor));
    EXPECT_TRUE(Alive(high));
    EXPECT_EQ(TickCalls("effect 7 1 2").size(), 4u);  // the meteor's three and the faller's
    EXPECT_EQ(TickCalls("effect 9 30").size(), 1u);   // the faller's crash smoke
}

// A digest of every list: type, position, heading, state and phase of each object.
std::string Digest(const TerrainObjects& store) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(3);
    for (int b = 0; b < KOR_BUCKETS; ++b) {
        out << "list " << b << ":";
        for (TerrainObject* o = store.apLists[b]; o; o = o->pNext)
            out << " " << store.ppTypes[o->nType]->szModel << "(" << o->vPos[0] << "," << o->vPos[1] << ","
                << o->vPos[2] << " y" << o->fYaw << " s" << o->nState << " a" << o->fAnimPhase << ")";
        out << "\n";
    }
    return out.str();
}

class Golden : public TickTest, public ::testing::WithParamInterface<int> {};

TEST_P(Golden, forty_ticks_from_one_seed_end_in_the_same_world) {
    g_bFixedRules = GetParam();
    for (int col = 4; col <= 8; ++col) {
        Build(5, col, 1);
        Tile(5, col).lBuildingId = 101;
    }
    Tile(12, 12).nHeight = 1;
    zr_srand(1234);
    Make("rock", 4.5f, 0, 4.5f);
    Make("demolished", 7.5f, 0, 7.5f);
    TerrainObject* walker = Inside("walker", 5, 6);
    // Heading and step have to agree: a yaw of a quarter turn goes with a step along +x, down the
    // row of buildings at columns 4 to 8.
    walker->vStep[2] = 0.0f;
    walker->vStep[0] = 0.02f;
    walker->fYaw = 1.5707964f;
    const float a[3] = {0, 0, 0}, b[3] = {0, 0, 1.0f}, r[3] = {0.5f, 0, 0};
    Inside("shuttle", 5, 4, a, b);
    Inside("circler", 5, 8, a, r);
    Inside("looper", 5, 7, a, b);
    Moving("fish", 20, 6, 20);
    // Tile (12, 12) is raised to level 1, so the strike height is 1.6 - 6 = -4.4. It is passed in
    // the tenth tick: 360 ms at 0.0012 per ms is a fall of 0.432.
    TerrainObject* meteor = Moving("disaster_10", 37.5f, -4.0f, 37.5f);
    snprintf(meteor->szTag, sizeof meteor->szTag, "d10");
    // Over level 0 ground it has 1.2 to fall, which takes 1000 ms, so it strikes in the 29th tick,
    // at 1020 ms.
    TerrainObject* faller = Moving("disaster_11", 13.5f, 1.2f, 13.5f);
    snprintf(faller->szTag, sizeof faller->szTag, "d11");
    // Fourteen ticks of 45 ms and 26 of 30 ms make 1410 ms, a path of 1410 x 0.02 x 0.02 = 0.564.
    // That is the walker's way from 19.5 to 20.064, the shuttle's from B at 16 back to 15.436, the
    // looper's from A at 15 on to 15.564, and the circler's turn of 0.564 / 0.5 = 1.128.
    for (int t = 0; t < 40; ++t) Tick(t % 3 == 0 ? 45 : 30);
    g_bFixedRules = 0;
    // The meteor and the faller struck; the demolished remains met no draw of 149 or less.
    EXPECT_EQ(Digest(store),
              "list 0: rock(4.500,0.000,4.500 y0.000 s0 a1.580) demolished(7.500,0.000,7.500 y0.000 s0 a4.080)\n"
              "list 1: walker(20.064,0.000,16.500 y1.571 s0 a2.580) shuttle(12.000,0.000,15.436 y3.142 s0 a6.810) "
              "circler(25.792,0.000,16.947 y1.128 s0 a5.950) looper(21.000,0.000,15.564 y0.000 s0 a2.470)\n"
              "list 2: fish(20.000,6.044,21.127 y0.000 s0 a3.406)\n"
              "list 3:\n");
    EXPECT_EQ(TickCalls("sound").size(), 8u);   // six ambient sounds and two crashes
    EXPECT_EQ(TickCalls("sound destroy_").size(), 2u);
    EXPECT_EQ(TickCalls("effect").size(), 10u);  // the meteor's seven, the faller's three
    // Five objects move through all 40 ticks, the meteor through 10 and the faller through 29, the
    // tick of the strike included: 200 + 10 + 29 = 239.
    EXPECT_EQ(TickCalls("move").size(), 239u);
    // Catches a draw added or dropped during the run even where the world comes out the same.
    EXPECT_EQ(zr_rand(), 13135);  // the generator drew the same numbers
}

INSTANTIATE_TEST_SUITE_P(Rules, Golden, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? std::string("fixed") : std::string("original"); });

}  // namespace
