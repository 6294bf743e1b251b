// What a building leaving the map shows: the event, sparks and smoke, explosions with
// debris up its height, the ruins on every footprint tile and a destruction sound.
#include <cstdio>

#include "colony/demolition/demolition_world.h"
#include "creatures/types/object_types.h"
#include "platform/runtime/kor_runtime.h"

namespace {

std::string Effect(int kind, int count, float x, float y, float z) {
    char line[128];
    snprintf(line, sizeof line, "effect %d %d FFFFFFFF %g %g %g 1", kind, count, x, y, z);
    return line;
}

using DestructionEffects = DemolitionWorld;

TEST_F(DestructionEffects, a_20_unit_tower_throws_debris_at_6_and_10_2_above_its_base) {
    const int tower = Type("tower", 10.0f);
    KorTestColony_Type(tower)->fHeight = 20.0f;
    At(3, 6).nHeight = 2;
    Put(tower, 3, 6);
    // The same seed is replayed to foretell the draws in the order the destruction makes them: two
    // debris chances of 40 in 100, then one of five sounds. Another draw in between would shift
    // the rest.
    zr_srand(7);
    const bool first = zr_rand() % 100 < 40, second = zr_rand() % 100 < 40;
    const int sound = zr_rand() % 5;
    zr_srand(7);
    App_DestroyBuildingAt(&app, 3, 6);

    // Two height levels of 1.6 put the base at 3.2. The sparks start at half the height, 13.2, and
    // their count is 3 x 3 x 20 = 180.
    const float h = 20.0f, base = 2 * 1.6f;
    std::vector<std::string> want = {Effect(2, 180, 19.5f, base + h / 2.0f, 10.5f),
                                     Effect(9, 180, 19.5f, base, 10.5f),
                                     Effect(7, 1, 19.5f, h * 0.03f + base + 1.5f, 10.5f)};
    if (first)
        want.push_back(Effect(7, 1, 19.5f, 6.0f + h * 0.03f + base, 10.5f));
    if (second)
        want.push_back(Effect(7, 1, 19.5f, 6.0f + 4.2f + h * 0.03f + base, 10.5f));
    EXPECT_EQ(KorFakes_Calls("effect"), want);
    EXPECT_EQ(KorFakes_Calls("sound3d"), std::vector<std::string>{"sound3d destroy_" + std::to_string(sound) +
                                                                  ".wav owner=-1"});
}

TEST_F(DestructionEffects, a_raised_tube_lifts_the_sparks_and_a_low_building_has_no_debris) {
    // Raise level 2 lifts the tube by 3.2, and the 14.4 sparks are cut to 14.
    Put(tube, 3, 3, 2);
    App_DestroyBuildingAt(&app, 3, 3);
    const std::vector<std::string> effects = KorFakes_Calls("effect");
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(effects[0], Effect(2, 14, 10.5f, 0.8f + 3.2f, 10.5f));  // 1.6 x 3 x 3 sparks
    EXPECT_EQ(effects[2], Effect(7, 1, 10.5f, 1.6f * 0.03f + 3.2f + 1.5f, 10.5f));
}

TEST_F(DestructionEffects, every_footprint_tile_gets_an_explosion_and_ruins) {
    // The last argument is the length of the text with its line feed, so it has to change along
    // with the text.
    ASSERT_EQ(TerrainObjects_LoadTypesFromText(&g_TerrainObjects, "[OBJECT_BEGIN] [MODEL_NAME] demolished\n", 39), 1);
    Hall(4, 4, 0.0f, 0);
    App_DestroyBuildingAt(&app, 4, 4);
    EXPECT_EQ(KorFakes_Calls("effect 7").size(), 4u);
    // The sparks come once for the whole hall, from its centre: 6 x 6 x 4 = 144 of them, at half
    // its height of 4.
    EXPECT_EQ(KorFakes_Calls("effect 2")[0], Effect(2, 144, 15.0f, 2.0f, 15.0f));
    ASSERT_EQ(StaticObjects(), 4);
    for (TerrainObject* o = TerrainObjects_Head(&g_TerrainObjects, KOR_BUCKET_STATIC); o; o = o->pNext) {
        // These are the centres of tiles 4 and 5: 4.5 x 3 and 5.5 x 3.
        EXPECT_TRUE(o->vPos[0] == 13.5f || o->vPos[0] == 16.5f) << o->vPos[0];
        EXPECT_TRUE(o->vPos[2] == 13.5f || o->vPos[2] == 16.5f) << o->vPos[2];
    }
}

TEST_F(DestructionEffects, an_upper_tube_sparks_at_its_own_height) {
    Put(hut, 5, 5);
    PutUpper(tube, 5, 5, 2);
    App_DestroyBuildingAtOn(&app, 1, 5, 5);
    // Only sparks appear for an upper tube, without smoke or explosion.
    EXPECT_EQ(KorFakes_Calls("effect"), std::vector<std::string>{Effect(2, 3, 16.5f, 0.8f + 3.24f, 16.5f)});
    EXPECT_EQ(KorFakes_Calls("sound3d").size(), 1u);
}

TEST_F(DestructionEffects, sizes_from_a_damaged_table_stay_within_the_map) {
    const int huge = Type("huge", 10.0f);
    Put(huge, 20, 19);
    // The sizes are spoiled only after the placing, so the hut-sized entry on the map is regular
    // and the destruction alone meets them.
    KorTestColony_Type(huge)->fSizeX = 1e30f;
    KorTestColony_Type(huge)->fHeight = 1e30f;
    App_DestroyBuildingAt(&app, 20, 19);
    EXPECT_TRUE(Empty(20, 19));
    // The loops over footprint and height must end at a limit instead of following 1e30.
    EXPECT_LE(KorFakes_Calls("effect 7").size(), 2u * 101u);
}

}  // namespace
