// The sandbox settings: their table, their display text and their stepping.
#include <cstdio>
#include <cstring>

#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/sandbox/kor_sandbox_local.h"
#include "seafloor/sandbox/kor_words.h"

#define KOR_SANDBOX_SLOTS 64  // values of one step list, "preset" first
#define KOR_SANDBOX_SLOT 24   // a slot keeps at most 23 characters

namespace {

// Every sandbox option is a string setting with the module's text and stepping.
constexpr KorSettingDef Option(const char* name, const char* dflt, unsigned flags, const char* page,
                               const char* label, const char* help) {
    // Both callbacks receive only the definition and find their row again by its name through
    // KorSandbox_SettingIndex. They therefore serve all the rows, but a definition whose name is
    // not in g_aSandboxDefs gets no text and no step.
    return KorDef_WithStep(KorDef_WithFormat(KorDef_String(name, dflt, nullptr, flags, page, label, help),
                                             KorSandbox_Fmt),
                           KorSandbox_Step);
}

}  // namespace

// Row number = the bit of the option in the sandbox's mask.
const KorSettingDef g_aSandboxDefs[KOR_SANDBOX_SETTINGS] = {
    Option("sandbox.map_size", "preset", 0, "Sandbox/Map", "Map size",
           "Tiles a side: preset or 25 to 254. Animals and decor keep their number unless "
           "On larger maps is More with area"),
    Option("sandbox.funds", "preset", 0, "Sandbox/Map", "Starting funds",
           "Money at the start: preset or an amount"),
    Option("sandbox.deposits", "preset", 0, "Sandbox/Map", "Deposits",
           "How many resource deposits the map gets: preset (normal), scarce to plentiful"),
    Option("sandbox.seed", "random", KOR_SETF_TYPED, "Sandbox/Map", "Map seed",
           "Random, or a number: the same seed and size give the same map. Plus and minus "
           "step it; click the box to type one"),
    Option("sandbox.wildlife", "preset", 0, "Sandbox/Animals", "Wildlife",
           "The kind of water, which decides the animals and plants that live on the map: "
           "preset, or one of fourteen from polar sea to ship graveyard (in the file: a "
           "depth, 0 to 124)"),
    Option("sandbox.land", "preset", 0, "Sandbox/Terrain", "Sea floor",
           "The look of the sea floor: the preset's own, or that of another place. Point "
           "here to see it"),
    Option("sandbox.caustics", "preset", 0, "Sandbox/Water", "Light patterns",
           "The moving light on the sea floor: preset or one of twelve patterns"),
    Option("sandbox.surface", "preset", 0, "Sandbox/Water", "Water surface",
           "Texture of the water surface overhead: preset or a set"),
    Option("sandbox.fog", "preset", 0, "Sandbox/Water", "Water colour",
           "Fog colour of the water, as r g b: preset or a preset's colour"),
    Option("sandbox.terrain", "preset", 0, "Sandbox/Terrain", "Terrain",
           "Shape of the sea floor: preset (the original hills) or one of twelve others. "
           "Click the picture to see them all"),
    Option("sandbox.relief", "preset", 0, "Sandbox/Terrain", "Relief",
           "How high the terrain rises, flat to extreme. Only for the new terrain shapes, "
           "not the original"),
    Option("sandbox.deposit_layout", "preset", 0, "Sandbox/Map", "Deposit layout",
           "Where gold, pearls and oil lie: preset (the original rule), or following the "
           "terrain: gold on slopes, pearls on level ground, oil at the shallowest and "
           "deepest ground"),
    Option("sandbox.terrain_edge", "preset", 0, "Sandbox/Terrain", "Map edge",
           "Only for the new terrain shapes: preset (a level border round the map), or the "
           "shape right to the edge with a shallow dip just outside it"),
};

namespace {

// The list a step walks: slot 0 "preset", then the values of the option.
struct StepList {
    // The slots hold copies, so the list stays valid when the water colour table is built again
    // while a step is under way.
    char aszSlot[KOR_SANDBOX_SLOTS][KOR_SANDBOX_SLOT];
    int nCount = 0;

    void Add(const char* text) {
        // Entries beyond the last slot are dropped without notice. The map size list takes 35
        // slots: "preset", 20 sizes in fives, 13 in tens and 254.
        if (nCount < KOR_SANDBOX_SLOTS) KorWords_Copy(aszSlot[nCount++], KOR_SANDBOX_SLOT, text);
    }
    // Numbers are kept as plain digits, because the finished list is compared with the setting's
    // text.
    void AddNumber(int v) {
        char text[16];
        snprintf(text, sizeof text, "%d", v);
        Add(text);
    }
};

// The seed steps by one from a number, and leaves "random" in either direction
// for the last map's seed (or a number from the clock before the first map).
int StepSeed(int dir) {
    const char* name = g_aSandboxDefs[KOR_SB_SEED].pszName;
    SandboxValues rec = {};
    // Stays "random" unless a number replaces it below, which is how a step past either end of the
    // seed range leaves the numbers.
    char text[16] = "random";
    if (KorSandbox_GetValue(KOR_SB_SEED, &rec)) {
        uint32_t b = rec.nSeed;
        // Down from 2 gives 1, and down from 1 or 0 gives "random". Up from 4294967295 also gives
        // "random", since adding one would wrap to 0.
        if (dir < 0 ? b > 1 : b != 0xFFFFFFFFu) snprintf(text, sizeof text, "%u", dir < 0 ? b - 1 : b + 1);
    } else {
        // Stepping off "random" fixes the seed the last map was made with, so that map can be had
        // again.
        uint32_t v = g_nSandboxLastSeed;
        // The multiplication and shift spread clock readings that lie close together. The
        // remainder plus one keeps the seed between 1 and 1000000, never 0.
        if (!g_bSandboxHaveLast) v = ((KorClock_Ms() * 0x9E3779B1u) >> 12) % 1000000u + 1u;
        snprintf(text, sizeof text, "%u", v);
    }
    return KorSet_SetStr(name, text);
}

}  // namespace

void KorSandbox_RegisterSettings(void) { KorSettings_Register(g_aSandboxDefs, KOR_SANDBOX_SETTINGS); }

// Gives the player's own value as it is, "Random" for a seed without a number, and "Preset (...)"
// with the value the preset stands for: an untouched relief reads "Preset (normal)". Plain
// "Preset" is left for when that value is not known, as when no scenario is current. A setting
// whose text cannot be read is shown as the preset too.
int KorSandbox_Fmt(const KorSettingDef* def, char* buf, int size) {
    if (!buf || size < 1) return 0;
    buf[0] = '\0';
    int i = def ? KorSandbox_SettingIndex(def->pszName) : -1;
    if (i < 0) return 0;
    SandboxValues rec = {};
    if (KorSandbox_GetValue(i, &rec)) {
        KorSandbox_ValueText(i, &rec, buf, size);
    } else if (i == KOR_SB_SEED) {
        KorWords_Copy(buf, size, "Random");
    } else if (KorSandbox_PresetValue(i, &rec)) {
        // The value needs its own buffer, because snprintf may not read from the buffer it is
        // writing.
        char value[KOR_SETTING_TEXT];
        KorSandbox_ValueText(i, &rec, value, sizeof value);
        snprintf(buf, (size_t)size, "Preset (%s)", value);
    } else {
        KorWords_Copy(buf, size, "Preset");
    }
    // Measures what is really in the buffer; snprintf's own result would be too long after a cut.
    return (int)strlen(buf);
}

// Builds the list of values for the option, finds the current text in it and stores the neighbour
// in the direction of dir. The list is a ring with "preset" between its last and first values.
int KorSandbox_Step(const KorSettingDef* def, int dir) {
    int i = def ? KorSandbox_SettingIndex(def->pszName) : -1;
    if (i < 0 || dir == 0) return 0;
    // Any size of dir counts as one step, which the wrap-around sum at the end depends on.
    dir = dir > 0 ? 1 : -1;
    // The seed has far too many values for a list, so it is stepped by arithmetic.
    if (i == KOR_SB_SEED) return StepSeed(dir);
    const char* name = g_aSandboxDefs[i].pszName;
    char current[KOR_SETTING_TEXT];
    // A copy, because the wildlife case rewrites it before the search.
    KorWords_Copy(current, sizeof current, KorSet_Str(name));
    StepList list;
    list.Add("preset");
    switch (i) {
    case KOR_SB_SIZE:
        for (int v = 25; v <= 120; v += 5) list.AddNumber(v);
        for (int v = 130; v <= 250; v += 10) list.AddNumber(v);
        // Added by hand, because steps of ten end at 250 and the largest size would be out of
        // reach.
        list.AddNumber(254);
        break;
    case KOR_SB_FUNDS:
        for (int v : g_anSandboxFunds) list.AddNumber(v);
        break;
    case KOR_SB_DEPOSITS:
        for (const char* w : g_apszSandboxDeposit) list.Add(w);
        break;
    case KOR_SB_WILDLIFE: {
        for (const KorSandboxWater& w : g_aSandboxWater) list.AddNumber(w.nStep);
        // A typed depth stands for its kind of water, so it steps to the kinds
        // beside it.
        int depth;
        const KorSandboxWater* w = KorWords_Number(current, 0, 124, &depth) ? KorSandbox_WaterOf(depth) : nullptr;
        // A depth of 47 lies in 40 to 54 and becomes "50", so a step up gives "55". Depths 0 to 4
        // belong to no kind, keep their text and are not found in the list.
        if (w) snprintf(current, sizeof current, "%d", w->nStep);
        break;
    }
    case KOR_SB_LAND:
    case KOR_SB_CAUSTICS:
    case KOR_SB_SURFACE: {
        int n;
        const KorSandboxLook* rows = KorSandbox_LookTable(i, &n);
        // The setting holds the prefix, so the list does too; the label is only for display.
        for (int k = 0; k < n; ++k) list.Add(rows[k].pszPrefix);
        break;
    }
    case KOR_SB_FOG: {
        // Rebuilds the colour table from the scenarios, and KorSandbox_FogValue then reads it.
        int n = KorSandbox_FogList();
        // Without a scenario colour there is nothing to step through, so the setting goes back to
        // "preset".
        if (n == 0) return KorSet_SetStr(name, "preset");
        for (int k = 0; k < n; ++k) list.Add(KorSandbox_FogValue(k));
        break;
    }
    case KOR_SB_TERRAIN:
        for (const char* w : g_apszSandboxTerrainKey) list.Add(w);
        break;
    case KOR_SB_RELIEF:
        for (const char* w : g_apszSandboxRelief) list.Add(w);
        break;
    case KOR_SB_LAYOUT:
        for (const char* w : g_apszSandboxLayoutKey) list.Add(w);
        break;
    default:
        for (const char* w : g_apszSandboxEdgeKey) list.Add(w);
        break;
    }
    // A text that is not in the list counts as slot 0. A typed map size of 47 therefore steps up
    // to 25 and down to 254.
    int found = 0;
    for (int k = 1; k < list.nCount; ++k) {
        if (KorWords_Same(list.aszSlot[k], current)) found = k;
    }
    // Adding nCount keeps the sum from going negative, since % keeps the sign in C++. Relief has 6
    // slots: down from "preset" is (0 - 1 + 6) % 6 = 5, "extreme", and up from there is slot 0
    // again.
    int next = (found + dir + list.nCount) % list.nCount;
    return KorSet_SetStr(name, list.aszSlot[next]);
}
