// Creating, resetting and re-creating the device: the present parameters, the
// device text, the reference fall-back, and the switches between window and full
// screen.
#include <cstring>

#include "app/devices/d3d_devices.h"
#include "app/object/app_globals.h"
#include "platform/d3d/kor_display.h"
#include "platform/d3d/kor_strbuf.h"
#include "platform/window/sdlw_window.h"

namespace {

// "HAL (mixed vp): <adapter description>", cut to the field.
void DescribeDevice(CMyD3DApplication* app, const AdapterRecord& adapter, D3DDEVTYPE type, DWORD behavior) {
    bool hal = type == D3DDEVTYPE_HAL;
    const char* vp = "";
    // Both bits are needed for "pure", and this test has to come before the plain hardware one,
    // which would match the same flags.
    if ((behavior & (KOR_VP_HARDWARE | KOR_VP_PURE)) == (KOR_VP_HARDWARE | KOR_VP_PURE)) {
        vp = hal ? " (pure hw vp)" : " (simulated pure hw vp)";
    } else if (behavior & KOR_VP_HARDWARE) {
        vp = hal ? " (hw vp)" : " (simulated hw vp)";
    } else if (behavior & KOR_VP_MIXED) {
        vp = hal ? " (mixed vp)" : " (simulated mixed vp)";
    } else if (behavior & KOR_VP_SOFTWARE) {
        vp = " (sw vp)";
    }
    const char* name = hal ? g_szDevHAL : type == D3DDEVTYPE_REF ? g_szDevREF : type == D3DDEVTYPE_SW ? "SW" : "";
    char* stats = app->szDeviceStats;
    // The text is built by appending, so it must start empty or the previous device's text would
    // stay in front.
    stats[0] = '\0';
    KorStr_Append(stats, sizeof app->szDeviceStats, "%s%s", name, vp);
    if (hal) {
        char description[sizeof adapter.identifier.Description];
        KorStr_CopyField(description, sizeof description, adapter.identifier.Description,
                         sizeof adapter.identifier.Description);
        KorStr_Append(stats, sizeof app->szDeviceStats, ": %s", description);
    }
}

// Records the back buffer's real size and format, from which the projection takes its aspect.
// GetBackBuffer adds a reference; without the Release, a later Reset would fail. On failure the
// old description stays.
void ReadBackBuffer(CMyD3DApplication* app, HRESULT* result) {
    IDirect3DSurface8* surface = nullptr;
    HRESULT hr = app->pd3dDevice->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &surface);
    if (SUCCEEDED(hr) && surface) {
        surface->GetDesc(&app->d3dsdBackBuffer);
        surface->Release();
    }
    if (result) *result = SUCCEEDED(hr) && !surface ? E_FAIL : hr;
}

// Builds the device from the current adapter, device and mode records, then runs the application's
// Init and Restore steps. When any of this fails on a hardware device, it selects a reference
// device on adapter 0 and calls itself once with mayFallBack false, so the retry cannot repeat. A
// missing record or Direct3D object returns at once, without the fall-back.
HRESULT Initialize(CMyD3DApplication* app, bool mayFallBack) {
    App_Log("Initialize3DEnvironment - entering", 0);
    AdapterRecord* adapter = CD3DApplication_CurrentAdapter(app);
    DeviceRecord* device = CD3DApplication_CurrentDevice(app);
    ModeRecord* mode = CD3DApplication_CurrentMode(app);
    if (!adapter || !device || !mode || !app->pD3D) return KOR_APPERR_NOCOMPATIBLEDEVICES;
    app->pVtbl->AdjustWindowForChange(app);

    // Cleared first because FillPresentParams sets only some of the fields; these three are set
    // here and kept through later resets.
    memset(&app->d3dpp, 0, sizeof app->d3dpp);
    app->d3dpp.BackBufferCount = 1;
    app->d3dpp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    app->d3dpp.EnableAutoDepthStencil = app->bUseDepthBuffer;
    CD3DApplication_FillPresentParams(app, device->bWindowed);
    App_Log("param. - ok", 0);

    HRESULT hr = app->pD3D->CreateDevice(app->nCurrentAdapter, device->deviceType, app->hWndFocus, mode->dwBehavior,
                                         &app->d3dpp, &app->pd3dDevice);
    App_Log("D3DDevice created", 0);
    if (FAILED(hr)) app->pd3dDevice = nullptr;
    if (SUCCEEDED(hr) && app->pd3dDevice) {
        if (device->bWindowed) CD3DApplication_ShowWindowAtBounds(app);
        app->pd3dDevice->GetDeviceCaps(&app->d3dCaps);
        app->dwBehaviorFlags = mode->dwBehavior;
        DescribeDevice(app, *adapter, device->deviceType, mode->dwBehavior);
        // The result is ignored here: an unread back buffer does not stop the start, whereas a
        // resize treats it as a failure.
        ReadBackBuffer(app, nullptr);
        hr = app->pVtbl->InitDeviceObjects(app);
        App_Log("InitDeviceObjects ok", 0);
        if (SUCCEEDED(hr)) {
            hr = app->pVtbl->RestoreDeviceObjects(app);
            App_Log("RestoreDeviceObjects ok", 0);
            if (SUCCEEDED(hr)) {
                app->bActive = 1;
                return S_OK;
            }
        }
        // Teardown runs in the reverse order of creation, before the device goes. It is also
        // reached when InitDeviceObjects failed, so both calls must cope with objects that were
        // never made or restored.
        app->pVtbl->InvalidateDeviceObjects(app);
        app->pVtbl->DeleteDeviceObjects(app);
        app->pd3dDevice->Release();
        app->pd3dDevice = nullptr;
    } else if (SUCCEEDED(hr)) {
        hr = E_FAIL;  // a creation that reports success without a device
    }

    if (device->deviceType == D3DDEVTYPE_HAL) {
        CD3DApplication_DisplayErrorMsg(app, hr, KOR_MSG_SWITCHEDTOREF);
        app->nCurrentAdapter = 0;
        AdapterRecord& first = app->aAdapters[0];
        // Both the record's current device and bWindowed change, because the retry reads its
        // choice from the records and not from arguments.
        for (uint32_t k = 0; k < first.nDevices && k < KOR_MAX_DEVICES; ++k) {
            if (first.aDevices[k].deviceType == D3DDEVTYPE_REF) {
                first.nCurrentDevice = k;
                app->bWindowed = first.aDevices[k].bWindowed;
                break;
            }
        }
        // One retry on the reference device; its failure stands, and without a
        // reference device the hardware failure stands.
        DeviceRecord* fallback = CD3DApplication_CurrentDevice(app);
        if (mayFallBack && fallback && fallback->deviceType == D3DDEVTYPE_REF) return Initialize(app, false);
    }
    App_Log("Init3denv - ok", 0);
    return hr;
}

}  // namespace

// Fills the fields that depend on the window or the mode and leaves the rest of d3dpp alone.
// Without a complete set of current records nothing changes. A window takes its size from the
// client rectangle and its format from the desktop; full screen takes both from the mode.
void CD3DApplication_FillPresentParams(CMyD3DApplication* app, BOOL windowed) {
    AdapterRecord* adapter = CD3DApplication_CurrentAdapter(app);
    DeviceRecord* device = CD3DApplication_CurrentDevice(app);
    ModeRecord* mode = CD3DApplication_CurrentMode(app);
    if (!adapter || !device || !mode) return;
    D3DPRESENT_PARAMETERS& pp = app->d3dpp;
    pp.Windowed = windowed;
    pp.MultiSampleType = device->multiSampleType;
    pp.AutoDepthStencilFormat = mode->depthStencilFormat;
    pp.hDeviceWindow = app->hWnd;
    if (windowed) {
        pp.BackBufferWidth = (UINT)(app->rcWindowClient.right - app->rcWindowClient.left);
        pp.BackBufferHeight = (UINT)(app->rcWindowClient.bottom - app->rcWindowClient.top);
        pp.BackBufferFormat = KorDisplay_BackBufferFormat(adapter->desktopMode.Format);
        // Direct3D 8 accepts only the default interval, 0, in a window; full screen presents
        // without waiting for the vertical retrace.
        pp.FullScreen_PresentationInterval = 0;
    } else {
        pp.BackBufferWidth = mode->dwWidth;
        pp.BackBufferHeight = mode->dwHeight;
        pp.BackBufferFormat = KorDisplay_BackBufferFormat(mode->format);
        pp.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    }
    KorDisplay_PresentParams(&pp);
}

void CD3DApplication_ShowWindowAtBounds(CMyD3DApplication* app) {
    const RECT& b = app->rcWindowBounds;
    sdlw_SetWindowPos(app->hWnd, HWND_NOTOPMOST, b.left, b.top, b.right - b.left, b.bottom - b.top, SWP_SHOWWINDOW);
}

HRESULT CD3DApplication_Initialize3DEnvironment(CMyD3DApplication* app) { return Initialize(app, true); }

// Resets the existing device with whatever d3dpp holds, so the caller must fill that in first. Any
// failure returns at once and leaves the device allocated, with its objects possibly invalidated
// but not restored; recovering is up to the caller.
HRESULT CD3DApplication_Resize3DEnvironment(CMyD3DApplication* app) {
    if (!app->pd3dDevice) return E_FAIL;
    // Reset fails while resources in the default pool still exist, so they must be released before
    // it and made again after it.
    HRESULT hr = app->pVtbl->InvalidateDeviceObjects(app);
    if (FAILED(hr)) return hr;
    hr = app->pd3dDevice->Reset(&app->d3dpp);
    if (FAILED(hr)) return hr;
    ReadBackBuffer(app, &hr);
    if (FAILED(hr)) return hr;
    hr = app->pVtbl->RestoreDeviceObjects(app);
    if (FAILED(hr)) return hr;
    // While frame movement is stopped, a single step is requested after the reset.
    if (!app->bFrameMoving) app->bSingleStep = 1;
    return S_OK;
}

// Flips the mode on the existing device. Leaving full screen on a device that cannot draw in a
// window goes to ForceWindowed, which may pick another device.
HRESULT CD3DApplication_ToggleFullscreen(CMyD3DApplication* app) {
    DeviceRecord* device = CD3DApplication_CurrentDevice(app);
    ModeRecord* mode = CD3DApplication_CurrentMode(app);
    if (!device || !mode) return E_FAIL;
    if (!app->bWindowed && !device->bCanRenderWindowed) return CD3DApplication_ForceWindowed(app);

    // Stays 0 for the whole switch and returns to 1 only once the device is usable again.
    app->bReady = 0;
    app->bWindowed = !app->bWindowed;
    device->bWindowed = app->bWindowed;
    app->pVtbl->AdjustWindowForChange(app);
    if (!app->bWindowed) {
        app->nScreenWidth = (int32_t)mode->dwWidth;
        app->nScreenHeight = (int32_t)mode->dwHeight;
        // The three formats from R5G6B5 to A1R5G5B5 have consecutive values and are the 16-bit
        // ones here; any other format counts as 32.
        app->nScreenBpp = mode->format >= D3DFMT_R5G6B5 && mode->format <= D3DFMT_A1R5G5B5 ? 16 : 32;
    }
    CD3DApplication_FillPresentParams(app, app->bWindowed);
    if (SUCCEEDED(CD3DApplication_Resize3DEnvironment(app))) {
        if (app->bWindowed) CD3DApplication_ShowWindowAtBounds(app);
        app->bReady = 1;
        return S_OK;
    }
    // A failed switch to a window is answered by rebuilding the device; a failed switch to full
    // screen returns E_FAIL with bReady still 0.
    return app->bWindowed ? CD3DApplication_ForceWindowed(app) : E_FAIL;
}

// Destroys the device and creates it anew in a window. The current device is kept if it can draw
// in one; otherwise the first that can, in adapter order, becomes current. If none can, E_FAIL is
// returned before anything is torn down.
HRESULT CD3DApplication_ForceWindowed(CMyD3DApplication* app) {
    DeviceRecord* device = CD3DApplication_CurrentDevice(app);
    if (!device || !device->bCanRenderWindowed) {
        device = nullptr;
        for (uint32_t i = 0; i < app->nAdapters && i < KOR_MAX_ADAPTERS && !device; ++i) {
            AdapterRecord& a = app->aAdapters[i];
            for (uint32_t k = 0; k < a.nDevices && k < KOR_MAX_DEVICES; ++k) {
                if (a.aDevices[k].bCanRenderWindowed) {
                    app->nCurrentAdapter = i;
                    a.nCurrentDevice = k;
                    device = &a.aDevices[k];
                    break;
                }
            }
        }
        if (!device) return E_FAIL;
    }
    // Set before the rebuild, since Initialize takes the windowed state from the device record.
    device->bWindowed = 1;
    app->bWindowed = 1;
    app->bReady = 0;
    // After a failed resize the objects may already be invalidated, so this call must tolerate
    // being repeated.
    app->pVtbl->InvalidateDeviceObjects(app);
    app->pVtbl->DeleteDeviceObjects(app);
    if (app->pd3dDevice) {
        // Release returns the references that remain. Anything above 0 means some object still
        // holds the old device, so no new one is created and the error is reported with the exit
        // message.
        ULONG left = app->pd3dDevice->Release();
        app->pd3dDevice = nullptr;
        if (left > 0) return CD3DApplication_DisplayErrorMsg(app, KOR_APPERR_NONZEROREFCOUNT, KOR_MSG_EXIT);
    }
    HRESULT hr = CD3DApplication_Initialize3DEnvironment(app);
    if (FAILED(hr)) return CD3DApplication_DisplayErrorMsg(app, hr, KOR_MSG_EXIT);
    app->bReady = 1;
    return S_OK;
}
