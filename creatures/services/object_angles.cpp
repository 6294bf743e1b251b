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
    return (float)zr_acos(q);
}
