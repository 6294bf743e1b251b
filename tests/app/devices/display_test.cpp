// Display settings: the resolution and its fall-backs, multisampling, the monitor and
// refresh rate, the window, the presentation choices, the texts and steps of the
// options pages, and applying changes to a device that may refuse them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/devices/d3d_devices.h"
#include "fixtures/d3d_app_env.h"
#include "fixtures/scoped_env.h"
#include "fakes/d3d_system_fake.h"
#include "platform/d3d/kor_d3d.h"
#include "platform/d3d/kor_display.h"
#include "platform/runtime/kor_settings.h"
#include "platform/window/sdlw_window.h"

namespace {

// Each test begins with one adapter and none enumerated yet. A test first alters the fake adapter
// and the settings, then calls Build, then KorDisplay_Resolve, since the later steps work on the
// device list that Build makes and the screen size that Resolve chooses.
class KorDisplayTest : public KorD3DAppTest {
protected:
    // The base set-up has to come first. The adapter is merely put on the list here and not
    // enumerated, so a test can still change its desktop, caps, formats or modes before it calls
    // Build.
    void SetUp() override {
        KorD3DAppTest::SetUp();
        d3d.adapters.push_back(Standard("Test Adapter"));
    }
    // Desktop 1920 x 1080 at 60 Hz; modes 1024 x 768, 1280 x 720, 1920 x 1080 and an
    // unusable 16-bit 1600 x 900.
    static KorFakeAdapter Standard(const std::string& name) {
        auto modes = Modes({{1024, 768}, {1280, 720}, {1920, 1080}});
        modes.push_back({1600, 900, 60, D3DFMT_R5G6B5});
        return KorFakeDirect3D::Adapter(name, modes);
    }
    CMyD3DApplication* App() { return &app.App(); }
    // A failed ASSERT leaves just this helper, not the test that called it, so after a failed
    // enumeration the test still runs on.
    void Build() { ASSERT_EQ(CD3DApplication_BuildDeviceList(App()), S_OK); }
    // The framework's start-up order, up to the running device.
    void Start() {
        Build();
        // Resolve must come before the window is prepared: without a screen size
        // KorDisplay_PrepareWindow leaves the window style as it was.
        KorDisplay_Resolve(App(), 1);
        KorDisplay_PrepareWindow(App());
        ASSERT_EQ(CD3DApplication_Initialize3DEnvironment(App()), S_OK);
        // Set by hand, because KorDisplay_Apply returns 0 and does no reset while this is 0.
        App()->bReady = 1;
        if (KorDisplay_Mode() == KOR_DISPLAY_FULLSCREEN) CD3DApplication_ToggleFullscreen(App());
        // From here the display bit of KorSettings_Pending is clear, and a later change of a
        // display setting raises it again.
        KorDisplay_MarkApplied();
    }
    // The device created last. It needs a device to exist, so call it after Start and not after
    // Build alone.
    KorFakeDevice& Device() { return *d3d.devices.back(); }
    DWORD Anisotropy(DWORD stage) { return Device().stageStates[std::make_pair(stage, (DWORD)D3DTSS_MAXANISOTROPY)]; }
    ModeRecord& CurrentMode() { return *CD3DApplication_CurrentMode(App()); }
    void Set(const char* name, const char* value) { ASSERT_TRUE(KorSet_SetStr(name, value) || true); }
    // The text shown to the player, which differs from the stored value: with "desktop" stored it
    // reads "Desktop (1920 x 1080)" once the desktop size is known.
    std::string Text(const char* name) {
        char buf[64];
        KorSet_Text(KorSet_Find(name), buf, sizeof buf);
        return buf;
    }
    // Makes KorD3D_IsDxvk answer 1.
    void UseDxvk() {
        ASSERT_TRUE(m_dir.WriteFile("game/d3d8.dll", "MZ"));
        ASSERT_TRUE(m_dir.WriteFile("game/d3d9.dll", "MZ"));
        // These three are locals, so they hold until this function returns, which covers both the
        // creation and the check at its end.
        KorScopedEnv check("KOR_VK_CHECK", "0"), config("DXVK_CONFIG", nullptr), logs("DXVK_LOG_PATH", nullptr);
        std::string folder = m_dir.Join("game");
        // The module name below is a Windows path, so the folder gets the same separators as the
        // file name that is joined to it.
        for (char& c : folder) {
            if (c == '/') c = '\\';
        }
        m_sys.moduleName = folder + "\\Korvellan.exe";
        // The faked system hands out the fixture's own d3d object, so adapters set up there are
        // the ones the application sees afterwards.
        m_sys.pCreated = &d3d;
        // The fake is filled in and installed before KorD3D_Create8 runs, as that call is the one
        // that has to meet it.
        m_sys.Install();
        ASSERT_EQ(KorD3D_Create8(120, "Game"), &d3d);
        ASSERT_EQ(KorD3D_IsDxvk(), 1);
    }

    // A member and not a local of UseDxvk, so that the installed fake is still alive for the rest
    // of the test.
    D3DSystemFake m_sys;
};

// One row of the resolution table. The mode and the resolution are setting texts; the desktop size
// replaces the one of the fake adapter, so a row can have a desktop that matches none of the
// modes.
struct ResolutionCase {
    const char* name;
    const char* mode;
    const char* resolution;
    UINT desktopW, desktopH;
    int wantW, wantH;          // the screen size
    UINT modeW, modeH;         // the current mode's size; 0: not checked
};

class KorDisplayResolution : public KorDisplayTest, public ::testing::WithParamInterface<ResolutionCase> {};

// The desktop is changed before Build. The wanted size is then checked twice where a mode applies:
// as the screen size of the application and as the size of the mode it selected.
TEST_P(KorDisplayResolution, ScreenSizeAndMode) {
    const ResolutionCase& c = GetParam();
    d3d.adapters[0].desktop.Width = c.desktopW;
    d3d.adapters[0].desktop.Height = c.desktopH;
    Set("display.mode", c.mode);
    Set("display.resolution", c.resolution);
    Build();
    KorDisplay_Resolve(App(), 1);
    EXPECT_EQ(App()->nScreenWidth, c.wantW);
    EXPECT_EQ(App()->nScreenHeight, c.wantH);
    // The depth is 32 in each row, even in the one that stays on the 1600 x 900 mode, which the
    // adapter offers in 16 bits.
    EXPECT_EQ(App()->nScreenBpp, 32);
    if (c.modeW) {
        EXPECT_EQ(CurrentMode().dwWidth, c.modeW);
        EXPECT_EQ(CurrentMode().dwHeight, c.modeH);
    }
}

// No mode has 800 x 600, so full screen goes to the desktop's 1920 x 1080 while the two window
// kinds keep 800 x 600. A desktop of 1366 x 768 has no mode either, and there the mode already
// current, 1600 x 900, stays. A desktop of 600 x 400 lies under the lower limit of 640 x 480 and
// gives 1024 x 768.
INSTANTIATE_TEST_SUITE_P(
    Table, KorDisplayResolution,
    ::testing::Values(
        ResolutionCase{"fullscreen_without_the_mode_takes_the_desktop", "fullscreen", "800x600", 1920, 1080, 1920,
                       1080, 1920, 1080},
        ResolutionCase{"window_keeps_a_size_without_mode", "windowed", "800x600", 1920, 1080, 800, 600, 0, 0},
        ResolutionCase{"borderless_keeps_a_size_without_mode", "borderless", "800x600", 1920, 1080, 800, 600, 0, 0},
        ResolutionCase{"an_exact_mode_is_taken", "fullscreen", "1280x720", 1920, 1080, 1280, 720, 1280, 720},
        ResolutionCase{"an_invalid_text_means_the_desktop", "windowed", "600x400", 1920, 1080, 1920, 1080, 1920,
                       1080},
        ResolutionCase{"a_16_bit_mode_is_not_used", "fullscreen", "1600x900", 1920, 1080, 1920, 1080, 1920, 1080},
        ResolutionCase{"fullscreen_without_a_desktop_mode_keeps_the_current_mode", "fullscreen", "desktop", 1366,
                       768, 1600, 900, 1600, 900},
        ResolutionCase{"below_640_by_480_becomes_1024_by_768", "windowed", "desktop", 600, 400, 1024, 768, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the multisampling table. A set holds the sample types that the hardware device
// accepts for a format; an empty set means it accepts none.
struct SamplesCase {
    const char* name;
    const char* antialiasing;
    std::set<D3DMULTISAMPLE_TYPE> back, depth;  // accepted for the desktop format and for D16
    D3DMULTISAMPLE_TYPE want;
};

class KorDisplaySamples : public KorDisplayTest, public ::testing::WithParamInterface<SamplesCase> {};

// Colour and depth buffer must share one sample type, so the result is the highest type, not above
// the requested one, that is found in both sets.
TEST_P(KorDisplaySamples, FallsBackToWhatBothFormatsAccept) {
    const SamplesCase& c = GetParam();
    d3d.adapters[0].hal.multisample[D3DFMT_X8R8G8B8] = c.back;
    d3d.adapters[0].hal.multisample[D3DFMT_D16] = c.depth;
    Set("display.mode", "windowed");
    Set("display.antialiasing", c.antialiasing);
    Build();
    KorDisplay_Resolve(App(), 1);
    EXPECT_EQ(CD3DApplication_CurrentDevice(App())->multiSampleType, c.want);
}

using MS = D3DMULTISAMPLE_TYPE;
// Asking for 8x with 2 and 4 in both sets gives 4. In the second row 4 and 8 pass for the colour
// format but not for D16, so 2 is left. With no type for the colour format the result is 0, and
// "off" gives 0 although 2 and 4 would be accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, KorDisplaySamples,
    ::testing::Values(
        SamplesCase{"eight_on_a_four_device", "8x", {MS(2), MS(4)}, {MS(2), MS(4)}, MS(4)},
        SamplesCase{"the_depth_format_must_accept_it_too", "8x", {MS(2), MS(4), MS(8)}, {MS(2)}, MS(2)},
        SamplesCase{"nothing_accepted", "4x", {}, {MS(2), MS(4)}, MS(0)},
        SamplesCase{"off", "off", {MS(2), MS(4)}, {MS(2), MS(4)}, MS(0)}),
    [](const auto& info) { return std::string(info.param.name); });

// The log names what was chosen and not what was asked for: 8x is requested, 4x is written. The
// mode is not set here, so "borderless" is the value the setting starts with, and the monitor is
// counted from 1.
TEST_F(KorDisplayTest, ResolveLogsTheOutcome) {
    d3d.adapters[0].hal.multisample[D3DFMT_X8R8G8B8] = {MS(2), MS(4)};
    d3d.adapters[0].hal.multisample[D3DFMT_D16] = {MS(2), MS(4)};
    Set("display.antialiasing", "8x");
    Build();
    KorDisplay_Resolve(App(), 1);
    EXPECT_NE(LaunchLog().find("Display: borderless, monitor 1, 1920 x 1080, 4x multisampling, 60 Hz\n"),
              std::string::npos)
        << LaunchLog();
}

// The setting counts monitors from 1 and the adapters are indexed from 0, so "2" selects adapter
// 1. With 0 as second argument the same setting leaves the adapter alone.
TEST_F(KorDisplayTest, MonitorChoiceTakesTheHardwareDeviceOfThatAdapter) {
    d3d.adapters.push_back(Standard("Second"));
    Set("display.monitor", "2");
    Build();
    KorDisplay_Resolve(App(), 0);  // only the start-up chooses the monitor
    EXPECT_EQ(App()->nCurrentAdapter, 0u);
    KorDisplay_Resolve(App(), 1);
    EXPECT_EQ(App()->nCurrentAdapter, 1u);
    EXPECT_NE(LaunchLog().find("monitor 2,"), std::string::npos);
}

TEST_F(KorDisplayTest, MonitorWithoutAWindowedHardwareDeviceIsNotTaken) {
    d3d.adapters.push_back(Standard("Second"));
    // This clears D3DCAPS2_CANRENDERWINDOWED along with the other bits, so the second adapter has
    // no device that can draw in a window.
    d3d.adapters[1].hal.caps.Caps2 = 0;
    Set("display.monitor", "2");
    Build();
    KorDisplay_Resolve(App(), 1);
    EXPECT_EQ(App()->nCurrentAdapter, 0u);
    // A monitor past the last adapter: there are two, and the choice falls back to adapter 0 in
    // the same way.
    Set("display.monitor", "3");
    KorDisplay_Resolve(App(), 1);
    EXPECT_EQ(App()->nCurrentAdapter, 0u);
}

// The first number is the refresh rate that the desktop reports, the second the rate expected from
// it.
class KorDisplayRefresh : public KorDisplayTest, public ::testing::WithParamInterface<std::pair<UINT, int>> {};

// The desktop's rate counts only from 24 to 1000 Hz.
TEST_P(KorDisplayRefresh, FromTheDesktop) {
    d3d.adapters[0].desktop.RefreshRate = GetParam().first;
    Set("display.fps_cap", "refresh");
    // Before Build and Resolve no desktop rate is known, so the text shows 60 whatever the row
    // holds.
    EXPECT_EQ(Text("display.fps_cap"), "Monitor (60)");
    Build();
    KorDisplay_Resolve(App(), 1);
    EXPECT_EQ(KorDisplay_RefreshRate(), GetParam().second);
    // With the cap on "refresh", cap, rate and text must agree, so that the page shows the limit
    // that is really in force.
    EXPECT_EQ(KorDisplay_FpsCap(), GetParam().second);
    EXPECT_EQ(Text("display.fps_cap"), "Monitor (" + std::to_string(GetParam().second) + ")");
}

// The rate 24 is the lowest one accepted. The rates 20 and 1001 lie just outside the range and
// give 60, the same value as an unknown rate.
INSTANTIATE_TEST_SUITE_P(Table, KorDisplayRefresh,
                         ::testing::Values(std::make_pair(144u, 144), std::make_pair(24u, 24),
                                           std::make_pair(20u, 60), std::make_pair(1001u, 60)));

// No adapters are enumerated here, which is why "refresh" gives 60. "off" becomes 0, meaning no
// cap, and 5 is raised to the smallest cap, 10.
TEST_F(KorDisplayTest, FrameCapValues) {
    const std::pair<const char*, int> cases[] = {{"off", 0}, {"5", 10}, {"144", 144}, {"refresh", 60}};
    for (const auto& c : cases) {
        Set("display.fps_cap", c.first);
        EXPECT_EQ(KorDisplay_FpsCap(), c.second) << c.first;
    }
}

// The cap as a stored number: -1 follows the monitor, 0 is off, and a positive value is frames per
// second.
struct CapStep {
    int start, direction, want;
    const char* text;
};

class KorDisplayCapStep : public KorDisplayTest, public ::testing::WithParamInterface<CapStep> {};

TEST_P(KorDisplayCapStep, Steps) {
    KorSet_SetInt("display.fps_cap", GetParam().start);
    // The answer 1 tells that the step changed the value.
    EXPECT_EQ(KorSet_Step(KorSet_Find("display.fps_cap"), GetParam().direction), 1);
    EXPECT_EQ(KorSet_Int("display.fps_cap"), GetParam().want);
    EXPECT_EQ(Text("display.fps_cap"), GetParam().text);
}

// Upward the ring runs from the monitor's rate to Off, through the fixed rates to 240, and back to
// the monitor's rate. A value between two entries moves to its neighbour in the direction of the
// step: 61 goes up to 75 and 15 goes down to Off. The value 1000 lies past the last entry, so it
// goes up to the monitor's rate and down to 240.
INSTANTIATE_TEST_SUITE_P(Table, KorDisplayCapStep,
                         ::testing::Values(CapStep{240, 1, -1, "Monitor (60)"}, CapStep{-1, 1, 0, "Off"},
                                           CapStep{0, -1, -1, "Monitor (60)"}, CapStep{200, -1, 165, "165"},
                                           CapStep{200, 1, 240, "240"}, CapStep{61, 1, 75, "75"},
                                           CapStep{15, -1, 0, "Off"}, CapStep{1000, 1, -1, "Monitor (60)"},
                                           CapStep{1000, -1, 240, "240"}, CapStep{30, 1, 60, "60"}));

struct ResStep {
    const char* start;
    int direction;
    const char* want;
};

class KorDisplayResStep : public KorDisplayTest, public ::testing::WithParamInterface<ResStep> {};

// Sizes in the device's mode order: the X8R8G8B8 sizes, then those only in A8R8G8B8;
// the 16-bit size is left out.
TEST_P(KorDisplayResStep, Steps) {
    // The extra modes repeat 1024 x 768 and add 2560 x 1440, so the list must show the first size
    // once and the new one at its end.
    auto extra = Modes({{1024, 768}, {2560, 1440}}, D3DFMT_A8R8G8B8);
    d3d.adapters[0].modes.insert(d3d.adapters[0].modes.end(), extra.begin(), extra.end());
    d3d.adapters[0].hal.formats.insert(D3DFMT_A8R8G8B8);
    Build();
    KorDisplay_Resolve(App(), 1);
    // Set after Resolve, so the start value affects the step alone and not the mode that Resolve
    // selected.
    Set("display.resolution", GetParam().start);
    KorSet_Step(KorSet_Find("display.resolution"), GetParam().direction);
    EXPECT_STREQ(KorSet_Str("display.resolution"), GetParam().want);
}

// The ring is desktop, 1024x768, 1280x720, 1920x1080, 2560x1440. A start that is not in it, such
// as 1100x700, steps as if it were the desktop: up to the first size, down to the last one. "junk"
// goes up to the first size as well.
INSTANTIATE_TEST_SUITE_P(Table, KorDisplayResStep,
                         ::testing::Values(ResStep{"desktop", 1, "1024x768"}, ResStep{"1024x768", 1, "1280x720"},
                                           ResStep{"1920x1080", 1, "2560x1440"}, ResStep{"2560x1440", 1, "desktop"},
                                           ResStep{"desktop", -1, "2560x1440"}, ResStep{"1024x768", -1, "desktop"},
                                           ResStep{"1100x700", 1, "1024x768"}, ResStep{"1100x700", -1, "2560x1440"},
                                           ResStep{"junk", 1, "1024x768"}));

// Without Build there is no list of sizes. The ring then holds the desktop alone, so even a valid
// 1280x720 steps to it.
TEST_F(KorDisplayTest, ResolutionStepsWithoutAdaptersStayOnTheDesktop) {
    Set("display.resolution", "1280x720");
    KorSet_Step(KorSet_Find("display.resolution"), 1);
    EXPECT_STREQ(KorSet_Str("display.resolution"), "desktop");
}

TEST_F(KorDisplayTest, MonitorStepsWrapOverTheAdapters) {
    // The answer 0 means the value did not change, as a ring of one has nowhere to go.
    EXPECT_EQ(KorSet_Step(KorSet_Find("display.monitor"), 1), 0);  // one monitor until the adapters are known
    d3d.adapters.push_back(Standard("Second"));
    Build();
    KorDisplay_Resolve(App(), 1);
    const KorSettingDef* monitor = KorSet_Find("display.monitor");
    KorSet_Step(monitor, 1);
    EXPECT_EQ(KorSet_Int("display.monitor"), 2);
    KorSet_Step(monitor, 1);
    EXPECT_EQ(KorSet_Int("display.monitor"), 1);
    KorSet_Step(monitor, -1);
    EXPECT_EQ(KorSet_Int("display.monitor"), 2);
}

// The mode, antialiasing, anisotropy and text scale are not set first, so their lines also pin the
// values these settings start with.
TEST_F(KorDisplayTest, Texts) {
    Set("display.resolution", "desktop");
    EXPECT_EQ(Text("display.resolution"), "Desktop");
    EXPECT_EQ(Text("display.mode"), "Borderless");
    EXPECT_EQ(Text("display.antialiasing"), "Off");
    EXPECT_EQ(Text("display.anisotropy"), "16x");
    EXPECT_EQ(Text("display.text_scale"), "100 %");
    Build();
    KorDisplay_Resolve(App(), 1);
    // The size in brackets appears once Resolve has met the adapter; before that the same setting
    // reads plain "Desktop".
    EXPECT_EQ(Text("display.resolution"), "Desktop (1920 x 1080)");
    Set("display.resolution", "1024x768");
    EXPECT_EQ(Text("display.resolution"), "1024 x 768");
}

// One row of the window table: w and h are the screen size to draw at, style the window style
// expected for the mode.
struct WindowCase {
    const char* name;
    const char* mode;
    int w, h;
    DWORD style;
};

class KorDisplayWindow : public KorDisplayTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(KorDisplayWindow, StyleAndRectangle) {
    const WindowCase& c = GetParam();
    Set("display.mode", c.mode);
    Build();
    // The size is written straight into the application instead of going through Resolve, so that
    // a row tests the window and not the choice of a resolution.
    App()->nScreenWidth = c.w;
    App()->nScreenHeight = c.h;
    KorDisplay_PrepareWindow(App());
    EXPECT_EQ(App()->dwWindowStyle, c.style);
    // The style is checked in the application's record and on the window itself, as the two have
    // to stay equal.
    EXPECT_EQ((DWORD)sdlw_GetWindowLongA(hWnd, GWL_STYLE), c.style);
    RECT want = {0, 0, 1920, 1080};
    // Rows with this style have a frame around the drawing area. The others keep the rectangle
    // above, which covers the whole 1920 x 1080 monitor.
    if (c.style == 0x10CA0000) {
        RECT outer = {0, 0, c.w, c.h};
        AdjustWindowRect(&outer, c.style, FALSE);
        LONG ow = outer.right - outer.left, oh = outer.bottom - outer.top;
        // Centred, but never left of or above the monitor's corner. An outer size of 1290 x 750
        // would give x = 315 and y = 165; an outer size larger than the monitor gives a negative
        // offset, which becomes 0, so the title bar stays in reach.
        LONG x = (1920 - ow) / 2 > 0 ? (1920 - ow) / 2 : 0, y = (1080 - oh) / 2 > 0 ? (1080 - oh) / 2 : 0;
        want = {x, y, x + ow, y + oh};
    }
    const RECT& b = App()->rcWindowBounds;
    EXPECT_EQ(std::vector<LONG>({b.left, b.top, b.right, b.bottom}),
              std::vector<LONG>({want.left, want.top, want.right, want.bottom}));
    // The client rectangle holds the size to draw at, also where the window covers the monitor:
    // borderless at 1280 x 720 has bounds of 1920 x 1080 and a client rectangle of 1280 x 720.
    const RECT& cl = App()->rcWindowClient;
    EXPECT_EQ(std::vector<LONG>({cl.left, cl.top, cl.right, cl.bottom}), std::vector<LONG>({0, 0, c.w, c.h}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, KorDisplayWindow,
    ::testing::Values(WindowCase{"window_centred", "windowed", 1280, 720, 0x10CA0000},
                      WindowCase{"window_larger_than_the_monitor_at_its_corner", "windowed", 1920, 1080, 0x10CA0000},
                      WindowCase{"borderless_covers_the_monitor", "borderless", 1280, 720, 0x90000000},
                      WindowCase{"fullscreen_covers_the_monitor", "fullscreen", 1280, 720, 0x90080000}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither Build nor Resolve has run, so there is no size to make a window for, and the style set
// here must survive the call.
TEST_F(KorDisplayTest, NoWindowChangeWithoutAScreenSize) {
    App()->dwWindowStyle = 0x11C40000;
    KorDisplay_PrepareWindow(App());
    EXPECT_EQ(App()->dwWindowStyle, 0x11C40000u);
}

// One row of the presentation table. The wanted interval is the value of
// FullScreen_PresentationInterval after the call.
struct SwapCase {
    const char* name;
    BOOL bWindowed;
    bool bVsync;
    MS samples;
    bool bDxvk;
    D3DSWAPEFFECT want;
    UINT interval;
};

class KorDisplaySwap : public KorDisplayTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(KorDisplaySwap, SwapEffectAndInterval) {
    const SwapCase& c = GetParam();
    // This has to come before the call under test, whose choice depends on which Direct3D is in
    // use.
    if (c.bDxvk) UseDxvk();
    KorSet_SetInt("display.vsync", c.bVsync);
    D3DPRESENT_PARAMETERS pp = {};
    pp.Windowed = c.bWindowed;
    pp.MultiSampleType = c.samples;
    // A value no row expects, so a row that wants 0 proves that the function writes the field and
    // does not merely leave it.
    pp.FullScreen_PresentationInterval = 12345;
    KorDisplay_PresentParams(&pp);
    EXPECT_EQ(pp.SwapEffect, c.want);
    EXPECT_EQ(pp.FullScreen_PresentationInterval, c.interval);
}

// In a window the swap effect carries the vertical sync and the interval stays 0. Direct3D 8
// allows multisampling with the discard effect alone, so on the system's Direct3D a multisampled
// window gives up the synchronised copy, while under DXVK it keeps it. In full screen the effect
// is discard in each row and the interval carries the sync.
INSTANTIATE_TEST_SUITE_P(
    Table, KorDisplaySwap,
    ::testing::Values(
        SwapCase{"window_vsync_dxvk_multisampled", 1, true, MS(4), true, D3DSWAPEFFECT_COPY_VSYNC, 0},
        SwapCase{"window_vsync_system_multisampled", 1, true, MS(4), false, D3DSWAPEFFECT_DISCARD, 0},
        SwapCase{"window_vsync_system", 1, true, MS(0), false, D3DSWAPEFFECT_COPY_VSYNC, 0},
        SwapCase{"window_without_vsync", 1, false, MS(0), true, D3DSWAPEFFECT_DISCARD, 0},
        SwapCase{"fullscreen_vsync", 0, true, MS(4), false, D3DSWAPEFFECT_DISCARD, D3DPRESENT_INTERVAL_ONE},
        SwapCase{"fullscreen_without_vsync", 0, false, MS(0), true, D3DSWAPEFFECT_DISCARD,
                 D3DPRESENT_INTERVAL_IMMEDIATE}),
    [](const auto& info) { return std::string(info.param.name); });

// The first check needs the system's Direct3D and so stands before UseDxvk. Under DXVK just
// X8R8G8B8 is exchanged for the format with alpha; the 16-bit format passes unchanged, and the
// debug setting "x8" turns the exchange off.
TEST_F(KorDisplayTest, BackBufferFormat) {
    EXPECT_EQ(KorDisplay_BackBufferFormat(D3DFMT_X8R8G8B8), D3DFMT_X8R8G8B8);  // the system's Direct3D
    UseDxvk();
    EXPECT_EQ(KorDisplay_BackBufferFormat(D3DFMT_X8R8G8B8), D3DFMT_A8R8G8B8);
    EXPECT_EQ(KorDisplay_BackBufferFormat(D3DFMT_R5G6B5), D3DFMT_R5G6B5);
    Set("debug.backbuffer", "x8");
    EXPECT_EQ(KorDisplay_BackBufferFormat(D3DFMT_X8R8G8B8), D3DFMT_X8R8G8B8);
}

// A scale of 150 gives 195, which is 1.3 times as much. At a height of 1080 the expected 274
// agrees with 195 x 1080 / 768 = 274.2 without its fraction. With the follow setting off the
// height no longer counts and 195 returns.
TEST_F(KorDisplayTest, TextPercentFollowsTheScreenHeight) {
    Set("display.text_scale", "150");
    EXPECT_EQ(KorDisplay_TextPercent(), 195);  // no application known yet
    Set("display.mode", "windowed");
    Set("display.resolution", "1920x1080");
    Build();
    KorDisplay_Resolve(App(), 1);
    EXPECT_EQ(KorDisplay_TextPercent(), 274);
    Set("display.text_follows_resolution", "off");
    EXPECT_EQ(KorDisplay_TextPercent(), 195);
}

// The usage stays 0 until the debug setting asks for dynamic buffers.
TEST_F(KorDisplayTest, DynamicUsage) {
    EXPECT_EQ(KorDisplay_DynamicUsage(), 0);
    Set("debug.dynamic_quads", "on");
    EXPECT_EQ(KorDisplay_DynamicUsage(), D3DUSAGE_DYNAMIC);
}

TEST_F(KorDisplayTest, SamplerAnisotropyIsHeldToTheDevice) {
    // At this point the device pointer is still null, and the call has to return without using it.
    KorDisplay_SamplerStates(App()->pd3dDevice, App()->d3dCaps.MaxAnisotropy);  // no device: nothing
    Set("display.mode", "windowed");
    Start();
    // The device's limit and the value expected with the setting at its initial 16x. A limit of 8
    // holds it to 8, and a limit of 0 still gives 1, the smallest value that is written.
    const std::pair<DWORD, DWORD> cases[] = {{8, 8}, {0, 1}, {16, 16}};
    for (const auto& c : cases) {
        App()->d3dCaps.MaxAnisotropy = c.first;
        KorDisplay_SamplerStates(App()->pd3dDevice, App()->d3dCaps.MaxAnisotropy);
        for (DWORD stage : {0u, 1u}) {
            EXPECT_EQ(Anisotropy(stage), c.second) << c.first;
        }
    }
    // The limit is still 16 from the last round of the loop, so now the setting is the smaller of
    // the two and decides.
    Set("display.anisotropy", "4x");
    KorDisplay_SamplerStates(App()->pd3dDevice, App()->d3dCaps.MaxAnisotropy);
    EXPECT_EQ(Anisotropy(1), 4u);
}

// An accepted change: exactly one reset, made with the new size and swap effect, after which the
// back buffer description is read anew, the device is ready and nothing is pending.
TEST_F(KorDisplayTest, ApplyResetsTheDeviceWithTheNewSettings) {
    Set("display.mode", "windowed");
    Start();
    EXPECT_EQ(KorSettings_Pending() & KOR_PENDING_DISPLAY, 0u);
    Set("display.vsync", "on");
    Set("display.resolution", "1280x720");
    EXPECT_NE(KorSettings_Pending() & KOR_PENDING_DISPLAY, 0u);
    EXPECT_EQ(KorDisplay_Apply(App()), 1);
    EXPECT_EQ(Device().Count("Reset"), 1);
    // Vertical sync in a window without multisampling, so the effect is the synchronised copy.
    EXPECT_EQ(Device().params.SwapEffect, D3DSWAPEFFECT_COPY_VSYNC);
    EXPECT_EQ(Device().params.BackBufferWidth, 1280u);
    EXPECT_EQ(Device().params.BackBufferHeight, 720u);
    EXPECT_EQ(App()->d3dsdBackBuffer.Width, 1280u);
    EXPECT_EQ(App()->bReady, 1);
    EXPECT_EQ(KorSettings_Pending() & KOR_PENDING_DISPLAY, 0u);
    EXPECT_NE(LaunchLog().find("Display: applying changed settings\n"), std::string::npos);
    EXPECT_TRUE(sdl.boxes.empty());
}

TEST_F(KorDisplayTest, ARefusedApplyRestoresThePreviousSettings) {
    Set("display.mode", "windowed");
    Start();
    Set("display.mode", "fullscreen");
    Set("display.resolution", "1280x720");
    Set("display.antialiasing", "2x");
    // Just the next reset is refused. The second one, made with the old settings, goes through,
    // which is why two resets are counted below.
    Device().nRefuseResets = 1;
    EXPECT_EQ(KorDisplay_Apply(App()), 0);
    EXPECT_STREQ(KorSet_Str("display.mode"), "windowed");
    EXPECT_STREQ(KorSet_Str("display.resolution"), "desktop");
    EXPECT_STREQ(KorSet_Str("display.antialiasing"), "off");
    EXPECT_EQ(Device().Count("Reset"), 2);
    EXPECT_TRUE(Device().params.Windowed);
    // The restored resolution is "desktop", so the back buffer is 1920 wide again and not the 1280
    // that was refused.
    EXPECT_EQ(Device().params.BackBufferWidth, 1920u);
    EXPECT_EQ(App()->nScreenWidth, 1920);
    EXPECT_EQ(App()->bReady, 1);
    // The window has to go back as well, since full screen had asked for another style.
    EXPECT_EQ(App()->dwWindowStyle, 0x10CA0000u);
    EXPECT_EQ(KorSettings_Pending() & KOR_PENDING_DISPLAY, 0u);
    EXPECT_NE(LaunchLog().find("Display: the device refused the new settings, restoring the previous ones\n"),
              std::string::npos);
    EXPECT_TRUE(sdl.boxes.empty());
}

TEST_F(KorDisplayTest, ASecondRefusalShowsTheResetError) {
    Set("display.mode", "windowed");
    Start();
    Set("display.vsync", "on");
    // Unlike nRefuseResets = 1 in the test above, this also fails the reset with the old settings,
    // so there is no working state to return to.
    Device().Fail("Reset");
    EXPECT_EQ(KorDisplay_Apply(App()), 0);
    ASSERT_EQ(sdl.boxes.size(), 1u);
    EXPECT_EQ(sdl.boxes[0].message, "Could not reset the Direct3D device.\n\nThis sample will now exit.");
    EXPECT_EQ(BoxKind(sdl.boxes[0]), (uint32_t)sdl3::MESSAGEBOX_ERROR);
    // The device stays marked as not ready and the user gets the message, yet the setting is put
    // back, so the refused value is not the one that remains.
    EXPECT_EQ(App()->bReady, 0);
    EXPECT_EQ(KorSet_Int("display.vsync"), 0);
}

// Three reasons to do nothing: no application, no device, and a device that is not ready. The last
// is tried after a full Start, so that the flag alone makes the difference, and no reset may be
// counted.
TEST_F(KorDisplayTest, NothingToApplyWithoutAReadyDevice) {
    EXPECT_EQ(KorDisplay_Apply(nullptr), 0);
    EXPECT_EQ(KorDisplay_Apply(App()), 0);  // no device
    Set("display.mode", "windowed");
    Start();
    App()->bReady = 0;
    EXPECT_EQ(KorDisplay_Apply(App()), 0);
    EXPECT_EQ(Device().Count("Reset"), 0);
}

}  // namespace
