// BMP and PNG decoding into 32-bit ARGB pixels for the texture loader.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/d3d8.h"

// A decoded image. pPixels is null when nothing is decoded.
struct KorxImage {
    uint32_t nWidth;        // 1..16384
    uint32_t nHeight;       // 1..16384
    uint32_t* pPixels;      // nWidth x nHeight ARGB values (alpha on top), top row first
    D3DFORMAT format;       // what the file held (D3DFMT_P8 for palettised BMP files)
    int bPalettised;        // 1 for BMP files of 1, 4 or 8 bits
    uint32_t palette[256];  // their palette as opaque ARGB; unused entries opaque white
    int bPng;               // 1 when the bytes were a PNG file
};

enum KorxImageResult {
    KORX_IMAGE_OK = 0,
    KORX_IMAGE_BAD,    // not a file these decoders take, or a damaged one
    KORX_IMAGE_NOMEM,
};

// --- korx_image.cpp ---
// Decodes a whole BMP or PNG file (first byte 0x89: PNG; anything else: BMP; 7 bytes
// or less, and null data, are refused). *img is cleared first and holds nothing
// after a failure; on success the caller frees it with korx_image_free.
KorxImageResult korx_image_decode(const uint8_t* data, size_t size, KorxImage* img);
// Frees the pixels; a null image is ignored.
void korx_image_free(KorxImage* img);

// --- korx_bmp.cpp, korx_png.cpp: the decoders behind korx_image_decode; each takes a
// cleared image and, on failure, leaves no pixels in it ---
KorxImageResult korx_bmp_decode(const uint8_t* data, size_t size, KorxImage* img);
KorxImageResult korx_png_decode(const uint8_t* data, size_t size, KorxImage* img);
