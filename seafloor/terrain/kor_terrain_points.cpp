// Shape models built around points drawn from the seed: the vent field, the caldera
// and the banks with their pits.
#include "seafloor/terrain/kor_noise.h"
#include "seafloor/terrain/terrain_local.h"

namespace kor_fx {

namespace {

// Satellite cones of the caldera: radius, distance from the crater's centre, height.
const Fx s_coneRad[3] = {6553, 2949, 2293};
const Fx s_coneDist[3] = {4587, 9175, 9830};
const Fx s_coneHt[3] = {10485, 9175, 7208};

// The value of build for this seed, kept per thread for the last seed asked: parts of
// a model that depend on the seed alone are worked out once per map instead of once
// per tile, with exactly the values of a fresh evaluation.
template <typename T>
const T& per_seed(uint32_t seed, void (*build)(uint32_t seed, T* out)) {
  thread_local struct {
    bool valid;
    uint32_t seed;
    T value;
  } cache = {};
  if (!cache.valid || cache.seed != seed) {
    build(seed, &cache.value);
    cache.seed = seed;
    cache.valid = true;
  }
  return cache.value;
}

// The seven vents of the vent field: place along the axis, signed offset from it
// (following the axis's wiggle) and radius.
struct Vents {
  Fx pos[7], vx[7], r[7];
};

void find_vents(uint32_t seed, Vents* v) {
  for (int32_t i = 0; i < 7; ++i) {
    Fx pos = rnd_frac(seed, 30 + 10 * i) - HALF;
    Fx off = rnd(seed, 31 + 10 * i, 0.03, 0.09);
    if (rnd_frac(seed, 32 + 10 * i) < HALF) off = -off;  // the side of the axis
    v->pos[i] = pos;
    v->vx[i] = off + mul(fbm(seed, 32, 4 * pos, 0, 3), 3276);
    v->r[i] = rnd(seed, 33 + 10 * i, 0.05, 0.09);
  }
}

// Up to five pits of the banks, each on a bank point found in sixty tries.
struct BankPits {
  int count;
  Fx px[5], py[5], radius[5];  // radius before the lower bound of two tiles
};

void find_pits(uint32_t seed, BankPits* pits) {
  pits->count = 0;
  for (int32_t i = 0; i < 60 && pits->count < 5; ++i) {
    Fx px = rnd_frac(seed, 60 + 3 * i), py = rnd_frac(seed, 61 + 3 * i);
    if (sf_banks_ch(seed, px, py) > 17038) {  // the point lies on a bank
      pits->px[pits->count] = px;
      pits->py[pits->count] = py;
      pits->radius[pits->count] = rnd(seed, 62 + 3 * i, 0.03, 0.05);
      ++pits->count;
    }
  }
}

}  // namespace

Fx sf_vents(const KorTerrainShape& ctx, Fx x, Fx y) {
  uint32_t seed = ctx.p->seed;
  Fx xr, yr;
  frame(rnd(seed, 20, 0.0, 1.0), x, y, &xr, &yr);

  // Bumpy ground.
  Fx m = ONE - fx_abs(fbm(seed, 30, 9 * x, 9 * y, 3));
  Fx A = mul(mul(m, m), 14417);
  A += mul(fbm(seed, 31, 2 * x, 2 * y, 4), 16384);

  // The spreading ridge and its axial trough.
  Fx u = xr - mul(fbm(seed, 32, 4 * yr, 0, 3), 3276);
  A += mul(gauss(fdiv(u, 4587)), 10485);
  A -= mul(gauss(fdiv(u, fx_max(ctx.step, 786))), 14417);

  Fx tw = fx_max(3 * ctx.step / 4, 393);  // chimney scale
  const Vents& vents = per_seed(seed, find_vents);
  for (int32_t i = 0; i < 7; ++i) {
    Fx r = vents.r[i];
    Fx dy = yr - vents.pos[i], dx = xr - vents.vx[i];
    Fx d = length(dx, dy);
    if (d >= r) continue;

    // The mound, crowned by five chimneys.
    Fx t = clamp01(ONE - fdiv(d, r));
    Fx b = isqrt(isqrt(t * ONE) * ONE);  // the fourth root of t
    A += mul(mul(mul(mul(ONE, b), b), b), 19660);
    for (int32_t j = 0; j < 5; ++j) {
      Fx ang = rnd_frac(seed, 34 + 10 * i + j);
      Fx s = mul(mul(rnd_frac(seed, 600 + 10 * i + j), r), HALF);
      Fx dyj = dy - mul(sin_turn(ang), s);
      Fx dxj = dx - mul(sin_turn(ang + QUARTER), s);
      A += mul(gauss(fdiv(length(dxj, dyj), tw)), 14417);
    }
  }
  return A;
}

Fx sf_caldera(const KorTerrainShape& ctx, Fx x, Fx y) {
  uint32_t seed = ctx.p->seed;
  Fx cx = rnd(seed, 50, -0.06, 0.06) + HALF;
  Fx cy = rnd(seed, 51, -0.06, 0.06) + HALF;

  // The cone with its noisy rim.
  Fx c1, s1;
  Fx rho1 = polar(seed, 50, x, y, cx, cy, 43253, 7864, 98304, &c1, &s1);
  Fx rimw = mul(ONE - fx_abs(fbm(seed, 51, 7 * c1, 7 * s1, 2)), 3276);
  Fx ra = clamp01(rho1), rb = clamp01(ONE - rho1);
  Fx A = mul(mul(rb, 9830) + 55705, rb) - mul(4 * mul(ra, ONE - ra), rimw);

  // The flat-floored crater, its wall rising in two terraces.
  Fx c2, s2;
  Fx rho2 = polar(seed, 52, x, y, cx, cy, 20316, 19660, 163840, &c2, &s2);
  Fx fl = 19660 + mul(fbm(seed, 53, 8 * x, 8 * y, 3), 1310);
  if (rho2 < ONE) {
    Fx w = clamp01(fdiv(rho2 - 40632, 24903));
    int64_t p = floor_shift(w * w, 16) * (98304 - w);
    Fx sm = floor_shift(p, 15);                                   // smooth(w)
    Fx rq = fx_min((sm + 16384) & ~(int64_t)0x7FFF, ONE);        // to the nearest half
    Fx inner = mul(floor_shift(p, 16) + rq / 2, 20971) + fl;
    A = fx_min(A, inner);
  }

  // The breach in the rim.
  Fx a3 = rnd(seed, 52, 0.0, 1.0);
  Fx c3 = sin_turn(a3 + QUARTER), s3 = sin_turn(a3);
  Fx g = clamp01(ONE - fdiv(rho1 - 26214, 39321));
  Fx h = smooth(clamp01(fdiv(rho2 - 39321, 19660)));
  Fx rd = length(c1 - c3, s1 - s3);
  A -= mul(mul(g, mul(gauss(fdiv(rd, 14417)), h)), 14417);

  // Three satellite cones.
  for (int32_t k = 0; k < 3; ++k) {
    Fx ang = rnd_frac(seed, 53 + k);
    Fx dy = (y - cy) - mul(s_coneDist[k], sin_turn(ang));
    Fx dx = (x - cx) - mul(s_coneDist[k], sin_turn(ang + QUARTER));
    Fx q = fdiv(length(dx, dy), fx_max(s_coneRad[k], 3 * ctx.step));
    Fx t = fx_max(0, ONE - floor_shift(q * q, 16));
    A += mul(mul(t, mul(t, 13107) + 52428), s_coneHt[k]);
  }

  A += mul(fbm(seed, 54, 3 * x, 3 * y, 4), 1966);
  return A;
}

Fx sf_banks_ch(uint32_t seed, Fx a, Fx b) {
  return fx_abs(fbm(seed, 60, mul(a, 222822) + 3 * ONE, mul(b, 222822), 3) +
                mul(fbm(seed, 61, 6 * a, 6 * b, 2), 16384));
}

Fx sf_banks(const KorTerrainShape& ctx, Fx x, Fx y) {
  uint32_t seed = ctx.p->seed;

  // Flat-topped banks between winding channels.
  Fx ch = sf_banks_ch(seed, x, y);
  Fx sa = smooth(clamp01(fdiv(ch - 3276, 4587)));  // bank top
  Fx sb = smooth(clamp01(fdiv(ch, 3276)));         // channel floor
  Fx A = mul(sb, 6553) + mul(sa, 52428);
  A += mul(sa, mul(fbm(seed, 62, 5 * x, 5 * y, 3), 2621));

  // Round pits on the banks.
  const BankPits& pits = per_seed(seed, find_pits);
  for (int i = 0; i < pits.count; ++i) {
    Fx R = fx_max(pits.radius[i], 2 * ctx.step);
    Fx r = length(x - pits.px[i], y - pits.py[i]);
    Fx t = clamp01(fdiv(ONE - fdiv(r, R), 22937));
    A -= mul(smooth(t), 29491);
  }
  return A;
}

}  // namespace kor_fx
