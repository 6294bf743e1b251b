// The "environment" block of saved games: the set overrides as word pairs, read back
// into the pending overrides until the save's scenario is known.
#include <cstdio>
#include <cstring>

#include "seafloor/environment/kor_environment_local.h"
#include "seafloor/sandbox/kor_words.h"

namespace {

int KorEnvironment_ExtWanted(int kind) {
    (void)kind;
    return g_EnvCurrent.nMask != 0;
}

void KorEnvironment_ExtWrite(FILE* f, int kind) {
    (void)kind;
    if (!f) return;
    EnvironmentValues& v = g_EnvCurrent;
    const char* sep = "";
    for (int k = 0; k < KOR_ENV_KEYS; ++k) {
        if (!((v.nMask >> k) & 1u)) continue;
        const char* word = g_aEnvKeys[k].pszWord;
        int t = v.nTimeOfDay;
        switch (g_aEnvKeys[k].nKind) {
        case KOR_ENV_INTEGER:
            fprintf(f, "%s%s %d", sep, word, (int)*KorEnvironment_Field(&v, k));
            break;
        case KOR_ENV_TIME:
            fprintf(f, "%s%s %s", sep, word, g_apszEnvTime[t >= 0 && t < 6 ? t : 0]);
            break;
        case KOR_ENV_SUN:
            fprintf(f, "%s%s %08X", sep, word, v.dwSun);
            break;
        default:
            if (v.dwAmbient) {
                fprintf(f, "%s%s %08X", sep, word, v.dwAmbient);
            } else {
                fprintf(f, "%s%s water", sep, word);
            }
            break;
        }
        sep = " ";
    }
}

// One pair of the block into the pending overrides. Colours are saved in hex and go
// through the colour rule as "r g b"; whatever does not parse or is out of range is
// dropped.
void TakePair(const char* key, const char* value) {
    int k = 0;
    while (k < KOR_ENV_KEYS && strcmp(key, g_aEnvKeys[k].pszWord) != 0) ++k;
    if (k == KOR_ENV_KEYS) return;
    int kind = g_aEnvKeys[k].nKind;
    char text[KOR_WORD_SIZE];
    KorWords_Copy(text, sizeof text, value);
    if ((kind == KOR_ENV_SUN || kind == KOR_ENV_AMBIENT) && strcmp(value, "water") != 0) {
        const char* end;
        uint32_t c = KorWords_U32(value, 16, &end, nullptr);
        if (end == value || *end) return;
        KorWords_ColourText(c, text, sizeof text);
    } else if (kind == KOR_ENV_SUN) {
        return;  // the sun has no water colour
    }
    KorEnvironment_Parse(k, text, &g_EnvPending);
}

void KorEnvironment_ExtRead(FILE* f, int version, int kind) {
    (void)version;
    (void)kind;
    g_EnvPending = EnvironmentValues{};
    KorWords_ReadPairs(f, TakePair);
}

void KorEnvironment_ExtReset(int kind) {
    (void)kind;
    g_EnvPending = EnvironmentValues{};
}

const SaveExtension s_ext = {"environment",           1, KOR_SAVE_HEAD, KorEnvironment_ExtWanted,
                             KorEnvironment_ExtWrite, KorEnvironment_ExtRead, KorEnvironment_ExtReset};

}  // namespace

const SaveExtension* KorEnvironment_SaveExt(void) { return &s_ext; }
