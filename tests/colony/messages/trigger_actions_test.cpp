// Carrying out actions: one per step, destroy, disaster and end of script, the waves
// of both rule sets and the patch of the shipped scripts' waves.
#include <cmath>
#include <string>

#include "colony/harness/colony_harness.h"
#include "colony/harness/fake_services.h"
#include "colony/messages/script_fixture.h"
#include "creatures/types/object_types.h"
#include "platform/runtime/kor_runtime.h"
#include "seafloor/map/map_tile.h"

namespace {

// Feeds actions to TriggerQueue_ProcessActions and checks what the calls do to the map, the
// running disasters, the mission and the terrain objects. Actions come from MessageList_Add
// directly or from a script message that is shown and answered yes; a call then works on the head
// of g_MessageList.pActions while the entries behind it wait. A wave carries model, count and
// angle as text, and under the fixed rules its count may also hold a spacing and a wait. GetParam
// picks the rule set, 0 for the original and 1 for the fixed one.
const char kTypes[] =
    "[OBJECT_BEGIN] [MODEL_NAME] raider [OBJECT_TYPE] 1 [ENEMY] 1\n"
    "[OBJECT_BEGIN] [MODEL_NAME] evil-sper [OBJECT_TYPE] 1 [ENEMY] 1\n"
    "[END]\n";

const float kPi = 3.14159265f;

class TriggerActions : public ScriptRules {
protected:
    void SetUp() override {
        ScriptRules::SetUp();
        ASSERT_EQ(KorTestColony_MakeMap(KOR_TEST_MAP_SIZE), 1);
        // The length leaves out the terminating zero that sizeof counts.
        ASSERT_EQ(TerrainObjects_LoadTypesFromText(&g_TerrainObjects, kTypes, sizeof kTypes - 1), 1);
        KorTestColony_AddDisasterType("d2");
        KorTestColony_AddDisasterType("d9");
    }
    // Lists the objects bucket by bucket, not in spawning order; the pointers are the store's own
    // and must not be used after TerrainObjects_DeleteAll.
    std::vector<TerrainObject*> Objects() {
        std::vector<TerrainObject*> out;
        for (int b = 0; b < KOR_BUCKETS; ++b)
            for (TerrainObject* o = TerrainObjects_Head(&g_TerrainObjects, b); o; o = o->pNext)
                out.push_back(o);
        return out;
    }
    // Steps until the action list is empty (at most limit); the number of calls.
    int RunActions(int limit) {
        int calls = 0;
        // The limit ends the loop when an entry stays at the head for good, as an unknown action
        // does.
        while (g_MessageList.pActions && calls < limit) {
            TriggerQueue_ProcessActions(&g_MessageList);
            ++calls;
        }
        return calls;
    }
    // The ring lies around the middle of the map, 1.5 n on both axes, with a radius of 2.1 n, and
    // an object may sit up to 14 units further along x and z. For angle 0 and n = 20 that is x
    // from 72 to 86 and z from 30 to 44. The yaw is half a turn from the angle.
    static void ExpectOnRing(const TerrainObject* o, float angle) {
        const float n = (float)g_nMapSize;
        const float x0 = 1.5f * n + cosf(angle) * n * 2.1f, z0 = 1.5f * n + sinf(angle) * n * 2.1f;
        EXPECT_GE(o->vPos[0], x0);
        EXPECT_LE(o->vPos[0], x0 + 14.0f);
        EXPECT_GE(o->vPos[1], 9.0f);
        EXPECT_LE(o->vPos[1], 13.0f);
        EXPECT_GE(o->vPos[2], z0);
        EXPECT_LE(o->vPos[2], z0 + 14.0f);
        EXPECT_FLOAT_EQ(o->fYaw, angle + kPi);
        EXPECT_EQ(o->vStep[2], 0.002f);
        EXPECT_EQ(o->fPitch, 0.0f);
    }
};

TEST_P(TriggerActions, one_action_each_step_in_order) {
    Mission current;
    Mission_Mission(&current);
    g_MissionList.pCurrent = &current;
    const int hut = KorTestColony_AddType("hut", 1, 1.0f);
    // Action 27 names a building type by its lId, not by the table index that
    // KorTestColony_AddType returns.
    KorTestColony_Type(hut)->lId = 20;
    ASSERT_EQ(KorTestColony_Place(hut, 4, 6, 0, 1), 1);
    MessageList_Add(&g_MessageList, 27, "20", "", "", 1);
    MessageList_Add(&g_MessageList, 28, "d9", "", "", 1);
    MessageList_Add(&g_MessageList, 34, "", "", "", 1);
    TriggerQueue_ProcessActions(&g_MessageList);
    EXPECT_EQ(KorTestColony_Tile(4, 6)->nBuilding, -1);
    EXPECT_TRUE(KorTestColony_RunningDisasters().empty());
    TriggerQueue_ProcessActions(&g_MessageList);
    EXPECT_EQ(KorTestColony_RunningDisasters(), std::vector<std::string>{"d9"});
    EXPECT_EQ(current.bEndOfScript, 0);
    TriggerQueue_ProcessActions(&g_MessageList);
    EXPECT_EQ(current.bEndOfScript, 1);
    EXPECT_EQ(g_MessageList.pActions, nullptr);
    // Drops the pointer to the local mission before that goes out of scope, and sets up the case
    // without a mission.
    g_MissionList.pCurrent = nullptr;
    MessageList_Add(&g_MessageList, 34, "", "", "", 1);  // no mission: just removed
    TriggerQueue_ProcessActions(&g_MessageList);
    EXPECT_EQ(g_MessageList.pActions, nullptr);
    TriggerQueue_ProcessActions(nullptr);
}

TEST_P(TriggerActions, unknown_action_stays_at_the_head) {
    MessageList_Add(&g_MessageList, 3, "", "", "", 1);
    MessageList_Add(&g_MessageList, 27, "20", "", "", 1);
    // Code 3 is no known action, so it is neither carried out nor dropped, and the destroy action
    // behind it does not get its turn.
    for (int i = 0; i < 3; ++i)
        TriggerQueue_ProcessActions(&g_MessageList);
    EXPECT_TRUE(KorFakes_Calls("destroy").empty());
    EXPECT_EQ(TakeActions().size(), 2u);
}

TEST_P(TriggerActions, wave_of_count_3_from_angle_0_arrives_at_once_or_one_a_step) {
    MessageList_Add(&g_MessageList, 33, "raider", "3", "0", 1);
    const int calls = RunActions(10);
    EXPECT_EQ(calls, GetParam() ? 3 : 1);  // fixed: every 250 ms by default
    ASSERT_EQ(Objects().size(), 3u);
    for (const TerrainObject* o : Objects())
        ExpectOnRing(o, 0.0f);
}

TEST_P(TriggerActions, negative_angle_is_drawn_and_kept_for_the_wave) {
    for (int seed : {3, 11}) {
        zr_srand(seed);
        const float angle = (float)(zr_rand() % 628) * 0.01f;
        // Seeding again makes the wave's first draw the one computed above; a remainder of 314
        // gives 3.14. Another draw ahead of the angle's would break the match.
        zr_srand(seed);
        MessageList_Add(&g_MessageList, 33, "raider", "2:0", "-1", 1);
        RunActions(5);
        const std::vector<TerrainObject*> objects = Objects();
        ASSERT_EQ(objects.size(), 2u);
        for (const TerrainObject* o : objects)
            EXPECT_NEAR(o->fYaw, angle + kPi, 0.006f) << seed;  // fixed keeps "%.2f" of it
        TerrainObjects_DeleteAll(&g_TerrainObjects);
    }
}

TEST_P(TriggerActions, waves_of_nothing_are_removed) {
    // Each posted alone: behind another, the original rules would move its angle.
    for (const char* count : {"0", "-4", "x"}) {
        MessageList_Add(&g_MessageList, 33, "raider", count, "1", 1);
        EXPECT_EQ(RunActions(20), 1) << count;
    }
    // The type table has no whale, so no object comes, but under the fixed rules the count still
    // runs down by one a step.
    MessageList_Add(&g_MessageList, 33, "whale", "2", "1", 1);
    EXPECT_EQ(RunActions(20), GetParam() ? 2 : 1);  // fixed: one a step
    EXPECT_TRUE(Objects().empty());
}

TEST_P(TriggerActions, wave_counts_are_capped) {
    MessageList_Add(&g_MessageList, 33, "raider", "99999999999", "0", 1);
    // The default spacing would send one object per call; a spacing of 0 lets the single call
    // below reach the cap of 256.
    if (GetParam())  // all at once
        snprintf(g_MessageList.pActions->aszArgs[1], KOR_TRIGGER_ARG, "99999999999:0");
    RunActions(1);
    EXPECT_EQ(Objects().size(), 256u);
    EXPECT_EQ(g_MessageList.pActions, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rules, TriggerActions, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param ? "fixed" : "original"; });

class FixedWaves : public TriggerActions {};

TEST_P(FixedWaves, five_objects_one_every_two_seconds_from_one_angle) {
    ASSERT_EQ(Load(&list, "w.txt", "[MESSAGE] w [TRIGGER_ACTION_ADD_TERRAIN_OBJECT] raider 5 -1 2\n"), 0);
    // The script's fourth argument, 2 seconds, has no slot of its own and is joined to the count
    // as 5:2.
    ASSERT_EQ(Entries(list.ppMessages[0]->pYesActions), "33|raider|5:2|-1");
    TextList_Show(&list, 0, 0);
    TextList_Answer(&list, &g_MessageList, 1);
    std::vector<int> spawnedAt;
    size_t seen = 0;
    for (int call = 1; call <= 40 && g_MessageList.pActions; ++call) {
        TriggerQueue_ProcessActions(&g_MessageList);
        if (Objects().size() > seen) {
            seen = Objects().size();
            spawnedAt.push_back(call);
        }
    }
    // Two seconds are eight steps of 250 ms, so the objects come at calls 1, 1 + 8 = 9 and so on
    // up to 33, where the action leaves the list.
    EXPECT_EQ(spawnedAt, (std::vector<int>{1, 9, 17, 25, 33}));
    EXPECT_EQ(g_MessageList.pActions, nullptr);
    const float yaw = Objects()[0]->fYaw;
    for (const TerrainObject* o : Objects())
        ExpectOnRing(o, yaw - kPi);
}

TEST_P(FixedWaves, a_waiting_wave_holds_back_the_actions_behind_it) {
    MessageList_Add(&g_MessageList, 33, "raider", "2:1:3", "0.5", 1);
    MessageList_Add(&g_MessageList, 28, "d2", "", "", 1);
    std::vector<size_t> counts;
    for (int call = 0; call < 8; ++call) {
        TriggerQueue_ProcessActions(&g_MessageList);
        // Tens count the objects and ones the disasters, so 20 at the eighth call means the last
        // object has come and the disaster still waits.
        counts.push_back(Objects().size() * 10 + KorTestColony_RunningDisasters().size());
    }
    // Three steps of waiting, one object, three steps, the other, then the disaster.
    EXPECT_EQ(counts, (std::vector<size_t>{0, 0, 0, 10, 10, 10, 10, 20}));
    TriggerQueue_ProcessActions(&g_MessageList);
    EXPECT_EQ(KorTestColony_RunningDisasters(), std::vector<std::string>{"d2"});
}

INSTANTIATE_TEST_SUITE_P(Rules, FixedWaves, ::testing::Values(1),
                         [](const ::testing::TestParamInfo<int>&) { return std::string("fixed"); });

TEST_P(TriggerActions, second_answered_action_under_the_original_rules_takes_its_angle_as_count) {
    ASSERT_EQ(Load(&list, "w.txt",
                   "[MESSAGE] w [TRIGGER_ACTION_LAUNCH_DISASTER] d2\n"
                   "[TRIGGER_ACTION_ADD_TERRAIN_OBJECT] raider 1 3.14\n"),
              0);
    TextList_Show(&list, 0, 0);
    TextList_Answer(&list, &g_MessageList, 1);
    // Under the original rules the angle text lands in the count slot and the angle is left blank:
    // 3.14 read as a whole number gives three objects, and the blank angle counts as 0.
    EXPECT_EQ(Entry(g_MessageList.pActions->pNext), GetParam() ? "33|raider|1|3.14" : "33|raider|3.14|");
    RunActions(10);
    const std::vector<TerrainObject*> objects = Objects();
    ASSERT_EQ(objects.size(), GetParam() ? 1u : 3u);
    ExpectOnRing(objects[0], GetParam() ? 3.14f : 0.0f);
}

TEST_P(TriggerActions, shipped_script_waves_are_patched_to_what_the_game_sent) {
    const char script[] =
        "[MESSAGE] blank70 [TRIGGER_ACTION_LAUNCH_DISASTER] d9\n"
        "[TRIGGER_ACTION_ADD_TERRAIN_OBJECT] evil-sper 1 3.14\n"
        "[MESSAGE] blank80 [TRIGGER_ACTION_ADD_TERRAIN_OBJECT] evil-sper 1 3.14\n"      // position 0
        "[MESSAGE] blank85 [TRIGGER_ACTION_END_OF_SCRIPT]\n"
        "[TRIGGER_ACTION_ADD_TERRAIN_OBJECT] evil-sper 2 3.14\n"                         // count 2
        "[MESSAGE] blank95 [TRIGGER_ACTION_END_OF_SCRIPT]\n"
        "[TRIGGER_ACTION_ADD_TERRAIN_OBJECT] raider 1 3.14\n";                           // type
    // Only blank70 fits: an evil-sper wave with count 1 that is not its message's first action.
    // The mission's file name is matched without regard to case.
    EXPECT_EQ(Load(&list, "missions/id_MISSION53.TXT", script), 1);
    EXPECT_EQ(Entries(Find(&list, "blank70")->pYesActions), "28|d9||,33|evil-sper|3|3.14");
    EXPECT_EQ(Entries(Find(&list, "blank80")->pYesActions), "33|evil-sper|1|3.14");
    EXPECT_EQ(Entries(Find(&list, "blank85")->pYesActions), "34|||,33|evil-sper|2|3.14");
    EXPECT_EQ(Load(&list, "missions/ID_mission54.txt", script), 0);
    EXPECT_EQ(Entries(Find(&list, "blank70")->pYesActions), "28|d9||,33|evil-sper|1|3.14");
    // Both rule sets send the patched wave of three.
    Game("missions/ID_mission53.txt", script);
    EXPECT_EQ(LoadTextList(&list, "missions\\ID_mission53.txt"), 1);
    TextList_Show(&list, 0, 0);
    TextList_Answer(&list, &g_MessageList, 1);
    // The fixed rules send the patched count of 3; the original ones replace it with 3.14, which
    // gives three as well.
    RunActions(10);
    EXPECT_EQ(Objects().size(), 3u);
    EXPECT_EQ(TextList_PatchShippedWaves(nullptr, "ID_mission53.txt"), 0);
}

}  // namespace
