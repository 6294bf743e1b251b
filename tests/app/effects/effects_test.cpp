// Effects on the recording device: what each kind starts, the particle switch, the
// scale limits, explosion frames and their end, the walks that free finished
// effects under both rule sets, and the billboards' geometry, states and fading.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/effects/effects.h"
#include "app/object/app_globals.h"
#include "creatures/particles/particles.h"
#include "fakes/fake_d3d8.h"
#include "fixtures/effects_lists.h"
#include "fixtures/temp_dir.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"

namespace {

// Runs effects without the full application start: the lists, frames and globals are set by hand.
// Effects are kept in two lists, particle systems in pParticles and billboards in pEffectNodes.
// App_SpawnEffect adds to them, App_UpdateEffects steps and frees, and the clock g_tNow moves only
// when a test moves it.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.MakeDir("game/scene_graphics"));
        ASSERT_TRUE(dir.MakeDir("user"));
        ASSERT_TRUE(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()));
        app.reset(new CMyD3DApplication());
        app->pd3dDevice = &device;
        // Gives the particle list its first system, to which spawned ones are appended. It counts
        // as one in Systems(), while the list of billboards starts out empty.
        KorFx_MakeHead(app.get());
        // These globals last beyond a test and several tests change them, so each one is set again
        // here.
        g_bParticles = 1;
        g_bFixedRules = 0;
        g_tNow = 1000000;
        g_fEffectsViewDistance = 180.0f;
        g_nRenderMode = 0;
        g_fCamera0 = g_fCamera1 = g_fCamera2 = 0.0f;
        // A fixed seed makes the random start frames repeatable.
        zr_srand(3);
    }
    void TearDown() override {
        // The effects go first, then the textures. The application's frame arrays point into the
        // fixture's vector and are not freed by themselves.
        KorFx_FreeLists(app.get());
        for (IDirect3DTexture8* t : frames) t->Release();
        Part_Destroy(nullptr);
        g_bFixedRules = 0;
        KorDir_Set(g_szGameDir);
    }
    std::vector<ParticleSystem*> Systems() const {
        std::vector<ParticleSystem*> out;
        for (ParticleSystem* s = app->pParticles; s; s = s->pNext) out.push_back(s);
        return out;
    }
    std::vector<EffectNode*> Nodes() const {
        std::vector<EffectNode*> out;
        for (EffectNode* n = app->pEffectNodes; n; n = n->pNext) out.push_back(n);
        return out;
    }
    std::string CurrentDir() const {
        char buf[KOR_PATH_SIZE];
        KorDir_Get(sizeof(buf), buf);
        return buf;
    }
    // Explosion frames for both kinds, as the device objects load them.
    void Frames(int explosion, int air) {
        // Both kinds share one vector, the explosion frames first, so air frame j is
        // frames[explosion + j].
        for (int i = 0; i < explosion + air; ++i) {
            IDirect3DTexture8* t = nullptr;
            device.CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t);
            frames.push_back(t);
        }
        // The pointers are taken after the loop, since adding to the vector may move its storage.
        // For the same reason call Frames once per test.
        app->apExplosionFrames = frames.data();
        app->nExplosionFrames = explosion;
        app->apAirExplosionFrames = frames.data() + explosion;
        app->nAirExplosionFrames = air;
    }
    void Spawn(int kind, float scale = 1.0f, int count = 12, float x = 0, float y = 0, float z = 0) {
        App_SpawnEffect(app.get(), kind, count, 0xFF00FF00u, x, y, z, scale);
    }
    // A finished or lasting system linked at the tail by hand.
    ParticleSystem* Append(int kind, int count) {
        // Zeroed memory from calloc, so its links start as null, and matched by free where a test
        // removes the system itself. The list must not be empty, because the search for the tail
        // begins at its first entry.
        ParticleSystem* s = static_cast<ParticleSystem*>(calloc(1, sizeof(ParticleSystem)));
        Part_Construct(s, kind, count, 0xFFFFFFFFu, 0, 0, 0);
        Part_Init(s);
        ParticleSystem* tail = app->pParticles;
        while (tail->pNext) tail = tail->pNext;
        tail->pNext = s;
        s->pPrev = tail;
        return s;
    }

    KorFakeDevice device;
    KorTestDir dir;
    std::unique_ptr<CMyD3DApplication> app;
    std::vector<IDirect3DTexture8*> frames;
};

// Kinds 2, 8 and 9 make particle systems, kinds 7 and 10 make billboards from the explosion and
// air frames, and the other kinds tried make nothing.
TEST_F(EffectsTest, EachKindStartsItsOwnEffect) {
    Frames(10, 6);
    const struct {
        int kind;
        const char* texture;
        int frames;
    } particles[] = {{2, "shine_9.bmp", 10}, {8, "bubble2_0.bmp", 1}, {9, "smoke_0.bmp", 1}};
    for (const auto& c : particles) {
        Spawn(c.kind, 1.0f, 12, 5, 6, 7);
        ParticleSystem* s = Systems().back();
        EXPECT_EQ(s->nKind, c.kind);
        EXPECT_EQ(s->nCount, 12);
        EXPECT_EQ(s->dwColor, 0xFF00FF00u);
        EXPECT_EQ(s->vEmitter[1], 6.0f);
        ASSERT_EQ(s->nFrames, c.frames);
        // The last frame is looked up: ten frames run from 0 to 9, so kind 2 must end on
        // shine_9.bmp.
        EXPECT_STREQ(g_pParticleTextures[s->pTexIdx[c.frames - 1]].szName, c.texture);
        // Whatever directory loading the textures needs, the game folder has to be current again
        // afterwards.
        EXPECT_EQ(CurrentDir(), std::string(g_szGameDir));
    }
    // The head made in SetUp plus the three spawned systems.
    EXPECT_EQ(Systems().size(), 4u);
    Spawn(7, 2.0f, 1, 1, 2, 3);
    Spawn(10, 0.5f);
    std::vector<EffectNode*> nodes = Nodes();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->nKind, 7);
    EXPECT_EQ(nodes[0]->nFrames, 10);
    EXPECT_EQ(nodes[0]->z, 3.0f);
    EXPECT_EQ(nodes[0]->fScale, 2.0f);
    // The stamp lies 20 ticks ahead of the clock, which delays the first step.
    EXPECT_EQ(nodes[0]->tLastStep, (int32_t)(g_tNow + 20));
    EXPECT_EQ(nodes[1]->nKind, 10);
    EXPECT_EQ(nodes[1]->nFrames, 6);
    EXPECT_EQ(nodes[1]->pPrev, nodes[0]);
    const int nothing[] = {0, 1, 3, 4, 5, 6, 11, -1};
    for (int kind : nothing) Spawn(kind);
    EXPECT_EQ(Systems().size(), 4u);
    EXPECT_EQ(Nodes().size(), 2u);
    EXPECT_EQ(CurrentDir(), std::string(g_szGameDir));
}

TEST_F(EffectsTest, ParticleSwitchOffKeepsOnlyTheBillboards) {
    Frames(4, 4);
    g_bParticles = 0;
    for (int kind : {2, 8, 9, 7, 10}) Spawn(kind);
    // What is left is the head from SetUp; kinds 2, 8 and 9 add nothing.
    EXPECT_EQ(Systems().size(), 1u);
    EXPECT_EQ(Nodes().size(), 2u);
    EXPECT_EQ(CurrentDir(), std::string(g_szGameDir));
}

TEST_F(EffectsTest, ScaleIsHeldBetweenATenthAndFive) {
    // Pairs of the requested and the stored scale. Not-a-number compares false with any limit, so
    // it has a row of its own: it must end at 0.1 and not slip through.
    const float scales[][2] = {{0.0f, 0.1f}, {7.0f, 5.0f}, {-3.0f, 0.1f}, {2.5f, 2.5f},
                               {std::numeric_limits<float>::quiet_NaN(), 0.1f}};
    for (const auto& s : scales) {
        Spawn(7, s[0]);
        EXPECT_EQ(Nodes().back()->fScale, s[1]) << s[0];
    }
}

TEST_F(EffectsTest, WithoutAListTheEffectBecomesItsHead) {
    // This also removes the head, so the next effect finds no list to join.
    KorFx_FreeLists(app.get());
    g_bParticles = 0;
    // Kind 7 is normally a billboard and particles are switched off, yet with the list empty it
    // becomes a particle system and the list's first entry.
    Spawn(7, 3.0f, 5);
    ParticleSystem* head = app->pParticles;
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->nKind, 7);
    EXPECT_EQ(head->nFrames, 1);
    EXPECT_STREQ(g_pParticleTextures[head->pTexIdx[0]].szName, "shine_0.bmp");
    EXPECT_EQ(app->pEffectNodes, nullptr);
    EXPECT_EQ(CurrentDir(), std::string(g_szGameDir));
    // Such a head is updated and, once finished, replaced by its successor.
    Append(5, 3);
    // One call finishes and frees the old head. Its successor takes over with no predecessor, and
    // its zero time stamp shows that it was not stepped in the same walk.
    App_UpdateEffects(app.get());
    ASSERT_NE(app->pParticles, nullptr);
    EXPECT_EQ(app->pParticles->nKind, 5);
    EXPECT_EQ(app->pParticles->pPrev, nullptr);
    EXPECT_EQ(app->pParticles->tLastFrame, 0);  // it waits for the next tick
}

TEST_F(EffectsTest, ExplosionStartsEarlyInItsFramesAndEndsWhenTheyWrap) {
    Frames(10, 2);
    bool seen[3] = {false, false, false};
    // With ten frames the start is 0, 1 or 2. Sixty seeds are enough to meet each of the three.
    for (int seed = 0; seed < 60; ++seed) {
        zr_srand(seed);
        Spawn(7);
        int f = Nodes().back()->nFrame;
        ASSERT_GE(f, 0);
        ASSERT_LE(f, 2);
        seen[f] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    // Two frames give no choice, but the number is drawn all the same.
    zr_srand(8);
    Spawn(10);
    EXPECT_EQ(Nodes().back()->nFrame, 0);
    // Exactly one draw from seed 8: 8 x 214013 + 2531011 = 4243115. Dropping the draw for short
    // animations would shift each random number that follows.
    EXPECT_EQ(g_nRandSeed, (int)(8u * 214013u + 2531011u));
}

TEST_F(EffectsTest, BillboardStepsEveryTenthOfItsCycleAndIsFreedAtFrameZero) {
    Frames(10, 0);
    zr_srand(1);  // starts at frame 0
    Spawn(7);
    EffectNode* n = Nodes().back();
    // Forced to 0 whatever was drawn, so the count of steps is exact.
    n->nFrame = 0;
    int steps = 0;
    for (int tick = 0; tick < 200 && app->pEffectNodes; ++tick) {
        g_tNow += 30;
        int before = app->pEffectNodes->nFrame;
        App_UpdateEffects(app.get());
        if (app->pEffectNodes && app->pEffectNodes->nFrame != before) ++steps;
        // The node is gone after the step that wraps, so that step is counted here: nine steps
        // lead from frame 0 to 9, and the tenth returns to 0 and frees it.
        if (!app->pEffectNodes) ++steps;
    }
    EXPECT_EQ(app->pEffectNodes, nullptr);
    EXPECT_EQ(steps, 10);
    // No frames at all: it never steps and stays.
    app->nExplosionFrames = 0;
    Spawn(7);
    // Far longer than any step takes, so the node stays because it has no frames and not because
    // it is too early.
    g_tNow += 100000;
    App_UpdateEffects(app.get());
    ASSERT_EQ(Nodes().size(), 1u);
    EXPECT_EQ(Nodes()[0]->nFrame, 0);
}

TEST_F(EffectsTest, FreedHeadBillboardHandsTheWalkPastTheNewHead) {
    Frames(2, 2);
    for (int i = 0; i < 3; ++i) Spawn(7);
    std::vector<EffectNode*> n = Nodes();
    // With two frames, 1 is the last one, so the next step returns to 0 and frees the node.
    for (EffectNode* e : n) e->nFrame = 1;  // each wraps at its next step
    g_tNow += 1000;
    // Freeing the first node makes the second the head, and the walk goes on behind it. So the
    // first and third are freed and the second is left as it was.
    App_UpdateEffects(app.get());
    ASSERT_EQ(Nodes().size(), 1u);
    EXPECT_EQ(Nodes()[0], n[1]);  // the new head waited for the next tick
    EXPECT_EQ(n[1]->nFrame, 1);
    EXPECT_EQ(n[1]->pPrev, nullptr);
    // The clock has not moved: the remaining node was due all along and goes in this second walk.
    App_UpdateEffects(app.get());
    EXPECT_EQ(app->pEffectNodes, nullptr);
}

TEST_F(EffectsTest, FinishedSystemsAreFreedAndTheWalkFollowsTheRules) {
    // Round 0 uses the shipped rules, round 1 the fixed ones. The middle one of the three appended
    // systems ends in the walk, and the two around it show how often each was stepped.
    for (int fixed = 0; fixed < 2; ++fixed) {
        g_bFixedRules = fixed;
        ParticleSystem* before = Append(5, 1);
        Append(7, 1);  // no frames: it ends at its first step
        ParticleSystem* after = Append(5, 1);
        // Both heights start at 0, so the height afterwards is the rise. One step gives 0.05,
        // which makes 0.1 for the first system under the shipped rules.
        before->pParticles[0].y = after->pParticles[0].y = 0.0f;
        g_tNow += 30;
        App_UpdateEffects(app.get());
        std::vector<ParticleSystem*> s = Systems();
        ASSERT_EQ(s.size(), 3u);
        EXPECT_EQ(s[1], before);
        EXPECT_EQ(s[2], after);
        EXPECT_EQ(after->pPrev, before);
        EXPECT_EQ(app->pParticles->tLastFrame, 0);  // the head is never stepped
        // The shipped walk steps the systems before the freed one twice.
        const float rise = 2 * 0.025f;
        EXPECT_FLOAT_EQ(before->pParticles[0].y, fixed ? rise : 2 * rise) << fixed;
        EXPECT_FLOAT_EQ(after->pParticles[0].y, rise) << fixed;
        for (ParticleSystem* t : {before, after}) {
            Part_Free(t);
            free(t);
        }
        // Cuts the two systems freed above out of the list; otherwise Append in the next round and
        // the tear-down would walk into freed memory.
        app->pParticles->pNext = nullptr;
    }
}

TEST_F(EffectsTest, BillboardVerticesAreThreeCrossedSquares) {
    app->pEffectVB = nullptr;
    App_FillEffectVertexBuffer(app.get());  // nothing without a buffer
    // Room for 12 vertices of 32 bytes. The format holds position, normal and one pair of texture
    // coordinates, the eight floats of the struct below.
    ASSERT_EQ(device.CreateVertexBuffer(384, 0, 0x112, D3DPOOL_MANAGED, &app->pEffectVB), D3D_OK);
    App_FillEffectVertexBuffer(app.get());
    auto* vb = static_cast<KorFakeVertexBuffer*>(app->pEffectVB);
    struct V {
        float x, y, z, nx, ny, nz, u, v;
    };
    std::vector<V> v = vb->As<V>();
    ASSERT_EQ(v.size(), 12u);
    // Each row is x, y, z, u, v. Four rows make a square with sides of 3 around the origin: the
    // first lies in the plane x = 0, the second in z = 0, the third in y = 0.
    const float want[12][5] = {{0, -1.5f, -1.5f, 0, 0}, {0, 1.5f, -1.5f, 0, 1},  {0, 1.5f, 1.5f, 1, 1},
                               {0, -1.5f, 1.5f, 1, 0},  {-1.5f, -1.5f, 0, 0, 0}, {-1.5f, 1.5f, 0, 0, 1},
                               {1.5f, 1.5f, 0, 1, 1},   {1.5f, -1.5f, 0, 1, 0},  {-1.5f, 0, -1.5f, 0, 0},
                               {-1.5f, 0, 1.5f, 0, 1},  {1.5f, 0, 1.5f, 1, 1},   {1.5f, 0, -1.5f, 1, 0}};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(v[i].x, want[i][0]) << i;
        EXPECT_EQ(v[i].y, want[i][1]) << i;
        EXPECT_EQ(v[i].z, want[i][2]) << i;
        EXPECT_EQ(v[i].ny, 1.0f) << i;
        EXPECT_EQ(v[i].u, want[i][3]) << i;
        EXPECT_EQ(v[i].v, want[i][4]) << i;
    }
    // Back at 0, so each lock was matched by an unlock.
    EXPECT_EQ(vb->nLockDepth, 0);
    // A buffer too small for the vertices is left alone.
    app->pEffectVB->Release();
    // At 100 bytes the buffer cannot hold the 384 needed, and it must not even be locked.
    ASSERT_EQ(device.CreateVertexBuffer(100, 0, 0x112, D3DPOOL_MANAGED, &app->pEffectVB), D3D_OK);
    device.ClearLog();
    App_FillEffectVertexBuffer(app.get());
    EXPECT_EQ(device.Count("VB.Lock"), 0);
    app->pEffectVB->Release();
    app->pEffectVB = nullptr;
}

TEST_F(EffectsTest, BillboardsDrawAddedFadedAndScaled) {
    Frames(3, 3);
    device.CreateVertexBuffer(384, 0, 0x112, D3DPOOL_MANAGED, &app->pEffectVB);
    device.CreateIndexBuffer(72, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &app->pEffectIB);
    app->dwBehaviorFlags = D3DCREATE_MIXED_VERTEXPROCESSING;
    // An unusual value in the default material, by which the last checks can tell that drawing put
    // this material back.
    g_mtrlDefault.Diffuse.r = 0.25f;
    // With a view distance of 180 and the camera at the origin, this one stands at half the
    // distance and the next one, at 200, beyond it.
    Spawn(7, 1.5f, 1, 90, 0, 0);
    Spawn(10, 1.0f, 1, 0, 0, 200);
    Spawn(7, 1.0f);
    // The start frames are drawn at random, so they are fixed here before the textures are
    // compared.
    Nodes()[0]->nFrame = 2;
    Nodes()[1]->nFrame = 1;
    Nodes()[2]->nFrame = 5;  // frames were reloaded with fewer files: untextured
    EffectNode* other = Nodes()[2];
    other->pNext = static_cast<EffectNode*>(calloc(1, sizeof(EffectNode)));
    other->pNext->pPrev = other;
    other->pNext->nKind = 3;  // never drawn
    device.ClearLog();
    CMyD3DApplication_DrawEffects(app.get());
    ASSERT_EQ(device.draws.size(), 3u);
    // Kind 7 draws 8 vertices and 8 triangles, which are the first two squares; kind 10 draws 12
    // and 12, all three.
    EXPECT_EQ(device.draws[0].line, "DrawIndexedPrimitive 4 0 8 0 8");
    EXPECT_EQ(device.draws[1].line, "DrawIndexedPrimitive 4 0 12 0 12");
    EXPECT_EQ(device.draws[0].texture0, frames[2]);
    EXPECT_EQ(device.draws[1].texture0, frames[3 + 1]);
    EXPECT_EQ(device.draws[2].texture0, nullptr);
    // The brightness is 0.99 less the distance over the view distance: 0.99 - 90 / 180 = 0.49. The
    // alpha of the ambient colour is 0.6 of that.
    EXPECT_FLOAT_EQ(device.draws[0].material.Diffuse.r, 0.99f - 0.5f);
    EXPECT_FLOAT_EQ(device.draws[0].material.Ambient.a, 0.6f * 0.49f);
    EXPECT_EQ(device.draws[0].material.Power, 0.0f);
    // Here 0.99 - 200 / 180 is about -0.12. The value is not held at 0, and the billboard is still
    // drawn.
    EXPECT_LT(device.draws[1].material.Diffuse.g, 0.0f);  // beyond the view distance: black
    // The spawn scale of 1.5 arrives doubled in the matrix, as 3.
    EXPECT_FLOAT_EQ(device.draws[0].world._11, 3.0f);
    EXPECT_FLOAT_EQ(device.draws[0].world._41, 90.0f);
    EXPECT_FLOAT_EQ(device.draws[1].world._43, 200.0f);
    EXPECT_EQ(device.streams[0].second, 32u);
    EXPECT_EQ(device.pIndices, app->pEffectIB);
    EXPECT_EQ(device.Count("SetRenderState 153 0x0"), 1);  // software processing off on a mixed device
    // A count of 1 means the blending is set once for the whole pass and not again for each
    // billboard.
    EXPECT_EQ(device.Count("SetRenderState 20 0x2"), 1);   // added by colour
    EXPECT_EQ(device.Count("SetRenderState 19 0x3"), 1);
    EXPECT_EQ(device.RenderState(D3DRS_AMBIENT), 0x666666u);
    // From here on the checks cover what the pass leaves behind: depth writes on, blending off,
    // fog on, the default material and no texture, so that later drawing is not affected.
    EXPECT_EQ(device.RenderState(D3DRS_ZWRITEENABLE), 1u);
    EXPECT_EQ(device.RenderState(D3DRS_ALPHABLENDENABLE), 0u);
    EXPECT_EQ(device.RenderState(D3DRS_FOGENABLE), 1u);
    EXPECT_EQ(device.material.Diffuse.r, 0.25f);
    EXPECT_EQ(device.textures[0], nullptr);
    // The top view keeps fog off.
    g_nRenderMode = 1;
    CMyD3DApplication_DrawEffects(app.get());
    EXPECT_EQ(device.RenderState(D3DRS_FOGENABLE), 0u);
    // The two buffers were created by this test and not by the fixture, so they are released here.
    app->pEffectVB->Release();
    app->pEffectIB->Release();
}

}  // namespace
