// What the sandbox page, its picture panel and the presets call: the current choices,
// the names of shapes and waters, and the page's custom check, summary and reset over
// every setting on the sandbox pages.
#include <cstdio>
#include <cstring>

#include "seafloor/map/map_tile.h"
#include "seafloor/sandbox/kor_sandbox_local.h"
#include "seafloor/sandbox/kor_words.h"
#include "ui/menu/menu.h"

namespace {

// A setting without a default text counts as defaulting to "preset". The map seed is the sandbox
// row that names another one, "random".
const char* DefaultText(const KorSettingDef* def) {
    return def->pszDefaultText ? def->pszDefaultText : "preset";
}

// Table defaults are whole numbers well inside an int; the cast only drops a fraction.
int DefaultInt(const KorSettingDef* def) {
    double d = def->dDefault;
    // A default outside the int range, or one that is not a number, fails this test and gives 0,
    // because casting it would be undefined.
    return d >= -2147483648.0 && d <= 2147483647.0 ? (int)d : 0;
}

// Strings must match to the letter, so any other spelling counts as changed. A float default is
// narrowed to float first: 0.1 as a double would not equal the same setting read as a float.
bool IsDefault(const KorSettingDef* def) {
    switch (def->nType) {
    case KOR_SET_STRING:
        return strcmp(KorSet_Str(def->pszName), DefaultText(def)) == 0;
    case KOR_SET_FLOAT:
        return KorSet_Float(def->pszName) == (float)def->dDefault;
    default:
        return KorSet_Int(def->pszName) == DefaultInt(def);
    }
}

}  // namespace

// Each option is filled from the player's setting, else from what "preset" stands for. The values
// set before the loop remain only where neither has an answer, for example map size 65 when no
// scenario is current.
void KorSandbox_Choice(KorSandboxChoice* out) {
    if (!out) return;
    SandboxValues rec = {};
    rec.nMapSize = 65;
    rec.nDepth = 50;
    rec.nRelief = 2;
    rec.dwFog = 0xFF0060A0u;
    KorWords_Copy(rec.szLand, sizeof rec.szLand, g_szLandTextures);
    KorWords_Copy(rec.szCaustics, sizeof rec.szCaustics, g_szCausticTextures);
    for (int i = 0; i < KOR_SANDBOX_SETTINGS; ++i) {
        if (!KorSandbox_GetValue(i, &rec)) KorSandbox_PresetValue(i, &rec);
    }
    memset(out, 0, sizeof *out);
    out->nMapSize = rec.nMapSize;
    out->nTerrain = rec.nTerrain;
    out->nRelief = rec.nRelief;
    out->nEdge = rec.nEdge;
    out->nDepth = rec.nDepth;
    // KorSandbox_PresetValue refuses the seed, so this bit is set only when the setting holds a
    // readable number. With "random" it is 0 and nSeed stays 0.
    out->bSeedFixed = (rec.nMask >> KOR_SB_SEED) & 1u;
    out->nSeed = rec.nSeed;
    out->dwFog = rec.dwFog;
    KorWords_Copy(out->szLand, sizeof out->szLand, rec.szLand);
    KorWords_Copy(out->szCaustics, sizeof out->szCaustics, rec.szCaustics);
}

const char* KorSandbox_TerrainName(int shape) {
    return shape >= 0 && shape <= 12 ? g_apszSandboxTerrainLabel[shape] : "";
}

// Null when the depth belongs to no kind of water, such as 3 or 130.
const char* KorSandbox_WaterName(int depth) {
    const KorSandboxWater* w = KorSandbox_WaterOf(depth);
    return w ? w->pszName : nullptr;
}

void KorSandbox_PickTerrain(int shape) {
    if (shape < 0 || shape > 12) return;
    // Stores the key word and not the label or the number: shape 6 is written as "canyons".
    KorSet_SetStr(g_aSandboxDefs[KOR_SB_TERRAIN].pszName, g_apszSandboxTerrainKey[shape]);
}

// The label is required because the summary copies it. "Sandbox/Map" passes, a bare "Sandbox" does
// not, as the slash is one of the eight characters compared.
int KorSandbox_OnPage(const KorSettingDef* def) {
    return def && def->pszPage && def->pszLabel && strncmp(def->pszPage, "Sandbox/", 8) == 0;
}

int KorSandbox_IsCustom(void) {
    // Walks every registered setting and not just g_aSandboxDefs, so a setting of another module
    // on a "Sandbox/" page counts as well.
    for (int k = 0; k < KorSet_Count(); ++k) {
        const KorSettingDef* def = KorSet_At(k);
        if (KorSandbox_OnPage(def) && !IsDefault(def)) return 1;
    }
    return 0;
}

void KorSandbox_Summary(char* buf, int size) {
    if (!buf || size < 1) return;
    // Room for the opening words, three entries of separator, label, space and text, and 24
    // characters for the tail and the terminator. snprintf returns the length it wanted, so used
    // stays within the buffer only while this sum covers the longest entries.
    char out[8 + 3 * (2 + 63 + 1 + 127) + 24] = "Custom: ";
    size_t used = strlen(out);
    int differ = 0;
    for (int k = 0; k < KorSet_Count(); ++k) {
        const KorSettingDef* def = KorSet_At(k);
        if (!KorSandbox_OnPage(def) || IsDefault(def)) continue;
        // Counting goes on after the third entry so that the tail can give the rest: five changed
        // settings name three and end in ", 2 more".
        if (++differ > 3) continue;
        char label[64];
        KorWords_Copy(label, sizeof label, def->pszLabel);
        if (label[0] >= 'A' && label[0] <= 'Z') label[0] = (char)(label[0] - 'A' + 'a');
        char text[KOR_SETTING_TEXT];
        KorSet_Text(def, text, sizeof text);
        used += (size_t)snprintf(out + used, sizeof out - used, "%s%s %s", differ > 1 ? ", " : "", label, text);
    }
    // With nothing changed the caller gets an empty text, not a bare "Custom: ".
    if (differ == 0) {
        buf[0] = '\0';
        return;
    }
    if (differ > 3) snprintf(out + used, sizeof out - used, ", %d more", differ - 3);
    KorWords_Copy(buf, size, out);
}

// Uses the same split by type and the same default helpers as IsDefault. The two must stay in
// step, or the page would still show as custom after a reset.
void KorSandbox_ResetAll(void) {
    for (int k = 0; k < KorSet_Count(); ++k) {
        const KorSettingDef* def = KorSet_At(k);
        if (!KorSandbox_OnPage(def)) continue;
        if (def->nType == KOR_SET_STRING) {
            KorSet_SetStr(def->pszName, DefaultText(def));
        } else if (def->nType == KOR_SET_FLOAT) {
            KorSet_SetFloat(def->pszName, (float)def->dDefault);
        } else {
            KorSet_SetInt(def->pszName, DefaultInt(def));
        }
    }
}

void KorSandbox_Install(CMenu* menu) {
    if (!menu) return;
    // Goes through all the buttons without stopping at a match, since two different items are
    // moved.
    for (CMenuItem* b = menu->pButtons; b; b = b->pNext) {
        if (strncmp(b->szName, "level-desc1", sizeof b->szName) == 0) b->fX = 0.177734f;
        if (strncmp(b->szName, "sandbox_desc", sizeof b->szName) == 0) b->fX = 0.189454f;
    }
}
