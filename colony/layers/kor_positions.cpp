// The list of placed instances of each building type. The list doubles when full, so
// that loading or placing many instances of one type stays linear.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "colony/buildings/building.h"
#include "colony/layers/layers.h"

int KorPos_Append(int index, int row, int col, int layer) {
    Building* b = Building_Type(index);
    if (!b)
        return 0;
    const int n = b->pPositions && b->nPlaced > 0 ? b->nPlaced : 0;
    // A capacity below the count means the list was grown elsewhere one entry at a
    // time: it is full.
    const int capacity = b->pPositions && b->nPosCapacity >= n ? b->nPosCapacity : n;
    if (n == INT_MAX)
        return 0;
    if (!b->pPositions || n >= capacity) {
        const int grown = n < 4 ? 4 : n > INT_MAX / 2 ? INT_MAX : n * 2;
        void* list = KorLayer_Realloc(b->pPositions, sizeof(BuildingPosition) * (size_t)grown);
        if (!list)
            return 0;
        b->pPositions = static_cast<BuildingPosition*>(list);
        b->nPosCapacity = grown;
    }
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
        b->nPosCapacity = 0;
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
