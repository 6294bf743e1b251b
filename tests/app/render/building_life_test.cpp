// The building life cycle run by the building pass, on the colony harness under both
// rule sets: construction stages by build time, the finished building's message,
// sound, connection and activation, switching off, ageing and collapse, destruction
// while the pass walks the list, the sounds of the frame's draw and weapon fire.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/models/building_models.h"
#include "app/object/app_object.h"
#include "app/render/render.h"
#include "colony/economy/colony.h"
#include "colony/harness/colony_harness.h"
#include "colony/messages/text_list.h"
#include "colony/services/app_services.h"
#include "app/services/install_services.h"
#include "colony/tables/type_tables.h"
#include "creatures/spawn/object_spawn.h"
#include "creatures/store/terrain_objects.h"
#include "platform/runtime/kor_clock.h"
#include "creatures/types/object_types.h"
#include "fakes/fake_d3d8.h"
#include "fixtures/seafloor_map.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_timing.h"
#include "seafloor/camera/camera.h"

namespace {

// The service table takes plain function pointers, which can carry no state, so the recorders
// write to this global list. SetUp empties it for each test.
std::vector<std::string> g_sounds;

// Writes the call as one line, with positions to two decimals so that tests can compare whole
// strings. The GUID and the last number are left out of the line.
float Sound3D(const char* file, float x, float y, float z, int distanceClass, int32_t owner, int loop, uint32_t flags,
              GUID, int) {
    char line[256];
    snprintf(line, sizeof line, "3d %s %.2f %.2f %.2f class=%d owner=%d loop=%d flags=%u", file, x, y, z,
             distanceClass, (int)owner, loop, (unsigned)flags);
    g_sounds.push_back(line);
    return 1.0f;
}
// The 2d prefix tells these calls from the positioned ones, and the repeat count is recorded here.
float Sound2D(const char* file, int loop, int32_t owner, uint32_t flags, GUID, int count) {
    char line[256];
    snprintf(line, sizeof line, "2d %s loop=%d owner=%d flags=%u count=%d", file, loop, (int)owner, (unsigned)flags,
             count);
    g_sounds.push_back(line);
    return 1.0f;
}

// Every test runs once for each rule set, on a fresh colony with one building type. Build places
// an instance, and Step runs a single frame of its life with a chosen draw, so nothing depends on
// chance.
class BuildingLife : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        KorTestColony_Begin();
        // Set after KorTestColony_Begin and before the map and the type are made, so that the
        // setup already runs under the chosen rules.
        g_bFixedRules = GetParam();
        KorAppServices services{};
        services.PlaySoundEffect3D = Sound3D;
        services.PlaySoundEffect = Sound2D;
        KorAppServices_Install(&services);
        g_sounds.clear();
        KorTestApp_Init(&app, &device);
        ASSERT_EQ(KorTestColony_MakeMap(KOR_TEST_MAP_SIZE), 1);
        dome = KorTestColony_AddType("dome", 4, 100.0f);
        Building* b = KorTestColony_Type(dome);
        // Round numbers for the tests: stages about ten days apart, and a life of 360 days on top
        // of the 30 of building.
        b->lBuildDays = 30;
        b->lServiceLife = 1;
        // The footprint is two tiles by one, and sounds come from its centre at half its height.
        // At tile (4, 4) that is x 12 + 3 = 15, y 2 and z 12 + 1.5 = 13.5.
        b->fSizeX = 6.0f;
        b->fSizeZ = 3.0f;
        b->fHeight = 4.0f;
        g_nKorTicks = 0;
        g_fToday = 0.0f;
        TerrainObjects_Construct(&g_TerrainObjects);
    }
    void TearDown() override {
        // The objects go before their types, and the array of lists after both. The blank value
        // then leaves no dangling pointer for the next test.
        TerrainObjects_DeleteAll(&g_TerrainObjects);
        TerrainObjects_FreeTypes(&g_TerrainObjects);
        free(g_TerrainObjects.apLists);
        g_TerrainObjects = TerrainObjects{};
        // The models a pass loaded, and the frame list the record keeps beside them.
        Building* b = KorTestColony_Type(dome);
        // The models have to go while the type still exists, so this comes before
        // KorTestColony_End.
        Building_ReleaseModels(b);
        if (b) free(b->ppNightFrames);
        KorTestColony_End();
        // The usual services come back here, so later tests in the same program do not call the
        // recorders.
        App_InstallServices();
        g_nKorTicks = 0;
    }
    // Places an unfinished instance at (row, col) on day 0; its index in the list.
    int Build(int row, int col) {
        EXPECT_EQ(KorTestColony_Place(dome, row, col, 0, 0), 1);
        MapTile* t = KorTestColony_Tile(row, col);
        // Placing may leave other values, so the start is forced: no stage reached, placed on day
        // 0, switched on and near the camera.
        t->nBuildPhase = 0;
        t->fPlacedDay = 0.0f;
        t->bWorkingEnabled = 1;
        t->fCameraDistance = 10.0f;
        // The new instance is the last in the list; the index holds only until an earlier one is
        // destroyed.
        return KorTestColony_Type(dome)->nPlaced - 1;
    }
    // r is a local copy, so whatever the step writes to it is lost and each call starts from the
    // draw it was given. With -1 no chance event takes place.
    int Step(int index, int r = -1) { return Building_LifeCycleStep(&app, dome, index, &r); }
    MapTile& Tile(int row, int col) { return *KorTestColony_Tile(row, col); }

    KorFakeDevice device;
    CMyD3DApplication app{};
    int dome = -1;
};

// Three stages share the 30 days. The first two come slightly early, at 9.95 and 19.85, but the
// last needs the full 30. Repeating 9.95 shows that one day does not give two stages.
TEST_P(BuildingLife, ConstructionAdvancesOneStageAFrameByItsShareOfTheBuildTime) {
    const int i = Build(4, 4);
    const struct {
        float today;
        int phase;
    } steps[] = {{9.8f, 0}, {9.95f, 1}, {9.95f, 1}, {19.85f, 2}, {29.9f, 2}, {30.0f, 3}};
    for (const auto& s : steps) {
        g_fToday = s.today;
        // 0 means that the instance is still in the list; 1 is returned when the step destroys it.
        EXPECT_EQ(Step(i), 0);
        EXPECT_EQ(Tile(4, 4).nBuildPhase, s.phase) << s.today;
    }
    // The finish: its message, its own sound, and a building with no needs works at once
    // on its whole footprint (two tiles along x).
    const std::vector<std::string> events = KorTestColony_TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "2|dome|g4|");
    EXPECT_EQ(g_sounds, std::vector<std::string>{"2d dome.wav loop=0 owner=-1 flags=0 count=1"});
    EXPECT_EQ(Tile(4, 4).bWorking, 1);
    EXPECT_EQ(Tile(4, 5).bWorking, 1);
    EXPECT_EQ(Tile(4, 5).nBuildPhase, 3);
    EXPECT_GE(Tile(4, 4).lGroupId, 0);
}

// With no build time every stage is due at once, yet a step advances by one, so finishing takes
// three.
TEST_P(BuildingLife, NoBuildTimeFinishesOnTheThirdFrame) {
    KorTestColony_Type(dome)->lBuildDays = 0;
    const int i = Build(4, 4);
    for (int frame = 1; frame <= 3; ++frame) {
        Step(i);
        EXPECT_EQ(Tile(4, 4).nBuildPhase, frame);
    }
}

TEST_P(BuildingLife, ASwitchedOffBuildingLeavesItsGroupAndFallsSilent) {
    const int i = Build(4, 4);
    g_fToday = 30.0f;
    // Day 30 has all stages due, but each call moves on by one, hence three calls.
    for (int k = 0; k < 3; ++k) Step(i);
    ASSERT_EQ(Tile(4, 4).nBuildPhase, 3);
    ASSERT_EQ(Tile(4, 4).bWorking, 1);
    Tile(4, 4).bWorkingEnabled = 0;
    g_sounds.clear();
    // The draw and the distance would both allow a sound, so the silence comes from the switch
    // alone.
    Step(i, 5);  // dome is type 0: 5 lies in its window 1..14
    EXPECT_EQ(Tile(4, 4).bWorking, 0);
    EXPECT_TRUE(g_sounds.empty());
    Tile(4, 4).bWorkingEnabled = 1;
    Step(i, 5);
    EXPECT_EQ(Tile(4, 4).bWorking, 1);
    // Working, in its window and near: its own sound at the footprint's centre.
    ASSERT_EQ(g_sounds.size(), 1u);
    EXPECT_EQ(g_sounds[0], "3d dome.wav 15.00 2.00 13.50 class=1 owner=-1 loop=0 flags=16");
}

// The building is still in stage 0, so the construction sound is the one expected. The draws 0 and
// 15 lie just outside the window, and 114 shows that it does not repeat at higher values. At
// distance 130 even a good draw is silent.
TEST_P(BuildingLife, TheDrawDecidesTheSoundsAndAFarBuildingStaysSilent) {
    const int i = Build(4, 4);
    const struct {
        int r;
        float distance;
        bool sound;
    } cases[] = {{5, 10.0f, true}, {5, 130.0f, false}, {-1, 10.0f, false}, {0, 10.0f, false}, {15, 10.0f, false},
                 {114, 10.0f, false}};
    for (const auto& c : cases) {
        g_sounds.clear();
        Tile(4, 4).fCameraDistance = c.distance;
        Step(i, c.r);
        EXPECT_EQ(!g_sounds.empty(), c.sound) << c.r << " at " << c.distance;
        if (c.sound) {
            EXPECT_EQ(g_sounds[0], "3d construction.wav 15.00 2.00 13.50 class=1 owner=-1 loop=0 flags=16");
        }
    }
}

// The limit is 360 + 30 = 390 days and must be passed, not just reached. At 391 a draw of 14
// brings the building down, while 20 or no draw leaves it. Two more years give 390 + 720 = 1110,
// and at 1111 it falls without any draw.
TEST_P(BuildingLife, AnOldBuildingCollapsesOnALowDrawOrTwoYearsPastItsLife) {
    const int i = Build(4, 4);
    Tile(4, 4).nBuildPhase = 3;
    const struct {
        float age;
        int r;
        int phase;
    } cases[] = {{390.0f, 14, 3}, {391.0f, -1, 3}, {391.0f, 20, 3}, {391.0f, 14, -1}, {1110.0f, -1, 3}, {1111.0f, -1, -1}};
    for (const auto& c : cases) {
        // An earlier case may have left the phase at -1, so each one starts again from a finished
        // building.
        Tile(4, 4).nBuildPhase = 3;
        g_fToday = c.age;
        Step(i, c.r);
        EXPECT_EQ(Tile(4, 4).nBuildPhase, c.phase) << c.age << " r " << c.r;
    }
    // Life is 1 year of 360 days and the 30 days of building. The next frame destroys it: the instance leaves the list.
    EXPECT_EQ(Step(i), 1);
    EXPECT_EQ(KorTestColony_Type(dome)->nPlaced, 0);
}

// Destroying the first instance moves the second into index 0 during the walk. A loop that stepped
// on regardless would pass over it, and its stage would still be 0 after this single pass.
TEST_P(BuildingLife, APassWalksOnPastADestroyedBuildingToTheNextOne) {
    Build(4, 4);
    Build(10, 10);
    Tile(4, 4).nBuildPhase = -1;
    g_fToday = 12.0f;  // the second one is due its first stage
    const float look[3] = {0.0f, 0.0f, 1.0f};
    Render_BuildingPass(&app, look, -1);
    const Building* b = KorTestColony_Type(dome);
    ASSERT_EQ(b->nPlaced, 1);
    EXPECT_EQ(b->pPositions[0].nRow, 10);
    EXPECT_EQ(Tile(10, 10).nBuildPhase, 1);
    EXPECT_EQ(device.Count("SetTexture 0"), 1);  // the type's texture, once per type
}

TEST_P(BuildingLife, AWorkingArmedBuildingFiresAtAnEnemy) {
    const char types[] =
        "[OBJECT_BEGIN] [MODEL_NAME] Torpedo [OBJECT_TYPE] 1 [PATH_TYPE] 7\n"
        "[OBJECT_BEGIN] [MODEL_NAME] raider [OBJECT_TYPE] 1 [ENEMY] 1 [PATH_TYPE] 9\n"
        "[END]\n";
    // The size is reduced by one to leave out the terminating zero. The types must be loaded
    // before an object can be added by name.
    ASSERT_EQ(TerrainObjects_LoadTypesFromText(&g_TerrainObjects, types, sizeof types - 1), 1);
    const int w = KorTestColony_AddWeapon("Torpedo", 0, 0.0f, 0.0f);
    g_pWeapons[w].fRate = 2.0f;
    g_pWeapons[w].fShotCost = 15.0f;
    Building* b = KorTestColony_Type(dome);
    b->nWeapon = w;
    b->bArmed = 1;
    const int i = Build(5, 5);
    // Set to finished directly, and day 40 is well inside its life of 390 days, so neither
    // building nor ageing gets in the way.
    Tile(5, 5).nBuildPhase = 3;
    g_fToday = 40.0f;
    g_fMoney = 100.0f;
    g_tNow = 100000;
    ASSERT_NE(TerrainObjects_AddObjectAt(&g_TerrainObjects, 8, 8, "raider", 0, 0), nullptr);
    Step(i);
    EXPECT_EQ(Tile(5, 5).bWorking, 1);
    // One step fires one shot: 100 - 15 = 85. The time of the shot is taken from the game clock.
    EXPECT_EQ(g_fMoney, 85.0f);
    EXPECT_EQ(Tile(5, 5).tLastShot, 100000);
}

INSTANTIATE_TEST_SUITE_P(Rules, BuildingLife, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The generated test names end in a word for the rule set instead of
                             // a bare index.
                             return std::string(info.param ? "fixed" : "original");
                         });

}  // namespace
