// The warm-up: one draw in every vertex layout the game uses, so that the driver
// builds its pipelines during the restore instead of during the first frames.
#include <cstring>

#include "app/object/app_object.h"
#include "app/render/render.h"
#include "platform/runtime/kor_timing.h"
#include "platform/win32.h"

namespace {

// Draws a tiny zeroed vertex buffer once in each listed layout and with the two application
// shaders, first with hardware and then with software vertex processing. Render_WarmUp makes the
// buffers, runs Round twice inside one scene and then puts the device into a known state. The draw
// results are ignored, since the draws themselves are the purpose.
struct Layout {
    DWORD fvf;
    UINT stride;
};

// The renderer's, the particles' and the fonts' formats.
const Layout kLayouts[] = {{0x112, 32}, {0x1C4, 32}, {0x2C4, 40}, {0x42, 16}, {0x144, 28}};

void Round(CMyD3DApplication* app, IDirect3DDevice8* device, IDirect3DVertexBuffer8* a, IDirect3DVertexBuffer8* b,
           BOOL software) {
    device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, software);
    for (const Layout& l : kLayouts) {
        device->SetVertexShader(l.fvf);
        device->SetStreamSource(0, a, l.stride);
        device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
        if (l.fvf == 0x42) device->DrawPrimitive(D3DPT_POINTLIST, 0, 1);
    }
    if (app->dwTerrainShader) {
        device->SetVertexShader(app->dwTerrainShader);
        device->SetStreamSource(0, a, 32);
        // Both streams read the same buffer; its contents do not matter here, just the strides.
        device->SetStreamSource(1, a, 8);
        device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
        // Writes three vertices into b, whose format 0x2C4 takes 40 bytes each, so they fill its
        // 120 bytes exactly.
        if (software && b) device->ProcessVertices(0, 0, 3, b, 0);
    }
    if (app->dwTweenShader) {
        device->SetVertexShader(app->dwTweenShader);
        device->SetStreamSource(0, a, 24);
        device->SetStreamSource(1, a, 24);
        device->SetStreamSource(2, a, 8);
        device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
    }
    // Streams 1 and 2 are unbound so that the next round's fixed layouts start with stream 0
    // alone.
    device->SetStreamSource(1, nullptr, 0);
    device->SetStreamSource(2, nullptr, 0);
}

// Only exactly "0" switches it off ("00" or "0x" do not).
bool WarmUpOff(void) {
    char value[4] = {0};
    // The call returns the length without the ending zero, or the needed size when the value does
    // not fit; "0" gives 1 and "00" gives 2.
    const DWORD n = GetEnvironmentVariableA("KOR_WARMUP", value, sizeof value);
    return n == 1 && value[0] == '0';
}

}  // namespace

void Render_WarmUp(CMyD3DApplication* app) {
    if (!app || !app->pd3dDevice || WarmUpOff()) return;
    IDirect3DDevice8* device = app->pd3dDevice;
    const double t0 = kor_time_ms();
    const DWORD usage = D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING;
    IDirect3DVertexBuffer8* a = nullptr;
    // 120 bytes hold one triangle of the widest layout: 3 vertices of 40 bytes.
    if (FAILED(device->CreateVertexBuffer(120, usage, 0, D3DPOOL_DEFAULT, &a)) || !a) return;
    BYTE* bytes = nullptr;
    if (SUCCEEDED(a->Lock(0, 0, &bytes, 0)) && bytes) {
        // With all corners at the same place the triangles cover no area.
        memset(bytes, 0, 120);
        a->Unlock();
    }
    IDirect3DVertexBuffer8* b = nullptr;
    // The second buffer is optional: without it Round skips ProcessVertices.
    if (FAILED(device->CreateVertexBuffer(120, usage, 0x2C4, D3DPOOL_DEFAULT, &b))) b = nullptr;
    DWORD software = FALSE;
    // Read before the rounds, because each Round overwrites this state; it is put back below.
    device->GetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, &software);
    if (SUCCEEDED(device->BeginScene())) {
        Round(app, device, a, b, FALSE);
        Round(app, device, a, b, TRUE);
        device->EndScene();
    }
    device->SetStreamSource(0, nullptr, 0);
    device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, software);
    device->SetVertexShader(0x112);
    if (b) b->Release();
    a->Release();
    kor_timing_note("warm-up", "vertex layouts", 0, t0);
}
