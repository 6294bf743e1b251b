// Textures with every mip level kept in memory and uploaded to GL when changed,
// and the surfaces: texture levels, image surfaces, the back buffer and depth buffer.
#include "compat/d3d8/d3d8_device.h"

#include <algorithm>
#include <cstring>

namespace {

// A lock rectangle inside a w by h level; null means the whole level.
bool RectInside(const RECT* r, UINT w, UINT h) {
    // Right and bottom are exclusive: in a 64 by 64 level {0, 0, 64, 64} passes and {64, 0, 65, 1}
    // fails. Empty and inverted rectangles fail too. The sign and order tests run first, so no
    // negative value reaches the casts to UINT, which would make it huge.
    return !r || (r->left >= 0 && r->top >= 0 && r->left < r->right && r->top < r->bottom &&
                  (UINT)r->right <= w && (UINT)r->bottom <= h);
}

}  // namespace

// ---- textures ----

KorTexture8::KorTexture8(KorDevice8* device, UINT width, UINT height, UINT levels, DWORD usage,
                         const KorFormatInfo* fi, D3DPOOL pool)
    : KorResource<IDirect3DTexture8>(device, D3DRTYPE_TEXTURE, pool, usage), m_fi(fi) {
    m_levels.resize(levels);
    // Each level halves the size of the one before, rounding down but not below 1: a 256 by 64
    // texture has a level 7 of 2 by 1. Rows are packed without padding, which GlTexture has to
    // tell GL.
    for (UINT i = 0; i < levels; ++i) {
        KorTexLevel& l = m_levels[i];
        l.width = std::max(1u, width >> i);
        l.height = std::max(1u, height >> i);
        l.pitch = l.width * fi->nBytes;
        l.bits.assign((size_t)l.pitch * l.height, 0);
    }
}

KorTexture8::~KorTexture8() {
    // The surfaces are deleted outright, not released. References to them are counted on this
    // texture, so none is left once the texture's own count has run out.
    for (KorTexLevel& l : m_levels)
        delete l.pSurface;
    if (m_glTex) {
        // GL deletes names in whichever context is current, so the device's own must be made
        // current first.
        Device()->MakeCurrent();
        g_Gl.DeleteTextures(1, &m_glTex);
    }
}

void KorTexture8::Evict() {
    if (!m_glTex)
        return;
    Device()->MakeCurrent();
    g_Gl.DeleteTextures(1, &m_glTex);
    // Zero makes the next GlTexture call create a new texture and upload all levels from bits,
    // dirty or not. Only the GL copy is lost here.
    m_glTex = 0;
}

DWORD KorTexture8::SetLOD(DWORD LODNew) {
    // Only managed textures have a level of detail.
    if (Pool() != D3DPOOL_MANAGED)
        return 0;
    DWORD old = m_lod;
    // The value is clamped to the last level, so a texture of 5 levels given 9 stores 4. At least
    // one level must exist, or the subtraction would wrap.
    m_lod = std::min<DWORD>(LODNew, (DWORD)m_levels.size() - 1);
    return old;
}

HRESULT KorTexture8::GetLevelDesc(UINT Level, D3DSURFACE_DESC* d) {
    if (!d || Level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    const KorTexLevel& l = m_levels[Level];
    d->Format = m_fi->format;
    d->Type = D3DRTYPE_SURFACE;
    d->Usage = Usage();
    d->Pool = Pool();
    d->Size = (UINT)l.bits.size();
    d->MultiSampleType = D3DMULTISAMPLE_NONE;
    d->Width = l.width;
    d->Height = l.height;
    return D3D_OK;
}

HRESULT KorTexture8::GetSurfaceLevel(UINT Level, IDirect3DSurface8** pp) {
    if (!pp || Level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    KorTexLevel& l = m_levels[Level];
    // The surface is made on first request and then kept, so repeated calls return the same
    // pointer. The texture owns it, and the reference given to the caller counts on the texture,
    // which keeps both alive.
    if (!l.pSurface)
        l.pSurface = new KorSurface8(this, Level);
    l.pSurface->AddRef();
    *pp = l.pSurface;
    return D3D_OK;
}

HRESULT KorTexture8::LockRect(UINT Level, D3DLOCKED_RECT* lr, CONST RECT* r, DWORD Flags) {
    if (!lr || Level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    // Textures in the default pool live in video memory only and cannot be locked.
    if (Pool() == D3DPOOL_DEFAULT && !(Usage() & D3DUSAGE_DYNAMIC))
        return D3DERR_INVALIDCALL;
    KorTexLevel& l = m_levels[Level];
    // A level takes one lock at a time. The checks come before bLocked is set, so a refused call
    // changes nothing.
    if (l.bLocked || !RectInside(r, l.width, l.height))
        return D3DERR_INVALIDCALL;
    l.bLocked = true;
    // The level is marked at lock time because the caller then writes straight into bits.
    // GlTexture uploads marked levels later.
    if (!(Flags & D3DLOCK_READONLY))
        l.bDirty = true;
    // With 2 bytes a pixel and a pitch of 128, a rectangle at left 5, top 3 starts at 3 * 128 + 5
    // * 2 = 394. The pitch returned is still that of the whole level.
    size_t off = r ? (size_t)r->top * l.pitch + (size_t)r->left * m_fi->nBytes : 0;
    lr->pBits = l.bits.data() + off;
    lr->Pitch = (INT)l.pitch;
    return D3D_OK;
}

HRESULT KorTexture8::UnlockRect(UINT Level) {
    if (Level >= m_levels.size() || !m_levels[Level].bLocked)
        return D3DERR_INVALIDCALL;
    m_levels[Level].bLocked = false;
    return D3D_OK;
}

HRESULT KorTexture8::AddDirtyRect(CONST RECT* pDirtyRect) {
    (void)pDirtyRect;
    return D3D_OK;  // every level is compared whole by UpdateTexture
}

GLuint KorTexture8::GlTexture() {
    // The GL context must already be current, since nothing here makes it so. On return the
    // texture is left bound to the active unit.
    bool bNew = false;
    if (!m_glTex) {
        g_Gl.GenTextures(1, &m_glTex);
        bNew = true;
        // A new GL texture starts with default sampling parameters, so the record kept for the
        // previous one no longer holds.
        m_sampler = SamplerCache();
    }
    g_Gl.BindTexture(GL_TEXTURE_2D, m_glTex);
    // GL's default maximum level is 1000. A 256 by 256 texture with only 3 levels would then be
    // incomplete under mipmap filters, so the limit is set to 2, its last level.
    if (bNew)
        g_Gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, (GLint)m_levels.size() - 1);
    // Rows are packed, while GL assumes 4-byte alignment by default: a row of 3 pixels at 2 bytes
    // is 6 bytes, and GL would step 8.
    g_Gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t i = 0; i < m_levels.size(); ++i) {
        KorTexLevel& l = m_levels[i];
        if (!l.bDirty && !bNew)
            continue;
        // The first upload allocates the storage and later ones overwrite it in place, which fits
        // because a level's size and format are set at construction.
        if (bNew)
            g_Gl.TexImage2D(GL_TEXTURE_2D, (GLint)i, (GLint)m_fi->internal, (GLsizei)l.width, (GLsizei)l.height, 0,
                            m_fi->glFormat, m_fi->glType, l.bits.data());
        else
            g_Gl.TexSubImage2D(GL_TEXTURE_2D, (GLint)i, 0, 0, (GLsizei)l.width, (GLsizei)l.height, m_fi->glFormat,
                               m_fi->glType, l.bits.data());
        l.bDirty = false;
    }
    return m_glTex;
}

// ---- surfaces ----

KorSurface8::KorSurface8(KorTexture8* container, UINT level)
    : m_pDevice(container->Device()), m_kind(KIND_TEXTURE_LEVEL), m_pTexture(container), m_level(level) {}

KorSurface8::KorSurface8(KorDevice8* device, Kind kind) : m_pDevice(device), m_kind(kind) {}

// An image surface stands alone: it starts with one reference for its creator and holds one on the
// device, which the last Release gives back.
KorSurface8::KorSurface8(KorDevice8* device, UINT width, UINT height, const KorFormatInfo* fi)
    : m_pDevice(device), m_kind(KIND_IMAGE), m_nOwnRef(1), m_width(width), m_height(height), m_fi(fi) {
    m_bits.assign((size_t)width * height * fi->nBytes, 0);
    m_pDevice->AddRef();
}

KorSurface8::~KorSurface8() = default;

HRESULT KorSurface8::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    if (IsEqualGUID(riid, IID_IDirect3DSurface8) || IsEqualGUID(riid, kIidUnknown)) {
        *ppv = static_cast<IDirect3DSurface8*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

// A texture level's references are the texture's; the back and depth buffer's are
// the device's. Each also counts its own, so Reset can tell a held back buffer.
ULONG KorSurface8::AddRef() {
    ++m_nOwnRef;
    switch (m_kind) {
    case KIND_TEXTURE_LEVEL:
        return m_pTexture->AddRef();
    case KIND_IMAGE:
        return m_nOwnRef;
    default:
        return m_pDevice->AddRef();
    }
}

ULONG KorSurface8::Release() {
    // Without this test a surplus call would wrap the count and take away a reference on the
    // texture or device that belongs to someone else.
    if (m_nOwnRef == 0)
        return 0;
    --m_nOwnRef;
    switch (m_kind) {
    case KIND_TEXTURE_LEVEL:
        // This can destroy the texture and this surface with it, so the own count is lowered
        // beforehand and no member is touched afterwards.
        return m_pTexture->Release();
    case KIND_IMAGE: {
        // The count and the device pointer are copied to locals because the members are gone after
        // delete this.
        ULONG n = m_nOwnRef;
        if (n == 0) {
            KorDevice8* device = m_pDevice;
            delete this;
            device->Release();
        }
        return n;
    }
    default:
        return m_pDevice->Release();
    }
}

HRESULT KorSurface8::GetDevice(IDirect3DDevice8** ppDevice) {
    if (!ppDevice)
        return D3DERR_INVALIDCALL;
    *ppDevice = m_pDevice;
    m_pDevice->AddRef();
    return D3D_OK;
}

HRESULT KorSurface8::SetPrivateData(REFGUID g, CONST void* p, DWORD n, DWORD f) {
    return m_private.Set(g, p, n, f);
}

HRESULT KorSurface8::GetPrivateData(REFGUID g, void* p, DWORD* n) {
    return m_private.Get(g, p, n);
}

HRESULT KorSurface8::FreePrivateData(REFGUID g) {
    return m_private.Free(g);
}

HRESULT KorSurface8::GetContainer(REFIID riid, void** ppContainer) {
    if (!ppContainer)
        return D3DERR_INVALIDCALL;
    *ppContainer = nullptr;
    // Only a texture level has a real container; the other kinds answer with the device. The
    // container decides which interfaces it supports, and the caller owns the reference it hands
    // out.
    if (m_kind == KIND_TEXTURE_LEVEL)
        return m_pTexture->QueryInterface(riid, ppContainer);
    return m_pDevice->QueryInterface(riid, ppContainer);
}

UINT KorSurface8::Width() const {
    switch (m_kind) {
    case KIND_TEXTURE_LEVEL: return m_pTexture->Levels()[m_level].width;
    case KIND_IMAGE: return m_width;
    default: return m_pDevice->BackBufferWidth();
    }
}

UINT KorSurface8::Height() const {
    switch (m_kind) {
    case KIND_TEXTURE_LEVEL: return m_pTexture->Levels()[m_level].height;
    case KIND_IMAGE: return m_height;
    default: return m_pDevice->BackBufferHeight();
    }
}

// The pointer also serves as the format's identity, since CopyTo compares pointers and not
// contents. The depth buffer yields null, so code that reads nBytes must rule it out first.
const KorFormatInfo* KorSurface8::Format() const {
    switch (m_kind) {
    case KIND_TEXTURE_LEVEL: return m_pTexture->Format();
    case KIND_IMAGE: return m_fi;
    case KIND_BACKBUFFER: return KorFormat_Color(m_pDevice->BackBufferFormat());
    default: return nullptr;
    }
}

HRESULT KorSurface8::GetDesc(D3DSURFACE_DESC* d) {
    if (!d)
        return D3DERR_INVALIDCALL;
    if (m_kind == KIND_TEXTURE_LEVEL)
        return m_pTexture->GetLevelDesc(m_level, d);
    d->Type = D3DRTYPE_SURFACE;
    d->Width = Width();
    d->Height = Height();
    d->MultiSampleType = D3DMULTISAMPLE_NONE;
    if (m_kind == KIND_IMAGE) {
        d->Format = m_fi->format;
        d->Usage = 0;
        d->Pool = D3DPOOL_SYSTEMMEM;
        d->Size = (UINT)m_bits.size();
        return D3D_OK;
    }
    d->Pool = D3DPOOL_DEFAULT;
    if (m_kind == KIND_BACKBUFFER) {
        d->Format = m_pDevice->BackBufferFormat();
        d->Usage = D3DUSAGE_RENDERTARGET;
        d->Size = d->Width * d->Height * Format()->nBytes;
    } else {
        d->Format = m_pDevice->DepthFormat();
        d->Usage = D3DUSAGE_DEPTHSTENCIL;
        // D16 takes 2 bytes a pixel and other depth formats count as 4, so 640 by 480 in D16 gives
        // 614400.
        d->Size = d->Width * d->Height * (d->Format == D3DFMT_D16 ? 2 : 4);
    }
    return D3D_OK;
}

HRESULT KorSurface8::LockRect(D3DLOCKED_RECT* lr, CONST RECT* r, DWORD Flags) {
    if (!lr)
        return D3DERR_INVALIDCALL;
    switch (m_kind) {
    case KIND_TEXTURE_LEVEL:
        return m_pTexture->LockRect(m_level, lr, r, Flags);
    case KIND_DEPTH:
        return D3DERR_INVALIDCALL;  // depth formats of this device are not lockable
    case KIND_BACKBUFFER:
        if (!m_pDevice->BackBufferLockable())
            return D3DERR_INVALIDCALL;
        break;
    default:
        break;
    }
    UINT w = Width(), h = Height();
    // A refused second lock has to return before m_lockRect changes, because UnlockRect writes
    // back the rectangle stored by the first.
    if (m_bLocked || !RectInside(r, w, h))
        return D3DERR_INVALIDCALL;
    const UINT bpp = Format()->nBytes, pitch = w * bpp;
    m_lockRect = r ? *r : RECT{0, 0, (LONG)w, (LONG)h};
    if (m_kind == KIND_BACKBUFFER) {
        // The locked copy holds the whole back buffer; it is read now and written back at unlock.
        m_bits.resize((size_t)pitch * h);
        m_pDevice->ReadBackBuffer(RECT{0, 0, (LONG)w, (LONG)h}, m_bits.data(), pitch);
    }
    m_bLocked = true;
    m_bLockReadOnly = (Flags & D3DLOCK_READONLY) != 0;
    lr->Pitch = (INT)pitch;
    lr->pBits = m_bits.data() + (size_t)m_lockRect.top * pitch + (size_t)m_lockRect.left * bpp;
    return D3D_OK;
}

HRESULT KorSurface8::UnlockRect() {
    if (m_kind == KIND_TEXTURE_LEVEL)
        return m_pTexture->UnlockRect(m_level);
    if (!m_bLocked)
        return D3DERR_INVALIDCALL;
    m_bLocked = false;
    if (m_kind == KIND_BACKBUFFER) {
        // Only the locked rectangle goes back, taken from its place in the full-size copy. After a
        // read-only lock the copy is dropped unwritten.
        if (!m_bLockReadOnly)
            m_pDevice->WriteBackBuffer(m_lockRect,
                                       m_bits.data() + (size_t)m_lockRect.top * Width() * Format()->nBytes +
                                           (size_t)m_lockRect.left * Format()->nBytes,
                                       Width() * Format()->nBytes);
        m_bits.clear();
        // clear alone keeps the capacity, so this asks for the memory back. It is done for the
        // back buffer only, since an image surface's m_bits are its pixels.
        m_bits.shrink_to_fit();
    }
    return D3D_OK;
}

HRESULT KorSurface8::CopyTo(const RECT& src, KorSurface8* dst, LONG x, LONG y) {
    const KorFormatInfo* fi = Format();
    // No conversion is done: both surfaces must have the very same format entry, and depth buffers
    // are refused on either side.
    if (!fi || !dst || dst->Format() != fi || m_kind == KIND_DEPTH || dst->m_kind == KIND_DEPTH)
        return D3DERR_INVALIDCALL;
    if (!RectInside(&src, Width(), Height()))
        return D3DERR_INVALIDCALL;
    LONG w = src.right - src.left, h = src.bottom - src.top;
    // The copy does not stretch: a source of {8, 8, 24, 16} sent to (0, 4) fills {0, 4, 16, 12}.
    // RectInside also refuses a negative x or y.
    RECT d = {x, y, x + w, y + h};
    if (!RectInside(&d, dst->Width(), dst->Height()))
        return D3DERR_INVALIDCALL;
    const UINT bpp = fi->nBytes, rowBytes = (UINT)w * bpp;
    // The pixels pass through a packed buffer, so back buffer and memory surfaces combine freely
    // and overlapping rectangles within one surface copy correctly.
    std::vector<BYTE> rows((size_t)rowBytes * h);
    if (m_kind == KIND_BACKBUFFER) {
        m_pDevice->ReadBackBuffer(src, rows.data(), rowBytes);
    } else {
        const BYTE* p;
        UINT pitch;
        if (m_kind == KIND_TEXTURE_LEVEL) {
            KorTexLevel& l = m_pTexture->Levels()[m_level];
            p = l.bits.data(), pitch = l.pitch;
        } else {
            p = m_bits.data(), pitch = m_width * bpp;
        }
        for (LONG r = 0; r < h; ++r)
            memcpy(&rows[(size_t)r * rowBytes], p + (size_t)(src.top + r) * pitch + (size_t)src.left * bpp, rowBytes);
    }
    if (dst->m_kind == KIND_BACKBUFFER) {
        m_pDevice->WriteBackBuffer(d, rows.data(), rowBytes);
        return D3D_OK;
    }
    BYTE* q;
    UINT pitch;
    if (dst->m_kind == KIND_TEXTURE_LEVEL) {
        KorTexLevel& l = dst->m_pTexture->Levels()[dst->m_level];
        q = l.bits.data(), pitch = l.pitch;
        // Without this mark GlTexture would keep using the old pixels it had uploaded.
        l.bDirty = true;
    } else {
        q = dst->m_bits.data(), pitch = dst->m_width * bpp;
    }
    for (LONG r = 0; r < h; ++r)
        memcpy(q + (size_t)(y + r) * pitch + (size_t)x * bpp, &rows[(size_t)r * rowBytes], rowBytes);
    return D3D_OK;
}
