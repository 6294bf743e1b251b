// The demo data's scripts in a scripted run: the texts load, the first mission is
// won and the second lost, stepping the calendar and the 250 ms message step as
// the frame update does.
#include <string>

#include "app/object/app_globals.h"
#include "colony/buildings/building.h"
#include "colony/calendar/calendar.h"
#include "colony/economy/colony.h"
#include "colony/harness/colony_harness.h"
#include "colony/network/network.h"
#include "colony/messages/script_fixture.h"
#include "colony/tables/type_tables.h"
#include "creatures/store/terrain_objects.h"
#include "creatures/types/object_types.h"
#include "platform/runtime/kor_runtime.h"
#include "tools/demodata/demodata.h"

namespace {

class DemoMissions : public ScriptRules {
protected:
    void SetUp() override {
        ScriptRules::SetUp();
        DemoFolders folders{dir.Join("game"), ""};
        ASSERT_TRUE(Demo_WriteLayout(folders));
        ASSERT_TRUE(Demo_WriteTables(folders));
        ASSERT_TRUE(Demo_WriteBuildings(folders));
        ASSERT_TRUE(Demo_WriteObjects(folders));
        ASSERT_TRUE(Demo_WriteMessages(folders));
        LoadTypeTables();
        CMyD3DApplication_LoadBuildingTypes();
        ASSERT_EQ(TerrainObjects_LoadTypes(&g_TerrainObjects), 1);
        EXPECT_EQ(LoadTextList(&g_Advisors, "advisors.txt"), 0);
        EXPECT_EQ(LoadTextList(&g_SpecialComments, "special_comments.txt"), 0);
        EXPECT_EQ(LoadTextList(&g_SpecialRequests, "special_requests.txt"), 0);
        MissionList_Load(&g_MissionList, "missions.txt");
        MissionList_Load(&g_SandboxList, "sandbox.txt");
    }

    // Starts a mission as a new game of it would: selected, applied, a map of its size.
    Mission* Start(const char* id) {
        EXPECT_EQ(MissionList_Select(&g_MissionList, id), 0);
        MissionList_StartCurrent(&g_MissionList);
        EXPECT_EQ(KorTestColony_MakeMap(g_nMapSize), 1);
        g_fLastMonthDay = g_fToday;
        // The footprints the demo models give when the game loads them: two tiles
        // square for the power plant and the dome, one for the others.
        for (int32_t id : {10, 20}) {
            Building* b = Building_Type(Type(id));
            b->fSizeX = b->fSizeZ = 6.0f;
        }
        return g_MissionList.pCurrent;
    }

    // One 250 ms step: the calendar (seconds, days, the objectives), the action and the
    // lists in the frame update's order, and the speaking advisor, which ends the head
    // message when its time is over as if unanswered (its yes answer).
    void Step() {
        g_tNow += 250;
        Calendar_Tick(nullptr);
        TriggerQueue_ProcessActions(&g_MessageList);
        if (MissionList_SpecialRequestsEnabled(&g_MissionList))
            TextList_ProcessEvents(&g_SpecialRequests, &g_MessageList, 0);
        TextList_ProcessEvents(&g_SpecialComments, &g_MessageList, 0);
        if (g_MissionList.pCurrent)
            MissionList_ProcessEvents(&g_MissionList, &g_MessageList, 1);
        else
            TextList_ProcessEvents(&g_Advisors, &g_MessageList, 1);
        TextList* speaking = g_MissionList.pCurrent ? static_cast<TextList*>(g_MissionList.pCurrent) : &g_Advisors;
        if (const MessageQueueNode* head = speaking->pQueue) {
            Message* m = speaking->ppMessages[head->nMessage];
            if ((double)(g_tNow - head->tShown) > m->fDuration * 1000.0) {
                TextList_Answer(speaking, &g_MessageList, 1);
                --m->nQueued;  // an ended message leaves the queue for good
            }
        }
        KorTestColony_TakeEvents();  // what no list took (none: the last list consumes)
    }
    int Run(int maxSteps) {
        int steps = 0;
        while (MissionList_GetResult(&g_MissionList) == 0 && steps < maxSteps) {
            Step();
            ++steps;
        }
        return steps;
    }
    int Type(int32_t id) { return FindBuildingIndexById(id); }
    // Places a finished building of type id as a player would, paying its cost, and
    // joins it to the supply groups it touches; false when the money does not cover it.
    bool Buy(int32_t id, int row, int col) {
        const Building* b = Building_Type(Type(id));
        if (!b || !(g_fMoney >= b->fCost))
            return false;
        g_fMoney -= b->fCost;
        if (KorTestColony_Place(Type(id), row, col, 0, 0) != 1)
            return false;
        App_ConnectBuildingOn(nullptr, Type(id), 0, row, col);
        return true;
    }
    // The building pass's supply check: every finished building that its group now
    // supplies starts working, until no more do.
    void StartSupplied() {
        for (bool more = true; more;) {
            more = false;
            for (int r = 0; r < g_nMapSize; ++r) {
                for (int c = 0; c < g_nMapSize; ++c) {
                    const MapTile* t = KorTestColony_Tile(r, c);
                    if (!t->bOrigin || t->nBuilding < 0 || t->bWorking || !App_IsTileSuppliedOn(nullptr, 0, r, c))
                        continue;
                    MarkWorking(t->lPlacementId);
                    App_ActivateBuildingOn(nullptr, t->nBuilding, 0, r, c);
                    more = true;
                }
            }
        }
    }
    void MarkWorking(int32_t placement) {
        for (int r = 0; r < g_nMapSize; ++r)
            for (int c = 0; c < g_nMapSize; ++c)
                if (KorTestColony_Tile(r, c)->lPlacementId == placement)
                    KorTestColony_Tile(r, c)->bWorking = 1;
    }
    int Working(int32_t id) { return Building_Type(Type(id))->nActive; }
};

TEST_P(DemoMissions, demo_texts_load) {
    EXPECT_EQ(g_Advisors.nMessages, 5);
    EXPECT_EQ(g_SpecialComments.nMessages, 3);
    EXPECT_EQ(g_SpecialRequests.nMessages, 2);
    EXPECT_STREQ(Find(&g_Advisors, "adv_welcome")->pszText,
                 "Welcome to the sea floor, Ada Marlow . Start with a power plant, \n"
                 "then bring water and oxygen to a habitat dome. ");
    EXPECT_EQ(Entries(Find(&g_SpecialRequests, "req_drill")->pYesActions), "28|d2||");
    EXPECT_EQ(Find(&g_SpecialRequests, "req_trader")->nNoModifiers, 1);
    ASSERT_NE(MissionList_Find(&g_MissionList, "ID_mission1"), nullptr);
    ASSERT_NE(MissionList_Find(&g_MissionList, "ID_mission2"), nullptr);
    EXPECT_EQ(MissionList_Find(&g_MissionList, "ID_mission1")->nMessages, 2);
    EXPECT_EQ(MissionList_Find(&g_MissionList, "ID_mission2")->nMessages, 2);
    EXPECT_STREQ(MissionList_GetTitle(&g_MissionList, "ID_mission2"), " Raiders at the Rim");
    EXPECT_EQ(MissionList_IsUnlocked(&g_MissionList, "ID_mission1"), 1);
    EXPECT_EQ(MissionList_IsUnlocked(&g_MissionList, "ID_mission2"), 0);
    ASSERT_NE(MissionList_Find(&g_SandboxList, "ID_sandbox2"), nullptr);
    EXPECT_EQ(MissionList_Find(&g_SandboxList, "ID_sandbox2")->nMapSize, 41);
    EXPECT_EQ(MissionList_Find(&g_SandboxList, "ID_sandbox1")->nMessages, 0);
}

TEST_P(DemoMissions, first_mission_is_won_with_a_supplied_dome_the_grant_the_trader_and_a_month) {
    profile.lSkillPoints = 0;
    Mission* m = Start("ID_mission1");
    EXPECT_EQ(g_fMoney, 5000.0f);
    EXPECT_EQ(g_nMapSize, 21);
    const float firstDay = g_fToday;
    // What the start pays for: the power plant and the water filter, the filter where
    // the dome will join them.
    ASSERT_TRUE(Buy(10, 9, 11));
    ASSERT_TRUE(Buy(11, 11, 9));
    EXPECT_FALSE(Buy(12, 11, 10)) << "the oxygen plant waits for the grant";
    EXPECT_EQ(g_fMoney, 1300.0f);
    StartSupplied();
    EXPECT_EQ(Working(10), 1);
    EXPECT_EQ(Working(11), 0) << "no tube or building leads the power to the filter yet";
    Run(60);  // 15 s: the grant's message has been shown for its 10 s and has ended
    EXPECT_EQ(Queue(m), std::vector<std::string>{});
    EXPECT_EQ(g_fMoney, 3800.0f);
    ASSERT_TRUE(Buy(12, 11, 10));
    ASSERT_TRUE(Buy(20, 9, 9));
    StartSupplied();
    for (int32_t id : {10, 11, 12, 20})
        EXPECT_EQ(Working(id), 1) << "type " << id << ": the dome joins the four into one group";
    MessageList_Add(&g_MessageList, 2, "habitat_dome", "20", "", 0);  // finished
    Run(12);
    EXPECT_EQ(Queue(m), std::vector<std::string>{"m1_dome"});
    EXPECT_EQ(g_fMoney, 500.0f);
    EXPECT_EQ(MissionList_GetResult(&g_MissionList), 0) << "500 of the 3000 in funds";

    // The trader comes on day 20; saying yes brings the funds the mission asks for.
    int steps = 0;
    while (!g_SpecialRequests.pQueue && steps++ < 4 * 60)
        Step();
    ASSERT_NE(g_SpecialRequests.pQueue, nullptr) << "no trader by day " << g_fToday - firstDay;
    TextList_Answer(&g_SpecialRequests, &g_MessageList, 1);
    Run(8);
    EXPECT_GE(g_fMoney, 3000.0f);
    EXPECT_EQ(MissionList_GetResult(&g_MissionList), 0) << "the colonists' mood is first reckoned at the month's end";
    // The month's end reckons the dome's good mood.
    steps = Run(4 * 20);
    ASSERT_EQ(MissionList_GetResult(&g_MissionList), 1) << "after " << steps << " more steps";
    EXPECT_GE(g_fToday - firstDay, 29.5f);  // a month on (29.5 days under the fixed rules)
    EXPECT_GE(g_ColonyStats.fMorale, 1.0f);
    EXPECT_GE(g_Colony.fSummaryRemaining, 3000.0f);
    EXPECT_EQ(g_Colony.lSummaryBuildings, 4);
    EXPECT_EQ(g_Colony.lSummaryPopulation, 40);
    EXPECT_GT(profile.lSkillPoints, 0);
    EXPECT_EQ(profile.lSkillPoints, (int32_t)g_Colony.fSummarySkill);
    EXPECT_EQ(MissionList_IsUnlocked(&g_MissionList, "ID_mission2"), 1);
    // The advisors stay quiet while a mission's script speaks.
    EXPECT_EQ(g_Advisors.pQueue, nullptr);
}

TEST_P(DemoMissions, first_mission_is_not_won_by_a_dome_without_supplies) {
    Start("ID_mission1");
    g_fMoney = 100000.0f;
    ASSERT_TRUE(Buy(20, 9, 9));
    StartSupplied();
    EXPECT_EQ(Working(20), 0);
    Run(4 * 60);  // past the first month's end
    EXPECT_EQ(MissionList_GetResult(&g_MissionList), 0);
}

TEST_P(DemoMissions, second_mission_is_lost_when_the_raiders_outlast_the_deadline) {
    profile.lSkillPoints = 7;
    Mission* m = Start("ID_mission2");
    EXPECT_EQ(Calendar_Year(g_fToday), 2040);
    EXPECT_EQ(Calendar_Month(g_fToday), 1);
    EXPECT_EQ(MissionList_SpecialRequestsEnabled(&g_MissionList), 0);
    const int tower = Type(50);
    ASSERT_GE(tower, 0);
    ASSERT_EQ(KorTestColony_Place(tower, 8, 8, 0, 1), 1);
    Run(4 * 25);  // 25 s: the warning has ended, the raiders came, the script ended
    EXPECT_EQ(g_nEnemyObjects, 2);
    EXPECT_EQ(TerrainObjects_CountByModel(&g_TerrainObjects, "raider"), 2);
    EXPECT_EQ(m->bEndOfScript, 1);
    EXPECT_EQ(MissionList_GetResult(&g_MissionList), 0);
    Run(4 * 2400);  // July 2042 begins 30 months on (Run stops at the decision)
    EXPECT_EQ(MissionList_GetResult(&g_MissionList), -1);
    EXPECT_EQ(Calendar_Year(g_fToday), 2042);
    EXPECT_EQ(Calendar_Month(g_fToday), 7);
    EXPECT_EQ(m->bCompleted, 0);
    EXPECT_EQ(profile.lSkillPoints, 7);
}

TEST_P(DemoMissions, without_a_target_for_the_raiders_the_second_mission_fails_at_once) {
    Start("ID_mission2");
    Run(4 * 2);
    EXPECT_EQ(MissionList_GetResult(&g_MissionList), -1);
}

INSTANTIATE_TEST_SUITE_P(Rules, DemoMissions, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param ? "fixed" : "original"; });

}  // namespace
