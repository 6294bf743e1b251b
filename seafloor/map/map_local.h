// What the map grid's files share: the mesh checks, the device buffer helpers and
// the launch log.
#pragma once

#include "app/object/app_object.h"
#include "seafloor/map/map_tile.h"

namespace kor_map {

// Corners a side of the current map, (N + 1).
inline int Side() { return g_nMapSize + 1; }
// Vertex index of corner (row, col), both 0..N.
inline int Corner(int row, int col) { return row * Side() + col; }
// A map exists whose vertex array holds all (N + 1)^2 corners.
bool MeshReady(const CMyD3DApplication* app);
// Land-texture lists in use: nLandTextures held to 0..KOR_LAND_TEXTURES.
int LandLists(const CMyD3DApplication* app);

// Releases *buffer (when there is one) and sets it to null.
template <class T>
void Release(T** buffer) {
    if (*buffer) (*buffer)->Release();
    *buffer = nullptr;
}
// A write-only 16-bit index buffer of count indices; null without a device, for
// count 0 or when the device refuses.
IDirect3DIndexBuffer8* MakeIndexBuffer(CMyD3DApplication* app, unsigned count, D3DPOOL pool);
// Copies count 16-bit indices into the buffer; nothing for count 0, a missing buffer
// or one that does not lock.
void fill_ib(IDirect3DIndexBuffer8* buffer, const uint16_t* indices, unsigned count);
// Rebuilds land list i's index buffer in system memory.
void recreate_ib(CMyD3DApplication* app, int list);
// The two normal rules; each needs MeshReady.
void normals_original(CMyD3DApplication* app);
void normals_true(CMyD3DApplication* app);

}  // namespace kor_map
