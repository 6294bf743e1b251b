// The GDI text functions' objects and what their files share.
#pragma once

#include "lib/gdi/korx_gdi.h"

#include <vector>

constexpr uint32_t kKorxTagDC = 0x44430001u;
constexpr uint32_t kKorxTagBitmap = 0x424D0002u;
constexpr uint32_t kKorxTagFont = 0x464E0003u;

struct KorxBitmap {
    uint32_t tag;
    int width;
    int height;
    int rowLength;  // pixels per row (the width)
    int topDown;    // 1: row 0 is the top row
    uint32_t* pixels;
};

struct KorxFont {
    uint32_t tag;
    KorxFontDesc desc;
    // A rasterised font's own glyphs and coverage (desc points at them).
    KorxGlyph ownGlyphs[kKorxGlyphCount];
    std::vector<uint8_t> ownBits;
};

struct KorxDC {
    uint32_t tag;
    KorxBitmap* bitmap;
    KorxFont* font;
    uint32_t textColor;  // 0x00RRGGBB
    uint32_t bkColor;    // 0x00RRGGBB
    UINT align;
    int mapMode;
};

// --- korx_dc.cpp: the live objects ---
void KorxObject_Add(void* object);
// Removes it from the live objects and from every context it is selected into.
void KorxObject_Remove(void* object);
// The object when it is live and carries the tag; else null.
void* KorxObject_Get(const void* handle, uint32_t tag);

// --- korx_truetype.cpp ---
// Rasterises the handed-over TrueType font at the height (as CreateFontA takes it,
// 1 to 400 pixels either way) into the font's own glyphs; false when no TrueType font
// is usable or memory runs out.
bool KorxTrueType_Rasterise(int height, bool narrow, KorxFont* font);
