// The five noise styles (rolling hills, ridges, basins, mesas, mixed) laid on the
// tile grid, and the terrace rule that mesas and the canyon slope share.
#include "seafloor/terrain/kor_noise.h"
#include "seafloor/terrain/terrain_local.h"

namespace kor_fx {

const TerrainStyle s_styles[6] = {
    {0, 0.0, 0.0, 0.0, 0, 0},   //
    {30, 6.0, 0.0, 0.0, 0, 0},  // rolling hills
    {30, 3.0, 9.0, 0.0, 0, 0},  // ridges
    {30, 3.0, 2.0, 8.0, 0, 0},  // basins
    {32, 8.0, 0.0, 0.0, 3, 0},  // mesas
    {30, 4.0, 7.0, 7.0, 0, 1},  // mixed
};

Fx style_sum(uint32_t seed, int model, Fx u, Fx v, int64_t F) {
  const TerrainStyle& st = s_styles[model];
  Fx sum = 0;

  // Base noise: three octaves, the wavelength halved down to no less than 2 tiles.
  Fx amp = from_double(st.a1);
  int64_t w = F * st.cell / 100;
  for (int32_t stream = 11; stream <= 13; ++stream) {
    sum += mul(amp, at(seed, stream, u, v, w));
    amp /= 2;
    w = w > 3 ? w / 2 : 2;
  }

  // The mask noise puts ridges on its high side and basins on its low side.
  Fx mask = st.flag ? at(seed, 22, u, v, 60 * F / 100) : 0;

  // Ridges along every zero line of their noise, gone where |r| reaches 0.3.
  if (st.a2 > 0) {
    Fx q = fdiv(at(seed, 21, u, v, 40 * F / 100), 19660);
    Fx t = fx_max(0, ONE - mul(q, q));
    Fx ridge = mul(from_double(st.a2), mul(t, t));
    if (st.flag) ridge = mul(clamp01(mask + HALF), ridge);
    sum += ridge;
  }

  if (st.a3 > 0) {
    Fx t = clamp01(fdiv(at(seed, 31, u, v, 38 * F / 100) - 6553, 22937));
    Fx basin = mul(from_double(st.a3), fade(t));
    if (st.flag) basin = mul(clamp01(HALF - mask), basin);
    sum -= basin;
  }
  return sum;
}

Fx terrace(Fx h, Fx S) {
  Fx b = floor_div(h, S) * S;
  Fx t = clamp01(fdiv(h - b - floor_div(6 * S, 10), floor_div(4 * S, 10)));
  return b + mul(fade(t), S);
}

}  // namespace kor_fx
