// What the ground shading's files share: the weight grid, the device objects and the
// states saved around a ground draw.
#pragma once

#include <cstdint>

#include "app/object/app_object.h"

namespace kor_ground {

enum { kCaustic = 0, kRock = 1, kSilt = 2, kPlanes = 3 };
const int kSavedStages = 5;
const int kStageStates = 13;
const int kRenderStates = 9;
const int kTextureStages = 4;

// The square weight grid over the map and the land around it, in system memory.
// Every array is null while bExists is false.
struct Grid {
    bool bExists;
    int nMap;            // N it was made for
    int nSide;           // T, a power of two 64..1024
    int nOffset;         // P: map corner (i, j) is grid corner (P + i, P + j)
    float* pHeights;     // T * T
    uint8_t* pMask;      // 1 on real ground, 0 on filler
    uint8_t* apPlanes[kPlanes];
    uint32_t nOuterGeneration;  // of the outer land the grid was built from
    bool bDirty;         // the map's heights changed
    bool bFull;          // a full rebuild is due
};

struct State {
    Grid grid;
    bool bNormalsDirty;
    // Device objects.
    IDirect3DTexture8* apWeights[kPlanes];
    bool abUpload[kPlanes];
    IDirect3DTexture8* pRock;
    IDirect3DTexture8* pSilt;
    char szLayerKey[64];               // the land prefix, lower case
    IDirect3DTexture8* pLayerFirstLand;  // the first land texture they were made with
    bool bLayerKeySet;
    bool bLayerFailed;
    IDirect3DDevice8* pTestedDevice;
    bool bSupported;
    // Saved around a ground draw.
    DWORD aStages[kSavedStages][kStageStates];
    DWORD aRender[kRenderStates];
    IDirect3DBaseTexture8* apTextures[kTextureStages];
    D3DMATRIX aTransforms[kTextureStages];
    bool bSaved;
    D3DMATERIAL8 material;
    bool bLit;
    bool bCausticsNow;
};

extern State g_ground;

// The caustic weighting setting, and rock and silt.
bool CausticWeighting(void);
bool RockAndSilt(void);
// Frame step 3: one of the two weight settings is on and the device draws the terrain
// from the hardware stream with mixed vertex processing and passed the test.
bool LayersPossible(CMyD3DApplication* app);
// Frees the weight grid's arrays.
void FreeGrid(void);
// T for a map of n tiles.
int GridSide(int n);

}  // namespace kor_ground
