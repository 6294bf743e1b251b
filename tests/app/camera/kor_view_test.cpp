// The view settings: the field of view and its fallbacks, the aspect noted for
// culling, the extra culling angle and the cone it widens (points in and out of it),
// and the listener told of every change.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/camera/kor_view.h"
#include "platform/runtime/kor_settings.h"

namespace {

// These tests drive the view settings through the settings registry and check the angles and
// aspects that come back. The fixture empties the registry, takes away the listener, registers the
// settings anew and notes a 4:3 aspect, so each test starts from 43 degrees in the "screen" aspect
// mode. Field of view, aspect mode and noted aspect together decide the extra culling angle, which
// the cone tests add to a half-angle of 0.5 radians. The view's state is global, so TearDown
// clears the listener and the registry again for whatever test runs next.
class KorView : public ::testing::Test {
protected:
    void SetUp() override {
        KorSettings_Reset();
        KorView_SetListener(nullptr);
        KorView_RegisterSettings();
        KorView_NoteAspect(4.0f / 3.0f);
        s_calls = 0;
    }
    void TearDown() override {
        KorView_SetListener(nullptr);
        KorSettings_Reset();
    }
    // Values outside the setting's range reach the view only by way of its variable.
    static void SetFov(float degrees) { *KorSet_FloatPtr("display.fov") = degrees; }

    // The listener in these tests is a lambda without captures, so it has no test object to write
    // to and leaves what it saw in statics. SetUp zeroes the call count; the angle is overwritten
    // by the first call.
    static int s_calls;
    static float s_extraSeen;
};

int KorView::s_calls = 0;
float KorView::s_extraSeen = 0.0f;

struct FovCase {
    const char* name;
    float degrees;
    float radians;
};

class FieldOfView : public KorView, public ::testing::WithParamInterface<FovCase> {};

TEST_P(FieldOfView, FallsBackToTheOriginalOutsideTheRangeAndNearFortyThree) {
    // The value goes in behind the setters, with no change reported, so KorView_FovY has to work
    // from the variable as it stands when called and do its own range check.
    SetFov(GetParam().degrees);
    EXPECT_FLOAT_EQ(KorView_FovY(), GetParam().radians);
}

// The original field is exactly 0.75 radians, while 43 degrees converts to about 0.7505, so values
// close to 43 are snapped instead of converted. 43.005 still snaps; 43.02 is converted and gives
// about 0.7508. Both ends of the range, 30 and 90, are themselves valid, and NaN, which fails
// every ordered comparison, must end at the fallback too.
INSTANTIATE_TEST_SUITE_P(Degrees, FieldOfView,
                         ::testing::Values(FovCase{"original", 43.0f, 0.75f}, FovCase{"near_original", 43.005f, 0.75f},
                                           FovCase{"just_past_original", 43.02f, 43.02f * 3.14159265f / 180.0f},
                                           FovCase{"below_range", 29.0f, 0.75f}, FovCase{"above_range", 91.0f, 0.75f},
                                           FovCase{"not_a_number", NAN, 0.75f},
                                           FovCase{"lowest", 30.0f, 30.0f * 3.14159265f / 180.0f},
                                           FovCase{"highest", 90.0f, 90.0f * 3.14159265f / 180.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KorView, TheNotedAspectTakesOnlyPlausibleShapes) {
    // A rejected aspect leaves the one noted before in force, here the 4:3 from SetUp, yet the
    // caller still gets its own value back. NaN is unequal to itself, so the return needs the
    // separate isnan test.
    for (float bad : {0.1f, 10.0f, 0.0f, -1.5f, NAN, INFINITY}) {
        const float back = KorView_NoteAspect(bad);
        EXPECT_TRUE(back == bad || (std::isnan(back) && std::isnan(bad))) << "returned as given";
        EXPECT_FLOAT_EQ(KorView_ModelAspect(), 4.0f / 3.0f) << bad;
    }
    EXPECT_EQ(KorView_NoteAspect(16.0f / 9.0f), 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(KorView_ModelAspect(), 16.0f / 9.0f);
    ASSERT_EQ(KorSet_SetStr("display.aspect", "original"), 1);
    // Original mode ignores the noted 16:9 and answers the constant 1.33333. The noted shape is
    // kept, not used.
    EXPECT_FLOAT_EQ(KorView_ModelAspect(), 1.33333f);
    EXPECT_EQ(KorView_CullScreen(), 0);
    ASSERT_EQ(KorSet_SetStr("display.aspect", "screen"), 1);
    EXPECT_EQ(KorView_CullScreen(), 1);
}

struct ExtraCase {
    const char* name;
    const char* mode;
    float fov;
    float aspect;
    double extra;
};

class ConeExtra : public KorView, public ::testing::WithParamInterface<ExtraCase> {};

TEST_P(ConeExtra, WidensTheCullingConeForWiderViews) {
    const ExtraCase& k = GetParam();
    KorSet_SetStr("display.aspect", k.mode);
    KorSet_SetFloat("display.fov", k.fov);
    // In the cases that repeat the default mode and field, the two setters change nothing, so the
    // extra angle must follow the noted aspect without a settings change. For the same reason the
    // setters' results are not asserted here.
    KorView_NoteAspect(k.aspect);
    EXPECT_NEAR(KorView_ConeExtra(), k.extra, 1e-5);
}

// In original mode the extra is the growth of the horizontal half-angle over that of the original
// view: 60 degrees gives about 0.656 - 0.483 = 0.173. In screen mode it is the angle to the corner
// plus a margin of 0.03, less the 0.5 the cone already has: 43 degrees at 16:9 gives about 0.677 +
// 0.03 - 0.5 = 0.207. Results below zero become 0, so the cone is not narrowed.
INSTANTIATE_TEST_SUITE_P(
    Views, ConeExtra,
    ::testing::Values(
        ExtraCase{"original_default", "original", 43.0f, 4.0f / 3.0f, 0.0},
        ExtraCase{"original_default_wide_screen", "original", 43.0f, 16.0f / 9.0f, 0.0},
        ExtraCase{"original_sixty", "original", 60.0f, 4.0f / 3.0f,
                  std::atan(std::tan(0.5235987755982988) * 1.33333) - 0.48331696728293416},
        ExtraCase{"original_narrower_is_not_negative", "original", 30.0f, 4.0f / 3.0f, 0.0},
        ExtraCase{"screen_default_four_by_three", "screen", 43.0f, 4.0f / 3.0f,
                  std::atan(0.39362657592563277 * std::sqrt(16.0 / 9.0 + 1.0)) + 0.03 - 0.5},
        ExtraCase{"screen_default_wide", "screen", 43.0f, 16.0f / 9.0f,
                  std::atan(0.39362657592563277 * std::sqrt(256.0 / 81.0 + 1.0)) + 0.03 - 0.5},
        ExtraCase{"screen_seventy_wide", "screen", 70.0f, 16.0f / 9.0f,
                  std::atan(std::tan(0.6108652381980153) * std::sqrt(256.0 / 81.0 + 1.0)) + 0.03 - 0.5},
        // atan(tan(15 degrees) x sqrt 2) + 0.03 lies below 0.5: no negative widening.
        ExtraCase{"screen_thirty_square", "screen", 30.0f, 1.0f, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A point seen at screen position (sx, sy), -1..1 from edge to edge, in a view of that
// field and shape; in the cone when its angle from the view axis is at most the cone's
// half-angle for a point (0.5 plus the extra angle).
struct PointCase {
    const char* name;
    const char* mode;
    float fov;
    float aspect;
    double sx, sy;
    bool inside;
};

class ViewCone : public KorView, public ::testing::WithParamInterface<PointCase> {};

// The expected angle is worked out from the projection alone: the screen position is scaled to a
// plane at distance 1, and the arctangent of its distance from the centre is the angle off the
// axis. This checks the extra angle against visible points, not against its own formula.
TEST_P(ViewCone, HoldsThePointsTheScreenShows) {
    const PointCase& k = GetParam();
    KorSet_SetStr("display.aspect", k.mode);
    KorSet_SetFloat("display.fov", k.fov);
    KorView_NoteAspect(k.aspect);
    const double t = std::tan(KorView_FovY() / 2.0);
    // The horizontal scale has to match the aspect the culling uses, which in original mode is the
    // constant and not the noted shape.
    const double shape = KorView_CullScreen() ? k.aspect : 1.33333;
    const double x = k.sx * t * shape, y = k.sy * t;
    const double angle = std::atan(std::sqrt(x * x + y * y));
    EXPECT_EQ(angle <= 0.5 + KorView_ConeExtra(), k.inside) << "angle " << angle;
}

// Each pair of cases brackets the cone's edge. At 43 degrees and 16:9 the corner lies at about
// 0.677 and the cone reaches 0.707, so the corner is in; at 1.2 times the corner the angle is
// about 0.767 and the point is out. Original mode covers the sides but not the corners.
INSTANTIATE_TEST_SUITE_P(
    Points, ViewCone,
    ::testing::Values(PointCase{"centre", "screen", 43.0f, 16.0f / 9.0f, 0.0, 0.0, true},
                      PointCase{"wide_screen_corner", "screen", 43.0f, 16.0f / 9.0f, 1.0, 1.0, true},
                      PointCase{"wide_screen_side", "screen", 43.0f, 16.0f / 9.0f, -1.0, 0.0, true},
                      PointCase{"past_the_wide_corner", "screen", 43.0f, 16.0f / 9.0f, 1.2, 1.2, false},
                      PointCase{"far_off_to_the_side", "screen", 43.0f, 16.0f / 9.0f, 2.0, 0.0, false},
                      PointCase{"wide_view_corner", "screen", 80.0f, 21.0f / 9.0f, -1.0, 1.0, true},
                      PointCase{"past_the_wide_view_corner", "screen", 80.0f, 21.0f / 9.0f, 1.15, 1.15, false},
                      PointCase{"original_side", "original", 43.0f, 4.0f / 3.0f, 1.0, 0.0, true},
                      // The shipped game culled at 0.5: its corners lay just outside.
                      PointCase{"original_corner", "original", 43.0f, 4.0f / 3.0f, 1.0, 1.0, false},
                      PointCase{"original_wider_view_side", "original", 70.0f, 4.0f / 3.0f, 1.0, 0.0, true},
                      PointCase{"past_original_wider_view_side", "original", 70.0f, 4.0f / 3.0f, 1.1, 0.0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KorView, EveryChangeRecomputesTheAngleThenTellsTheListener) {
    KorView_SetListener([] {
        ++s_calls;
        // Reading the angle inside the call is what proves the order: had the listener been told
        // first, it would see the angle from before the change.
        s_extraSeen = KorView_ConeExtra();
    });
    ASSERT_EQ(KorSet_SetStr("display.aspect", "original"), 1);
    EXPECT_EQ(s_calls, 1);
    EXPECT_EQ(s_extraSeen, 0.0f);
    ASSERT_EQ(KorSet_SetFloat("display.fov", 60.0f), 1);
    EXPECT_EQ(s_calls, 2);
    EXPECT_GT(s_extraSeen, 0.1f) << "the listener sees the new angle";
    // Setting the value already held returns 0, and the listener stays silent.
    EXPECT_EQ(KorSet_SetFloat("display.fov", 60.0f), 0);
    EXPECT_EQ(s_calls, 2) << "no change, no call";
    KorView_NoteAspect(16.0f / 9.0f);
    EXPECT_EQ(s_calls, 2) << "a new aspect is not a setting change";
    KorView_SetListener(nullptr);
    // The change itself still succeeds with no listener set.
    EXPECT_EQ(KorSet_SetStr("display.aspect", "screen"), 1);
    EXPECT_EQ(s_calls, 2);
}

TEST_F(KorView, TheSettingsShowTheirOwnTexts) {
    char text[64];
    KorSet_Text(KorSet_Find("display.fov"), text, sizeof text);
    EXPECT_STREQ(text, "43 (original)");
    KorSet_SetFloat("display.fov", 55.0f);
    KorSet_Text(KorSet_Find("display.fov"), text, sizeof text);
    EXPECT_STREQ(text, "55");
    KorSet_Text(KorSet_Find("display.aspect"), text, sizeof text);
    EXPECT_STREQ(text, "Screen");
    KorSet_SetStr("display.aspect", "original");
    KorSet_Text(KorSet_Find("display.aspect"), text, sizeof text);
    EXPECT_STREQ(text, "Original (4:3)");
}

}  // namespace
