// A sandbox game's values: what a new game takes from the settings and puts on the
// map's globals, what it leaves to the scenario, which terrain choices it records, the
// seed of its first map, the queries map generation reads, and the backdrop key.
#include <gtest/gtest.h>

#include <string>

#include "seafloor/sandbox/option_fixture.h"

namespace {

// StartNewGame(1) copies the settings onto the globals that SetUp filled, so each expected value
// differs from its starting one. Wildlife lands in g_nMapDepth, replacing 50 with 37. Fog is typed
// as decimal red, green and blue: 10 20 30 becomes 0A 14 1E under an opaque FF alpha.
TEST_F(SeafloorOptions, new_sandbox_game_applies_the_set_values_and_keeps_the_scenarios_others) {
    Set("sandbox.map_size", "100");
    Set("sandbox.funds", "250000");
    Set("sandbox.wildlife", "37");
    Set("sandbox.land", "Tx_p2_");
    Set("sandbox.fog", "10 20 30");
    KorSandbox_StartNewGame(1);
    EXPECT_EQ(g_nMapSize, 100);
    EXPECT_EQ(g_fMoney, 250000.0f);
    EXPECT_EQ(g_nMapDepth, 37);
    EXPECT_STREQ(g_szLandTextures, "Tx_p2_");
    EXPECT_EQ(g_dwFogColor, 0xFF0A141Eu);
    EXPECT_STREQ(g_szCausticTextures, "caus2_");  // left at preset
    EXPECT_STREQ(g_szSurfaceTextures, "COST");
}

// The argument 0 starts a mission. The settings stay set, but the globals keep their values, the
// map model stays 1 and the save block is not wanted, so a mission's save carries no sandbox
// values.
TEST_F(SeafloorOptions, a_mission_takes_nothing_from_the_settings) {
    Set("sandbox.map_size", "100");
    Set("sandbox.terrain", "ridges");
    Set("sandbox.land", "Tx_p2_");
    KorSandbox_StartNewGame(0);
    EXPECT_EQ(g_nMapSize, 61);
    EXPECT_STREQ(g_szLandTextures, "Tx_c_");
    EXPECT_EQ(KorSandbox_MapModel(), 1);
    EXPECT_EQ(KorSandbox_SaveExt()->pfnWanted(KOR_SAVE_KIND_GAME), 0);
}

struct ShapeCase {
    const char* terrain;
    const char* relief;
    const char* layout;
    const char* edge;
    // The model is 1 without a layered shape and otherwise 100 plus the shape's number: escarpment
    // is shape 12, so 112. The _q fields hold what the queries answer, which can differ from the
    // setting when the shape doesn't use it.
    int model, relief_q, layout_q, edge_q;
    const char* recorded;  // the game's block
};

class SandboxShape : public SeafloorOptions, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(SandboxShape, records_relief_and_edge_only_with_a_layered_shape) {
    const ShapeCase& c = GetParam();
    Set("sandbox.terrain", c.terrain);
    Set("sandbox.relief", c.relief);
    Set("sandbox.deposit_layout", c.layout);
    Set("sandbox.terrain_edge", c.edge);
    KorSandbox_StartNewGame(1);
    EXPECT_EQ(KorSandbox_MapModel(), c.model);
    EXPECT_EQ(KorSandbox_TerrainRelief(), c.relief_q);
    EXPECT_EQ(KorSandbox_DepositLayout(), c.layout_q);
    EXPECT_EQ(KorSandbox_TerrainEdge(), c.edge_q);
    EXPECT_EQ(Written(KorSandbox_SaveExt()), c.recorded);
}

// The first two rows set relief high and edge full without a layered shape, so the queries fall
// back to 2 and 0 and neither word is recorded. Layout is independent of the shape: "terrain" is
// recorded even in the second row. The last row shows that a relief left at preset, and the border
// edge, are answered but not written.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SandboxShape,
    ::testing::Values(
        ShapeCase{"original", "high", "original", "full", 1, 2, 0, 0, ""},
        ShapeCase{"preset", "high", "terrain", "full", 1, 2, 1, 0, "layout terrain"},
        ShapeCase{"ridges", "high", "original", "full", 102, 3, 0, 1, "terrain ridges relief high edge full"},
        ShapeCase{"escarpment", "preset", "terrain", "border", 112, 2, 1, 0, "terrain escarpment layout terrain"}));

TEST_F(SeafloorOptions, terrain_model_reports_a_layered_shape_with_relief_and_seed) {
    int model = -1, relief = -1;
    uint32_t seed = 1;
    // No layered game is running yet, so the call returns 0 and leaves model at -1; callers must
    // check the result before using the outputs.
    EXPECT_EQ(KorSandbox_TerrainModel(&model, &relief, &seed), 0);
    EXPECT_EQ(model, -1);
    Set("sandbox.terrain", "vents");
    Set("sandbox.seed", "99");
    KorSandbox_StartNewGame(1);
    EXPECT_EQ(KorSandbox_TerrainModel(&model, &relief, &seed), 1);
    // This is the bare shape number, whereas KorSandbox_MapModel adds 100 to it.
    EXPECT_EQ(model, 8);
    EXPECT_EQ(relief, 2);
    EXPECT_EQ(seed, 99u);
    EXPECT_EQ(KorSandbox_TerrainModel(nullptr, nullptr, nullptr), 1);
}

TEST_F(SeafloorOptions, first_map_of_a_layered_game_keeps_the_clock_seed) {
    Set("sandbox.terrain", "ridges");
    KorSandbox_StartNewGame(1);
    uint32_t seed = 0;
    EXPECT_EQ(KorSandbox_GameSeed(&seed), 0);
    // With the seed left at random, the first MapSeed call fixes the game's seed to the number
    // passed in. GameSeed has nothing to report before that call, and a later MapSeed(5) still
    // yields 4242, so the order of these calls matters.
    EXPECT_EQ(KorSandbox_MapSeed(4242), 4242u);
    EXPECT_EQ(KorSandbox_GameSeed(&seed), 1);
    EXPECT_EQ(seed, 4242u);
    EXPECT_EQ(KorSandbox_MapSeed(5), 4242u);  // from now on the game's own
    EXPECT_EQ(Written(KorSandbox_SaveExt()), "seed 4242 terrain ridges");
}

// Without a layered shape the number passed in is handed back and not kept, so GameSeed still
// returns 0. A typed seed replaces it whatever the shape.
TEST_F(SeafloorOptions, map_seed_of_the_original_shape_is_the_clocks_and_a_typed_one_wins) {
    KorSandbox_StartNewGame(1);
    EXPECT_EQ(KorSandbox_MapSeed(99), 99u);
    EXPECT_EQ(KorSandbox_GameSeed(nullptr), 0);
    Set("sandbox.seed", "7");
    KorSandbox_StartNewGame(1);
    EXPECT_EQ(KorSandbox_MapSeed(99), 7u);
}

TEST_F(SeafloorOptions, richness_follows_the_deposits) {
    EXPECT_EQ(KorSandbox_MapRichness(), 1);
    Set("sandbox.deposits", "scarce");
    KorSandbox_StartNewGame(1);
    EXPECT_EQ(KorSandbox_MapRichness(), 0);
}

TEST_F(SeafloorOptions, new_game_starts_the_sea_height) {
    KorSet_SetInt("sandbox.sea_height", 120);
    KorSandbox_StartNewGame(1);
    EXPECT_EQ(g_fKorSeaLevel, 120.0f);
    // The setting still says 120 here, but a mission start puts the level back to 50.
    KorSandbox_StartNewGame(0);
    EXPECT_EQ(g_fKorSeaLevel, 50.0f);
}

TEST_F(SeafloorOptions, backdrop_key_is_the_scenario_id_or_the_missions_land) {
    char key[64];
    KorSandbox_BackdropKey(1, key, sizeof key);
    EXPECT_STREQ(key, "");
    AddScenario("reef_01", "Reef", 0, true);
    KorSandbox_BackdropKey(1, key, sizeof key);
    EXPECT_STREQ(key, "reef_01");
    KorSandbox_BackdropKey(0, key, sizeof key);
    EXPECT_STREQ(key, "land:Tx_c_");
    // The key is cut to 47 characters although the buffer holds 64: the 5 of "land:" leave room
    // for 42 of the 100 letters.
    SetText(g_szLandTextures, std::string(100, 'L'));
    KorSandbox_BackdropKey(0, key, sizeof key);
    EXPECT_EQ(std::string(key), "land:" + std::string(42, 'L'));  // 47 characters at most
}

}  // namespace
