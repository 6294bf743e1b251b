// The headless device of the Direct3D 8 tests.
#include "d3d8_fixture.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Gives each test a device on a hidden window and reads the drawn result back from the back
// buffer. SetUp goes from the library to the window, the IDirect3D8 object and the device, and
// TearDown lets them go in the reverse order. The library handle is looked up once and shared by
// both entry point getters, which return null when the load failed. The drawing helper opens no
// scene itself, so the test brackets it with BeginScene and EndScene.
HMODULE Library() {
    static HMODULE s_lib = LoadLibraryA("d3d8.dll");
    return s_lib;
}

}  // namespace

Direct3DCreate8Fn D3D8Test_Create() {
    return Library() ? reinterpret_cast<Direct3DCreate8Fn>(reinterpret_cast<void*>(GetProcAddress(Library(), "Direct3DCreate8"))) : nullptr;
}

ForceLostFn D3D8Test_ForceLost() {
    return Library() ? reinterpret_cast<ForceLostFn>(reinterpret_cast<void*>(GetProcAddress(Library(), "KorD3D8_TestForceLost"))) : nullptr;
}

SDL_Window* D3D8Test_Window(int w, int h) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    return SDL_CreateWindow("d3d8 test", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

HWND D3D8Test_Hwnd(SDL_Window* window) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(SDL_GetWindowID(window)));
}

D3DPRESENT_PARAMETERS D3D8Test_Params(SDL_Window* window, UINT w, UINT h) {
    D3DPRESENT_PARAMETERS pp = {};
    pp.BackBufferWidth = w;
    pp.BackBufferHeight = h;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.BackBufferCount = 1;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.hDeviceWindow = D3D8Test_Hwnd(window);
    pp.Windowed = TRUE;
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    // Direct3D 8 refuses to lock a back buffer made without this flag, and Pixel reads through
    // such a lock.
    pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    return pp;
}

::testing::AssertionResult ColorNear(DWORD got, DWORD want, int tol, bool bAlpha) {
    for (int shift = 0; shift < (bAlpha ? 32 : 24); shift += 8) {
        // As ints the difference can go negative; DWORDs would wrap. The tolerance is inclusive:
        // with tol 2, 0x80 against 0x82 passes and 0x83 fails.
        int a = (int)((got >> shift) & 255), b = (int)((want >> shift) & 255);
        if (std::abs(a - b) > tol) {
            char text[64];
            snprintf(text, sizeof(text), "got 0x%08X, want 0x%08X (tol %d)", got, want, tol);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// A failed ASSERT returns at once and leaves the later members null. TearDown still runs then,
// which is why it tests each pointer.
void D3D8Test::SetUp() {
    Direct3DCreate8Fn create = D3D8Test_Create();
    ASSERT_NE(create, nullptr) << "d3d8.dll did not load";
    m_pWindow = D3D8Test_Window((int)kW, (int)kH);
    ASSERT_NE(m_pWindow, nullptr) << SDL_GetError();
    m_pD3D = create(D3D_SDK_VERSION);
    ASSERT_NE(m_pD3D, nullptr);
    D3DPRESENT_PARAMETERS pp = D3D8Test_Params(m_pWindow, kW, kH);
    ASSERT_EQ(MakeDevice(&pp), D3D_OK);
}

void D3D8Test::TearDown() {
    // The device goes first because it holds a reference on the IDirect3D8 object, whose count
    // could not reach zero before.
    if (m_pDev) {
        EXPECT_EQ(m_pDev->Release(), 0u) << "the test left references on the device";
    }
    if (m_pD3D) {
        EXPECT_EQ(m_pD3D->Release(), 0u);
    }
    if (m_pWindow)
        SDL_DestroyWindow(m_pWindow);
}

HRESULT D3D8Test::MakeDevice(D3DPRESENT_PARAMETERS* pp) {
    if (m_pDev)
        m_pDev->Release();
    // Cleared so that a failed CreateDevice leaves null for TearDown, not the released device.
    m_pDev = nullptr;
    return m_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3D8Test_Hwnd(m_pWindow),
                                D3DCREATE_MIXED_VERTEXPROCESSING, pp, &m_pDev);
}

DWORD D3D8Test::Pixel(UINT x, UINT y) {
    IDirect3DSurface8* bb = nullptr;
    // A failed read returns 0xDEADBEEF, so it shows up as a wrong colour in the caller's
    // comparison.
    if (FAILED(m_pDev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb)))
        return 0xDEADBEEF;
    D3DLOCKED_RECT lr;
    DWORD c = 0xDEADBEEF;
    if (SUCCEEDED(bb->LockRect(&lr, nullptr, D3DLOCK_READONLY))) {
        // Rows are Pitch bytes apart, which may be more than width * 4. With a pitch of 256, pixel
        // (32, 32) is at byte 8320. Both coordinates must lie inside the back buffer.
        memcpy(&c, (const BYTE*)lr.pBits + (size_t)y * lr.Pitch + (size_t)x * 4, 4);
        bb->UnlockRect();
    }
    // GetBackBuffer added a reference, which would otherwise upset the count checked in TearDown.
    bb->Release();
    return c;
}

void D3D8Test::ScreenRect(float x0, float y0, float x1, float y1, DWORD color, float z) {
    // Pixel centres lie on whole coordinates in Direct3D 8, so 0 to 64 becomes -0.5 to 63.5 and
    // covers exactly pixels 0 to 63. Specular alpha is 0, which means full fog if the test enables
    // fog.
    const ScreenVertex v[4] = {{x0 - 0.5f, y0 - 0.5f, z, 1.0f, color, 0, 0, 0},
                               {x1 - 0.5f, y0 - 0.5f, z, 1.0f, color, 0, 1, 0},
                               {x0 - 0.5f, y1 - 0.5f, z, 1.0f, color, 0, 0, 1},
                               {x1 - 0.5f, y1 - 0.5f, z, 1.0f, color, 0, 1, 1}};
    m_pDev->SetVertexShader(kScreenFvf);
    m_pDev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(ScreenVertex));
}

// The caller owns the texture and must release it before TearDown; null means that creation or the
// lock failed.
IDirect3DTexture8* D3D8Test::MakeTexture(UINT w, UINT h, D3DFORMAT format, DWORD (*pixel)(UINT, UINT)) {
    IDirect3DTexture8* t = nullptr;
    if (FAILED(m_pDev->CreateTexture(w, h, 1, 0, format, D3DPOOL_MANAGED, &t)))
        return nullptr;
    D3DLOCKED_RECT lr;
    if (FAILED(t->LockRect(0, &lr, nullptr, 0))) {
        t->Release();
        return nullptr;
    }
    for (UINT y = 0; y < h; ++y)
        for (UINT x = 0; x < w; ++x) {
            DWORD c = pixel(x, y);
            BYTE* p = (BYTE*)lr.pBits + (size_t)y * lr.Pitch;
            DWORD a = c >> 24, r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
            switch (format) {
            case D3DFMT_R8G8B8:
                p[x * 3] = (BYTE)b, p[x * 3 + 1] = (BYTE)g, p[x * 3 + 2] = (BYTE)r;
                break;
            case D3DFMT_A8R8G8B8:
            case D3DFMT_X8R8G8B8:
                memcpy(p + x * 4, &c, 4);
                break;
            // Every other format is packed as 16 bits, with 1-5-5-5 as the fallback, so a format
            // of another size needs its own case. Low bits are cut, not rounded: 0xFF8040C0
            // becomes 0x8218 in R5G6B5.
            default: {
                WORD wv;
                if (format == D3DFMT_R5G6B5)
                    wv = (WORD)(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
                else if (format == D3DFMT_A4R4G4B4)
                    wv = (WORD)(((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
                else
                    wv = (WORD)(((a >= 128 ? 1 : 0) << 15) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
                memcpy(p + x * 2, &wv, 2);
            }
            }
        }
    t->UnlockRect(0);
    return t;
}

// With w left at 1 the divide changes nothing: (0.5, -0.5, 0.25) lands at (48, 48) of a 64 by 64
// viewport, at depth 0.25.
void D3D8Test::ClipSpaceTransforms() {
    D3DMATRIX id = {};
    id._11 = id._22 = id._33 = id._44 = 1.0f;
    m_pDev->SetTransform(D3DTS_WORLD, &id);
    m_pDev->SetTransform(D3DTS_VIEW, &id);
    m_pDev->SetTransform(D3DTS_PROJECTION, &id);
}
