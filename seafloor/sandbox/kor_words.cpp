// Words of option texts and save blocks: folding, numbers, colours, the pair reader.
#include "seafloor/sandbox/kor_words.h"

#include <cstring>

namespace {

// Turns option texts and save-block words into numbers, colours and key/value pairs. The number
// readers report where they stopped, so the caller decides whether text after the digits is an
// error: KorWords_Number demands the end of the text, while KorWords_Colour reads number after
// number from a private copy. KorWords_Read takes single words from a block, and its result 0, 1
// or 2 tells KorWords_ReadPairs to stop, deliver or skip. Between calls only the position in the
// FILE carries over.
char Fold(char c) { return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c; }

bool IsBlank(int c) { return c == ' ' || c == '\t'; }

// The separators of save words.
bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int DigitOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // 99 lies above every base up to 36, so the one test against the base also stops at blanks,
    // signs and the terminator.
    return 99;
}

}  // namespace

int KorWords_Same(const char* a, const char* b) {
    if (!a || !b) return 0;
    for (; *a && *b; ++a, ++b) {
        if (Fold(*a) != Fold(*b)) return 0;
    }
    // At least one text has ended here, so the bytes match only when both have: "ab" and "abc"
    // differ.
    return *a == *b;
}

void KorWords_Copy(char* dst, int size, const char* src) {
    if (!dst || size < 1) return;
    size_t n = src ? strnlen(src, (size_t)size - 1) : 0;
    if (n) memcpy(dst, src, n);
    dst[n] = '\0';
}

int KorWords_Int(const char* text, int64_t* pValue, const char** pEnd) {
    if (pEnd) *pEnd = text;
    if (!text) return 0;
    const char* p = text;
    while (IsBlank(*p)) ++p;
    bool neg = false;
    if (*p == '+' || *p == '-') neg = *p++ == '-';
    // A lone sign fails here with *pEnd still at text, because *pEnd moves only after a digit was
    // read.
    if (*p < '0' || *p > '9') return 0;
    // Worked as a magnitude up to 2^63, so both limits are reached exactly.
    const uint64_t limit = neg ? (uint64_t)INT64_MAX + 1 : (uint64_t)INT64_MAX;
    uint64_t v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        unsigned d = (unsigned)(*p - '0');
        // Tested before multiplying, so v cannot wrap. With the positive limit 9223372036854775807
        // and d = 8, a v of 922337203685477580 exceeds (limit - 8) / 10 and becomes the limit,
        // where further digits keep it.
        v = v > (limit - d) / 10 ? limit : v * 10 + d;
    }
    // 2^63 does not fit int64_t, so the lowest value is named directly instead of being negated.
    if (pValue) *pValue = neg ? (v == limit ? INT64_MIN : -(int64_t)v) : (int64_t)v;
    if (pEnd) *pEnd = p;
    return 1;
}

int KorWords_Number(const char* text, int64_t lo, int64_t hi, int* pOut) {
    int64_t v;
    const char* end;
    // KorWords_Int must come first: v stays unset when it fails. lo and hi have to lie within int,
    // as the result is narrowed.
    if (!KorWords_Int(text, &v, &end) || *end || v < lo || v > hi) return 0;
    if (pOut) *pOut = (int)v;
    return 1;
}

uint32_t KorWords_U32(const char* text, int base, const char** pEnd, int* pOver) {
    if (pEnd) *pEnd = text;
    if (pOver) *pOver = 0;
    if (!text) return 0;
    const char* p = text;
    while (IsBlank(*p) || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
    bool neg = false;
    if (*p == '+' || *p == '-') neg = *p++ == '-';
    // The mark counts only with a hex digit behind it: in base 0 or 16, "0xg" reads as 0 and *pEnd
    // points at the x.
    bool hexMark = p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && DigitOf(p[2]) < 16;
    if (base == 0) base = hexMark ? 16 : (p[0] == '0' ? 8 : 10);
    if (base == 16 && hexMark) p += 2;
    if (base < 2 || base > 36 || DigitOf(*p) >= base) return 0;
    uint64_t v = 0;
    bool over = false;
    for (int d; (d = DigitOf(*p)) < base; ++p) {
        v = v * (uint64_t)base + (uint64_t)d;
        if (v > 0xFFFFFFFFull) {
            over = true;
            // Held at the 32-bit maximum so that the next multiplication fits 64 bits; over tells
            // this from a text that is exactly 4294967295.
            v = 0xFFFFFFFFull;
        }
    }
    if (pEnd) *pEnd = p;
    if (over) {
        if (pOver) *pOver = 1;
        return 0xFFFFFFFFu;
    }
    return neg ? (uint32_t)(0u - (uint32_t)v) : (uint32_t)v;
}

int KorWords_Colour(const char* text, uint32_t* pOut) {
    if (!text) return 0;
    char buf[32];
    KorWords_Copy(buf, sizeof buf, text);
    for (char* p = buf; *p; ++p) {
        if (*p == ',') *p = ' ';
    }
    int ch[3];
    int n = 0;
    const char* p = buf;
    for (;;) {
        while (IsBlank(*p)) ++p;
        if (!*p) break;
        int64_t v;
        const char* end;
        // n == 3 is tested first, so a fourth number is refused before it could be written past
        // ch.
        if (n == 3 || !KorWords_Int(p, &v, &end) || (*end && !IsBlank(*end)) || v < 0 || v > 255) {
            return 0;
        }
        ch[n++] = (int)v;
        p = end;
    }
    if (n != 3) return 0;
    if (pOut) *pOut = 0xFF000000u | (uint32_t)ch[0] << 16 | (uint32_t)ch[1] << 8 | (uint32_t)ch[2];
    return 1;
}

void KorWords_ColourText(uint32_t colour, char* buf, int size) {
    if (!buf || size < 1) return;
    // The top byte is dropped: 0xFF0A141E gives "10 20 30", which KorWords_Colour turns back into
    // the same value.
    snprintf(buf, (size_t)size, "%u %u %u", (colour >> 16) & 0xFFu, (colour >> 8) & 0xFFu,
             colour & 0xFFu);
}

int KorWords_Read(FILE* f, char word[KOR_WORD_SIZE]) {
    word[0] = '\0';
    if (!f) return 0;
    int c;
    do {
        c = fgetc(f);
    } while (c != EOF && IsSpace(c));
    if (c == EOF) return 0;
    if (c == '[') {
        ungetc(c, f);
        return 0;
    }
    int n = 0;
    bool cut = false;
    // A longer word is read to its end all the same, so that its tail is not taken
    // for the next word and the pairs after it stay in step.
    for (; c != EOF && !IsSpace(c); c = fgetc(f)) {
        if (n < KOR_WORD_SIZE - 1) {
            word[n++] = (char)c;
        } else {
            cut = true;
        }
    }
    if (c != EOF) ungetc(c, f);
    word[n] = '\0';
    return cut ? 2 : 1;
}

void KorWords_ReadPairs(FILE* f, void (*take)(const char* key, const char* value)) {
    char key[KOR_WORD_SIZE];
    char value[KOR_WORD_SIZE];
    for (int i = 0; i < KOR_WORD_PAIRS_MAX; ++i) {
        int k = KorWords_Read(f, key);
        if (!k) return;
        int v = KorWords_Read(f, value);
        if (!v) return;
        // Both words were consumed before this test, so a skipped pair leaves the file at the next
        // key.
        if (k == 1 && v == 1 && take) take(key, value);
    }
}
