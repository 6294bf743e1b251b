// Reading the keyboard and mouse through DirectInput on the fake SDL: the devices,
// the click rules, the cursor and wheel, the key repeat test on the fake clock, the
// two text fields and the clearing at the end of a frame.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "app/input/kor_controls.h"
#include "app/object/app_globals.h"
#include "colony/profiles/profile.h"
#include "colony/tools/tool_state.h"
#include "fakes/fake_clock.h"
#include "fixtures/d3d_app_env.h"
#include "platform/window/sdlw_dinput.h"
#include "ui/menu/menu.h"

namespace {

// Searches the forward table, so the lowest scancode wins if several give the same key. The search
// starts at 1, which leaves 0 to mean that none was found.
int ScancodeOf(int dik) {
    for (int s = 1; s < kSdlwDikCount; ++s)
        if (sdlw_scancode_to_dik(s) == dik) return s;
    return 0;
}

// Opens DirectInput on the fixture's window. Key, Buttons and Motion only queue events; nothing
// reaches the application's fields until Frame reads them.
class InputTest : public KorD3DAppTest {
protected:
    void SetUp() override {
        KorD3DAppTest::SetUp();
        sdl.windows.back().flags |= sdl3::WINDOW_INPUT_FOCUS;
        app->nScreenWidth = 800;
        app->nScreenHeight = 600;
        // The cursor starts in the middle of the screen, and the positions expected in the tests
        // count from here.
        app->nMouseX = 400;
        app->nMouseY = 300;
        ASSERT_EQ(CMyD3DApplication_InitDirectInput(&app.App()), S_OK);
    }
    void TearDown() override {
        // The DirectInput state is the whole program's: let go of what was pressed.
        for (int dik : m_keys) sdl.PushKey(ScancodeOf(dik), false);
        for (uint8_t b : {1, 2, 3}) sdl.PushButton(Id(), b, false, 0, 0);
        // The queued releases take effect only through a read, so this must come before the
        // devices are freed.
        Frame();
        // Some tests have freed the devices already, so this call has to bear being repeated.
        CMyD3DApplication_FreeDirectInput(&app.App());
        g_bInteriorView = 0;
        g_bTextInput = 0;
        g_bAtMainMenu = 0;
        KorD3DAppTest::TearDown();
    }
    sdl3::WindowID Id() const { return sdl.windows.back().id; }
    void Key(int dik, bool down) {
        sdl.PushKey(ScancodeOf(dik), down);
        // Keys stay in the set after their release, so TearDown may let go of a key twice.
        m_keys.insert(dik);
    }
    // "L+" presses the left button, "M-" releases the middle one, "R+" ...
    void Buttons(const std::string& script) {
        // Takes the script two characters at a time. Testing i + 1 against the size leaves out an
        // odd last character and does not wrap around on an empty script.
        for (size_t i = 0; i + 1 < script.size(); i += 2) {
            // Any letter other than L or M counts as the right button, and any sign other than +
            // as a release.
            const uint8_t button = script[i] == 'L' ? 1 : script[i] == 'M' ? 2 : 3;
            sdl.PushButton(Id(), button, script[i + 1] == '+', 0, 0);
        }
    }
    void Motion(float dx, float dy) { sdl.PushMotion(Id(), 0, 0, dx, dy); }
    void Frame() { FrameMove_ReadInput(&app.App()); }

    KorFakeClock clock;
    std::set<int> m_keys;
};

TEST_F(InputTest, devices_open_and_close) {
    EXPECT_NE(app->pDI, nullptr);
    ASSERT_NE(app->pMouseDevice, nullptr);
    ASSERT_NE(app->pKeyboardDevice, nullptr);
    // S_FALSE also passes SUCCEEDED, so the exact value is compared: S_OK would mean that opening
    // had left the device unacquired.
    EXPECT_EQ(app->pMouseDevice->Acquire(), S_FALSE) << "already acquired";
    EXPECT_EQ(app->pKeyboardDevice->Acquire(), S_FALSE);
    CMyD3DApplication_FreeDirectInput(&app.App());
    EXPECT_EQ(app->pDI, nullptr);
    EXPECT_EQ(app->pMouseDevice, nullptr);
    EXPECT_EQ(app->pKeyboardDevice, nullptr);
    Frame();  // no devices: nothing is read
}

TEST_F(InputTest, devices_without_a_window_fail) {
    app->hWnd = nullptr;
    EXPECT_TRUE(FAILED(CMyD3DApplication_InitDirectInput(&app.App())));
    CMyD3DApplication_FreeDirectInput(&app.App());
    EXPECT_EQ(app->pMouseDevice, nullptr);
}

struct ClickFrame {
    const char* buttons;  // pressed and released before the frame's read
    // Expected values after the read: a click lasts one frame, while the down flags follow the
    // button for as long as it is held.
    BOOL leftClick, middleClick, leftDown, rightDown;
};
struct ClickCase {
    const char* name;
    std::vector<ClickFrame> frames;
};

class ClickRules : public InputTest, public ::testing::WithParamInterface<ClickCase> {};

// The frames of a case run on one fixture, so each starts from the button state the frame before
// left behind.
TEST_P(ClickRules, give_clicks_on_release) {
    int n = 0;
    for (const ClickFrame& f : GetParam().frames) {
        Buttons(f.buttons);
        Frame();
        EXPECT_EQ(app->bLeftClick, f.leftClick) << "frame " << n;
        EXPECT_EQ(app->bMiddleClick, f.middleClick) << "frame " << n;
        EXPECT_EQ(app->bLeftDown, f.leftDown) << "frame " << n;
        EXPECT_EQ(app->bRightDown, f.rightDown) << "frame " << n;
        ++n;
    }
}

// In left_click_on_release the button is down at reads 0 and 1, and the click comes at read 2
// alone. A button pressed and released between two reads is up at both, so it gives no click.
INSTANTIATE_TEST_SUITE_P(
    Clicks, ClickRules,
    ::testing::Values(
        ClickCase{"left_click_on_release", {{"L+", 0, 0, 1, 0}, {"", 0, 0, 1, 0}, {"L-", 1, 0, 0, 0}, {"", 0, 0, 0, 0}}},
        ClickCase{"press_and_release_in_one_frame", {{"L+L-", 0, 0, 0, 0}, {"", 0, 0, 0, 0}}},
        ClickCase{"right_button_gives_no_click", {{"R+", 0, 0, 0, 1}, {"R-", 0, 0, 0, 0}}},
        ClickCase{"middle_click", {{"M+", 0, 0, 0, 0}, {"M-", 0, 1, 0, 0}, {"", 0, 0, 0, 0}}}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(InputTest, cursor_moves_twice_the_motion_inside_the_screen) {
    Motion(10, -5);
    Frame();
    // 400 + 2 * 10 = 420 and 300 - 2 * 5 = 290, while the deltas below keep the motion as it was
    // sent.
    EXPECT_EQ(app->nMouseX, 420);
    EXPECT_EQ(app->nMouseY, 290);
    EXPECT_EQ(app->nMouseDX, 10);
    EXPECT_EQ(app->nMouseDY, -5);
    // The X direction runs against its delta, +10 giving -1, and the Y direction runs with it, -5
    // giving -1.
    EXPECT_EQ(app->nMouseDirX, -1);
    EXPECT_EQ(app->nMouseDirY, -1);

    Buttons("R+");
    Motion(30, 30);
    Frame();
    EXPECT_EQ(app->nMouseX, 420) << "the right button turns the camera instead";
    EXPECT_EQ(app->nMouseDX, 30);

    Buttons("R-");
    Motion(1000, 1000);
    Frame();
    // The cursor stops at the screen size less one: 420 + 2000 is cut to 799.
    EXPECT_EQ(app->nMouseX, 799);
    EXPECT_EQ(app->nMouseY, 599);
    Motion(-5000, -5000);
    Frame();
    EXPECT_EQ(app->nMouseX, 0);
    EXPECT_EQ(app->nMouseY, 0);

    // No motion is queued, so the jump from 0, 0 comes from the interior view alone: x goes across
    // to 800 - 10 = 790, y only to 10.
    g_bInteriorView = 1;
    Frame();
    EXPECT_EQ(app->nMouseX, 790);
    EXPECT_EQ(app->nMouseY, 10);
}

TEST_F(InputTest, wheel_direction_and_sum) {
    struct Step {
        float notches;  // 1/120 of a notch is a delta of one
        bool right;
        int dir, zoom, sum;
    };
    // The rows share one running sum: 120, 121, 121, 120, -120. The direction is not symmetric, as
    // a delta of +1 gives 1 but -1 gives 0, and zoom is the size of the delta without its sign. In
    // the last row the right button is held, so the sum stays at -120 although direction and zoom
    // still report the wheel.
    const Step steps[] = {
        {1, false, 1, 120, 120},           {1.0f / 120, false, 1, 1, 121}, {0, false, 0, 0, 121},
        {-1.0f / 120, false, 0, 1, 120},   {-2, false, -1, 240, -120},     {1, true, 1, 120, -120},
    };
    int n = 0;
    for (const Step& s : steps) {
        Buttons(s.right ? "R+" : "R-");
        if (s.notches != 0) sdl.PushWheel(Id(), s.notches);
        Frame();
        EXPECT_EQ(app->nWheelDir, s.dir) << "step " << n;
        EXPECT_EQ(app->nZoomAmount, s.zoom) << "step " << n;
        EXPECT_EQ(app->nWheelSum, s.sum) << "step " << n;
        ++n;
    }
}

TEST_F(InputTest, key_repeat_waits_more_than_the_delay_either_way) {
    Key(DIK_F5, true);
    Frame();
    const DWORD first = g_tNow;
    EXPECT_TRUE(FrameMove_KeyReady(&app.App(), DIK_F5, 100)) << "never pressed before";
    // The test stamps the key itself, and the waits below are measured from this time.
    app->adwKeyTime[DIK_F5] = g_tNow;

    clock.AdvanceMs(100);
    Frame();
    EXPECT_EQ(g_tPrevNow, first);
    EXPECT_FALSE(FrameMove_KeyReady(&app.App(), DIK_F5, 100));
    clock.AdvanceMs(1);
    Frame();
    EXPECT_TRUE(FrameMove_KeyReady(&app.App(), DIK_F5, 100));

    // The distance counts in both directions. A plain unsigned g_tNow - stamp would wrap to
    // 4294967196 here and pass for a long wait.
    app->adwKeyTime[DIK_F5] = g_tNow + 100;  // a stamp ahead of the clock
    EXPECT_FALSE(FrameMove_KeyReady(&app.App(), DIK_F5, 100));
    app->adwKeyTime[DIK_F5] = g_tNow + 101;
    EXPECT_TRUE(FrameMove_KeyReady(&app.App(), DIK_F5, 100));

    // Both lie just outside the 256 keys and must be refused even with no delay.
    EXPECT_FALSE(FrameMove_KeyReady(&app.App(), 256, 0));
    EXPECT_FALSE(FrameMove_KeyReady(&app.App(), -1, 0));
    // The stamp is still 101 ms away, so only the released key can turn the answer to false.
    Key(DIK_F5, false);
    Frame();
    EXPECT_FALSE(FrameMove_KeyReady(&app.App(), DIK_F5, 100));
}

// Lends the program a profile owned by the test, with "Pl" already typed, and an empty save name;
// g_bAtMainMenu decides which of the two fields receives the keys.
class TextFields : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        m_saved = g_pPlayerProfile;
        g_pPlayerProfile = &m_profile;
        snprintf(m_profile.szName, sizeof m_profile.szName, "Pl");
        g_szSaveName[0] = '\0';
        g_bTextInput = 1;
    }
    void TearDown() override {
        // The global must stop pointing at m_profile before the fixture that holds it is
        // destroyed.
        g_pPlayerProfile = m_saved;
        InputTest::TearDown();
    }
    // One frame with the keys held, then they are let go.
    void Type(std::initializer_list<int> keys) {
        for (int k : keys) Key(k, true);
        Frame();
        FrameMove_TextInput(&app.App());
        // These releases are only queued here; the next Frame reads them together with that
        // frame's new presses.
        for (int k : keys) Key(k, false);
        // 200 ms is beyond the 100 ms repeat delay, so the same key could be typed again at once.
        clock.AdvanceMs(200);
    }

    PlayerProfile m_profile = {};
    PlayerProfile* m_saved = nullptr;
};

TEST_F(TextFields, the_player_name_at_the_main_menu) {
    g_bAtMainMenu = 1;
    Type({DIK_A});
    Type({DIK_LSHIFT, DIK_B});
    Type({DIK_SPACE});
    // Shift makes the B a capital, and a space enters the player name as an underscore, whereas
    // the save name keeps it as a space.
    EXPECT_STREQ(m_profile.szName, "PlaB_");
    Key(DIK_F5, true);
    Frame();
    FrameMove_TextInput(&app.App());
    for (int i = 0; i < 256; ++i) ASSERT_EQ(app->abKeyState[i], 0) << "no game key acts while typing";
}

TEST_F(TextFields, the_save_name_in_a_game_with_backspace) {
    g_bAtMainMenu = 0;
    Type({DIK_A});
    Type({DIK_SPACE});
    Type({DIK_C});
    EXPECT_STREQ(g_szSaveName, "a c");
    // Key is used instead of Type so that Backspace stays held over three reads, at 0, 100 and 101
    // ms; the first and the last each remove one character.
    Key(DIK_BACK, true);
    Frame();
    FrameMove_TextInput(&app.App());
    EXPECT_STREQ(g_szSaveName, "a ");
    clock.AdvanceMs(100);
    Frame();
    FrameMove_TextInput(&app.App());
    EXPECT_STREQ(g_szSaveName, "a ") << "100 ms is not more than the repeat delay";
    clock.AdvanceMs(1);
    Frame();
    FrameMove_TextInput(&app.App());
    EXPECT_STREQ(g_szSaveName, "a");
}

TEST_F(TextFields, a_field_takes_at_most_32_characters) {
    char text[64];
    // The buffer has room for 63 characters, so the stop at 32 comes from fv_type_char and not
    // from the array.
    snprintf(text, sizeof text, "%s", std::string(31, 'x').c_str());
    fv_type_char(&app.App(), text, 'y');
    EXPECT_EQ(strlen(text), 32u);
    // Written straight into the key state with no Frame after it, so only fv_type_char could
    // change it.
    app->abKeyState[DIK_RSHIFT] = 0x80;
    fv_type_char(&app.App(), text, 'z');
    EXPECT_EQ(strlen(text), 32u);
    EXPECT_EQ(app->abKeyState[DIK_RSHIFT], 0x80) << "a full field leaves Shift alone";
}

TEST_F(InputTest, end_of_frame_clears_deltas_and_the_command) {
    g_nGameCommand = 5;
    app->bRightDown = app->bLeftDown = 1;
    app->nMouseDirX = app->nMouseDirY = app->nWheelDir = 1;
    app->nMouseDX = app->nMouseDY = app->nZoomAmount = 7;
    FrameMove_ClearInput(&app.App());
    EXPECT_EQ(g_nGameCommand, 0);
    EXPECT_EQ(app->bRightDown, 0);
    // Fields joined by OR give 0 only if each one is 0, whereas a sum could hide values that
    // cancel out.
    EXPECT_EQ(app->nMouseDirX | app->nMouseDirY | app->nWheelDir, 0);
    EXPECT_EQ(app->nMouseDX | app->nMouseDY | app->nZoomAmount, 0);
    // The held left button and the cursor position carry over into the next frame.
    EXPECT_EQ(app->bLeftDown, 1);
    EXPECT_EQ(app->nMouseX, 400);
}

}  // namespace
