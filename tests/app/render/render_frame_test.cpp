// The frame on the recording device: the device state a restore sets and puts back
// after a reset, the passes of a game frame in order, the title screen's timing and
// the declaration handles a lost device leaves stale.
#include <gtest/gtest.h>

#include <cstring>

#include "app/framework/framework.h"
#include "app/object/app_globals.h"
#include "app/render/render.h"
#include "app/render/render_world.h"
#include "colony/tools/tool_state.h"
#include "fixtures/scoped_env.h"
#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/map/map_tile.h"

namespace {

// Float render states travel through the device as the raw bits of a DWORD, so the bits are copied
// back; a cast would convert the integer's value instead.
float AsFloat(DWORD d) {
    float f;
    memcpy(&f, &d, sizeof f);
    return f;
}

class RenderFrame : public RenderWorld {
protected:
    // The restore itself draws when the warm-up is on, so log and draws are emptied afterwards and
    // a test counts just what follows. The states the device holds are kept. A failed ASSERT
    // leaves this helper, not the test that called it.
    void Restore() {
        ASSERT_EQ(CMyD3DApplication_RestoreDeviceObjects(a), S_OK);
        device.ClearLog();
        device.draws.clear();
    }
    void Render() { ASSERT_EQ(CMyD3DApplication_Render(a), S_OK); }
    // Builds a log line in the argument order of the Direct3D 8 call: primitive type, lowest
    // vertex, vertex count, first index, primitive count. Type 4 is a triangle list; the grid test
    // below uses 2, a line list.
    std::string Draw(int first, int verts, int start, int prims) const {
        return "DrawIndexedPrimitive 4 " + std::to_string(first) + " " + std::to_string(verts) + " " +
               std::to_string(start) + " " + std::to_string(prims);
    }
};

TEST_F(RenderFrame, RestoreSetsTransformsFilteringFogMaterialsAndLights) {
    Restore();
    EXPECT_EQ(device.RenderState(D3DRS_ZENABLE), 1u);
    EXPECT_EQ(device.RenderState(D3DRS_DITHERENABLE), 1u);
    EXPECT_EQ(device.RenderState(D3DRS_CULLMODE), (DWORD)D3DCULL_CCW);
    EXPECT_EQ(device.RenderState(D3DRS_AMBIENT), 0x666666u);
    EXPECT_EQ(device.RenderState(D3DRS_FOGTABLEMODE), (DWORD)D3DFOG_EXP2);
    EXPECT_EQ(device.RenderState(D3DRS_FOGVERTEXMODE), (DWORD)D3DFOG_NONE);
    EXPECT_EQ(device.RenderState(D3DRS_RANGEFOGENABLE), 0u);
    EXPECT_FLOAT_EQ(AsFloat(device.RenderState(D3DRS_FOGSTART)), 15.0f);
    EXPECT_FLOAT_EQ(AsFloat(device.RenderState(D3DRS_FOGEND)), 165.0f);
    // In EXP2 fog the part of an object's colour that remains is exp(-(distance x density)^2). At
    // 165 the product is 2.3, which leaves about half a percent.
    EXPECT_FLOAT_EQ(AsFloat(device.RenderState(D3DRS_FOGDENSITY)), 2.3f / 165.0f);
    EXPECT_EQ(device.RenderState(D3DRS_FOGCOLOR), 0xFF0060A0u);
    EXPECT_EQ(device.RenderState(D3DRS_ALPHAREF), 240u);
    EXPECT_FLOAT_EQ(AsFloat(device.RenderState(D3DRS_POINTSCALE_C)), 1.7f);
    EXPECT_EQ(device.RenderState(D3DRS_LIGHTING), 1u);
    // Linear filtering on both stages, anisotropic minification on stage 0 only.
    EXPECT_EQ(g_nFiltering, 3);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((device.stageStates[{0, D3DTSS_MINFILTER}]), (DWORD)D3DTEXF_ANISOTROPIC);
    EXPECT_EQ((device.stageStates[{1, D3DTSS_MINFILTER}]), (DWORD)D3DTEXF_LINEAR);
    EXPECT_EQ((device.stageStates[{0, D3DTSS_MAGFILTER}]), (DWORD)D3DTEXF_LINEAR);
    EXPECT_EQ((device.stageStates[{1, D3DTSS_MIPFILTER}]), (DWORD)D3DTEXF_LINEAR);
    EXPECT_FLOAT_EQ(AsFloat(device.stageStates[{0, D3DTSS_MIPMAPLODBIAS}]), -1.0f);
    EXPECT_EQ((device.stageStates[{1, D3DTSS_COLOROP}]), (DWORD)D3DTOP_DISABLE);

    EXPECT_FLOAT_EQ(device.material.Diffuse.a, 0.5f);
    EXPECT_FLOAT_EQ(device.material.Ambient.r, 0.5f);
    EXPECT_FLOAT_EQ(a->mtrlInactiveNoSupply.Emissive.g, 0.2f);
    // Presence is asserted before the lookups below, because operator[] on a map would add an
    // empty light and hide a missing one.
    ASSERT_EQ(device.lights.count(0), 1u);
    ASSERT_EQ(device.lights.count(1), 1u);
    EXPECT_EQ(device.lights[0].Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_EQ(device.lights[1].Type, D3DLIGHT_SPOT);
    EXPECT_FLOAT_EQ(device.lights[1].Range, 50.0f);
    EXPECT_EQ(device.lightEnabled[0], TRUE);
    EXPECT_EQ(device.lightEnabled.count(1), 0u);  // the spot is set, not switched on
    EXPECT_NE(a->dwTerrainShader, 0u);
    EXPECT_NE(a->dwTweenShader, 0u);
    EXPECT_NE(a->dwTerrainShader, a->dwTweenShader);
}

TEST_F(RenderFrame, WeakCapsGiveLinearVertexFogAndPointFiltering) {
    device.caps.TextureFilterCaps = 0;
    // Table fog stays in the caps while depth fog, dithering and the mipmap bias go. The restore
    // is expected to choose vertex fog all the same, so the table fog bit alone is not enough for
    // it.
    device.caps.RasterCaps = D3DPRASTERCAPS_FOGTABLE;
    // SetUp copied the caps into the application object earlier, so a change to the device's caps
    // has to be copied again before the restore.
    a->d3dCaps = device.caps;
    // Starts at 1 so that the 0 expected below shows the restore turned it off and did not merely
    // find it so.
    g_bDither = 1;
    Restore();
    EXPECT_EQ(g_nFiltering, 1);
    EXPECT_EQ(g_bDither, 0);
    EXPECT_FALSE(device.HasRenderState(D3DRS_DITHERENABLE));
    EXPECT_EQ((device.stageStates[{0, D3DTSS_MINFILTER}]), (DWORD)D3DTEXF_POINT);
    EXPECT_EQ(device.RenderState(D3DRS_FOGVERTEXMODE), (DWORD)D3DFOG_LINEAR);
    EXPECT_EQ(device.RenderState(D3DRS_FOGTABLEMODE), (DWORD)D3DFOG_NONE);
    EXPECT_EQ(device.RenderState(D3DRS_RANGEFOGENABLE), 1u);
}

TEST_F(RenderFrame, OnlyKorWarmupZeroSwitchesTheWarmUpOff) {
    const struct {
        const char* value;
        // Whether the warm-up is expected to run. Just the exact text "0" stops it: an unset
        // variable, "00" and "0x" all leave it on.
        bool warms;
    } cases[] = {{nullptr, true}, {"0", false}, {"00", true}, {"0x", true}};
    for (const auto& c : cases) {
        KorScopedEnv env("KOR_WARMUP", c.value);
        device.ClearLog();
        ASSERT_EQ(CMyD3DApplication_RestoreDeviceObjects(a), S_OK);
        // The 120-byte vertex buffer serves as the sign that the warm-up ran. Find returns -1
        // without one, so the comparison gives false for the "0" case.
        EXPECT_EQ(Find("CreateVertexBuffer 120") >= 0, c.warms) << (c.value ? c.value : "unset");
        if (c.warms) {
            // Two rounds of five layouts and the two declarations, plus the particles' point.
            EXPECT_EQ(device.Count("DrawPrimitive 4 0 1"), 14);
            EXPECT_EQ(device.Count("ProcessVertices 0 0 3 0"), 1);
        }
    }
}

TEST_F(RenderFrame, AGameFrameDrawsItsPassesInOrder) {
    Restore();
    // The first frame also does the preload and is thrown away. The seed is then wound back,
    // zr_rand is called once to learn where a single draw leads, and the seed is wound back again
    // for the measured frame. That frame must end on the same value, whatever its passes do with
    // random numbers.
    const int seed = g_nRandSeed;
    Render();
    // One number of the game's sequence per frame: the preload puts its own back.
    g_nRandSeed = seed;
    zr_rand();
    const int afterOne = g_nRandSeed;
    g_nRandSeed = seed;
    device.ClearLog();
    device.draws.clear();
    Render();
    EXPECT_EQ(g_nRandSeed, afterOne);

    // Each search starts at the line the previous one found, so the chain follows the order of the
    // passes. A pass that is missing gives -1 and fails the EXPECT_LT that compares it with its
    // predecessor. Flag 0x3 clears the colour target and the depth buffer together.
    const int clear = Find("Clear 0 0x3 0xff0060a0");
    const int begin = Find("BeginScene", clear);
    const int sea = Find(Draw(24, 4, 72, 2), begin);
    // 3844 is 62 x 62, the corners of a map of 61 x 61 tiles. The space at the end pins the first
    // index to exactly 0 and leaves the triangle count open.
    const int terrain = Find("DrawIndexedPrimitive 4 0 3844 0 ", sea);
    // The 24 triangles take indices 0 to 71 over vertices 0 to 23; the sea's draw above continues
    // from index 72 and vertex 24.
    const int ring = Find(Draw(0, 24, 0, 24), terrain);
    const int end = Find("EndScene", ring);
    ASSERT_GE(clear, 0);
    EXPECT_LT(clear, begin);
    EXPECT_LT(begin, sea);
    EXPECT_LT(sea, terrain);
    EXPECT_LT(terrain, ring);
    EXPECT_LT(ring, end);
    // The hardware stream of a mixed device, no software transform of the terrain.
    EXPECT_EQ(Find("ProcessVertices"), -1);
    for (const KorFakeDraw& d : device.draws) {
        if (d.line.compare(0, 28, "DrawIndexedPrimitive 4 0 3844") != 0) continue;
        EXPECT_FLOAT_EQ(d.world._11, 1.0f);
        EXPECT_FLOAT_EQ(d.world._42, 0.0f);
        EXPECT_FLOAT_EQ(d.material.Diffuse.a, 0.5f);
    }
    // The mouse cursor, drawn last, leaves fog off until the next frame sets it.
    EXPECT_EQ(device.RenderState(D3DRS_FOGENABLE), 0u);
    EXPECT_EQ(device.RenderState(D3DRS_ALPHABLENDENABLE), 0u);
    EXPECT_EQ(device.RenderState(D3DRS_SOFTWAREVERTEXPROCESSING), 0u);
}

TEST_F(RenderFrame, TheTopViewHasNoFogSeaOrMenusAndTheGridComesInBatches) {
    Restore();
    g_nRenderMode = 1;
    g_bShowGrid = 1;
    Render();
    EXPECT_EQ(device.RenderState(D3DRS_FOGENABLE), 0u);
    EXPECT_EQ(Find(Draw(24, 4, 72, 2)), -1);
    // 2 x 61 x 62 lines fit in one call.
    EXPECT_EQ(device.Count("DrawIndexedPrimitive 2 0 3844 0 7564"), 1);
    EXPECT_NE(Find(Draw(0, 24, 0, 24)), -1);
    g_nRenderMode = 0;
    g_bShowGrid = 0;
}

TEST_F(RenderFrame, TheSoftwarePathTransformsTheTerrainOnce) {
    // 0x20 is the software vertex processing flag of device creation; SetUp gives the object 0x80,
    // mixed processing. It is changed before the restore so that the whole run sees one kind of
    // device.
    a->dwBehaviorFlags = 0x20;
    g_bTerrainHW = g_bObjectsHW = 0;
    Restore();
    Render();
    const std::vector<std::string> frame = Frame();
    // Compares whole lines, unlike Find, and searches the text from Frame(), where the
    // declaration's handle already reads as "terrain".
    auto at = [&](const std::string& line) {
        for (size_t i = 0; i < frame.size(); ++i)
            if (frame[i] == line) return (int)i;
        return -1;
    };
    const int shader = at("SetVertexShader terrain");
    const int process = at("ProcessVertices 0 0 3844 0");
    // Without this check a missing declaration, at -1, would pass as coming before the transform.
    ASSERT_GE(shader, 0);
    EXPECT_LT(shader, process);
    // Restore() emptied the log, so the ProcessVertices call of the warm-up is not counted here.
    EXPECT_EQ(device.Count("ProcessVertices"), 1);
    EXPECT_EQ(device.RenderState(D3DRS_SOFTWAREVERTEXPROCESSING), 1u);
}

TEST_F(RenderFrame, ALostDeviceLeavesNoStaleDeclarationForTheDevice) {
    a->dwBehaviorFlags = 0x20;
    g_bTerrainHW = 0;
    Restore();
    // Kept aside because the invalidate sets the field to 0, and the old number is needed below to
    // look for stale uses.
    const DWORD terrain = a->dwTerrainShader;
    ASSERT_EQ(CMyD3DApplication_InvalidateDeviceObjects(a), S_OK);
    EXPECT_EQ(device.Count("DeleteVertexShader"), 2);
    EXPECT_EQ(a->dwTerrainShader, 0u);
    EXPECT_EQ(a->dwTweenShader, 0u);
    ASSERT_EQ(CMyD3DApplication_InvalidateDeviceObjects(a), S_OK);
    // The log has not been cleared in between, so the total staying at 2 means the second
    // invalidate deleted nothing. The zeroed handles are what it has to go by.
    EXPECT_EQ(device.Count("DeleteVertexShader"), 2);  // nothing handed over twice
    device.ClearLog();
    // Draws without a restore on purpose: both handles are 0 at this point, and the frame must
    // neither set the old one nor pass 0 to the device.
    Render();
    char stale[32];
    snprintf(stale, sizeof stale, "SetVertexShader 0x%x", (unsigned)terrain);
    EXPECT_EQ(device.Count(stale), 0);
    EXPECT_EQ(device.Count("SetVertexShader 0x0"), 0);
    EXPECT_EQ(device.Count("ProcessVertices 0 0 3844 0"), 1);  // from the fixed format
}

TEST_F(RenderFrame, FailedDeclarationsLeaveHandleZero) {
    device.Fail("CreateVertexShader");
    // Restore() still asserts S_OK, so a declaration that cannot be made does not fail the
    // restore; it just leaves its handle at 0.
    Restore();
    EXPECT_EQ(a->dwTerrainShader, 0u);
    EXPECT_EQ(a->dwTweenShader, 0u);
    EXPECT_EQ(device.Count("SetVertexShader 0x0"), 0);
}

TEST_F(RenderFrame, ARestoreOnAResetDevicePutsBackEveryState) {
    // Two devices stand for one before and after a reset. Both get the fixture's caps, since other
    // caps would lead to other states and the texts could not match.
    KorFakeDevice first, second;
    first.caps = second.caps = device.caps;
    a->pd3dDevice = &first;
    ASSERT_EQ(CMyD3DApplication_RestoreDeviceObjects(a), S_OK);
    const std::string before = StatesOf(first);
    ASSERT_EQ(CMyD3DApplication_InvalidateDeviceObjects(a), S_OK);
    a->pd3dDevice = &second;  // a reset device holds none of the old states
    ASSERT_EQ(CMyD3DApplication_RestoreDeviceObjects(a), S_OK);
    EXPECT_EQ(StatesOf(second), before);
    EXPECT_NE(a->dwTerrainShader, 0u);
    // The two local devices end with this body, while TearDown still works on the application
    // object, so it must point at the fixture's device again.
    a->pd3dDevice = &device;
}

TEST_F(RenderFrame, InvalidateThenRestoreGivesTheSameFrame) {
    Restore();
    // Without this frame the preload would appear in the first recording and not in the second.
    Render();  // the map's once-only preload
    device.ClearLog();
    Render();
    const std::vector<std::string> before = Frame();
    // Frame() is empty when no Clear is logged, and two empty recordings would compare equal.
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(CMyD3DApplication_InvalidateDeviceObjects(a), S_OK);
    Restore();
    Render();
    // Remade declarations may get other handles; Frame() writes them as names, so that alone makes
    // no difference.
    EXPECT_EQ(Frame(), before);
}

TEST_F(RenderFrame, TheTitleLastsNineSecondsFromItsFirstFrameOrUntilAButton) {
    g_bAtMainMenu = 1;
    g_nIntroState = KOR_INTRO_TITLE;
    g_bTitleStartSet = 0;
    const DWORD t0 = g_tNow;
    const struct {
        // The boundary is inclusive: a frame at exactly KOR_TITLE_MS after the first still shows
        // the title, and one millisecond more ends it.
        DWORD at;
        int state;
    } steps[] = {{t0, KOR_INTRO_TITLE}, {t0 + KOR_TITLE_MS, KOR_INTRO_TITLE}, {t0 + KOR_TITLE_MS + 1, KOR_INTRO_GAME}};
    for (const auto& s : steps) {
        g_tNow = s.at;
        Render();
        EXPECT_EQ(g_nIntroState, s.state) << s.at - t0;
    }
    EXPECT_EQ(g_tTitleStart, t0);
    EXPECT_EQ(device.Count("Clear 0 0x3 0x0"), 4);  // the last frame clears to black twice
    // The count starts once a run: a later title ends at once; a held button does too.
    g_nIntroState = KOR_INTRO_TITLE;
    Render();
    EXPECT_EQ(g_nIntroState, KOR_INTRO_GAME);
    // Restarts the count at the present time, so no time has passed and the button is the one
    // thing that can end the title in this frame.
    g_bTitleStartSet = 0;
    g_nIntroState = KOR_INTRO_TITLE;
    a->bRightDown = 1;
    Render();
    EXPECT_EQ(g_nIntroState, KOR_INTRO_GAME);
    a->bRightDown = 0;
    g_bAtMainMenu = 0;
}

TEST_F(RenderFrame, TheMainMenuClearsToBlackAndForgetsThePreload) {
    Render();
    // The game frame sets this flag and the menu frame must clear it, so that entering a game
    // again can repeat the preload.
    EXPECT_EQ(s_bDemolishPreloaded, 1);
    g_bAtMainMenu = 1;
    device.ClearLog();
    Render();
    EXPECT_EQ(s_bDemolishPreloaded, 0);
    EXPECT_EQ(device.Count("Clear 0 0x3 0x0"), 1);
    EXPECT_EQ(device.Count("DrawIndexedPrimitive"), 0);
    g_bAtMainMenu = 0;
}

}  // namespace
