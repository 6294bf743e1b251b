// The object store: list choice, construction, ids, the world matrix, the placement
// grid, look-ups and every way of removing objects.
#include "creatures/objects_fixture.h"

#include "creatures/types/object_types.h"
#include "platform/runtime/kor_runtime.h"

#include <cmath>
#include <limits>

namespace {

// Loads one model for each of the four lists: rock goes to the static list 0, worker inside
// buildings to 1, fish to the moving list 2 and raider to the enemies in 3; ghost is disabled.
// Tests create objects through Make or WP3_AppendObject, act on the store and look at the lists,
// the placement grid and the global g_nEnemyObjects. That counter is set by hand where a test
// needs it, so its value after a removal shows what the removal itself did.
class ObjectStoreTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        Types("[OBJECT_BEGIN] [MODEL_NAME] rock\n"
              "[OBJECT_BEGIN] [MODEL_NAME] fish [OBJECT_TYPE] 1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] raider [OBJECT_TYPE] 1 [ENEMY] 1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] worker [INSIDE_BUILDING] 1 [ENEMY] 1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] ghost [DISABLE] 1\n");
    }
};

struct BucketCase {
    const char* name;
    int inside, enemy, objectType, bucket;
};

// The rule reads nothing but the type, so this suite needs no store and does not use the object
// fixture.
class BucketRule : public ::testing::TestWithParam<BucketCase> {};

TEST_P(BucketRule, picks_the_list) {
    const BucketCase& c = GetParam();
    TerrainObjectType type;
    // The defaults are filled in first, and the case then changes just the three fields that
    // decide the list.
    TerrainObjectType_Init(&type);
    type.bInsideBuilding = c.inside;
    type.bEnemy = c.enemy;
    type.nObjectType = c.objectType;
    // Inside a building wins over enemy, and enemy wins over the object type. Of the object types,
    // 1 means moving, while 0 and 2 both end up static.
    EXPECT_EQ(WP3_BucketOf(&type), c.bucket);
}

INSTANTIATE_TEST_SUITE_P(Precedence, BucketRule,
                         ::testing::Values(BucketCase{"inside_enemy_goes_inside", 1, 1, 1, 1},
                                           BucketCase{"moving_enemy_is_enemy", 0, 1, 1, 3},
                                           BucketCase{"moving", 0, 0, 1, 2},
                                           BucketCase{"static", 0, 0, 0, 0},
                                           BucketCase{"other_object_type_static", 0, 0, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectStoreTest, construction_draws_four_values_and_takes_consecutive_ids) {
    clock->SetMs(2000000);
    zr_srand(77);
    // The initialisers run from left to right, so r1 to r4 are the generator's first four values
    // in order. Seeding again gives the same four to the first object. Adding or reordering a draw
    // in construction would shift every later random choice, which seeded tests such as the
    // placement ones depend on.
    int r1 = zr_rand(), r2 = zr_rand(), r3 = zr_rand(), r4 = zr_rand();
    zr_srand(77);
    TerrainObject* a = WP3_AppendObject(&store, 0);
    TerrainObject* b = WP3_AppendObject(&store, 0);
    ASSERT_TRUE(a && b);
    // The remainders bound the phases: at most 99 * 0.0625 = 6.1875 here and 619 * 0.01 = 6.19 for
    // the animation, both just under a full turn.
    EXPECT_FLOAT_EQ(a->fTweenPhase, (float)(r1 % 100) * 0.0625f);
    EXPECT_EQ(a->nTurnSide, r2 % 2);
    EXPECT_EQ(a->nRandom, r3);
    EXPECT_FLOAT_EQ(a->fAnimPhase, (float)(r4 % 620) * 0.01f);
    EXPECT_EQ(a->tLastUpdate, 2000200);
    EXPECT_EQ(a->tCreated, 50000);
    // The 0 passed to WP3_AppendObject names the list, not the type; the type stays -1 until the
    // caller sets it.
    EXPECT_EQ(a->nType, -1);
    EXPECT_EQ(a->fHitPoints, 10.0f);
    EXPECT_EQ(a->nLight, -1);
    EXPECT_EQ(a->lTargetId, -1);
    EXPECT_EQ(a->lDockBuildingId, -1);
    EXPECT_EQ(a->fCameraDistance, 1.0f);
    EXPECT_EQ(a->lId, 101);
    EXPECT_EQ(b->lId, 102);
    for (TerrainObject* o : {a, b}) {
        // A new object is its own owner and its own last hitter, so both fields start with its own
        // id and not with -1 as the target does.
        EXPECT_EQ(o->lOwnerId, o->lId);
        EXPECT_EQ(o->lLastHitPlacement, o->lId);
    }
    // The generator holds the last id handed out, not the next free one: it is raised first and
    // then used.
    EXPECT_EQ(g_lIdGenerator, 102);
    EXPECT_EQ(List(0), (std::vector<TerrainObject*>{a, b}));
}

TEST_F(ObjectStoreTest, world_matrix_turns_then_tilts_then_moves) {
    TerrainObject* o = Make("rock", 1, 2, 3);
    o->fPitch = 0.5f;
    o->fYaw = 0.0f;
    TerrainObject_UpdateMatrix(o, 1);
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    // Four rows of four, with the position in the last row. With yaw 0 only the tilt about the x
    // axis is left, so the first row is that of the identity.
    const float expected[16] = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 1, 2, 3, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(o->pmWorld[i], expected[i], 1e-6f) << i;
    // Without keep yaw a new yaw is drawn first.
    zr_srand(5);
    int draw = zr_rand();
    zr_srand(5);
    TerrainObject_UpdateMatrix(o, 0);
    EXPECT_FLOAT_EQ(o->fYaw, (float)(draw % 629) * 0.01f);
    // The tilt leaves the x axis alone, so the first element is the cosine of the new yaw whatever
    // the pitch. The yaw comes from 0 to 628 hundredths, about one full turn.
    EXPECT_NEAR(o->pmWorld[0], std::cos(o->fYaw), 1e-6f);
}

struct CellCase {
    const char* name;
    float coordinate;
    int cell;
};

// The grid starts 60 units before the map and a cell is 3 units wide: 10.5 gives 70.5 / 3 = 23.5,
// so cell 23. Values outside end at cell 0 or at the last cell, 99. Converting a NaN or an
// infinity to int is undefined in C++, so those two cases hold the function to a fixed answer,
// which callers can use as an index.
class GridCell : public ObjectStoreTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(GridCell, is_clamped_to_the_grid) {
    EXPECT_EQ(TerrainObjects_CellOf(&store, GetParam().coordinate), GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, GridCell,
    ::testing::Values(CellCase{"margin_edge", -60.0f, 0}, CellCase{"beyond_margin", -100.0f, 0},
                      CellCase{"map_origin", 0.0f, 20}, CellCase{"inside", 10.5f, 23},
                      CellCase{"far_beyond", 1000.0f, 99},
                      CellCase{"not_a_number", std::numeric_limits<float>::quiet_NaN(), 0},
                      CellCase{"infinite", std::numeric_limits<float>::infinity(), 99}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectStoreTest, grid_files_in_the_first_free_cell_of_the_block) {
    ASSERT_EQ(TerrainObjects_CreateGrid(&store), 1);
    // Set after the grid exists, so that the cells in this test are easy to work out: coordinate 0
    // gives (0 + 60) / 3 = 20.
    store.fCellSize = 3.0f;
    TerrainObject* a = Make("rock", 0, 0, 0);  // cell (20, 20)
    TerrainObject* b = Make("rock", 0, 0, 0);
    TerrainObjects_PlaceInGrid(&store, a);
    TerrainObjects_PlaceInGrid(&store, b);
    EXPECT_EQ(store.pppGrid[20][20], a);
    // An object tries its own cell first. When that is taken, the search goes through the
    // surrounding three by three block from its lowest row and column, so b lands at (19, 19).
    EXPECT_EQ(store.pppGrid[19][19], b);
    EXPECT_EQ(b->nGridRow, 19);
    EXPECT_EQ(b->nGridCol, 19);
    // Filing again keeps the object where it is; moving it frees its old cell.
    TerrainObjects_PlaceInGrid(&store, a);
    EXPECT_EQ(store.pppGrid[20][20], a);
    a->vPos[0] = 30.0f;
    TerrainObjects_PlaceInGrid(&store, a);
    EXPECT_EQ(store.pppGrid[20][20], nullptr);
    // The grid is indexed by row, then column, and x gives the column: 30 leads to (30 + 60) / 3 =
    // 30, while the row stays 20.
    EXPECT_EQ(store.pppGrid[20][30], a);
    // A tagged object is never filed.
    TerrainObject* tagged = Make("rock", 60, 0, 60);
    strcpy(tagged->szTag, "d3");
    TerrainObjects_PlaceInGrid(&store, tagged);
    EXPECT_EQ(store.pppGrid[40][40], nullptr);
}

TEST_F(ObjectStoreTest, grid_corner_skips_outside_cells_and_a_full_block_files_nothing) {
    ASSERT_EQ(TerrainObjects_CreateGrid(&store), 1);
    store.fCellSize = 3.0f;
    TerrainObject* first = Make("rock", -70, 0, -70);
    TerrainObject* second = Make("rock", -70, 0, -70);
    TerrainObjects_PlaceInGrid(&store, first);
    TerrainObjects_PlaceInGrid(&store, second);
    EXPECT_EQ(store.pppGrid[0][0], first);
    // At -70 both coordinates clamp to cell 0. The second object skips row -1 and column -1, finds
    // (0, 0) taken and gets (0, 1), which also shows that the block is searched row by row.
    EXPECT_EQ(store.pppGrid[0][1], second);
    // Nine objects fill the whole block from 29 to 31 around cell 30, so a tenth finds no room.
    std::vector<TerrainObject*> block;
    for (int i = 0; i < 9; ++i) {
        block.push_back(Make("rock", 30, 0, 30));
        TerrainObjects_PlaceInGrid(&store, block.back());
    }
    TerrainObject* late = Make("rock", 30, 0, 30);
    // 7 and 8 are marker values: if they are unchanged afterwards, a failed filing has not touched
    // the object's stored cell.
    late->nGridRow = 7;
    late->nGridCol = 8;
    TerrainObjects_PlaceInGrid(&store, late);
    EXPECT_EQ(late->nGridRow, 7);
    EXPECT_EQ(late->nGridCol, 8);
    for (int r = 29; r <= 31; ++r)
        for (int c = 29; c <= 31; ++c) EXPECT_NE(store.pppGrid[r][c], late);
}

TEST_F(ObjectStoreTest, lookups_by_id_and_model) {
    TerrainObject* fish = Make("fish", 4, 5, 6);
    Make("fish", 0, 0, 0);
    // The nines show that the function writes its output even for an unknown id, for which the
    // position is set to zero.
    float pos[3] = {9, 9, 9};
    TerrainObjects_GetPosById(&store, pos, fish->lId);
    EXPECT_EQ(pos[0], 4.0f);
    EXPECT_EQ(pos[2], 6.0f);
    TerrainObjects_GetPosById(&store, pos, 99999);
    EXPECT_EQ(pos[0], 0.0f);
    EXPECT_EQ(TerrainObjects_FindById(&store, 99999), nullptr);
    EXPECT_EQ(TerrainObjects_CountByModel(&store, "fish"), 2);
    // Model names are compared with their case, and a disabled type does not count as a known
    // model.
    EXPECT_EQ(TerrainObjects_CountByModel(&store, "Fish"), 0);
    EXPECT_EQ(TerrainObjects_HasModel(&store, "rock"), 1);
    EXPECT_EQ(TerrainObjects_HasModel(&store, "ghost"), 0);
}

TEST_F(ObjectStoreTest, enemies_near_leave_out_targeted_and_far_ones) {
    Make("raider", 10, 0, 0);
    Make("raider", 0, 0, 59.9f);
    Make("raider", 0, 0, 60.0f);
    Make("raider", 0, 0, 1)->bTargeted = 1;
    Make("fish", 0, 0, 0);
    // The raiders at 10 and 59.9 count. The limit of 60 is itself excluded, the targeted one is
    // skipped, and the fish is no enemy.
    EXPECT_EQ(TerrainObjects_CountEnemiesNear(&store, 0, 0, 0), 2);
}

TEST_F(ObjectStoreTest, delete_clears_targets_grid_cells_and_counts_the_enemy_once) {
    ASSERT_EQ(TerrainObjects_CreateGrid(&store), 1);
    TerrainObject* raider = Make("raider", 3, 0, 3);
    g_nEnemyObjects = 1;
    TerrainObjects_PlaceInGrid(&store, raider);
    TerrainObject* hunter = Make("fish", 0, 0, 0);
    // A hunter knows its target by pointer and by id. Deletion has to clear both along with the
    // lock, since the pointer would otherwise lead into freed memory.
    hunter->pTarget = raider;
    hunter->bLocked = 1;
    hunter->lTargetId = raider->lId;
    TerrainObjects_DeleteById(&store, raider->lId);
    EXPECT_EQ(hunter->pTarget, nullptr);
    EXPECT_EQ(hunter->bLocked, 0);
    EXPECT_EQ(hunter->lTargetId, -1);
    EXPECT_TRUE(List(KOR_BUCKET_ENEMY).empty());
    EXPECT_EQ(g_nEnemyObjects, 0);
    // The hunter was never filed, so with the raider gone the entire grid must be empty.
    for (int r = 0; r < store.nGridCells; ++r)
        for (int c = 0; c < store.nGridCells; ++c) ASSERT_EQ(store.pppGrid[r][c], nullptr);
    // An object in no list is left alone.
    TerrainObject stray = {};
    TerrainObjects_Delete(&store, &stray);
    EXPECT_EQ(g_nEnemyObjects, 0);
}

TEST_F(ObjectStoreTest, inside_building_deletion_takes_every_match_of_the_home_tile) {
    for (int i = 0; i < 3; ++i) {
        TerrainObject* w = Make("worker", 0, 0, 0);
        w->vHome[0] = 3 * 4 + 1.0f;  // column 4
        w->vHome[2] = 3 * 7 + 1.0f;  // row 7
    }
    TerrainObject* elsewhere = Make("worker", 0, 0, 0);
    elsewhere->vHome[0] = 3 * 5 + 1.0f;
    elsewhere->vHome[2] = 3 * 7 + 1.0f;
    // The third worker moves out of the tile: 23.9 + 0.1 = 24, and 24 / 3 is row 8. The other two
    // stand next to each other in the list, so a loop that skipped an entry after a removal would
    // miss one of them.
    List(1)[2]->vHome[2] = 3 * 8 - 0.1f;  // the 0.1 added takes it into row 8
    g_nEnemyObjects = 4;
    // With 1 as the second argument none of these workers match, although two have their home at
    // row 7, column 4. The last call passes 0 and does remove one.
    TerrainObjects_DeleteInsideBuildingAtOn(&store, 1, 7, 4);
    EXPECT_EQ(List(1).size(), 4u);
    TerrainObjects_DeleteInsideBuildingAt(&store, 7, 4);
    EXPECT_EQ(List(1).size(), 2u);
    // Workers lie in the inside list, but their removal still lowers the enemy count, once for
    // each of the two.
    EXPECT_EQ(g_nEnemyObjects, 2);
    TerrainObjects_DeleteInsideBuildingAtOn(&store, 0, 7, 5);
    EXPECT_EQ(List(1).size(), 1u);
}

struct AreaCase {
    const char* name;
    const char* model;
    float distance;  // from the centre of tile (5, 5)
    int bProtected, force;
    float extent;
    bool removed;
};

class AreaClearing : public ObjectStoreTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AreaClearing, removes_only_small_static_objects_near_the_tiles) {
    const AreaCase& c = GetParam();
    // The extent belongs to the type, so it must be set before the clearing and applies to all
    // objects of that model.
    Type(c.model)->vExtent[1] = c.extent;
    // Tile 5 has its centre at 5 * 3 + 1.5 = 16.5. The height of 300 must not matter, because the
    // distance is measured on the ground.
    TerrainObject* o = Make(c.model, 16.5f + c.distance, 300.0f, 16.5f);
    o->bProtected = c.bProtected;
    const auto id = o->lId;  // o is freed when it is removed
    TerrainObjects_DeleteInArea(&store, 5, 5, 1, 1, c.force);
    EXPECT_EQ(TerrainObjects_FindById(&store, id) == nullptr, c.removed);
}

// The reach for a single tile lies between 6.2 and 6.4. An extent of 15 is still small enough to
// go, 15.5 is not. Force overrides the protection flag and nothing else: large, moving and indoor
// objects stay even with it.
INSTANTIATE_TEST_SUITE_P(
    Area, AreaClearing,
    ::testing::Values(AreaCase{"near_whatever_its_height", "rock", 6.2f, 0, 0, 6.0f, true},
                      AreaCase{"too_far", "rock", 6.4f, 0, 0, 6.0f, false},
                      AreaCase{"protected_kept", "rock", 1.0f, 1, 0, 6.0f, false},
                      AreaCase{"protected_forced", "rock", 1.0f, 1, 1, 6.0f, true},
                      AreaCase{"large_kept", "rock", 1.0f, 0, 1, 15.5f, false},
                      AreaCase{"extent_15_removed", "rock", 1.0f, 0, 0, 15.0f, true},
                      AreaCase{"moving_kept", "fish", 1.0f, 0, 1, 6.0f, false},
                      AreaCase{"inside_building_kept", "worker", 1.0f, 0, 1, 6.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectStoreTest, area_of_no_rows_marks_nothing) {
    TerrainObject* o = Make("rock", 16.5f, 0, 16.5f);
    // The rock stands at the very centre with force on, so only the empty row or column count
    // keeps it.
    TerrainObjects_DeleteInArea(&store, 5, 5, 0, 1, 1);
    TerrainObjects_DeleteInArea(&store, 5, 5, 1, 0, 1);
    EXPECT_EQ(TerrainObjects_FindById(&store, o->lId), o);
}

TEST_F(ObjectStoreTest, delete_all_empties_lists_grid_and_enemy_count) {
    ASSERT_EQ(TerrainObjects_CreateGrid(&store), 1);
    Make("rock", 0, 0, 0);
    Make("raider", 0, 0, 0);
    Make("worker", 0, 0, 0);
    // 7 does not match the two enemies made here, so a result of 0 shows that the counter is reset
    // and not counted down object by object.
    g_nEnemyObjects = 7;
    TerrainObjects_DeleteAll(&store);
    // The grid itself is released, not just emptied, so it has to be created again before anything
    // can be filed.
    EXPECT_EQ(store.pppGrid, nullptr);
    EXPECT_EQ(g_nEnemyObjects, 0);
    for (int b = 0; b < KOR_BUCKETS; ++b) EXPECT_TRUE(List(b).empty()) << b;
}

TEST_F(ObjectStoreTest, destroy_frees_everything_and_logs_each_step) {
    Make("fish", 0, 0, 0);
    TerrainObjects_Destroy(&store);
    // Unlike TerrainObjects_DeleteAll, this also releases the type table, so types must be loaded
    // again before the store can be used.
    EXPECT_EQ(store.nTypes, 0);
    EXPECT_EQ(store.ppTypes, nullptr);
    for (int b = 0; b < KOR_BUCKETS; ++b) EXPECT_TRUE(List(b).empty());
    std::string log = dir.ReadFile("user/logs/exit.log");
    for (const char* line : {"TO.del. :5", "Device Dep. Obj. deleted OK", "TList deleted OK",
                             "Terrain objects list ptr. deleted OK", "Terrain objects ,dynamic, deleted OK"}) {
        size_t at = log.find(line);
        EXPECT_NE(at, std::string::npos) << line;
        // Cutting the log at each match makes the next line count only if it comes later, which
        // checks the order of the steps. After a miss the text is kept, so the remaining lines are
        // still looked for.
        log = at == std::string::npos ? log : log.substr(at);
    }
}

}  // namespace
