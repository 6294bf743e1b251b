// Raw DEFLATE decoding into a caller's buffer, shared by compressed X files and PNG.
#pragma once

#include <cstddef>
#include <cstdint>

// --- korx_inflate.cpp ---
// Decodes the DEFLATE blocks of src (no zlib or gzip wrapper) up to and including
// the final block, writing out[*pos] on and advancing *pos by the bytes written.
// Everything in out before *pos is history a match may refer to, so several
// streams can decode one after another into one buffer. Returns 0 when the final
// block was decoded, -1 on any fault of the data, on output that would reach cap,
// and for null pointers or *pos > cap; after a fault *pos counts what was written.
// Allocates nothing.
int korx_inflate(const uint8_t* src, size_t srcLen, uint8_t* out, size_t cap, size_t* pos);

// The most bytes any DEFLATE data of n bytes can decode to (a 258-byte match costs
// at least two bits), so sizes claimed by a file can be refused before allocating.
inline uint64_t korx_inflate_bound(uint64_t n) { return n * 1032u; }
