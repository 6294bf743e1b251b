// D3DXLoadMeshFromX: walks the frames and meshes of an X file, merges them into one
// mesh with the frame transforms applied, and hands out its materials.
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "platform/d3dx/d3dx_mesh_local.h"
#include "platform/d3dx/korx_xfile.h"

namespace {

// Frames nest at most this deep below the top level.
const int kMaxFrameDepth = 32;

// Holds every part whether or not the file supplies it. Missing parts stay zero, and FillMesh
// writes only those the merged format includes.
struct Vertex {
    float p[3];
    float n[3];
    float uv[2];
};

// Collects all Mesh objects of the file. Triangles index the merged vertices, not those of their
// own mesh. fvf is the union of the formats found, so a mesh without normals gets zero normals if
// another has them.
struct Merged {
    DWORD fvf = 0;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> triangles;   // three vertex numbers each
    std::vector<uint32_t> attributes;  // one per triangle
};

struct Material {
    D3DMATERIAL8 mat;
    std::string texture;
    // Kept apart from texture so that an empty name in the file still counts as a name.
    bool hasTexture;
};

// The words hold the raw bits of floats, so the value is reinterpreted, not converted.
float AsFloat(uint32_t w) {
    float f;
    memcpy(&f, &w, 4);
    return f;
}

// Looks at direct children only and returns the first exact match; later ones of the same type are
// ignored, and null means there is none.
const XFileObject* FirstChild(const XFileObject* obj, const char* type) {
    for (int i = 0; i < obj->nChildren; ++i)
        if (strcmp(obj->ppChildren[i]->szType, type) == 0)
            return obj->ppChildren[i];
    return nullptr;
}

Material ReadMaterial(const XFileObject* obj) {
    Material m{};
    const uint32_t* w = obj->pWords;
    // The words are four for diffuse, one for power, three for specular and three for emissive. A
    // shorter object leaves all of them zero.
    if (obj->nWords >= 11) {
        m.mat.Diffuse = {AsFloat(w[0]), AsFloat(w[1]), AsFloat(w[2]), AsFloat(w[3])};
        m.mat.Power = AsFloat(w[4]);
        m.mat.Specular = {AsFloat(w[5]), AsFloat(w[6]), AsFloat(w[7]), 0};
        m.mat.Emissive = {AsFloat(w[8]), AsFloat(w[9]), AsFloat(w[10]), 0};
    }
    // The file gives these two colours without alpha, so it is set here, for short objects as
    // well.
    m.mat.Specular.a = 1.0f;
    m.mat.Emissive.a = 1.0f;
    const XFileObject* tex = FirstChild(obj, "TextureFilename");
    if (tex && tex->nStrings > 0) {
        m.texture = tex->ppStrings[0];
        m.hasTexture = true;
    }
    return m;
}

// The material number of face i from a material list's words.
uint32_t FaceMaterial(const XFileObject* list, uint64_t i) {
    if (!list || list->nWords < 2)
        return 0;
    // Word 1 says how many faces have a number, and the numbers start at word 2. Later faces
    // repeat the last number: with words 2, 2, 0, 1, face 0 gets 0 and faces 1, 2 and onward get
    // 1. A list cut short yields 0 instead of an error.
    uint64_t listed = list->pWords[1];
    uint64_t words = (uint64_t)list->nWords;
    if (i < listed)
        return 2 + i < words ? list->pWords[2 + i] : 0;
    if (listed == 0 || 2 + listed > words)
        return 0;
    return list->pWords[2 + listed - 1];
}

// Compares bits, not values: 0.0 and -0.0 count as different, while identical NaNs match.
bool SameBits(const float a[3], const float b[3]) { return memcmp(a, b, 3 * sizeof(float)) == 0; }

// Reads one Mesh object into the merged data; the words are checked against what
// the object holds before each use.
HRESULT CollectMesh(const XFileObject* obj, const D3DXMATRIX& matrix, Merged& merged, std::vector<Material>& materials) {
    const uint32_t* w = obj->pWords;
    // A negative count becomes 0, and the 64-bit type keeps products of 32-bit counts from the
    // file from wrapping in the checks below.
    const uint64_t nWords = (uint64_t)(obj->nWords > 0 ? obj->nWords : 0);
    if (nWords < 2)
        return D3DXERR_INVALIDDATA;
    const uint64_t n = w[0];
    // One word for the count, three per vertex and one for the face count. With n = 4 the face
    // count is word 13, so at least 14 words are needed.
    if (1 + 3 * n + 1 > nWords)
        return D3DXERR_INVALIDDATA;
    const uint64_t f = w[1 + 3 * n];
    const uint64_t facesAt = 2 + 3 * n;
    uint64_t bound = 0;
    // Each face is a corner count k followed by k vertex numbers. This pass checks that every face
    // fits, so the later loops can step through them unchecked. bound adds up the triangles: a
    // face with k corners yields at most k - 2.
    for (uint64_t i = 0, at = facesAt; i < f; ++i) {
        if (at >= nWords)
            return D3DXERR_INVALIDDATA;
        uint64_t k = w[at];
        if (k < 3 || at + 1 + k > nWords)
            return D3DXERR_INVALIDDATA;
        bound += k - 2;
        at += 1 + k;
    }

    const XFileObject* list = FirstChild(obj, "MeshMaterialList");
    const XFileObject* coords = FirstChild(obj, "MeshTextureCoords");
    const XFileObject* normals = FirstChild(obj, "MeshNormals");

    uint64_t m = 0, normalFacesAt = 0;
    if (normals) {
        const uint64_t nn = (uint64_t)(normals->nWords > 0 ? normals->nWords : 0);
        const uint32_t* nw = normals->pWords;
        if (nn < 1)
            return D3DXERR_INVALIDDATA;
        m = nw[0];
        if (1 + 3 * m + 1 > nn || nw[1 + 3 * m] != f)
            return D3DXERR_INVALIDDATA;
        normalFacesAt = 2 + 3 * m;
        // Every face must have the same corner count in both lists. The triangulation below relies
        // on this to pair corner numbers with normal numbers.
        for (uint64_t i = 0, at = facesAt, nat = normalFacesAt; i < f; ++i) {
            uint64_t k = w[at];
            if (nat >= nn || nw[nat] != k || nat + 1 + k > nn)
                return D3DXERR_INVALIDDATA;
            at += 1 + k;
            nat += 1 + k;
        }
    }
    DWORD fvf = (normals ? D3DFVF_NORMAL : 0) | (coords ? D3DFVF_TEX1 : 0) | D3DFVF_XYZ;

    // n already passed the length check, so this allocation is in proportion to the words the
    // object really holds.
    std::vector<Vertex> verts((size_t)n);
    for (uint64_t v = 0; v < n; ++v) {
        Vertex& x = verts[(size_t)v];
        memset(&x, 0, sizeof(x));
        for (int c = 0; c < 3; ++c)
            x.p[c] = AsFloat(w[1 + 3 * v + c]);
    }
    if (coords) {
        const uint64_t cn = (uint64_t)(coords->nWords > 0 ? coords->nWords : 0);
        // The emptiness test comes first because the next one reads word 0. There must be exactly
        // one coordinate pair per position.
        if (cn < 1 || coords->pWords[0] != n || cn < 2 * n + 1)
            return D3DXERR_INVALIDDATA;
        for (uint64_t v = 0; v < n; ++v) {
            verts[(size_t)v].uv[0] = AsFloat(coords->pWords[1 + 2 * v]);
            verts[(size_t)v].uv[1] = AsFloat(coords->pWords[2 + 2 * v]);
        }
    }

    // A position used with several normals becomes several vertices: hasNormal marks
    // the positions that have one, nextCopy chains each to its copies.
    std::vector<char> hasNormal(normals ? (size_t)n : 0, 0);
    std::vector<int64_t> nextCopy(normals ? (size_t)n : 0, -1);
    // Worst case: every triangle corner needs a copy of its own.
    if (normals)
        verts.reserve((size_t)(n + 3 * bound));
    std::vector<uint32_t> tris;
    std::vector<uint32_t> attrs;
    tris.reserve((size_t)(3 * bound));
    attrs.reserve((size_t)bound);

    // Finds or makes the vertex with position v and the given normal. In a mesh of 8 positions, if
    // position 5 meets normals A, B and A, the results are 5, 8 and 5: the first normal stays in
    // place, the second gets a copy, and the third is found again. False means the normal number
    // is out of range.
    auto corner = [&](uint32_t v, uint64_t normalIndex, uint32_t* out) {
        if (normalIndex >= m)
            return false;
        const uint32_t* nw = normals->pWords + 1 + 3 * normalIndex;
        float nrm[3] = {AsFloat(nw[0]), AsFloat(nw[1]), AsFloat(nw[2])};
        if (!hasNormal[v]) {
            memcpy(verts[v].n, nrm, sizeof(nrm));
            hasNormal[v] = 1;
            *out = v;
            return true;
        }
        int64_t at = v, last = v;
        // last trails one step behind, so when the search fails it is the end of the chain, where
        // the new copy is attached.
        for (; at >= 0; last = at, at = nextCopy[(size_t)at]) {
            if (SameBits(verts[(size_t)at].n, nrm)) {
                *out = (uint32_t)at;
                return true;
            }
        }
        Vertex copy = verts[v];
        memcpy(copy.n, nrm, sizeof(nrm));
        verts.push_back(copy);
        // Keeps nextCopy as long as verts, so that copies can be looked up in the chain too.
        // hasNormal needs no entry, since it is asked only about original positions.
        nextCopy.push_back(-1);
        nextCopy[(size_t)last] = (int64_t)verts.size() - 1;
        *out = (uint32_t)(verts.size() - 1);
        return true;
    };

    for (uint64_t i = 0, at = facesAt, nat = normalFacesAt; i < f; ++i) {
        const uint64_t k = w[at];
        const uint32_t* c = w + at + 1;
        const uint32_t* nc = normals ? normals->pWords + nat + 1 : nullptr;
        const uint32_t material = FaceMaterial(list, i);
        // Splits the face into a fan around its first corner: four corners give (0, 1, 2) and (0,
        // 2, 3). Every corner appears in some triangle, so the range check below covers all of
        // them.
        for (uint64_t j = 1; j + 1 < k; ++j) {
            const uint64_t pick[3] = {0, j, j + 1};
            uint32_t idx[3];
            for (int q = 0; q < 3; ++q) {
                idx[q] = c[pick[q]];
                if (idx[q] >= n)
                    return D3DXERR_INVALIDDATA;
            }
            // Must come before corner() replaces the numbers, because copies of one position have
            // different numbers and the repeat would go unnoticed. Skipping both insertions keeps
            // one attribute per three indices.
            if (idx[0] == idx[1] || idx[1] == idx[2] || idx[0] == idx[2])
                continue;
            if (normals)
                for (int q = 0; q < 3; ++q)
                    if (!corner(idx[q], nc[pick[q]], &idx[q]))
                        return D3DXERR_INVALIDDATA;
            tris.insert(tris.end(), idx, idx + 3);
            attrs.push_back(material);
        }
        at += 1 + k;
        nat += 1 + k;
    }

    // Runs after the splitting, so normals were compared exactly as the file holds them. Each
    // vertex is transformed once, however many triangles share it.
    for (Vertex& v : verts) {
        D3DXVECTOR3 p(v.p[0], v.p[1], v.p[2]);
        D3DXVec3TransformCoord(&p, &p, &matrix);
        v.p[0] = p.x;
        v.p[1] = p.y;
        v.p[2] = p.z;
        if (normals) {
            D3DXVECTOR3 nv(v.n[0], v.n[1], v.n[2]);
            D3DXVec3TransformNormal(&nv, &nv, &matrix);
            D3DXVec3Normalize(&nv, &nv);
            v.n[0] = nv.x;
            v.n[1] = nv.y;
            v.n[2] = nv.z;
        }
    }

    if (list) {
        // A mesh numbers its materials from 0, so its numbers are shifted past those already
        // gathered: after two earlier materials, its material 0 becomes 2. Without a list the
        // attributes stay 0.
        uint32_t before = (uint32_t)materials.size();
        for (int i = 0; i < list->nChildren; ++i)
            if (strcmp(list->ppChildren[i]->szType, "Material") == 0)
                materials.push_back(ReadMaterial(list->ppChildren[i]));
        for (uint32_t& a : attrs)
            a += before;
    }

    const uint64_t base = merged.vertices.size();
    // Vertex numbers are 32 bits wide, so the shifted indices below must fit.
    if (base + verts.size() > UINT32_MAX)
        return E_OUTOFMEMORY;
    for (uint32_t& t : tris)
        t += (uint32_t)base;
    merged.vertices.insert(merged.vertices.end(), verts.begin(), verts.end());
    merged.triangles.insert(merged.triangles.end(), tris.begin(), tris.end());
    merged.attributes.insert(merged.attributes.end(), attrs.begin(), attrs.end());
    merged.fvf |= fvf;
    return S_OK;
}

// Descends through Frame objects and reads the Mesh objects it meets. Other types are passed over
// without error, and nothing inside them is searched. The depth limit bounds the recursion when a
// file nests deeply.
HRESULT Collect(const XFileObject* obj, const D3DXMATRIX& matrix, int depth, Merged& merged,
                std::vector<Material>& materials) {
    if (depth > kMaxFrameDepth)
        return D3DXERR_INVALIDDATA;
    if (strcmp(obj->szType, "Frame") == 0) {
        D3DXMATRIX frame = matrix;
        const XFileObject* t = FirstChild(obj, "FrameTransformMatrix");
        // A missing or short transform leaves the frame with its parent's matrix.
        if (t && t->nWords >= 16) {
            D3DXMATRIX local;
            for (int i = 0; i < 16; ++i)
                local.m[i / 4][i % 4] = AsFloat(t->pWords[i]);
            // The frame's own transform applies first, then the parent's. With a local shift of
            // (1, 0, 0) under a parent that scales by 2, the frame's origin lands at (2, 0, 0).
            D3DXMatrixMultiply(&frame, &local, &matrix);
        }
        for (int i = 0; i < obj->nChildren; ++i) {
            HRESULT hr = Collect(obj->ppChildren[i], frame, depth + 1, merged, materials);
            if (FAILED(hr))
                return hr;
        }
        return S_OK;
    }
    if (strcmp(obj->szType, "Mesh") == 0)
        return CollectMesh(obj, matrix, merged, materials);
    return S_OK;
}

// Writes the merged vertices, indices and attributes into the new mesh.
HRESULT FillMesh(ID3DXMesh* mesh, const Merged& merged) {
    // Load creates the mesh with this same format, so the stride here matches the buffer.
    KorxFvfLayout l = korx_fvf_layout(merged.fvf);
    BYTE* data = nullptr;
    HRESULT hr = mesh->LockVertexBuffer(0, &data);
    if (FAILED(hr))
        return hr;
    for (size_t v = 0; v < merged.vertices.size(); ++v) {
        BYTE* out = data + v * l.nSize;
        const Vertex& x = merged.vertices[v];
        memcpy(out, x.p, sizeof(x.p));
        if (l.normal >= 0)
            memcpy(out + l.normal, x.n, sizeof(x.n));
        if (l.texCoords >= 0)
            memcpy(out + l.texCoords, x.uv, sizeof(x.uv));
    }
    mesh->UnlockVertexBuffer();

    hr = mesh->LockIndexBuffer(0, &data);
    if (FAILED(hr))
        return hr;
    bool wide = (mesh->GetOptions() & D3DXMESH_32BIT) != 0;
    for (size_t i = 0; i < merged.triangles.size(); ++i) {
        if (wide) {
            uint32_t v = merged.triangles[i];
            memcpy(data + 4 * i, &v, 4);
        } else {
            // Loses nothing, because korx_mesh_create refuses more than 65535 vertices when
            // indices are narrow.
            uint16_t v = (uint16_t)merged.triangles[i];
            memcpy(data + 2 * i, &v, 2);
        }
    }
    mesh->UnlockIndexBuffer();

    DWORD* attributes = nullptr;
    mesh->LockAttributeBuffer(0, &attributes);
    memcpy(attributes, merged.attributes.data(), merged.attributes.size() * sizeof(DWORD));
    mesh->UnlockAttributeBuffer();
    return S_OK;
}

// The materials buffer: the records, then their texture names.
HRESULT MakeMaterials(const std::vector<Material>& materials, ID3DXBuffer** out, DWORD* count) {
    std::vector<Material> list = materials;
    // A file without materials still gets one grey record, so attribute 0 has something to refer
    // to and the count is at least 1.
    if (list.empty()) {
        Material grey{};
        grey.mat.Diffuse = {0.5f, 0.5f, 0.5f, 0.0f};
        grey.mat.Specular = {0.5f, 0.5f, 0.5f, 0.0f};
        list.push_back(grey);
    }
    // Records and names share one allocation, so releasing the buffer frees both. Each name adds
    // its length and a terminating zero.
    size_t size = list.size() * sizeof(D3DXMATERIAL);
    for (const Material& m : list)
        if (m.hasTexture)
            size += m.texture.size() + 1;
    HRESULT hr = korx_buffer_create(size, out);
    if (FAILED(hr))
        return hr;
    BYTE* data = (BYTE*)(*out)->GetBufferPointer();
    D3DXMATERIAL* records = (D3DXMATERIAL*)(void*)data;
    char* names = (char*)data + list.size() * sizeof(D3DXMATERIAL);
    for (size_t i = 0; i < list.size(); ++i) {
        records[i].MatD3D = list[i].mat;
        records[i].pTextureFilename = nullptr;
        if (list[i].hasTexture) {
            memcpy(names, list[i].texture.c_str(), list[i].texture.size() + 1);
            // Points into the same buffer, so the name is valid only until the buffer is released.
            records[i].pTextureFilename = names;
            names += list[i].texture.size() + 1;
        }
    }
    *count = (DWORD)list.size();
    return S_OK;
}

HRESULT Load(const XFileList& file, DWORD options, IDirect3DDevice8* device, ID3DXBuffer** ppMaterials,
             DWORD* pNumMaterials, ID3DXMesh** ppMesh) {
    Merged merged;
    std::vector<Material> materials;
    D3DXMATRIX identity;
    D3DXMatrixTranslation(&identity, 0, 0, 0);
    for (int i = 0; i < file.nObjects; ++i) {
        HRESULT hr = Collect(file.ppObjects[i], identity, 0, merged, materials);
        if (FAILED(hr))
            return hr;
    }
    // Vertices without a single usable triangle pass this test but are refused by
    // korx_mesh_create, which rejects zero faces.
    if (merged.vertices.empty())
        return E_FAIL;
    ID3DXMesh* mesh = nullptr;
    HRESULT hr = korx_mesh_create((DWORD)merged.attributes.size(), (DWORD)merged.vertices.size(), options,
                                  merged.fvf, device, &mesh);
    if (FAILED(hr))
        return hr;
    hr = FillMesh(mesh, merged);
    DWORD count = 0;
    ID3DXBuffer* buffer = nullptr;
    if (SUCCEEDED(hr) && ppMaterials)
        hr = MakeMaterials(materials, &buffer, &count);
    // The caller's pointers are set only after every step has succeeded, so a failure reported
    // here leaves them null.
    if (FAILED(hr)) {
        mesh->Release();
        return hr;
    }
    *ppMesh = mesh;
    if (ppMaterials)
        *ppMaterials = buffer;
    // The count is worked out together with the buffer, so a caller that passes no ppMaterials
    // gets 0 even when the file has materials.
    if (pNumMaterials)
        *pNumMaterials = count;
    return S_OK;
}

}  // namespace

HRESULT WINAPI D3DXLoadMeshFromX(LPCSTR pFilename, DWORD Options, LPDIRECT3DDEVICE8 pDevice,
                                 LPD3DXBUFFER* ppAdjacency, LPD3DXBUFFER* ppMaterials, DWORD* pNumMaterials,
                                 LPD3DXMESH* ppMesh) {
    if (!pFilename || !ppMesh)
        return D3DERR_INVALIDCALL;
    *ppMesh = nullptr;
    // Adjacency is not computed: this stays null even when the load succeeds.
    if (ppAdjacency)
        *ppAdjacency = nullptr;
    if (ppMaterials)
        *ppMaterials = nullptr;
    if (pNumMaterials)
        *pNumMaterials = 0;

    XFileList file{};
    HRESULT hr = korx_xfile_read(pFilename, &file);
    if (FAILED(hr))
        return hr;
    // Exceptions must not cross this API boundary, and catching them here also makes sure the file
    // data below is freed.
    try {
        hr = Load(file, Options, pDevice, ppMaterials, pNumMaterials, ppMesh);
    } catch (const std::exception&) {  // bad_alloc, or a length no vector can hold
        hr = E_OUTOFMEMORY;
    }
    // The mesh and the materials buffer hold their own copies by now, texture names included, so
    // nothing handed out points into the file data.
    korx_xfile_free(&file);
    return hr;
}
