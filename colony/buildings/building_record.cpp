// Building type records: their defaults, their freeing and the table's globals.
#include "colony/buildings/building.h"

#include <cstdlib>
#include <cstring>

// Keeps the table of building types and the life cycle of its records. Building_Init prepares raw
// memory, and Building_Free returns the record and its arrays to the heap, so these pointers must
// be null or come from malloc, calloc or realloc.
Building** g_ppBuildings = nullptr;
int g_nBuildings = 0;

void Building_Init(Building* b) {
    if (!b)
        return;
    // Zeroing first makes the owned pointers null, so a record can be freed before any key is
    // read.
    memset(b, 0, sizeof *b);
    b->fSizeX = 3.0f;
    b->fHeight = 1.6f;
    b->fSizeZ = 3.0f;
    b->bPlayerBuildable = 1;
    strcpy(b->szReqResearch, "NONE");
    b->lId = -1;
    b->nPriority = 1;
    strcpy(b->szFunction, "NONE");
    strcpy(b->szChildObject, "NONE");
}

void Building_Free(Building* b) {
    if (!b)
        return;
    free(b->pPositions);
    free(b->plReqBuildings);
    free(b->plPersonnel);
    free(b->pnDisasterMods);
    free(b->pModifiers);
    free(b->pszDescription);
    // The strings go before the array that holds their addresses.
    for (int i = 0; i < b->nInfoTexts && b->ppszInfoTexts; ++i)
        free(b->ppszInfoTexts[i]);
    free(b->ppszInfoTexts);
    free(b);
}

void BuildingTypes_Free(void) {
    for (int i = 0; i < g_nBuildings && g_ppBuildings; ++i)
        Building_Free(g_ppBuildings[i]);
    free(g_ppBuildings);
    g_ppBuildings = nullptr;
    g_nBuildings = 0;
}

Building* Building_Type(int index) {
    return g_ppBuildings && index >= 0 && index < g_nBuildings ? g_ppBuildings[index] : nullptr;
}
