// The disasters over time: expiry, the quake's shaking, trench and jumps, the
// strike and the digging object.
#include <vector>

#include "colony/harness/services_world.h"

namespace {

class DisasterUpdate : public ServicesWorld {
protected:
    // Starts a disaster of a new type with that code; its node.
    ActiveDisaster* Start(const char* code, float duration = 16000.0f) {
        // Every call adds another type, so a test that starts several disasters uses a different
        // code for each.
        KorTestColony_AddDisasterType(code, duration);
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns one.
        EXPECT_EQ(DisasterList_Start(&g_DisasterTypes, code), 1);
        // The start leaves calls and perhaps events behind. Both records are emptied so that a
        // test sees just what its updates cause.
        g_KorFakes.calls.clear();
        KorTestColony_TakeEvents();
        return g_DisasterTypes.pActive;
    }
    int Update() { return DisasterList_Update(&g_DisasterTypes, g_App.pTerrainVertices); }
};

// One draw gives a shift from -0.25 (remainder 0) to +0.25 (remainder 50) in steps of 0.01.
float Shake(void) { return (float)(zr_rand() % 51) * 0.01f - 0.25f; }

// A seed whose sixth draw mod 100 is above 14 (jump 0) or at most 14 (jump 1): the
// quake step's draws are three shakes, the wander, the bubble count and the jump.
int SeedFor(int jump) {
    // The search has no upper bound and relies on a fitting seed turning up soon, since 15 of 100
    // remainders mean a jump. It leaves the generator moved on, so callers seed it again with the
    // result.
    for (int seed = 1;; ++seed) {
        zr_srand(seed);
        for (int i = 0; i < 5; ++i)
            zr_rand();
        if ((zr_rand() % 100 <= 14) == (jump != 0))
            return seed;
    }
}

TEST_F(DisasterUpdate, a_disaster_ends_only_once_more_than_its_duration_passed) {
    ActiveDisaster* d = Start("d10", 16000.0f);
    d->bExpire = 1;  // the flag decides, not the kind
    WithSoundManager();
    const int32_t sound = d->lSoundId, object = d->lObjectId;
    // The kind's own duration of 1000 counts, not the 16000 given to the type. At exactly 1000 the
    // disaster is still running; one millisecond more ends it.
    g_tNow = (DWORD)(d->tStart + 1000);
    EXPECT_EQ(Update(), 0);
    ASSERT_EQ(g_DisasterTypes.pActive, d);
    g_tNow += 1;
    // The return value stays 0 although a disaster has just ended, so it must not be read as a
    // sign of expiry.
    EXPECT_EQ(Update(), 0);
    EXPECT_EQ(g_DisasterTypes.pActive, nullptr);
    EXPECT_EQ(KorTestColony_TakeEvents(), std::vector<std::string>{"7|d10||"});
    EXPECT_EQ(g_KorFakes.calls,
              (std::vector<std::string>{"stop " + std::to_string(sound), "stop " + std::to_string(object)}));
    EXPECT_EQ(TerrainObjects_FindById(&g_TerrainObjects, object), nullptr);
}

TEST_F(DisasterUpdate, a_disaster_waiting_for_its_object_outlives_its_time) {
    ActiveDisaster* d = Start("d10");
    // An hour passes, far beyond the duration, yet bExpire is 0 for this kind and holds the
    // disaster in the list.
    g_tNow += 3600000;
    Update();
    EXPECT_EQ(g_DisasterTypes.pActive, d);
    EXPECT_TRUE(KorTestColony_TakeEvents().empty());
}

TEST_F(DisasterUpdate, ending_a_middle_disaster_keeps_the_chain) {
    ActiveDisaster* oldest = Start("d10");
    ActiveDisaster* middle = Start("d17");
    ActiveDisaster* newest = Start("d2");
    // The middle one is 20000 old against a duration of 16000, so it alone is over. The next line
    // gives both neighbours a fresh start time to keep them out of it.
    middle->tStart -= 20000;
    newest->tStart = oldest->tStart = (int)g_tNow;
    Update();
    EXPECT_EQ(g_DisasterTypes.pActive, newest);
    // Both directions are checked, since a removal that mends just one of the two links would
    // break a later removal.
    EXPECT_EQ(newest->pNext, oldest);
    EXPECT_EQ(oldest->pPrev, newest);
    EXPECT_EQ(KorTestColony_TakeEvents(), std::vector<std::string>{"7|d17||"});
}

TEST_F(DisasterUpdate, quake_shakes_the_camera_on_every_tick) {
    ActiveDisaster* d = Start("d9");
    // A step would draw random numbers, move the quake and perhaps the camera. Holding it back
    // leaves the shaking as the sole effect of this update.
    d->tLastStep = (int)g_tNow;  // no step due
    g_nKorTicks = 2;
    const float eye[3] = {g_fCamera0, g_fCamera1, g_fCamera2};
    const float at[3] = {g_fCamera3, g_fCamera4, g_fCamera5};
    zr_srand(5);
    float moved[3] = {};
    // The sums follow the draw order: x, y and z of the first tick, then x, y and z of the second.
    for (int t = 0; t < 2; ++t)
        for (float& m : moved)
            m += Shake();
    zr_srand(5);

    EXPECT_EQ(Update(), 0);

    EXPECT_FLOAT_EQ(g_fCamera0, eye[0] + moved[0]);
    EXPECT_FLOAT_EQ(g_fCamera1, eye[1] + moved[1]);
    EXPECT_FLOAT_EQ(g_fCamera2, eye[2] + moved[2]);
    // The look-at point gets the same shift as the eye, so the view is displaced but not turned.
    EXPECT_FLOAT_EQ(g_fCamera3, at[0] + moved[0]);
    EXPECT_FLOAT_EQ(g_fCamera4, at[1] + moved[1]);
    EXPECT_FLOAT_EQ(g_fCamera5, at[2] + moved[2]);
    EXPECT_TRUE(g_KorFakes.calls.empty());
}

TEST_F(DisasterUpdate, quake_tears_a_trench_eastwards) {
    Cover(7, 9, 12, 13);
    ActiveDisaster* d = Start("d9");
    d->vPos[0] = 30.0f, d->vPos[1] = 20.0f, d->vPos[2] = 30.0f;
    g_nKorTicks = 1;
    // A seed without a jump is needed, because a jump would move the quake elsewhere and the
    // trench would not be where the test looks.
    const int seed = SeedFor(0);
    zr_srand(seed);
    Shake(), Shake(), Shake();
    // The wander is -1, 0 or 1 rows, and the bubble count below runs from 15 to 34. They must be
    // drawn in this order, right after the tick's three shakes.
    const int wander = zr_rand() % 3 - 1;
    const int bubbles = zr_rand() % 20 + 15;
    zr_srand(seed);

    EXPECT_EQ(Update(), 1);

    const float z = 30.0f + 3.0f * (float)wander;
    // With a wander of 0 the row is 10 and the column 11, since each step moves the quake 3 units
    // east. The corners (10, 11) and (9, 11) sink, and together they clear rows 8 to 11 and
    // columns 10 to 12.
    const int row = (int)(z / 3.0f);
    EXPECT_EQ(d->vPos[0], 33.0f);
    EXPECT_EQ(d->vPos[2], z);
    EXPECT_EQ(d->tLastStep, (int)g_tNow);
    // The two corners are put at different depths, four and five height steps of 1.6 below zero,
    // and the corner one column further east is not touched yet.
    EXPECT_FLOAT_EQ(Corner(row, 11).vPos[1], -6.4f);
    EXPECT_FLOAT_EQ(Corner(row - 1, 11).vPos[1], -8.0f);
    EXPECT_EQ(Corner(row, 12).vPos[1], 0.0f);
    // Both raised corners take the buildings around them.
    for (int r = 7; r <= 12; ++r)
        for (int c = 9; c <= 13; ++c)
            EXPECT_EQ(Built(r, c), r < row - 2 || r > row + 1 || c < 10 || c > 12) << r << "," << c;
    EXPECT_EQ(KorFakes_Calls("clear"), (std::vector<std::string>{"clear " + std::to_string(row) + " 11 -1 0",
                                                                  "clear " + std::to_string(row - 1) + " 11 -1 0"}));
    char effect[96];
    snprintf(effect, sizeof effect, "effect 8 %d FFFFFFFF 33 5 %g 1", bubbles, z);
    EXPECT_EQ(KorFakes_Calls("effect 8 "), std::vector<std::string>{effect});
    // The next step waits 200 ms.
    g_KorFakes.calls.clear();
    // Exactly 200 is not enough; the step comes due at 201, so the comparison is strict.
    g_tNow += 200;
    EXPECT_EQ(Update(), 0);
    g_tNow += 1;
    EXPECT_EQ(Update(), 1);
}

TEST_F(DisasterUpdate, quake_jumps_and_the_camera_follows) {
    ActiveDisaster* d = Start("d9");
    d->vPos[0] = d->vPos[2] = 30.0f;
    const int seed = SeedFor(1);
    zr_srand(seed);
    // Six draws are skipped, the sixth being the jump decision itself, so the next two are the
    // jump's x and then its z.
    for (int i = 0; i < 6; ++i)
        zr_rand();
    const int jumpX = zr_rand(), jumpZ = zr_rand();
    zr_srand(seed);

    EXPECT_EQ(Update(), 1);

    // The column runs from 3 to KOR_TEST_MAP_SIZE - 18 and the row from 3 to KOR_TEST_MAP_SIZE -
    // 4, so a jump lands well clear of the east side.
    const float x = (float)(jumpX % (KOR_TEST_MAP_SIZE - 20) + 3) * 3.0f;
    const float z = (float)(jumpZ % (KOR_TEST_MAP_SIZE - 6) + 3) * 3.0f;
    EXPECT_EQ(d->vPos[0], x);
    EXPECT_EQ(d->vPos[1], 0.0f);
    EXPECT_EQ(d->vPos[2], z);
    // The values match exactly although the same update shakes the camera: the shakes are drawn
    // first, and the jump then sets the camera anew.
    EXPECT_EQ(g_fCamera0, x + 6.0f);
    EXPECT_EQ(g_fCamera1, 29.8f);
    EXPECT_EQ(g_fCamera2, z - 20.0f);
}

TEST_F(DisasterUpdate, quake_off_the_east_side_changes_nothing_but_still_shakes) {
    ActiveDisaster* d = Start("d9");
    // This is the first column beyond the map. The step still counts as taken, hence the return
    // value of 1, but it digs, clears and shows nothing.
    d->vPos[0] = 3.0f * (float)KOR_TEST_MAP_SIZE;
    d->vPos[2] = 30.0f;
    zr_srand(SeedFor(0));
    const float eye = g_fCamera0;

    EXPECT_EQ(Update(), 1);

    EXPECT_TRUE(g_KorFakes.calls.empty());
    // Corners number one more than tiles in each direction, so both loops include the map size
    // itself.
    for (int r = 0; r <= KOR_TEST_MAP_SIZE; ++r)
        for (int c = 0; c <= KOR_TEST_MAP_SIZE; ++c)
            ASSERT_EQ(Corner(r, c).vPos[1], 0.0f) << r << "," << c;
    // A single shake leaves the eye in place only for a draw with remainder 25 by 51, so this
    // check depends on the seed found above.
    EXPECT_NE(g_fCamera0, eye);
}

TEST_F(DisasterUpdate, strike_destroys_its_building_after_five_seconds) {
    const int hall = KorTestColony_AddType("hall", 1, 10.0f);
    ASSERT_EQ(KorTestColony_Place(hall, 6, 9, 0, 1), 1);
    ActiveDisaster* d = Start("d12");
    const int start = d->tStart;
    // At exactly 5000 the strike has not landed yet; it does so at 5001.
    g_tNow = (DWORD)(start + 5000);
    Update();
    EXPECT_TRUE(g_KorFakes.calls.empty());
    g_tNow += 1;
    Update();
    EXPECT_FALSE(Built(6, 9));
    ASSERT_EQ(g_DisasterTypes.pActive, d);
    // The start time is moved back by the full duration of 30000. The disaster is then exactly at
    // its limit, so it survives this update and ends one millisecond later.
    EXPECT_EQ(d->tStart, (int)g_tNow - 30000);
    // Only the building's own destruction is told; the strike has not ended.
    const std::vector<std::string> events = KorTestColony_TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with "23|".
    EXPECT_EQ(events[0].rfind("23|", 0), 0u) << events[0];
    g_tNow += 1;
    Update();
    EXPECT_EQ(g_DisasterTypes.pActive, nullptr);
    EXPECT_EQ(KorTestColony_TakeEvents(), std::vector<std::string>{"7|d12||"});
}

TEST_F(DisasterUpdate, a_strike_missed_until_eight_seconds_never_lands) {
    const int hall = KorTestColony_AddType("hall", 1, 10.0f);
    ASSERT_EQ(KorTestColony_Place(hall, 6, 9, 0, 1), 1);
    ActiveDisaster* d = Start("d12");
    // The window for the blow is already closed at 8000. An update that first comes this late
    // leaves the building alone, so long gaps between updates can skip the blow.
    g_tNow = (DWORD)(d->tStart + 8000);
    Update();
    EXPECT_TRUE(g_KorFakes.calls.empty());
}

TEST_F(DisasterUpdate, digging_object_lowers_the_floor_where_it_goes) {
    ActiveDisaster* d = Start("d17");
    TerrainObject* o = TerrainObjects_FindById(&g_TerrainObjects, d->lObjectId);
    ASSERT_NE(o, nullptr);
    // The object is moved by hand, and the disaster must take over its place. 25 / 3 is 8.33 and
    // 28 / 3 is 9.33, so the corner at row 9, column 8 sinks by one height step of 1.6.
    o->vPos[0] = 25.0f, o->vPos[1] = -3.0f, o->vPos[2] = 28.0f;

    EXPECT_EQ(Update(), 1);
    EXPECT_EQ(d->vPos[0], 25.0f);
    EXPECT_EQ(d->vPos[2], 28.0f);
    EXPECT_FLOAT_EQ(Corner(9, 8).vPos[1], -1.6f);

    // The next dig is due after more than 900, so at exactly 900 nothing happens and the extra
    // millisecond below brings it on.
    g_tNow += 900;
    EXPECT_EQ(Update(), 0);
    // Its object gone, the disaster digs at the corner of the map, which is refused.
    TerrainObjects_DeleteById(&g_TerrainObjects, d->lObjectId);
    g_tNow += 1;
    g_KorFakes.calls.clear();
    // The step is still reported as taken, although the position fell back to 0 and the floor
    // keeps its earlier depth.
    EXPECT_EQ(Update(), 1);
    EXPECT_EQ(d->vPos[0], 0.0f);
    EXPECT_TRUE(g_KorFakes.calls.empty());
    EXPECT_FLOAT_EQ(Corner(9, 8).vPos[1], -1.6f);
}

}  // namespace
