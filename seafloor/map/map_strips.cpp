// The land texture of every tile: which index list holds its two triangles.
#include <cstdlib>
#include <cstring>

#include "platform/runtime/kor_runtime.h"
#include "seafloor/map/map_local.h"

using namespace kor_map;

namespace {

// The six indices of tile (row, col): A, B, C, A, C, D.
void tile_indices(int row, int col, uint16_t out[6]) {
    // With N = 61 a side has 62 corners, so tile (1, 2) gives 64, 126, 127, 64, 127, 65. The casts
    // lose nothing while N is at most 255.
    int a = Corner(row, col);
    out[0] = (uint16_t)a;
    out[1] = (uint16_t)(a + Side());
    out[2] = (uint16_t)(a + Side() + 1);
    out[3] = (uint16_t)a;
    out[4] = (uint16_t)(a + Side() + 1);
    out[5] = (uint16_t)(a + 1);
}

// The position (a multiple of 6) of the tile's group in the list, or -1.
long find_tile(const TerrainIndexList& list, const uint16_t tri[6]) {
    // Lists hold whole groups of six, so the search steps by tile. The first triangle is enough to
    // tell tiles apart, as it starts at the tile's own corner A.
    for (unsigned i = 0; i + 6 <= list.nCount; i += 6) {
        const uint16_t* p = list.pIndices + i;
        if (p[0] == tri[0] && p[1] == tri[1] && p[2] == tri[2]) return (long)i;
    }
    return -1;
}

}  // namespace

void App_BuildTerrainStrips(CMyD3DApplication* app) {
    if (!app || !g_ppMapRows || g_nMapSize < 1) return;
    const int n = g_nMapSize;
    const int lists = LandLists(app);
    if (lists < 1) return;
    // The random deal could put every tile into one list, so each working list has room for all n
    // * n tiles.
    const size_t room = (size_t)6 * n * n + 6;
    uint16_t* work[KOR_LAND_TEXTURES] = {};
    unsigned counts[KOR_LAND_TEXTURES] = {};
    for (int i = 0; i < lists; ++i) {
        work[i] = (uint16_t*)malloc(room * sizeof(uint16_t));
        if (!work[i]) {
            for (int j = 0; j < i; ++j) free(work[j]);
            return;
        }
    }
    for (int t = 0; t < n * n; ++t) {
        // The draw order is part of the result: the same random sequence gives the same ground
        // only while tiles are visited row by row.
        int list = zr_rand() % lists;
        tile_indices(t / n, t % n, work[list] + counts[list]);
        counts[list] += 6;
    }
    for (int i = 0; i < lists; ++i) {
        TerrainIndexList& dst = app->aTerrainIndexLists[i];
        free(dst.pIndices);
        // Keeps only the indices used. An empty list, or one whose allocation fails, ends as null
        // with count 0, the pairing the other code relies on.
        dst.pIndices = counts[i] ? (uint16_t*)malloc(counts[i] * sizeof(uint16_t)) : nullptr;
        dst.nCount = dst.pIndices ? counts[i] : 0;
        if (dst.pIndices) memcpy(dst.pIndices, work[i], counts[i] * sizeof(uint16_t));
        free(work[i]);
    }
}

void App_PaintTile(CMyD3DApplication* app, int row, int col) {
    if (!app || g_nMapSize < 1) return;
    const int n = g_nMapSize;
    row = row < 0 ? 0 : (row >= n ? n - 1 : row);
    col = col < 0 ? 0 : (col >= n ? n - 1 : col);
    const int lists = LandLists(app);
    const int paint = app->nPaintTexture;
    if (lists < 1 || paint < 0 || paint >= lists) return;
    uint16_t tri[6];
    tile_indices(row, col, tri);
    // The deal puts a tile in one list only, so the first match ends the search. The paint list is
    // skipped, so a tile already there is found nowhere and nothing changes.
    for (int i = 0; i < lists; ++i) {
        TerrainIndexList& from = app->aTerrainIndexLists[i];
        if (i == paint || from.nCount == 0 || !from.pIndices) continue;
        long at = find_tile(from, tri);
        if (at < 0) continue;
        TerrainIndexList& to = app->aTerrainIndexLists[paint];
        // Both new arrays first, so that a failed allocation leaves the tile where it was.
        unsigned toCount = (to.pIndices ? to.nCount : 0) + 6;
        unsigned fromCount = from.nCount - 6;
        uint16_t* grown = (uint16_t*)malloc(toCount * sizeof(uint16_t));
        uint16_t* shrunk = fromCount ? (uint16_t*)malloc(fromCount * sizeof(uint16_t)) : nullptr;
        if (!grown || (fromCount && !shrunk)) {
            free(grown);
            free(shrunk);
            return;
        }
        if (toCount > 6) memcpy(grown, to.pIndices, (toCount - 6) * sizeof(uint16_t));
        memcpy(grown + toCount - 6, tri, sizeof tri);
        free(to.pIndices);
        to.pIndices = grown;
        to.nCount = toCount;
        recreate_ib(app, paint);

        // Closes the gap left by the tile. With 30 indices and the tile at 12, the first 12 stay
        // and the 12 from 18 on move down to 12. For the last tile the second copy is skipped; for
        // the only tile both are, and the list becomes null.
        if (at > 0) memcpy(shrunk, from.pIndices, (size_t)at * sizeof(uint16_t));
        if (fromCount > (unsigned)at) {
            memcpy(shrunk + at, from.pIndices + at + 6, (fromCount - (unsigned)at) * sizeof(uint16_t));
        }
        free(from.pIndices);
        from.pIndices = shrunk;
        from.nCount = fromCount;
        recreate_ib(app, i);
        return;
    }
}
