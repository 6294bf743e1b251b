// A mesh read from an X file, with its materials and textures.
#pragma once

#include <cstdint>

#include "platform/d3d8.h"

struct ID3DXMesh;

// The material and texture arrays hold dwNumMaterials entries; a texture is null where
// the material names none or it failed to load. Both arrays are null and the count 0
// while nothing is loaded.
struct CD3DMesh {
    char szName[512];
    ID3DXMesh* pSysMemMesh;     // null when nothing is loaded
    ID3DXMesh* pLocalMesh;      // a device copy; the game never makes one
    uint32_t dwNumMaterials;
    D3DMATERIAL8* pMaterials;
    IDirect3DTexture8** ppTextures;
};

// The vertex format the model loaders convert every mesh to: position, normal and
// one texture coordinate pair, 32 bytes a vertex.
#define KOR_MESH_FVF 0x112

// --- d3d_mesh.cpp ---
// Copies the name (cut to the field; null gives ""); nothing loaded. Returns mesh.
CD3DMesh* CD3DMesh_ctor(CD3DMesh* mesh, const char* name);
// Loads the X file found by the media lookup into system memory with its materials
// (ambient set to diffuse) and their textures (a texture that fails stays null). 0,
// or the loader's error with the mesh left empty; E_INVALIDARG for a null mesh.
HRESULT CD3DMesh_Create(CD3DMesh* mesh, IDirect3DDevice8* device, const char* file);
// Converts the loaded mesh to the vertex format and recomputes its normals. 0, also
// when nothing is loaded; E_FAIL when the copy cannot be made (the mesh stays as it was).
HRESULT CD3DMesh_SetFVF(CD3DMesh* mesh, IDirect3DDevice8* device, DWORD fvf);
// Releases both meshes and every material texture and frees both arrays; the mesh
// may be loaded again. 0; null is ignored.
HRESULT CD3DMesh_Destroy(CD3DMesh* mesh);
// As CD3DMesh_Destroy.
HRESULT CD3DMesh_dtor(CD3DMesh* mesh);
// Releases the device copy when there is one. 0.
HRESULT CD3DMesh_InvalidateDeviceObjects(CD3DMesh* mesh);
// CD3DMesh_Destroy, then frees the record (made with malloc) when bit 0 of flags is
// set. Returns mesh, or null when it was freed.
CD3DMesh* CD3DMesh_DeletingDtor(CD3DMesh* mesh, unsigned flags);
