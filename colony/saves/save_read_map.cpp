// The map of a file being read: its grid, terrain heights and index lists, and the
// ground instances of each building type.
#include <cmath>
#include <cstdlib>

#include "app/object/app_object.h"
#include "colony/buildings/building.h"
#include "colony/layers/layers.h"
#include "colony/saves/save_file.h"
#include "colony/saves/save_hooks.h"
#include "colony/saves/save_local.h"
#include "seafloor/map/map_rows.h"
#include "seafloor/map/map_tile.h"

namespace {

// The world matrix of a ground instance from its tile's rotation and height.
void BuildWorld(MapTile& t, const Building* b, int row, int col) {
    const double angle = t.nRotation * 1.5707963267948966;
    const float cs = (float)cos(angle), sn = (float)sin(angle);
    float rot[16] = {};
    rot[0] = rot[10] = cs;
    rot[8] = sn;
    rot[2] = -sn;
    rot[5] = rot[15] = 1.0f;
    const bool turned = t.nRotation == 1 || t.nRotation == 3;
    const float w = turned ? b->fSizeZ : b->fSizeX, d = turned ? b->fSizeX : b->fSizeZ;
    float move[16] = {};
    move[0] = move[5] = move[10] = move[15] = 1.0f;
    move[12] = (float)col * 3.0f + w / 2.0f;
    move[13] = (float)t.nHeight * 1.6f + 0.04f;
    move[14] = (float)row * 3.0f + d / 2.0f;
    MatMultiply(t.mWorld, rot, move);
}

}  // namespace

bool SaveRead_MapSize(SaveRead& s) {
    int32_t n;
    if (Sv_Int(s.f, &n) != SV_READ || n < KOR_SAVE_MAP_MIN || n > KOR_SAVE_MAP_MAX) return false;
    CMyD3DApplication* app = s.app;
    // The grid in place (the caller's, or one an earlier [MAP_SIZE] of this file
    // made) is replaced whole: nothing else keeps its rows.
    KorMap_FreeRows(g_ppMapRows);
    g_ppMapRows = nullptr;
    s.bMapRead = false;
    const long verts = (long)(n + 1) * (n + 1);
    if (app) {
        free(app->pTerrainVertices);
        app->pTerrainVertices = static_cast<TerrainVertex*>(calloc((size_t)verts, sizeof(TerrainVertex)));
        app->nTerrainVertices = app->pTerrainVertices ? (int32_t)verts : 0;
        if (!app->pTerrainVertices) {
            s.bOutOfMemory = true;
            return false;
        }
    }
    MapTile** rows = KorMap_NewRows(n);
    if (!rows) {
        if (app) {
            free(app->pTerrainVertices);
            app->pTerrainVertices = nullptr;
            app->nTerrainVertices = 0;
        }
        s.bOutOfMemory = true;
        return false;
    }
    g_nMapSize = n;
    g_ppMapRows = rows;
    Map_ResetBuildings();
    SF_Hook_MapAllocated(app);
    // The lists of a map still in place (a mission's start file read over the new
    // game's map) go with it.
    for (int i = 0; app && i < app->nLandTextures && i < KOR_LAND_TEXTURES; ++i) {
        free(app->aTerrainIndexLists[i].pIndices);
        app->aTerrainIndexLists[i] = TerrainIndexList{nullptr, 0};
    }
    ++s.step;
    s.bMapRead = true;
    s.nVertsAlloc = verts;
    s.n = n;
    return true;
}

void SaveRead_Vertices(SaveRead& s) {
    int32_t count = 0;
    Sv_Int(s.f, &count);
    TerrainVertex* v = s.bMapRead && s.app ? s.app->pTerrainVertices : nullptr;
    for (long i = 0; i < count; ++i) {
        float y;
        int r = Sv_Float(s.f, &y);
        if (r == SV_STOP) break;
        if (r == SV_READ && v && i < s.nVertsAlloc) v[i].vPos[1] = KorMap_HeightFromFile(y);
    }
    ++s.step;
}

void SaveRead_IndexLists(SaveRead& s) {
    int32_t lists = -1;
    Sv_Int(s.f, &lists);
    CMyD3DApplication* app = s.app;
    ++s.step;
    if (!app || lists < 0 || lists > app->nLandTextures || lists > KOR_LAND_TEXTURES) return;
    app->nLandTextures = lists;
    if (!s.bMapRead) return;
    TerrainIndexList* l = app->aTerrainIndexLists;
    // A count past what a map of this size can hold is no list at all.
    const long most = 8 * s.nVertsAlloc;
    int32_t counts[KOR_LAND_TEXTURES] = {};
    for (int i = 0; i < lists; ++i)
        if (Sv_Int(s.f, &counts[i]) != SV_READ || counts[i] < 0 || counts[i] > most) counts[i] = 0;
    for (int i = 0; i < lists; ++i) {
        free(l[i].pIndices);
        l[i] = TerrainIndexList{nullptr, 0};
        if (counts[i] == 0) continue;
        l[i].pIndices = static_cast<uint16_t*>(calloc((size_t)counts[i], sizeof(uint16_t)));
        if (!l[i].pIndices) {
            s.bOutOfMemory = true;
            return;
        }
        l[i].nCount = (unsigned)counts[i];
    }
    bool more = true;
    for (int i = 0; i < lists; ++i) {
        for (unsigned j = 0; more && j < l[i].nCount; ++j) {
            int32_t v = 0;
            int r = Sv_Int(s.f, &v);
            more = r != SV_STOP;
            // An index past the vertices would be drawn from outside the buffer.
            l[i].pIndices[j] = r == SV_READ && v >= 0 && v < s.nVertsAlloc ? (uint16_t)v : 0;
        }
    }
}

void SaveRead_Instances(SaveRead& s) {
    Building* b = g_ppBuildings[s.nBuilding];
    free(b->pPositions);
    b->pPositions = nullptr;
    b->nPlaced = 0;
    int32_t count = 0;
    const bool listed = Sv_Int(s.f, &count) == SV_READ && count >= 1 && count <= (long)s.n * s.n;
    for (int32_t i = 0; listed && i < count; ++i) {
        int32_t col = 0, row = 0;
        int rc = Sv_Int(s.f, &col);
        if (rc == SV_STOP) break;
        int rr = Sv_Int(s.f, &row);
        if (rr == SV_STOP) break;
        if (rc != SV_READ || rr != SV_READ || col < 0 || row < 0 || col >= s.n || row >= s.n) continue;
        if (!KorPos_Append(s.nBuilding, row, col, 0)) {
            s.bOutOfMemory = true;
            break;
        }
        BuildWorld(g_ppMapRows[row][col], b, row, col);
    }
    if (listed) SF_Hook_BuildingPlaced(s.app, s.nBuilding);
    if (++s.nCounter % 30 == 0) ++s.step;
}
