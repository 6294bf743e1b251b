// What a load does on the device: the loading frame at most every 50 ms, and the
// terrain's buffers made again for the new map size; buffers the device refuses
// stay null and the load still succeeds.
#include "colony/saves/save_world.h"

#include "fakes/fake_clock.h"
#include "fakes/fake_d3d8.h"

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

}  // namespace
