// Heights, levels and normals of the terrain mesh.
#include <cmath>
#include <cstdlib>

#include "creatures/store/terrain_objects.h"
#include "seafloor/environment/kor_environment.h"
#include "seafloor/ground/kor_ground.h"
#include "seafloor/map/map_local.h"

using namespace kor_map;

namespace {

// The four corner heights of tile (row, col): A, B (next along z), C, D (next along x).
void corners(const CMyD3DApplication* app, int row, int col, float h[4]) {
    const TerrainVertex* v = app->pTerrainVertices;
    // No range check is made here and the last index read is a + Side() + 1, so callers pass only
    // rows and columns from 0 to g_nMapSize - 1 of a mesh that MeshReady accepts.
    int a = Corner(row, col);
    h[0] = v[a].vPos[1];
    h[1] = v[a + Side()].vPos[1];
    h[2] = v[a + Side() + 1].vPos[1];
    h[3] = v[a + 1].vPos[1];
}

bool tile_in_mesh(const CMyD3DApplication* app, int row, int col) {
    return MeshReady(app) && row >= 0 && col >= 0 && row < g_nMapSize && col < g_nMapSize;
}

// Every normal back to straight up.
void normals_up(CMyD3DApplication* app) {
    int count = Side() * Side();
    for (int i = 0; i < count; ++i) {
        float* n = app->pTerrainVertices[i].vNormal;
        n[0] = 0.0f;
        n[1] = 1.0f;
        n[2] = 0.0f;
    }
}

}  // namespace

namespace kor_map {

bool MeshReady(const CMyD3DApplication* app) {
    if (!app || !app->pTerrainVertices || !g_ppMapRows || g_nMapSize < 1) return false;
    // The cast comes before the product, so the square of a large side is worked out in 64 bits
    // and cannot wrap to a small number that would pass.
    return (int64_t)app->nTerrainVertices >= (int64_t)Side() * Side();
}

int LandLists(const CMyD3DApplication* app) {
    int n = app->nLandTextures;
    return n < 0 ? 0 : (n > KOR_LAND_TEXTURES ? KOR_LAND_TEXTURES : n);
}

// Writes only the x and z parts of the normals. The y parts and the border corners outside its
// loops keep what they held, and the results are not scaled to unit length.
void normals_original(CMyD3DApplication* app) {
    const int n = g_nMapSize;
    if (n <= 1) return;
    TerrainVertex* v = app->pTerrainVertices;
    for (int r = 2; r <= n; ++r) {
        for (int c = 0; c < n; ++c) {
            // Positive where the ground falls toward larger z: a drop of 1.6 from row r - 1 to row
            // r gives 0.8.
            v[Corner(r, c)].vNormal[2] = (v[Corner(r - 1, c)].vPos[1] - v[Corner(r, c)].vPos[1]) * 0.5f;
        }
    }
    // The corner in front of a building is tilted toward the viewer whatever the slope.
    for (int r = 1; r < n; ++r) {
        // Corner row r is the edge between tile rows r - 1 and r, so the building looked up is the
        // one behind the corner. This pass has to follow the slope loop, which would overwrite the
        // 0.7.
        const MapTile* tiles = g_ppMapRows[r - 1];
        if (!tiles) continue;
        for (int c = 0; c < n; ++c) {
            if (tiles[c].nBuilding >= 0) v[Corner(r, c)].vNormal[2] = 0.7f;
        }
    }
    for (int r = 0; r < n; ++r) {
        for (int c = 1; c < n - 1; ++c) {
            // The same idea along x with a weaker factor: a drop of 1.6 to the next column gives
            // 0.6. Columns 0 and n - 1 are not written.
            v[Corner(r, c)].vNormal[0] = (v[Corner(r, c)].vPos[1] - v[Corner(r, c + 1)].vPos[1]) * 0.375f;
        }
    }
}

void normals_true(CMyD3DApplication* app) {
    const int side = Side();
    const int count = side * side;
    float* heights = (float*)malloc(sizeof(float) * (size_t)count);
    // Without memory the normals from normals_original stay in use, because both callers run it
    // first.
    if (!heights) return;
    for (int i = 0; i < count; ++i) heights[i] = app->pTerrainVertices[i].vPos[1];
    for (int i = 0; i < count; ++i) {
        // Vertices lie row by row, so the index splits into row and column: with side 51, index
        // 103 is row 2, column 1.
        KorGround_Normal(heights, side, i / side, i % side, app->pTerrainVertices[i].vNormal);
    }
    free(heights);
}

}  // namespace kor_map

void App_BuildTerrainVertices(CMyD3DApplication* app) {
    if (!MeshReady(app)) return;
    const int n = g_nMapSize;
    const float s = KorEnv_CausticScale();
    for (int r = 0; r <= n; ++r) {
        // There is one more corner line than there are tiles, so the last line repeats the last
        // tile: with n = 50, corner row 50 takes its levels from tile row 49. Columns do the same
        // below, and a null row counts as level 0.
        const MapTile* tiles = g_ppMapRows[r < n ? r : n - 1];
        for (int c = 0; c <= n; ++c) {
            int level = tiles ? tiles[c < n ? c : n - 1].nHeight : 0;
            TerrainVertex& v = app->pTerrainVertices[Corner(r, c)];
            v.vPos[0] = KOR_TILE_SIZE * (float)c;
            v.vPos[1] = (float)level * KOR_LEVEL_HEIGHT;
            v.vPos[2] = KOR_TILE_SIZE * (float)r;
            v.vNormal[0] = 0.0f;
            v.vNormal[1] = 1.0f;
            v.vNormal[2] = 0.0f;
            v.fU = (float)c;
            v.fV = (float)r;
            v.fCausticU = (float)c * s;
            v.fCausticV = (float)r * s;
        }
    }
}

float App_TileMaxHeight(CMyD3DApplication* app, int row, int col) {
    if (!tile_in_mesh(app, row, col)) return 0.0f;
    float h[4];
    corners(app, row, col, h);
    return fmaxf(fmaxf(h[0], h[1]), fmaxf(h[2], h[3]));
}

float App_TileMinHeight(CMyD3DApplication* app, int row, int col) {
    if (!tile_in_mesh(app, row, col)) return 0.0f;
    float h[4];
    corners(app, row, col, h);
    return fminf(fminf(h[0], h[1]), fminf(h[2], h[3]));
}

float KorMap_HeightFromFile(float y) {
    // The inner fmaxf returns its other argument for a NaN, so a NaN height becomes the lower
    // limit instead of passing through.
    return fminf(fmaxf(y, -KOR_MAP_HEIGHT_LIMIT), KOR_MAP_HEIGHT_LIMIT);
}

void App_HeightsFromVertices(CMyD3DApplication* app) {
    if (!MeshReady(app)) return;
    const int n = g_nMapSize;
    for (int r = 0; r < n; ++r) {
        MapTile* tiles = g_ppMapRows[r];
        if (!tiles) continue;
        for (int c = 0; c < n; ++c) {
            float h[4];
            corners(app, r, c, h);
            float hmax = fmaxf(fmaxf(h[0], h[1]), fmaxf(h[2], h[3]));
            float hmin = fminf(fminf(h[0], h[1]), fminf(h[2], h[3]));
            // The flag is only raised here; a tile whose corners are level keeps the value it had.
            if (fabsf(hmax - hmin) > 0.01f) tiles[c].bSloped = 1;
            // 0.625 is 1 / 1.6; the 0.01 absorbs the float error of whole levels.
            tiles[c].nHeight = hmax >= 0.0f ? (int)(hmax * 0.625f + 0.01f) : (int)(hmax * 0.625f - 0.01f);
        }
    }
    TerrainObjects_UpdateTreasureHeights(&g_TerrainObjects);
}

void App_UpdateTerrainNormals(CMyD3DApplication* app) {
    if (!MeshReady(app)) return;
    // The tile levels are brought in line with the vertices first; the ground code is told of the
    // change only once levels and normals are both settled.
    App_HeightsFromVertices(app);
    normals_original(app);
    if (KorGround_TrueShading()) normals_true(app);
    KorGround_TerrainChanged();
}

void App_RefreshTerrainNormals(CMyD3DApplication* app) {
    if (!MeshReady(app) || g_nMapSize <= 1) return;
    // normals_original leaves some parts unwritten, so old tilts there are cleared first. Tile
    // levels are not touched on this path, and the buffers are filled last so that they receive
    // the finished normals.
    normals_up(app);
    normals_original(app);
    if (KorGround_TrueShading()) normals_true(app);
    App_FillTerrainBuffers(app);
}
