// The upper layer's save blocks: "layers" holds every upper-layer instance with its
// tile's values, "stacked" the stack levels above 0. Every row and column read from a
// block goes through the bounds-checked tile accessors.
#include <cinttypes>
#include <cstdint>
#include <cstring>

#include "colony/buildings/building.h"
#include "colony/layers/layers.h"
#include "colony/layers/layers_local.h"
#include "colony/saves/save_ext.h"
#include "colony/saves/save_file.h"

namespace {

// Calls f(type index, entry, tile) for every upper-layer entry whose tile exists, in
// type order and list order.
template <class F>
void ForEachUpperEntry(F f) {
    for (int i = 0; i < g_nBuildings; ++i) {
        const Building* b = Building_Type(i);
        for (int n = 0; b && b->pPositions && n < b->nPlaced; ++n) {
            const BuildingPosition& p = b->pPositions[n];
            const MapTile* t = p.nLayer == 1 ? KorLayer_PosTile(&p) : nullptr;
            if (t)
                f(i, p, *t);
        }
    }
}

// Counts with the same walk that LayersWrite uses for the entries, so the number at the head of
// the block matches the lines after it.
int UpperEntries(void) {
    int n = 0;
    ForEachUpperEntry([&](int, const BuildingPosition&, const MapTile&) { ++n; });
    return n;
}

// Calls f(row, col, level) for every upper tile holding a building at a level above 0.
template <class F>
void ForEachStacked(F f) {
    for (int r = 0; KorLayer_Rows(1) && r < g_nMapSize; ++r) {
        for (int c = 0; c < g_nMapSize; ++c) {
            const int level = KorLayer_StackLevel(r, c);
            // A level above 0 can only come from an existing grid and a position inside it, so the
            // tile pointer is not null here.
            if (level > 0 && KorLayer_Tile(1, r, c)->nBuilding >= 0)
                f(r, c, level);
        }
    }
}

int LayersWanted(int kind) {
    (void)kind;
    return KorLayer_Rows(1) && UpperEntries() > 0;
}

void LayersWrite(FILE* f, int kind) {
    (void)kind;
    fprintf(f, "%d\n", UpperEntries());
    ForEachUpperEntry([&](int i, const BuildingPosition& p, const MapTile& t) {
        // The column goes before the row here, while the stacked block writes the row first; each
        // reader follows its own order.
        fprintf(f, "%" PRId32 " %d %d %d ", Building_Type(i)->lId, p.nCol, p.nRow, 1);
        SaveFile_WriteTileFields(f, &t);
        fprintf(f, "\n");
    });
}

// Puts one read entry on its upper tile; false when the reading must end.
bool PlaceEntry(int type, int row, int col, const MapTile& scratch) {
    if (!KorLayer_Ensure())
        return false;
    MapTile* t = KorLayer_Tile(1, row, col);
    if (t->nBuilding >= 0)
        return true;  // a second entry for a tile already taken
    // Frees the tile's own pLight before the struct copy below overwrites the pointer.
    KorLayer_ResetTile(row, col);
    *t = scratch;
    t->pLight = nullptr;
    t->pfDeposits = nullptr;
    snprintf(t->szTreasure, sizeof t->szTreasure, "-1");
    // The copy also replaced the height and slope with the scratch values, so the ground's are
    // taken again.
    KorLayer_SyncTerrain(row, col);
    t->nBuilding = type;
    t->lBuildingId = Building_Type(type)->lId;
    // If the list cannot grow, the tile is emptied again, so that no tile holds a building without
    // an entry in its type's list.
    if (!KorPos_Append(type, row, col, 1)) {
        KorLayer_ResetTile(row, col);
        return false;
    }
    // Needs the type, rotation and height set above. The stack level is still 0 at this point;
    // StackedRead rebuilds the matrix for the tubes it lifts.
    KorLayer_BuildWorld(row, col);
    return true;
}

void LayersRead(FILE* f, int version, int kind) {
    (void)version, (void)kind;
    long long n = 0;
    // There can be at most one entry per tile, so a larger count rejects the whole block; a
    // negative one passes but the loop never runs.
    if (!KorLayer_ReadNumber(f, &n) || n > (long long)g_nMapSize * g_nMapSize)
        return;
    for (long long k = 0; k < n; ++k) {
        long long id = 0, col = 0, row = 0, layer = 0;
        if (!KorLayer_ReadNumber(f, &id) || !KorLayer_ReadNumber(f, &col) || !KorLayer_ReadNumber(f, &row) ||
            !KorLayer_ReadNumber(f, &layer))
            return;
        MapTile scratch;
        // The record must be zeroed first, because the reset frees pLight and an uninitialised
        // pointer would go to free.
        memset(&scratch, 0, sizeof scratch);
        KorLayer_ResetTileRecord(&scratch);
        // The tile fields are read before the entry is judged, so that a skipped entry is still
        // consumed and the next one starts at its id.
        if (!SaveFile_ReadTileFields(f, &scratch))
            return;
        // The range is checked before narrowing: 4294967297 would otherwise typically become 1 and
        // match another building's id.
        const int type = id >= INT32_MIN && id <= INT32_MAX ? FindBuildingById((int)id) : -1;
        if (type < 0 || layer != 1 || !KorLayer_InMap(row, col))
            continue;
        if (!PlaceEntry(type, (int)row, (int)col, scratch))
            return;
    }
}

int StackedWanted(int kind) {
    (void)kind;
    bool any = false;
    ForEachStacked([&](int, int, int) { any = true; });
    return any;
}

void StackedWrite(FILE* f, int kind) {
    (void)kind;
    int n = 0;
    ForEachStacked([&](int, int, int) { ++n; });
    fprintf(f, "%d", n);
    ForEachStacked([&](int r, int c, int level) { fprintf(f, "\n%d %d %d", r, c, level); });
}

void StackedRead(FILE* f, int version, int kind) {
    (void)version, (void)kind;
    long long n = 0;
    if (!KorLayer_ReadNumber(f, &n))
        return;
    // The count has no upper limit of its own; the first number that cannot be read ends the loop,
    // and levels set until then stay.
    for (long long k = 0; k < n; ++k) {
        long long row = 0, col = 0, level = 0;
        if (!KorLayer_ReadNumber(f, &row) || !KorLayer_ReadNumber(f, &col) || !KorLayer_ReadNumber(f, &level))
            return;
        if (!KorLayer_InMap(row, col) || level < 1 || level > KOR_STACK_MAX)
            continue;
        const MapTile* t = KorLayer_Tile(1, (int)row, (int)col);
        // Only tiles already holding a tube take a level, so the layers block has to be read
        // before this one.
        if (!t || !KorLayer_IsTube(t->nBuilding))
            continue;
        KorLayer_SetStack((int)row, (int)col, (int)level);
        KorLayer_BuildWorld((int)row, (int)col);
    }
}

void StackedReset(int kind) {
    (void)kind;
    // Without the array every level reads 0, and the next level above 0 allocates a zeroed one.
    KorLayer_FreeStack();
}

const SaveExtension s_layersExt = {"layers", 1, KOR_SAVE_TAIL, LayersWanted, LayersWrite, LayersRead, nullptr};
const SaveExtension s_stackedExt = {"stacked", 1, KOR_SAVE_TAIL, StackedWanted, StackedWrite, StackedRead,
                                    StackedReset};

}  // namespace

const SaveExtension* KorLayer_SaveExtLayers(void) { return &s_layersExt; }
const SaveExtension* KorLayer_SaveExtStacked(void) { return &s_stackedExt; }
