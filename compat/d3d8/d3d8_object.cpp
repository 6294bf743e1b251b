// The Direct3D object: one adapter (the SDL display), its modes, format checks,
// the caps of its one hardware device, and device creation on an SDL window.
#include "compat/d3d8/d3d8_device.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

namespace {

// Answers an application's questions about one adapter and opens a device on it. The constructor
// takes a snapshot of SDL's desktop mode and mode list, and the adapter queries then answer from
// that snapshot. The format checks keep no state: they combine the KorFormat_ and KorCaps_
// helpers, and refuse an adapter other than 0 before looking at the rest. CreateDevice resolves
// the window, builds a KorDevice8 and hands it out only after its Init succeeds. SDL's video
// subsystem is started before the object exists and given back in its destructor.
const GUID kAdapterGuid = {0x6b6f7276, 0x6431, 0x4338, {0x87, 0x4f, 0x70, 0x65, 0x6e, 0x47, 0x4c, 0x21}};

// Sizes offered when the display has no modes of its own (SDL's offscreen driver).
const struct {
    UINT w, h;
} kFixedSizes[] = {{640, 480},   {800, 600},   {1024, 768},  {1152, 864},  {1280, 720},
                   {1280, 1024}, {1366, 768},  {1600, 900},  {1680, 1050}, {1920, 1080}};

// Only the bit count is looked at, not the channel order. SDL's RGB888 reports 24 bits, so it
// takes the default and becomes X8R8G8B8, as any depth other than 15 or 16 does.
D3DFORMAT FormatOfPixels(Uint32 sdlFormat) {
    switch (SDL_BITSPERPIXEL(sdlFormat)) {
    case 16: return D3DFMT_R5G6B5;
    case 15: return D3DFMT_X1R5G5B5;
    default: return D3DFMT_X8R8G8B8;
    }
}

bool IsHal(D3DDEVTYPE t) {
    return t == D3DDEVTYPE_HAL;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) IDirect3D8* WINAPI Direct3DCreate8(UINT SDKVersion) {
    // 120 is the version of the first Direct3D 8 headers, 220 that of the later ones.
    if (SDKVersion != 120 && SDKVersion != D3D_SDK_VERSION)
        return nullptr;
    // This must come before the constructor, which asks SDL for the video driver and its modes.
    // SDL counts these calls, and the destructor makes the matching one.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    return new KorD3D8();
}

KorD3D8::KorD3D8() {
    // These values stay when the driver is offscreen or dummy, or when SDL gives no usable desktop
    // mode.
    m_desktop = {1920, 1080, 60, D3DFMT_X8R8G8B8};
    const char* driver = SDL_GetCurrentVideoDriver();
    bool bFixed = !driver || strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0;
    SDL_DisplayMode dm;
    if (!bFixed && SDL_GetDesktopDisplayMode(0, &dm) == 0 && dm.w > 0 && dm.h > 0) {
        // SDL reports a refresh rate of 0 when it is unspecified; the desktop mode then claims 60,
        // while the list below keeps the 0.
        m_desktop = {(UINT)dm.w, (UINT)dm.h, (UINT)(dm.refresh_rate > 0 ? dm.refresh_rate : 60),
                     FormatOfPixels(dm.format)};
        // SDL returns a negative count on failure. The loop then does not run, and the fixed list
        // fills in.
        int n = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < n; ++i) {
            if (SDL_GetDisplayMode(0, i, &dm) != 0 || dm.w <= 0 || dm.h <= 0)
                continue;
            D3DDISPLAYMODE m = {(UINT)dm.w, (UINT)dm.h, (UINT)std::max(dm.refresh_rate, 0), FormatOfPixels(dm.format)};
            // Each size is offered in 32 and in 16 bits, as display drivers do.
            for (D3DFORMAT f : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}) {
                m.Format = f;
                // Overwriting the format makes display modes that differ only in pixel format
                // equal, so they must be filtered here. A display listing 1920x1080 at 60 Hz in
                // both 24 and 30 bits gives two entries, not four.
                bool dup = std::any_of(m_modes.begin(), m_modes.end(), [&](const D3DDISPLAYMODE& o) {
                    return o.Width == m.Width && o.Height == m.Height && o.RefreshRate == m.RefreshRate &&
                           o.Format == m.Format;
                });
                if (!dup)
                    m_modes.push_back(m);
            }
        }
    }
    // Also reached when a real display lists no usable mode, so the list does not stay empty. Ten
    // sizes in two formats make 20 modes: index 0 is 640x480 in 16 bits and index 10 the same size
    // in 32 bits.
    if (m_modes.empty()) {
        for (D3DFORMAT f : {D3DFMT_R5G6B5, D3DFMT_X8R8G8B8})
            for (const auto& s : kFixedSizes)
                m_modes.push_back({s.w, s.h, 60, f});
    }
}

KorD3D8::~KorD3D8() {
    // Balances the SDL_InitSubSystem of Direct3DCreate8; other users of SDL video keep their own
    // count.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

HRESULT KorD3D8::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    if (IsEqualGUID(riid, IID_IDirect3D8) || IsEqualGUID(riid, kIidUnknown)) {
        *ppv = this;
        // The pointer handed out carries its own reference, which the caller must give back with
        // Release.
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG KorD3D8::AddRef() {
    return ++m_nRef;
}

ULONG KorD3D8::Release() {
    // A count already at zero stays there instead of wrapping round or deleting a second time.
    if (m_nRef == 0)
        return 0;
    // The new count is copied out because m_nRef is gone once the object has deleted itself.
    ULONG n = --m_nRef;
    if (n == 0)
        delete this;
    return n;
}

HRESULT KorD3D8::RegisterSoftwareDevice(void*) {
    return D3DERR_INVALIDCALL;
}

UINT KorD3D8::GetAdapterCount() {
    return 1;
}

HRESULT KorD3D8::GetAdapterIdentifier(UINT Adapter, DWORD Flags, D3DADAPTER_IDENTIFIER8* id) {
    (void)Flags;
    if (Adapter != 0 || !id)
        return D3DERR_INVALIDCALL;
    // Fields not set below, such as the vendor and device ids, read as zero.
    memset(id, 0, sizeof(*id));
    strcpy(id->Driver, "libkor_d3d8.so");
    strcpy(id->Description, "OpenGL display adapter");
    // The version is four 16-bit parts from the top down: 8 in bits 48 to 63, 1 in bits 32 to 47,
    // 0, then 1, which reads as 8.1.0.1.
    id->DriverVersion.QuadPart = ((LONGLONG)8 << 48) | ((LONGLONG)1 << 32) | 1;
    id->DeviceIdentifier = kAdapterGuid;
    return D3D_OK;
}

UINT KorD3D8::GetAdapterModeCount(UINT Adapter) {
    return Adapter == 0 ? (UINT)m_modes.size() : 0;
}

HRESULT KorD3D8::EnumAdapterModes(UINT Adapter, UINT Mode, D3DDISPLAYMODE* pMode) {
    // Valid indices run from 0 to GetAdapterModeCount - 1. Going past the end is an error, so a
    // caller may also enumerate until the call fails.
    if (Adapter != 0 || !pMode || Mode >= m_modes.size())
        return D3DERR_INVALIDCALL;
    *pMode = m_modes[Mode];
    return D3D_OK;
}

// Reports the desktop mode recorded at construction; SDL is not asked again, so a later mode
// change does not show here.
HRESULT KorD3D8::GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) {
    if (Adapter != 0 || !pMode)
        return D3DERR_INVALIDCALL;
    *pMode = m_desktop;
    return D3D_OK;
}

HRESULT KorD3D8::CheckDeviceType(UINT Adapter, D3DDEVTYPE CheckType, D3DFORMAT DisplayFormat,
                                 D3DFORMAT BackBufferFormat, BOOL Windowed) {
    if (Adapter != 0)
        return D3DERR_INVALIDCALL;
    if (!IsHal(CheckType))
        return D3DERR_NOTAVAILABLE;
    // Both formats must pass whether windowed or not. In a window they may then differ, while in
    // full screen an R5G6B5 display with an X8R8G8B8 back buffer is turned down below.
    if (!KorFormat_IsDisplay(DisplayFormat) || !KorFormat_IsBackBuffer(BackBufferFormat))
        return D3DERR_NOTAVAILABLE;
    // In full screen the back buffer has the display's format (or its alpha twin).
    if (!Windowed && BackBufferFormat != DisplayFormat &&
        !(DisplayFormat == D3DFMT_X8R8G8B8 && BackBufferFormat == D3DFMT_A8R8G8B8))
        return D3DERR_NOTAVAILABLE;
    return D3D_OK;
}

HRESULT KorD3D8::CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, DWORD Usage,
                                   D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) {
    if (Adapter != 0)
        return D3DERR_INVALIDCALL;
    if (!IsHal(DeviceType) || !KorFormat_IsDisplay(AdapterFormat))
        return D3DERR_NOTAVAILABLE;
    // Depth-stencil usage is settled here alone: it needs a plain surface and a depth format, and
    // the colour checks below never see it.
    if (Usage & D3DUSAGE_DEPTHSTENCIL)
        return RType == D3DRTYPE_SURFACE && KorFormat_IsDepth(CheckFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
    // Volume and cube textures are refused here, in line with the caps, which set no bit for
    // either.
    if (RType != D3DRTYPE_TEXTURE && RType != D3DRTYPE_SURFACE)
        return D3DERR_NOTAVAILABLE;
    if (!KorFormat_Color(CheckFormat))
        return D3DERR_NOTAVAILABLE;
    // A render target has to meet a stricter test than a sampled texture: its format must also
    // serve as a back buffer.
    if ((Usage & D3DUSAGE_RENDERTARGET) && !KorFormat_IsBackBuffer(CheckFormat))
        return D3DERR_NOTAVAILABLE;
    return D3D_OK;
}

HRESULT KorD3D8::CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SurfaceFormat,
                                            BOOL Windowed, D3DMULTISAMPLE_TYPE MultiSampleType) {
    (void)Windowed;
    if (Adapter != 0)
        return D3DERR_INVALIDCALL;
    if (!IsHal(DeviceType))
        return D3DERR_NOTAVAILABLE;
    // Depth formats are accepted as well as colour ones, since a depth surface has to match the
    // sample count of the target it is used with.
    if (!KorFormat_IsBackBuffer(SurfaceFormat) && !KorFormat_IsDepth(SurfaceFormat))
        return D3DERR_NOTAVAILABLE;
    return MultiSampleType == D3DMULTISAMPLE_NONE || KorCaps_MultiSample(MultiSampleType) ? D3D_OK
                                                                                            : D3DERR_NOTAVAILABLE;
}

HRESULT KorD3D8::CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                        D3DFORMAT RenderTargetFormat, D3DFORMAT DepthStencilFormat) {
    if (Adapter != 0)
        return D3DERR_INVALIDCALL;
    if (!IsHal(DeviceType) || !KorFormat_IsDisplay(AdapterFormat) || !KorFormat_IsBackBuffer(RenderTargetFormat))
        return D3DERR_NOTAVAILABLE;
    // The target and depth formats are checked separately and never against each other, so any
    // accepted depth format goes with any accepted target.
    return KorFormat_IsDepth(DepthStencilFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT KorD3D8::GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS8* pCaps) {
    if (Adapter != 0 || !pCaps)
        return D3DERR_INVALIDCALL;
    if (!IsHal(DeviceType))
        return D3DERR_NOTAVAILABLE;
    KorCaps_Fill(pCaps);
    return D3D_OK;
}

HMONITOR KorD3D8::GetAdapterMonitor(UINT Adapter) {
    // A monitor handle is the SDL display index plus one.
    return Adapter == 0 ? reinterpret_cast<HMONITOR>((uintptr_t)1) : nullptr;
}

// Creates the device in steps that each leave *ppDevice null on failure, so a caller that passed a
// valid ppDevice never reads an old pointer back.
HRESULT KorD3D8::CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow, DWORD BehaviorFlags,
                              D3DPRESENT_PARAMETERS* pp, IDirect3DDevice8** ppDevice) {
    if (!ppDevice)
        return D3DERR_INVALIDCALL;
    *ppDevice = nullptr;
    if (Adapter != 0 || !pp)
        return D3DERR_INVALIDCALL;
    if (!IsHal(DeviceType))
        return D3DERR_NOTAVAILABLE;
    DWORD vp = BehaviorFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                                D3DCREATE_MIXED_VERTEXPROCESSING);
    // Exactly one of the three modes must be set. Software (0x20) together with hardware (0x40)
    // gives 0x60, which equals none of them and fails, as does 0.
    if (vp != D3DCREATE_SOFTWARE_VERTEXPROCESSING && vp != D3DCREATE_HARDWARE_VERTEXPROCESSING &&
        vp != D3DCREATE_MIXED_VERTEXPROCESSING)
        return D3DERR_INVALIDCALL;
    // The window in the presentation parameters wins; the focus window is only the fallback.
    HWND hWnd = pp->hDeviceWindow ? pp->hDeviceWindow : hFocusWindow;
    // The handle holds the SDL window id (see d3d8_interfaces.h).
    SDL_Window* window = hWnd ? SDL_GetWindowFromID((Uint32)(uintptr_t)hWnd) : nullptr;
    if (!window)
        return D3DERR_INVALIDCALL;
    KorDevice8* dev = new KorDevice8(this, window, hFocusWindow, BehaviorFlags);
    HRESULT hr = dev->Init(pp);
    if (FAILED(hr)) {
        // A device that failed to initialise is given back through Release, and its error code
        // goes to the caller unchanged.
        dev->Release();
        return hr;
    }
    *ppDevice = dev;
    return D3D_OK;
}

// ---- caps ----

bool KorCaps_MultiSample(D3DMULTISAMPLE_TYPE type) {
    // CheckDeviceMultiSampleType relies on this list, so a sample count added here is at once
    // reported as available.
    return type == D3DMULTISAMPLE_2_SAMPLES || type == D3DMULTISAMPLE_4_SAMPLES;
}

void KorCaps_Fill(D3DCAPS8* c) {
    // A zero field or missing bit means unsupported, so a capability not named below is denied.
    memset(c, 0, sizeof(*c));
    c->DeviceType = D3DDEVTYPE_HAL;
    c->AdapterOrdinal = 0;
    c->Caps2 = D3DCAPS2_CANRENDERWINDOWED | D3DCAPS2_CANMANAGERESOURCE | D3DCAPS2_DYNAMICTEXTURES |
               D3DCAPS2_FULLSCREENGAMMA;
    c->PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE;
    // HWTRANSFORMANDLIGHT is what applications look for before asking CreateDevice for hardware
    // vertex processing.
    c->DevCaps = D3DDEVCAPS_EXECUTESYSTEMMEMORY | D3DDEVCAPS_EXECUTEVIDEOMEMORY | D3DDEVCAPS_TLVERTEXSYSTEMMEMORY |
                 D3DDEVCAPS_TLVERTEXVIDEOMEMORY | D3DDEVCAPS_TEXTURESYSTEMMEMORY | D3DDEVCAPS_TEXTUREVIDEOMEMORY |
                 D3DDEVCAPS_DRAWPRIMTLVERTEX | D3DDEVCAPS_CANRENDERAFTERFLIP | D3DDEVCAPS_DRAWPRIMITIVES2 |
                 D3DDEVCAPS_DRAWPRIMITIVES2EX | D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_HWRASTERIZATION;
    // TSSARGTEMP lets a stage write to the temporary register, which the pipeline key carries as
    // resultTemp.
    c->PrimitiveMiscCaps = D3DPMISCCAPS_MASKZ | D3DPMISCCAPS_CULLNONE | D3DPMISCCAPS_CULLCW |
                           D3DPMISCCAPS_CULLCCW | D3DPMISCCAPS_COLORWRITEENABLE | D3DPMISCCAPS_CLIPTLVERTS |
                           D3DPMISCCAPS_TSSARGTEMP | D3DPMISCCAPS_BLENDOP;
    c->RasterCaps = D3DPRASTERCAPS_DITHER | D3DPRASTERCAPS_ZTEST | D3DPRASTERCAPS_FOGVERTEX |
                    D3DPRASTERCAPS_FOGTABLE | D3DPRASTERCAPS_MIPMAPLODBIAS | D3DPRASTERCAPS_ZBIAS |
                    D3DPRASTERCAPS_FOGRANGE | D3DPRASTERCAPS_ANISOTROPY | D3DPRASTERCAPS_WFOG |
                    D3DPRASTERCAPS_ZFOG | D3DPRASTERCAPS_COLORPERSPECTIVE;
    const DWORD cmp = D3DPCMPCAPS_NEVER | D3DPCMPCAPS_LESS | D3DPCMPCAPS_EQUAL | D3DPCMPCAPS_LESSEQUAL |
                      D3DPCMPCAPS_GREATER | D3DPCMPCAPS_NOTEQUAL | D3DPCMPCAPS_GREATEREQUAL | D3DPCMPCAPS_ALWAYS;
    c->ZCmpCaps = c->AlphaCmpCaps = cmp;
    const DWORD blend = D3DPBLENDCAPS_ZERO | D3DPBLENDCAPS_ONE | D3DPBLENDCAPS_SRCCOLOR | D3DPBLENDCAPS_INVSRCCOLOR |
                        D3DPBLENDCAPS_SRCALPHA | D3DPBLENDCAPS_INVSRCALPHA | D3DPBLENDCAPS_DESTALPHA |
                        D3DPBLENDCAPS_INVDESTALPHA | D3DPBLENDCAPS_DESTCOLOR | D3DPBLENDCAPS_INVDESTCOLOR |
                        D3DPBLENDCAPS_SRCALPHASAT | D3DPBLENDCAPS_BOTHSRCALPHA | D3DPBLENDCAPS_BOTHINVSRCALPHA;
    c->SrcBlendCaps = c->DestBlendCaps = blend;
    c->ShadeCaps = D3DPSHADECAPS_COLORGOURAUDRGB | D3DPSHADECAPS_SPECULARGOURAUDRGB |
                   D3DPSHADECAPS_ALPHAGOURAUDBLEND | D3DPSHADECAPS_FOGGOURAUD;
    // The POW2 bit is left out, which tells applications that texture sizes need not be powers of
    // two.
    c->TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_PROJECTED |
                     D3DPTEXTURECAPS_MIPMAP;
    c->TextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MINFANISOTROPIC |
                           D3DPTFILTERCAPS_MIPFPOINT | D3DPTFILTERCAPS_MIPFLINEAR | D3DPTFILTERCAPS_MAGFPOINT |
                           D3DPTFILTERCAPS_MAGFLINEAR | D3DPTFILTERCAPS_MAGFANISOTROPIC;
    c->TextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_MIRROR | D3DPTADDRESSCAPS_CLAMP |
                            D3DPTADDRESSCAPS_BORDER | D3DPTADDRESSCAPS_INDEPENDENTUV | D3DPTADDRESSCAPS_MIRRORONCE;
    c->LineCaps = D3DLINECAPS_TEXTURE | D3DLINECAPS_ZTEST | D3DLINECAPS_BLEND | D3DLINECAPS_ALPHACMP |
                  D3DLINECAPS_FOG;
    c->MaxTextureWidth = c->MaxTextureHeight = 4096;
    c->MaxTextureRepeat = 8192;
    c->MaxTextureAspectRatio = 4096;
    c->MaxAnisotropy = 16;
    c->MaxVertexW = 1e10f;
    c->GuardBandLeft = c->GuardBandTop = -8192.0f;
    c->GuardBandRight = c->GuardBandBottom = 8192.0f;
    c->StencilCaps = D3DSTENCILCAPS_KEEP | D3DSTENCILCAPS_ZERO | D3DSTENCILCAPS_REPLACE | D3DSTENCILCAPS_INCRSAT |
                     D3DSTENCILCAPS_DECRSAT | D3DSTENCILCAPS_INVERT | D3DSTENCILCAPS_INCR | D3DSTENCILCAPS_DECR;
    // The low 16 bits hold the number of texture coordinate sets, here 8, the same number the
    // pipeline key has room for in texSize.
    c->FVFCaps = 8 | D3DFVFCAPS_PSIZE;
    // PREMODULATE and the two BUMPENVMAP operations are not offered.
    c->TextureOpCaps = D3DTEXOPCAPS_DISABLE | D3DTEXOPCAPS_SELECTARG1 | D3DTEXOPCAPS_SELECTARG2 |
                       D3DTEXOPCAPS_MODULATE | D3DTEXOPCAPS_MODULATE2X | D3DTEXOPCAPS_MODULATE4X | D3DTEXOPCAPS_ADD |
                       D3DTEXOPCAPS_ADDSIGNED | D3DTEXOPCAPS_ADDSIGNED2X | D3DTEXOPCAPS_SUBTRACT |
                       D3DTEXOPCAPS_ADDSMOOTH | D3DTEXOPCAPS_BLENDDIFFUSEALPHA | D3DTEXOPCAPS_BLENDTEXTUREALPHA |
                       D3DTEXOPCAPS_BLENDFACTORALPHA | D3DTEXOPCAPS_BLENDTEXTUREALPHAPM |
                       D3DTEXOPCAPS_BLENDCURRENTALPHA | D3DTEXOPCAPS_MODULATEALPHA_ADDCOLOR |
                       D3DTEXOPCAPS_MODULATECOLOR_ADDALPHA | D3DTEXOPCAPS_MODULATEINVALPHA_ADDCOLOR |
                       D3DTEXOPCAPS_MODULATEINVCOLOR_ADDALPHA | D3DTEXOPCAPS_DOTPRODUCT3 |
                       D3DTEXOPCAPS_MULTIPLYADD | D3DTEXOPCAPS_LERP;
    // Both limits use the constant that sizes the stage array of the pipeline key, so they move
    // together with it.
    c->MaxTextureBlendStages = KOR_STAGES;
    c->MaxSimultaneousTextures = KOR_STAGES;
    c->VertexProcessingCaps = D3DVTXPCAPS_TEXGEN | D3DVTXPCAPS_MATERIALSOURCE7 | D3DVTXPCAPS_DIRECTIONALLIGHTS |
                              D3DVTXPCAPS_POSITIONALLIGHTS | D3DVTXPCAPS_LOCALVIEWER | D3DVTXPCAPS_TWEENING;
    c->MaxActiveLights = KOR_MAX_ACTIVE_LIGHTS;
    c->MaxUserClipPlanes = KOR_CLIP_PLANES;
    // Zero denies matrix blending; the only vertex blend mode the pipeline key looks for is
    // tweening, announced just above.
    c->MaxVertexBlendMatrices = 0;
    c->MaxVertexBlendMatrixIndex = 0;
    // KorPipeline_Uniforms reads this value back to limit point sizes, so changing it changes
    // drawing as well as the report.
    c->MaxPointSize = 64.0f;
    c->MaxPrimitiveCount = 0xFFFFF;
    // A limit above 0xFFFF tells applications that 32-bit indices may be used.
    c->MaxVertexIndex = 0xFFFFFF;
    c->MaxStreams = KOR_STREAMS;
    c->MaxStreamStride = 255;
    // Version 0 for vertex and pixel shaders sends applications to the fixed-function path.
    c->VertexShaderVersion = 0;
    c->MaxVertexShaderConst = 0;
    c->PixelShaderVersion = 0;
    c->MaxPixelShaderValue = 0.0f;
}
