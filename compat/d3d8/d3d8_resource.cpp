// Reference counting, private data and the vertex and index buffers.
#include "compat/d3d8/d3d8_device.h"

#include <algorithm>
#include <cstring>

namespace {

// Has no general body, so each interface that KorResource is instantiated with needs a
// specialization here.
template <class I>
const GUID& IidOf();
template <>
const GUID& IidOf<IDirect3DTexture8>() {
    return IID_IDirect3DTexture8;
}
template <>
const GUID& IidOf<IDirect3DVertexBuffer8>() {
    return IID_IDirect3DVertexBuffer8;
}
template <>
const GUID& IidOf<IDirect3DIndexBuffer8>() {
    return IID_IDirect3DIndexBuffer8;
}

}  // namespace

// ---- private data ----

KorPrivateData::~KorPrivateData() {
    // An entry owns one reference to its interface, given back here or in Free.
    for (Entry& e : m_entries)
        if (e.pUnknown)
            e.pUnknown->Release();
}

HRESULT KorPrivateData::Set(REFGUID guid, const void* data, DWORD size, DWORD flags) {
    if (!data && size)
        return D3DERR_INVALIDCALL;
    IUnknown* unk = nullptr;
    if (flags & D3DSPD_IUNKNOWN) {
        if (size != sizeof(IUnknown*) || !data)
            return D3DERR_INVALIDCALL;
        memcpy(&unk, data, sizeof(unk));
        if (unk)
            unk->AddRef();
    }
    // Removing the old entry first keeps at most one entry per GUID. It happens after the AddRef
    // above, so storing the same object again cannot drop its last reference in between.
    Free(guid);
    Entry e;
    e.guid = guid;
    e.bytes.assign((const BYTE*)data, (const BYTE*)data + size);
    e.pUnknown = unk;
    m_entries.push_back(std::move(e));
    return D3D_OK;
}

// A null data pointer just asks for the size. A buffer that is too small gets the needed size and
// D3DERR_MOREDATA; neither path takes a reference.
HRESULT KorPrivateData::Get(REFGUID guid, void* data, DWORD* size) {
    if (!size)
        return D3DERR_INVALIDCALL;
    for (Entry& e : m_entries) {
        if (!IsEqualGUID(e.guid, guid))
            continue;
        DWORD n = (DWORD)e.bytes.size();
        if (!data) {
            *size = n;
            return D3D_OK;
        }
        if (*size < n) {
            *size = n;
            return D3DERR_MOREDATA;
        }
        // The caller receives a reference of its own and must release it.
        if (e.pUnknown)
            e.pUnknown->AddRef();
        memcpy(data, e.bytes.data(), n);
        *size = n;
        return D3D_OK;
    }
    return D3DERR_NOTFOUND;
}

HRESULT KorPrivateData::Free(REFGUID guid) {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (!IsEqualGUID(m_entries[i].guid, guid))
            continue;
        if (m_entries[i].pUnknown)
            m_entries[i].pUnknown->Release();
        m_entries.erase(m_entries.begin() + (ptrdiff_t)i);
        return D3D_OK;
    }
    return D3DERR_NOTFOUND;
}

// ---- reference counts ----

KorResourceCore::KorResourceCore(KorDevice8* device, D3DRESOURCETYPE type, D3DPOOL pool, DWORD usage)
    : m_pDevice(device), m_type(type), m_pool(pool), m_usage(usage) {
    m_pDevice->AddRef();
    m_pDevice->ResourceCreated(this);
}

// Only unregisters the resource. The device reference taken in the constructor is given back by
// ExternalRelease, not here.
KorResourceCore::~KorResourceCore() {
    m_pDevice->ResourceDestroyed(this);
}

ULONG KorResourceCore::ExternalAddRef() {
    return ++m_nRef;
}

ULONG KorResourceCore::ExternalRelease() {
    // An extra release is ignored, so the count cannot wrap below zero.
    if (m_nRef == 0)
        return 0;
    ULONG n = --m_nRef;
    if (n == 0) {
        // Kept in a local because the members are gone after the delete. The device is released
        // last, as the destructor still calls into it and this may be its final reference.
        KorDevice8* device = m_pDevice;
        // A resource the device still binds lives on until it is unbound; its device
        // reference is given back now, as the caller no longer holds the resource.
        if (m_nBind == 0)
            delete this;
        device->Release();
    }
    return n;
}

void KorResourceCore::BindRelease() {
    // The object dies when both counts are zero, whichever reaches it last. The device is not
    // released here, since ExternalRelease did that when the outside count ran out.
    if (m_nBind && --m_nBind == 0 && m_nRef == 0)
        delete this;
}

template <class I>
HRESULT KorResource<I>::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    // The base texture interface is granted to textures only; buffers answer E_NOINTERFACE for it.
    if (IsEqualGUID(riid, IidOf<I>()) || IsEqualGUID(riid, IID_IDirect3DResource8) ||
        IsEqualGUID(riid, kIidUnknown) ||
        (IsEqualGUID(riid, IID_IDirect3DBaseTexture8) && Type() == D3DRTYPE_TEXTURE)) {
        *ppv = static_cast<I*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

template <class I>
HRESULT KorResource<I>::GetDevice(IDirect3DDevice8** ppDevice) {
    if (!ppDevice)
        return D3DERR_INVALIDCALL;
    *ppDevice = Device();
    // The returned pointer carries a reference that the caller must release.
    Device()->AddRef();
    return D3D_OK;
}

template <class I>
DWORD KorResource<I>::SetPriority(DWORD p) {
    // Only managed resources have a priority.
    if (Pool() != D3DPOOL_MANAGED)
        return 0;
    DWORD old = m_priority;
    m_priority = p;
    return old;
}

// The member templates are defined in this file, so other files link against these instantiations.
// A new resource interface needs a line here as well as an IidOf specialization.
template class KorResource<IDirect3DTexture8>;
template class KorResource<IDirect3DVertexBuffer8>;
template class KorResource<IDirect3DIndexBuffer8>;

// ---- buffers ----

KorBufferCore::KorBufferCore(UINT size) : m_bytes(size) {
    // One counter serves vertex and index buffers alike, so a serial tells a new buffer from a
    // deleted one at the same address. Numbering starts at 1.
    static uint64_t s_nextSerial = 1;
    m_serial = s_nextSerial++;
}

HRESULT KorBufferCore::LockRange(UINT offset, UINT size, BYTE** ppData, DWORD flags, DWORD usage) {
    if (!ppData)
        return D3DERR_INVALIDCALL;
    *ppData = nullptr;
    UINT total = Size();
    // The sum is taken in 64 bits, so an offset of 100 with a size of 0xFFFFFFFF is refused rather
    // than wrapping to 99.
    if (offset > total || (uint64_t)offset + size > total)
        return D3DERR_INVALIDCALL;
    // A size of 0 means the rest of the buffer: offset 64 of 256 bytes locks 192.
    if (size == 0)
        size = total - offset;
    // The caller writes through a raw pointer that cannot be watched, so the whole locked range
    // counts as changed. A read-only lock leaves the range and version alone and causes no upload.
    if (!(flags & D3DLOCK_READONLY)) {
        MarkDirty(offset, offset + size);
        if ((flags & D3DLOCK_DISCARD) && (usage & D3DUSAGE_DYNAMIC))
            m_bDiscardPending = true;
    }
    ++m_nLocks;
    *ppData = m_bytes.data() + offset;
    return D3D_OK;
}

HRESULT KorBufferCore::UnlockRange() {
    if (m_nLocks == 0)
        return D3DERR_INVALIDCALL;
    --m_nLocks;
    return D3D_OK;
}

// Keeps one half-open span covering all changes since the last upload: 0 to 16 and then 64 to 80
// becomes 0 to 80.
void KorBufferCore::MarkDirty(UINT lo, UINT hi) {
    if (lo >= hi)
        return;
    // An empty span is replaced, not merged, or its low bound of 0 would stretch the new range
    // down to the start.
    if (m_dirtyLo >= m_dirtyHi) {
        m_dirtyLo = lo, m_dirtyHi = hi;
    } else {
        m_dirtyLo = std::min(m_dirtyLo, lo);
        m_dirtyHi = std::max(m_dirtyHi, hi);
    }
    // MaxIndexAll compares this number to learn that its cached result is out of date.
    ++m_version;
}

// Uploads lazily, so several locks between draws cost one transfer. It needs a current GL context
// and leaves the buffer bound to target. A system memory or empty buffer has no GL object and
// yields 0.
GLuint KorBufferCore::GlBuffer(GLenum target, D3DPOOL pool, DWORD usage) {
    if (pool == D3DPOOL_SYSTEMMEM || m_bytes.empty())
        return 0;
    if (!m_glBuffer) {
        g_Gl.GenBuffers(1, &m_glBuffer);
        m_bGlSized = false;
    }
    g_Gl.BindBuffer(target, m_glBuffer);
    GLenum hint = (usage & D3DUSAGE_DYNAMIC) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    if (!m_bGlSized || m_bDiscardPending) {
        // A discarded buffer gets new storage, so a draw still reading the old one never waits.
        g_Gl.BufferData(target, (GLsizeiptr)m_bytes.size(), m_bytes.data(), hint);
        m_bGlSized = true;
    } else if (m_dirtyLo < m_dirtyHi) {
        g_Gl.BufferSubData(target, m_dirtyLo, m_dirtyHi - m_dirtyLo, m_bytes.data() + m_dirtyLo);
    }
    // Either upload path has now brought the GL copy level with m_bytes, so the pending marks can
    // go.
    m_dirtyLo = m_dirtyHi = 0;
    m_bDiscardPending = false;
    return m_glBuffer;
}

// The bytes in m_bytes stay, so a later GlBuffer call can create the object again and fill it
// completely.
void KorBufferCore::ReleaseGl() {
    if (m_glBuffer)
        g_Gl.DeleteBuffers(1, &m_glBuffer);
    m_glBuffer = 0;
    m_bGlSized = false;
}

KorVertexBuffer8::KorVertexBuffer8(KorDevice8* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool)
    : KorResource<IDirect3DVertexBuffer8>(device, D3DRTYPE_VERTEXBUFFER, pool, usage), KorBufferCore(length),
      m_fvf(fvf) {}

KorVertexBuffer8::~KorVertexBuffer8() {
    // Deleting a GL buffer needs the device's context to be current. Device() is still usable here
    // because the base parts are destroyed after this body.
    Device()->MakeCurrent();
    ReleaseGl();
}

HRESULT KorVertexBuffer8::Lock(UINT OffsetToLock, UINT SizeToLock, BYTE** ppbData, DWORD Flags) {
    return LockRange(OffsetToLock, SizeToLock, ppbData, Flags, Usage());
}

HRESULT KorVertexBuffer8::GetDesc(D3DVERTEXBUFFER_DESC* d) {
    if (!d)
        return D3DERR_INVALIDCALL;
    d->Format = D3DFMT_VERTEXDATA;
    d->Type = D3DRTYPE_VERTEXBUFFER;
    d->Usage = Usage();
    d->Pool = Pool();
    d->Size = Size();
    d->FVF = m_fvf;
    return D3D_OK;
}

KorIndexBuffer8::KorIndexBuffer8(KorDevice8* device, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool)
    : KorResource<IDirect3DIndexBuffer8>(device, D3DRTYPE_INDEXBUFFER, pool, usage), KorBufferCore(length),
      m_format(format) {}

KorIndexBuffer8::~KorIndexBuffer8() {
    Device()->MakeCurrent();
    ReleaseGl();
}

HRESULT KorIndexBuffer8::Lock(UINT OffsetToLock, UINT SizeToLock, BYTE** ppbData, DWORD Flags) {
    return LockRange(OffsetToLock, SizeToLock, ppbData, Flags, Usage());
}

HRESULT KorIndexBuffer8::GetDesc(D3DINDEXBUFFER_DESC* d) {
    if (!d)
        return D3DERR_INVALIDCALL;
    d->Format = m_format;
    d->Type = D3DRTYPE_INDEXBUFFER;
    d->Usage = Usage();
    d->Pool = Pool();
    d->Size = Size();
    return D3D_OK;
}

// Does no range check: first + count must lie within the buffer, counted in indices. Indices 3, 9,
// 4 give 9, and a count of 0 gives 0.
UINT KorIndexBuffer8::MaxIndex(UINT first, UINT count) {
    UINT m = 0;
    if (m_format == D3DFMT_INDEX32) {
        const uint32_t* p = reinterpret_cast<const uint32_t*>(m_bytes.data()) + first;
        for (UINT i = 0; i < count; ++i)
            m = std::max<UINT>(m, p[i]);
    } else {
        const uint16_t* p = reinterpret_cast<const uint16_t*>(m_bytes.data()) + first;
        for (UINT i = 0; i < count; ++i)
            m = std::max<UINT>(m, p[i]);
    }
    return m;
}

UINT KorIndexBuffer8::MaxIndexAll() {
    // The scan over the whole buffer runs again only after MarkDirty has raised the version, so
    // repeated draws from an unchanged buffer reuse the result.
    if (m_maxVersion != m_version) {
        m_maxAll = MaxIndex(0, Size() / IndexSize());
        m_maxVersion = m_version;
    }
    return m_maxAll;
}
