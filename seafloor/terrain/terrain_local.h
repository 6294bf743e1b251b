// Inside the layered terrain generator: the style sum, the terrace rule and the
// shape models, shared by the generator's files and its tests.
#pragma once

#include <cstdint>

#include "seafloor/terrain/kor_fixed.h"
#include "seafloor/terrain/kor_terrain.h"

// What a shape model receives besides its point: the record (read for the seed) and
// step, the length of one tile on the unit square.
struct KorTerrainShape {
  const KorTerrainParams* p;
  kor_fx::Fx step;
};

namespace kor_fx {

// --- kor_terrain_styles.cpp: models 1..5 ---
// One row of the style table: base wavelength in tiles at size factor 100, the
// amplitudes of base noise, ridges and basins in levels, the terrace band in levels
// and whether a large-scale noise masks ridges and basins.
struct TerrainStyle {
  int cell;
  double a1, a2, a3;
  int steps;
  int flag;
};
extern const TerrainStyle s_styles[6];  // index = model; row 0 unused

// The style sum in levels of tile point (u, v) for style model 1..5 at size factor F.
Fx style_sum(uint32_t seed, int model, Fx u, Fx v, int64_t F);
// Flat over the lower 60% of each band of height S, climbing to the next band over
// the upper 40%.
Fx terrace(Fx h, Fx S);

// --- kor_terrain_lines.cpp and kor_terrain_points.cpp: models 6..12 ---
// Each takes the point (x along the columns, y along the rows) of the unit square and
// returns a raw value, nominally within the model's range.
Fx sf_canyons(const KorTerrainShape& ctx, Fx x, Fx y);
Fx sf_rift(const KorTerrainShape& ctx, Fx x, Fx y);
Fx sf_vents(const KorTerrainShape& ctx, Fx x, Fx y);
Fx sf_dunes(const KorTerrainShape& ctx, Fx x, Fx y);
Fx sf_caldera(const KorTerrainShape& ctx, Fx x, Fx y);
Fx sf_banks(const KorTerrainShape& ctx, Fx x, Fx y);
Fx sf_escarpment(const KorTerrainShape& ctx, Fx x, Fx y);
// The channel value of the banks at (a, b): small inside channels, larger on banks.
Fx sf_banks_ch(uint32_t seed, Fx a, Fx b);

// The frame of a shape turned by angle theta (turns) about the square's centre.
inline void frame(Fx theta, Fx x, Fx y, Fx* xr, Fx* yr) {
  rot(x, y, sin_turn(theta + QUARTER), sin_turn(theta), xr, yr);
}

// --- kor_terrain.cpp ---
// 100 up to 65 tiles a side, then floor(sqrt(floor(N * 10000 / 65))).
int64_t size_factor(int64_t n);
// The Q16.16 distance of (u, v) from the edge of an n-tile map: inside, to the
// nearest edge; outside, the Chebyshev distance from the map square.
Fx edge_distance(int64_t n, Fx u, Fx v);
// The height with edge treatment and limits (record valid).
Fx height_fx(const KorTerrainParams* p, Fx u, Fx v);
// The scaled height of the model before edge treatment and limits (record valid).
Fx raw_height(const KorTerrainParams* p, Fx u, Fx v);
// Whether the record may be evaluated.
bool params_valid(const KorTerrainParams* p);
// The lowest and highest height of an n-tile map, in whole levels.
void height_limits(int64_t n, Fx* lowest, Fx* highest);
// The nearest whole level of a height, halves rounded up (2.5 gives 3, -2.5 gives -2).
inline int round_level(Fx h) { return (int)floor_shift(h + HALF, 16); }

}  // namespace kor_fx
