// Heights of the layered terrain generator: the record's validity, the scaling of
// the model heights by relief and map size, the edge treatments, the limits by map
// size and the conversions to levels and floats.
#include <cmath>

#include "seafloor/terrain/kor_noise.h"
#include "seafloor/terrain/terrain_local.h"

namespace kor_fx {

namespace {

const int64_t s_relief[5] = {35, 65, 100, 140, 180};  // percent, by relief index

// A shape model with the range of its raw value that is stretched over -7..+9 levels.
struct SeaShape {
  Fx (*fn)(const KorTerrainShape& ctx, Fx x, Fx y);
  double lo, hi;
};

const SeaShape s_sea[7] = {
    {sf_canyons, -0.021, 1.004},   {sf_rift, 0.085, 0.574},   {sf_vents, 0.03, 0.533},
    {sf_dunes, -0.277, 0.542},     {sf_caldera, 0.04, 0.499}, {sf_banks, 0.003, 0.914},
    {sf_escarpment, 0.055, 0.848},
};

// Points this many map sides beyond the map are the furthest evaluated, which keeps
// every product of the models within 64 bits whatever a caller passes.
const int64_t kReachSides = 64;

Fx clamp_reach(const KorTerrainParams* p, Fx c) {
  Fx lim = kReachSides * (int64_t)p->size * ONE;
  return c < -lim ? -lim : (c > lim ? lim : c);
}

// A float in Q16.16, truncated toward zero; NaN gives 0 and huge values saturate so
// that the conversion itself is always defined.
Fx float_to_fx(float f) {
  const double lim = 4.0e15;  // far beyond any coordinate or cap, far below 2^63
  double d = (double)f * 65536.0;
  if (std::isnan(d)) return 0;
  if (d > lim) d = lim;
  if (d < -lim) d = -lim;
  return (Fx)d;
}

// Outside the map in one axis: that axis's distance, else the distance to the
// nearer edge; *outside tells which.
Fx axis_distance(Fx c, Fx E, bool* outside) {
  *outside = c < 0 || c > E;
  if (c < 0) return -c;
  if (c > E) return c - E;
  return fx_min(c, E - c);
}

}  // namespace

bool params_valid(const KorTerrainParams* p) {
  return p != nullptr && (unsigned)p->model - 1u <= 11u && (unsigned)p->relief <= 4u &&
         p->size >= 3 && (unsigned)p->edge <= 1u;
}

int64_t size_factor(int64_t n) {
  if (n <= 65) return 100;
  return isqrt(n * 10000 / 65);
}

Fx edge_distance(int64_t n, Fx u, Fx v) {
  Fx E = (n - 1) * ONE;
  bool out_u, out_v;
  Fx du = axis_distance(u, E, &out_u), dv = axis_distance(v, E, &out_v);
  if (out_u && out_v) return fx_max(du, dv);
  if (out_u) return du;
  if (out_v) return dv;
  return fx_min(du, dv);
}

Fx raw_height(const KorTerrainParams* p, Fx u, Fx v) {
  int64_t F = size_factor(p->size);
  int64_t scale = s_relief[p->relief] * F;  // percent times size factor
  if (p->model <= 5) {
    Fx h = style_sum(p->seed, p->model, u, v, F) * scale / 10000;
    int steps = s_styles[p->model].steps;
    return steps > 0 ? terrace(h, steps * ONE) : h;
  }
  const SeaShape& sea = s_sea[p->model - 6];
  int64_t M = (int64_t)p->size - 1;
  KorTerrainShape ctx = {p, ONE / M};
  Fx h = sea.fn(ctx, v / M, u / M);
  Fx lo = from_double(sea.lo), hi = from_double(sea.hi);
  Fx t = floor_div((h - lo) * ONE, hi - lo);
  Fx b = 16 * t - 7 * ONE;
  Fx raw = b * scale / 10000;
  return p->model == 6 ? terrace(raw, 2 * ONE) : raw;
}

Fx height_fx(const KorTerrainParams* p, Fx u, Fx v) {
  u = clamp_reach(p, u);
  v = clamp_reach(p, v);
  int64_t n = p->size;
  Fx h;
  if (p->edge == 0) {
    // A level border: 0 on the outermost ring, the model blending in from level 1
    // over the 7 tiles inside it.
    Fx d = edge_distance(n, u, v);
    if (d < ONE) return d;
    Fx t = fx_min(floor_div(d - ONE, 7), ONE);
    h = mul(fade(t), raw_height(p, u, v)) + ONE;
  } else {
    // The shape to the edge, with a dip of up to 2 levels just outside it.
    h = raw_height(p, u, v);
    Fx E = (n - 1) * ONE;
    if (u < 0 || v < 0 || u > E || v > E) {
      Fx t = clamp01(floor_div(edge_distance(n, u, v), 6));
      Fx a = mul(ONE - t, t);
      h -= 32 * mul(a, a);
    }
  }
  Fx lowest, highest;
  height_limits(n, &lowest, &highest);
  return h < lowest ? lowest : (h > highest ? highest : h);
}

void height_limits(int64_t n, Fx* lowest, Fx* highest) {
  int64_t F = size_factor(n);
  *lowest = -(F / 10) * ONE;
  *highest = fx_min(F / 5, 25) * ONE;
}

}  // namespace kor_fx

using namespace kor_fx;

int KorTerrain_Level(const KorTerrainParams* p, int row, int col) {
  if (!params_valid(p)) return 0;
  return round_level(height_fx(p, (int64_t)row * ONE, (int64_t)col * ONE));
}

float KorTerrain_Height(const KorTerrainParams* p, float u, float v) {
  if (!params_valid(p)) return 0.0f;
  Fx h = height_fx(p, float_to_fx(u), float_to_fx(v));
  return (float)h * (1.0f / 65536.0f);
}

float KorTerrain_OuterHeight(const KorTerrainParams* p, float u, float v, float cap) {
  if (!params_valid(p)) return 0.0f;
  Fx h = fx_min(height_fx(p, float_to_fx(u), float_to_fx(v)), float_to_fx(cap));
  return (float)h * (1.0f / 65536.0f);
}
