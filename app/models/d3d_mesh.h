// A mesh read from an X file, with its materials and textures.
#pragma once

#include <cstdint>

#include "platform/d3d8.h"

struct ID3DXMesh;

// The material and texture arrays hold dwNumMaterials entries; a texture is null where
// the material names none or it failed to load.
struct CD3DMesh {
    char szName[512];
    ID3DXMesh* pSysMemMesh;     // null when nothing is loaded
    ID3DXMesh* pLocalMesh;      // a device copy; the game never makes one
    uint32_t dwNumMaterials;
    D3DMATERIAL8* pMaterials;
    IDirect3DTexture8** ppTextures;
};
