// Particle systems on the recording device: counts and defaults, the draws of the
// game's generator each kind makes, the end of bursts, bubbles, smoke and animated
// systems, fading, the shared texture cache and the point buffer, and drawing in
// groups of frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "app/object/app_globals.h"
#include "creatures/particles/particles.h"
#include "fakes/fake_d3d8.h"
#include "fixtures/temp_dir.h"
#include "platform/d3dx/d3dx8.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"
#include "seafloor/map/map_tile.h"
#include "tools/demodata/demodata.h"
#include "tools/writers/bmp_writer.h"

namespace {

// How many numbers the generator gave between two points: the state is replayed.
int DrawsSince(int seed) {
    // The state is read before zr_srand overwrites it. The replay then steps from the seed until
    // the state matches, so n is the number of draws. When a match is found the generator stands
    // just where the caller left it. With no match in 100000 steps the result is -1 and the
    // generator has moved on.
    const int now = g_nRandSeed;
    zr_srand(seed);
    for (int n = 0; n < 100000; ++n) {
        if (g_nRandSeed == now) return n;
        zr_rand();
    }
    return -1;
}

// Each test gets its own folders, recording device and fixed world: clock at 1000000, view
// distance 180, sea at 50 and the camera at the origin. The cache and the point buffer are globals
// shared by the systems, so TearDown has to clear up while the device member still exists.
class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.MakeDir("game/scene_graphics"));
        ASSERT_TRUE(dir.MakeDir("user"));
        ASSERT_TRUE(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()));
        g_tNow = 1000000;
        g_fEffectsViewDistance = 180.0f;
        g_fKorSeaLevel = 50.0f;
        g_nRenderMode = 0;
        g_fCamera0 = g_fCamera1 = g_fCamera2 = 0.0f;
        // A fixed seed makes the random starting clouds the same in each run.
        zr_srand(1);
    }
    void TearDown() override {
        // The systems are freed here because ParticleSystem objects sit in the deque as plain
        // storage that Make filled through Part_Construct and Part_Init.
        for (ParticleSystem& s : systems) Part_Free(&s);
        Part_Destroy(nullptr);
        KorDir_Set(g_szGameDir);
    }
    // The system is built in place at the end of the deque, where growth does not move earlier
    // elements, so pointers returned by earlier calls stay valid. Part_Construct fixes kind,
    // count, colour and emitter before Part_Init lays out the particles from them.
    ParticleSystem* Make(int kind, int count, float x = 0, float y = 0, float z = 0, uint32_t colour = 0xFFFFFFFF) {
        systems.emplace_back();
        ParticleSystem* s = &systems.back();
        Part_Construct(s, kind, count, colour, x, y, z);
        Part_Init(s);
        return s;
    }
    // The caller owns the one reference; Cache hands it to a cache entry, which gives it up when
    // the cache is released.
    IDirect3DTexture8* Texture() {
        IDirect3DTexture8* t = nullptr;
        EXPECT_EQ(device.CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t), D3D_OK);
        return t;
    }
    // Cache entries named "<base>_<i>.bmp" with a texture each, except the missing ones.
    void Cache(const char* base, int frames, std::vector<int> missing = {}) {
        ParticleSystem probe{};
        // A throwaway system makes the loader create the named entries. Its pTexIdx then tells
        // where each frame landed in the shared array, which need not begin at 0 when other names
        // are cached already.
        Part_LoadTextures(&probe, &device, base, frames);
        for (int i = 0; i < frames; ++i) {
            ParticleTexture& e = g_pParticleTextures[probe.pTexIdx[i]];
            bool skip = false;
            for (int m : missing) skip = skip || m == i;
            // Entries that already have a texture keep it, so calling this again for a base
            // neither replaces nor leaks one. A frame listed as missing keeps its null texture.
            if (!e.pTexture && !skip) e.pTexture = Texture();
        }
        // Freeing the probe drops its index list but leaves the named entries in the cache for the
        // systems under test.
        Part_Free(&probe);
    }
    // The path matches the user folder that SetUp passed to KorPath_InitWith.
    std::string ExitLog() const { return dir.ReadFile("user/logs/exit.log"); }

    std::deque<ParticleSystem> systems;
    KorFakeDevice device;
    KorTestDir dir;
};

// A count of 0 takes the default of the kind, such as 35 for kind 2, while 250 and -1 both become
// the capacity of 200. Kind 7 has one particle even when 50 are asked for. Kinds 1, 6 and 12 keep
// their count but get no particle array, so a count above 0 does not prove that pParticles is set.
TEST_F(ParticlesTest, CountsAreCutAndKindsTakeTheirDefaults) {
    const struct {
        int kind, count, want;
        bool particles;
    } cases[] = {{0, 0, 15, true},   {2, 0, 35, true},  {3, 0, 20, true},   {4, 0, 20, true},
                 {5, 0, 10, true},   {7, 0, 1, true},   {7, 50, 1, true},   {8, 0, 100, true},
                 {9, 0, 100, true},  {0, 250, 200, true}, {9, -1, 200, true}, {3, 7, 7, true},
                 {1, 5, 5, false},   {6, 1, 1, false},  {12, 5, 5, false}};
    for (const auto& c : cases) {
        ParticleSystem* s = Make(c.kind, c.count);
        EXPECT_EQ(s->nCount, c.want) << c.kind << " " << c.count;
        EXPECT_EQ(s->pParticles != nullptr, c.particles) << c.kind;
        EXPECT_EQ(s->nCapacity, 200);
        EXPECT_EQ(s->bAlive, 1);
    }
}

// Saved seeds give the same effects only while the number of draws stays the same. With ten
// particles the per-particle share is easy to read: kind 9 draws 60 at the start, six each, and
// kind 5 draws 1 + 20 in an update, one for the system and two each.
TEST_F(ParticlesTest, EachKindDrawsItsNumbersInOrder) {
    const struct {
        int kind, count, init, update;
    } cases[] = {{0, 10, 30, 1 + 30}, {2, 10, 30, 1}, {3, 10, 30, 1 + 20}, {4, 10, 20, 1},
                 {5, 10, 10, 1 + 20}, {7, 1, 0, 1},   {8, 10, 10, 1 + 20}, {9, 10, 60, 1},
                 {1, 10, 0, 1},       {6, 1, 0, 1}};
    for (const auto& c : cases) {
        // Seeding comes before Make, so draws by Part_Construct and by Part_Init are both in the
        // count.
        zr_srand(77);
        ParticleSystem* s = Make(c.kind, c.count, 0, -200, 0);
        EXPECT_EQ(DrawsSince(77), c.init) << "init of kind " << c.kind;
        if (c.kind == 3)  // below the height where a rising particle starts again
            for (int i = 0; i < s->nCount; ++i) s->pParticles[i].y = -200.0f;
        // A second seed separates the update from the start, whose draws would otherwise be added
        // to it.
        zr_srand(78);
        Part_Update(s);
        EXPECT_EQ(DrawsSince(78), c.update) << "update of kind " << c.kind;
    }
}

// The bounds are the ends of the random ranges, with a small allowance for float rounding. For the
// rising kind at (10, 20, 30), x runs from 10 to about 17.07 and y from 22 to 55.
TEST_F(ParticlesTest, StartingCloudsLieWhereTheirKindPutsThem) {
    ParticleSystem* rising = Make(3, 200, 10, 20, 30);
    for (int i = 0; i < 200; ++i) {
        const ParticleVertex& p = rising->pParticles[i];
        EXPECT_GE(p.x, 10.0f);
        EXPECT_LE(p.x, 10.0f + 99 * 0.0714285746f + 1e-4f);
        EXPECT_GE(p.y, 22.0f);
        EXPECT_LE(p.y, 22.0f + 33.0f + 1e-3f);
        EXPECT_EQ(p.dwColor, 0xFFFFFFFFu);
    }
    ParticleSystem* smoke = Make(9, 50, 0, 0, 0, 0x80FF0000);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(smoke->pfStateA[i], 255.0f);
        EXPECT_GE(smoke->pfStateC[i], 2.8f);
        // The largest draw of 99 gives 2.8 + 0.825 = 3.625.
        EXPECT_LE(smoke->pfStateC[i], 2.8f + 99 * 0.008333334f + 1e-5f);
        EXPECT_EQ(smoke->pParticles[i].dwColor, 0x80FF0000u);
        // B and D are checked together as the two sides of a right angle, so the limit of 0.0108
        // is on their combined length and not on each one.
        EXPECT_LE(std::hypot(smoke->pfStateB[i], smoke->pfStateD[i]), 1.2f * 0.009f + 1e-6f);
    }
    // Five are asked for, but this kind has one particle, and it starts at the emitter's x and z
    // without scatter.
    ParticleSystem* spark = Make(7, 5, 4, 5, 6);
    EXPECT_EQ(spark->pParticles[0].x, 4.0f);
    EXPECT_EQ(spark->pParticles[0].z, 6.0f);
}

// The emitter is at height 100, so the burst ends once some particle is below 60.
TEST_F(ParticlesTest, BurstDiesWhenAParticleHasFallenFortyUnits) {
    ParticleSystem* s = Make(2, 35, 0, 100, 0, 0xFFFFFFFF);
    int steps = 0;
    auto lowest = [&] {
        float y = 1e9f;
        for (int i = 0; i < s->nCount; ++i) y = std::min(y, s->pParticles[i].y);
        return y;
    };
    // The height is checked before each step, so a system still alive with a particle under 60
    // fails at once. The cap of 1000 steps turns a burst that never ends into a failure instead of
    // a hang.
    while (s->bAlive && steps < 1000) {
        EXPECT_GE(lowest(), 60.0f);
        Part_Update(s);
        ++steps;
    }
    EXPECT_EQ(s->bAlive, 0);
    EXPECT_LT(lowest(), 60.0f);
    // The multiplication copies one byte into all four channels: after 7 steps 255 - 70 = 185, or
    // 0xB9, gives 0xB9B9B9B9. From step 26 on the value would be negative and is held at 0.
    const uint32_t left = (uint32_t)std::max(0, 255 - 10 * steps);  // every byte fades by 10 a step
    EXPECT_EQ(s->pParticles[0].dwColor, left * 0x01010101u);
}

// Two sea levels make each half of the condition decide once. With the sea at -500 the limit is 30
// above the emitter; with the sea at 100 it is 110, ten above the surface.
TEST_F(ParticlesTest, BubblesDieOnceAllAreAboveTheEmitterAndTheSea) {
    const float seas[] = {-500.0f, 100.0f};
    for (float sea : seas) {
        g_fKorSeaLevel = sea;
        ParticleSystem* s = Make(8, 30, 0, 0, 0);
        const float top = std::max(30.0f, sea + 10.0f);
        int steps = 0;
        while (s->bAlive && steps < 10000) {
            Part_Update(s);
            ++steps;
        }
        ASSERT_EQ(s->bAlive, 0) << sea;
        // The lowest particle is the one that matters, since a single straggler keeps the system
        // alive.
        float low = 1e9f;
        for (int i = 0; i < s->nCount; ++i) low = std::min(low, s->pParticles[i].y);
        EXPECT_GT(low, top);
        EXPECT_LT(low, top + 0.05f);  // it died on the first step that lifted the last one
    }
}

// The particles depend on their order in the array: each can be no brighter than the one before
// it. The first drops from 40 to 30 in a step, and though the second would still have 290, it is
// shown at 30 too.
TEST_F(ParticlesTest, SmokeCarriesItsBrightnessFromParticleToParticle) {
    ParticleSystem* s = Make(9, 3);
    const float start[3] = {40.0f, 300.0f, 300.0f};
    // State A is the brightness and state C what a step takes from it; setting both replaces the
    // random start with round numbers.
    for (int i = 0; i < 3; ++i) s->pfStateA[i] = start[i], s->pfStateC[i] = 10.0f;
    Part_Update(s);  // camera at the emitter: fade 255
    EXPECT_EQ(s->pParticles[0].dwColor, 0x1E1E1E1Eu);  // 30
    EXPECT_EQ(s->pParticles[1].dwColor, 0x1E1E1E1Eu);  // darkened by the first
    EXPECT_EQ(s->bAlive, 1);
    // 5 - 10 = -5, and the negative value is shown as 0 and not wrapped round to a bright byte.
    s->pfStateA[0] = 5.0f;
    Part_Update(s);  // the first goes negative: black, and the rest are held at 0
    EXPECT_EQ(s->pParticles[0].dwColor, 0u);
    EXPECT_EQ(s->pParticles[1].dwColor, 0u);
    EXPECT_EQ(s->pParticles[2].dwColor, 0u);
    EXPECT_EQ(s->bAlive, 1);
    // One particle below zero did not end the system in the step before; with all three below zero
    // it ends.
    for (int i = 0; i < 3; ++i) s->pfStateA[i] = -1.0f;
    Part_Update(s);
    EXPECT_EQ(s->bAlive, 0);
}

// The colour is scaled by the share of the view distance that is left. At 90 of 180 that is 255 *
// 0.5 = 127.5, cut to 127 or 0x7F in each channel. At 500 the share would be negative and is held
// at 0.
TEST_F(ParticlesTest, FadeFollowsTheCameraDistance) {
    ParticleSystem* fountain = Make(4, 5, 0, 0, 0);
    // This system is not updated until the camera is far off, so its first update already has to
    // give black.
    ParticleSystem* distant = Make(5, 5, 0, 0, 0);
    Part_Update(fountain);
    EXPECT_EQ(fountain->pParticles[0].dwColor, 0xFFFFFFFFu);
    g_fCamera0 = 90.0f;  // half the view distance
    Part_Update(fountain);
    EXPECT_EQ(fountain->pParticles[0].dwColor, 0x7F7F7F7Fu);
    g_fCamera0 = 500.0f;
    Part_Update(distant);
    EXPECT_EQ(distant->pParticles[0].dwColor, 0u);
}

TEST_F(ParticlesTest, AnimatedSystemShowsEachFrameOnceThenEnds) {
    ParticleSystem* s = Make(7, 1);
    Cache("spark", 3);
    Part_LoadTextures(s, &device, "spark", 3);
    ASSERT_EQ(s->nFrames, 3);
    Part_Update(s);  // first step: frame 1
    EXPECT_EQ(s->nFrame, 1);
    // The limit is strict: exactly 100 ms later the frame stays, and one more millisecond moves it
    // on.
    g_tNow += 100;
    Part_Update(s);  // not more than 100 ms
    EXPECT_EQ(s->nFrame, 1);
    g_tNow += 1;
    Part_Update(s);
    EXPECT_EQ(s->nFrame, 2);
    EXPECT_EQ(s->bAlive, 1);
    // Stepping past frame 2 wraps to 0, and for this kind the wrap ends the system.
    g_tNow += 101;
    Part_Update(s);
    EXPECT_EQ(s->nFrame, 0);
    EXPECT_EQ(s->bAlive, 0);
    // Without frames it ends at its first step.
    ParticleSystem* bare = Make(7, 1);
    Part_Update(bare);
    EXPECT_EQ(bare->bAlive, 0);
    // The slower kinds step every 200 ms; a clock that went back counts its distance.
    ParticleSystem* cloud = Make(0, 5);
    // The frame count is set by hand, with no textures loaded behind it, because the update alone
    // is being timed.
    cloud->nFrames = 4;
    cloud->tLastFrame = (int32_t)g_tNow;
    // Exactly 200 ms is not enough here either, so the frame stays at 0.
    g_tNow += 200;
    Part_Update(cloud);
    EXPECT_EQ(cloud->nFrame, 0);
    // The clock now stands 201 ms before tLastFrame; the absolute difference is over 200, so the
    // frame advances.
    g_tNow -= 401;
    Part_Update(cloud);
    EXPECT_EQ(cloud->nFrame, 1);
    // The made-up count is taken back before TearDown frees a system that has no index list.
    cloud->nFrames = 0;
}

// The particles hold world positions, so a move adds the emitter's shift to each: from (1, 2, 3)
// to (11, 22, 33) is (10, 20, 30).
TEST_F(ParticlesTest, MovingTheEmitterCarriesTheParticles) {
    ParticleSystem* s = Make(3, 4, 1, 2, 3);
    // The vertices are copied first, since Part_MoveTo changes them in place.
    std::vector<ParticleVertex> before(s->pParticles, s->pParticles + 4);
    const float to[3] = {11, 22, 33};
    Part_MoveTo(s, to);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(s->pParticles[i].x, before[i].x + 10);
        EXPECT_FLOAT_EQ(s->pParticles[i].y, before[i].y + 20);
        EXPECT_FLOAT_EQ(s->pParticles[i].z, before[i].z + 30);
    }
    EXPECT_EQ(s->vEmitter[2], 33.0f);
    Part_MoveTo(Make(1, 3), to);  // no particles: only the emitter moves
    // A missing system has to be accepted as a call that does nothing.
    Part_MoveTo(nullptr, to);
}

// Both systems ask for the same name, so the cache holds one entry and both index lists refer to
// it. Systems store indices, not textures of their own.
TEST_F(ParticlesTest, TexturesAreSharedByNameAcrossSystems) {
    ASSERT_TRUE(dir.WriteFile("game/scene_graphics/smoke_0.bmp", Bmp_Write(2, 2, {0, 0xFFFFFF, 0xFFFFFF, 0}, {})));
    ParticleSystem* a = Make(9, 10);
    ParticleSystem* b = Make(9, 10);
    Part_LoadTextures(a, &device, "smoke", 1);
    Part_LoadTextures(b, &device, "smoke", 1);
    ASSERT_EQ(g_nParticleTextures, 1);
    EXPECT_STREQ(g_pParticleTextures[0].szName, "smoke_0.bmp");
    EXPECT_EQ(a->pTexIdx[0], 0);
    EXPECT_EQ(b->pTexIdx[0], 0);
    char cwd[KOR_PATH_SIZE];
    // The working directory has to be the game folder after a load, or later relative paths would
    // be looked up in the wrong place.
    KorDir_Get(sizeof(cwd), cwd);
    EXPECT_STREQ(cwd, g_szGameDir);
    // Asking for zero frames leaves the frames loaded before in place.
    Part_LoadTextures(a, &device, "shine", 0);
    EXPECT_EQ(a->nFrames, 1);
    if (!g_pParticleTextures[0].pTexture) GTEST_SKIP() << "the texture loader loads no picture file yet";
    // Two loads by two systems came to a single texture on the device.
    EXPECT_EQ(device.Count("CreateTexture"), 1);
    Part_LoadTextures(b, &device, "smoke", 1);  // already there: nothing loads
    EXPECT_EQ(device.Count("CreateTexture"), 1);
}

TEST_F(ParticlesTest, ReleasingEmptiesTheCacheAndTheLogCountsIt) {
    Cache("shine", 10);
    Cache("smoke", 1);
    ParticleSystem* s = Make(2, 20);
    // These ten names are cached already, so the total stays at 11, ten of one base and one of the
    // other.
    Part_LoadTextures(s, &device, "shine", 10);
    EXPECT_EQ(g_nParticleTextures, 11);
    // The count is taken before the point buffer exists. After the release it has to be 11 lower,
    // which shows that the textures and the buffer are all gone.
    const int live = device.LiveResources();
    Part_CreateVB(s, &device);
    EXPECT_EQ(device.LiveResources(), live + 1);
    // One system is passed, yet the shared cache and buffer go for all of them, so other systems
    // keep indices into an empty cache.
    Part_DeleteDeviceObjects(s);
    EXPECT_EQ(g_pParticleVB, nullptr);
    EXPECT_EQ(g_nParticleTextures, 0);
    EXPECT_EQ(g_pParticleTextures, nullptr);
    EXPECT_EQ(s->nFrames, 0);
    EXPECT_EQ(s->pTexIdx, nullptr);
    EXPECT_EQ(device.LiveResources(), live - 11);
    EXPECT_NE(ExitLog().find("Particle.tx.del. :11"), std::string::npos);
    // Destroying keeps the links the owner frees its list by.
    ParticleSystem* next = Make(2, 5);
    s->pNext = next;
    next->pPrev = s;
    // Part_Destroy gives up the particles but leaves pNext, so an owner can still step along its
    // list; Part_Free clears the link as well.
    Part_Destroy(s);
    EXPECT_EQ(s->pNext, next);
    EXPECT_EQ(s->pParticles, nullptr);
    Part_Free(s);
    EXPECT_EQ(s->pNext, nullptr);
}

TEST_F(ParticlesTest, PointBufferForTwoHundredPoints) {
    ParticleSystem* head = Make(6, 1);
    Part_CreateVB(head, &device);
    ASSERT_NE(g_pParticleVB, nullptr);
    auto* vb = static_cast<KorFakeVertexBuffer*>(g_pParticleVB);
    // 200 points, the full capacity, at 16 bytes each: three float coordinates and a 32-bit
    // colour.
    EXPECT_EQ(vb->bytes.size(), 3200u);
    EXPECT_EQ(vb->nFormat, 0x42u);
    EXPECT_EQ(vb->nPool, D3DPOOL_SYSTEMMEM);
    // The mask requires these bits and lets others be set too.
    EXPECT_EQ(vb->nUsage & 0x58u, 0x58u);
    device.Fail("CreateVertexBuffer");
    // A buffer exists already, so a failed creation must leave the pointer null and not aimed at
    // the old buffer.
    Part_CreateVB(head, &device);
    EXPECT_EQ(g_pParticleVB, nullptr);
}

// With 20 points and 3 frames a group is 20 / 3 = 6 points, which leaves 2 over. The first group
// takes the current frame 2, the next ones 0 and 1, and the leftovers reuse frame 1. That frame
// has no texture, but its points are still drawn.
TEST_F(ParticlesTest, FramesDrawInGroupsAndLeftoversTakeTheLastFrame) {
    Cache("shine", 3, {1});  // frame 1's file is missing
    ParticleSystem* head = Make(6, 1);
    Part_CreateVB(head, &device);
    ParticleSystem* s = Make(3, 20);
    Part_LoadTextures(s, &device, "shine", 3);
    s->nFrame = 2;
    // The record is cleared so that the counts below belong to this draw alone.
    device.draws.clear();
    PART_Draw(s, &device);
    ASSERT_EQ(device.draws.size(), 4u);
    const char* lines[] = {"DrawPrimitive 1 0 6", "DrawPrimitive 1 6 6", "DrawPrimitive 1 12 6",
                           "DrawPrimitive 1 18 2"};
    IDirect3DBaseTexture8* frames[3];
    for (int i = 0; i < 3; ++i) frames[i] = g_pParticleTextures[s->pTexIdx[i]].pTexture;
    EXPECT_EQ(frames[1], nullptr);
    IDirect3DBaseTexture8* want[] = {frames[2], frames[0], frames[1], frames[1]};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(device.draws[i].line, lines[i]);
        EXPECT_EQ(device.draws[i].texture0, want[i]) << i;
    }
    auto* vb = static_cast<KorFakeVertexBuffer*>(g_pParticleVB);
    EXPECT_EQ(memcmp(vb->bytes.data(), s->pParticles, 20 * sizeof(ParticleVertex)), 0);
    // Each Lock has been matched by an Unlock.
    EXPECT_EQ(vb->nLockDepth, 0);
    EXPECT_EQ(device.streams[0].second, 16u);
    EXPECT_EQ(device.dwVertexShader, 0x42u);
    // More frames than five groups: five lists.
    ParticleSystem* many = Make(2, 23);
    Cache("many", 8);
    // Eight frames are limited to five groups of 23 / 5 = 4 points, starting at 0, 4, 8, 12 and
    // 16. The 3 points left over start at 20, which makes six draws.
    Part_LoadTextures(many, &device, "many", 8);
    device.draws.clear();
    PART_Draw(many, &device);
    ASSERT_EQ(device.draws.size(), 6u);
    EXPECT_EQ(device.draws[4].line, "DrawPrimitive 1 16 4");
    EXPECT_EQ(device.draws[5].line, "DrawPrimitive 1 20 3");
    // Indices into an emptied cache draw untextured.
    Part_ReleaseTextures(nullptr);
    device.draws.clear();
    PART_Draw(many, &device);
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(device.draws.empty());
    for (const KorFakeDraw& d : device.draws) EXPECT_EQ(d.texture0, nullptr);
}

// Each early return is reached with the other conditions met where possible, so that an empty
// record points to one cause.
TEST_F(ParticlesTest, NothingIsDrawnWithoutParticlesBufferOrRoom) {
    ParticleSystem* s = Make(5, 10);
    PART_Draw(s, &device);  // no buffer yet
    ParticleSystem* head = Make(6, 1);
    Part_CreateVB(head, &device);
    PART_Draw(head, &device);
    PART_Draw(Make(1, 10), &device);
    PART_Draw(nullptr, &device);
    EXPECT_TRUE(device.draws.empty());
    // A buffer too small for the system (made by someone else).
    g_pParticleVB->Release();
    // Room for 5 points of 16 bytes, while the system has 10; copying them would run past the end.
    device.CreateVertexBuffer(16 * 5, 0, 0x42, D3DPOOL_SYSTEMMEM, &g_pParticleVB);
    PART_Draw(s, &device);
    EXPECT_TRUE(device.draws.empty());
    device.Fail("Lock");
    // Three points fit in the small buffer, so the failed lock is what stops this draw.
    PART_Draw(Make(5, 3), &device);
    EXPECT_TRUE(device.draws.empty());
    device.Heal();
    // The same draw goes through once the lock works, which confirms the cause above.
    PART_Draw(Make(5, 3), &device);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].line, "DrawPrimitive 1 0 3");
    EXPECT_EQ(device.draws[0].texture0, nullptr);
    EXPECT_FLOAT_EQ(device.RenderStateFloat(D3DRS_POINTSIZE), 1.0f);  // put back after the kind's 0.7
}

// The pass sets states shared by all kinds, a kind may change some for its own draw, and it must
// put them back so that the next system does not inherit them.
TEST_F(ParticlesTest, PassStatesAndKindStates) {
    PART_BeginDraw(&device, 64.0f);
    EXPECT_EQ(device.RenderState(D3DRS_POINTSPRITEENABLE), 1u);
    EXPECT_EQ(device.RenderState(D3DRS_POINTSCALEENABLE), 1u);
    EXPECT_FLOAT_EQ(device.RenderStateFloat(D3DRS_POINTSIZE_MAX), 50.0f);
    EXPECT_FLOAT_EQ(device.RenderStateFloat(D3DRS_POINTSCALE_C), 2.99f);
    EXPECT_EQ(device.RenderState(D3DRS_SRCBLEND), (DWORD)D3DBLEND_SRCALPHA);
    EXPECT_EQ(device.RenderState(D3DRS_DESTBLEND), (DWORD)D3DBLEND_ONE);
    EXPECT_EQ(device.RenderState(D3DRS_ZWRITEENABLE), 0u);
    EXPECT_EQ(device.RenderState(D3DRS_FOGENABLE), 0u);
    ParticleSystem* head = Make(6, 1);
    // A draw without the buffer does nothing, so the states of the kinds could not be seen without
    // it.
    Part_CreateVB(head, &device);
    PART_Draw(Make(0, 10), &device);
    // The fish-school kind draws as ordinary transparency and then puts the pass back.
    EXPECT_EQ(device.RenderState(D3DRS_DESTBLEND), (DWORD)D3DBLEND_ONE);
    EXPECT_EQ(device.RenderState(D3DRS_ZWRITEENABLE), 0u);
    EXPECT_EQ(device.RenderState(D3DRS_ALPHATESTENABLE), 0u);
    // The state is changed back before PART_Draw returns, so the final value cannot show it and
    // the recorded calls are counted instead.
    EXPECT_EQ(device.Count("SetRenderState 20 0x6"), 1);  // D3DRS_DESTBLEND INVSRCALPHA during the draw
    PART_Draw(Make(9, 10), &device);
    EXPECT_FLOAT_EQ(device.RenderStateFloat(D3DRS_POINTSIZE), 1.0f);
    PART_EndDraw(&device);
    EXPECT_EQ(device.RenderState(D3DRS_POINTSPRITEENABLE), 0u);
    EXPECT_EQ(device.RenderState(D3DRS_ZWRITEENABLE), 1u);
    EXPECT_EQ(device.RenderState(D3DRS_FOGENABLE), 1u);
    EXPECT_EQ(device.RenderState(D3DRS_SOFTWAREVERTEXPROCESSING), 0u);
    EXPECT_EQ(device.stageStates[std::make_pair(DWORD(0), DWORD(D3DTSS_COLOROP))], (DWORD)D3DTOP_MODULATE);
    // In this mode the end of the pass leaves fog alone: it is switched off by hand first and must
    // still be off, while mode 0 above turned it back on.
    g_nRenderMode = 1;
    device.SetRenderState(D3DRS_FOGENABLE, FALSE);
    PART_EndDraw(&device);
    EXPECT_EQ(device.RenderState(D3DRS_FOGENABLE), 0u);
}

TEST_F(ParticlesTest, EveryDemoPictureDecodes) {
    // The files go into the same game folder that the paths below are built from.
    ASSERT_TRUE(Demo_WriteParticles(DemoFolders{dir.Join("game"), std::string()}));
    std::vector<std::string> names = {"spark_0.bmp", "smoke_0.bmp", "bubble2_0.bmp", "bubbles_0.bmp",
                                      "bubbles_1.bmp"};
    for (int i = 0; i < 10; ++i) names.push_back("shine_" + std::to_string(i) + ".bmp");
    for (int i = 0; i < 8; ++i) names.push_back("ex_" + std::to_string(i) + ".bmp");
    for (int i = 0; i < 6; ++i) names.push_back("airex_" + std::to_string(i) + ".bmp");
    EXPECT_FALSE(dir.Exists("game/scene_graphics/ex_8.bmp"));  // the frames end where the files do
    for (const std::string& name : names) {
        IDirect3DTexture8* t = nullptr;
        std::string path = dir.Join("game/scene_graphics/" + name);
        // The pictures go through the D3DX loader with opaque black as the colour key, which the
        // loader turns transparent. The check is an EXPECT, so one bad file does not hide the
        // others.
        EXPECT_EQ(D3DXCreateTextureFromFileExA(&device, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0,
                                               D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT,
                                               0xFF000000, nullptr, nullptr, &t),
                  D3D_OK)
            << name;
        if (t) t->Release();
    }
}

}  // namespace
