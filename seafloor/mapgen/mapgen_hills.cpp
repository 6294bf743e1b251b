// The hill-and-valley model: hills twelve rows long, valleys eight, each drawn in
// four bands with a wandering centre column; and its preview on a byte grid.
#include <cstdlib>
#include <cstring>

#include "platform/runtime/kor_runtime.h"
#include "seafloor/map/map_tile.h"
#include "seafloor/mapgen/mapgen.h"
#include "seafloor/mapgen/mapgen_local.h"

namespace kor_mapgen {

namespace {

// How one row of a shape is cut: its column offsets, its height law
// min(hmax, peak - |o| + 0..1), and the caps of the first and the last band (a height
// above the cap becomes base + 0..1).
struct RowShape {
    int lo, hi;
    int cap0, base0;
    int cap9, base9;
};

const RowShape kHillRows[3] = {{-5, 5, 1, 1, 3, 3}, {-5, 4, 2, 2, 2, 2}, {-4, 5, 3, 3, 1, 1}};
const RowShape kValleyRows[2] = {{-2, 2, 1, 0, 2, 1}, {-2, 2, 2, 1, 1, 0}};

struct Feature {
    const RowShape* rows;
    int nRows;
    int hmax, peak;
    int sign;  // +1 raises, -1 lowers
};

template <class Add>
void shape_row(int n, int row, int c, int band, const RowShape& s, const Feature& f, Add& add) {
    for (int o = s.lo; o <= s.hi; ++o) {
        int col = c + o;
        if (col < 0 || col >= n) continue;
        int h = f.peak - abs(o) + zr_rand() % 2;
        if (h > f.hmax) h = f.hmax;
        if (band == 0 && h > s.cap0) h = s.base0 + zr_rand() % 2;
        if (band == 9 && h > s.cap9) h = s.base9 + zr_rand() % 2;
        add(row, col, f.sign * h);
    }
}

template <class Add>
void shape_feature(int n, const Feature& f, Add& add) {
    int r = zr_rand() % (n - 10) + 5;
    int c = zr_rand() % (n - 10) + 5;
    for (int band = 0; band <= 9; band += 3) {
        int m = zr_rand();
        if (r >= n) continue;  // past the map: nothing raised, the number still drawn
        int d = m % 3 - 1;
        int k = 0;
        for (; k < f.nRows && r + k < n; ++k) {
            shape_row(n, r + k, c, band, f.rows[k], f, add);
            c += d;
        }
        r += k;
    }
}

}  // namespace

// The hills, then the valleys, through add(row, col, delta).
template <class Add>
void ShapeHills(int n, Add add) {
    if (n <= 10) return;
    const Feature hill = {kHillRows, 3, 3, 5, +1};
    const Feature valley = {kValleyRows, 2, 2, 3, -1};
    int hills = n / 7 > 1 ? n / 7 : 1;
    for (int i = 0; i < hills; ++i) shape_feature(n, hill, add);
    if (n > 11) {
        int valleys = n / 12 > 1 ? n / 12 : 1;
        for (int i = 0; i < valleys; ++i) shape_feature(n, valley, add);
    }
}

int PassLevel(int level, int t, int row, int col, int n) {
    if (t < 300) {
        ++level;
    } else if (t >= 301 && t <= 599) {
        --level;
    }
    if (row == 1 || col == 1 || row == n - 2 || col == n - 2) level = 1;
    if (row == 0 || col == 0 || row == n - 1 || col == n - 1) level = 0;
    return level;
}

void ShapeTileHills(void) {
    ShapeHills(g_nMapSize, [](int row, int col, int delta) {
        if (g_ppMapRows[row]) g_ppMapRows[row][col].nHeight += delta;
    });
}

}  // namespace kor_mapgen

int8_t* KorMapgen_OriginalLevels(uint32_t seed, int n, int8_t* grid) {
    if (!grid || n <= 10) return grid;
    const int saved = g_nRandSeed;
    memset(grid, 0, (size_t)n * (size_t)n);
    zr_srand((int)seed);
    auto clamp = [](int v) { return (int8_t)(v < -100 ? -100 : (v > 100 ? 100 : v)); };
    kor_mapgen::ShapeHills(n, [&](int row, int col, int delta) {
        int8_t& cell = grid[(size_t)row * n + col];
        cell = clamp(cell + delta);
    });
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            int8_t& cell = grid[(size_t)row * n + col];
            int t = zr_rand();
            cell = clamp(kor_mapgen::PassLevel(cell, t, row, col, n));
            // The game's tile pass draws the three sign and night-light timers here.
            zr_rand();
            zr_rand();
            zr_rand();
        }
    }
    zr_srand(saved);
    return grid;
}
