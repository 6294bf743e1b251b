// The entry points without an application argument: what each hands on, and the
// limits of those that check their arguments.
#include <string>
#include <vector>

#include "colony/harness/services_world.h"
#include "colony/saves/save_file.h"
#include "colony/services/game_services.h"
#include "colony/text/modifier.h"
#include "fakes/fake_d3d8.h"

namespace {

using GameServices = ServicesWorld;

TEST_F(GameServices, random_building_destruction_picks_an_instance_on_its_layer) {
    const int hut = KorTestColony_AddType("hut", 1, 10.0f);
    const int tube = KorTestColony_AddType("tube", 1, 10.0f);
    ASSERT_EQ(KorTestColony_Place(hut, 3, 4, 0, 1), 1);
    ASSERT_EQ(KorTestColony_Place(hut, 8, 9, 0, 1), 1);
    ASSERT_EQ(KorTestColony_Place(tube, 6, 6, 0, 1), 1);
    // The tube was placed on the ground and just its instance is relabelled, so its type says
    // layer 1 while the ground tile (6, 6) stays built.
    KorTestColony_Type(tube)->pPositions[0].nLayer = 1;
    // The service takes type ids, whereas AddType returns table indexes.
    const int32_t hutId = KorTestColony_Type(hut)->lId, tubeId = KorTestColony_Type(tube)->lId;

    // The test foretells the choice: it seeds, draws once modulo the two huts, then seeds again so
    // that the service draws the same number. This holds as long as the service takes one draw,
    // reduced by the instance count, to pick.
    zr_srand(9);
    const int pick = zr_rand() % 2;
    // Both instances are copied beforehand, because the destruction changes the list they are in.
    const BuildingPosition gone = KorTestColony_Type(hut)->pPositions[pick];
    const BuildingPosition kept = KorTestColony_Type(hut)->pPositions[1 - pick];
    zr_srand(9);
    Game_DestroyRandomBuilding(hutId);
    ASSERT_EQ(KorTestColony_Type(hut)->nPlaced, 1);
    EXPECT_FALSE(Built(gone.nRow, gone.nCol));
    EXPECT_TRUE(Built(kept.nRow, kept.nCol));
    // The tube's instance says the upper layer, where there is no grid: the ground
    // tile under it is left alone.
    Game_DestroyRandomBuilding(tubeId);
    EXPECT_TRUE(Built(6, 6));

    // An unknown id or a type without instances: nothing, and no draw.
    const int empty = KorTestColony_AddType("dome", 1, 10.0f);
    g_KorFakes.calls.clear();
    // An unchanged seed proves that no number was drawn; an extra draw would shift the random
    // numbers that follow it.
    const int seed = g_nRandSeed;
    Game_DestroyRandomBuilding(KorTestColony_Type(empty)->lId);
    Game_DestroyRandomBuilding(999);
    EXPECT_TRUE(g_KorFakes.calls.empty());
    EXPECT_EQ(g_nRandSeed, seed);
}

TEST_F(GameServices, buildings_are_found_by_their_id) {
    const int a = KorTestColony_AddType("a", 1, 1.0f);
    const int b = KorTestColony_AddType("b", 1, 1.0f);
    KorTestColony_Type(b)->lId = 40;
    // Set after b, yet found first: the search goes by table position, not by the order in which
    // the ids were given.
    KorTestColony_Type(a)->lId = 40;  // the first in the table wins
    EXPECT_EQ(FindBuildingById(40), a);
    EXPECT_EQ(FindBuildingById(41), -1);
}

TEST_F(GameServices, lowering_is_passed_on_only_inside_the_border) {
    const int n = KOR_TEST_MAP_SIZE;
    // The first two tiles are the extreme accepted ones, the other four lie one step beyond the
    // border on one side each.
    const int tiles[][2] = {{2, 2}, {n - 3, n - 3}, {1, 5}, {5, 1}, {n - 2, 5}, {5, n - 2}};
    for (const auto& t : tiles)
        Game_LowerTerrain(t[0], t[1], 5);
    // Comparing the whole call list also proves that the four refused tiles passed nothing on.
    EXPECT_EQ(g_KorFakes.calls,
              (std::vector<std::string>{"lower 2 2 5", "lower " + std::to_string(n - 3) + " " +
                                                           std::to_string(n - 3) + " 5"}));
}

TEST_F(GameServices, wrappers_hand_on_their_arguments) {
    Cover(4, 7, 4, 7);
    Game_DestroyBuildingAt(4, 7);
    EXPECT_FALSE(Built(4, 7));
    g_KorFakes.calls.clear();
    Game_SpawnEffect(7, 3, 0x80FF0000u, 1.5f, 2.0f, -3.0f, 0.5f);
    EXPECT_EQ(g_KorFakes.calls, (std::vector<std::string>{"effect 7 3 80FF0000 1.5 2 -3 0.5"}));

    // Only a registered code can start: d10 gives 1 and sets the active disaster, while the
    // unknown d99 gives 0.
    KorTestColony_AddDisasterType("d10");
    EXPECT_EQ(Game_StartDisaster("d10"), 1);
    EXPECT_NE(g_DisasterTypes.pActive, nullptr);
    EXPECT_EQ(Game_StartDisaster("d99"), 0);

    EXPECT_EQ(Game_TerrainVertices(), g_App.pTerrainVertices);
    // The four corners of tile (2, 3) get 4, 2, 3 and 5. The lowest is neither the first nor the
    // last, so returning a fixed corner would fail.
    Corner(2, 3).vPos[1] = 4.0f, Corner(2, 4).vPos[1] = 2.0f, Corner(3, 3).vPos[1] = 3.0f;
    Corner(3, 4).vPos[1] = 5.0f;
    EXPECT_EQ(Game_TileMinHeight(2, 3), 2.0f);
}

TEST_F(GameServices, a_modifier_is_applied_once) {
    Modifier m;
    Modifier_Init(&m);
    snprintf(m.szName, sizeof m.szName, "Morale");
    m.fValue = 5.0f;
    m.nMode = 0;
    EXPECT_EQ(Game_ApplyModifier(&m), 1);
    EXPECT_EQ(g_ColonyStats.fBaseMorale, 5.0f);
    // A null modifier is refused with 0 and the morale keeps its 5.
    EXPECT_EQ(Game_ApplyModifier(nullptr), 0);
    EXPECT_EQ(g_ColonyStats.fBaseMorale, 5.0f);
}

TEST_F(GameServices, lights_are_switched_on_the_device) {
    Game_LightEnable(12, 0);  // no device yet: nothing
    KorFakeDevice device;
    g_App.pd3dDevice = &device;
    Game_LightEnable(12, 1);
    Game_LightEnable(13, 0);
    // Cleared before the checks so that the global does not outlive the local device; the checks
    // read the fake directly.
    g_App.pd3dDevice = nullptr;
    EXPECT_EQ(device.lightEnabled[12], TRUE);
    EXPECT_EQ(device.lightEnabled[13], FALSE);
    // Switching a light off must reach the device as well. Light 13 alone could not show that, as
    // it might be off from the start.
    EXPECT_EQ(device.Count("LightEnable"), 2);
}

TEST(VertexConstruct, fills_position_normal_and_texture_pair_in_order) {
    const float position[3] = {1.0f, 2.0f, 3.0f}, normal[3] = {0.0f, 1.0f, 0.0f};
    float v[8] = {};
    Vertex_Construct(v, position, normal, 0.25f, 0.75f);
    // Eight floats in a row: three of position, three of normal, two of texture. The values tell
    // the groups apart.
    const float expected[] = {1.0f, 2.0f, 3.0f, 0.0f, 1.0f, 0.0f, 0.25f, 0.75f};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(v[i], expected[i]) << i;
    // A null target must simply return; there is nothing to compare afterwards.
    Vertex_Construct(nullptr, position, normal, 0.0f, 0.0f);
}

}  // namespace
