// Vector and matrix arithmetic: conventions, the tolerance rules and null pointers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "platform/d3dx/d3dx_math.h"

namespace {

// Checks the vector and matrix functions against results worked out by hand. Matrices are tested
// by their entries or by sending points and directions through them, which fixes the row-vector
// order and the left-handed turns. Tables cover the tolerance bounds and the null pointers. Byte
// comparison is used where a result must be exact or untouched, and a small tolerance where
// rounding is expected.
const float kPi = 3.14159265358979f;

// Sixteen consecutive values, row by row, so a swapped or misplaced entry shows. They are small
// whole numbers, so their products and sums are exact in float.
D3DXMATRIX Filled(float start) {
    D3DXMATRIX m;
    for (int i = 0; i < 16; ++i)
        m.m[i / 4][i % 4] = start + (float)i;
    return m;
}

// The tolerance absorbs the rounding of angles: the cosine of kPi / 2 as a float is about -4.4e-8,
// not 0, and six times that is still below 1e-6.
void ExpectVec(const D3DXVECTOR3& v, float x, float y, float z) {
    EXPECT_NEAR(x, v.x, 1e-6f);
    EXPECT_NEAR(y, v.y, 1e-6f);
    EXPECT_NEAR(z, v.z, 1e-6f);
}

TEST(D3DXMath, multiply_into_its_own_input_gives_the_square) {
    D3DXMATRIX a = Filled(1), expected;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * a.m[k][j];
            expected.m[i][j] = sum;
        }
    EXPECT_EQ(&a, D3DXMatrixMultiply(&a, &a, &a));
    // Bytes can be compared because each sum is exact in whatever order it is added; the last
    // entry is 13*4 + 14*8 + 15*12 + 16*16 = 600.
    EXPECT_EQ(0, memcmp(&expected, &a, sizeof(a)));
}

// The output may be either input alone: the product is taken from the inputs as
// they were, not from a half-written output.
class D3DXMathAlias : public ::testing::TestWithParam<int> {};

TEST_P(D3DXMathAlias, multiply_into_one_input_uses_its_old_value) {
    D3DXMATRIX a = Filled(1), b = Filled(-5), expected;
    // Taken into a separate matrix first, since the call below overwrites one of its inputs.
    D3DXMatrixMultiply(&expected, &a, &b);
    D3DXMATRIX* out = GetParam() == 1 ? &a : &b;
    EXPECT_EQ(out, D3DXMatrixMultiply(out, &a, &b));
    EXPECT_EQ(0, memcmp(&expected, out, sizeof(expected)));
}

INSTANTIATE_TEST_SUITE_P(Output, D3DXMathAlias, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param == 1 ? "is_m1" : "is_m2"; });

TEST(D3DXMath, product_applies_the_left_matrix_first) {
    D3DXMATRIX t, r, tr, rt;
    D3DXMatrixTranslation(&t, 5, 0, 0);
    D3DXMatrixRotationY(&r, kPi / 2);
    // Points are row vectors, so p * (t * r) equals (p * t) * r and the left factor acts first.
    D3DXMatrixMultiply(&tr, &t, &r);
    D3DXMatrixMultiply(&rt, &r, &t);
    D3DXVECTOR3 p(1, 0, 0), out;
    D3DXVec3TransformCoord(&out, &p, &tr);  // moved to (6, 0, 0), then turned
    ExpectVec(out, 0, 0, -6);
    D3DXVec3TransformCoord(&out, &p, &rt);  // turned to (0, 0, -1), then moved
    ExpectVec(out, 5, 0, -1);
}

TEST(D3DXMath, rotations_follow_the_left_handed_convention) {
    D3DXMATRIX m;
    D3DXVECTOR3 out, x(1, 0, 0), y(0, 1, 0);
    D3DXMatrixRotationY(&m, kPi / 2);
    D3DXVec3TransformCoord(&out, &x, &m);
    ExpectVec(out, 0, 0, -1);
    D3DXMatrixRotationX(&m, kPi / 2);
    D3DXVec3TransformCoord(&out, &y, &m);
    ExpectVec(out, 0, 0, 1);
}

TEST(D3DXMath, rotation_about_a_long_y_axis_equals_rotation_y) {
    D3DXVECTOR3 axis(0, 2, 0);
    D3DXMATRIX a, b;
    // The axis has length 2. Used without normalising, it would make _22 cos + (1 - cos) * 4,
    // about 1.71 at 0.7 radians, where RotationY has 1.
    D3DXMatrixRotationAxis(&a, &axis, 0.7f);
    D3DXMatrixRotationY(&b, 0.7f);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(b.m[i / 4][i % 4], a.m[i / 4][i % 4], 1e-6f) << i;
    EXPECT_EQ(2.0f, axis.y);  // the caller's axis is not normalised in place
}

TEST(D3DXMath, scaling_and_translation_matrices) {
    D3DXMATRIX m;
    D3DXVECTOR3 p(1, 2, 3), out;
    D3DXMatrixScaling(&m, 2, 3, 4);
    D3DXVec3TransformCoord(&out, &p, &m);
    ExpectVec(out, 2, 6, 12);
    D3DXMatrixTranslation(&m, 10, 20, 30);
    // The offset sits in the fourth row, where a row vector's w of 1 picks it up.
    EXPECT_EQ(10.0f, m._41);
    EXPECT_EQ(20.0f, m._42);
    EXPECT_EQ(30.0f, m._43);
    D3DXVec3TransformNormal(&out, &p, &m);  // directions ignore translation
    ExpectVec(out, 1, 2, 3);
}

TEST(D3DXMath, normalize_keeps_near_unit_vectors_and_zeroes_tiny_ones) {
    D3DXVECTOR3 v(1, 0, 0.001f), out;
    D3DXVec3Normalize(&out, &v);
    // The squared length is 1.000001, near enough to 1 that the vector must be copied bit for bit.
    EXPECT_EQ(0, memcmp(&v, &out, sizeof(v)));
    D3DXVECTOR3 zero(0, 0, 0);
    D3DXVec3Normalize(&out, &zero);
    ExpectVec(out, 0, 0, 0);
    D3DXVECTOR3 tiny(1e-6f, 0, 0);
    // The squared length is 1e-12, which counts as zero; the vector is cleared rather than scaled
    // up to length 1.
    D3DXVec3Normalize(&out, &tiny);
    ExpectVec(out, 0, 0, 0);
    D3DXVECTOR3 w(3, 0, 4);
    // Input and output are the same vector: the length 5 must be taken before any component is
    // overwritten.
    D3DXVec3Normalize(&w, &w);
    ExpectVec(w, 0.6f, 0, 0.8f);
}

TEST(D3DXMath, transform_coord_divides_only_when_w_is_not_near_one) {
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, 0, 0, 0);
    // With no other entry in the fourth column, w is _44 itself. It is 1e-6 away from 1, so x
    // stays exactly 3; a division would give about 2.999997. At 2 the point is halved.
    m._44 = 1.000001f;
    D3DXVECTOR3 p(3, 4, 5), out;
    D3DXVec3TransformCoord(&out, &p, &m);
    EXPECT_EQ(3.0f, out.x);
    m._44 = 2.0f;
    D3DXVec3TransformCoord(&out, &p, &m);
    ExpectVec(out, 1.5f, 2, 2.5f);
}

// Both tolerance rules at either side of their bounds: a squared length or a w
// within 1e-5 of 1 is taken as it is, one just outside is worked out.
struct ThresholdCase {
    const char* name;
    float x;           // the vector (x, 0, 0), or the point (3, 4, 5) with _44 = x
    bool normalize;    // D3DXVec3Normalize, else D3DXVec3TransformCoord
    float expectedX;
};

class D3DXMathThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(D3DXMathThreshold, near_one_is_left_alone) {
    const ThresholdCase& c = GetParam();
    D3DXVECTOR3 out;
    if (c.normalize) {
        D3DXVECTOR3 v(c.x, 0, 0);
        D3DXVec3Normalize(&out, &v);
    } else {
        D3DXMATRIX m;
        D3DXMatrixTranslation(&m, 0, 0, 0);
        m._44 = c.x;
        D3DXVECTOR3 p(3, 4, 5);
        D3DXVec3TransformCoord(&out, &p, &m);
    }
    // EXPECT_FLOAT_EQ allows 4 float steps, about 5e-7 near 1, so a kept 1.000004 can still be
    // told from a scaled 1.0.
    EXPECT_FLOAT_EQ(c.expectedX, out.x);
}

const ThresholdCase kThresholdCases[] = {
    {"normalize_inside_keeps_the_length", 1.000004f, true, 1.000004f},    // s = 1.000008
    {"normalize_outside_is_scaled", 1.00002f, true, 1.0f},                // s = 1.00004
    {"normalize_just_above_the_zero_bound_is_scaled", 2e-5f, true, 1.0f},  // s = 4e-10
    {"transform_w_inside_does_not_divide", 0.999995f, false, 3.0f},
    {"transform_w_outside_divides", 1.5f, false, 2.0f},
    {"transform_w_just_outside_divides", 1.00002f, false, 3.0f / 1.00002f},
};

INSTANTIATE_TEST_SUITE_P(Bounds, D3DXMathThreshold, ::testing::ValuesIn(kThresholdCases),
                         [](const ::testing::TestParamInfo<ThresholdCase>& i) { return std::string(i.param.name); });

TEST(D3DXMath, transform_coord_of_a_point_on_the_eye_plane_stays_finite) {
    D3DXMATRIX proj;
    D3DXMatrixPerspectiveFovLH(&proj, kPi / 4, 4.0f / 3.0f, 1, 180);
    D3DXVECTOR3 p(2, 3, 0), out;  // w = z = 0
    // Here x is 2 * _11 and w is 0, so a plain division would give infinity. Just finiteness is
    // required, not a particular value.
    D3DXVec3TransformCoord(&out, &p, &proj);
    EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z));
}

TEST(D3DXMath, perspective_maps_the_depth_range_to_zero_and_one) {
    D3DXMATRIX m;
    D3DXMatrixPerspectiveFovLH(&m, kPi / 4, 4.0f / 3.0f, 1, 180);
    // With near 1 and far 180, _33 is far / (far - near) and _43 is -near * far / (far - near).
    // _34 = 1 copies z into w, so z = 1 gives 0 / 1 = 0 and z = 180 gives 180 / 180 = 1.
    EXPECT_FLOAT_EQ(180.0f / 179.0f, m._33);
    EXPECT_FLOAT_EQ(-180.0f / 179.0f, m._43);
    EXPECT_EQ(1.0f, m._34);
    EXPECT_EQ(0.0f, m._44);
    // The angle is the vertical one: _22 is the cotangent of half of it, about 2.414, and _11 is
    // that divided by the aspect 4/3, about 1.811.
    EXPECT_NEAR(1.0f / std::tan(kPi / 8), m._22, 1e-5f);
    EXPECT_NEAR(m._22 * 3.0f / 4.0f, m._11, 1e-5f);
}

TEST(D3DXMath, look_at_puts_the_target_on_the_positive_z_axis) {
    D3DXVECTOR3 eye(0, 10, -10), at(0, 0, 0), up(0, 1, 0), out;
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXVec3TransformCoord(&out, &at, &view);
    // The target is sqrt(100 + 100), about 14.14, from the eye, so it lands at that depth with no
    // sideways offset.
    ExpectVec(out, 0, 0, std::sqrt(200.0f));
    D3DXVECTOR3 right(1, 0, 0);
    D3DXVec3TransformNormal(&out, &right, &view);
    // World +x stays view +x, so the view is not mirrored.
    ExpectVec(out, 1, 0, 0);
}

// The view direction is up itself, so their cross product is zero and there is no side axis to
// find. The entries must be 0, not the NaN that dividing by a zero length gives. The third column
// still holds the view direction (0, 1, 0), hence _23 = 1.
TEST(D3DXMath, look_at_along_up_gives_zero_side_axes) {
    D3DXVECTOR3 eye(0, 0, 0), at(0, 5, 0), up(0, 1, 0);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    EXPECT_EQ(0.0f, view._11);
    EXPECT_EQ(0.0f, view._12);
    EXPECT_EQ(1.0f, view._23);
}

TEST(D3DXMath, cross_product) {
    D3DXVECTOR3 a(1, 0, 0), b(0, 1, 0), out;
    EXPECT_EQ(&out, korx_cross(&out, &a, &b));
    // x cross y is +z; with the operands swapped it would be -z.
    ExpectVec(out, 0, 0, 1);
}

// Every operation with a null among the pointers it checks returns null and leaves
// its output as it was.
struct NullCase {
    const char* name;
    // Returns void* so that functions giving matrix and vector pointers fit one signature.
    std::function<void*(D3DXMATRIX*, D3DXVECTOR3*)> call;  // given the output, returns the result
};

class D3DXMathNull : public ::testing::TestWithParam<NullCase> {};

// Hands both possible outputs to the case and checks both, whichever one it uses. Where the null
// is the output, m and v may serve as inputs and must be unchanged too.
TEST_P(D3DXMathNull, returns_null_and_writes_nothing) {
    D3DXMATRIX m = Filled(7), before = m;
    D3DXVECTOR3 v(7, 8, 9);
    EXPECT_EQ(nullptr, GetParam().call(&m, &v));
    EXPECT_EQ(0, memcmp(&before, &m, sizeof(m)));
    ExpectVec(v, 7, 8, 9);
}

// Valid operands for the table below, passed as inputs and not as outputs.
D3DXMATRIX g_m = Filled(1);
D3DXVECTOR3 g_v(1, 2, 3), g_w(4, 5, 6);

// Each case has exactly one null pointer and valid ones elsewhere, so a null result comes from the
// check on that argument.
const NullCase kNullCases[] = {
    {"multiply_out", [](D3DXMATRIX*, D3DXVECTOR3*) { return (void*)D3DXMatrixMultiply(nullptr, &g_m, &g_m); }},
    {"multiply_m1", [](D3DXMATRIX* o, D3DXVECTOR3*) { return (void*)D3DXMatrixMultiply(o, nullptr, &g_m); }},
    {"multiply_m2", [](D3DXMATRIX* o, D3DXVECTOR3*) { return (void*)D3DXMatrixMultiply(o, &g_m, nullptr); }},
    {"scaling", [](D3DXMATRIX*, D3DXVECTOR3*) { return (void*)D3DXMatrixScaling(nullptr, 1, 2, 3); }},
    {"translation", [](D3DXMATRIX*, D3DXVECTOR3*) { return (void*)D3DXMatrixTranslation(nullptr, 1, 2, 3); }},
    {"rotation_x", [](D3DXMATRIX*, D3DXVECTOR3*) { return (void*)D3DXMatrixRotationX(nullptr, 1); }},
    {"rotation_y", [](D3DXMATRIX*, D3DXVECTOR3*) { return (void*)D3DXMatrixRotationY(nullptr, 1); }},
    {"rotation_axis_axis", [](D3DXMATRIX* o, D3DXVECTOR3*) { return (void*)D3DXMatrixRotationAxis(o, nullptr, 1); }},
    {"rotation_axis_out", [](D3DXMATRIX*, D3DXVECTOR3*) { return (void*)D3DXMatrixRotationAxis(nullptr, &g_v, 1); }},
    {"perspective",
     [](D3DXMATRIX*, D3DXVECTOR3*) { return (void*)D3DXMatrixPerspectiveFovLH(nullptr, 1, 1, 1, 2); }},
    {"look_at_eye", [](D3DXMATRIX* o, D3DXVECTOR3*) { return (void*)D3DXMatrixLookAtLH(o, nullptr, &g_v, &g_w); }},
    {"look_at_at", [](D3DXMATRIX* o, D3DXVECTOR3*) { return (void*)D3DXMatrixLookAtLH(o, &g_v, nullptr, &g_w); }},
    {"look_at_up", [](D3DXMATRIX* o, D3DXVECTOR3*) { return (void*)D3DXMatrixLookAtLH(o, &g_v, &g_w, nullptr); }},
    {"look_at_out", [](D3DXMATRIX*, D3DXVECTOR3*) { return (void*)D3DXMatrixLookAtLH(nullptr, &g_v, &g_w, &g_v); }},
    {"normalize_out", [](D3DXMATRIX*, D3DXVECTOR3* v) { return (void*)D3DXVec3Normalize(nullptr, v); }},
    {"normalize_v", [](D3DXMATRIX*, D3DXVECTOR3* o) { return (void*)D3DXVec3Normalize(o, nullptr); }},
    {"transform_coord_m",
     [](D3DXMATRIX*, D3DXVECTOR3* o) { return (void*)D3DXVec3TransformCoord(o, &g_v, nullptr); }},
    {"transform_coord_v",
     [](D3DXMATRIX*, D3DXVECTOR3* o) { return (void*)D3DXVec3TransformCoord(o, nullptr, &g_m); }},
    {"transform_coord_out",
     [](D3DXMATRIX* m, D3DXVECTOR3* v) { return (void*)D3DXVec3TransformCoord(nullptr, v, m); }},
    {"transform_normal_out",
     [](D3DXMATRIX* m, D3DXVECTOR3* v) { return (void*)D3DXVec3TransformNormal(nullptr, v, m); }},
    {"transform_normal_v",
     [](D3DXMATRIX*, D3DXVECTOR3* o) { return (void*)D3DXVec3TransformNormal(o, nullptr, &g_m); }},
    {"transform_normal_m",
     [](D3DXMATRIX*, D3DXVECTOR3* o) { return (void*)D3DXVec3TransformNormal(o, &g_v, nullptr); }},
};

INSTANTIATE_TEST_SUITE_P(NullPointers, D3DXMathNull, ::testing::ValuesIn(kNullCases),
                         [](const ::testing::TestParamInfo<NullCase>& i) { return std::string(i.param.name); });

}  // namespace
