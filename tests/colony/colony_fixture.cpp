// The colony data tests' folders and clean-up.
#include "colony_fixture.h"

#include "colony/buildings/building.h"
#include "colony/tables/type_tables.h"
#include "platform/runtime/kor_mods.h"
#include "platform/runtime/kor_path.h"

void ColonyDataTest::SetUp() {
    // The folders have to exist before they are set as the roots, and the game folder becomes the
    // current one last.
    ASSERT_TRUE(dir.MakeDir("game"));
    ASSERT_TRUE(dir.MakeDir("user"));
    ASSERT_EQ(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()), 1);
    ASSERT_EQ(KorDir_Set(KorPath_GameDir()), 1);
}

void ColonyDataTest::TearDown() {
    BuildingTypes_Free();
    KorBuildings_Begin();
    TypeTables_Free();
    KorMods_Free();
}

void ColonyDataTest::Game(const std::string& rel, const std::string& text) const {
    // A failed ASSERT leaves only this helper, not the test that called it; the path is added to
    // the message to tell which write failed.
    ASSERT_TRUE(dir.WriteFile("game/" + rel, text)) << rel;
}

void ColonyDataTest::Mod(const std::string& mod, const std::string& rel, const std::string& text) const {
    // For mod "a" and file "b.txt" this writes user/mods/a/b.txt.
    ASSERT_TRUE(dir.WriteFile("user/mods/" + mod + "/" + rel, text)) << rel;
}

int ColonyDataTest::EnableMods() const { return KorMods_Init(); }

std::string ColonyDataTest::LaunchLog() const { return dir.ReadText("user/logs/launch.log"); }
