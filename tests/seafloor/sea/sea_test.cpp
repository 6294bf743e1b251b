// The sea height: its display text, a new game's height from the setting (sandbox
// games only), and the "sea" block with the heights a save may hold.
#include <gtest/gtest.h>

#include <string>

#include "seafloor/sandbox/option_fixture.h"

namespace {

// Drives the sea level through g_fKorSeaLevel, which KorSea_StartNewGame sets from the option and
// the save extension writes, reads back or resets. Ext gives the tests that extension, whose
// callbacks they call directly or through the fixture's Written and Read.
const SaveExtension* Ext() { return KorSea_SaveExt(); }

// One level is 1.6 high and the part level is dropped: (120 - 50) / 1.6 = 43.75 shows as 43, and 5
// / 1.6 = 3.125 as 3.
TEST_F(SeafloorOptions, sea_height_shows_the_levels_it_adds) {
    const struct {
        int height;
        const char* shown;
    } cases[] = {{120, "120 (+43 levels)"}, {55, "55 (+3 levels)"}, {50, "50 (original)"}, {200, "200 (+93 levels)"}};
    for (const auto& c : cases) {
        KorSet_SetInt("sandbox.sea_height", c.height);
        EXPECT_EQ(Text("sandbox.sea_height"), c.shown);
    }
}

TEST_F(SeafloorOptions, only_a_sandbox_game_takes_the_sea_height) {
    KorSet_SetInt("sandbox.sea_height", 200);
    KorSea_StartNewGame(0);
    EXPECT_EQ(g_fKorSeaLevel, 50.0f);
    KorSea_StartNewGame(1);
    EXPECT_EQ(g_fKorSeaLevel, 200.0f);
    KorSet_SetStr("sandbox.sea_height", "130");
    KorSea_StartNewGame(1);
    EXPECT_EQ(g_fKorSeaLevel, 130.0f);
}

TEST_F(SeafloorOptions, sea_block_is_written_only_off_the_original_height) {
    EXPECT_STREQ(Ext()->pszName, "sea");
    EXPECT_EQ(Ext()->nVersion, 1);
    EXPECT_EQ(Ext()->nPlacement, KOR_SAVE_HEAD);
    KorSea_StartNewGame(1);
    EXPECT_EQ(Ext()->pfnWanted(KOR_SAVE_KIND_GAME), 0);
    KorSet_SetInt("sandbox.sea_height", 120);
    KorSea_StartNewGame(1);
    EXPECT_EQ(Ext()->pfnWanted(KOR_SAVE_KIND_MISSION), 1);
    EXPECT_EQ(Written(Ext()), "120.000");
}

struct SeaCase {
    const char* body;
    float level;
};

class SeaRead : public SeafloorOptions, public ::testing::WithParamInterface<SeaCase> {};

TEST_P(SeaRead, holds_the_saved_height_within_50_to_200) {
    // 170 is no expected result, so a read that leaves the level alone fails.
    g_fKorSeaLevel = 170.0f;  // the game before the load
    Read(Ext(), GetParam().body);
    EXPECT_EQ(g_fKorSeaLevel, GetParam().level);
}

// Finite heights are held at the nearer limit, so 250 gives 200. Infinity does not follow that
// rule: "inf" and "1e999" give 50, as do texts without a number.
INSTANTIATE_TEST_SUITE_P(Bodies, SeaRead,
                         ::testing::Values(SeaCase{"120.000", 120.0f}, SeaCase{"30", 50.0f}, SeaCase{"250", 200.0f},
                                           SeaCase{"87.5", 87.5f}, SeaCase{"nan", 50.0f}, SeaCase{"-inf", 50.0f},
                                           SeaCase{"inf", 50.0f}, SeaCase{"1e999", 50.0f}, SeaCase{"high", 50.0f},
                                           SeaCase{"", 50.0f}));

TEST_F(SeafloorOptions, a_save_without_the_sea_block_plays_at_50) {
    KorSet_SetInt("sandbox.sea_height", 150);
    KorSea_StartNewGame(1);
    // The reset must ignore the option, which still says 150.
    Ext()->pfnReset(KOR_SAVE_KIND_GAME);
    EXPECT_EQ(g_fKorSeaLevel, 50.0f);
}

}  // namespace
