// A textured, depth-tested scene in a real window (run under Xvfb by
// d3d8_screenshot.sh): presents it for a while, then writes the back buffer to a PNG.
// Usage: d3d8_screenshot OUT.png [MILLISECONDS]
#include "d3d8_fixture.h"

#include <SDL2/SDL.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const UINT kWidth = 640, kHeight = 480;

D3DMATRIX Identity() {
    D3DMATRIX m = {};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

// A camera at (0, 3, -6) looking at the origin, 60 degrees high, near 1, far 50.
void Camera(IDirect3DDevice8* dev) {
    D3DMATRIX view = Identity();
    // sqrt(45) is the distance from (0, 3, -6) to the origin, so c is 0.894 and s 0.447. Vectors
    // are rows multiplied from the left, which puts the translation in _42 and _43; the origin
    // comes out at (0, 0, 6.708), straight ahead.
    const float c = 6.0f / std::sqrt(45.0f), s = 3.0f / std::sqrt(45.0f);  // pitch down
    view._22 = c, view._23 = -s, view._32 = s, view._33 = c;
    view._42 = -3.0f * c + 6.0f * s, view._43 = 3.0f * s + 6.0f * c;
    D3DMATRIX proj = {};
    // 0.5236 is half of 60 degrees in radians, so h is 1.732. Depth maps z = 1 to 0 and z = 50 to
    // 1 after the division by w, which _34 makes equal to the camera-space z.
    const float h = 1.0f / std::tan(0.5236f);
    proj._11 = h * kHeight / kWidth, proj._22 = h, proj._33 = 50.0f / 49.0f, proj._34 = 1.0f;
    proj._43 = -50.0f / 49.0f;
    dev->SetTransform(D3DTS_VIEW, &view);
    dev->SetTransform(D3DTS_PROJECTION, &proj);
}

// Appends 36 vertices, six per face, for a cube with half-edge r. The two edge directions of a
// face are its normal with the components rotated, so they are perpendicular to it; the low bits
// of k pick the sign along each and the texture corner.
void Box(std::vector<ModelVertex>* v, float cx, float cy, float cz, float r) {
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& f : n) {
        const float a[3] = {f[1], f[2], f[0]}, b[3] = {f[2], f[0], f[1]};
        ModelVertex q[4];
        for (int k = 0; k < 4; ++k) {
            float s = (k & 1) ? 1.0f : -1.0f, t = (k & 2) ? 1.0f : -1.0f;
            q[k] = {cx + r * (f[0] + s * a[0] + t * b[0]), cy + r * (f[1] + s * a[1] + t * b[1]),
                    cz + r * (f[2] + s * a[2] + t * b[2]), f[0], f[1], f[2], (k & 1) ? 1.0f : 0.0f,
                    (k & 2) ? 1.0f : 0.0f};
        }
        for (int k : {0, 1, 2, 2, 1, 3})
            v->push_back(q[k]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: d3d8_screenshot OUT.png [MILLISECONDS]\n");
        return 2;
    }
    const Uint32 ms = argc > 2 ? (Uint32)atoi(argv[2]) : 1500;
    Direct3DCreate8Fn create = D3D8Test_Create();
    if (!create || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* w = SDL_CreateWindow("Direct3D 8 on OpenGL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     (int)kWidth, (int)kHeight, SDL_WINDOW_OPENGL);
    IDirect3D8* d3d = w ? create(D3D_SDK_VERSION) : nullptr;
    IDirect3DDevice8* dev = nullptr;
    D3DPRESENT_PARAMETERS pp = D3D8Test_Params(w, kWidth, kHeight);
    if (!d3d || FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, D3D8Test_Hwnd(w), D3DCREATE_MIXED_VERTEXPROCESSING, &pp,
                                         &dev))) {
        fprintf(stderr, "d3d8_screenshot: no device (%s)\n", SDL_GetError());
        return 1;
    }
    // A checker texture on the ground and on two boxes, the nearer one hiding part of the other.
    IDirect3DTexture8* tex = nullptr;
    dev->CreateTexture(64, 64, 0, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &tex);
    // The chain is filled by hand, one level at a time. The cell index is x * 8 / Width, so a cell
    // is 8 texels wide at level width 64 and one texel at width 8.
    for (DWORD l = 0; l < tex->GetLevelCount(); ++l) {
        D3DSURFACE_DESC d;
        D3DLOCKED_RECT lr;
        tex->GetLevelDesc(l, &d);
        tex->LockRect(l, &lr, nullptr, 0);
        for (UINT y = 0; y < d.Height; ++y)
            for (UINT x = 0; x < d.Width; ++x)
                ((DWORD*)((BYTE*)lr.pBits + y * lr.Pitch))[x] =
                    (((x * 8 / d.Width) ^ (y * 8 / d.Height)) & 1) ? 0xFFE0C060 : 0xFF3060A0;
        tex->UnlockRect(l);
    }
    // Coordinates run to 4, so the texture repeats four times across the 16 units of ground.
    std::vector<ModelVertex> v = {{-8, 0, -8, 0, 1, 0, 0, 4}, {8, 0, -8, 0, 1, 0, 4, 4}, {-8, 0, 8, 0, 1, 0, 0, 0},
                                  {-8, 0, 8, 0, 1, 0, 0, 0},  {8, 0, -8, 0, 1, 0, 4, 4}, {8, 0, 8, 0, 1, 0, 4, 0}};
    Box(&v, -0.6f, 1.0f, 1.0f, 1.0f);
    Box(&v, 0.9f, 0.7f, -0.6f, 0.7f);
    D3DLIGHT8 sun = {};
    sun.Type = D3DLIGHT_DIRECTIONAL;
    sun.Diffuse = {1, 1, 1, 1};
    sun.Direction = {0.4f, -1.0f, 0.6f};
    D3DMATERIAL8 m = {};
    m.Diffuse = {1, 1, 1, 1};
    m.Ambient = {1, 1, 1, 1};
    const Uint32 t0 = SDL_GetTicks();
    do {
        SDL_Event e;
        // Events are drained and dropped; the loop ends by the elapsed time, not by a window
        // event.
        while (SDL_PollEvent(&e)) {
        }
        dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0);
        dev->BeginScene();
        Camera(dev);
        D3DMATRIX world = Identity();
        dev->SetTransform(D3DTS_WORLD, &world);
        dev->SetLight(0, &sun);
        dev->LightEnable(0, TRUE);
        dev->SetMaterial(&m);
        dev->SetRenderState(D3DRS_AMBIENT, 0x404040);
        // Box builds faces with mixed winding: the top and the -z face, both seen from this
        // camera, wind opposite ways, so culling would remove one.
        dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        dev->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
        dev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
        dev->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
        dev->SetTexture(0, tex);
        dev->SetVertexShader(kModelFvf);
        dev->DrawPrimitiveUP(D3DPT_TRIANGLELIST, (UINT)v.size() / 3, v.data(), sizeof(ModelVertex));
        dev->EndScene();
        std::vector<BYTE> rgba;
        IDirect3DSurface8* bb = nullptr;
        D3DLOCKED_RECT lr;
        // The unsigned difference stays right when the tick counter wraps. The pixels are taken
        // before Present, after which the back buffer may no longer hold the frame; if the lock
        // fails, rgba stays empty and the next frame tries again.
        if (SDL_GetTicks() - t0 >= ms && SUCCEEDED(dev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb)) &&
            SUCCEEDED(bb->LockRect(&lr, nullptr, D3DLOCK_READONLY))) {
            rgba.resize((size_t)kWidth * kHeight * 4);
            for (UINT y = 0; y < kHeight; ++y)
                for (UINT x = 0; x < kWidth; ++x) {
                    const BYTE* p = (const BYTE*)lr.pBits + (size_t)y * lr.Pitch + x * 4;
                    BYTE* q = &rgba[((size_t)y * kWidth + x) * 4];
                    // Bytes lie as blue, green, red in memory; the PNG wants red first and gets
                    // full alpha.
                    q[0] = p[2], q[1] = p[1], q[2] = p[0], q[3] = 255;
                }
            bb->UnlockRect();
        }
        if (bb)
            bb->Release();
        dev->Present(nullptr, nullptr, nullptr, nullptr);
        if (!rgba.empty()) {
            int ok = stbi_write_png(argv[1], (int)kWidth, (int)kHeight, 4, rgba.data(), (int)kWidth * 4);
            printf("d3d8_screenshot: %s %s\n", argv[1], ok ? "written" : "could not be written");
            break;
        }
        SDL_Delay(16);
    } while (true);
    // The device holds a reference to a bound texture, so it is unbound before the release; the
    // window goes last because the device presents to it.
    dev->SetTexture(0, nullptr);
    tex->Release();
    dev->Release();
    d3d->Release();
    SDL_DestroyWindow(w);
    return 0;
}
