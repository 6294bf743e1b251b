// The arcsine and power functions with the special cases of the x87 unit the game's
// arithmetic was written for.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/runtime/kor_runtime.h"

namespace {

// The indefinite NaN: quiet, sign bit set.
double IndefiniteNaN() {
    uint64_t bits = 0xFFF8000000000000ull;
    double d;
    memcpy(&d, &bits, sizeof d);
    return d;
}

// The 52 stored fraction bits without sign and exponent; zr_pow compares NaN payloads by them.
uint64_t Significand(double d) {
    uint64_t bits;
    memcpy(&bits, &d, sizeof bits);
    return bits & 0x000FFFFFFFFFFFFFull;
}

bool IsInteger(double y) { return std::floor(y) == y; }

bool IsOddInteger(double y) {
    if (!IsInteger(y)) return false;
    // fmod keeps the sign of y, so -3 gives -1. An infinite y passes IsInteger, but its remainder
    // is NaN, so it counts as not odd.
    double r = std::fmod(y, 2.0);
    return r == 1.0 || r == -1.0;
}

const long double kHalfPi = 1.5707963267948966192313216916397514L;

}  // namespace

double Wp2_CIasin(long double xl) {
    double x = (double)xl;
    if (std::isnan(x)) return x;
    if (std::isinf(x)) return IndefiniteNaN();
    if (std::fabs(x) < 1.0) {
        long double e = x;
        // The product form avoids the cancellation of 1 - e*e near 1. For 0.5 it is atan2(0.5,
        // 0.866), about 0.5236.
        return (double)std::atan2(e, std::sqrt((1.0L + e) * (1.0L - e)));
    }
    if (x == 1.0) return (double)kHalfPi;
    if (x == -1.0) return (double)-kHalfPi;
    return IndefiniteNaN();
}

long double zr_pow(long double xl, long double yl) {
    double x = (double)xl, y = (double)yl;
    if (std::isnan(x) || std::isnan(y)) {
        // Of two NaNs the one with the larger significand wins; x on a tie.
        if (std::isnan(x) && std::isnan(y)) return Significand(y) > Significand(x) ? y : x;
        return std::isnan(x) ? x : y;
    }
    if (y == 0.0) return 1.0L;
    bool oddY = IsOddInteger(y);
    if (std::isinf(x)) {
        bool negative = x < 0 && oddY;
        if (y > 0) return negative ? -HUGE_VALL : HUGE_VALL;
        return negative ? -0.0L : 0.0L;
    }
    if (std::isinf(y)) {
        double ax = std::fabs(x);
        if (ax == 1.0) return IndefiniteNaN();
        if ((ax > 1.0 && y > 0) || (ax < 1.0 && y < 0)) return HUGE_VALL;
        return 0.0L;
    }
    if (x == 0.0) {
        // signbit is needed because -0.0 < 0 is false.
        bool negative = std::signbit(x) && oddY;
        if (y > 0) return negative ? -0.0L : 0.0L;
        return negative ? -HUGE_VALL : HUGE_VALL;
    }
    if (x < 0 && !IsInteger(y)) return IndefiniteNaN();
    // Computes 2^(y*log2|x|), split into a whole power n and a remainder of at most a half: 2^2.5
    // gives n = 2 and exp2(0.5) * 4, about 5.657. The sign is put back afterwards, so (-2)^3
    // becomes -8.
    long double t = yl * std::log2(std::fabs(xl));
    long double n = std::rint(t);
    // Any scale beyond a million overflows or underflows every long double alike.
    int scale = n > 1e6L ? 1000000 : n < -1e6L ? -1000000 : (int)n;
    long double r = std::scalbn(std::exp2(t - n), scale);
    if (x < 0 && oddY) r = -r;
    if (std::isinf(r)) return r;
    if (std::fabs(r) < (long double)DBL_MIN) {
        // Below the normal double range, cuts toward zero to a multiple of 2^-1074, the smallest
        // double step: 2.7 steps become 2.
        long double scaled = std::trunc(std::scalbn(r, 1074));
        r = std::scalbn(scaled, -1074);
    }
    return r;
}
