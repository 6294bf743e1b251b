// The loading display while a file is read: a cleared frame with "LOADING" and a dot
// a step, at most every 50 ms so that presenting does not slow the reading.
#include <cstring>

#include "app/object/app_object.h"
#include "colony/saves/save_hooks.h"
#include "colony/services/app_services.h"
#include "platform/runtime/kor_clock.h"

namespace {

int s_nStep = 0;
int s_nDots = 0;
uint32_t s_tDrawn = 0;
bool s_bDrawn = false;

}  // namespace

int SF_Hook_LastStep(void) { return s_nStep; }

void SF_Hook_LoadingStep(CMyD3DApplication* app, int step) {
    s_nStep = step;
    if (!app || !app->pd3dDevice) return;
    const uint32_t now = KorClock_Ms();
    if (s_bDrawn && now - s_tDrawn < 50) return;
    s_tDrawn = now;
    s_bDrawn = true;
    IDirect3DDevice8* d = app->pd3dDevice;
    d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x11111111, 1.0f, 0);
    if (SUCCEEDED(d->BeginScene())) {
        char text[512] = "LOADING ";
        size_t n = strlen(text);
        s_nDots = step < 0 ? 0 : step;
        for (int i = 0; i < s_nDots && n + 1 < sizeof text; ++i) text[n++] = '.';
        text[n] = '\0';
        if (app->pFont) KorApp_DrawText(app->pFont, 100.0f, 200.0f, 0xFFC8C8FF, text, 0);
        d->EndScene();
    }
    d->Present(nullptr, nullptr, nullptr, nullptr);
}
