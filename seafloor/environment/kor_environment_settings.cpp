// The environment settings: their table, their display text and their stepping.
#include <cstdio>
#include <cstring>

#include "platform/runtime/kor_settings.h"
#include "seafloor/environment/kor_environment_local.h"
#include "seafloor/sandbox/kor_words.h"

namespace {

// Every override is a string setting with the module's text and stepping.
constexpr KorSettingDef Override(const char* name, const char* page, const char* label, const char* help) {
    // The string setting is wrapped twice, first with the display function and then with the
    // stepping function; both find their row again by the definition's name.
    return KorDef_WithStep(
        KorDef_WithFormat(KorDef_String(name, "preset", nullptr, 0, page, label, help), KorEnvironment_Fmt),
        KorEnvironment_Step);
}

}  // namespace

// Row number = the bit of the override in the environment's mask.
const KorSettingDef g_aEnvDefs[KOR_ENV_KEYS] = {
    Override("environment.fog_start", "Sandbox/Water", "Fog starts at",
             "Distance at which the water starts to haze: preset (15) or 0 to 200"),
    Override("environment.visibility", "Sandbox/Water", "Visibility",
             "How far one sees before the fog is complete, in % of the preset's: 20 to 200"),
    Override("environment.time_of_day", "Sandbox/Light", "Time of day",
             "preset (day and night pass), or always dawn, morning, noon, afternoon, dusk or "
             "night"),
    Override("environment.day_speed", "Sandbox/Light", "Day length",
             "Speed of the day and night cycle in %: preset (100) or 0 (stopped) to 1000"),
    Override("environment.sun_colour", "Sandbox/Light", "Sunlight",
             "Colour of the sunlight, as r g b: preset (white) or a tint"),
    Override("environment.ambient_colour", "Sandbox/Light", "Ambient light",
             "Colour of the light from all sides: preset (white), water (the water colour) "
             "or a tint"),
    Override("environment.ambient_level", "Sandbox/Light", "Ambient level",
             "Strength of the light from all sides in %: preset (100) or 0 to 400"),
    Override("environment.caustic_size", "Sandbox/Water", "Light pattern size",
             "Size of the light pattern on the sea floor in %: preset (100) or 25 to 400"),
    Override("environment.caustic_speed", "Sandbox/Water", "Light pattern speed",
             "Speed of the light pattern in %: preset (100) or 10 to 400"),
};

namespace {

// The display text of a colour: its tint's name, else "RGB r g b".
void ColourText(uint32_t colour, char* buf, int size) {
    char text[16];
    KorWords_ColourText(colour, text, sizeof text);
    for (const KorEnvTint& t : g_aEnvTints) {
        // Tints are matched by text, so the table must spell its colours just as
        // KorWords_ColourText does: 0xFFFFE4B9 becomes "255 228 185" and shows as "Warm".
        if (strcmp(t.pszText, text) == 0) {
            KorWords_Copy(buf, size, t.pszName);
            return;
        }
    }
    snprintf(buf, (size_t)size, "RGB %s", text);
}

int KeyOf(const KorSettingDef* def) {
    if (!def || !def->pszName) return -1;
    for (int k = 0; k < KOR_ENV_KEYS; ++k) {
        // Compares names rather than addresses, so a copy of a definition still finds its row. The
        // -1 for a foreign definition makes both callers return 0.
        if (strcmp(def->pszName, g_aEnvDefs[k].pszName) == 0) return k;
    }
    return -1;
}

}  // namespace

void KorEnvironment_RegisterSettings(void) { KorSettings_Register(g_aEnvDefs, KOR_ENV_KEYS); }

int KorEnvironment_Fmt(const KorSettingDef* def, char* buf, int size) {
    if (!buf || size < 1) return 0;
    buf[0] = '\0';
    int k = KeyOf(def);
    if (k < 0) return 0;
    EnvironmentValues rec = {};
    // The text comes from the stored setting, not from the running game's overrides, so it shows
    // what the next sandbox game would start with. A setting that does not parse is shown as the
    // preset.
    if (!KorEnvironment_GetValue(k, &rec)) {
        KorWords_Copy(buf, size, g_aEnvKeys[k].pszPreset);
    } else if (k == KOR_ENV_FOG_START) {
        snprintf(buf, (size_t)size, "%d", (int)rec.nFogStart);
    } else if (k == KOR_ENV_TIME_OF_DAY) {
        // The index needs no check here, because the parser stores just 0 to 5.
        snprintf(buf, (size_t)size, "Always %s", g_apszEnvTime[rec.nTimeOfDay]);
    } else if (k == KOR_ENV_DAY_SPEED && rec.nDaySpeed == 0) {
        KorWords_Copy(buf, size, "Stopped");
    } else if (k == KOR_ENV_SUN_COLOUR) {
        ColourText(rec.dwSun, buf, size);
    } else if (k == KOR_ENV_AMBIENT_COLOUR) {
        if (rec.dwAmbient == 0) {
            KorWords_Copy(buf, size, "Water colour");
        } else {
            ColourText(rec.dwAmbient, buf, size);
        }
    } else {
        // Visibility, the ambient level, both caustic keys and a nonzero day speed end here; all
        // are integer keys, so the field pointer is not null.
        snprintf(buf, (size_t)size, "%d %%", (int)*KorEnvironment_Field(&rec, k));
    }
    // Measured after the copy, so a text cut to fit the buffer returns its shortened length.
    return (int)strlen(buf);
}

int KorEnvironment_Step(const KorSettingDef* def, int dir) {
    int k = KeyOf(def);
    if (k < 0 || dir == 0) return 0;
    // Larger steps are reduced to one slot, which the wrap at the end relies on.
    dir = dir > 0 ? 1 : -1;
    const KorEnvKey& key = g_aEnvKeys[k];
    // Slot 0 is "preset", then the key's step list.
    char slots[1 + 11][16];
    // The ambient colour fills the array completely: "preset", "water" and ten tints make 12
    // slots. Another tint or a longer step list needs the array enlarged with it.
    int count = 0;
    KorWords_Copy(slots[count++], sizeof slots[0], "preset");
    if (key.nKind == KOR_ENV_INTEGER) {
        for (int s = 0; s < key.nSteps; ++s) snprintf(slots[count++], sizeof slots[0], "%d", key.pnSteps[s]);
    } else if (key.nKind == KOR_ENV_TIME) {
        for (const char* t : g_apszEnvTime) KorWords_Copy(slots[count++], sizeof slots[0], t);
    } else {
        if (key.nKind == KOR_ENV_AMBIENT) KorWords_Copy(slots[count++], sizeof slots[0], "water");
        for (const KorEnvTint& t : g_aEnvTints) KorWords_Copy(slots[count++], sizeof slots[0], t.pszText);
    }
    const char* current = KorSet_Str(def->pszName);
    // Slot 0 also stands for an empty text and for a value outside the list. A visibility of "90"
    // therefore steps forward to "40" and back to "110", not to its numeric neighbours.
    int found = 0;
    for (int s = 1; s < count && !found; ++s) {
        if (strcmp(slots[s], current) == 0) found = s;
    }
    // A colour typed in another form ("255,228,185") still finds its tint.
    uint32_t colour;
    bool isColour = key.nKind == KOR_ENV_SUN || key.nKind == KOR_ENV_AMBIENT;
    if (!found && isColour && current[0] && strcmp(current, "preset") != 0 && KorWords_Colour(current, &colour)) {
        for (int s = 1; s < count && !found; ++s) {
            uint32_t c;
            if (KorWords_Colour(slots[s], &c) && c == colour) found = s;
        }
    }
    // Adding count keeps the remainder from going negative: with six visibility slots, stepping
    // back from "preset" gives (0 - 1 + 6) % 6 = 5, which is "110".
    int next = (found + dir + count) % count;
    return KorSet_SetStr(def->pszName, slots[next]);
}
