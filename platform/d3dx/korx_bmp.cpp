// Uncompressed BMP decoding (1, 4, 8, 16, 24 and 32 bits; bit fields for 16 and 32).
#include <cstdlib>
#include <cstring>

#include "platform/d3dx/korx_bytes.h"
#include "platform/d3dx/korx_image.h"

namespace {

// Decodes an uncompressed BMP held in memory into opaque ARGB pixels, top row first.
// korx_bmp_decode checks the header, the palette and the extent of the pixels against the byte
// count, then has DecodeRow expand each stored row. DecodeRow checks nothing itself, so a new
// depth needs its tests ahead of that loop.
const uint32_t kMaxSide = 16384;

// A channel of n bits widened to 8 by repeating its top bits.
inline uint32_t Widen(uint32_t v, int n) { return (v << (8 - n)) | (v >> (2 * n - 8)); }

void DecodeRow(const uint8_t* src, uint32_t width, int bits, bool rgb565, const uint32_t* palette,
               uint32_t* dst) {
    switch (bits) {
    case 1:
        // The leftmost pixel is the highest bit of its byte.
        for (uint32_t x = 0; x < width; ++x)
            dst[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
        break;
    case 4:
        // Even positions use the high four bits, odd ones the low four.
        for (uint32_t x = 0; x < width; ++x)
            dst[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
        break;
    case 8:
        for (uint32_t x = 0; x < width; ++x)
            dst[x] = palette[src[x]];
        break;
    case 16:
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t v = korx_le16(src + 2 * x);
            uint32_t r, g, b;
            if (rgb565) {
                // Widening keeps the ends of the range: 31 becomes 248 | 7 = 255, and 0 stays 0.
                r = Widen(v >> 11, 5);
                g = Widen((v >> 5) & 0x3F, 6);
            } else {
                r = Widen((v >> 10) & 0x1F, 5);
                g = Widen((v >> 5) & 0x1F, 5);
            }
            b = Widen(v & 0x1F, 5);
            dst[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
        break;
    case 24:
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = src + 3 * x;
            // The bytes are stored blue, green, red.
            dst[x] = 0xFF000000u | ((uint32_t)p[2] << 16) | ((uint32_t)p[1] << 8) | p[0];
        }
        break;
    default:  // 32
        for (uint32_t x = 0; x < width; ++x)
            dst[x] = korx_le32(src + 4 * x) | 0xFF000000u;
        break;
    }
}

}  // namespace

KorxImageResult korx_bmp_decode(const uint8_t* data, size_t size, KorxImage* img) {
    // 54 bytes are the 14-byte file header and a 40-byte info header, which covers the fixed
    // fields read below.
    if (size < 54 || data[0] != 'B' || data[1] != 'M')
        return KORX_IMAGE_BAD;
    // Held in 64 bits so that the sums with it cannot wrap.
    uint64_t headerSize = korx_le32(data + 14);
    if (headerSize < 40 || 14 + headerSize > size)
        return KORX_IMAGE_BAD;
    uint64_t offset = korx_le32(data + 10);
    int32_t width = (int32_t)korx_le32(data + 18);
    int32_t height = (int32_t)korx_le32(data + 22);
    int bits = korx_le16(data + 28);
    uint32_t compression = korx_le32(data + 30);
    uint32_t used = korx_le32(data + 46);
    // INT32_MIN has no positive counterpart, so it must go before the negation below.
    if (height == INT32_MIN || width < 1 || (uint32_t)width > kMaxSide)
        return KORX_IMAGE_BAD;
    bool topDown = height < 0;
    uint32_t rows = (uint32_t)(topDown ? -height : height);
    if (rows < 1 || rows > kMaxSide)
        return KORX_IMAGE_BAD;

    bool paletted = bits == 1 || bits == 4 || bits == 8;
    bool accepted = ((paletted || bits == 24) && compression == 0) ||
                    ((bits == 16 || bits == 32) && (compression == 0 || compression == 3));
    if (!accepted)
        return KORX_IMAGE_BAD;

    bool rgb565 = false;
    if (compression == 3) {
        if (14 + headerSize + 12 > size)
            return KORX_IMAGE_BAD;
        // Headers of 52 bytes or more hold the masks themselves, at byte 54; otherwise they follow
        // the header.
        uint64_t masks = headerSize < 52 ? 14 + headerSize : 54;
        // The green mask alone decides: six bits from bit 5 mean 5-6-5, anything else is read as
        // 5-5-5.
        rgb565 = bits == 16 && korx_le32(data + masks + 4) == 0x07E0;
    }

    // Rows are padded to four bytes: 3 pixels of 24 bits are 9 bytes, stored as 12.
    uint64_t rowBytes = ((uint64_t)bits * (uint32_t)width + 31) / 32 * 4;
    if (offset + rowBytes * rows > size)
        return KORX_IMAGE_BAD;

    // An index beyond the file's colours then reads as white.
    for (int i = 0; i < 256; ++i)
        img->palette[i] = 0xFFFFFFFFu;
    if (paletted) {
        // A count of 0 means the full palette, such as 16 colours for 4 bits.
        uint64_t colours = used ? used : 1u << bits;
        if (colours > 256 || 14 + headerSize + 4 * colours > size)
            return KORX_IMAGE_BAD;
        const uint8_t* pal = data + 14 + headerSize;
        for (uint64_t i = 0; i < colours; ++i)
            img->palette[i] = 0xFF000000u | ((uint32_t)pal[4 * i + 2] << 16) |
                              ((uint32_t)pal[4 * i + 1] << 8) | pal[4 * i];
    }

    // At most 16384 x 16384 x 4 bytes, or 1 GiB. Nothing after this can fail, so no later path has
    // to free it.
    uint32_t* pixels = (uint32_t*)malloc((size_t)width * rows * 4);
    if (!pixels)
        return KORX_IMAGE_NOMEM;
    for (uint32_t y = 0; y < rows; ++y) {
        // A positive height means bottom row first: of 3 rows, row 0 is stored as row 2.
        uint32_t stored = topDown ? y : rows - 1 - y;
        DecodeRow(data + offset + rowBytes * stored, (uint32_t)width, bits, rgb565, img->palette,
                  pixels + (size_t)y * (uint32_t)width);
    }

    img->nWidth = (uint32_t)width;
    img->nHeight = rows;
    img->pPixels = pixels;
    img->bPalettised = paletted;
    if (paletted)
        img->format = D3DFMT_P8;
    else if (bits == 16)
        img->format = rgb565 ? D3DFMT_R5G6B5 : D3DFMT_X1R5G5B5;
    else if (bits == 24)
        img->format = D3DFMT_R8G8B8;
    else
        img->format = D3DFMT_X8R8G8B8;
    return KORX_IMAGE_OK;
}
