// The particle systems of objects: made from the type's settings at the object,
// textures only away from the main menu, the emitter following the object or its
// particle point, the object's motion handed on, drawing only while visible.
#include "creatures/objects_fixture.h"

#include <cstdlib>

#include "creatures/particles/particles.h"
#include "creatures/services/object_services.h"
#include "fakes/fake_d3d8.h"
#include "platform/runtime/kor_runtime.h"
#include "ui/menu/menu.h"

namespace {

class ObjectParticlesTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        Types("[OBJECT_BEGIN] [MODEL_NAME] sub [OBJECT_TYPE] 1 [USE_PARTICLES] 2 [PATICLES_EFFECT] 3\n"
              "  [NO_PARTICLES] 20 [PARTICLES_XYZ] 0.0 1.0 -1.5 [PARTICLES_TEXTURE] bubbles\n"
              "  [NUM_PARTICLES_TEXTURE] 2\n"
              "[OBJECT_BEGIN] [MODEL_NAME] glow [USE_PARTICLES] 1 [PATICLES_EFFECT] 5 [AUTO_NUM_PARTICLES] 1\n"
              "  [NO_PARTICLES] 90 [RANDOM_PARTICLES_POSITION] 1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] rock\n");
        store.ppDevice = &pDevice;
        g_bAtMainMenu = 0;
    }
    void TearDown() override {
        ObjectsTest::TearDown();
        Part_Destroy(nullptr);
    }
    TerrainObject* WithParticles(const char* model, float x, float y, float z) {
        TerrainObject* o = Make(model, x, y, z);
        TerrainObject_CreateParticles(o, store.ppDevice, Type(model));
        return o;
    }

    KorFakeDevice device;
    IDirect3DDevice8* pDevice = &device;
};

TEST_F(ObjectParticlesTest, system_comes_from_the_type_at_the_object) {
    TerrainObject* o = WithParticles("sub", 10, 20, 30);
    ParticleSystem* s = o->pParticles;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->nKind, 3);
    EXPECT_EQ(s->nCount, 20);
    EXPECT_EQ(s->dwColor, 0xFFFFFFFFu);
    EXPECT_EQ(s->vEmitter[0], 10.0f);
    EXPECT_EQ(s->vEmitter[2], 30.0f);
    EXPECT_GE(s->pParticles[0].y, 22.0f);  // seeded around the object, not the particle point
    EXPECT_EQ(s->nFrames, 2);
    ASSERT_EQ(g_nParticleTextures, 2);
    EXPECT_STREQ(g_pParticleTextures[1].szName, "bubbles_1.bmp");
    // A second creation replaces the system.
    TerrainObject_CreateParticles(o, store.ppDevice, Type("sub"));
    EXPECT_NE(o->pParticles, nullptr);
    // Types without particles make none.
    TerrainObject* rock = Make("rock", 0, 0, 0);
    TerrainObject_CreateParticles(rock, store.ppDevice, Type("rock"));
    EXPECT_EQ(rock->pParticles, nullptr);
    TerrainObject_CreateParticles(nullptr, store.ppDevice, Type("sub"));
}

TEST_F(ObjectParticlesTest, automatic_count_random_position_draws_and_the_main_menu) {
    g_bAtMainMenu = 1;
    zr_srand(9);
    TerrainObject* o = WithParticles("glow", 1, 2, 3);
    ASSERT_NE(o->pParticles, nullptr);
    EXPECT_EQ(o->pParticles->nCount, 10);
    EXPECT_EQ(o->pParticles->nFrames, 0);  // no textures at the main menu
    EXPECT_EQ(o->pParticles->vEmitter[0], 1.0f);
    // Two draws for the random point, then one per particle of kind 5.
    zr_srand(9);
    for (int i = 0; i < 12; ++i) zr_rand();
    const int after = g_nRandSeed;
    zr_srand(9);
    TerrainObject_FreeParticles(o);
    TerrainObject_CreateParticles(o, store.ppDevice, Type("glow"));
    EXPECT_EQ(g_nRandSeed, after);
    // Loading them later fills the frames once the game runs.
    g_bAtMainMenu = 0;
    TerrainObjects_LoadAllParticleTextures(&store);
    EXPECT_EQ(o->pParticles->nFrames, 1);
    EXPECT_STREQ(g_pParticleTextures[0].szName, "particles_texture_0.bmp");
}

TEST_F(ObjectParticlesTest, emitter_follows_the_object_and_takes_its_motion) {
    TerrainObject* sub = WithParticles("sub", 0, 0, 0);
    TerrainObject* glow = WithParticles("glow", 0, 0, 0);
    float* m = sub->pmWorld;
    ASSERT_NE(m, nullptr);
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    m[12] = 100, m[13] = 200, m[14] = 300;
    sub->vPos[0] = 7;
    sub->vStep[0] = 0.5f, sub->vStep[2] = -1.0f;
    sub->fStepLength = 2.0f;
    TerrainObject_UpdateParticles(sub, Type("sub"));
    EXPECT_FLOAT_EQ(sub->pParticles->vEmitter[0], 100.0f);
    EXPECT_FLOAT_EQ(sub->pParticles->vEmitter[1], 201.0f);
    EXPECT_FLOAT_EQ(sub->pParticles->vEmitter[2], 298.5f);
    EXPECT_FLOAT_EQ(sub->pParticles->vVelocity[0], 1.0f);
    EXPECT_FLOAT_EQ(sub->pParticles->vVelocity[2], -2.0f);
    // A matrix without a usable w falls back to the object's position.
    m[15] = 0.0f;
    TerrainObject_UpdateParticles(sub, Type("sub"));
    EXPECT_EQ(sub->pParticles->vEmitter[0], 7.0f);
    // USE_PARTICLES 1 always emits from the position.
    glow->vPos[1] = 4;
    TerrainObject_UpdateParticles(glow, Type("glow"));
    EXPECT_EQ(glow->pParticles->vEmitter[1], 4.0f);
    const float to[3] = {1, 50, 1};
    TerrainObject_MoveParticles(glow, to);
    EXPECT_EQ(glow->pParticles->vEmitter[1], 50.0f);
    EXPECT_GE(glow->pParticles->pParticles[0].y, 50.0f);
}

TEST_F(ObjectParticlesTest, drawn_only_while_visible_and_freed_with_the_object) {
    TerrainObject* o = WithParticles("sub", 0, 0, 0);
    ParticleSystem head{};
    Part_Construct(&head, 6, 1, 0xFFFFFFFFu, 0, 0, 0);
    Part_CreateVB(&head, pDevice);
    o->bVisible = 0;
    TerrainObject_DrawParticles(o, store.ppDevice);
    EXPECT_TRUE(device.draws.empty());
    o->bVisible = 1;
    TerrainObject_DrawParticles(o, store.ppDevice);
    EXPECT_EQ(device.draws.size(), 2u);  // two frames, two lists
    TerrainObject_FreeParticles(o);
    EXPECT_EQ(o->pParticles, nullptr);
    TerrainObject_DrawParticles(o, store.ppDevice);
    TerrainObject_UpdateParticles(o, Type("sub"));
    TerrainObject_MoveParticles(o, head.vEmitter);
}

}  // namespace
