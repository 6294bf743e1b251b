// The type tables: their globals, the loading order and the freeing.
#include "colony/tables/tables_local.h"

#include <cstdio>

#include "colony/disasters/disaster.h"
#include "colony/economy/colony.h"
#include "platform/runtime/kor_path.h"

// Holds the arrays of the type tables and drives their filling and release. LoadTypeTables empties
// everything, runs the loaders one after another and attaches description texts to records already
// read. The order matters: Modifier_Append copies titles out of g_pEffects, so a list read before
// the effects would get none. TypeTables_Free walks the records first, because their own blocks
// are reachable only through the arrays.
Modifier* g_pEffects = nullptr;
int g_nEffects = 0;
PersonnelType* g_pPersonnel = nullptr;
int g_nPersonnelTypes = 0;
ResearchType* g_pResearch = nullptr;
int g_nResearch = 0;
WeaponType* g_pWeapons = nullptr;
int g_nWeapons = 0;
CharacterType* g_pCharacters = nullptr;
int g_nCharacters = 0;
DisasterList g_DisasterTypes = {};

int Table_Begin(KorTok* t, const char* name, const char* keyword, size_t countSize) {
    KorDir_Set(KorPath_GameDir());
    // A failed open leaves the reader without memory, so the caller may return without
    // KorTok_Close.
    if (!KorTok_Open(t, name))
        return -1;
    return KorTok_Count(t, keyword, countSize);
}

void Table_ReadDesc(const char* folder, const char* file, char** target) {
    char name[KOR_PATH_SIZE];
    // snprintf returns the length it needed; a path that would be cut is dropped, leaving *target
    // as it was.
    if (snprintf(name, sizeof name, "%s\\%s", folder, file) >= static_cast<int>(sizeof name))
        return;
    ReadDescText(name, target);
}

void LoadTypeTables(void) {
    // Must come first: Table_Load sets the table pointer to null without freeing what it held.
    TypeTables_Free();
    TypeTables_LoadEffects();
    TypeTables_LoadPersonnel();
    DisasterList_Load(&g_DisasterTypes);
    TypeTables_LoadResearch();
    char file[64];
    for (int i = 0; i < g_nResearch; ++i) {
        snprintf(file, sizeof file, "x_r%d_p.txt", g_pResearch[i].nId);
        Table_ReadDesc("other_graphics", file, &g_pResearch[i].pszDescription);
    }
    TypeTables_LoadGoods();
    TypeTables_LoadTreasures();
    TypeTables_LoadWeapons();
    for (int i = 0; i < g_nPersonnelTypes; ++i) {
        // Sized from the name: at most 127 bytes, ".txt" and the zero make 132, within 128 + 8 =
        // 136.
        char desc[sizeof g_pPersonnel[i].szName + 8];
        snprintf(desc, sizeof desc, "%s.txt", g_pPersonnel[i].szName);
        Table_ReadDesc("building_desc", desc, &g_pPersonnel[i].pszDescription);
    }
    TypeTables_LoadCharacters();
    for (int i = 0; i < g_nCharacters; ++i) {
        snprintf(file, sizeof file, "chr_%d.txt", g_pCharacters[i].nId);
        Table_ReadDesc("other_graphics", file, &g_pCharacters[i].pszDescription);
    }
    KorDir_Set(KorPath_GameDir());
}

void TypeTables_Free(void) {
    free(g_pEffects);
    g_pEffects = nullptr;
    g_nEffects = 0;
    for (int i = 0; i < g_nPersonnelTypes; ++i)
        free(g_pPersonnel[i].pszDescription);
    free(g_pPersonnel);
    g_pPersonnel = nullptr;
    g_nPersonnelTypes = 0;
    DisasterList_FreeTypes(&g_DisasterTypes);
    for (int i = 0; i < g_nResearch; ++i) {
        free(g_pResearch[i].plReqBuildings);
        free(g_pResearch[i].pModifiers);
        free(g_pResearch[i].pszDescription);
    }
    free(g_pResearch);
    g_pResearch = nullptr;
    g_nResearch = 0;
    // Goods and treasures hang on g_Colony, so emptying the type tables also empties these two
    // lists of the colony.
    free(g_Colony.pGoods);
    g_Colony.pGoods = nullptr;
    g_Colony.nGoods = 0;
    free(g_Colony.pTreasures);
    g_Colony.pTreasures = nullptr;
    g_Colony.nTreasures = 0;
    free(g_pWeapons);
    g_pWeapons = nullptr;
    g_nWeapons = 0;
    for (int i = 0; i < g_nCharacters; ++i) {
        for (int s = 0; s < KOR_SKILLS; ++s)
            free(g_pCharacters[i].apModifiers[s]);
        free(g_pCharacters[i].pszDescription);
    }
    free(g_pCharacters);
    g_pCharacters = nullptr;
    g_nCharacters = 0;
}
