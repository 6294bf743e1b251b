// Ground shading: the weights' arithmetic, the light clamp's factors, the colour
// sums and recolouring, and the module over a map on the recording device: the
// device test, the grid's size and border, its upload, the partial update after an
// edit, the caustic stages, the rock and silt passes and the states put back.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/object/app_globals.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/ground/kor_ground.h"
#include "seafloor/ground/kor_ground_local.h"
#include "seafloor/seafloor_world.h"

namespace {

// Tests the ground shading in two layers. The first tests call the arithmetic directly on small
// arrays, with Weigh returning one byte plane each for caustic, rock and silt. The GroundTest ones
// build a flat map, switch a setting on and run KorGround_Frame, which prepares the weight grid
// and its textures; KorGround_Begin, KorGround_Layers and KorGround_End then set and restore the
// states of a fake device. The module keeps its state in the global g_ground, so SetUp and
// TearDown both release it.
struct Planes {
    std::vector<uint8_t> caustic, rock, silt;
};

// The heights are n rows of n corners, so h must hold n * n of them: the planes are sized from h,
// but the weighting is told n. With no mask, every corner counts as ground.
Planes Weigh(const std::vector<float>& h, int n, float sea, const std::vector<uint8_t>* mask = nullptr) {
    Planes p{std::vector<uint8_t>(h.size()), std::vector<uint8_t>(h.size()), std::vector<uint8_t>(h.size())};
    EXPECT_EQ(KorGround_Weights(h.data(), mask ? mask->data() : nullptr, n, sea, p.caustic.data(), p.rock.data(),
                                p.silt.data()),
              1);
    return p;
}

TEST(GroundWeights, FlatGroundNearTheSurfaceTakesTheFullCausticAndNoLayers) {
    std::vector<float> h(16 * 16, 0.0f);
    Planes p = Weigh(h, 16, 50.0f);
    for (size_t i = 0; i < h.size(); ++i) {
        ASSERT_EQ(p.caustic[i], 255);
        ASSERT_EQ(p.rock[i], 0);
        ASSERT_EQ(p.silt[i], 0);
    }
}

TEST(GroundWeights, DeepFlatGroundHalvesTheCaustic) {
    std::vector<float> h(8 * 8, -40.0f);  // 90 below a sea at 50
    Planes p = Weigh(h, 8, 50.0f);
    EXPECT_EQ(p.caustic[27], 128);
    // With the surface at 50, depths of 50, 70 and 90 give factors of 1, 0.75 and 0.5. Here 0.75 *
    // 255 + 0.5 is 191.75, which the cast cuts to 191.
    std::vector<float> mid(8 * 8, -20.0f);  // 70 below: f = 0.5
    EXPECT_EQ(Weigh(mid, 8, 50.0f).caustic[27], (uint8_t)(0.75 * 255 + 0.5));
}

TEST(GroundWeights, SteepFacesAreRockAndHollowsSilt) {
    const int n = 15;
    std::vector<float> h((size_t)n * n, 0.0f);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) h[(size_t)r * n + c] = c < 7 ? 0.0f : 6.0f * (float)(c - 6);  // a cliff
    Planes p = Weigh(h, n, 50.0f);
    // Corner 10 stands between heights 18 and 30: a rise of 12 over two tiles of 3 units is the
    // slope of 2. Column 2 has flat ground on both sides.
    EXPECT_EQ(p.rock[7 * n + 10], 255) << "slope 2 a unit";
    EXPECT_EQ(p.rock[7 * n + 2], 0);
    std::vector<float> pit((size_t)n * n, 0.0f);
    pit[7 * n + 7] = -8.0f;  // five levels down
    Planes q = Weigh(pit, n, 50.0f);
    // The exact silt value is left open and just has to be above zero. Corner (2, 2) is five rows
    // and columns from the pit, too far to count as a hollow.
    EXPECT_GT(q.silt[7 * n + 7], 0);
    EXPECT_EQ(q.silt[2 * n + 2], 0);
}

TEST(GroundWeights, FillerCornersAndBadInput) {
    std::vector<float> h(4 * 4, -500.0f);
    std::vector<uint8_t> mask(16, 0);
    // All 16 corners lie 550 below the surface, but corner 5 alone is marked as ground. It takes
    // the deep value 128, while corner 0 is filler and gets 255 whatever its height.
    mask[5] = 1;
    Planes p = Weigh(h, 4, 50.0f, &mask);
    EXPECT_EQ(p.caustic[0], 255);
    EXPECT_EQ(p.caustic[5], 128);
    // Comparisons with NAN are false, so a plain range clamp can let it through to the byte cast,
    // where the result is undefined.
    std::vector<float> nan(4 * 4, NAN);
    Planes q = Weigh(nan, 4, 50.0f);
    EXPECT_EQ(q.rock[5], 0) << "not a number weighs nothing";
    // One byte is enough because the two refused calls must return 0 before writing anything; a 4
    // by 4 plane would need 16.
    uint8_t out[1];
    EXPECT_EQ(KorGround_Weights(h.data(), nullptr, 0, 50.0f, out, out, out), 0);
    EXPECT_EQ(KorGround_Weights(nullptr, nullptr, 4, 50.0f, out, out, out), 0);
    // A caller may leave out planes it doesn't want: with all three null the call still succeeds.
    EXPECT_EQ(KorGround_Weights(h.data(), nullptr, 4, 50.0f, nullptr, nullptr, nullptr), 1);
}

TEST(GroundLight, FactorsKeepTheSunAndAmbientAtFull) {
    const float ambient[3] = {0.5f, 0.2f, 0.9f}, diffuse[3] = {1.0f, 0.5f, 0.0f};
    float f[3];
    // The factor is the room left above the ambient divided by the diffuse: red gives (1 - 0.5) /
    // 1 = 0.5. Green reaches 0.7 and needs no dimming. Blue would divide by zero and takes 1
    // instead.
    KorGround_LightScale(ambient, diffuse, 1.0f, f);
    EXPECT_FLOAT_EQ(f[0], 0.5f);
    EXPECT_FLOAT_EQ(f[1], 1.0f) << "0.2 + 0.5 stays below full";
    EXPECT_FLOAT_EQ(f[2], 1.0f) << "no diffuse light";
    // The third argument scales the diffuse light, so red now reaches 0.5 + 0.04 = 0.54 and keeps
    // its full sun.
    KorGround_LightScale(ambient, diffuse, 0.04f, f);
    EXPECT_FLOAT_EQ(f[0], 1.0f) << "a low sun";
    // Ambient alone is over full here, and (1 - 1.5) / 1 would be -0.5. A negative factor would
    // take light away, so it stops at 0.
    const float bright[3] = {1.5f, 1.5f, 1.5f};
    KorGround_LightScale(bright, diffuse, 1.0f, f);
    EXPECT_FLOAT_EQ(f[0], 0.0f) << "held at 0";
}

TEST(GroundColours, SumsAndRecolouring) {
    // Two rows of two texels, pitch 12 bytes (one spare texel a row).
    uint32_t texels[6] = {0xFF102030u, 0xFF405060u, 0xDEADBEEFu, 0x00000000u, 0x00FFFFFFu, 0x12345678u};
    double sums[3] = {0, 0, 0};
    // The pitch is in bytes, so the third word of each row has to be skipped. The result counts
    // texels, and the black one counts too although it adds nothing to the sums.
    EXPECT_EQ(KorGround_SumColour(texels, 2, 2, 12, sums), 4);
    EXPECT_DOUBLE_EQ(sums[0], 0x10 + 0x40 + 0x00 + 0xFF);
    EXPECT_DOUBLE_EQ(sums[2], 0x30 + 0x60 + 0x00 + 0xFF);
    EXPECT_EQ(KorGround_SumColour(nullptr, 2, 2, 12, sums), 0);
    uint32_t t[2] = {0x00808080u, 0x00404040u};
    const double target[3] = {100.0, 50.0, 200.0};
    // Each texel's brightness over the mean scales the target. 0x80 is 128, a ratio of 1, giving
    // 100, 50, 200 or 6432C8; 0x40 gives half of each. Alpha becomes FF although it came in as 0.
    KorGround_Recolour(t, 2, 1, 8, target, 128.0, 1.0, 1.0);
    EXPECT_EQ(t[0], 0xFF6432C8u);  // brightness equal to the mean: the target
    EXPECT_EQ(t[1], 0xFF321964u);  // half the mean: half the target
    uint32_t u[1] = {0x00FFFFFFu};
    // A mean of 0 would divide by zero. Held at 1, the white texel gets 255 times the target, far
    // past a byte, so each channel must stop at FF.
    KorGround_Recolour(u, 1, 1, 4, target, 0.0, 2.0, 1.0);  // mean held at 1
    EXPECT_EQ(u[0], 0xFFFFFFFFu) << "clamped";
}

// The sides are powers of two and stay at 64 even for a map of 2 tiles. A map of 61 tiles has 62
// corners, which 64 would hold, yet it gets 256: the rest is border around the map.
TEST(GroundGrid, SideAndOffsetForTheMapSizes) {
    EXPECT_EQ(kor_ground::GridSide(61), 256);
    EXPECT_EQ(kor_ground::GridSide(254), 1024);
    EXPECT_EQ(kor_ground::GridSide(20), 64);
    EXPECT_EQ(kor_ground::GridSide(2), 64);
}

class GroundTest : public SeafloorTest {
protected:
    // The base SetUp comes first because app must exist before its flags are set.
    // KorGround_Release keeps the grid, so FreeGrid is needed as well to start with nothing
    // weighed.
    void SetUp() override {
        SeafloorTest::SetUp();
        KorGround_RegisterSettings();
        KorGround_Release();
        kor_ground::FreeGrid();
        app->dwBehaviorFlags = 0x80;
        g_bTerrainHW = 1;
        g_bCaustics = 1;
        g_bMainLight = 1;
        g_nCausticFrame = 0;
        // These limits let the device test pass. A test that wants a refusal lowers one of them
        // before its first frame with the setting on.
        device.caps.MaxTextureBlendStages = 8;
        device.caps.MaxSimultaneousTextures = 8;
        device.caps.TextureOpCaps = 0x801e;
        device.caps.MaxTextureWidth = device.caps.MaxTextureHeight = 2048;
    }
    // KorGround_End goes first, while the textures and the app still exist, and the base TearDown
    // goes last.
    void TearDown() override {
        KorGround_End(app.get());
        KorGround_Release();
        kor_ground::FreeGrid();
        for (auto& t : caustics) t->Release();
        // The array came from calloc, so it goes back through free, which accepts null when a test
        // made no frames. Clearing the pointer and the count keeps the base TearDown from seeing a
        // freed array.
        free(app->apCausticTextures);
        app->apCausticTextures = nullptr;
        app->nCausticTextures = 0;
        g_bCaustics = 0;
        g_bTerrainHW = 0;
        SeafloorTest::TearDown();
    }
    // The search moves on by one character after a hit, so overlapping matches count separately.
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    // Call this once in a test: a second call would overwrite the array pointer and leak the first
    // array. The reference from each CreateTexture is released through the caustics vector, and
    // the app's array adds none.
    void CausticFrames(int count) {
        app->apCausticTextures = (IDirect3DTexture8**)calloc((size_t)count, sizeof(IDirect3DTexture8*));
        for (int i = 0; i < count; ++i) {
            IDirect3DTexture8* t = nullptr;
            device.CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t);
            app->apCausticTextures[i] = t;
            caustics.push_back(t);
        }
        app->nCausticTextures = count;
    }
    // The index is 0 for caustic, 1 for rock and 2 for silt, as in grid.apPlanes. The cast holds
    // because the fake device makes these textures; the pointer is null after KorGround_Release
    // until a frame makes them again.
    KorFakeTexture* Weight(int k) { return static_cast<KorFakeTexture*>(kor_ground::g_ground.apWeights[k]); }
    std::vector<IDirect3DTexture8*> caustics;
};

TEST_F(GroundTest, OffByDefaultAndWithoutTheRightDevice) {
    FlatMap(21, 0);
    KorGround_Frame(app.get());
    EXPECT_FALSE(kor_ground::g_ground.grid.bExists);
    EXPECT_EQ(KorGround_Begin(app.get()), 0);
    KorSet_SetInt("graphics.terrain_caustics", 1);
    // This refusal must not use up the one test per device: the 3 stages line expected below can
    // be logged because the caps are still tested at a later frame.
    app->dwBehaviorFlags = 0x20;  // software vertex processing
    KorGround_Frame(app.get());
    EXPECT_FALSE(kor_ground::g_ground.grid.bExists);
    app->dwBehaviorFlags = 0x80;
    device.caps.MaxTextureBlendStages = 3;
    KorGround_Frame(app.get());
    KorGround_Frame(app.get());
    EXPECT_FALSE(kor_ground::g_ground.grid.bExists);
    EXPECT_EQ(Count(ExitLog(), "terrain ground: 3 stages, 8 textures, ops 0000801e: not supported, off\n"), 1)
        << "tested once per device: " << ExitLog();
    EXPECT_EQ(KorGround_Begin(app.get()), 0);
}

TEST_F(GroundTest, TheGridCoversTheMapWithAFadedBorderAndUploadsEveryLevel) {
    FlatMap(20, 0);
    KorSet_SetInt("graphics.terrain_caustics", 1);
    KorGround_Frame(app.get());
    const kor_ground::Grid& g = kor_ground::g_ground.grid;
    ASSERT_TRUE(g.bExists);
    EXPECT_EQ(g.nSide, 64);
    // A map of 20 tiles has 21 corners a side, and (64 - 21) / 2 rounds down to 21.
    EXPECT_EQ(g.nOffset, 21);
    std::string log = ExitLog();
    EXPECT_NE(log.find("terrain ground: 8 stages, 8 textures, ops 0000801e: on\n"), std::string::npos) << log;
    EXPECT_NE(log.find("terrain ground: weights over 64 x 64 corners, map at 21\n"), std::string::npos) << log;
    for (int k = 0; k < 3; ++k) {
        KorFakeTexture* t = Weight(k);
        ASSERT_NE(t, nullptr);
        // Halving 64 down to 1 takes six steps, which with the full size makes seven levels.
        EXPECT_EQ(t->levels.size(), 7u);
        EXPECT_EQ(t->nFormat, D3DFMT_A8R8G8B8);
        EXPECT_EQ(t->nPool, D3DPOOL_MANAGED);
        EXPECT_FALSE(kor_ground::g_ground.abUpload[k]);
    }
    // The weight stands in all four channels, so 255 reads as FFFFFFFF. Level 6 is the single
    // texel that sums up the whole plane.
    uint32_t texel = 0;
    memcpy(&texel, Weight(0)->levels[0].bytes.data(), 4);
    EXPECT_EQ(texel, 0xFFFFFFFFu) << "the outermost corner: caustic 255";
    memcpy(&texel, Weight(1)->levels[6].bytes.data(), 4);
    EXPECT_EQ(texel, 0u) << "no rock anywhere on a flat map";
    // Map corners and the border.
    EXPECT_EQ(g.apPlanes[0][(size_t)(21 + 5) * 64 + 21 + 5], 255);
    // Clamped addressing repeats the outermost texels over the ground beyond the grid, so the edge
    // must hold values that change nothing: full caustic, no rock and no silt.
    for (int c = 0; c < 64; ++c) {
        ASSERT_EQ(g.apPlanes[0][c], 255);
        ASSERT_EQ(g.apPlanes[1][c], 0);
        ASSERT_EQ(g.apPlanes[2][(size_t)63 * 64 + c], 0);
    }
    // Nothing changed: no new work.
    device.ClearLog();
    KorGround_Frame(app.get());
    EXPECT_EQ(device.Count("Texture.LockRect"), 0);
}

TEST_F(GroundTest, AnEditUpdatesTheWeightsAroundTheMapOnly) {
    FlatMap(20, 0);
    KorSet_SetInt("graphics.terrain_caustics", 1);
    KorGround_Frame(app.get());
    const kor_ground::Grid& g = kor_ground::g_ground.grid;
    // The heights are written straight into the vertices, so KorGround_TerrainChanged has to tell
    // the module before the next frame.
    for (int c = 0; c <= 20; ++c) Corner(10, c).vPos[1] = -60.0f;  // a deep row across the map
    KorGround_TerrainChanged();
    device.ClearLog();
    KorGround_Frame(app.get());
    // The log covers both frames, so the one line is the first build's; the edit must go through
    // the partial update, which doesn't log it.
    EXPECT_EQ(Count(ExitLog(), "weights over"), 1) << "no second full build";
    EXPECT_EQ(g.apPlanes[0][(size_t)(21 + 10) * 64 + 21 + 5], 128) << "110 below the sea";
    EXPECT_GT(device.Count("Texture.LockRect"), 0) << "uploaded again";
}

TEST_F(GroundTest, ANewMapSizeRebuildsTheGrid) {
    FlatMap(20, 0);
    KorSet_SetInt("graphics.terrain_caustics", 1);
    KorGround_Frame(app.get());
    FlatMap(61, 0);
    KorGround_Frame(app.get());
    EXPECT_EQ(kor_ground::g_ground.grid.nSide, 256);
    // 61 tiles have 62 corners, and (256 - 62) / 2 is 97.
    EXPECT_EQ(kor_ground::g_ground.grid.nOffset, 97);
    EXPECT_NE(ExitLog().find("weights over 256 x 256 corners, map at 97"), std::string::npos);
}

TEST_F(GroundTest, CausticWeightingSetsItsStagesAndEndPutsEverythingBack) {
    FlatMap(20, 0);
    CausticFrames(2);
    KorSet_SetInt("graphics.terrain_caustics", 1);
    // These values differ from the ones KorGround_Begin sets, so the checks after KorGround_End
    // can tell a restored state from one left behind.
    device.SetRenderState(D3DRS_TEXTUREFACTOR, 0x11223344u);
    device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device.SetTextureStageState(4, D3DTSS_COLOROP, D3DTOP_ADD);
    KorGround_Frame(app.get());
    // The result matches the two stages taken by the weighted caustic: its weight in stage 0 and
    // the caustic frame in stage 1.
    ASSERT_EQ(KorGround_Begin(app.get()), 2);
    // Mid grey changes nothing under MODULATE2X, as 128 / 255 doubled is about 1. Where the
    // caustic is blended towards it, the ground keeps its own colour.
    EXPECT_EQ(device.RenderState(D3DRS_TEXTUREFACTOR), 0x80808080u);
    EXPECT_EQ(device.textures[0], kor_ground::g_ground.apWeights[0]);
    EXPECT_EQ(device.textures[1], app->apCausticTextures[0]);
    EXPECT_EQ((device.stageStates[{1, D3DTSS_COLOROP}]), (DWORD)D3DTOP_BLENDCURRENTALPHA);
    EXPECT_EQ((device.stageStates[{0, D3DTSS_ADDRESSU}]), (DWORD)D3DTADDRESS_CLAMP);
    EXPECT_EQ((device.stageStates[{2, D3DTSS_COLOROP}]), (DWORD)D3DTOP_MODULATE2X);
    // A disabled stage ends the chain. Without this the ADD left in stage 4 could still act on the
    // ground.
    EXPECT_EQ((device.stageStates[{4, D3DTSS_COLOROP}]), (DWORD)D3DTOP_DISABLE);
    const D3DMATRIX& grid = device.transforms[D3DTS_TEXTURE0];
    EXPECT_FLOAT_EQ(grid._11, 1.0f / 64.0f);
    // The offset is 21 corners plus half a texel, so a corner falls on a texel's centre: column 5
    // maps to 26.5 / 64, the middle of texel 26. Direct3D takes the shift of a two-part coordinate
    // from the third row.
    EXPECT_FLOAT_EQ(grid._31, 21.5f / 64.0f);
    KorGround_End(app.get());
    EXPECT_EQ(device.RenderState(D3DRS_TEXTUREFACTOR), 0x11223344u);
    EXPECT_EQ((device.stageStates[{0, D3DTSS_COLOROP}]), (DWORD)D3DTOP_MODULATE);
    EXPECT_EQ((device.stageStates[{4, D3DTSS_COLOROP}]), (DWORD)D3DTOP_ADD);
    EXPECT_EQ(device.textures[0], nullptr);
}

TEST_F(GroundTest, WithCausticsSwitchedOffBeginLeavesTheOrdinarySetUp) {
    FlatMap(20, 0);
    CausticFrames(1);
    KorSet_SetInt("graphics.terrain_caustics", 1);
    g_bCaustics = 0;
    KorGround_Frame(app.get());
    EXPECT_EQ(KorGround_Begin(app.get()), 0);
    EXPECT_TRUE(kor_ground::g_ground.bSaved) << "saved for the layers all the same";
    KorGround_End(app.get());
    g_bCaustics = 1;
    // Frame 5 of 1 would read past the end of the array, so KorGround_Begin has to check the
    // number and decline.
    g_nCausticFrame = 5;  // past the frames
    EXPECT_EQ(KorGround_Begin(app.get()), 0);
}

TEST_F(GroundTest, MissingRockOrSiltLeavesTheLayersOffWithALine) {
    FlatMap(20, 0);
    KorSet_SetInt("graphics.terrain_layers", 1);
    snprintf(g_szLandTextures, sizeof g_szLandTextures, "Tx_D2_");
    KorGround_Frame(app.get());
    // The second frame must not try the load again, or the line would appear twice.
    KorGround_Frame(app.get());
    EXPECT_EQ(Count(ExitLog(), "terrain ground: cannot load tx_at1_1.bmp or Tx_c2_1.bmp, no rock and silt\n"), 1)
        << ExitLog();
    // A failure is remembered for one land set. Another set picks another rock texture, so the
    // load is tried and reported afresh.
    snprintf(g_szLandTextures, sizeof g_szLandTextures, "Tx_c_");
    KorGround_Frame(app.get());
    EXPECT_NE(ExitLog().find("cannot load tx_d2_1.bmp or Tx_c2_1.bmp"), std::string::npos);
    int calls = 0;
    // The callback has no captures, so it can't reach the local count except through a static
    // pointer, which is set anew on each run.
    static int* s_calls;
    s_calls = &calls;
    KorGround_Begin(app.get());
    KorGround_Layers(app.get(), [](CMyD3DApplication*) { ++*s_calls; });
    EXPECT_EQ(calls, 0);
    g_szLandTextures[0] = '\0';
}

TEST_F(GroundTest, RockAndSiltAreDrawnOverTheGroundInTwoPasses) {
    FlatMap(20, 0);
    CausticFrames(1);
    KorSet_SetInt("graphics.terrain_layers", 1);
    KorSet_SetInt("graphics.terrain_caustics", 1);
    KorGround_Frame(app.get());
    // As a successful load leaves them for this land set.
    auto& s = kor_ground::g_ground;
    IDirect3DTexture8* rock = nullptr;
    IDirect3DTexture8* silt = nullptr;
    device.CreateTexture(8, 8, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &rock);
    device.CreateTexture(8, 8, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &silt);
    s.pRock = rock;
    s.pSilt = silt;
    s.bLayerFailed = false;
    // The recording callback has no captures either, so what it needs must be static. The list is
    // emptied here and before each case.
    static std::vector<IDirect3DBaseTexture8*> s_seen;
    static KorFakeDevice* s_device;
    s_seen.clear();
    s_device = &device;
    // With no caustic, a layer and its weight take stages 0 and 1. An unweighted caustic moves the
    // weight on to stage 2. A weighted one fills 0 and 1 itself and pushes the pair to 2 and 3.
    struct Case {
        int caustics, weighting;
        DWORD layerStage, weightStage;
    } cases[] = {{0, 0, 0, 1}, {1, 0, 0, 2}, {1, 1, 2, 3}};
    for (const Case& k : cases) {
        g_bCaustics = k.caustics;
        KorSet_SetInt("graphics.terrain_caustics", k.weighting ? 1 : 0);
        s_seen.clear();
        KorGround_Begin(app.get());
        KorGround_Layers(app.get(), [](CMyD3DApplication*) {
            s_seen.push_back(s_device->textures[0]);
            s_seen.push_back(s_device->textures[1]);
            s_seen.push_back(s_device->textures[2]);
            s_seen.push_back(s_device->textures[3]);
        });
        // Two passes record four stages each. Rock is drawn first in entries 0 to 3, and silt
        // follows from entry 4.
        ASSERT_EQ(s_seen.size(), 8u) << k.caustics << k.weighting;
        EXPECT_EQ(s_seen[k.layerStage], rock);
        EXPECT_EQ(s_seen[k.weightStage], s.apWeights[1]);
        EXPECT_EQ(s_seen[4 + k.layerStage], silt);
        EXPECT_EQ(s_seen[4 + k.weightStage], s.apWeights[2]);
        // The alpha test stays on after KorGround_Layers returns; KorGround_End is what puts it
        // back.
        EXPECT_EQ(device.RenderState(D3DRS_ALPHAFUNC), (DWORD)D3DCMP_GREATEREQUAL);
        KorGround_End(app.get());
        EXPECT_EQ(device.RenderState(D3DRS_ALPHAFUNC), 0u) << "put back";
    }
}

TEST_F(GroundTest, TheLightClampDimsTheMaterialUntilEnd) {
    FlatMap(20, 0);
    KorSet_SetInt("graphics.terrain_shading", 1);
    D3DMATERIAL8 m;
    memset(&m, 0, sizeof m);
    m.Diffuse.r = m.Diffuse.g = m.Diffuse.b = 1.0f;
    m.Ambient.r = m.Ambient.g = m.Ambient.b = 1.0f;
    device.SetMaterial(&m);
    device.SetRenderState(D3DRS_AMBIENT, 0x00404040u);
    app->sunLight.Ambient.r = app->sunLight.Ambient.g = app->sunLight.Ambient.b = 0.25f;
    app->sunLight.Diffuse.r = app->sunLight.Diffuse.g = app->sunLight.Diffuse.b = 1.0f;
    app->sunLight.Direction.y = -1.0f;
    KorGround_Light(app.get());
    // The scene's ambient 0x40 adds to the sun's: 0.25 + 64 / 255 is about 0.501. That leaves
    // about 0.499 for the diffuse light, with the sun straight overhead.
    EXPECT_NEAR(device.material.Diffuse.r, 1.0f - (0.25f + 64.0f / 255.0f), 1e-5);
    // A second call must not dim the dimmed material again, which would give about 0.249.
    KorGround_Light(app.get());
    EXPECT_NEAR(device.material.Diffuse.r, 1.0f - (0.25f + 64.0f / 255.0f), 1e-5) << "once";
    KorGround_End(app.get());
    EXPECT_FLOAT_EQ(device.material.Diffuse.r, 1.0f);
    g_bMainLight = 0;
    KorGround_Light(app.get());
    EXPECT_FLOAT_EQ(device.material.Diffuse.r, 1.0f) << "not at night";
}

TEST_F(GroundTest, ChangingTheShadingRecomputesTheNormalsAtTheNextFrame) {
    FlatMap(20, 0);
    Corner(5, 6).vPos[1] = 3.0f;
    // This leaves normals from before the setting changed, so the match below shows that the frame
    // itself recomputed them.
    App_UpdateTerrainNormals(app.get());
    KorSet_SetInt("graphics.terrain_shading", 1);
    KorGround_Frame(app.get());
    std::vector<float> heights(21 * 21);
    for (int i = 0; i < 21 * 21; ++i) heights[(size_t)i] = app->pTerrainVertices[i].vPos[1];
    float want[3];
    KorGround_Normal(heights.data(), 21, 5, 5, want);
    EXPECT_FLOAT_EQ(Corner(5, 5).vNormal[0], want[0]);
    // The neighbours at 0 and 3 are 6 units apart, a slope of 0.5, and -0.5 / sqrt(1.25) is
    // -0.447.
    EXPECT_NEAR(want[0], -0.447f, 1e-3);
}

TEST_F(GroundTest, DeviceLossReleasesTheTexturesAndTheNextFrameMakesThemAgain) {
    FlatMap(20, 0);
    KorSet_SetInt("graphics.terrain_caustics", 1);
    KorGround_Frame(app.get());
    // The planes live in ordinary memory and outlast the device's textures. The next frame tests
    // the device and uploads again, but needn't weigh the map.
    KorGround_Release();
    EXPECT_EQ(kor_ground::g_ground.apWeights[0], nullptr);
    EXPECT_TRUE(kor_ground::g_ground.grid.bExists) << "the grid stays";
    device.ClearLog();
    KorGround_Frame(app.get());
    EXPECT_NE(kor_ground::g_ground.apWeights[0], nullptr);
    EXPECT_EQ(Count(ExitLog(), ": on\n"), 2) << "tested again";
    EXPECT_EQ(Count(ExitLog(), "weights over"), 1) << "not weighed again";
}

TEST_F(GroundTest, AFailedUploadIsTriedAgain) {
    FlatMap(20, 0);
    KorSet_SetInt("graphics.terrain_caustics", 1);
    device.Fail("LockRect");
    KorGround_Frame(app.get());
    // The flag is cleared by a successful upload alone. While it stands, KorGround_Begin declines,
    // so the ground isn't drawn with an unfilled weight texture.
    EXPECT_TRUE(kor_ground::g_ground.abUpload[0]);
    EXPECT_EQ(KorGround_Begin(app.get()), 0);
    device.Heal();
    KorGround_Frame(app.get());
    EXPECT_FALSE(kor_ground::g_ground.abUpload[0]);
}

}  // namespace
