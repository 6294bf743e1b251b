// The arc cosine and the angle between two directions.
#include <cmath>

#include <gtest/gtest.h>

#include "creatures/services/object_services.h"

namespace {

TEST(ZrAcos, special_values_and_the_open_range) {
    EXPECT_EQ(zr_acos(1.0L), 0.0L);
    EXPECT_NEAR((double)zr_acos(-1.0L), 3.14159265358979323846, 1e-15);
    EXPECT_NEAR((double)zr_acos(0.5L), 3.14159265358979323846 / 3.0, 1e-15);
    EXPECT_NEAR((double)zr_acos(0.0L), 3.14159265358979323846 / 2.0, 1e-15);
    const long double outside[] = {1.0000001L, -2.0L, INFINITY, -INFINITY};
    for (long double x : outside)
        EXPECT_TRUE(std::isnan(zr_acos(x))) << (double)x;
    EXPECT_TRUE(std::isnan(zr_acos(NAN)));
}

TEST(VecAngle, angles_between_directions) {
    const float x[3] = {2.0f, 0.0f, 0.0f}, y[3] = {0.0f, 3.0f, 0.0f}, back[3] = {-1.0f, 0.0f, 0.0f};
    EXPECT_NEAR(VecAngle(x, y), 1.5707963f, 1e-6);
    EXPECT_NEAR(VecAngle(x, x), 0.01f, 0.01f);  // the 0.0001 keeps the quotient below 1
    EXPECT_NEAR(VecAngle(x, back), 3.1315f, 0.01f);
    // A building's shot: forward along z, the first step almost straight up.
    const float forward[3] = {0.0f, 0.0f, 0.00001f}, up[3] = {0.0f, 0.04f, 0.00001f};
    EXPECT_NEAR(VecAngle(forward, up), 1.5707953f, 1e-6);
    // A zero vector gives a quotient of 0, so a right angle; null gives 0.
    const float zero[3] = {};
    EXPECT_NEAR(VecAngle(zero, x), 1.5707963f, 1e-6);
    EXPECT_EQ(VecAngle(nullptr, x), 0.0f);
}

TEST(ZrAcos, the_float_form_is_the_extended_one_rounded_to_the_bit) {
    // Turns and visibility were tuned with zr_acos: the faster form must not move a
    // single result, also next to the points halfway between two floats.
    for (int k = -100000; k <= 100000; ++k) {
        const float q = (float)k * 1e-5f;
        for (float x : {q, std::nextafter(q, -2.0f), std::nextafter(q, 2.0f)}) {
            if (std::fabs(x) > 1.0f) continue;
            ASSERT_EQ(zr_acosf(x), (float)zr_acos(x)) << x;
        }
    }
    const float edges[] = {1.0f, -1.0f, 0.0f, -0.0f, 1e-30f, -1e-30f, 0x1.04c444p-12f, 0x1.110b46p-26f};
    for (float x : edges) EXPECT_EQ(zr_acosf(x), (float)zr_acos(x)) << x;
    EXPECT_TRUE(std::isnan(zr_acosf(1.0000001f)));
    EXPECT_TRUE(std::isnan(zr_acosf(NAN)));
}

TEST(VecAngle, never_a_nan) {
    // Long parallel vectors lose the 0.0001 to rounding: the quotient is 1 + 1 ulp.
    const float s = 101.849998f;
    const float a[3] = {s, s * 0.3f, s * 1.7f}, b[3] = {a[0] * 3.0f, a[1] * 3.0f, a[2] * 3.0f};
    EXPECT_EQ(VecAngle(a, b), 0.0f);
    const float back[3] = {-b[0], -b[1], -b[2]};
    EXPECT_NEAR(VecAngle(a, back), 3.14159265f, 1e-6f);
    const float wild[3] = {NAN, 0.0f, 0.0f};
    EXPECT_EQ(VecAngle(wild, a), 0.0f);
}

}  // namespace
