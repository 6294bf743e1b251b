// The "sandbox" block of saved games: the running game's values as word pairs, read
// back into the pending values until the save's scenario is known.
#include <cstdio>
#include <cstring>

#include "seafloor/sandbox/kor_sandbox_local.h"
#include "seafloor/sandbox/kor_words.h"

namespace {

int KorSandbox_ExtWanted(int kind) {
    (void)kind;
    // With no option set there is no pair to write.
    return g_SandboxGame.nMask != 0;
}

// An index outside the table is written as the first word, so a pair never lacks its value.
const char* Word(const char* const* words, int n, int v) { return v >= 0 && v < n ? words[v] : words[0]; }

// Writes a tag and a value for each option whose mask bit is set, such as "size 100 relief high".
// An option left at preset leaves no trace in the block.
void KorSandbox_ExtWrite(FILE* f, int kind) {
    (void)kind;
    if (!f) return;
    const SandboxValues& v = g_SandboxGame;
    // Empty before the first pair and a space from then on, so the block neither starts nor ends
    // with a space.
    const char* sep = "";
    for (int i = 0; i < KOR_SANDBOX_SETTINGS; ++i) {
        if (!((v.nMask >> i) & 1u)) continue;
        fprintf(f, "%s%s ", sep, g_apszSandboxTag[i]);
        sep = " ";
        switch (i) {
        case KOR_SB_SIZE:
            fprintf(f, "%d", v.nMapSize);
            break;
        case KOR_SB_FUNDS:
            fprintf(f, "%d", v.nFunds);
            break;
        case KOR_SB_DEPOSITS:
            // Written as the index 0 to 4, the one form TakePair accepts. The word "very rich"
            // contains a space and would not be a single value.
            fprintf(f, "%d", v.nDeposits);
            break;
        case KOR_SB_SEED:
            fprintf(f, "%u", v.nSeed);
            break;
        case KOR_SB_WILDLIFE:
            fprintf(f, "%d", v.nDepth);
            break;
        case KOR_SB_LAND:
            fputs(v.szLand, f);
            break;
        case KOR_SB_CAUSTICS:
            fputs(v.szCaustics, f);
            break;
        case KOR_SB_SURFACE:
            fputs(v.szSurface, f);
            break;
        case KOR_SB_FOG:
            // Eight hex digits without a prefix, which TakePair reads back in base 16.
            fprintf(f, "%08X", v.dwFog);
            break;
        case KOR_SB_TERRAIN:
            fputs(Word(g_apszSandboxTerrainKey, 13, v.nTerrain), f);
            break;
        case KOR_SB_RELIEF:
            fputs(Word(g_apszSandboxRelief, 5, v.nRelief), f);
            break;
        case KOR_SB_LAYOUT:
            fputs(Word(g_apszSandboxLayoutKey, 2, v.nLayout), f);
            break;
        default:
            // Only the map edge is left for this case. A new option needs its own case above, or
            // it would be written as an edge word.
            fputs(Word(g_apszSandboxEdgeKey, 2, v.nEdge), f);
            break;
        }
    }
}

// One pair of the block into the pending values; a pair not accepted is dropped.
void TakePair(const char* key, const char* value) {
    // A key that is no save word leaves i at KOR_SANDBOX_SETTINGS, which has its own case below
    // and must not reach the shift at the end.
    int i = 0;
    while (i < KOR_SANDBOX_SETTINGS && strcmp(key, g_apszSandboxTag[i]) != 0) ++i;
    SandboxValues& rec = g_SandboxPending;
    int v = 0;
    switch (i) {
    case KOR_SB_SIZE:
        // A save may hold sizes from 1 up, while the setting itself takes only 25 to 254.
        if (!KorWords_Number(value, 1, 254, &v)) return;
        rec.nMapSize = v;
        break;
    case KOR_SB_DEPOSITS:
        if (!KorWords_Number(value, 0, 4, &v)) return;
        rec.nDeposits = v;
        break;
    case KOR_SB_SEED:
        rec.nSeed = KorWords_U32(value, 10, nullptr, nullptr);
        break;
    case KOR_SB_FOG:
        // The top byte is forced to FF whatever the save holds: 000060A0 becomes FF0060A0.
        rec.dwFog = KorWords_U32(value, 16, nullptr, nullptr) | 0xFF000000u;
        break;
    case KOR_SANDBOX_SETTINGS:  // not a save word
        return;
    default:
        // This sets the mask bit itself when it accepts the text, so the line at the end is
        // skipped.
        KorSandbox_SharedValue(i, value, &rec);
        return;
    }
    rec.nMask |= 1u << i;
}

void KorSandbox_ExtRead(FILE* f, int version, int kind) {
    (void)version;
    (void)kind;
    // Cleared before reading, so an option missing from the block stays unset and does not keep
    // the value of an earlier save.
    g_SandboxPending = SandboxValues{};
    KorWords_ReadPairs(f, TakePair);
}

void KorSandbox_ExtReset(int kind) {
    (void)kind;
    g_SandboxPending = SandboxValues{};
}

const SaveExtension s_ext = {"sandbox", 1, KOR_SAVE_HEAD, KorSandbox_ExtWanted, KorSandbox_ExtWrite, KorSandbox_ExtRead, KorSandbox_ExtReset};

}  // namespace

const SaveExtension* KorSandbox_SaveExt(void) { return &s_ext; }
