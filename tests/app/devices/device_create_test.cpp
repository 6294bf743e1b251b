// Creating and re-creating the device: present parameters and the device text, the
// one fall-back to the reference rasterizer, resets, the window and full-screen
// switches, the change-device command and the framework's error messages.
#include <gtest/gtest.h>

#include <string>

#include "app/devices/d3d_devices.h"
#include "fixtures/d3d_app_env.h"
#include "platform/d3d/kor_display.h"
#include "platform/runtime/kor_settings.h"

namespace {

// These tests run device creation, reset, switching and error reporting against a fake Direct3D
// that logs its calls. The fixture offers one adapter with two sizes and installs the game's own
// device check. Prepare makes the settings, the device list, the resolved mode and the window, in
// that order, because each step builds on the one before; Start then creates the device and marks
// the application ready. Tests script failures into the fake, call the framework, and compare the
// returned code with the application's state, the logs and the message boxes.
class KorDeviceCreate : public KorD3DAppTest {
protected:
    void SetUp() override {
        KorD3DAppTest::SetUp();
        app.confirm = CMyD3DApplication_ConfirmDevice;
        d3d.adapters.push_back(KorFakeDirect3D::Adapter("Test Adapter", Modes({{1024, 768}, {1280, 720}})));
    }
    CMyD3DApplication* App() { return &app.App(); }
    // The list, a resolved windowed 1280 x 720, and the window placed for it.
    void Prepare() {
        // The settings come before the list and the resolve step, which turns them into the mode
        // the device is created with.
        KorSet_SetStr("display.mode", "windowed");
        KorSet_SetStr("display.resolution", "1280x720");
        ASSERT_EQ(CD3DApplication_BuildDeviceList(App()), S_OK);
        KorDisplay_Resolve(App(), 1);
        KorDisplay_PrepareWindow(App());
    }
    void Start() {
        Prepare();
        ASSERT_EQ(CD3DApplication_Initialize3DEnvironment(App()), S_OK);
        // The tests set this flag themselves after creation. The switching tests depend on it,
        // since a toggle that succeeds must leave it at 1 and one that fails must leave it at 0.
        App()->bReady = 1;
    }
    // The newest device, so after a re-creation this names the replacement and not the device a
    // test started with.
    KorFakeDevice& Device() { return *d3d.devices.back(); }
    std::string ExitLines() const { return ExitLog(); }
};

TEST_F(KorDeviceCreate, WindowedDeviceWithItsTextAndBackBuffer) {
    Prepare();
    ASSERT_EQ(CD3DApplication_Initialize3DEnvironment(App()), S_OK);
    ASSERT_EQ(d3d.devices.size(), 1u);
    // The numbers are adapter 0, device type 1 (hardware) and behaviour 128, which is 0x80, mixed
    // vertex processing.
    EXPECT_EQ(d3d.log.back(), "CreateDevice 0 1 128");
    const D3DPRESENT_PARAMETERS& pp = Device().params;
    EXPECT_TRUE(pp.Windowed);
    EXPECT_EQ(pp.BackBufferCount, 1u);
    EXPECT_EQ(pp.BackBufferWidth, 1280u);
    EXPECT_EQ(pp.BackBufferHeight, 720u);
    EXPECT_EQ(pp.BackBufferFormat, D3DFMT_X8R8G8B8);
    EXPECT_EQ(pp.SwapEffect, D3DSWAPEFFECT_DISCARD);
    // Direct3D 8 takes no presentation interval for a windowed device, so the field must stay 0
    // here; full screen asks for immediate presentation.
    EXPECT_EQ(pp.FullScreen_PresentationInterval, 0u);
    EXPECT_TRUE(pp.EnableAutoDepthStencil);
    EXPECT_EQ(pp.AutoDepthStencilFormat, D3DFMT_D16);
    EXPECT_EQ(pp.hDeviceWindow, hWnd);
    EXPECT_STREQ(App()->szDeviceStats, "HAL (mixed vp): Test Adapter");
    EXPECT_EQ(App()->dwBehaviorFlags, KOR_VP_MIXED);
    EXPECT_EQ(App()->d3dsdBackBuffer.Width, 1280u);
    EXPECT_EQ(App()->bActive, 1);
    EXPECT_EQ(app.Count("InitDeviceObjects"), 1);
    EXPECT_EQ(app.Count("RestoreDeviceObjects"), 1);
    // The exact text also fixes the order: the device exists before its objects are initialised,
    // and they are initialised before they are restored.
    EXPECT_EQ(ExitLines(), "Initialize3DEnvironment - entering\nparam. - ok\nD3DDevice created\nInitDeviceObjects ok\n"
                           "RestoreDeviceObjects ok\n");
}

TEST_F(KorDeviceCreate, DeviceTextsAreCutToTheirField) {
    // The adapter description holds 512 characters, so 600 leave no zero in it and the copy must
    // be bounded by the field's size as well as by a terminator.
    d3d.adapters[0].description = std::string(600, 'D');  // fills the identifier without a terminator
    d3d.adapters[0].hal.caps.DevCaps = 0;
    Start();
    std::string stats = App()->szDeviceStats;
    EXPECT_EQ(stats.size(), sizeof App()->szDeviceStats - 1);
    // The prefix "HAL (sw vp): " takes 13 characters and the terminator one more, which leaves the
    // field's size less 14 for the description. Zero DevCaps means no hardware transform, hence
    // software vertex processing.
    EXPECT_EQ(stats, "HAL (sw vp): " + std::string(sizeof App()->szDeviceStats - 14, 'D'));
}

TEST_F(KorDeviceCreate, AFailedHardwareDeviceFallsBackToTheReferenceOnce) {
    // Only the hardware device is scripted to fail, so the second attempt, with the reference
    // device, succeeds and the whole call returns S_OK despite the warning.
    d3d.adapters[0].hal.hrCreate = D3DERR_OUTOFVIDEOMEMORY;
    Prepare();
    EXPECT_EQ(CD3DApplication_Initialize3DEnvironment(App()), S_OK);
    EXPECT_EQ(d3d.Count("CreateDevice 0 1"), 1);
    EXPECT_EQ(d3d.Count("CreateDevice 0 2"), 1);
    EXPECT_STREQ(App()->szDeviceStats, "REF (sw vp)");
    ASSERT_EQ(sdl.boxes.size(), 1u);
    EXPECT_EQ(BoxKind(sdl.boxes[0]), (uint32_t)sdl3::MESSAGEBOX_WARNING);
    // rfind from position 0 compares just the start of the message: the reason for the failure
    // comes first, then the notice of the switch.
    EXPECT_EQ(sdl.boxes[0].message.rfind("Not enough video memory.\n\nSwitching to the reference rasterizer,", 0), 0u);
}

TEST_F(KorDeviceCreate, WhenTheReferenceFailsTooTheFailureStands) {
    d3d.adapters[0].hal.hrCreate = E_FAIL;
    d3d.adapters[0].ref.hrCreate = E_OUTOFMEMORY;
    Prepare();
    // The code returned is that of the last attempt, the reference device's E_OUTOFMEMORY, and not
    // the E_FAIL of the first.
    EXPECT_EQ(CD3DApplication_Initialize3DEnvironment(App()), E_OUTOFMEMORY);
    EXPECT_EQ(d3d.Count("CreateDevice"), 2);
    EXPECT_EQ(sdl.boxes.size(), 1u);
    EXPECT_EQ(App()->pd3dDevice, nullptr);
    EXPECT_NE(ExitLines().find("Init3denv - ok\n"), std::string::npos);
}

TEST_F(KorDeviceCreate, WithoutAReferenceDeviceTheHardwareIsNotTriedAgain) {
    d3d.adapters[0].hal.hrCreate = E_FAIL;
    d3d.adapters[0].ref.bPresent = false;
    Prepare();
    EXPECT_EQ(CD3DApplication_Initialize3DEnvironment(App()), E_FAIL);
    // With no reference device in the list there is nothing to switch to, and trying the same
    // hardware again would just repeat the failure.
    EXPECT_EQ(d3d.Count("CreateDevice"), 1);
    EXPECT_EQ(sdl.boxes.size(), 1u);
}

TEST_F(KorDeviceCreate, FailedDeviceObjectsReleaseTheDeviceBeforeTheFallBack) {
    // This failure comes after the device exists and belongs to the application, so it strikes the
    // hardware device and then the reference device. Each attempt is undone in full, invalidate
    // and delete, which is why both counts are 2; restoring is not reached.
    app.hrInit = E_FAIL;
    Prepare();
    EXPECT_EQ(CD3DApplication_Initialize3DEnvironment(App()), E_FAIL);
    EXPECT_EQ(d3d.Count("CreateDevice"), 2);
    EXPECT_EQ(app.Count("InvalidateDeviceObjects"), 2);
    EXPECT_EQ(app.Count("DeleteDeviceObjects"), 2);
    EXPECT_EQ(app.Count("RestoreDeviceObjects"), 0);
    EXPECT_EQ(App()->pd3dDevice, nullptr);
    // The fake's list still holds one reference. A result of 0 shows that the application had
    // dropped its own, or the count would stop at 1.
    EXPECT_EQ(d3d.devices[0]->Release(), 0u);  // the list let go of its reference
}

TEST_F(KorDeviceCreate, ResizeResetsAroundTheDeviceObjects) {
    Start();
    app.calls.clear();
    App()->bFrameMoving = 0;
    App()->d3dpp.BackBufferWidth = 1024;
    App()->d3dpp.BackBufferHeight = 768;
    EXPECT_EQ(CD3DApplication_Resize3DEnvironment(App()), S_OK);
    // A reset keeps the device, so its objects are invalidated before and restored after, but not
    // deleted or initialised again.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"InvalidateDeviceObjects", "RestoreDeviceObjects"}));
    EXPECT_EQ(App()->d3dsdBackBuffer.Width, 1024u);
    // With frame motion off, the resize asks for a single step.
    EXPECT_EQ(App()->bSingleStep, 1);

    // When the reset is refused the objects stay invalidated, because restoring them needs a
    // device that was reset.
    Device().nRefuseResets = 1;
    app.calls.clear();
    EXPECT_EQ(CD3DApplication_Resize3DEnvironment(App()), D3DERR_INVALIDCALL);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"InvalidateDeviceObjects"}));
}

TEST_F(KorDeviceCreate, ToggleToFullScreenAndBack) {
    Start();
    ASSERT_EQ(CD3DApplication_ToggleFullscreen(App()), S_OK);
    EXPECT_EQ(App()->bWindowed, 0);
    EXPECT_FALSE(Device().params.Windowed);
    // The full-screen size comes from the resolved mode, and the 32 bits below from its X8R8G8B8
    // format.
    EXPECT_EQ(Device().params.BackBufferWidth, 1280u);
    EXPECT_EQ(Device().params.FullScreen_PresentationInterval, (UINT)D3DPRESENT_INTERVAL_IMMEDIATE);
    EXPECT_EQ(App()->nScreenWidth, 1280);
    EXPECT_EQ(App()->nScreenBpp, 32);
    EXPECT_EQ(App()->bReady, 1);
    ASSERT_EQ(CD3DApplication_ToggleFullscreen(App()), S_OK);
    EXPECT_EQ(App()->bWindowed, 1);
    EXPECT_TRUE(Device().params.Windowed);
    // Both switches reset the device that exists; a second entry in the list would mean it had
    // been created anew.
    EXPECT_EQ(Device().Count("Reset"), 2);
    EXPECT_EQ(d3d.devices.size(), 1u);
}

TEST_F(KorDeviceCreate, AFailedToggleToFullScreenFails) {
    Start();
    Device().Fail("Reset");
    EXPECT_EQ(CD3DApplication_ToggleFullscreen(App()), E_FAIL);
    EXPECT_EQ(App()->bReady, 0);
}

TEST_F(KorDeviceCreate, AFailedToggleToAWindowRecreatesTheDeviceThere) {
    Start();
    ASSERT_EQ(CD3DApplication_ToggleFullscreen(App()), S_OK);
    // The two directions differ on failure. Going to full screen gives up, but going back to a
    // window falls to a forced window, which releases this device and creates a new one, so the
    // call still ends in S_OK.
    Device().Fail("Reset");
    EXPECT_EQ(CD3DApplication_ToggleFullscreen(App()), S_OK);
    EXPECT_EQ(d3d.devices.size(), 2u);
    EXPECT_TRUE(Device().params.Windowed);
    EXPECT_EQ(App()->bReady, 1);
}

TEST_F(KorDeviceCreate, FullScreenOnADeviceThatCannotRenderInAWindowIsForcedToOne) {
    d3d.adapters.push_back(KorFakeDirect3D::Adapter("Second", Modes({{1024, 768}})));
    Start();
    ASSERT_EQ(CD3DApplication_ToggleFullscreen(App()), S_OK);
    // The flag is cleared by hand once the device is in full screen, so the way back cannot use
    // this device and has to look for another that can render in a window.
    CD3DApplication_CurrentDevice(App())->bCanRenderWindowed = 0;
    EXPECT_EQ(CD3DApplication_ToggleFullscreen(App()), S_OK);
    EXPECT_EQ(App()->aAdapters[0].nCurrentDevice, 1u);  // the reference device of the same adapter
    EXPECT_EQ(App()->bWindowed, 1);
    EXPECT_EQ(d3d.log.back(), "CreateDevice 0 2 32");
}

TEST_F(KorDeviceCreate, ForcedWindowWithALeftReferenceEndsWithItsMessage) {
    Start();
    // The extra reference keeps the count above zero when the application releases the device. The
    // forced window then stops with an error instead of creating a second device, and the pointer
    // is cleared all the same.
    Device().AddRef();
    EXPECT_EQ(CD3DApplication_ForceWindowed(App()), KOR_APPERR_NONZEROREFCOUNT);
    ASSERT_EQ(sdl.boxes.size(), 1u);
    EXPECT_EQ(sdl.boxes[0].message, "A D3D object has a non-zero reference\ncount (meaning things were not properly\n"
                                    "cleaned up).\n\nThis sample will now exit.");
    EXPECT_EQ(BoxKind(sdl.boxes[0]), (uint32_t)sdl3::MESSAGEBOX_ERROR);
    EXPECT_EQ(App()->pd3dDevice, nullptr);
}

TEST_F(KorDeviceCreate, ChangeDeviceFromAWindowEndsInFullScreen) {
    Start();
    EXPECT_EQ(CD3DApplication_UserSelectNewDevice(App()), S_OK);
    EXPECT_EQ(App()->bWindowed, 0);
    // From a window, the command is a single switch to full screen and so a single reset.
    EXPECT_EQ(Device().Count("Reset"), 1);
    EXPECT_NE(LaunchLog().find("CHANGING DISPLAY MODE\n"), std::string::npos);
}

TEST_F(KorDeviceCreate, ChangeDeviceFromFullScreenGoesToAWindowAndBack) {
    Start();
    ASSERT_EQ(CD3DApplication_ToggleFullscreen(App()), S_OK);
    EXPECT_EQ(CD3DApplication_UserSelectNewDevice(App()), S_OK);
    EXPECT_EQ(App()->bWindowed, 0);
    // One reset belongs to the toggle above; the command adds two, to a window and back to full
    // screen.
    EXPECT_EQ(Device().Count("Reset"), 3);
}

TEST_F(KorDeviceCreate, ChangeDeviceWithAFailedToggleShowsTheResetError) {
    Start();
    Device().Fail("Reset");
    EXPECT_EQ(CD3DApplication_UserSelectNewDevice(App()), E_FAIL);
    ASSERT_EQ(sdl.boxes.size(), 1u);
    // The caller gets the toggle's E_FAIL, while the box carries the text for a failed reset and
    // the exit notice.
    EXPECT_EQ(sdl.boxes[0].message, "Could not reset the Direct3D device.\n\nThis sample will now exit.");
}

// The dialog as the window layer would drive it: its lists answer no selection of
// their own, so a changed list reads its first entry.
TEST_F(KorDeviceCreate, SelectDeviceDialogStoresOnlyAChange) {
    Start();
    DeviceRecord* device = CD3DApplication_CurrentDevice(App());
    // Modes are sorted by width within a format, so 1024 x 768 is entry 0 and the resolved 1280 x
    // 720 is entry 1.
    ASSERT_EQ(device->nCurrentMode, 1u);
    // The application is handed over with WM_INITDIALOG alone. The later messages pass 0, so the
    // procedure works on what it kept from this call, and this message must come first.
    EXPECT_TRUE(CD3DApplication_SelectDeviceProc(nullptr, WM_INITDIALOG, 0, (LPARAM)App()));
    EXPECT_TRUE(CD3DApplication_SelectDeviceProc(nullptr, WM_COMMAND, IDOK, 0));
    EXPECT_EQ(device->nCurrentMode, 1u);
    EXPECT_EQ(device->bWindowed, 1);

    EXPECT_TRUE(CD3DApplication_SelectDeviceProc(nullptr, WM_INITDIALOG, 0, (LPARAM)App()));
    // The low word names the control and the high word the notification. The procedure reads the
    // lists again and gets entry 0, which differs from the stored mode, so OK now writes it and
    // leaves windowed mode.
    EXPECT_TRUE(CD3DApplication_SelectDeviceProc(nullptr, WM_COMMAND, MAKEWPARAM(1003, CBN_SELCHANGE), 0));
    EXPECT_TRUE(CD3DApplication_SelectDeviceProc(nullptr, WM_COMMAND, IDOK, 0));
    EXPECT_EQ(device->nCurrentMode, 0u);
    EXPECT_EQ(device->bWindowed, 0);
    // A message the procedure does not handle returns FALSE, which leaves it to the dialog's
    // default handling.
    EXPECT_FALSE(CD3DApplication_SelectDeviceProc(nullptr, WM_PAINT, 0, 0));
}

struct ErrorCase {
    const char* name;
    HRESULT code;
    int kind;
    const char* text;
    uint32_t icon;
};

class KorDeviceError : public KorD3DAppTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(KorDeviceError, Box) {
    const ErrorCase& c = GetParam();
    // The code comes back unchanged, so a caller can show the message and return the failure in
    // one statement.
    EXPECT_EQ(CD3DApplication_DisplayErrorMsg(&app.App(), c.code, c.kind), c.code);
    ASSERT_EQ(sdl.boxes.size(), 1u);
    EXPECT_EQ(sdl.boxes[0].message, c.text);
    EXPECT_EQ(sdl.boxes[0].title, "Game");
    EXPECT_EQ(BoxKind(sdl.boxes[0]), c.icon);
}

// The kind decides the ending and the icon: the exit kind adds the closing sentence and an error
// icon, the switch kind adds the rasterizer notice with a warning icon, and 0 adds nothing to the
// text. Codes without a text of their own get the generic one, whatever the kind.
INSTANTIATE_TEST_SUITE_P(
    Table, KorDeviceError,
    ::testing::Values(
        ErrorCase{"exit", KOR_APPERR_NOWINDOWABLEDEVICES, KOR_MSG_EXIT,
                  "This sample cannot run in a desktop\nwindow with the current display settings.\nPlease change your "
                  "desktop settings to a\n16- or 32-bit display mode and re-run this\nsample.\n\nThis sample will now "
                  "exit.",
                  sdl3::MESSAGEBOX_ERROR},
        ErrorCase{"switch", KOR_APPERR_NOHARDWAREDEVICE, KOR_MSG_SWITCHEDTOREF,
                  "No hardware-accelerated Direct3D devices\nwere found.\n\nSwitching to the reference rasterizer,\na "
                  "software device that implements the entire\nDirect3D feature set, but runs very slowly.",
                  sdl3::MESSAGEBOX_WARNING},
        ErrorCase{"plain", KOR_APPERR_MEDIANOTFOUND, 0, "Could not load required media.", sdl3::MESSAGEBOX_WARNING},
        ErrorCase{"memory", E_OUTOFMEMORY, 0, "Not enough memory.", sdl3::MESSAGEBOX_WARNING},
        ErrorCase{"no_window_is_generic", KOR_APPERR_NOWINDOW, 0,
                  "Generic application error. Enable\ndebug output for detailed information.", sdl3::MESSAGEBOX_WARNING},
        ErrorCase{"unknown_is_generic", (HRESULT)0x80001234L, KOR_MSG_EXIT,
                  "Generic application error. Enable\ndebug output for detailed information.\n\nThis sample will now "
                  "exit.",
                  sdl3::MESSAGEBOX_ERROR}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
