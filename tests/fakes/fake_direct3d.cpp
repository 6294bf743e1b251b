// The scripted Direct3D 8 object.
#include "fakes/fake_direct3d.h"

#include <algorithm>
#include <cstring>

namespace {

// Answers capability questions and creates devices from data a test places in adapters, so
// start-up code can be driven down chosen success and failure paths without graphics hardware.
// Queries that name a device type go through Type, which turns an adapter index and type into the
// scripted entry or null, and a null becomes D3DERR_NOTAVAILABLE. The format, multisample and
// creation calls also append a text line of name and decimal arguments, for example "CreateDevice
// 0 1 64", which Count later matches by prefix. CreateDevice hands out recording devices that the
// devices list owns.
std::string Line(const char* name, std::initializer_list<long long> args) {
    std::string line = name;
    for (long long a : args) line += " " + std::to_string(a);
    return line;
}

}  // namespace

// The match is on plain text, not on whole arguments: "CreateDevice 0 1" counts "CreateDevice 0 1
// 64" but would also count "CreateDevice 0 10 64". End the prefix with a space to pin the last
// number. An empty prefix counts the whole log.
int KorFakeDirect3D::Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& line : log) {
        if (line.compare(0, prefix.size(), prefix) == 0) ++n;
    }
    return n;
}

// Returns a value that is not yet in adapters; the test adjusts it and adds it itself. The
// multisample map stays empty, so CheckDeviceMultiSampleType refuses all types until a test fills
// it.
KorFakeAdapter KorFakeDirect3D::Adapter(const std::string& description, std::vector<D3DDISPLAYMODE> modes) {
    KorFakeAdapter a;
    a.description = description;
    a.modes = std::move(modes);
    for (KorFakeDeviceType* t : {&a.hal, &a.ref}) {
        t->caps.Caps2 = D3DCAPS2_CANRENDERWINDOWED;
        t->caps.MaxAnisotropy = 16;
        t->formats = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
        t->depthFormats = {D3DFMT_D16, D3DFMT_D24S8};
    }
    // Set after the shared loop so that REF keeps DevCaps at zero, which lets a test tell the two
    // types apart by hardware transform.
    a.hal.caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    a.hal.caps.DeviceType = D3DDEVTYPE_HAL;
    a.ref.caps.DeviceType = D3DDEVTYPE_REF;
    return a;
}

// The result points into adapters, so it is valid only until that vector is resized. Null covers
// three cases: an index past the end (index 1 with one adapter), a type other than HAL or REF, and
// an entry whose bPresent is false.
KorFakeDeviceType* KorFakeDirect3D::Type(UINT adapter, D3DDEVTYPE type) {
    if (adapter >= adapters.size()) return nullptr;
    KorFakeDeviceType* t = type == D3DDEVTYPE_HAL ? &adapters[adapter].hal
                           : type == D3DDEVTYPE_REF ? &adapters[adapter].ref
                                                    : nullptr;
    return t && t->bPresent ? t : nullptr;
}

// No interface is handed out, so the reference count stays as it is and the caller has nothing to
// release.
HRESULT KorFakeDirect3D::QueryInterface(REFIID, void** ppv) {
    if (ppv) *ppv = nullptr;
    return kKorFakeNoInterface;
}

HRESULT KorFakeDirect3D::GetAdapterIdentifier(UINT Adapter, DWORD, D3DADAPTER_IDENTIFIER8* pIdentifier) {
    if (Adapter >= adapters.size() || !pIdentifier) return D3DERR_INVALIDCALL;
    // Zeroing first supplies the terminator for a description shorter than the field and leaves
    // the other identifier members at zero.
    memset(pIdentifier, 0, sizeof *pIdentifier);
    const std::string& d = adapters[Adapter].description;
    memcpy(pIdentifier->Description, d.data(), std::min(d.size(), sizeof pIdentifier->Description));
    return D3D_OK;
}

UINT KorFakeDirect3D::GetAdapterModeCount(UINT Adapter) {
    return Adapter < adapters.size() ? (UINT)adapters[Adapter].modes.size() : 0;
}

// Mode indexes the scripted list directly, in the order the test gave, with no filtering or
// sorting. Valid values run from 0 to GetAdapterModeCount minus 1.
HRESULT KorFakeDirect3D::EnumAdapterModes(UINT Adapter, UINT Mode, D3DDISPLAYMODE* pMode) {
    if (Adapter >= adapters.size() || Mode >= adapters[Adapter].modes.size() || !pMode) return D3DERR_INVALIDCALL;
    *pMode = adapters[Adapter].modes[Mode];
    return D3D_OK;
}

HRESULT KorFakeDirect3D::GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) {
    if (Adapter >= adapters.size() || !pMode) return D3DERR_INVALIDCALL;
    *pMode = adapters[Adapter].desktop;
    return D3D_OK;
}

HRESULT KorFakeDirect3D::CheckDeviceType(UINT Adapter, D3DDEVTYPE CheckType, D3DFORMAT DisplayFormat,
                                         D3DFORMAT BackBufferFormat, BOOL) {
    KorFakeDeviceType* t = Type(Adapter, CheckType);
    // Display and back buffer formats are looked up in the same set, and the windowed flag plays
    // no part. With the sets from Adapter, X8R8G8B8 with R5G6B5 passes, while A8R8G8B8 as back
    // buffer fails.
    return t && t->formats.count(DisplayFormat) && t->formats.count(BackBufferFormat) ? D3D_OK
                                                                                      : D3DERR_NOTAVAILABLE;
}

HRESULT KorFakeDirect3D::CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT, DWORD Usage,
                                           D3DRESOURCETYPE, D3DFORMAT CheckFormat) {
    KorFakeDeviceType* t = Type(Adapter, DeviceType);
    // Logged before the verdict, so refused probes count too. The adapter index is not in the
    // line, so probes of two adapters look alike.
    log.push_back(Line("CheckDeviceFormat", {(long long)DeviceType, (long long)CheckFormat}));
    // Without the depth-stencil usage bit the answer is a refusal, even for a format listed in
    // depthFormats.
    return t && (Usage & D3DUSAGE_DEPTHSTENCIL) && t->depthFormats.count(CheckFormat) ? D3D_OK
                                                                                        : D3DERR_NOTAVAILABLE;
}

HRESULT KorFakeDirect3D::CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SurfaceFormat,
                                                    BOOL Windowed, D3DMULTISAMPLE_TYPE MultiSampleType) {
    log.push_back(Line("CheckDeviceMultiSampleType", {(long long)SurfaceFormat, (long long)Windowed,
                                                      (long long)MultiSampleType}));
    KorFakeDeviceType* t = Type(Adapter, DeviceType);
    if (!t) return D3DERR_NOTAVAILABLE;
    // find is used because operator[] would add an empty entry for each format asked about and so
    // change the script.
    auto it = t->multisample.find(SurfaceFormat);
    return it != t->multisample.end() && it->second.count(MultiSampleType) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT KorFakeDirect3D::CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT, D3DFORMAT,
                                                D3DFORMAT DepthStencilFormat) {
    KorFakeDeviceType* t = Type(Adapter, DeviceType);
    // Uses the same set as CheckDeviceFormat, so a depth format accepted there also matches here,
    // whatever the display and render target formats are.
    return t && t->depthFormats.count(DepthStencilFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT KorFakeDirect3D::GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS8* pCaps) {
    KorFakeDeviceType* t = Type(Adapter, DeviceType);
    // A null pCaps is reported before a missing type, so a call with both gets D3DERR_INVALIDCALL.
    if (!pCaps) return D3DERR_INVALIDCALL;
    if (!t) return D3DERR_NOTAVAILABLE;
    *pCaps = t->caps;
    return D3D_OK;
}

HMONITOR KorFakeDirect3D::GetAdapterMonitor(UINT Adapter) {
    return Adapter < adapters.size() ? adapters[Adapter].hMonitor : nullptr;
}

HRESULT KorFakeDirect3D::CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND, DWORD BehaviorFlags,
                                      D3DPRESENT_PARAMETERS* pPresentationParameters,
                                      IDirect3DDevice8** ppReturnedDeviceInterface) {
    // Logging comes first, so attempts that fail below are counted as well and a test can follow a
    // fallback sequence.
    log.push_back(Line("CreateDevice", {(long long)Adapter, (long long)DeviceType, (long long)BehaviorFlags}));
    if (!ppReturnedDeviceInterface || !pPresentationParameters) return D3DERR_INVALIDCALL;
    *ppReturnedDeviceInterface = nullptr;
    KorFakeDeviceType* t = Type(Adapter, DeviceType);
    if (!t) return D3DERR_NOTAVAILABLE;
    // Only failure codes stop here; a success code other than D3D_OK still creates a device and is
    // reported as D3D_OK.
    if (FAILED(t->hrCreate)) return t->hrCreate;
    auto device = std::make_unique<KorFakeDevice>();
    device->caps = t->caps;
    // A copy of the parameters as they were at the call; later changes by the caller do not show
    // in it.
    device->params = *pPresentationParameters;
    *ppReturnedDeviceInterface = device.get();
    // The raw pointer must be taken before this move, which empties the local. The device lives on
    // the heap, so growth of the vector does not invalidate pointers already handed out.
    devices.push_back(std::move(device));
    return D3D_OK;
}
