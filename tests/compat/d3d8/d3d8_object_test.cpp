// The Direct3D object: the adapter, its modes, format checks, caps and device creation.
#include "d3d8_fixture.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace {

// Queries an IDirect3D8 object made through the factory function that D3D8Test_Create hands over;
// only the last two tests create devices. The base fixture makes one object for each test and
// checks in TearDown that its count falls to zero, so a test has to give back the references it
// causes. Format checks run as a parameter table on top of the same fixture. Device creation is
// tried with good and bad windows and modes, and a device is released before its window is
// destroyed.
class D3D8ObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(D3D8Test_Create(), nullptr);
        m_pD3D = D3D8Test_Create()(D3D_SDK_VERSION);
        ASSERT_NE(m_pD3D, nullptr);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, when the pointer may still
        // be null.
        if (m_pD3D) {
            EXPECT_EQ(m_pD3D->Release(), 0u);
        }
    }
    IDirect3D8* m_pD3D = nullptr;
};

}  // namespace

TEST(D3D8Create, AcceptsBothSdkVersionsOnly) {
    Direct3DCreate8Fn create = D3D8Test_Create();
    ASSERT_NE(create, nullptr);
    for (UINT v : {120u, 220u}) {
        IDirect3D8* d = create(v);
        ASSERT_NE(d, nullptr) << v;
        EXPECT_EQ(d->Release(), 0u);
    }
    EXPECT_EQ(create(0), nullptr);
    EXPECT_EQ(create(900), nullptr);
}

TEST_F(D3D8ObjectTest, OneAdapterWithDescriptionAndMonitor) {
    EXPECT_EQ(m_pD3D->GetAdapterCount(), 1u);
    D3DADAPTER_IDENTIFIER8 id;
    ASSERT_EQ(m_pD3D->GetAdapterIdentifier(0, 0, &id), D3D_OK);
    EXPECT_GT(strlen(id.Description), 0u);
    EXPECT_NE(m_pD3D->GetAdapterMonitor(0), nullptr);
    // With one adapter, index 1 is the first one out of range. The identifier call reports
    // D3DERR_INVALIDCALL, while the monitor query has no result code and returns null.
    EXPECT_EQ(m_pD3D->GetAdapterIdentifier(1, 0, &id), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_pD3D->GetAdapterMonitor(1), nullptr);
}

TEST_F(D3D8ObjectTest, OffscreenModesAreAFixedListWith800By600) {
    UINT n = m_pD3D->GetAdapterModeCount(0);
    ASSERT_GT(n, 0u);
    bool b800 = false;
    for (UINT i = 0; i < n; ++i) {
        D3DDISPLAYMODE m;
        ASSERT_EQ(m_pD3D->EnumAdapterModes(0, i, &m), D3D_OK);
        // The flag stays set once a mode matches, so 800 by 600 may stand anywhere in the list,
        // but it has to be there as X8R8G8B8; an R5G6B5 entry of that size would not do.
        b800 |= m.Width == 800 && m.Height == 600 && m.Format == D3DFMT_X8R8G8B8;
        EXPECT_TRUE(m.Format == D3DFMT_X8R8G8B8 || m.Format == D3DFMT_R5G6B5);
    }
    EXPECT_TRUE(b800);
    D3DDISPLAYMODE m;
    EXPECT_EQ(m_pD3D->EnumAdapterModes(0, n, &m), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_pD3D->GetAdapterDisplayMode(0, &m), D3D_OK);
    EXPECT_GE(m.Width, 800u);
    EXPECT_EQ(m.Format, D3DFMT_X8R8G8B8);
}

// Local to this file: another test file of this program has its own FormatCase.
namespace {

// One query with its expected result. Usage and type are part of the question, since the same
// format can pass as a texture and be refused as a depth buffer.
struct FormatCase {
    const char* name;
    DWORD usage;
    D3DRESOURCETYPE type;
    D3DFORMAT format;
    HRESULT want;
};

class D3D8FormatTest : public D3D8ObjectTest, public ::testing::WithParamInterface<FormatCase> {};

}  // namespace

TEST_P(D3D8FormatTest, CheckDeviceFormat) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(m_pD3D->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, c.usage, c.type, c.format), c.want);
}

// Seven uncompressed colour formats pass as textures while DXT1 and the palettised P8 are refused;
// of the depth formats D16, D24X8 and D24S8 pass and D32 does not. X8R8G8B8 appears twice,
// accepted as a texture and refused under D3DUSAGE_DEPTHSTENCIL. Refusals are D3DERR_NOTAVAILABLE,
// which tells a caller to try another format, not that its arguments were bad.
INSTANTIATE_TEST_SUITE_P(
    Formats, D3D8FormatTest,
    ::testing::Values(FormatCase{"r8g8b8", 0, D3DRTYPE_TEXTURE, D3DFMT_R8G8B8, D3D_OK},
                      FormatCase{"a8r8g8b8", 0, D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8, D3D_OK},
                      FormatCase{"x8r8g8b8", 0, D3DRTYPE_TEXTURE, D3DFMT_X8R8G8B8, D3D_OK},
                      FormatCase{"r5g6b5", 0, D3DRTYPE_TEXTURE, D3DFMT_R5G6B5, D3D_OK},
                      FormatCase{"x1r5g5b5", 0, D3DRTYPE_TEXTURE, D3DFMT_X1R5G5B5, D3D_OK},
                      FormatCase{"a1r5g5b5", 0, D3DRTYPE_TEXTURE, D3DFMT_A1R5G5B5, D3D_OK},
                      FormatCase{"a4r4g4b4", 0, D3DRTYPE_TEXTURE, D3DFMT_A4R4G4B4, D3D_OK},
                      FormatCase{"dxt1_refused", 0, D3DRTYPE_TEXTURE, D3DFMT_DXT1, D3DERR_NOTAVAILABLE},
                      FormatCase{"p8_refused", 0, D3DRTYPE_TEXTURE, D3DFMT_P8, D3DERR_NOTAVAILABLE},
                      FormatCase{"d16", D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D16, D3D_OK},
                      FormatCase{"d24x8", D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D24X8, D3D_OK},
                      FormatCase{"d24s8", D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D24S8, D3D_OK},
                      FormatCase{"d32_refused", D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D32,
                                 D3DERR_NOTAVAILABLE},
                      FormatCase{"colour_as_depth_refused", D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                 D3DFMT_X8R8G8B8, D3DERR_NOTAVAILABLE}),
    [](const ::testing::TestParamInfo<FormatCase>& i) { return std::string(i.param.name); });

TEST_F(D3D8ObjectTest, DeviceTypeDepthAndMultisampleChecks) {
    EXPECT_EQ(m_pD3D->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, FALSE), D3D_OK);
    EXPECT_EQ(m_pD3D->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, FALSE), D3D_OK);
    EXPECT_EQ(m_pD3D->CheckDeviceType(0, D3DDEVTYPE_REF, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, TRUE),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(m_pD3D->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_D16),
              D3D_OK);
    EXPECT_EQ(m_pD3D->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE,
                                                 D3DMULTISAMPLE_4_SAMPLES),
              D3D_OK);
    EXPECT_EQ(m_pD3D->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE,
                                                 D3DMULTISAMPLE_8_SAMPLES),
              D3DERR_NOTAVAILABLE);
}

TEST_F(D3D8ObjectTest, CapsOfAHardwareDeviceThatRendersWindowed) {
    D3DCAPS8 c;
    ASSERT_EQ(m_pD3D->GetDeviceCaps(0, D3DDEVTYPE_HAL, &c), D3D_OK);
    EXPECT_TRUE(c.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT);
    EXPECT_FALSE(c.DevCaps & D3DDEVCAPS_PUREDEVICE);
    EXPECT_TRUE(c.Caps2 & D3DCAPS2_CANRENDERWINDOWED);
    EXPECT_TRUE(c.TextureFilterCaps & D3DPTFILTERCAPS_MINFLINEAR);
    EXPECT_TRUE(c.TextureFilterCaps & D3DPTFILTERCAPS_MAGFANISOTROPIC);
    EXPECT_TRUE(c.TextureFilterCaps & D3DPTFILTERCAPS_MIPFLINEAR);
    // Both fog bits are required, so each is tested separately; a single AND with the two combined
    // would pass with just one of them set.
    EXPECT_TRUE((c.RasterCaps & D3DPRASTERCAPS_FOGTABLE) && (c.RasterCaps & D3DPRASTERCAPS_ZFOG));
    EXPECT_TRUE(c.RasterCaps & D3DPRASTERCAPS_DITHER);
    EXPECT_TRUE(c.RasterCaps & D3DPRASTERCAPS_MIPMAPLODBIAS);
    // Here the combined mask is what is wanted: either bit alone fails the check, as each would
    // restrict texture sizes, to powers of two or to squares.
    EXPECT_FALSE(c.TextureCaps & (D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_SQUAREONLY));
    EXPECT_GE(c.MaxPointSize, 16.0f);
    EXPECT_GE(c.MaxTextureWidth, 2048u);
    EXPECT_GE(c.MaxActiveLights, 8u);
    EXPECT_EQ(m_pD3D->GetDeviceCaps(0, D3DDEVTYPE_REF, &c), D3DERR_NOTAVAILABLE);
}

TEST_F(D3D8ObjectTest, CreateDeviceNeedsAnSdlWindow) {
    SDL_Window* w = D3D8Test_Window(32, 32);
    ASSERT_NE(w, nullptr);
    D3DPRESENT_PARAMETERS pp = D3D8Test_Params(w, 32, 32);
    // The non-null start value makes the later check show that a failed CreateDevice writes null
    // to the output.
    IDirect3DDevice8* dev = reinterpret_cast<IDirect3DDevice8*>(1);
    // This handle stands for no window the test made, and the focus window is null, so there is
    // nothing valid to present to. The second call clears it and passes the real window as the
    // focus window, which Direct3D uses when hDeviceWindow is null.
    pp.hDeviceWindow = reinterpret_cast<HWND>((uintptr_t)0x7FFFFF);
    EXPECT_EQ(m_pD3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &dev),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(dev, nullptr);
    pp.hDeviceWindow = nullptr;
    ASSERT_EQ(m_pD3D->CreateDevice(0, D3DDEVTYPE_HAL, D3D8Test_Hwnd(w), D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                                   &dev),
              D3D_OK);
    DWORD soft = 0;
    dev->GetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, &soft);
    EXPECT_EQ(soft, (DWORD)TRUE);
    EXPECT_EQ(dev->Release(), 0u);
    SDL_DestroyWindow(w);
}

TEST_F(D3D8ObjectTest, FullScreenNeedsAListedMode) {
    SDL_Window* w = D3D8Test_Window(64, 64);
    ASSERT_NE(w, nullptr);
    D3DPRESENT_PARAMETERS pp = D3D8Test_Params(w, 800, 600);
    // The window is 64 by 64 yet the mode asked for is 800 by 600: a full-screen device takes its
    // size from the mode, which has to be one the adapter lists.
    pp.Windowed = FALSE;
    pp.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    IDirect3DDevice8* dev = nullptr;
    ASSERT_EQ(m_pD3D->CreateDevice(0, D3DDEVTYPE_HAL, D3D8Test_Hwnd(w), D3DCREATE_MIXED_VERTEXPROCESSING, &pp, &dev),
              D3D_OK);
    D3DDISPLAYMODE m;
    ASSERT_EQ(dev->GetDisplayMode(&m), D3D_OK);
    EXPECT_EQ(m.Width, 800u);
    EXPECT_EQ(dev->Release(), 0u);
    // Width 801 is the only input changed from the call that worked, and the first device is
    // already released, so the refusal can be put down to the unlisted mode.
    pp.BackBufferWidth = 801;
    EXPECT_EQ(m_pD3D->CreateDevice(0, D3DDEVTYPE_HAL, D3D8Test_Hwnd(w), D3DCREATE_MIXED_VERTEXPROCESSING, &pp, &dev),
              D3DERR_INVALIDCALL);
    SDL_DestroyWindow(w);
}
