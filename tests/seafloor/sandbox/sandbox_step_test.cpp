// Stepping the sandbox settings: the step lists wrap through "preset", a typed value
// steps from where it stands, and the seed steps by one or takes a seed of its own.
#include <gtest/gtest.h>

#include "fakes/fake_clock.h"
#include "seafloor/sandbox/option_fixture.h"

namespace {

// One step: the text a setting starts from, the direction, 1 or -1, and the text it must hold
// afterwards.
struct StepCase {
    const char* setting;
    const char* from;
    int dir;
    const char* to;
};

class SandboxStep : public SeafloorOptions, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SandboxStep, walks_the_list_and_wraps_through_preset) {
    const StepCase& c = GetParam();
    Set(c.setting, c.from);
    KorSet_Step(KorSet_Find(c.setting), c.dir);
    EXPECT_EQ(Str(c.setting), c.to);
}

// A typed value between two entries moves to the next entry: wildlife 37 goes up to 50, and 122,
// past the last entry 120, goes to preset. Entries are matched in any case, so tx_c3_ is found.
// The seed has no list: it leaves its range at either end to random instead of wrapping round, and
// 0x29 is read as 41, giving 40 in decimal.
INSTANTIATE_TEST_SUITE_P(
    Lists, SandboxStep,
    ::testing::Values(
        StepCase{"sandbox.map_size", "preset", 1, "25"}, StepCase{"sandbox.map_size", "preset", -1, "254"},
        StepCase{"sandbox.map_size", "254", 1, "preset"}, StepCase{"sandbox.map_size", "37", 1, "25"},
        StepCase{"sandbox.map_size", "120", 1, "130"}, StepCase{"sandbox.map_size", "250", 1, "254"},
        StepCase{"sandbox.funds", "5000000", 1, "preset"}, StepCase{"sandbox.funds", "preset", 1, "25000"},
        StepCase{"sandbox.deposits", "Rich", 1, "very rich"},  // found in any case
        StepCase{"sandbox.wildlife", "37", 1, "50"}, StepCase{"sandbox.wildlife", "3", 1, "5"},
        StepCase{"sandbox.wildlife", "122", 1, "preset"}, StepCase{"sandbox.wildlife", "preset", -1, "120"},
        StepCase{"sandbox.land", "preset", 1, "Tx_c_"}, StepCase{"sandbox.land", "tx_c3_", 1, "preset"},
        StepCase{"sandbox.caustics", "preset", -1, "caus12_"}, StepCase{"sandbox.surface", "COST", 1, "COST2_"},
        StepCase{"sandbox.fog", "0 96 160", 1, "preset"},  // no scenario has a colour
        StepCase{"sandbox.terrain", "escarpment", 1, "preset"}, StepCase{"sandbox.terrain", "RIFT", -1, "canyons"},
        StepCase{"sandbox.relief", "extreme", -1, "high"}, StepCase{"sandbox.deposit_layout", "preset", -1, "terrain"},
        StepCase{"sandbox.terrain_edge", "full", 1, "preset"}, StepCase{"sandbox.seed", "1", -1, "random"},
        StepCase{"sandbox.seed", "0", -1, "random"}, StepCase{"sandbox.seed", "4294967295", 1, "random"},
        StepCase{"sandbox.seed", "41", 1, "42"}, StepCase{"sandbox.seed", "0x29", -1, "40"}));

// The list is built from the scenarios' fog colours. A zero colour is skipped, and colours are
// compared without their alpha, so 000060A0 duplicates FF0060A0. Two colours and preset remain,
// and the fourth step is back at the first.
TEST_F(SeafloorOptions, fog_steps_through_the_scenarios_colours_once_each) {
    AddScenario("a", "Reef", 0xFF0060A0);
    AddScenario("b", "No colour", 0);
    AddScenario("c", "Reef again", 0x000060A0);  // the same colour: listed once
    AddScenario("d", "Murk", 0xFF102030);
    const char* walk[] = {"0 96 160", "16 32 48", "preset", "0 96 160"};
    for (const char* want : walk) {
        KorSet_Step(KorSet_Find("sandbox.fog"), 1);
        EXPECT_EQ(Str("sandbox.fog"), want);
    }
    // The displayed text is the title of the first scenario with that colour, while the stored
    // text is the three numbers.
    EXPECT_EQ(Text("sandbox.fog"), "Reef");
}

// For 1000000 ms the product's low 32 bits are 4238151232; shifted right by 12 that is 1034704,
// and the remainder 34704 plus 1 gives 34705. Adding 1 keeps the result from being 0. From random,
// both directions take a new number this way.
TEST_F(SeafloorOptions, seed_leaves_random_for_a_clock_number_then_for_the_last_map_seed) {
    KorFakeClock clock;
    clock.SetMs(1000000);
    const KorSettingDef* seed = KorSet_Find("sandbox.seed");
    EXPECT_EQ(KorSet_Step(seed, 1), 1);
    EXPECT_EQ(Str("sandbox.seed"), "34705");  // ((t * 0x9E3779B1) >> 12) mod 1000000 + 1
    Set("sandbox.seed", "random");
    clock.SetMs(123456);
    KorSet_Step(seed, -1);
    EXPECT_EQ(Str("sandbox.seed"), "4059");

    // Once a map seed has been used, it takes the place of the clock number. Text that is not a
    // number counts as random here: stepping down from the earlier 4059 would have given 4058.
    KorSandbox_MapSeed(777);
    Set("sandbox.seed", "not a number");
    KorSet_Step(seed, -1);
    EXPECT_EQ(Str("sandbox.seed"), "777");
}

// KorSandbox_Step returns 0 for a setting that is not its own, and for null, without changing
// anything. The sea height is on a sandbox page but is not stepped here.
TEST_F(SeafloorOptions, step_of_another_setting_does_nothing) {
    EXPECT_EQ(KorSandbox_Step(KorSet_Find("sandbox.sea_height"), 1), 0);
    EXPECT_EQ(KorSet_Int("sandbox.sea_height"), 50);
    EXPECT_EQ(KorSandbox_Step(nullptr, 1), 0);
}

}  // namespace
