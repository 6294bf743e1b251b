// The helpers the behaviour programs of moving objects share.
#include <cmath>

#include "colony/layers/layers.h"
#include "creatures/services/object_services.h"
#include "creatures/update/roam_local.h"
#include "platform/d3dx/d3dx_math.h"

// Small geometry, tile and building helpers, without state of their own. The steering code leans
// on Roam_Miss: it tries a turn to either side and compares the two results. The height helpers
// index the map directly, so Roam_OnMap has to be asked first.
float Roam_Len(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Measures from the tip of the heading vector to the target offset; only the comparison of two
// results matters.
float Roam_Miss(const float* target, float pitch, float yaw) {
    float f[3];
    Roam_Forward(f, pitch, yaw);
    const float d[3] = {target[0] - f[0], target[1] - f[1], target[2] - f[2]};
    return Roam_Len(d);
}

float Roam_FlatAngle(const float* a, const float* b) {
    const float fa[3] = {a[0], 0.0f, a[2]}, fb[3] = {b[0], 0.0f, b[2]};
    return VecAngle(fa, fb);
}

bool Roam_OnMap(int row, int col) {
    return g_ppMapRows && row >= 0 && col >= 0 && row < g_nMapSize && col < g_nMapSize;
}

// Tiles are 3 units wide: 10 falls in tile 3.
int Roam_Tile(float coordinate) { return TerrainObjects_Trunc(coordinate * 0.33333334f); }

float Roam_Ground(int row, int col) { return (float)g_ppMapRows[row][col].nHeight * KOR_LEVEL_HEIGHT; }

float Roam_Raise(int row, int col) { return g_pKorRaise ? KorRaise_YAt(row, col) : 0.0f; }

const Building* Roam_BuildingById(int32_t id) {
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i)
        if (g_ppBuildings[i] && g_ppBuildings[i]->lId == id) return g_ppBuildings[i];
    return nullptr;
}

// Column 4 and a width of 6 give x = 14.7. Off the map, out is left unchanged.
int Roam_BuildingPoint(const Building* b, const BuildingPosition* at, float* out) {
    if (!Roam_OnMap(at->nRow, at->nCol)) return 0;
    out[0] = (float)at->nCol * 3.0f + 0.45f * b->fSizeX;
    out[1] = Roam_Ground(at->nRow, at->nCol) + 0.5f * b->fHeight + Roam_Raise(at->nRow, at->nCol);
    out[2] = (float)at->nRow * 3.0f + 0.45f * b->fSizeZ;
    return 1;
}

void Roam_Turn(TerrainObject* o, MoveScratch* s, float t) {
    s->fYaw = o->nTurnSide == 1 ? s->fYaw + t : s->fYaw - t;
    o->fYaw = s->fYaw;
}
