// A scripted Direct3D 8 object for the start-up and device-list tests: adapters with
// their desktop and display modes, per device type the caps and the formats, depth
// formats and multisample types it accepts, device creations that succeed (with a
// recording device) or fail, and a log of the calls that choose something.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fakes/fake_d3d8.h"
#include "platform/d3d8.h"

// One device type of an adapter. Absent: GetDeviceCaps answers D3DERR_NOTAVAILABLE.
struct KorFakeDeviceType {
    bool bPresent = true;
    D3DCAPS8 caps = {};
    std::set<D3DFORMAT> formats;       // CheckDeviceType accepts these display formats
    std::set<D3DFORMAT> depthFormats;  // CheckDeviceFormat (depth-stencil) and CheckDepthStencilMatch
    std::map<D3DFORMAT, std::set<D3DMULTISAMPLE_TYPE>> multisample;  // by surface format
    HRESULT hrCreate = D3D_OK;         // what CreateDevice answers for this type
};

struct KorFakeAdapter {
    std::string description;  // copied into the identifier, cut to its 512 bytes unterminated
    D3DDISPLAYMODE desktop = {1920, 1080, 60, D3DFMT_X8R8G8B8};
    std::vector<D3DDISPLAYMODE> modes;
    KorFakeDeviceType hal, ref;
    HMONITOR hMonitor = nullptr;  // what GetAdapterMonitor answers
};

class KorFakeDirect3D final : public IDirect3D8 {
public:
    KorFakeDirect3D() = default;
    KorFakeDirect3D(const KorFakeDirect3D&) = delete;
    KorFakeDirect3D& operator=(const KorFakeDirect3D&) = delete;

    // --- what tests use ---
    std::vector<KorFakeAdapter> adapters;
    std::vector<std::string> log;  // "CreateDevice <adapter> <type> <behaviour>", "CheckDeviceMultiSampleType ..."
    std::vector<std::unique_ptr<KorFakeDevice>> devices;  // made by CreateDevice, in order
    int nRefs = 1;
    // Lines of the log that begin with prefix.
    int Count(const std::string& prefix) const;
    // A typical adapter: a HAL device with hardware transform that renders in a
    // window, a REF device, both accepting X8R8G8B8 and R5G6B5 with D16 and D24S8.
    static KorFakeAdapter Adapter(const std::string& description, std::vector<D3DDISPLAYMODE> modes);

    // --- IUnknown ---
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)++nRefs; }
    ULONG STDMETHODCALLTYPE Release() override { return (ULONG)(nRefs > 0 ? --nRefs : 0); }

    // --- IDirect3D8, in slot order ---
    HRESULT STDMETHODCALLTYPE RegisterSoftwareDevice(void*) override { return E_NOTIMPL; }
    UINT STDMETHODCALLTYPE GetAdapterCount() override { return (UINT)adapters.size(); }
    HRESULT STDMETHODCALLTYPE GetAdapterIdentifier(UINT Adapter, DWORD Flags,
                                                   D3DADAPTER_IDENTIFIER8* pIdentifier) override;
    UINT STDMETHODCALLTYPE GetAdapterModeCount(UINT Adapter) override;
    HRESULT STDMETHODCALLTYPE EnumAdapterModes(UINT Adapter, UINT Mode, D3DDISPLAYMODE* pMode) override;
    HRESULT STDMETHODCALLTYPE GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) override;
    HRESULT STDMETHODCALLTYPE CheckDeviceType(UINT Adapter, D3DDEVTYPE CheckType, D3DFORMAT DisplayFormat,
                                              D3DFORMAT BackBufferFormat, BOOL Windowed) override;
    HRESULT STDMETHODCALLTYPE CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                                DWORD Usage, D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) override;
    HRESULT STDMETHODCALLTYPE CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType,
                                                         D3DFORMAT SurfaceFormat, BOOL Windowed,
                                                         D3DMULTISAMPLE_TYPE MultiSampleType) override;
    HRESULT STDMETHODCALLTYPE CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                                     D3DFORMAT RenderTargetFormat,
                                                     D3DFORMAT DepthStencilFormat) override;
    HRESULT STDMETHODCALLTYPE GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS8* pCaps) override;
    HMONITOR STDMETHODCALLTYPE GetAdapterMonitor(UINT Adapter) override;
    HRESULT STDMETHODCALLTYPE CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow,
                                           DWORD BehaviorFlags, D3DPRESENT_PARAMETERS* pPresentationParameters,
                                           IDirect3DDevice8** ppReturnedDeviceInterface) override;

private:
    KorFakeDeviceType* Type(UINT adapter, D3DDEVTYPE type);
};
