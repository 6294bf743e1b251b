// The settings registry: registration, parsing, stepping, typed access, texts,
// pending bits and environment overrides, on a table of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "fixtures/scoped_env.h"
#include "platform/runtime/kor_settings.h"
#include "settings_fixture.h"

namespace {

// A global counter, because the callback receives only the definition and has no place for a
// test's own data.
int g_nChanged = 0;
void CountChange(const KorSettingDef*) { ++g_nChanged; }

// Adds up the directions received, so it shows their size and sign as well as the fact of a call.
int g_nOwnSteps = 0;
int OwnStep(const KorSettingDef*, int direction) {
    g_nOwnSteps += direction;
    // Reports a change without making one, so a test can tell that the result comes from here and
    // not from comparing values.
    return 1;
}

int FmtStars(const KorSettingDef*, char* buf, int size) { return snprintf(buf, (size_t)size, "***"); }

// The registry keeps the values of test.flag, test.dist and test.text in these three, so other
// code can read them directly.
int g_bBound = 0;
float g_fBound = 0.0f;
char g_szBound[KOR_SETTING_TEXT];

const char* const kCapNames[] = {"refresh", "off", nullptr};
const char* const kModes[] = {"fullscreen", "windowed", "borderless", nullptr};
const char* const kAa[] = {"off", "2x", "4x", "8x", nullptr};

// One setting for each behaviour under test. test.flag stays first, as later tests compare its
// address with &kTable[0]. test.free has equal bounds of 0 and therefore no range, test.dist has
// no step of its own, and test.aa differs from test.mode by not wrapping at its ends.
const KorSettingDef kTable[] = {
    KorDef_WithChanged(KorDef_Bool("test.flag", true, &g_bBound, 0, nullptr, nullptr, nullptr), CountChange),
    KorDef_WithAlias(KorDef_Int("test.cap", 60, -1, 1000, 0, kCapNames, nullptr, 0, nullptr, nullptr, nullptr),
                     "KOR_TEST_CAP_ALIAS"),
    KorDef_Float("test.dist", 180, 35, 3000, 0, &g_fBound, 0, nullptr, nullptr, nullptr),
    KorDef_Choice("test.mode", 2, kModes, nullptr, KOR_SETF_DISPLAY, nullptr, nullptr, nullptr),
    KorDef_Choice("test.aa", 0, kAa, nullptr, KOR_SETF_DISPLAY | KOR_SETF_NOWRAP, nullptr, nullptr, nullptr),
    KorDef_String("test.text", "hello", g_szBound, KOR_SETF_RESTART, nullptr, nullptr, nullptr),
    KorDef_Int("test.speed", 100, 25, 300, 25, nullptr, nullptr, 0, nullptr, nullptr, nullptr),
    KorDef_Float("test.free", -2.7, 0, 0, 0.5, nullptr, 0, nullptr, nullptr, nullptr),
    KorDef_WithStep(KorDef_Int("test.own", 0, 0, 9, 1, nullptr, nullptr, 0, nullptr, nullptr, nullptr), OwnStep),
    KorDef_WithFormat(KorDef_Bool("test.fmt", false, nullptr, 0, nullptr, nullptr, nullptr), FmtStars),
};

class KorSettingsTest : public KorRuntimeTest {
protected:
    void SetUp() override {
        KorRuntimeTest::SetUp();
        // Globals outlive a test, so both counters start again here. They are cleared before the
        // registration, so a test that expects an exact count also shows that registering does not
        // call CountChange.
        g_nChanged = 0;
        g_nOwnSteps = 0;
        KorSettings_Register(kTable, (int)(sizeof kTable / sizeof kTable[0]));
    }
    // Returns the value as it would stand in the file, copied into a string before the buffer goes
    // away.
    static std::string File(const char* name) {
        char buf[KOR_SETTING_TEXT];
        KorSet_FileText(KorSet_Find(name), buf, sizeof buf);
        return buf;
    }
};

struct ParseCase {
    const char* label;
    const char* name;
    const char* text;
    // 1 only if the stored value really changed. Text that is refused and text that gives the
    // present value both return 0, and the column after tells them apart.
    int changed;        // KorSet_SetStr's result
    const char* after;  // file form afterwards
};

class KorSettingsParse : public KorSettingsTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(KorSettingsParse, FromText) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(KorSet_SetStr(c.name, c.text), c.changed);
    EXPECT_EQ(File(c.name), c.after);
}

// Numbers are clamped before they are narrowed: 4294967357 is 2^32 + 61 and would turn into 61 if
// cut to 32 bits first, but it gives the maximum 1000. -7 clamps to -1, which prints as "refresh".
// Text after a number refuses the whole value. "nan" selects the default, already in place here,
// so nothing changes. Infinity is refused where no range exists to clamp it, while 1e400 is held
// at 3000. An index outside a choice's list is refused, not clamped.
INSTANTIATE_TEST_SUITE_P(
    Registry, KorSettingsParse,
    ::testing::Values(
        ParseCase{"bool_off_word", "test.flag", "OFF", 1, "off"},
        ParseCase{"bool_no", "test.flag", "No", 1, "off"},
        ParseCase{"bool_zero", "test.flag", "0", 1, "off"},
        ParseCase{"bool_false", "test.flag", "false", 1, "off"},
        ParseCase{"bool_same_value", "test.flag", "yes", 0, "on"},
        ParseCase{"bool_maybe_refused", "test.flag", "maybe", 0, "on"},
        ParseCase{"bool_two_refused", "test.flag", "2", 0, "on"},
        ParseCase{"int_name_any_case", "test.cap", "REFRESH", 1, "refresh"},
        ParseCase{"int_second_name", "test.cap", "off", 1, "off"},
        ParseCase{"int_number", "test.cap", "144", 1, "144"},
        ParseCase{"int_clamped_high", "test.cap", "5000", 1, "1000"},
        ParseCase{"int_clamped_low", "test.cap", "-7", 1, "refresh"},
        ParseCase{"int_beyond_64_bits_clamped", "test.cap", "99999999999999999999999", 1, "1000"},
        ParseCase{"int_beyond_32_bits_clamped", "test.cap", "4294967357", 1, "1000"},
        ParseCase{"int_trailing_text_refused", "test.cap", "144;was 60", 0, "60"},
        ParseCase{"int_empty_refused", "test.cap", "", 0, "60"},
        ParseCase{"float_exponent", "test.dist", "2.5e2", 1, "250"},
        ParseCase{"float_nan_gives_default", "test.dist", "nan", 0, "180"},
        ParseCase{"float_overflow_clamped", "test.dist", "1e400", 1, "3000"},
        ParseCase{"float_letters_refused", "test.dist", "far", 0, "180"},
        ParseCase{"float_unranged_infinity_refused", "test.free", "inf", 0, "-2.7"},
        ParseCase{"choice_name", "test.mode", "Windowed", 1, "windowed"},
        ParseCase{"choice_index", "test.mode", "0", 1, "fullscreen"},
        ParseCase{"choice_index_past_end_refused", "test.mode", "3", 0, "borderless"},
        ParseCase{"choice_negative_refused", "test.mode", "-1", 0, "borderless"},
        ParseCase{"string_same_text", "test.text", "hello", 0, "hello"},
        ParseCase{"string_new_text", "test.text", "two words", 1, "two words"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.label); });

TEST_F(KorSettingsTest, StringKeepsAtMost127Characters) {
    std::string longText(300, 'x');
    EXPECT_EQ(KorSet_SetStr("test.text", longText.c_str()), 1);
    // The bound array and the accessor must agree on the cut text, which leaves one byte of the
    // array for the end.
    EXPECT_EQ(std::string(g_szBound), std::string(127, 'x'));
    EXPECT_EQ(std::string(KorSet_Str("test.text")), std::string(127, 'x'));
}

struct StepCase {
    const char* label;
    const char* name;
    const char* start;
    int direction;
    // Result of the step alone, not of setting the start value.
    int changed;
    const char* after;
};

class KorSettingsStep : public KorSettingsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(KorSettingsStep, StepsOnce) {
    const StepCase& c = GetParam();
    // The result is not checked, because it is 0 whenever the start value is already the default.
    KorSet_SetStr(c.name, c.start);
    EXPECT_EQ(KorSet_Step(KorSet_Find(c.name), c.direction), c.changed);
    EXPECT_EQ(File(c.name), c.after);
}

// Only the sign of the direction counts: -5 on test.speed takes one step of 25, from 100 to 75.
// Steps are added to the present value and then clamped, so 290 becomes 315 and is held at 300,
// which is still a change, while 300 stays as it is and returns 0. A float without a step moves by
// 1. Choices wrap from one end to the other unless KOR_SETF_NOWRAP holds them there.
INSTANTIATE_TEST_SUITE_P(
    Registry, KorSettingsStep,
    ::testing::Values(StepCase{"bool_toggles", "test.flag", "on", 1, 1, "off"},
                      StepCase{"direction_zero_does_nothing", "test.flag", "on", 0, 0, "on"},
                      StepCase{"int_steps_by_its_step", "test.speed", "100", -5, 1, "75"},
                      StepCase{"int_held_at_max", "test.speed", "300", 1, 0, "300"},
                      StepCase{"int_clamped_to_max", "test.speed", "290", 1, 1, "300"},
                      StepCase{"float_steps_by_its_step", "test.free", "1", -1, 1, "0.5"},
                      StepCase{"float_step_of_one_without_step", "test.dist", "100", 1, 1, "101"},
                      StepCase{"choice_wraps_up", "test.mode", "borderless", 1, 1, "fullscreen"},
                      StepCase{"choice_wraps_down", "test.mode", "fullscreen", -1, 1, "borderless"},
                      StepCase{"choice_held_at_last", "test.aa", "8x", 1, 0, "8x"},
                      StepCase{"choice_held_at_first", "test.aa", "off", -1, 0, "off"},
                      StepCase{"string_never_steps", "test.text", "hello", 1, 0, "hello"}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.label); });

TEST_F(KorSettingsTest, OwnStepFunctionReplacesStepping) {
    EXPECT_EQ(KorSet_Step(KorSet_Find("test.own"), 7), 1);
    EXPECT_EQ(KorSet_Step(KorSet_Find("test.own"), -3), 1);
    EXPECT_EQ(g_nOwnSteps, 0);  // +1 then -1: only the sign reaches it
    // The stored value does not move, since the own function takes over the whole step and this
    // one sets nothing.
    EXPECT_EQ(KorSet_Int("test.own"), 0);
}

TEST_F(KorSettingsTest, TypedAccessors) {
    EXPECT_EQ(KorSet_Int("test.free"), -2);  // truncated toward zero
    EXPECT_FLOAT_EQ(KorSet_Float("test.free"), -2.7f);
    EXPECT_FLOAT_EQ(KorSet_Float("test.cap"), 60.0f);
    EXPECT_STREQ(KorSet_Str("test.mode"), "borderless");
    // Only strings and choices have a text here; a bool gives an empty string, not "on".
    EXPECT_STREQ(KorSet_Str("test.flag"), "");
    KorSet_SetStr("test.text", "42 apples");
    // A string is read as a number up to the first character that does not fit, unlike text given
    // to an int setting, where anything after the number refuses it.
    EXPECT_EQ(KorSet_Int("test.text"), 42);
    EXPECT_FLOAT_EQ(KorSet_Float("test.text"), 42.0f);
    // An unknown name gives zero or an empty string, so a caller cannot tell it from a real zero
    // without KorSet_Find.
    EXPECT_EQ(KorSet_Int("test.missing"), 0);
    EXPECT_EQ(KorSet_Float("test.missing"), 0.0f);
    EXPECT_STREQ(KorSet_Str("test.missing"), "");
    EXPECT_STREQ(KorSet_Str(nullptr), "");
    // The pointer leads to the bound variable itself, so its holder sees later changes without
    // asking again.
    EXPECT_EQ(KorSet_IntPtr("test.flag"), &g_bBound);
    EXPECT_EQ(KorSet_FloatPtr("test.dist"), &g_fBound);
    // Asking for the wrong type gives null, not a pointer to a value that would be misread.
    EXPECT_EQ(KorSet_IntPtr("test.dist"), nullptr);
    EXPECT_EQ(KorSet_FloatPtr("test.text"), nullptr);
}

TEST_F(KorSettingsTest, SettersRefuseWhatTheyCannotHold) {
    EXPECT_EQ(KorSet_SetInt("test.text", 5), 0);
    EXPECT_EQ(KorSet_SetInt("test.missing", 5), 0);
    EXPECT_EQ(KorSet_SetStr("test.text", nullptr), 0);
    // The conversion works in one direction only: a float is refused by an int setting, while an
    // int is accepted by a float setting.
    EXPECT_EQ(KorSet_SetFloat("test.cap", 5.0f), 0);
    EXPECT_EQ(KorSet_SetInt("test.dist", 500), 1);  // passed on to the float setter
    EXPECT_FLOAT_EQ(g_fBound, 500.0f);
    // Returns 1 because the value moves from 500 back to 180. The same NaN on an untouched setting
    // changes nothing and returns 0.
    EXPECT_EQ(KorSet_SetFloat("test.dist", NAN), 1);  // NaN gives the default
    EXPECT_FLOAT_EQ(g_fBound, 180.0f);
    // The index 9 is held at the last one, 2, which is already the value. Given as text, an index
    // past the end is refused instead.
    EXPECT_EQ(KorSet_SetInt("test.mode", 9), 0);  // clamped to borderless, as it is
    // Here 7 counts as true, although the text "2" is refused for a bool.
    EXPECT_EQ(KorSet_SetInt("test.flag", 7), 0);  // a nonzero bool is 1, as it is
    EXPECT_EQ(KorSet_Step(nullptr, 1), 0);
}

TEST_F(KorSettingsTest, ChangesRaisePendingBitsAndCallTheModule) {
    EXPECT_EQ(KorSettings_Pending(), 0u);
    KorSet_SetInt("test.cap", 30);  // no apply class
    EXPECT_EQ(KorSettings_Pending(), 0u);
    KorSet_SetStr("test.mode", "windowed");
    // The bits gather until they are cleared, so the code that applies them can act once for
    // several changes.
    EXPECT_EQ(KorSettings_Pending(), KOR_PENDING_DISPLAY);
    KorSet_Step(KorSet_Find("test.text"), 1);  // a string does not step
    EXPECT_EQ(KorSettings_Pending(), KOR_PENDING_DISPLAY);
    KorSet_SetStr("test.text", "bye");
    EXPECT_EQ(KorSettings_Pending(), KOR_PENDING_DISPLAY | KOR_PENDING_RESTART);
    // Clears just the bits it is given, and the restart bit stays up.
    KorSettings_ClearPending(KOR_PENDING_DISPLAY);
    EXPECT_EQ(KorSettings_Pending(), KOR_PENDING_RESTART);

    KorSet_SetInt("test.flag", 0);
    KorSet_SetInt("test.flag", 0);  // no change, no call
    KorSet_Step(KorSet_Find("test.flag"), 1);
    // Two real changes, from on to off and back by the step. The repeated 0 in between adds none.
    EXPECT_EQ(g_nChanged, 2);
}

TEST_F(KorSettingsTest, Texts) {
    char buf[32];
    KorSet_Text(KorSet_Find("test.flag"), buf, sizeof buf);
    // The display text is in capitals, while the file form below is in lower case.
    EXPECT_STREQ(buf, "ON");
    KorSet_FileText(KorSet_Find("test.flag"), buf, sizeof buf);
    EXPECT_STREQ(buf, "on");
    KorSet_Text(KorSet_Find("test.fmt"), buf, sizeof buf);
    EXPECT_STREQ(buf, "***");
    KorSet_Text(KorSet_Find("test.cap"), buf, sizeof buf);
    EXPECT_STREQ(buf, "60");
    // A size of 3 leaves room for two characters and the end.
    KorSet_Text(KorSet_Find("test.text"), buf, 3);  // cut to the buffer
    EXPECT_STREQ(buf, "he");
    buf[0] = 'z';
    // With a size of 0 there is no room even for the end, so the buffer must not be touched at
    // all.
    KorSet_Text(KorSet_Find("test.flag"), buf, 0);
    EXPECT_EQ(buf[0], 'z');
    // Never given to the registry, so it has no stored value and its text is empty, although its
    // default is true.
    static const KorSettingDef unregistered = KorDef_Bool("test.unregistered", true, nullptr, 0, nullptr, nullptr,
                                                          nullptr);
    KorSet_Text(&unregistered, buf, sizeof buf);
    EXPECT_STREQ(buf, "");
}

TEST_F(KorSettingsTest, FirstRegistrationWinsAndTheTableHoldsAtMost256) {
    static const KorSettingDef again =
        KorDef_Bool("test.flag", false, nullptr, 0, nullptr, "second", nullptr);
    KorSettings_Register(&again, 1);
    // The second definition has another default and its own help text, so the address shows which
    // of the two was kept.
    EXPECT_EQ(KorSet_Find("test.flag"), &kTable[0]);
    int before = KorSet_Count();

    // Both lists are static because the registry goes on holding pointers into them after this
    // test returns.
    static std::vector<std::string> names;
    static std::vector<KorSettingDef> defs;
    // Emptied first, in case the test runs more than once in one process.
    names.clear();
    defs.clear();
    // All names are added before any definition takes a pointer to one, since growing the vector
    // moves its strings and would leave earlier pointers dangling.
    for (int i = 0; i < 300; ++i) names.push_back("many.s" + std::to_string(i));
    for (const std::string& n : names) {
        defs.push_back(KorDef_Int(n.c_str(), 0, 0, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr));
    }
    // Registered only when the list is complete, because another push_back could move the
    // definitions.
    KorSettings_Register(defs.data(), (int)defs.size());
    EXPECT_EQ(KorSet_Count(), 256);
    // With the ten settings of kTable already present, 256 - 10 - 1 = 245 is the index of the last
    // new one that fits, and it ends up in slot 255.
    int lastTaken = 256 - before - 1;
    EXPECT_NE(KorSet_Find(names[lastTaken].c_str()), nullptr);
    EXPECT_EQ(KorSet_Find(names[lastTaken + 1].c_str()), nullptr);
    EXPECT_EQ(KorSet_At(0), &kTable[0]);
    EXPECT_EQ(KorSet_At(255), &defs[lastTaken]);
    EXPECT_EQ(KorSet_At(256), nullptr);
    EXPECT_EQ(KorSet_At(-1), nullptr);
}

// Environment overrides apply once a file has been loaded.
class KorSettingsEnv : public KorSettingsTest {
protected:
    // The result is 0 because no settings file exists; the environment is applied all the same.
    // The helper returns void, as ASSERT_EQ requires.
    void Load() { ASSERT_EQ(KorSettings_Load(SettingsPath().c_str()), 0); }
};

TEST_F(KorSettingsEnv, VariableOverridesAndChangeClearsTheMark) {
    KorScopedEnv mode("KOR_TEST_MODE", "windowed");
    Load();
    const KorSettingDef* def = KorSet_Find("test.mode");
    EXPECT_STREQ(KorSet_Str("test.mode"), "windowed");
    EXPECT_EQ(KorSet_IsOverridden(def), 1);
    // A value from the environment is in place from the start, so there is nothing left to apply
    // later.
    EXPECT_EQ(KorSettings_Pending(), 0u);  // the environment raises nothing
    // Steps on from "windowed", the overriding value. Any real change makes the value the
    // program's own and drops the mark.
    KorSet_Step(def, 1);
    EXPECT_EQ(KorSet_IsOverridden(def), 0);
}

TEST_F(KorSettingsEnv, EmptyVariableFallsBackToTheAlias) {
    // A variable that is set but empty counts as not set, so it does not block the alias.
    KorScopedEnv empty("KOR_TEST_CAP", "");
    KorScopedEnv alias("KOR_TEST_CAP_ALIAS", "refresh");
    Load();
    // "refresh" is the first name in the list and stands for the minimum, -1.
    EXPECT_EQ(KorSet_Int("test.cap"), -1);
    EXPECT_EQ(KorSet_IsOverridden(KorSet_Find("test.cap")), 1);
}

// The alias is asked only when the main variable gives nothing, so "refresh" has no effect beside
// "90".
TEST_F(KorSettingsEnv, MainVariableWinsOverTheAlias) {
    KorScopedEnv main("KOR_TEST_CAP", "90");
    KorScopedEnv alias("KOR_TEST_CAP_ALIAS", "refresh");
    Load();
    EXPECT_EQ(KorSet_Int("test.cap"), 90);
}

TEST_F(KorSettingsEnv, RefusedOrEqualValueIsNoOverride) {
    // "maybe" is not a bool and is refused, so the default stays and no mark is set.
    KorScopedEnv bad("KOR_TEST_FLAG", "maybe");
    // 100 is the default already. A value that changes nothing leaves no mark, even though it is
    // valid.
    KorScopedEnv same("KOR_TEST_SPEED", "100");
    Load();
    EXPECT_EQ(KorSet_IsOverridden(KorSet_Find("test.flag")), 0);
    EXPECT_EQ(KorSet_IsOverridden(KorSet_Find("test.speed")), 0);
}

TEST_F(KorSettingsEnv, LaterRegistrationTakesTheEnvironment) {
    KorScopedEnv late("KOR_LATE_VALUE", "7");
    Load();
    static const KorSettingDef lateDef = KorDef_Int("late.value", 1, 0, 10, 1, nullptr, nullptr, 0, nullptr,
                                                    nullptr, nullptr);
    // Registering after the load must look up the environment itself, because the pass made by the
    // load came too early for this setting.
    KorSettings_Register(&lateDef, 1);
    EXPECT_EQ(KorSet_Int("late.value"), 7);
}

}  // namespace
