// The device list: mode limits and order, vertex processing, depth formats, the
// device chosen and the reasons given for the reference rasterizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/devices/d3d_devices.h"
#include "fixtures/d3d_app_env.h"

namespace {

// These tests build the device list from scripted fake adapters and check which modes, behaviours
// and depth formats survive and which device becomes current. Each adapter's modes are filtered,
// sorted and confirmed for its hardware and reference devices, and a device left without a usable
// mode is dropped. The first device able to render in a window is then chosen, and choosing a
// reference device brings one warning with the reason. Tests change the fakes before calling
// Build, and several call it again on the same application, so each build must start afresh.
class KorDeviceList : public KorD3DAppTest {
protected:
    CMyD3DApplication* App() { return &app.App(); }
    HRESULT Build() { return CD3DApplication_BuildDeviceList(App()); }
    // Hardware comes before reference within an adapter, so entry 0 is the hardware device as long
    // as it was listed; when it was dropped, the reference device moves up to this place.
    DeviceRecord& Hal(uint32_t adapter = 0) { return App()->aAdapters[adapter].aDevices[0]; }
    static std::string Size(const ModeRecord& m) {
        return std::to_string(m.dwWidth) + "x" + std::to_string(m.dwHeight) + "/" + std::to_string((int)m.format);
    }
};

TEST_F(KorDeviceList, ModesOf800By600AndUpOncePerSizeAndFormat) {
    // Both limits must hold at once: 800 x 599 fails on height and 799 x 600 on width, while 800 x
    // 600 just passes. The refresh rate takes no part in telling modes apart, so the 75 Hz entry
    // adds nothing, but a second format does.
    auto modes = Modes({{640, 480}, {800, 599}, {799, 600}, {800, 600}, {1024, 768}});
    modes.push_back({800, 600, 75, D3DFMT_X8R8G8B8});  // another refresh rate of a listed mode
    modes.push_back({800, 600, 60, D3DFMT_R5G6B5});
    d3d.adapters.push_back(KorFakeDirect3D::Adapter("One", modes));
    ASSERT_EQ(Build(), S_OK);
    const DeviceRecord& hal = Hal();
    ASSERT_EQ(hal.nModes, 3u);
    // 16-bit first (the larger format number), then by width and height.
    EXPECT_EQ(Size(hal.aModes[0]), "800x600/23");
    EXPECT_EQ(Size(hal.aModes[1]), "800x600/22");
    EXPECT_EQ(Size(hal.aModes[2]), "1024x768/22");
    EXPECT_EQ(App()->aAdapters[0].nDevices, 2u);
    EXPECT_EQ(App()->aAdapters[0].aDevices[1].deviceType, D3DDEVTYPE_REF);
}

TEST_F(KorDeviceList, BeyondOneHundredFiftyModesTheDesktopFormatAndLargerOnesStay) {
    std::vector<D3DDISPLAYMODE> modes;
    // This offers 200 modes for 150 places. The 100 in the desktop format are all kept, which
    // leaves 50 places for the 16-bit ones, and these go to the widest, 850 to 899.
    for (UINT i = 0; i < 100; ++i) {
        modes.push_back({800 + i, 600, 60, D3DFMT_R5G6B5});      // larger: 800..899 wide
        modes.push_back({800 + i, 650, 60, D3DFMT_X8R8G8B8});    // the desktop format
    }
    d3d.adapters.push_back(KorFakeDirect3D::Adapter("Many", modes));
    d3d.adapters[0].desktop = {1024, 768, 60, D3DFMT_X8R8G8B8};
    ASSERT_EQ(Build(), S_OK);
    const DeviceRecord& hal = Hal();
    ASSERT_EQ(hal.nModes, 150u);
    int desktopFormat = 0;
    // Starts above every width used here, so the first 16-bit mode found replaces it.
    UINT smallest16 = 100000;
    for (uint32_t i = 0; i < hal.nModes; ++i) {
        const ModeRecord& m = hal.aModes[i];
        if (m.format == D3DFMT_X8R8G8B8) ++desktopFormat;
        if (m.format == D3DFMT_R5G6B5) smallest16 = std::min(smallest16, m.dwWidth);
        if (i > 0) {  // stays sorted
            const ModeRecord& p = hal.aModes[i - 1];
            EXPECT_TRUE(p.format > m.format || (p.format == m.format && p.dwWidth <= m.dwWidth)) << i;
        }
    }
    EXPECT_EQ(desktopFormat, 100);
    EXPECT_EQ(smallest16, 850u);  // the 50 largest 16-bit modes
}

// A result of -1 puts the first argument ahead. The cases settle the rank of the keys: b leads a
// by format although it is smaller, c leads a by height at equal width, and a leads d by width
// although it is taller.
TEST(KorSortModes, FormatDownThenWidthThenHeight) {
    D3DDISPLAYMODE a = {1024, 768, 0, D3DFMT_X8R8G8B8}, b = {800, 600, 0, D3DFMT_R5G6B5},
                   c = {1024, 600, 0, D3DFMT_X8R8G8B8}, d = {1280, 600, 0, D3DFMT_X8R8G8B8};
    EXPECT_EQ(SortModesCallback(&b, &a), -1);
    EXPECT_EQ(SortModesCallback(&a, &b), 1);
    EXPECT_EQ(SortModesCallback(&c, &a), -1);
    EXPECT_EQ(SortModesCallback(&a, &d), -1);
    EXPECT_EQ(SortModesCallback(&a, &a), 0);
}

struct BehaviorCase {
    const char* name;
    DWORD devCaps;
    DWORD want;
    // The confirm calls in order, with the behaviour flags in decimal: 80 is hardware plus pure
    // device (0x40 + 0x10), 64 hardware, 128 mixed and 32 software.
    std::vector<std::string> tries;
};

class KorDeviceBehavior : public KorDeviceList, public ::testing::WithParamInterface<BehaviorCase> {};

// The game refuses hardware vertex processing, so hardware transform means mixed.
TEST_P(KorDeviceBehavior, VertexProcessing) {
    app.confirm = CMyD3DApplication_ConfirmDevice;
    d3d.adapters.push_back(KorFakeDirect3D::Adapter("Card", Modes({{1024, 768}})));
    // One format and no reference device leave a single combination to confirm, so the recorded
    // calls are just the attempts for that one and can be compared as a whole.
    d3d.adapters[0].hal.formats = {D3DFMT_X8R8G8B8};
    d3d.adapters[0].ref.bPresent = false;
    d3d.adapters[0].hal.caps.DevCaps = GetParam().devCaps;
    ASSERT_EQ(Build(), S_OK);
    EXPECT_EQ(Hal().aModes[0].dwBehavior, GetParam().want);
    EXPECT_EQ(app.calls, GetParam().tries);
}

// Attempts run from the most hardware to the least and stop at the first one confirmed. Mixed is
// accepted here, so software is not tried on a card with hardware transform.
INSTANTIATE_TEST_SUITE_P(
    Table, KorDeviceBehavior,
    ::testing::Values(
        BehaviorCase{"pure_device", D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE, KOR_VP_MIXED,
                     {"ConfirmDevice 80", "ConfirmDevice 64", "ConfirmDevice 128"}},
        BehaviorCase{"hardware_transform", D3DDEVCAPS_HWTRANSFORMANDLIGHT, KOR_VP_MIXED,
                     {"ConfirmDevice 64", "ConfirmDevice 128"}},
        BehaviorCase{"software_only", 0, KOR_VP_SOFTWARE, {"ConfirmDevice 32"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KorConfirmDevice, RefusesHardwareVertexProcessing) {
    // Refusal follows the hardware bit 0x40, so adding the pure-device bit to make 0x50 changes
    // nothing. Mixed, 0x80, and software, 0x20, are separate bits and pass.
    const std::pair<DWORD, HRESULT> cases[] = {{0x40, E_FAIL}, {0x50, E_FAIL}, {0x80, S_OK}, {0x20, S_OK}};
    for (const auto& c : cases) EXPECT_EQ(CMyD3DApplication_ConfirmDevice(nullptr, nullptr, c.first, D3DFMT_X8R8G8B8), c.second);
}

struct DepthCase {
    const char* name;
    // Lower limits: a format must offer at least this many depth and stencil bits, and may offer
    // more.
    DWORD minDepth, minStencil;
    std::set<D3DFORMAT> accepted;
    D3DFORMAT want;  // D3DFMT_UNKNOWN: none found
};

class KorDepthFormat : public KorDeviceList, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(KorDepthFormat, FirstAcceptedInOrder) {
    d3d.adapters.push_back(KorFakeDirect3D::Adapter("Card", Modes({{1024, 768}})));
    d3d.adapters[0].hal.depthFormats = GetParam().accepted;
    App()->dwMinDepthBits = GetParam().minDepth;
    App()->dwMinStencilBits = GetParam().minStencil;
    // Starts as unknown so that the "none" case can also show that a failed search leaves no
    // format behind.
    D3DFORMAT got = D3DFMT_UNKNOWN;
    BOOL found = CD3DApplication_FindDepthStencilFormat(App(), 0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, &got);
    EXPECT_EQ(found, GetParam().want != D3DFMT_UNKNOWN);
    EXPECT_EQ(got, GetParam().want);
}

// Where several accepted formats meet the limits, the order of the search decides, not the depth.
// With 15 and 1 bits, D16 is passed over for want of stencil and D15S1 is taken ahead of the
// deeper D24S8. With 8 stencil bits, D24X4S4 falls short with its 4.
INSTANTIATE_TEST_SUITE_P(
    Table, KorDepthFormat,
    ::testing::Values(
        DepthCase{"d16_first", 16, 0, {D3DFMT_D16, D3DFMT_D24S8, D3DFMT_D32}, D3DFMT_D16},
        DepthCase{"d15s1_is_too_shallow_for_16_bits", 16, 0, {D3DFMT_D15S1, D3DFMT_D24X8}, D3DFMT_D24X8},
        DepthCase{"then_d24s8", 16, 0, {D3DFMT_D24S8, D3DFMT_D32}, D3DFMT_D24S8},
        DepthCase{"then_d24x4s4", 16, 0, {D3DFMT_D24X4S4, D3DFMT_D32}, D3DFMT_D24X4S4},
        DepthCase{"d32_last", 16, 0, {D3DFMT_D32}, D3DFMT_D32},
        DepthCase{"one_stencil_bit_takes_d15s1", 15, 1, {D3DFMT_D16, D3DFMT_D15S1, D3DFMT_D24S8}, D3DFMT_D15S1},
        DepthCase{"eight_stencil_bits_need_d24s8", 16, 8, {D3DFMT_D16, D3DFMT_D24X4S4, D3DFMT_D24S8}, D3DFMT_D24S8},
        DepthCase{"none", 16, 0, {}, D3DFMT_UNKNOWN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KorDeviceList, AFormatWithoutDepthFormatHasNoModes) {
    d3d.adapters.push_back(KorFakeDirect3D::Adapter("Card", Modes({{1024, 768}})));
    // A mode is kept only if its format has a matching depth format. With none accepted the
    // hardware device has no modes and is left out, so the reference device stands at entry 0.
    d3d.adapters[0].hal.depthFormats = {};
    ASSERT_EQ(Build(), S_OK);
    EXPECT_EQ(App()->aAdapters[0].nDevices, 1u);
    EXPECT_EQ(App()->aAdapters[0].aDevices[0].deviceType, D3DDEVTYPE_REF);
}

TEST_F(KorDeviceList, CurrentModeMatchesTheScreenSizeAndDepth) {
    auto modes = Modes({{1024, 768}, {1280, 1024}});
    modes.push_back({1024, 768, 60, D3DFMT_R5G6B5});
    d3d.adapters.push_back(KorFakeDirect3D::Adapter("Card", modes));
    App()->nScreenWidth = 1024;
    App()->nScreenHeight = 768;
    // The size alone fits two modes, and the screen depth picks between them: 16 bits selects
    // format 23 (R5G6B5), 32 bits format 22 (X8R8G8B8).
    App()->nScreenBpp = 16;
    ASSERT_EQ(Build(), S_OK);
    EXPECT_EQ(Size(Hal().aModes[Hal().nCurrentMode]), "1024x768/23");
    App()->nScreenBpp = 32;
    ASSERT_EQ(Build(), S_OK);
    EXPECT_EQ(Size(Hal().aModes[Hal().nCurrentMode]), "1024x768/22");
    // 0x10000 + 1280 has 1280 in its low 16 bits, so the mode 1280 wide still matches.
    App()->nScreenWidth = 0x10000 + 1280;  // compared in the low 16 bits
    App()->nScreenHeight = 1024;
    ASSERT_EQ(Build(), S_OK);
    EXPECT_EQ(Size(Hal().aModes[Hal().nCurrentMode]), "1280x1024/22");
}

TEST_F(KorDeviceList, TheFirstWindowedDeviceIsChosen) {
    d3d.adapters.push_back(KorFakeDirect3D::Adapter("One", Modes({{1024, 768}})));
    d3d.adapters.push_back(KorFakeDirect3D::Adapter("Two", Modes({{1024, 768}})));
    // Zero Caps2 takes away the ability to render in a window. Both devices of the first adapter
    // lose it, so the search passes on to the second, where the hardware device comes first and no
    // warning is due.
    d3d.adapters[0].hal.caps.Caps2 = 0;
    d3d.adapters[0].ref.caps.Caps2 = 0;
    ASSERT_EQ(Build(), S_OK);
    EXPECT_EQ(App()->nAdapters, 2u);
    EXPECT_EQ(App()->nCurrentAdapter, 1u);
    EXPECT_EQ(App()->aAdapters[1].nCurrentDevice, 0u);
    EXPECT_EQ(App()->bWindowed, 1);
    EXPECT_TRUE(Hal(1).bCanRenderWindowed && Hal(1).bWindowed);
    EXPECT_FALSE(Hal(0).bCanRenderWindowed);
    EXPECT_TRUE(sdl.boxes.empty());
}

TEST_F(KorDeviceList, NoDeviceAndNoWindowedDevice) {
    // Three ways to fail: no adapter at all, an adapter whose one mode is below 800 x 600, and
    // devices that exist but cannot use a window. Only the last has its own code. The build shows
    // no box for these and leaves the reporting to its caller.
    EXPECT_EQ(Build(), KOR_APPERR_NOCOMPATIBLEDEVICES);
    d3d.adapters.push_back(KorFakeDirect3D::Adapter("Card", Modes({{640, 480}})));
    EXPECT_EQ(Build(), KOR_APPERR_NOCOMPATIBLEDEVICES);
    d3d.adapters[0].modes = Modes({{1024, 768}});
    d3d.adapters[0].hal.caps.Caps2 = d3d.adapters[0].ref.caps.Caps2 = 0;
    EXPECT_EQ(Build(), KOR_APPERR_NOWINDOWABLEDEVICES);
    EXPECT_TRUE(sdl.boxes.empty());
}

TEST_F(KorDeviceList, AtMostTenAdapters) {
    for (int i = 0; i < 12; ++i) d3d.adapters.push_back(KorFakeDirect3D::Adapter("Card", Modes({{1024, 768}})));
    ASSERT_EQ(Build(), S_OK);
    // The two adapters past the limit are left out without an error.
    EXPECT_EQ(App()->nAdapters, 10u);
}

struct RefCase {
    const char* name;
    // A plain function pointer, so the scripts in the table cannot capture anything. They change
    // just the hardware side, which keeps the reference device usable and lets the build succeed.
    void (*script)(KorFakeAdapter&);
    HRESULT why;
};

class KorDeviceListRef : public KorDeviceList, public ::testing::WithParamInterface<RefCase> {};

TEST_P(KorDeviceListRef, OneWarningSaysWhy) {
    d3d.adapters.push_back(KorFakeDirect3D::Adapter("Card", Modes({{1024, 768}, {1280, 720}})));
    // The 16-bit mode matters to the desktop-format case: without it, hardware limited to R5G6B5
    // would have no mode at all, and the reason would be a different one.
    d3d.adapters[0].modes.push_back({1024, 768, 60, D3DFMT_R5G6B5});
    GetParam().script(d3d.adapters[0]);
    ASSERT_EQ(Build(), S_OK);
    EXPECT_EQ(CD3DApplication_CurrentDevice(App())->deviceType, D3DDEVTYPE_REF);
    ASSERT_EQ(sdl.boxes.size(), 1u);
    EXPECT_EQ(BoxKind(sdl.boxes[0]), (uint32_t)sdl3::MESSAGEBOX_WARNING);
    EXPECT_EQ(sdl.boxes[0].title, "Game");
    // The first part is taken from the framework's own text for the reason, so rewording it does
    // not break this test; the ending is fixed here.
    EXPECT_EQ(sdl.boxes[0].message,
              std::string(CD3DApplication_ErrorText(GetParam().why)) +
                  "\n\nSwitching to the reference rasterizer,\na software device that implements the entire\n"
                  "Direct3D feature set, but runs very slowly.");
}

// The reason names how far the hardware got. Missing, or without any usable format, counts as no
// hardware; formats but no mode means not compatible; the last two have modes but cannot render in
// a window, or cannot do so in the desktop's format.
INSTANTIATE_TEST_SUITE_P(
    Table, KorDeviceListRef,
    ::testing::Values(
        RefCase{"no_hardware_device", [](KorFakeAdapter& a) { a.hal.bPresent = false; }, KOR_APPERR_NOHARDWAREDEVICE},
        RefCase{"hardware_without_formats", [](KorFakeAdapter& a) { a.hal.formats = {}; }, KOR_APPERR_NOHARDWAREDEVICE},
        RefCase{"hardware_without_a_mode", [](KorFakeAdapter& a) { a.hal.depthFormats = {}; },
                KOR_APPERR_HALNOTCOMPATIBLE},
        RefCase{"hardware_not_in_a_window", [](KorFakeAdapter& a) { a.hal.caps.Caps2 = 0; }, KOR_APPERR_NOWINDOWEDHAL},
        RefCase{"hardware_not_in_the_desktop_format", [](KorFakeAdapter& a) { a.hal.formats = {D3DFMT_R5G6B5}; },
                KOR_APPERR_NODESKTOPHAL}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
