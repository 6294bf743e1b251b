// The terrain's device buffers: vertex streams, the ring around the map with the
// water quad, the land index buffers and the grid lines.
#include <cstdlib>
#include <cstring>

#include "app/object/app_globals.h"
#include "seafloor/map/map_device.h"
#include "seafloor/map/map_local.h"

using namespace kor_map;

namespace {

// The flat ring's twelve cells (two triangles each), then the water quad, which
// winds the other way.
const uint16_t s_SkyIndices[78] = {
    0,  5,  6,  0,  6,  1,  1,  6,  7,  1,  7,  2,  2,  7,  8,  2,  8,  3,  3,  8,  9,  3,  9,  4,
    5,  10, 11, 5,  11, 6,  8,  12, 13, 8,  13, 9,  10, 14, 15, 10, 15, 11, 12, 17, 18, 12, 18, 13,
    14, 19, 20, 14, 20, 15, 15, 20, 21, 15, 21, 16, 16, 21, 22, 16, 22, 17, 17, 22, 23, 17, 23, 18,
    24, 27, 26, 24, 25, 27,
};

const UINT kStreamBytes = KOR_TERRAIN_STRIDE;
const int kStreamFloats = KOR_TERRAIN_STRIDE / sizeof(float);

// Leaves floats 3 to 5 alone; fill_outer sets the middle one to 1 beforehand.
void put(float* v, float x, float y, float z, float u, float w) {
    v[0] = x;
    v[1] = y;
    v[2] = z;
    v[6] = u;
    v[7] = w;
}

// The ring of 24 vertices around the map and the water quad at the sea surface.
void fill_outer(float* out, int count) {
    // Count must be at least 28, since vertices 0 to 27 are written whatever its value.
    memset(out, 0, (size_t)count * kStreamBytes);
    for (int i = 0; i < count; ++i) out[i * kStreamFloats + 4] = 1.0f;
    // Half the map's width at 3 units a tile. For 64 tiles f is 96: the map spans 0 to 192 and the
    // ring runs from -96 to 288.
    const float f = 1.5f * (float)g_nMapSize;
    const float xs[5] = {-f, 0.0f, f, 2.0f * f, 3.0f * f};
    const float zs[5] = {-f, 0.0f, f, 2.0f * f, 3.0f * f};
    int k = 0;
    for (int row = 0; row < 5; ++row) {
        for (int i = 0; i < 5; ++i) {
            // Skipping one of the 25 positions gives 24 vertices, and k closes the gap, which the
            // index table relies on.
            if (row == 2 && i == 2) continue;  // no vertex under the map's centre
            put(out + k++ * kStreamFloats, xs[i], 0.0f, zs[row], (float)i, (float)row);
        }
    }
    for (int i = 0; i < 24; ++i) {
        // Repeats the texture eight times per cell. The loop stops before the water quad, whose
        // coordinates keep their own 0 to 4 range.
        out[i * kStreamFloats + 6] *= 8.0f;
        out[i * kStreamFloats + 7] *= 8.0f;
    }
    const float y = g_fKorSeaLevel;
    put(out + 24 * kStreamFloats, -f, y, -f, 0.0f, 0.0f);
    put(out + 25 * kStreamFloats, 3.0f * f, y, -f, 4.0f, 0.0f);
    put(out + 26 * kStreamFloats, -f, y, 3.0f * f, 0.0f, 4.0f);
    put(out + 27 * kStreamFloats, 3.0f * f, y, 3.0f * f, 4.0f, 4.0f);
}

}  // namespace

namespace kor_map {

IDirect3DIndexBuffer8* MakeIndexBuffer(CMyD3DApplication* app, unsigned count, D3DPOOL pool) {
    IDirect3DIndexBuffer8* ib = nullptr;
    // An empty list yields a null buffer, which fill_ib then skips.
    if (!app->pd3dDevice || count == 0) return nullptr;
    if (FAILED(app->pd3dDevice->CreateIndexBuffer(count * 2, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, pool, &ib))) {
        return nullptr;
    }
    return ib;
}

void fill_ib(IDirect3DIndexBuffer8* buffer, const uint16_t* indices, unsigned count) {
    if (count == 0 || !buffer || !indices) return;
    BYTE* p = nullptr;
    if (FAILED(buffer->Lock(0, count * 2, &p, 0)) || !p) return;
    memcpy(p, indices, (size_t)count * 2);
    buffer->Unlock();
}

// Rebuilds one land list in the system memory pool, whereas App_CreateTerrainIndexBuffers uses
// poolTerrainIB for the same slots.
void recreate_ib(CMyD3DApplication* app, int list) {
    const TerrainIndexList& l = app->aTerrainIndexLists[list];
    Release(&app->apLandIB[list]);
    unsigned count = l.pIndices ? l.nCount : 0;
    app->apLandIB[list] = MakeIndexBuffer(app, count, app->poolSystemMem);
    fill_ib(app->apLandIB[list], l.pIndices, count);
}

}  // namespace kor_map

void App_FillTerrainBuffers(CMyD3DApplication* app) {
    if (!app) return;
    const int count = Side() * Side();
    // Vertices are copied only when the array holds the whole grid.
    const TerrainVertex* v = app->nTerrainVertices >= count ? app->pTerrainVertices : nullptr;
    // Must come after the choice of v: the test above compares the old count, and would always
    // pass once this is stored.
    app->nTerrainVertices = count;
    const UINT bytes = (UINT)count * kStreamBytes;
    // The two streams are filled together or not at all, with the second lock nested inside the
    // first.
    if (v && app->pTerrainVB && app->pCausticUVVB) {
        BYTE* stream = nullptr;
        if (SUCCEEDED(app->pTerrainVB->Lock(0, bytes, &stream, 0)) && stream) {
            BYTE* uv = nullptr;
            if (SUCCEEDED(app->pCausticUVVB->Lock(0, (UINT)count * KOR_CAUSTIC_UV_STRIDE, &uv, 0)) && uv) {
                for (int i = 0; i < count; ++i) {
                    // Copies the leading bytes of TerrainVertex, so its first fields must match
                    // the stream layout.
                    memcpy(stream + (size_t)i * kStreamBytes, &v[i], kStreamBytes);
                    // Copies a whole stride starting at fCausticU, so the rest of the caustic
                    // coordinates must follow it directly in the struct.
                    memcpy(uv + (size_t)i * KOR_CAUSTIC_UV_STRIDE, &v[i].fCausticU, KOR_CAUSTIC_UV_STRIDE);
                }
                app->pCausticUVVB->Unlock();
            }
            app->pTerrainVB->Unlock();
        }
    }
    // This buffer takes the same vertex bytes but no separate caustic stream, and is filled
    // independently of the pair above.
    if (v && app->pTerrainHWVB) {
        BYTE* stream = nullptr;
        if (SUCCEEDED(app->pTerrainHWVB->Lock(0, bytes, &stream, 0)) && stream) {
            for (int i = 0; i < count; ++i) memcpy(stream + (size_t)i * kStreamBytes, &v[i], kStreamBytes);
            app->pTerrainHWVB->Unlock();
        }
    }
    // fill_outer writes up to vertex 27, so a smaller buffer would be overrun.
    if (app->nOuterVertices > 27 && app->pOuterVB) {
        BYTE* outer = nullptr;
        if (SUCCEEDED(app->pOuterVB->Lock(0, (UINT)app->nOuterVertices * kStreamBytes, &outer, 0)) && outer) {
            fill_outer((float*)outer, app->nOuterVertices);
            app->pOuterVB->Unlock();
        }
    }
}

void App_CreateTerrainIndexBuffers(CMyD3DApplication* app) {
    if (!app || g_nMapSize < 1) return;
    const int lists = LandLists(app);
    for (int i = 0; i < lists; ++i) {
        const TerrainIndexList& l = app->aTerrainIndexLists[i];
        // A list without indices counts as empty even if nCount is set, and its slot ends up null.
        unsigned count = l.pIndices ? l.nCount : 0;
        Release(&app->apLandIB[i]);
        app->apLandIB[i] = MakeIndexBuffer(app, count, app->poolTerrainIB);
        App_Log("nib1", 1);
        fill_ib(app->apLandIB[i], l.pIndices, count);
        App_Log("nib2", 1);
    }
    const int n = g_nMapSize;
    // n + 1 lines of n segments in each direction, two indices per segment: n = 2 gives 2 * 3 * 2
    // * 2 = 24.
    const unsigned gridCount = 4u * (unsigned)n * (unsigned)(n + 1);
    Release(&app->pOuterIB);
    // 78 indices are 24 ring triangles and 2 water triangles.
    app->pOuterIB = MakeIndexBuffer(app, 78, app->poolManaged);
    Release(&app->pGridIB);
    app->pGridIB = MakeIndexBuffer(app, gridCount, app->poolManaged);
    App_Log("nib3", 1);
    fill_ib(app->pOuterIB, s_SkyIndices, 78);

    // The lines are built in ordinary memory and copied in one go. If this or the lock fails, the
    // land and outer buffers are already complete and only the grid lines are missing.
    uint16_t* grid = (uint16_t*)calloc(gridCount, sizeof(uint16_t));
    if (!grid) return;
    BYTE* p = nullptr;
    if (!app->pGridIB || FAILED(app->pGridIB->Lock(0, gridCount * 2, &p, 0)) || !p) {
        free(grid);
        return;
    }
    unsigned k = 0;
    for (int r = 0; r <= n; ++r) {
        for (int c = 0; c < n; ++c) {
            // Segments along the rows; the next corner in a row is numbered one higher. Indices
            // are 16 bits wide, so corner numbers must fit.
            grid[k++] = (uint16_t)Corner(r, c);
            grid[k++] = (uint16_t)(Corner(r, c) + 1);
        }
    }
    App_Log("nib4", 1);
    // Segments along the columns fill the second half, so k ends exactly at gridCount.
    for (int c = 0; c <= n; ++c) {
        for (int r = 0; r < n; ++r) {
            grid[k++] = (uint16_t)Corner(r, c);
            grid[k++] = (uint16_t)Corner(r + 1, c);
        }
    }
    App_Log("nib5", 1);
    memcpy(p, grid, (size_t)gridCount * 2);
    app->pGridIB->Unlock();
    free(grid);
    App_Log("nib6", 1);
}
