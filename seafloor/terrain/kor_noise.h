// Seeded randomness of the terrain: integer hashes of the terrain seed and a stream
// number give uniform draws and two-dimensional gradient noise, with no state.
#pragma once

#include <cstdint>

#include "seafloor/terrain/kor_fixed.h"

namespace kor_fx {

// The x and z components of the eight gradient directions (46341 is the square root
// of one half).
const int32_t s_gx[8] = {65536, -65536, 0, 0, 46341, -46341, 46341, -46341};
const int32_t s_gz[8] = {0, 0, 65536, -65536, 46341, 46341, -46341, -46341};

// The gradient of lattice corner (ix, iz) for this seed and stream, dotted with the
// offset (dx, dz) of the point from the corner. Only the low 32 bits of ix and iz count.
inline Fx corner(uint32_t seed, int32_t stream, int64_t ix, int64_t iz, Fx dx, Fx dz) {
  uint32_t h = ((uint32_t)stream * 0x9E3779B9u) ^ seed;
  h ^= (uint32_t)ix * 0x85EBCA6Bu;
  h = (h ^ (h >> 13)) * 0xC2B2AE35u;
  h ^= (uint32_t)iz * 0x27D4EB2Fu;
  h = (h ^ (h >> 15)) * 0x165667B1u;
  h ^= (uint32_t)ix * 0x2545F491u;
  h = (h ^ (h >> 16)) * 0x9E3779B1u;
  uint32_t g = (h ^ (h >> 15)) & 7u;
  return mul(s_gx[g], dx) + mul(s_gz[g], dz);
}

// Gradient noise at (X, Z) in lattice cells, roughly within -1.0..1.0 and exactly 0 at
// every lattice point.
inline Fx noise(uint32_t seed, int32_t stream, Fx X, Fx Z) {
  int64_t ix = floor_shift(X, 16), iz = floor_shift(Z, 16);
  Fx fx = X - ONE * ix, fz = Z - ONE * iz;
  Fx a = fade(fx), b = fade(fz);
  Fx c00 = corner(seed, stream, ix, iz, fx, fz);
  Fx c10 = corner(seed, stream, ix + 1, iz, fx - ONE, fz);
  Fx c01 = corner(seed, stream, ix, iz + 1, fx, fz - ONE);
  Fx c11 = corner(seed, stream, ix + 1, iz + 1, fx - ONE, fz - ONE);
  Fx q0 = c00 + mul(c10 - c00, a);
  Fx q1 = c01 + mul(c11 - c01, a);
  Fx n = q0 + mul(q1 - q0, b);
  return mul(n, 92682);  // the square root of 2
}

// The lattice offset of a stream for the tile noise: 0 to just under 64 cells.
inline Fx at_offset(uint32_t seed, int32_t stream) {
  uint32_t h = seed ^ ((uint32_t)stream * 0x9E3779B9u) ^ 0xE4A8711Bu;
  h = ((h ^ (h >> 13)) * 0xC2B2AE35u) ^ 0x831EA453u;
  h = ((h ^ (h >> 15)) * 0x165667B1u) ^ 0x79A53DA1u;
  h = (h ^ (h >> 16)) * 0x9E3779B1u;
  return (Fx)((h ^ (h >> 15)) & 0xFFFFu) * 64;
}

// Gradient noise of tile point (u along the rows, v along the columns) at a
// wavelength of w tiles (w >= 2): the columns are the noise's X, the rows its Z.
inline Fx at(uint32_t seed, int32_t stream, Fx u, Fx v, int64_t w) {
  Fx off = at_offset(seed, stream);
  return noise(seed, stream, v / w + off, u / w + off / 2);
}

// A uniform 16-bit fraction in [0, 1.0) drawn by stream.
inline Fx rnd_frac(uint32_t seed, int32_t stream) {
  uint32_t h = (((uint32_t)stream + 900u) * 0x9E3779B9u) ^ seed ^ 0x91C35F41u;
  h = ((h ^ (h >> 13)) * 0xC2B2AE35u) ^ 0x16D26E49u;
  h = ((h ^ (h >> 15)) * 0x165667B1u) ^ 0x6FD1DDB3u;
  h = (h ^ (h >> 16)) * 0x9E3779B1u;
  return (Fx)((h ^ (h >> 15)) & 0xFFFFu);
}

// A uniform value in [lo, hi) (both truncated to Q16.16) drawn by stream; the same
// draw as rnd_frac of that stream.
inline Fx rnd(uint32_t seed, int32_t stream, double lo, double hi) {
  Fx a = from_double(lo), b = from_double(hi);
  return a + mul(b - a, rnd_frac(seed, stream));
}

// Normalised fractal sum of n octaves of noise, the octaves on streams 8b + 400 on.
inline Fx fbm(uint32_t seed, int32_t base, Fx X, Fx Z, int octaves) {
  Fx amp = ONE, sum = 0, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += mul(amp, noise(seed, 8 * base + 400 + i, X, Z));
    norm += amp;
    amp = amp * 55 / 100;
    X *= 2;
    Z *= 2;
  }
  return norm > 0 ? fdiv(sum, norm) : 0;
}

// Distance of (x, y) from the centre (cx, cy) relative to a radius R that wobbles
// with the direction (by wob, at freq lattice cells round a circle); 1.0 on the
// wobbly circle. The unit direction goes to *c and *s: (1.0, 0) at the centre itself.
inline Fx polar(uint32_t seed, int32_t base, Fx x, Fx y, Fx cx, Fx cy, Fx radius, Fx wob,
                Fx freq, Fx* c, Fx* s) {
  Fx dx = x - cx, dy = y - cy;
  Fx r = length(dx, dy);
  if (r > 0) {
    *c = fdiv(dx, r);
    *s = fdiv(dy, r);
  } else {
    *c = ONE;
    *s = 0;
  }
  Fx f = fbm(seed, base, mul(*c, freq) + 5 * ONE, mul(*s, freq) + 5 * ONE, 3);
  Fx rr = mul(radius, mul(f, wob) + ONE);
  return fdiv(r, rr);
}

}  // namespace kor_fx
