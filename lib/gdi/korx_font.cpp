// Fonts of the GDI text functions: the nearest built-in face, or one rasterised at
// the size asked from the TrueType font.
#include "lib/gdi/korx_local.h"

#include <new>

namespace {

constexpr int kMaxTrueTypeSize = 400;

// Whether a face name contains "narrow", letters compared without case.
bool has_narrow(const char* face) {
    // Must stay lower case: the | 0x20 below folds only the letters of the face name.
    static const char kWord[] = "narrow";
    if (!face)
        return false;
    for (const char* p = face; *p; ++p) {
        size_t i = 0;
        while (kWord[i] && p[i] && (p[i] | 0x20) == kWord[i])
            ++i;
        if (!kWord[i])
            return true;
    }
    return false;
}

}  // namespace

HFONT korx_CreateFontA(int cHeight, int, int, int, int, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                       LPCSTR pszFaceName) {
    const bool narrow = has_narrow(pszFaceName);
    const KorxFontDesc* best = nullptr;
    int64_t bestDistance = 0;
    for (int i = 0; i < g_korx_nfonts; ++i) {
        const KorxFontDesc& f = g_korx_fonts[i];
        // Narrowness is a strict filter: a face of the other width is not taken, however near its
        // height.
        if (has_narrow(f.face) != narrow)
            continue;
        // Negative requests meet negative face heights: -16 against -13 is a distance of 3. A
        // positive 20 against a cell of 15 is 5. On a tie the earlier face stays.
        const int64_t reference = cHeight < 0 ? f.height : f.cellHeight;
        const int64_t distance = cHeight > reference ? int64_t{cHeight} - reference : reference - cHeight;
        if (!best || distance < bestDistance) {
            best = &f;
            bestDistance = distance;
        }
    }
    if (!best)
        return nullptr;
    KorxFont* font = new (std::nothrow) KorxFont();
    if (!font)
        return nullptr;
    font->tag = kKorxTagFont;
    const int64_t size = cHeight < 0 ? -int64_t{cHeight} : cHeight;
    // An exact match keeps the built-in face, and height 0 does too because its size is below 1.
    const bool rasterise = bestDistance != 0 && size >= 1 && size <= kMaxTrueTypeSize;
    // The rasteriser fills desc only when it succeeds, so a failure falls back to the nearest
    // built-in face.
    if (!rasterise || !KorxTrueType_Rasterise(cHeight, narrow, font))
        font->desc = *best;
    KorxObject_Add(font);
    return reinterpret_cast<HFONT>(font);
}

const KorxFontDesc* korx_FontDesc(HGDIOBJ font) {
    KorxFont* f = static_cast<KorxFont*>(KorxObject_Get(font, kKorxTagFont));
    // Points into the font object, so it is valid only until that font is deleted.
    return f ? &f->desc : nullptr;
}
