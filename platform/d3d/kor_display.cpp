// Display settings at work: choosing the mode, size and multisampling, placing the
// window, the presentation choices and the values the renderer reads.
#include "platform/d3d/kor_display.h"

#include <cstdio>
#include <cstring>

#include "platform/d3d/kor_d3d.h"
#include "platform/d3d/kor_display_local.h"
#include "platform/d3d/kor_strbuf.h"
#include "platform/runtime/kor_log.h"
#include "platform/runtime/kor_settings.h"

namespace {

void (*s_facts)(KorDisplayFacts*) = nullptr;  // the application's filler
// KorDisplay_Choose replaces this when the desktop reports a rate from 24 to 1000. Any other rate,
// such as 0 for the adapter's default, leaves the last good value standing.
int s_refresh = 60;  // Hz; the adapter's desktop rate once known (24..1000)

// The settings a device reset applies, and their last applied values in file form.
const char* const s_devkeys[] = {"display.mode", "display.resolution", "display.vsync", "display.antialiasing",
                                 "display.anisotropy"};
constexpr int kDevKeys = (int)(sizeof s_devkeys / sizeof s_devkeys[0]);
// Entry i belongs to s_devkeys[i], a pairing both loops over kDevKeys rely on. The entries are
// empty strings until the first KorDisplay_MarkApplied, so that call has to come before any
// KorDisplay_RestoreApplied.
char s_applied[kDevKeys][KOR_SETTING_TEXT];

// Multisample types by display.antialiasing, maximum anisotropy by display.anisotropy.
const D3DMULTISAMPLE_TYPE types[] = {D3DMULTISAMPLE_NONE, D3DMULTISAMPLE_2_SAMPLES, D3DMULTISAMPLE_4_SAMPLES,
                                     D3DMULTISAMPLE_8_SAMPLES};
// The setting's choice number is the index, so the order must match the names in kAnisotropy, and
// the clamp to 0..4 in KorDisplay_SamplerStates must follow the length.
const DWORD level[] = {1, 2, 4, 8, 16};

// Without WS_THICKFRAME the border cannot be dragged, so the client area keeps the size that
// KorDisplay_Window gives it.
constexpr DWORD kStyleWindowed = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;  // 0x10CA0000
constexpr DWORD kStyleBorderless = WS_POPUP | WS_VISIBLE;                              // 0x90000000
constexpr DWORD kStyleFullscreen = WS_POPUP | WS_VISIBLE | WS_SYSMENU;                 // 0x90080000

int Clamp(int value, int lo, int hi) { return value < lo ? lo : value > hi ? hi : value; }

const char* ModeName(int mode) {
    return mode == KOR_DISPLAY_FULLSCREEN ? "fullscreen" : mode == KOR_DISPLAY_WINDOWED ? "windowed" : "borderless";
}

// The first usable mode of exactly that size; -1 when there is none.
int FindMode(const KorDisplayFacts& facts, int width, int height) {
    for (uint32_t i = 0; i < facts.nModes && i < KOR_DISPLAY_MAX_MODES; ++i) {
        const KorDisplayMode& m = facts.aModes[i];
        // Widening both sides to 64 bits keeps a large unsigned size from comparing equal to a
        // negative int. Where several modes share a size and differ in format, the earliest in the
        // device's list wins.
        if (KorDisplay_Usable(m) && (int64_t)m.dwWidth == width && (int64_t)m.dwHeight == height) return (int)i;
    }
    return -1;
}

// The mode at that index when it is one of the device's; else null.
const KorDisplayMode* ModeAt(const KorDisplayFacts& facts, int index) {
    // The test for a negative index must come before the cast to unsigned. An nMode of -1, meaning
    // no current mode, gives null here, so callers need no test of their own.
    if (!facts.bDevice || index < 0 || (uint32_t)index >= facts.nModes || index >= KOR_DISPLAY_MAX_MODES) {
        return nullptr;
    }
    return &facts.aModes[index];
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The rectangle of the current adapter's monitor, else of its desktop size, else of
// the screen size.
RECT MonitorRect(const KorDisplayFacts& facts, int width, int height) {
    RECT r = {0, 0, 0, 0};
    if (facts.pD3D && facts.bAdapter) {
        HMONITOR monitor = facts.pD3D->GetAdapterMonitor(facts.nAdapter);
        MONITORINFO info;
        memset(&info, 0, sizeof info);
        // GetMonitorInfoA fails unless cbSize holds the structure's size. rcMonitor is the whole
        // monitor, taskbar included, and carries the monitor's position on the virtual desktop;
        // both fallbacks below start at 0, 0.
        info.cbSize = sizeof info;
        if (monitor && GetMonitorInfoA(monitor, &info) && !IsEmpty(info.rcMonitor)) return info.rcMonitor;
        r.right = (LONG)facts.desktop.Width;
        r.bottom = (LONG)facts.desktop.Height;
    }
    if (IsEmpty(r)) {
        r.left = r.top = 0;
        r.right = width;
        r.bottom = height;
    }
    return r;
}

}  // namespace

bool KorDisplay_Facts(KorDisplayFacts* facts) {
    memset(facts, 0, sizeof *facts);
    // Zero would name the first mode, so "none" has to be set by hand after the memset. A filler
    // that leaves nMode alone therefore reports no current mode.
    facts->nMode = -1;
    if (!s_facts) return false;
    s_facts(facts);
    return true;
}

bool KorDisplay_Usable(const KorDisplayMode& mode) {
    // The 16-bit formats R5G6B5, X1R5G5B5, A1R5G5B5 and A4R4G4B4 have the consecutive values 23 to
    // 26 in D3DFORMAT, which lets one range test cover them.
    return mode.format < D3DFMT_R5G6B5 || mode.format > D3DFMT_A4R4G4B4;
}

bool KorDisplay_ParseResolution(const char* text, int* width, int* height) {
    int w = 0, h = 0;
    // On failure the outputs stay untouched. KorDisplay_Choose relies on this: it loads them with
    // the desktop size first, and "desktop" fails here because it does not begin with a number.
    if (!text || sscanf(text, "%dx%d", &w, &h) != 2) return false;
    if (w < 640 || w > 16384 || h < 480 || h > 16384) return false;
    *width = w;
    *height = h;
    return true;
}

void KorDisplay_SetFacts(void (*pfnFacts)(KorDisplayFacts* facts)) { s_facts = pfnFacts; }

int KorDisplay_Mode(void) { return Clamp(KorSet_Int("display.mode"), 0, 2); }

void KorDisplay_Choose(const KorDisplayFacts* facts, KorDisplayChoice* choice) {
    const D3DDISPLAYMODE& desktop = facts->desktop;
    if (desktop.RefreshRate >= 24 && desktop.RefreshRate <= 1000) s_refresh = (int)desktop.RefreshRate;

    int mode = KorDisplay_Mode();
    int deskW = (int)desktop.Width, deskH = (int)desktop.Height;
    int w = deskW, h = deskH;
    KorDisplay_ParseResolution(KorSet_Str("display.resolution"), &w, &h);

    int chosen = -1;
    if (facts->bDevice) {
        chosen = FindMode(*facts, w, h);
        if (chosen < 0 && mode == KOR_DISPLAY_FULLSCREEN) {
            // A window's back buffer need not match a mode; full screen must.
            chosen = FindMode(*facts, deskW, deskH);
            // With 1000x700 set on a 1920x1080 desktop and no such mode, the desktop's mode is
            // taken and the size becomes 1920x1080. If that is missing too, chosen stays -1 and
            // the size follows the current mode, so size and mode still agree.
            if (chosen >= 0) {
                w = deskW;
                h = deskH;
            } else if (const KorDisplayMode* current = ModeAt(*facts, facts->nMode)) {
                w = (int)current->dwWidth;
                h = (int)current->dwHeight;
            }
        }
    }
    // A configured size has passed the same minimum already, so this catches a desktop size that
    // is zero or too small, as when the facts are empty.
    if (w < 640 || h < 480) {
        w = 1024;
        h = 768;
    }

    D3DMULTISAMPLE_TYPE samples = D3DMULTISAMPLE_NONE;
    const KorDisplayMode* current = ModeAt(*facts, chosen >= 0 ? chosen : facts->nMode);
    if (current && facts->pD3D) {
        BOOL windowed = mode != KOR_DISPLAY_FULLSCREEN;
        // A windowed back buffer takes the desktop's format, a full-screen one the format of its
        // mode.
        D3DFORMAT back = windowed ? desktop.Format : current->format;
        // Steps down from the wanted level to the first one that both the back buffer and the
        // depth buffer support, since the two must use the same type. With 8x set on a card that
        // manages 4x, i = 3 fails and i = 2 gives four samples. If nothing passes, samples stays
        // at none.
        for (int i = Clamp(KorSet_Int("display.antialiasing"), 0, 3); i >= 1; --i) {
            if (SUCCEEDED(facts->pD3D->CheckDeviceMultiSampleType(facts->nAdapter, facts->deviceType, back, windowed,
                                                                  types[i])) &&
                SUCCEEDED(facts->pD3D->CheckDeviceMultiSampleType(facts->nAdapter, facts->deviceType,
                                                                  current->depthStencilFormat, windowed, types[i]))) {
                samples = types[i];
                break;
            }
        }
    }
    choice->nMode = chosen;
    choice->nWidth = w;
    choice->nHeight = h;
    choice->samples = samples;

    char line[160] = "";
    // The adapter is counted from 0 but logged from 1, like display.monitor. The sample types
    // equal their sample counts, so 4 prints as "4x" and none as "0x".
    KorStr_Append(line, sizeof line, "Display: %s, monitor %u, %d x %d, %ux multisampling, %d Hz", ModeName(mode),
                  (unsigned)(facts->nAdapter + 1), w, h, (unsigned)samples, s_refresh);
    App_Log(line, 1);
}

int KorDisplay_Window(const KorDisplayFacts* facts, KorDisplayWindow* window) {
    int w = facts->nScreenWidth, h = facts->nScreenHeight;
    if (w <= 0 || h <= 0) return 0;
    RECT monitor = MonitorRect(*facts, w, h);
    int mode = KorDisplay_Mode();
    if (mode == KOR_DISPLAY_WINDOWED) {
        window->dwStyle = kStyleWindowed;
        RECT outer = {0, 0, w, h};
        // The screen size is the client area, so the frame and caption are added around it before
        // centring. On a monitor whose left edge is 1920 and width 1920, an outer width of 1286
        // gives x = 1920 + 634 / 2 = 2237.
        AdjustWindowRect(&outer, window->dwStyle, FALSE);
        LONG ow = outer.right - outer.left, oh = outer.bottom - outer.top;
        LONG x = monitor.left + (monitor.right - monitor.left - ow) / 2;
        LONG y = monitor.top + (monitor.bottom - monitor.top - oh) / 2;
        // A window larger than the monitor would get a negative offset and lose its caption off
        // the top; pinning it to the monitor's corner keeps the title bar in reach.
        if (x < monitor.left) x = monitor.left;
        if (y < monitor.top) y = monitor.top;
        window->rcBounds = {x, y, x + ow, y + oh};
    } else {
        window->dwStyle = mode == KOR_DISPLAY_BORDERLESS ? kStyleBorderless : kStyleFullscreen;
        window->rcBounds = monitor;
    }
    return 1;
}

void KorDisplay_MarkApplied(void) {
    for (int i = 0; i < kDevKeys; ++i) KorSet_FileText(KorSet_Find(s_devkeys[i]), s_applied[i], KOR_SETTING_TEXT);
    KorSettings_ClearPending(KOR_PENDING_DISPLAY);
}

void KorDisplay_RestoreApplied(void) {
    for (int i = 0; i < kDevKeys; ++i) KorSet_SetStr(s_devkeys[i], s_applied[i]);
}

void KorDisplay_PresentParams(D3DPRESENT_PARAMETERS* params) {
    if (!params) return;
    bool vsync = KorSet_Int("display.vsync") != 0;
    if (params->Windowed) {
        // The system's Direct3D refuses a copying swap effect with multisampling.
        bool copy = vsync && !(params->MultiSampleType != D3DMULTISAMPLE_NONE && !KorD3D_IsDxvk());
        // Vsync without multisampling gives the copying effect. Vsync with 4x gives it under DXVK
        // alone; on the system's Direct3D multisampling wins and the window is shown with DISCARD.
        // Windowed and MultiSampleType must therefore be filled in before the call.
        params->SwapEffect = copy ? D3DSWAPEFFECT_COPY_VSYNC : D3DSWAPEFFECT_DISCARD;
        // Direct3D 8 requires the default interval, 0, for a windowed device.
        params->FullScreen_PresentationInterval = 0;
    } else {
        params->SwapEffect = D3DSWAPEFFECT_DISCARD;
        params->FullScreen_PresentationInterval = vsync ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
    }
}

D3DFORMAT KorDisplay_BackBufferFormat(D3DFORMAT format) {
    // KorD3D_IsDxvk answers 0 until KorD3D_Create8 has looked for the DLLs, so the format must be
    // asked for after that.
    if (format == D3DFMT_X8R8G8B8 && KorD3D_IsDxvk() && strcmp(KorSet_Str("debug.backbuffer"), "a8") == 0) {
        return D3DFMT_A8R8G8B8;
    }
    return format;
}

void KorDisplay_SamplerStates(IDirect3DDevice8* device, DWORD maxAnisotropy) {
    if (!device) return;
    DWORD value = level[Clamp(KorSet_Int("display.anisotropy"), 0, 4)];
    DWORD most = maxAnisotropy ? maxAnisotropy : 1;
    // With 16x set and a device maximum of 8, the value becomes 8. A device reset loses texture
    // stage states, so these have to be set again after one.
    if (value > most) value = most;
    device->SetTextureStageState(0, D3DTSS_MAXANISOTROPY, value);
    device->SetTextureStageState(1, D3DTSS_MAXANISOTROPY, value);
}

int KorDisplay_TextPercent(void) {
    // Integer arithmetic, rounded down at each step: a scale of 100 gives 130, and on a 1080-line
    // screen 130 * 1080 / 768 gives 182. Without facts, or with a height out of range, the
    // unscaled percentage is returned.
    int percent = KorSet_Int("display.text_scale") * 130 / 100;
    if (!KorSet_Int("display.text_follows_resolution")) return percent;
    KorDisplayFacts facts;
    if (KorDisplay_Facts(&facts) && facts.nScreenHeight >= 480 && facts.nScreenHeight <= 16384) {
        percent = percent * facts.nScreenHeight / 768;
    }
    return percent;
}

int KorDisplay_DynamicUsage(void) { return KorSet_Int("debug.dynamic_quads") ? D3DUSAGE_DYNAMIC : 0; }

int KorDisplay_RefreshRate(void) { return s_refresh; }

void KorDisplay_Reset(void) {
    s_facts = nullptr;
    s_refresh = 60;
    memset(s_applied, 0, sizeof s_applied);
}
