// The demo missions' start files are complete and start their missions on a map of
// 21 tiles with the prepared terrain.
#include "colony/saves/save_world.h"

#include "colony/economy/colony.h"
#include "tools/demodata/demodata.h"

#include <gtest/gtest.h>

namespace {

using DemoMissionStart = SaveWorld;

TEST_F(DemoMissionStart, start_files_read_as_missions) {
    ASSERT_TRUE(Demo_WriteMissionStarts(DemoFolders{dir.Join("game"), dir.Join("user")}));
    g_fMoney = 1000.0f;
    for (const char* id : {"ID_mission1.msf", "ID_mission2.msf"}) {
        EXPECT_EQ(SaveFile_Check(id, 1), 1) << id;
        ASSERT_EQ(SaveFile_Read(&app, id, 1), 1) << id;
        EXPECT_EQ(g_nMapSize, 21);
        EXPECT_EQ(g_fMoney, 1000.0f);
        EXPECT_FLOAT_EQ(app.pTerrainVertices[0].vPos[1], id[10] == '1' ? 1.6f * 6 : 1.6f * 3);
        TearDownGame();
    }
}

}  // namespace
