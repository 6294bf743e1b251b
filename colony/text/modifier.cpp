// Modifier entries of the data tables: their defaults and the list reader.
#include "colony/text/modifier.h"

#include <cstdlib>
#include <cstring>

#include "colony/tables/type_tables.h"
#include "colony/text/text_data.h"

// Builds arrays of Modifier entries one at a time from a table file. Modifier_Append sets the
// defaults in a local entry, overwrites what the file supplies, copies the title from g_pEffects
// and swaps the caller's array for one that is an entry longer. Titles are copied only at that
// moment, so effects loaded later do not reach existing lists.
void Modifier_Init(Modifier* m) {
    if (!m)
        return;
    memset(m, 0, sizeof *m);
    strcpy(m->szName, "NONE");
    m->lTarget = -1;
}

void Modifier_Append(Modifier** list, int* count, KorTok* file) {
    if (!list || !count)
        return;
    Modifier entry;
    Modifier_Init(&entry);
    ld_tok(file, entry.szName, sizeof entry.szName, "");
    KorTok_Float(file, &entry.fValue);
    KorTok_Int(file, &entry.nMode);
    KorTok_Int(file, &entry.lTarget);
    for (int i = 0; i < g_nEffects && g_pEffects; ++i) {
        if (strcmp(g_pEffects[i].szName, entry.szName) == 0) {
            memcpy(entry.szTitle, g_pEffects[i].szTitle, sizeof entry.szTitle);
            entry.szTitle[sizeof entry.szTitle - 1] = '\0';
            break;
        }
    }
    // A null list or a count of 0 or less starts a new array.
    int n = *count > 0 && *list ? *count : 0;
    Modifier* grown = static_cast<Modifier*>(malloc(sizeof(Modifier) * (static_cast<size_t>(n) + 1)));
    if (!grown)
        return;
    if (n)
        memcpy(grown, *list, sizeof(Modifier) * static_cast<size_t>(n));
    grown[n] = entry;
    free(*list);
    *list = grown;
    *count = n + 1;
}
