// Reference values of the terrain's fixed-point primitives: every rounding step shapes
// the maps, so each value is pinned exactly.
#include <gtest/gtest.h>

#include <cstdint>

#include "seafloor/terrain/kor_noise.h"

using namespace kor_fx;

namespace {

// Compares results of the kor_fx functions with exact integers in which 65536 stands for 1.0. The
// tests fill tables of Case rows, each naming the call in what, and ExpectAll goes through a table
// and prints that name on a mismatch. Results returned through pointers are computed before the
// table that lists them.
struct Case {
  const char* what;
  Fx got;
  Fx want;
};

void ExpectAll(const Case* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(cases[i].got, cases[i].want) << cases[i].what;
}

// A macro, because sizeof gives the number of rows only where the array itself is visible; inside
// ExpectAll it is a pointer.
#define EXPECT_CASES(table) ExpectAll(table, sizeof(table) / sizeof(table[0]))

const uint32_t kSeed = 12345;

// mul and fdiv round down, so -1.5 raw units become -2. tdiv and from_double cut toward zero:
// -0.15 x 65536 = -9830.4 becomes -9830, not -9831.
TEST(FixedPoint, products_and_quotients_round_toward_negative_infinity) {
  const Case cases[] = {
      {"(-1) x 0.5", mul(-1, 32768), -1},
      {"(-3) x 0.5", mul(-3, 32768), -2},
      {"(-1) / 3.0 floor", fdiv(-1, 196608), -1},
      {"(-1) / 3.0 truncated", tdiv(-1, 196608), 0},
      {"-0.15 truncated", from_double(-0.15), -9830},
      {"0.0375 truncated", from_double(0.0375), 2457},
  };
  EXPECT_CASES(cases);
}

// The fade is 6t^5 - 15t^4 + 10t^3, which at 0.25 is 0.103515625 x 65536 = 6784. The exponential
// values fit 1 / (1 + x + x^2/2 + x^3/6), so 1 gives 0.375 = 24576, not the true 24109. A tooth
// rises to its peak and falls over the rest of the period: at 60000 with the peak at 47185, 5536 /
// 18351 gives 19770.
TEST(FixedPoint, fade_sine_tooth_and_exponential) {
  const Case cases[] = {
      {"fade 0", fade(0), 0},
      {"fade 0.25", fade(16384), 6784},
      {"fade 0.5", fade(32768), 32768},
      {"fade 0.75", fade(49152), 58752},
      {"fade 1", fade(65536), 65536},
      {"fade -1 raw", fade(-1), 0},
      {"sin 0", sin_turn(0), 0},
      {"sin 1/8", sin_turn(8192), 46260},
      {"sin 1/4", sin_turn(16384), 65536},
      {"sin 3/8", sin_turn(24576), 46260},
      {"sin 1/2", sin_turn(32768), 0},
      {"sin 3/4", sin_turn(49152), -65536},
      {"sin -1/8", sin_turn(-8192), -46260},
      {"sin one turn later", sin_turn(73728), 46260},
      {"sin 1000", sin_turn(1000), 6351},
      {"sin 30000", sin_turn(30000), 17287},
      {"expneg -5", expneg(-5), 65536},
      {"expneg 0", expneg(0), 65536},
      {"expneg 1 raw", expneg(1), 65535},
      {"expneg 0.5", expneg(32768), 39819},
      {"expneg 1", expneg(65536), 24576},
      {"expneg 2", expneg(131072), 10347},
      {"expneg 3", expneg(196608), 5041},
      {"expneg 8", expneg(524288), 518},
      {"expneg above 8", expneg(524289), 0},
      {"tooth rising", tooth(16384, 32768), 32768},
      {"tooth falling", tooth(49152, 32768), 32768},
      {"tooth next period", tooth(81920, 51118), 21005},
      {"tooth below zero", tooth(-16384, 51118), 63015},
      {"tooth start", tooth(0, 47185), 0},
      {"tooth after peak", tooth(60000, 47185), 19770},
  };
  EXPECT_CASES(cases);
}

TEST(FixedPoint, rotation_and_square_root) {
  Fx xr, yr, xr2, yr2;
  // Rotation is about the centre (0.5, 0.5), so the offsets are 16384 and -16384. Their products
  // round down separately, to 11585 and -11586, which is why x is -1 and not 0.
  rot(49152, 16384, 46341, 46341, &xr, &yr);
  rot(65536, 32768, 0, 65536, &xr2, &yr2);
  const Case cases[] = {
      {"rot 1/8 turn x", xr, -1},
      {"rot 1/8 turn y", yr, -23171},
      {"rot 1/4 turn x", xr2, 0},
      {"rot 1/4 turn y", yr2, -32768},
      {"isqrt 0", isqrt(0), 0},
      {"isqrt 2^32", isqrt((int64_t)1 << 32), 65536},
      {"isqrt 2^32 - 1", isqrt(((int64_t)1 << 32) - 1), 65535},
      {"isqrt 2^33", isqrt((int64_t)1 << 33), 92681},
      {"isqrt 2^62", isqrt((int64_t)1 << 62), (int64_t)1 << 31},
      {"isqrt largest", isqrt(INT64_MAX), 3037000499},
      {"isqrt negative", isqrt(-4), 0},
  };
  EXPECT_CASES(cases);
}

// A draw depends on the seed and its number, so the rows can be read in any order. rnd spreads it
// over the given range: 123160 / 65536 is about 1.88 within 0 to 4.
TEST(FixedPoint, seeded_draws) {
  const Case cases[] = {
      {"rnd_frac 0/0", rnd_frac(0, 0), 34800},
      {"rnd_frac 0", rnd_frac(kSeed, 0), 11998},
      {"rnd_frac 1", rnd_frac(kSeed, 1), 17937},
      {"rnd_frac 45", rnd_frac(kSeed, 45), 47426},
      {"rnd_frac 53", rnd_frac(kSeed, 53), 58662},
      {"rnd_frac 600", rnd_frac(kSeed, 600), 50064},
      {"rnd 70", rnd(kSeed, 70, 0.0, 1.0), 941},
      {"rnd 40", rnd(kSeed, 40, 0.0, 4.0), 123160},
      {"rnd 10", rnd(kSeed, 10, -0.15, 0.15), -4010},
  };
  EXPECT_CASES(cases);
}

TEST(FixedPoint, gradient_noise) {
  Fx c, s;
  // The offset from the centre is (7232, -2768) and its length rounds down to 7743. The cosine is
  // then 7232 x 65536 / 7743 = 61210, and the sine rounds down to -23429.
  Fx rho = polar(kSeed, 50, 40000, 30000, 32768, 32768, 43253, 7864, 98304, &c, &s);
  const Case cases[] = {
      {"corner", corner(kSeed, 400, 1, 2, 32768, 16384), -16384},
      {"noise", noise(kSeed, 400, 98304, 147456), 15183},
      {"noise at a lattice point", noise(kSeed, 400, 3 * 65536, -7 * 65536), 0},
      {"at offset", at_offset(kSeed, 11), 3312128},
      {"at", at(kSeed, 11, 655360, 2949120, 30), -14035},
      {"fbm", fbm(kSeed, 1, 49152, 32768, 4), -5626},
      {"fbm at a lattice point", fbm(kSeed, 9, -2 * 65536, 5 * 65536, 4), 0},
      {"fbm of one octave at a lattice point", fbm(kSeed, 9, 0, 0, 1), 0},
      {"polar rho", rho, 11412},
      {"polar cos", c, 61210},
      {"polar sin", s, -23429},
  };
  EXPECT_CASES(cases);
}

TEST(FixedPoint, polar_at_its_centre_takes_direction_one_zero) {
  // Both start with values that differ from the expected direction, so polar must write them even
  // though a distance of 0 gives it nothing to divide by.
  Fx c = 0, s = 1;
  Fx rho = polar(kSeed, 50, 32768, 32768, 32768, 32768, 43253, 7864, 98304, &c, &s);
  EXPECT_EQ(rho, 0);
  EXPECT_EQ(c, 65536);
  EXPECT_EQ(s, 0);
}

}  // namespace
