// The "wildlife" block of saved games: the set group percentages and the density
// pair as words, read back into the pending rules until the save's scenario is known.
#include <cstring>

#include "creatures/wildlife/kor_wildlife.h"
#include "seafloor/sandbox/kor_words.h"

namespace {

// Writes the rules in force as one run of words and reads them back two words at a time. The
// writer takes its numbers from KorWildlife_Current, while the reader fills the array from
// KorWildlife_Pending and marks it through KorWildlife_SetPending. The callbacks meet in s_ext,
// which KorWildlife_SaveExt hands out.
int KorWildlife_ExtWanted(int kind) {
    (void)kind;
    int active = 0;
    KorWildlife_Current(&active, nullptr);
    return active;
}

void KorWildlife_ExtWrite(FILE* f, int kind) {
    (void)kind;
    int active = 0, density = 0;
    const int* rules = KorWildlife_Current(&active, &density);
    if (!f || !active) return;
    const char* sep = "";
    for (int g = 0; g < KOR_WILD_GROUPS; ++g) {
        // -1 marks a group with no percentage set. A group at 0 is still written, so "off"
        // survives a save.
        if (rules[g] == -1) continue;
        fprintf(f, "%s%s %d", sep, ToRules_GroupKey(g), rules[g]);
        sep = " ";
    }
    if (density && rules[KOR_WILD_AREA_NOW] > 0) {
        fprintf(f, "%sdensity area %d %d", sep, rules[KOR_WILD_AREA_NOW], rules[KOR_WILD_AREA_PRESET]);
    }
}

// Reads one word of the block; 0 at its end.
bool Word(FILE* f, char word[KOR_WORD_SIZE]) { return KorWords_Read(f, word) != 0; }

void KorWildlife_ExtRead(FILE* f, int version, int kind) {
    (void)version;
    (void)kind;
    KorWildlife_ClearPending();
    if (!f) return;
    int* pending = KorWildlife_Pending();
    char key[KOR_WORD_SIZE], value[KOR_WORD_SIZE];
    for (int pair = 0; pair < KOR_WORD_PAIRS_MAX; ++pair) {
        // A block that ends inside a pair stops here, and the pairs read before it stay pending.
        if (!Word(f, key) || !Word(f, value)) return;
        if (strcmp(key, "density") != 0) {
            int g = ToRules_GroupOfKey(key);
            int pct = KorWildlife_PctOf(value);
            // Both words are already consumed, so skipping an unknown key or bad value keeps the
            // next pair in step.
            if (g < 0 || pct < 0) continue;
            pending[g] = pct;
            KorWildlife_SetPending(0);
            continue;
        }
        if (strcmp(value, "area") != 0) continue;
        char now[KOR_WORD_SIZE], preset[KOR_WORD_SIZE];
        if (!Word(f, now) || !Word(f, preset)) return;
        KorWildlife_SetPending(1);
        int a = 0, b = 0;
        // Both areas must be in range before either is stored, so pending gets no half pair.
        if (KorWords_Number(now, 1, KOR_WILD_AREA_MAX, &a) && KorWords_Number(preset, 1, KOR_WILD_AREA_MAX, &b)) {
            pending[KOR_WILD_AREA_NOW] = a;
            pending[KOR_WILD_AREA_PRESET] = b;
        }
    }
}

void KorWildlife_ExtReset(int kind) {
    (void)kind;
    KorWildlife_ClearPending();
}

const SaveExtension s_ext = {"wildlife",           1, KOR_SAVE_HEAD, KorWildlife_ExtWanted,
                             KorWildlife_ExtWrite, KorWildlife_ExtRead, KorWildlife_ExtReset};

}  // namespace

const SaveExtension* KorWildlife_SaveExt(void) { return &s_ext; }
