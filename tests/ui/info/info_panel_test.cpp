// The information panel: the fields of a building, a tube, a free tile and a tile with
// treasure, the texts shrunk to their fields and the number formats, under both rule
// sets.
#include <gtest/gtest.h>

#include "colony/profiles/profile.h"
#include "colony/services/app_state.h"
#include "colony/tools/tool_state.h"
#include "ui/actions/game_fixture.h"
#include "ui/info/info_panel.h"
#include "ui/textfit/textfit_font.h"

namespace {

// Draws one field of the information panel at a time and checks the text, colour, font and place
// that reach the font. A test sets the colony, the building types or the tile under the cursor,
// then asks for a field by its button name; Draw makes a button of that name, and
// CButton_DrawInfoText picks the content from the name. The drawn texts are collected in
// g_KorDrawnTexts, which is shared, so it is emptied before a draw whose result is read. Text and
// Colour reduce the result to a single value for fields that draw at most one text.
class Panel : public GameRules {
protected:
    void SetUp() override {
        GameRules::SetUp();
        menu = AddMenu("panel", 0.1f, 0.2f);
    }
    // The texts the button of that name draws.
    std::vector<KorDrawnText> Draw(const char* name, float width = 0.1f) {
        g_KorDrawnTexts.clear();
        // Adds a further button on every call, but just this one is drawn, so earlier fields don't
        // show up in the result.
        CButton* b = AddButton(menu, name, 0.05f, 0.1f, width);
        CButton_DrawInfoText(b, &pDevice, menu->fX, menu->fY, &pMain, &pNarrow, menu->nListRows, menu->nListScroll,
                             menu);
        return g_KorDrawnTexts;
    }
    // The one text drawn, "" when none.
    std::string Text(const char* name) {
        std::vector<KorDrawnText> t = Draw(name);
        EXPECT_LE(t.size(), 1u) << name;
        return t.empty() ? "" : t[0].text;
    }
    // Answers 0 when nothing is drawn, which differs from every colour expected in these tests.
    uint32_t Colour(const char* name) {
        std::vector<KorDrawnText> t = Draw(name);
        return t.empty() ? 0 : t[0].colour;
    }

    CD3DFont main = KorTestFont(10.0f, 12.0f), narrow = KorTestFont(6.0f, 12.0f);
    CD3DFont* pMain = &main;
    CD3DFont* pNarrow = &narrow;
    CMenu* menu = nullptr;
};

// Places are fractions of an 800 by 600 screen, the button's added to the menu's, with a small
// inset of 0.002 in x. Here x is 0.152 * 800 = 121.6 and y is 0.3 * 600 = 180.
TEST_P(Panel, texts_stand_at_the_button_in_their_font) {
    std::vector<KorDrawnText> t = Draw("colony_funds");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, "$100000");
    EXPECT_EQ(t[0].font, pNarrow);
    EXPECT_FLOAT_EQ(t[0].x, (0.1f + 0.05f + 0.002f) * 800);
    EXPECT_FLOAT_EQ(t[0].y, (0.2f + 0.1f) * 600);
    EXPECT_EQ(t[0].colour, 0xFFC8C8DCu);
    EXPECT_EQ(Draw("colony_morale")[0].font, pMain);
    EXPECT_EQ(Text("no_such_field"), "");
    CButton* off = AddButton(menu, "colony_time");
    off->nState = KOR_BUTTON_DISABLED;
    g_KorDrawnTexts.clear();
    CButton_DrawInfoText(off, &pDevice, 0, 0, &pMain, &pNarrow, 5, 0, menu);
    EXPECT_TRUE(g_KorDrawnTexts.empty());
    // The same button draws once it is idle again, so it was the disabled state that kept it
    // silent and not its name.
    off->nState = KOR_BUTTON_IDLE;
    CButton_DrawInfoText(off, &pDevice, 0, 0, &pMain, &pNarrow, 5, 0, menu);
    EXPECT_EQ(g_KorDrawnTexts.size(), 1u);
}

TEST_P(Panel, a_building_under_the_cursor) {
    MapTile* tile = BuildAtCursor(0, 0);
    g_fToday = 12.0f;
    EXPECT_EQ(Text("inf_name"), "Habitat_Dome");
    EXPECT_EQ(Text("inf_status"), "50 %");
    g_fToday = 750.0f;
    // Being switched off is reported ahead of not working: bWorking is 0 in both checks, and the
    // switch alone changes the word.
    tile->bWorkingEnabled = 0;
    EXPECT_EQ(Text("inf_status"), "OFF");
    tile->bWorkingEnabled = 1;
    EXPECT_EQ(Text("inf_status"), "Not Working");
    EXPECT_EQ(Text("inf_life"), "18");
    // The field shows the need, 5, and not what the group has. The colour compares the two: a
    // group with 4 falls short and gives red, exactly 5 is enough.
    types[0].lNeedWater = 5;
    tile->lGroupWater = 4;
    EXPECT_EQ(Text("inf_water"), "5");
    EXPECT_EQ(Colour("inf_water"), 0xFFFF1919u);
    tile->lGroupWater = 5;
    EXPECT_EQ(Colour("inf_water"), 0xFFC8C8FFu);
    // The details only while the building works and no tool is out.
    snprintf(types[0].szFunction, sizeof types[0].szFunction, "storage");
    // 30 of 120 stored is a quarter, shown as 25%.
    g_Colony.fStorageUsed = 30.0f;
    g_Colony.fStorageCapacity = 120.0f;
    EXPECT_EQ(Text("inf_details"), "");
    tile->bWorking = 1;
    EXPECT_EQ(Text("inf_details"), "Usage: 25%");
    g_nCursorMode = 1;
    EXPECT_EQ(Text("inf_details"), "");
    g_nCursorMode = 0;
    g_Colony.fStorageCapacity = 0.0f;  // no store yet: in no use
    EXPECT_EQ(Text("inf_details"), "Usage: 0%");
}

// The four needs differ, so a field that read its neighbour's number would fail. Water has 1 of 1
// and power 5 of 3, both enough; oxygen has 1 of 2 and people 0 of 4, both red.
TEST_P(Panel, each_need_in_its_own_field_red_while_the_group_falls_short) {
    MapTile* tile = BuildAtCursor(0, 0);
    types[0].lNeedWater = 1;
    types[0].lNeedOxygen = 2;
    types[0].lNeedPower = 3;
    types[0].lNeedPeople = 4;
    tile->lGroupWater = 1;
    tile->lGroupOxygen = 1;
    tile->lGroupPower = 5;
    tile->lGroupPeople = 0;
    const struct {
        const char* field;
        const char* text;
        uint32_t colour;
    } needs[] = {{"inf_water", "1", 0xFFC8C8FFu},
                 {"inf_oxygen", "2", 0xFFFF1919u},
                 {"inf_power", "3", 0xFFC8C8FFu},
                 {"inf_people", "4", 0xFFFF1919u}};
    for (const auto& n : needs) {
        EXPECT_EQ(Text(n.field), n.text);
        EXPECT_EQ(Colour(n.field), n.colour) << n.field;
    }
    tile->bWorking = 1;  // a working building is supplied whatever its group holds
    for (const auto& n : needs) EXPECT_EQ(Colour(n.field), 0xFFC8C8FFu) << n.field;
}

// The modifiers' names are matched to goods without regard to case or a leading underscore, and
// "Morale", which is no good, gets no line. A deposit is found by the good and not by the
// modifier's place: KELP is the third modifier but reads the second deposit, 0.5, and shows 50%.
TEST_P(Panel, a_probe_lists_the_deposits_of_the_goods_it_names) {
    MapTile* tile = BuildAtCursor(0, 1);
    snprintf(types[0].szFunction, sizeof types[0].szFunction, "resource_PROBE");
    types[0].fSizeX = types[0].fSizeZ = 3.0f;
    float deposits[2] = {0.25f, 0.5f};
    tile->pfDeposits = deposits;
    Modifier m[3];
    const char* const names[] = {"_iron", "Morale", "KELP"};
    for (int i = 0; i < 3; ++i) {
        Modifier_Init(&m[i]);
        snprintf(m[i].szName, sizeof m[i].szName, "%s", names[i]);
    }
    types[0].pModifiers = m;
    types[0].nModifiers = 3;
    EXPECT_EQ(Text("inf_details"), "Iron: 25%\nKelp: 50%\n");
    // The modifiers and deposits live on this test's stack, so the type and the tile must let go
    // of them before it returns.
    types[0].pModifiers = nullptr;
    types[0].nModifiers = 0;
    tile->pfDeposits = nullptr;
}

TEST_P(Panel, a_tube_shows_its_info_text_by_the_tiles_index) {
    snprintf(types[1].szName, sizeof types[1].szName, "Tube");
    char first[] = "Straight tube", second[] = "Corner tube";
    char* texts[] = {first, second};
    types[1].ppszInfoTexts = texts;
    types[1].nInfoTexts = 2;
    MapTile* tile = BuildAtCursor(1, 1);
    // The index is wrapped to the number of texts: 3 with two texts gives 1, the second one.
    tile->nInfoText = 3;
    EXPECT_EQ(Text("inf_name"), "Tube");
    EXPECT_EQ(Text("inf_details"), "Corner tube");
    tile->nInfoText = -2;  // a damaged save's index reads from the start
    EXPECT_EQ(Text("inf_details"), "Straight tube");
    // A plain remainder would leave -1 here and read before the array; wrapped into range it is 1
    // again.
    tile->nInfoText = -1;
    EXPECT_EQ(Text("inf_details"), "Corner tube");
    types[1].ppszInfoTexts = nullptr;
    types[1].nInfoTexts = 0;
}

TEST_P(Panel, a_free_tile_and_a_treasure_tile_show_no_building) {
    for (const char* f : {"inf_name", "inf_status", "inf_life", "inf_details", "inf_power"}) EXPECT_EQ(Text(f), "");
    snprintf(CursorTile()->szTreasure, sizeof CursorTile()->szTreasure, "anchor");
    EXPECT_EQ(Text("inf_name"), "");
    EXPECT_EQ(Text("treasure_desc"), "");
    // The description follows the selected treasure, index 0 in the table, and not the name on the
    // tile, which alone showed nothing above.
    g_nSelectedTreasure = 0;
    EXPECT_EQ(Text("treasure_desc"),
              "Congratulations! You have found\nOld Anchor.\nIf you wish, you can sell your\ntreasure in the Market.");
}

// The desc_ fields stay empty until a type is selected, then read that type and need no building
// on the map.
TEST_P(Panel, the_selected_type_on_the_description_page) {
    EXPECT_EQ(Text("desc_cost"), "");
    g_nSelectedBuilding = 1;
    EXPECT_EQ(Text("desc_cost"), "5000");
    EXPECT_EQ(Text("desc_life"), "20");
    Modifier m[2];
    Modifier_Init(&m[0]);
    Modifier_Init(&m[1]);
    snprintf(m[0].szTitle, sizeof m[0].szTitle, "Morale");
    m[0].fValue = 5.0f;
    // Mode 1 writes the value as a percentage, hence "+5%". The second modifier, with an
    // underscore name and no title, adds no line.
    m[0].nMode = 1;
    snprintf(m[1].szName, sizeof m[1].szName, "_hidden");
    types[1].pModifiers = m;
    types[1].nModifiers = 2;
    EXPECT_EQ(Text("desc_effect"), "+5%    Morale\n");
    types[1].pModifiers = nullptr;
    types[1].nModifiers = 0;
}

// Underscores in the profile's name are drawn as spaces. The field is a tenth of the screen wide,
// 80 pixels, so the long name is scaled down and drawn with flag 4, while "Ann" fits and gets 0.
// The font's scale must be back at 1 afterwards, because other texts share that font.
TEST_P(Panel, a_long_text_is_shrunk_to_its_field_and_the_font_put_back) {
    snprintf(g_pPlayerProfile->szName, sizeof g_pPlayerProfile->szName, "A_very_long_captain_name_indeed");
    std::vector<KorDrawnText> t = Draw("player");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, "A very long captain name indeed");
    EXPECT_EQ(t[0].flags, 4u);
    EXPECT_FLOAT_EQ(main.fTextScale, 1.0f);
    snprintf(g_pPlayerProfile->szName, sizeof g_pPlayerProfile->szName, "Ann");
    EXPECT_EQ(Draw("player")[0].flags, 0u);
}

// The number after the month is the year and not the day: 359 is still December of year 0, and 395
// is February of year 1.
TEST_P(Panel, number_formats) {
    g_fToday = 395.0f;
    EXPECT_EQ(Text("colony_time"), "February 1");
    g_fToday = 359.0f;
    EXPECT_EQ(Text("colony_time"), "December 0");
    // A day before 0 would give a month index below the table of names; it is held at January.
    g_fToday = -45.0f;
    EXPECT_EQ(Text("colony_time"), "January 0");
    loans[0].bActive = 1;
    loans[0].fPayoffDay = -100.0f;  // a damaged save: the month name from the start
    EXPECT_EQ(Text("loan_payoff_0"), "January 0");
    loans[0].bActive = 0;
    EXPECT_EQ(Text("loan_payoff_0"), "");
    g_Colony.fMilitaryLevel = 0.5f;
    g_Colony.fPrisonLevel = 0.5f;
    EXPECT_EQ(Text("security_military_expense_percent"), "50.0  %");
    EXPECT_EQ(Text("security_prison_expense_percent"), "50.0 %");
    // Red falls and green rises with the level, so 0.5 gives 0x7F for both. Below zero they stop
    // at 0xFF and 0, which keeps either from spilling out of its byte.
    EXPECT_EQ(Colour("security_prison_expense_percent"), 0xFF7F7F32u);
    g_Colony.fPrisonLevel = -0.1f;
    EXPECT_EQ(Colour("security_prison_expense_percent"), 0xFFFF0032u);
    g_ColonyStats.lPeopleLeft = 150;
    EXPECT_EQ(Text("colony_population_s"), "");
    g_ColonyStats.lPeopleLeft = -30;
    EXPECT_EQ(Text("colony_population_s"), "-30");
    EXPECT_EQ(Colour("colony_population_s"), 0xFFFF1414u);
    // Exactly 40 on either side still belongs to the middle words; just beyond it the extremes
    // begin.
    const struct {
        float v;
        const char* word;
    } moods[] = {{-40.5f, "Terrible"}, {-40.0f, "Poor"}, {40.0f, "Good"}, {40.5f, "Excellent"}};
    for (const auto& m : moods) {
        g_ColonyStats.fMorale = m.v;
        EXPECT_EQ(Text("status_morale"), m.word) << m.v;
    }
    // The whole number in the name counts, so group 105 is not taken for group 10. The id fields
    // look for lId and not the table index: id 7 is the third type, and id 9, which no type has,
    // draws nothing.
    types[0].nGroup = 10;
    types[0].nPlaced = 3;
    types[1].nGroup = 105;
    types[1].nPlaced = 4;
    types[2].lId = 7;
    types[2].nPlaced = 2;
    EXPECT_EQ(Text("no_bld_group_10"), "3");
    EXPECT_EQ(Text("no_bld_group_105"), "4");
    EXPECT_EQ(Text("no_bld_id_7"), "2");
    EXPECT_EQ(Text("no_bld_id_9"), "");
    loans[3].fMonths = 24.0f;
    EXPECT_EQ(Text("loan_total_years"), "62000");
    EXPECT_EQ(Text("loan_interest"), "12.0");
}

TEST_P(Panel, the_production_rows_follow_the_listed_goods) {
    menu->nListRows = 2;
    EXPECT_EQ(Text("item_0"), "Iron");
    EXPECT_EQ(Text("ITEM_1"), "Old Anchor");  // Kelp has no stock
    EXPECT_EQ(Text("storage_0"), "50");
    EXPECT_EQ(Text("item_0_price_2"), "30");
    EXPECT_EQ(Text("item_2"), "");  // past the rows
    // With the list scrolled by one, row 1 stands for entry 2, and the list of Iron and Old Anchor
    // ends at entry 1.
    menu->nListScroll = 1;
    EXPECT_EQ(Text("item_1"), "");  // past the list
    EXPECT_EQ(treasures[0].bListed, 1);
}

// Every test runs once for each rule set and expects the same texts under both.
INSTANTIATE_TEST_SUITE_P(Rules, Panel, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param ? "fixed" : "original"; });

}  // namespace
