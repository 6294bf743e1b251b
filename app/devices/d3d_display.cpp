// The display settings on the application's device lists: the records the display
// module chooses from are filled here, and its choices applied to the adapter, the
// device, the window and the screen size.
#include <cstring>

#include "app/devices/d3d_devices.h"
#include "platform/d3d/kor_display.h"
#include "platform/runtime/kor_log.h"
#include "platform/runtime/kor_settings.h"
#include "platform/window/sdlw_window.h"

// Carries data between the application's device lists and the display module. Fill copies the
// current adapter, device and modes into a facts record, the module chooses from it, and
// KorDisplay_Resolve writes the choice back. ResetDevice then places the window, fills the present
// parameters and resets the device, in that order. KorDisplay_Apply runs both steps for changed
// settings, and once more with the previous values if the reset fails.
static_assert(KOR_DISPLAY_MAX_MODES == KOR_MAX_MODES, "a device's modes fit the display module's record");

namespace {

CMyD3DApplication* s_app = nullptr;  // remembered by KorDisplay_Resolve

// Works at any stage of the application: what cannot be found stays zero, with nMode at -1, and
// bAdapter and bDevice tell a real record from an empty one.
void Fill(CMyD3DApplication* app, KorDisplayFacts* facts) {
    memset(facts, 0, sizeof *facts);
    facts->nMode = -1;
    if (!app) return;
    facts->pD3D = app->pD3D;
    facts->nAdapters = app->nAdapters;
    facts->nAdapter = app->nCurrentAdapter;
    facts->nScreenWidth = app->nScreenWidth;
    facts->nScreenHeight = app->nScreenHeight;
    if (AdapterRecord* adapter = CD3DApplication_CurrentAdapter(app)) {
        facts->bAdapter = 1;
        facts->desktop = adapter->desktopMode;
    }
    DeviceRecord* device = CD3DApplication_CurrentDevice(app);
    if (!device) return;
    facts->bDevice = 1;
    facts->deviceType = device->deviceType;
    // The limit keeps the copy inside facts->aModes, whose size the assertion above ties to
    // KOR_MAX_MODES.
    facts->nModes = device->nModes < KOR_MAX_MODES ? device->nModes : KOR_MAX_MODES;
    for (uint32_t i = 0; i < facts->nModes; ++i) {
        const ModeRecord& m = device->aModes[i];
        facts->aModes[i] = {m.dwWidth, m.dwHeight, m.format, m.depthStencilFormat};
    }
    // The current mode points into device->aModes, so the difference is its index.
    if (ModeRecord* current = CD3DApplication_CurrentMode(app)) facts->nMode = (int)(current - device->aModes);
}

void FillRemembered(KorDisplayFacts* facts) { Fill(s_app, facts); }

// Makes the first HAL device of the monitor display.monitor names current, when it
// renders in a window.
void ChooseMonitor(CMyD3DApplication* app) {
    // The setting counts from 1, so 2 names aAdapters[1]. A number out of range, or the adapter
    // already current, changes nothing.
    int monitor = KorSet_Int("display.monitor");
    if (monitor < 1 || (uint32_t)monitor > app->nAdapters || (uint32_t)monitor > KOR_MAX_ADAPTERS ||
        (uint32_t)(monitor - 1) == app->nCurrentAdapter) {
        return;
    }
    AdapterRecord& a = app->aAdapters[monitor - 1];
    for (uint32_t k = 0; k < a.nDevices && k < KOR_MAX_DEVICES; ++k) {
        if (a.aDevices[k].deviceType == D3DDEVTYPE_HAL && a.aDevices[k].bCanRenderWindowed) {
            // Both indexes change together and only on success; if no device qualifies, the old
            // adapter stays current.
            a.nCurrentDevice = k;
            app->nCurrentAdapter = (uint32_t)(monitor - 1);
            break;
        }
    }
}

// Resets the device with the resolved settings; 1 when it took them.
int ResetDevice(CMyD3DApplication* app) {
    DeviceRecord* device = CD3DApplication_CurrentDevice(app);
    if (!device || !CD3DApplication_CurrentMode(app)) return 0;
    // A failed reset returns with this still 0. The second attempt in KorDisplay_Apply works all
    // the same, because only KorDisplay_Apply's entry tests it.
    app->bReady = 0;
    BOOL windowed = KorDisplay_Mode() != KOR_DISPLAY_FULLSCREEN;
    app->bWindowed = windowed;
    device->bWindowed = windowed;
    // Must come before the present parameters, which take the client size in a window.
    KorDisplay_PrepareWindow(app);
    CD3DApplication_FillPresentParams(app, windowed);
    if (FAILED(CD3DApplication_Resize3DEnvironment(app))) return 0;
    if (windowed) CD3DApplication_ShowWindowAtBounds(app);
    app->bReady = 1;
    return 1;
}

}  // namespace

void KorDisplay_Resolve(CMyD3DApplication* app, int chooseMonitor) {
    if (!app) return;
    // Remembered before the adapter test, so the display module can ask for facts even when the
    // list is empty.
    s_app = app;
    KorDisplay_SetFacts(FillRemembered);
    if (app->nAdapters == 0) return;
    if (chooseMonitor) ChooseMonitor(app);
    if (!CD3DApplication_CurrentAdapter(app)) return;

    KorDisplayFacts facts;
    // Taken after ChooseMonitor, because the facts describe whichever adapter and device are
    // current.
    Fill(app, &facts);
    KorDisplayChoice choice;
    KorDisplay_Choose(&facts, &choice);
    DeviceRecord* device = CD3DApplication_CurrentDevice(app);
    // A negative choice keeps the device's mode, while the screen size below is still taken over.
    if (device && choice.nMode >= 0) device->nCurrentMode = (uint32_t)choice.nMode;
    app->nScreenWidth = choice.nWidth;
    app->nScreenHeight = choice.nHeight;
    app->nScreenBpp = 32;
    if (device) device->multiSampleType = choice.samples;
}

void KorDisplay_PrepareWindow(CMyD3DApplication* app) {
    if (!app) return;
    KorDisplayFacts facts;
    Fill(app, &facts);
    KorDisplayWindow window;
    if (!KorDisplay_Window(&facts, &window)) return;
    // The style is touched only when it changes; the position is set on each call.
    if (window.dwStyle != app->dwWindowStyle) {
        sdlw_SetWindowLongA(app->hWnd, GWL_STYLE, (LONG_PTR)(LONG)window.dwStyle);
        app->dwWindowStyle = window.dwStyle;
    }
    const RECT& r = window.rcBounds;
    sdlw_SetWindowPos(app->hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                      SWP_NOZORDER | SWP_SHOWWINDOW);
    app->rcWindowBounds = r;
    app->rcWindowClient = {0, 0, app->nScreenWidth, app->nScreenHeight};
}

int KorDisplay_Apply(CMyD3DApplication* app) {
    if (!app || !app->pd3dDevice || !app->bReady) return 0;
    App_Log("Display: applying changed settings", 1);
    KorDisplay_Resolve(app, 0);  // display.monitor needs a restart
    if (ResetDevice(app)) {
        KorDisplay_MarkApplied();
        return 1;
    }
    App_Log("Display: the device refused the new settings, restoring the previous ones", 1);
    KorDisplay_RestoreApplied();
    // Needed again because the first call has already overwritten the mode, the screen size and
    // the multisample type.
    KorDisplay_Resolve(app, 0);
    if (!ResetDevice(app)) CD3DApplication_DisplayErrorMsg(app, KOR_APPERR_RESETFAILED, KOR_MSG_EXIT);
    KorDisplay_MarkApplied();
    return 0;
}
