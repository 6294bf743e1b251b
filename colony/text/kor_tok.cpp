// The word reader of the data tables: bounded words, numbers that leave an unread
// word in place, counting passes and multi-word texts.
#include "colony/text/text_data.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/runtime/kor_path.h"

namespace {

// Splits a text held in memory into words and numbers by moving one cursor, nPos, through it.
// KorTok_Open and KorTok_ReadFile both end in KorTok_FromText, which makes the copy that
// KorTok_Close frees. The number readers scan with a local position and store it in nPos only on
// success, so a failed read skips blanks at most and the word can still be read as text. Zero
// bytes count as blanks, so no word contains one and strcmp sees all of it.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '\0';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void SkipBlanks(KorTok* t) {
    while (t->nPos < t->nSize && IsBlank(t->pData[t->nPos]))
        ++t->nPos;
}

// Bytes of the current word from position p on.
bool InWord(const KorTok* t, size_t p) { return p < t->nSize && !IsBlank(t->pData[p]); }

// Frees nothing, because it also runs on readers whose fields were never set, such as the local
// one in Table_Load. A reader that holds a text must go through KorTok_Close before it is opened
// again.
void Reset(KorTok* t) {
    t->pData = nullptr;
    t->nSize = 0;
    t->nPos = 0;
}

}  // namespace

int KorTok_ReadFile(KorTok* t, FILE* f) {
    if (!t)
        return 0;
    Reset(t);
    if (!f)
        return 0;
    std::string text;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) {
        // Tested before the append, so a file of exactly the limit is still accepted.
        if (text.size() + n > KOR_TOK_MAX_FILE)
            return 0;
        text.append(chunk, n);
    }
    // fread returns 0 for an error as well as for the end; without this test a partly read file
    // would pass as whole.
    if (ferror(f))
        return 0;
    return KorTok_FromText(t, text.data(), text.size());
}

int KorTok_Open(KorTok* t, const char* name) {
    if (!t)
        return 0;
    Reset(t);
    FILE* f = name ? kor_fopen(name, "r") : nullptr;
    if (!f)
        return 0;
    int ok = KorTok_ReadFile(t, f);
    fclose(f);
    return ok;
}

int KorTok_FromText(KorTok* t, const char* text, size_t n) {
    if (!t)
        return 0;
    Reset(t);
    // An empty text is a success: nSize 0 keeps every reader away from the null pData.
    if (!text || n == 0)
        return 1;
    t->pData = static_cast<char*>(malloc(n));
    if (!t->pData)
        return 0;
    memcpy(t->pData, text, n);
    t->nSize = n;
    return 1;
}

void KorTok_Close(KorTok* t) {
    if (!t)
        return;
    free(t->pData);
    Reset(t);
}

void KorTok_Rewind(KorTok* t) {
    if (t)
        t->nPos = 0;
}

int KorTok_Word(KorTok* t, char* buf, size_t size) {
    if (buf && size > 0)
        buf[0] = '\0';
    if (!t || !buf || size < 2)
        return 0;
    SkipBlanks(t);
    size_t n = 0;
    // With size 5, "abcdefg" gives "abcd" now and "efg" on the next call.
    while (n < size - 1 && InWord(t, t->nPos))
        buf[n++] = t->pData[t->nPos++];
    buf[n] = '\0';
    return n > 0;
}

int KorTok_Int(KorTok* t, int32_t* out) {
    if (!t || !out)
        return 0;
    SkipBlanks(t);
    size_t p = t->nPos;
    bool negative = false;
    if (InWord(t, p) && (t->pData[p] == '+' || t->pData[p] == '-'))
        negative = t->pData[p++] == '-';
    // A sign without a digit behind it is no number; nPos still points at the sign.
    if (!InWord(t, p) || !IsDigit(t->pData[p]))
        return 0;
    // Saturates well beyond the 32-bit range, then clamps.
    int64_t value = 0;
    while (InWord(t, p) && IsDigit(t->pData[p])) {
        // Below 2^40 another digit cannot overflow 64 bits. Later digits are skipped but still
        // consumed, so none is left behind as a word.
        if (value < INT64_C(1) << 40)
            value = value * 10 + (t->pData[p] - '0');
        ++p;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        value = INT32_MAX;
    if (value < INT32_MIN)
        value = INT32_MIN;
    *out = static_cast<int32_t>(value);
    // "12abc" stores 12 and leaves "abc" as the next word.
    t->nPos = p;
    return 1;
}

int KorTok_Float(KorTok* t, float* out) {
    if (!t || !out)
        return 0;
    SkipBlanks(t);
    size_t start = t->nPos, p = start;
    if (InWord(t, p) && (t->pData[p] == '+' || t->pData[p] == '-'))
        ++p;
    // Counts digits on both sides of the point, so "5." and ".5" are numbers while "." and "-."
    // are not.
    size_t digits = 0;
    while (InWord(t, p) && IsDigit(t->pData[p]))
        ++p, ++digits;
    if (InWord(t, p) && t->pData[p] == '.') {
        ++p;
        while (InWord(t, p) && IsDigit(t->pData[p]))
            ++p, ++digits;
    }
    if (digits == 0)
        return 0;
    // An exponent counts only with its digits; otherwise the number ends before it.
    if (InWord(t, p) && (t->pData[p] == 'e' || t->pData[p] == 'E')) {
        // q looks ahead without committing: "2e3" reads as 2000, while "2em" reads as 2 and leaves
        // "em".
        size_t q = p + 1;
        if (InWord(t, q) && (t->pData[q] == '+' || t->pData[q] == '-'))
            ++q;
        if (InWord(t, q) && IsDigit(t->pData[q])) {
            while (InWord(t, q) && IsDigit(t->pData[q]))
                ++q;
            p = q;
        }
    }
    // strtod needs a terminated string, which pData is not, and must see only the scanned part:
    // given "0x10" whole it would read 16, here it gets "0".
    std::string number(t->pData + start, p - start);
    double value = strtod(number.c_str(), nullptr);
    if (std::isnan(value))
        return 0;
    // "1e999" becomes infinity in strtod and ends up as FLT_MAX.
    if (value > FLT_MAX)
        value = FLT_MAX;
    if (value < -FLT_MAX)
        value = -FLT_MAX;
    *out = static_cast<float>(value);
    t->nPos = p;
    return 1;
}

int KorTok_Count(KorTok* t, const char* keyword, size_t size) {
    if (!t || !keyword)
        return 0;
    // KorTok_Word reads nothing into fewer than 2 bytes, which would make every count 0.
    std::string word(size < 2 ? 2 : size, '\0');
    int count = 0;
    while (KorTok_Word(t, &word[0], word.size())) {
        if (strcmp(word.c_str(), "[END]") == 0)
            break;
        if (strcmp(word.c_str(), keyword) == 0)
            ++count;
    }
    KorTok_Rewind(t);
    return count;
}

void KorTok_Gather(KorTok* t, char* field, size_t size, const char* endKeyword, size_t wordSize,
                   const char* newline) {
    if (!field || size == 0)
        return;
    field[0] = '\0';
    std::string word(wordSize < 2 ? 2 : wordSize, '\0');
    size_t len = 0;
    // The end of the file ends the text like its end keyword.
    while (KorTok_Word(t, &word[0], word.size())) {
        const char* w = word.c_str();
        // The end keyword is consumed. A null one stops after the first word, leaving the field
        // empty.
        if (!endKeyword || strcmp(w, endKeyword) == 0)
            break;
        if (newline && strcmp(w, newline) == 0) {
            if (len < size - 1)
                field[len++] = '\n';
        } else {
            // With size 8, "red" and "green" give "red gre": 4 bytes, then 3, and no room for the
            // blank. The outer loop runs on, so the reader still ends up behind the end keyword.
            for (; *w && len < size - 1; ++w)
                field[len++] = *w;
            if (len < size - 1)
                field[len++] = ' ';
        }
        field[len] = '\0';
    }
}

void ld_tok(KorTok* t, char* buffer, size_t size, const char* fallback) {
    if (!buffer || size == 0)
        return;
    if (KorTok_Word(t, buffer, size))
        return;
    // The fallback is cut like a word: "NONE" in a buffer of 4 becomes "NON".
    size_t n = fallback ? strlen(fallback) : 0;
    if (n > size - 1)
        n = size - 1;
    if (n)
        memcpy(buffer, fallback, n);
    buffer[n] = '\0';
}
