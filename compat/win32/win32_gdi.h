// GDI on POSIX: the memory contexts, DIB sections, fonts and text calls the game
// makes, answered by the text functions of lib/gdi (a library below this stand-in).
// Fonts of sizes the built-in faces do not have are rasterised from the system's
// DejaVu Sans, found at the first CreateFontA. A window's context has no pixels here: text
// drawn on it is not seen.
#pragma once

#include "compat/win32/win32_types.h"

typedef void VOID;

typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER, *LPBITMAPINFOHEADER, *PBITMAPINFOHEADER;

typedef struct tagRGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD;

typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
} BITMAPINFO, *LPBITMAPINFO, *PBITMAPINFO;

#define BI_RGB 0L
#define DIB_RGB_COLORS 0
#define MM_TEXT 1
#define TA_LEFT 0
#define TA_TOP 0
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
#define TRANSPARENT 1
#define OPAQUE 2
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define ANTIALIASED_QUALITY 4
#define DEFAULT_PITCH 0
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0
#define CLR_INVALID 0xFFFFFFFFu
#define GDI_ERROR 0xFFFFFFFFu

// --- win32_gdi.cpp: each call is the korx_ call of the same name (lib/gdi/korx_gdi.h) ---
HDC CreateCompatibleDC(HDC hdc);
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, VOID** ppvBits, HANDLE hSection,
                         DWORD offset);
int SetMapMode(HDC hdc, int iMode);
UINT SetTextAlign(HDC hdc, UINT align);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF SetBkColor(HDC hdc, COLORREF color);
int GetDeviceCaps(HDC hdc, int index);
int MulDiv(int nNumber, int nNumerator, int nDenominator);
HFONT CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                  DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl);
BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c,
                 const INT* lpDx);
BOOL DeleteObject(HGDIOBJ ho);
#define BLACK_BRUSH 4
// A handle of a stock object (0 to 19), which nothing draws with here: a window
// class's background brush. Null for any other index; DeleteObject ignores it.
HGDIOBJ GetStockObject(int i);
BOOL DeleteDC(HDC hdc);
// ExtTextOutA without options, rectangle or advances; FALSE for a negative length.
BOOL TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c);
// The background mode is not kept (only ETO_OPAQUE fills behind text): OPAQUE, the
// mode before, for any context; 0 for null.
int SetBkMode(HDC hdc, int mode);
// A context of the window, without pixels; ReleaseDC frees it (1, or 0 for a context
// that is not one).
HDC GetWindowDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);

// The first of the system's DejaVu Sans files that reads as a font, handed to the text
// functions once (at the first CreateFontA). Test seam: Win32Gdi_UseFontFile hands over
// that file instead (null: none, so only the built-in faces are used); TRUE when the
// file is a usable font.
BOOL Win32Gdi_UseFontFile(const char* posixPath);
