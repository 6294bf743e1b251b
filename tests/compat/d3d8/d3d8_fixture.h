// A headless Direct3D 8 device for tests: SDL's offscreen window, the layer loaded
// as "d3d8.dll" through the DLL name map, and pixels read back from the back buffer.
#pragma once

#include "platform/d3d8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct SDL_Window;

// Pre-transformed vertex with colours and one texture pair (FVF 0x1C4).
struct ScreenVertex {
    float x, y, z, rhw;
    DWORD diffuse, specular;
    float u, v;
};
constexpr DWORD kScreenFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;

// Position, normal, one texture pair (FVF 0x112).
struct ModelVertex {
    float x, y, z, nx, ny, nz, u, v;
};
constexpr DWORD kModelFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

// Position and colour (FVF 0x42).
struct ColorVertex {
    float x, y, z;
    DWORD diffuse;
};
constexpr DWORD kColorFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;

// The library as the game loads it; Direct3DCreate8 and the device-loss seam.
typedef IDirect3D8*(WINAPI* Direct3DCreate8Fn)(UINT);
typedef void (*ForceLostFn)(IDirect3DDevice8*, BOOL);
Direct3DCreate8Fn D3D8Test_Create();
ForceLostFn D3D8Test_ForceLost();
// An offscreen SDL window with a GL context allowed; its HWND is its window id.
SDL_Window* D3D8Test_Window(int w, int h);
HWND D3D8Test_Hwnd(SDL_Window* window);

// Windowed present parameters: a lockable w by h X8R8G8B8 back buffer with D24S8 depth.
D3DPRESENT_PARAMETERS D3D8Test_Params(SDL_Window* window, UINT w, UINT h);

// The colour channels of 0xAARRGGBB within tol of each other (alpha ignored unless asked).
::testing::AssertionResult ColorNear(DWORD got, DWORD want, int tol, bool bAlpha = false);

class D3D8Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new device on the fixture's window; false when it cannot be made.
    HRESULT MakeDevice(D3DPRESENT_PARAMETERS* pp);
    // The back buffer pixel at (x, y) as 0xAARRGGBB (alpha 255 on X8R8G8B8).
    DWORD Pixel(UINT x, UINT y);
    // Draws a screen-space rectangle of one colour (pre-transformed, no texture).
    void ScreenRect(float x0, float y0, float x1, float y1, DWORD color, float z = 0.5f);
    // A managed texture of one format filled by a function of (x, y) as 0xAARRGGBB.
    IDirect3DTexture8* MakeTexture(UINT w, UINT h, D3DFORMAT format, DWORD (*pixel)(UINT, UINT));
    // Identity world and view, and an orthographic projection mapping x, y in -1..1 and
    // z in 0..1 to the viewport (so model space is clip space).
    void ClipSpaceTransforms();

    static constexpr UINT kW = 64, kH = 64;
    SDL_Window* m_pWindow = nullptr;
    IDirect3D8* m_pD3D = nullptr;
    IDirect3DDevice8* m_pDev = nullptr;
};
