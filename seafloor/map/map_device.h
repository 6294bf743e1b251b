// The map's objects on the device: the terrain's vertex streams and the land,
// sea-surface and caustic textures. A new map, a load, a mission start file and a
// change of device all make them through these calls.
#pragma once

#include <cstddef>

#include "platform/d3d8.h"
#include "seafloor/map/map_tile.h"

struct CMyD3DApplication;

// The terrain stream: the first eight floats of a TerrainVertex (position, normal,
// one texture pair).
constexpr DWORD KOR_TERRAIN_FVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
constexpr UINT KOR_TERRAIN_STRIDE = 32;
// The caustic stream: a TerrainVertex's caustic pair, no vertex format of its own.
constexpr DWORD KOR_CAUSTIC_UV_FVF = 0;
constexpr UINT KOR_CAUSTIC_UV_STRIDE = 8;
// The device's vertex processing writes the terrain into this format.
constexpr DWORD KOR_TERRAIN_PROCESSED_FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX2;
constexpr UINT KOR_TERRAIN_PROCESSED_STRIDE = 40;

// One corner of the processed stream: screen position, lit colours, the land and the
// caustic pair.
struct TerrainProcessedVertex {
    float x, y, z, rhw;
    DWORD dwDiffuse, dwSpecular;
    float fU, fV;
    float fCausticU, fCausticV;
};

static_assert(offsetof(TerrainVertex, fCausticU) == KOR_TERRAIN_STRIDE, "the terrain stream ends at the caustic pair");
static_assert(sizeof(TerrainVertex) == KOR_TERRAIN_STRIDE + KOR_CAUSTIC_UV_STRIDE, "the caustic pair ends the vertex");
static_assert(sizeof(TerrainProcessedVertex) == KOR_TERRAIN_PROCESSED_STRIDE, "processed terrain vertex");

// Where KorMap_RemakeTerrainBuffers stands when it calls its caller back.
enum KorMapBufferStep {
    KOR_MAPBUF_HW_STREAM = 1,   // the hardware stream is made
    KOR_MAPBUF_SOFT_STREAM,     // the software stream is made
    KOR_MAPBUF_CAUSTIC_STREAM,  // the caustic stream is made
    KOR_MAPBUF_NORMALS,         // the outer ring is made and the normals computed again
    KOR_MAPBUF_FILLED,          // the streams are filled
    KOR_MAPBUF_PROCESSED,       // the processed-vertex buffer is made
};
// Called after each step (a KorMapBufferStep), so that each caller marks its own
// progress; may be null.
typedef void (*KorMapBufferMark)(CMyD3DApplication* app, int step);

// Releases and makes again, for nTerrainVertices corners: the hardware stream
// (write-only, poolManaged), the software stream and the caustic stream (write-only,
// software processing, poolSystemMem); releases the outer ring's buffers and every
// land index buffer and makes the ring's vertex buffer (nOuterVertices, write-only,
// poolManaged); computes the normals again (App_UpdateTerrainNormals), fills the
// streams (App_FillTerrainBuffers), makes the processed-vertex buffer (software
// processing, poolTerrainIB) and the index buffers (App_CreateTerrainIndexBuffers).
// A buffer the device refuses, or any without a device, stays null and the steps go
// on. Nothing without an application object.
void KorMap_RemakeTerrainBuffers(CMyD3DApplication* app, KorMapBufferMark mark);

// Loads from the game's "land_graphics" folder, made current before and after each
// file: the land textures "<g_szLandTextures><i>.bmp" for i = 1..nLandTextures (3 mip
// levels, priority 3), the sea-surface frames "<g_szSurfaceTextures><k>.bmp" (1 level)
// and the caustic frames "<g_szCausticTextures><kk>.bmp" (3 levels), k from 0. Each
// slot's old texture is released first; a file that does not load leaves its slot
// null. A missing surface or caustic slot array is made first; false when one cannot
// be had (its frames are skipped, the others still load).
bool KorMap_LoadTextures(CMyD3DApplication* app);
// Releases every land texture and empties its slot.
void KorMap_ReleaseLandTextures(CMyD3DApplication* app);
