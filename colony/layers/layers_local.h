// What the tube layers' files share: the sides of the upper, stack and raise grids
// and the small tests every rule makes.
#pragma once

#include <cmath>
#include <cstdint>

#include "colony/layers/layers.h"

extern int s_nLayer1Size;   // side of g_ppMapLayer1, 0 when none
extern uint8_t* s_pStack;   // stack levels, s_nLayer1Size squared, null when none
extern int s_nSize;         // side of g_pKorRaise, 0 when none

#define KOR_JOIN_TOLERANCE 0.05f

// Two heights meet: they lie within the joining tolerance of each other.
inline bool KorRaise_Near(float a, float b) { return std::fabs(a - b) <= KOR_JOIN_TOLERANCE; }

// 1 when (row, col) lies in the current map (numbers read from a file are tested in
// 64 bits before they are narrowed).
inline bool KorLayer_InMap(long long row, long long col) {
    return row >= 0 && col >= 0 && row < g_nMapSize && col < g_nMapSize;
}

// 1 when the building type at index has that function code.
int KorLayer_HasFunction(int index, const char* function);
// The first type of the table with that function code, or -1.
int KorLayer_FirstOfFunction(const char* function);
// The ground tile's building type when it holds one of the table, else null.
struct Building* KorLayer_GroundType(int row, int col);
// The tile fields that move with an instance between the layers, from one tile record
// to another.
void KorLayer_MoveInstance(MapTile* to, const MapTile* from);
// Makes the stack grid exist for the upper grid: false without an upper grid or when
// memory runs out. Moves that set a level make it first, so that they cannot lose it.
bool KorLayer_EnsureStack(void);
// The raise byte of a ground tile, the grid made first when make is set; null outside
// the map or without a grid (a grid of another map size is dropped first).
uint8_t* KorRaise_Cell(int row, int col, bool make);
// The row and column steps toward the high end of slope direction 1..4 ((0, 0) for
// any other).
void KorRaise_Direction(int code, int* dr, int* dc);
// 1 when the tile's terrain corners differ by more than 0.2; 0 also outside the map.
int KorRaise_Uneven(int row, int col);

#include <cstdio>

// Reads one whole number of a save block: blanks and line ends passed over, an
// optional sign and at least one digit, held to +-10^15 so that any count or index
// can be tested in 64 bits. 1, or 0 when no number stands there (a block's end key
// is left unread).
int KorLayer_ReadNumber(FILE* f, long long* out);
