// Writing the values of a saved game through one buffer, each formatted as printf
// formats it: a full map has millions of them, and a call of fprintf each costs more
// than all the rest of the save.
#include <cmath>
#include <cstring>

#include "colony/saves/save_local.h"

namespace {

const uint64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// Decimal digits of v, written backwards from end; the first digit.
char* Digits(char* end, uint64_t v) {
    do {
        *--end = (char)('0' + v % 10);
        v /= 10;
    } while (v);
    return end;
}

// |v| rounded to a whole number of 10^-decimals, when 64-bit integer arithmetic
// gives it exactly and unambiguously: false for a value that is not finite, is too
// large or too small for that, lies halfway between two results (where each printf
// rounds ties its own way) or prints as a negative zero.
bool ScaledValue(double v, int decimals, uint64_t* out) {
    if (!std::isfinite(v)) return false;
    uint64_t bits;
    memcpy(&bits, &v, sizeof bits);
    const bool negative = bits >> 63;
    const int exponent = (int)((bits >> 52) & 0x7FF);
    uint64_t mantissa = bits & ((1ull << 52) - 1);
    if (exponent == 0) {
        if (mantissa != 0 || negative) return false;  // below the normal range, or -0
        *out = 0;
        return true;
    }
    mantissa |= 1ull << 52;
    int shift = exponent - 1075;  // v = mantissa * 2^shift
    const int zeros = __builtin_ctzll(mantissa);
    mantissa >>= zeros;
    shift += zeros;
    if (mantissa > UINT64_MAX / kPow10[decimals]) return false;
    const uint64_t scaled = mantissa * kPow10[decimals];
    uint64_t q;
    if (shift >= 0) {
        if (shift >= __builtin_clzll(scaled)) return false;
        q = scaled << shift;
    } else {
        const int s = -shift;
        if (s > 62) return false;
        q = scaled >> s;
        const uint64_t rest = scaled & ((1ull << s) - 1), half = 1ull << (s - 1);
        if (rest == half) return false;
        if (rest > half) ++q;
    }
    if (q == 0 && negative) return false;
    *out = q;
    return true;
}

// Room for need bytes at the end of the buffer.
char* Room(SvOut* o, size_t need) {
    if (o->n + need > sizeof o->buf) SvOut_Flush(o);
    return o->buf + o->n;
}

}  // namespace

void SvOut_Begin(SvOut* o, FILE* f) {
    o->f = f;
    o->n = 0;
    o->bFailed = false;
}

bool SvOut_Flush(SvOut* o) {
    if (o->n && fwrite(o->buf, 1, o->n, o->f) != o->n) o->bFailed = true;
    o->n = 0;
    return !o->bFailed;
}

void SvOut_Bytes(SvOut* o, const char* bytes, size_t len) {
    if (len > sizeof o->buf / 2) {
        if (SvOut_Flush(o) && fwrite(bytes, 1, len, o->f) != len) o->bFailed = true;
        return;
    }
    memcpy(Room(o, len), bytes, len);
    o->n += len;
}

void SvOut_Text(SvOut* o, const char* text) { SvOut_Bytes(o, text, strlen(text)); }

namespace {

// The longest number the integer paths write, and the slack of their copies.
const size_t kNumberRoom = 32;

// Puts the number that ends at end and starts at first (at most kNumberRoom bytes,
// in a buffer that goes on kNumberRoom bytes past first) after a minus when asked.
// One copy of fixed size: the bytes past the number are written over by what follows.
void PutNumber(SvOut* o, bool minus, const char* first, const char* end) {
    char* p = Room(o, kNumberRoom + 1);
    *p = '-';
    p += minus;
    memcpy(p, first, kNumberRoom);
    o->n = (size_t)(p + (end - first) - o->buf);
}

}  // namespace

void SvOut_Int(SvOut* o, int64_t v) {
    char digits[2 * kNumberRoom];
    char* end = digits + kNumberRoom;
    PutNumber(o, v < 0, Digits(end, v < 0 ? 0u - (uint64_t)v : (uint64_t)v), end);
}

void SvOut_Fixed(SvOut* o, double v, int decimals) {
    uint64_t q;
    if (decimals < 0 || decimals > 9 || !ScaledValue(v, decimals, &q)) {
        // The rare values the integer path does not take go through printf itself.
        char text[512];
        int len = snprintf(text, sizeof text, "%.*f", decimals, v);
        if (len > 0 && (size_t)len < sizeof text) SvOut_Bytes(o, text, (size_t)len);
        return;
    }
    char digits[2 * kNumberRoom];
    char* end = digits + kNumberRoom;
    const uint64_t scale = kPow10[decimals];
    char* first = end;
    if (decimals > 0) {
        uint64_t frac = q % scale;
        for (int i = 0; i < decimals; ++i, frac /= 10) *--first = (char)('0' + frac % 10);
        *--first = '.';
    }
    PutNumber(o, std::signbit(v), Digits(first, q / scale), end);
}

SvFormat SvOut_ParseFormat(const char* format) {
    SvFormat f{false, 6, "", 0};
    const char* p = format + 1;
    if (*p == '.')
        for (f.nDecimals = 0, ++p; *p >= '0' && *p <= '9'; ++p) f.nDecimals = f.nDecimals * 10 + (*p - '0');
    while (*p == 'l' || *p == 'h') ++p;
    f.bFixed = *p == 'f';
    f.pszTail = p + 1;
    f.nTail = strlen(f.pszTail);
    return f;
}

void SvOut_Value(SvOut* o, const SvFormat& format, double v) {
    if (format.bFixed)
        SvOut_Fixed(o, v, format.nDecimals);
    else
        SvOut_Int(o, (int64_t)v);
    SvOut_Bytes(o, format.pszTail, format.nTail);
}
