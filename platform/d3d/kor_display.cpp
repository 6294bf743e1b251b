// Display settings at work: resolving the adapter, mode, size and multisampling,
// placing the window, the presentation choices, and applying changes to the device.
#include "platform/d3d/kor_display.h"

#include <cstdio>
#include <cstring>

#include "app/devices/d3d_devices.h"
#include "app/object/app_globals.h"
#include "platform/d3d/kor_d3d.h"
#include "platform/d3d/kor_display_local.h"
#include "platform/d3d/kor_strbuf.h"
#include "platform/runtime/kor_settings.h"
#include "platform/window/sdlw_window.h"

namespace {

CMyD3DApplication* s_app = nullptr;  // remembered by KorDisplay_Resolve
int s_refresh = 60;                  // Hz; the adapter's desktop rate once known (24..1000)

// The settings a device reset applies, and their last applied values in file form.
const char* const s_devkeys[] = {"display.mode", "display.resolution", "display.vsync", "display.antialiasing",
                                 "display.anisotropy"};
constexpr int kDevKeys = (int)(sizeof s_devkeys / sizeof s_devkeys[0]);
char s_applied[kDevKeys][KOR_SETTING_TEXT];

// Multisample types by display.antialiasing, maximum anisotropy by display.anisotropy.
const D3DMULTISAMPLE_TYPE types[] = {D3DMULTISAMPLE_NONE, D3DMULTISAMPLE_2_SAMPLES, D3DMULTISAMPLE_4_SAMPLES,
                                     D3DMULTISAMPLE_8_SAMPLES};
const DWORD level[] = {1, 2, 4, 8, 16};

constexpr DWORD kStyleWindowed = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;  // 0x10CA0000
constexpr DWORD kStyleBorderless = WS_POPUP | WS_VISIBLE;                              // 0x90000000
constexpr DWORD kStyleFullscreen = WS_POPUP | WS_VISIBLE | WS_SYSMENU;                 // 0x90080000

void Log(const char* text) {
    if (g_bLogEnabled) WriteLog(text, 1);
}

int Clamp(int value, int lo, int hi) { return value < lo ? lo : value > hi ? hi : value; }

const char* ModeName(int mode) {
    return mode == KOR_DISPLAY_FULLSCREEN ? "fullscreen" : mode == KOR_DISPLAY_WINDOWED ? "windowed" : "borderless";
}

// The first usable mode of exactly that size; -1 when there is none.
int FindMode(const DeviceRecord& device, int width, int height) {
    for (uint32_t i = 0; i < device.nModes && i < KOR_MAX_MODES; ++i) {
        const ModeRecord& m = device.aModes[i];
        if (KorDisplay_Usable(m) && (int64_t)m.dwWidth == width && (int64_t)m.dwHeight == height) return (int)i;
    }
    return -1;
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The rectangle of the current adapter's monitor, else of its desktop size, else of
// the screen size.
RECT MonitorRect(CMyD3DApplication* app, int width, int height) {
    RECT r = {0, 0, 0, 0};
    AdapterRecord* adapter = CD3DApplication_CurrentAdapter(app);
    if (app->pD3D && adapter) {
        HMONITOR monitor = app->pD3D->GetAdapterMonitor(app->nCurrentAdapter);
        MONITORINFO info;
        memset(&info, 0, sizeof info);
        info.cbSize = sizeof info;
        if (monitor && GetMonitorInfoA(monitor, &info) && !IsEmpty(info.rcMonitor)) return info.rcMonitor;
        r.right = (LONG)adapter->desktopMode.Width;
        r.bottom = (LONG)adapter->desktopMode.Height;
    }
    if (IsEmpty(r)) {
        r.left = r.top = 0;
        r.right = width;
        r.bottom = height;
    }
    return r;
}

// Resets the device with the resolved settings; 1 when it took them.
int ResetDevice(CMyD3DApplication* app) {
    DeviceRecord* device = CD3DApplication_CurrentDevice(app);
    if (!device || !CD3DApplication_CurrentMode(app)) return 0;
    app->bReady = 0;
    BOOL windowed = KorDisplay_Mode() != KOR_DISPLAY_FULLSCREEN;
    app->bWindowed = windowed;
    device->bWindowed = windowed;
    KorDisplay_PrepareWindow(app);
    CD3DApplication_FillPresentParams(app, windowed);
    if (FAILED(CD3DApplication_Resize3DEnvironment(app))) return 0;
    if (windowed) CD3DApplication_ShowWindowAtBounds(app);
    app->bReady = 1;
    return 1;
}

}  // namespace

CMyD3DApplication* KorDisplay_App(void) { return s_app; }

bool KorDisplay_Usable(const ModeRecord& mode) { return mode.format < D3DFMT_R5G6B5 || mode.format > D3DFMT_A4R4G4B4; }

bool KorDisplay_ParseResolution(const char* text, int* width, int* height) {
    int w = 0, h = 0;
    if (!text || sscanf(text, "%dx%d", &w, &h) != 2) return false;
    if (w < 640 || w > 16384 || h < 480 || h > 16384) return false;
    *width = w;
    *height = h;
    return true;
}

int KorDisplay_Mode(void) { return Clamp(KorSet_Int("display.mode"), 0, 2); }

void KorDisplay_Resolve(CMyD3DApplication* app, int chooseMonitor) {
    if (!app) return;
    s_app = app;
    if (app->nAdapters == 0) return;

    if (chooseMonitor) {
        int monitor = KorSet_Int("display.monitor");
        if (monitor >= 1 && (uint32_t)monitor <= app->nAdapters && (uint32_t)monitor <= KOR_MAX_ADAPTERS &&
            (uint32_t)(monitor - 1) != app->nCurrentAdapter) {
            AdapterRecord& a = app->aAdapters[monitor - 1];
            for (uint32_t k = 0; k < a.nDevices && k < KOR_MAX_DEVICES; ++k) {
                if (a.aDevices[k].deviceType == D3DDEVTYPE_HAL && a.aDevices[k].bCanRenderWindowed) {
                    a.nCurrentDevice = k;
                    app->nCurrentAdapter = (uint32_t)(monitor - 1);
                    break;
                }
            }
        }
    }
    AdapterRecord* adapter = CD3DApplication_CurrentAdapter(app);
    if (!adapter) return;
    const D3DDISPLAYMODE& desktop = adapter->desktopMode;
    if (desktop.RefreshRate >= 24 && desktop.RefreshRate <= 1000) s_refresh = (int)desktop.RefreshRate;

    int mode = KorDisplay_Mode();
    int deskW = (int)desktop.Width, deskH = (int)desktop.Height;
    int w = deskW, h = deskH;
    KorDisplay_ParseResolution(KorSet_Str("display.resolution"), &w, &h);

    DeviceRecord* device = CD3DApplication_CurrentDevice(app);
    if (device) {
        int found = FindMode(*device, w, h);
        if (found >= 0) {
            device->nCurrentMode = (uint32_t)found;
        } else if (mode == KOR_DISPLAY_FULLSCREEN) {
            // A window's back buffer need not match a mode; full screen must.
            found = FindMode(*device, deskW, deskH);
            if (found >= 0) {
                device->nCurrentMode = (uint32_t)found;
                w = deskW;
                h = deskH;
            } else if (ModeRecord* current = CD3DApplication_CurrentMode(app)) {
                w = (int)current->dwWidth;
                h = (int)current->dwHeight;
            }
        }
    }
    if (w < 640 || h < 480) {
        w = 1024;
        h = 768;
    }
    app->nScreenWidth = w;
    app->nScreenHeight = h;
    app->nScreenBpp = 32;

    D3DMULTISAMPLE_TYPE samples = D3DMULTISAMPLE_NONE;
    ModeRecord* current = CD3DApplication_CurrentMode(app);
    if (device && current && app->pD3D) {
        BOOL windowed = mode != KOR_DISPLAY_FULLSCREEN;
        D3DFORMAT back = windowed ? desktop.Format : current->format;
        for (int i = Clamp(KorSet_Int("display.antialiasing"), 0, 3); i >= 1; --i) {
            if (SUCCEEDED(app->pD3D->CheckDeviceMultiSampleType(app->nCurrentAdapter, device->deviceType, back,
                                                                windowed, types[i])) &&
                SUCCEEDED(app->pD3D->CheckDeviceMultiSampleType(app->nCurrentAdapter, device->deviceType,
                                                                current->depthStencilFormat, windowed, types[i]))) {
                samples = types[i];
                break;
            }
        }
    }
    if (device) device->multiSampleType = samples;

    char line[160] = "";
    KorStr_Append(line, sizeof line, "Display: %s, monitor %u, %d x %d, %ux multisampling, %d Hz", ModeName(mode),
                  (unsigned)(app->nCurrentAdapter + 1), w, h, (unsigned)samples, s_refresh);
    Log(line);
}

void KorDisplay_PrepareWindow(CMyD3DApplication* app) {
    if (!app) return;
    int w = app->nScreenWidth, h = app->nScreenHeight;
    if (w <= 0 || h <= 0) return;
    RECT monitor = MonitorRect(app, w, h);
    DWORD style;
    RECT r;
    int mode = KorDisplay_Mode();
    if (mode == KOR_DISPLAY_WINDOWED) {
        style = kStyleWindowed;
        RECT outer = {0, 0, w, h};
        AdjustWindowRect(&outer, style, FALSE);
        LONG ow = outer.right - outer.left, oh = outer.bottom - outer.top;
        LONG x = monitor.left + (monitor.right - monitor.left - ow) / 2;
        LONG y = monitor.top + (monitor.bottom - monitor.top - oh) / 2;
        if (x < monitor.left) x = monitor.left;
        if (y < monitor.top) y = monitor.top;
        r = {x, y, x + ow, y + oh};
    } else {
        style = mode == KOR_DISPLAY_BORDERLESS ? kStyleBorderless : kStyleFullscreen;
        r = monitor;
    }
    if (style != app->dwWindowStyle) {
        sdlw_SetWindowLongA(app->hWnd, GWL_STYLE, (LONG_PTR)(LONG)style);
        app->dwWindowStyle = style;
    }
    sdlw_SetWindowPos(app->hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                      SWP_NOZORDER | SWP_SHOWWINDOW);
    app->rcWindowBounds = r;
    app->rcWindowClient = {0, 0, w, h};
}

int KorDisplay_Apply(CMyD3DApplication* app) {
    if (!app || !app->pd3dDevice || !app->bReady) return 0;
    Log("Display: applying changed settings");
    KorDisplay_Resolve(app, 0);  // display.monitor needs a restart
    if (ResetDevice(app)) {
        KorDisplay_MarkApplied();
        return 1;
    }
    Log("Display: the device refused the new settings, restoring the previous ones");
    for (int i = 0; i < kDevKeys; ++i) KorSet_SetStr(s_devkeys[i], s_applied[i]);
    KorDisplay_Resolve(app, 0);
    if (!ResetDevice(app)) CD3DApplication_DisplayErrorMsg(app, KOR_APPERR_RESETFAILED, KOR_MSG_EXIT);
    KorDisplay_MarkApplied();
    return 0;
}

void KorDisplay_MarkApplied(void) {
    for (int i = 0; i < kDevKeys; ++i) KorSet_FileText(KorSet_Find(s_devkeys[i]), s_applied[i], KOR_SETTING_TEXT);
    KorSettings_ClearPending(KOR_PENDING_DISPLAY);
}

void KorDisplay_PresentParams(CMyD3DApplication*, D3DPRESENT_PARAMETERS* params) {
    if (!params) return;
    bool vsync = KorSet_Int("display.vsync") != 0;
    if (params->Windowed) {
        // The system's Direct3D refuses a copying swap effect with multisampling.
        bool copy = vsync && !(params->MultiSampleType != D3DMULTISAMPLE_NONE && !KorD3D_IsDxvk());
        params->SwapEffect = copy ? D3DSWAPEFFECT_COPY_VSYNC : D3DSWAPEFFECT_DISCARD;
        params->FullScreen_PresentationInterval = 0;
    } else {
        params->SwapEffect = D3DSWAPEFFECT_DISCARD;
        params->FullScreen_PresentationInterval = vsync ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
    }
}

D3DFORMAT KorDisplay_BackBufferFormat(D3DFORMAT format) {
    if (format == D3DFMT_X8R8G8B8 && KorD3D_IsDxvk() && strcmp(KorSet_Str("debug.backbuffer"), "a8") == 0) {
        return D3DFMT_A8R8G8B8;
    }
    return format;
}

void KorDisplay_SamplerStates(CMyD3DApplication* app) {
    if (!app || !app->pd3dDevice) return;
    DWORD value = level[Clamp(KorSet_Int("display.anisotropy"), 0, 4)];
    DWORD most = app->d3dCaps.MaxAnisotropy ? app->d3dCaps.MaxAnisotropy : 1;
    if (value > most) value = most;
    app->pd3dDevice->SetTextureStageState(0, D3DTSS_MAXANISOTROPY, value);
    app->pd3dDevice->SetTextureStageState(1, D3DTSS_MAXANISOTROPY, value);
}

int KorDisplay_TextPercent(void) {
    int percent = KorSet_Int("display.text_scale") * 130 / 100;
    if (KorSet_Int("display.text_follows_resolution") && s_app && s_app->nScreenHeight >= 480 &&
        s_app->nScreenHeight <= 16384) {
        percent = percent * s_app->nScreenHeight / 768;
    }
    return percent;
}

int KorDisplay_DynamicUsage(void) { return KorSet_Int("debug.dynamic_quads") ? D3DUSAGE_DYNAMIC : 0; }

int KorDisplay_RefreshRate(void) { return s_refresh; }

void KorDisplay_Reset(void) {
    s_app = nullptr;
    s_refresh = 60;
    memset(s_applied, 0, sizeof s_applied);
}
