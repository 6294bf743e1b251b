// The list of placed instances of each building type: an array grown and shrunk by
// one entry at a time.
#include <cstdlib>
#include <cstring>

#include "colony/buildings/building.h"
#include "colony/layers/layers.h"

int KorPos_Append(int index, int row, int col, int layer) {
    Building* b = Building_Type(index);
    if (!b)
        return 0;
    const int n = b->pPositions ? b->nPlaced : 0;
    void* grown = realloc(b->pPositions, sizeof(BuildingPosition) * (size_t)(n + 1));
    if (!grown)
        return 0;
    b->pPositions = static_cast<BuildingPosition*>(grown);
    b->pPositions[n] = BuildingPosition{col, row, layer};
    b->nPlaced = n + 1;
    return 1;
}

void KorPos_Remove(int index, int n) {
    Building* b = Building_Type(index);
    if (!b || !b->pPositions || n < 0 || n >= b->nPlaced)
        return;
    memmove(&b->pPositions[n], &b->pPositions[n + 1], sizeof(BuildingPosition) * (size_t)(b->nPlaced - n - 1));
    if (--b->nPlaced == 0) {
        free(b->pPositions);
        b->pPositions = nullptr;
    }
}

int KorPos_Find(int index, int row, int col, int layer) {
    const Building* b = Building_Type(index);
    for (int i = 0; b && b->pPositions && i < b->nPlaced; ++i) {
        const BuildingPosition& p = b->pPositions[i];
        if (p.nRow == row && p.nCol == col && p.nLayer == layer)
            return i;
    }
    return -1;
}
