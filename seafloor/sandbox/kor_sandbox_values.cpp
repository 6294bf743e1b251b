// The sandbox settings' texts: which values they hold, how a value reads on the
// options page, what "preset" stands for, and the water colours the scenarios offer.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "colony/missions/mission.h"
#include "platform/runtime/kor_settings.h"
#include "seafloor/map/map_tile.h"
#include "seafloor/sandbox/kor_sandbox_local.h"
#include "seafloor/sandbox/kor_words.h"

namespace {

// The colours, their labels and their count belong together and are refilled by each call of
// KorSandbox_FogList. Texts handed out from here change with the next call.
char s_fogVal[KOR_SANDBOX_FOG_MAX][16];
char s_fogLab[KOR_SANDBOX_FOG_MAX][KOR_SANDBOX_PREFIX];
int s_nFog = 0;

// A set bit says that the option's field in the record holds a value; without it the field means
// nothing to readers that test the mask.
void SetBit(SandboxValues* rec, int i) { rec->nMask |= 1u << i; }

char* PrefixField(SandboxValues* rec, int i) {
    // Everything that is neither land nor caustics gets the surface field, so callers must pass
    // one of the three texture options.
    return i == KOR_SB_LAND ? rec->szLand : i == KOR_SB_CAUSTICS ? rec->szCaustics : rec->szSurface;
}

const char* PrefixField(const SandboxValues* rec, int i) {
    // The cast only lets both versions share one choice of field; the result is read-only again.
    return PrefixField(const_cast<SandboxValues*>(rec), i);
}

// A word of a table, or a number of its indices.
int WordOrNumber(const char* const* words, int n, const char* text, int* out) {
    // The word is tried first, then the number, so relief "high" and "3" both give 3.
    int k = KorSandbox_WordIndex(words, n, text);
    if (k >= 0) {
        *out = k;
        return 1;
    }
    return KorWords_Number(text, 0, n - 1, out);
}

// "1,000,000": a comma before every group of three digits from the right.
void FundsText(int funds, char* buf, int size) {
    char digits[24];
    // Widened before the sign is changed, because the lowest int has no positive counterpart.
    snprintf(digits, sizeof digits, "%lld", funds < 0 ? -(long long)funds : (long long)funds);
    char out[40];
    int n = 0;
    if (funds < 0) out[n++] = '-';
    int len = (int)strlen(digits);
    for (int k = 0; k < len; ++k) {
        // Looks at the digits still to come: for 5000000 commas go in with 6 and 3 left, giving
        // "5,000,000". The test on k keeps 500000 from starting with a comma.
        if (k > 0 && (len - k) % 3 == 0) out[n++] = ',';
        out[n++] = digits[k];
    }
    out[n] = '\0';
    KorWords_Copy(buf, size, out);
}

const Mission* CurrentScenario(void) { return g_SandboxList.pCurrent; }

// The scenario's prefix, or the game's current one when the scenario names none.
void ScenarioPrefix(const char* own, const char* game, char* dst) {
    KorWords_Copy(dst, KOR_SANDBOX_PREFIX, own[0] ? own : game);
}

}  // namespace

// Accepts 1 to 39 letters, digits and underscores. A prefix without spaces also stays a single
// word in the saved block.
int KorSandbox_PrefixOk(const char* text) {
    if (!text) return 0;
    int n = 0;
    for (; text[n]; ++n) {
        char c = text[n];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok || n >= 39) return 0;
    }
    return n >= 1;
}

// Reads the options whose text has the same form in a setting and in a save; KorSandbox_GetValue
// and TakePair both end here. The value is checked before the record is touched, so a refused text
// changes neither field nor mask.
int KorSandbox_SharedValue(int i, const char* text, SandboxValues* rec) {
    int v = 0;
    switch (i) {
    case KOR_SB_FUNDS:
        if (!KorWords_Number(text, 0, 100000000, &v)) return 0;
        rec->nFunds = v;
        break;
    case KOR_SB_WILDLIFE:
        if (!KorWords_Number(text, 0, 124, &v)) return 0;
        rec->nDepth = v;
        break;
    case KOR_SB_LAND:
    case KOR_SB_CAUSTICS:
    case KOR_SB_SURFACE:
        if (!KorSandbox_PrefixOk(text)) return 0;
        KorWords_Copy(PrefixField(rec, i), KOR_SANDBOX_PREFIX, text);
        break;
    case KOR_SB_TERRAIN:
        if (!WordOrNumber(g_apszSandboxTerrainKey, 13, text, &v)) return 0;
        rec->nTerrain = v;
        break;
    case KOR_SB_RELIEF:
        if (!WordOrNumber(g_apszSandboxRelief, 5, text, &v)) return 0;
        rec->nRelief = v;
        break;
    case KOR_SB_LAYOUT:
        if (!WordOrNumber(g_apszSandboxLayoutKey, 2, text, &v)) return 0;
        rec->nLayout = v;
        break;
    case KOR_SB_EDGE:
        if (!WordOrNumber(g_apszSandboxEdgeKey, 2, text, &v)) return 0;
        rec->nEdge = v;
        break;
    // Size, deposits, seed and fog are read by the callers themselves, because settings and saves
    // treat them differently.
    default:
        return 0;
    }
    SetBit(rec, i);
    return 1;
}

// A result of 0 means the player has chosen nothing usable: the text is empty, "preset" or
// unreadable. Callers then turn to KorSandbox_PresetValue. On success the option's bit is added,
// and bits already in the record are kept.
int KorSandbox_GetValue(int i, SandboxValues* rec) {
    if (i < 0 || i >= KOR_SANDBOX_SETTINGS || !rec) return 0;
    const char* text = KorSet_Str(g_aSandboxDefs[i].pszName);
    if (!text[0] || strcmp(text, "preset") == 0) return 0;
    int v = 0;
    switch (i) {
    case KOR_SB_SIZE:
        if (!KorWords_Number(text, 25, 254, &v)) return 0;
        rec->nMapSize = v;
        break;
    case KOR_SB_DEPOSITS:
        // The deposit words are taken only as written, in lower case.
        for (v = 0; v < 5 && strcmp(text, g_apszSandboxDeposit[v]) != 0; ++v) {
        }
        // The loop ends with v at 5 when no word matched; only then is the text tried as a number
        // from 0 to 4.
        if (v == 5 && !KorWords_Number(text, 0, 4, &v)) return 0;
        rec->nDeposits = v;
        break;
    case KOR_SB_SEED: {
        const char* p = text;
        while (*p == ' ' || *p == '\t') ++p;
        const char* end;
        int over;
        uint32_t seed = KorWords_U32(p, 0, &end, &over);
        // Refuses a minus sign, a text without a number, anything after the number and a value too
        // large for 32 bits. "random" fails here as well, and that is how an unset seed is
        // recognised.
        if (*p == '-' || end == p || *end || over) return 0;
        rec->nSeed = seed;
        break;
    }
    case KOR_SB_FOG:
        if (!KorWords_Colour(text, &rec->dwFog)) return 0;
        break;
    default:
        // Returned directly, since the shared reader sets the bit itself.
        return KorSandbox_SharedValue(i, text, rec);
    }
    SetBit(rec, i);
    return 1;
}

void KorSandbox_ValueText(int i, const SandboxValues* rec, char* buf, int size) {
    if (!buf || size < 1) return;
    // Emptied first, so a missing record or an unknown option gives an empty text.
    buf[0] = '\0';
    if (!rec) return;
    // A number outside the word table gives an empty text, not a read past its end.
    auto pick = [](const char* const* words, int n, int v) { return v >= 0 && v < n ? words[v] : ""; };
    switch (i) {
    case KOR_SB_SIZE:
        snprintf(buf, (size_t)size, "%d x %d", rec->nMapSize, rec->nMapSize);
        break;
    case KOR_SB_FUNDS:
        FundsText(rec->nFunds, buf, size);
        break;
    case KOR_SB_DEPOSITS:
        KorWords_Copy(buf, size, pick(g_apszSandboxDeposit, 5, rec->nDeposits));
        break;
    case KOR_SB_SEED:
        snprintf(buf, (size_t)size, "%u", rec->nSeed);
        break;
    case KOR_SB_WILDLIFE: {
        const KorSandboxWater* w = KorSandbox_WaterOf(rec->nDepth);
        if (w) {
            KorWords_Copy(buf, size, w->pszName);
        } else {
            // Reached for the depths 0 to 4, which are accepted but belong to no kind: 3 reads
            // "Depth 3".
            snprintf(buf, (size_t)size, "Depth %d", rec->nDepth);
        }
        break;
    }
    case KOR_SB_LAND:
    case KOR_SB_CAUSTICS:
    case KOR_SB_SURFACE: {
        int n;
        const KorSandboxLook* rows = KorSandbox_LookTable(i, &n);
        const char* prefix = PrefixField(rec, i);
        // A prefix that is not in the table is shown as it stands.
        const char* text = prefix;
        for (int k = 0; k < n; ++k) {
            if (KorWords_Same(rows[k].pszPrefix, prefix)) {
                text = rows[k].pszLabel;
                break;
            }
        }
        KorWords_Copy(buf, size, text);
        break;
    }
    case KOR_SB_FOG: {
        char colour[16];
        KorWords_ColourText(rec->dwFog, colour, sizeof colour);
        // The table is rebuilt here because the labels come from the scenario list as it is now.
        // Colours are compared as text, in the form KorWords_ColourText gives to both sides.
        int n = KorSandbox_FogList();
        for (int k = 0; k < n; ++k) {
            if (strcmp(s_fogVal[k], colour) == 0) {
                KorWords_Copy(buf, size, s_fogLab[k]);
                return;
            }
        }
        snprintf(buf, (size_t)size, "RGB %s", colour);
        break;
    }
    case KOR_SB_TERRAIN:
        KorWords_Copy(buf, size, pick(g_apszSandboxTerrainLabel, 13, rec->nTerrain));
        break;
    case KOR_SB_RELIEF:
        KorWords_Copy(buf, size, pick(g_apszSandboxRelief, 5, rec->nRelief));
        break;
    case KOR_SB_LAYOUT:
        KorWords_Copy(buf, size, pick(g_apszSandboxLayoutLabel, 2, rec->nLayout));
        break;
    case KOR_SB_EDGE:
        KorWords_Copy(buf, size, pick(g_apszSandboxEdgeLabel, 2, rec->nEdge));
        break;
    default:
        break;
    }
}

// Five options have a fixed preset value, seven take theirs from the current scenario, and the
// seed has none. A result of 0 leaves the record as it was, which lets KorSandbox_Choice keep its
// starting values.
int KorSandbox_PresetValue(int i, SandboxValues* rec) {
    if (!rec) return 0;
    switch (i) {
    case KOR_SB_DEPOSITS:
        rec->nDeposits = 1;
        break;
    case KOR_SB_TERRAIN:
        rec->nTerrain = 0;
        break;
    case KOR_SB_RELIEF:
        rec->nRelief = 2;
        break;
    case KOR_SB_LAYOUT:
        rec->nLayout = 0;
        break;
    case KOR_SB_EDGE:
        rec->nEdge = 0;
        break;
    case KOR_SB_SIZE:
    case KOR_SB_FUNDS:
    case KOR_SB_WILDLIFE:
    case KOR_SB_LAND:
    case KOR_SB_CAUSTICS:
    case KOR_SB_SURFACE:
    case KOR_SB_FOG: {
        const Mission* m = CurrentScenario();
        // Before a scenario is chosen its values are unknown, and the page then shows a plain
        // "Preset".
        if (!m) return 0;
        if (i == KOR_SB_SIZE) {
            rec->nMapSize = m->nMapSize;
        } else if (i == KOR_SB_FUNDS) {
            // Funds come from a text file: a value that is no number has no preset
            // value, and a huge one is held at the int's range before it is truncated.
            double f = m->fFunds;
            if (!std::isfinite(f)) return 0;
            rec->nFunds = f <= -2147483648.0 ? INT32_MIN : f >= 2147483647.0 ? INT32_MAX : (int)f;
        } else if (i == KOR_SB_WILDLIFE) {
            rec->nDepth = m->nMapDepth;
        } else if (i == KOR_SB_LAND) {
            ScenarioPrefix(m->szLand, g_szLandTextures, rec->szLand);
        } else if (i == KOR_SB_CAUSTICS) {
            ScenarioPrefix(m->szCaustic, g_szCausticTextures, rec->szCaustics);
        } else if (i == KOR_SB_SURFACE) {
            ScenarioPrefix(m->szSurface, g_szSurfaceTextures, rec->szSurface);
        } else {
            // A colour of 0 in the scenario means that it names none, so the game's current one is
            // used.
            rec->dwFog = m->dwFogColor ? (uint32_t)m->dwFogColor : (uint32_t)g_dwFogColor;
        }
        break;
    }
    default:  // the seed: "random" stands for no value
        return 0;
    }
    SetBit(rec, i);
    return 1;
}

// Collects the different water colours in list order, each labelled with the title of the first
// scenario that has it. Further colours are left out once the table is full.
int KorSandbox_FogList(void) {
    s_nFog = 0;
    for (const Mission* m = g_SandboxList.pHead; m && s_nFog < KOR_SANDBOX_FOG_MAX; m = m->pNext) {
        if (!m->dwFogColor) continue;
        char colour[16];
        KorWords_ColourText((uint32_t)m->dwFogColor, colour, sizeof colour);
        bool seen = false;
        // Compared by text, so two colours that read the same on the page take one entry.
        for (int k = 0; k < s_nFog && !seen; ++k) seen = strcmp(s_fogVal[k], colour) == 0;
        if (seen) continue;
        KorWords_Copy(s_fogVal[s_nFog], sizeof s_fogVal[0], colour);
        const char* title = m->szTitle;
        // Bounded by the field's size, so a title that fills it without a terminator is not read
        // beyond its end.
        size_t len = strnlen(title, sizeof m->szTitle);
        while (len && (*title == ' ' || *title == '\t')) {
            ++title;
            --len;
        }
        while (len && (title[len - 1] == ' ' || title[len - 1] == '\t')) --len;
        char label[KOR_SANDBOX_PREFIX];
        // A long title is cut to the room in the label, with one place kept for the terminator.
        size_t keep = len < sizeof label - 1 ? len : sizeof label - 1;
        memcpy(label, title, keep);
        label[keep] = '\0';
        // A title that is empty or all blanks is replaced by the colour's own text, so no entry
        // goes unnamed.
        KorWords_Copy(s_fogLab[s_nFog], KOR_SANDBOX_PREFIX, keep ? label : colour);
        ++s_nFog;
    }
    return s_nFog;
}

// Checked against the count of the last KorSandbox_FogList call, so before the first call each
// index gives an empty text.
const char* KorSandbox_FogValue(int i) { return i >= 0 && i < s_nFog ? s_fogVal[i] : ""; }

const char* KorSandbox_FogLabel(int i) { return i >= 0 && i < s_nFog ? s_fogLab[i] : ""; }
