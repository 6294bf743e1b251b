// What the sandbox page, its panel and the presets call: the current choices, shape
// and water names, picking a shape, and the custom check, summary and reset over every
// setting on the sandbox pages (the sea height and environment settings among them).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "seafloor/sandbox/option_fixture.h"
#include "ui/menu/menu.h"

namespace {

// The choice is read straight from the settings, with no game started. With no current scenario,
// map size and fog come from fixed defaults, 65 and FF0060A0, not from the globals, which hold 61
// and FF112233. The texture prefixes do come from the globals.
TEST_F(SeafloorOptions, choice_starts_from_its_defaults_and_the_games_look) {
    SetText(g_szLandTextures, "Tx_b_");
    KorSandboxChoice c;
    // Filling the struct with a non-zero pattern first makes a field that KorSandbox_Choice
    // forgets to write show up as a wrong value.
    memset(&c, 0x5A, sizeof c);
    KorSandbox_Choice(&c);
    EXPECT_EQ(c.nMapSize, 65);
    EXPECT_EQ(c.nTerrain, 0);
    EXPECT_EQ(c.nRelief, 2);
    EXPECT_EQ(c.nEdge, 0);
    EXPECT_EQ(c.nDepth, 50);
    EXPECT_EQ(c.bSeedFixed, 0);
    EXPECT_EQ(c.nSeed, 0u);
    EXPECT_EQ(c.dwFog, 0xFF0060A0u);
    EXPECT_STREQ(c.szLand, "Tx_b_");
    EXPECT_STREQ(c.szCaustics, "caus2_");
    // The bytes after the text must be zero up to the end of the field, not just at the
    // terminator; leftover 5A bytes would fail here.
    for (size_t i = strlen(c.szLand); i < sizeof c.szLand; ++i) ASSERT_EQ(c.szLand[i], 0) << i;
}

// Each value is looked up in order: the setting if it is not preset, then the current scenario,
// then the game's globals. Map size is left at preset, so the scenario's 81 is used, while the
// typed caustics win over the global.
TEST_F(SeafloorOptions, choice_takes_values_then_the_scenarios_presets) {
    Mission* m = AddScenario("s", "S", 0xFF405060, true);
    m->nMapSize = 81;
    m->nMapDepth = 100;
    Set("sandbox.seed", "77");
    Set("sandbox.terrain", "caldera");
    Set("sandbox.relief", "low");
    Set("sandbox.terrain_edge", "full");
    Set("sandbox.caustics", "caus9_");
    KorSandboxChoice c;
    KorSandbox_Choice(&c);
    EXPECT_EQ(c.nMapSize, 81);
    EXPECT_EQ(c.nDepth, 100);
    EXPECT_EQ(c.dwFog, 0xFF405060u);
    EXPECT_EQ(c.nTerrain, 10);
    EXPECT_EQ(c.nRelief, 1);
    EXPECT_EQ(c.nEdge, 1);
    EXPECT_EQ(c.bSeedFixed, 1);
    EXPECT_EQ(c.nSeed, 77u);
    EXPECT_STREQ(c.szCaustics, "caus9_");
    EXPECT_STREQ(c.szLand, "Tx_c_");  // the scenario names none: the game's
}

TEST_F(SeafloorOptions, choice_cuts_a_long_game_prefix_to_its_field) {
    // 127 characters fill the 128-byte global completely. The choice's field keeps 47 of them and
    // a terminator. The null call below must return without writing.
    SetText(g_szLandTextures, std::string(127, 'p'));
    KorSandboxChoice c;
    KorSandbox_Choice(&c);
    EXPECT_EQ(std::string(c.szLand), std::string(47, 'p'));
    KorSandbox_Choice(nullptr);
}

// The two lookups report an unknown number differently: TerrainName gives an empty string, which
// can be printed as it is, and WaterName gives a null pointer, which the caller must test.
TEST_F(SeafloorOptions, names_of_shapes_and_waters) {
    EXPECT_STREQ(KorSandbox_TerrainName(0), "Original");
    EXPECT_STREQ(KorSandbox_TerrainName(12), "Escarpment");
    EXPECT_STREQ(KorSandbox_TerrainName(13), "");
    EXPECT_STREQ(KorSandbox_TerrainName(-1), "");
    EXPECT_EQ(KorSandbox_WaterName(4), nullptr);
    EXPECT_STREQ(KorSandbox_WaterName(5), "Polar sea");
    EXPECT_STREQ(KorSandbox_WaterName(39), "Coral reef");
    EXPECT_STREQ(KorSandbox_WaterName(124), "Ship graveyard");
    EXPECT_EQ(KorSandbox_WaterName(125), nullptr);
}

TEST_F(SeafloorOptions, picking_a_shape_sets_its_key) {
    KorSandbox_PickTerrain(9);
    EXPECT_EQ(Str("sandbox.terrain"), "sandwaves");
    // 13 is one past the last shape, so the pick is ignored and the earlier choice stays.
    KorSandbox_PickTerrain(13);
    EXPECT_EQ(Str("sandbox.terrain"), "sandwaves");
}

TEST_F(SeafloorOptions, on_page_takes_every_modules_sandbox_rows) {
    EXPECT_EQ(KorSandbox_OnPage(KorSet_Find("sandbox.map_size")), 1);
    EXPECT_EQ(KorSandbox_OnPage(KorSet_Find("sandbox.sea_height")), 1);
    EXPECT_EQ(KorSandbox_OnPage(KorSet_Find("environment.time_of_day")), 1);
    // A row counts when its page is a sandbox page and it has a label. This one fails first on its
    // page, then, with the page corrected, on its null label.
    KorSettingDef def = KorDef_Bool("x.view", false, nullptr, 0, "View", "Label", "");
    EXPECT_EQ(KorSandbox_OnPage(&def), 0);
    def.pszPage = "Sandbox/Map";
    def.pszLabel = nullptr;
    EXPECT_EQ(KorSandbox_OnPage(&def), 0);
    EXPECT_EQ(KorSandbox_OnPage(nullptr), 0);
}

// A setting of another page, which the page's reset must leave alone.
const KorSettingDef kOther[] = {KorDef_Int("test.other", 3, 0, 10, 1, nullptr, nullptr, 0, "View", "Other", "")};

TEST_F(SeafloorOptions, summary_names_the_first_three_changes_and_counts_the_rest) {
    // The changed setting sits on the View page, so it must not make the game custom, appear in
    // the summary or be reset at the end.
    KorSettings_Register(kOther, 1);
    KorSet_SetInt("test.other", 7);
    EXPECT_EQ(KorSandbox_IsCustom(), 0);
    char buf[256] = "x";
    KorSandbox_Summary(buf, sizeof buf);
    EXPECT_STREQ(buf, "");

    // Five settings change: three are named with their displayed text, so the edge reads "Shape to
    // the edge" and not its key "full", and the remaining two are counted as "2 more".
    Set("sandbox.map_size", "100");
    Set("sandbox.relief", "high");
    Set("sandbox.terrain_edge", "full");
    KorSet_SetInt("sandbox.sea_height", 120);
    Set("environment.time_of_day", "dusk");
    EXPECT_EQ(KorSandbox_IsCustom(), 1);
    KorSandbox_Summary(buf, sizeof buf);
    EXPECT_STREQ(buf, "Custom: map size 100 x 100, relief high, map edge Shape to the edge, 2 more");
    // A buffer of 12 bytes takes 11 characters and the terminator, so the text is cut after
    // "Custom: map".
    KorSandbox_Summary(buf, 12);
    EXPECT_STREQ(buf, "Custom: map");

    KorSandbox_ResetAll();
    EXPECT_EQ(KorSandbox_IsCustom(), 0);
    EXPECT_EQ(Str("sandbox.map_size"), "preset");
    EXPECT_EQ(Str("sandbox.seed"), "random");
    EXPECT_EQ(KorSet_Int("sandbox.sea_height"), 50);
    EXPECT_EQ(KorSet_Int("test.other"), 7);
}

// Install walks the menu's linked buttons and chooses a new fX by name. The button between the two
// description buttons shows that other names keep their place and do not stop the walk. A null
// menu is accepted.
TEST_F(SeafloorOptions, install_moves_the_description_buttons) {
    CButton buttons[3] = {};
    const char* names[] = {"level-desc1", "other", "sandbox_desc"};
    for (int i = 0; i < 3; ++i) {
        snprintf(buttons[i].szName, sizeof buttons[i].szName, "%s", names[i]);
        buttons[i].fX = 0.5f;
        buttons[i].pNext = i < 2 ? &buttons[i + 1] : nullptr;
    }
    CMenu menu = {};
    menu.pButtons = &buttons[0];
    KorSandbox_Install(&menu);
    EXPECT_EQ(buttons[0].fX, 0.177734f);
    EXPECT_EQ(buttons[1].fX, 0.5f);
    EXPECT_EQ(buttons[2].fX, 0.189454f);
    KorSandbox_Install(nullptr);
}

}  // namespace
