// The behaviour programs of moving objects over many ticks from one seed: a roaming
// fish, a vehicle that docks at a building, an attacker that loses its target and
// retreats, shots that dig a crater or age a building; and the places where a wrong
// record must not divide by zero, read off the map or dig without end.
#include "creatures/update/object_tick_fixture.h"

#include "colony/economy/colony.h"
#include "creatures/update/object_update.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_runtime.h"
#include "seafloor/terraform/terraform.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

const char* const kTypes =
    "[OBJECT_BEGIN] [MODEL_NAME] fish [OBJECT_TYPE] 1 [MOVING_SPEED] 200 [ALTITUDE] 8\n"
    "[OBJECT_BEGIN] [MODEL_NAME] sub [OBJECT_TYPE] 1 [MOVING_SPEED] 120 [ALTITUDE] 6 "
    "[DOCK_WITH] 105 1 3 8 1 3 8 4 -1\n"
    "[OBJECT_BEGIN] [MODEL_NAME] raider [OBJECT_TYPE] 1 [ENEMY] 1 [MOVING_SPEED] 60 [ALTITUDE] 10\n"
    "[OBJECT_BEGIN] [MODEL_NAME] shell [OBJECT_TYPE] 1 [PATH_TYPE] 6\n"
    "[OBJECT_BEGIN] [MODEL_NAME] bomb [OBJECT_TYPE] 1 [PATH_TYPE] 10\n";

std::vector<std::string> g_lowered;

int RecordLower(CMyD3DApplication*, int row, int col, int mode) {
    char line[48];
    snprintf(line, sizeof line, "%d,%d/%d", row, col, mode);
    g_lowered.push_back(line);
    return 1;
}

class ProgramsTest : public ObjectTickTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ObjectTickTest::SetUp();
        Types(kTypes);
        g_bFixedRules = GetParam();
        g_lowered.clear();
        KorTerraform_SetLowerHook(RecordLower);
        zr_srand(77);
    }
    void TearDown() override {
        KorTerraform_SetLowerHook(nullptr);
        g_bFixedRules = 0;
        buildings[0] = Building{};
        ObjectTickTest::TearDown();
    }

    TerrainObject* Moving(const char* model, float x, float y, float z, int state) {
        TerrainObject* o = Make(model, x, y, z);
        o->tLastUpdate = (int)g_tNow;
        o->bVisible = 0;
        o->nState = state;
        o->fAltitude = Type(model)->fAltitude;
        o->vStep[2] = 0.04f;
        return o;
    }

    // A working 2 x 2 building of id 105 whose origin tile is (row, col).
    void Dock(int row, int col) {
        buildings[0].lId = 105;
        buildings[0].fSizeX = buildings[0].fSizeZ = 6.0f;
        buildings[0].fHeight = 1.6f;
        position = {col, row, 0};
        buildings[0].pPositions = &position;
        buildings[0].nPlaced = 1;
        for (int r = row; r < row + 2; ++r)
            for (int c = col; c < col + 2; ++c) {
                Build(r, c, 0);
                Tile(r, c).lBuildingId = 105;
                Tile(r, c).lPlacementId = 9;
                Tile(r, c).bWorking = 1;
            }
    }

    static std::string Trace(const TerrainObject* o) {
        char line[160];
        snprintf(line, sizeof line, "(%.2f,%.2f,%.2f y%.3f p%.3f s%d)", o->vPos[0], o->vPos[1], o->vPos[2], o->fYaw,
                 o->fPitch, o->nState);
        return line;
    }

    BuildingPosition position = {};
};

std::string RuleName(const ::testing::TestParamInfo<int>& info) { return info.param ? "fixed" : "original"; }

bool Finite(const TerrainObject* o) {
    for (float v : {o->vPos[0], o->vPos[1], o->vPos[2], o->fYaw, o->fPitch})
        if (!std::isfinite(v)) return false;
    return true;
}

// A fish roams toward a building, turns away from it, climbs and holds its height.
TEST_P(ProgramsTest, roaming_fish_follows_the_same_path_from_one_seed) {
    for (int col = 9; col <= 11; ++col) {
        Build(10, col, 1);
        Tile(10, col).nHeight = 3;
    }
    TerrainObject* fish = Moving("fish", 31.0f, 3.0f, 12.0f, 0);
    std::string path;
    for (int t = 1; t <= 400; ++t) {
        Tick(t % 4 == 0 ? 45 : 30);
        if (t % 50 == 0) path += Trace(fish) + "\n";
    }
    // Over the building, back down to its altitude, turned back at the far edge.
    EXPECT_EQ(path,
              "(31.00,7.34,25.19 y0.000 p-0.289 s0)\n(31.00,9.63,38.40 y0.000 p0.222 s0)\n"
              "(31.00,7.74,51.56 y0.000 p-0.007 s0)\n(31.00,8.04,65.12 y0.000 p-0.009 s0)\n"
              "(25.98,8.17,76.48 y-1.167 p-0.009 s0)\n(15.13,8.29,71.27 y-2.833 p-0.009 s0)\n"
              "(14.71,8.17,57.87 y-3.133 p0.057 s0)\n(14.60,8.01,44.31 y-3.133 p-0.011 s0)\n");
}

// A vehicle picks the dock, approaches the staging point, aligns, moves in, stays
// docked, backs out and roams again; every state change is traced with its place.
TEST_P(ProgramsTest, docking_vehicle_takes_the_berth_and_leaves_it_again) {
    Dock(12, 8);
    TerrainObject* sub = Moving("sub", 30.0f, 6.0f, 6.0f, 1);
    std::string path;
    int last = sub->nState;
    bool taken = false;
    for (int t = 1; t <= 1100; ++t) {
        Tick(30);
        if (sub->nState == 15) taken = taken || Tile(12, 8).bDockTaken;
        if (sub->nState != last) {
            path += std::to_string(t) + Trace(sub) + "\n";
            last = sub->nState;
        }
        ASSERT_TRUE(Finite(sub));
    }
    EXPECT_TRUE(taken);
    EXPECT_EQ(path,
              "1(30.00,6.00,6.14 y0.000 p-0.013 s12)\n107(27.98,8.11,21.10 y-0.144 p-0.053 s13)\n"
              "214(27.04,8.57,36.34 y-0.047 p-0.041 s14)\n523(27.00,8.06,39.61 y-0.009 p0.000 s15)\n"
              "811(27.00,8.06,39.61 y-0.009 p0.000 s16)\n923(27.00,8.06,39.00 y-0.412 p0.000 s1)\n"
              "1057(19.29,6.98,56.62 y-0.412 p0.010 s12)\n");
    EXPECT_EQ(Tile(12, 8).bDockTaken, 0) << "given up when it backed out";
}

// An attacker flies at its target building; the building goes, and it retreats to a
// point 80 units up beyond the near edge of the map.
TEST_P(ProgramsTest, attacker_retreats_home_when_its_target_is_gone) {
    Build(14, 10, 1);
    TerrainObject* raider = Moving("raider", 30.0f, 12.0f, -60.0f, 21);
    raider->vHome[0] = 31.5f, raider->vHome[1] = 3.0f, raider->vHome[2] = 43.5f;
    std::string path;
    for (int t = 1; t <= 240; ++t) {
        if (t == 60) Build(14, 10, -1);
        Tick(30);
        // The trace ends at tick 200: over the last turns the Windows and Linux builds
        // part by a few thousandths, which the end state below does not depend on.
        if (t % 40 == 0 && t <= 200) path += Trace(raider) + "\n";
    }
    EXPECT_EQ(raider->nState, 24);
    EXPECT_FLOAT_EQ(raider->vHome[1], 80.0f);
    EXPECT_LT(raider->vHome[2], -79.0f);
    EXPECT_EQ(path,
              "(29.98,12.00,-57.12 y-0.007 p0.000 s21)\n(30.10,12.17,-54.33 y0.192 p-0.195 s24)\n"
              "(31.46,13.31,-52.14 y0.952 p-0.579 s24)\n(33.74,14.94,-51.67 y1.751 p-0.531 s24)\n"
              "(36.17,16.44,-52.21 y1.804 p-0.519 s24)\n");
}

struct CraterCase {
    float damage;
    const char* lowered;
};

class Craters : public ProgramsTest {};

// A shot that reaches the ground digs nested squares, deeper in the middle.
TEST_P(ProgramsTest, shot_into_the_ground_digs_a_crater_by_its_damage) {
    const CraterCase cases[] = {
        {50.0f, ""},
        {60.0f, "10,10/5 "},
        {150.0f, "10,10/5 9,9/5 9,10/5 10,9/5 10,10/5 "},
        {250.0f, "10,10/5 8,8/5 8,9/5 8,10/5 8,11/5 9,8/5 9,9/5 9,10/5 9,11/5 10,8/5 10,9/5 10,10/5 10,11/5 "
                 "11,8/5 11,9/5 11,10/5 11,11/5 9,9/5 9,10/5 10,9/5 10,10/5 "},
    };
    for (const CraterCase& c : cases) {
        g_lowered.clear();
        g_tickCalls.clear();
        TerrainObject* shot = Moving("shell", 31.5f, 0.01f, 31.5f, 0);
        shot->vStep[2] = 0.0f;
        shot->vStep[1] = -0.04f;
        shot->fDamage = c.damage;
        Tick(30);
        std::string lowered;
        for (const std::string& l : g_lowered) lowered += l + " ";
        EXPECT_EQ(lowered, c.lowered) << c.damage;
        EXPECT_TRUE(List(KOR_BUCKET_MOVING).empty()) << c.damage;
        EXPECT_EQ(TickCalls("sound destroy_").size(), 1u) << c.damage;
        EXPECT_EQ(TickCalls("effect 9").size(), c.damage > 50.0f ? 1u : 0u) << c.damage;
    }
}

// A shot that reaches a building ages every tile of that instance, or with the fixed
// rules sets its construction back (never past today); its own building lets it by.
TEST_P(ProgramsTest, shot_into_a_building_ages_the_instance_or_sets_back_its_construction) {
    Dock(9, 9);
    buildings[0].lBuildDays = 20;
    g_fToday = 100.0f;
    for (int r = 9; r < 11; ++r)
        for (int c = 9; c < 11; ++c) Tile(r, c).fPlacedDay = 95.0f;
    Build(9, 12, 0);
    Tile(9, 12).lPlacementId = 4;
    Tile(9, 12).fPlacedDay = 95.0f;
    TerrainObject* own = Moving("bomb", 28.5f, 1.45f, 28.5f, 0);
    own->lLastHitPlacement = 9;  // fired by this instance: plunging shots still hit it
    own->vStep[2] = 0.0f;
    own->vStep[1] = -0.04f;
    own->fDamage = 1.0f;
    Tick(30);
    EXPECT_TRUE(List(KOR_BUCKET_MOVING).empty());
    const float expected = g_bFixedRules ? 100.0f : 65.0f;
    for (int r = 9; r < 11; ++r)
        for (int c = 9; c < 11; ++c) EXPECT_FLOAT_EQ(Tile(r, c).fPlacedDay, expected) << r << "," << c;
    EXPECT_FLOAT_EQ(Tile(9, 12).fPlacedDay, 95.0f) << "another instance";
    TerrainObject* passing = Moving("shell", 28.5f, 1.0f, 28.5f, 0);
    passing->lLastHitPlacement = 9;
    passing->vStep[2] = 0.0f;
    passing->vStep[1] = -0.04f;
    Tick(30);
    EXPECT_FALSE(List(KOR_BUCKET_MOVING).empty()) << "its own building lets it through";
    g_fToday = 0.0f;
}

// Far off along x but level with its target and just beside it along z: the shipped
// game measures the approach without the x offset and closes in at once, the fixed
// rules measure it flat and keep approaching.
TEST_P(ProgramsTest, approach_distance_follows_the_rules) {
    Build(11, 19, 1);
    TerrainObject* raider = Moving("raider", -40.0f, 10.0f, 30.0f, 21);
    Wp2_V3(raider->vHome, 58.5f, 3.0f, 33.0f);
    Tick(30);
    EXPECT_EQ(raider->nState, g_bFixedRules ? 21 : 23);
}

// Two fish closing in turn away from each other; without a placement grid nobody
// is steered (and nothing is read from it).
TEST_P(ProgramsTest, neighbours_closing_in_turn_apart_only_with_a_grid) {
    for (bool grid : {false, true}) {
        if (grid) {
            ASSERT_EQ(TerrainObjects_CreateGrid(&store), 1);
        }
        TerrainObject* a = Moving("fish", 30.0f, 8.0f, 30.0f, 0);
        TerrainObject* b = Moving("fish", 30.5f, 8.0f, 32.0f, 0);
        b->vStep[2] = -0.04f;
        b->fYaw = 3.14159265f;
        TerrainObjects_PlaceInGrid(&store, a);
        TerrainObjects_PlaceInGrid(&store, b);
        Tick(30);
        EXPECT_EQ(a->fYaw != 0.0f, grid);
        EXPECT_EQ(b->fYaw != 3.14159265f, grid);
        if (grid) {
            EXPECT_LT(a->fYaw, 0.0f) << "away from the neighbour on its right";
        }
        TerrainObjects_Delete(&store, a);
        TerrainObjects_Delete(&store, b);
    }
    TerrainObjects_FreeGrid(&store);
}

// Backing out between two equal points has no length to divide by: it is out at once.
TEST_P(ProgramsTest, backing_out_between_equal_points_ends_at_once) {
    Dock(12, 8);
    TerrainObject* sub = Moving("sub", 27.0f, 8.0f, 39.0f, 16);
    sub->lDockBuildingId = 105;
    sub->vHome[0] = 24.0f + 2.7f, sub->vHome[2] = 36.0f + 2.7f;
    for (int i = 0; i < 3; ++i) sub->vDockA[i] = sub->vDockB[i] = sub->vPos[i];
    Tile(12, 8).bDockTaken = 1;
    Tick(30);
    EXPECT_TRUE(Finite(sub));
    EXPECT_EQ(sub->nState, 1);
    EXPECT_EQ(Tile(12, 8).bDockTaken, 0);
}

// Dock, visit and target points far off the map are never looked up on it.
TEST_P(ProgramsTest, home_points_off_the_map_are_never_read_as_tiles) {
    for (int state : {12, 13, 14, 15, 16}) {
        TerrainObject* sub = Moving("sub", 30.0f, 8.0f, 30.0f, state);
        sub->lDockBuildingId = 105;
        Wp2_V3(sub->vHome, -9000.0f, 0.0f, 1e9f);
        Wp2_V3(sub->vDockA, 31.0f, 8.0f, 30.0f);
        Wp2_V3(sub->vDockB, 31.0f, 8.0f, 31.0f);
    }
    TerrainObject* raider = Moving("raider", 30.0f, 12.0f, 30.0f, 23);
    Wp2_V3(raider->vHome, 5000.0f, 3.0f, -7000.0f);
    TerrainObject* fish = Moving("fish", 30.0f, 12.0f, 30.0f, 3);
    Wp2_V3(fish->vHome, 1e8f, 3.0f, -1e8f);
    for (int t = 0; t < 20; ++t) Tick(30);
    for (TerrainObject* o : List(KOR_BUCKET_MOVING)) EXPECT_TRUE(Finite(o));
    for (TerrainObject* o : List(KOR_BUCKET_ENEMY)) EXPECT_TRUE(Finite(o));
}

// A shot's damage beyond any map digs at most a crater as wide as the map, and a
// damage that is no number digs nothing.
TEST_P(ProgramsTest, crater_size_is_held_to_the_map) {
    for (float damage : {1e30f, NAN, -1e30f}) {
        g_lowered.clear();
        TerrainObject* shot = Moving("shell", 31.5f, 0.01f, 31.5f, 0);
        shot->vStep[2] = 0.0f;
        shot->vStep[1] = -0.04f;
        shot->fDamage = damage;
        Tick(30);
        size_t most = 1;
        for (int m = 1; m <= 21; ++m) most += (size_t)(4 * m * m);
        EXPECT_LE(g_lowered.size(), most) << damage;
        EXPECT_TRUE(List(KOR_BUCKET_MOVING).empty()) << damage;
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, ProgramsTest, ::testing::Values(0, 1), RuleName);

}  // namespace
