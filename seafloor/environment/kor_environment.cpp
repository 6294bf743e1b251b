// The environment overrides of the running game: the key table, the parsing of a
// value, and the overrides made at a new game and adopted from a save.
#include <cstring>

#include "seafloor/environment/kor_environment_local.h"
#include "seafloor/sandbox/kor_words.h"

// Holds two sets of overrides, the running game's and one waiting from a save, and turns text into
// their fields. Settings and saves both go through KorEnvironment_Parse, which sets a field
// together with its mask bit, so a clear bit means the preset applies. A new game clears both sets
// and, in a sandbox, fills the current one from the settings. A save's block must be read before
// KorEnvironment_AfterSelect runs, as that call adopts or drops the pending set and then empties
// it.
EnvironmentValues g_EnvCurrent = {};
EnvironmentValues g_EnvPending = {};

namespace {

// Stepping offers just these values, while typed text may be any number in the key's range. The
// preset's own number (15 here, 100 in the per cent lists) is absent because stepping reaches it
// through its "preset" slot.
const int kFogStartSteps[] = {0, 5, 10, 25, 40, 60};
const int kVisibilitySteps[] = {40, 55, 70, 85, 110};
const int kDaySpeedSteps[] = {0, 25, 50, 200, 400};
const int kAmbientLevelSteps[] = {0, 50, 75, 150, 200, 300};
const int kCausticSizeSteps[] = {50, 75, 150, 200, 300};
const int kCausticSpeedSteps[] = {25, 50, 75, 150, 200, 300};

}  // namespace

#define KOR_ENV_STEPS(a) a, (int)(sizeof a / sizeof a[0])

// Rows keep the order of the KOR_ENV_ enum, because a row's number is also its mask bit and its
// row in g_aEnvDefs.
const KorEnvKey g_aEnvKeys[KOR_ENV_KEYS] = {
    {"fog_start", KOR_ENV_INTEGER, 0, 200, "Preset (15)", KOR_ENV_STEPS(kFogStartSteps)},
    {"visibility", KOR_ENV_INTEGER, 20, 200, "Preset (100 %)", KOR_ENV_STEPS(kVisibilitySteps)},
    {"time", KOR_ENV_TIME, 0, 0, "Preset (day and night)", nullptr, 0},
    {"day_speed", KOR_ENV_INTEGER, 0, 1000, "Preset (100 %)", KOR_ENV_STEPS(kDaySpeedSteps)},
    {"sun", KOR_ENV_SUN, 0, 0, "Preset (white)", nullptr, 0},
    {"ambient", KOR_ENV_AMBIENT, 0, 0, "Preset (white)", nullptr, 0},
    {"ambient_level", KOR_ENV_INTEGER, 0, 400, "Preset (100 %)", KOR_ENV_STEPS(kAmbientLevelSteps)},
    {"caustic_size", KOR_ENV_INTEGER, 25, 400, "Preset (100 %)", KOR_ENV_STEPS(kCausticSizeSteps)},
    {"caustic_speed", KOR_ENV_INTEGER, 10, 400, "Preset (100 %)", KOR_ENV_STEPS(kCausticSpeedSteps)},
};

const char* const g_apszEnvTime[6] = {"dawn", "morning", "noon", "afternoon", "dusk", "night"};
const float g_afEnvTimeAngle[6] = {0.45f, 0.9f, 1.575f, 2.25f, 2.7f, 4.5f};

const KorEnvTint g_aEnvTints[10] = {
    {"255 255 255", "White"}, {"255 228 185", "Warm"},  {"255 175 115", "Sunset"},
    {"190 215 255", "Cool"},  {"160 235 255", "Ice"},   {"170 255 200", "Green"},
    {"150 230 220", "Teal"},  {"255 150 140", "Red"},   {"210 175 255", "Violet"},
    {"150 150 150", "Dim"},
};

// A new integer key needs a case here, since KorEnvironment_Parse writes through the result for
// that kind without testing it for null.
int32_t* KorEnvironment_Field(EnvironmentValues* rec, int k) {
    switch (k) {
    case KOR_ENV_FOG_START:
        return &rec->nFogStart;
    case KOR_ENV_VISIBILITY:
        return &rec->nVisibility;
    case KOR_ENV_TIME_OF_DAY:
        return &rec->nTimeOfDay;
    case KOR_ENV_DAY_SPEED:
        return &rec->nDaySpeed;
    case KOR_ENV_AMBIENT_LEVEL:
        return &rec->nAmbientLevel;
    case KOR_ENV_CAUSTIC_SIZE:
        return &rec->nCausticSize;
    case KOR_ENV_CAUSTIC_SPEED:
        return &rec->nCausticSpeed;
    default:
        return nullptr;  // the colours are unsigned fields
    }
}

int KorEnvironment_Parse(int k, const char* text, EnvironmentValues* rec) {
    if (k < 0 || k >= KOR_ENV_KEYS || !text || !rec) return 0;
    const KorEnvKey& key = g_aEnvKeys[k];
    switch (key.nKind) {
    case KOR_ENV_INTEGER: {
        // A number with at most one "%" right after it: "150%" and " 150" are 150.
        int64_t v;
        const char* end;
        if (!KorWords_Int(text, &v, &end)) return 0;
        if (*end == '%') ++end;
        // The range is tested in 64 bits before narrowing, so 4294967396 is refused as a
        // visibility instead of wrapping to 100. A second "%" or other trailing text also fails.
        if (*end || v < key.nLow || v > key.nHigh) return 0;
        *KorEnvironment_Field(rec, k) = (int32_t)v;
        break;
    }
    case KOR_ENV_TIME: {
        int t = 0;
        while (t < 6 && strcmp(text, g_apszEnvTime[t]) != 0) ++t;
        if (t == 6) return 0;
        rec->nTimeOfDay = t;
        break;
    }
    case KOR_ENV_SUN:
        if (!KorWords_Colour(text, &rec->dwSun)) return 0;
        break;
    default:
        if (strcmp(text, "water") == 0) {
            // Zero can stand for the water colour because a parsed colour has its alpha byte set:
            // black is 0xFF000000, not 0.
            rec->dwAmbient = 0;
        } else if (!KorWords_Colour(text, &rec->dwAmbient)) {
            return 0;
        }
        break;
    }
    rec->nMask |= 1u << k;
    return 1;
}

int KorEnvironment_GetValue(int key, EnvironmentValues* rec) {
    if (key < 0 || key >= KOR_ENV_KEYS || !rec) return 0;
    const char* text = KorSet_Str(g_aEnvDefs[key].pszName);
    if (!text[0] || strcmp(text, "preset") == 0) return 0;
    return KorEnvironment_Parse(key, text, rec);
}

void KorEnvironment_StartNewGame(int bSandbox) {
    g_EnvCurrent = EnvironmentValues{};
    g_EnvPending = EnvironmentValues{};
    if (!bSandbox) return;
    // The result is ignored on purpose: a setting that is "preset" or does not parse leaves its
    // bit clear and the game keeps that preset.
    for (int k = 0; k < KOR_ENV_KEYS; ++k) KorEnvironment_GetValue(k, &g_EnvCurrent);
}

void KorEnvironment_AfterSelect(int bSandbox) {
    g_EnvCurrent = bSandbox ? g_EnvPending : EnvironmentValues{};
    g_EnvPending = EnvironmentValues{};
}
