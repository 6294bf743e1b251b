// The part loaders of the model sets: plain parts, the tween's key frames and the
// numbered frame textures, each copied out of a work mesh into buffers of its own.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/models/bld_local.h"
#include "app/models/building_models.h"
#include "app/models/d3d_util.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/buildings/building.h"
#include "platform/d3dx/d3dx8.h"

namespace {

const D3DCOLOR kColorKey = 0xFF000000;

// The converted mesh's vertex: position, normal, texture coordinates.
struct MeshVertex {
    float pos[3];
    float normal[3];
    float uv[2];
};
static_assert(sizeof(MeshVertex) == 32, "the game's vertex format is 32 bytes");

// A file that is there but will not load is told in "launch.log": missing parts are
// normal.
void NoteDamaged(BldRun* run, const char* file) {
    char path[KOR_MEDIA_PATH];
    if (SUCCEEDED(DXUtil_FindMediaFile(path, file))) Bld_Note(run, "Model file damaged: %s", file);
}

// Loads and converts file; 0 (the mesh empty and the folder current again) when it
// is missing, damaged, will not convert or holds no triangles.
int LoadMesh(BldRun* run, CD3DMesh* mesh, const char* file) {
    IDirect3DDevice8* device = run->app->pd3dDevice;
    if (FAILED(CD3DMesh_Create(mesh, device, file)) || !mesh->pSysMemMesh) {
        CD3DMesh_Destroy(mesh);
        NoteDamaged(run, file);
        KorDir_Set(run->szFolder);
        return 0;
    }
    ID3DXMesh* m = nullptr;
    if (SUCCEEDED(CD3DMesh_SetFVF(mesh, device, KOR_MESH_FVF))) m = mesh->pSysMemMesh;
    // The copies below read 32-byte vertices and 16-bit indices: anything else is
    // taken as a damaged file.
    if (!m || m->GetFVF() != KOR_MESH_FVF || (m->GetOptions() & D3DXMESH_32BIT) || m->GetNumVertices() == 0 ||
        m->GetNumFaces() == 0) {
        CD3DMesh_Destroy(mesh);
        Bld_Note(run, "Model file damaged: %s", file);
        KorDir_Set(run->szFolder);
        return 0;
    }
    return 1;
}

// Locks a mesh's vertices for reading; null when it will not lock.
const MeshVertex* LockVertices(ID3DXMesh* m) {
    BYTE* data = nullptr;
    if (FAILED(m->LockVertexBuffer(D3DLOCK_READONLY, &data))) return nullptr;
    return reinterpret_cast<const MeshVertex*>(data);
}

// A buffer of the device filled by fill(bytes); null when it cannot be made or locked.
template <class Fill>
IDirect3DVertexBuffer8* NewVB(IDirect3DDevice8* device, UINT bytes, DWORD fvf, D3DPOOL pool, Fill fill) {
    IDirect3DVertexBuffer8* vb = nullptr;
    if (FAILED(device->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, fvf, pool, &vb)) || !vb) return nullptr;
    BYTE* out = nullptr;
    if (FAILED(vb->Lock(0, 0, &out, 0)) || !out) {
        vb->Release();
        return nullptr;
    }
    fill(out);
    vb->Unlock();
    return vb;
}

// An index buffer with a copy of the mesh's faces x 3 16-bit indices.
IDirect3DIndexBuffer8* NewIB(IDirect3DDevice8* device, ID3DXMesh* m, uint32_t faces, D3DPOOL pool) {
    IDirect3DIndexBuffer8* ib = nullptr;
    UINT bytes = faces * 6;
    if (FAILED(device->CreateIndexBuffer(bytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, pool, &ib)) || !ib) {
        return nullptr;
    }
    BYTE* in = nullptr;
    BYTE* out = nullptr;
    bool ok = SUCCEEDED(m->LockIndexBuffer(D3DLOCK_READONLY, &in)) && in;
    if (ok && SUCCEEDED(ib->Lock(0, 0, &out, 0)) && out) {
        memcpy(out, in, bytes);
        ib->Unlock();
    } else {
        ok = false;
    }
    if (in) m->UnlockIndexBuffer();
    if (!ok) App_Release(ib);
    return ib;
}

// A key frame: position and normal of the first n vertices, each widening the box.
IDirect3DVertexBuffer8* NewKeyFrame(BldRun* run, const MeshVertex* v, uint32_t n, BldBox* box) {
    return NewVB(run->app->pd3dDevice, n * 24, 0, run->app->poolSystemMem, [&](BYTE* out) {
        for (uint32_t i = 0; i < n; ++i) {
            memcpy(out + (size_t)i * 24, v[i].pos, 24);
            if (box) Bld_Grow(box, v[i].pos);
        }
    });
}

}  // namespace

void Bld_ReleasePart(ModelPart* part) {
    App_Release(part->pVB);
    App_Release(part->pIB);
    part->nFaces = part->nVertices = 0;
}

void Bld_ReleaseTween(ModelSet* s) {
    App_Release(s->pTweenIB);
    App_Release(s->pTweenUV);
    for (IDirect3DVertexBuffer8*& frame : s->apKeyFrame) App_Release(frame);
    s->nTweenFaces = s->nTweenVertices = 0;
    s->bHasKeyFrame3 = 0;
}

BldBox Bld_NewBox(void) { return BldBox{{10000, 10000, 10000, -10000, -10000, -10000}}; }

void Bld_Grow(BldBox* box, const float* pos) {
    if (!box || !pos) return;
    const float x = pos[0], y = pos[1], z = pos[2];
    float* f = box->f;
    if (z < f[0]) f[0] = z;
    if (x < f[1]) f[1] = x;
    if (y < f[2]) f[2] = y;
    if (z > f[3]) f[3] = z;
    if (x > f[4]) f[4] = x;
    if (y > f[5]) f[5] = y;
}

void Bld_Note(BldRun* run, const char* format, const char* file) {
    KorLog_Printf(1, format, file);
    KorDir_Set(run->szFolder);
}

void Bld_SetFolder(BldRun* run, const char* sub) {
    snprintf(run->szFolder, sizeof run->szFolder, "%s\\%s", g_szGameDir, sub);
    KorDir_Set(run->szFolder);
}

int Bld_Begin(BldRun* run, CMyD3DApplication* app) {
    memset(run, 0, sizeof *run);
    run->app = app;
    if (!app || !app->pd3dDevice) return 0;
    app->pd3dDevice->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, FALSE);
    CD3DMesh_ctor(&run->mesh1, "CD3DFile_Mesh");
    CD3DMesh_ctor(&run->mesh2, "CD3DFile_Mesh");
    KorDir_Set(g_szGameDir);
    Bld_SetFolder(run, "building_graphics");
    return 1;
}

void Bld_End(BldRun* run) {
    CD3DMesh_Destroy(&run->mesh1);
    CD3DMesh_Destroy(&run->mesh2);
}

int Bld_Static(BldRun* run, CD3DMesh* mesh, const char* file, ModelPart* part, BldBox* box) {
    Bld_ReleasePart(part);
    if (!LoadMesh(run, mesh, file)) return 0;
    ID3DXMesh* m = mesh->pSysMemMesh;
    IDirect3DDevice8* device = run->app->pd3dDevice;
    const uint32_t nv = m->GetNumVertices(), nf = m->GetNumFaces();
    const MeshVertex* v = LockVertices(m);
    if (v) {
        part->pVB = NewVB(device, nv * 32, KOR_MESH_FVF, run->app->poolManaged, [&](BYTE* out) {
            memcpy(out, v, (size_t)nv * 32);
            for (uint32_t i = 0; box && i < nv; ++i) Bld_Grow(box, v[i].pos);
        });
        m->UnlockVertexBuffer();
    }
    if (part->pVB) part->pIB = NewIB(device, m, nf, run->app->poolManaged);
    CD3DMesh_Destroy(mesh);
    if (!part->pIB) {
        Bld_ReleasePart(part);
        return 0;
    }
    part->nVertices = nv;
    part->nFaces = nf;
    return 1;
}

int Bld_TweenFiles(BldRun* run, Building* b, const char* file1, const char* file2, BldBox* box) {
    ModelSet* s = &b->models;
    Bld_ReleaseTween(s);
    const int one = LoadMesh(run, &run->mesh1, file1);
    const int two = LoadMesh(run, &run->mesh2, file2);
    ID3DXMesh* m1 = run->mesh1.pSysMemMesh;
    ID3DXMesh* m2 = run->mesh2.pSysMemMesh;
    int ok = one && two;
    // Both frames are read for the first frame's vertex count: a shorter second
    // frame would be read past its end.
    if (ok && m2->GetNumVertices() < m1->GetNumVertices()) {
        Bld_Note(run, "Model file damaged: %s", file2);
        ok = 0;
    }
    if (ok) {
        IDirect3DDevice8* device = run->app->pd3dDevice;
        const uint32_t nv = m1->GetNumVertices(), nf = m1->GetNumFaces();
        const MeshVertex* v1 = LockVertices(m1);
        const MeshVertex* v2 = LockVertices(m2);
        if (v1 && v2) {
            s->apKeyFrame[0] = NewKeyFrame(run, v1, nv, box);
            s->apKeyFrame[1] = NewKeyFrame(run, v2, nv, box);
            s->pTweenUV = NewVB(device, nv * 8, 0, run->app->poolSystemMem, [&](BYTE* out) {
                for (uint32_t i = 0; i < nv; ++i) memcpy(out + (size_t)i * 8, v1[i].uv, 8);
            });
        }
        if (v1) m1->UnlockVertexBuffer();
        if (v2) m2->UnlockVertexBuffer();
        s->pTweenIB = NewIB(device, m1, nf, run->app->poolSystemMem);
        ok = s->apKeyFrame[0] && s->apKeyFrame[1] && s->pTweenUV && s->pTweenIB;
        if (ok) {
            s->nTweenVertices = nv;
            s->nTweenFaces = nf;
        } else {
            Bld_ReleaseTween(s);
        }
    }
    Bld_End(run);
    if (!ok) KorDir_Set(run->szFolder);
    return ok;
}

// Key frame 3 needs a tween to go with, and at least its vertices.
int Bld_KeyFrame3(BldRun* run, Building* b, const char* file, BldBox* box) {
    ModelSet* s = &b->models;
    if (!LoadMesh(run, &run->mesh1, file)) return 0;
    ID3DXMesh* m = run->mesh1.pSysMemMesh;
    const uint32_t nv = s->nTweenVertices;
    if (nv == 0 || m->GetNumVertices() < nv) {
        if (nv) Bld_Note(run, "Model file damaged: %s", file);
        CD3DMesh_Destroy(&run->mesh1);
        KorDir_Set(run->szFolder);
        return 0;
    }
    const MeshVertex* v = LockVertices(m);
    if (v) {
        s->apKeyFrame[2] = NewKeyFrame(run, v, nv, box);
        m->UnlockVertexBuffer();
    }
    CD3DMesh_Destroy(&run->mesh1);
    s->bHasKeyFrame3 = s->apKeyFrame[2] != nullptr;
    return s->bHasKeyFrame3;
}

void Bld_Frames(BldRun* run, const char* base, const char* suffix, IDirect3DTexture8*** frames, uint16_t* count,
                int colorKey, unsigned mips) {
    IDirect3DDevice8* device = run->app->pd3dDevice;
    for (unsigned i = *count; i < 0xFFFF; ++i) {
        char file[300];
        snprintf(file, sizeof file, "%s%s%u.bmp", base, suffix, i);
        IDirect3DTexture8* texture = nullptr;
        HRESULT hr = colorKey ? D3DUtil_CreateTextureColorKey(device, file, &texture, kColorKey, mips)
                              : D3DUtil_CreateTexture(device, file, &texture, mips);
        if (FAILED(hr) || !texture) return;
        IDirect3DTexture8** grown = static_cast<IDirect3DTexture8**>(calloc(i + 1, sizeof *grown));
        if (!grown) {
            texture->Release();
            return;
        }
        if (*frames && i > 0) memcpy(grown, *frames, i * sizeof *grown);
        grown[i] = texture;
        free(*frames);
        *frames = grown;
        *count = (uint16_t)(i + 1);
    }
}
