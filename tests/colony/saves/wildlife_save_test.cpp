// A sandbox game's animal and decor choices travel in its save: the "wildlife" block
// is written at the head of the file and adopted once the save's sandbox scenario has
// been selected, while a mission save runs without them.
#include "colony/saves/save_world.h"

#include "colony/missions/mission.h"
#include "colony/saves/save_ext.h"
#include "creatures/wildlife/kor_wildlife.h"
#include "platform/runtime/kor_settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class WildlifeSave : public SaveWorld {
protected:
    void SetUp() override {
        SaveWorld::SetUp();
        KorSettings_Reset();
        KorWildlife_RegisterSettings();
        snprintf(scenario.szId, sizeof scenario.szId, "ID_reef");
        scenario.nMapSize = 21;
        g_SandboxList = MissionList{};
        g_SandboxList.pHead = g_SandboxList.pCurrent = &scenario;
        ASSERT_TRUE(MakeMap(41));
    }
    void TearDown() override {
        KorWildlife_StartNewGame(0);
        g_SandboxList = MissionList{};
        g_MissionList = MissionList{};
        KorSettings_Reset();
        SaveWorld::TearDown();
    }
    static std::vector<int> Rules() {
        const int* r = KorWildlife_Rules();
        return r ? std::vector<int>(r, r + KOR_WILD_RULES) : std::vector<int>{};
    }

    Mission scenario = {};
};

TEST_F(WildlifeSave, a_sandbox_save_loads_back_with_its_animal_and_decor_choices) {
    KorSet_SetStr("sandbox.fish", "300");
    KorSet_SetStr("sandbox.whales", "off");
    KorSet_SetStr("sandbox.wrecks", "25");
    KorSet_SetStr("sandbox.density", "area");
    KorWildlife_StartNewGame(1);
    const std::vector<int> chosen = {300, 0, -1, -1, -1, -1, -1, 25, 1681, 441};
    ASSERT_EQ(Rules(), chosen);
    ASSERT_EQ(SaveFile_Write(&app, "reef.sav", 0), 1);
    const std::string text = Saved("reef.sav");
    EXPECT_NE(text.find("[EXT] wildlife 1\nfish 300 whales 0 wrecks 25 density area 1681 441\n[EXT_END]"),
              std::string::npos);
    EXPECT_NE(text.find("[CURRENT_SANDBOX] ID_reef"), std::string::npos);

    // The settings changed since, and a mission was played: the save's choices win.
    KorSet_SetStr("sandbox.fish", "off");
    KorWildlife_StartNewGame(0);
    TearDownGame();
    ASSERT_EQ(SaveFile_Read(&app, "reef.sav", 0), 1);
    EXPECT_EQ(Rules(), chosen);
}

TEST_F(WildlifeSave, a_mission_save_has_no_block_and_loads_without_choices) {
    KorSet_SetStr("sandbox.fish", "300");
    g_SandboxList.pCurrent = nullptr;
    Mission mission = {};
    snprintf(mission.szId, sizeof mission.szId, "ID_trench");
    mission.nMapSize = 41;
    g_MissionList.pHead = g_MissionList.pCurrent = &mission;
    KorWildlife_StartNewGame(0);
    ASSERT_EQ(SaveFile_Write(&app, "plain.sav", 0), 1);
    EXPECT_EQ(Saved("plain.sav").find("[EXT] wildlife"), std::string::npos);
    KorWildlife_StartNewGame(1);  // rules in force before the load
    ASSERT_FALSE(Rules().empty());
    TearDownGame();
    ASSERT_EQ(SaveFile_Read(&app, "plain.sav", 0), 1);
    EXPECT_TRUE(Rules().empty());
}

}  // namespace
