// The benchmark's load from the main menu, with the text lists read again.
#include <gtest/gtest.h>

#include "colony/messages/text_list.h"
#include "colony/services/app_state.h"
#include "colony/tools/tool_state.h"
#include "seafloor/map/map_tile.h"
#include "ui/actions/actions.h"
#include "ui/actions/game_fixture.h"

namespace {

// Without a load_save menu in the list the call returns 0 and posts no command.
TEST_F(GameTest, the_bench_load_needs_the_load_menu) {
    AddMenu("main");
    EXPECT_EQ(LoadSave_BenchLoad(head, "bench.sav"), 0);
    EXPECT_EQ(g_nGameCommand, 0);
}

TEST_F(GameTest, the_bench_load_requests_its_save_from_the_main_menu) {
    // This file holds one message, so the count of 1 checked below shows that the list was read
    // from disk during the call.
    ASSERT_TRUE(dir.WriteFile("game/advisors.txt", "[MESSAGE] hello [TXT] Welcome [TXT_END] [MESSAGE_END]\n"));
    CMenu* player = AddMenu("_player");
    CMenu* ls = AddMenu("load_save");
    CButton* row = AddButton(ls, "ls_item_0");
    g_bAtMainMenu = 1;
    g_nMapSize = 4;
    EXPECT_EQ(LoadSave_BenchLoad(head, "bench.sav"), 2);
    EXPECT_EQ(g_nGameCommand, 19);
    EXPECT_EQ(g_bLoadFromMainMenu, 1);
    EXPECT_STREQ(g_szSaveName, "bench.sav");
    EXPECT_EQ(player->nState, 0);
    EXPECT_EQ(ls->nState, 0);
    EXPECT_EQ(row->nState, KOR_BUTTON_DISABLED);
    EXPECT_EQ(g_bAtMainMenu, 0);
    EXPECT_EQ(g_nMapSize, KOR_MAP_SIZE_DEFAULT);
    EXPECT_EQ(g_Advisors.nMessages, 1);
    // The load set the size to the default while the fixture still has 4 rows, so a loop over the
    // map would run past them. The advisors list is global and is emptied here by hand.
    g_nMapSize = 4;  // the fixture's map
    TextList_Clear(&g_Advisors);
}

}  // namespace
