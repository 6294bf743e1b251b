// The wildlife module's state: the running game's rules, built from the settings at a
// new sandbox game or adopted from a loaded sandbox save, and the rules a save's block
// held until its scenario is known.
#include <cstring>

#include "colony/missions/mission.h"
#include "creatures/wildlife/kor_wildlife.h"
#include "seafloor/map/map_tile.h"
#include "seafloor/sandbox/kor_words.h"

namespace {

// The position in this table is the group number used to index the rules, so the order must match
// the groups of ToRules_GroupOfModel.
const char* const kSettings[KOR_WILD_GROUPS] = {"sandbox.fish",    "sandbox.whales", "sandbox.sharks",
                                                "sandbox.sealife", "sandbox.divers", "sandbox.plants",
                                                "sandbox.seabed",  "sandbox.wrecks"};

// Before any game the rules are reset, as after a mission.
int s_wildRules[KOR_WILD_RULES] = {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0};
int s_active;
// Records the choice of "area" itself; it is set even when the map has the preset's size and no
// pair of areas is stored.
int s_density;
int s_wildPending[KOR_WILD_RULES] = {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0};
int s_pendingSet;
int s_pendingDensity;

void ResetRules(int* rules) {
    for (int g = 0; g < KOR_WILD_GROUPS; ++g) rules[g] = -1;
    rules[KOR_WILD_AREA_NOW] = 0;
    rules[KOR_WILD_AREA_PRESET] = 0;
}

void ResetActive(void) {
    ResetRules(s_wildRules);
    s_active = 0;
    s_density = 0;
}

}  // namespace

// Bad text falls back to the preset instead of failing: "250%" gives 250, while "1001", "-5" and
// "12%%" all give -1.
int KorWildlife_PctOf(const char* text) {
    if (!text || !*text || strcmp(text, "preset") == 0) return -1;
    if (strcmp(text, "off") == 0 || strcmp(text, "none") == 0) return 0;
    int64_t v;
    const char* end;
    if (!KorWords_Int(text, &v, &end)) return -1;
    if (*end == '%') ++end;
    if (*end || v < 0 || v > 1000) return -1;
    return (int)v;
}

void KorWildlife_StartNewGame(int bSandbox) {
    // Both the running and the pending rules are dropped first, so a mission started after a
    // sandbox game inherits nothing.
    ResetActive();
    KorWildlife_ClearPending();
    if (!bSandbox) return;
    int active = 0;
    for (int g = 0; g < KOR_WILD_GROUPS; ++g) {
        s_wildRules[g] = KorWildlife_PctOf(KorSet_Str(kSettings[g]));
        if (s_wildRules[g] != -1) active = 1;
    }
    const char* density = KorSet_Str("sandbox.density");
    if (density && strcmp(density, "area") == 0) {
        s_density = 1;
        const Mission* m = g_SandboxList.pCurrent;
        // Areas are stored only for sizes that are known and differ. A preset of 64 on a map of
        // 128 gives 16384 and 4096, a ratio of 4.
        if (m && m->nMapSize > 0 && g_nMapSize > 0 && m->nMapSize != g_nMapSize) {
            s_wildRules[KOR_WILD_AREA_NOW] = g_nMapSize * g_nMapSize;
            s_wildRules[KOR_WILD_AREA_PRESET] = m->nMapSize * m->nMapSize;
            active = 1;
        }
    }
    s_active = active;
}

void KorWildlife_AfterSelect(int bSandbox) {
    if (bSandbox && s_pendingSet) {
        memcpy(s_wildRules, s_wildPending, sizeof(s_wildRules));
        s_density = s_pendingDensity;
        // Adopted rules count as active even if they change nothing; KorWildlife_Rules filters
        // that case out.
        s_active = 1;
    } else {
        ResetActive();
    }
    // Cleared on both paths, so rules read for one save cannot leak into a later load.
    KorWildlife_ClearPending();
}

// The pointer refers to the module's own array, whose contents change with the next new game or
// load.
const int* KorWildlife_Rules(void) { return s_active && !ToRules_IsDefault(s_wildRules) ? s_wildRules : nullptr; }

const int* KorWildlife_Current(int* pActive, int* pDensity) {
    if (pActive) *pActive = s_active;
    if (pDensity) *pDensity = s_density;
    return s_wildRules;
}

int* KorWildlife_Pending(void) { return s_wildPending; }

void KorWildlife_SetPending(int density) {
    s_pendingSet = 1;
    // Only ever raises the flag; KorWildlife_ClearPending is what lowers it, so a later call with
    // 0 keeps an earlier density.
    if (density) s_pendingDensity = 1;
}

void KorWildlife_ClearPending(void) {
    ResetRules(s_wildPending);
    s_pendingSet = 0;
    s_pendingDensity = 0;
}
