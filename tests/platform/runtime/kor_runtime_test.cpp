// The game's generator, allocation, exit handlers, the arcsine and the power
// function with their special cases.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/runtime/kor_runtime.h"

namespace {

// Gives the raw bits of a double, because == treats 0.0 and -0.0 as equal and never matches a NaN.
// memcpy reads them without breaking the aliasing rules.
uint64_t Bits(double d) {
    uint64_t b;
    memcpy(&b, &d, sizeof b);
    return b;
}

// A quiet NaN with the sign bit set and no other payload, the one the x87 unit produces for an
// invalid operation.
const uint64_t kIndefinite = 0xFFF8000000000000ull;

TEST(KorRandom, SequenceFromSeedOne) {
    zr_srand(1);
    EXPECT_EQ(zr_rand(), 41);
    EXPECT_EQ(zr_rand(), 18467);
    EXPECT_EQ(zr_rand(), 6334);
    // Three values are already taken and the loop takes 9996 more, so the next call gives number
    // 10000.
    for (int i = 3; i < 9999; ++i) zr_rand();
    EXPECT_EQ(zr_rand(), 18796);  // the 10000th value
}

TEST(KorRandom, StateWrapsAsThirtyTwoBits) {
    EXPECT_EQ(zr_srand(-1), -1);
    // The state is multiplied and added modulo 2^32, then bits 16 to 30 are the result. From
    // 0xFFFFFFFF the new state is 2531011 - 214013 = 2316998, and shifted right by 16 that is 35.
    EXPECT_EQ(zr_rand(), (int)(((uint32_t)0xFFFFFFFFu * 214013u + 2531011u) >> 16 & 0x7FFF));
    // The whole new state is kept as the seed, not just the 15 bits returned.
    EXPECT_EQ(g_nRandSeed, (int)((uint32_t)0xFFFFFFFFu * 214013u + 2531011u));
    zr_srand(0x7FFFFFFF);
    for (int i = 0; i < 1000; ++i) {
        int v = zr_rand();
        ASSERT_TRUE(v >= 0 && v <= 32767);
    }
}

TEST(KorMemory, AllocatorsShareTheHeap) {
    void* a = op_new(16);
    void* b = operator_new(16);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Each block is released by the other pair's function, which works only if both pairs use one
    // heap.
    operator_delete(a);
    op_delete(b);
    op_delete(nullptr);
    EXPECT_EQ(zr_atexit(nullptr), -1);
}

struct PowCase {
    const char* label;
    double x, y;
    double want;  // NaN: any NaN; see bits below for the indefinite one
    // When set, want is ignored and the result must match kIndefinite bit for bit.
    bool indefinite;
};

class KorPow : public ::testing::TestWithParam<PowCase> {};

TEST_P(KorPow, SpecialCases) {
    const PowCase& c = GetParam();
    // The cast brings the result to double, so the bits compared are those of a double.
    double got = (double)zr_pow(c.x, c.y);
    // Tested before want, which holds a plain 0 in the indefinite cases and would otherwise be
    // compared as a number.
    if (c.indefinite) {
        EXPECT_EQ(Bits(got), kIndefinite);
    } else if (std::isnan(c.want)) {
        EXPECT_TRUE(std::isnan(got));
    } else {
        EXPECT_EQ(Bits(got), Bits(c.want)) << got;  // exact, sign of zero included
    }
}

const double kInf = HUGE_VAL;

// Some cases differ from the C standard's pow, which gives 1 for NaN to the power 0 and for 1 to
// any power: here the NaN comes through, and 1 to infinity is indefinite. A negative zero or
// infinity keeps its sign only for an odd whole exponent. 2 to -1074.5 is about 0.7 of the
// smallest subnormal; rounding to nearest would give that subnormal, but the expected result is
// cut to zero.
INSTANTIATE_TEST_SUITE_P(
    Runtime, KorPow,
    ::testing::Values(PowCase{"square", 3, 2, 9, false}, PowCase{"negative_cube", -2, 3, -8, false},
                      PowCase{"negative_square", -2, 2, 4, false},
                      PowCase{"negative_fraction", -2, 0.5, 0, true},
                      PowCase{"nan_to_zero", NAN, 0, NAN, false}, PowCase{"one_to_nan", 1, NAN, NAN, false},
                      PowCase{"one_to_infinity", 1, kInf, 0, true},
                      PowCase{"zero_to_minus_one", 0, -1, kInf, false},
                      PowCase{"minus_zero_to_minus_one", -0.0, -1, -kInf, false},
                      PowCase{"minus_zero_to_two", -0.0, 2, 0.0, false},
                      PowCase{"minus_zero_to_three", -0.0, 3, -0.0, false},
                      PowCase{"anything_to_zero", -7.5, -0.0, 1, false},
                      PowCase{"minus_infinity_odd", -kInf, 3, -kInf, false},
                      PowCase{"minus_infinity_odd_negative", -kInf, -3, -0.0, false},
                      PowCase{"infinity_negative", kInf, -0.5, 0.0, false},
                      PowCase{"large_to_infinity", 2, kInf, kInf, false},
                      PowCase{"small_to_minus_infinity", 0.5, -kInf, kInf, false},
                      PowCase{"small_to_infinity", 0.5, kInf, 0.0, false},
                      PowCase{"overflow", 10, 400, kInf, false},
                      PowCase{"negative_overflow", -10, 401, -kInf, false},
                      PowCase{"subnormal_cut_to_grid", 2, -1074.5, 0.0, false},
                      PowCase{"smallest_subnormal", 2, -1074, 4.9406564584124654e-324, false},
                      PowCase{"square_root", 16, 0.5, 4, false}),
    [](const ::testing::TestParamInfo<PowCase>& info) { return std::string(info.param.label); });

TEST(KorPow, OfTwoNaNsTheLargerSignificandWins) {
    // Both are quiet NaNs that differ only in their low bits, 0x001 against 0xF00. Calling with
    // both orders shows that the larger one wins by value, not by position.
    uint64_t small = 0x7FF8000000000001ull, large = 0x7FF8000000000F00ull;
    double a, b;
    memcpy(&a, &small, sizeof a);
    memcpy(&b, &large, sizeof b);
    EXPECT_EQ(Bits((double)zr_pow(a, b)), large);
    EXPECT_EQ(Bits((double)zr_pow(b, a)), large);
}

TEST(KorAsin, SpecialCases) {
    // Half of pi is written with more digits than a double holds and rounded once by the cast, so
    // the ends of the range can be compared exactly.
    EXPECT_EQ(Wp2_CIasin(1.0L), (double)1.5707963267948966192313216916397514L);
    EXPECT_EQ(Wp2_CIasin(-1.0L), -(double)1.5707963267948966192313216916397514L);
    // Just past 1 is already outside the domain, with no tolerance for rounding in the argument.
    EXPECT_EQ(Bits(Wp2_CIasin(1.0000001L)), kIndefinite);
    EXPECT_EQ(Bits(Wp2_CIasin(-2.0L)), kIndefinite);
    EXPECT_EQ(Bits(Wp2_CIasin((long double)HUGE_VAL)), kIndefinite);
    // A NaN argument needs to give only some NaN, unlike the out-of-range arguments, which must
    // give the indefinite one.
    EXPECT_TRUE(std::isnan(Wp2_CIasin((long double)NAN)));
    EXPECT_EQ(Wp2_CIasin(0.0L), 0.0);
    EXPECT_NEAR(Wp2_CIasin(0.5L), 0.52359877559829887, 1e-15);
}

}  // namespace
