// Drawing the objects on the recording device: the model pass draws every part of the
// objects in view with their own world matrices and skips the rest, the camera inside
// an object and the distant objects inside buildings get their own states, frames
// advance by the clock, night textures go on stage 1, the additive pass fades with
// the distance, and the outer land's decor is drawn by the same model pass.
#include "creatures/objects_fixture.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "colony/services/app_state.h"
#include "creatures/model_files.h"
#include "creatures/models/object_models.h"
#include "creatures/services/object_services.h"
#include "fakes/fake_d3d8.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"

namespace {

// A handle value for the log to show: the tween test looks for it to see that the shader passed in
// was the one set.
const uint32_t kTweenShader = 0x5151;

// Places objects before a fixed camera, runs one of the two draw passes and reads the fake device.
// Its log tells which states held at a given draw, its draw list keeps matrix and texture, and its
// state tables show what was left after the pass.
class ObjectDrawTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        files = std::make_unique<KorModelFiles>(dir);
        // The types differ in the feature each one tests: fish has two texture frames, sub has
        // none but animates at speed 20, crew stands inside a building, and spark has particles in
        // place of a model.
        Types("[OBJECT_BEGIN] [MODEL_NAME] fish [OBJECT_TYPE] 1 [NO_TEXTURES] 2\n"
              "[OBJECT_BEGIN] [MODEL_NAME] sub [OBJECT_TYPE] 1 [NO_TEXTURES] 0 [ANIMATION_SPEED] 20\n"
              "[OBJECT_BEGIN] [MODEL_NAME] lamp [OBJECT_TEXTURE] lamp\n"
              "[OBJECT_BEGIN] [MODEL_NAME] crew [INSIDE_BUILDING] 1\n"
              "[OBJECT_BEGIN] [MODEL_NAME] rays [OBJECT_TEXTURE] rays\n"
              "[OBJECT_BEGIN] [MODEL_NAME] spark [USE_PARTICLES] 1\n");
        files->Box("fish.x", 1, 1, 1);
        for (const char* t : {"texture_0.bmp", "texture_1.bmp", "texture_0_n.bmp", "lamp_0.bmp", "rays_0.bmp"})
            files->Texture(t);
        // The sub has five model files but gives four draws, because sub_a1 and sub_a2 are the two
        // key frames of one tweened part. Their heights of 1 and 2 make them differ.
        files->Box("sub.x", 10, 2, 10);
        files->Box("sub_r.x", 1, 1, 1);
        files->Box("sub_a1.x", 1, 1, 1);
        files->Box("sub_a2.x", 1, 2, 1);
        files->Box("sub_d.x", 1, 1, 1);
        files->Box("lamp_t.x", 1, 1, 1);
        files->Box("lamp_s.x", 1, 1, 1);
        // Four frame textures, from which the loader must count nSign2Frames as 4.
        for (int i = 0; i < 4; ++i) files->Texture("lamp_s_" + std::to_string(i) + ".bmp");
        files->Box("crew.x", 1, 1, 1);
        files->Box("rays_t.x", 1, 1, 1);
        // The store receives the address of the device pointer, so pDevice has to be a member that
        // lives as long as the store uses it.
        store.ppDevice = &pDevice;
        // These settings are globals and outlive a test, so each test starts by setting them
        // again. The view distance of 180 is the divisor in the glow's fade, and the polygon count
        // has to start at 0 for its sum to be checked.
        g_nRenderMode = 0;
        g_bMainLight = 1;
        g_bCaustics = 1;
        g_fEffectsViewDistance = 180.0f;
        g_nPolyCount = 0;
        // The eye at (30, 10, 0) looking along +z.
        g_fCamera0 = 30.0f, g_fCamera1 = 10.0f, g_fCamera2 = 0.0f;
        g_fCamera3 = 30.0f, g_fCamera4 = 10.0f, g_fCamera5 = 30.0f;
    }
    void TearDown() override {
        // The device objects go first, while the store and the fake device still exist; the base
        // class is taken down last.
        TerrainObjects_DeleteDeviceObjects(&store);
        files.reset();
        ObjectsTest::TearDown();
    }
    // An object placed with its matrix and its visibility for this camera.
    TerrainObject* At(const char* model, float x, float y, float z, float yaw = 0.0f) {
        TerrainObject* o = Make(model, x, y, z);
        // The yaw has to be set before the matrix is built, or the object would be drawn unturned.
        o->fYaw = yaw;
        TerrainObject_UpdateMatrix(o, 1);
        TerrainObject_UpdateVisibility(o, &store);
        return o;
    }
    // An object that is visible at a given distance, wherever the camera is.
    TerrainObject* Seen(const char* model, float distance) {
        TerrainObject* o = At(model, 30, 10, 20);
        // Overrides what At worked out, so a test can choose the distance freely. The next
        // visibility update would replace both values.
        o->bVisible = 1;
        o->fCameraDistance = distance;
        return o;
    }
    void Models() {
        // Emptied before each pass, so that StateAtDraw and the draw indices refer to this pass
        // alone. The eye passed to the pass is the same as in the camera globals.
        device.ClearLog();
        device.draws.clear();
        TerrainObjects_DrawModels(&store, &shader, 0, 0, 1, 30, 10, 0);
    }
    void Additive() {
        device.ClearLog();
        device.draws.clear();
        TerrainObjects_Draw(&store, &shader, 0, 0, 1, 30, 10, 0);
    }
    // Compares all 16 floats bit for bit, which works where the pass hands on the object's matrix
    // unchanged. The rotor's computed matrix needs a tolerance instead.
    static bool SameMatrix(const D3DMATRIX& m, const float* world) { return memcmp(&m, world, 64) == 0; }
    int DrawsWith(const float* world) const {
        int n = 0;
        for (const KorFakeDraw& d : device.draws) n += SameMatrix(d.world, world) ? 1 : 0;
        return n;
    }
    // The value of a render or stage state (line prefix "SetRenderState 27") when the
    // draw'th draw call was made; -1 when it had not been set since the log began.
    long StateAtDraw(int draw, const std::string& prefix) const {
        // Walks the log in call order and keeps the latest value of the state until it meets the
        // wanted draw. The result is thus what held during that draw, even if the pass resets the
        // state later.
        long value = -1;
        int seen = 0;
        for (const std::string& line : device.Log()) {
            if (line.rfind("DrawIndexedPrimitive", 0) == 0 && seen++ == draw) return value;
            // The added space keeps "SetRenderState 2" from matching "SetRenderState 27". Values
            // are read as hexadecimal.
            if (line.rfind(prefix + " ", 0) == 0) value = std::strtol(line.c_str() + prefix.size() + 1, nullptr, 16);
        }
        return value;
    }
    // Gives the value left after the pass, where StateAtDraw gives the one during a draw.
    DWORD Stage(DWORD stage, D3DTEXTURESTAGESTATETYPE s) { return device.stageStates[{stage, (DWORD)s}]; }
    // Builds the prefix in the log's form from the state's number, as Ts does with the stage in
    // front.
    static std::string Rs(D3DRENDERSTATETYPE s) { return "SetRenderState " + std::to_string((int)s); }
    static std::string Ts(int stage, D3DTEXTURESTAGESTATETYPE s) {
        return "SetTextureStageState " + std::to_string(stage) + " " + std::to_string((int)s);
    }

    KorFakeDevice device;
    IDirect3DDevice8* pDevice = &device;
    uint32_t shader = kTweenShader;
    std::unique_ptr<KorModelFiles> files;
};

TEST_F(ObjectDrawTest, objects_in_view_are_drawn_with_their_matrices_and_the_rest_skipped) {
    // The eye is at z 0 and looks along +z, so these three stand 20 in front, 30 behind and 200 in
    // front. The sub is turned by 0.5 so that its matrix is more than a shift.
    TerrainObject* ahead = At("fish", 30, 10, 20);
    TerrainObject* behind = At("fish", 30, 10, -30);
    TerrainObject* beyond = At("fish", 30, 10, 200);
    TerrainObject* sub = At("sub", 33, 10, 40, 0.5f);
    TerrainObject* spark = At("spark", 30, 10, 25);
    ASSERT_EQ(ahead->bVisible, 1);
    ASSERT_EQ(behind->bVisible, 0);
    ASSERT_EQ(beyond->bVisible, 0);
    ASSERT_EQ(sub->bVisible, 1);
    ASSERT_EQ(spark->bVisible, 1);
    Models();
    // The fish: its main part; the sub: main, rotor, tween and sign parts.
    ASSERT_EQ(device.draws.size(), 5u);
    EXPECT_EQ(DrawsWith(ahead->pmWorld), 1);
    EXPECT_EQ(DrawsWith(behind->pmWorld), 0);
    EXPECT_EQ(DrawsWith(beyond->pmWorld), 0);
    EXPECT_TRUE(SameMatrix(device.draws[1].world, sub->pmWorld));
    // A triangle list of 8 vertices and 12 triangles, which is one box. Five such draws give the
    // polygon count of 60 below.
    EXPECT_EQ(device.draws[1].line, "DrawIndexedPrimitive 4 0 8 0 12");
    // The rotor turns by the object's animation phase.
    D3DXMATRIX turn, turned;
    D3DXMatrixRotationY(&turn, sub->fAnimPhase);
    // The turn comes first in the product, so the rotor spins about its own axis before the world
    // matrix places it. In the other order it would swing around the world's origin.
    D3DXMatrixMultiply(&turned, &turn, reinterpret_cast<const D3DXMATRIX*>(sub->pmWorld));
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR((&device.draws[2].world._11)[i], (&turned._11)[i], 1e-5f) << i;
    EXPECT_TRUE(SameMatrix(device.draws[3].world, sub->pmWorld));
    EXPECT_EQ(g_nPolyCount, 5 * 12);
    EXPECT_EQ(Type("spark")->bModelsLoaded, 0);  // particles only: nothing to draw
    // The pass's states are put back afterwards.
    EXPECT_EQ(device.RenderState(D3DRS_ALPHABLENDENABLE), (DWORD)FALSE);
    EXPECT_EQ(device.RenderState(D3DRS_ALPHATESTENABLE), (DWORD)FALSE);
    EXPECT_EQ(device.textures[0], nullptr);
}

TEST_F(ObjectDrawTest, tweened_part_blends_two_key_frames_on_the_vertex_shader) {
    TerrainObject* sub = At("sub", 30, 10, 40);
    sub->fTweenPhase = 0.0f;
    // Sets the last step back by half a second, so one pass has a known time to catch up.
    sub->tTweenStep = (int)g_tNow - 500;
    Models();
    // 500 ms at speed 20: the phase grows by 0.5.
    EXPECT_FLOAT_EQ(sub->fTweenPhase, 0.5f);
    // Draw 2 is the tweened part, after the main part and the rotor.
    EXPECT_EQ(StateAtDraw(2, "SetVertexShader"), (long)kTweenShader);
    EXPECT_EQ(StateAtDraw(2, Rs(D3DRS_VERTEXBLEND)), (long)D3DVBF_TWEENING);
    EXPECT_EQ(StateAtDraw(2, Rs(D3DRS_SOFTWAREVERTEXPROCESSING)), (long)TRUE);
    float blend;
    const DWORD bits = (DWORD)StateAtDraw(2, Rs(D3DRS_TWEENFACTOR));
    // The render state carries the bits of a float in a DWORD, so they are copied, not converted.
    memcpy(&blend, &bits, 4);
    // The sine is moved from the range -1 to 1 into 0 to 1. For a phase of 0.5 that is (0.479 + 1)
    // / 2, about 0.74.
    EXPECT_NEAR(blend, (std::sin(0.5f) + 1.0f) * 0.5f, 1e-6f);
    // The tween states must be off again afterwards, or later draws would be blended as well.
    EXPECT_EQ(device.RenderState(D3DRS_VERTEXBLEND), (DWORD)D3DVBF_DISABLE);
    EXPECT_EQ(device.RenderState(D3DRS_SOFTWAREVERTEXPROCESSING), (DWORD)FALSE);
    EXPECT_EQ(device.streams[1].second, 24u);
    EXPECT_EQ(device.streams[2].second, 8u);
}

TEST_F(ObjectDrawTest, camera_inside_an_object_draws_it_added_unfogged_over_everything) {
    // At 7 the camera counts as inside the sub, and at 8 below it no longer does.
    TerrainObject* sub = Seen("sub", 7.0f);
    Models();
    EXPECT_EQ(StateAtDraw(0, Rs(D3DRS_SRCBLEND)), (long)D3DBLEND_SRCCOLOR);
    EXPECT_EQ(StateAtDraw(0, Rs(D3DRS_DESTBLEND)), (long)D3DBLEND_ONE);
    EXPECT_EQ(StateAtDraw(0, Rs(D3DRS_FOGENABLE)), (long)FALSE);
    // The depth test passes everywhere, so the object shows over what was drawn before. LESSEQUAL
    // has to be back after the pass.
    EXPECT_EQ(StateAtDraw(0, Rs(D3DRS_ZFUNC)), (long)D3DCMP_ALWAYS);
    EXPECT_EQ(device.RenderState(D3DRS_ZFUNC), (DWORD)D3DCMP_LESSEQUAL);
    EXPECT_EQ(device.RenderState(D3DRS_FOGENABLE), (DWORD)TRUE);
    sub->fCameraDistance = 8.0f;
    Models();
    EXPECT_EQ(StateAtDraw(0, Rs(D3DRS_SRCBLEND)), (long)D3DBLEND_SRCALPHA);
    // -1 means that the pass did not touch the depth test at all for an ordinary object.
    EXPECT_EQ(StateAtDraw(0, Rs(D3DRS_ZFUNC)), -1L);
    // A tagged object is never treated so.
    snprintf(sub->szTag, sizeof sub->szTag, "d1");
    sub->fCameraDistance = 7.0f;
    Models();
    EXPECT_EQ(StateAtDraw(0, Rs(D3DRS_SRCBLEND)), (long)D3DBLEND_SRCALPHA);
}

TEST_F(ObjectDrawTest, objects_inside_buildings_fade_with_the_distance) {
    // 0x7D is 125, repeated in all four channels. The factor reaches 0 at a distance of 30 and
    // stays there at 45 instead of going below it.
    const struct { float distance; long factor; } cases[] = {{25.0f, 0x7D7D7D7D}, {30.0f, 0}, {45.0f, 0}};
    TerrainObject* crew = Seen("crew", 0.0f);
    for (const auto& c : cases) {
        crew->fCameraDistance = c.distance;
        Models();
        EXPECT_EQ(StateAtDraw(0, Rs(D3DRS_TEXTUREFACTOR)), c.factor) << c.distance;
        EXPECT_EQ(StateAtDraw(0, Ts(0, D3DTSS_COLORARG2)), (long)D3DTA_TFACTOR) << c.distance;
        EXPECT_EQ(StateAtDraw(0, Rs(D3DRS_SRCBLEND)), (long)D3DBLEND_INVDESTCOLOR) << c.distance;
        // Checked in each round, since the next draw would otherwise take its colour from the
        // factor.
        EXPECT_EQ(Stage(0, D3DTSS_COLORARG2), (DWORD)D3DTA_DIFFUSE);
    }
    crew->fCameraDistance = 20.0f;
    Models();
    // At 20 the object is still drawn the normal way, so no factor is set.
    EXPECT_EQ(StateAtDraw(0, Rs(D3DRS_TEXTUREFACTOR)), -1L);
}

TEST_F(ObjectDrawTest, texture_frames_and_night_textures) {
    TerrainObject* fish = Seen("fish", 10.0f);
    // Starts the frame's clock now, so that the first pass keeps frame 0 and the step of 101 ms
    // moves to the next.
    fish->tTexFrame = (int)g_tNow;
    Models();
    EXPECT_EQ(fish->nTexFrame, 0);
    EXPECT_EQ(device.draws[0].texture0, Type("fish")->ppTextures[0]);
    g_tNow += 101;
    Models();
    EXPECT_EQ(fish->nTexFrame, 1);
    EXPECT_EQ(device.draws[0].texture0, Type("fish")->ppTextures[1]);
    // At night frame 0's night texture is added on stage 1, and stage 1 is off after.
    g_bMainLight = 0;
    g_tNow += 101;
    Models();
    // With two frames, the next one after 1 is 0 again. The night texture exists for frame 0 only,
    // so the check of stage 1 depends on this.
    ASSERT_EQ(fish->nTexFrame, 0);
    EXPECT_EQ(StateAtDraw(0, Ts(1, D3DTSS_COLOROP)), (long)D3DTOP_ADD);
    EXPECT_EQ(Stage(1, D3DTSS_COLOROP), (DWORD)D3DTOP_DISABLE);
    // A type without textures keeps the texture bound before, its frame at 0.
    g_bMainLight = 1;
    // Hidden, so that the sub's main part becomes draw 0 and no fish texture is bound before it.
    fish->bVisible = 0;
    TerrainObject* sub = Seen("sub", 50.0f);
    IDirect3DTexture8* before = Type("fish")->ppTextures[0];
    device.SetTexture(0, before);
    Models();
    EXPECT_EQ(device.draws[0].texture0, before);
    EXPECT_EQ(sub->nTexFrame, 0);
}

TEST_F(ObjectDrawTest, additive_pass_fades_glow_with_distance_and_cycles_the_second_sign) {
    TerrainObject* lamp = Seen("lamp", 90.0f);
    // The additive pass does not load models itself, so they are loaded by hand before it runs.
    TerrainObjects_LoadTypeModels(&store, TypeIndex("lamp"));
    ASSERT_EQ(Type("lamp")->models.nSign2Frames, 4);
    // Starts the sign's clock now, so the steps below count from a known moment.
    lamp->tSign2Frame = (int)g_tNow;
    Additive();
    ASSERT_EQ(device.draws.size(), 2u);  // glow and second sign
    EXPECT_EQ(StateAtDraw(0, Rs(D3DRS_TEXTUREFACTOR)), 0x73737373L);  // (1 - 90/180) x 230 = 115
    EXPECT_EQ(StateAtDraw(0, Rs(D3DRS_ZWRITEENABLE)), (long)FALSE);
    EXPECT_EQ(StateAtDraw(0, Rs(D3DRS_DESTBLEND)), (long)D3DBLEND_ONE);
    EXPECT_EQ(device.draws[0].texture0, Type("lamp")->ppTextures[0]);
    EXPECT_EQ(device.draws[1].texture0, Type("lamp")->models.ppSign2Frames[0]);
    EXPECT_EQ(device.RenderState(D3DRS_ZWRITEENABLE), (DWORD)TRUE);
    // Four frames: each shown for 500 ms.
    const struct { int after; int frame; } steps[] = {{400, 0}, {200, 1}, {400, 1}, {101, 2}};
    for (const auto& s : steps) {
        g_tNow += (DWORD)s.after;
        Additive();
        EXPECT_EQ(lamp->nSign2Frame, s.frame) << s.after;
        EXPECT_EQ(device.draws[1].texture0, Type("lamp")->models.ppSign2Frames[s.frame]);
    }
    lamp->fCameraDistance = 200.0f;
    Additive();
    // Beyond the view distance 1 - 200/180 is negative, and the factor must stop at 0 instead of
    // wrapping to a bright value.
    EXPECT_EQ(StateAtDraw(0, Rs(D3DRS_TEXTUREFACTOR)), 0L);
}

TEST_F(ObjectDrawTest, light_rays_are_added_by_day_only_and_unloaded_types_draw_nothing) {
    Seen("rays", 10.0f);
    Additive();
    EXPECT_TRUE(device.draws.empty());  // not loaded yet: the additive pass loads nothing
    EXPECT_EQ(Type("rays")->bModelsLoaded, 0);
    // This pass is run for its loading; the next additive pass then has the rays to draw.
    Models();  // the model pass loads it on sight
    ASSERT_EQ(Type("rays")->bModelsLoaded, 1);
    Additive();
    EXPECT_EQ(device.draws.size(), 1u);
    // The type stays loaded and the object visible, so the empty list comes from the missing
    // daylight alone.
    g_bMainLight = 0;
    Additive();
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(ObjectDrawTest, top_view_shows_no_object) {
    // The fish stands where the first test finds it visible, so it is the render mode that empties
    // both passes.
    g_nRenderMode = 1;
    At("fish", 30, 10, 20);
    At("lamp", 30, 10, 20);
    Models();
    Additive();
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(ObjectDrawTest, outer_decor_is_drawn_by_the_model_pass) {
    // A plain array outside the store, zeroed before each entry is constructed. The test owns it
    // and the matrices.
    TerrainObject decor[3] = {};
    for (TerrainObject& o : decor) {
        ASSERT_NE(TerrainObject_Construct(&o), nullptr);
        o.nType = TypeIndex("fish");
        o.lOwnerId = -1;
        // The pointer difference is the index, which puts the three at x 30, 33 and 36 so that
        // their matrices differ.
        o.vPos[0] = 30.0f + (float)(&o - decor) * 3.0f;
        o.vPos[2] = 20.0f;
        TerrainObject_UpdateMatrix(&o, 1);
        // Set by hand, since no visibility update runs for these objects.
        o.bVisible = 1;
    }
    // The third one stays within the count of 3, so two draws show that the flag is respected here
    // too.
    decor[2].bVisible = 0;
    device.draws.clear();
    TerrainObjects_DrawExtra(&store, decor, 3, &shader);
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_TRUE(SameMatrix(device.draws[0].world, decor[0].pmWorld));
    EXPECT_TRUE(SameMatrix(device.draws[1].world, decor[1].pmWorld));
    device.draws.clear();
    // A count of 0, a null array and a null store must each draw nothing.
    TerrainObjects_DrawExtra(&store, decor, 0, &shader);
    TerrainObjects_DrawExtra(&store, nullptr, 3, &shader);
    TerrainObjects_DrawExtra(nullptr, decor, 3, &shader);
    EXPECT_TRUE(device.draws.empty());
    // Each matrix was allocated for its object and is not released with the array, so it is freed
    // here.
    for (TerrainObject& o : decor) free(o.pmWorld);
}

}  // namespace
