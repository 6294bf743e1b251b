// The autosave: its interval of real time, a paused game, the ring of slots, fewer
// slots than before, the switch to off, a won mission and a save that fails.
#include "colony/saves/save_world.h"

#include "app/object/app_globals.h"
#include "colony/economy/colony.h"
#include "colony/missions/mission.h"
#include "colony/saves/autosave.h"
#include "colony/tools/tool_state.h"
#include "platform/runtime/kor_settings.h"
#include "ui/menu/menu.h"

#include <gtest/gtest.h>

namespace {

// A test that leaves these settings alone gets 10 minutes, which is 600 of the one-second frames
// in Play, and a ring of 3 slots.
const KorSettingDef kAutosave[] = {
    KorDef_Int("game.autosave_minutes", 10, 0, 120, 5, nullptr, nullptr, 0, "Game", "Autosave every", ""),
    KorDef_Int("game.autosave_slots", 3, 1, 9, 1, nullptr, nullptr, 0, "Game", "Autosaves kept", ""),
};

class Autosave : public SaveWorld {
protected:
    // The settings are emptied before the two are registered, so the count of 2 holds for each
    // test. The main menu flag and the command are zeroed because either one would hold the
    // autosave back.
    void SetUp() override {
        SaveWorld::SetUp();
        KorSettings_Reset();
        ASSERT_EQ(KorSettings_Register(kAutosave, 2), 2);
        ASSERT_TRUE(MakeMap(21));
        g_bAtMainMenu = 0;
        g_nGameCommand = 0;
        g_tNow = 1000000;
        g_fToday = 10.0f;
    }
    void TearDown() override {
        KorSettings_Reset();
        SaveWorld::TearDown();
    }
    // The money of an autosave slot's file, -1 when there is none.
    float SlotMoney(int slot) const {
        // The day comes first after the key, so the money is the second number read. A file
        // without the key also gives -1, so the tests save other amounts.
        const std::string text = Saved("autosave_" + std::to_string(slot) + ".sav");
        const size_t at = text.find("[COLONY_GENERAL_DATA] ");
        if (at == std::string::npos) return -1.0f;
        float day = 0, money = 0;
        sscanf(text.c_str() + at, "[COLONY_GENERAL_DATA] %f %f", &day, &money);
        return money;
    }
    // Runs frames of one second each for that many seconds, the game date moving.
    void Play(int seconds) {
        // g_tNow counts milliseconds. The date moves in each frame too, or the game would count as
        // paused and no save would come.
        for (int i = 0; i < seconds; ++i) {
            g_tNow += 1000;
            g_fToday += 0.5f;
            Autosave_Tick(&app);
        }
    }
};

TEST_F(Autosave, first_one_comes_a_full_interval_after_the_start) {
    Autosave_Tick(&app);  // the first frame of the game starts the timer
    // The timer starts at the tick above, so 599 seconds are one short of the interval and the
    // 600th brings the save.
    Play(599);
    EXPECT_EQ(SlotMoney(1), -1.0f);
    Play(1);
    EXPECT_NE(SlotMoney(1), -1.0f);
    EXPECT_FALSE(dir.Exists("user/save_game/autosave_new.sav"));
}

TEST_F(Autosave, paused_game_waits_until_the_date_moves) {
    Autosave_Reset();
    // An hour is six intervals, so only the standing date holds the save back. It stays due, and
    // the first tick after the date moves writes it.
    g_tNow += 3600000;
    for (int i = 0; i < 5; ++i) Autosave_Tick(&app);
    EXPECT_EQ(SlotMoney(1), -1.0f);
    g_fToday += 1.0f;
    Autosave_Tick(&app);
    EXPECT_NE(SlotMoney(1), -1.0f);
}

TEST_F(Autosave, what_is_in_the_way_holds_it_back) {
    Mission won{};
    won.nResult = 1;
    struct Block {
        const char* name;
        void (*set)(bool on, Mission* m);
    };
    // The lambdas capture nothing so that they convert to plain function pointers, which is why
    // the mission comes in as a parameter.
    const Block blocks[] = {
        {"main menu", [](bool on, Mission*) { g_bAtMainMenu = on; }},
        {"command", [](bool on, Mission*) { g_nGameCommand = on ? 20 : 0; }},
        {"text field", [](bool on, Mission*) { g_bTextInput = on; }},
        {"interior", [](bool on, Mission*) { g_bInteriorView = on; }},
        {"top view", [](bool on, Mission*) { g_nRenderMode = on; }},
        {"mission result", [](bool on, Mission* m) { g_MissionList.pCurrent = on ? m : nullptr; }},
    };
    for (const Block& b : blocks) {
        // The reset drops the time gathered in the round before. The 700 seconds exceed the
        // interval, so only the block under test can stop the save.
        Autosave_Reset();
        b.set(true, &won);
        Play(700);
        EXPECT_EQ(SlotMoney(1), -1.0f) << b.name;
        b.set(false, &won);
    }
    KorSet_SetInt("game.autosave_minutes", 0);
    Autosave_Reset();
    Play(3600);
    EXPECT_EQ(SlotMoney(1), -1.0f) << "off";
}

TEST_F(Autosave, three_slots_keep_the_three_newest) {
    for (int i = 1; i <= 4; ++i) {
        // The money tells the saves apart: after the fourth, 400 is in slot 1 and 100 has dropped
        // out.
        g_fMoney = 100.0f * (float)i;
        ASSERT_EQ(Autosave_Now(&app), 1);
    }
    EXPECT_EQ(SlotMoney(1), 400.0f);
    EXPECT_EQ(SlotMoney(2), 300.0f);
    EXPECT_EQ(SlotMoney(3), 200.0f);
    EXPECT_EQ(SlotMoney(4), -1.0f);
}

TEST_F(Autosave, fewer_slots_leave_the_higher_ones_alone) {
    KorSet_SetInt("game.autosave_slots", 5);
    for (int i = 1; i <= 5; ++i) {
        g_fMoney = 100.0f * (float)i;
        ASSERT_EQ(Autosave_Now(&app), 1);
    }
    KorSet_SetInt("game.autosave_slots", 2);
    g_fMoney = 600.0f;
    ASSERT_EQ(Autosave_Now(&app), 1);
    // Before the last save the slots held 500, 400, 300, 200, 100. With a ring of 2, 500 moves to
    // slot 2, 400 drops out and slots 3 to 5 stay.
    const float expected[] = {600.0f, 500.0f, 300.0f, 200.0f, 100.0f};
    for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(SlotMoney(slot), expected[slot - 1]) << slot;
}

TEST_F(Autosave, a_failed_save_leaves_the_ring) {
    g_fMoney = 100.0f;
    ASSERT_EQ(Autosave_Now(&app), 1);
    // A folder under the temporary file's name makes the write fail. The ring may turn only after
    // a complete write, so 100 stays in slot 1.
    ASSERT_TRUE(dir.MakeDir("user/save_game/autosave_new.sav.tmp"));  // the new save cannot be written
    g_fMoney = 200.0f;
    EXPECT_EQ(Autosave_Now(&app), 0);
    EXPECT_EQ(SlotMoney(1), 100.0f);
    EXPECT_EQ(SlotMoney(2), -1.0f);
}

}  // namespace
