// A new game over a colony in full swing: everything the reset names starts over, the
// date comes from the platform clock's UTC date unless a mission is current, and no
// mission is current afterwards.
#include <cstdlib>

#include "app/object/app_globals.h"
#include "colony/calendar/calendar.h"
#include "colony/disasters/disaster.h"
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/placing/placing_world.h"
#include "colony/tables/type_tables.h"
#include "colony/tools/tool_state.h"
#include "creatures/store/terrain_objects.h"
#include "fakes/fake_clock.h"
#include "ui/menu/menu.h"

namespace {

// Runs App_NewGame over a colony whose globals have all been moved off their starting values, once
// with a mission current and once without. SetUp fixes the clock and hooks one mission into both
// mission lists, Dirty spoils the remaining state, and the test then checks the reset value by
// value. The state is global, so a field that Dirty leaves alone would pass its check even if the
// reset forgot it. Two smaller tests cover the loan table being absent and the choice of a mission
// by id.
class NewGame : public PlacingWorld, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PlacingWorld::SetUp();
        clock.SetMs(123456);
        clock.SetUtcDate(2026, 12, 19);
        mission.nResult = 1;
        snprintf(mission.szId, sizeof mission.szId, "m1");
        mission.ppMessages = shown;
        mission.nMessages = 1;
        g_MissionList.pHead = &mission;
        // The parameter decides just this pointer; the sandbox list has a current mission in both
        // runs.
        g_MissionList.pCurrent = GetParam() ? &mission : nullptr;
        g_SandboxList.pHead = g_SandboxList.pCurrent = &mission;
    }
    void TearDown() override {
        // The lists point at the fixture's own mission and message, so they are emptied before
        // those members go away.
        g_MissionList = MissionList{};
        g_SandboxList = MissionList{};
        g_Advisors = TextList{};
        PlacingWorld::TearDown();
    }

    KorFakeClock clock;
    Mission mission{};
    Message message{};
    Message* shown[1] = {&message};
};

// Every figure and table the game changes while it runs.
void Dirty(void) {
    g_nSelectedBuilding = 5;
    const int engineers = KorTestColony_AddPersonnel("Engineers");
    g_pPersonnel[engineers].lCount = 7;
    // Static, because the dock table keeps the pointer after this function returns.
    static TerrainObject docked;
    g_apDockObjects[3] = &docked;
    KorTestColony_AddResearch("Sonar", 10.0f, 1);
    g_pLoans[2].fAmount = 1.0f;
    g_pLoans[2].bActive = 1;
    g_fMoney = 5.0f;
    g_ColonyStats.fMorale = g_ColonyStats.fBaseMorale = 3.0f;
    g_ColonyStats.lPower = g_ColonyStats.lPowerBalance = g_ColonyStats.lPowerLeft = g_ColonyStats.lPowerNeed = 9;
    g_ColonyStats.lTotalPopulation = 40;
    g_fColonyDataPercent[2] = 0.5f;
    g_fDayLength = 100.0f;
    g_fGeneralData1 = 2.0f;
    g_nNextLightId = 99;
    g_Colony.fTaxExpense = 12.0f;
    KorTestColony_AddWeapon("Torpedo", 40, 2.0f, 0.5f);
    g_lColonyTimeData = 77;
    g_fColonyTimeData = 7.0f;
    g_tLastDayTick = g_tNow = 5;
    // Allocated rather than local, since the active list still holds it when the new game starts.
    ActiveDisaster* d = static_cast<ActiveDisaster*>(calloc(1, sizeof(ActiveDisaster)));
    d->lObjectId = -1;
    g_DisasterTypes.pActive = d;
    MessageList_Add(&g_MessageList, 25, "1", "2", "", 0);
    MessageList_Add(&g_MessageList, 3, "", "", "", 1);
}

TEST_P(NewGame, starts_the_colony_over) {
    const int mine = Type("mine", 100.0f);
    // Twice the 1000000 a new colony owns, so this type must lose the availability it is given
    // below, while the mine at 100 must gain it.
    const int lab = Type("lab", 2000000.0f);
    Building& m = *KorTestColony_Type(mine);
    // Base values differ from current ones, so the checks can tell which was kept. Build days are
    // 6 + 3 = 9 and must return to 6; service life is 20 - 18 = 2 and must return to 20.
    m.fBaseCost = 80.0f;
    m.fCostPercent = m.fCostModifier = 0.5f;
    m.lBaseBuildDays = 6;
    m.lBuildDays = 9;
    m.fBuildDaysPercent = 0.1f;
    m.lBuildDaysModifier = 3;
    m.lBaseServiceLife = 20;
    m.lServiceLife = 2;
    m.fServiceLifePercent = 0.2f;
    m.lServiceLifeModifier = -18;
    KorTestColony_Type(lab)->bAvailable = 1;
    // The reset can reach this message through the mission's ppMessages, which SetUp pointed at
    // it.
    message.nShown = message.nQueued = 2;
    Dirty();

    App_NewGame(&app);

    EXPECT_EQ(g_nSelectedBuilding, 0);
    EXPECT_EQ(g_pPersonnel[0].lCount, 0);
    EXPECT_EQ(g_apDockObjects[3], nullptr);
    EXPECT_EQ(g_pResearch[0].nState, -1);
    EXPECT_EQ(g_pLoans[2].fAmount, 50000.0f);
    EXPECT_EQ(g_pLoans[2].fMaxAmount, 200000.0f);
    EXPECT_EQ(g_pLoans[2].fMonths, 60.0f);
    EXPECT_EQ(g_pLoans[2].bActive, 0);
    EXPECT_EQ(g_fMoney, 1000000.0f);
    // Comparing the whole struct with a zeroed one also catches figures not named here. The
    // starting money is the one value expected to differ from zero.
    ColonyStats stats{};
    stats.fDataBasic0 = 1000000.0f;
    EXPECT_EQ(memcmp(&g_ColonyStats, &stats, sizeof stats), 0);
    EXPECT_EQ(g_fColonyDataPercent[2], 0.0f);
    EXPECT_EQ(g_fDayLength, 1500.0f);
    EXPECT_EQ(g_fGeneralData1, 0.6f);
    // Light ids restart from their base, which need not be zero.
    EXPECT_EQ(g_nNextLightId, g_nLightIdBase);
    EXPECT_EQ(g_Colony.fTaxExpense, 0.0f);
    EXPECT_EQ(g_Colony.fMaintenanceLevel, 0.7f);
    // Costs, build times and service lives as the file gives them.
    EXPECT_EQ(m.fCost, 80.0f);
    EXPECT_EQ(m.fCostPercent + m.fCostModifier, 0.0f);
    EXPECT_EQ(m.lBuildDays, 6);
    EXPECT_EQ(m.fBuildDaysPercent, 0.0f);
    EXPECT_EQ(m.lBuildDaysModifier, 0);
    EXPECT_EQ(m.lServiceLife, 20);
    EXPECT_EQ(m.fServiceLifePercent, 0.0f);
    EXPECT_EQ(m.lServiceLifeModifier, 0);
    EXPECT_EQ(m.bAvailable, 1);                            // affordable now
    EXPECT_EQ(KorTestColony_Type(lab)->bAvailable, 0);  // dearer than a new colony's money
    EXPECT_EQ(g_pWeapons[0].lStock, 0);
    EXPECT_EQ(g_pWeapons[0].fGrowth + g_pWeapons[0].fGrowthPercent, 0.0f);
    // Day 1 of a mission, else the UTC month and year: (12 - 1) x 30 + 2026 x 360.
    EXPECT_EQ(g_fToday, GetParam() ? 1.0f : 729690.0f);
    EXPECT_EQ(g_DisasterTypes.pActive, nullptr);
    EXPECT_EQ(g_MessageList.pEvents, nullptr);
    EXPECT_EQ(g_MessageList.pActions, nullptr);
    EXPECT_EQ(message.nShown + message.nQueued, 0);  // the mission's script starts over
    EXPECT_EQ(g_MissionList.pCurrent, nullptr);
    EXPECT_EQ(g_SandboxList.pCurrent, nullptr);
    EXPECT_EQ(g_lColonyTimeData, 0);
    EXPECT_EQ(g_fColonyTimeData, 0.0f);
    // Both ticks take the clock's present reading, so the new colony starts with no time elapsed
    // since its last day.
    EXPECT_EQ(g_tNow, 123456u);
    EXPECT_EQ(g_tLastDayTick, 123456u);
}

INSTANTIATE_TEST_SUITE_P(Mission, NewGame, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "mission_running" : "no_mission";
                         });

TEST_F(PlacingWorld, new_game_makes_its_loan_slots_when_there_are_none) {
    // Freed and cleared by hand, so the new game finds no table and has to allocate one before
    // filling in the rates.
    free(g_pLoans);
    g_pLoans = nullptr;
    App_NewGame(&app);
    ASSERT_NE(g_pLoans, nullptr);
    EXPECT_EQ(g_pLoans[3].fRate, 0.12f);
}

TEST(MissionSelect, first_mission_of_the_id_or_none) {
    Mission a{}, b{}, c{};
    snprintf(a.szId, sizeof a.szId, "m1");
    snprintf(b.szId, sizeof b.szId, "m2");
    snprintf(c.szId, sizeof c.szId, "m2");
    a.pNext = &b;
    b.pNext = &c;
    b.nResult = -1;
    // The list starts with a as current, so each change of pCurrent below is the work of the call.
    MissionList list{&a, &a};
    // Zero means found. Both b and c carry the id, and b wins because it comes first in the chain;
    // its old result of -1 is reset to 0.
    EXPECT_EQ(MissionList_Select(&list, "m2"), 0);
    EXPECT_EQ(list.pCurrent, &b);
    EXPECT_EQ(b.nResult, 0);
    // An unknown id does more than fail: it also clears the selection made before.
    EXPECT_NE(MissionList_Select(&list, "###"), 0);
    EXPECT_EQ(list.pCurrent, nullptr);
    // A null id or a null list is refused with a nonzero result.
    EXPECT_NE(MissionList_Select(&list, nullptr), 0);
    EXPECT_NE(MissionList_Select(nullptr, "m1"), 0);
}

}  // namespace
