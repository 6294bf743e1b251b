// The raised-tube grid: one byte per ground tile with the raise level in the low four
// bits and the slope code in the high four, and the level new tubes are placed at.
#include <cstdlib>
#include <cstring>

#include "colony/buildings/building.h"
#include "colony/layers/layers.h"
#include "colony/layers/layers_local.h"

uint8_t* g_pKorRaise = nullptr;
int g_nKorRaisePlace = 0;
int s_nSize = 0;

namespace {

bool ValidSlope(int code) {
    const int d = code & 7;
    return code >= 0 && code <= 15 && d >= 1 && d <= 4 && (code & ~(7 | KOR_SLOPE_UPPER)) == 0;
}

int Clamp(int level) { return level < 0 ? 0 : level > KOR_STACK_MAX ? KOR_STACK_MAX : level; }

}  // namespace

// The tile's byte, the grid made first when make is set; null outside the map or
// without a grid. A grid of another map size is dropped first, so that every tile of
// a new map reads level 0.
uint8_t* KorRaise_Cell(int row, int col, bool make) {
    if (g_pKorRaise && s_nSize != g_nMapSize)
        KorRaise_Free();
    if (!KorLayer_InMap(row, col))
        return nullptr;
    if (!g_pKorRaise && make)
        KorRaise_Touch();
    return g_pKorRaise ? &g_pKorRaise[(size_t)row * (size_t)s_nSize + (size_t)col] : nullptr;
}

int KorRaise_Level(int row, int col) {
    const uint8_t* cell = KorRaise_Cell(row, col, false);
    const MapTile* t = KorLayer_Tile(0, row, col);
    if (!cell || !t || !KorLayer_IsTube(t->nBuilding))
        return 0;
    const int level = *cell & 0x0F;
    return level > KOR_STACK_MAX ? KOR_STACK_MAX : level;
}

void KorRaise_Set(int row, int col, int level) {
    level = Clamp(level);
    uint8_t* cell = KorRaise_Cell(row, col, level > 0);
    if (cell)
        *cell = (uint8_t)level;
}

void KorRaise_Clear(int row, int col) {
    uint8_t* cell = KorRaise_Cell(row, col, false);
    if (cell)
        *cell = 0;
}

int KorRaise_Slope(int row, int col) {
    const uint8_t* cell = KorRaise_Cell(row, col, false);
    const MapTile* t = KorLayer_Tile(0, row, col);
    if (!cell || !t || !KorLayer_HasFunction(t->nBuilding, "Connection_2"))
        return 0;
    const int code = *cell >> 4;
    return ValidSlope(code) ? code : 0;
}

void KorRaise_SetSlope(int row, int col, int code) {
    const bool valid = ValidSlope(code);
    uint8_t* cell = KorRaise_Cell(row, col, valid);
    if (cell)
        *cell = (uint8_t)((*cell & 0x0F) | (valid ? code << 4 : 0));
}

int KorRaise_PlaceLevel(int type) {
    if (!KorRaise_IsTube(type) || g_nKorRaisePlace <= 0)
        return 0;
    return g_nKorRaisePlace > KOR_STACK_MAX ? KOR_STACK_MAX : g_nKorRaisePlace;
}

void KorRaise_Step(int delta) {
    const long long level = (long long)g_nKorRaisePlace + delta;
    g_nKorRaisePlace = level < 0 ? 0 : level > KOR_STACK_MAX ? KOR_STACK_MAX : (int)level;
}

void KorRaise_Touch(void) {
    if (g_pKorRaise && s_nSize != g_nMapSize)
        KorRaise_Free();
    if (g_pKorRaise || g_nMapSize <= 0)
        return;
    const size_t cells = (size_t)g_nMapSize * (size_t)g_nMapSize;
    g_pKorRaise = static_cast<uint8_t*>(KorLayer_Realloc(nullptr, cells));
    if (!g_pKorRaise)
        return;
    memset(g_pKorRaise, 0, cells);
    s_nSize = g_nMapSize;
}

void KorRaise_Free(void) {
    free(g_pKorRaise);
    g_pKorRaise = nullptr;
    s_nSize = 0;
}

int KorRaise_IsTube(int type) { return KorLayer_IsTube(type); }
