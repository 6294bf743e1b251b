// Shape models built along a line across the map: the canyon slope, the rift valley,
// the sand waves and the escarpment.
#include "seafloor/terrain/kor_noise.h"
#include "seafloor/terrain/terrain_local.h"

namespace kor_fx {

namespace {

// One canyon segment: the trunk (0) and two branches.
struct CanyonSegment {
  Fx y0, y1;  // start and end along Y
  Fx drift;   // sideways drift over the length (the trunk takes the canyon's own)
  Fx wid;     // half width at the start, scaled by (u + 0.5) along it
  Fx dx;      // sideways offset from the canyon's line
  Fx dep;     // depth
};

const CanyonSegment s_segments[3] = {
    {6553, 52428, 0, 3932, 0, 19660},
    {9175, 32768, 8519, 2293, -8519, 10485},
    {13107, 38010, -7864, 1966, 7864, 9175},
};
const Fx s_canyonBase[3] = {13107, 34078, 53739};  // across X
const Fx s_canyonDrift[3] = {-3276, 0, 3276};

// The most the noise can move a canyon's line sideways: a corner's dot product is at
// most 92,684, the noise at most 131,080 and its fractal sum at most 131,090 with every
// rounding, which times 3932 / 65536 is 7866.
const Fx kWanderMost = 8192;

// The depth factor of one segment at (X, Y) for canyon k centred at cx.
Fx canyon_cut(const KorTerrainShape& ctx, int k, int j, Fx cx, Fx X, Fx Y) {
  uint32_t seed = ctx.p->seed;
  const CanyonSegment& seg = s_segments[j];
  if (Y < seg.y0 || Y > seg.y1 + 3276) return 0;
  Fx along = fdiv(Y - seg.y0, seg.y1 - seg.y0);
  Fx u = clamp01(along);
  Fx drift = mul(u, j == 0 ? s_canyonDrift[k] : seg.drift);
  Fx W = fx_max(mul(u + HALF, seg.wid), 3 * ctx.step / 2);
  // Beyond the half width wherever the noise puts the line, the cut is exactly 0
  // (a fourth root of nothing), so the noise need not be made.
  Fx line = seg.dx + cx + drift;
  if (fx_abs(X - line) >= W + kWanderMost) return 0;
  Fx nf = mul(fbm(seed, 3 * k + j + 2, 5 * Y, (3 * k + j) * (Fx)111411, 3), 3932);
  Fx d = fx_abs(X - (line + nf));
  Fx a = ONE - fdiv(d, W);
  Fx b = a > 0 ? isqrt(isqrt(fx_min(a, ONE) * ONE) * ONE) : 0;  // the fourth root of a
  Fx P = ONE;
  for (int i = 0; i < 5; ++i) P = mul(P, b);
  Fx f = 0;
  if (along > 0) {  // zero at both ends, greatest a little before the middle
    Fx m = (isqrt(u * ONE) + u) / 2;
    f = mul(ONE - m, m);
  }
  return mul(4 * f, mul(P, seg.dep));
}

}  // namespace

Fx sf_canyons(const KorTerrainShape& ctx, Fx x, Fx y) {
  uint32_t seed = ctx.p->seed;
  Fx xr, yr;
  frame(rnd(seed, 0, 0.0, 1.0), x, y, &xr, &yr);
  Fx X = xr + HALF, Y = yr + HALF;

  // The slope runs from Y = 0.12 to Y = 0.82.
  Fx A = ONE - smooth(clamp01(fdiv(yr + 24904, 45875)));
  A += mul(fbm(seed, 1, 3 * X, 3 * Y, 4), 3276);
  Fx t1 = clamp01(fdiv(yr + 27526, 49152));
  Fx G = mul(ONE - t1, t1);
  Fx qy = fdiv(yr - 26214, 5898);

  for (int k = 0; k < 3; ++k) {
    Fx cx = s_canyonBase[k] + rnd(seed, k + 1, -0.05, 0.05);
    for (int j = 0; j < 3; ++j) A -= canyon_cut(ctx, k, j, cx, X, Y);
    // A low mound at the canyon's head.
    Fx g = fdiv(X - cx, 8519);
    Fx r = length(g, qy);
    A += mul(expneg(floor_shift(r * r, 16)), 3932);
  }

  // Shallow gullies on the middle of the slope.
  A -= mul(4 * G, mul(ONE - fx_abs(fbm(seed, 12, 12 * X, 4 * Y, 3)), 3276));
  return A;
}

Fx sf_rift(const KorTerrainShape& ctx, Fx x, Fx y) {
  uint32_t seed = ctx.p->seed;
  Fx a = rnd(seed, 10, -0.15, 0.15);
  Fx xr, yr;
  rot(x, y, sin_turn(a + 13654), sin_turn(a - 2730), &xr, &yr);  // turned by a - 1/24
  Fx b = rnd(seed, 11, -0.15, 0.25);  // the transform fault along yr

  // The axis jumps sideways at the fault.
  Fx o = b >= yr ? -rnd(seed, 13, 0.0375, 0.0875) : rnd(seed, 12, 0.0475, 0.0975);
  Fx ad = fx_abs(xr - o);

  // Shoulders falling away from the valley.
  Fx S = isqrt(tdiv(fx_max(ad, 20971), 45875) * ONE);
  Fx P = fx_min(ad, 20971) / 4 - 3 * S / 4 + ONE;

  // Stepped walls.
  Fx w1 = smooth(clamp01(fdiv(ad - 14417, 7864)));
  Fx f20 = fbm(seed, 20, 2 * xr, yr, 3);
  Fx tt = clamp01(tooth(4 * ad + mul(f20, 16384), 51118));
  Fx steps = mul(w1, smooth(tt) - HALF);

  // The floor, terraced in whole levels.
  Fx g = fx_min(tdiv(ad, 20971), ONE);
  Fx sg = smooth(g);
  Fx fl = mul(ONE - sg, sg);
  Fx f21 = fbm(seed, 21, 3 * xr, 2 * yr, 2);
  Fx R = 3 * sg + mul(4 * fl, mul(f21, 29491)) + HALF;
  Fx K = floor_shift(R, 16) * ONE;
  Fx T = K + smooth(clamp01(fdiv(R - K - 39321, 26214)));
  Fx q3 = clamp01(T / 3);
  Fx A = P - mul(ONE - q3, 39321);

  // The central ridge.
  Fx q = tdiv(ad, fx_max(5 * ctx.step, 2949));
  A += mul(gauss(q), 30146);
  A += mul(steps, 8519);

  // The fault's trench across the whole map.
  Fx q2 = fdiv(yr - b, fx_max(2 * ctx.step, 1441));
  A -= mul(gauss(q2), 19660);

  Fx h = fx_min(tdiv(ad, 6553), ONE);
  A += mul(smooth(h) + 26214, mul(fbm(seed, 22, 4 * xr, 4 * yr, 3), 3276));
  return A;
}

Fx sf_dunes(const KorTerrainShape& ctx, Fx x, Fx y) {
  uint32_t seed = ctx.p->seed;
  Fx quarter = floor_shift(rnd(seed, 40, 0.0, 4.0), 16);
  Fx xr, yr;
  frame(quarter * QUARTER + rnd(seed, 41, -0.06, 0.06), x, y, &xr, &yr);
  Fx X = xr + HALF, Y = yr + HALF;

  // The wavy crest line.
  Fx k1 = rnd(seed, 42, 0.4, 0.55);   // crest position
  Fx k2 = rnd(seed, 43, 0.09, 0.15);  // crest amplitude
  Fx k3 = rnd(seed, 44, 1.2, 1.8);    // crest waves across the map
  Fx w = fx_max(2 * ctx.step, 2752);
  Fx phi = mul(k3, Y) + rnd_frac(seed, 45);
  Fx crest = k1 + mul(k2, sin_turn(phi)) + mul(fbm(seed, 40, 3 * Y, 163840, 2), 3276);

  // Distance across the crest line: divided by sqrt(1 + slope^2).
  Fx slope = mul(mul(sin_turn(phi + QUARTER), 411774), mul(k3, k2));
  Fx L = isqrt(((slope * slope) & ~(int64_t)0xFFFF) + ((int64_t)1 << 32));
  Fx dd = fdiv(fx_abs(X - crest), L);

  Fx base = mul(ONE - Y, 19660) + mul(fbm(seed, 41, 3 * X / 2, 3 * Y / 2, 3), 6553);
  Fx sm = smooth(clamp01(fdiv(dd, w)));
  Fx big = mul(sm, mul(expneg(tdiv(fx_max(dd - w, 0), 7208)), 14417));
  Fx lee = mul(smooth(clamp01(fdiv(w - dd, mul(w, 29491)))), 27525);

  // Ripples at a fixed 0.1528 turn to the dune, fading out near it.
  Fx xr2, yr2;
  rot(X, Y, sin_turn(26396), sin_turn(10012), &xr2, &yr2);
  Fx warp = mul(3 * fbm(seed, 42, mul(xr2, 78643), mul(yr2, 144179), 3), 16384);
  Fx amp = mul(smooth(clamp01(mul(fbm(seed, 43, 2 * xr2, mul(5 * yr2, 32768), 2), 58982) +
                              39321)),
               42598) +
           22937;
  Fx r1 = mul(tdiv(fx_max(0, tooth(5 * xr2 + warp, 47185) - 19660), 45875), amp);
  Fx t2 = tooth(22 * xr2 + 3 * warp, 42598);
  Fx sm3 = smooth(clamp01(fdiv(dd - mul(w, 78643), 10485)));
  return big + base - lee + mul(sm3, mul(r1 + mul(mul(t2, 6553), r1), 24903));
}

Fx sf_escarpment(const KorTerrainShape& ctx, Fx x, Fx y) {
  uint32_t seed = ctx.p->seed;
  Fx xr, yr;
  frame(rnd(seed, 70, 0.0, 1.0), x, y, &xr, &yr);

  // The wavy cliff line.
  Fx xr2 = xr - mul(fbm(seed, 70, mul(yr, 163840), ONE, 3), 4587);
  Fx xr3 = xr2 - mul(sin_turn(mul(yr, 73010)), 2621);
  Fx g = mul(ONE - fx_abs(fbm(seed, 71, 12 * yr, 3 * xr3, 2)), 2621);

  // Plateau and cliff, with a lip at its foot.
  Fx sm = smooth(clamp01(fdiv(g - xr3, 6553)));
  Fx A = mul(sm, 40632) + 9830;
  A += mul(gauss(fdiv(xr3 + 7208, 3276)), 5242);
  A += mul(mul(fbm(seed, 72, 3 * x, 3 * y, 4), 3932), sm);

  // Gullies cut into the lower ground.
  Fx v = mul(fbm(seed, 73, 3 * yr, 0, 2) + 17 * yr, 20860);
  if (xr3 > 0) {
    Fx e = expneg(tdiv(xr3, 4587));
    Fx ww = sin_turn(v + QUARTER) / 2 + HALF;
    A += mul(mul(mul(ww, ww), 8519), e);
  }

  // The trench further out, and the lowland's texture.
  A -= mul(gauss(fdiv(xr3 - 15728, 3932)), 6553);
  A += mul(ONE - sm, mul(fbm(seed, 74, 4 * x, 4 * y, 4), 2621));
  return A;
}

}  // namespace kor_fx
