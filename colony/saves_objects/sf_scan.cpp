// Reading the values of saved records as scanf would, but bounded and defined for
// every input: numbers are read into 64 bits and held to their type's range.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "colony/saves_objects/object_records.h"

namespace {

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
        c = Sf_Getc(f);
    }
    bool digits = false;
    while (IsDigit(c)) {
        Put(text, n, size, c);
        digits = true;
        c = Sf_Getc(f);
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

const double kExact10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// strtod of a number text of sign, digits, point and digits: one exact division
// where the digits fit 2^53 and the power of ten is exact, so the one rounding is
// strtod's own; strtod itself for anything else.
double TextValue(const char* text) {
    const char* p = text;
    const bool minus = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    uint64_t digits = 0;
    int count = 0, decimals = -1;
    for (; *p; ++p) {
        if (*p == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (!IsDigit(*p) || ++count > 15) return strtod(text, nullptr);
        digits = digits * 10 + (uint64_t)(*p - '0');
        if (decimals >= 0) ++decimals;
    }
    const double v = decimals > 0 ? (double)digits / kExact10[decimals] : (double)digits;
    return minus ? -v : v;
}

}  // namespace

int Sf_SkipSpace(FILE* f) {
    int c;
    do {
        c = Sf_Getc(f);
    } while (Sf_IsSpace(c));
    return c;
}

bool Sf_IntFrom(FILE* f, int& c, int32_t* out) {
    // strtoll of the sign and the first 31 characters scanf's text holds, clamped:
    // past 2^40 every value ends at a limit of int32_t alike, so the digits after
    // that only keep it there.
    const size_t kText = 31;
    size_t n = 0;
    const bool minus = c == '-';
    if (c == '-' || c == '+') {
        n = 1;
        c = Sf_Getc(f);
    }
    bool digits = false;
    int64_t v = 0;
    for (; IsDigit(c); c = Sf_Getc(f)) {
        digits = true;
        if (n < kText) {
            ++n;
            if (v < (1ll << 40)) v = v * 10 + (c - '0');
        }
    }
    if (!digits) return false;
    if (minus) v = -v;
    *out = v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : (int32_t)v);
    return true;
}

bool Sf_FloatFrom(FILE* f, int& c, float* out) {
    char text[80];
    size_t n = 0;
    bool digits = TakeDigits(f, text, n, sizeof(text), c, true);
    if (c == '.') {
        Put(text, n, sizeof(text), c);
        c = Sf_Getc(f);
        digits = TakeDigits(f, text, n, sizeof(text), c, false) || digits;
    }
    bool exponent = false;
    if (digits && (c == 'e' || c == 'E')) {
        size_t mark = n;
        Put(text, n, sizeof(text), c);
        c = Sf_Getc(f);
        exponent = TakeDigits(f, text, n, sizeof(text), c, true);
        if (!exponent) n = mark;  // "1e" is the number 1
    }
    if (!digits) return false;
    text[n] = '\0';
    double v = exponent ? strtod(text, nullptr) : TextValue(text);
    if (v > FLT_MAX) v = FLT_MAX;
    if (v < -FLT_MAX) v = -FLT_MAX;
    *out = (float)v;
    return true;
}

int Sf_Word(FILE* f, char* buf, size_t size) {
    if (!buf || size == 0) return 0;
    buf[0] = '\0';
    if (!f || size < 2) return 0;
    int c = Sf_SkipSpace(f);
    size_t n = 0;
    while (c != EOF && !Sf_IsSpace(c)) {
        buf[n++] = (char)c;
        if (n + 1 >= size) break;
        c = Sf_Getc(f);
    }
    if (c != EOF && Sf_IsSpace(c)) ungetc(c, f);
    buf[n] = '\0';
    return n > 0;
}

namespace {

// A number after blanks by from; the character after it stays unread.
template <class T>
int Number(FILE* f, T* out, bool (*from)(FILE*, int&, T*)) {
    if (!f || !out) return 0;
    int c = Sf_SkipSpace(f);
    bool read = from(f, c, out);
    if (c != EOF) ungetc(c, f);
    return read;
}

}  // namespace

int Sf_Int(FILE* f, int32_t* out) { return Number(f, out, Sf_IntFrom); }

int Sf_Float(FILE* f, float* out) { return Number(f, out, Sf_FloatFrom); }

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
