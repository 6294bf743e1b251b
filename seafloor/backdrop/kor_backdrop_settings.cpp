// The backdrop settings' table.
#include "platform/runtime/kor_settings.h"
#include "seafloor/backdrop/kor_backdrop.h"

namespace {

// Defines two on/off settings for the backdrop pictures and hands them to the settings registry as
// one table.
const KorSettingDef s_defs[] = {
    KorDef_Bool("graphics.backdrop", true, nullptr, 0, "View", "Backdrops",
                "Pictures beyond the fog (backdrops\\backdrops.txt in the game folder); off: the "
                "plain fog colour"),
    KorDef_Bool("graphics.backdrop_over_map", false, nullptr, 0, "View", "Backdrops over the map",
                "Off: the map's own ground beyond the fog end draws (fogged) in front of the "
                "pictures; on: the pictures hide it, as they hide the land outside the map"),
};

}  // namespace

// The count is computed from the array, so a row added to the table is registered without a change
// here.
void KorBackdrop_RegisterSettings(void) { KorSettings_Register(s_defs, (int)(sizeof s_defs / sizeof s_defs[0])); }
