// The mesh and buffer objects: creation, drawing by attribute, cloning into another
// vertex format, and normals recomputed from the faces.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>

#include "platform/d3dx/d3dx_mesh_local.h"

namespace {

// IUnknown for the objects made here: every interface id answers the object itself.
template <class Derived, class Iface>
class KorxUnknown : public Iface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        *ppv = this;
        // The pointer handed out carries its own reference, which the caller must release.
        AddRef();
        return S_OK;
    }
    // The count is a plain integer without interlocking, so threads sharing an object must
    // serialise their AddRef and Release calls.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG n = --m_refs;
        // The cast makes delete run the derived destructor, though the interface's own is not
        // relied on to be virtual. Derived must therefore be the class that inherits from this
        // template. The count was saved in n because m_refs no longer exists after the delete.
        if (n == 0)
            delete static_cast<Derived*>(this);
        return n;
    }

private:
    // A new object already belongs to its creator: the create functions pass this first reference
    // on without AddRef, and a single Release destroys a half-built mesh.
    ULONG m_refs = 1;
};

class KorxBuffer final : public KorxUnknown<KorxBuffer, ID3DXBuffer> {
public:
    // Takes ownership of data, which must come from the malloc family because the destructor calls
    // free.
    KorxBuffer(void* data, DWORD size) : m_data(data), m_size(size) {}
    ~KorxBuffer() { free(m_data); }
    LPVOID STDMETHODCALLTYPE GetBufferPointer() override { return m_data; }
    DWORD STDMETHODCALLTYPE GetBufferSize() override { return m_size; }

private:
    void* m_data;
    DWORD m_size;
};

// Index and vertex buffers have separate option bits for the same properties, so the caller passes
// the three masks for the buffer it is creating. The properties are independent and may combine.
DWORD Usage(DWORD options, DWORD writeOnly, DWORD dynamic, DWORD software) {
    DWORD usage = 0;
    if (options & writeOnly)
        usage |= D3DUSAGE_WRITEONLY;
    if (options & dynamic)
        usage |= D3DUSAGE_DYNAMIC;
    if (options & software)
        usage |= D3DUSAGE_SOFTWAREPROCESSING;
    return usage;
}

// A buffer lives in exactly one pool, so the order of the tests decides: system memory wins over
// managed when both bits are set, and neither bit means the default pool.
D3DPOOL Pool(DWORD options, DWORD systemMem, DWORD managed) {
    if (options & systemMem)
        return D3DPOOL_SYSTEMMEM;
    if (options & managed)
        return D3DPOOL_MANAGED;
    return D3DPOOL_DEFAULT;
}

// korx_mesh_create fills the public fields directly. The methods use the device and buffers
// without null checks, so a mesh may be handed out only after all of them are set.
class KorxMesh final : public KorxUnknown<KorxMesh, ID3DXMesh> {
public:
    // Kept as passed in. Its D3DXMESH_32BIT bit is what readers of the index buffer use to tell
    // the index width.
    DWORD m_options = 0;
    DWORD m_fvf = 0;
    DWORD m_nVertices = 0;
    DWORD m_nFaces = 0;
    IDirect3DDevice8* m_device = nullptr;     // one reference held
    IDirect3DVertexBuffer8* m_vb = nullptr;
    IDirect3DIndexBuffer8* m_ib = nullptr;
    DWORD* m_attributes = nullptr;            // one per face

    // The null checks matter because Release also tears down a mesh whose creation stopped
    // halfway.
    ~KorxMesh() {
        if (m_vb)
            m_vb->Release();
        if (m_ib)
            m_ib->Release();
        if (m_device)
            m_device->Release();
        free(m_attributes);
    }

    // Draws each run of consecutive faces with this attribute in one call. For attributes 0 0 1 0
    // and AttribId 0 it draws two faces from index 0, then one face from index 9. Sorted
    // attributes therefore need the fewest calls, and an attribute that no face has draws nothing
    // and returns S_OK.
    HRESULT STDMETHODCALLTYPE DrawSubset(DWORD AttribId) override {
        // Direct3D 8 accepts an FVF code in place of a shader handle, which selects fixed-function
        // vertex processing.
        m_device->SetVertexShader(m_fvf);
        m_device->SetStreamSource(0, m_vb, korx_fvf_size(m_fvf));
        m_device->SetIndices(m_ib, 0);
        HRESULT hr = S_OK;
        DWORD face = 0;
        while (face < m_nFaces) {
            if (m_attributes[face] != AttribId) {
                face++;
                continue;
            }
            DWORD first = face;
            while (face < m_nFaces && m_attributes[face] == AttribId)
                face++;
            // The start is counted in indices, three to a face, while the last argument counts
            // faces. Any vertex may be referenced, so the range covers the whole buffer.
            hr = m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, m_nVertices, 3 * first, face - first);
            if (FAILED(hr))
                return hr;
        }
        return hr;
    }
    DWORD STDMETHODCALLTYPE GetNumFaces() override { return m_nFaces; }
    DWORD STDMETHODCALLTYPE GetNumVertices() override { return m_nVertices; }
    DWORD STDMETHODCALLTYPE GetFVF() override { return m_fvf; }
    HRESULT STDMETHODCALLTYPE GetDeclaration(DWORD*) override { return E_NOTIMPL; }
    DWORD STDMETHODCALLTYPE GetOptions() override { return m_options; }
    HRESULT STDMETHODCALLTYPE GetDevice(LPDIRECT3DDEVICE8* ppDevice) override {
        if (!ppDevice)
            return D3DERR_INVALIDCALL;
        *ppDevice = m_device;
        m_device->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CloneMeshFVF(DWORD Options, DWORD FVF, LPDIRECT3DDEVICE8 pD3DDevice,
                                           LPD3DXMESH* ppCloneMesh) override;
    HRESULT STDMETHODCALLTYPE CloneMesh(DWORD, CONST DWORD*, LPDIRECT3DDEVICE8, LPD3DXMESH* ppCloneMesh) override {
        if (ppCloneMesh)
            *ppCloneMesh = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetVertexBuffer(LPDIRECT3DVERTEXBUFFER8* ppVB) override {
        if (!ppVB)
            return D3DERR_INVALIDCALL;
        *ppVB = m_vb;
        m_vb->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetIndexBuffer(LPDIRECT3DINDEXBUFFER8* ppIB) override {
        if (!ppIB)
            return D3DERR_INVALIDCALL;
        *ppIB = m_ib;
        m_ib->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE LockVertexBuffer(DWORD Flags, BYTE** ppData) override {
        // Offset 0 with size 0 locks the entire buffer.
        return m_vb->Lock(0, 0, ppData, Flags);
    }
    HRESULT STDMETHODCALLTYPE UnlockVertexBuffer() override { return m_vb->Unlock(); }
    HRESULT STDMETHODCALLTYPE LockIndexBuffer(DWORD Flags, BYTE** ppData) override {
        return m_ib->Lock(0, 0, ppData, Flags);
    }
    HRESULT STDMETHODCALLTYPE UnlockIndexBuffer() override { return m_ib->Unlock(); }
    // No table is kept, so the size reported is zero and DrawSubset scans the per-face attributes
    // instead.
    HRESULT STDMETHODCALLTYPE GetAttributeTable(D3DXATTRIBUTERANGE*, DWORD* pAttribTableSize) override {
        if (pAttribTableSize)
            *pAttribTableSize = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ConvertPointRepsToAdjacency(CONST DWORD*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ConvertAdjacencyToPointReps(CONST DWORD*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GenerateAdjacency(FLOAT, DWORD*) override { return E_NOTIMPL; }
    // Hands out the live array rather than a copy. Writes take effect at once, unlocking has
    // nothing to do, and the pointer lasts only as long as the mesh.
    HRESULT STDMETHODCALLTYPE LockAttributeBuffer(DWORD, DWORD** ppData) override {
        if (!ppData)
            return D3DERR_INVALIDCALL;
        *ppData = m_attributes;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnlockAttributeBuffer() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Optimize(DWORD, CONST DWORD*, DWORD*, DWORD*, LPD3DXBUFFER*,
                                       LPD3DXMESH* ppOptMesh) override {
        if (ppOptMesh)
            *ppOptMesh = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE OptimizeInplace(DWORD, CONST DWORD*, DWORD*, DWORD*, LPD3DXBUFFER*) override {
        return E_NOTIMPL;
    }
};

// i counts indices, not bytes. memcpy lets the source have any alignment, and 16-bit values are
// widened so that callers handle one type.
uint32_t ReadIndex(const BYTE* indices, bool wide, size_t i) {
    if (wide) {
        uint32_t v;
        memcpy(&v, indices + 4 * i, 4);
        return v;
    }
    uint16_t v;
    memcpy(&v, indices + 2 * i, 2);
    return v;
}

// The index 65537 would be stored as 1 in the narrow form. Indices below the vertex count are
// unaffected, since korx_mesh_create allows at most 65535 vertices with 16-bit indices.
void WriteIndex(BYTE* indices, bool wide, size_t i, uint32_t v) {
    if (wide) {
        memcpy(indices + 4 * i, &v, 4);
    } else {
        uint16_t s = (uint16_t)v;  // a 16-bit copy keeps the low half
        memcpy(indices + 2 * i, &s, 2);
    }
}

// Copies what both formats hold of one vertex into a zeroed destination vertex.
void CloneVertex(const BYTE* src, const KorxFvfLayout& from, BYTE* dst, const KorxFvfLayout& to) {
    // Only the shared leading bytes are copied: going from a 16-byte position to a 12-byte one
    // drops the last float, and the reverse leaves it zero.
    UINT position = from.nPosition < to.nPosition ? from.nPosition : to.nPosition;
    memcpy(dst, src, position);
    if (from.normal >= 0 && to.normal >= 0)
        memcpy(dst + to.normal, src + from.normal, 12);
    // Diffuse is the one part that does not stay zero when the source lacks it: zero would mean
    // transparent black, so opaque white is written.
    if (to.diffuse >= 0) {
        DWORD white = 0xFFFFFFFFu;
        memcpy(dst + to.diffuse, from.diffuse >= 0 ? src + from.diffuse : (const BYTE*)&white, 4);
    }
    if (from.specular >= 0 && to.specular >= 0)
        memcpy(dst + to.specular, src + from.specular, 4);
    // All texture sets are copied as one run of bytes. A source with 8 bytes fills the first half
    // of a 16-byte destination and leaves the rest zero.
    if (from.texCoords >= 0 && to.texCoords >= 0)
        memcpy(dst + to.texCoords, src + from.texCoords, from.nTexBytes < to.nTexBytes ? from.nTexBytes : to.nTexBytes);
}

HRESULT KorxMesh::CloneMeshFVF(DWORD Options, DWORD FVF, LPDIRECT3DDEVICE8 pD3DDevice, LPD3DXMESH* ppCloneMesh) {
    if (!ppCloneMesh || !pD3DDevice)
        return D3DERR_INVALIDCALL;
    *ppCloneMesh = nullptr;
    ID3DXMesh* clone = nullptr;
    // The clone has the same face and vertex counts, so indices carry over unchanged. Asking for
    // 16-bit indices on a mesh with more than 65535 vertices fails here, before anything is
    // copied.
    HRESULT hr = korx_mesh_create(m_nFaces, m_nVertices, Options, FVF, pD3DDevice, &clone);
    if (FAILED(hr))
        return hr;

    KorxFvfLayout from = korx_fvf_layout(m_fvf), to = korx_fvf_layout(FVF);
    BYTE *src = nullptr, *dst = nullptr;
    hr = LockVertexBuffer(D3DLOCK_READONLY, &src);
    if (SUCCEEDED(hr)) {
        hr = clone->LockVertexBuffer(0, &dst);
        if (SUCCEEDED(hr)) {
            // CloneVertex skips parts the source lacks, so without this they would hold whatever
            // the new buffer contained.
            memset(dst, 0, (size_t)m_nVertices * to.nSize);
            for (DWORD v = 0; v < m_nVertices; ++v)
                CloneVertex(src + (size_t)v * from.nSize, from, dst + (size_t)v * to.nSize, to);
            clone->UnlockVertexBuffer();
        }
        // The source lock is undone even when locking the clone failed.
        UnlockVertexBuffer();
    }
    if (SUCCEEDED(hr)) {
        hr = LockIndexBuffer(D3DLOCK_READONLY, &src);
        if (SUCCEEDED(hr)) {
            hr = clone->LockIndexBuffer(0, &dst);
            if (SUCCEEDED(hr)) {
                // Each side's width comes from its own options, so the copy can widen or narrow
                // the indices.
                bool srcWide = (m_options & D3DXMESH_32BIT) != 0, dstWide = (Options & D3DXMESH_32BIT) != 0;
                for (size_t i = 0; i < (size_t)m_nFaces * 3; ++i)
                    WriteIndex(dst, dstWide, i, ReadIndex(src, srcWide, i));
                clone->UnlockIndexBuffer();
            }
            UnlockIndexBuffer();
        }
    }
    if (FAILED(hr)) {
        // Drops the clone's only reference. The caller's pointer is still null because it is set
        // only at the very end.
        clone->Release();
        return hr;
    }
    DWORD* attributes = nullptr;
    // The result needs no check: the clone is a KorxMesh, whose lock fails only for a null
    // pointer.
    clone->LockAttributeBuffer(0, &attributes);
    memcpy(attributes, m_attributes, (size_t)m_nFaces * sizeof(DWORD));
    clone->UnlockAttributeBuffer();
    *ppCloneMesh = clone;
    return S_OK;
}

}  // namespace

// Walks the parts in the order Direct3D stores them, with at as the running byte offset. Position,
// normal and one plain texture set give nPosition 12, normal 12, texCoords 24, nTexBytes 8 and
// nSize 32, with the absent parts at -1.
KorxFvfLayout korx_fvf_layout(DWORD fvf) {
    static const UINT kPosition[8] = {0, 12, 16, 16, 20, 24, 28, 32};  // by D3DFVF_POSITION_MASK >> 1
    // Indexed by the two-bit size code of a texture set. Code 0 stands for two floats, which is
    // why 8 comes first and the single float last.
    static const UINT kTexBytes[4] = {8, 12, 16, 4};
    KorxFvfLayout l{};
    l.nPosition = kPosition[(fvf & D3DFVF_POSITION_MASK) >> 1];
    UINT at = l.nPosition;
    // Each call advances at, so the calls below must stay in storage order. Absence is -1 rather
    // than 0, so users test for an offset of at least 0.
    auto part = [&at](bool present, UINT bytes) {
        if (!present)
            return -1;
        int offset = (int)at;
        at += bytes;
        return offset;
    };
    l.normal = part((fvf & D3DFVF_NORMAL) != 0, 12);
    l.pointSize = part((fvf & D3DFVF_PSIZE) != 0, 4);
    l.diffuse = part((fvf & D3DFVF_DIFFUSE) != 0, 4);
    l.specular = part((fvf & D3DFVF_SPECULAR) != 0, 4);
    UINT sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    l.texCoords = sets ? (int)at : -1;
    for (UINT i = 0; i < sets; ++i) {
        // Sets from the ninth on count as two floats. The test also keeps the shift below 32,
        // beyond which it would be undefined.
        UINT code = i < 8 ? (fvf >> (16 + 2 * i)) & 3 : 0;  // only eight sets have size bits
        l.nTexBytes += kTexBytes[code];
    }
    l.nSize = at + l.nTexBytes;
    return l;
}

HRESULT korx_mesh_create(DWORD faces, DWORD vertices, DWORD options, DWORD fvf, IDirect3DDevice8* device,
                         ID3DXMesh** out) {
    *out = nullptr;
    if (faces == 0 || vertices == 0 || !device)
        return D3DERR_INVALIDCALL;
    bool wide = (options & D3DXMESH_32BIT) != 0;
    // With this limit the highest 16-bit index in use is 65534, so 0xFFFF never names a vertex.
    if (!wide && vertices > 65535)
        return D3DERR_INVALIDCALL;
    // Computed in 64 bits so that the limit test sees the true size: 400,000,000 faces with wide
    // indices need 4,800,000,000 bytes, which would wrap to 505,032,704 in 32 bits.
    uint64_t ibLength = (uint64_t)faces * 3 * (wide ? 4 : 2);
    uint64_t vbLength = (uint64_t)vertices * korx_fvf_size(fvf);
    if (ibLength > UINT32_MAX || vbLength > UINT32_MAX || (uint64_t)faces * sizeof(DWORD) > SIZE_MAX)
        return E_OUTOFMEMORY;

    KorxMesh* mesh = new (std::nothrow) KorxMesh;
    if (!mesh)
        return E_OUTOFMEMORY;
    // Zeroed memory puts every face in attribute 0 until someone writes the array.
    mesh->m_attributes = (DWORD*)calloc(faces, sizeof(DWORD));
    if (!mesh->m_attributes) {
        mesh->Release();
        return E_OUTOFMEMORY;
    }
    mesh->m_options = options;
    mesh->m_fvf = fvf;
    mesh->m_nVertices = vertices;
    mesh->m_nFaces = faces;

    HRESULT hr = device->CreateIndexBuffer(
        (UINT)ibLength,
        Usage(options, D3DXMESH_IB_WRITEONLY, D3DXMESH_IB_DYNAMIC, D3DXMESH_IB_SOFTWAREPROCESSING),
        wide ? D3DFMT_INDEX32 : D3DFMT_INDEX16, Pool(options, D3DXMESH_IB_SYSTEMMEM, D3DXMESH_IB_MANAGED),
        &mesh->m_ib);
    if (SUCCEEDED(hr))
        hr = device->CreateVertexBuffer(
            (UINT)vbLength,
            Usage(options, D3DXMESH_VB_WRITEONLY, D3DXMESH_VB_DYNAMIC, D3DXMESH_VB_SOFTWAREPROCESSING), fvf,
            Pool(options, D3DXMESH_VB_SYSTEMMEM, D3DXMESH_VB_MANAGED), &mesh->m_vb);
    if (FAILED(hr)) {
        // m_device is still null here, so the destructor releases whichever buffers exist but not
        // a device reference that was never taken.
        mesh->Release();
        return hr;
    }
    // Balances the Release in the destructor, so the device outlives the mesh.
    device->AddRef();
    mesh->m_device = device;
    *out = mesh;
    return S_OK;
}

HRESULT korx_buffer_create(size_t size, ID3DXBuffer** out) {
    *out = nullptr;
    if (size > UINT32_MAX)
        return E_OUTOFMEMORY;
    // Calling calloc with size 0 may return null, which would look like a failure. One byte is
    // allocated instead, while GetBufferSize still reports 0.
    void* data = calloc(size ? size : 1, 1);
    if (!data)
        return E_OUTOFMEMORY;
    KorxBuffer* buffer = new (std::nothrow) KorxBuffer(data, (DWORD)size);
    if (!buffer) {
        // No KorxBuffer owns the memory yet, so it has to be freed by hand.
        free(data);
        return E_OUTOFMEMORY;
    }
    *out = buffer;
    return S_OK;
}

// Adds each face's cross product to its three vertices and then normalises the sums. It uses only
// the mesh interface, and the vertex format must already have room for normals.
HRESULT WINAPI D3DXComputeNormals(LPD3DXBASEMESH pMesh) {
    if (!pMesh || !(pMesh->GetFVF() & D3DFVF_NORMAL))
        return D3DERR_INVALIDCALL;
    KorxFvfLayout l = korx_fvf_layout(pMesh->GetFVF());
    DWORD nVertices = pMesh->GetNumVertices(), nFaces = pMesh->GetNumFaces();
    bool wide = (pMesh->GetOptions() & D3DXMESH_32BIT) != 0;
    BYTE *vertices = nullptr, *indices = nullptr;
    HRESULT hr = pMesh->LockVertexBuffer(D3DLOCK_NOSYSLOCK, &vertices);
    if (FAILED(hr))
        return hr;
    hr = pMesh->LockIndexBuffer(D3DLOCK_NOSYSLOCK, &indices);
    if (FAILED(hr)) {
        pMesh->UnlockVertexBuffer();
        return hr;
    }
    // Goes through memcpy because the bytes carry no alignment promise; the position is at the
    // start of the vertex.
    auto position = [&](uint32_t v) {
        D3DXVECTOR3 p;
        memcpy(&p, vertices + (size_t)v * l.nSize, sizeof(p));
        return p;
    };
    auto normal = [&](uint32_t v) { return vertices + (size_t)v * l.nSize + l.normal; };
    D3DXVECTOR3 zero(0, 0, 0);
    // The sums build up in the vertex buffer itself, so the old normals must be cleared first.
    for (DWORD v = 0; v < nVertices; ++v)
        memcpy(normal(v), &zero, sizeof(zero));
    for (DWORD f = 0; f < nFaces; ++f) {
        uint32_t a = ReadIndex(indices, wide, 3 * (size_t)f), b = ReadIndex(indices, wide, 3 * (size_t)f + 1),
                 c = ReadIndex(indices, wide, 3 * (size_t)f + 2);
        if (a >= nVertices || b >= nVertices || c >= nVertices)
            continue;  // indices written by a caller may point anywhere
        D3DXVECTOR3 pa = position(a), pb = position(b), pc = position(c);
        // Both edges point toward a, and the two reversed signs cancel in the product. For a (0,
        // 0, 0), b (0, 1, 0) and c (1, 0, 0), n is (0, 0, -1): the normal points to the side from
        // which the corners run clockwise.
        D3DXVECTOR3 ab(pa.x - pb.x, pa.y - pb.y, pa.z - pb.z), ac(pa.x - pc.x, pa.y - pc.y, pa.z - pc.z), n;
        // The length of n is twice the triangle's area. Leaving it unnormalised makes large faces
        // weigh more in a shared vertex.
        korx_cross(&n, &ab, &ac);
        for (uint32_t v : {a, b, c}) {
            D3DXVECTOR3 sum;
            memcpy(&sum, normal(v), sizeof(sum));
            sum.x += n.x;
            sum.y += n.y;
            sum.z += n.z;
            memcpy(normal(v), &sum, sizeof(sum));
        }
    }
    for (DWORD v = 0; v < nVertices; ++v) {
        D3DXVECTOR3 n;
        memcpy(&n, normal(v), sizeof(n));
        // A vertex that no face uses, or whose face normals cancel out, ends with a zero normal
        // rather than a division by zero.
        D3DXVec3Normalize(&n, &n);
        memcpy(normal(v), &n, sizeof(n));
    }
    pMesh->UnlockIndexBuffer();
    pMesh->UnlockVertexBuffer();
    return S_OK;
}
