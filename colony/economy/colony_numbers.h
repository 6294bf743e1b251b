// Keeping the colony's figures finite: results that leave the float or the 32-bit
// range are held at its ends, so no figure ever becomes infinite, NaN or undefined.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

// Stores value into *field held within +-FLT_MAX; a NaN leaves the field as it was.
inline void Colony_StoreFloat(float* field, double value) {
    if (std::isnan(value))
        return;
    if (value > FLT_MAX)
        value = FLT_MAX;
    if (value < -FLT_MAX)
        value = -FLT_MAX;
    *field = static_cast<float>(value);
}

// value truncated toward zero and held in the 32-bit range; NaN gives 0.
inline int32_t Colony_ToInt32(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}
