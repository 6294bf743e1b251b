// The angle between two directions, with the arc cosine the object code's turns and
// visibility were tuned with.
#include <cmath>

#include "creatures/services/object_services.h"

long double zr_acos(long double x) {
    if (std::isnan(x))
        return x;
    if (x == 1.0L)
        return 0.0L;
    if (x == -1.0L)
        return std::atan2(0.0L, -1.0L);
    if (!(std::fabs(x) < 1.0L))
        return std::nanl("");
    return std::atan2(std::sqrt((1.0L + x) * (1.0L - x)), x);
}

// The slow extended arc tangent is left out where it cannot change the float: the double arc cosine and the long double one both lie within far less
// than 2^-30 of the true value, so unless the double lies that close to the midpoint
// between two floats, both round to the same float.
float zr_acosf(float q) {
    if (q > -1.0f && q < 1.0f) {
        const double d = std::acos((double)q);
        const float f = (float)d;
        const double below = 0.5 * ((double)f + (double)std::nextafter(f, 0.0f));
        const double above = 0.5 * ((double)f + (double)std::nextafter(f, 4.0f));
        const double margin = d * 0x1p-30;
        if (d - below > margin && above - d > margin) return f;
    }
    return (float)zr_acos(q);
}

float VecAngle(const float* a, const float* b) {
    if (!a || !b)
        return 0.0f;
    const float dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    const float aa = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
    const float bb = b[0] * b[0] + b[1] * b[1] + b[2] * b[2];
    float q = dot / (std::sqrt(aa * bb) + 0.0001f);
    // Long vectors lose the 0.0001 to rounding and the quotient can pass 1 by an ulp;
    // the arc cosine would then be a NaN that turns into a heading.
    if (std::isnan(q)) return 0.0f;
    if (q > 1.0f) q = 1.0f;
    if (q < -1.0f) q = -1.0f;
    return zr_acosf(q);
}
