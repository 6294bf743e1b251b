// AsciiText: UTF-8, Windows-1252 and Latin-1 characters made plain ASCII, because the
// game's fonts hold ASCII glyphs only.
#include "colony/text/text_data.h"

#include <cstring>

namespace {

// Code points of Windows-1252's bytes 0x80..0x9F; 0 for the five unassigned ones.
const unsigned short kCp1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Replacements of U+00C0..U+00DF; U+00E0..U+00FF use them in lower case.
const char* const kLatinUpper[32] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I",  "I", "I", "I",
    "D", "N", "O", "O", "O", "O", "O",  "x", "O", "U", "U", "U", "U",  "Y", "Th", "ss",
};
const char* const kLatinLower[32] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i",  "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o",  "/", "o", "u", "u", "u", "u",  "y", "th", "y",
};

// The ASCII text of a code point; "" for every code point without one.
const char* Replacement(unsigned cp) {
    if (cp >= 0xC0 && cp <= 0xDF)
        return kLatinUpper[cp - 0xC0];
    if (cp >= 0xE0 && cp <= 0xFF)
        return kLatinLower[cp - 0xE0];
    switch (cp) {
    case 0xA0: return " ";
    case 0xA9: return "(c)";
    case 0xAE: return "(R)";
    case 0xB4: case 0x2018: case 0x2019: case 0x201A: case 0x2032: return "'";
    case 0xB7: case 0x2022: return "*";
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015:
    case 0x2212: return "-";
    case 0x201C: case 0x201D: case 0x201E: case 0x2033: return "\"";
    case 0x2026: return "...";
    case 0x2122: return "(TM)";
    default: return "";
    }
}

bool IsCont(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// The size of the work buffer; a caller's larger buffer holds at most this less one.
const size_t kWork = 4096;

}  // namespace

void AsciiText(char* text, size_t size) {
    if (!text || size == 0)
        return;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    size_t n = strlen(text);
    bool plain = true;
    for (size_t i = 0; i < n && plain; ++i)
        plain = s[i] < 0x80;
    if (plain)
        return;
    char out[kWork];
    size_t limit = (size < kWork ? size : kWork) - 1;
    size_t len = 0;
    for (size_t i = 0; i < n;) {
        unsigned char c = s[i];
        unsigned cp;
        if (c < 0x80) {
            if (len < limit)
                out[len++] = static_cast<char>(c);
            ++i;
            continue;
        }
        if (c >= 0xC0 && c <= 0xDF && i + 1 < n && IsCont(s[i + 1])) {
            cp = (c & 0x1Fu) * 64 + (s[i + 1] & 0x3Fu);
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF && i + 2 < n && IsCont(s[i + 1]) && IsCont(s[i + 2])) {
            cp = (c & 0x0Fu) * 4096 + (s[i + 1] & 0x3Fu) * 64 + (s[i + 2] & 0x3Fu);
            i += 3;
        } else if (c <= 0x9F) {
            cp = kCp1252[c - 0x80];
            ++i;
        } else {
            cp = c;
            ++i;
        }
        // Over-long forms of ASCII give nothing, like every unlisted code point.
        const char* r = cp < 0x80 ? "" : Replacement(cp);
        size_t rn = strlen(r);
        if (len + rn <= limit) {
            memcpy(out + len, r, rn);
            len += rn;
        }
    }
    memcpy(text, out, len);
    text[len] = '\0';
}
