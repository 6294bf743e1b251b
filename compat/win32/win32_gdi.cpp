// GDI on the platform layer's own text functions, and the system font they rasterise.
#include "compat/win32/win32_gdi.h"

#include "lib/gdi/korx_gdi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

// Where Debian and its relatives put DejaVu Sans (fonts-dejavu-core).
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
};
// Upper limit of 64 MiB (67108864 bytes, itself accepted) on what is read into memory for a font.
constexpr off_t kMaxFontFile = 64 * 1024 * 1024;

// Win32Gdi_UseFontFile sets this too, so a font chosen there is not replaced by the search at the
// first CreateFontA.
bool g_bFontChosen;  // a font file was handed over (or refused) once

// Reads the whole file into memory and offers it to korx_SetTrueType. True only when every byte
// was read and the text functions accepted the data.
bool HandOver(const char* path) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    std::vector<uint8_t> data;
    // Folders, devices and empty files are refused before the buffer is sized from st_size.
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= kMaxFontFile;
    if (ok) {
        data.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (done < data.size()) {
            // read may return fewer bytes than asked for, so the loop goes on from done. An
            // interrupted call is repeated; an error or an early end of file stops the loop and
            // leaves done short, which fails the check below.
            ssize_t n = read(fd, data.data() + done, data.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        ok = done == data.size();
    }
    close(fd);
    return ok && korx_SetTrueType(data.data(), data.size()) == 1;
}

void ChooseFont() {
    if (g_bFontChosen)
        return;
    // Set before the search, so a system with none of these files is searched once and not again
    // at every CreateFontA.
    g_bFontChosen = true;
    // Tried in the order of the list; the first file accepted ends the search, and a file that is
    // missing or refused just leads to the next.
    for (const char* path : kFontFiles)
        if (HandOver(path))
            return;
}

}  // namespace

// Marks the choice as made even when it fails, so CreateFontA does not fall back to the system's
// fonts afterwards.
BOOL Win32Gdi_UseFontFile(const char* posixPath) {
    g_bFontChosen = true;
    if (!posixPath) {
        korx_SetTrueType(nullptr, 0);
        return FALSE;
    }
    if (HandOver(posixPath))
        return TRUE;
    // A refused file also clears any font handed over earlier, leaving the same state as a null
    // path.
    korx_SetTrueType(nullptr, 0);
    return FALSE;
}

HDC CreateCompatibleDC(HDC hdc) { return korx_CreateCompatibleDC(hdc); }

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, VOID** ppvBits, HANDLE hSection,
                         DWORD offset) {
    return korx_CreateDIBSection(hdc, pbmi, usage, ppvBits, hSection, offset);
}

int SetMapMode(HDC hdc, int iMode) { return korx_SetMapMode(hdc, iMode); }

UINT SetTextAlign(HDC hdc, UINT align) { return korx_SetTextAlign(hdc, align); }

COLORREF SetTextColor(HDC hdc, COLORREF color) { return korx_SetTextColor(hdc, color); }

COLORREF SetBkColor(HDC hdc, COLORREF color) { return korx_SetBkColor(hdc, color); }

int GetDeviceCaps(HDC hdc, int index) { return korx_GetDeviceCaps(hdc, index); }

int MulDiv(int nNumber, int nNumerator, int nDenominator) { return korx_MulDiv(nNumber, nNumerator, nDenominator); }

HFONT CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                  DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName) {
    // Must come before the font is created, so that the outline font is already in place when
    // korx_CreateFontA handles the requested size.
    ChooseFont();
    return korx_CreateFontA(cHeight, cWidth, cEscapement, cOrientation, cWeight, bItalic, bUnderline, bStrikeOut,
                            iCharSet, iOutPrecision, iClipPrecision, iQuality, iPitchAndFamily, pszFaceName);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) { return korx_SelectObject(hdc, h); }

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
    return korx_GetTextExtentPoint32A(hdc, lpString, c, psizl);
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c,
                 const INT* lpDx) {
    return korx_ExtTextOutA(hdc, x, y, options, lprect, lpString, c, lpDx);
}

BOOL DeleteObject(HGDIOBJ ho) { return korx_DeleteObject(ho); }

HGDIOBJ GetStockObject(int i) {
    // Only the addresses matter: each index has its own byte, so the same index gives the same
    // handle every time (BLACK_BRUSH is &s_stock[4]). They are static and nobody has to free them.
    static unsigned char s_stock[20];
    return i >= 0 && i < 20 ? &s_stock[i] : nullptr;
}

BOOL DeleteDC(HDC hdc) { return korx_DeleteDC(hdc); }

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
    // Checked before the cast, which would turn -1 into a length of 4294967295.
    if (c < 0)
        return FALSE;
    return korx_ExtTextOutA(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(c), nullptr);
}

int SetBkMode(HDC hdc, int) { return hdc ? OPAQUE : 0; }

// Each call makes a new memory context whatever the window, so each needs its own ReleaseDC.
HDC GetWindowDC(HWND) { return korx_CreateCompatibleDC(nullptr); }

int ReleaseDC(HWND, HDC hDC) { return korx_DeleteDC(hDC); }
