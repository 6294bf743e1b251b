// The device objects of a new device on the recording device: the small buffers
// with their contents, the pools of a software-processing device, the cursor and the
// explosion frames, which load until the first missing one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/devobjects/device_objects.h"
#include "app/models/building_models.h"
#include "app/object/app_globals.h"
#include "colony/buildings/building.h"
#include "colony/messages/text_list.h"
#include "fakes/fake_d3d8.h"
#include "fixtures/d3d_app_env.h"
#include "platform/runtime/kor_settings.h"
#include "tools/writers/bmp_writer.h"

namespace {

// The application works on the fixture's recording device. CMyD3DApplication_InitDeviceObjects
// creates the objects and the fixture releases them, so a test that makes a further kind of object
// has to release it in TearDown too.
class KorDeviceObjects : public KorD3DAppTest {
protected:
    void SetUp() override {
        KorD3DAppTest::SetUp();
        a = &app.App();
        // The pools and the screen size are filled in by hand because no display set-up runs here.
        // They describe a device with hardware processing, from which the software test departs.
        a->pd3dDevice = &device;
        a->poolSystemMem = D3DPOOL_SYSTEMMEM;
        a->poolManaged = D3DPOOL_MANAGED;
        a->poolOverlay = D3DPOOL_SYSTEMMEM;
        a->poolTerrainIB = D3DPOOL_MANAGED;
        a->nScreenWidth = 1024;
        a->nScreenHeight = 768;
        // Both start at 1, so the software test can see them being cleared.
        g_bTerrainHW = g_bObjectsHW = 1;
    }
    void TearDown() override {
        IUnknown* made[] = {a->pScreenQuadVB, a->pBoxVB, a->pBoxIB, a->pEffectVB, a->pEffectIB, a->pCursorTexture};
        // A pointer may still be null if a test stopped early.
        for (IUnknown* p : made)
            if (p) p->Release();
        // Loading ends at the first missing file, so the entries below the count are all set and
        // need no check. With no frames the array itself is null, which free accepts.
        for (int i = 0; i < a->nExplosionFrames; ++i) a->apExplosionFrames[i]->Release();
        for (int i = 0; i < a->nAirExplosionFrames; ++i) a->apAirExplosionFrames[i]->Release();
        free(a->apExplosionFrames);
        free(a->apAirExplosionFrames);
        Building_ReleaseModels(a->pHuntingModel);
        Building_Free(a->pHuntingModel);
        // These textures are held in globals that outlive the fixture. They are set to null so
        // that the next test does not meet a released texture.
        for (IDirect3DTexture8*& t : g_apSkillLevelTex) {
            if (t) t->Release();
            t = nullptr;
        }
        // The device belongs to the fixture, so the application lets go of it before the base
        // tear-down.
        a->pd3dDevice = nullptr;
        KorD3DAppTest::TearDown();
    }
    // The path is relative to the game folder. What the picture shows does not matter, as the
    // tests check which files are loaded.
    void Picture(const std::string& rel) {
        ASSERT_TRUE(m_dir.WriteFile("game/" + rel, Bmp_Write(2, 2, std::vector<uint32_t>(4, 0x808080), BmpSpec())));
    }
    KorFakeDevice device;
    CMyD3DApplication* a = nullptr;
};

TEST_F(KorDeviceObjects, BuffersOfTheCursorBoxAndBillboardsWithTheirContents) {
    ASSERT_EQ(CMyD3DApplication_InitDeviceObjects(a), S_OK);
    auto* quad = static_cast<KorFakeVertexBuffer*>(a->pScreenQuadVB);
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->bytes.size(), 128u);
    EXPECT_EQ(quad->nFormat, (DWORD)KOR_SCREEN_FVF);
    EXPECT_EQ(quad->nPool, D3DPOOL_SYSTEMMEM);
    const std::vector<KorScreenVertex> v = quad->As<KorScreenVertex>();
    EXPECT_FLOAT_EQ(v[2].x, 112.0f);
    EXPECT_FLOAT_EQ(v[2].y, 120.0f);
    EXPECT_FLOAT_EQ(v[2].rhw, 0.5f);
    EXPECT_EQ(v[3].dwDiffuse, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(v[3].v, 1.0f);

    auto* boxVB = static_cast<KorFakeVertexBuffer*>(a->pBoxVB);
    ASSERT_NE(boxVB, nullptr);
    EXPECT_EQ(boxVB->bytes.size(), 256u);
    EXPECT_EQ(boxVB->nUsage, (DWORD)D3DUSAGE_WRITEONLY);
    auto* box = static_cast<KorFakeIndexBuffer*>(a->pBoxIB);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->nPool, D3DPOOL_MANAGED);
    // Twelve edges as pairs of corners: the ring 0 to 3, the ring 4 to 7, then the four edges that
    // join corner i to corner i + 4.
    EXPECT_EQ(box->Indices16(),
              (std::vector<uint16_t>{0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7}));

    auto* effectVB = static_cast<KorFakeVertexBuffer*>(a->pEffectVB);
    ASSERT_NE(effectVB, nullptr);
    EXPECT_EQ(effectVB->bytes.size(), 384u);
    EXPECT_EQ(effectVB->nPool, D3DPOOL_MANAGED);
    auto* effect = static_cast<KorFakeIndexBuffer*>(a->pEffectIB);
    ASSERT_NE(effect, nullptr);
    const std::vector<uint16_t> faces = effect->Indices16();
    // Three squares of four triangles with three indices each make 36. Each triangle is listed in
    // both windings, such as 0, 1, 2 and 0, 2, 1, so a square shows from both sides even with
    // culling on.
    ASSERT_EQ(faces.size(), 36u);
    EXPECT_EQ(std::vector<uint16_t>(faces.begin(), faces.begin() + 12),
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 1, 0, 2, 3, 0, 3, 2}));
    // The third square uses vertices 8 to 11 and fills the last 12 indices.
    EXPECT_EQ(std::vector<uint16_t>(faces.begin() + 24, faces.end()),
              (std::vector<uint16_t>{8, 9, 10, 8, 10, 9, 8, 10, 11, 8, 11, 10}));

    EXPECT_EQ(g_nScreenWidth, 1024);
    EXPECT_EQ(g_Advisors.nScreenH, 768);
    const std::string log = LaunchLog();
    // Searched as one piece, so the order of the steps is checked too and no other line may come
    // between them.
    EXPECT_NE(log.find("Buffers created - OK\nOther graphics - OK\nBuilding loaded - OK\n"
                       "Terrain Objects loaded - OK\nTerrain Objects Particles loaded - OK\n"
                       "Advisors/Characters Graphics loaded - OK\n"),
              std::string::npos)
        << log;
}

TEST_F(KorDeviceObjects, SoftwareProcessingKeepsTerrainAndObjectsOffTheHardware) {
    // The value is D3DCREATE_SOFTWARE_VERTEXPROCESSING.
    a->dwBehaviorFlags = 0x20;
    ASSERT_EQ(CMyD3DApplication_InitDeviceObjects(a), S_OK);
    EXPECT_EQ(a->poolTerrainIB, D3DPOOL_SYSTEMMEM);
    EXPECT_EQ(g_bTerrainHW, 0);
    EXPECT_EQ(g_bObjectsHW, 0);
    // The box's index buffer follows the pool for terrain indices: managed in the test above,
    // system memory here.
    EXPECT_EQ(static_cast<KorFakeIndexBuffer*>(a->pBoxIB)->nPool, D3DPOOL_SYSTEMMEM);
}

TEST_F(KorDeviceObjects, TheCursorAndExplosionFramesLoadUntilTheFirstMissingOne) {
    Picture("other_graphics/mouse.bmp");
    // Frames 0 to 11 exist and 12 is missing, so the count is 12.
    for (int i = 0; i < 12; ++i) Picture("scene_graphics/ex_" + std::to_string(i) + ".bmp");
    Picture("scene_graphics/ex_13.bmp");      // after the gap: never reached
    Picture("scene_graphics/airex_1.bmp");    // frame 0 missing: none
    Picture("other_graphics/level_3.bmp");
    ASSERT_EQ(CMyD3DApplication_InitDeviceObjects(a), S_OK);
    ASSERT_NE(a->pCursorTexture, nullptr);
    EXPECT_EQ(a->pCursorTexture->GetPriority(), 2u);
    EXPECT_EQ(a->nExplosionFrames, 12);
    for (int i = 0; i < 12; ++i) EXPECT_NE(a->apExplosionFrames[i], nullptr) << i;
    EXPECT_EQ(a->nAirExplosionFrames, 0);
    EXPECT_EQ(a->apAirExplosionFrames, nullptr);
    // The files are numbered from 1 and the array from 0, so level_3.bmp lands at index 2. Unlike
    // the frames, these pictures do not stop at a gap: level_2 is missing and level_3 is still
    // loaded.
    EXPECT_EQ(g_apSkillLevelTex[1], nullptr);
    EXPECT_NE(g_apSkillLevelTex[2], nullptr);
}

}  // namespace
