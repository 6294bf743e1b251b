// The ground settings' table.
#include "platform/runtime/kor_settings.h"
#include "seafloor/ground/kor_ground.h"
#include "seafloor/ground/kor_ground_local.h"

namespace {

// Backs the three graphics options of the ground with static integer flags and hands their table
// to the settings registry in a single call, each option off by default.
int s_bTrueShading = 0;       // graphics.terrain_shading
int s_bCausticWeighting = 0;  // graphics.terrain_caustics
int s_bRockAndSilt = 0;       // graphics.terrain_layers

// The terrain's normals follow at the next frame.
void shading_changed(const KorSettingDef*) { kor_ground::g_ground.bNormalsDirty = true; }

// Each entry points at its flag, so the flags need static lifetime. Only slope shading has a
// change callback, because its effect is baked into the terrain normals, which must be rebuilt
// after a switch.
const KorSettingDef s_defs[] = {
    KorDef_WithChanged(KorDef_Bool("graphics.terrain_shading", false, &s_bTrueShading, 0, "View", "Slope shading",
                                   "The ground is lit by the true angle of its slopes; off: the original's "
                                   "rougher shading"),
                       shading_changed),
    KorDef_Bool("graphics.terrain_caustics", false, &s_bCausticWeighting, 0, "View", "Caustics follow the terrain",
                "The light pattern on the ground fades on steep faces and in deep water"),
    KorDef_Bool("graphics.terrain_layers", false, &s_bRockAndSilt, 0, "View", "Rock and silt",
                "Rock on slopes and darker silt in hollows, blended over the ground"),
};

}  // namespace

void KorGround_RegisterSettings(void) { KorSettings_Register(s_defs, (int)(sizeof s_defs / sizeof s_defs[0])); }
