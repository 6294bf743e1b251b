// Non-interlaced PNG decoding: every colour type and bit depth, PLTE and tRNS, the
// five row filters; the image data goes through the program's own inflater.
#include <cstdlib>
#include <cstring>

#include "platform/d3dx/korx_bytes.h"
#include "platform/d3dx/korx_image.h"
#include "platform/d3dx/korx_inflate.h"

namespace {

const uint32_t kMaxSide = 16384;
const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// What the chunks before the image data say.
struct PngInfo {
    uint32_t width = 0, height = 0;
    int depth = 0, colourType = 0;
    bool methodsOk = true;  // compression, filter and interlace methods all 0
    uint32_t rgb[256];      // PLTE entries (0x00RRGGBB); black where none is given
    uint8_t alpha[256];     // tRNS alpha of the palette entries; 255 where none
    bool keyed = false;     // tRNS gave a grey or RGB key
    uint32_t keyGrey = 0, keyR = 0, keyG = 0, keyB = 0;
    uint64_t dataSize = 0;  // IDAT bytes in all
};

uint32_t Be16(const uint8_t* p) { return ((uint32_t)p[0] << 8) | p[1]; }

// Walks the chunks from offset 8 and calls visit(type, data, length) for each; stops
// at a chunk that does not fit with its framing, or after "IEND".
template <typename Visit>
void WalkChunks(const uint8_t* data, size_t size, Visit visit) {
    size_t at = 8;
    while (size - at >= 12) {
        uint64_t len = korx_be32(data + at);
        if (len > size - at - 12)
            break;
        const uint8_t* type = data + at + 4;
        if (memcmp(type, "IEND", 4) == 0)
            break;
        visit(type, data + at + 8, (size_t)len);
        at += 12 + (size_t)len;
    }
}

void ReadChunk(PngInfo& info, const uint8_t* type, const uint8_t* p, size_t len) {
    if (memcmp(type, "IHDR", 4) == 0 && len > 12) {
        info.width = korx_be32(p);
        info.height = korx_be32(p + 4);
        info.depth = p[8];
        info.colourType = p[9];
        info.methodsOk = p[10] == 0 && p[11] == 0 && p[12] == 0;
    } else if (memcmp(type, "PLTE", 4) == 0) {
        size_t n = len / 3 < 256 ? len / 3 : 256;
        for (size_t i = 0; i < n; ++i)
            info.rgb[i] = ((uint32_t)p[3 * i] << 16) | ((uint32_t)p[3 * i + 1] << 8) | p[3 * i + 2];
    } else if (memcmp(type, "tRNS", 4) == 0) {
        if (info.colourType == 3) {
            size_t n = len < 256 ? len : 256;
            for (size_t i = 0; i < n; ++i)
                info.alpha[i] = p[i];
        } else if (info.colourType == 0 && len >= 2) {
            info.keyGrey = Be16(p);
            info.keyed = true;
        } else if (info.colourType == 2 && len >= 6) {
            info.keyR = Be16(p);
            info.keyG = Be16(p + 2);
            info.keyB = Be16(p + 4);
            info.keyed = true;
        }
    } else if (memcmp(type, "IDAT", 4) == 0) {
        info.dataSize += len;
    }
}

int Channels(int colourType) {
    switch (colourType) {
    case 0: return 1;
    case 2: return 3;
    case 3: return 1;
    case 4: return 2;
    case 6: return 4;
    default: return 0;
    }
}

bool DepthOk(int colourType, int depth) {
    if (depth == 8 || depth == 16)
        return true;
    return (colourType == 0 || colourType == 3) && (depth == 1 || depth == 2 || depth == 4);
}

inline uint8_t Paeth(uint8_t a, uint8_t b, uint8_t c) {
    int p = (int)a + b - c;
    int pa = abs(p - a), pb = abs(p - b), pc = abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// Undoes one row's filter in place; prev is the row above, already undone, or null.
bool Unfilter(int filter, uint8_t* row, const uint8_t* prev, size_t n, size_t bpp) {
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (size_t i = bpp; i < n; ++i)
            row[i] = (uint8_t)(row[i] + row[i - bpp]);
        return true;
    case 2:
        if (prev)
            for (size_t i = 0; i < n; ++i)
                row[i] = (uint8_t)(row[i] + prev[i]);
        return true;
    case 3:
        for (size_t i = 0; i < n; ++i) {
            unsigned left = i >= bpp ? row[i - bpp] : 0;
            unsigned up = prev ? prev[i] : 0;
            row[i] = (uint8_t)(row[i] + ((left + up) >> 1));
        }
        return true;
    case 4:
        if (!prev) {  // with no row above, Paeth picks the left byte
            for (size_t i = bpp; i < n; ++i)
                row[i] = (uint8_t)(row[i] + row[i - bpp]);
            return true;
        }
        for (size_t i = 0; i < bpp && i < n; ++i)
            row[i] = (uint8_t)(row[i] + prev[i]);
        for (size_t i = bpp; i < n; ++i)
            row[i] = (uint8_t)(row[i] + Paeth(row[i - bpp], prev[i], prev[i - bpp]));
        return true;
    default:
        return false;
    }
}

// The raw sample x of a row: low depths packed from the most significant bit,
// 16 bits big-endian.
inline uint32_t Sample(const uint8_t* row, size_t x, int depth) {
    switch (depth) {
    case 8: return row[x];
    case 16: return Be16(row + 2 * x);
    default: {
        size_t bit = x * (size_t)depth;
        return (uint32_t)(row[bit >> 3] >> (8 - depth - (bit & 7))) & ((1u << depth) - 1);
    }
    }
}

// The 8-bit value of a raw sample.
inline uint32_t Scale(uint32_t v, int depth) {
    if (depth == 8)
        return v;
    if (depth == 16)
        return v >> 8;
    return v * 255 / ((1u << depth) - 1);
}

// Turns one unfiltered row into ARGB; returns whether any pixel is not opaque.
bool ConvertRow(const PngInfo& info, const uint8_t* row, uint32_t* dst) {
    const int d = info.depth;
    const uint32_t w = info.width;
    bool translucent = false;
    for (uint32_t x = 0; x < w; ++x) {
        uint32_t a = 255, r, g, b;
        switch (info.colourType) {
        case 0: {
            uint32_t raw = Sample(row, x, d);
            r = g = b = Scale(raw, d);
            if (info.keyed && raw == info.keyGrey)
                a = 0;
            break;
        }
        case 2: {
            uint32_t rr = Sample(row, 3 * x, d), rg = Sample(row, 3 * x + 1, d), rb = Sample(row, 3 * x + 2, d);
            r = Scale(rr, d);
            g = Scale(rg, d);
            b = Scale(rb, d);
            if (info.keyed && rr == info.keyR && rg == info.keyG && rb == info.keyB)
                a = 0;
            break;
        }
        case 3: {
            uint32_t index = Sample(row, x, d);
            if (index > 255) {  // only a 16-bit index can point past the palette
                r = g = b = 0;
            } else {
                uint32_t c = info.rgb[index];
                r = c >> 16;
                g = (c >> 8) & 0xFF;
                b = c & 0xFF;
                a = info.alpha[index];
            }
            break;
        }
        case 4:
            r = g = b = Scale(Sample(row, 2 * x, d), d);
            a = Scale(Sample(row, 2 * x + 1, d), d);
            break;
        default:  // 6
            r = Scale(Sample(row, 4 * x, d), d);
            g = Scale(Sample(row, 4 * x + 1, d), d);
            b = Scale(Sample(row, 4 * x + 2, d), d);
            a = Scale(Sample(row, 4 * x + 3, d), d);
            break;
        }
        if (a < 255)
            translucent = true;
        dst[x] = a == 0 ? 0 : (a << 24) | (r << 16) | (g << 8) | b;
    }
    return translucent;
}

// The common 8- and 16-bit RGB and RGBA rows without the per-sample switch; a 16-bit
// sample's 8-bit value is its high byte, the first of its two.
template <int kSampleBytes>
bool ConvertRowRgb(const PngInfo& info, const uint8_t* row, uint32_t* dst) {
    const uint32_t w = info.width;
    const int r = 0, g = kSampleBytes, b = 2 * kSampleBytes, alpha = 3 * kSampleBytes;
    if (info.colourType == 6) {
        uint32_t opaque = 0xFF;
        for (uint32_t x = 0; x < w; ++x, row += 4 * kSampleBytes) {
            uint32_t a = row[alpha];
            opaque &= a;
            dst[x] = a == 0 ? 0 : (a << 24) | ((uint32_t)row[r] << 16) | ((uint32_t)row[g] << 8) | row[b];
        }
        return opaque != 0xFF;
    }
    for (uint32_t x = 0; x < w; ++x, row += 3 * kSampleBytes)
        dst[x] = 0xFF000000u | ((uint32_t)row[r] << 16) | ((uint32_t)row[g] << 8) | row[b];
    return false;
}

}  // namespace

KorxImageResult korx_png_decode(const uint8_t* data, size_t size, KorxImage* img) {
    if (size <= 32 || memcmp(data, kSignature, 8) != 0)
        return KORX_IMAGE_BAD;
    PngInfo info;
    memset(info.rgb, 0, sizeof(info.rgb));
    memset(info.alpha, 255, sizeof(info.alpha));
    WalkChunks(data, size, [&](const uint8_t* type, const uint8_t* p, size_t len) { ReadChunk(info, type, p, len); });

    int channels = Channels(info.colourType);
    if (!info.methodsOk || channels == 0 || info.width < 1 || info.width > kMaxSide || info.height < 1 ||
        info.height > kMaxSide || info.dataSize <= 5 || !DepthOk(info.colourType, info.depth))
        return KORX_IMAGE_BAD;

    uint64_t rowBits = (uint64_t)info.width * channels * info.depth;
    uint64_t rowBytes = (rowBits + 7) / 8;
    uint64_t expected = info.height * (rowBytes + 1);
    // A stream too short to hold the image is refused before anything is allocated.
    if (expected > korx_inflate_bound(info.dataSize) || expected > SIZE_MAX || info.dataSize > SIZE_MAX)
        return KORX_IMAGE_BAD;

    uint8_t* packed = (uint8_t*)malloc((size_t)info.dataSize);
    if (!packed)
        return KORX_IMAGE_NOMEM;
    size_t filled = 0;
    WalkChunks(data, size, [&](const uint8_t* type, const uint8_t* p, size_t len) {
        if (memcmp(type, "IDAT", 4) == 0) {
            memcpy(packed + filled, p, len);
            filled += len;
        }
    });

    // zlib wrapper: deflate, no preset dictionary; the checksum is not verified.
    if ((packed[0] & 0x0F) != 8 || (packed[1] & 0x20) != 0) {
        free(packed);
        return KORX_IMAGE_BAD;
    }
    uint8_t* raw = (uint8_t*)malloc((size_t)expected);
    if (!raw) {
        free(packed);
        return KORX_IMAGE_NOMEM;
    }
    size_t pos = 0;
    int inflated = korx_inflate(packed + 2, filled - 2, raw, (size_t)expected, &pos);
    free(packed);
    if (inflated != 0 || pos != expected) {
        free(raw);
        return KORX_IMAGE_BAD;
    }

    uint32_t* pixels = (uint32_t*)malloc((size_t)info.width * info.height * 4);
    if (!pixels) {
        free(raw);
        return KORX_IMAGE_NOMEM;
    }
    size_t bpp = (size_t)((channels * info.depth) / 8);
    if (bpp < 1)
        bpp = 1;
    bool rgb = (info.colourType == 2 || info.colourType == 6) && !info.keyed;
    bool (*convert)(const PngInfo&, const uint8_t*, uint32_t*) = ConvertRow;
    if (rgb && info.depth == 8)
        convert = ConvertRowRgb<1>;
    else if (rgb && info.depth == 16)
        convert = ConvertRowRgb<2>;
    bool translucent = false;
    const uint8_t* prev = nullptr;
    for (uint32_t y = 0; y < info.height; ++y) {
        uint8_t* line = raw + (size_t)y * (size_t)(rowBytes + 1);
        uint8_t* row = line + 1;
        if (!Unfilter(line[0], row, prev, (size_t)rowBytes, bpp)) {
            free(raw);
            free(pixels);
            return KORX_IMAGE_BAD;
        }
        uint32_t* dst = pixels + (size_t)y * info.width;
        translucent |= convert(info, row, dst);
        prev = row;
    }
    free(raw);

    img->nWidth = info.width;
    img->nHeight = info.height;
    img->pPixels = pixels;
    img->format = translucent ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    img->bPng = 1;
    return KORX_IMAGE_OK;
}
