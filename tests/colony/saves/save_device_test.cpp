// What a load does on the device: the loading frame at most every 50 ms, the
// terrain's buffers made again for the new map size (buffers the device refuses stay
// null and the load still succeeds), and a mission start file's textures loaded over
// the running map's, each old one released once.
#include "colony/saves/save_world.h"

#include <vector>

#include "fakes/fake_clock.h"
#include "fakes/fake_d3d8.h"
#include "fixtures/seafloor_map.h"

#include <gtest/gtest.h>

namespace {

class SaveDevice : public SaveWorld {
protected:
    void SetUp() override {
        SaveWorld::SetUp();
        app.pd3dDevice = &device;
        app.poolManaged = D3DPOOL_MANAGED;
        app.poolSystemMem = app.poolTerrainIB = D3DPOOL_SYSTEMMEM;
        app.nOuterVertices = 28;
        clock.AdvanceMs(1000);  // well after any loading frame drawn before
        PutSave("d.sav", "[MAP_SIZE] 22\n[COLONY_GENERAL_DATA] 1 2 \n[END_SAVE_MISSION]");
    }
    void TearDown() override {
        for (IDirect3DVertexBuffer8** vb :
             {&app.pTerrainHWVB, &app.pTerrainVB, &app.pCausticUVVB, &app.pOuterVB, &app.pTerrainProcessedVB}) {
            if (*vb) (*vb)->Release();
            *vb = nullptr;
        }
        for (IDirect3DIndexBuffer8*& ib : app.apLandIB) {
            if (ib) ib->Release();
            ib = nullptr;
        }
        if (app.pOuterIB) app.pOuterIB->Release();
        if (app.pGridIB) app.pGridIB->Release();
        app.pOuterIB = app.pGridIB = nullptr;
        for (IDirect3DTexture8* t : KorTestMap_Textures(&app)) t->Release();
        free(app.apSurfaceTextures);
        free(app.apCausticTextures);
        EXPECT_EQ(device.LiveResources(), 0);
        app.pd3dDevice = nullptr;
        SaveWorld::TearDown();
    }
    bool Made(long bytes) const {
        for (const std::string& line : device.Log())
            if (line.rfind("CreateVertexBuffer " + std::to_string(bytes) + " ", 0) == 0) return true;
        return false;
    }
    KorFakeDevice device;
    KorFakeClock clock;
};

TEST_F(SaveDevice, buffers_are_made_for_the_new_size_and_one_loading_frame_drawn) {
    ASSERT_EQ(SaveFile_Read(&app, "d.sav", 0), 1);
    const long corners = 23 * 23;
    EXPECT_TRUE(Made(corners * 32));
    EXPECT_TRUE(Made(corners * 8));
    EXPECT_TRUE(Made(corners * 40));
    EXPECT_TRUE(Made(28 * 32));
    EXPECT_NE(app.pTerrainHWVB, nullptr);
    EXPECT_NE(app.pTerrainProcessedVB, nullptr);
    EXPECT_EQ(device.Count("Present"), 1);  // the clock stood still while reading
    EXPECT_EQ(device.Count("Clear"), 1);
}

TEST_F(SaveDevice, refused_buffers_stay_null) {
    device.Fail("CreateVertexBuffer");
    ASSERT_EQ(SaveFile_Read(&app, "d.sav", 0), 1);
    EXPECT_EQ(app.pTerrainHWVB, nullptr);
    EXPECT_EQ(app.pTerrainVB, nullptr);
    EXPECT_EQ(g_fMoney, 2.0f);
}

TEST_F(SaveDevice, every_step_of_the_rebuild_is_marked_in_the_launch_log) {
    ASSERT_EQ(SaveFile_Read(&app, "d.sav", 0), 1);
    const std::string log = LaunchLog();
    size_t at = 0;
    for (const char* line : {"lg6", "lg7", "lg8", "lg9", "lg10", "lg11", "lg12", "lg13", "lg14"}) {
        const size_t found = log.find(std::string(line) + "\n", at);
        ASSERT_NE(found, std::string::npos) << line << " after offset " << at;
        at = found;
    }
}

// Command 21 reads the mission's start file over the map the new game made, without
// freeing that map first.
TEST_F(SaveDevice, a_mission_start_file_replaces_the_new_map_textures_once) {
    app.nSurfaceTextures = 13;
    app.nCausticTextures = 32;
    const int textures = app.nLandTextures + 13 + 32;
    g_nMapSize = 21;
    CMyD3DApplication_CreateNewMap(&app);
    ASSERT_EQ(device.LiveTextures(), textures);

    const std::vector<IDirect3DTexture8*> held = KorTestMap_HoldTextures(&app);
    PutSave("start.msf", "[MAP_SIZE] 21\n[CURRENT_MISSION] ID_start\n[END_SAVE_MISSION]", 1);
    ASSERT_EQ(SaveFile_Read(&app, "start.msf", 1), 1);
    KorTestMap_ExpectReleasedOnce(held);
    EXPECT_EQ((int)KorTestMap_Textures(&app).size(), textures);
    EXPECT_EQ(device.LiveTextures(), textures);
}

}  // namespace
