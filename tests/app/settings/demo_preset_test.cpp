// The demo data's sandbox preset loads into the settings the game registers at
// start-up (sandbox and environment settings alike).
#include <gtest/gtest.h>

#include "app/settings/kor_settings_startup.h"
#include "fixtures/temp_dir.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/sandbox/kor_sandbox.h"
#include "tools/demodata/demodata.h"
#include "ui/presets/kor_presets.h"

TEST(DemoPreset, LoadsIntoTheGamesOwnSettings) {
    KorTestDir dir;
    ASSERT_TRUE(dir.MakeDir("game"));
    ASSERT_TRUE(dir.MakeDir("user"));
    ASSERT_TRUE(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()));
    KorSettings_Reset();
    // Registers the settings the preset's values go into, so it has to come before the load. The
    // reset above makes sure they are registered anew.
    ASSERT_EQ(KorSettings_Startup(), 1);
    ASSERT_TRUE(Demo_WritePresets(DemoFolders{dir.Join("game"), dir.Join("user")}));

    char slots[4][KOR_PRESET_NAME];
    // Expects exactly one preset, though there is room for four, and its listed name is then used
    // to load it.
    ASSERT_EQ(KorPresets_List(slots, 4), 1);
    EXPECT_STREQ(slots[0], "Dusk canyon");
    ASSERT_EQ(KorPresets_Load(slots[0], KorSandbox_OnPage), 1);
    // This value, the next one and the custom mark show that the load reached both groups of
    // settings.
    EXPECT_EQ(KorSet_Int("sandbox.map_size"), 120);
    EXPECT_STREQ(KorSet_Str("environment.time_of_day"), "dusk");
    EXPECT_EQ(KorSandbox_IsCustom(), 1);
    KorSettings_Reset();
}
