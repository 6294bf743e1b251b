// Choosing and starting missions, what the menus read of them, and their scripts'
// operations through the list.
#include <cstdio>
#include <string>

#include "app/object/app_globals.h"
#include "colony/economy/colony.h"
#include "colony/messages/script_fixture.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"

namespace {

// Drives the game's global mission list the way the menus and the main game do: find or select a
// mission, ask about it, start it, and pass script work to it. SetUp loads three missions that
// differ in what they require: nothing, another mission in the list, or an id that isn't there.
// Selecting sets pCurrent, and most of the other calls act on that mission, so tests also try them
// with none current. Starting copies the mission's settings into game globals, which the tests
// fill with known values beforehand.
class MissionChoice : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        Game("missions.txt",
             "[MISSION] ID_first [TITLE] First dive [TITLE_END] [DESC] Go down. [DESC_END]\n"
             "[MISSION] ID_second [MISSION_TO_COMPLETE_BEFORE] ID_first [ENABLE_SPECIAL_REQUESTS] 0\n"
             "[MISSION] ID_free [MISSION_TO_COMPLETE_BEFORE] ID_nowhere\n");
        // Only ID_first has a script. Its trigger time is 0, so the message is due the first time
        // events are processed.
        Game("missions/ID_first.txt", "[MESSAGE] hello [TRIGGER_TIME_FROM_START] 0\n");
        MissionList_Load(&g_MissionList, "missions.txt");
    }
    Mission* Get(const char* id) { return MissionList_Find(&g_MissionList, id); }
};

TEST_F(MissionChoice, select_makes_current_and_clears_the_result) {
    Get("ID_second")->nResult = -1;
    EXPECT_EQ(MissionList_Select(&g_MissionList, "ID_second"), 0);
    EXPECT_EQ(g_MissionList.pCurrent, Get("ID_second"));
    EXPECT_EQ(MissionList_GetResult(&g_MissionList), 0);
    EXPECT_STREQ(MissionList_GetCurrentId(&g_MissionList), "ID_second");
    // ID_second has no description, and the caller gets an empty string, not a null pointer.
    EXPECT_STREQ(MissionList_GetCurrentDesc(&g_MissionList), "");
    EXPECT_EQ(MissionList_SpecialRequestsEnabled(&g_MissionList), 0);
    MissionList_SetResult(&g_MissionList, -1);
    EXPECT_EQ(MissionList_GetResult(&g_MissionList), -1);
    // Setting a result writes the same value into bEndOfScript, so a lost mission has -1 there and
    // resetting the result clears both.
    EXPECT_EQ(Get("ID_second")->bEndOfScript, -1);
    MissionList_SetResult(&g_MissionList, 0);
    EXPECT_EQ(Get("ID_second")->bEndOfScript, 0);
    // An id that isn't in the list returns non-zero and also drops the current mission. Other
    // tests use "###" for just that.
    EXPECT_NE(MissionList_Select(&g_MissionList, "###"), 0);
    EXPECT_EQ(g_MissionList.pCurrent, nullptr);
    EXPECT_STREQ(MissionList_GetCurrentId(&g_MissionList), "");
    EXPECT_STREQ(MissionList_GetCurrentDesc(&g_MissionList), "");
    // With none current the answers are neutral: empty texts, result 0 and special requests
    // allowed.
    EXPECT_EQ(MissionList_SpecialRequestsEnabled(&g_MissionList), 1);
    MissionList_SetResult(&g_MissionList, 1);  // none current: nothing
    EXPECT_EQ(MissionList_GetResult(&g_MissionList), 0);
    ASSERT_EQ(MissionList_Select(&g_MissionList, "ID_first"), 0);
    EXPECT_STREQ(MissionList_GetCurrentDesc(&g_MissionList), "Go down.");
}

// An unknown id or a null list gives a readable sentence, so a menu can print the answer without a
// check. The space before "First dive" comes from the file.
TEST_F(MissionChoice, titles_by_id) {
    EXPECT_STREQ(MissionList_GetTitle(&g_MissionList, "ID_first"), " First dive");
    EXPECT_STREQ(MissionList_GetTitle(&g_MissionList, "ID_free"), "Mission name");
    EXPECT_STREQ(MissionList_GetTitle(&g_MissionList, "ID_none"), "Can't find specified mission");
    EXPECT_STREQ(MissionList_GetTitle(nullptr, nullptr), "Can't find specified mission");
}

TEST_F(MissionChoice, unlock_chain_follows_the_completed_flags) {
    EXPECT_EQ(MissionList_IsUnlocked(&g_MissionList, "ID_first"), 1);
    EXPECT_EQ(MissionList_IsUnlocked(&g_MissionList, "ID_second"), 0);
    EXPECT_EQ(MissionList_IsUnlocked(&g_MissionList, "ID_free"), 1);  // its mission is not in the list
    // An id that isn't in the list is itself locked, unlike a mission whose required id is
    // missing.
    EXPECT_EQ(MissionList_IsUnlocked(&g_MissionList, "ID_none"), 0);
    Get("ID_first")->bCompleted = 0x100;  // only the low byte is the flag
    EXPECT_EQ(MissionList_IsUnlocked(&g_MissionList, "ID_second"), 0);
    MissionList_Select(&g_MissionList, "ID_second");
    // Being current is enough here: ID_second gave 0 by id just above. With none current the
    // answer is 0.
    EXPECT_EQ(MissionList_CurrentIsUnlocked(&g_MissionList), 1);
    Get("ID_first")->bCompleted = 1;
    EXPECT_EQ(MissionList_IsUnlocked(&g_MissionList, "ID_second"), 1);
    MissionList_Select(&g_MissionList, "###");
    EXPECT_EQ(MissionList_CurrentIsUnlocked(&g_MissionList), 0);
}

TEST_F(MissionChoice, start_applies_the_settings) {
    Mission* m = Get("ID_first");
    // Too large on purpose: the start limits the map size to 254, and the next test shows the
    // lower limit, where 3 becomes 21.
    m->nMapSize = 400;
    m->lStartYear = 2031;
    m->nStartMonth = 3;
    m->fFunds = 1234.0f;
    snprintf(m->szLand, sizeof m->szLand, "Tx_z_");
    snprintf(m->szSurface, sizeof m->szSurface, "SURF");
    m->dwFogColor = 0xFF102030u;
    m->fLightPos = 0.0f;
    m->nMapDepth = 33;
    m->nResult = 1;
    // The mission has no caustic prefix of its own, so this value must survive the start.
    snprintf(g_szCausticTextures, sizeof g_szCausticTextures, "caus2_");
    g_fCursorTileCol = g_fCursorTileRow = 5.0f;
    MissionList_StartCurrent(&g_MissionList);  // none current: nothing
    EXPECT_EQ(g_fCursorTileCol, 5.0f);
    MissionList_Select(&g_MissionList, "ID_first");
    // Selecting has just cleared the result, so it is set again to show that starting clears it as
    // well.
    m->nResult = 1;
    MissionList_StartCurrent(&g_MissionList);
    EXPECT_EQ(m->nResult, 0);
    EXPECT_EQ(g_fCursorTileCol + g_fCursorTileRow, 0.0f);
    EXPECT_EQ(g_nMapSize, 254);
    // The file's months count from 1: month 3 adds (3 - 1) * 30 = 60 days. Date objectives use an
    // index from 0 instead.
    EXPECT_EQ(g_fToday, 2031.0f * 360 + 60);
    EXPECT_EQ(g_fMoney, 1234.0f);
    EXPECT_STREQ(g_szLandTextures, "Tx_z_");
    EXPECT_STREQ(g_szCausticTextures, "caus2_");  // an empty prefix keeps the game's
    EXPECT_STREQ(g_szSurfaceTextures, "SURF");
    EXPECT_EQ(g_dwFogColor, 0xFF102030u);
    // Zero is a real light position and is applied; only negative ones are skipped.
    EXPECT_EQ(g_fGeneralData1, 0.0f);
    EXPECT_EQ(g_nMapDepth, 33);
}

TEST_F(MissionChoice, start_year_0_keeps_the_date_and_other_values_stay) {
    Mission* m = Get("ID_free");
    m->nMapSize = 3;
    // Has no effect, because the year is still 0.
    m->nStartMonth = 5;
    // A fog colour of 0 counts as not given and leaves the game's colour.
    m->dwFogColor = 0;
    g_fToday = 777.0f;
    g_dwFogColor = 0xFF000001u;
    g_fGeneralData1 = 0.6f;
    MissionList_Select(&g_MissionList, "ID_free");
    MissionList_StartCurrent(&g_MissionList);
    EXPECT_EQ(g_nMapSize, 21);
    EXPECT_EQ(g_fToday, 777.0f);
    EXPECT_EQ(g_dwFogColor, 0xFF000001u);
    EXPECT_EQ(g_fGeneralData1, 0.6f);  // a negative light: the sun moves
    EXPECT_EQ(g_fMoney, 100000.0f);
}

TEST_F(MissionChoice, script_operations_act_on_the_current_mission) {
    MissionList_SetScreenSize(&g_MissionList, 1024, 768);
    // The screen size goes to each mission in the list, not just the current one. Width and height
    // are packed into one number to compare both at once.
    for (Mission* m = g_MissionList.pHead; m; m = m->pNext)
        EXPECT_EQ(m->nScreenW * 10000 + m->nScreenH, 1024 * 10000 + 768);
    MessageList_Add(&g_MessageList, 1, "5", "", "", 0);
    // Without a current mission the event stays in the queue; the same call after the selection
    // uses it up.
    MissionList_ProcessEvents(&g_MissionList, &g_MessageList, 1);  // none current
    ASSERT_NE(g_MessageList.pEvents, nullptr);
    MissionList_Select(&g_MissionList, "ID_first");
    MissionList_ProcessEvents(&g_MissionList, &g_MessageList, 1);
    EXPECT_EQ(g_MessageList.pEvents, nullptr);
    EXPECT_EQ(Queue(Get("ID_first")), std::vector<std::string>{"hello"});
    FILE* f = TempFile();
    MissionList_WriteMessageData(&g_MissionList, f);
    // Wipes the script's state between writing and reading, so the shown count and the queue
    // checked below can only have come from the file.
    TextList_Reset(Get("ID_first"));
    rewind(f);
    MissionList_ReadMessageData(&g_MissionList, f);
    fclose(f);
    EXPECT_EQ(Get("ID_first")->ppMessages[0]->nShown, 1);
    EXPECT_EQ(Queue(Get("ID_first")), std::vector<std::string>{"hello"});
    MissionList_ResetAll(&g_MissionList);
    EXPECT_EQ(Get("ID_first")->ppMessages[0]->nShown, 0);
    // ID_first is still current, so these calls reach a real mission with null arguments. Nothing
    // is compared; they only have to return.
    MissionList_DrawSpeaker(&g_MissionList, nullptr, &g_MessageList, nullptr);
    MissionList_ReleaseTextures(&g_MissionList);
    MissionList_LoadTextures(&g_MissionList, nullptr);
}

}  // namespace
