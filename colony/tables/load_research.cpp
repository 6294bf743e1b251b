// "research_type.inf": the research projects, their costs, prerequisites and
// modifiers.
#include "colony/tables/tables_local.h"

#include <algorithm>
#include <cstring>

namespace {

// Prerequisites kept of one list; further values are read and dropped.
const int kMaxReqBuildings = 100;

// Reads ids up to a negative one or an unreadable word; the list replaces the
// record's only when it has values.
void ReadRequired(KorTok* t, ResearchType* r) {
    int32_t ids[kMaxReqBuildings];
    int n = 0;
    int32_t id;
    while (KorTok_Int(t, &id) && id >= 0) {
        if (n < kMaxReqBuildings)
            ids[n++] = id;
    }
    if (n == 0)
        return;
    int32_t* list = static_cast<int32_t*>(malloc(sizeof(int32_t) * static_cast<size_t>(n)));
    if (!list)
        return;
    memcpy(list, ids, sizeof(int32_t) * static_cast<size_t>(n));
    free(r->plReqBuildings);
    r->plReqBuildings = list;
    r->nReqBuildings = n;
}

void InitResearch(ResearchType* r) { r->nState = -1; }

void ReadName(ResearchType* r, KorTok* t) { ld_tok(t, r->szName, sizeof r->szName, ""); }

void ReadKey(ResearchType* r, const char* w, KorTok* t) {
    if (strcmp(w, "[BASIC_COST]") == 0)
        KorTok_Float(t, &r->fCost);
    else if (strcmp(w, "[RESEARCH_ID]") == 0)
        KorTok_Int(t, &r->nId);
    else if (strcmp(w, "[REQUIRED_BUILDINGS]") == 0)
        ReadRequired(t, r);
    else if (strcmp(w, "[MODIFIER]") == 0)
        Modifier_Append(&r->pModifiers, &r->nModifiers, t);
}

}  // namespace

int TypeTables_LoadResearch(void) {
    g_nResearch = std::max(0, Table_Load(&g_pResearch, "research_type.inf", "[RESEARCH_TYPE]", InitResearch,
                                         ReadName, ReadKey));
    return g_nResearch;
}
