// Each game command the menus queue, carried out by one frame of a running game: what
// it changes, and whether the frame still ends with the clearing of the input.
#include <cmath>
#include <initializer_list>

#include "app/input/kor_controls.h"
#include "colony/tools/tool_state.h"
#include "frame_world.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/camera/camera.h"

namespace {

// Queues game commands in a running game, lets one frame carry each out, and judges the result
// from global state and launch.log. The table pairs a command with a function that prepares the
// state and one that checks the outcome; the parameterised test runs the preparation, copies the
// camera, queues the command and calls Frame. It then expects the command to be cleared, and the
// zoom input too unless the command ends the frame early. A separate test chains saving, leaving
// for the main menu and loading to show that the map comes back.
struct Camera {
    float eye[3], at[3];
};

Camera Now() { return {{g_fCamera0, g_fCamera1, g_fCamera2}, {g_fCamera3, g_fCamera4, g_fCamera5}}; }

bool Moved(const Camera& before) {
    const Camera now = Now();
    // Exact comparison is meant: any change to the eye or the target counts as movement, and an
    // untouched camera keeps identical values.
    for (int i = 0; i < 3; ++i)
        if (now.eye[i] != before.eye[i] || now.at[i] != before.at[i]) return true;
    return false;
}

bool InOrder(const std::string& log, std::initializer_list<const char*> lines) {
    size_t at = 0;
    for (const char* line : lines) {
        // The added newline keeps "RS1" from matching a longer line such as "RS10". The next
        // search starts at this match, so the lines listed must differ from one another.
        at = log.find(std::string(line) + "\n", at);
        if (at == std::string::npos) return false;
    }
    return true;
}

struct CommandCase {
    const char* name;
    int command;
    // Runs before the camera is copied, so a camera placed here is not mistaken for movement by
    // the command.
    void (*before)(void);
    // What the frame left; the log is "launch.log", the camera as it was before.
    bool (*done)(const Camera& before, const std::string& log);
    bool endsEarly;  // the frame ends without clearing the input
};

void Nothing(void) {}

// A camera over the map looking a little down, from where both zooms may move.
void LookingDown(void) {
    // The target lies 0.5 below and 0.866 ahead of the eye, a distance of 1 and a view 30 degrees
    // downwards.
    g_fCamera0 = g_fCamera3 = 31.5f;
    g_fCamera1 = 20.0f;
    g_fCamera4 = 19.5f;
    g_fCamera2 = 25.0f;
    g_fCamera5 = 25.866f;
    g_fCamera6 = 0.0f;
}

// Commands 1 to 21, one case for each. The names become test names, so they must be unique and
// made of letters, digits and underscores. Starting values differ from the expected ones so that a
// command that does nothing fails; the rotation starts at 3 to show the wrap to 0.
const CommandCase kCases[] = {
    {"turn_right", 1, Nothing, [](const Camera& c, const std::string&) { return Moved(c); }, false},
    {"turn_left", 2, Nothing, [](const Camera& c, const std::string&) { return Moved(c); }, false},
    {"rise", 3, Nothing, [](const Camera& c, const std::string&) { return g_fCamera1 > c.eye[1]; }, false},
    {"sink", 4, Nothing, [](const Camera& c, const std::string&) { return g_fCamera1 < c.eye[1]; }, false},
    {"top_view", 5, Nothing, [](const Camera&, const std::string&) { return g_nRenderMode == 1; }, false},
    {"zoom_out", 6, LookingDown, [](const Camera& c, const std::string&) { return Moved(c); }, false},
    {"zoom_in", 7, LookingDown, [](const Camera& c, const std::string&) { return Moved(c); }, false},
    {"terrain_processing", 8,
     [] {
         // Mixed processing is the device mode in which Direct3D 8 lets vertex processing switch
         // between software and hardware while running.
         g_App.dwBehaviorFlags = D3DCREATE_MIXED_VERTEXPROCESSING;
         g_bTerrainHW = 0;
     },
     [](const Camera&, const std::string&) { return g_bTerrainHW == 1; }, false},
    {"object_processing", 9,
     [] {
         g_App.dwBehaviorFlags = D3DCREATE_MIXED_VERTEXPROCESSING;
         g_bObjectsHW = 0;
     },
     [](const Camera&, const std::string&) { return g_bObjectsHW == 1; }, false},
    {"change_device", 10, Nothing,
     [](const Camera&, const std::string& log) { return log.find("desc.p. graphics - OK\n") != std::string::npos; },
     false},
    {"filtering", 11,
     [] {
         // The device offers point and linear filtering but not anisotropic, and the step under
         // test goes from 1 to 2.
         g_App.d3dCaps.TextureFilterCaps = D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MAGFLINEAR;
         g_nFiltering = 1;
     },
     [](const Camera&, const std::string&) { return g_nFiltering == 2; }, false},
    {"dither", 12,
     [] {
         g_App.d3dCaps.RasterCaps = D3DPRASTERCAPS_DITHER;
         g_bDither = 0;
     },
     [](const Camera&, const std::string&) { return g_bDither == 1; }, false},
    {"specular", 13, [] { g_bSpecular = 0; }, [](const Camera&, const std::string&) { return g_bSpecular == 1; },
     false},
    {"fresh_game_at_the_main_menu", 14, Nothing,
     [](const Camera&, const std::string&) { return g_bAtMainMenu == 1; }, false},
    {"quit_to_the_main_menu", 15, Nothing,
     [](const Camera&, const std::string& log) {
         // Command 14 ends at the main menu too, so the log line is what tells this command apart.
         return g_bAtMainMenu == 1 && log.find("om15\n") != std::string::npos;
     },
     false},
    {"new_map", 16, Nothing,
     [](const Camera&, const std::string& log) {
         // The test puts a house on tile 10, 10 beforehand, so -1 there shows that the old map is
         // gone. The pointer is checked before it is indexed.
         return InOrder(log, {"RS1", "RS2", "RS3", "RS4", "RS5", "RS6", "RS7", "RS8", "RS9"}) && g_bAtMainMenu == 0 &&
                g_ppMapRows && g_ppMapRows[10][10].nBuilding == -1;
     },
     false},
    {"projection_and_fog", 17, Nothing,
     [](const Camera&, const std::string&) {
         // The density follows from the fog's end: a view distance of 56 gives an end of 46 and a
         // density of 0.05.
         return g_App.fFogStart == 15.0f && g_App.fFogEnd == g_fEffectsViewDistance - 10.0f &&
                g_App.fFogDensity == 2.3f / g_App.fFogEnd;
     },
     false},
    {"turn_the_piece", 18, [] { g_nPlaceRotation = 3; },
     [](const Camera&, const std::string&) { return g_nPlaceRotation == 0; }, false},
    {"load_a_missing_save", 19, [] { snprintf(g_szSaveName, sizeof g_szSaveName, "missing.sav"); },
     [](const Camera&, const std::string&) { return g_bAtMainMenu == 0; }, true},
    {"save", 20,
     [] {
         snprintf(g_szSaveName, sizeof g_szSaveName, "frame.sav");
         g_bTextInput = 1;
     },
     [](const Camera&, const std::string&) { return g_bTextInput == 0; }, false},
    {"start_the_mission", 21, Nothing,
     [](const Camera&, const std::string& log) { return InOrder(log, {"sm1", "sm2", "sm3", "sm4"}); }, true},
};

class FrameCommand : public FrameWorld, public ::testing::WithParamInterface<CommandCase> {
protected:
    void SetUp() override {
        FrameWorld::SetUp();
        // Some cases overwrite the device flags and caps, so they are copied after the base set-up
        // and put back before the base teardown.
        flags = g_App.dwBehaviorFlags;
        caps = g_App.d3dCaps;
    }
    void TearDown() override {
        g_App.dwBehaviorFlags = flags;
        g_App.d3dCaps = caps;
        // The top view command leaves this at 1.
        g_nRenderMode = 0;
        FrameWorld::TearDown();
    }
    DWORD flags = 0;
    D3DCAPS8 caps = {};
};

TEST_P(FrameCommand, DoesWhatItSaysOnce) {
    const CommandCase& k = GetParam();
    const int house = Type("house", 300.0f);
    KorTestColony_Place(house, 10, 10, 0, 1);
    k.before();
    const Camera before = Now();
    // Any nonzero amount would do: it survives a frame that ends early and is zeroed by one that
    // reaches the clearing of the input.
    g_App.nZoomAmount = 3;
    g_nGameCommand = k.command;
    Frame();
    EXPECT_TRUE(k.done(before, LaunchLog())) << k.name;
    EXPECT_EQ(g_nGameCommand, 0) << "carried out once";
    EXPECT_EQ(g_App.nZoomAmount, k.endsEarly ? 3 : 0) << (k.endsEarly ? "ends the frame" : "the input is cleared");
}

INSTANTIATE_TEST_SUITE_P(OneToTwentyOne, FrameCommand, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameWorld, TheSavedGameComesBackAfterLeavingForTheMainMenu) {
    const int house = Type("house", 300.0f);
    KorTestColony_Place(house, 10, 10, 0, 1);
    snprintf(g_szSaveName, sizeof g_szSaveName, "frame.sav");
    g_nGameCommand = 20;
    Frame();
    // The file must exist before the game is left, or the load further down would have nothing to
    // read.
    ASSERT_TRUE(dir.Exists("user/save_game/frame.sav"));
    g_nGameCommand = 15;
    Frame();
    ASSERT_EQ(g_bAtMainMenu, 1);
    // What the load menu asks for.
    g_nGameCommand = 19;
    g_bLoadFromMainMenu = 1;
    // Cleared by hand along with the load flag, because no menu runs here to do it.
    g_bAtMainMenu = 0;
    Frame();
    ASSERT_NE(g_ppMapRows, nullptr);
    EXPECT_EQ(g_nMapSize, KOR_TEST_MAP_SIZE);
    // The tile holds the same building type that was placed before the save.
    EXPECT_EQ(g_ppMapRows[10][10].nBuilding, house);
}

}  // namespace
