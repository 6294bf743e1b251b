// The rules switch: "original" reproduces the shipped game, "fixed" its corrected rules.
#include <cstdio>

#include "platform/runtime/kor_runtime.h"
#include "platform/runtime/kor_settings.h"

// Binds g_bFixedRules to one choice setting, so the registry writes this flag directly and there
// is no second copy to keep in step.
int g_bFixedRules = 0;

namespace {

// The position is the stored value, so reordering these names would swap the rules; the null ends
// the list.
const char* const kRules[] = {"original", "fixed", nullptr};

int fmt_rules(const KorSettingDef*, char* buf, int size) {
    return snprintf(buf, (size_t)size, "%s", g_bFixedRules ? "Bug-fixed" : "Original");
}

const KorSettingDef s_rules[] = {
    KorDef_WithFormat(KorDef_Choice("game.rules", 0, kRules, &g_bFixedRules, 0, "Game", "Game rules",
                                    "Original: as shipped. Bug-fixed: loans, months, bonuses, "
                                    "terraforming and attacks corrected"),
                      fmt_rules),
};

}  // namespace

void KorRules_RegisterSettings(void) { KorSettings_Register(s_rules, 1); }
