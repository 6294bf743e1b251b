// Colour and depth formats: what the layer accepts and how their bits reach GL.
#include "compat/d3d8/d3d8_local.h"

namespace {

// Bits are stored as Direct3D lays them out in memory (little-endian words), and
// uploaded as they are: each GL format/type pair below reads those bytes unchanged.
const KorFormatInfo kColorFormats[] = {
    {D3DFMT_R8G8B8, 3, GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE, false},
    {D3DFMT_A8R8G8B8, 4, GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, true},
    {D3DFMT_X8R8G8B8, 4, GL_RGB8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, false},
    {D3DFMT_R5G6B5, 2, GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, false},
    {D3DFMT_X1R5G5B5, 2, GL_RGB8, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false},
    {D3DFMT_A1R5G5B5, 2, GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, true},
    {D3DFMT_A4R4G4B4, 2, GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, true},
};

// Widens an n-bit channel to 8 bits as the hardware does (replicating the top bits).
DWORD Widen(DWORD v, int bits) {
    // For 5 bits, 17 becomes (17 << 3) | (17 >> 2) = 140, and the full 31 becomes 255 rather than
    // 248. It needs at least 4 bits, below which the right shift would be negative, and v must fit
    // in them.
    return bits == 8 ? v : (v << (8 - bits)) | (v >> (2 * bits - 8));
}

}  // namespace

// The result points into the constant table and must not be freed; nullptr means the format is not
// supported as a colour format.
const KorFormatInfo* KorFormat_Color(D3DFORMAT format) {
    for (const KorFormatInfo& f : kColorFormats)
        if (f.format == format)
            return &f;
    return nullptr;
}

bool KorFormat_IsDepth(D3DFORMAT format) {
    return format == D3DFMT_D16 || format == D3DFMT_D24X8 || format == D3DFMT_D24S8;
}

bool KorFormat_IsDisplay(D3DFORMAT format) {
    return format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5;
}

bool KorFormat_IsBackBuffer(D3DFORMAT format) {
    return KorFormat_IsDisplay(format) || format == D3DFMT_A8R8G8B8;
}

// Returns the pixel as 0xAARRGGBB whatever its format, with alpha 255 where the format stores
// none. It reads only the bytes of one pixel, so a 3-byte pixel at the end of a buffer is not
// overrun.
DWORD KorFormat_Read(const KorFormatInfo* fi, const BYTE* p) {
    switch (fi->format) {
    case D3DFMT_R8G8B8:
        return 0xFF000000u | ((DWORD)p[2] << 16) | ((DWORD)p[1] << 8) | p[0];
    case D3DFMT_A8R8G8B8:
        return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24);
    case D3DFMT_X8R8G8B8:
        return 0xFF000000u | (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16);
    default:
        break;
    }
    // The remaining formats are 16-bit words, low byte first. For R5G6B5 the bytes 00 F8 give w =
    // 0xF800, so red is 31 and the result is 0xFFFF0000.
    DWORD w = (DWORD)p[0] | ((DWORD)p[1] << 8);
    DWORD a = 255, r, g, b;
    switch (fi->format) {
    case D3DFMT_R5G6B5:
        r = Widen((w >> 11) & 31, 5), g = Widen((w >> 5) & 63, 6), b = Widen(w & 31, 5);
        break;
    case D3DFMT_A4R4G4B4:
        a = Widen(w >> 12, 4), r = Widen((w >> 8) & 15, 4), g = Widen((w >> 4) & 15, 4), b = Widen(w & 15, 4);
        break;
    default:  // the 1-5-5-5 formats
        if (fi->format == D3DFMT_A1R5G5B5)
            a = (w & 0x8000) ? 255 : 0;
        r = Widen((w >> 10) & 31, 5), g = Widen((w >> 5) & 31, 5), b = Widen(w & 31, 5);
        break;
    }
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// The reverse of KorFormat_Read. Channels are cut to their top bits, not rounded, so a value
// widened by Read comes back to the same bits; a red of 200 is stored in 5 bits as 25 and reads
// back as 206.
void KorFormat_Write(const KorFormatInfo* fi, BYTE* p, DWORD argb) {
    DWORD a = argb >> 24, r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
    DWORD w;
    switch (fi->format) {
    case D3DFMT_R8G8B8:
        p[0] = (BYTE)b, p[1] = (BYTE)g, p[2] = (BYTE)r;
        return;
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        p[0] = (BYTE)b, p[1] = (BYTE)g, p[2] = (BYTE)r;
        p[3] = fi->format == D3DFMT_A8R8G8B8 ? (BYTE)a : 0xFF;
        return;
    case D3DFMT_R5G6B5:
        w = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
        break;
    case D3DFMT_A4R4G4B4:
        w = ((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4);
        break;
    default:
        // One bit of alpha splits at the middle: 127 is stored as 0 and 128 as 1. X1R5G5B5 then
        // gets its unused bit set whatever the alpha.
        w = ((a >= 128 ? 1u : 0u) << 15) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
        if (fi->format == D3DFMT_X1R5G5B5)
            w |= 0x8000;
        break;
    }
    p[0] = (BYTE)(w & 255);
    p[1] = (BYTE)(w >> 8);
}
