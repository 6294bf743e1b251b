// Device contexts, DIB sections, object selection and deletion, colours, extents and
// text output of the GDI text functions.
#include "lib/gdi/korx_local.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// Every live context, bitmap and font, so that a stale or foreign handle is refused
// without being read.
std::vector<void*> g_pLiveObjects;

constexpr int kLogPixels = 96;
// At 4 bytes a pixel this allows 536870912 pixels.
constexpr int64_t kMaxBitmapBytes = int64_t{1} << 31;

// A COLORREF keeps red in its low byte while the pixels are 0x00RRGGBB, so red and blue trade
// places: 0x0000FF (red) becomes 0xFF0000. The top byte is dropped.
uint32_t ToRgb(COLORREF c) { return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); }
COLORREF ToColorRef(uint32_t rgb) { return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu); }

KorxDC* ContextOf(HDC hdc) { return static_cast<KorxDC*>(KorxObject_Get(hdc, kKorxTagDC)); }

// Stores a colour's low 24 bits and returns the one before, both as COLORREFs.
COLORREF SwapColor(uint32_t* field, COLORREF color) {
    // The old colour is converted back before the field is overwritten.
    const COLORREF before = ToColorRef(*field);
    *field = ToRgb(color & 0xFFFFFFu);
    return before;
}

// Pixel (x, y), counted from the top; null outside the bitmap.
uint32_t* pix(const KorxBitmap* bitmap, int64_t x, int64_t y) {
    if (x < 0 || y < 0 || x >= bitmap->width || y >= bitmap->height)
        return nullptr;
    // A bottom-up bitmap stores its last row first: with a height of 10, y 0 is stored row 9 and y
    // 9 is stored row 0.
    const int64_t row = bitmap->topDown ? y : bitmap->height - 1 - y;
    return bitmap->pixels + static_cast<size_t>(row) * static_cast<size_t>(bitmap->rowLength) + static_cast<size_t>(x);
}

const KorxGlyph& GlyphOf(const KorxFontDesc& font, unsigned char ch) {
    // "A" (65) gives index 33; 200 is out of range and gives 31, the entry of "?". The character
    // has to arrive unsigned, or bytes above 127 would be negative.
    const int index = ch >= kKorxFirstChar && ch < kKorxFirstChar + kKorxGlyphCount ? ch - kKorxFirstChar
                                                                                     : '?' - kKorxFirstChar;
    return font.glyphs[index];
}

uint32_t Blend(uint32_t old, uint32_t text, uint32_t coverage) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t o = (old >> shift) & 0xFFu;
        const uint32_t t = (text >> shift) & 0xFFu;
        // Adding 127 before dividing rounds to the nearest level: old 0, text 255 and coverage 128
        // give 32767 / 255 = 128. The loop stops at bit 24, which leaves the top byte 0.
        out |= ((o * (255 - coverage) + t * coverage + 127) / 255) << shift;
    }
    return out;
}

void DrawGlyph(const KorxBitmap* bitmap, const KorxFontDesc& font, const KorxGlyph& g, int64_t x, int64_t y,
               uint32_t color) {
    const uint8_t* cover = font.bits + g.offset;
    for (int row = 0; row < g.height; ++row) {
        for (int col = 0; col < g.width; ++col) {
            const uint32_t d = cover[row * g.width + col];
            // Uncovered pixels are left exactly as they were, so the background shows through.
            if (d == 0)
                continue;
            // Clipping happens here, pixel by pixel. The 64-bit coordinates keep a position near
            // the int limits from wrapping back into the bitmap.
            uint32_t* p = pix(bitmap, x + g.xOffset + col, y + g.yOffset + row);
            if (!p)
                continue;
            *p = d == 255 ? color : Blend(*p, color, d);
        }
    }
}

}  // namespace

void KorxObject_Add(void* object) { g_pLiveObjects.push_back(object); }

void KorxObject_Remove(void* object) {
    // The object leaves the list first, so the loop below does not visit it; the caller frees it
    // only after this returns.
    g_pLiveObjects.erase(std::remove(g_pLiveObjects.begin(), g_pLiveObjects.end(), object), g_pLiveObjects.end());
    for (void* live : g_pLiveObjects) {
        // Reading the tag through a uint32_t pointer relies on tag being the first member of every
        // listed type.
        if (*static_cast<uint32_t*>(live) != kKorxTagDC)
            continue;
        KorxDC* dc = static_cast<KorxDC*>(live);
        if (dc->bitmap == object)
            dc->bitmap = nullptr;
        if (dc->font == object)
            dc->font = nullptr;
    }
}

void* KorxObject_Get(const void* handle, uint32_t tag) {
    if (!handle)
        return nullptr;
    // The handle is compared by address only; what gets read is an entry of the list, so a freed
    // handle is not dereferenced.
    for (void* live : g_pLiveObjects)
        if (live == handle)
            return *static_cast<uint32_t*>(live) == tag ? live : nullptr;
    return nullptr;
}

HDC korx_CreateCompatibleDC(HDC) {
    KorxDC* dc = new (std::nothrow) KorxDC{kKorxTagDC, nullptr, nullptr, 0, 0xFFFFFFu, 0, MM_TEXT};
    if (!dc)
        return nullptr;
    KorxObject_Add(dc);
    return reinterpret_cast<HDC>(dc);
}

HBITMAP korx_CreateDIBSection(HDC, const BITMAPINFO* pbmi, UINT, VOID** ppvBits, HANDLE, DWORD) {
    // Cleared before any check, so each failing return below leaves the caller with null.
    if (ppvBits)
        *ppvBits = nullptr;
    if (!pbmi)
        return nullptr;
    const BITMAPINFOHEADER& h = pbmi->bmiHeader;
    if (h.biBitCount != 32 || h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0)
        return nullptr;
    const int64_t width = h.biWidth;
    // Widened before the sign is changed, since negating the smallest 32-bit height would
    // overflow.
    const int64_t height = h.biHeight < 0 ? -static_cast<int64_t>(h.biHeight) : h.biHeight;
    // Divided, not multiplied: the product of the largest sizes passes 64 bits.
    if (height > kMaxBitmapBytes / 4 / width)
        return nullptr;
    KorxBitmap* bitmap = new (std::nothrow) KorxBitmap;
    uint32_t* pixels = static_cast<uint32_t*>(calloc(static_cast<size_t>(width * height), sizeof(uint32_t)));
    // Both allocations are tried before either is tested; delete and free accept null, so one
    // branch cleans up whichever succeeded.
    if (!bitmap || !pixels) {
        delete bitmap;
        free(pixels);
        return nullptr;
    }
    *bitmap = KorxBitmap{kKorxTagBitmap, static_cast<int>(width), static_cast<int>(height), static_cast<int>(width),
                         h.biHeight < 0 ? 1 : 0, pixels};
    KorxObject_Add(bitmap);
    if (ppvBits)
        *ppvBits = pixels;
    return reinterpret_cast<HBITMAP>(bitmap);
}

int korx_SetMapMode(HDC hdc, int iMode) {
    KorxDC* dc = ContextOf(hdc);
    if (!dc)
        return 0;
    int before = dc->mapMode;
    dc->mapMode = iMode;
    return before;
}

UINT korx_SetTextAlign(HDC hdc, UINT align) {
    KorxDC* dc = ContextOf(hdc);
    // Failure cannot be reported as 0 here, because 0 is a valid alignment (left and top).
    if (!dc)
        return GDI_ERROR;
    UINT before = dc->align;
    dc->align = align;
    return before;
}

COLORREF korx_SetTextColor(HDC hdc, COLORREF color) {
    KorxDC* dc = ContextOf(hdc);
    // CLR_INVALID has all 32 bits set and stored colours only 24, so a previous colour cannot be
    // mistaken for failure.
    return dc ? SwapColor(&dc->textColor, color) : CLR_INVALID;
}

COLORREF korx_SetBkColor(HDC hdc, COLORREF color) {
    KorxDC* dc = ContextOf(hdc);
    return dc ? SwapColor(&dc->bkColor, color) : CLR_INVALID;
}

int korx_GetDeviceCaps(HDC hdc, int index) {
    if (!ContextOf(hdc))
        return 0;
    return index == LOGPIXELSX || index == LOGPIXELSY ? kLogPixels : 0;
}

int korx_MulDiv(int nNumber, int nNumerator, int nDenominator) {
    if (nDenominator == 0)
        return -1;
    const int64_t product = static_cast<int64_t>(nNumber) * nNumerator;
    int64_t quotient = product / nDenominator;
    // Division truncates and the remainder takes the product's sign: 7 / 2 gives 3 remainder 1,
    // doubled to 2, which reaches the divisor and makes 4.
    const int64_t remainder = product % nDenominator;
    // Halves go away from zero: a remainder of at least half the divisor rounds.
    const int64_t r2 = remainder < 0 ? -2 * remainder : 2 * remainder;
    const int64_t d = nDenominator < 0 ? -static_cast<int64_t>(nDenominator) : nDenominator;
    // The direction comes from the operands' signs, because the quotient may have been truncated
    // to 0: -1 * 1 / 2 starts at 0 and must become -1.
    if (r2 >= d)
        quotient += ((product < 0) != (nDenominator < 0)) ? -1 : 1;
    // Checked after rounding, which can itself push the quotient past the limit.
    if (quotient > INT32_MAX || quotient < INT32_MIN)
        return -1;
    return static_cast<int>(quotient);
}

HGDIOBJ korx_SelectObject(HDC hdc, HGDIOBJ h) {
    KorxDC* dc = ContextOf(hdc);
    if (!dc)
        return nullptr;
    // The tag decides which slot is filled, so a bitmap and a font are replaced independently.
    // Returning the new object on a first selection keeps null for failure alone.
    if (KorxBitmap* bitmap = static_cast<KorxBitmap*>(KorxObject_Get(h, kKorxTagBitmap))) {
        KorxBitmap* before = dc->bitmap ? dc->bitmap : bitmap;
        dc->bitmap = bitmap;
        return before;
    }
    if (KorxFont* font = static_cast<KorxFont*>(KorxObject_Get(h, kKorxTagFont))) {
        KorxFont* before = dc->font ? dc->font : font;
        dc->font = font;
        return before;
    }
    return nullptr;
}

BOOL korx_GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
    KorxDC* dc = ContextOf(hdc);
    if (!dc || !dc->font || c < 0 || !psizl || (c > 0 && !lpString))
        return FALSE;
    // Summed in 64 bits and clamped when stored, so a very long text reports the largest width,
    // not a wrapped one.
    int64_t width = 0;
    for (int i = 0; i < c; ++i)
        width += GlyphOf(dc->font->desc, static_cast<unsigned char>(lpString[i])).advance;
    psizl->cx = static_cast<LONG>(std::min<int64_t>(width, INT32_MAX));
    psizl->cy = dc->font->desc.cellHeight;
    return TRUE;
}

BOOL korx_ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT*, LPCSTR lpString, UINT c, const INT* lpDx) {
    KorxDC* dc = ContextOf(hdc);
    if (!dc || !dc->bitmap || !dc->font || (c > 0 && !lpString))
        return FALSE;
    const KorxFontDesc& font = dc->font->desc;
    // The background box and the pen both take their advances from here, so the filled width
    // matches where the glyphs go.
    auto advance = [&](UINT i) -> int64_t {
        return lpDx ? lpDx[i] : GlyphOf(font, static_cast<unsigned char>(lpString[i])).advance;
    };
    if (options & ETO_OPAQUE) {
        int64_t width = 0;
        for (UINT i = 0; i < c; ++i)
            width += advance(i);
        // Advances from lpDx may be negative, so the box is put in order before clipping: x 50
        // with width -20 fills columns 30 to 49. The fill loop uses pix without a null check and
        // depends on these four limits staying inside the bitmap.
        const int64_t x0 = std::max<int64_t>(std::min<int64_t>(x, x + width), 0);
        const int64_t x1 = std::min<int64_t>(std::max<int64_t>(x, x + width), dc->bitmap->width);
        const int64_t y0 = std::max<int64_t>(y, 0);
        const int64_t y1 = std::min<int64_t>(static_cast<int64_t>(y) + font.cellHeight, dc->bitmap->height);
        for (int64_t py = y0; py < y1; ++py)
            for (int64_t px = x0; px < x1; ++px)
                *pix(dc->bitmap, px, py) = dc->bkColor;
    }
    // Glyphs are drawn after the whole box is filled, so one that reaches into its neighbour's
    // cell is not erased.
    int64_t pen = x;
    for (UINT i = 0; i < c; ++i) {
        DrawGlyph(dc->bitmap, font, GlyphOf(font, static_cast<unsigned char>(lpString[i])), pen, y, dc->textColor);
        pen += advance(i);
    }
    return TRUE;
}

BOOL korx_DeleteObject(HGDIOBJ ho) {
    if (KorxBitmap* bitmap = static_cast<KorxBitmap*>(KorxObject_Get(ho, kKorxTagBitmap))) {
        // Unlisting comes before freeing, so that contexts drop their pointer while the object
        // still exists. The pixels handed out through ppvBits end here too.
        KorxObject_Remove(bitmap);
        bitmap->tag = 0;
        free(bitmap->pixels);
        delete bitmap;
        return TRUE;
    }
    if (KorxFont* font = static_cast<KorxFont*>(KorxObject_Get(ho, kKorxTagFont))) {
        // A rasterised font's glyphs and coverage go with it, while the built-in tables a font may
        // point at are static and stay.
        KorxObject_Remove(font);
        font->tag = 0;
        delete font;
        return TRUE;
    }
    return FALSE;
}

BOOL korx_DeleteDC(HDC hdc) {
    KorxDC* dc = ContextOf(hdc);
    if (!dc)
        return FALSE;
    // The selected bitmap and font stay live, and the caller still has to delete them.
    KorxObject_Remove(dc);
    dc->tag = 0;
    delete dc;
    return TRUE;
}
