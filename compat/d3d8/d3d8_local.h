// Internal records of the Direct3D 8 layer: formats, vertex layouts, resources,
// device state, the device and the Direct3D object. Included by compat/d3d8 only.
#pragma once

#include "compat/d3d8/d3d8.h"
#include "compat/d3d8/d3d8_gl.h"

#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Window;
class KorDevice8;

// IUnknown's interface id, which every object of the layer answers.
inline constexpr GUID kIidUnknown = {0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// ---- formats (d3d8_format.cpp) ----

// A colour format the layer stores and uploads; bits are kept as Direct3D lays them out.
struct KorFormatInfo {
    D3DFORMAT format;
    UINT nBytes;         // bytes per pixel
    GLenum internal;     // GL internal format
    GLenum glFormat;     // GL pixel format of the bits as stored
    GLenum glType;       // GL pixel type of the bits as stored
    bool bAlpha;         // the format has an alpha channel
};

// The texture and surface colour formats (20 to 26); null for any other.
const KorFormatInfo* KorFormat_Color(D3DFORMAT format);
// D16, D24X8, D24S8 (the depth formats the device makes); false for others.
bool KorFormat_IsDepth(D3DFORMAT format);
// Display and back-buffer formats: X8R8G8B8, A8R8G8B8 (back buffer only), R5G6B5, X1R5G5B5.
bool KorFormat_IsDisplay(D3DFORMAT format);
bool KorFormat_IsBackBuffer(D3DFORMAT format);
// One pixel of a colour format as 0xAARRGGBB (alpha 255 where the format has none), and back.
DWORD KorFormat_Read(const KorFormatInfo* fi, const BYTE* p);
void KorFormat_Write(const KorFormatInfo* fi, BYTE* p, DWORD argb);

// ---- vertex layouts (d3d8_vertex.cpp) ----

// The inputs of the fixed-function pipeline, in attribute-location order.
enum KorVertexInput {
    KOR_VI_POSITION = 0,
    KOR_VI_NORMAL = 1,
    KOR_VI_DIFFUSE = 2,
    KOR_VI_SPECULAR = 3,
    KOR_VI_PSIZE = 4,
    KOR_VI_TEX0 = 5,  // .. KOR_VI_TEX0 + 7
    KOR_VI_POSITION2 = 13,
    KOR_VI_NORMAL2 = 14,
    KOR_VI_COUNT = 15
};

struct KorVertexInputDesc {
    bool bPresent;
    BYTE stream;
    BYTE type;    // D3DVSDT_*
    WORD offset;  // bytes from the start of the stream's vertex
};

// Where each input comes from: one stream for a flexible vertex format, up to 16
// for a declaration. bPretransformed for XYZRHW positions.
struct KorVertexLayout {
    KorVertexInputDesc in[KOR_VI_COUNT];
    bool bPretransformed;
    DWORD fvf;              // 0 for a declaration
    UINT streamSize[16];    // bytes the layout reads of one vertex of each stream
};

// Bytes per vertex of a format (0 for an invalid one) and its layout; false when the
// format has no valid position.
UINT KorFvf_Size(DWORD fvf);
bool KorFvf_Layout(DWORD fvf, KorVertexLayout* out);
// Bytes of an input of the given D3DVSDT_* type (0 unknown).
UINT KorVertex_TypeSize(BYTE type);
// A declaration without a function; fills the layout and the token count (END included).
HRESULT KorDecl_Parse(const DWORD* tokens, KorVertexLayout* out, UINT* nTokens);

// ---- resources (d3d8_resource.cpp) ----

// Private data of a resource or surface (SetPrivateData and friends); an IUnknown
// stored with D3DSPD_IUNKNOWN keeps a reference until it is freed or replaced.
class KorPrivateData {
public:
    ~KorPrivateData();
    HRESULT Set(REFGUID guid, const void* data, DWORD size, DWORD flags);
    HRESULT Get(REFGUID guid, void* data, DWORD* size);
    HRESULT Free(REFGUID guid);

private:
    struct Entry {
        GUID guid;
        std::vector<BYTE> bytes;
        IUnknown* pUnknown = nullptr;
    };
    std::vector<Entry> m_entries;
};

// What every resource shares: its device, two reference counts, pool, usage,
// priority and private data. The external count is what AddRef and Release return;
// the bind count is held by the device's bindings and state blocks. The object is
// destroyed when both are 0; the device reference is held while the external count
// is above 0.
class KorResourceCore {
public:
    KorResourceCore(KorDevice8* device, D3DRESOURCETYPE type, D3DPOOL pool, DWORD usage);
    virtual ~KorResourceCore();
    // Gives up the GL copy of a managed resource; it is made again at its next use.
    virtual void Evict() {}
    ULONG ExternalAddRef();
    ULONG ExternalRelease();
    void BindAddRef() { ++m_nBind; }
    void BindRelease();
    KorDevice8* Device() const { return m_pDevice; }
    D3DPOOL Pool() const { return m_pool; }
    DWORD Usage() const { return m_usage; }
    D3DRESOURCETYPE Type() const { return m_type; }
    KorPrivateData m_private;
    DWORD m_priority = 0;

private:
    KorDevice8* m_pDevice;
    D3DRESOURCETYPE m_type;
    D3DPOOL m_pool;
    DWORD m_usage;
    ULONG m_nRef = 1;
    ULONG m_nBind = 0;
};

// The shared operations of IUnknown and IDirect3DResource8, once for every resource.
template <class Interface>
class KorResource : public Interface, public KorResourceCore {
public:
    using KorResourceCore::KorResourceCore;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ExternalAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return ExternalRelease(); }
    HRESULT STDMETHODCALLTYPE GetDevice(IDirect3DDevice8** ppDevice) override;
    HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID g, CONST void* p, DWORD n, DWORD f) override {
        return m_private.Set(g, p, n, f);
    }
    HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID g, void* p, DWORD* n) override { return m_private.Get(g, p, n); }
    HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID g) override { return m_private.Free(g); }
    DWORD STDMETHODCALLTYPE SetPriority(DWORD p) override;
    DWORD STDMETHODCALLTYPE GetPriority() override { return m_priority; }
    void STDMETHODCALLTYPE PreLoad() override {}
    D3DRESOURCETYPE STDMETHODCALLTYPE GetType() override { return Type(); }
};

// The boxes round the positions of each run of KOR_CULL_CHUNK indices of an index
// buffer, for one vertex buffer and position input; made again when either changes.
constexpr UINT KOR_CULL_CHUNK = 48;  // 16 triangles or 24 lines
constexpr UINT KOR_CULL_MIN_PRIMITIVES = 256;  // smaller draws go to GL whole
struct KorChunkBounds {
    uint64_t ibVersion = ~0ull, vbSerial = 0, vbVersion = 0;
    UINT base = 0, stride = 0, offset = 0;
    std::vector<float> box;  // per run: centre x, y, z, half extent x, y, z; a NaN centre never culls
};

// The box round the positions of one small draw's index range, for one vertex buffer
// and position input, made again when either buffer changes. A buffer keeps a few:
// its models are drawn range by range, once per instance.
constexpr UINT KOR_CULL_RANGES = 16;
struct KorRangeBox {
    uint64_t ibVersion = ~0ull, vbSerial = 0, vbVersion = 0;
    UINT first = 0, count = 0, base = 0, stride = 0, offset = 0;
    float box[6] = {};  // centre x, y, z, half extent x, y, z; a NaN centre never culls
};
struct KorRangeBoxes {
    std::vector<KorRangeBox> v;
    UINT next = 0;  // the one replaced next once all are taken
};

// Vertex and index buffers: the bytes live in memory; buffers outside the system
// pool also have a GL buffer, refreshed from the dirty range before a draw.
class KorBufferCore {
public:
    explicit KorBufferCore(UINT size);
    HRESULT LockRange(UINT offset, UINT size, BYTE** ppData, DWORD flags, DWORD usage);
    HRESULT UnlockRange();
    // The GL buffer to draw from (0: draw from Bytes()), uploaded when dirty.
    GLuint GlBuffer(GLenum target, D3DPOOL pool, DWORD usage);
    void ReleaseGl();
    BYTE* Bytes() { return m_bytes.data(); }
    UINT Size() const { return (UINT)m_bytes.size(); }
    void MarkDirty(UINT lo, UINT hi);
    bool Locked() const { return m_nLocks > 0; }
    // Grows with every change of the bytes; the serial names this buffer among all made.
    uint64_t Version() const { return m_version; }
    uint64_t Serial() const { return m_serial; }

protected:
    std::vector<BYTE> m_bytes;
    GLuint m_glBuffer = 0;
    bool m_bGlSized = false;
    UINT m_dirtyLo = 0, m_dirtyHi = 0;  // dirty byte range [lo, hi)
    UINT m_nLocks = 0;
    bool m_bDiscardPending = false;
    bool m_bLockWrites = false;
    UINT m_lockLo = 0, m_lockHi = 0;
    uint64_t m_version = 0;  // grows with every change, for cached scans
    uint64_t m_serial;
};

class KorVertexBuffer8 final : public KorResource<IDirect3DVertexBuffer8>, public KorBufferCore {
public:
    KorVertexBuffer8(KorDevice8* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool);
    ~KorVertexBuffer8() override;
    void Evict() override { ReleaseGl(); }
    HRESULT STDMETHODCALLTYPE Lock(UINT OffsetToLock, UINT SizeToLock, BYTE** ppbData, DWORD Flags) override;
    HRESULT STDMETHODCALLTYPE Unlock() override { return UnlockRange(); }
    HRESULT STDMETHODCALLTYPE GetDesc(D3DVERTEXBUFFER_DESC* pDesc) override;
    DWORD Fvf() const { return m_fvf; }

private:
    DWORD m_fvf;
};

class KorIndexBuffer8 final : public KorResource<IDirect3DIndexBuffer8>, public KorBufferCore {
public:
    KorIndexBuffer8(KorDevice8* device, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool);
    ~KorIndexBuffer8() override;
    void Evict() override { ReleaseGl(); }
    HRESULT STDMETHODCALLTYPE Lock(UINT OffsetToLock, UINT SizeToLock, BYTE** ppbData, DWORD Flags) override;
    HRESULT STDMETHODCALLTYPE Unlock() override { return UnlockRange(); }
    HRESULT STDMETHODCALLTYPE GetDesc(D3DINDEXBUFFER_DESC* pDesc) override;
    D3DFORMAT Format() const { return m_format; }
    UINT IndexSize() const { return m_format == D3DFMT_INDEX32 ? 4 : 2; }
    // The largest index among count indices from first (inside the buffer, checked by the caller),
    // and the largest of the whole buffer, kept until the buffer changes.
    UINT MaxIndex(UINT first, UINT count);
    UINT MaxIndexAll();
    // Bounds of the positions each run of primitives reaches (d3d8_cull.cpp).
    KorChunkBounds& Bounds() { return m_bounds; }
    KorRangeBoxes& RangeBoxes() { return m_ranges; }

private:
    D3DFORMAT m_format;
    uint64_t m_maxVersion = ~0ull;
    UINT m_maxAll = 0;
    KorChunkBounds m_bounds;
    KorRangeBoxes m_ranges;
};

// The indices of [first, first + count) of a triangle or line list (first a whole
// number of primitives) whose runs may reach the view volume of the
// world-view-projection matrix wvp, copied into out; returns how many were kept.
// Positions are three floats at offset in each stride of vb from vertex base on.
UINT KorCull_List(KorIndexBuffer8* ib, KorVertexBuffer8* vb, UINT base, UINT stride, UINT offset,
                  const D3DMATRIX& wvp, UINT first, UINT count, std::vector<BYTE>* out);
// Whether every position the indices [first, first + count) reach lies outside the view
// volume of wvp, so that the draw would put nothing in the picture.
bool KorCull_Outside(KorIndexBuffer8* ib, KorVertexBuffer8* vb, UINT base, UINT stride, UINT offset,
                     const D3DMATRIX& wvp, UINT first, UINT count);

class KorSurface8;

// One mip level of a texture: its bits in the texture's format.
struct KorTexLevel {
    UINT width = 0, height = 0, pitch = 0;
    std::vector<BYTE> bits;
    bool bDirty = true;
    bool bLocked = false;
    KorSurface8* pSurface = nullptr;  // made on the first GetSurfaceLevel, lives with the texture
};

class KorTexture8 final : public KorResource<IDirect3DTexture8> {
public:
    KorTexture8(KorDevice8* device, UINT width, UINT height, UINT levels, DWORD usage, const KorFormatInfo* fi,
                D3DPOOL pool);
    ~KorTexture8() override;
    void Evict() override;
    DWORD STDMETHODCALLTYPE SetLOD(DWORD LODNew) override;
    DWORD STDMETHODCALLTYPE GetLOD() override { return m_lod; }
    DWORD STDMETHODCALLTYPE GetLevelCount() override { return (DWORD)m_levels.size(); }
    HRESULT STDMETHODCALLTYPE GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) override;
    HRESULT STDMETHODCALLTYPE GetSurfaceLevel(UINT Level, IDirect3DSurface8** ppSurfaceLevel) override;
    HRESULT STDMETHODCALLTYPE LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, CONST RECT* pRect,
                                       DWORD Flags) override;
    HRESULT STDMETHODCALLTYPE UnlockRect(UINT Level) override;
    HRESULT STDMETHODCALLTYPE AddDirtyRect(CONST RECT* pDirtyRect) override;

    const KorFormatInfo* Format() const { return m_fi; }
    std::vector<KorTexLevel>& Levels() { return m_levels; }
    // The GL texture with every dirty level uploaded.
    GLuint GlTexture();
    // Sampler parameters last given to the GL texture, so unchanged ones are not set again.
    struct SamplerCache {
        GLint minFilter = -1, magFilter = -1, wrapS = -1, wrapT = -1, baseLevel = -1;
        float aniso = -1.0f;
        DWORD border = 0xFFFFFFFF;
        bool bBorderSet = false;
    } m_sampler;

private:
    const KorFormatInfo* m_fi;
    std::vector<KorTexLevel> m_levels;
    GLuint m_glTex = 0;
    DWORD m_lod = 0;
};

// A surface: a texture level, an image surface (system memory), the device's back
// buffer or depth buffer, or a render target or depth surface of its own.
class KorSurface8 final : public IDirect3DSurface8 {
public:
    enum Kind { KIND_TEXTURE_LEVEL, KIND_IMAGE, KIND_BACKBUFFER, KIND_DEPTH };
    // A texture level: references go to the texture.
    KorSurface8(KorTexture8* container, UINT level);
    // The device's back buffer or depth buffer: references go to the device.
    KorSurface8(KorDevice8* device, Kind kind);
    // An image surface of its own, holding a device reference.
    KorSurface8(KorDevice8* device, UINT width, UINT height, const KorFormatInfo* fi);
    ~KorSurface8();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetDevice(IDirect3DDevice8** ppDevice) override;
    HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID g, CONST void* p, DWORD n, DWORD f) override;
    HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID g, void* p, DWORD* n) override;
    HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID g) override;
    HRESULT STDMETHODCALLTYPE GetContainer(REFIID riid, void** ppContainer) override;
    HRESULT STDMETHODCALLTYPE GetDesc(D3DSURFACE_DESC* pDesc) override;
    HRESULT STDMETHODCALLTYPE LockRect(D3DLOCKED_RECT* pLockedRect, CONST RECT* pRect, DWORD Flags) override;
    HRESULT STDMETHODCALLTYPE UnlockRect() override;

    Kind GetKind() const { return m_kind; }
    ULONG OwnRefs() const { return m_nOwnRef; }
    UINT Width() const;
    UINT Height() const;
    const KorFormatInfo* Format() const;
    // Copies a rectangle of this surface into dst at (x, y) (same format); reads the
    // back buffer from GL when needed.
    HRESULT CopyTo(const RECT& src, KorSurface8* dst, LONG x, LONG y);

private:
    KorDevice8* m_pDevice;
    Kind m_kind;
    KorTexture8* m_pTexture = nullptr;
    UINT m_level = 0;
    ULONG m_nOwnRef = 0;  // references the caller holds on this surface itself
    // Image surfaces keep their own bits; the back buffer keeps a copy while locked.
    UINT m_width = 0, m_height = 0;
    const KorFormatInfo* m_fi = nullptr;
    std::vector<BYTE> m_bits;
    bool m_bLocked = false;
    bool m_bLockReadOnly = false;
    RECT m_lockRect = {0, 0, 0, 0};
    KorPrivateData m_private;
};

// A reference held by the device's state on a resource (the bind count).
template <class T>
class KorBind {
public:
    KorBind() = default;
    KorBind(const KorBind& o) : m_p(o.m_p) {
        if (m_p)
            m_p->BindAddRef();
    }
    KorBind& operator=(const KorBind& o) {
        Set(o.m_p);
        return *this;
    }
    ~KorBind() { Set(nullptr); }
    void Set(T* p) {
        if (p)
            p->BindAddRef();
        if (m_p)
            m_p->BindRelease();
        m_p = p;
    }
    T* Get() const { return m_p; }

private:
    T* m_p = nullptr;
};

// ---- device state (d3d8_state.cpp) ----

constexpr int KOR_RS_COUNT = 256;
constexpr int KOR_TSS_COUNT = 32;
constexpr int KOR_STAGES = 8;
constexpr int KOR_STREAMS = 16;
constexpr int KOR_CLIP_PLANES = 6;
constexpr int KOR_MAX_ACTIVE_LIGHTS = 8;

struct KorLight {
    D3DLIGHT8 light;
    BOOL bEnabled;
};

struct KorStream {
    KorBind<KorVertexBuffer8> vb;
    UINT stride = 0;
};

struct KorDeviceState {
    DWORD rs[KOR_RS_COUNT];
    DWORD tss[KOR_STAGES][KOR_TSS_COUNT];
    D3DMATRIX view, proj, tex[KOR_STAGES], world[256];
    std::map<DWORD, KorLight> lights;
    D3DMATERIAL8 material;
    D3DVIEWPORT8 viewport;
    float clip[KOR_CLIP_PLANES][4];
    KorBind<KorTexture8> textures[KOR_STAGES];
    KorStream streams[KOR_STREAMS];
    KorBind<KorIndexBuffer8> indices;
    UINT baseVertex = 0;
    DWORD vertexShader = 0;
    DWORD pixelShader = 0;
};

// Which states a state block holds.
struct KorStateMask {
    std::bitset<KOR_RS_COUNT> rs;
    std::bitset<KOR_STAGES * KOR_TSS_COUNT> tss;
    bool view = false, proj = false;
    std::bitset<KOR_STAGES> tex;
    std::bitset<256> world;
    std::map<DWORD, bool> lights;  // index -> the light's data (true) or only its enable flag
    bool material = false, viewport = false;
    std::bitset<KOR_CLIP_PLANES> clip;
    std::bitset<KOR_STAGES> textures;
    std::bitset<KOR_STREAMS> streams;
    bool indices = false, vertexShader = false, pixelShader = false;
};

struct KorStateBlock {
    KorDeviceState s;
    KorStateMask m;
};

// Direct3D 8's state after creation and after Reset; ZENABLE follows the automatic depth buffer.
void KorState_Defaults(KorDeviceState* s, bool bDepth, bool bSoftware, UINT width, UINT height);
// The masks of CreateStateBlock's ALL, PIXELSTATE and VERTEXSTATE.
void KorState_TypeMask(D3DSTATEBLOCKTYPE type, const KorDeviceState& s, KorStateMask* m);

// ---- matrices and lighting on the processor (d3d8_math.cpp) ----

struct KorVec4 {
    float x, y, z, w;
};
D3DMATRIX KorMatrix_Multiply(const D3DMATRIX& a, const D3DMATRIX& b);
D3DMATRIX KorMatrix_Identity();
// Inverse of the upper 3 by 3 part, transposed (the normal matrix); identity when singular.
void KorMatrix_NormalMatrix(const D3DMATRIX& m, float out[9]);
// Row vector times matrix.
KorVec4 KorMatrix_Transform(const KorVec4& v, const D3DMATRIX& m);
bool KorMatrix_Inverse(const D3DMATRIX& m, D3DMATRIX* out);

// The inputs of one vertex for the fixed-function lighting and fog on the processor.
struct KorLitInput {
    float eye[3];      // position in camera space
    float normal[3];   // normal in camera space
    bool bNormal;
    DWORD diffuse, specular;
    bool bDiffuse, bSpecular;
};
// The lit diffuse and specular colours (0xAARRGGBB) by Direct3D's lighting equations
// for the device state, lights given in camera space.
struct KorEyeLight {
    D3DLIGHTTYPE type;
    float diffuse[4], specular[4], ambient[4];
    float pos[3], dir[3];  // camera space; dir normalised, the way the light shines
    float range, att0, att1, att2, cosTheta, cosPhi, falloff;
};
void KorLight_ToEye(const D3DLIGHT8& l, const D3DMATRIX& view, KorEyeLight* out);
void KorLight_Vertex(const KorDeviceState& s, const KorEyeLight* lights, int nLights, const KorLitInput& in,
                     DWORD* pDiffuse, DWORD* pSpecular);
// The fog factor (0 fogged .. 1 clear) of a distance for a D3DFOGMODE and the fog states.
float KorFog_Factor(DWORD mode, float d, float start, float end, float density);

// ---- the Direct3D object (d3d8_object.cpp) ----

class KorD3D8 final : public IDirect3D8 {
public:
    KorD3D8();
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE RegisterSoftwareDevice(void* pInitializeFunction) override;
    UINT STDMETHODCALLTYPE GetAdapterCount() override;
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

    const std::vector<D3DDISPLAYMODE>& Modes() const { return m_modes; }
    const D3DDISPLAYMODE& Desktop() const { return m_desktop; }

private:
    ~KorD3D8();
    ULONG m_nRef = 1;
    std::vector<D3DDISPLAYMODE> m_modes;
    D3DDISPLAYMODE m_desktop;
};

// The caps of the one HAL device.
void KorCaps_Fill(D3DCAPS8* caps);
// Multisample types the device accepts (besides none).
bool KorCaps_MultiSample(D3DMULTISAMPLE_TYPE type);

// ---- shaders (d3d8_shader.cpp) ----

struct KorProgram;
struct KorPipelineKey;
