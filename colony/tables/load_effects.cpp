// "effects.inf": the named effects and the titles that modifiers take from them.
#include "colony/tables/tables_local.h"

#include <algorithm>
#include <cstring>

namespace {

void ReadEffect(Modifier* e, KorTok* t) {
    ld_tok(t, e->szName, sizeof e->szName, "");
    // Only the word right after the name may open the title; any other is passed.
    char w[KOR_TABLE_WORD];
    if (KorTok_Word(t, w, sizeof w) && strcmp(w, "[TITLE]") == 0)
        KorTok_Gather(t, e->szTitle, sizeof e->szTitle, "[TITLE_END]", KOR_TABLE_WORD, nullptr);
}

}  // namespace

int TypeTables_LoadEffects(void) {
    g_nEffects = std::max(0, Table_Load(&g_pEffects, "effects.inf", "[EFFECT]", Modifier_Init, ReadEffect,
                                        Table_NoKeys<Modifier>));
    return g_nEffects;
}
