// Drawing buildings on the recording device: the instance's world transform, its
// clocks, the tweened, sign and glow passes, the boxes, the tool cursors and the
// mouse cursor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/buildings/buildings_draw.h"
#include "app/models/building_models.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/harness/colony_harness.h"
#include "colony/layers/layers.h"
#include "colony/tools/tool_state.h"
#include "fakes/fake_d3d8.h"
#include "fixtures/seafloor_map.h"
#include "fixtures/model_files.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"

namespace {

// Eight floats make 32 bytes, the layout of the box vertex buffer that SetUp creates: position,
// normal and one texture coordinate pair.
struct BoxVertex {
    float pos[3], normal[3], u, v;
};

// The fixture joins a small colony map, model files in a temporary folder and a device that
// records its calls. A test writes its files, places buildings, runs a pass and then reads the
// recorded draws, the state log or the tile's fields. Several passes use what BuildingPass leaves
// behind, such as loaded models and camera distances, so it comes first where a test needs them.
class BuildingsDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        KorTestModel_Folders(dir);
        KorTestColony_Begin();
        ASSERT_EQ(KorTestColony_MakeMap(KOR_TEST_MAP_SIZE), 1);
        KorTestModel_AppBegin(&app, &device);
        // The vertices are the corners of the tiles, one more than the tiles on each side: 4 tiles
        // a side would need 25.
        app.nTerrainVertices = (KOR_TEST_MAP_SIZE + 1) * (KOR_TEST_MAP_SIZE + 1);
        app.pTerrainVertices =
            static_cast<TerrainVertex*>(calloc((size_t)app.nTerrainVertices, sizeof(TerrainVertex)));
        App_BuildTerrainVertices(&app);
        // The sizes follow from what is drawn: 256 bytes hold the 8 corners of a box at 32 bytes
        // each, 48 bytes hold 24 indices of 16 bits for its 12 edges, and 128 bytes hold the 4
        // corners of a screen quad.
        ASSERT_EQ(device.CreateVertexBuffer(256, 0, 0x112, D3DPOOL_SYSTEMMEM, &app.pBoxVB), D3D_OK);
        ASSERT_EQ(device.CreateIndexBuffer(48, 0, D3DFMT_INDEX16, D3DPOOL_SYSTEMMEM, &app.pBoxIB), D3D_OK);
        ASSERT_EQ(device.CreateVertexBuffer(128, 0, 0x1C4, D3DPOOL_SYSTEMMEM, &app.pScreenQuadVB), D3D_OK);
        app.sunLight.Direction = {0, -1, 0};
        app.dwTweenShader = 7;  // a declaration handle
        app.mtrlInactive.Emissive = {0.1f, 0.1f, 0.1f, 0};
        app.mtrlInactiveNoSupply.Emissive = {0.1f, 0.2f, 0.1f, 0};
        g_bMainLight = 1;
        g_nRenderMode = 0;
        g_bInteriorView = 0;
        g_fEffectsViewDistance = 100.0f;
        g_fKorSeaLevel = 200.0f;
        g_fMoney = 100000.0f;
        g_nPlaceRotation = 0;
        // A tile is 3 units wide, so the centre of tile n lies at 3 * n + 1.5. This eye stands
        // outside the map and looks at the centre of row 10, column 10, at 31.5 on both axes.
        Eye(31.5f, 12.0f, -10.0f, 31.5f, 0.0f, 31.5f);
    }
    void TearDown() override {
        KorTestModel_AppEnd(&app);
        App_Release(app.pBoxVB);
        App_Release(app.pBoxIB);
        App_Release(app.pScreenQuadVB);
        KorTestMap_Free(&app);
        g_ppMapRows = nullptr;
        KorTestColony_End();
        // The tests change these two globals, so they are put back here and do not carry over into
        // the next test.
        g_nCursorMode = 0;
        g_nSelectedBuilding = -1;
    }
    static void Eye(float x, float y, float z, float ax, float ay, float az) {
        g_fCamera0 = x, g_fCamera1 = y, g_fCamera2 = z;
        g_fCamera3 = ax, g_fCamera4 = ay, g_fCamera5 = az;
        g_fCamera6 = 0;
    }
    // A failed assertion leaves only this helper, not the test that called it; the test goes on
    // with the failure recorded.
    void Write(const std::string& name, const std::string& bytes) { ASSERT_TRUE(KorTestModel_Write(dir, name, bytes)); }
    // A type "<model>" of one tile with a body, a tween, a sign with n frames and a
    // glow, placed finished at (row, col).
    int AnimatedType(const char* model, int signFrames, int nightFrames) {
        const std::string m = model;
        Write(m + ".x", KorTestModel_Box(-1.4f, 1.4f, 0, 1.5f, -1.4f, 1.4f));
        Write(m + ".bmp", KorTestModel_Picture(0x808080));
        // The two poses get different values, 1 and 1.2, so the tween has two distinct ends.
        Write(m + "a1.x", KorTestModel_Quad(1, 1));
        Write(m + "a2.x", KorTestModel_Quad(1, 1.2f));
        Write(m + "d.x", KorTestModel_Quad(1, 0.5f));
        Write(m + "s.x", KorTestModel_Quad(1, 0.6f));
        Write(m + "t.x", KorTestModel_Quad(1, 0.7f));
        // Each frame gets its own grey, 0x101010, then 0x202020 and so on, so the pictures differ
        // from one another.
        for (int i = 0; i < signFrames; ++i) Write(m + "d" + std::to_string(i) + ".bmp", KorTestModel_Picture(0x101010u * (i + 1)));
        Write(m + "s0.bmp", KorTestModel_Picture(0xFF0000));
        for (int i = 0; i < nightFrames; ++i) Write(m + "n" + std::to_string(i) + ".bmp", KorTestModel_Picture(0x202020u * (i + 1)));
        return KorTestColony_AddType(model, 1, 100);
    }
    // The building pass over every instance of every type, as the frame runs it.
    void BuildingPass() {
        float look[3] = {g_fCamera3 - g_fCamera0, g_fCamera4 - g_fCamera1, g_fCamera5 - g_fCamera2};
        // The direction is brought to length 1 by dividing by its length, so the eye and the
        // look-at point must not coincide.
        const float n = std::sqrt(look[0] * look[0] + look[1] * look[1] + look[2] * look[2]);
        for (float& c : look) c /= n;
        for (int i = 0; i < g_nBuildings; ++i) {
            Building* b = g_ppBuildings[i];
            if (b->nPlaced < 1) continue;
            // Models load on the first pass that finds the type placed, so a test has to write the
            // model files before that pass.
            if (!b->bModelsLoaded) CMyD3DApplication_LoadBuildingModels(&app, i);
            // The body texture is set once for the type, ahead of its instances; a finished
            // instance is drawn with it.
            device.SetTexture(0, b->pTexture);
            for (int j = 0; j < b->nPlaced; ++j)
                CMyD3DApplication_DrawBuildingInstance(&app, i, &b->pPositions[j], KorLayer_PosTile(&b->pPositions[j]),
                                                       look);
        }
    }
    // The first number in a recorded draw is the Direct3D primitive type: 2 is a line list, 4 a
    // triangle list and 6 a triangle fan. A prefix without the number therefore takes wire boxes
    // and models alike, while "DrawIndexedPrimitive 4" leaves the wire boxes out.
    std::vector<KorFakeDraw> Draws(const std::string& prefix) const {
        std::vector<KorFakeDraw> out;
        for (const KorFakeDraw& d : device.draws)
            if (d.line.rfind(prefix, 0) == 0) out.push_back(d);
        return out;
    }
    // The one box buffer is shared and rewritten, so this gives the corners of the latest box;
    // read them before the next box is drawn.
    std::vector<BoxVertex> BoxVertices() const {
        return static_cast<KorFakeVertexBuffer*>(app.pBoxVB)->As<BoxVertex>();
    }
    // The 16 floats are compared row by row from _11 on, which puts the translation at elements 12
    // to 14.
    static void ExpectMatrix(const D3DMATRIX& m, const float* want) {
        const float* got = &m._11;
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << "element " << i;
    }

    KorTestDir dir;
    // Members are destroyed in reverse order, so app goes before the device it was given.
    KorFakeDevice device;
    CMyD3DApplication app;
};

TEST_F(BuildingsDrawTest, AVisibleInstanceIsDrawnWithItsWorldMatrixAndAStageScaledToItsFootprint) {
    const int type = AnimatedType("dome", 1, 1);
    ASSERT_EQ(KorTestColony_Place(type, 8, 10, 0, 1), 1);
    ASSERT_EQ(KorTestColony_Place(type, 8, 13, 0, 1), 1);
    Write("c0.x", KorTestModel_Box(-1.5f, 1.5f, 0, 1.6f, -1.5f, 1.5f));
    Write("c0.bmp", KorTestModel_Picture(0x00FF00));
    CMyD3DApplication_LoadConstructionModels(&app);
    // Phase 0 turns the second building back into a construction site, which shows stage model 0
    // instead of its own body.
    KorTestColony_Tile(8, 13)->nBuildPhase = 0;
    device.draws.clear();
    BuildingPass();

    MapTile* t = KorTestColony_Tile(8, 10);
    EXPECT_EQ(t->bVisible, 1);
    EXPECT_NEAR(t->mWorld[12], 31.5f, 1e-4) << "the loader placed the instance on its tile";
    // Row 8 has its centre at z 25.5, which is 35.5 from the eye at z -10, and the eye is 12
    // higher: about 37.5 units in all.
    EXPECT_NEAR(t->fCameraDistance, std::sqrt(12.0f * 12.0f + 35.5f * 35.5f), 1e-3);
    const std::vector<KorFakeDraw> draws = Draws("DrawIndexedPrimitive");
    ASSERT_EQ(draws.size(), 2u);
    ExpectMatrix(draws[0].world, t->mWorld);
    const Building* b = KorTestColony_Type(type);
    EXPECT_EQ(draws[0].texture0, b->pTexture);
    // The stage model of one tile by one level, stretched to the type's size.
    const MapTile* built = KorTestColony_Tile(8, 13);
    D3DXMATRIX scale, placed, want;
    // The stage model fills one tile of 3 units, so each factor is the type's size divided by 3: a
    // size of 9 gives 3.
    D3DXMatrixScaling(&scale, b->fSizeX * 0.33333334f, b->fHeight * 0.33333334f, b->fSizeZ * 0.33333334f);
    memcpy(&placed, built->mWorld, sizeof placed);
    // The scale comes first in the product, so the model is stretched about its own origin. The
    // other order would stretch its place on the map too.
    D3DXMatrixMultiply(&want, &scale, &placed);
    ExpectMatrix(draws[1].world, &want._11);
    EXPECT_EQ(draws[1].texture0, app.apConstructionModels[0]->pTexture);
    EXPECT_EQ(draws[1].line, "DrawIndexedPrimitive 4 0 8 0 12");
}

TEST_F(BuildingsDrawTest, OnlyNearOrTopViewInstancesInTheViewConeAreDrawn) {
    const int type = AnimatedType("dome", 1, 1);
    ASSERT_EQ(KorTestColony_Place(type, 10, 10, 0, 1), 1);
    Eye(31.5f, 5.0f, 20.0f, 31.5f, 5.0f, 0.0f);  // looking away, 11 units off
    BuildingPass();
    EXPECT_EQ(KorTestColony_Tile(10, 10)->bVisible, 1) << "within 14 units horizontally";
    // The tile's centre at z 31.5 is now 28.5 units away and behind the eye, so neither the
    // distance nor the view cone lets it through.
    Eye(31.5f, 5.0f, 60.0f, 31.5f, 5.0f, 100.0f);  // looking away, far
    BuildingPass();
    EXPECT_EQ(KorTestColony_Tile(10, 10)->bVisible, 0);
    // The camera is left where it was, so only the render mode can bring the building back.
    g_nRenderMode = 1;
    BuildingPass();
    EXPECT_EQ(KorTestColony_Tile(10, 10)->bVisible, 1) << "the top view draws everything";
}

TEST_F(BuildingsDrawTest, AnimationRunsByTimeAndStopsWithTheDarkMaterialWhenNotWorking) {
    const int type = AnimatedType("mill", 1, 1);
    ASSERT_EQ(KorTestColony_Place(type, 8, 10, 0, 1), 1);
    ASSERT_EQ(KorTestColony_Place(type, 8, 12, 0, 0), 1);
    MapTile* working = KorTestColony_Tile(8, 10);
    MapTile* idle = KorTestColony_Tile(8, 12);
    g_tNow = 1000;
    BuildingPass();
    EXPECT_FLOAT_EQ(working->fAnimPhase, 0.02f);
    EXPECT_FLOAT_EQ(idle->fAnimPhase, 0.0f);
    // Only 20 ms have passed since the last step, so the phase stays. At 1031 it is 31 ms, and one
    // more step of 0.02 is added.
    g_tNow = 1020;
    BuildingPass();
    EXPECT_FLOAT_EQ(working->fAnimPhase, 0.02f) << "a step every 30 ms";
    g_tNow = 1031;
    BuildingPass();
    EXPECT_FLOAT_EQ(working->fAnimPhase, 0.04f);

    working->fAnimPhase = 1.0f;
    device.draws.clear();
    CMyD3DApplication_DrawAnimatedBuildings(&app);
    // Both buildings are drawn in the order they were placed, so the first entry is the working
    // one and the second the idle one.
    const std::vector<KorFakeDraw> tweens = Draws("DrawIndexedPrimitive");
    ASSERT_EQ(tweens.size(), 2u);
    // The tween factor of the last draw is the idle one's; the log holds both.
    std::vector<std::string> factors;
    for (const std::string& line : device.Log())
        if (line.rfind("SetRenderState 170 ", 0) == 0) factors.push_back(line);
    ASSERT_EQ(factors.size(), 2u);
    float first;
    // The log shows the float's bits in hexadecimal after a prefix of 19 characters, so they are
    // parsed as an integer and copied back into a float.
    const uint32_t bits = (uint32_t)std::stoul(factors[0].substr(19), nullptr, 16);
    memcpy(&first, &bits, sizeof first);
    // The sine is moved from -1..1 to 0..1: phase 1 gives about 0.92. By the same rule the idle
    // building at phase 0 would give 0.5, so the 0 expected for it below is a case of its own.
    EXPECT_NEAR(first, (std::sin(1.0f) + 1) * 0.5f, 1e-6);
    EXPECT_EQ(factors[1], "SetRenderState 170 0x0") << "an idle building does not tween";
    EXPECT_FLOAT_EQ(tweens[1].material.Emissive.r, 0.1f) << "and is drawn dark";
    EXPECT_EQ(device.RenderState(D3DRS_VERTEXBLEND), (DWORD)D3DVBF_DISABLE);

    // Without the tween declaration (a lost device) nothing is tweened.
    app.dwTweenShader = 0;
    device.draws.clear();
    CMyD3DApplication_DrawAnimatedBuildings(&app);
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(BuildingsDrawTest, NightFramesCycleByTimeAndAModelWithoutFramesShowsNone) {
    const int type = AnimatedType("lamp", 1, 3);
    ASSERT_EQ(KorTestColony_Place(type, 8, 10, 0, 1), 1);
    MapTile* t = KorTestColony_Tile(8, 10);
    g_bMainLight = 0;
    g_tNow = 5000;
    BuildingPass();
    const Building* b = KorTestColony_Type(type);
    ASSERT_EQ(b->nNightFrames, 3);
    EXPECT_EQ(t->nNightFrame, 1);
    EXPECT_EQ(device.textures[1], b->ppNightFrames[1]);
    // Three frames in 2000 ms leave each about 667 ms. After 600 ms the frame is still 1; at 5700,
    // after 700 ms, it moves on to 2.
    g_tNow = 5600;
    BuildingPass();
    EXPECT_EQ(t->nNightFrame, 1) << "three frames in 2 seconds";
    g_tNow = 5700;
    BuildingPass();
    EXPECT_EQ(t->nNightFrame, 2);

    // Released models have no frames at all: nothing is cycled or divided.
    Buildings_ReleaseDeviceObjects();
    const float look[3] = {0, 0, 1};
    // The instance is drawn directly, because BuildingPass loads the models again when it finds
    // them not loaded. The two passes after it have no result to compare; they only have to get
    // through without models.
    CMyD3DApplication_DrawBuildingInstance(&app, type, &KorTestColony_Type(type)->pPositions[0], t, look);
    EXPECT_EQ(device.textures[1], nullptr);
    CMyD3DApplication_DrawAnimatedBuildings(&app);
    CMyD3DApplication_DrawBuildings(&app);
}

TEST_F(BuildingsDrawTest, SignsStepThroughTheirFramesAndTheSecondSignAndGlowFadeWithDistance) {
    const int type = AnimatedType("shop", 4, 1);
    ASSERT_EQ(KorTestColony_Place(type, 8, 10, 0, 1), 1);
    ASSERT_EQ(KorTestColony_Place(type, 8, 14, 0, 0), 1);
    MapTile* t = KorTestColony_Tile(8, 10);
    MapTile* idle = KorTestColony_Tile(8, 14);
    // The idle sign starts on frame 2, so the 0 expected later shows that the pass sets it back.
    idle->nSignFrame = 2;
    g_tNow = 10000;
    // This pass loads the models and stores the camera distance from which the fades below are
    // worked out.
    BuildingPass();
    device.draws.clear();
    CMyD3DApplication_DrawSigns(&app);
    const Building* b = KorTestColony_Type(type);
    EXPECT_EQ(t->nSignFrame, 1);
    EXPECT_EQ(idle->nSignFrame, 0) << "an idle sign shows its first frame";
    std::vector<KorFakeDraw> signs = Draws("DrawIndexedPrimitive");
    ASSERT_EQ(signs.size(), 2u);
    EXPECT_EQ(signs[0].texture0, b->models.ppSignFrames[1]);
    ExpectMatrix(signs[0].world, t->mWorld);
    // With four frames a step takes 2000 / 4.1, about 488 ms: 400 ms after the last step is too
    // early, 500 ms is enough.
    g_tNow = 10400;  // under 2000 / 4.1 ms later
    CMyD3DApplication_DrawSigns(&app);
    EXPECT_EQ(t->nSignFrame, 1);
    g_tNow = 10500;
    CMyD3DApplication_DrawSigns(&app);
    EXPECT_EQ(t->nSignFrame, 2);

    device.ClearLog();
    CMyD3DApplication_DrawSecondSigns(&app);
    // The fade falls in a straight line to 0 at the effects view distance of 100. At about 37.5
    // units it is 0.625 * 255, cut to 159 or 0x9f.
    const int f = (int)((1 - t->fCameraDistance / 100.0f) * 255);
    char want[64];
    // Multiplying by 0x01010101 copies the byte into all four channels, so 0x9f becomes
    // 0x9f9f9f9f. State 60 is the texture factor.
    snprintf(want, sizeof want, "SetRenderState 60 0x%x", (unsigned)f * 0x01010101u);
    EXPECT_NE(std::find(device.Log().begin(), device.Log().end(), std::string(want)), device.Log().end()) << want;
    g_bMainLight = 0;
    device.ClearLog();
    CMyD3DApplication_DrawBuildings(&app);
    // The night glow takes a fifth of the fade already cut to a whole number: 159 * 0.2 is 31.8,
    // cut to 31 or 0x1f.
    snprintf(want, sizeof want, "SetRenderState 60 0x%x", (unsigned)(int)((float)f * 0.2f) * 0x01010101u);
    EXPECT_NE(std::find(device.Log().begin(), device.Log().end(), std::string(want)), device.Log().end())
        << "the glow is dimmed by night: " << want;
    // A pass that left depth writing off would change the draws after it, so the state has to be
    // on again.
    EXPECT_EQ(device.RenderState(D3DRS_ZWRITEENABLE), (DWORD)TRUE);
}

TEST_F(BuildingsDrawTest, ThePlacementBoxIsGreenOnAGoodSiteRedOverABuildingAndMovedInsideTheMap) {
    const int type = AnimatedType("hut", 1, 1);
    const int other = AnimatedType("wall", 1, 1);
    ASSERT_EQ(CMyD3DApplication_LoadBuildingModels(&app, other), 1);
    ASSERT_EQ(KorTestColony_Place(other, 4, 4, 0, 1), 1);
    g_nSelectedBuilding = type;
    D3DXVECTOR3 p;
    device.draws.clear();
    CMyD3DApplication_DrawPlacementBox(&app, &p, 10, 10);
    ASSERT_FALSE(device.draws.empty());
    EXPECT_EQ(device.draws[0].line, "DrawIndexedPrimitive 2 0 8 0 12");
    EXPECT_FLOAT_EQ(device.draws[0].material.Emissive.g, 1.0f);
    EXPECT_FLOAT_EQ(device.draws[0].material.Emissive.r, 0.1f);
    EXPECT_EQ(device.draws[1].line, "DrawPrimitive 6 0 2") << "filled";

    device.draws.clear();
    CMyD3DApplication_DrawPlacementBox(&app, &p, 4, 4);
    ASSERT_FALSE(device.draws.empty());
    EXPECT_FLOAT_EQ(device.draws[0].material.Emissive.r, 1.0f) << "over a building that may not be built over";

    // Row 30 and column 25 lie past the map. The one-tile box moves to the last tile, and p
    // receives that tile's corner, not its centre.
    CMyD3DApplication_DrawPlacementBox(&app, &p, 30, 25);
    EXPECT_FLOAT_EQ(p.x, 3.0f * (KOR_TEST_MAP_SIZE - 1));
    EXPECT_FLOAT_EQ(p.z, 3.0f * (KOR_TEST_MAP_SIZE - 1));
    const std::vector<BoxVertex> v = BoxVertices();
    // Corner 0 is the lower end on both ground axes, corner 2 the upper end, and corner 4 lies
    // above corner 0.
    EXPECT_FLOAT_EQ(v[2].pos[0], 3.0f * KOR_TEST_MAP_SIZE) << "the box ends at the map's edge";
}

TEST_F(BuildingsDrawTest, TheSelectionBoxFramesTheWholeBuildingAndSnapsTheCursorToItsOrigin) {
    // The body is 8.8 units wide and 5.8 deep, a little under 3 and 2 tiles of 3 units, and so
    // takes up 3 columns and 2 rows.
    Write("hall.x", KorTestModel_Box(-4.4f, 4.4f, 0, 2.0f, -2.9f, 2.9f));  // 3 columns by 2 rows
    const int type = KorTestColony_AddType("hall", 1, 100);
    ASSERT_EQ(CMyD3DApplication_LoadBuildingModels(&app, type), 1);
    ASSERT_EQ(KorTestColony_Place(type, 4, 6, 0, 1), 1);
    // From its origin at row 4, column 6 the hall covers rows 4 to 5 and columns 6 to 8, so this
    // cursor is on the tile farthest from the origin.
    g_fCursorTileRow = 5;
    g_fCursorTileCol = 8;
    D3DXVECTOR3 p;
    CMyD3DApplication_DrawSelectionBox(&app, &p, 5, 8);
    EXPECT_EQ(g_fCursorTileRow, 4.0f);
    EXPECT_EQ(g_fCursorTileCol, 6.0f);
    const std::vector<BoxVertex> v = BoxVertices();
    // Columns 6 to 8 span x from 6 * 3 = 18 to 9 * 3 = 27, and rows 4 to 5 span z from 12 to 18.
    EXPECT_FLOAT_EQ(v[0].pos[0], 18.0f);
    EXPECT_FLOAT_EQ(v[2].pos[0], 27.0f);
    EXPECT_FLOAT_EQ(v[0].pos[2], 12.0f);
    EXPECT_FLOAT_EQ(v[2].pos[2], 18.0f);
    EXPECT_NEAR(v[4].pos[1] - v[0].pos[1], 2.2f, 1e-5);
    ASSERT_FALSE(device.draws.empty());
    EXPECT_EQ(device.draws.back().line, "DrawIndexedPrimitive 2 0 8 0 12") << "a wire box, not filled";
}

TEST_F(BuildingsDrawTest, EachCursorModeDrawsItsToolAndTheCursorTileStaysInsideTheMap) {
    for (const char* tool : {"raise", "lower", "demolish", "hunting"}) {
        ASSERT_TRUE(dir.WriteFile(std::string("game/other_graphics/") + tool + ".x", KorTestModel_Quad(1, 0)));
    }
    CMyD3DApplication_LoadConstructionModels(&app);
    struct Case {
        int mode;
        int fans;       // tile highlights
        int lines;      // wire boxes
        int models;     // tool models
    };
    // Mode 0 draws nothing, and -1 draws its model without a tile highlight. The cursor tile is
    // brought back onto the map in every case, mode 0 included.
    const Case cases[] = {{0, 0, 0, 0}, {-1, 0, 0, 1}, {2, 1, 0, 1}, {-2, 1, 0, 1}, {3, 1, 0, 1}};
    for (const Case& c : cases) {
        g_nCursorMode = c.mode;
        g_fCursorTileRow = 30;  // a larger map's tile
        g_fCursorTileCol = 3;
        device.draws.clear();
        CMyD3DApplication_DrawToolCursor(&app);
        EXPECT_EQ(g_fCursorTileRow, (float)(KOR_TEST_MAP_SIZE - 1)) << "mode " << c.mode;
        EXPECT_EQ((int)Draws("DrawPrimitive 6").size(), c.fans) << "mode " << c.mode;
        EXPECT_EQ((int)Draws("DrawIndexedPrimitive 4").size(), c.models) << "mode " << c.mode;
    }
    // The highlighted tile on the last row and column is the last tile.
    CMyD3DApplication_DrawTileCursor(&app, KOR_TEST_MAP_SIZE + 5, KOR_TEST_MAP_SIZE);
    const std::vector<BoxVertex> v = BoxVertices();
    EXPECT_FLOAT_EQ(v[0].pos[0], 3.0f * (KOR_TEST_MAP_SIZE - 1));
    EXPECT_FLOAT_EQ(v[2].pos[2], 3.0f * KOR_TEST_MAP_SIZE);
    // The normal is the reverse of the light direction (0, -1, 0) from SetUp, so the highlight is
    // fully lit.
    EXPECT_FLOAT_EQ(v[0].normal[1], 1.0f) << "facing the sun";
}

TEST_F(BuildingsDrawTest, TheMouseCursorIsAQuadAtTheMousePosition) {
    app.nMouseX = 100;
    app.nMouseY = 50;
    device.draws.clear();
    CMyD3DApplication_DrawCursor(&app);
    // These vertices are already in screen pixels, with no world transform. At 32 bytes each, four
    // of them fill the 128-byte quad buffer.
    struct Screen {
        float x, y, z, rhw;
        DWORD diffuse, specular;
        float u, v;
    };
    const std::vector<Screen> q = static_cast<KorFakeVertexBuffer*>(app.pScreenQuadVB)->As<Screen>();
    EXPECT_FLOAT_EQ(q[0].x, 100.0f);
    // The size is a share of an 800 by 600 screen: 15.2 pixels wide and 24 high, so the far corner
    // lies at 115.2, 74.
    EXPECT_FLOAT_EQ(q[2].x, 100.0f + 0.019f * 800);
    EXPECT_FLOAT_EQ(q[2].y, 50.0f + 0.04f * 600);
    EXPECT_FLOAT_EQ(q[1].u, 1.0f);
    EXPECT_EQ(q[0].diffuse, 0xFFFFFFFFu);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].line, "DrawPrimitive 6 0 2");
    // What the cursor leaves set applies to the draws that follow, so depth test and lighting are
    // checked after it.
    EXPECT_EQ(device.RenderState(D3DRS_ZFUNC), (DWORD)D3DCMP_LESSEQUAL);
    EXPECT_EQ(device.RenderState(D3DRS_LIGHTING), (DWORD)TRUE);
}

}  // namespace
