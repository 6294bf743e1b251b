// The demo data set's disasters start with their objects and end with their events.
#include <algorithm>
#include <string>
#include <vector>

#include "app/object/app_globals.h"
#include "colony/colony_fixture.h"
#include "colony/disasters/disaster.h"
#include "colony/harness/colony_harness.h"
#include "colony/harness/fake_services.h"
#include "creatures/store/terrain_objects.h"
#include "creatures/types/object_types.h"
#include "tools/demodata/demodata.h"

#include <gtest/gtest.h>

namespace {

class DemoDisasters : public ColonyDataTest {
protected:
    // The base sets the folders first, the demo files are written into them next, and only then
    // can the tables and object types be loaded. The object store has to be constructed before its
    // types are read.
    void SetUp() override {
        ColonyDataTest::SetUp();
        KorTestColony_Begin();
        KorFakes_Reset();
        DemoFolders folders{dir.Join("game"), dir.Join("user")};
        ASSERT_TRUE(Demo_WriteTables(folders));
        ASSERT_TRUE(Demo_WriteObjects(folders));
        LoadTypeTables();
        TerrainObjects_Construct(&g_TerrainObjects);
        ASSERT_EQ(TerrainObjects_LoadTypes(&g_TerrainObjects), 1);
        ASSERT_EQ(KorTestColony_MakeMap(KOR_TEST_MAP_SIZE), 1);
        g_tNow = 100000;
    }
    // Disasters are stopped while their objects still exist, since each refers to its object by
    // id. The store is reset after its lists are freed, so no stale pointer stays behind, and the
    // base goes last.
    void TearDown() override {
        DisasterList_StopAll(&g_DisasterTypes);
        TerrainObjects_DeleteAll(&g_TerrainObjects);
        TerrainObjects_FreeTypes(&g_TerrainObjects);
        free(g_TerrainObjects.apLists);
        g_TerrainObjects = TerrainObjects{};
        KorTestColony_End();
        KorFakes_Reset();
        ColonyDataTest::TearDown();
    }
};

TEST_F(DemoDisasters, every_disaster_starts_with_its_object_and_ends) {
    // Without this check an empty table would pass, as the loop would have nothing to do.
    ASSERT_GT(g_DisasterTypes.nTypes, 0);
    std::vector<std::string> ended;
    for (int i = 0; i < g_DisasterTypes.nTypes; ++i) {
        const char* code = g_DisasterTypes.ppTypes[i]->szCode;
        ASSERT_EQ(DisasterList_Start(&g_DisasterTypes, code), 1) << code;
        // Disasters started earlier are still running here; pActive leads to the newest one, whose
        // object must carry its code as the tag.
        const TerrainObject* o = TerrainObjects_FindById(&g_TerrainObjects, g_DisasterTypes.pActive->lObjectId);
        ASSERT_NE(o, nullptr) << code;
        EXPECT_STREQ(o->szTag, code);
        ended.push_back(std::string("7|") + code + "||");
    }
    // A single update 60000 ms later has to end them all.
    g_tNow += 60000;
    DisasterList_Update(&g_DisasterTypes, nullptr);
    EXPECT_EQ(g_DisasterTypes.pActive, nullptr);
    std::vector<std::string> events = KorTestColony_TakeEvents();
    // Equal counts and every expected event found, in whatever order they were posted, leave no
    // room for extra ones as long as the codes differ.
    EXPECT_EQ(events.size(), ended.size());
    for (const std::string& e : ended)
        EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e;
}

}  // namespace
