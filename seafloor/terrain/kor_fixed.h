// The terrain's fixed-point number model: Q16.16 values in 64-bit integers and the
// arithmetic primitives every terrain model is written in, rounded bit for bit alike
// on every build.
#pragma once

#include <cstdint>

namespace kor_fx {

typedef int64_t Fx;  // a Q16.16 value: v stands for v / 65536

const Fx ONE = 65536;
const Fx HALF = 32768;
const Fx QUARTER = 16384;

// Integer division rounded toward negative infinity (d != 0).
inline int64_t floor_div(int64_t n, int64_t d) {
  int64_t q = n / d;
  if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
  return q;
}

// Division by 2^k rounded toward negative infinity: an arithmetic shift (g++ keeps
// the sign on every target of this project).
inline int64_t floor_shift(int64_t n, int k) { return n >> k; }

// a × b: the exact product shifted down 16 bits, rounded toward negative infinity.
inline Fx mul(Fx a, Fx b) { return floor_shift(a * b, 16); }

// a ÷ b: the floor quotient (b != 0).
inline Fx fdiv(Fx a, Fx b) { return floor_div(a * ONE, b); }

// a ÷t b: the quotient rounded toward zero (b != 0).
inline Fx tdiv(Fx a, Fx b) { return a * ONE / b; }

// A double constant in Q16.16, truncated toward zero (-0.15 gives -9830).
inline Fx from_double(double c) { return (Fx)(c * 65536.0); }

inline Fx fx_min(Fx a, Fx b) { return a < b ? a : b; }
inline Fx fx_max(Fx a, Fx b) { return a > b ? a : b; }
inline Fx fx_abs(Fx a) { return a < 0 ? -a : a; }
inline Fx clamp01(Fx t) { return t < 0 ? 0 : (t > ONE ? ONE : t); }

// The angle's fraction of a turn, 0..65535: the low 16 bits, also below zero.
inline Fx turn_fraction(Fx t) { return t & 0xFFFF; }

// 6t^5 - 15t^4 + 10t^3 for t in [0, 1.0]; exact at both ends.
inline Fx fade(Fx t) {
  Fx t3 = mul(mul(t, t), t);
  return mul(t3, mul(t, 6 * t - 983040) + 655360);
}

// t^2 (3 - 2t) with two floor steps, for t in [0, 1.0].
inline Fx smooth(Fx t) { return floor_shift(2 * floor_shift(t * t, 16) * (98304 - t), 16); }

// 1 / (1 + x + x^2/2 + x^3/6): 1.0 at or below 0, 0 above 8.0.
inline Fx expneg(Fx x) {
  if (x <= 0) return ONE;
  if (x > 8 * ONE) return 0;
  int64_t p = x * x;
  int64_t x2 = p >> 16;
  int64_t x3 = (x2 * x) >> 16;
  int64_t d = x + ONE + (p >> 17) + x3 / 6;
  return ((int64_t)1 << 32) / d;
}

// The bell exp(-q^2) of a scaled distance q.
inline Fx gauss(Fx q) { return expneg(mul(q, q)); }

// Sine of an angle in turns (1.0 a full turn), by a rational approximation that is
// exact at the quarter turns; the cosine of t is sin_turn(t + 0.25).
inline Fx sin_turn(Fx t) {
  Fx f = turn_fraction(t);
  bool negate = false;
  if (f >= HALF) {
    f -= HALF;
    negate = true;
  }
  Fx x = 2 * f;
  Fx p = mul(x, ONE - x);
  Fx r = fdiv(16 * p, 327680 - 4 * p);
  return negate ? -r : r;
}

// Triangle wave of period 1.0 rising from 0 to 1.0 at k (0 < k < 1.0), then falling.
inline Fx tooth(Fx t, Fx k) {
  Fx f = turn_fraction(t);
  if (f < k) return fdiv(f, k);
  return fdiv(ONE - f, ONE - k);
}

// The point (x, y) relative to the centre of the unit square, turned by cosine c and
// sine s.
inline void rot(Fx x, Fx y, Fx c, Fx s, Fx* xr, Fx* yr) {
  Fx dx = x - HALF, dy = y - HALF;
  *xr = mul(dx, c) + mul(dy, s);
  *yr = mul(dy, c) - mul(dx, s);
}

// floor(sqrt(n)) digit by digit in integers; 0 for n <= 0.
inline int64_t isqrt(int64_t n) {
  if (n <= 0) return 0;
  // The highest power of four not above n.
  int64_t bit = (int64_t)1 << ((63 - __builtin_clzll((unsigned long long)n)) & ~1);
  int64_t root = 0;
  while (bit != 0) {
    // Branch-free: the digit's test is unpredictable.
    int64_t trial = root + bit;
    int64_t take = -(int64_t)(n >= trial);  // all ones when the digit is 1
    n -= trial & take;
    root = (root >> 1) + (bit & take);
    bit >>= 2;
  }
  return root;
}

// The Q16.16 length of the vector (dx, dy).
inline Fx length(Fx dx, Fx dy) { return isqrt(dx * dx + dy * dy); }

}  // namespace kor_fx
