// What the terrain mesh asks of the ground shading: whether to shade by the true
// slope, the true normals themselves, and the note that the heights changed.
#include <cmath>

#include "platform/runtime/kor_settings.h"
#include "seafloor/ground/kor_ground.h"
#include "seafloor/ground/kor_ground_local.h"

int KorGround_TrueShading(void) { return KorSet_Int("graphics.terrain_shading") != 0; }

void KorGround_TerrainChanged(void) { kor_ground::g_ground.grid.bDirty = true; }

void KorGround_Normal(const float* heights, int n, int row, int col, float* out) {
    if (!out) return;
    out[0] = 0.0f;
    out[1] = 1.0f;
    out[2] = 0.0f;
    if (!heights || n < 1 || row < 0 || col < 0 || row >= n || col >= n) return;
    auto h = [&](int r, int c) { return heights[(long)r * n + c]; };
    float sx = 0.0f, sz = 0.0f;
    if (n > 1) {
        // A missing neighbour at the edge is the corner itself: one-sided over 3 units.
        int c0 = col > 0 ? col - 1 : col, c1 = col < n - 1 ? col + 1 : col;
        int r0 = row > 0 ? row - 1 : row, r1 = row < n - 1 ? row + 1 : row;
        sx = (h(row, c1) - h(row, c0)) / (3.0f * 2.0f);
        sz = (h(r1, col) - h(r0, col)) / (3.0f * 2.0f);
    }
    float len = sqrtf(sx * sx + 1.0f + sz * sz);
    out[0] = -sx / len;
    out[1] = 1.0f / len;
    out[2] = -sz / len;
}
