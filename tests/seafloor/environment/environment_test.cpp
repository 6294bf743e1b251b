// The environment overrides: which texts each setting takes, how they read and step on
// the options page, what the queries make of the running game's overrides, and the
// "environment" block with what a save may hold.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "seafloor/environment/kor_environment_local.h"
#include "seafloor/sandbox/option_fixture.h"

namespace {

const SaveExtension* Ext() { return KorEnvironment_SaveExt(); }

// The place of a setting in g_aEnvDefs is also its KOR_ENV_ key, so subtracting pointers gives the
// key. An unknown name gives -1, which callers must rule out before using it.
int KeyOf(const char* setting) {
    const KorSettingDef* def = KorSet_Find(setting);
    return def ? (int)(def - g_aEnvDefs) : -1;
}

// Picks the field that belongs to a key. The wide signed result holds both the plain numbers and
// colours such as 0xFFFFE4B9, which would turn negative in 32 signed bits. The caustic speed comes
// from the default branch.
int64_t FieldOf(int k, const EnvironmentValues& v) {
    switch (k) {
    case KOR_ENV_FOG_START: return v.nFogStart;
    case KOR_ENV_VISIBILITY: return v.nVisibility;
    case KOR_ENV_TIME_OF_DAY: return v.nTimeOfDay;
    case KOR_ENV_DAY_SPEED: return v.nDaySpeed;
    case KOR_ENV_SUN_COLOUR: return v.dwSun;
    case KOR_ENV_AMBIENT_COLOUR: return v.dwAmbient;
    case KOR_ENV_AMBIENT_LEVEL: return v.nAmbientLevel;
    case KOR_ENV_CAUSTIC_SIZE: return v.nCausticSize;
    default: return v.nCausticSpeed;
    }
}

// A setting's text, whether it is taken as an override, and the value it then gives; for a refused
// text the value is not looked at.
struct ParseCase {
    const char* setting;
    const char* text;
    bool taken;
    int64_t value;
};

class EnvParse : public SeafloorOptions, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(EnvParse, takes_whole_values_in_range) {
    const ParseCase& c = GetParam();
    Set(c.setting, c.text);
    int k = KeyOf(c.setting);
    // Must end the check on failure: k is used as a shift count below, and shifting by -1 is
    // undefined.
    ASSERT_GE(k, 0);
    EnvironmentValues rec = {};
    EXPECT_EQ(KorEnvironment_GetValue(k, &rec), c.taken ? 1 : 0);
    // The mask says which fields hold an override, one bit for each key. A refused text must leave
    // it empty, since its field cannot be told from a real 0.
    EXPECT_EQ(rec.nMask, c.taken ? 1u << k : 0u);
    if (c.taken) {
        EXPECT_EQ(FieldOf(k, rec), c.value);
    }
}

// The pairs sit on both sides of a limit, such as fog start 200 and 201. A leading blank and one
// percent sign directly after the number are taken. Colours are packed with full alpha: 10 20 30
// becomes FF 0A 14 1E. Water is stored as 0, which no typed colour can give because its alpha is
// FF.
INSTANTIATE_TEST_SUITE_P(
    Texts, EnvParse,
    ::testing::Values(
        ParseCase{"environment.fog_start", "200", true, 200}, ParseCase{"environment.fog_start", "201", false, 0},
        ParseCase{"environment.fog_start", "-1", false, 0}, ParseCase{"environment.fog_start", "preset", false, 0},
        ParseCase{"environment.visibility", "150%", true, 150}, ParseCase{"environment.visibility", " 150", true, 150},
        ParseCase{"environment.visibility", "150 %", false, 0}, ParseCase{"environment.visibility", "150%%", false, 0},
        ParseCase{"environment.visibility", "19", false, 0}, ParseCase{"environment.visibility", "", false, 0},
        ParseCase{"environment.day_speed", "0", true, 0}, ParseCase{"environment.day_speed", "1001", false, 0},
        ParseCase{"environment.time_of_day", "night", true, 5}, ParseCase{"environment.time_of_day", "Noon", false, 0},
        ParseCase{"environment.sun_colour", "255,228,185", true, 0xFFFFE4B9},
        ParseCase{"environment.sun_colour", "1 2 3 4", false, 0},
        ParseCase{"environment.sun_colour", "256 0 0", false, 0},
        ParseCase{"environment.sun_colour", "water", false, 0},
        ParseCase{"environment.ambient_colour", "water", true, 0},
        ParseCase{"environment.ambient_colour", "10 20 30", true, 0xFF0A141E},
        ParseCase{"environment.ambient_level", "400", true, 400},
        ParseCase{"environment.caustic_size", "24", false, 0}, ParseCase{"environment.caustic_size", "25", true, 25},
        ParseCase{"environment.caustic_speed", "9", false, 0}, ParseCase{"environment.caustic_speed", "10", true, 10}));

struct TextCase {
    const char* setting;
    const char* text;
    const char* shown;
};

class EnvFmt : public SeafloorOptions, public ::testing::WithParamInterface<TextCase> {};

// A text that does not parse is shown just like the preset: "oops" for the visibility reads as 100
// % and does not appear on the page.
TEST_P(EnvFmt, shows_the_value_or_the_preset) {
    Set(GetParam().setting, GetParam().text);
    EXPECT_EQ(Text(GetParam().setting), GetParam().shown);
}

// Colour names are found by value, so "255,228,185" with commas is shown as Warm. A colour without
// a name is spelled out as RGB numbers.
INSTANTIATE_TEST_SUITE_P(
    Texts, EnvFmt,
    ::testing::Values(TextCase{"environment.fog_start", "preset", "Preset (15)"},
                      TextCase{"environment.fog_start", "25", "25"},
                      TextCase{"environment.visibility", "150%", "150 %"},
                      TextCase{"environment.visibility", "oops", "Preset (100 %)"},
                      TextCase{"environment.time_of_day", "Noon", "Preset (day and night)"},
                      TextCase{"environment.time_of_day", "dusk", "Always dusk"},
                      TextCase{"environment.day_speed", "0", "Stopped"},
                      TextCase{"environment.day_speed", "200", "200 %"},
                      TextCase{"environment.sun_colour", "255,228,185", "Warm"},
                      TextCase{"environment.sun_colour", "10 20 30", "RGB 10 20 30"},
                      TextCase{"environment.sun_colour", "preset", "Preset (white)"},
                      TextCase{"environment.ambient_colour", "water", "Water colour"},
                      TextCase{"environment.ambient_colour", "150 150 150", "Dim"},
                      TextCase{"environment.ambient_level", "preset", "Preset (100 %)"},
                      TextCase{"environment.caustic_speed", "400", "400 %"}));

struct StepCase {
    const char* setting;
    const char* from;
    int dir;
    const char* to;
};

class EnvStep : public SeafloorOptions, public ::testing::WithParamInterface<StepCase> {};

// Preset is a stop of its own between the end and the start of a list, so stepping forward from
// the last value or back from the first lands on it.
TEST_P(EnvStep, walks_the_list_and_wraps_through_preset) {
    Set(GetParam().setting, GetParam().from);
    KorSet_Step(KorSet_Find(GetParam().setting), GetParam().dir);
    EXPECT_EQ(Str(GetParam().setting), GetParam().to);
}

// The lists are narrower than what may be typed: fog start goes from 60 to preset although 200 is
// taken. A text that is not in the list still steps somewhere: "1 2 3" goes forward to white and
// "bad" goes back to 300.
INSTANTIATE_TEST_SUITE_P(
    Lists, EnvStep,
    ::testing::Values(StepCase{"environment.sun_colour", "preset", -1, "150 150 150"},
                      StepCase{"environment.sun_colour", "150 150 150", 1, "preset"},
                      StepCase{"environment.sun_colour", "255,228,185", 1, "255 175 115"},  // found by its colour
                      StepCase{"environment.sun_colour", "1 2 3", 1, "255 255 255"},
                      StepCase{"environment.ambient_colour", "preset", 1, "water"},
                      StepCase{"environment.ambient_colour", "water", -1, "preset"},
                      StepCase{"environment.fog_start", "preset", 1, "0"},
                      StepCase{"environment.fog_start", "60", 1, "preset"},
                      StepCase{"environment.visibility", "100", 1, "40"},
                      StepCase{"environment.time_of_day", "noon", 1, "afternoon"},
                      StepCase{"environment.time_of_day", "preset", -1, "night"},
                      StepCase{"environment.day_speed", "400", -1, "200"},
                      StepCase{"environment.caustic_size", "bad", -1, "300"}));

// Sets the settings and starts a sandbox game with them.
class EnvQuery : public SeafloorOptions {
protected:
    // The settings have to be in place before the game starts, because the start turns them into
    // the running overrides. Settings from an earlier Start in the same check stay in force unless
    // they are set again.
    void Start(std::initializer_list<std::pair<const char*, const char*>> settings) {
        for (const auto& s : settings) Set(s.first, s.second);
        KorEnvironment_StartNewGame(1);
    }
};

struct FogCase {
    const char* fog_start;
    const char* visibility;
    float start_in, end_in;
    int changed;
    float start, end;
};

class EnvFog : public EnvQuery, public ::testing::WithParamInterface<FogCase> {};

// The view distance of 180 caps the end at 179. Both distances are changed in place, and the
// result tells whether an override was at work.
TEST_P(EnvFog, keeps_the_end_within_6_and_the_view_and_the_start_below_the_end) {
    const FogCase& c = GetParam();
    g_fEffectsViewDistance = 180.0f;
    Start({{"environment.fog_start", c.fog_start}, {"environment.visibility", c.visibility}});
    float start = c.start_in, end = c.end_in;
    EXPECT_EQ(KorEnv_Fog(&start, &end), c.changed);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
}

// Worked through: 20 % of 20 is 4, lifted to 6, and the start then drops to 6 - 5 = 1. 200 % of
// 165 is 330, cut to 179. A start of 60 with the end at 40 becomes 35. With a preset visibility
// the end of 3 is not lifted, and the start stops at 0 instead of -2.
INSTANTIATE_TEST_SUITE_P(
    Overrides, EnvFog,
    ::testing::Values(FogCase{"preset", "preset", 15, 165, 0, 15, 165},
                      FogCase{"preset", "20", 15, 20, 1, 1, 6},
                      FogCase{"preset", "200", 15, 165, 1, 15, 179},
                      FogCase{"preset", "50", 15, 170, 1, 15, 85},
                      FogCase{"60", "preset", 15, 40, 1, 35, 40},
                      FogCase{"10", "preset", 15, 3, 1, 0, 3}));

// Start and end are limited against each other, so with one of them missing the other is left
// alone and the result is 0, even though an override is set.
TEST_F(EnvQuery, fog_with_a_null_pointer_changes_nothing) {
    Start({{"environment.fog_start", "10"}});
    float v = 15;
    EXPECT_EQ(KorEnv_Fog(&v, nullptr), 0);
    EXPECT_EQ(KorEnv_Fog(nullptr, &v), 0);
    EXPECT_EQ(v, 15);
}

// Before a game is started the angle is left as it came in and the speed factor is 1. Later dusk
// replaces the angle with a fixed 2.7, and the speed is the percentage over 100, so 250 gives 2.5.
TEST_F(EnvQuery, time_of_day_holds_the_sun_and_day_speed_scales_it) {
    float angle = 1.0f;
    KorEnv_TimeOfDay(&angle);
    EXPECT_EQ(angle, 1.0f);
    EXPECT_EQ(KorEnv_DaySpeed(), 1.0f);
    Start({{"environment.time_of_day", "dusk"}, {"environment.day_speed", "0"}});
    KorEnv_TimeOfDay(&angle);
    EXPECT_EQ(angle, 2.7f);
    // A null angle is accepted and has no effect.
    KorEnv_TimeOfDay(nullptr);
    EXPECT_EQ(KorEnv_DaySpeed(), 0.0f);
    Start({{"environment.day_speed", "250"}});
    EXPECT_EQ(KorEnv_DaySpeed(), 2.5f);
}

TEST_F(EnvQuery, sun_colours_tint_by_the_overrides) {
    D3DCOLORVALUE diffuse = {1.0f, 1.0f, 1.0f, 0.5f}, ambient = {0.2f, 0.2f, 0.2f, 1.0f};
    // No game runs yet, so this call must leave both colours alone; the second call below depends
    // on it, as it is given the same two variables again.
    KorEnv_SunColours(&diffuse, &ambient);
    EXPECT_EQ(diffuse.g, 1.0f);
    EXPECT_EQ(ambient.r, 0.2f);

    Start({{"environment.sun_colour", "255 175 115"}, {"environment.ambient_level", "50"}});
    KorEnv_SunColours(&diffuse, &ambient);
    EXPECT_EQ(diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(diffuse.g, 175.0f / 255.0f);
    EXPECT_FLOAT_EQ(diffuse.b, 115.0f / 255.0f);
    // The tint covers red, green and blue; the alpha of 0.5 stays as it was passed in.
    EXPECT_EQ(diffuse.a, 0.5f);
    EXPECT_FLOAT_EQ(ambient.r, 0.1f);  // white at half strength
    EXPECT_FLOAT_EQ(ambient.b, 0.1f);
    EXPECT_EQ(ambient.a, 1.0f);
    KorEnv_SunColours(nullptr, nullptr);
}

// The fog colour is scaled until its largest part is 255. For 20 40 80 hex, that is 32, 64 and
// 128: 32 * 255 / 128 = 63.75 is cut to 63 and 127.5 to 127. Black has no largest part to scale by
// and gives white.
TEST_F(EnvQuery, water_ambient_is_the_fog_colour_at_full_brightness) {
    const struct {
        DWORD fog;
        float r, g, b;
    } cases[] = {{0xFF204080, 63.0f / 255.0f, 127.0f / 255.0f, 1.0f}, {0xFF000000, 1.0f, 1.0f, 1.0f}};
    Start({{"environment.ambient_colour", "water"}});
    for (const auto& c : cases) {
        // Set after the game has started and changed between the rounds, so the fog colour has to
        // be read at each query, not once at the start.
        g_dwFogColor = c.fog;
        // Fresh in each round, because the call writes its result into it.
        D3DCOLORVALUE ambient = {1.0f, 1.0f, 1.0f, 1.0f};
        KorEnv_SunColours(nullptr, &ambient);
        EXPECT_FLOAT_EQ(ambient.r, c.r) << std::hex << c.fog;
        EXPECT_FLOAT_EQ(ambient.g, c.g) << std::hex << c.fog;
        EXPECT_FLOAT_EQ(ambient.b, c.b) << std::hex << c.fog;
    }
}

// A larger size means a smaller scale: 5 / 100 = 0.05 as preset, 5 / 300 = 0.0167 at 300 %. The
// frame time is 50 * 100 / speed in whole milliseconds: 16.67 is cut to 16 at 300 %, and 10 %
// gives 500.
TEST_F(EnvQuery, caustics_scale_and_frame_time) {
    EXPECT_EQ(KorEnv_CausticScale(), 0.05f);
    EXPECT_EQ(KorEnv_CausticFrameMs(), 50);
    Start({{"environment.caustic_size", "300"}, {"environment.caustic_speed", "300"}});
    float scale = KorEnv_CausticScale();
    uint32_t bits;
    // Copies the bits so the scale can be compared exactly; a tolerance would hide a result that
    // differs in the last place.
    memcpy(&bits, &scale, sizeof bits);
    EXPECT_EQ(bits, 0x3C888889u);  // 5.000000074505806 / 300 in single precision
    EXPECT_EQ(KorEnv_CausticFrameMs(), 16);
    Start({{"environment.caustic_speed", "10"}});
    EXPECT_EQ(KorEnv_CausticFrameMs(), 500);
}

// The setting itself stays at 10, but a game started with 0 does not take it up, so the frame time
// is the preset 50 and no block is wanted in the save.
TEST_F(EnvQuery, a_mission_has_no_overrides) {
    Set("environment.caustic_speed", "10");
    KorEnvironment_StartNewGame(0);
    EXPECT_EQ(KorEnv_CausticFrameMs(), 50);
    EXPECT_EQ(Ext()->pfnWanted(KOR_SAVE_KIND_GAME), 0);
}

TEST_F(EnvQuery, environment_block_writes_the_set_overrides_in_key_order) {
    EXPECT_STREQ(Ext()->pszName, "environment");
    EXPECT_EQ(Ext()->nVersion, 1);
    EXPECT_EQ(Ext()->nPlacement, KOR_SAVE_HEAD);
    // Four of the nine keys are set, and the block holds those four. Colours are written as eight
    // hex digits with the alpha, 255 175 115 as FFFFAF73, and water as its word.
    Start({{"environment.fog_start", "25"},
           {"environment.time_of_day", "dusk"},
           {"environment.sun_colour", "255 175 115"},
           {"environment.ambient_colour", "water"}});
    EXPECT_EQ(Ext()->pfnWanted(KOR_SAVE_KIND_MISSION), 1);
    EXPECT_EQ(Written(Ext()), "fog_start 25 time dusk sun FFFFAF73 ambient water");

    // Adds to the settings of the first Start: fog start, time and sun are not repeated here but
    // still appear in the text below, while the ambient colour changes from water to a number.
    Start({{"environment.visibility", "55"},
           {"environment.day_speed", "1000"},
           {"environment.ambient_colour", "10 20 30"},
           {"environment.ambient_level", "0"},
           {"environment.caustic_size", "25"},
           {"environment.caustic_speed", "400"}});
    const std::string all =
        "fog_start 25 visibility 55 time dusk day_speed 1000 sun FFFFAF73 ambient FF0A141E ambient_level 0 "
        "caustic_size 25 caustic_speed 400";
    EXPECT_EQ(Written(Ext()), all);
    // Empties the running overrides first, so that what is written at the end can have come from
    // nothing but the text read back.
    KorEnvironment_StartNewGame(0);
    EXPECT_EQ(Read(Ext(), all), "[EXT_END]\n");  // the end key is left for the save reader
    // Reading leaves the values pending; this call, with 1 for a sandbox game, puts them in force.
    // Writing them again must give the same text.
    KorEnvironment_AfterSelect(1);
    EXPECT_EQ(Written(Ext()), all);
}

// The text of a block and what is written again after it was read. The body is a std::string
// because some cases are built from repeated text.
struct ReadCase {
    const char* name;
    std::string body;
    const char* adopted;
};

class EnvRead : public SeafloorOptions, public ::testing::WithParamInterface<ReadCase> {};

// Reads, adopts and writes again, so the expected text shows the values in their standard form,
// and an empty one means that no pair was kept.
TEST_P(EnvRead, keeps_the_pairs_that_parse) {
    Read(Ext(), GetParam().body);
    KorEnvironment_AfterSelect(1);
    EXPECT_EQ(Written(Ext()), GetParam().adopted);
}

// A bad pair is dropped by itself and the ones after it are still read. Sun and ambient colours
// get full alpha whatever the text holds, so "ambient 0" is black, FF000000, and not water.
// Unknown pairs count towards the limit of 64: after 63 of them one more pair is read, after 64 it
// is not.
INSTANTIATE_TEST_SUITE_P(
    Bodies, EnvRead,
    ::testing::Values(
        ReadCase{"sun_water_is_dropped", "sun water", ""},
        ReadCase{"sun_not_wholly_hex_is_dropped", "sun FFAF73zz ambient 12G", ""},
        ReadCase{"ambient_water", "ambient water", "ambient water"},
        ReadCase{"hex_alpha_is_ignored", "sun 00FFE4B9 ambient 0", "sun FFFFE4B9 ambient FF000000"},
        ReadCase{"out_of_range_is_dropped", "visibility 250 caustic_size 10 fog_start 200", "fog_start 200"},
        ReadCase{"per_cent_sign_is_taken", "visibility 150%", "visibility 150"},
        ReadCase{"time_in_lower_case_only", "time Noon time noon", "time noon"},
        ReadCase{"unknown_word_skips_its_pair", "bogus 1 fog_start 5", "fog_start 5"},
        ReadCase{"key_without_value_ends", "fog_start 5 visibility", "fog_start 5"},
        ReadCase{"longer_word_is_skipped_whole", std::string(64, 'x') + " 1 fog_start 5", "fog_start 5"},
        ReadCase{"the_64th_pair_is_read", RepeatText("bogus 1 ", 63) + "fog_start 5", "fog_start 5"},
        ReadCase{"the_65th_pair_is_not", RepeatText("bogus 1 ", 64) + "fog_start 5", ""}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Choosing with 0 throws the values read from the save away instead of keeping them for later, so
// the second choice, with 1, finds nothing to adopt.
TEST_F(SeafloorOptions, a_mission_save_runs_with_the_presets) {
    Read(Ext(), "fog_start 5 caustic_speed 10");
    KorEnvironment_AfterSelect(0);
    EXPECT_EQ(KorEnv_CausticFrameMs(), 50);
    float start = 15, end = 100;
    EXPECT_EQ(KorEnv_Fog(&start, &end), 0);
    KorEnvironment_AfterSelect(1);  // nothing pending is left
    EXPECT_EQ(Ext()->pfnWanted(KOR_SAVE_KIND_GAME), 0);
}

TEST_F(SeafloorOptions, a_save_without_the_environment_block_has_no_overrides) {
    Set("environment.fog_start", "5");
    KorEnvironment_StartNewGame(1);
    // Stands for loading a save in which the block does not occur: the reset runs but no read
    // follows. The fog start of the game begun above must not carry over into the loaded one.
    Ext()->pfnReset(KOR_SAVE_KIND_GAME);
    KorEnvironment_AfterSelect(1);
    EXPECT_EQ(Ext()->pfnWanted(KOR_SAVE_KIND_GAME), 0);
}

}  // namespace
