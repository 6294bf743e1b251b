// The environment settings' table.
#include "platform/runtime/kor_settings.h"
#include "seafloor/environment/kor_environment.h"

namespace {

// Row number = the bit of the override in the environment's mask.
const KorSettingDef s_defs[] = {
    KorDef_String("environment.fog_start", "preset", nullptr, 0, "Sandbox/Water", "Fog starts at",
                  "Distance at which the water starts to haze: preset (15) or 0 to 200"),
    KorDef_String("environment.visibility", "preset", nullptr, 0, "Sandbox/Water", "Visibility",
                  "How far one sees before the fog is complete, in % of the preset's: 20 to 200"),
    KorDef_String("environment.time_of_day", "preset", nullptr, 0, "Sandbox/Light", "Time of day",
                  "preset (day and night pass), or always dawn, morning, noon, afternoon, dusk or "
                  "night"),
    KorDef_String("environment.day_speed", "preset", nullptr, 0, "Sandbox/Light", "Day length",
                  "Speed of the day and night cycle in %: preset (100) or 0 (stopped) to 1000"),
    KorDef_String("environment.sun_colour", "preset", nullptr, 0, "Sandbox/Light", "Sunlight",
                  "Colour of the sunlight, as r g b: preset (white) or a tint"),
    KorDef_String("environment.ambient_colour", "preset", nullptr, 0, "Sandbox/Light", "Ambient light",
                  "Colour of the light from all sides: preset (white), water (the water colour) "
                  "or a tint"),
    KorDef_String("environment.ambient_level", "preset", nullptr, 0, "Sandbox/Light", "Ambient level",
                  "Strength of the light from all sides in %: preset (100) or 0 to 400"),
    KorDef_String("environment.caustic_size", "preset", nullptr, 0, "Sandbox/Water", "Light pattern size",
                  "Size of the light pattern on the sea floor in %: preset (100) or 25 to 400"),
    KorDef_String("environment.caustic_speed", "preset", nullptr, 0, "Sandbox/Water", "Light pattern speed",
                  "Speed of the light pattern in %: preset (100) or 10 to 400"),
};

}  // namespace

void KorEnvironment_RegisterSettings(void) { KorSettings_Register(s_defs, 9); }
