// The outer settings' table.
#include "platform/runtime/kor_settings.h"
#include "seafloor/outer/kor_outer.h"

namespace {

// Describes the two on/off graphics settings of the outer land and registers them as one table;
// the count comes from the array itself, so an added row is registered with no other change.
const KorSettingDef s_defs[] = {
    KorDef_Bool("graphics.outer_terrain", true, nullptr, 0, "View", "Land outside the map",
                "Hills past the map's edge in the map's own textures; off: the original's flat "
                "ground"),
    KorDef_Bool("graphics.outer_decor", true, nullptr, 0, "View", "Decor outside the map",
                "Plants, coral, volcanoes and wrecks on the land past the map's edge"),
};

}  // namespace

void KorOuter_RegisterSettings(void) { KorSettings_Register(s_defs, (int)(sizeof s_defs / sizeof s_defs[0])); }
