// What the outer land's files share: the game's mesh, its device buffers and decor.
#pragma once

#include "creatures/store/terrain_objects.h"
#include "seafloor/outer/kor_outer.h"

namespace kor_outer {

struct State {
    OuterMesh mesh;
    char szKey[64];
    bool bGameSet;
    bool bFailed;          // building failed: no outer land until the next new game
    IDirect3DVertexBuffer8* pVB;
    IDirect3DIndexBuffer8* apIB[KOR_OUTER_TEXTURES];
    bool bUpload;          // the vertices must go to the buffer
    uint32_t nBuilds;
    TerrainObject* pDecor; // KOR_OUTER_DECOR records, nDecor of them in use
    float* pMatrices;      // 16 floats a record
    int nDecor;
};

extern State g_outer;

bool OuterOn(void);
// Releases the buffers.
void ReleaseBuffers(void);
// Frees the mesh and the decor.
void FreeLand(void);

}  // namespace kor_outer
