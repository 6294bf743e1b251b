// The wildlife settings: their table, their display text and their stepping.
#include <cstdio>
#include <cstring>

#include "creatures/wildlife/kor_wildlife.h"
#include "seafloor/sandbox/kor_words.h"

namespace {

// Declares text settings that share one formatter and one stepper, and registers them together
// with the save block. Both callbacks find the setting's row by name through RowOf, and the row
// number decides whether the text is read as a group's percentage or as the density choice.
// Stepping stores a word from kRing or one of the two density words, which the formatter then
// turns into display text.
constexpr KorSettingDef Wild(const char* name, const char* page, const char* label, const char* help) {
    return KorDef_WithStep(
        KorDef_WithFormat(KorDef_String(name, "preset", nullptr, 0, page, label, help), KorWildlife_Fmt),
        KorWildlife_Step);
}

// The eight groups in group order, then the density.
const KorSettingDef s_defs[] = {
    Wild("sandbox.fish", "Sandbox/Animals", "Fish schools",
         "How many small fish: preset, off, or a percentage of the usual number"),
    Wild("sandbox.whales", "Sandbox/Animals", "Whales and dolphins",
         "How many whales, orcas and dolphins: preset, off, or a percentage"),
    Wild("sandbox.sharks", "Sandbox/Animals", "Sharks",
         "How many sharks: preset, off, or a percentage of the usual number"),
    Wild("sandbox.sealife", "Sandbox/Animals", "Other sea life",
         "Rays, turtles, manatees, octopus, squid and more: preset, off, or a percentage"),
    Wild("sandbox.divers", "Sandbox/Animals", "Scuba divers",
         "How many free divers swim around: preset, off, or a percentage"),
    Wild("sandbox.plants", "Sandbox/Decor", "Plants and coral",
         "Coral, high grass, kelp and seaweed on the sea floor: preset, off, or a percentage"),
    Wild("sandbox.seabed", "Sandbox/Decor", "Volcanoes and light",
         "Underwater volcanoes and sun light rays: preset, off, or a percentage"),
    Wild("sandbox.wrecks", "Sandbox/Decor", "Wrecks",
         "Cannons, anchors, bells, plane, boat and ship ruins: preset, off, or a percentage"),
    Wild("sandbox.density", "Sandbox/Animals", "On larger maps",
         "preset: the same number of animals and decor on any map size; more with area: as many per area as "
         "the preset"),
};
// The density row sits right after the group rows, so its index equals the group count. Moving a
// row would make the formatter and the stepper take the wrong one for the density.
const int kDensity = KOR_WILD_GROUPS;
const int kDefs = (int)(sizeof(s_defs) / sizeof(s_defs[0]));

// The ring a group's setting steps through.
const char* const kRing[] = {"preset", "off", "25", "50", "75", "150", "200", "300", "400"};
const int kRingSize = (int)(sizeof(kRing) / sizeof(kRing[0]));

// Compares names, not addresses, so a copy of a table entry is found too. Gives -1 for null or an
// unknown name.
int RowOf(const KorSettingDef* def) {
    if (!def || !def->pszName) return -1;
    for (int k = 0; k < kDefs; ++k) {
        if (strcmp(def->pszName, s_defs[k].pszName) == 0) return k;
    }
    return -1;
}

// Text other than "area", or none at all, counts as the preset. It reads def unchecked, so callers
// run RowOf first.
bool IsArea(const KorSettingDef* def) {
    const char* text = KorSet_Str(def->pszName);
    return text && strcmp(text, "area") == 0;
}

}  // namespace

void KorWildlife_RegisterSettings(void) {
    KorSettings_Register(s_defs, kDefs);
    SaveFile_RegisterExt(KorWildlife_SaveExt());
}

int KorWildlife_Fmt(const KorSettingDef* def, char* buf, int size) {
    if (!buf || size < 1) return 0;
    buf[0] = '\0';
    int k = RowOf(def);
    if (k < 0) return 0;
    if (k == kDensity) {
        KorWords_Copy(buf, size, IsArea(def) ? "More with area" : "Preset (same numbers)");
        return (int)strlen(buf);
    }
    int pct = KorWildlife_PctOf(KorSet_Str(def->pszName));
    if (pct < 0) {
        KorWords_Copy(buf, size, "Preset (100 %)");
    } else if (pct == 0) {
        KorWords_Copy(buf, size, "OFF");
    } else {
        snprintf(buf, (size_t)size, "%d %%", pct);
    }
    return (int)strlen(buf);
}

int KorWildlife_Step(const KorSettingDef* def, int dir) {
    int k = RowOf(def);
    if (k < 0 || dir == 0) return 0;
    // With two choices, either direction switches to the other one.
    if (k == kDensity) return KorSet_SetStr(def->pszName, IsArea(def) ? "preset" : "area");
    int pct = KorWildlife_PctOf(KorSet_Str(def->pszName));
    // A percentage outside the ring leaves this at 0, the "preset" place: from 60, a step up gives
    // "off" and a step down gives "400".
    int at = 0;
    for (int s = 1; s < kRingSize; ++s) {
        if (KorWildlife_PctOf(kRing[s]) == pct) at = s;
    }
    // Adding the ring size keeps the left side of % from going negative: down from 0 is (0 - 1 +
    // 9) % 9 = 8, "400", and up from 8 wraps to 0.
    int next = (at + (dir > 0 ? 1 : -1) + kRingSize) % kRingSize;
    return KorSet_SetStr(def->pszName, kRing[next]);
}
