// GDI-like text drawing without the system's GDI: memory device contexts, 32-bit
// DIB sections, fonts (two built-in bitmap faces, and any size rasterised from a
// TrueType font handed over with korx_SetTrueType), text colours, extents and output.
// Each call mirrors the GDI call of the same name. Objects carry a type tag: a call
// given null, a freed object or an object of another kind does nothing and reports
// failure. Main thread only, as the game's GDI use is.
// On Linux the Win32 stand-in's GDI calls are these; on Windows the system's GDI
// draws the game's text and these stay available beside it.
#pragma once

#include "platform/win32.h"

#include <cstddef>
#include <cstdint>

// One glyph of a font, for the characters 32 to 126; others use the entry of "?".
struct KorxGlyph {
    int16_t advance;   // pen advance in pixels
    int16_t xOffset;   // left edge of the coverage from the pen
    int16_t yOffset;   // top edge of the coverage from the top of the cell
    int16_t width;     // coverage size in pixels
    int16_t height;
    uint32_t offset;   // of its coverage bytes (0..255, row by row) in the font's bitmap
};

constexpr int kKorxFirstChar = 32;
constexpr int kKorxGlyphCount = 95;

// A font: the face it reports, the height asked for, its cell and its glyphs.
struct KorxFontDesc {
    const char* face;
    int height;      // as CreateFontA takes it: negative for the character height
    int cellHeight;  // ascent plus descent
    int ascent;
    const KorxGlyph* glyphs;  // kKorxGlyphCount entries
    const uint8_t* bits;
};

// The built-in faces: "Arial" (height -13, cell 15, ascent 12) and "Arial Narrow"
// (height -12, cell 14, ascent 11).
extern const KorxFontDesc g_korx_fonts[];
extern const int g_korx_nfonts;  // 2

// --- korx_truetype.cpp ---
// Hands over the TrueType font fonts are rasterised from (a font with TrueType
// outlines, or the first font of a TrueType collection; CFF outlines are refused); the
// data is copied. 1 when it can be used; 0 otherwise (also for null), and then only the
// built-in faces are used. Fonts made before keep their glyphs either way.
int korx_SetTrueType(const void* data, size_t size);

// --- korx_font.cpp ---
// The built-in face of the request's narrowness ("narrow" in the face name, any case)
// whose height is nearest (a negative height against the faces' character heights, a
// positive one against their cell heights). When that is not an exact match, a
// TrueType font is usable and the size is 1 to 400 pixels, the font is rasterised at
// the size asked instead (narrow faces at 82 percent width). Other arguments are
// ignored. Null when memory runs out.
HFONT korx_CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                       DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision,
                       DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName);
// The font's description; null for anything but a font.
const KorxFontDesc* korx_FontDesc(HGDIOBJ font);

// --- korx_dc.cpp ---
// A new memory context: text colour black, background white, map mode MM_TEXT, no
// bitmap and no font selected. The argument is ignored.
HDC korx_CreateCompatibleDC(HDC hdc);
// 32 bits per pixel, BI_RGB, width above 0 and height not 0 (negative: rows top-down)
// only, at most 2 GB of pixels: a zero-filled bitmap with its pixels in *ppvBits (also
// without a context). Otherwise null, and *ppvBits null.
HBITMAP korx_CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, VOID** ppvBits, HANDLE hSection,
                              DWORD offset);
// Store the value and return the one before (0 / GDI_ERROR for a bad context).
int korx_SetMapMode(HDC hdc, int iMode);
UINT korx_SetTextAlign(HDC hdc, UINT align);
// Store the colour's low 24 bits; the one before, or CLR_INVALID for a bad context.
COLORREF korx_SetTextColor(HDC hdc, COLORREF color);
COLORREF korx_SetBkColor(HDC hdc, COLORREF color);
// 96 for LOGPIXELSX and LOGPIXELSY of a context, else 0.
int korx_GetDeviceCaps(HDC hdc, int index);
// a * b / c in 64 bits, halves rounded away from zero; -1 when c is 0 or the result
// does not fit 32 bits.
int korx_MulDiv(int nNumber, int nNumerator, int nDenominator);
// Selects a bitmap or a font and returns the one it replaces (the new one itself when
// none was selected); null for a bad context or another kind of object.
HGDIOBJ korx_SelectObject(HDC hdc, HGDIOBJ h);
// Width: the characters' advances; height: the font's cell. 0 without a font, for a
// negative length or null text or size, else 1.
BOOL korx_GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl);
// Draws the text at (x, y) (the top of the cell) into the selected bitmap: with
// ETO_OPAQUE the cell-high box of the text's width is first filled with the
// background colour; each glyph's coverage blends the text colour over the pixels;
// pixels written get a top byte of 0; pixels outside the bitmap are skipped. lpDx
// gives the advances when not null. The rectangle is not used. 0 without a bitmap
// and a font, or for null text with a length; else 1.
BOOL korx_ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c,
                      const INT* lpDx);
// Frees a bitmap or a font (a context it is still selected into forgets it): 1, or 0
// for anything else.
BOOL korx_DeleteObject(HGDIOBJ ho);
// Frees a context (not what is selected into it): 1, or 0 for anything else.
BOOL korx_DeleteDC(HDC hdc);
