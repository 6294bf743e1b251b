// Starting disasters: kinds, spots, sounds, objects, the camera, the colony's base
// figures and the list's life cycle.
#include <cmath>
#include <vector>

#include "colony/harness/services_world.h"
#include "colony/tools/tool_state.h"

namespace {

using Disasters = ServicesWorld;

// The spot RandomSpot gives for the next two draws of a generator seeded with seed.
void ExpectedSpot(int seed, int margin, int offset, float* out) {
    // Seeding comes first so the two draws below are the same two the tested code gets after
    // zr_srand(seed). The call leaves the generator two draws further on, so a test must seed it
    // again before starting anything.
    zr_srand(seed);
    // The first draw goes to z and the second to x, and swapping them would exchange the
    // coordinates. Declarators in one declaration are initialised from left to right, so r1 is
    // surely drawn before r2.
    const int r1 = zr_rand(), r2 = zr_rand();
    // Tiles are 3 units wide. With margin 8 and offset 3 the column runs from 3 to
    // KOR_TEST_MAP_SIZE - 6, and a column of 10 gives x = 30.
    out[0] = (float)(offset + r2 % (KOR_TEST_MAP_SIZE - margin)) * 3.0f;
    out[2] = (float)(offset + r1 % (KOR_TEST_MAP_SIZE - margin)) * 3.0f;
    out[1] = 0.0f;
}

// The look-at after App_SetLookAt: one unit from the eye towards the point given.
void ExpectLookTowards(float x, float y, float z) {
    // The difference is normalised and added to the eye, so the check is about direction and not
    // about how far away the target is. The point must differ from the eye, or len is 0 and the
    // division yields no number.
    const float dx = x - g_fCamera0, dy = y - g_fCamera1, dz = z - g_fCamera2;
    const float len = std::sqrt(dx * dx + dy * dy + dz * dz);
    EXPECT_NEAR(g_fCamera3, g_fCamera0 + dx / len, 1e-4);
    EXPECT_NEAR(g_fCamera4, g_fCamera1 + dy / len, 1e-4);
    EXPECT_NEAR(g_fCamera5, g_fCamera2 + dz / len, 1e-4);
}

// The first character is skipped without being checked, which is why "x7" gives 7. At most four
// digits are read, so "d12345" gives 1234, and a code without digits, an empty one or a null one
// gives 0.
TEST(DisasterKind, takes_the_number_after_the_letter) {
    const struct {
        const char* code;
        int kind;
    } cases[] = {{"d9", 9}, {"d12", 12}, {"d12345", 1234}, {"d", 0}, {"", 0}, {nullptr, 0}, {"x7", 7}};
    // Streaming a null char pointer is not allowed, so the failure message puts a text in its
    // place.
    for (const auto& c : cases)
        EXPECT_EQ(Disaster_Kind(c.code), c.kind) << (c.code ? c.code : "(null)");
}

TEST_F(Disasters, random_spot_draws_z_first_and_reads_the_tile_height) {
    float expected[3];
    ExpectedSpot(7, 8, 3, expected);
    // The tile is worked back from the expected position. Adding 0.1 before the cast keeps a
    // quotient that lands just under a whole number from being cut down to the tile before it.
    const int row = (int)(expected[2] / 3.0f + 0.1f), col = (int)(expected[0] / 3.0f + 0.1f);
    // A height step is 1.6 units, so 5 steps give the 8.0 expected for the spot's y. The height is
    // set on the drawn tile alone, so reading a tile with row and column exchanged would normally
    // show.
    At(row, col).nHeight = 5;
    zr_srand(7);
    float spot[3];
    RandomSpot(8, 3, spot);
    EXPECT_EQ(spot[0], expected[0]);
    EXPECT_EQ(spot[2], expected[2]);
    EXPECT_FLOAT_EQ(spot[1], 8.0f);
    // A margin as wide as the map leaves the offset itself.
    RandomSpot(KOR_TEST_MAP_SIZE, 2, spot);
    // The range left for the draw is zero wide here, and a plain remainder by it would divide by
    // zero. Both coordinates come out as offset 2 times 3 units, which is 6.
    EXPECT_EQ(spot[0], 6.0f);
    EXPECT_EQ(spot[2], 6.0f);
}

TEST_F(Disasters, quake_plays_a_looping_sound_and_puts_its_object_at_the_spot) {
    KorTestColony_AddDisasterType("d9", 12000.0f);
    float spot[3];
    ExpectedSpot(3, 8, 3, spot);
    zr_srand(3);
    // A value other than 0 is put in first, so that the later check for 0 proves the start resets
    // it.
    g_fCamera6 = 1.0f;

    ASSERT_EQ(DisasterList_Start(&g_DisasterTypes, "d9"), 1);

    const ActiveDisaster* d = g_DisasterTypes.pActive;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->pNext, nullptr);
    EXPECT_EQ(d->nType, 0);
    EXPECT_EQ(d->tStart, 100000);
    // The quake takes its duration from its type, here the 12000 passed when the type was added.
    // Several other kinds replace it with a figure of their own.
    EXPECT_EQ(d->fDuration, 12000.0f);
    EXPECT_EQ(d->bExpire, 1);
    // The id generator stands at 100 before the start, so the first id handed out is 101. The
    // sound gets it, and the recorded sound call names the same number as its owner.
    EXPECT_EQ(d->lSoundId, 101);
    EXPECT_EQ(d->vPos[0], spot[0]);
    EXPECT_EQ(d->vPos[2], spot[2]);
    EXPECT_EQ(KorFakes_Calls("sound "), std::vector<std::string>{"sound d9.wav loop=1 owner=101"});
    const TerrainObject* o = TerrainObjects_FindById(&g_TerrainObjects, d->lObjectId);
    ASSERT_NE(o, nullptr);
    EXPECT_STREQ(o->szTag, "d9");
    EXPECT_EQ(o->vPos[0], spot[0]);
    EXPECT_EQ(o->vPos[2], spot[2]);
    EXPECT_EQ(g_fCamera0, spot[0]);
    // The point looked at lies at height 4.8 and the eye 25 units above it, which makes 29.8. The
    // eye also stands 20 units back in z, so the camera looks down at the spot at a slant.
    EXPECT_EQ(g_fCamera1, 29.8f);
    EXPECT_EQ(g_fCamera2, spot[2] - 20.0f);
    EXPECT_EQ(g_fCamera6, 0.0f);
    ExpectLookTowards(spot[0], 4.8f, spot[2]);
}

TEST_F(Disasters, the_camera_stays_without_the_lock_and_inside_a_building) {
    KorTestColony_AddDisasterType("d9");
    for (int interior = 0; interior < 2; ++interior) {
        // Each round blocks the camera for a different reason: in the first the lock is off, in
        // the second the lock is on but the interior view is too. Both must leave the camera's
        // starting values as they were, although the disaster itself starts.
        g_bCameraLock = interior;
        g_bInteriorView = interior;
        ASSERT_EQ(DisasterList_Start(&g_DisasterTypes, "d9"), 1);
        EXPECT_EQ(g_fCamera0, 31.5f);
        EXPECT_EQ(g_fCamera3, 31.5f);
        EXPECT_EQ(g_fCamera1, 20.0f);
    }
}

TEST_F(Disasters, two_quakes_have_their_own_sounds_and_objects) {
    KorTestColony_AddDisasterType("d9");
    // A disaster's sound is stopped only when there is a sound manager, so the two stop calls
    // checked below depend on this line.
    WithSoundManager();
    ASSERT_EQ(DisasterList_Start(&g_DisasterTypes, "d9"), 1);
    ASSERT_EQ(DisasterList_Start(&g_DisasterTypes, "d9"), 1);
    // New disasters are put at the head of the list, so pActive is the second one started and its
    // pNext is the first.
    ActiveDisaster* newer = g_DisasterTypes.pActive;
    ActiveDisaster* older = newer->pNext;
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->pPrev, newer);
    EXPECT_NE(newer->lSoundId, older->lSoundId);
    EXPECT_NE(newer->lObjectId, older->lObjectId);
    // The ids are copied out now because the older node must not be read once the update has ended
    // it.
    const int32_t olderSound = older->lSoundId, olderObject = older->lObjectId;
    const int32_t newerObject = newer->lObjectId;

    // Only the older one's time is over.
    older->tStart -= 20000;
    g_KorFakes.calls.clear();
    DisasterList_Update(&g_DisasterTypes, nullptr);

    // Its own sound, then its object's.
    EXPECT_EQ(KorFakes_Calls("stop"), (std::vector<std::string>{"stop " + std::to_string(olderSound),
                                                                "stop " + std::to_string(olderObject)}));
    EXPECT_EQ(g_DisasterTypes.pActive, newer);
    // The older disaster was the tail, so removing it must clear the link that pointed to it, or
    // the next walk over the list would follow a dead node.
    EXPECT_EQ(newer->pNext, nullptr);
    EXPECT_EQ(TerrainObjects_FindById(&g_TerrainObjects, olderObject), nullptr);
    EXPECT_NE(TerrainObjects_FindById(&g_TerrainObjects, newerObject), nullptr);
}

TEST_F(Disasters, codes_without_a_type_or_without_rules_start_nothing) {
    KorTestColony_AddDisasterType("d5");
    KorTestColony_AddDisasterType("d9");
    // "d5" has a type but no rules for its kind, and "d3" has no type at all. The others show that
    // the whole code is compared exactly: "D9" and "d9 " both hold the number 9, yet neither
    // matches the type "d9".
    const char* codes[] = {"d5", "d3", "D9", "d9 ", "", nullptr};
    for (const char* code : codes)
        EXPECT_EQ(DisasterList_Start(&g_DisasterTypes, code), 0) << (code ? code : "(null)");
    EXPECT_EQ(g_DisasterTypes.pActive, nullptr);
    EXPECT_TRUE(g_KorFakes.calls.empty());
    EXPECT_EQ(DisasterList_Start(nullptr, "d9"), 0);
    // The generator still stands at its starting value, so a refused start is turned down before
    // any id is drawn.
    EXPECT_EQ(g_lIdGenerator, 100);
}

TEST_F(Disasters, pollution_kinds_lower_the_base_figures_before_they_start) {
    const struct {
        const char* code;
        float attraction, environment, morale;
    } cases[] = {{"d2", -6.0f, -4.0f, -2.0f}, {"d15", -7.0f, -8.0f, -3.0f}};
    for (const auto& c : cases) {
        // The figures are cleared for each round because the deductions add up: without this the
        // second round would show -13 for attraction instead of -7.
        g_ColonyStats = ColonyStats{};
        KorTestColony_AddDisasterType(c.code);
        ASSERT_EQ(DisasterList_Start(&g_DisasterTypes, c.code), 1) << c.code;
        EXPECT_EQ(g_ColonyStats.fBaseAttraction, c.attraction) << c.code;
        EXPECT_EQ(g_ColonyStats.fBaseEnvironment, c.environment) << c.code;
        EXPECT_EQ(g_ColonyStats.fBaseMorale, c.morale) << c.code;
        // The disaster of the round before is still active, but the newest stands at the head, so
        // this is the one just started.
        const ActiveDisaster* d = g_DisasterTypes.pActive;
        EXPECT_EQ(d->fDuration, 20000.0f);
        EXPECT_EQ(d->bExpire, 1);
        EXPECT_NE(TerrainObjects_FindById(&g_TerrainObjects, d->lObjectId), nullptr);
        // These kinds are viewed from 15 units above the spot, lower than the quake's view, while
        // the distance back in z is the same 20 units.
        EXPECT_EQ(g_fCamera1, d->vPos[1] + 15.0f);
        EXPECT_EQ(g_fCamera2, d->vPos[2] - 20.0f);
    }
}

// The types are added with the same default duration, so the differing times in the table show
// that a kind can set its own. "d11" makes 26 objects, 25 scattered ones and the node's own, and
// the -6.4 for "d17" is four height steps of 1.6 below the spot.
TEST_F(Disasters, kinds_with_their_own_times_and_heights) {
    const struct {
        const char* code;
        float duration;
        int expire;
        float objectY;  // relative to the sea level (1) or to the spot (0)
        int fromSea;
        int objects;
    } cases[] = {
        {"d10", 1000.0f, 0, 0.0f, 1, 1},
        {"d11", 35000.0f, 1, 5.0f, 1, 26},
        {"d17", 16000.0f, 1, -6.4f, 0, 1},
    };
    for (const auto& c : cases) {
        KorTestColony_AddDisasterType(c.code);
        ASSERT_EQ(DisasterList_Start(&g_DisasterTypes, c.code), 1) << c.code;
        const ActiveDisaster* d = g_DisasterTypes.pActive;
        EXPECT_EQ(d->fDuration, c.duration) << c.code;
        EXPECT_EQ(d->bExpire, c.expire) << c.code;
        const TerrainObject* o = TerrainObjects_FindById(&g_TerrainObjects, d->lObjectId);
        ASSERT_NE(o, nullptr) << c.code;
        // Two kinds take their object's height from the sea level and one from the ground at the
        // spot, so the base is picked per row before the offset is added.
        EXPECT_FLOAT_EQ(o->vPos[1], (c.fromSea ? g_fKorSeaLevel : d->vPos[1]) + c.objectY) << c.code;
        EXPECT_EQ(o->vPos[0], d->vPos[0]) << c.code;
        EXPECT_EQ(CountTagged(c.code), c.objects) << c.code;
        // Calls of earlier rounds are still recorded, so the last one is taken. These sounds play
        // once, with loop=0, unlike the quake's.
        EXPECT_EQ(KorFakes_Calls("sound ").back(), std::string("sound ") + c.code + ".wav loop=0 owner=" +
                                                      std::to_string(d->lSoundId));
    }
}

TEST_F(Disasters, meteor_swarm_scatters_its_objects_around_the_spot) {
    KorTestColony_AddDisasterType("d11");
    ASSERT_EQ(DisasterList_Start(&g_DisasterTypes, "d11"), 1);
    const ActiveDisaster* d = g_DisasterTypes.pActive;
    // The objects are spread over buckets, so every bucket is walked to reach them all. Nothing is
    // filtered by tag, so this relies on the world holding no objects besides the swarm.
    for (int b = 0; b < KOR_BUCKETS; ++b) {
        for (TerrainObject* o = TerrainObjects_Head(&g_TerrainObjects, b); o; o = o->pNext) {
            // The offsets run from -10 to +9 around the middle. In height the middle is the sea
            // level plus 5, which gives the bounds -5 and +14 below.
            EXPECT_GE(o->vPos[0], d->vPos[0] - 10.0f);
            EXPECT_LE(o->vPos[0], d->vPos[0] + 9.0f);
            EXPECT_GE(o->vPos[1], g_fKorSeaLevel - 5.0f);
            EXPECT_LE(o->vPos[1], g_fKorSeaLevel + 14.0f);
        }
    }
    // The node's own object comes last, at the middle.
    const TerrainObject* own = TerrainObjects_FindById(&g_TerrainObjects, d->lObjectId);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->vPos[2], d->vPos[2]);
}

TEST_F(Disasters, strike_needs_a_building) {
    KorTestColony_AddDisasterType("d12");
    const int seed = g_nRandSeed;
    EXPECT_EQ(DisasterList_Start(&g_DisasterTypes, "d12"), 0);
    EXPECT_EQ(g_DisasterTypes.pActive, nullptr);
    // An unchanged seed shows that the search for a target fails before any random number is
    // drawn, so a refused strike does not disturb later draws.
    EXPECT_EQ(g_nRandSeed, seed);
    EXPECT_TRUE(g_KorFakes.calls.empty());
}

TEST_F(Disasters, strike_aims_at_a_placed_instance) {
    KorTestColony_AddDisasterType("d12");
    KorTestColony_AddType("hut", 1, 10.0f);  // no instance: never picked
    const int hall = KorTestColony_AddType("hall", 1, 10.0f);
    // The size is set by hand because the strike works from the building's centre: half of 6 by 9
    // units is 3 in x and 4.5 in z, or 1 column and 1.5 rows from the corner.
    KorTestColony_Type(hall)->fSizeX = 6.0f;
    KorTestColony_Type(hall)->fSizeZ = 9.0f;
    ASSERT_EQ(KorTestColony_Place(hall, 4, 6, 0, 1), 1);
    ASSERT_EQ(KorTestColony_Place(hall, 10, 12, 1, 1), 1);
    zr_srand(11);
    // The comma operator makes two draws in order and keeps the second, whose remainder by 2 picks
    // one of the two placed halls. The first draw has no say in which instance is taken.
    const int instance = (zr_rand(), zr_rand() % 2);
    const BuildingPosition p = KorTestColony_Type(hall)->pPositions[instance];
    // The centre lies at column + 1 and row + 1.5, hence on this tile. Two height steps of 1.6
    // give the 3.2 expected, while a height read at the corner tile would not.
    At(p.nRow + 1, p.nCol + 1).nHeight = 2;
    // The prediction above used up two draws, so the generator is put back for the start to repeat
    // them.
    zr_srand(11);

    ASSERT_EQ(DisasterList_Start(&g_DisasterTypes, "d12"), 1);

    const ActiveDisaster* d = g_DisasterTypes.pActive;
    // The position kept is the building's corner, although the height comes from under its centre.
    // The camera checks further down add the half sizes 3 and 4.5, so the view does aim at the
    // centre.
    EXPECT_EQ(d->vPos[0], 3.0f * (float)p.nCol);
    EXPECT_EQ(d->vPos[2], 3.0f * (float)p.nRow);
    EXPECT_FLOAT_EQ(d->vPos[1], 3.2f);  // under the centre (col + 1, row + 1.5)
    EXPECT_EQ(d->fDuration, 30000.0f);
    const TerrainObject* o = TerrainObjects_FindById(&g_TerrainObjects, d->lObjectId);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->vPos[0], d->vPos[0]);
    EXPECT_EQ(g_fCamera0, 3.0f * (float)p.nCol + 3.0f);
    EXPECT_EQ(g_fCamera2, 3.0f * (float)p.nRow + 4.5f - 20.0f);
    EXPECT_FLOAT_EQ(g_fCamera1, 3.2f + 15.0f);
}

TEST_F(Disasters, attackers_fly_in_from_beyond_the_near_edge) {
    KorTestColony_AddDisasterType("d7");
    // The "d9" type stands between the two "d7" types so that the expected indices are 0 and 2. A
    // mere count of matches would give 0 and 1 and fail.
    KorTestColony_AddDisasterType("d9");
    KorTestColony_AddDisasterType("d7");
    // The fake's pick supplies the x at which the attackers come in, so all the x checks below
    // expect 30.
    g_KorFakes.vPickHome[0] = 30.0f;
    // The camera's eye ends at x = 30 and z = 22, which is column 10 and, since 22 / 3 is 7.33,
    // row 7. Three height steps of 1.6 there add 4.8 to the flying height of 12.
    At(7, 10).nHeight = 3;

    ASSERT_EQ(DisasterList_Start(&g_DisasterTypes, "d7"), 1);

    // One attacker for each type with the code, the newest first.
    ActiveDisaster* second = g_DisasterTypes.pActive;
    ASSERT_NE(second, nullptr);
    ActiveDisaster* first = second->pNext;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pNext, nullptr);
    EXPECT_EQ(first->nType, 0);
    EXPECT_EQ(second->nType, 2);
    for (const ActiveDisaster* d : {first, second}) {
        // With bExpire at 0 the time alone does not end an attacker; it also has to wait until its
        // object is reported gone.
        EXPECT_EQ(d->bExpire, 0);
        EXPECT_EQ(d->fDuration, 30000.0f);
        const TerrainObject* o = TerrainObjects_FindById(&g_TerrainObjects, d->lObjectId);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->nState, 21);
        EXPECT_EQ(o->vPos[0], 30.0f);
        EXPECT_EQ(o->vPos[1], 12.0f);
        EXPECT_EQ(o->vPos[2], -50.0f);
        EXPECT_EQ(d->vPos[0], 30.0f);
        EXPECT_EQ(d->vPos[2], -50.0f);
    }
    // Each attacker makes its own pick and plays its own sound, so neither is shared between types
    // with the same code.
    EXPECT_EQ(KorFakes_Calls("pick").size(), 2u);
    EXPECT_EQ(KorFakes_Calls("sound ").size(), 2u);
    EXPECT_EQ(g_fCamera0, 30.0f);
    EXPECT_FLOAT_EQ(g_fCamera1, 12.0f + 4.8f);  // over row 7, column 10
    EXPECT_EQ(g_fCamera2, 22.0f);
    // The value is pi, against the 0 that a quake sets.
    EXPECT_FLOAT_EQ(g_fCamera6, 3.14159265f);
}

TEST_F(Disasters, an_attacker_without_an_object_keeps_the_default_spot) {
    g_TerrainObjects.ppTypes[7]->bDisabled = 1;  // no "disaster_7" can be made
    KorTestColony_AddDisasterType("d7");
    ASSERT_EQ(DisasterList_Start(&g_DisasterTypes, "d7"), 1);
    const ActiveDisaster* d = g_DisasterTypes.pActive;
    // An id of -1 marks a disaster without an object. The start still counts as a success, and no
    // target is picked because there is nothing to send there.
    EXPECT_EQ(d->lObjectId, -1);
    EXPECT_EQ(d->vPos[0], 31.5f);
    EXPECT_EQ(d->vPos[1], 4.8f);
    EXPECT_EQ(d->vPos[2], 31.5f);
    EXPECT_TRUE(KorFakes_Calls("pick").empty());
    EXPECT_EQ(g_fCamera0, 31.5f);
}

TEST_F(Disasters, an_attacker_ends_when_its_object_is_gone_and_its_time_is_over) {
    KorTestColony_AddDisasterType("d7");
    ASSERT_EQ(DisasterList_Start(&g_DisasterTypes, "d7"), 1);
    ActiveDisaster* d = g_DisasterTypes.pActive;
    // The attacker's duration is 30000, so its time is well over from here on, and what keeps it
    // alive is the flag alone.
    g_tNow += 40000;
    DisasterList_SetStateForObject(&g_DisasterTypes, 1, d->lObjectId + 1000);
    DisasterList_Update(&g_DisasterTypes, nullptr);
    ASSERT_EQ(g_DisasterTypes.pActive, d);  // an id no disaster carries changes nothing
    EXPECT_EQ(d->bExpire, 0);

    // This is what sets bExpire for the disaster carrying the object's id, so the next update
    // finds both conditions met and removes it.
    DisasterList_SetStateForObject(&g_DisasterTypes, 1, d->lObjectId);
    DisasterList_Update(&g_DisasterTypes, nullptr);
    EXPECT_EQ(g_DisasterTypes.pActive, nullptr);
    EXPECT_EQ(KorTestColony_TakeEvents(), std::vector<std::string>{"7|d7||"});
}

TEST_F(Disasters, stopping_all_ends_them_and_keeps_the_types) {
    KorTestColony_AddDisasterType("d9");
    KorTestColony_AddDisasterType("d10");
    WithSoundManager();
    ASSERT_EQ(DisasterList_Start(&g_DisasterTypes, "d9"), 1);
    ASSERT_EQ(DisasterList_Start(&g_DisasterTypes, "d10"), 1);
    g_KorFakes.calls.clear();

    DisasterList_StopAll(&g_DisasterTypes);

    // Only the active disasters go; both types stay in the list, which is what lets "d9" be
    // started again further down.
    EXPECT_EQ(g_DisasterTypes.pActive, nullptr);
    EXPECT_EQ(g_DisasterTypes.nTypes, 2);
    EXPECT_EQ(KorFakes_Calls("stop").size(), 4u);  // two disasters' sounds and two objects'
    EXPECT_EQ(CountTagged("d9") + CountTagged("d10"), 0);
    EXPECT_TRUE(KorTestColony_TakeEvents().empty());  // only an expiry posts event 7

    // Without a sound manager the disaster's sound is left alone; its object still goes.
    g_KorFakes.bSoundManager = 0;
    ASSERT_EQ(DisasterList_Start(&g_DisasterTypes, "d9"), 1);
    // The id is read before the list is freed, as the node holding it is gone afterwards.
    const int32_t object = g_DisasterTypes.pActive->lObjectId;
    g_KorFakes.calls.clear();
    DisasterList_Free(&g_DisasterTypes);
    EXPECT_EQ(KorFakes_Calls("stop"), std::vector<std::string>{"stop " + std::to_string(object)});
    EXPECT_EQ(CountTagged("d9"), 0);
    EXPECT_EQ(g_DisasterTypes.ppTypes, nullptr);
    EXPECT_EQ(g_DisasterTypes.nTypes, 0);
    DisasterList_Free(&g_DisasterTypes);  // an empty list may be freed again
    // Both calls accept a null list and do nothing with it.
    DisasterList_StopAll(nullptr);
    DisasterList_SetStateForObject(nullptr, 1, 0);
}

}  // namespace
