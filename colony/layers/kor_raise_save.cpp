// The raised tubes' save blocks: "raised" holds the raise levels of the ground tubes,
// "sloped" their slope codes. Lines naming a tile outside the map, a level or code out
// of range, or a tile without the right tube are passed over.
#include "colony/layers/layers.h"
#include "colony/layers/layers_local.h"
#include "colony/saves/save_ext.h"

namespace {

// Calls f(row, col, value) for every ground origin tile whose value (of get) is not
// 0, rows then columns.
template <class Get, class F>
void ForEachOrigin(Get get, F f) {
    if (!KorRaise_Cell(0, 0, false))
        return;
    for (int r = 0; r < g_nMapSize; ++r) {
        for (int c = 0; c < g_nMapSize; ++c) {
            const MapTile* t = KorLayer_Tile(0, r, c);
            const int v = t && t->bOrigin ? get(r, c) : 0;
            if (v)
                f(r, c, v);
        }
    }
}

template <class Get>
int Count(Get get) {
    int n = 0;
    ForEachOrigin(get, [&](int, int, int) { ++n; });
    return n;
}

template <class Get>
void WriteLines(FILE* f, Get get) {
    fprintf(f, "%d", Count(get));
    ForEachOrigin(get, [&](int r, int c, int v) { fprintf(f, "\n%d %d %d", r, c, v); });
}

// Calls apply(row, col, value) for up to the block's count of lines; the reading ends
// at the first line that cannot be read.
template <class F>
void ReadLines(FILE* f, F apply) {
    long long n = 0;
    if (!KorLayer_ReadNumber(f, &n))
        return;
    for (long long k = 0; k < n; ++k) {
        long long row = 0, col = 0, value = 0;
        if (!KorLayer_ReadNumber(f, &row) || !KorLayer_ReadNumber(f, &col) || !KorLayer_ReadNumber(f, &value))
            return;
        const MapTile* t = KorLayer_InMap(row, col) ? KorLayer_Tile(0, (int)row, (int)col) : nullptr;
        if (t && t->bOrigin && value >= 0 && value <= 15)
            apply((int)row, (int)col, (int)value);
    }
}

int RaisedWanted(int kind) {
    (void)kind;
    return Count(KorRaise_Level) > 0;
}

void RaisedWrite(FILE* f, int kind) {
    (void)kind;
    WriteLines(f, KorRaise_Level);
}

void RaisedRead(FILE* f, int version, int kind) {
    (void)version, (void)kind;
    KorRaise_StartNewGame();
    ReadLines(f, [](int row, int col, int level) {
        MapTile* t = KorLayer_Tile(0, row, col);
        if (level < 1 || level > KOR_STACK_MAX || !KorLayer_IsTube(t->nBuilding))
            return;
        KorRaise_Set(row, col, level);
        t->mWorld[13] = (float)t->nHeight * KOR_LEVEL_HEIGHT + 0.04f + (float)level * KOR_LEVEL_HEIGHT;
    });
}

void RaisedReset(int kind) {
    (void)kind;
    KorRaise_StartNewGame();
}

int SlopedWanted(int kind) {
    (void)kind;
    return Count(KorRaise_Slope) > 0;
}

void SlopedWrite(FILE* f, int kind) {
    (void)kind;
    WriteLines(f, KorRaise_Slope);
}

void SlopedRead(FILE* f, int version, int kind) {
    (void)version, (void)kind;
    ReadLines(f, [](int row, int col, int code) {
        const MapTile* t = KorLayer_Tile(0, row, col);
        const int direction = code & 7;
        if (direction < 1 || direction > 4 || !KorLayer_HasFunction(t->nBuilding, "Connection_2"))
            return;
        // A slope without the upper-half flag reaches one level below the tube: only
        // a raised tube or one on a ramp has room for it.
        if (!(code & KOR_SLOPE_UPPER) && KorRaise_Level(row, col) <= 0 && !KorRaise_RampTile(row, col))
            return;
        KorRaise_SetSlope(row, col, code);
        KorRaise_FixWorld(row, col);
    });
}

const SaveExtension s_raisedExt = {"raised", 1, KOR_SAVE_TAIL, RaisedWanted, RaisedWrite, RaisedRead, RaisedReset};
const SaveExtension s_slopedExt = {"sloped", 1, KOR_SAVE_TAIL, SlopedWanted, SlopedWrite, SlopedRead, nullptr};

}  // namespace

const SaveExtension* KorRaise_SaveExtRaised(void) { return &s_raisedExt; }
const SaveExtension* KorRaise_SaveExtSloped(void) { return &s_slopedExt; }
