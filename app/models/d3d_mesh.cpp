// Meshes loaded from X files as the first step of the model loaders: the file's
// materials and textures, and the conversion to the vertex format the game draws.
#include "app/models/d3d_mesh.h"

#include <cstdlib>
#include <cstring>

#include "app/object/app_globals.h"
#include "platform/d3dx/d3dx8.h"

// Reads an X file into a system-memory mesh with parallel material and texture arrays, and can
// rebuild that mesh in another vertex format. A record is zeroed by the constructor, filled by the
// load, converted if needed and emptied by the destroy step, which both destructors share. The
// load overwrites the record's pointers without releasing them, so a filled record has to be
// destroyed before it is loaded again.
CD3DMesh* CD3DMesh_ctor(CD3DMesh* mesh, const char* name) {
    if (!mesh) return nullptr;
    memset(mesh, 0, sizeof *mesh);
    // The memset above left the last byte zero, so a name of 512 characters or more is cut to 511
    // and still terminated.
    if (name) strncpy(mesh->szName, name, sizeof mesh->szName - 1);
    return mesh;
}

HRESULT CD3DMesh_Create(CD3DMesh* mesh, IDirect3DDevice8* device, const char* file) {
    if (!mesh) return E_INVALIDARG;
    char path[KOR_MEDIA_PATH];
    DXUtil_FindMediaFile(path, file);
    ID3DXBuffer* materials = nullptr;
    DWORD count = 0;
    HRESULT hr = D3DXLoadMeshFromX(file ? path : nullptr, D3DXMESH_SYSTEMMEM, device, nullptr, &materials, &count,
                                   &mesh->pSysMemMesh);
    if (FAILED(hr)) {
        mesh->pSysMemMesh = nullptr;
        App_Release(materials);
        return hr;
    }
    // The loader promises a buffer of count records; one too small for them is taken
    // as a file without materials.
    if (materials && count > 0 && materials->GetBufferSize() / sizeof(D3DXMATERIAL) >= count) {
        const D3DXMATERIAL* in = static_cast<const D3DXMATERIAL*>(materials->GetBufferPointer());
        mesh->pMaterials = static_cast<D3DMATERIAL8*>(calloc(count, sizeof(D3DMATERIAL8)));
        mesh->ppTextures = static_cast<IDirect3DTexture8**>(calloc(count, sizeof(IDirect3DTexture8*)));
        // The arrays are kept as a pair: if either allocation fails both go, the count stays 0,
        // and the load still succeeds with a mesh that has no materials.
        if (!mesh->pMaterials || !mesh->ppTextures) {
            free(mesh->pMaterials);
            free(mesh->ppTextures);
            mesh->pMaterials = nullptr;
            mesh->ppTextures = nullptr;
        } else {
            mesh->dwNumMaterials = count;
            for (DWORD i = 0; i < count; ++i) {
                mesh->pMaterials[i] = in[i].MatD3D;
                // X files carry no ambient colour; without this copy the material would reflect no
                // ambient light.
                mesh->pMaterials[i].Ambient = mesh->pMaterials[i].Diffuse;
                if (in[i].pTextureFilename && in[i].pTextureFilename[0]) {
                    char texture[KOR_MEDIA_PATH];
                    DXUtil_FindMediaFile(texture, in[i].pTextureFilename);
                    if (FAILED(D3DXCreateTextureFromFileA(device, texture, &mesh->ppTextures[i]))) {
                        mesh->ppTextures[i] = nullptr;
                    }
                }
            }
        }
    }
    // The texture names point into this buffer, so it is released only after the loop has used
    // them.
    App_Release(materials);
    return S_OK;
}

HRESULT CD3DMesh_SetFVF(CD3DMesh* mesh, IDirect3DDevice8* device, DWORD fvf) {
    if (!mesh || !mesh->pSysMemMesh) return S_OK;
    ID3DXMesh* clone = nullptr;
    if (FAILED(mesh->pSysMemMesh->CloneMeshFVF(D3DXMESH_SYSTEMMEM, fvf, device, &clone)) || !clone) {
        return E_FAIL;
    }
    // The old mesh goes only once the clone exists, which is what leaves the record intact on
    // failure.
    mesh->pSysMemMesh->Release();
    mesh->pSysMemMesh = clone;
    // A source file without normals gives the clone no usable ones, and lighting needs them.
    D3DXComputeNormals(clone);
    return S_OK;
}

HRESULT CD3DMesh_InvalidateDeviceObjects(CD3DMesh* mesh) {
    if (mesh) App_Release(mesh->pLocalMesh);
    return S_OK;
}

HRESULT CD3DMesh_Destroy(CD3DMesh* mesh) {
    if (!mesh) return S_OK;
    CD3DMesh_InvalidateDeviceObjects(mesh);
    if (mesh->ppTextures) {
        for (uint32_t i = 0; i < mesh->dwNumMaterials; ++i) App_Release(mesh->ppTextures[i]);
    }
    free(mesh->ppTextures);
    free(mesh->pMaterials);
    mesh->ppTextures = nullptr;
    mesh->pMaterials = nullptr;
    App_Release(mesh->pSysMemMesh);
    // Reset last, because the texture loop above still needs the count.
    mesh->dwNumMaterials = 0;
    return S_OK;
}

HRESULT CD3DMesh_dtor(CD3DMesh* mesh) { return CD3DMesh_Destroy(mesh); }

CD3DMesh* CD3DMesh_DeletingDtor(CD3DMesh* mesh, unsigned flags) {
    CD3DMesh_Destroy(mesh);
    if (mesh && (flags & 1)) {
        free(mesh);
        return nullptr;
    }
    return mesh;
}
