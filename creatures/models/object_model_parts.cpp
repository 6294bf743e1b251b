// X files into the device buffers of a model's parts: a static part keeps the mesh's
// 32-byte vertices and its indices, the tween part two key frames of positions and
// normals beside one texture-coordinate stream.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "creatures/models/object_models.h"
#include "platform/d3dx/d3dx8.h"
#include "platform/runtime/kor_path.h"

namespace {

// The vertex the loaders convert every mesh to: position, normal, one pair.
struct MeshVertex {
    float p[3];
    float n[3];
    float u, v;
};
static_assert(sizeof(MeshVertex) == 32, "the mesh vertex is 32 bytes");

const DWORD kMeshFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
// A 16-bit index reaches vertices 0 .. 65535; the vertex counter of the copy is 16
// bits as well, so a larger mesh cannot be kept whole.
const DWORD kMaxVertices = 65535;

template <class T>
void Release(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

void Widen(TO_Box* box, const float* p) {
    if (!box) return;
    for (int a = 0; a < 3; ++a) {
        if (p[a] < box->vMin[a]) box->vMin[a] = p[a];
        if (p[a] > box->vMax[a]) box->vMax[a] = p[a];
    }
}

// The mesh of the file in the 32-byte format with its normals recomputed; null when
// it does not load, cannot be converted or has too many vertices.
ID3DXMesh* LoadMesh(IDirect3DDevice8* device, const char* file) {
    ID3DXMesh* mesh = nullptr;
    if (FAILED(D3DXLoadMeshFromX(file, D3DXMESH_SYSTEMMEM, device, nullptr, nullptr, nullptr, &mesh)) || !mesh)
        return nullptr;
    ID3DXMesh* clone = nullptr;
    if (FAILED(mesh->CloneMeshFVF(D3DXMESH_SYSTEMMEM, kMeshFvf, device, &clone)) || !clone) {
        Release(mesh);
        return nullptr;
    }
    Release(mesh);
    D3DXComputeNormals(clone);
    if (clone->GetNumVertices() > kMaxVertices) Release(clone);
    return clone;
}

// Copies the mesh's faces (16-bit indices: the meshes are loaded without the 32-bit
// option) into out; false when the buffer cannot be locked.
bool CopyIndices(ID3DXMesh* mesh, uint16_t* out) {
    BYTE* in = nullptr;
    if (FAILED(mesh->LockIndexBuffer(D3DLOCK_READONLY, &in)) || !in) return false;
    memcpy(out, in, (size_t)mesh->GetNumFaces() * 3 * sizeof(uint16_t));
    mesh->UnlockIndexBuffer();
    return true;
}

// A write-only buffer of the mesh's faces in the pool; null when it cannot be made
// or filled.
IDirect3DIndexBuffer8* MakeIndices(IDirect3DDevice8* device, ID3DXMesh* mesh, DWORD usage, D3DPOOL pool) {
    IDirect3DIndexBuffer8* ib = nullptr;
    const UINT bytes = mesh->GetNumFaces() * 6;
    if (FAILED(device->CreateIndexBuffer(bytes, usage, D3DFMT_INDEX16, pool, &ib)) || !ib) return nullptr;
    BYTE* out = nullptr;
    if (FAILED(ib->Lock(0, bytes, &out, 0)) || !out) {
        Release(ib);
        return nullptr;
    }
    const bool ok = CopyIndices(mesh, reinterpret_cast<uint16_t*>(out));
    ib->Unlock();
    if (!ok) Release(ib);
    return ib;
}

IDirect3DVertexBuffer8* MakeVertices(IDirect3DDevice8* device, UINT bytes, DWORD usage, DWORD fvf, D3DPOOL pool,
                                     BYTE** data) {
    IDirect3DVertexBuffer8* vb = nullptr;
    *data = nullptr;
    if (FAILED(device->CreateVertexBuffer(bytes, usage, fvf, pool, &vb)) || !vb) return nullptr;
    if (FAILED(vb->Lock(0, bytes, data, 0)) || !*data) {
        Release(vb);
        *data = nullptr;
    }
    return vb;
}

bool FormatName(char* out, size_t size, const char* format, const char* model) {
    const int n = snprintf(out, size, format, model);
    return n >= 0 && (size_t)n < size;
}

}  // namespace

void TO_Box_Start(TO_Box* box) {
    for (int a = 0; a < 3; ++a) {
        box->vMin[a] = 10000.0f;
        box->vMax[a] = -10000.0f;
    }
}

int TO_LoadStatic(IDirect3DDevice8* device, const char* model, const char* format, const char* sceneFolder,
                  ModelPart* part, TO_Box* box) {
    char name[64];
    ID3DXMesh* mesh = nullptr;
    if (device && part && FormatName(name, sizeof name, format, model)) mesh = LoadMesh(device, name);
    if (!mesh) {
        KorDir_Set(sceneFolder);
        return 0;
    }
    const DWORD vertices = mesh->GetNumVertices();
    const DWORD faces = mesh->GetNumFaces();
    BYTE* in = nullptr;
    BYTE* out = nullptr;
    IDirect3DVertexBuffer8* vb =
        MakeVertices(device, vertices * 32, D3DUSAGE_WRITEONLY, kMeshFvf, D3DPOOL_MANAGED, &out);
    IDirect3DIndexBuffer8* ib = vb ? MakeIndices(device, mesh, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED) : nullptr;
    if (vb && ib && SUCCEEDED(mesh->LockVertexBuffer(D3DLOCK_READONLY, &in)) && in) {
        const MeshVertex* v = reinterpret_cast<const MeshVertex*>(in);
        for (DWORD i = 0; i < vertices; ++i) Widen(box, v[i].p);
        memcpy(out, in, vertices * 32);
        mesh->UnlockVertexBuffer();
    } else {
        Release(ib);
    }
    if (vb) vb->Unlock();
    if (!ib) Release(vb);
    Release(mesh);
    if (!vb) {
        KorDir_Set(sceneFolder);
        return 0;
    }
    part->pVB = vb;
    part->pIB = ib;
    part->nVertices = vertices;
    part->nFaces = faces;
    return 1;
}

int TO_LoadTween(IDirect3DDevice8* device, const char* model, const char* sceneFolder, ModelSet* models,
                 TO_Box* box) {
    char name1[64], name2[64];
    ID3DXMesh* a = nullptr;
    ID3DXMesh* b = nullptr;
    if (device && models && FormatName(name1, sizeof name1, "%s_a1.x", model) &&
        FormatName(name2, sizeof name2, "%s_a2.x", model)) {
        a = LoadMesh(device, name1);
        b = a ? LoadMesh(device, name2) : nullptr;
    }
    if (!a || !b) {
        Release(a);
        Release(b);
        KorDir_Set(sceneFolder);
        return 0;
    }
    const DWORD usage = D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING;
    const DWORD count = a->GetNumVertices();
    const DWORD countB = b->GetNumVertices();
    BYTE* k1 = nullptr;
    BYTE* k2 = nullptr;
    BYTE* uv = nullptr;
    BYTE* inA = nullptr;
    BYTE* inB = nullptr;
    IDirect3DVertexBuffer8* frame1 = MakeVertices(device, count * 24, usage, 0, D3DPOOL_SYSTEMMEM, &k1);
    IDirect3DVertexBuffer8* frame2 = MakeVertices(device, count * 24, usage, 0, D3DPOOL_SYSTEMMEM, &k2);
    IDirect3DVertexBuffer8* coords = MakeVertices(device, count * 8, usage, 0, D3DPOOL_SYSTEMMEM, &uv);
    IDirect3DIndexBuffer8* ib = MakeIndices(device, a, usage, D3DPOOL_SYSTEMMEM);
    bool ok = frame1 && frame2 && coords && ib;
    if (ok && SUCCEEDED(a->LockVertexBuffer(D3DLOCK_READONLY, &inA)) && inA) {
        if (SUCCEEDED(b->LockVertexBuffer(D3DLOCK_READONLY, &inB)) && inB) {
            const MeshVertex* va = reinterpret_cast<const MeshVertex*>(inA);
            const MeshVertex* vb = reinterpret_cast<const MeshVertex*>(inB);
            for (DWORD i = 0; i < count; ++i) {
                // A second frame with fewer vertices repeats the first frame's.
                const MeshVertex& p = va[i];
                const MeshVertex& q = i < countB ? vb[i] : va[i];
                Widen(box, p.p);
                Widen(box, q.p);
                memcpy(k1 + i * 24, &p, 24);
                memcpy(k2 + i * 24, &q, 24);
                memcpy(uv + i * 8, &p.u, 8);
            }
            b->UnlockVertexBuffer();
        } else {
            ok = false;
        }
        a->UnlockVertexBuffer();
    } else {
        ok = false;
    }
    for (IDirect3DVertexBuffer8* vb : {frame1, frame2, coords})
        if (vb) vb->Unlock();
    const DWORD faces = a->GetNumFaces();
    Release(a);
    Release(b);
    if (!ok) {
        Release(frame1);
        Release(frame2);
        Release(coords);
        Release(ib);
        KorDir_Set(sceneFolder);
        return 0;
    }
    models->apKeyFrame[0] = frame1;
    models->apKeyFrame[1] = frame2;
    models->pTweenUV = coords;
    models->pTweenIB = ib;
    models->nTweenVertices = count;
    models->nTweenFaces = faces;
    return 1;
}
