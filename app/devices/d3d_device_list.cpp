// The device list: every adapter's display modes, its hardware and reference
// devices with the vertex processing and depth format of each format, the sort of
// the modes, and the choice of the device the game starts on.
#include <cstdlib>
#include <cstring>

#include "app/devices/d3d_devices.h"

// Surveys what Direct3D 8 offers and records what the game can use. For each adapter,
// CD3DApplication_BuildDeviceList has ScanModes gather candidate modes and formats, then
// BuildDevice tests those formats for HAL and REF and copies the modes whose format passed into
// the adapter's records. One HalFindings is shared over all adapters, so that the final pass,
// which picks the first device able to render in a window, can explain why it landed on REF. The
// accessors for the current adapter, device and mode read the indexes left by this work.
const char* g_szDevHAL = "HAL";
const char* g_szDevREF = "REF";

namespace {

// Bounds the format list of ModeScan and the per-format arrays in BuildDevice, which use the same
// indexes.
constexpr uint32_t kMaxFormats = 20;

// What the list found out about the hardware device, to say why the reference
// device was chosen.
struct HalFindings {
    bool bExists = false;       // some format passed the device type check
    bool bHasMode = false;      // some mode was accepted
    bool bCanWindow = false;    // its caps allow rendering into a window
    bool bCanDesktop = false;   // ... in the desktop format
};

// The modes of at least 800 by 600, one per size and format, at most 150 (beyond:
// the desktop format first, then the larger pixel counts), and their formats.
struct ModeScan {
    D3DDISPLAYMODE aModes[KOR_MAX_MODES];
    uint32_t nModes = 0;
    // Entry 0 is the desktop format, which BuildDevice relies on when it tests index 0; the others
    // follow in the order they were first met.
    D3DFORMAT aFormats[kMaxFormats];
    uint32_t nFormats = 0;
};

bool HasFormat(const ModeScan& scan, D3DFORMAT format) {
    for (uint32_t i = 0; i < scan.nFormats; ++i) {
        if (scan.aFormats[i] == format) return true;
    }
    return false;
}

// Ranks modes for replacement in a full table. The desktop bit is worth 2 to the power 40, far
// above real pixel counts: 4096 by 4096 is only 2 to the power 24, so an 800 by 600 mode in the
// desktop format still outranks it.
uint64_t ModeKey(const D3DDISPLAYMODE& mode, D3DFORMAT desktop) {
    return ((uint64_t)(mode.Format == desktop ? 1 : 0) << 40) + (uint64_t)mode.Width * mode.Height;
}

void ScanModes(IDirect3D8* d3d, UINT adapter, D3DFORMAT desktop, ModeScan* scan) {
    // The desktop format is entered even if no listed mode uses it, so that rendering into a
    // window is still tested.
    scan->aFormats[scan->nFormats++] = desktop;
    UINT count = d3d->GetAdapterModeCount(adapter);
    for (UINT m = 0; m < count; ++m) {
        D3DDISPLAYMODE mode;
        if (FAILED(d3d->EnumAdapterModes(adapter, m, &mode))) continue;
        if (mode.Width <= 799 || mode.Height <= 599) continue;
        // Clearing the rate makes 1024 by 768 at 60 Hz and at 85 Hz the same entry, so the second
        // is dropped below.
        mode.RefreshRate = 0;
        bool duplicate = false;
        for (uint32_t i = 0; i < scan->nModes && !duplicate; ++i) {
            const D3DDISPLAYMODE& e = scan->aModes[i];
            duplicate = e.Width == mode.Width && e.Height == mode.Height && e.Format == mode.Format;
        }
        if (duplicate) continue;
        bool known = HasFormat(*scan, mode.Format);
        // With the format list full, a mode in a new format is useless: BuildDevice finds a mode's
        // results through its format's entry.
        if (!known && scan->nFormats == kMaxFormats) continue;
        if (scan->nModes < KOR_MAX_MODES) {
            scan->aModes[scan->nModes++] = mode;
        } else {
            // The table is full, so the lowest key makes room, but only for a strictly higher one;
            // among equals the mode already stored stays.
            uint32_t smallest = 0;
            for (uint32_t i = 1; i < scan->nModes; ++i) {
                if (ModeKey(scan->aModes[i], desktop) < ModeKey(scan->aModes[smallest], desktop)) smallest = i;
            }
            if (ModeKey(mode, desktop) <= ModeKey(scan->aModes[smallest], desktop)) continue;
            scan->aModes[smallest] = mode;
        }
        // Added only once the mode is stored, so that a rejected mode uses up no format entry.
        if (!known) scan->aFormats[scan->nFormats++] = mode.Format;
    }
    // Sorted last because replacement puts modes into arbitrary slots. BuildDevice copies them in
    // this order.
    qsort(scan->aModes, scan->nModes, sizeof(D3DDISPLAYMODE), SortModesCallback);
}

// The range holds three consecutive values, R5G6B5, X1R5G5B5 and A1R5G5B5; everything else counts
// as 32.
int FormatBits(D3DFORMAT format) { return format >= D3DFMT_R5G6B5 && format <= D3DFMT_A1R5G5B5 ? 16 : 32; }

// The first vertex processing the game accepts for the format: pure hardware (when
// the device has it), hardware, mixed, software; without hardware transform only
// software. 0 when none is accepted.
DWORD ChooseBehavior(CMyD3DApplication* app, D3DCAPS8* caps, D3DFORMAT format) {
    DWORD tries[4];
    int n = 0;
    if (caps->DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) {
        if (caps->DevCaps & D3DDEVCAPS_PUREDEVICE) tries[n++] = KOR_VP_HARDWARE | KOR_VP_PURE;
        tries[n++] = KOR_VP_HARDWARE;
        tries[n++] = KOR_VP_MIXED;
    }
    tries[n++] = KOR_VP_SOFTWARE;
    // The order of tries is the order of preference. With CMyD3DApplication_ConfirmDevice in the
    // table slot, a device with transform and lighting ends up with KOR_VP_MIXED, and one without
    // it with KOR_VP_SOFTWARE.
    for (int i = 0; i < n; ++i) {
        if (SUCCEEDED(app->pVtbl->ConfirmDevice(app, caps, tries[i], format))) return tries[i];
    }
    return 0;
}

// One device type of an adapter into device; true when it has a mode.
bool BuildDevice(CMyD3DApplication* app, UINT adapter, const ModeScan& scan, D3DDEVTYPE type, DeviceRecord* device,
                 HalFindings* hal) {
    // A rejected device type leaves partial data behind, and the caller then hands the same slot
    // to the next type. The zeros also start nModes and nCurrentMode.
    memset(device, 0, sizeof *device);
    device->deviceType = type;
    device->pszDescription = type == D3DDEVTYPE_HAL ? g_szDevHAL : g_szDevREF;
    if (FAILED(app->pD3D->GetDeviceCaps(adapter, type, &device->caps))) return false;
    bool isHal = type == D3DDEVTYPE_HAL;
    bool windowCaps = (device->caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED) != 0;

    // Results by format, at the same index as scan.aFormats, so that the driver is asked once per
    // format and not once per mode.
    bool confirmed[kMaxFormats] = {};
    DWORD behavior[kMaxFormats] = {};
    D3DFORMAT depth[kMaxFormats] = {};
    for (uint32_t f = 0; f < scan.nFormats; ++f) {
        D3DFORMAT format = scan.aFormats[f];
        // FALSE asks about full-screen use, with one format for both display and back buffer.
        if (FAILED(app->pD3D->CheckDeviceType(adapter, type, format, format, FALSE))) continue;
        if (isHal) {
            // Noted before vertex processing and depth are tested: a HAL that fails those in every
            // format exists but has no mode, which later gives KOR_APPERR_HALNOTCOMPATIBLE.
            hal->bExists = true;
            if (windowCaps) {
                hal->bCanWindow = true;
                if (f == 0) hal->bCanDesktop = true;
            }
        }
        behavior[f] = ChooseBehavior(app, &device->caps, format);
        if (!behavior[f]) continue;
        depth[f] = D3DFMT_UNKNOWN;
        if (app->bUseDepthBuffer &&
            !CD3DApplication_FindDepthStencilFormat(app, adapter, type, format, &depth[f])) {
            continue;
        }
        confirmed[f] = true;
    }

    for (uint32_t m = 0; m < scan.nModes; ++m) {
        const D3DDISPLAYMODE& mode = scan.aModes[m];
        for (uint32_t f = 0; f < scan.nFormats; ++f) {
            if (!confirmed[f] || scan.aFormats[f] != mode.Format) continue;
            // The break below allows one record per scanned mode, so nModes cannot pass
            // scan.nModes.
            ModeRecord& r = device->aModes[device->nModes++];
            r.dwWidth = mode.Width;
            r.dwHeight = mode.Height;
            r.format = mode.Format;
            r.dwBehavior = behavior[f];
            r.depthStencilFormat = depth[f];
            if (isHal) hal->bHasMode = true;
            break;
        }
    }

    // The mode of the screen size asked for, preferring one of its colour depth.
    for (uint32_t m = 0; m < device->nModes; ++m) {
        const ModeRecord& r = device->aModes[m];
        if ((r.dwWidth & 0xFFFF) != ((uint32_t)app->nScreenWidth & 0xFFFF) ||
            (r.dwHeight & 0xFFFF) != ((uint32_t)app->nScreenHeight & 0xFFFF)) {
            continue;
        }
        // A match in another colour depth is kept while the search goes on, so without an exact
        // one the last match in size wins. With no match in size, mode 0 stays current.
        device->nCurrentMode = m;
        if (FormatBits(r.format) == app->nScreenBpp) break;
    }

    // A window shares the desktop's format, so entry 0 must have passed every test. The final pass
    // of CD3DApplication_BuildDeviceList looks for bWindowed.
    if (confirmed[0] && windowCaps) device->bCanRenderWindowed = device->bWindowed = 1;
    return device->nModes > 0;
}

}  // namespace

// Since X8R8G8B8 is 22 and R5G6B5 is 23, the 16-bit modes come before the X8R8G8B8 ones. ScanModes
// has dropped duplicates, so no two of its entries compare equal and qsort's lack of stability
// does not matter.
int SortModesCallback(const void* a, const void* b) {
    const D3DDISPLAYMODE* p = static_cast<const D3DDISPLAYMODE*>(a);
    const D3DDISPLAYMODE* q = static_cast<const D3DDISPLAYMODE*>(b);
    if ((int32_t)p->Format != (int32_t)q->Format) return (int32_t)p->Format > (int32_t)q->Format ? -1 : 1;
    if (p->Width != q->Width) return p->Width < q->Width ? -1 : 1;
    if (p->Height != q->Height) return p->Height < q->Height ? -1 : 1;
    return 0;
}

// Pure hardware is 0x50 and contains 0x40, so it is refused as well; mixed (0x80) and software
// (0x20) pass. The caps and the format play no part.
HRESULT CMyD3DApplication_ConfirmDevice(CMyD3DApplication*, D3DCAPS8*, DWORD behavior, D3DFORMAT) {
    return (behavior & KOR_VP_HARDWARE) ? E_FAIL : S_OK;
}

// The second question is asked only if the first succeeds. The adapter format is passed to it
// twice, as display and as render target format, matching the test in BuildDevice.
BOOL TryDepthFormat(CMyD3DApplication* app, UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                    D3DFORMAT depthFormat) {
    return SUCCEEDED(app->pD3D->CheckDeviceFormat(adapter, type, adapterFormat, D3DUSAGE_DEPTHSTENCIL,
                                                  D3DRTYPE_SURFACE, depthFormat)) &&
           SUCCEEDED(app->pD3D->CheckDepthStencilMatch(adapter, type, adapterFormat, adapterFormat, depthFormat));
}

BOOL CD3DApplication_FindDepthStencilFormat(CMyD3DApplication* app, UINT adapter, D3DDEVTYPE type,
                                            D3DFORMAT adapterFormat, D3DFORMAT* depthFormat) {
    struct DepthFormat {
        D3DFORMAT format;
        uint32_t nDepth, nStencil;  // the bits it offers
    };
    // The first fit wins, not the deepest: for 16 depth bits and no stencil D16 is tried first,
    // while for 16 and 8 only D24S8 qualifies.
    static const DepthFormat order[] = {
        {D3DFMT_D16, 16, 0},   {D3DFMT_D15S1, 15, 1},   {D3DFMT_D24X8, 24, 0},
        {D3DFMT_D24S8, 24, 8}, {D3DFMT_D24X4S4, 24, 4}, {D3DFMT_D32, 32, 0},
    };
    uint32_t d = app->dwMinDepthBits, s = app->dwMinStencilBits;
    for (const DepthFormat& f : order) {
        if (d > f.nDepth || s > f.nStencil) continue;
        if (TryDepthFormat(app, adapter, type, adapterFormat, f.format)) {
            if (depthFormat) *depthFormat = f.format;
            return TRUE;
        }
    }
    // The caller's depthFormat is left as it was.
    return FALSE;
}

// The index is held against both the filled count and the array size. A null from here passes on
// through the device and mode accessors, so callers need to test only the last result.
AdapterRecord* CD3DApplication_CurrentAdapter(CMyD3DApplication* app) {
    if (!app || app->nCurrentAdapter >= app->nAdapters || app->nCurrentAdapter >= KOR_MAX_ADAPTERS) return nullptr;
    return &app->aAdapters[app->nCurrentAdapter];
}

DeviceRecord* CD3DApplication_CurrentDevice(CMyD3DApplication* app) {
    AdapterRecord* a = CD3DApplication_CurrentAdapter(app);
    if (!a || a->nCurrentDevice >= a->nDevices || a->nCurrentDevice >= KOR_MAX_DEVICES) return nullptr;
    return &a->aDevices[a->nCurrentDevice];
}

ModeRecord* CD3DApplication_CurrentMode(CMyD3DApplication* app) {
    DeviceRecord* d = CD3DApplication_CurrentDevice(app);
    if (!d || d->nCurrentMode >= d->nModes || d->nCurrentMode >= KOR_MAX_MODES) return nullptr;
    return &d->aModes[d->nCurrentMode];
}

HRESULT CD3DApplication_BuildDeviceList(CMyD3DApplication* app) {
    // HAL comes first so that it is preferred to REF on the same adapter when both can render in a
    // window.
    static const D3DDEVTYPE kTypes[] = {D3DDEVTYPE_HAL, D3DDEVTYPE_REF};
    HalFindings hal;
    app->nAdapters = 0;
    // Without a Direct3D object the count is 0, which ends in KOR_APPERR_NOCOMPATIBLEDEVICES.
    UINT count = app->pD3D ? app->pD3D->GetAdapterCount() : 0;
    for (UINT i = 0; i < count && app->nAdapters < KOR_MAX_ADAPTERS; ++i) {
        AdapterRecord* a = &app->aAdapters[app->nAdapters];
        memset(a, 0, sizeof *a);
        app->pD3D->GetAdapterIdentifier(i, 0, &a->identifier);
        // A driver's description may fill its array: it is kept terminated.
        a->identifier.Description[sizeof a->identifier.Description - 1] = '\0';
        if (FAILED(app->pD3D->GetAdapterDisplayMode(i, &a->desktopMode))) {
            memset(&a->desktopMode, 0, sizeof a->desktopMode);
        }

        ModeScan scan;
        ScanModes(app->pD3D, i, a->desktopMode.Format, &scan);
        for (D3DDEVTYPE type : kTypes) {
            if (BuildDevice(app, i, scan, type, &a->aDevices[a->nDevices], &hal)) ++a->nDevices;
        }
        // An adapter without a usable device is not counted, and the next one clears and reuses
        // its record.
        if (a->nDevices > 0) ++app->nAdapters;
    }
    if (app->nAdapters == 0) return KOR_APPERR_NOCOMPATIBLEDEVICES;

    for (uint32_t i = 0; i < app->nAdapters; ++i) {
        AdapterRecord& a = app->aAdapters[i];
        for (uint32_t k = 0; k < a.nDevices; ++k) {
            if (!a.aDevices[k].bWindowed) continue;
            app->nCurrentAdapter = i;
            a.nCurrentDevice = k;
            app->bWindowed = 1;
            if (a.aDevices[k].deviceType == D3DDEVTYPE_REF) {
                // The tests run from the broadest finding to the narrowest, and the first one
                // still false gives the reason. A HAL with modes and window caps that failed only
                // in the desktop format yields KOR_APPERR_NODESKTOPHAL. The box is a warning, and
                // the function still returns S_OK.
                HRESULT why = !hal.bExists      ? KOR_APPERR_NOHARDWAREDEVICE
                              : !hal.bHasMode    ? KOR_APPERR_HALNOTCOMPATIBLE
                              : !hal.bCanWindow  ? KOR_APPERR_NOWINDOWEDHAL
                              : !hal.bCanDesktop ? KOR_APPERR_NODESKTOPHAL
                                                 : KOR_APPERR_NOHALTHISMODE;
                CD3DApplication_DisplayErrorMsg(app, why, KOR_MSG_SWITCHEDTOREF);
            }
            return S_OK;
        }
    }
    return KOR_APPERR_NOWINDOWABLEDEVICES;
}
