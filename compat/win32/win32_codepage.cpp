// Wide/narrow conversion with UTF-8 as the ANSI code page and UTF-16 WCHAR.
// CP_ACP acts as a code page that holds every character: only a lone surrogate has
// no narrow form, and it takes the default character as a real code page's
// unmappable characters do. CP_UTF8 follows Windows' stricter contract for UTF-8.
#include "compat/win32/win32_file.h"

#include "compat/win32/win32_local.h"

namespace {

const uint32_t kReplacement = 0xFFFD;
// Lies outside the code points 0 to 0x10FFFF, which is why the two Next functions return a signed
// type.
const int32_t kInvalid = -1;

// Does no checking: the caller must pass a real code point, and replaces kInvalid before calling.
void PutUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // For U+20AC the three bytes are 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C, that is E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void PutUtf16(std::u16string& out, uint32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        // The offset leaves 20 bits, ten for each half. U+1F600 becomes 0xF600, whose upper bits
        // 0x3D give D83D and lower bits 0x200 give DE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (cp >> 10));
        out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
    }
}

// The code point at s[i] (advancing i); kInvalid for a lone surrogate.
int32_t NextUtf16(const WCHAR* s, size_t n, size_t& i) {
    uint32_t u = static_cast<uint16_t>(s[i++]);
    // A high surrogate that is the last unit has no partner to read; the test on i keeps the read
    // inside the text.
    if (u >= 0xD800 && u <= 0xDBFF && i < n) {
        uint32_t low = static_cast<uint16_t>(s[i]);
        if (low >= 0xDC00 && low <= 0xDFFF) {
            ++i;
            return static_cast<int32_t>(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        }
    }
    // Just the lone unit has been consumed, so what follows is kept: D83D 0041 gives kInvalid and
    // then the letter A.
    if (u >= 0xD800 && u <= 0xDFFF)
        return kInvalid;
    return static_cast<int32_t>(u);
}

// The code point at s[i] (advancing i); kInvalid for a byte that does not start a
// well-formed sequence (overlong forms, encoded surrogates and values past U+10FFFF
// included), which then consumes that byte alone.
int32_t NextUtf8(const unsigned char* s, size_t n, size_t& i) {
    uint32_t b = s[i];
    // The lead byte's top bits tell the length: C3 gives 2, E2 gives 3. A continuation byte such
    // as 80, or F8 and above, gives 0.
    size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    // Also catches a sequence cut off by the end of the input, before its missing bytes would be
    // read.
    if (len == 0 || i + len > n) {
        ++i;
        return kInvalid;
    }
    uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < len; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) {
            // Advancing by one byte lets the next call start at the byte that broke the sequence:
            // C3 41 gives kInvalid and then A.
            ++i;
            return kInvalid;
        }
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length. C0 80 decodes to 0, below
    // the 0x80 for two bytes, and is refused as overlong.
    static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kInvalid;
    }
    i += len;
    return static_cast<int32_t>(cp);
}

// Counts WCHAR units without the terminator, so a surrogate pair counts as two.
size_t WideLength(const WCHAR* s) {
    size_t n = 0;
    while (s[n])
        ++n;
    return n;
}

}  // namespace

UINT GetACP(void) { return CP_UTF8; }

std::string Win32_WideToUtf8(const WCHAR* text) {
    std::string out;
    if (!text)
        return out;
    size_t n = WideLength(text);
    for (size_t i = 0; i < n;) {
        int32_t cp = NextUtf16(text, n, i);
        // This helper cannot report bad input: a lone surrogate becomes U+FFFD and the conversion
        // goes on.
        PutUtf8(out, cp == kInvalid ? kReplacement : static_cast<uint32_t>(cp));
    }
    return out;
}

std::u16string Win32_Utf8ToWide(const char* text) {
    std::u16string out;
    if (!text)
        return out;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    size_t n = strlen(text);
    for (size_t i = 0; i < n;) {
        int32_t cp = NextUtf8(s, n, i);
        PutUtf16(out, cp == kInvalid ? kReplacement : static_cast<uint32_t>(cp));
    }
    return out;
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar) {
    // A length of -1 means text ending in a null, and other negative lengths are refused. A null
    // output buffer is allowed only with size 0, which asks for the size needed.
    if ((CodePage != CP_ACP && CodePage != CP_UTF8) || !lpWideCharStr || cchWideChar == 0 ||
        cchWideChar < -1 || cbMultiByte < 0 || (cbMultiByte > 0 && !lpMultiByteStr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const bool utf8 = CodePage == CP_UTF8;
    const DWORD allowed = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    if (dwFlags & ~allowed) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    // UTF-8 has no default character: Windows refuses one being asked for.
    if (utf8 && (lpDefaultChar || lpUsedDefaultChar)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With -1 the terminator is converted and counted too. With an explicit length none is added,
    // so the output ends in a null only if the input did.
    const size_t n = cchWideChar == -1 ? WideLength(lpWideCharStr) + 1 : static_cast<size_t>(cchWideChar);
    // The default character is written as a single byte, so one outside ASCII would break the
    // UTF-8 output; it is replaced by a question mark, as is a null character.
    const char defaultChar =
        lpDefaultChar && static_cast<unsigned char>(*lpDefaultChar) < 0x80 && *lpDefaultChar ? *lpDefaultChar : '?';
    std::string out;
    bool usedDefault = false;
    for (size_t i = 0; i < n;) {
        int32_t cp = NextUtf16(lpWideCharStr, n, i);
        if (cp != kInvalid) {
            PutUtf8(out, static_cast<uint32_t>(cp));
        } else if (utf8 && (dwFlags & WC_ERR_INVALID_CHARS)) {
            // One lone surrogate fails the whole call, and the caller's buffer has not been
            // touched yet.
            SetLastError(ERROR_NO_UNICODE_TRANSLATION);
            return 0;
        } else if (utf8) {
            PutUtf8(out, kReplacement);
        } else {
            out += defaultChar;
            usedDefault = true;
        }
    }
    // The result is returned as an int, which cannot hold a larger count.
    if (out.size() > 0x7FFFFFFF) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The text is converted in full even when only the size is asked for. If the buffer is too
    // small, nothing is copied, not even the part that would fit.
    if (cbMultiByte > 0) {
        if (out.size() > static_cast<size_t>(cbMultiByte)) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        memcpy(lpMultiByteStr, out.data(), out.size());
    }
    // Reached on success only, so after a failure the caller's flag keeps its old value.
    if (lpUsedDefaultChar)
        *lpUsedDefaultChar = usedDefault ? TRUE : FALSE;
    return static_cast<int>(out.size());
}

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
    if ((CodePage != CP_ACP && CodePage != CP_UTF8) || !lpMultiByteStr || cbMultiByte == 0 ||
        cbMultiByte < -1 || cchWideChar < 0 || (cchWideChar > 0 && !lpWideCharStr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // MB_PRECOMPOSED is accepted for CP_ACP but changes nothing: characters are converted as they
    // come, without being composed.
    const DWORD allowed = MB_ERR_INVALID_CHARS | (CodePage == CP_ACP ? MB_PRECOMPOSED : 0);
    if (dwFlags & ~allowed) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    const auto* s = reinterpret_cast<const unsigned char*>(lpMultiByteStr);
    const size_t n = cbMultiByte == -1 ? strlen(lpMultiByteStr) + 1 : static_cast<size_t>(cbMultiByte);
    std::u16string out;
    for (size_t i = 0; i < n;) {
        int32_t cp = NextUtf8(s, n, i);
        if (cp == kInvalid && (dwFlags & MB_ERR_INVALID_CHARS)) {
            SetLastError(ERROR_NO_UNICODE_TRANSLATION);
            return 0;
        }
        // NextUtf8 gives up one byte at a time, so a cut-off E2 82 yields two replacement
        // characters.
        PutUtf16(out, cp == kInvalid ? kReplacement : static_cast<uint32_t>(cp));
    }
    if (out.size() > 0x7FFFFFFF) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (cchWideChar > 0) {
        // Both sizes count WCHAR units, not bytes or characters: U+1F600 needs room for two. The
        // copy below multiplies by the unit size.
        if (out.size() > static_cast<size_t>(cchWideChar)) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        memcpy(lpWideCharStr, out.data(), out.size() * sizeof(WCHAR));
    }
    return static_cast<int>(out.size());
}
