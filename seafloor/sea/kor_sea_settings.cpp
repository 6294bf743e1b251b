// The sea height setting.
#include <cstdio>

#include "platform/runtime/kor_settings.h"
#include "seafloor/sea/kor_sea.h"

namespace {

// "120 (+43 levels)": how many terrain levels of room the height adds.
int fmt_sea(const KorSettingDef* def, char* buf, int size) {
    int v = KorSet_Int(def->pszName);
    // The cast drops the fraction, so only whole levels count: 120 gives 70 / 1.6 = 43.75, shown
    // as +43.
    if (v > 50) return snprintf(buf, (size_t)size, "%d (+%d levels)", v, (int)((v - 50) / 1.6));
    return snprintf(buf, (size_t)size, "%d (original)", v);
}

// The 50 and 200 here match the limits KorSea_StartNewGame clamps to, so a wider range needs both
// places changed.
const KorSettingDef s_seaSetting[] = {
    KorDef_WithFormat(
        KorDef_Int("sandbox.sea_height", 50, 50, 200, 10, nullptr, nullptr, 0, "Sandbox/Terrain", "Sea height",
                   "Height of the sea surface in a new sandbox game, in world units (a terrain level is "
                   "1.6); 50 is the original. Higher leaves room for taller terrain and lets the camera "
                   "rise with it. A saved game keeps its own"),
        fmt_sea),
};

}  // namespace

// The 1 is the number of entries in s_seaSetting and has to follow the table.
void KorSea_Register(void) { KorSettings_Register(s_seaSetting, 1); }
