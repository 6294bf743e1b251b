// The map's objects made again on the device, as the change-device command does after
// a new map: every texture and buffer replaced one for one, each old one released
// exactly once, none left behind.
#include <cstdio>
#include <vector>

#include "colony/services/app_services.h"
#include "fixtures/seafloor_map.h"
#include "seafloor/map/map_device.h"
#include "seafloor/seafloor_world.h"

namespace {

// Makes a map on a test device that logs its calls, takes the map's device objects through a
// change of device, and compares live counts and slots afterwards. Setup installs the texture
// loader and names the land set before a map exists, because making a map already loads textures.
// ChangeDevice works on that finished map, so each test that uses it first captures the textures
// or counts it needs.
class MapDeviceTest : public SeafloorTest {
protected:
    void SetUp() override {
        SeafloorTest::SetUp();
        KorAppServices services = {};
        services.CreateTexture = KorTestMap_CreateTexture;
        KorAppServices_Install(&services);
        snprintf(g_szLandTextures, sizeof g_szLandTextures, "land");
    }
    void TearDown() override {
        KorAppServices_Reset();
        SeafloorTest::TearDown();
    }
    // What the change-device command does once the framework has the new device.
    void ChangeDevice() {
        KorMap_RemakeTerrainBuffers(app.get(), nullptr);
        EXPECT_TRUE(KorMap_LoadTextures(app.get()));
    }
    // The tests index the texture list by its order: land textures first, sea-surface frames from
    // KOR_LAND_TEXTURES on, caustic frames at the end.
    const int kTextures = KOR_LAND_TEXTURES + 13 + 32;
};

TEST_F(MapDeviceTest, ANewMapLoadsEveryTextureOnce) {
    NewMap(21);
    const std::vector<IDirect3DTexture8*> textures = KorTestMap_Textures(app.get());
    ASSERT_EQ((int)textures.size(), kTextures);
    EXPECT_EQ(device.LiveTextures(), kTextures);
    EXPECT_EQ(textures[0]->GetPriority(), 3u) << "land textures stay in video memory longest";
    EXPECT_EQ(textures[0]->GetLevelCount(), 3u);
    EXPECT_EQ(textures[KOR_LAND_TEXTURES]->GetPriority(), 0u);
    EXPECT_EQ(textures[KOR_LAND_TEXTURES]->GetLevelCount(), 1u) << "sea-surface frames";
    EXPECT_EQ(textures.back()->GetLevelCount(), 3u) << "caustic frames";
}

TEST_F(MapDeviceTest, ADeviceChangeReplacesEveryTextureAndBufferOnce) {
    NewMap(21);
    const int live = device.LiveResources();
    // Taken before the change, because afterwards the map's slots point at the new textures and
    // the old ones could no longer be found there.
    const std::vector<IDirect3DTexture8*> held = KorTestMap_HoldTextures(app.get());
    device.ClearLog();
    ChangeDevice();
    KorTestMap_ExpectReleasedOnce(held);
    EXPECT_EQ((int)KorTestMap_Textures(app.get()).size(), kTextures);
    EXPECT_EQ(device.LiveTextures(), kTextures);
    EXPECT_EQ(device.LiveResources(), live) << "every buffer made again in place of its old one";
    EXPECT_EQ(device.Count("CreateVertexBuffer"), 5);
    ASSERT_NE(app->pTerrainHWVB, nullptr);
    // A vertex is eight floats (position, normal, texture coordinates), so float 8 is the x of
    // vertex 1. That x is 3, so a new buffer left at zero would fail.
    EXPECT_EQ(VB(app->pTerrainHWVB)->As<float>()[8], app->pTerrainVertices[1].vPos[0]) << "filled again";
}

TEST_F(MapDeviceTest, TexturesThatNoLongerLoadLeaveTheirSlotsEmptyAndAreReleased) {
    NewMap(21);
    const std::vector<IDirect3DTexture8*> held = KorTestMap_HoldTextures(app.get());
    snprintf(g_szLandTextures, sizeof g_szLandTextures, "gone");
    ChangeDevice();
    KorTestMap_ExpectReleasedOnce(held);
    for (IDirect3DTexture8* t : app->apLandTextures) EXPECT_EQ(t, nullptr);
    EXPECT_EQ(device.LiveTextures(), kTextures - KOR_LAND_TEXTURES);
}

TEST_F(MapDeviceTest, BuffersTheDeviceRefusesStayNullAndTheTexturesStillLoad) {
    NewMap(21);
    // Refused after the map is made, so the old buffers exist and must still be released for the
    // final count to match.
    device.Fail("CreateVertexBuffer");
    device.Fail("CreateIndexBuffer");
    ChangeDevice();
    EXPECT_EQ(app->pTerrainHWVB, nullptr);
    EXPECT_EQ(app->pTerrainProcessedVB, nullptr);
    EXPECT_EQ(app->pOuterIB, nullptr);
    EXPECT_EQ(app->apLandIB[0], nullptr);
    EXPECT_EQ(device.LiveResources(), kTextures) << "only the textures are left";
}

}  // namespace
