// The recording Direct3D 8 device and its in-memory buffers, textures and surfaces.
#include "fakes/fake_d3d8.h"

#include <cstdio>
#include <initializer_list>

namespace {

// The device's interface id, held here: the Windows toolchain keeps its copy in a
// library that also defines the ids the platform layer defines itself.
const GUID kIidDirect3DDevice8 = {0x7385e5df, 0x8fe8, 0x41d5, {0x86, 0xb6, 0xd7, 0xb4, 0x85, 0x47, 0xb6, 0xcf}};

// Flags, colours and handles go into the log in lower-case hex without leading zeros, so 255 reads
// "0xff". The longest result, "0xffffffff", takes 11 bytes with its terminator and fits the
// buffer.
std::string Hex(uint32_t v) {
    char buf[16];
    snprintf(buf, sizeof buf, "0x%x", (unsigned)v);
    return buf;
}

// Joins the values in unsigned decimal with single spaces: {3, 0, 12} gives "3 0 12", and an empty
// list gives an empty string. Callers cast enums, flags and BOOLs to uint32_t because a braced
// list refuses narrowing conversions.
std::string Args(std::initializer_list<uint32_t> values) {
    std::string out;
    for (uint32_t v : values) {
        if (!out.empty()) out += ' ';
        out += std::to_string(v);
    }
    return out;
}

// Row pitch and rows of storage of one level (block formats count rows of blocks).
void LevelShape(D3DFORMAT format, UINT width, UINT height, INT* pitch, UINT* rows) {
    // Block formats round up to whole 4x4 blocks. A 6x6 DXT1 level has (6 + 3) / 4 = 2 blocks
    // across, so a pitch of 16 bytes and 2 rows, 32 bytes in all; a 1x1 level still takes one
    // block of 8 bytes. A 6x6 R5G6B5 level has a pitch of 12 and 6 rows, 72 bytes. A format of
    // unknown size gives a pitch of 0 and so no storage.
    bool block = false;
    UINT bytes = KorFake_FormatBytes(format, &block);
    if (block) {
        *pitch = (INT)(((width + 3) / 4) * bytes);
        *rows = (height + 3) / 4;
    } else {
        *pitch = (INT)(width * bytes);
        *rows = height;
    }
}

}  // namespace

// Gives the bytes of one pixel, or of one 4x4 block when bBlock comes back true. 0 means the
// format has no size here, and the device's texture and image surface creation refuses it for that
// reason. LevelShape builds pitch and storage on this number, so a wrong size would shift every
// row a test reads. bBlock may be null when the caller needs only the size.
UINT KorFake_FormatBytes(D3DFORMAT format, bool* bBlock) {
    if (bBlock) *bBlock = false;
    switch (format) {
        case D3DFMT_A8R8G8B8:
        case D3DFMT_X8R8G8B8:
        case D3DFMT_A2B10G10R10:
        case D3DFMT_G16R16:
        case D3DFMT_D32:
        case D3DFMT_D24S8:
        case D3DFMT_D24X8:
        case D3DFMT_D24X4S4:
            return 4;
        case D3DFMT_R8G8B8:
            return 3;
        case D3DFMT_R5G6B5:
        case D3DFMT_X1R5G5B5:
        case D3DFMT_A1R5G5B5:
        case D3DFMT_A4R4G4B4:
        case D3DFMT_X4R4G4B4:
        case D3DFMT_A8R3G3B2:
        case D3DFMT_A8L8:
        case D3DFMT_A8P8:
        case D3DFMT_D16:
        case D3DFMT_D16_LOCKABLE:
        case D3DFMT_D15S1:
            return 2;
        case D3DFMT_R3G3B2:
        case D3DFMT_A8:
        case D3DFMT_P8:
        case D3DFMT_L8:
        case D3DFMT_A4L4:
            return 1;
        case D3DFMT_DXT1:
            if (bBlock) *bBlock = true;
            return 8;
        case D3DFMT_DXT2:
        case D3DFMT_DXT3:
        case D3DFMT_DXT4:
        case D3DFMT_DXT5:
            if (bBlock) *bBlock = true;
            return 16;
        default:
            return 0;
    }
}

// --- buffers ---

HRESULT KorFakeVertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* desc) {
    if (!desc) return D3DERR_INVALIDCALL;
    desc->Format = D3DFMT_VERTEXDATA;
    desc->Type = D3DRTYPE_VERTEXBUFFER;
    desc->Usage = nUsage;
    desc->Pool = nPool;
    desc->Size = (UINT)bytes.size();
    desc->FVF = nFormat;
    return D3D_OK;
}

HRESULT KorFakeIndexBuffer::GetDesc(D3DINDEXBUFFER_DESC* desc) {
    if (!desc) return D3DERR_INVALIDCALL;
    // The format is kept as a DWORD and cast back here; CreateIndexBuffer lets in only the 16-bit
    // and 32-bit index formats.
    desc->Format = (D3DFORMAT)nFormat;
    desc->Type = D3DRTYPE_INDEXBUFFER;
    desc->Usage = nUsage;
    desc->Pool = nPool;
    desc->Size = (UINT)bytes.size();
    return D3D_OK;
}

// Copies the raw storage out as 16-bit values. The length is halved with rounding down, so 7 bytes
// give 3 indices and the odd byte is dropped. The index format is not consulted: a 32-bit buffer
// comes back as two halves per index.
std::vector<uint16_t> KorFakeIndexBuffer::Indices16() const {
    std::vector<uint16_t> out(bytes.size() / 2);
    // An empty vector may have a null data pointer, which memcpy must not receive even for zero
    // bytes.
    if (!out.empty()) memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

// --- textures and surfaces ---

KorFakeTexture::KorFakeTexture(IDirect3DDevice8* device, std::shared_ptr<KorFakeD3DShared> shared, UINT width,
                               UINT height, UINT count, DWORD usage, D3DFORMAT format, D3DPOOL pool)
    : KorFakeResource(device, std::move(shared)), nUsage(usage), nFormat(format), nPool(pool) {
    // Builds the mip chain from the full size down, zero-filled. A count of 0 asks for the whole
    // chain: 256x64 goes to 128x32, 64x16 and so on, with the height held at 1 once it gets there,
    // and ends after 9 levels. A count larger than the size allows also stops at 1x1, so 4x4 with
    // a count of 5 has 3 levels.
    UINT w = width, h = height;
    for (UINT i = 0; count == 0 || i < count; ++i) {
        Level level;
        level.nWidth = w;
        level.nHeight = h;
        UINT rows = 0;
        LevelShape(format, w, h, &level.nPitch, &rows);
        level.bytes.assign((size_t)level.nPitch * rows, 0);
        levels.push_back(std::move(level));
        // Tested after the push so that the 1x1 level itself is kept. Without this exit a count of
        // 0 would never end the loop.
        if (w == 1 && h == 1) break;
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
}

// The last release deletes the object, so the count is held in a local and no member is touched
// afterwards. A level surface holds a reference too, so the texture can outlive the caller's own
// release.
ULONG KorFakeTexture::Release() {
    ULONG left = ReleaseRef();
    if (left == 0) delete this;
    return left;
}

// Stores the value as given, without comparing it with the number of levels, and returns the
// previous one.
DWORD KorFakeTexture::SetLOD(DWORD lod) {
    DWORD old = m_lod;
    m_lod = lod;
    return old;
}

HRESULT KorFakeTexture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
    // Also serves as the range check of GetSurfaceLevel, which relies on this failure for a level
    // past the end.
    if (!desc || level >= levels.size()) return D3DERR_INVALIDCALL;
    desc->Format = nFormat;
    desc->Type = D3DRTYPE_SURFACE;
    desc->Usage = nUsage;
    desc->Pool = nPool;
    desc->Size = (UINT)levels[level].bytes.size();
    desc->MultiSampleType = D3DMULTISAMPLE_NONE;
    desc->Width = levels[level].nWidth;
    desc->Height = levels[level].nHeight;
    return D3D_OK;
}

// Makes a new surface object over the same level, so two calls for one level give different
// pointers that see the same pixels. The caller must release the result; until then it keeps the
// texture alive. The out pointer is cleared before the level is checked, so a refused level leaves
// null.
HRESULT KorFakeTexture::GetSurfaceLevel(UINT level, IDirect3DSurface8** ppSurface) {
    if (!ppSurface) return D3DERR_INVALIDCALL;
    *ppSurface = nullptr;
    D3DSURFACE_DESC desc;
    if (GetLevelDesc(level, &desc) != D3D_OK) return D3DERR_INVALIDCALL;
    *ppSurface = new KorFakeSurface(m_device, m_shared, this, level, desc);
    return D3D_OK;
}

HRESULT KorFakeTexture::LockRect(UINT level, D3DLOCKED_RECT* locked, CONST RECT* rect, DWORD flags) {
    // Logged before the checks, so refused locks show up too. The log says "Texture.LockRect", but
    // a scripted failure is looked up as "LockRect", a name shared with surfaces that have their
    // own storage.
    m_shared->Note("Texture.LockRect " + Args({level, (uint32_t)flags}));
    if (!locked || level >= levels.size() || m_shared->Fails("LockRect")) return D3DERR_INVALIDCALL;
    Level& l = levels[level];
    size_t offset = 0;
    if (rect) {
        bool block = false;
        UINT bytes = KorFake_FormatBytes(nFormat, &block);
        // right and bottom are exclusive, so they may equal the level's size, while an empty or
        // reversed rectangle is refused. left and top must be tested for negative values here,
        // because the offset below would otherwise point before the level's first byte.
        if (rect->left < 0 || rect->top < 0 || (UINT)rect->right > l.nWidth || (UINT)rect->bottom > l.nHeight ||
            rect->left >= rect->right || rect->top >= rect->bottom) {
            return D3DERR_INVALIDCALL;
        }
        // For block formats the pixel position is first turned into a block position. A 16x16 DXT1
        // level has a pitch of 32, so left 4, top 8 gives 2 * 32 + 1 * 8 = 72. In an R5G6B5 level
        // 16 pixels wide, left 3, top 2 gives 2 * 32 + 3 * 2 = 70. The pitch returned stays that
        // of the whole level, so a caller must step rows by it and not by the rectangle's width.
        offset = block ? (size_t)(rect->top / 4) * l.nPitch + (size_t)(rect->left / 4) * bytes
                       : (size_t)rect->top * l.nPitch + (size_t)rect->left * bytes;
    }
    locked->Pitch = l.nPitch;
    locked->pBits = l.bytes.data() + offset;
    // Locks nest: the depth counts them, and UnlockRect refuses a level whose depth is 0. Only a
    // successful lock gets this far, so a refused one needs no unlock.
    ++l.nLockDepth;
    return D3D_OK;
}

HRESULT KorFakeTexture::UnlockRect(UINT level) {
    m_shared->Note("Texture.UnlockRect " + std::to_string(level));
    if (level >= levels.size() || levels[level].nLockDepth == 0) return D3DERR_INVALIDCALL;
    --levels[level].nLockDepth;
    return D3D_OK;
}

KorFakeSurface::KorFakeSurface(IDirect3DDevice8* device, std::shared_ptr<KorFakeD3DShared> shared,
                               KorFakeTexture* owner, UINT level, const D3DSURFACE_DESC& desc)
    : m_device(device), m_shared(std::move(shared)), m_owner(owner), m_level(level), m_desc(desc) {
    // Two kinds of surface share this class. With an owner it is a view of one texture level: it
    // takes a reference and allocates no pixels. Without one it has its own zero-filled storage,
    // replaces the description's Size with the real byte count, and counts in nLive until it is
    // destroyed. The destructor and the lock methods branch on m_owner in the same way and must
    // stay in step with this.
    if (m_owner) {
        m_owner->AddRef();
    } else {
        INT pitch = 0;
        UINT rows = 0;
        LevelShape(desc.Format, desc.Width, desc.Height, &pitch, &rows);
        m_own.assign((size_t)pitch * rows, 0);
        m_desc.Size = (UINT)m_own.size();
        ++m_shared->nLive;
    }
}

KorFakeSurface::~KorFakeSurface() {
    if (m_owner) {
        // Gives back the constructor's reference. If the caller has already released the texture,
        // this is the call that deletes it.
        m_owner->Release();
    } else {
        --m_shared->nLive;
    }
}

HRESULT KorFakeSurface::QueryInterface(REFIID, void** ppv) {
    if (ppv) *ppv = nullptr;
    return kKorFakeNoInterface;
}

ULONG KorFakeSurface::Release() {
    // The new count is copied out first because m_refs goes away with the object.
    int left = --m_refs;
    if (left <= 0) {
        delete this;
        return 0;
    }
    return (ULONG)left;
}

HRESULT KorFakeSurface::GetDevice(IDirect3DDevice8** ppDevice) {
    if (!ppDevice) return D3DERR_INVALIDCALL;
    *ppDevice = m_device;
    return D3D_OK;
}

HRESULT KorFakeSurface::GetContainer(REFIID, void** ppContainer) {
    if (!ppContainer) return D3DERR_INVALIDCALL;
    *ppContainer = nullptr;
    // A surface with its own storage has no container, so the out pointer stays null. For a
    // texture level the texture gets an extra reference that the caller must release. The
    // requested interface id is not looked at.
    if (!m_owner) return kKorFakeNoInterface;
    m_owner->AddRef();
    *ppContainer = static_cast<IDirect3DTexture8*>(m_owner);
    return D3D_OK;
}

HRESULT KorFakeSurface::GetDesc(D3DSURFACE_DESC* desc) {
    if (!desc) return D3DERR_INVALIDCALL;
    *desc = m_desc;
    return D3D_OK;
}

HRESULT KorFakeSurface::LockRect(D3DLOCKED_RECT* locked, CONST RECT* rect, DWORD flags) {
    // A level surface passes the lock on, so it shares the level's lock depth with direct texture
    // locks and the log shows "Texture.LockRect" with the level first. Surfaces with their own
    // storage continue below; they keep no lock depth, and their UnlockRect succeeds even without
    // a matching lock.
    if (m_owner) return m_owner->LockRect(m_level, locked, rect, flags);
    m_shared->Note("Surface.LockRect " + std::to_string(flags));
    if (!locked || m_shared->Fails("LockRect")) return D3DERR_INVALIDCALL;
    INT pitch = 0;
    UINT rows = 0;
    // The pitch is worked out again instead of being stored. It agrees with the constructor's
    // storage because both use LevelShape on the same format and size.
    LevelShape(m_desc.Format, m_desc.Width, m_desc.Height, &pitch, &rows);
    size_t offset = 0;
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || (UINT)rect->right > m_desc.Width ||
            (UINT)rect->bottom > m_desc.Height || rect->left >= rect->right || rect->top >= rect->bottom) {
            return D3DERR_INVALIDCALL;
        }
        offset = (size_t)rect->top * pitch + (size_t)rect->left * KorFake_FormatBytes(m_desc.Format, nullptr);
    }
    locked->Pitch = pitch;
    locked->pBits = m_own.data() + offset;
    return D3D_OK;
}

HRESULT KorFakeSurface::UnlockRect() {
    if (m_owner) return m_owner->UnlockRect(m_level);
    m_shared->Note("Surface.UnlockRect");
    return D3D_OK;
}

// --- the Direct3D object ---

HRESULT KorFakeD3D::QueryInterface(REFIID, void** ppv) {
    if (ppv) *ppv = nullptr;
    return kKorFakeNoInterface;
}

HRESULT KorFakeD3D::CheckDeviceFormat(UINT, D3DDEVTYPE, D3DFORMAT, DWORD, D3DRESOURCETYPE, D3DFORMAT CheckFormat) {
    m_device->Note("CheckDeviceFormat " + std::to_string((uint32_t)CheckFormat));
    const std::set<D3DFORMAT>& accepted = m_device->acceptedFormats;
    // An empty set accepts every format, so a test that sets nothing sees no refusals. As soon as
    // one format is listed, those not listed get D3DERR_NOTAVAILABLE. Adapter, device type, usage
    // and resource type play no part in the answer.
    return accepted.empty() || accepted.count(CheckFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

// Answers from the same caps as the device's own GetDeviceCaps, so a test sets them once for both.
// Unlike that method, this one writes no log line and takes no scripted failure.
HRESULT KorFakeD3D::GetDeviceCaps(UINT, D3DDEVTYPE, D3DCAPS8* pCaps) {
    if (!pCaps) return D3DERR_INVALIDCALL;
    *pCaps = m_device->caps;
    return D3D_OK;
}

// --- the device ---

KorFakeDevice::KorFakeDevice() : m_shared(std::make_shared<KorFakeD3DShared>()) {
    // Clearing these structures makes their getters answer zeros until something is set. The log
    // and the live count sit in a separate shared object, which the resources hold as well, so a
    // resource released after the device is gone can still update them.
    memset(&caps, 0, sizeof caps);
    memset(&material, 0, sizeof material);
    memset(&viewport, 0, sizeof viewport);
    memset(&params, 0, sizeof params);
}

KorFakeDevice::~KorFakeDevice() = default;

// The common first step of the device methods: it writes the call to the log and returns true when
// a failure is scripted for this name. The line is written either way, so refused calls are
// counted too. A method that ignores the result cannot be made to fail by name. Setters such as
// SetTransform test it before they store anything, which leaves the old state in place on failure.
bool KorFakeDevice::Record(const char* name, const std::string& args) {
    m_shared->Note(args.empty() ? std::string(name) : std::string(name) + " " + args);
    return m_shared->Fails(name);
}

int KorFakeDevice::Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& line : m_shared->log) {
        // A short name catches longer ones: "SetTexture" also counts "SetTextureStageState" lines,
        // and "DrawPrimitive" counts "DrawPrimitiveUP". A trailing space, as in "SetTexture ",
        // keeps to the one method, because a space separates the name from its arguments. Methods
        // logged without arguments have no such space.
        if (line.compare(0, prefix.size(), prefix) == 0) ++n;
    }
    return n;
}

DWORD KorFakeDevice::RenderState(D3DRENDERSTATETYPE state) const {
    auto it = m_renderStates.find(state);
    // A state that was never set reads as 0, the same as one set to 0. Direct3D's own defaults,
    // some of which are not 0, are not modelled.
    return it == m_renderStates.end() ? 0 : it->second;
}

float KorFakeDevice::RenderStateFloat(D3DRENDERSTATETYPE state) const {
    DWORD bits = RenderState(state);
    float f;
    // Float states such as fog start travel as the bits of a float inside a DWORD. The copy keeps
    // those bits, where a cast would convert the number: 0x3f800000 becomes 1.0, not 1065353216.0.
    memcpy(&f, &bits, sizeof f);
    return f;
}

HRESULT KorFakeDevice::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_INVALIDARG;
    *ppv = nullptr;
    // Answers to the device's own id only; even a request for IUnknown gets the no-interface
    // result. The reference added here is the caller's to release.
    if (riid == kIidDirect3DDevice8) {
        AddRef();
        *ppv = static_cast<IDirect3DDevice8*>(this);
        return S_OK;
    }
    return kKorFakeNoInterface;
}

HRESULT KorFakeDevice::TestCooperativeLevel() {
    Record("TestCooperativeLevel");
    // The answer is hrCooperative alone, which lets a test play a lost device. A failure scripted
    // by name has no effect here.
    return hrCooperative;
}

UINT KorFakeDevice::GetAvailableTextureMem() {
    Record("GetAvailableTextureMem");
    // A fixed 67,108,864 bytes, whatever textures have been created.
    return 64u << 20;
}

HRESULT KorFakeDevice::ResourceManagerDiscardBytes(DWORD Bytes) {
    Record("ResourceManagerDiscardBytes", Args({(uint32_t)Bytes}));
    return D3D_OK;
}

HRESULT KorFakeDevice::GetDirect3D(IDirect3D8** ppD3D8) {
    Record("GetDirect3D");
    if (ppD3D8) *ppD3D8 = nullptr;
    // Tested before the null check, so a device without a Direct3D object answers E_NOTIMPL even
    // to a null pointer. Otherwise the caller gets the device's own d3d object with a reference to
    // release.
    if (!bHasDirect3D) return E_NOTIMPL;
    if (!ppD3D8) return D3DERR_INVALIDCALL;
    d3d.AddRef();
    *ppD3D8 = &d3d;
    return D3D_OK;
}

HRESULT KorFakeDevice::GetDeviceCaps(D3DCAPS8* pCaps) {
    if (Record("GetDeviceCaps") || !pCaps) return D3DERR_INVALIDCALL;
    *pCaps = caps;
    return D3D_OK;
}

HRESULT KorFakeDevice::GetDisplayMode(D3DDISPLAYMODE* pMode) {
    Record("GetDisplayMode");
    if (!pMode) return D3DERR_INVALIDCALL;
    // The display mode is fixed and does not follow Reset, so it can differ from the back buffer
    // size in params.
    pMode->Width = 800;
    pMode->Height = 600;
    pMode->RefreshRate = 60;
    pMode->Format = D3DFMT_X8R8G8B8;
    return D3D_OK;
}

HRESULT KorFakeDevice::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS*) {
    Record("GetCreationParameters");
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::SetCursorProperties(UINT XHotSpot, UINT YHotSpot, IDirect3DSurface8*) {
    Record("SetCursorProperties", Args({XHotSpot, YHotSpot}));
    return D3D_OK;
}

void KorFakeDevice::SetCursorPosition(UINT XScreenSpace, UINT YScreenSpace, DWORD Flags) {
    Record("SetCursorPosition", Args({XScreenSpace, YScreenSpace, (uint32_t)Flags}));
}

BOOL KorFakeDevice::ShowCursor(BOOL bShow) {
    Record("ShowCursor", Args({(uint32_t)bShow}));
    return FALSE;
}

HRESULT KorFakeDevice::CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS*, IDirect3DSwapChain8** pSwapChain) {
    Record("CreateAdditionalSwapChain");
    if (pSwapChain) *pSwapChain = nullptr;
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) {
    // Record comes first so that the call is logged whatever refuses it. The refusal is decided
    // before the counter drops: with nRefuseResets at 2, the first two calls fail and leave 1 and
    // then 0, and the third succeeds. A call refused for another reason uses up one count as well.
    bool refuse = Record("Reset") || nRefuseResets > 0 || !pPresentationParameters;
    if (nRefuseResets > 0) --nRefuseResets;
    if (refuse) return D3DERR_INVALIDCALL;
    // Stored only on success, so after a refused Reset GetBackBuffer still describes the earlier
    // settings. Recorded states, bindings and live resources are left as they are.
    params = *pPresentationParameters;
    return D3D_OK;
}

HRESULT KorFakeDevice::Present(CONST RECT*, CONST RECT*, HWND, CONST RGNDATA*) {
    return Record("Present") ? D3DERR_INVALIDCALL : D3D_OK;
}

HRESULT KorFakeDevice::GetBackBuffer(UINT BackBuffer, D3DBACKBUFFER_TYPE, IDirect3DSurface8** ppBackBuffer) {
    bool fail = Record("GetBackBuffer", Args({BackBuffer}));
    if (!ppBackBuffer) return D3DERR_INVALIDCALL;
    *ppBackBuffer = nullptr;
    // A BackBufferCount of 0 is treated as 1, so index 0 is valid and index 1 is not. With a count
    // of 2, indices 0 and 1 both pass.
    if (fail || BackBuffer >= (params.BackBufferCount ? params.BackBufferCount : 1)) return D3DERR_INVALIDCALL;
    // The surface is made new for each call with its own blank pixels, so it does not show what
    // was written through an earlier one. It counts as live until the caller releases it. Size
    // stays 0 here because the surface's constructor fills it in.
    D3DSURFACE_DESC desc;
    memset(&desc, 0, sizeof desc);
    desc.Format = params.BackBufferFormat;
    desc.Type = D3DRTYPE_SURFACE;
    desc.Usage = D3DUSAGE_RENDERTARGET;
    desc.Pool = D3DPOOL_DEFAULT;
    desc.MultiSampleType = params.MultiSampleType;
    desc.Width = params.BackBufferWidth;
    desc.Height = params.BackBufferHeight;
    *ppBackBuffer = new KorFakeSurface(this, m_shared, nullptr, 0, desc);
    return D3D_OK;
}

HRESULT KorFakeDevice::GetRasterStatus(D3DRASTER_STATUS*) {
    Record("GetRasterStatus");
    return E_NOTIMPL;
}

void KorFakeDevice::SetGammaRamp(DWORD Flags, CONST D3DGAMMARAMP*) {
    Record("SetGammaRamp", Args({(uint32_t)Flags}));
}

void KorFakeDevice::GetGammaRamp(D3DGAMMARAMP*) { Record("GetGammaRamp"); }

HRESULT KorFakeDevice::CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format,
                                     D3DPOOL Pool, IDirect3DTexture8** ppTexture) {
    // The line lists the arguments in decimal, in the order of the parameters: a 64x64
    // D3DFMT_A8R8G8B8 texture with a full chain in the managed pool gives "CreateTexture 64 64 0 0
    // 21 1".
    bool fail = Record("CreateTexture", Args({Width, Height, Levels, (uint32_t)Usage, (uint32_t)Format,
                                              (uint32_t)Pool}));
    if (!ppTexture) return D3DERR_INVALIDCALL;
    *ppTexture = nullptr;
    // Formats of unknown size are turned away because the constructor would give them levels
    // without storage. A Levels value of 0 is valid and asks for the whole chain.
    if (fail || Width == 0 || Height == 0 || KorFake_FormatBytes(Format, nullptr) == 0) return D3DERR_INVALIDCALL;
    *ppTexture = new KorFakeTexture(this, m_shared, Width, Height, Levels, Usage, Format, Pool);
    return D3D_OK;
}

HRESULT KorFakeDevice::CreateVolumeTexture(UINT, UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL,
                                           IDirect3DVolumeTexture8** ppVolumeTexture) {
    // Calls that are not modelled still leave a log line and clear the out pointer, so a caller
    // that overlooks E_NOTIMPL finds null and not a stale pointer.
    Record("CreateVolumeTexture");
    if (ppVolumeTexture) *ppVolumeTexture = nullptr;
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::CreateCubeTexture(UINT, UINT, DWORD, D3DFORMAT, D3DPOOL,
                                         IDirect3DCubeTexture8** ppCubeTexture) {
    Record("CreateCubeTexture");
    if (ppCubeTexture) *ppCubeTexture = nullptr;
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                          IDirect3DVertexBuffer8** ppVertexBuffer) {
    // Length and pool are logged in decimal, usage and FVF in hex: 96 bytes with usage 0x8, FVF
    // 0x152 and pool 1 gives "CreateVertexBuffer 96 0x8 0x152 1".
    bool fail = Record("CreateVertexBuffer", Args({Length}) + " " + Hex(Usage) + " " + Hex(FVF) + " " +
                                                 std::to_string((int)Pool));
    if (!ppVertexBuffer) return D3DERR_INVALIDCALL;
    *ppVertexBuffer = nullptr;
    if (fail || Length == 0) return D3DERR_INVALIDCALL;
    *ppVertexBuffer = new KorFakeVertexBuffer(this, m_shared, "VB", Length, Usage, FVF, Pool);
    return D3D_OK;
}

HRESULT KorFakeDevice::CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                         IDirect3DIndexBuffer8** ppIndexBuffer) {
    // Usage is the one hex value in this line; the format appears as its number, 101 for
    // D3DFMT_INDEX16 or 102 for D3DFMT_INDEX32.
    bool fail = Record("CreateIndexBuffer", Args({Length}) + " " + Hex(Usage) + " " +
                                                Args({(uint32_t)Format, (uint32_t)Pool}));
    if (!ppIndexBuffer) return D3DERR_INVALIDCALL;
    *ppIndexBuffer = nullptr;
    if (fail || Length == 0 || (Format != D3DFMT_INDEX16 && Format != D3DFMT_INDEX32)) return D3DERR_INVALIDCALL;
    *ppIndexBuffer = new KorFakeIndexBuffer(this, m_shared, "IB", Length, Usage, (DWORD)Format, Pool);
    return D3D_OK;
}

HRESULT KorFakeDevice::CreateRenderTarget(UINT, UINT, D3DFORMAT, D3DMULTISAMPLE_TYPE, BOOL,
                                          IDirect3DSurface8** ppSurface) {
    Record("CreateRenderTarget");
    if (ppSurface) *ppSurface = nullptr;
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::CreateDepthStencilSurface(UINT, UINT, D3DFORMAT, D3DMULTISAMPLE_TYPE,
                                                 IDirect3DSurface8** ppSurface) {
    Record("CreateDepthStencilSurface");
    if (ppSurface) *ppSurface = nullptr;
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::CreateImageSurface(UINT Width, UINT Height, D3DFORMAT Format, IDirect3DSurface8** ppSurface) {
    bool fail = Record("CreateImageSurface", Args({Width, Height, (uint32_t)Format}));
    if (!ppSurface) return D3DERR_INVALIDCALL;
    *ppSurface = nullptr;
    if (fail || Width == 0 || Height == 0 || KorFake_FormatBytes(Format, nullptr) == 0) return D3DERR_INVALIDCALL;
    // The null owner passed below gives the surface its own pixels, and its constructor replaces
    // the zero Size. Usage and multisampling stay 0 from the memset.
    D3DSURFACE_DESC desc;
    memset(&desc, 0, sizeof desc);
    desc.Format = Format;
    desc.Type = D3DRTYPE_SURFACE;
    desc.Pool = D3DPOOL_SYSTEMMEM;
    desc.Width = Width;
    desc.Height = Height;
    *ppSurface = new KorFakeSurface(this, m_shared, nullptr, 0, desc);
    return D3D_OK;
}

HRESULT KorFakeDevice::CopyRects(IDirect3DSurface8*, CONST RECT*, UINT cRects, IDirect3DSurface8*, CONST POINT*) {
    Record("CopyRects", Args({cRects}));
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::UpdateTexture(IDirect3DBaseTexture8* pSourceTexture, IDirect3DBaseTexture8* pDestinationTexture) {
    if (Record("UpdateTexture")) return D3DERR_INVALIDCALL;
    // dynamic_cast gives null for a null pointer as well as for another texture class, so the one
    // test below refuses both.
    auto* src = dynamic_cast<KorFakeTexture*>(pSourceTexture);
    auto* dst = dynamic_cast<KorFakeTexture*>(pDestinationTexture);
    if (!src || !dst || src->levels.size() != dst->levels.size()) return D3DERR_INVALIDCALL;
    // All levels are compared before the first is copied, so a refused update leaves the
    // destination as it was. Level count and byte sizes must agree; formats are not compared.
    for (size_t i = 0; i < src->levels.size(); ++i) {
        if (src->levels[i].bytes.size() != dst->levels[i].bytes.size()) return D3DERR_INVALIDCALL;
    }
    for (size_t i = 0; i < src->levels.size(); ++i) dst->levels[i].bytes = src->levels[i].bytes;
    return D3D_OK;
}

HRESULT KorFakeDevice::GetFrontBuffer(IDirect3DSurface8*) {
    Record("GetFrontBuffer");
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::SetRenderTarget(IDirect3DSurface8*, IDirect3DSurface8*) {
    Record("SetRenderTarget");
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::GetRenderTarget(IDirect3DSurface8** ppRenderTarget) {
    Record("GetRenderTarget");
    if (ppRenderTarget) *ppRenderTarget = nullptr;
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::GetDepthStencilSurface(IDirect3DSurface8** ppZStencilSurface) {
    Record("GetDepthStencilSurface");
    if (ppZStencilSurface) *ppZStencilSurface = nullptr;
    return E_NOTIMPL;
}

// Scenes are not paired: a second BeginScene, or a draw outside a scene, is not refused for that
// reason. A test that cares must read the order from the log.
HRESULT KorFakeDevice::BeginScene() { return Record("BeginScene") ? D3DERR_INVALIDCALL : D3D_OK; }

HRESULT KorFakeDevice::EndScene() { return Record("EndScene") ? D3DERR_INVALIDCALL : D3D_OK; }

HRESULT KorFakeDevice::Clear(DWORD Count, CONST D3DRECT*, DWORD Flags, D3DCOLOR Color, float, DWORD) {
    // Holds the rectangle count, flags and colour, as in "Clear 0 0x3 0xff000000". The depth and
    // stencil values are not logged.
    return Record("Clear", Args({(uint32_t)Count}) + " " + Hex(Flags) + " " + Hex(Color)) ? D3DERR_INVALIDCALL
                                                                                          : D3D_OK;
}

HRESULT KorFakeDevice::SetTransform(D3DTRANSFORMSTATETYPE State, CONST D3DMATRIX* pMatrix) {
    if (Record("SetTransform", Args({(uint32_t)State})) || !pMatrix) return D3DERR_INVALIDCALL;
    // Reached only when no failure is scripted and the pointer is valid, so a refused call keeps
    // the old matrix. RecordDraw copies the world entry from this map.
    transforms[(DWORD)State] = *pMatrix;
    return D3D_OK;
}

HRESULT KorFakeDevice::GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) {
    Record("GetTransform", Args({(uint32_t)State}));
    if (!pMatrix) return D3DERR_INVALIDCALL;
    auto it = transforms.find((DWORD)State);
    if (it != transforms.end()) {
        *pMatrix = it->second;
    } else {
        // A transform that was never set reads as the identity: all 16 values are zeroed, then the
        // diagonal becomes 1.
        memset(pMatrix, 0, sizeof *pMatrix);
        pMatrix->_11 = pMatrix->_22 = pMatrix->_33 = pMatrix->_44 = 1.0f;
    }
    return D3D_OK;
}

HRESULT KorFakeDevice::MultiplyTransform(D3DTRANSFORMSTATETYPE State, CONST D3DMATRIX*) {
    Record("MultiplyTransform", Args({(uint32_t)State}));
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::SetViewport(CONST D3DVIEWPORT8* pViewport) {
    if (Record("SetViewport") || !pViewport) return D3DERR_INVALIDCALL;
    viewport = *pViewport;
    return D3D_OK;
}

HRESULT KorFakeDevice::GetViewport(D3DVIEWPORT8* pViewport) {
    Record("GetViewport");
    if (!pViewport) return D3DERR_INVALIDCALL;
    *pViewport = viewport;
    return D3D_OK;
}

HRESULT KorFakeDevice::SetMaterial(CONST D3DMATERIAL8* pMaterial) {
    if (Record("SetMaterial") || !pMaterial) return D3DERR_INVALIDCALL;
    material = *pMaterial;
    return D3D_OK;
}

HRESULT KorFakeDevice::GetMaterial(D3DMATERIAL8* pMaterial) {
    Record("GetMaterial");
    if (!pMaterial) return D3DERR_INVALIDCALL;
    *pMaterial = material;
    return D3D_OK;
}

HRESULT KorFakeDevice::SetLight(DWORD Index, CONST D3DLIGHT8* pLight) {
    if (Record("SetLight", Args({(uint32_t)Index})) || !pLight) return D3DERR_INVALIDCALL;
    lights[Index] = *pLight;
    return D3D_OK;
}

HRESULT KorFakeDevice::GetLight(DWORD Index, D3DLIGHT8* pLight) {
    Record("GetLight", Args({(uint32_t)Index}));
    auto it = lights.find(Index);
    // Unlike a transform, a light that was never set has no default to answer with, so asking for
    // it is an error.
    if (!pLight || it == lights.end()) return D3DERR_INVALIDCALL;
    *pLight = it->second;
    return D3D_OK;
}

HRESULT KorFakeDevice::LightEnable(DWORD Index, BOOL Enable) {
    if (Record("LightEnable", Args({(uint32_t)Index, (uint32_t)Enable}))) return D3DERR_INVALIDCALL;
    // Kept apart from the light's values: enabling an index does not create a light for GetLight,
    // and GetLightEnable fails for an index that was never passed here, even if SetLight was
    // called for it.
    lightEnabled[Index] = Enable;
    return D3D_OK;
}

HRESULT KorFakeDevice::GetLightEnable(DWORD Index, BOOL* pEnable) {
    Record("GetLightEnable", Args({(uint32_t)Index}));
    auto it = lightEnabled.find(Index);
    if (!pEnable || it == lightEnabled.end()) return D3DERR_INVALIDCALL;
    *pEnable = it->second;
    return D3D_OK;
}

HRESULT KorFakeDevice::SetClipPlane(DWORD Index, CONST float*) {
    Record("SetClipPlane", Args({(uint32_t)Index}));
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::GetClipPlane(DWORD Index, float*) {
    Record("GetClipPlane", Args({(uint32_t)Index}));
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) {
    // The state is logged in decimal and the value in hex, as in "SetRenderState 7 0x1", so
    // Count("SetRenderState 7 ") finds each change of that one state.
    if (Record("SetRenderState", Args({(uint32_t)State}) + " " + Hex(Value))) return D3DERR_INVALIDCALL;
    m_renderStates[(DWORD)State] = Value;
    return D3D_OK;
}

HRESULT KorFakeDevice::GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) {
    Record("GetRenderState", Args({(uint32_t)State}));
    if (!pValue) return D3DERR_INVALIDCALL;
    *pValue = RenderState(State);
    return D3D_OK;
}

HRESULT KorFakeDevice::BeginStateBlock() {
    // State blocks are logged but not modelled. Set calls made between this and EndStateBlock take
    // effect at once and are not gathered, and ApplyStateBlock changes no state.
    Record("BeginStateBlock");
    return D3D_OK;
}

HRESULT KorFakeDevice::EndStateBlock(DWORD* pToken) {
    // The token comes from m_nextHandle, the counter that CreateStateBlock and CreateVertexShader
    // also draw on, so the numbers in a log depend on the order of all three. A failed call uses
    // up no number.
    if (Record("EndStateBlock") || !pToken) return D3DERR_INVALIDCALL;
    *pToken = m_nextHandle++;
    return D3D_OK;
}

HRESULT KorFakeDevice::ApplyStateBlock(DWORD Token) {
    Record("ApplyStateBlock", Args({(uint32_t)Token}));
    return D3D_OK;
}

HRESULT KorFakeDevice::CaptureStateBlock(DWORD Token) {
    Record("CaptureStateBlock", Args({(uint32_t)Token}));
    return D3D_OK;
}

HRESULT KorFakeDevice::DeleteStateBlock(DWORD Token) {
    Record("DeleteStateBlock", Args({(uint32_t)Token}));
    return D3D_OK;
}

HRESULT KorFakeDevice::CreateStateBlock(D3DSTATEBLOCKTYPE Type, DWORD* pToken) {
    if (Record("CreateStateBlock", Args({(uint32_t)Type})) || !pToken) return D3DERR_INVALIDCALL;
    *pToken = m_nextHandle++;
    return D3D_OK;
}

HRESULT KorFakeDevice::SetClipStatus(CONST D3DCLIPSTATUS8*) {
    Record("SetClipStatus");
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::GetClipStatus(D3DCLIPSTATUS8*) {
    Record("GetClipStatus");
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::GetTexture(DWORD Stage, IDirect3DBaseTexture8** ppTexture) {
    Record("GetTexture", Args({(uint32_t)Stage}));
    if (!ppTexture) return D3DERR_INVALIDCALL;
    // A stage that was never set and one set to null both answer null with success. A texture that
    // is found gets a reference, which the caller must release.
    auto it = textures.find(Stage);
    *ppTexture = it == textures.end() ? nullptr : it->second;
    if (*ppTexture) (*ppTexture)->AddRef();
    return D3D_OK;
}

HRESULT KorFakeDevice::SetTexture(DWORD Stage, IDirect3DBaseTexture8* pTexture) {
    if (Record("SetTexture", Args({(uint32_t)Stage}))) return D3DERR_INVALIDCALL;
    // No AddRef is made here, so the texture must stay alive while it is bound: GetTexture later
    // calls AddRef through the stored pointer.
    textures[Stage] = pTexture;
    return D3D_OK;
}

HRESULT KorFakeDevice::GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) {
    Record("GetTextureStageState", Args({(uint32_t)Stage, (uint32_t)Type}));
    if (!pValue) return D3DERR_INVALIDCALL;
    // Stage and type form the key together, so the same type on two stages is kept apart. A pair
    // that was never set reads as 0.
    auto it = stageStates.find({Stage, (DWORD)Type});
    *pValue = it == stageStates.end() ? 0 : it->second;
    return D3D_OK;
}

HRESULT KorFakeDevice::SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) {
    if (Record("SetTextureStageState", Args({(uint32_t)Stage, (uint32_t)Type}) + " " + Hex(Value))) {
        return D3DERR_INVALIDCALL;
    }
    stageStates[{Stage, (DWORD)Type}] = Value;
    return D3D_OK;
}

HRESULT KorFakeDevice::ValidateDevice(DWORD* pNumPasses) {
    if (Record("ValidateDevice")) return D3DERR_INVALIDCALL;
    // One pass is the answer for any combination of states, and a null pointer is accepted here.
    if (pNumPasses) *pNumPasses = 1;
    return D3D_OK;
}

HRESULT KorFakeDevice::GetInfo(DWORD DevInfoID, void*, DWORD) {
    Record("GetInfo", Args({(uint32_t)DevInfoID}));
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::SetPaletteEntries(UINT PaletteNumber, CONST PALETTEENTRY*) {
    // The entries themselves are not kept; only the palette number reaches the log.
    Record("SetPaletteEntries", Args({PaletteNumber}));
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::GetPaletteEntries(UINT PaletteNumber, PALETTEENTRY*) {
    Record("GetPaletteEntries", Args({PaletteNumber}));
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::SetCurrentTexturePalette(UINT PaletteNumber) {
    Record("SetCurrentTexturePalette", Args({PaletteNumber}));
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::GetCurrentTexturePalette(UINT*) {
    Record("GetCurrentTexturePalette");
    return E_NOTIMPL;
}

// Logs a draw and saves what was set at that moment, since later calls may change it: the stage 0
// texture, the material and the world matrix. The snapshot is saved even when the draw is to fail,
// so a test can inspect refused draws too. DrawPrimitive and DrawIndexedPrimitive come through
// here; the UP variants write a log line alone.
bool KorFakeDevice::RecordDraw(const char* name, const std::string& args) {
    bool fail = Record(name, args);
    KorFakeDraw draw{};
    // Takes the line that Record has just added, so nothing may be logged between the two.
    draw.line = m_shared->log.back();
    auto texture = textures.find(0);
    draw.texture0 = texture == textures.end() ? nullptr : texture->second;
    draw.material = material;
    auto world = transforms.find(D3DTS_WORLD);
    // Without a world transform, draw.world keeps the value it got from the braces above.
    if (world != transforms.end()) draw.world = world->second;
    draws.push_back(draw);
    return fail;
}

HRESULT KorFakeDevice::DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) {
    // Two triangles of a triangle list from vertex 0 read "DrawPrimitive 4 0 2".
    return RecordDraw("DrawPrimitive", Args({(uint32_t)PrimitiveType, StartVertex, PrimitiveCount}))
               ? D3DERR_INVALIDCALL
               : D3D_OK;
}

HRESULT KorFakeDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT minIndex, UINT NumVertices,
                                            UINT startIndex, UINT primCount) {
    // The numbers follow the order of the parameters. The base vertex is not among them; it
    // appears in the preceding "SetIndices" line and in nBaseVertex.
    return RecordDraw("DrawIndexedPrimitive",
                      Args({(uint32_t)PrimitiveType, minIndex, NumVertices, startIndex, primCount}))
               ? D3DERR_INVALIDCALL
               : D3D_OK;
}

HRESULT KorFakeDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount, CONST void*,
                                       UINT VertexStreamZeroStride) {
    // Uses Record and not RecordDraw, so nothing is added to draws. The vertex data is not read;
    // the log keeps its stride, and the stream 0 binding stays as it was.
    return Record("DrawPrimitiveUP", Args({(uint32_t)PrimitiveType, PrimitiveCount, VertexStreamZeroStride}))
               ? D3DERR_INVALIDCALL
               : D3D_OK;
}

HRESULT KorFakeDevice::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT MinVertexIndex,
                                              UINT NumVertexIndices, UINT PrimitiveCount, CONST void*,
                                              D3DFORMAT IndexDataFormat, CONST void*, UINT VertexStreamZeroStride) {
    return Record("DrawIndexedPrimitiveUP",
                  Args({(uint32_t)PrimitiveType, MinVertexIndex, NumVertexIndices, PrimitiveCount,
                        (uint32_t)IndexDataFormat, VertexStreamZeroStride}))
               ? D3DERR_INVALIDCALL
               : D3D_OK;
}

HRESULT KorFakeDevice::ProcessVertices(UINT SrcStartIndex, UINT DestIndex, UINT VertexCount, IDirect3DVertexBuffer8*,
                                       DWORD Flags) {
    return Record("ProcessVertices", Args({SrcStartIndex, DestIndex, VertexCount, (uint32_t)Flags}))
               ? D3DERR_INVALIDCALL
               : D3D_OK;
}

HRESULT KorFakeDevice::CreateVertexShader(CONST DWORD*, CONST DWORD* pFunction, DWORD* pHandle, DWORD Usage) {
    // The first logged number is 1 when a shader function was given and 0 for a declaration alone.
    // A counter value of 3 makes the handle 0x10001 + 2 * 3 = 0x10007; doubling the counter is
    // what keeps the handles odd. A refused call does not advance the counter.
    if (Record("CreateVertexShader", Args({pFunction ? 1u : 0u, (uint32_t)Usage})) || !pHandle) {
        return D3DERR_INVALIDCALL;
    }
    // Handles of declarations are odd numbers above the FVF codes' range.
    *pHandle = 0x10001u + 2u * m_nextHandle++;
    return D3D_OK;
}

HRESULT KorFakeDevice::SetVertexShader(DWORD Handle) {
    if (Record("SetVertexShader", Hex(Handle))) return D3DERR_INVALIDCALL;
    // FVF codes and created handles share this field. The value is not checked against the handles
    // given out, and DeleteVertexShader does not clear it.
    dwVertexShader = Handle;
    return D3D_OK;
}

HRESULT KorFakeDevice::GetVertexShader(DWORD* pHandle) {
    Record("GetVertexShader");
    if (!pHandle) return D3DERR_INVALIDCALL;
    *pHandle = dwVertexShader;
    return D3D_OK;
}

HRESULT KorFakeDevice::DeleteVertexShader(DWORD Handle) {
    Record("DeleteVertexShader", Hex(Handle));
    return D3D_OK;
}

HRESULT KorFakeDevice::SetVertexShaderConstant(DWORD Register, CONST void*, DWORD ConstantCount) {
    Record("SetVertexShaderConstant", Args({(uint32_t)Register, (uint32_t)ConstantCount}));
    return D3D_OK;
}

HRESULT KorFakeDevice::GetVertexShaderConstant(DWORD Register, void*, DWORD ConstantCount) {
    Record("GetVertexShaderConstant", Args({(uint32_t)Register, (uint32_t)ConstantCount}));
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::GetVertexShaderDeclaration(DWORD Handle, void*, DWORD*) {
    Record("GetVertexShaderDeclaration", Hex(Handle));
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::GetVertexShaderFunction(DWORD Handle, void*, DWORD*) {
    Record("GetVertexShaderFunction", Hex(Handle));
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer8* pStreamData, UINT Stride) {
    if (Record("SetStreamSource", Args({StreamNumber, Stride}))) return D3DERR_INVALIDCALL;
    // As with SetTexture, no AddRef is made, so the buffer must stay alive while it is bound;
    // GetStreamSource calls AddRef through this pointer.
    streams[StreamNumber] = {pStreamData, Stride};
    return D3D_OK;
}

HRESULT KorFakeDevice::GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer8** ppStreamData, UINT* pStride) {
    Record("GetStreamSource", Args({StreamNumber}));
    if (!ppStreamData || !pStride) return D3DERR_INVALIDCALL;
    // A stream that was never set answers a null buffer and a stride of 0 with success. A bound
    // buffer comes with a reference for the caller to release.
    auto it = streams.find(StreamNumber);
    *ppStreamData = it == streams.end() ? nullptr : it->second.first;
    *pStride = it == streams.end() ? 0 : it->second.second;
    if (*ppStreamData) (*ppStreamData)->AddRef();
    return D3D_OK;
}

HRESULT KorFakeDevice::SetIndices(IDirect3DIndexBuffer8* pIndexData, UINT BaseVertexIndex) {
    if (Record("SetIndices", Args({BaseVertexIndex}))) return D3DERR_INVALIDCALL;
    // Buffer and base vertex change together, and a refused call changes neither. No AddRef is
    // made here, while GetIndices adds one for its caller.
    pIndices = pIndexData;
    nBaseVertex = BaseVertexIndex;
    return D3D_OK;
}

HRESULT KorFakeDevice::GetIndices(IDirect3DIndexBuffer8** ppIndexData, UINT* pBaseVertexIndex) {
    Record("GetIndices");
    if (!ppIndexData || !pBaseVertexIndex) return D3DERR_INVALIDCALL;
    *ppIndexData = pIndices;
    *pBaseVertexIndex = nBaseVertex;
    if (pIndices) pIndices->AddRef();
    return D3D_OK;
}

HRESULT KorFakeDevice::CreatePixelShader(CONST DWORD*, DWORD* pHandle) {
    Record("CreatePixelShader");
    // The handle becomes 0, which SetPixelShader accepts as no shader, so a caller that carries on
    // after E_NOTIMPL ends up without one.
    if (pHandle) *pHandle = 0;
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::SetPixelShader(DWORD Handle) {
    Record("SetPixelShader", Hex(Handle));
    // 0 turns pixel shaders off and is the one handle accepted, since CreatePixelShader gives out
    // no other. That is why GetPixelShader can answer 0 without any stored state.
    return Handle == 0 ? D3D_OK : E_NOTIMPL;
}

HRESULT KorFakeDevice::GetPixelShader(DWORD* pHandle) {
    Record("GetPixelShader");
    if (!pHandle) return D3DERR_INVALIDCALL;
    *pHandle = 0;
    return D3D_OK;
}

HRESULT KorFakeDevice::DeletePixelShader(DWORD Handle) {
    Record("DeletePixelShader", Hex(Handle));
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::SetPixelShaderConstant(DWORD Register, CONST void*, DWORD ConstantCount) {
    Record("SetPixelShaderConstant", Args({(uint32_t)Register, (uint32_t)ConstantCount}));
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::GetPixelShaderConstant(DWORD Register, void*, DWORD ConstantCount) {
    Record("GetPixelShaderConstant", Args({(uint32_t)Register, (uint32_t)ConstantCount}));
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::GetPixelShaderFunction(DWORD Handle, void*, DWORD*) {
    Record("GetPixelShaderFunction", Hex(Handle));
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::DrawRectPatch(UINT Handle, CONST float*, CONST D3DRECTPATCH_INFO*) {
    // Patches leave a log line but no entry in draws.
    Record("DrawRectPatch", Args({Handle}));
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::DrawTriPatch(UINT Handle, CONST float*, CONST D3DTRIPATCH_INFO*) {
    Record("DrawTriPatch", Args({Handle}));
    return E_NOTIMPL;
}

HRESULT KorFakeDevice::DeletePatch(UINT Handle) {
    Record("DeletePatch", Args({Handle}));
    return E_NOTIMPL;
}
