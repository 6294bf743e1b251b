// Reading the values of saved records as scanf would, but bounded and defined for
// every input: numbers are read into 64 bits and held to their type's range.
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "colony/saves_objects/object_records.h"

namespace {

int SkipSpace(FILE* f) {
    int c;
    do {
        c = fgetc(f);
    } while (c != EOF && isspace(c));
    return c;
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Appends c to the number text while there is room; longer numbers keep their digits
// read (and dropped) so that the stream moves past them as scanf would.
void Put(char* text, size_t& n, size_t size, int c) {
    if (n + 1 < size) text[n++] = (char)c;
}

// Takes an optional sign (when allowed) and the digits that follow from c on into
// text; c ends at the first character not taken. Whether a digit came.
bool TakeDigits(FILE* f, char* text, size_t& n, size_t size, int& c, bool sign) {
    if (sign && (c == '+' || c == '-')) {
        Put(text, n, size, c);
        c = fgetc(f);
    }
    bool digits = false;
    while (IsDigit(c)) {
        Put(text, n, size, c);
        digits = true;
        c = fgetc(f);
    }
    return digits;
}

// Converts a whole text to a float: 0.0 unless it is a finite number within the
// float range.
float WordValue(const char* text) {
    char* end = nullptr;
    double v = strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(v) || std::fabs(v) > FLT_MAX) return 0.0f;
    return (float)v;
}

}  // namespace

int Sf_Word(FILE* f, char* buf, size_t size) {
    if (!buf || size == 0) return 0;
    buf[0] = '\0';
    if (!f || size < 2) return 0;
    int c = SkipSpace(f);
    size_t n = 0;
    while (c != EOF && !isspace(c)) {
        buf[n++] = (char)c;
        if (n + 1 >= size) break;
        c = fgetc(f);
    }
    if (c != EOF && isspace(c)) ungetc(c, f);
    buf[n] = '\0';
    return n > 0;
}

int Sf_Int(FILE* f, int32_t* out) {
    if (!f || !out) return 0;
    char text[32];
    size_t n = 0;
    int c = SkipSpace(f);
    bool digits = TakeDigits(f, text, n, sizeof(text), c, true);
    if (c != EOF) ungetc(c, f);
    if (!digits) return 0;
    text[n] = '\0';
    long long v = strtoll(text, nullptr, 10);
    *out = v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : (int32_t)v);
    return 1;
}

int Sf_Float(FILE* f, float* out) {
    if (!f || !out) return 0;
    char text[80];
    size_t n = 0;
    int c = SkipSpace(f);
    bool digits = TakeDigits(f, text, n, sizeof(text), c, true);
    if (c == '.') {
        Put(text, n, sizeof(text), c);
        c = fgetc(f);
        digits = TakeDigits(f, text, n, sizeof(text), c, false) || digits;
    }
    if (digits && (c == 'e' || c == 'E')) {
        size_t mark = n;
        Put(text, n, sizeof(text), c);
        c = fgetc(f);
        if (!TakeDigits(f, text, n, sizeof(text), c, true)) n = mark;  // "1e" is the number 1
    }
    if (c != EOF) ungetc(c, f);
    if (!digits) return 0;
    text[n] = '\0';
    double v = strtod(text, nullptr);
    if (v > FLT_MAX) v = FLT_MAX;
    if (v < -FLT_MAX) v = -FLT_MAX;
    *out = (float)v;
    return 1;
}

int Sf_FloatToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v <= -2147483648.0) return INT_MIN;
    if (v >= 2147483647.0) return INT_MAX;
    return (int)std::round(v);
}

void sf_floats(FILE* f, float* values, int count) {
    if (!f || !values || count <= 0) return;
    char line[512];
    if (!fgets(line, sizeof(line), f)) return;
    int got = 0;
    char* p = line;
    while (got < count) {
        p += strspn(p, " \t\r\n");
        if (!*p) break;
        size_t len = strcspn(p, " \t\r\n");
        char saved = p[len];
        p[len] = '\0';
        values[got++] = WordValue(p);
        p[len] = saved;
        p += len;
    }
    if (got > 0) return;
    char word[64];
    for (int i = 0; i < count && Sf_Word(f, word, sizeof(word)); ++i) values[i] = WordValue(word);
}
